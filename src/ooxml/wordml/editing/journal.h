// ooxml/wordml/editing/journal.h: changes a tree step by step, and notes how to undo each step.
#pragma once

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

/// Every structural edit is made of these steps, so none has undo code of its own. What is removed lives on in the
/// record, and undo puts the same object back; what was inserted is destroyed by undo. A record whose elements have
/// been destroyed meanwhile does nothing.
class CJournalEdition {
public:
    template <class T>
    T& Insere(STPlace place, std::unique_ptr<T> element) {
        T& insere = *element;
        InsereElement(place, std::move(element));
        return insere;
    }
    /// Does nothing for an element that is not attached.
    void Retire(CElementOOXML& element);
    /// The place is counted once the element has left its own.
    void Deplace(CElementOOXML& element, STPlace place);
    /// Moves the children from `debut` on to the end of `cible`, in one splice.
    void DeplaceEnfants(CConteneurOOXML& source, size_t debut, CConteneurOOXML& cible);
    /// The child in a field, made when there is none.
    template <class T>
    T& Assure(CElementOOXML& parent, CEnfant<T>& champ) {
        return champ ? *champ : Insere(STPlace::Champ(parent), std::make_unique<T>());
    }
    /// Notes a step that was made elsewhere.
    template <class... Arguments>
    void Ajoute(Arguments&&... restauration) {
        m_liste->Ajoute(std::forward<Arguments>(restauration)...);
    }

    /// Undoes the steps made so far, for an edit that gives up.
    void Annule() { m_liste->Restaure(); }
    /// The record of all the steps; null when there was none.
    Ref<IRestauration> pclRestauration() const;
    template <class T>
    STEdition<T> Resultat(T& element) const {
        return {pclRestauration(), &element};
    }

private:
    void InsereElement(STPlace place, ElementPossede element);

    Ref<CListeRestauration> m_liste = Cree<CListeRestauration>();
};

}  // namespace zo
