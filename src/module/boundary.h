// module/boundary.h: keeps exceptions, which here mean that memory ran out, from reaching the host.
#pragma once

#include <type_traits>

#include "abi/vm_element.h"
#include "runtime/errors/exception_error.h"

namespace zo {

/// Answers what `travail` does. If that throws, it reports the error and answers `Refuse`, false, zero or nothing.
template <class Travail>
auto SansException(Travail travail, CXError* erreur = nullptr) noexcept -> decltype(travail()) {
    using Reponse = decltype(travail());
    try {
        return travail();
    } catch (...) {
        SignaleExceptionCourante(erreur);
    }
    if constexpr (std::is_same_v<Reponse, EStatutVM>)
        return EStatutVM::Refuse;
    else
        return Reponse();
}

/// `Cree` for a factory: nothing when the object cannot be made.
template <class T, class... Arguments>
Ref<T> CreeOuRien(Arguments&&... arguments) noexcept {
    return SansException([&] { return Cree<T>(std::forward<Arguments>(arguments)...); });
}

}  // namespace zo
