// document/visitors/copying/relation_carrier.cpp: finds the ids in a tree, and imports what they name.
#include "document/visitors/copying/relation_carrier.h"

#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/picture_fill.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/schema.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/sections/header_footer.h"

namespace zo {
namespace {

using FonctionId = std::function<void(std::string&)>;

void PourChaqueIdConserve(CAttributsConserves& attributs, const FonctionId& fonction) {
    struct STChangement {
        EEspaceNoms espace;
        std::string local;
        std::string id;
    };
    std::vector<STChangement> changements;
    attributs.PourChaque([&](const STAttributXML& attribut) {
        if (attribut.nom.espace != EEspaceNoms::R && attribut.nom != STNom("o:relid")) return;
        std::string id(attribut.valeur);
        fonction(id);
        if (id != attribut.valeur) changements.push_back({attribut.nom.espace, std::string(attribut.nom.local), id});
    });
    for (const auto& [espace, local, id] : changements) {
        if (id.empty()) {
            attributs.Retire({espace, local});
        } else {
            attributs.Definit({espace, local}, id);
        }
    }
}

void PourChaqueIdPropre(CElementOOXML& element, const FonctionId& fonction) {
    if (auto* lien = element.pclEn<CElementW_hyperlink>()) {
        fonction(lien->idRelation);
    } else if (auto* blip = element.pclEn<CElementA_blip>()) {
        fonction(blip->idIncorpore);
        fonction(blip->idLien);
    } else if (element.pclEn<CElementW_headerReference>() || element.pclEn<CElementW_footerReference>()) {
        fonction(element.pclEn<IReferenceEntetePied>()->idRelation);
    } else if (element.nGetTypeElement() == ETypeElement::V_imagedata) {
        auto& image = *element.pclEn<IImageDessin>();
        std::string id(image.szGetIdRelation());
        fonction(id);
        image.SetIdRelation(id);
    }
    if (auto* conteneur = element.pclEn<CConteneurOOXML>()) {
        PourChaqueIdConserve(conteneur->AttributsConserves(), fonction);
    }
}

Ref<IRestauration> pclRetraitDe(const std::vector<CElementOOXML*>& relations) {
    if (relations.empty()) return nullptr;
    return CreeRestauration([poignees = std::vector<Poignee<CElementOOXML>>(relations.begin(), relations.end())] {
        for (auto relation = poignees.rbegin(); relation != poignees.rend(); ++relation) {
            if (*relation) (*relation)->pclDetache();
        }
    });
}

}  // namespace

void PourChaqueIdRelation(CElementOOXML& element, const FonctionId& fonction) {
    PourChaqueIdPropre(element, fonction);
    for (const ElementPossede& enfant : element.Enfants()) PourChaqueIdRelation(*enfant, fonction);
    element.vSchema().PourChaqueEmplacement(element, [&](const STEnfant&, const CEmplacement& emplacement) {
        if (emplacement) PourChaqueIdRelation(*emplacement.pclGetElement(), fonction);
    });
}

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
