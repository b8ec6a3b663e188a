// document/undo/action.h: a change of a document that can be undone.
#pragma once

#include <algorithm>

#include "abi/ref.h"
#include "runtime/containers/room.h"
#include "runtime/modification.h"

namespace zo {

class CGroupeActions;
class IDocument;

/// Each phase runs under the write lock of the action's story, and appends what it changed to the list.
class IActionAnnulable : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 2; }
    /// False when nothing was done.
    virtual bool nExecute(CTableauModifications& liste) = 0;
    virtual void Annule(CTableauModifications& liste) = 0;
    virtual bool nRefait(CTableauModifications& liste) = 0;
    virtual CGroupeActions* pclEnGroupe() { return nullptr; }

    /// Only actions of one kind are offered to each other.
    virtual uint32_t nGetGenreFusion() const { return 0; }
    /// Takes over the action that has just been executed after this one, or refuses. Memory that runs out here leaves
    /// both as they were.
    virtual bool bFusionne(IActionAnnulable& /*suivante*/) { return false; }
    /// From now on, refuses.
    virtual void FermeFusion() {}
    /// After a phase that threw: whether it has undone all it had done, leaving the document as it found it.
    virtual bool bDefaiteEntiere() const { return false; }
    /// How many changes undoing it appends to the list, so that the room for them is made before anything changes.
    virtual size_t nGetNombreSignalements() const { return 0; }

    /// Null for an action on what belongs to no document.
    virtual IDocument* piGetHistoire() = 0;

protected:
    ~IActionAnnulable() = default;
};

/// Actions that have been executed one by one, and are undone and redone as one.
class CGroupeActions final : public CObjetRefCompte<IActionAnnulable> {
public:
    /// `bSuite` for an action executed outside the history, which follows from the step before it.
    void Ajoute(Ref<IActionAnnulable> action, bool bSuite = false) {
        PrevoitAction();
        const size_t nombre = action->nGetNombreSignalements();
        m_actions.push_back(std::move(action));
        m_suites.push_back(bSuite);
        m_nSignalements += nombre;
    }
    /// Room for the next `Ajoute`, which then takes no memory.
    void PrevoitAction() {
        PrevoitPlace(m_actions);
        PrevoitPlace(m_suites);
    }
    bool bEstVide() const { return m_actions.empty(); }
    size_t nGetNombreEtapes() const { return m_actions.size(); }
    /// How many of the steps from `indice` on, one after the other, follow from the step before `indice`.
    size_t nGetSuitesDepuis(size_t indice) const {
        size_t n = 0;
        while (indice + n < m_suites.size() && m_suites[indice + n]) ++n;
        return n;
    }
    IActionAnnulable& Derniere() { return *m_actions.back(); }
    /// Lets the last step go, which takes no memory.
    void RetireDerniere() {
        m_nSignalements -= std::min(m_nSignalements, m_actions.back()->nGetNombreSignalements());
        m_actions.pop_back();
        m_suites.pop_back();
    }
    /// Lets every step go, and stays open for those that follow.
    void Vide() {
        m_actions.clear();
        m_suites.clear();
        m_nSignalements = 0;
    }

    bool nExecute(CTableauModifications&) override { return false; }
    void Annule(CTableauModifications& liste) override {
        m_bDefaiteEntiere = false;
        for (size_t i = m_actions.size(); i-- > 0;) m_actions[i]->Annule(liste);
    }
    /// A step that fails and has undone itself whole has the steps before it undone too, the last first, so that the
    /// group is redone whole or not at all. Their undo reports into the room that was made for undoing the group.
    bool nRefait(CTableauModifications& liste) override {
        m_bDefaiteEntiere = false;
        for (size_t i = 0; i < m_actions.size(); ++i) {
            try {
                m_actions[i]->nRefait(liste);
            } catch (...) {
                m_bDefaiteEntiere = m_actions[i]->bDefaiteEntiere() && bReprend(i, liste);
                throw;
            }
        }
        return true;
    }
    bool bDefaiteEntiere() const override { return m_bDefaiteEntiere; }
    CGroupeActions* pclEnGroupe() override { return this; }
    /// As the steps reported when they joined: enough room, unless a redo has made them report more.
    size_t nGetNombreSignalements() const override { return m_nSignalements; }
    IDocument* piGetHistoire() override { return bEstVide() ? nullptr : m_actions.front()->piGetHistoire(); }

private:
    /// Undoes the first `nRefaites` steps, which a redo has just redone; false when one of them fails.
    bool bReprend(size_t nRefaites, CTableauModifications& liste) noexcept {
        liste.clear();
        try {
            for (size_t i = nRefaites; i-- > 0;) m_actions[i]->Annule(liste);
        } catch (...) {
            return false;
        }
        return true;
    }

    std::vector<Ref<IActionAnnulable>> m_actions;
    std::vector<bool> m_suites;  ///< One for each action.
    size_t m_nSignalements = 0;
    bool m_bDefaiteEntiere = false;
};

}  // namespace zo
