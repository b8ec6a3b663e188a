// ooxml/wordml/numbering/numbering_part.cpp: adding and removing lists, and keeping their indexes.
#include "ooxml/wordml/numbering/numbering_part.h"

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "ooxml/package/relationships.h"
#include "ooxml/tree/tables.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/tree/writer.h"
#include "ooxml/wordml/definition_parts.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/editing/relation_ids.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"

namespace zo {
namespace {

using Index = std::multimap<int32_t, CElementOOXML*>;

constexpr STEnfant kEnfantsNumerotations[] = {
    Liste<CElementW_numPicBullet>("w:numPicBullet"),
    Liste<CElementW_abstractNum>("w:abstractNum"),
    Liste<CElementW_num>("w:num"),
};

template <class T>
T* pclPremier(const Index& index, int32_t identifiant) {
    const auto trouve = index.lower_bound(identifiant);
    return trouve != index.end() && trouve->first == identifiant ? static_cast<T*>(trouve->second) : nullptr;
}

int32_t nIdentifiantLibre(const Index& index) {
    const int32_t dernier = index.empty() ? 0 : std::max(index.rbegin()->first, 0);
    if (dernier < INT32_MAX) return dernier + 1;
    int32_t libre = 1;
    while (index.contains(libre)) ++libre;
    return libre;
}

}  // namespace

const STSchema CPartieDocx_numbering::kSchema{.enfants = kEnfantsNumerotations};

CPartieDocx_numbering* pclNumerotationsDe(const CElementOOXML& element) {
    return pclPartieEnVigueur<CPartieDocx_numbering>(element);
}

CElementW_num* CPartieDocx_numbering::pclChercheNum(int32_t identifiant) const {
    return pclPremier<CElementW_num>(m_listes, identifiant);
}

CElementW_abstractNum* CPartieDocx_numbering::pclChercheAbstractNum(int32_t identifiant) const {
    return pclPremier<CElementW_abstractNum>(m_definitions, identifiant);
}

CElementW_numPicBullet* CPartieDocx_numbering::pclCherchePuceImage(int32_t identifiant) const {
    return pclPremier<CElementW_numPicBullet>(m_puces, identifiant);
}

const CElementW_numPicBullet* CPartieDocx_numbering::pclPuceEnPlace(const CElementW_numPicBullet& puce) const {
    for (const auto& [identifiant, element] : m_puces) {
        const auto* ici = static_cast<const CElementW_numPicBullet*>(element);
        // Of several with one identifier, a level finds the first.
        if (&ici->Racine() == &puce.Racine() && pclCherchePuceImage(identifiant) == ici) return ici;
    }
    return nullptr;
}

void CPartieDocx_numbering::ImportePuces(CJournalEdition& journal, INumerotation& source) {
    for (int32_t indice = 0, nombre = source.nGetNbNiveaux(); indice < nombre; ++indice) {
        const INiveauNumerotation* niveau = source.piGetNiveau(indice);
        if (const CElementW_numPicBullet* puce = niveau ? niveau->pclGetPuce() : nullptr) ImportePuce(journal, *puce);
    }
}

const CElementW_numPicBullet& CPartieDocx_numbering::ImportePuce(CJournalEdition& journal,
                                                                 const CElementW_numPicBullet& puce) {
    if (const CElementW_numPicBullet* ici = pclPuceEnPlace(puce)) return *ici;
    auto copie = Transtype<CElementW_numPicBullet>(puce.pclClone(this));
    copie->identifiant = nIdentifiantPuceLibre();
    copie->bSansIdentifiant = false;
    RelieImages(journal, *copie);
    return journal.Insere(STPlace::EnFin(*this), std::move(copie));
}

int32_t CPartieDocx_numbering::nIdentifiantPuceLibre() {
    Index nommes = m_puces;
    VisiteArbre(*this, [&](CElementOOXML& element) {
        const auto* niveau = element.pclEn<CElementW_lvl>();
        if (niveau && niveau->idPuceImage) nommes.emplace(*niveau->idPuceImage, nullptr);
        return EVisite::Entre;
    });
    return nIdentifiantLibre(nommes);
}

void CPartieDocx_numbering::RelieImages(CJournalEdition& journal, CElementW_numPicBullet& puce) {
    const std::shared_ptr<const std::vector<ElementPossede>> portees = std::exchange(puce.relationsPortees, nullptr);
    const auto pclPortee = [&](std::string_view id) -> const CElementOPC_Relationship* {
        if (!portees) return nullptr;
        for (const ElementPossede& portee : *portees) {
            if (const auto* relation = portee->pclEn<CElementOPC_Relationship>(); relation->id == id) return relation;
        }
        return nullptr;
    };
    // Each relationship once, however many ids name it, under an id that may have to change here.
    std::map<std::string, std::string, std::less<>> nouveauxIds;
    PourChaqueIdRelation(puce, [&](std::string& id) {
        if (const auto trouve = nouveauxIds.find(id); trouve != nouveauxIds.end()) {
            id = trouve->second;
            return;
        }
        const CElementOPC_Relationship* modele = pclPortee(id);
        // An id that the copy carries nothing for would name whatever this part relates under it: another picture.
        if (!modele) {
            id.clear();
            return;
        }
        std::string& nouvel = nouveauxIds[id];
        CElementOPC_Relationship& relation = AssureRelations().ImporteRelation(*modele);
        // One whose record cannot be made does not stay; the journal undoes at once one that it cannot note.
        Ref<IRestauration> retrait;
        try {
            retrait = CreeRestauration(relation, [](CElementOOXML& ajoutee) { ajoutee.pclDetache(); });
        } catch (...) {
            relation.pclDetache();
            throw;
        }
        journal.Ajoute(std::move(retrait));
        nouvel = id = relation.id;
    });
}

CElementW_num* CPartieDocx_numbering::piNumSuivante(size_t& curseur) const {
    while (curseur < nGetNombreEnfants()) {
        if (auto* liste = Enfant(curseur++).pclEn<CElementW_num>()) return liste;
    }
    return nullptr;
}

// Every list counts, one whose identifier is no number as well: no paragraph finds it, but it goes back to the file
// naming the definition, which must then still be there, with its levels.
bool CPartieDocx_numbering::bDefinitionPartagee(const CElementW_num& liste) const {
    return liste.abstractNumId && std::ranges::any_of(Enfants(), [&](const ElementPossede& enfant) {
               const auto* autre = enfant->pclEn<CElementW_num>();
               return autre && autre != &liste && autre->abstractNumId == liste.abstractNumId;
           });
}

int32_t CPartieDocx_numbering::nIdentifiantNumLibre(const std::set<int32_t>& nommes) const {
    Index pris = m_listes;
    for (const int32_t identifiant : nommes) pris.emplace(identifiant, nullptr);
    return nIdentifiantLibre(pris);
}

int32_t CPartieDocx_numbering::nIdentifiantAbstractNumLibre() const {
    // Nor one that a list names though none has it: that list would take the new definition's levels. One whose
    // identifier is no number counts too, as it shares the definition that it names.
    Index pris = m_definitions;
    for (const ElementPossede& enfant : Enfants()) {
        const auto* liste = enfant->pclEn<CElementW_num>();
        if (liste && liste->abstractNumId) pris.emplace(*liste->abstractNumId, nullptr);
    }
    return nIdentifiantLibre(pris);
}

CElementW_num& CPartieDocx_numbering::CreeNum(INumerotation& source, int32_t identifiant) {
    return *pclCreeNum(source, identifiant).element;
}

STEdition<CElementW_num> CPartieDocx_numbering::pclCreeNum(INumerotation& source, int32_t identifiant) {
    // All go in, or none: when memory runs out for the list, the journal takes its definition and its bullets out
    // again. The bullets come first, for the levels to refer to.
    CJournalEdition journal;
    ImportePuces(journal, source);
    auto definition = pclCree<CElementW_abstractNum>();
    definition->identifiant = nIdentifiantAbstractNumLibre();
    definition->RemplitDepuis(source);

    auto liste = pclCree<CElementW_num>();
    liste->identifiant = identifiant < 0 ? nIdentifiantNumLibre() : identifiant;
    liste->abstractNumId = definition->identifiant;
    journal.Insere(STPlace::EnFin(*this), std::move(definition));
    return journal.Resultat(journal.Insere(STPlace::EnFin(*this), std::move(liste)));
}

Ref<IRestauration> CPartieDocx_numbering::SupprimeNum(int32_t identifiant) {
    CElementW_num* liste = pclChercheNum(identifiant);
    if (!liste) return nullptr;
    const bool bSeule = liste->abstractNumId.value_or(-1) >= 0 && !bDefinitionPartagee(*liste);
    CElementW_abstractNum* definition = bSeule ? liste->pclGetDefinition() : nullptr;

    // Both are noted before either goes, so that running out of memory takes neither out, nor destroys either.
    CJournalEdition journal;
    journal.Retire({liste, definition});
    return journal.pclRestauration();
}

void CPartieDocx_numbering::vCreeContenuParDefaut() {
    DeclareEspacesNomsUsuels(*this);
}

void CPartieDocx_numbering::vEcrit(CContexteEcritureXML& contexte) const {
    constexpr size_t kRangDesInconnus = std::size(kEnfantsNumerotations);
    EcritAttributs(contexte);
    for (size_t rang = 0; rang <= kRangDesInconnus; ++rang) {
        for (const ElementPossede& enfant : Enfants()) {
            if (kSchema.nRang(enfant->Nom()).value_or(kRangDesInconnus) == rang) contexte.bEcritElement(*enfant);
        }
    }
}

// A child whose identifier is no number is filed nowhere, so that it is found by none.
std::pair<Index*, int32_t> CPartieDocx_numbering::Classement(const CElementOOXML& enfant) {
    const auto classe = [](Index& index, const auto& element) -> std::pair<Index*, int32_t> {
        return {element.bAIdentifiant() ? &index : nullptr, element.identifiant};
    };
    if (const auto* liste = enfant.pclEn<CElementW_num>()) return classe(m_listes, *liste);
    if (const auto* definition = enfant.pclEn<CElementW_abstractNum>()) return classe(m_definitions, *definition);
    if (const auto* puce = enfant.pclEn<CElementW_numPicBullet>()) return classe(m_puces, *puce);
    return {};
}

/// Made as a child is filed, for as many as the part holds: each that leaves can then keep its entry, and undo may
/// bring them all back.
void CPartieDocx_numbering::PrevoitEntreesLibres() noexcept {
    const size_t voulues = m_puces.size() + m_definitions.size() + m_listes.size() + 1;
    if (m_entreesLibres.capacity() >= voulues) return;
    try {
        m_entreesLibres.reserve(std::max(voulues, 2 * m_entreesLibres.capacity()));
    } catch (const std::bad_alloc&) {
        // The children that leave beyond the room then give their entries back to the heap.
    }
}

void CPartieDocx_numbering::vEnfantAttache(CElementOOXML& enfant) {
    const auto [index, identifiant] = Classement(enfant);
    if (!index) return;
    PrevoitEntreesLibres();
    // A child that is put back goes ahead of its namesakes, as it was the one found when it was taken out.
    const bool bEnFin = &enfant == Enfants().back().get();
    const auto place = bEnFin ? index->upper_bound(identifiant) : index->lower_bound(identifiant);
    if (m_entreesLibres.empty()) {
        index->emplace_hint(place, identifiant, &enfant);
    } else {
        Index::node_type entree = std::move(m_entreesLibres.back());
        m_entreesLibres.pop_back();
        entree.key() = identifiant;
        entree.mapped() = &enfant;
        index->insert(place, std::move(entree));
    }
    OublieLongueursDesHistoires(*this);
}

void CPartieDocx_numbering::vEnfantDetache(CElementOOXML& enfant) {
    const auto [index, identifiant] = Classement(enfant);
    if (!index) return;
    // A child whose filing ran out of memory stayed in the list without an entry.
    const auto [debut, fin] = index->equal_range(identifiant);
    if (const auto entree = std::ranges::find(debut, fin, &enfant, &Index::value_type::second); entree != fin) {
        if (m_entreesLibres.size() < m_entreesLibres.capacity()) {
            m_entreesLibres.push_back(index->extract(entree));
        } else {
            index->erase(entree);
        }
    }
    OublieLongueursDesHistoires(*this);
}

void CPartieDocx_numbering::vEnfantModifie(CElementOOXML&) {
    OublieLongueursDesHistoires(*this);
}

}  // namespace zo
