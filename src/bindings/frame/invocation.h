// bindings/frame/invocation.h: calls a model's operation with the host's arguments. The wrappers of every record end
// here.
#pragma once

#include <array>
#include <functional>
#include <tuple>

#include "bindings/frame/arguments.h"
#include "bindings/frame/results.h"

namespace zo::liaison {

template <class... T>
struct STListe {};

// The parameters of a function, of a member function or a field (the object first), or of a lambda.
template <class R, class... P>
STListe<P...> ParametresDe(R (*)(P...));
template <class R, class C, class... P>
STListe<C, P...> ParametresDe(R (C::*)(P...));
template <class R, class C, class... P>
STListe<C, P...> ParametresDe(R (C::*)(P...) const);
template <class M, class C>
requires std::is_object_v<M> STListe<C> ParametresDe(M C::*);
template <class Lambda>
requires std::is_class_v<Lambda>
auto ParametresDe(Lambda lambda) -> decltype(ParametresDe(+lambda));

template <auto Operation, class Parametres, MotType... Mots>
class TInvocation;

template <auto Operation, class... P, MotType... Mots>
class TInvocation<Operation, STListe<P...>, Mots...> {
    static constexpr size_t kNbArguments = sizeof...(Mots);
    static_assert(kNbArguments <= (size_t{!ParametreDuCadre<std::remove_cvref_t<P>>} + ... + 0),
                  "the signature has more arguments than the operation has parameters");

    /// For each parameter, its entry in the argument list; `kNbArguments` when it has none.
    static constexpr auto kEntrees = [] {
        [[maybe_unused]] size_t suivante = 0;
        return std::array<size_t, sizeof...(P)>{
            (ParametreDuCadre<std::remove_cvref_t<P>> || suivante == kNbArguments ? kNbArguments : suivante++)...};
    }();
    static constexpr MotType kMots[] = {Mots..., mot::kRien};

    template <size_t I, class Parametre>
    static auto Lit(const STAppelFonction& appel, ListeArguments arguments) {
        constexpr size_t entree = kEntrees[I];
        return LitArgument<kMots[entree], std::remove_cvref_t<Parametre>>(
            appel, entree == kNbArguments ? nullptr : arguments[entree]);
    }

    template <class Suite, size_t... I>
    static bool bAppelle([[maybe_unused]] const STAppelFonction& appel, [[maybe_unused]] ListeArguments arguments,
                         Suite suite, std::index_sequence<I...>) {
        std::tuple<decltype(Lit<I, P>(appel, arguments))...> lus;
        if (!((std::get<I>(lus) = Lit<I, P>(appel, arguments)) && ...)) return false;
        if constexpr (std::is_void_v<decltype(std::invoke(Operation, *std::get<I>(lus)...))>)
            std::invoke(Operation, *std::get<I>(lus)...);
        else
            suite(std::invoke(Operation, *std::get<I>(lus)...));
        return true;
    }

public:
    /// Reads the arguments in order and stops, answering false, at the first that cannot be had. `suite` is given the
    /// result while the arguments, into which it may point, are still alive.
    template <class Suite>
    static bool bAppelle(const STAppelFonction& appel, ListeArguments arguments, Suite suite) {
        return bAppelle(appel, arguments, suite, std::index_sequence_for<P...>());
    }
};

template <auto Operation, MotType... Mots>
using Invocation = TInvocation<Operation, decltype(ParametresDe(Operation)), Mots...>;

/// What an operation becomes once its types are erased, so that the frames themselves are written only once.
using Corps = void(const STAppelFonction&, ListeArguments, CRetour&);

template <auto Operation, MotType Resultat, MotType... Mots>
void Execute(const STAppelFonction& appel, ListeArguments arguments, [[maybe_unused]] CRetour& retour) {
    using Appel = Invocation<Operation, Mots...>;
    if constexpr (Resultat == mot::kRien)
        Appel::bAppelle(appel, arguments, [](auto&&) {});
    else if (!Appel::bAppelle(appel, arguments, [&](auto&& resultat) { Rend<Resultat>(retour, resultat); }))
        RendZero<Resultat>(retour);
}

/// The most arguments that a method takes after its object.
inline constexpr size_t kNbArgumentsMax = 7;

// The frames. Each turns an exception into the call's error.

/// Of getters, setters and methods: the body's first argument is `objet`, and `nbArguments` more follow.
int32_t nSertMethode(Corps& corps, CObjetVM* objet, ListeArguments arguments, size_t nbArguments,
                     STContexteAppel* contexte, CXError* erreur);
/// Of object getters, which have no error object: an error is raised on the object that the body answers.
int32_t nSertLectureObjet(Corps& corps, CObjetVM* objet, STContexteAppel* contexte);
int32_t nSertFonction(Corps& corps, STResultatAppel* resultat, IComposantModule* composant, ListeArguments arguments);
/// Of whatever else a record holds. `erreur` may be null: what the work reports then goes nowhere, but the host is told
/// of an exception.
void Sert(STContexteAppel* contexte, CXError* erreur, const std::function<void(const STAppelFonction&)>& travail);

template <MotType... Mots>
inline constexpr MotType kSignature[] = {Mots...};

}  // namespace zo::liaison
