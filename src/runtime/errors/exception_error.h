// runtime/errors/exception_error.h: what an exception becomes, at the edge past which none may travel.
#pragma once

#include <type_traits>

namespace zo {

class CXError;

/// Called in a handler: turns the exception into an error of the module, `MemoireInsuffisante` when memory ran out.
/// Without an error object, the host is told its code.
void SignaleExceptionCourante(CXError* erreur) noexcept;

/// Runs `travail` where no exception may leave, for an operation that tells its failures in `erreur`: what it throws is
/// told there, when there is one, and the answer is then the empty value of its type (none, false), or nothing.
/// Without an error, only that empty answer tells it: the host is told nothing, unlike the library's boundary
/// (`SansException`), which tells the host what reaches it.
template <class Travail>
auto RattrapeDansErreur(CXError* erreur, Travail&& travail) noexcept -> decltype(travail()) {
    try {
        return travail();
    } catch (...) {
        if (erreur) SignaleExceptionCourante(erreur);
    }
    if constexpr (!std::is_void_v<decltype(travail())>) return {};
}

}  // namespace zo
