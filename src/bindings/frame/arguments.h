// bindings/frame/arguments.h: turns an entry of an argument list into the parameter that a model's operation declares.
#pragma once

#include "bindings/frame/function_call.h"
#include "bindings/frame/native_forms.h"

namespace zo::liaison {

/// Parameters that the frame supplies from the call itself, wherever they stand.
template <class V>
concept ParametreDuCadre = std::same_as<V, STAppel> || std::same_as<V, STAppelFonction> || std::same_as<V, CXError> ||
    std::same_as<V, CXError*> || std::same_as<V, IVMHote*>;

/// The bytes of a text or a buffer; none for a value of another type.
std::string_view OctetsDe(const STTexteOuBuffer& valeur);

// Each reader below answers something that is false when the call must not be made, and that `*` turns into the
// parameter: a pointer when the parameter can refer to what the host passed, else an optional.

template <ParametreDuCadre V>
auto LitDuCadre(const STAppelFonction& appel) {
    if constexpr (std::same_as<V, CXError>)
        return &appel.erreur;
    else if constexpr (std::same_as<V, CXError*>)
        return std::optional(&appel.erreur);
    else if constexpr (std::same_as<V, IVMHote*>)
        return &appel.vm;
    else
        return &appel;
}

/// A pointer or a `Ref` is null for an object of another class; a reference then cancels the call.
template <class V, class Objet>
auto LitObjet(Objet* objet) {
    if constexpr (std::is_pointer_v<V>)
        return std::optional<V>(dynamic_cast<V>(objet));
    else if constexpr (kInstanceDe<V, Ref>)
        return std::optional<V>(std::in_place, dynamic_cast<decltype(V().get())>(objet));
    else
        return dynamic_cast<V*>(objet);
}

template <class V, class N>
auto LitValeur(const N& natif) {
    if constexpr (std::same_as<V, N>)
        return &natif;
    else if constexpr (std::same_as<N, STTexteOuBuffer>)
        return std::optional<V>(OctetsDe(natif));
    else if constexpr (PointeurTexte<V>)
        return std::optional<V>(natif.c_str());
    else if constexpr (PointeurTexte<N>)
        return std::optional<V>(VueDe(natif));
    else if constexpr (requires { V(natif.Vue()); })
        return std::optional<V>(natif.Vue());
    else
        return std::optional<V>(static_cast<V>(natif));
}

/// `Mot` is `kRien` for a parameter that the overload omits.
template <MotType Mot, class V>
auto LitArgument(const STAppelFonction& appel, [[maybe_unused]] void* entree) {
    if constexpr (ParametreDuCadre<V>) {
        return LitDuCadre<V>(appel);
    } else if constexpr (Mot == mot::kRien) {
        static_assert(kInstanceDe<V, std::optional>, "a parameter that an overload omits must be a std::optional");
        return std::optional<V>(std::in_place);
    } else if constexpr (kInstanceDe<V, std::optional>) {
        const auto lu = LitArgument<Mot, typename V::value_type>(appel, entree);
        return lu ? std::optional<V>(std::in_place, *lu) : std::nullopt;
    } else {
        const auto& natif = *static_cast<const Natif<Mot>*>(entree);
        if constexpr (requires { V::Resout(appel, natif); })
            return V::Resout(appel, natif);
        else if constexpr (PointeurObjet<Natif<Mot>>)
            return LitObjet<V>(natif);
        else
            return LitValeur<V>(natif);
    }
}

}  // namespace zo::liaison
