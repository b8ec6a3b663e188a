// bindings/frame/arguments.h: turns an entry of an argument list into the parameter that a model's operation declares.
#pragma once

#include "bindings/frame/function_call.h"
#include "bindings/frame/native_forms.h"
#include "bindings/frame/results.h"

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

/// Raises 700001 with the name of a type: an object of that type is not of the class that the argument takes.
void SignaleAutreClasse(const STAppelFonction& appel, std::u16string_view nomType);

template <class Objet>
void SignaleAutreClasse(const STAppelFonction& appel, Objet* objet) {
    IElementVM* element = nullptr;
    if constexpr (std::is_convertible_v<Objet*, IElementVM*>)
        element = objet;
    else if constexpr (requires { objet->vpiElement(); })
        element = objet->vpiElement();
    SignaleAutreClasse(appel, element ? VueDe(element->vpszNomType()) : std::u16string_view());
}

/// The class that a parameter takes an object as.
template <class V>
using ClasseLue = std::remove_pointer_t<decltype(pPointeurDe(std::declval<V&>()))>;

/// Marks, within the frame, the word under which a member or a method reads the object that it is called on. An object
/// that is not of the member's class is one whose model is missing: the call is not made, and nothing is reported.
inline constexpr MotType kObjetAppele = 0x4000;

constexpr MotType ObjetAppele(MotType mot) {
    return mot | kObjetAppele;
}

/// A null object stays null for a pointer or a `Ref`, and the model decides what it means; for a reference the call is
/// not made. An object of another class than the parameter's is refused with 700001, and the call is not made, unless
/// the word names no class: the argument is then any object, and a pointer or a `Ref` is null for one that the model
/// does not take, which the model judges as it judges a null.
template <class V, MotType Mot, class Objet>
auto LitObjet(const STAppelFonction& appel, Objet* objet) {
    constexpr bool bPointeur = std::is_pointer_v<V> || kInstanceDe<V, Ref>;
    constexpr bool bClasseNommee = mot::Code(Mot) != mot::kObjet || mot::Qualificatif(Mot) != 0;
    constexpr bool bAppele = (Mot & kObjetAppele) != 0;
    auto* lu = dynamic_cast<ClasseLue<V>*>(objet);
    const bool bRefuse = !bAppele && (bClasseNommee || !bPointeur) && objet && !lu;
    if (bRefuse) SignaleAutreClasse(appel, objet);
    if constexpr (bPointeur)
        return bRefuse ? std::nullopt : std::optional<V>(std::in_place, lu);
    else
        return lu;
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
        // A parameter that takes several classes under one code may tell them apart by the argument's word.
        if constexpr (requires { V::template ResoutSelon<Mot>(appel, natif); })
            return V::template ResoutSelon<Mot>(appel, natif);
        else if constexpr (requires { V::Resout(appel, natif); })
            return V::Resout(appel, natif);
        else if constexpr (PointeurObjet<Natif<Mot>>)
            return LitObjet<V, Mot>(appel, natif);
        else
            return LitValeur<V>(natif);
    }
}

}  // namespace zo::liaison
