// document/visitors/copying/relation_carrier.cpp: imports what the ids of a copied tree name.
#include "document/visitors/copying/relation_carrier.h"

#include "ooxml/package/relationships.h"

namespace zo {
namespace {

Ref<IRestauration> pclRetraitDe(const std::vector<CElementOOXML*>& relations) {
    if (relations.empty()) return nullptr;
    return CreeRestauration([poignees = std::vector<Poignee<CElementOOXML>>(relations.begin(), relations.end())] {
        for (auto relation = poignees.rbegin(); relation != poignees.rend(); ++relation) {
            if (*relation) (*relation)->pclDetache();
        }
    });
}

}  // namespace

void CVisiteurReportRelations::Reporte(CElementOOXML& copie) {
    if (&m_source == &m_destination) return;
    const size_t avant = m_reportees.size();
    try {
        PourChaqueIdRelation(copie, [this](std::string& id) { ReporteRelation(id); });
    } catch (...) {
        for (size_t i = m_reportees.size(); i-- > avant;) {
            const std::string& id = m_reportees[i]->pclEn<CElementOPC_Relationship>()->id;
            std::erase_if(m_nouveauxIds, [&](const auto& entree) { return entree.second == id; });
            m_reportees[i]->pclDetache();
        }
        m_reportees.resize(avant);
        throw;
    }
}

void CVisiteurReportRelations::Retire() {
    for (auto relation = m_reportees.rbegin(); relation != m_reportees.rend(); ++relation) (*relation)->pclDetache();
    m_reportees.clear();
    m_nouveauxIds.clear();
}

void CVisiteurReportRelations::ReporteRelation(std::string& id) {
    const CElementOPC_Relationship* modele = m_source.pclChercheRelationParId(id);
    // An id that names nothing where it was read would name whatever the destination holds under it: a picture
    // would show another part, or a link.
    if (!modele) {
        id.clear();
        return;
    }
    const auto [nouvelId, bPremiereFois] = m_nouveauxIds.try_emplace(id);
    if (bPremiereFois) {
        // Room is made first: a relationship that is carried is always among those that a failure takes back.
        try {
            m_reportees.reserve(m_reportees.size() + 1);
            CElementOPC_Relationship& relation = m_destination.AssureRelations().ImporteRelation(*modele);
            m_reportees.push_back(&relation);
            nouvelId->second = relation.id;
        } catch (...) {
            m_nouveauxIds.erase(nouvelId);
            throw;
        }
    }
    id = nouvelId->second;
}

Ref<IRestauration> CVisiteurReportRelations::pclRestauration() {
    try {
        return pclRetraitDe(m_reportees);
    } catch (...) {
        Retire();
        throw;
    }
}

std::vector<ElementPossede> CVisiteurReportRelations::CopieRelations() const {
    std::vector<ElementPossede> copies;
    for (const CElementOOXML* relation : m_reportees) copies.push_back(relation->pclClone(nullptr));
    return copies;
}

Ref<IRestauration> pclRemetRelations(CPartieOOXML& destination, std::span<const ElementPossede> relations) {
    if (relations.empty()) return nullptr;
    CPartieDocx_Relations& liste = destination.AssureRelations();
    const size_t nombre = liste.nGetNombreEnfants();
    // Each comes at the end of the list, from which those that came go again when memory runs out before the record
    // of their removal is made.
    try {
        std::vector<CElementOOXML*> remises;
        remises.reserve(relations.size());
        for (const ElementPossede& relation : relations)
            remises.push_back(&liste.ImporteRelation(*relation->pclEn<CElementOPC_Relationship>()));
        return pclRetraitDe(remises);
    } catch (...) {
        while (liste.nGetNombreEnfants() > nombre) liste.Enfant(liste.nGetNombreEnfants() - 1).pclDetache();
        throw;
    }
}

}  // namespace zo
