// document/undo/preserved_field.h: exact undo for setters that keep no record of their own.
#pragma once

#include <memory>

#include "ooxml/tree/element.h"
#include "runtime/restore_list.h"

namespace zo {

/// Sets the child in a field aside and leaves a copy in its place, for a setter to change, replace or remove. The
/// record puts the child itself back, or empties a field that was empty.
template <class Parent, class Enfant>
Ref<IRestauration> pclPreserveChamp(Parent& parent, CEnfant<Enfant> Parent::*champ) {
    CEnfant<Enfant>& enfant = parent.*champ;
    ElementPossede copie = enfant ? enfant->pclClone(&parent) : nullptr;
    // The record is made before the child leaves, so that running out of memory for it leaves the child in place.
    const auto original = std::make_shared<ElementPossede>();
    Ref<IRestauration> restauration =
        CreeRestauration(parent, [champ, original](Parent& meme) { meme.pclPlace(meme.*champ, std::move(*original)); });
    *original = parent.pclPlace(enfant, std::move(copie));
    return restauration;
}

/// The record that gives a plain field its present value back.
template <class Element, class Valeur>
Ref<IRestauration> pclPreserveValeur(Element& element, Valeur Element::*champ) {
    return CreeRestauration(element, [champ, ancienne = element.*champ](Element& meme) { meme.*champ = ancienne; });
}

}  // namespace zo
