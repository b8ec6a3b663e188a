// runtime/containers/room.h: room made ahead, for a change that must not fail halfway.
#pragma once

#include <algorithm>
#include <cstddef>

namespace zo {

/// Makes room for `n` more elements, growing geometrically as appending would: an exact `reserve` before each append
/// would move every element at every call.
template <class Vecteur>
void PrevoitPlace(Vecteur& vecteur, size_t n = 1) {
    if (vecteur.capacity() - vecteur.size() >= n) return;
    vecteur.reserve(std::max(vecteur.size() + n, 2 * vecteur.size()));
}

}  // namespace zo
