// document/drawings/placement_undo.h: the records that give a drawing back its size, place, wrapping and stacking.
#pragma once

#include "document/undo/preserved_field.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/wordml/editing/journal.h"
#include "runtime/restore_list.h"

namespace zo {

/// The record that gives the object its present size, position, wrapping and stacking order back.
Ref<IRestauration> pclPreservePlacement(IObjetDessin& objet);

/// Keeps one field of a VML shape's child, or the absence of that child: the picture's undo needs it too.
template <class Enfant, class Valeur>
void PreserveEnfantVML(CJournalEdition& journal, CFormeVML& forme, Valeur Enfant::*champ) {
    if (auto* enfant = forme.pclChercheEnfant<Enfant>()) return journal.Ajoute(pclPreserveValeur(*enfant, champ));
    journal.Ajoute(forme, [](CFormeVML& meme) { meme.pclRetireEnfantParType(Enfant::kType); });
}

}  // namespace zo
