// planning/gantt/gantt_tasks.cpp: how a Gantt model checks, adds, finds and schedules its tasks.
#include "planning/events/event.h"
#include "planning/events/gantt_task.h"
#include "planning/gantt/gantt_model.h"
#include "planning/gantt/refusal.h"
#include "planning/gantt/scheduling.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

constexpr int32_t kRefusee = -1;
/// The Gantt number that the control expects of a linked task on its first row.
constexpr int32_t kNombreGanttPremiereLigne = 70;

}  // namespace

// The list.

int32_t CModeleGantt::nAjouteEnregistrement(CEnregistrementRendezVous* tache, uint32_t drapeaux, CXError* erreur) {
    // Indexed first, for the listeners to find it.
    if (!tache) return CModelePlanningRessources::nAjouteEnregistrement(tache, drapeaux, erreur);
    m_taches.Ajoute(*tache);
    try {
        return CModelePlanningRessources::nAjouteEnregistrement(tache, drapeaux, erreur);
    } catch (...) {
        // A task that cannot be added is not kept by the index either; taking it out needs no memory.
        m_taches.Retire(*tache);
        throw;
    }
}

void CModeleGantt::SupprimeRendezVous(int32_t indice, uint32_t supplement) {
    const Ref<CEnregistrementRendezVous> tache(pclGetRendezVous(indice));
    CModelePlanningRessources::SupprimeRendezVous(indice, supplement);
    if (tache) m_taches.Retire(*tache);
}

void CModeleGantt::SupprimeTousRendezVous() {
    m_notificateur.AvantVidage();
    m_rendezVous.Vide();
    m_taches.Vide();
    m_liens.Vide();
    m_notificateur.Oublie(nullptr);
    m_notificateur.ListeVidee();
}

int32_t CModeleGantt::nIndiceTache(const CXString& uid, const CEnregistrementRendezVous* sauf) const {
    int32_t premier = kSansIndice;
    for (const CEnregistrementRendezVous* tache : m_taches.Cherche(uid)) {
        const int32_t indice = tache == sauf ? kSansIndice : nIndiceRendezVous(*tache);
        if (indice >= 0 && (premier < 0 || indice < premier)) premier = indice;
    }
    return premier;
}

int32_t CModeleGantt::nExigeTache(std::u16string_view uid, CXError* erreur) const {
    const int32_t indice = nIndiceTache(uid);
    if (indice < 0 && erreur) erreur->SetErreur(EErreur::TacheInconnue, uid);
    return indice;
}

Ref<IElementVM> CModeleGantt::pclGetTache(std::u16string_view uid, CXError* erreur) {
    const int32_t indice = nExigeTache(uid, erreur);
    return indice < 0 ? nullptr : Cree<CTacheGantt>(this, indice);
}

void CModeleGantt::SupprimeTache(std::u16string_view uid, CXError* erreur) {
    if (const int32_t indice = nExigeTache(uid, erreur); indice >= 0) SupprimeRendezVous(indice, kAjoutParProgramme);
}

// Validation.

bool CModeleGantt::bTacheValide(const CEnregistrementRendezVous& tache, CXError* erreur) const {
    return bValide(tache, EValidation::Modification, erreur);
}

bool CModeleGantt::bValide(const CEnregistrementRendezVous& tache, EValidation mode, CXError* erreur) const {
    const int64_t ressource = tache.nGetNumeroTexte();
    if (ressource < 0) return bRefuse(erreur, EErreur::LigneTacheInvalide, tache.titre, ressource + 1);
    if (mode == EValidation::Creation && ressource >= nGetNbRessources())
        return bRefuse(erreur, EErreur::LigneTacheInexistante, tache.titre, ressource + 1);
    return bIdentifiantValide(tache, erreur) && bDatesValides(tache, erreur);
}

bool CModeleGantt::bIdentifiantValide(const CEnregistrementRendezVous& tache, CXError* erreur) const {
    const CXString& uid = tache.uid.Texte();
    if (uid.empty()) return bRefuse(erreur, EErreur::TacheSansIdentifiant, tache.titre);
    if (const CEnregistrementRendezVous* autre = pclGetRendezVous(nIndiceTache(uid, &tache)))
        return bRefuse(erreur, EErreur::IdentifiantTachePris, tache.titre, uid, autre->titre);
    if (m_liens.pclCherche(uid, uid)) return bRefuse(erreur, EErreur::TacheLieeAElleMeme, tache.titre, uid);
    return true;
}

bool CModeleGantt::bDatesValides(const CEnregistrementRendezVous& tache, CXError* erreur) const {
    constexpr int32_t kHeureMax = 24;
    if (!tache.bFinCalculee()) return bRefuse(erreur, EErreur::TacheSansDuree, tache.titre);
    const STDateHeurePlanning& debut = *tache.pGetDebutNormalise();
    if (debut.bEstVide()) return bRefuse(erreur, EErreur::TacheSansDebut, tache.titre);
    if (debut.nHeure() > kHeureMax)
        return bRefuse(erreur, EErreur::DebutTacheInvalide, tache.titre, debut.VersTexteComplet());

    // Such a milestone would be drawn outside the displayed hours, which is only worth a remark.
    const bool bAMinuit = debut.millisecondes == 0 && debut.nanosecondes < kNsParMicroseconde;
    if (erreur && tache.jalon && bAMinuit && m_reglages.debutPlage.millisecondes != 0)
        erreur->SetErreur(EErreur::DebutTacheAMinuit);
    return true;
}

// Additions.

Ref<CEnregistrementRendezVous> CModeleGantt::pclNouvelleTache(int32_t ressource, std::u16string_view uid,
                                                              std::u16string_view titre, const CValeurVM& debut,
                                                              const CValeurVM& duree, CXError* erreur) const {
    auto tache = Cree<CEnregistrementRendezVous>();
    if (!bValeurVersDateHeure(debut, tache->debut, erreur)) return nullptr;
    tache->fin = tache->debut;
    tache->titre = titre;
    tache->uid = CXString(uid);
    tache->SetNumeroTexte(ressource);
    if (duree.Type() == ETypeVM::Duree) duree.nLitNatif(&tache->duree);
    tache->uniteDuree = tache->duree < kMsParJour ? EUniteDuree::HeuresOuvrees : EUniteDuree::JoursOuvres;
    return bValide(*tache, EValidation::Creation, erreur) ? tache : nullptr;
}

int32_t CModeleGantt::nCreeTache(int32_t ressource, std::u16string_view uid, std::u16string_view titre,
                                 const CValeurVM& debut, const CValeurVM& duree, uint32_t drapeaux, CXError* erreur) {
    const Ref<CEnregistrementRendezVous> tache = pclNouvelleTache(ressource, uid, titre, debut, duree, erreur);
    return tache ? nAjouteEnregistrement(tache.get(), drapeaux, erreur) : kRefusee;
}

int32_t CModeleGantt::nAjouteTacheObjet(IEvenement& objet, uint32_t drapeaux, CXError* erreur) {
    const auto tache = Cree<CEnregistrementRendezVous>();
    RenseigneEnregistrement(objet, *this, *tache);
    if (!(drapeaux & kAjoutSansValidation) && !bValide(*tache, EValidation::Creation, erreur)) return kRefusee;
    return nAjouteEnregistrement(tache.get(), drapeaux, erreur);
}

int32_t CModeleGantt::nAjouteTacheValeur(const CValeurVM& valeur, int32_t ressource, uint32_t drapeaux,
                                         CXError* erreur) {
    const auto objet = piModeleDe<IEvenement>(valeur.Type() == ETypeVM::Objet ? valeur.pObjet<IElementVM>() : nullptr);
    if (!objet) return kRefusee;
    // The event is given its row and this chart before the task is added; a task that cannot be added leaves it with
    // those it had. Putting them back takes no memory.
    CEnregistrementRendezVous& enregistrement = *objet->pGetEnregistrement();
    const CXString ancienneRessource = enregistrement.ressource;
    const auto* evenement = dynamic_cast<const CRendezVousBase*>(objet.get());
    const Ref<IModelePlanning> ancienModele(evenement ? evenement->piGetModele() : nullptr);
    enregistrement.SetNumeroTexte(ressource);
    objet->Attache(this, kSansIndice);
    try {
        const int32_t indice = nAjouteTacheObjet(*objet, drapeaux | kAjoutSansValidation, erreur);
        return indice < 0 ? kRefusee : indice + 1;
    } catch (...) {
        enregistrement.ressource = ancienneRessource;
        objet->Attache(ancienModele.get(), kSansIndice);
        throw;
    }
}

void CModeleGantt::CreeTacheLiee(int32_t ressource, std::u16string_view uid, std::u16string_view titre,
                                 const STDateHeurePlanning& debut, int64_t duree, TexteFacultatif predecesseur) {
    const CSuiviApports suivi(*this, 1);
    // The task is kept, not its position, which the listeners that are told of it may change.
    const Ref<CEnregistrementRendezVous> tache =
        pclNouvelleTache(ressource, uid, titre, CValeurVM::DateHeure(debut), CValeurVM::Duree(duree), nullptr);
    if (!tache || nAjouteEnregistrement(tache.get(), 0, nullptr) < 0) return;
    // The refusals of both steps are dropped, but a task is made with its link or not at all.
    if (predecesseur) {
        try {
            bAjouteLienFinDebut(*predecesseur, uid, nullptr);
        } catch (...) {
            // Taking the task out again, and the row that its adding brought, needs no memory; the listeners may have
            // moved either.
            RetireAjout(*tache);
            throw;
        }
    }
    if (ressource == 0) tache->nombreGantt = kNombreGanttPremiereLigne;
}

// Scheduling.

bool CModeleGantt::bOrdonnanceTaches(CXError* erreur) {
    if (m_rendezVous.size() < 2) return false;
    const auto parcours = CParcoursLiens::pclCree(*this, m_liens, erreur);
    CListeRendezVous::Enregistrements taches;
    if (!parcours || !bOrdonnance(*parcours, m_calendrier, erreur, taches)) return false;
    m_rendezVous.Remplace(taches);
    SuitEtendue();
    m_notificateurRessources.TachesOrdonnancees();
    return true;
}

}  // namespace zo
