// ooxml/wordml/editing/journal.h: changes a tree step by step, and notes how to undo each step.
#pragma once

#include <exception>
#include <initializer_list>

#include "ooxml/tree/container.h"
#include "ooxml/wordml/editing/edit_result.h"

namespace zo {

enum class EVoisinage { Avant, Apres };

/// Where a child stands, or is to go.
struct STPlace {
    static constexpr size_t kChamp = CConteneurOOXML::kAucun;

    CElementOOXML* parent = nullptr;
    /// In the parent's list, or `kChamp`.
    size_t indice = kChamp;

    /// The element must be attached.
    static STPlace De(const CElementOOXML& element);
    /// The neighbour must be in a list.
    static STPlace ACote(const CElementOOXML& voisin, EVoisinage cote);
    static STPlace EnFin(CConteneurOOXML& conteneur) { return {&conteneur, conteneur.nGetNombreEnfants()}; }
    /// The field that `parent` has for such a child, which must be empty.
    static STPlace Champ(CElementOOXML& parent) { return {&parent, kChamp}; }
};

/// Undoes, for an edit that memory ran out for, what it made so far; false when that runs out of memory too. The steps
/// made before the one whose undo failed then stay, as that undo left them: nothing else that the same failure sets off
/// undoes anything more (each answers false), since it would find those steps in its way. The next edit made outside
/// any exception may undo again.
bool bDefaitApresEchec(IRestauration& restauration) noexcept;
/// An edit begins: outside any exception, undoing may go on again.
void DebuteEdition() noexcept;
/// Whether such an undo has failed since the edit began.
bool bDefaitInterrompu() noexcept;

/// Every structural edit is made of these steps, so none has undo code of its own. What is removed lives on in the
/// record, and undo puts the same object back; what was inserted is destroyed by undo. A record whose elements have
/// been destroyed meanwhile does nothing.
///
/// An edit that memory runs out for is undone whole: the steps made so far are undone when the exception leaves the
/// journal, unless its record was handed out (`pclRestauration`, `Resultat`), which makes its holder answer for it.
class CJournalEdition {
public:
    CJournalEdition();
    CJournalEdition(const CJournalEdition&) = default;
    CJournalEdition& operator=(const CJournalEdition&) = delete;
    ~CJournalEdition();

    template <class T>
    T& Insere(STPlace place, std::unique_ptr<T> element) {
        T& insere = *element;
        InsereElement(place, std::move(element));
        return insere;
    }
    /// Does nothing for an element that is not attached.
    void Retire(CElementOOXML& element);
    /// The same for each, the records of all made before the first goes: running out of memory takes none out.
    void Retire(std::initializer_list<CElementOOXML*> elements);
    /// The place is counted once the element has left its own.
    void Deplace(CElementOOXML& element, STPlace place);
    /// Moves the children from `debut` on to the end of `cible`, in one splice.
    void DeplaceEnfants(CConteneurOOXML& source, size_t debut, CConteneurOOXML& cible);
    /// The child in a field, made when there is none.
    template <class T>
    T& Assure(CElementOOXML& parent, CEnfant<T>& champ) {
        return champ ? *champ : Insere(STPlace::Champ(parent), std::make_unique<T>());
    }
    /// Notes a step that was made elsewhere. One that cannot be noted is undone at once.
    void Ajoute(Ref<IRestauration> restauration);
    /// Notes how to undo a step that is about to be made on `cible`.
    template <class Cible, std::invocable<Cible&> Action>
    void Ajoute(Cible& cible, Action action) {
        m_liste->Ajoute(CreeRestauration(cible, std::move(action)));
    }

    /// Undoes the steps made so far, for an edit that gives up.
    void Annule();
    /// Whether no step was noted.
    bool bEstVide() const { return m_liste->bEstVide(); }
    /// The record of all the steps; null when there was none.
    Ref<IRestauration> pclRestauration() const;
    template <class T>
    STEdition<T> Resultat(T& element) const {
        return {pclRestauration(), &element};
    }

private:
    void InsereElement(STPlace place, ElementPossede element);

    Ref<CListeRestauration> m_liste = Cree<CListeRestauration>();
    /// Those in flight when the journal was made, which do not concern it.
    int m_nExceptions = std::uncaught_exceptions();
    mutable bool m_bRemis = false;
};

}  // namespace zo
