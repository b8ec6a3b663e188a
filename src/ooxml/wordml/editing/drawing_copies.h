// ooxml/wordml/editing/drawing_copies.h: the drawings that a copy holds, whichever branch of an alternate content they
// stand in, and the ids that they take.
#pragma once

#include <functional>

#include "ooxml/drawingml/objects/drawing_object.h"

namespace zo {

/// Shows `visite` every drawing of `racine` (itself included), those in text boxes and in every branch of an alternate
/// content: a branch that the document does not show is saved too, with the ids that it holds.
void PourChaqueDessin(CElementOOXML& racine, const std::function<void(IObjetDessin&)>& visite);

/// Gives every drawing of a copy an id of its own. The copy must know its package.
void RenouvelleIdentifiantsDessins(CElementOOXML& copie);

}  // namespace zo
