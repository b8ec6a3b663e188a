// pivot/definition/definition.cpp: a definition's edits and its stored forms.
#include "pivot/definition/definition.h"

#include <algorithm>
#include <array>
#include <optional>

#include "pivot/fields/source_kinds.h"
#include "pivot/guarded_model.h"
#include "pivot/result/position.h"
#include "runtime/streams/block.h"

namespace zo {
namespace {

constexpr uint32_t kVersion = 1900;
constexpr uint32_t kVersionMax = 1999;
constexpr uint32_t kVersionConteneur = 270301;
constexpr uint32_t kVersionConteneurMax = 270401;

/// A field whose level was removed is not stored.
Dimensions Stockes(Dimensions champs) {
    std::erase_if(champs, [](const auto& champ) { return !champ->pclNiveau(); });
    return champs;
}

bool bMemesChamps(const Dimensions& a, const Dimensions& b) {
    return std::ranges::equal(Stockes(a), Stockes(b), [](const auto& x, const auto& y) {
        return x->bMemeChamp(*y, EEgaliteChamps::SansTexte);
    });
}

/// What a field takes over from its equal of a stored definition.
struct STEtatsRepris {
    CChampTCD* champ;
    std::optional<CEtatMembresTCD> etat;
    CTableauTrieCles exclus;
};

/// Dates are left alone: what the user folded among them was about other periods.
void CopieEtats(const Dimensions& champs, const Dimensions& sources, std::vector<STEtatsRepris>& copies) {
    for (size_t i = 0; i < std::min(champs.size(), sources.size()); ++i) {
        if (sources[i]->bEstDate() || !champs[i]->bMemeChamp(*sources[i])) continue;
        copies.push_back({champs[i].get(), sources[i]->etat, sources[i]->exclus});
    }
}

}  // namespace

Dimensions CDefinitionTCD::ChampsDesAxes() const {
    Dimensions champs = Lignes();
    champs.insert(champs.end(), Colonnes().begin(), Colonnes().end());
    return champs;
}

std::vector<std::optional<size_t>> CDefinitionTCD::DimensionsDesListes(const Dimensions& dimensions) const {
    Dimensions champs = ChampsDesAxes();
    champs.insert(champs.end(), Filtres().begin(), Filtres().end());
    return PlacesDesChamps(champs, dimensions);
}

Dimensions CDefinitionTCD::ChampsStockes() const {
    return Stockes(ChampsDesAxes());
}

void CDefinitionTCD::Ecrit(CFluxMemoire& flux) const {
    flux.EcritEntier(kVersion);
    const CEcritureBloc bloc(flux);
    for (const Dimensions* champs : {&Lignes(), &Colonnes(), &Filtres()}) EcritChamps(*champs, flux);
    EcritMesures(GetMesures(), flux);
    flux.EcritChaine(m_sSource);
}

// Each part is read apart and taken once the read ends, failed or not, so that a part that a failure did not reach
// stays as it was, and memory that runs out leaves the whole definition as it was.
bool CDefinitionTCD::bLit(CFluxMemoire& flux) {
    const uint32_t version = flux.nLitEntier();
    if (version < kVersion || version > kVersionMax) return false;
    CLectureBloc bloc(flux, ETailleBloc::Facultative);
    std::array<std::optional<Dimensions>, 3> listes;
    std::optional<Mesures> mesures;
    std::optional<std::u16string> source;
    const bool bLue = [&] {
        for (auto& liste : listes) {
            if (!bLitChamps(liste.emplace(), flux, ELectureChamps::Definition)) return false;
        }
        const Dimensions& filtres = *listes[2];
        std::unordered_map<std::u16string_view, CHierarchieTCD*> desAxes;
        for (const auto* axe : {&*listes[0], &*listes[1]}) {
            for (const auto& champ : *axe) desAxes.emplace(champ->pclHierarchie()->sGetTexte(), champ->pclHierarchie());
        }
        for (const auto& filtre : filtres) {
            const auto partagee = desAxes.find(filtre->pclHierarchie()->sGetTexte());
            if (partagee != desAxes.end()) filtre->Rattache(*partagee->second);
        }
        if (!bLitMesures(mesures.emplace(), flux)) return false;
        source = flux.sLitChaine();
        return bloc.bTermine();
    }();
    for (size_t i = 0; i < listes.size(); ++i) {
        if (listes[i]) (i == 0 ? m_lignes : i == 1 ? m_colonnes : m_filtres)->champs = std::move(*listes[i]);
    }
    if (mesures) m_mesures->mesures = std::move(*mesures);
    if (source) m_sSource = std::move(*source);
    return bLue;
}

bool CDefinitionTCD::bEnregistre(CXBuffer& octets, CXError& erreur) const {
    CFluxMemoire flux;
    Ecrit(flux);
    return bDonneOctets(flux, octets, erreur);
}

bool CDefinitionTCD::bCharge(std::span<const uint8_t> octets) {
    CFluxMemoire flux(octets);
    return bLit(flux);
}

bool CDefinitionTCD::bMemeDisposition(const CDefinitionTCD& autre) const {
    return bMemesChamps(Lignes(), autre.Lignes()) && bMemesChamps(Colonnes(), autre.Colonnes()) &&
           bMemesChamps(Filtres(), autre.Filtres()) && nNbMesuresActives() == autre.nNbMesuresActives();
}

void CDefinitionTCD::ReprendMembres(const CDefinitionTCD& source) {
    // All is copied before anything is replaced, so that running out of memory changes nothing.
    std::vector<STEtatsRepris> copies;
    CopieEtats(Lignes(), source.Lignes(), copies);
    CopieEtats(Colonnes(), source.Colonnes(), copies);
    CTableMembresTCD table = source.membres;
    for (auto& [champ, etat, exclus] : copies) {
        champ->etat = std::move(etat);
        champ->exclus = std::move(exclus);
    }
    membres = std::move(table);
}

Ref<IModeleTCD> CDefinitionTCD::pclCreeModele(const STContexteTCD& contexte, CXError& erreur) {
    return SansException([&] { return pclGardeModele(CModeleTCD::pclDepuis(*this, contexte, erreur)); }, &erreur);
}

bool CDefinitionTCD::bFixeValeurChamp(IChampTCD& champ, const CValeurVM& valeur) {
    champ.pGetObjet().etat = CEtatMembresTCD{.valeur = valeur};
    return true;
}

bool CDefinitionTCD::bEffaceEtatChamp(IChampTCD& champ) {
    champ.pGetObjet().LibereEtatMembres();
    return true;
}

// The clone's lists are its own, but the fields in them are the source's, as its measures are: a clone is another
// layout of the same fields, and a model's `ReporteEtats` rewrites the member settings of its own fields, which are
// also the clone's, into the clone's order: fields of its own would keep their settings in the source's order.
Ref<IDefinitionTCD> CDefinitionTCD::pclClone(uint32_t sans) const {
    auto clone = Cree<CDefinitionTCD>();
    if (!(sans & kSansLignes)) clone->m_lignes->champs = Lignes();
    if (!(sans & kSansColonnes)) clone->m_colonnes->champs = Colonnes();
    if (!(sans & kSansFiltres)) clone->m_filtres->champs = Filtres();
    clone->m_mesures->mesures = GetMesures();
    clone->m_sSource = m_sSource;
    return clone;
}

void CDefinitionTCD::AjouteEntreeMembre(IModeleTCD& modele, ILecteurValeurMembre& valeurs, IRechercheMembre& recherche,
                                        uint32_t secondeCle, uint32_t supplement) {
    const CleMembres cle = CleDuControle(modele.pGetObjet().Champs(), valeurs, recherche);
    CEntreeMembreTCD& entree = membres[{EGenreAxe::Cellule, CTableauValeursVM(cle), secondeCle}];
    entree.drapeaux |= CEntreeMembreTCD::kAvecSupplement;
    entree.supplement = supplement;
}

void CDefinitionTCD::EnumereEntreesMembres(IModeleTCD& modele, INommeurChamps& nommeur,
                                           IRecepteurPositions& recepteur) const {
    const Dimensions champs = modele.pGetObjet().Champs();
    // Over a copy, since the receiver may change the table.
    for (const auto& [cle, entree] : CTableMembresTCD(membres)) {
        if (!(entree.drapeaux & CEntreeMembreTCD::kAvecSupplement) ||
            entree.supplement == CEntreeMembreTCD::kSansSupplement)
            continue;
        const auto position = Cree<CPositionTCD>(&nommeur);
        for (size_t i = 0; i < std::min(champs.size(), cle.membres.size()); ++i) {
            if (cle.membres[i]) position->pclFixeEntete(nommeur.vsGetNom(champs[i]->Garde()), &*cle.membres[i], false);
        }
        recepteur.vRecoit(*position, cle.secondeCle, entree.supplement);
    }
}

uint32_t CDefinitionTCD::nNbMesuresActives() const {
    return std::ranges::count_if(GetMesures(), [](const auto& mesure) { return mesure->nGetOption() != 0; });
}

bool CDefinitionTCD::bSourceVM() const {
    return bEstSourceVM(m_sSource);
}

Ref<IMesureTCD> CDefinitionTCD::pclAjouteMesureDerivee(IMesureTCD& base, EDerivation genre) {
    if (!bEstDerivationConnue(genre)) return nullptr;
    Mesures& mesures = m_mesures->mesures;
    auto place = std::ranges::find(mesures, &base.pGetObjet(), &Ref<CMesureTCD>::get);
    if (place == mesures.end()) return nullptr;
    if (++place != mesures.end() && (*place)->pclCommeDerivee()) ++place;
    return *mesures.insert(place, Cree<CMesureDeriveeTCD>(genre, base.pGetObjet()));
}

Ref<IEcritureDefinitionTCD> CDefinitionTCD::pclCreeConteneur() {
    return Cree<CConteneurDefinitionTCD>(this);
}

bool CConteneurDefinitionTCD::bEnregistre(CXBuffer& octets, CXError& erreur) const {
    CFluxMemoire flux;
    flux.EcritEntier(kVersionConteneur);
    m_definition->Ecrit(flux);
    m_definition->EcritMembres(flux);
    return bDonneOctets(flux, octets, erreur);
}

// Past a version that it knows, the bytes are its definition, which replaces the one held as far as it could be read,
// as a definition keeps what it read of a failed load. Memory that runs out leaves the one held.
bool CConteneurDefinitionTCD::bCharge(std::span<const uint8_t> octets) {
    CFluxMemoire flux(octets);
    const uint32_t version = flux.nLitEntier();
    if (octets.empty() || version < kVersionConteneur || version > kVersionConteneurMax) return false;
    auto definition = Cree<CDefinitionTCD>();
    const bool bLue = definition->bLit(flux) && definition->bLitMembres(flux);
    m_definition = std::move(definition);
    return bLue;
}

Ref<IDefinitionTCD> CConteneurDefinitionTCD::pclDefinitionCompatible(IModeleTCD& modele) const {
    return m_definition && modele.pGetObjet().bPeutServir(*m_definition) ? m_definition : nullptr;
}

}  // namespace zo
