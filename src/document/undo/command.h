// document/undo/command.h: the base of every edit of a document (see docs/document.md).
#pragma once

#include "document/story.h"
#include "document/undo/action.h"
#include "document/undo/landmark.h"
#include "runtime/restore_list.h"

namespace zo {

/// A command says how to apply itself, keeping the record of each step and reporting what it changed. Undo restores the
/// records, and reports the opposite changes; redo applies again, so `Applique` finds its targets by position or
/// through a `TRepere`.
class CCommandeEdition : public CObjetRefCompte<IActionAnnulable> {
public:
    bool nExecute(CTableauModifications& liste) final { return bJoue(&CCommandeEdition::Applique, liste); }
    void Annule(CTableauModifications& liste) final;
    bool nRefait(CTableauModifications& liste) final { return bJoue(&CCommandeEdition::Reapplique, liste); }
    IDocument* piGetHistoire() final;
    bool bDefaiteEntiere() const final { return m_bDefaiteEntiere; }
    size_t nGetNombreSignalements() const final { return m_modifications.size(); }

protected:
    /// Null for a command on what belongs to no document. Any other is not applied once its story is gone.
    explicit CCommandeEdition(IDocument* histoire);
    explicit CCommandeEdition(IDocument& histoire) : CCommandeEdition(&histoire) {}

    /// False when there is nothing to do; the records kept until then are restored.
    virtual bool Applique() = 0;
    /// Restores the records, from the last to the first.
    virtual void Defait();
    virtual bool Reapplique() { return Applique(); }

    /// The story, during one of the three phases of a command that has one.
    IDocument& Histoire() { return *piGetHistoire(); }

    /// Keeps the record of a step, or a callable that undoes it. False for the null record of a step that was refused.
    bool Garde(Ref<IRestauration> restauration);
    template <std::invocable Action>
    void Garde(Action action) {
        Garde(CreeRestauration(std::move(action)));
    }
    /// Executes another command as one step of this one.
    bool bExecute(const Ref<IActionAnnulable>& etape);

    /// Reports a change that moves no character.
    void Signale(uint32_t debut, uint32_t longueur, ENatureModification nature = ENatureModification::Remplacement);
    /// Reports that the whole document must be laid out again.
    void SignaleTout(ENatureModification nature = ENatureModification::ToutLeDocument);
    /// Reports that `longueur` characters have become `longueur + delta`, and moves the selection and the live ranges
    /// of the story, which undo puts back. With `bApresEtiquette`, the caret does not stay before a list label. The
    /// last `nQueue` characters are gone without anything in their place: the positions see them leave after the new
    /// text, so that those which ended before them end with the new text.
    void SignaleTexte(uint32_t debut, uint32_t longueur, int32_t delta, bool bApresEtiquette = false,
                      uint32_t nQueue = 0);

    /// The entries of the last application, for what the operations above cannot say.
    CTableauModifications& Modifications() { return m_modifications; }
    /// For `bFusionne`: takes over the records and the entries of the command that followed.
    void Absorbe(CCommandeEdition& suivante);

private:
    bool bJoue(bool (CCommandeEdition::*phase)(), CTableauModifications& liste);
    void RestaureTout();
    void PerimeCaches();

    const bool m_bAUneHistoire;
    bool m_bDefaiteEntiere = false;
    Poignee<IDocument> m_histoire;
    /// For a text box, which redo may have made anew: the story that it is in, and its content.
    Poignee<IDocument> m_principale;
    CRepereElement m_zoneTexte;

    CTableauModifications m_modifications;
    std::vector<Ref<IRestauration>> m_restaurations;
};

}  // namespace zo
