// bindings/frame/native_forms.h: the C++ type in which each code crosses the boundary.
#pragma once

#include <optional>
#include <type_traits>

#include "abi/font_description.h"
#include "abi/type_words.h"
#include "abi/vm_arguments.h"
#include "abi/vm_host.h"
#include "runtime/values/value.h"
#include "runtime/vm_object.h"

namespace zo::liaison {

template <MotType Mot, MotType... Codes>
inline constexpr bool kCodeParmi = ((mot::Code(Mot) == Codes) || ...);

template <MotType Mot>
constexpr auto FormeNative() {
    using namespace mot;
    using std::type_identity;
    // clang-format off
    if constexpr (kCodeParmi<Mot, kBooleen, kEntier, kEntierQualifie>) return type_identity<int32_t>();
    else if constexpr (kCodeParmi<Mot, kEntier64>) return type_identity<int64_t>();
    else if constexpr (kCodeParmi<Mot, kReel>) return type_identity<double>();
    else if constexpr (kCodeParmi<Mot, kDateHeure>) return type_identity<STDateHeure>();
    else if constexpr (kCodeParmi<Mot, kTexte8>) return type_identity<const char*>();
    else if constexpr (kCodeParmi<Mot, kTexte, kTexteSysteme, kTexteUnicode>) return type_identity<const char16_t*>();
    else if constexpr (kCodeParmi<Mot, kChaine, kChaineSysteme, kChaineUnicode, kNom>) return type_identity<CXString>();
    else if constexpr (kCodeParmi<Mot, kChaine8>) return type_identity<CXStringA>();
    else if constexpr (kCodeParmi<Mot, kBuffer>) return type_identity<CXBuffer>();
    else if constexpr (kCodeParmi<Mot, kTexteOuBuffer>) return type_identity<STTexteOuBuffer>();
    else if constexpr (kCodeParmi<Mot, kListeTextes>) return type_identity<CTableauCXString>();
    else if constexpr (kCodeParmi<Mot, kValeur, kVariant, kValeurGardee>) return type_identity<CValeurVM>();
    else if constexpr (kCodeParmi<Mot, kObjet>) return type_identity<CObjetVM*>();
    else if constexpr (kCodeParmi<Mot, kInterface, kObjetValeur>) return type_identity<IModeleVM*>();
    else if constexpr (kCodeParmi<Mot, kTableau>) return type_identity<ITableauVM*>();
    else if constexpr (kCodeParmi<Mot, kControle>) return type_identity<IParametreVM*>();
    else if constexpr (kCodeParmi<Mot, kVariable>) return type_identity<IVariableVM*>();
    else if constexpr (kCodeParmi<Mot, kImage, kProcedure>) return type_identity<IObjetRefCompte*>();
    else if constexpr (kCodeParmi<Mot, kPolice>) return type_identity<STDescPolice*>();
    // clang-format on
}

template <MotType Mot>
using Natif = typename decltype(FormeNative<Mot>())::type;

template <class T, template <class...> class Modele>
inline constexpr bool kInstanceDe = false;
template <template <class...> class Modele, class... Arguments>
inline constexpr bool kInstanceDe<Modele<Arguments...>, Modele> = true;

template <class T>
concept PointeurTexte = std::same_as<T, const char*> || std::same_as<T, const char16_t*>;
template <class T>
concept PointeurObjet = std::is_pointer_v<T> && !PointeurTexte<T>;

}  // namespace zo::liaison
