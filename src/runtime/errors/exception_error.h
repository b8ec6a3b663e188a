// runtime/errors/exception_error.h: what an exception becomes, at the edge past which none may travel.
#pragma once

namespace zo {

class CXError;

/// Called in a handler: turns the exception into an error of the module, `MemoireInsuffisante` when memory ran out.
/// Without an error object, the host is told its code.
void SignaleExceptionCourante(CXError* erreur) noexcept;

/// Runs `travail` where no exception may leave: what it throws is told in `erreur`, when there is one, and the answer
/// is then the empty value of its type (none, false).
template <class Travail>
auto SansException(CXError* erreur, Travail&& travail) noexcept -> decltype(travail()) {
    try {
        return travail();
    } catch (...) {
        if (erreur) SignaleExceptionCourante(erreur);
    }
    return {};
}

}  // namespace zo
