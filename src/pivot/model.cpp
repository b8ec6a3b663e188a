// pivot/model.cpp: the model's operations, each a few steps over the computation, the definition or the result.
#include "pivot/model.h"

#include <algorithm>

#include "pivot/computation/saved_state.h"
#include "pivot/facts/query.h"
#include "pivot/fields/source_kinds.h"
#include "pivot/result/position.h"
#include "pivot/result/result.h"
#include "runtime/scope_exit.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

/// For each new column, the old one that it takes its member from.
using Correspondance = std::vector<std::optional<size_t>>;

/// Each of two equal fields takes its own old one, as their dimensions do.
Correspondance CorrespondanceChamps(const Dimensions& anciens, const Dimensions& nouveaux) {
    return PlacesDesChamps(nouveaux, anciens);
}

CTableauTrieCles Reordonnees(const CTableauTrieCles& cles, const Correspondance& origines, const Dimensions& nouveaux) {
    CTableauTrieCles reordonnees;
    for (size_t i = 0; i < cles.size(); ++i) {
        CleMembres cle;
        for (const auto& origine : origines) cle.push_back(origine ? cles[i][*origine] : nullptr);
        // A key that has lost all its members would match everything. Keys that differed only by fields left out
        // are kept once: a second one would stay when the user undoes the first.
        const ComparateurCles ordre = ComparateurMembres(nouveaux);
        if (!CTableauValeursVM(cle).bEstTotal() && !reordonnees.bCherche(cle, ordre)) reordonnees.Insere(cle, ordre);
    }
    return reordonnees;
}

/// A field over the level of a hierarchy that lies in `source`.
Ref<IChampTCD> pclChampDansSource(const Dimensions& champs, std::u16string_view source) {
    for (const auto& champ : champs) {
        CHierarchieTCD* hierarchie = champ->pclHierarchie();
        for (uint32_t i = 0; hierarchie && i < hierarchie->nGetNbNiveaux(); ++i) {
            if (bMemeNom(hierarchie->pclNiveau(i)->Description().source, source)) return hierarchie->pclCreeChamp(i);
        }
    }
    return nullptr;
}

}  // namespace

Ref<CModeleTCD> CModeleTCD::pclDepuis(const CDefinitionTCD& definition, std::u16string_view source,
                                      const STContexteTCD& contexte, CXError& erreur) {
    if (!bDeclareSource(contexte, source, erreur)) return nullptr;
    auto modele = Cree<CModeleTCD>();
    modele->m_reglages = {contexte, std::u16string(source)};
    modele->m_mesures = definition.GetMesures();
    modele->m_champs = definition.ChampsDesAxes();
    for (const auto& filtre : definition.Filtres()) modele->AjouteChamp(filtre);
    if (!modele->bSourceVM()) modele->AjouteChampDeParcours(definition);
    return modele;
}

void CModeleTCD::AjouteChamp(Ref<IChampTCD> champ) {
    if (champ && !nChercheChamp(m_champs, champ->pGetObjet())) m_champs.emplace_back(&champ->pGetObjet());
}

// A fault of the fields is left for the computation to report.
void CModeleTCD::AjouteChampDeParcours(const CDefinitionTCD& definition) {
    CXError ignoree;
    bLieDimensions(m_champs, m_reglages.contexte, EModeValidation::Souple, ignoree);
    const auto lecteur = pclLecteurOrdonne(m_reglages, m_champs, m_mesures, ignoree);
    if (!lecteur) return AjouteChamp(pclChampDansSource(definition.ChampsDesAxes(), m_reglages.source));

    // Facts come in batches of one day, so the day must be the tree's first level even when only years show.
    const CChampTCD& parcours = *lecteur->pGetChampParcours();
    if (parcours.bEstRegroupementDate())
        AjouteChamp(Cree<CChampTCD>(*parcours.pclHierarchie(), *parcours.pclDescription()));
}

Dimensions CModeleTCD::ChampsOrdonnes() const {
    Dimensions champs = m_champs;
    CXError ignoree;
    pclLecteurOrdonne(m_reglages, champs, m_mesures, ignoree);
    return champs;
}

bool CModeleTCD::bPeutServir(const CDefinitionTCD& definition) const {
    CXError ignoree;
    const auto autre = m_calcul ? pclDepuis(definition, m_reglages.contexte, ignoree) : nullptr;
    return autre && m_calcul->bConvient(autre->m_champs, autre->m_mesures, ignoree);
}

bool CModeleTCD::bInitContexte(IAccesDonneesHote* acces, IContexteHote* hote) {
    m_reglages.contexte.acces = acces;
    m_reglages.contexte.hote = hote;
    return true;
}

void CModeleTCD::SetFiltreDates(IFiltreDatesTCD* filtre) {
    m_reglages.filtreDates = filtre;
    for (const auto& champ : m_champs) {
        if (champ->filtreDates) champ->filtreDates = filtre;
    }
}

bool CModeleTCD::bSourceVM() const {
    return bEstSourceVM(m_reglages.source);
}

bool CModeleTCD::bResoutProcedures(IResolveurProcedure& resolveur, CXError& erreur) {
    const auto bResoutChamp = [&](const Ref<CChampTCD>& champ) {
        return !champ->pclNiveau() || (champ->pGetProcedureCle()->bResout(resolveur, champ.get(), erreur) &&
                                       champ->pGetProcedureSelection()->bResout(resolveur, champ.get(), erreur));
    };
    const auto bResoutMesure = [&](const Ref<CMesureTCD>& mesure) {
        IAgregationTCD& agregation = mesure->pGetAgregation();
        return mesure->pGetProcedureValeur().bResout(resolveur, mesure.get(), erreur) &&
               (agregation.eGetGenre() != EAgregation::Procedure ||
                agregation.GetProcedure().bResout(resolveur, mesure.get(), erreur));
    };
    return std::ranges::all_of(m_champs, bResoutChamp) && std::ranges::all_of(m_mesures, bResoutMesure);
}

bool CModeleTCD::bAdopte(Ref<CCalculTCD> calcul) {
    if (calcul) m_calcul = calcul;
    return calcul != nullptr;
}

bool CModeleTCD::bCalcule(CXError& erreur) {
    return bAdopte(CCalculTCD::pclConstruit(m_reglages, m_champs, m_mesures, erreur));
}

bool CModeleTCD::bADesFaits(CXError& erreur) const {
    if (m_calcul && m_calcul->Arbre().pclRacine()) return true;
    erreur.SetErreur(EErreur::TableauNonCalcule);
    return false;
}

bool CModeleTCD::bActualise(const CValeurVM* depuis, CXError& erreur) {
    return bADesFaits(erreur) && bAdopte(m_calcul->pclActualise(m_reglages, depuis, erreur));
}

Ref<IParcoursTCD> CModeleTCD::pclCreeParcours(IDefinitionTCD& definition, IResolveurProcedure* resolveur,
                                              STLimitesTCD limites, uint32_t options, CXError& erreur) {
    if (!m_calcul) return nullptr;
    for (const auto& champ : definition.pGetObjet().ChampsDesAxes()) {
        CAppelProcedure* affichage = champ->pGetProcedureAffichage();
        if (resolveur && affichage && !affichage->bResout(*resolveur, champ.get(), erreur)) return nullptr;
    }
    return CParcoursTCD::pclCree({*m_calcul, definition.pGetObjet(), limites, options, m_reglages.filtreDates}, erreur);
}

const CValeurVM* CModeleTCD::pclValeurCellule(ILecteurValeurMembre& valeurs, IRechercheMembre& membres,
                                              uint32_t mesure) {
    m_valeurCellule.reset();
    if (!m_calcul) return nullptr;
    // A field whose element gives no value stands at its total. An untyped value is a member, as the axes find it: a
    // source of the language may give one.
    const CFeuilleTCD* feuille =
        m_calcul->Arbre().pclFeuille(CleDuControle(m_calcul->GetDimensions(), valeurs, membres));
    m_valeurCellule = feuille ? m_calcul->ValeurFinale(*feuille, m_mesures, mesure) : std::nullopt;
    return m_valeurCellule ? &*m_valeurCellule : nullptr;
}

Ref<IPositionTCD> CModeleTCD::pclCreePosition(IValidateurNoms* validateur) {
    return Cree<CPositionTCD>(validateur);
}

void CModeleTCD::EnumereRequetes(IRecepteurTextes& recepteur) {
    CXError ignoree;
    Dimensions champs = m_champs;
    bLieDimensions(champs, m_reglages.contexte, EModeValidation::Souple, ignoree);
    const auto lecteur = pclLecteurOrdonne(m_reglages, champs, m_mesures, ignoree);
    const bool bPret = lecteur && lecteur->bInit(champs, DemandeDe(m_reglages, m_mesures), ignoree);
    recepteur.vbRecoit((bPret ? lecteur->sTexteRequete() : std::nullopt).value_or(m_reglages.source));
}

int32_t CModeleTCD::nAnneeDateMin() {
    constexpr std::u16string_view kRequete = u"REQ_DATEMIN", kColonne = u"DATE_MIN";
    IAccesDonneesHote* acces = m_reglages.contexte.acces;
    const auto date = std::ranges::find_if(m_champs, &CChampTCD::bEstDate);
    if (!acces || bSourceVM() || date == m_champs.end()) return 0;

    const CGuillemetsSQL guillemets;
    const std::u16string rubrique = guillemets.pszQuoteColonne((*date)->pszGetRubriqueEffective());
    if (!acces->vbExecuteRequete(kRequete,
                                 sFormate(u"SELECT MIN(%s) AS %s FROM %s WHERE %s>0", rubrique, kColonne,
                                          guillemets.pszQuoteTable((*date)->pszGetSourceEffective()), rubrique)))
        return 0;
    const CEnSortie libere([&] { acces->vLibereRequete(kRequete); });
    const auto colonne = acces->vpiDecritRubrique(kRequete, kColonne);
    CValeurVM min;
    if (!colonne || !acces->vbLitPremier(kRequete, {}) || !colonne->vbLitValeur(min) || min.bEstAbsente()) return 0;
    return min.EnDateHeure().value_or(STDateHeure()).annee;
}

// The fields of the new definition are ordered as this model's source would order them, as the next computation of
// this model will.
void CModeleTCD::ReporteEtats(IDefinitionTCD& definition) {
    CXError ignoree;
    const auto autre = pclDepuis(definition.pGetObjet(), m_reglages.source, m_reglages.contexte, ignoree);
    if (!autre) return;
    const Dimensions nouveaux = autre->ChampsOrdonnes();
    const Correspondance origines =
        CorrespondanceChamps(m_calcul ? m_calcul->GetDimensions() : ChampsOrdonnes(), nouveaux);
    // All are rewritten before any is replaced, so that running out of memory leaves every key in one order.
    std::vector<std::pair<CTableauTrieCles*, CTableauTrieCles>> reordonnees;
    for (const auto& champ : m_champs) {
        std::vector<CTableauTrieCles*> ensembles = {&champ->exclus};
        if (champ->etat)
            ensembles.insert(ensembles.end(), {&champ->etat->replies, &champ->etat->deplies, &champ->etat->masques});
        for (CTableauTrieCles* cles : ensembles) reordonnees.emplace_back(cles, Reordonnees(*cles, origines, nouveaux));
    }
    for (auto& [cles, nouvelles] : reordonnees) *cles = std::move(nouvelles);
}

Ref<IChampTCD> CModeleTCD::pclAjouteChampDate(IChampTCD& voisin, Ref<IRegroupementPersonnalise> groupes) {
    const CChampTCD& champ = voisin.pGetObjet();
    CHierarchieTCD* hierarchie = champ.pclHierarchie();
    if (!champ.bEstDate() || champ.pclDescription() != hierarchie->pclNiveau(0)) return nullptr;
    // Room first, so that the new level never stays without its field.
    m_champs.reserve(m_champs.size() + 1);
    // It takes its neighbour's place; the date itself stays first, since a hierarchy that began with a grouping would
    // take no other and would not read back.
    auto nouveau = hierarchie->pclCreeChampRegroupement(*champ.pclDescription(), std::max(champ.nIndice(), 1),
                                                        ENiveauDate::Personnalise);
    nouveau->pclNiveau()->pclCommeRegroupement()->personnalise = std::move(groupes);
    return m_champs.emplace_back(std::move(nouveau));
}

void CModeleTCD::SupprimeChampDate(IChampTCD& champ) {
    const CChampTCD& supprime = champ.pGetObjet();
    if (!supprime.bEstRegroupementDate()) return;
    supprime.pclHierarchie()->SupprimeNiveau(*supprime.pclNiveau()->pclCommeRegroupement());
    std::erase_if(m_champs, [](const auto& restant) { return !restant->pclNiveau(); });
}

bool CModeleTCD::bEnregistre(CXBuffer& octets, uint32_t drapeaux, IDefinitionTCD& definition, CXError& erreur) {
    // A dimension whose level was removed is not stored, and a tree without it would not read back.
    if (!m_calcul || !std::ranges::all_of(m_calcul->GetDimensions(), &CChampTCD::pclNiveau)) return false;
    const IFiltreDatesTCD* filtre = m_reglages.filtreDates;
    CFluxMemoire flux;
    EcritCalculTCD(*m_calcul, flux, drapeaux | (filtre ? kAvecBlocSource : 0), definition.pGetObjet(),
                   filtre ? filtre->vEnregistre() : CXBuffer());
    return bDonneOctets(flux, octets, erreur);
}

bool CModeleTCD::bCharge(std::span<const uint8_t> octets, IAccesDonneesHote* acces, IDefinitionTCD* courante,
                         Ref<IDefinitionTCD>& chargee, uint32_t& drapeaux, CXError& erreur) {
    m_reglages.contexte.acces = acces;
    m_calcul = nullptr;
    CFluxMemoire flux(octets);
    STEnteteCalculTCD entete;
    Ref<CDefinitionTCD> definition;
    const bool bEntete = bLitEnteteCalculTCD(flux, entete, erreur);
    auto calcul = bEntete ? LitCalculTCD(flux, entete, m_champs, m_mesures, courante ? &courante->pGetObjet() : nullptr,
                                         definition, erreur)
                          : nullptr;
    drapeaux = bEntete ? entete.drapeaux : 0;
    chargee = definition;
    return calcul && calcul->bRattache(m_reglages, erreur) && bAdopte(calcul);
}

bool CModeleTCD::bExtraitBlocSource(std::span<const uint8_t> octets, CXBuffer& bloc, CXError& erreur) {
    CFluxMemoire flux(octets);
    STEnteteCalculTCD entete;
    if (!bLitEnteteCalculTCD(flux, entete, erreur) || !(entete.drapeaux & kAvecBlocSource)) return false;
    bloc = entete.blocSource;
    return true;
}

bool CModeleTCD::bEnregistreDefinition(IDefinitionTCD& definition, CXBuffer& octets, CXError& erreur) {
    CFluxMemoire flux;
    definition.pGetObjet().Ecrit(flux);
    definition.pGetObjet().EcritMembres(flux);
    return bDonneOctets(flux, octets, erreur);
}

bool CModeleTCD::bChargeDefinition(std::span<const uint8_t> octets, IDefinitionTCD& definition) {
    CFluxMemoire flux(octets);
    CDefinitionTCD stockee;
    if (!stockee.bLit(flux) || !stockee.bLitMembres(flux)) return false;
    definition.pGetObjet().ReprendMembres(stockee);
    return true;
}

}  // namespace zo
