// document/undo/undo_manager.cpp: recording, merging, grouping, undoing and redoing.
#include "document/undo/undo_manager.h"

#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "document/document.h"
#include "module/thread_flags.h"
#include "ooxml/wordml/editing/journal.h"
#include "runtime/containers/room.h"
#include "runtime/errors/error.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

constexpr uint32_t kEtatModifie = 1;

bool bSansAnnulation() {
    return CDrapeauxThread::bEstActif(EDrapeauThread::SansAnnulation);
}

/// Undoes what it is given as it is redone, and the reverse.
class CActionInverse final : public CObjetRefCompte<IActionAnnulable> {
public:
    explicit CActionInverse(Ref<IActionAnnulable> action) : m_action(std::move(action)) {}

    bool nExecute(CTableauModifications&) override { return false; }
    void Annule(CTableauModifications& liste) override { m_action->nRefait(liste); }
    bool nRefait(CTableauModifications& liste) override {
        m_action->Annule(liste);
        return true;
    }
    IDocument* piGetHistoire() override { return m_action->piGetHistoire(); }
    size_t nGetNombreSignalements() const override { return m_action->nGetNombreSignalements(); }

private:
    const Ref<IActionAnnulable> m_action;
};

/// Of the calling thread.
thread_local uint32_t tnSuitesDerniereEtape = 0;
thread_local uint32_t tnExecutions = 0;

/// A merge that memory refuses leaves both actions as they were, which each one's `bFusionne` promises: the new one is
/// then a step of its own, for which there is room already, and the history stays whole.
bool bFusionneSiPossible(IActionAnnulable& derniere, IActionAnnulable& action) {
    try {
        return derniere.bFusionne(action);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

bool CGestionnaireAnnulation::Enregistre(const Ref<IActionAnnulable>& action) {
    bool bNotifie = true;
    {
        IDocument* histoire = action->piGetHistoire();
        const CVerrouEcritureDocument verrou(histoire ? histoire : m_piDocument);
        if (bEtapeEnCours()) return false;
        CTableauModifications liste;
        // Whether the content is still what the steps were made over, should memory run out: nothing has been done
        // yet, or a command has undone itself whole.
        bool bIntacte = true;
        try {
            // The room for the step is made before it runs, so that one that has run is recorded without wanting
            // memory; merging it into the last step may want some still.
            if (!bSansAnnulation()) PrevoitEtape();
            bool bFait = false;
            try {
                // A thread that lays out rewrites a header's page numbers beside other readers of the document: it
                // holds no one back.
                const bool bCompte = !CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage);
                ++tnExecutions;
                if (bCompte) ++m_nEnExecution;
                const CEnSortie fin([this, bCompte] {
                    --tnExecutions;
                    if (bCompte) --m_nEnExecution;
                });
                bFait = action->nExecute(liste);
            } catch (...) {
                bIntacte = action->bDefaiteEntiere();
                throw;
            }
            if (!bFait) return false;
            bIntacte = false;
            if (!bSansAnnulation()) {
                PrevoitRepriseDansGroupe(*action, liste, bIntacte);
                bNotifie = bEmpile(action);
            } else if (tnSuitesDerniereEtape > 0 && tnExecutions == 0 && m_nEnRejeu == 0) {
                PrevoitRepriseDansGroupe(*action, liste, bIntacte);
                bNotifie = bJointALaDerniere(action);
            }
            PrevoitSignalements();
        } catch (...) {
            // A change made in part, or not recorded, leaves earlier steps that no longer fit the text.
            if (!bIntacte) OublieHistorique();
            throw;
        }
        Publie(liste);
        // Showing a page, whose number a header's field then takes, is no reason to save.
        if (!CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) m_nEtat = kEtatModifie;
    }
    if (bNotifie) NotifieEtat();
    return true;
}

/// Makes room for what undoing the last step, or redoing the next one, reports. Without memory for it, the room is made
/// again when that step is replayed, before anything changes.
void CGestionnaireAnnulation::PrevoitSignalements() noexcept {
    const std::lock_guard garde(m_section);
    for (const CPileActions* pile : {&m_annulations, &m_retablissements}) {
        if (pile->empty()) continue;
        try {
            PrevoitPlace(m_signalements, pile->back().action->nGetNombreSignalements());
        } catch (const std::bad_alloc&) {
        }
    }
}

/// In an open group, makes the room for the action in the group and for what undoing the group with the action in it
/// reports, so that taking the group back after a failure wants none. Without that room, the action is undone at once,
/// reporting into the list of what it did, which holds room enough, and the shortage goes on: the action has left no
/// trace.
void CGestionnaireAnnulation::PrevoitRepriseDansGroupe(IActionAnnulable& action, CTableauModifications& liste,
                                                       bool& bIntacte) {
    const std::lock_guard garde(m_section);
    CGroupeActions* groupe = pclGetGroupeOuvert();
    if (!groupe) return;
    try {
        // Made already for an action that is recorded; not for one that joins the group from outside the history.
        groupe->PrevoitAction();
        PrevoitPlace(m_signalements,
                     m_signalements.size() + groupe->nGetNombreSignalements() + action.nGetNombreSignalements());
    } catch (const std::bad_alloc&) {
        const CDrapeauxThread sansAnnulation(EDrapeauThread::SansAnnulation);
        ++m_nEnRejeu;
        const CEnSortie fin([this] { --m_nEnRejeu; });
        liste.clear();
        action.Annule(liste);
        liste.clear();
        bIntacte = true;
        throw;
    }
}

void CGestionnaireAnnulation::PrevoitEtape() {
    const std::lock_guard garde(m_section);
    if (CGroupeActions* groupe = pclGetGroupeOuvert()) return groupe->PrevoitAction();
    PrevoitPlace(m_annulations);
}

/// False when the action has only joined the open group.
bool CGestionnaireAnnulation::bEmpile(const Ref<IActionAnnulable>& action) {
    const std::lock_guard garde(m_section);
    if (CGroupeActions* groupe = pclGetGroupeOuvert()) {
        groupe->Ajoute(action);
        return false;
    }
    IActionAnnulable* derniere = m_annulations.empty() ? nullptr : m_annulations.back().action.get();
    if (!derniere || derniere->nGetGenreFusion() != action->nGetGenreFusion() ||
        !bFusionneSiPossible(*derniere, *action)) {
        FigeDerniereAction();
        m_annulations.push_back({action, m_nEtat});
    }
    m_retablissements.clear();
    return true;
}

/// The action joins the end of the last step to undo and, taken back, the start of the next step to redo: that step was
/// made over the content as it stood before the action, and finds it so again. An open group joins only once it holds a
/// step: until then the action follows from the steps before it, and the group, which may yet end empty, would become a
/// step of that action alone, and drop what there is to redo. False when there is no step to join, or when only the
/// open group takes it.
bool CGestionnaireAnnulation::bJointALaDerniere(const Ref<IActionAnnulable>& action) {
    const std::lock_guard garde(m_section);
    CGroupeActions* groupe = pclGetGroupeOuvert();
    const bool bOuvert = groupe && !groupe->bEstVide();
    // Past the last step to undo: an empty open group is none.
    const size_t nFin = m_annulations.size() - (groupe && !bOuvert ? 1 : 0);
    if (!bOuvert) groupe = nullptr;
    if (nFin == 0 && m_retablissements.empty()) return false;
    // Each group holds what it joins before a stack lets that go, so that running out of memory changes no stack. An
    // open group that the action joins drops what there is to redo when it ends as a step, and takes the action back
    // with its own steps when it fails: the step to redo stays as it is.
    Ref<CGroupeActions> retour;
    if (!bOuvert && !m_retablissements.empty()) {
        retour = Cree<CGroupeActions>();
        retour->Ajoute(Cree<CActionInverse>(action));
        retour->Ajoute(m_retablissements.back().action);
    }
    if (!groupe && nFin > 0) groupe = m_annulations[nFin - 1].action->pclEnGroupe();
    Ref<CGroupeActions> ensemble;
    if (!groupe && nFin > 0) {
        ensemble = Cree<CGroupeActions>();
        ensemble->Ajoute(m_annulations[nFin - 1].action);
        ensemble->Ajoute(action);
    }
    if (groupe) groupe->Ajoute(action, true);
    if (ensemble) m_annulations[nFin - 1].action = ensemble;
    if (retour) m_retablissements.back().action = retour;
    return !bOuvert || retour;
}

void CGestionnaireAnnulation::Rejoue(CPileActions& source, CPileActions& cible) {
    bool bNotifie = false;
    {
        // No header can be in use while the whole document is taken, so this serves for an action on any story.
        const CVerrouEcritureDocument verrou(m_piDocument);
        if (bEtapeEnCours()) return;
        std::unique_lock garde(m_section);
        // A group that is still open ends here as one step, which drops what there was to redo.
        bNotifie = m_nImbrication > 0 && bFermeGroupe();
        if (!source.empty()) {
            bNotifie = true;
            // The step is moved only once there is room for it on the other side, and for what replaying it reports,
            // which recording it has most often made already.
            CTableauModifications liste = std::exchange(m_signalements, {});
            liste.clear();
            PrevoitPlace(liste, source.back().action->nGetNombreSignalements());
            cible.push_back({source.back().action, m_nEtat});
            const STEntree entree = std::move(source.back());
            source.pop_back();
            ++m_nRejeux;
            // A change that the host makes on the way outside the history (a document property, the style sheet
            // emptied) leaves the document changed, whatever state the step leads to.
            const uint64_t nHorsHistorique = m_nHorsHistorique;
            garde.unlock();

            try {
                // What the action records in turn must not disturb the history that is being replayed.
                const CDrapeauxThread sansAnnulation(EDrapeauThread::SansAnnulation);
                ++m_nEnRejeu;
                const CEnSortie fin([this] { --m_nEnRejeu; });
                if (&source == &m_annulations) {
                    entree.action->Annule(liste);
                } else {
                    entree.action->nRefait(liste);
                }
            } catch (...) {
                // A step to redo that has undone itself whole leaves the content as it was: it goes back where it was,
                // into the room that it has just left. Replayed in part, it fits neither side, nor do those around it.
                // A history that a listener has dropped on the way stays dropped.
                std::unique_lock remise(m_section);
                const bool bEnPlace = !cible.empty() && cible.back().action == entree.action;
                if (&source == &m_retablissements && entree.action->bDefaiteEntiere() && bEnPlace) {
                    cible.pop_back();
                    source.push_back(entree);
                } else {
                    remise.unlock();
                    OublieHistorique();
                }
                throw;
            }
            if (m_nHorsHistorique == nHorsHistorique) m_nEtat = entree.etat;
            Publie(liste);
            liste.clear();
            garde.lock();
            m_signalements = std::move(liste);
            PrevoitSignalements();
        }
    }
    if (bNotifie) NotifieEtat();
}

void CGestionnaireAnnulation::DebutGroupe() {
    if (bSansAnnulation()) return;
    const std::lock_guard garde(m_section);
    // The group is made before it is counted, so that running out of memory leaves no open group without one.
    if (m_nImbrication == 0) {
        m_annulations.push_back({Cree<CGroupeActions>(), m_nEtat});
        ++m_nGroupe;
    }
    ++m_nImbrication;
}

CGestionnaireAnnulation::STMarqueGroupe CGestionnaireAnnulation::GetMarqueGroupe() const {
    const std::lock_guard garde(m_section);
    const CGroupeActions* groupe = pclGetGroupeOuvert();
    return groupe ? STMarqueGroupe{m_nGroupe, m_nVidages, groupe->nGetNombreEtapes()} : STMarqueGroupe{};
}

void CGestionnaireAnnulation::AbandonneGroupe(const STMarqueGroupe& marque) noexcept {
    if (bSansAnnulation()) return;
    bool bNotifie = false;
    try {
        const CVerrouEcritureDocument verrou(m_piDocument);
        std::unique_lock garde(m_section);
        if (m_nImbrication == 0) return;
        if (marque.nGroupe == m_nGroupe) {
            // An edit whose own undo has failed in this same shortage has left content that the steps no longer
            // fit: they are dropped, not undone.
            if (bDefaitInterrompu()) {
                bNotifie = bOublie();
            } else {
                // A group emptied since the mark holds only steps that were taken after it.
                bNotifie = bReprendEtapes(marque.nVidages == m_nVidages ? marque.nEtapes : 0, garde);
            }
        }
        // A listener that emptied the history on the way has closed every level.
        if (m_nImbrication > 0 && --m_nImbrication == 0) bNotifie = bFermeGroupe() || bNotifie;
    } catch (...) {
        // The lock could not be had: nothing is undone, and the level closes as it would have.
        const std::lock_guard garde(m_section);
        if (m_nImbrication > 0 && --m_nImbrication == 0) bNotifie = bFermeGroupe() || bNotifie;
    }
    try {
        if (bNotifie) NotifieEtat();
    } catch (...) {
        // A listener that fails now cannot be told of the failure that is already on its way out.
    }
}

/// Undoes the steps of the open group past the first `nGardees`, the last first, and lets them go; true when the
/// history had to be dropped. Called under both locks; the section is let go while the steps run, as in a replay.
bool CGestionnaireAnnulation::bReprendEtapes(size_t nGardees, std::unique_lock<std::recursive_mutex>& garde) {
    // Held while its steps are undone, which a listener that empties the history lets go of.
    const Ref<CGroupeActions> tenu(pclGetGroupeOuvert());
    CGroupeActions& groupe = *tenu;
    // What joined the group from outside the history before the failed operation took a step of its own follows from
    // the steps before the mark, which stay: it stays with them.
    nGardees += groupe.nGetSuitesDepuis(nGardees);
    if (groupe.nGetNombreEtapes() <= nGardees) return false;
    // The room that recording made for undoing the group holds what undoing these steps reports.
    CTableauModifications liste = std::exchange(m_signalements, {});
    liste.clear();
    // A listener that drops or empties the history on the way empties the group: what is left of it has gone with it.
    const uint64_t nVidages = m_nVidages;
    garde.unlock();
    bool bMoitie = false;
    {
        const CDrapeauxThread sansAnnulation(EDrapeauThread::SansAnnulation);
        ++m_nEnRejeu;
        const CEnSortie fin([this] { --m_nEnRejeu; });
        while (m_nVidages == nVidages && groupe.nGetNombreEtapes() > nGardees) {
            // Held while it is undone, which a listener may let the group drop.
            const Ref<IActionAnnulable> etape(&groupe.Derniere());
            try {
                PrevoitPlace(liste, etape->nGetNombreSignalements());
            } catch (...) {
                // The step and those before it stay done, and stay in the group, which fits the document.
                break;
            }
            try {
                etape->Annule(liste);
            } catch (...) {
                bMoitie = true;
                break;
            }
            if (m_nVidages == nVidages) groupe.RetireDerniere();
        }
    }
    try {
        Publie(liste);
    } catch (...) {
        // The content is as the steps left it, whatever a listener makes of it.
    }
    liste.clear();
    garde.lock();
    m_signalements = std::move(liste);
    // A step undone in part fits neither side, nor do those around it.
    if (bMoitie) return bOublie();
    // The history that a listener has dropped or emptied holds none of these steps, and has a state of its own.
    if (m_nVidages != nVidages) return false;
    // Back at the start of the group, the document is in the state that it was in before.
    if (groupe.bEstVide()) m_nEtat = m_annulations.back().etat;
    return false;
}

void CGestionnaireAnnulation::FinGroupe() {
    if (bSansAnnulation()) return;
    {
        const CVerrouEcritureDocument verrou(m_piDocument);
        const std::lock_guard garde(m_section);
        if (m_nImbrication == 0 || --m_nImbrication > 0 || !bFermeGroupe()) return;
    }
    NotifieEtat();
}

/// False when the group was empty, and has left no trace. A group that stays is a step as a single action is, which
/// closes the step before it: once the group is undone, what is typed next starts a step of its own rather than join
/// the one that the group followed.
bool CGestionnaireAnnulation::bFermeGroupe() {
    m_nImbrication = 0;
    if (m_annulations.back().action->pclEnGroupe()->bEstVide()) {
        m_annulations.pop_back();
        return false;
    }
    if (m_annulations.size() > 1) m_annulations[m_annulations.size() - 2].action->FermeFusion();
    m_retablissements.clear();
    return true;
}

CGroupeActions* CGestionnaireAnnulation::pclGetGroupeOuvert() const {
    const std::lock_guard garde(m_section);
    return m_nImbrication > 0 ? m_annulations.back().action->pclEnGroupe() : nullptr;
}

void CGestionnaireAnnulation::FigeDerniereAction() {
    const std::lock_guard garde(m_section);
    if (!m_annulations.empty()) m_annulations.back().action->FermeFusion();
}

void CGestionnaireAnnulation::Vide(bool bNotifie) {
    {
        // The records own what was taken out of the document, which goes with them.
        const CVerrouEcritureDocument verrou(m_piDocument);
        const std::lock_guard garde(m_section);
        m_nImbrication = 0;
        ++m_nGroupe;
        // The open group goes too, while its steps may be being taken back (`bReprendEtapes`).
        ++m_nVidages;
        m_retablissements.clear();
        m_annulations.clear();
        m_nEtat = 0;
    }
    if (bNotifie) NotifieEtat();
}

bool CGestionnaireAnnulation::OublieHistorique(bool bNotifie) {
    const bool bOubliee = bOublie();
    if (bOubliee && bNotifie) NotifieEtat();
    return bOubliee;
}

/// False when there was no history to drop. The document has changed outside the history, or in part: it is no longer
/// the one that was saved, even with no step to drop.
bool CGestionnaireAnnulation::bOublie() {
    const CVerrouEcritureDocument verrou(m_piDocument);
    const std::lock_guard garde(m_section);
    // Showing a page, whose number a header's field then takes, is no reason to save.
    if (!CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) {
        m_nEtat = kEtatModifie;
        ++m_nHorsHistorique;
    }
    if (m_annulations.empty() && m_retablissements.empty()) return false;
    // The open group is emptied and put back, which takes no memory: this also runs when memory has run out.
    std::optional<STEntree> ouvert;
    if (m_nImbrication > 0) {
        ouvert = std::move(m_annulations.back());
        ouvert->action->pclEnGroupe()->Vide();
        // Taking back the steps that follow leads to the document as it is now.
        ouvert->etat = m_nEtat;
        ++m_nVidages;
    }
    m_retablissements.clear();
    m_annulations.clear();
    if (ouvert) m_annulations.push_back(std::move(*ouvert));
    return true;
}

void CGestionnaireAnnulation::MarqueModifie(bool bNotifie) {
    {
        const CVerrouEcritureDocument verrou(m_piDocument);
        const std::lock_guard garde(m_section);
        for (CPileActions* pile : {&m_annulations, &m_retablissements}) {
            for (STEntree& entree : *pile) entree.etat = kEtatModifie;
        }
        m_nEtat = kEtatModifie;
        ++m_nHorsHistorique;
    }
    if (bNotifie) NotifieEtat();
}

size_t CGestionnaireAnnulation::nGetNbAnnulations() const {
    const std::lock_guard garde(m_section);
    return m_annulations.size();
}

size_t CGestionnaireAnnulation::nGetNbRetablissements() const {
    const std::lock_guard garde(m_section);
    return m_retablissements.size();
}

void CGestionnaireAnnulation::MarqueEnregistre() {
    const std::lock_guard garde(m_section);
    // What is typed next is a step of its own: undoing it leads back to the state saved.
    FigeDerniereAction();
    for (CPileActions* pile : {&m_annulations, &m_retablissements}) {
        for (STEntree& entree : *pile) entree.etat = kEtatModifie;
    }
    m_nEtat = 0;
}

void CGestionnaireAnnulation::Publie(const CTableauModifications& liste) {
    if (!m_piDocument) return;
    // A change that a listener asks for now would be posted in the middle: those who hear after it would hear of it
    // before the step that it follows, in positions that the step has not yet moved for them.
    const bool bCompte = !CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage);
    if (bCompte) ++m_nEnPublication;
    const CEnSortie fin([this, bCompte] {
        if (bCompte) --m_nEnPublication;
    });
    m_piDocument->pclGetCentreNotification()->NotifieEcouteurs(liste);
}

void CGestionnaireAnnulation::NotifieEtat() const {
    if (m_piDocument) DiffuseEtatAnnulation(m_piDocument->pclGetVerrou(), *m_piDocument->pclGetCentreNotification());
}

CPorteeGroupe::CPorteeGroupe(IDocument* histoire)
    : m_pGestionnaire(pclGestionnaireDe(histoire)), m_nExceptions(std::uncaught_exceptions()) {
    if (!m_pGestionnaire) return;
    m_pGestionnaire->DebutGroupe();
    m_marque = m_pGestionnaire->GetMarqueGroupe();
}

CPorteeGroupe::~CPorteeGroupe() {
    if (!m_pGestionnaire) return;
    if (m_bAbandonne || std::uncaught_exceptions() > m_nExceptions) {
        m_pGestionnaire->AbandonneGroupe(m_marque);
    } else {
        m_pGestionnaire->FinGroupe();
    }
}

CPorteeSuiteDerniereEtape::CPorteeSuiteDerniereEtape() {
    ++tnSuitesDerniereEtape;
}

CPorteeSuiteDerniereEtape::~CPorteeSuiteDerniereEtape() {
    --tnSuitesDerniereEtape;
}

CGestionnaireAnnulation* pclGestionnaireDe(IDocument* histoire) {
    CDocument* document = histoire ? histoire->pclGetDocumentPrincipal() : nullptr;
    return document ? &document->Annulation() : nullptr;
}

bool bHistoireRefuse(IDocument* histoire) {
    const CGestionnaireAnnulation* gestionnaire = pclGestionnaireDe(histoire);
    // The counts that it reads change only under the write lock.
    const CVerrouLectureDocument verrou(histoire);
    return gestionnaire && !gestionnaire->bAccepteActions();
}

bool bSignaleRefus(IDocument* histoire, CXError& erreur) {
    if (!bHistoireRefuse(histoire)) return false;
    erreur.SetErreur(EErreur::OperationImpossible);
    return true;
}

void PublieHorsHistorique(IDocument& histoire, const CTableauModifications& liste) {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaireDe(&histoire)) {
        gestionnaire->PublieHorsHistorique(liste);
    } else {
        histoire.pclGetCentreNotification()->NotifieEcouteurs(liste);
    }
}

bool bEnregistreAction(const Ref<IActionAnnulable>& action) {
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaireDe(action->piGetHistoire()))
        return gestionnaire->Enregistre(action);
    CTableauModifications sansSuite;
    return action->nExecute(sansSuite);
}

bool bExecuteActionHorsHistorique(const Ref<IActionAnnulable>& action) {
    // The steps go before the document is let go: an undo that another thread, or one who hears of the history,
    // makes meanwhile would replay a step on what the change has moved. Those who follow the history hear of it once
    // the lock is let go.
    const CVerrouEcritureDocument verrou(action->piGetHistoire());
    {
        const CDrapeauxThread sansAnnulation(EDrapeauThread::SansAnnulation);
        if (!bEnregistreAction(action)) return false;
    }
    if (CGestionnaireAnnulation* gestionnaire = pclGestionnaireDe(action->piGetHistoire()))
        gestionnaire->OublieHistorique();
    return true;
}

}  // namespace zo
