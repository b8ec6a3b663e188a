// document/undo/undo_manager.h: executes the changes of a document, and keeps its history.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "document/undo/action.h"

namespace zo {

class CXError;

/// All the stories of a document share one. Under `EDrapeauThread::SansAnnulation`, actions are executed and reported,
/// but neither they nor groups are recorded. While a step is made, undone or redone, and while its changes are posted,
/// the listeners that it tells (of the selection, of the changes) may ask for another change: an action to record, an
/// undo or a redo is then refused. Played in the middle of that step, it would move the content that the rest of the
/// step still works on, and leave a text that never existed, with steps that no longer fit it; or it would reach the
/// listeners that hear after the one that asked before the step that it follows. Those of the history's state hear
/// once the step is over, and may ask for any change; while the thread that made it still writes to the document
/// through a guard, they hear once that lets the document go, so that they may read it from any thread
/// (`DiffuseEtatAnnulation`).
class CGestionnaireAnnulation {
public:
    /// The document may be null.
    explicit CGestionnaireAnnulation(IDocument* document) : m_piDocument(document) {}

    /// Executes an action under the write lock, records it and posts its changes. False when it did nothing, or was
    /// refused because a step is being made, undone or redone.
    bool Enregistre(const Ref<IActionAnnulable>& action);
    /// Whether `Enregistre` would take an action now, asked under the document's write lock: no step is being made,
    /// undone or redone.
    bool bAccepteActions() const { return !bEtapeEnCours(); }
    /// Either does nothing when its stack is empty, and ends a group that is open. A redo that memory keeps from
    /// running stays to redo when its action has undone itself whole, as a group does whose failing step has (it takes
    /// back the steps that it has redone); one replayed in part drops the history.
    void Annule() { Rejoue(m_annulations, m_retablissements); }
    void Refait() { Rejoue(m_retablissements, m_annulations); }

    /// Groups nest, and the outermost is one step. Prefer `CPorteeGroupe`.
    void DebutGroupe();
    void FinGroupe();
    /// Where the open group stands: which group it is, how often it was emptied, and how many steps it holds.
    struct STMarqueGroupe {
        uint64_t nGroupe = 0;  ///< 0 for none.
        uint64_t nVidages = 0;
        size_t nEtapes = 0;
    };
    STMarqueGroupe GetMarqueGroupe() const;
    /// Closes one nesting level, as `FinGroupe`, for an operation that has failed: the steps that the open group has
    /// taken since `marque` are undone, the last first, and let go, so that the document is as the operation found it
    /// and the history holds no half step. What came before the mark, and the levels around, stay as they are, with
    /// what joined the group from outside the history before the operation's first step, which follows from them; when
    /// a change outside the history has emptied the group since, the steps that followed that change go. This takes no
    /// memory when each step reports no more than it did when it was recorded, which made the room for it. Should an
    /// undo want memory all the same, the steps not yet undone stay in the group, which then fits the document; should
    /// an undo fail halfway, the history is dropped as after any change made in part.
    void AbandonneGroupe(const STMarqueGroupe& marque) noexcept;
    CGroupeActions* pclGetGroupeOuvert() const;

    /// The next action will not be merged into the last.
    void FigeDerniereAction();
    void Vide(bool bNotifie);
    /// For a change that was made outside the history: the steps that it holds were noted against content that may
    /// have moved since, so undoing or redoing them could make a text that never existed. Both stacks are dropped; the
    /// document stays changed, and its state says so (`nGetEtat`), even when there was no step to drop; a group that is
    /// open stays open, empty, for the steps that follow. True when there were steps to drop, and so a state to tell,
    /// which is told unless `bNotifie` is false, for a caller that tells it once the document is free (`NotifieEtat`).
    bool OublieHistorique(bool bNotifie = true);
    /// For a change outside the history that none of its steps touches, such as a document property: the steps stay,
    /// but none of them leads back to the state saved any more. `bNotifie` as for `OublieHistorique`.
    void MarqueModifie(bool bNotifie = true);
    /// Tells those who follow the history of its state (`DiffuseEtatAnnulation`).
    void NotifieEtat() const;
    /// Posts changes that no step makes as those of a step are posted: an edit, an undo or a redo that a listener asks
    /// for meanwhile is refused. The caller holds the write lock.
    void PublieHorsHistorique(const CTableauModifications& liste) { Publie(liste); }

    size_t nGetNbAnnulations() const;
    size_t nGetNbRetablissements() const;
    /// How many steps have been undone or redone so far. The caller holds the lock.
    uint64_t nGetNbRejeux() const { return m_nRejeux; }

    /// 0 while the document is as it was loaded or saved; undo and redo lead back to that state.
    uint32_t nGetEtat() const { return m_nEtat; }
    void SetEtat(uint32_t etat) { m_nEtat = etat; }
    /// The present state is the saved one, and no other is. The next action does not merge into the last.
    void MarqueEnregistre();

private:
    struct STEntree {
        Ref<IActionAnnulable> action;
        uint32_t etat = 0;  ///< The one that undoing, or redoing, leads to.
    };
    using CPileActions = std::vector<STEntree>;

    void PrevoitEtape();
    void PrevoitRepriseDansGroupe(IActionAnnulable& action, CTableauModifications& liste, bool& bIntacte);
    void PrevoitSignalements() noexcept;
    bool bEmpile(const Ref<IActionAnnulable>& action);
    bool bJointALaDerniere(const Ref<IActionAnnulable>& action);
    void Rejoue(CPileActions& source, CPileActions& cible);
    bool bFermeGroupe();
    bool bReprendEtapes(size_t nGardees, std::unique_lock<std::recursive_mutex>& garde);
    bool bOublie();
    void Publie(const CTableauModifications& liste);

    IDocument* const m_piDocument;
    std::atomic<uint32_t> m_nEtat{0};
    uint64_t m_nRejeux = 0;
    uint32_t m_nEnRejeu = 0;  ///< While a step is undone or redone, under the document's write lock.
    /// While an action is executed, under the document's write lock.
    uint32_t m_nEnExecution = 0;
    /// While the changes of a step are posted, under the document's write lock.
    uint32_t m_nEnPublication = 0;
    bool bEtapeEnCours() const { return m_nEnRejeu > 0 || m_nEnExecution > 0 || m_nEnPublication > 0; }
    /// Counts the changes made outside the history, under the document's write lock: no undo or redo takes them back.
    uint64_t m_nHorsHistorique = 0;

    /// Guards what follows; taken after the document's lock, and never held while listeners run.
    mutable std::recursive_mutex m_section;
    CPileActions m_annulations;
    CPileActions m_retablissements;
    uint32_t m_nImbrication = 0;  ///< While it is not 0, the last action to undo is the open group.
    /// Changes whenever a group is made, or the history emptied: a mark of another group takes nothing back.
    uint64_t m_nGroupe = 0;
    /// Changes whenever the open group is emptied: a mark made before counts none of the steps that it now holds.
    uint64_t m_nVidages = 0;
    /// The room for what the next undo or redo reports, made as each step is recorded: a replay that ran out of memory
    /// once it had begun would drop the whole history.
    CTableauModifications m_signalements;
};

/// What is recorded until the scope is left is one step. A story without a document groups nothing. Left by an
/// exception, the scope takes back what it recorded (`AbandonneGroupe`): an operation that fails leaves no half step.
class [[nodiscard]] CPorteeGroupe {
public:
    explicit CPorteeGroupe(IDocument* histoire);
    explicit CPorteeGroupe(IDocument& histoire) : CPorteeGroupe(&histoire) {}
    CPorteeGroupe(const CPorteeGroupe&) = delete;
    CPorteeGroupe& operator=(const CPorteeGroupe&) = delete;
    ~CPorteeGroupe();

    /// For an operation that has failed without an exception: leaving the scope takes back what it recorded all the
    /// same.
    void Abandonne() { m_bAbandonne = true; }

private:
    CGestionnaireAnnulation* m_pGestionnaire;
    CGestionnaireAnnulation::STMarqueGroupe m_marque;
    int m_nExceptions;
    bool m_bAbandonne = false;
};

/// What this thread executes outside the history (under `EDrapeauThread::SansAnnulation`) while the scope lasts follows
/// from the last step, as the page numbers that its layout rewrites do: it is recorded after all, as the end of that
/// step, which undo then takes back first, and taken back at the start of the step to redo, which was made before it.
/// Left out would be steps over content that it has moved, whose undo or redo could make a text that never existed.
/// An open group is the last step only once it holds one. Nothing is recorded when the history is
/// empty, while a step is undone or redone, or within another action's execution, which answers for its own.
class [[nodiscard]] CPorteeSuiteDerniereEtape {
public:
    CPorteeSuiteDerniereEtape();
    CPorteeSuiteDerniereEtape(const CPorteeSuiteDerniereEtape&) = delete;
    CPorteeSuiteDerniereEtape& operator=(const CPorteeSuiteDerniereEtape&) = delete;
    ~CPorteeSuiteDerniereEtape();
};

/// The history that a story shares; null when it has no document.
CGestionnaireAnnulation* pclGestionnaireDe(IDocument* histoire);
/// Whether the history of a story's document refuses the actions recorded now (`bAccepteActions`, asked under the read
/// lock): a change that did not happen was refused, rather than found already made. False for a story without a
/// document.
bool bHistoireRefuse(IDocument* histoire);
/// For a change asked for by the language that did not happen: when the history refuses the actions recorded now, the
/// error says that the change is refused (700073), and the answer is true.
bool bSignaleRefus(IDocument* histoire, CXError& erreur);

/// Posts changes that no step makes to the listeners of a story's document (`PublieHorsHistorique`). The caller holds
/// the story's write lock.
void PublieHorsHistorique(IDocument& histoire, const CTableauModifications& liste);

/// Records an action in the history of its story's document. One that has no document is only executed.
bool bEnregistreAction(const Ref<IActionAnnulable>& action);

/// Executes an action that the history is not to record, then drops the history of its story's document, which no
/// longer fits. False when the action did nothing, and the history is then kept.
bool bExecuteActionHorsHistorique(const Ref<IActionAnnulable>& action);

/// Makes a command, and records it: `bEnregistre<CCommandeInsereParagraphe>(histoire, position)`.
template <class Commande, class... Arguments>
bool bEnregistre(Arguments&&... arguments) {
    return bEnregistreAction(Cree<Commande>(std::forward<Arguments>(arguments)...));
}

/// Makes a command, and executes it outside the history.
template <class Commande, class... Arguments>
bool bExecuteHorsHistorique(Arguments&&... arguments) {
    return bExecuteActionHorsHistorique(Cree<Commande>(std::forward<Arguments>(arguments)...));
}

}  // namespace zo
