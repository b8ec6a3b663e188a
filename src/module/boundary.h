// module/boundary.h: keeps exceptions, which here mean that memory ran out, from reaching the host.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "abi/drawing_values.h"
#include "abi/vm_element.h"
#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"

namespace zo {

/// The library's edge, for what the host calls: answers what `travail` does. If that throws, it reports the error in
/// `erreur` and answers `Refuse`, false, zero or nothing; without `erreur`, the host is told the code. (The host's own
/// services guard their operations with `RattrapeDansErreur`, which tells only the error that it is given.)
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

/// For callbacks that the host calls from its own code, which no exception may cross: each passes its work through
/// `operator()`, which keeps the first failure and skips every work after it, since the object that failed may be
/// left half done. `Termine` raises that failure once the host's call has returned.
class CEchecDiffere {
public:
    /// Whether the work ran to its end.
    template <class Travail>
    bool operator()(Travail&& travail) noexcept {
        if (m_echec) return false;
        try {
            std::forward<Travail>(travail)();
            return true;
        } catch (...) {
            m_echec = std::current_exception();
            return false;
        }
    }
    bool bEchoue() const { return static_cast<bool>(m_echec); }
    void Termine() const {
        if (m_echec) std::rethrow_exception(m_echec);
    }

private:
    std::exception_ptr m_echec;
};

/// For a model's listener of a value of the language, which the host tells of each change from its own code: `change`
/// makes the model follow the value, or answers false with `erreur` set to refuse it. A refusal, or running out of
/// memory, has `remontre` show the value again as the model holds it, and reaches `vm` as the module's error, raised
/// through the value's own object.
template <class Change, class Remontre>
void SuitOuRefuse(IValeurEcoutee& valeur, IVMHote* vm, Change change, Remontre remontre) noexcept {
    SansException([&] {
        CXError erreur;
        if (SansException([&] { return change(erreur); }, &erreur)) return;
        remontre();
        if (IElementVM* element = valeur.vpiElement()) element->vLeveErreur(vm, erreur);
    });
}

/// `Cree` for a factory: nothing when the object cannot be made.
template <class T, class... Arguments>
Ref<T> CreeOuRien(Arguments&&... arguments) noexcept {
    return SansException([&] { return Cree<T>(std::forward<Arguments>(arguments)...); });
}

}  // namespace zo
