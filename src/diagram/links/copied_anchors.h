// diagram/links/copied_anchors.h: makes clones independent of the elements that they were cloned from.
#pragma once

#include <span>

#include "diagram/model/elements/element.h"

namespace zo {

/// Gives every anchor point of `copies` and of their descendants a new identifier, and makes the links among them name
/// those. An end whose anchor point was not copied becomes free.
void RenumeroteAncresCopiees(std::span<const Ref<CDiagForme>> copies);

}  // namespace zo
