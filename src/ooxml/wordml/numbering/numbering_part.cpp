// ooxml/wordml/numbering/numbering_part.cpp: adding and removing lists, and keeping their indexes.
#include "ooxml/wordml/numbering/numbering_part.h"

#include <algorithm>

#include "ooxml/tree/tables.h"
#include "ooxml/tree/writer.h"
#include "ooxml/wordml/definition_parts.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"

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
    // The greatest integer cannot be used: it means "not set" to callers.
    if (dernier < INT32_MAX - 1) return dernier + 1;
    int32_t libre = 1;
    while (index.contains(libre)) ++libre;
    return libre;
}

void RetireDeFaconReversible(CPartieDocx_numbering& partie, const CElementOOXML& enfant,
                             CListeRestauration& restaurations) {
    const size_t indice = partie.nIndiceElementTableau(&enfant);
    restaurations.Ajoute(partie,
                         [indice, retire = partie.RetireElementTableau(indice)](CPartieDocx_numbering& cible) mutable {
                             cible.InsereElementTableau(indice, std::move(retire));
                         });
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

CElementW_num* CPartieDocx_numbering::piNumSuivante(size_t& curseur) const {
    while (curseur < nGetNombreEnfants()) {
        if (auto* liste = Enfant(curseur++).pclEn<CElementW_num>()) return liste;
    }
    return nullptr;
}

bool CPartieDocx_numbering::bDefinitionPartagee(const CElementW_num& liste) const {
    return std::ranges::any_of(m_listes, [&](const Index::value_type& entree) {
        const auto* autre = static_cast<const CElementW_num*>(entree.second);
        return autre != &liste && autre->abstractNumId == liste.abstractNumId;
    });
}

int32_t CPartieDocx_numbering::nIdentifiantNumLibre() const {
    return nIdentifiantLibre(m_listes);
}

int32_t CPartieDocx_numbering::nIdentifiantAbstractNumLibre() const {
    return nIdentifiantLibre(m_definitions);
}

CElementW_num& CPartieDocx_numbering::CreeNum(INumerotation& source, int32_t identifiant) {
    auto definition = pclCree<CElementW_abstractNum>();
    definition->identifiant = nIdentifiantAbstractNumLibre();
    definition->RemplitDepuis(source);

    auto liste = pclCree<CElementW_num>();
    liste->identifiant = identifiant < 0 ? nIdentifiantNumLibre() : identifiant;
    liste->abstractNumId = definition->identifiant;
    AjouteEnFin(std::move(definition));
    return AjouteEnFin(std::move(liste));
}

Ref<IRestauration> CPartieDocx_numbering::SupprimeNum(int32_t identifiant) {
    const CElementW_num* liste = pclChercheNum(identifiant);
    if (!liste) return nullptr;
    const bool bSeule = liste->abstractNumId >= 0 && !bDefinitionPartagee(*liste);
    const CElementW_abstractNum* definition = bSeule ? liste->pclGetDefinition() : nullptr;

    const auto restaurations = Cree<CListeRestauration>();
    RetireDeFaconReversible(*this, *liste, *restaurations);
    if (definition) RetireDeFaconReversible(*this, *definition, *restaurations);
    return restaurations;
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

std::pair<Index*, int32_t> CPartieDocx_numbering::Classement(const CElementOOXML& enfant) {
    if (const auto* liste = enfant.pclEn<CElementW_num>()) return {&m_listes, liste->identifiant};
    if (const auto* definition = enfant.pclEn<CElementW_abstractNum>())
        return {&m_definitions, definition->identifiant};
    if (const auto* puce = enfant.pclEn<CElementW_numPicBullet>()) return {&m_puces, puce->identifiant};
    return {};
}

void CPartieDocx_numbering::vEnfantAttache(CElementOOXML& enfant) {
    const auto [index, identifiant] = Classement(enfant);
    if (!index) return;
    // A child that is put back goes ahead of its namesakes, as it was the one found when it was taken out.
    const bool bEnFin = &enfant == Enfants().back().get();
    index->emplace_hint(bEnFin ? index->upper_bound(identifiant) : index->lower_bound(identifiant), identifiant,
                        &enfant);
    OublieLongueursDesHistoires(*this);
}

void CPartieDocx_numbering::vEnfantDetache(CElementOOXML& enfant) {
    const auto [index, identifiant] = Classement(enfant);
    if (!index) return;
    // A child whose filing ran out of memory stayed in the list without an entry.
    const auto [debut, fin] = index->equal_range(identifiant);
    if (const auto entree = std::ranges::find(debut, fin, &enfant, &Index::value_type::second); entree != fin)
        index->erase(entree);
    OublieLongueursDesHistoires(*this);
}

void CPartieDocx_numbering::vEnfantModifie(CElementOOXML&) {
    OublieLongueursDesHistoires(*this);
}

}  // namespace zo
