// module/guard.h: the base of what the host is given in place of one of the library's objects, whose every operation
// passes on through `SansException`.
#pragma once

#include <optional>
#include <type_traits>

#include "abi/ref.h"
#include "module/boundary.h"

namespace zo {

/// The error object among the arguments of an operation: that of a call, or one given by itself; null when there is
/// none, and the host is then told.
template <class... Arguments>
CXError* pErreurParmi(Arguments&... arguments) {
    CXError* erreur = nullptr;
    (
        [&](auto& argument) {
            using Type = std::remove_cvref_t<decltype(argument)>;
            if constexpr (std::is_same_v<Type, STAppel>)
                erreur = &argument.erreur;
            else if constexpr (std::is_same_v<Type, CXError>)
                erreur = &argument;
            else if constexpr (std::is_same_v<Type, CXError*>)
                erreur = argument;
        }(arguments),
        ...);
    return erreur;
}

/// A reference to a counted target for the length of an operation: a listener that the operation tells may let go
/// of the host's last one. Nothing for a target that is not counted, which lives as long as one that is.
template <class Cible>
auto GardeEnVie(Cible& cible) {
    if constexpr (requires { cible.vAddRef(); })
        return Ref<Cible>(&cible);
    else
        return nullptr;
}

/// Answers what `operation` of `cible` does with the arguments, through `SansException`. An operation that is given an
/// error reports to it.
template <class Cible, class Operation, class... Arguments>
auto PasseSansException(Cible& cible, Operation operation, Arguments&... arguments) {
    [[maybe_unused]] const auto vivante = GardeEnVie(cible);
    return SansException([&] { return (cible.*operation)(arguments...); }, pErreurParmi(arguments...));
}

/// The same for an operation whose answer may be a failure of its own, such as the index -1: that is then the answer.
template <auto kEchec, class Cible, class Operation, class... Arguments>
auto PasseOuEchoue(Cible& cible, Operation operation, Arguments&... arguments) {
    using Reponse = decltype((cible.*operation)(arguments...));
    [[maybe_unused]] const auto vivante = GardeEnVie(cible);
    return SansException([&] { return std::optional<Reponse>((cible.*operation)(arguments...)); },
                         pErreurParmi(arguments...))
        .value_or(kEchec);
}

/// Keeps the object that it stands for, and passes an operation on to it.
template <class I, class Cible = I>
class TGarde : public CObjetRefCompte<I> {
public:
    using Interface = I;
    using Objet = Cible;

    explicit TGarde(Cible* cible) : m_cible(cible) {}

    /// What the library's own callers work on.
    Cible& ObjetPropre() const { return *m_cible; }

protected:
    template <class Operation, class... Arguments>
    auto Passe(Operation operation, Arguments&... arguments) const {
        return PasseSansException(*m_cible, operation, arguments...);
    }

    const Ref<Cible> m_cible;
};

/// What the library keeps of an object that the host hands back: the target of a `Garde`, or the object itself when it
/// is one of the library's own; nothing for anything else.
template <class Garde, class Objet = typename Garde::Objet>
Objet* pObjetPropre(IObjetRefCompte* objet) {
    if (auto* garde = dynamic_cast<Garde*>(objet)) return &garde->ObjetPropre();
    return dynamic_cast<Objet*>(objet);
}

}  // namespace zo

#define ZO_ARGUMENTS(...) __VA_OPT__(, ) __VA_ARGS__
/// An operation of `Interface` that passes on to `cible` through the guard.
#define ZO_GARDE(cible, Interface, Retour, Nom, Parametres, Arguments, ...)       \
    Retour Nom Parametres __VA_ARGS__ override {                                  \
        return PasseSansException(cible, &Interface::Nom ZO_ARGUMENTS Arguments); \
    }
