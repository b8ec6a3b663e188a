// pivot/computation/computation.cpp: preparing the source, and the loop over its facts.
#include "pivot/computation/computation.h"

#include <algorithm>

#include "pivot/facts/progress.h"
#include "pivot/fields/source_kinds.h"

namespace zo {
namespace {

/// Gives each day level the date filter. The levels above the filtered date cannot be folded, since it sets the
/// periods.
void MarqueNiveauxDate(const Dimensions& dimensions, IFiltreDatesTCD* filtre) {
    const CChampTCD* filtree = nullptr;
    for (const auto& champ : dimensions) {
        champ->filtreDates = champ->nGetNiveauDate() == ENiveauDate::Jour ? filtre : nullptr;
        if (champ->filtreDates && filtre->veGetNiveau() != ENiveauDate::Personnalise) filtree = champ.get();
    }
    for (const auto& champ : dimensions)
        champ->bIgnoreEtat =
            filtree && champ->pclHierarchie() == filtree->pclHierarchie() && champ->nIndice() > filtree->nIndice();
}

bool bPrepare(const STReglagesTCD& reglages, const Dimensions& dimensions, CXError& erreur) {
    erreur.Reinitialise();
    if (!bDeclareSource(reglages.contexte, reglages.source, erreur) ||
        !bLieDimensions(dimensions, reglages.contexte, EModeValidation::RubriqueRequise, erreur))
        return false;
    MarqueNiveauxDate(dimensions, reglages.filtreDates);
    return true;
}

/// A refusal may come with an error, which ends the computation.
bool bAccepteParRappel(IRappelLigneTCD* rappel, const ILecteurTableFait& lecteur, size_t nbLignes, CXError& erreur) {
    IRecepteurLigneTCD* recepteur = rappel ? rappel->vpiGetRecepteur() : nullptr;
    if (!recepteur) return true;
    for (size_t ligne = 0; ligne < nbLignes; ++ligne) {
        const CValeurVM* valeur = lecteur.pLitRubrique(ligne, erreur);
        if (!valeur || !recepteur->vbAffecte(*valeur, erreur)) return false;
    }
    return rappel->vbAccepte(nbLignes, erreur);
}

/// Adds the facts that `bEstNouveau` lets through, and computes the totals.
bool bRemplit(CArbreCellulesTCD& arbre, ILecteurTableFait& lecteur, const STDemandeFaits& demande,
              const STReglagesTCD& reglages, const auto& bEstNouveau, CXError& erreur) {
    if (!lecteur.bInit(arbre.GetDimensions(), demande, erreur) || !lecteur.bOuvre(erreur)) return false;
    CSuiviProgressionTCD suivi(lecteur, reglages.progression);
    int64_t lignes = 0;
    ELecture lecture = lecteur.eLitPremier(suivi, erreur);
    for (; lecture == ELecture::Ligne; lecture = lecteur.eSuivant(suivi, erreur)) {
        const auto membres = lecteur.GetValeursDimensions();
        if (!bEstNouveau(membres) || !lecteur.bFaitRetenu() ||
            !bAccepteParRappel(reglages.rappelLigne, lecteur, demande.correspondances.size(), erreur)) {
            if (erreur.bEnErreur()) return false;
            continue;
        }
        // The members of a large level lie all over memory: those of the facts to come are asked for ahead, in
        // two steps, since the place of a member tells where the member lies.
        constexpr size_t kEcartMembre = 4, kEcartPlace = 8;
        if (arbre.bAnnonce())
            arbre.Annonce(lecteur.GetValeursDimensionsAVenir(kEcartMembre),
                          lecteur.GetValeursDimensionsAVenir(kEcartPlace));
        if (!suivi.bContinue(++lignes, erreur) ||
            !arbre.bAjouteFait(lecteur.CedeValeursDimensions(), lecteur.GetValeursMesures(), erreur))
            return false;
        // The bound stops the facts after the first: one of 0, or below 0 but for "no bound", still reads one.
        if (reglages.lignesMax != STReglagesTCD::kSansLimite && lignes >= reglages.lignesMax) break;
    }
    return lecture != ELecture::Echec && arbre.bTermine(erreur);
}

bool bAbsent(std::u16string_view genre, std::u16string_view nom, CXError& erreur) {
    erreur.SetErreur(EErreur::ChampSauveAbsent);
    erreur.AjouteTexteDebug(genre);
    erreur.AjouteTexteDebug(nom);
    return false;
}

}  // namespace

bool bDeclareSource(const STContexteTCD& contexte, std::u16string_view source, CXError& erreur) {
    const auto description = contexte.hote && !source.empty() ? contexte.hote->vpiChercheFichier(source) : nullptr;
    IAccesDonneesHote* acces = contexte.acces;
    return !acces || !acces->vbEstFichierDonnees(source) || acces->vbDeclareFichier(source, description.get()) ||
           bEchecBase(*acces, erreur);
}

bool bLieDimensions(const Dimensions& dimensions, const STContexteTCD& contexte, EModeValidation mode,
                    CXError& erreur) {
    for (const auto& champ : dimensions) {
        CHierarchieTCD* hierarchie = champ->pclHierarchie();
        if (!hierarchie) continue;
        hierarchie->SetAcces(contexte.acces);
        // The field's own level first, so that its fault is the one reported.
        if (!hierarchie->bValideNiveau(champ->nIndice(), contexte.hote, mode, erreur)) return false;
        for (uint32_t i = 0; i < hierarchie->nGetNbNiveaux(); ++i) {
            if (!hierarchie->bValideNiveau(i, contexte.hote, mode, erreur)) return false;
        }
    }
    return true;
}

std::unique_ptr<ILecteurTableFait> pclLecteurOrdonne(const STReglagesTCD& reglages, Dimensions& dimensions,
                                                     const Mesures& mesures, CXError& erreur) {
    auto lecteur = pclCreeLecteurTableFait(reglages.contexte, reglages.source, dimensions, mesures, erreur);
    return lecteur && lecteur->bChoisitChampParcours(dimensions, erreur) ? std::move(lecteur) : nullptr;
}

STDemandeFaits DemandeDe(const STReglagesTCD& reglages, const Mesures& mesures) {
    STDemandeFaits demande{.mesures = MesuresDeBase(mesures), .bFiltreDates = reglages.filtreDates != nullptr};
    for (const auto ligne : DecoupeChamps(reglages.correspondances, u"\r\n")) {
        if (ligne.empty()) break;
        // The item is all that follows the first full stop, which may hold more: an item may be named with full
        // stops, as a query quotes such a name whole, and cutting it at the next one would read another item, or
        // none.
        const size_t point = std::min(ligne.find(u'.'), ligne.size());
        demande.correspondances.push_back(
            {std::u16string(ligne.substr(0, point)), std::u16string(ligne.substr(std::min(point + 1, ligne.size())))});
    }
    return demande;
}

Ref<CCalculTCD> CCalculTCD::pclConstruit(const STReglagesTCD& reglages, Dimensions dimensions, const Mesures& mesures,
                                         CXError& erreur) {
    const STDemandeFaits demande = DemandeDe(reglages, mesures);
    if (!bPrepare(reglages, dimensions, erreur)) return nullptr;
    const auto lecteur = pclLecteurOrdonne(reglages, dimensions, demande.mesures, erreur);
    CArbreCellulesTCD arbre(std::move(dimensions), demande.mesures);
    const auto bTous = [](std::span<const CValeurVM>) { return true; };
    return lecteur && bRemplit(arbre, *lecteur, demande, reglages, bTous, erreur) ? Cree<CCalculTCD>(std::move(arbre))
                                                                                  : nullptr;
}

size_t CCalculTCD::nNiveauActualisation() const {
    const Dimensions& dimensions = GetDimensions();
    if (!dimensions.front()->bEstRegroupementDate()) return 0;
    size_t niveau = 0;
    while (niveau + 1 < dimensions.size() &&
           dimensions[niveau + 1]->pclHierarchie() == dimensions.front()->pclHierarchie())
        ++niveau;
    return niveau;
}

Ref<CCalculTCD> CCalculTCD::pclActualise(const STReglagesTCD& reglages, const CValeurVM* depuis,
                                         CXError& erreur) const {
    if (!bPrepare(reglages, GetDimensions(), erreur)) return nullptr;
    const size_t niveau = nNiveauActualisation();
    const CChampTCD& date = *GetDimensions()[niveau];
    if (!date.bEstDate()) {
        erreur.SetErreur(EErreur::ActualisationSansDate);
        erreur.AjouteTexteDebug(date.pszGetNom());
        return nullptr;
    }

    STDemandeFaits demande = DemandeDe(reglages, m_arbre.Accumulateurs().GetMesures());
    // A key procedure or a grouping of the platform's orders the periods otherwise than the days: the last paths are
    // then not those of the last days, a member may come back under an earlier one, and none is a value that the source
    // can be read from. The whole source is read again.
    const auto bHorsOrdreDesJours = [](const auto& champ) {
        const CAppelProcedure* cle = champ->pGetProcedureCle();
        return (cle && cle->bEstNommee()) || champ->nGetNiveauDate() == ENiveauDate::Personnalise;
    };
    if (std::ranges::any_of(GetDimensions().begin(), GetDimensions().begin() + niveau + 1, bHorsOrdreDesJours))
        return pclConstruit(reglages, GetDimensions(), demande.mesures, erreur);
    const CValeurVM debut = depuis ? *depuis : m_arbre.DernierMembre(niveau);
    CArbreCellulesTCD arbre = m_arbre;
    arbre.SupprimeAPartirDe(niveau, debut);
    if (!arbre.pclRacine()) return pclConstruit(reglages, GetDimensions(), demande.mesures, erreur);

    demande.depuis = debut;
    const auto lecteur =
        pclCreeLecteurTableFait(reglages.contexte, reglages.source, GetDimensions(), demande.mesures, erreur);
    // A source without a key cannot skip what the tree has kept.
    const auto bEstNouveau = [&](std::span<const CValeurVM> membres) {
        return date.nCompareValeurs(membres[niveau], debut, EModeComparaison::Arbre) >= 0;
    };
    return lecteur && bRemplit(arbre, *lecteur, demande, reglages, bEstNouveau, erreur)
               ? Cree<CCalculTCD>(std::move(arbre))
               : nullptr;
}

bool CCalculTCD::bRattache(const STReglagesTCD& reglages, CXError& erreur) const {
    IAccesDonneesHote* acces = reglages.contexte.acces;
    if (bEstSourceVM(reglages.source) || !acces) return true;
    for (const auto& champ : GetDimensions()) {
        if (!champ->bComparaisonBase()) continue;
        champ->pclHierarchie()->SetAcces(acces);
        const auto source = champ->pszGetSourceEffective();
        if (!acces->vbOuvre(source) && !acces->vbEstFichierDonnees(source)) return bEchecBase(*acces, erreur);
    }
    return true;
}

bool CCalculTCD::bConvient(const Dimensions& champs, const Mesures& mesures, CXError& erreur) const {
    if (champs.size() != GetDimensions().size()) return false;
    // Each dimension takes a field of its own: a field that the computation holds twice does not stand for another
    // field beside it, whose members it would then show as a total alone.
    std::vector<bool> pris(champs.size());
    for (const auto& dimension : GetDimensions()) {
        size_t i = 0;
        while (i < champs.size() && (pris[i] || !champs[i]->bMemeChamp(*dimension, EEgaliteChamps::SansTexte))) ++i;
        if (i == champs.size()) return bAbsent(u"Dimetnion", dimension->pszGetLibelle(), erreur);
        pris[i] = true;
    }
    // A measure of the same name is found only when it aggregates the same way: the cells of another would be empty.
    const Mesures bases = MesuresDeBase(mesures);
    for (size_t i = 0; i < bases.size(); ++i) {
        if (!nChercheMesure(m_arbre.Accumulateurs().GetMesures(), *bases[i], i))
            return bAbsent(u"Mesure", bases[i]->pszGetNom(), erreur);
    }
    return true;
}

std::optional<CValeurVM> CCalculTCD::ValeurFinale(const CFeuilleTCD& feuille, const Mesures& mesures,
                                                  size_t indice) const {
    if (indice >= mesures.size() || mesures[indice]->pclCommeDerivee()) return std::nullopt;
    const auto derivees =
        std::count_if(mesures.begin(), mesures.begin() + indice, [](const auto& m) { return m->pclCommeDerivee(); });
    const CAccumulateursTCD& accumulateurs = m_arbre.Accumulateurs();
    const auto place = nChercheMesure(accumulateurs.GetMesures(), *mesures[indice], indice - derivees);
    return place ? accumulateurs.ValeurFinale(feuille, *place) : std::nullopt;
}

}  // namespace zo
