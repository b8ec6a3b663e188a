// diagram/links/copied_anchors.h: makes clones independent of the elements that they were cloned from.
#pragma once

#include <span>

#include "diagram/model/elements/element.h"

namespace zo {

/// What becomes of an end of a copied link whose anchor point was not copied.
enum class EBoutsEtrangers { Liberes, Gardes };

/// Gives every anchor point of `copies` and of their descendants a new identifier, and makes the links among them name
/// those. An end whose anchor point was not copied becomes free, or goes on naming the point it named.
void RenumeroteAncresCopiees(std::span<const Ref<CDiagForme>> copies,
                             EBoutsEtrangers etrangers = EBoutsEtrangers::Liberes);

}  // namespace zo
