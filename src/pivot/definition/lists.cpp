// pivot/definition/lists.cpp: their edits and their stored forms.
#include "pivot/definition/lists.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "runtime/errors/error.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

constexpr uint32_t kVersionListe = 1;
constexpr size_t kTailleMinChamp = 2 * sizeof(uint32_t) + 1;
constexpr size_t kTailleMinMesure = 2;

/// From the coarsest date level to the finest; any other comes after them.
ptrdiff_t nRang(ENiveauDate niveau) {
    using enum ENiveauDate;
    static constexpr ENiveauDate kOrdre[] = {Annee, Semestre, Trimestre, Mois, Quinzaine, Semaine, Jour};
    return std::ranges::find(kOrdre, niveau) - std::begin(kOrdre);
}

/// A derived measure read as a plain one, and where its record starts.
struct STDeriveeLue {
    size_t indice;
    size_t debut;
    STDerivationStockee derivation;
};

/// Makes each derived measure over its base, which may stand after it or be derived too, and reads its record again
/// into it. A base that the list did not hold is one of its own, which shows nothing, as the stored one did. A chain
/// of bases that comes back on itself, or a base past the list, is damage.
bool bFaitDerivees(Mesures& mesures, const std::vector<STDeriveeLue>& derivees, CFluxMemoire& flux) {
    const size_t fin = flux.nPosition();
    std::vector<const STDeriveeLue*> parIndice(mesures.size());
    for (const auto& derivee : derivees) parIndice[derivee.indice] = &derivee;
    enum class EEtat : uint8_t { AFaire, EnCours, Faite };
    std::vector<EEtat> etats(mesures.size(), EEtat::AFaire);
    for (const auto& premiere : derivees) {
        // Down the chain of bases to one that is made, then back up it.
        std::vector<size_t> chaine;
        for (size_t i = premiere.indice; parIndice[i] && etats[i] != EEtat::Faite;) {
            if (etats[i] == EEtat::EnCours) return false;
            etats[i] = EEtat::EnCours;
            chaine.push_back(i);
            const uint32_t base = parIndice[i]->derivation.base;
            if (base == STDerivationStockee::kHorsListe) break;
            if (base >= mesures.size()) return false;
            i = base;
        }
        for (const size_t i : std::views::reverse(chaine)) {
            const STDeriveeLue& lue = *parIndice[i];
            const uint32_t base = lue.derivation.base;
            const auto derivee = Cree<CMesureDeriveeTCD>(
                lue.derivation.genre, base == STDerivationStockee::kHorsListe ? *Cree<CMesureTCD>() : *mesures[base]);
            if (!flux.bPositionneLecture(lue.debut) || !derivee->bLitMesure(flux)) return false;
            mesures[i] = derivee;
            etats[i] = EEtat::Faite;
        }
    }
    return flux.bPositionneLecture(fin);
}

}  // namespace

void EcritChamps(const Dimensions& champs, CFluxMemoire& flux) {
    flux.EcritEntier(kVersionListe);
    flux.EcritEntier(std::ranges::count_if(champs, &CChampTCD::pclNiveau));
    const CHierarchieTCD* courante = nullptr;
    for (const auto& champ : champs) {
        if (!champ->pclNiveau()) continue;
        const bool bNouvelle = std::exchange(courante, champ->pclHierarchie()) != champ->pclHierarchie();
        flux.EcritEntier(bNouvelle);
        if (bNouvelle) courante->Sauve(flux);
        flux.EcritEntier(champ->nIndice());
        flux.EcritChaine(champ->pszGetNom());
    }
}

// Read apart and taken at the end, failed or not: only memory that runs out leaves the list as it was.
bool bLitChamps(Dimensions& champs, CFluxMemoire& flux, ELectureChamps lecture) {
    Dimensions lus;
    const bool bLus = [&] {
        flux.nLitEntier();  // the version
        std::vector<Ref<CHierarchieTCD>> hierarchies;
        for (auto reste = flux.nLitCompte(kTailleMinChamp).value_or(0); reste > 0; --reste) {
            if (flux.nLitEntier() != 0 && !hierarchies.emplace_back(Cree<CHierarchieTCD>())->bCharge(flux))
                return false;
            CNiveauTCD* niveau = hierarchies.empty() ? nullptr : hierarchies.back()->pclNiveau(flux.nLitEntier());
            if (!niveau) return false;
            lus.emplace_back(Cree<CChampTCD>(*hierarchies.back(), *niveau))->SetNom(flux.sLitChaine());
        }
        if (lecture == ELectureChamps::Definition)
            std::ranges::for_each(hierarchies, &CHierarchieTCD::MiseAJourVersion);
        return flux.bOk();
    }();
    champs = std::move(lus);
    return bLus;
}

void EcritMesures(const Mesures& mesures, CFluxMemoire& flux) {
    flux.EcritEntier(mesures.size());
    for (const auto& mesure : mesures) {
        const CMesureDeriveeTCD* derivee = mesure->pclCommeDerivee();
        const size_t base = derivee ? std::ranges::find(mesures, derivee->base) - mesures.begin() : mesures.size();
        mesure->Ecrit(flux, base < mesures.size() ? base : STDerivationStockee::kHorsListe);
    }
}

// As the fields are.
bool bLitMesures(Mesures& mesures, CFluxMemoire& flux) {
    Mesures lues;
    const bool bLues = [&] {
        std::vector<STDeriveeLue> derivees;
        for (auto reste = flux.nLitCompte(kTailleMinMesure).value_or(0); reste > 0; --reste) {
            const size_t debut = flux.nPosition();
            std::optional<STDerivationStockee> derivation;
            if (!lues.emplace_back(Cree<CMesureTCD>())->bLitMesure(flux, &derivation)) return false;
            if (derivation) derivees.push_back({lues.size() - 1, debut, *derivation});
        }
        return flux.bOk() && bFaitDerivees(lues, derivees, flux);
    }();
    mesures = std::move(lues);
    return bLues;
}

bool CListeChampsTCD::bAjouteChemin(IAccesDonneesHote* acces, std::u16string_view texte, CXError& erreur) {
    const auto hierarchie = Cree<CHierarchieTCD>();
    // A path that fails ends the text, but the levels made before it, and its own, get their fields all the same.
    const bool bDefinie = hierarchie->bDefinitTexte(texte, acces, erreur);
    // Made apart, so that the list takes all of them or, when memory runs out, none.
    Dimensions nouveaux;
    for (uint32_t i = 0; i < hierarchie->nGetNbNiveaux(); ++i)
        nouveaux.push_back(Cree<CChampTCD>(*hierarchie, *hierarchie->pclNiveau(i)));
    champs.insert(champs.end(), nouveaux.begin(), nouveaux.end());
    return bDefinie;
}

void CListeChampsTCD::Supprime(uint32_t indice) {
    if (indice < champs.size()) champs.erase(champs.begin() + indice);
}

void CListeChampsTCD::Insere(uint32_t indice, IChampTCD& champ) {
    champs.emplace(champs.begin() + std::min<size_t>(indice, champs.size()), &champ.pGetObjet());
}

void CListeChampsTCD::AjouteALaPlace(IChampTCD& champ) {
    const ENiveauDate niveau = champ.pGetObjet().nGetNiveauDate();
    size_t place = 0;
    for (; place < champs.size(); ++place) {
        const CChampTCD& present = *champs[place];
        if (!present.bEstDate()) continue;
        if (present.nGetNiveauDate() == niveau) return;
        // A custom grouping has no rank: its place in the hierarchy tells how coarse it is.
        const bool bSansRang =
            niveau == ENiveauDate::Personnalise || present.nGetNiveauDate() == ENiveauDate::Personnalise;
        if (bSansRang ? present.nIndice() < champ.pGetObjet().nIndice()
                      : nRang(present.nGetNiveauDate()) > nRang(niveau))
            break;
    }
    Insere(place, champ);
}

// Made apart and added at once, so that memory that runs out adds none of it rather than a part that would read back
// as another list.
void CListeChampsTCD::Texte(std::u16string& texte) const {
    std::u16string liste;
    for (size_t i = 0; i < champs.size(); ++i) {
        const CHierarchieTCD* hierarchie = champs[i]->pclHierarchie();
        if (i > 0 && hierarchie == champs[i - 1]->pclHierarchie()) continue;
        if (i > 0) liste += u';';
        if (hierarchie) liste += hierarchie->sGetTexte();
    }
    texte += liste;
}

bool bDonneOctets(const CFluxMemoire& flux, CXBuffer& octets, CXError& erreur) {
    if (const auto& coupe = flux.TexteCoupe()) {
        erreur.SetErreur(EErreur::ValeurInvalide, *coupe);
        return false;
    }
    octets = flux.GetOctets();
    return true;
}

bool CListeChampsTCD::bEnregistre(CXBuffer& octets, CXError& erreur) const {
    CFluxMemoire flux;
    EcritChamps(champs, flux);
    return bDonneOctets(flux, octets, erreur);
}

bool CListeChampsTCD::bCharge(std::span<const uint8_t> octets) {
    CFluxMemoire flux(octets);
    return bLitChamps(champs, flux, ELectureChamps::Definition);
}

void CListeMesuresTCD::Supprime(uint32_t indice) {
    if (indice < mesures.size()) mesures.erase(mesures.begin() + indice);
}

void CListeMesuresTCD::Insere(uint32_t indice, IMesureTCD& mesure) {
    mesures.emplace(mesures.begin() + std::min<size_t>(indice, mesures.size()), &mesure.pGetObjet());
}

}  // namespace zo
