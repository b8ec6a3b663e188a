// ooxml/tree/tables.h: makes the rows of the tables that describe elements (see docs/ooxml.md). For source files only.
#pragma once

#include <iterator>

#include "ooxml/tree/schema.h"
#include "ooxml/values/forms.h"
#include "runtime/containers/out_of_line.h"

namespace zo {
namespace tables {

template <auto Membre>
auto& Champ(const void* enregistrement) {
    return EnregistrementDe<ProprietaireDe<Membre>>(enregistrement).*Membre;
}

template <auto Membre>
using TypeDe = std::remove_reference_t<decltype(Champ<Membre>(nullptr))>;

template <auto Membre>
inline constexpr bool kChampDElement = std::is_base_of_v<CElementOOXML, ProprietaireDe<Membre>>;

template <class T>
inline constexpr bool kOptionnel = false;
template <class T>
inline constexpr bool kOptionnel<std::optional<T>> = true;
template <class T>
inline constexpr bool kOptionnel<CHorsLigne<T>> = true;

template <class T>
inline constexpr bool kVerite = std::is_same_v<T, bool> || std::is_same_v<T, std::optional<bool>>;

template <auto Membre>
void* pAdresse(const void* enregistrement, bool) {
    return &Champ<Membre>(enregistrement);
}

template <auto Membre>
void* pAdresseEmplacement(const void* parent, bool) {
    return static_cast<CEmplacement*>(&Champ<Membre>(parent));
}

template <auto Membre>
void* pAdresseGroupe(const void* enregistrement, bool bCree) {
    auto& groupe = Champ<Membre>(enregistrement);
    if constexpr (kOptionnel<TypeDe<Membre>>) {
        if (!groupe && bCree) groupe.emplace();
        return groupe ? &*groupe : nullptr;
    } else {
        return &groupe;
    }
}

template <auto Membre>
void Copie(CElementOOXML& cible, const CElementOOXML& source) {
    Champ<Membre>(&cible) = Champ<Membre>(&source);
}

template <class T, auto... Arguments>
ElementPossede pclFabrique() {
    return std::make_unique<T>(Arguments...);
}

template <class T, const auto& Forme>
struct STAdaptateur {
    static void Lit(std::string_view texte, void* adresse) {
        T& champ = *static_cast<T*>(adresse);
        if constexpr (kOptionnel<T>) {
            if (typename T::value_type valeur{}; Forme.bLit(texte, valeur)) champ = std::move(valeur);
        } else {
            Forme.bLit(texte, champ);
        }
    }

    template <class V>
    static TexteAttribut TexteDe(const V& valeur, std::string& tampon, bool bStrict) {
        if constexpr (requires { Forme.Texte(valeur, tampon, bStrict); }) {
            return Forme.Texte(valeur, tampon, bStrict);
        } else {
            return Forme.Texte(valeur, tampon);
        }
    }

    static TexteAttribut Texte(const void* adresse, std::string& tampon, bool bStrict) {
        const T& champ = *static_cast<const T*>(adresse);
        if constexpr (kOptionnel<T>) {
            return champ ? TexteDe(*champ, tampon, bStrict) : TexteAttribut();
        } else {
            return TexteDe(champ, tampon, bStrict);
        }
    }

    template <class V>
    static bool bEgal(const V& champ, int64_t valeur) {
        if constexpr (kOptionnel<V> || std::is_same_v<V, CRenvoi>) {
            return champ && bEgal(*champ, valeur);
        } else if constexpr (std::is_floating_point_v<V>) {
            return bReelsEgaux(champ, static_cast<double>(valeur));
        } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
            return static_cast<int64_t>(champ) == valeur;
        } else if constexpr (std::is_convertible_v<const V&, float> && !std::is_arithmetic_v<V>) {
            return bReelsEgaux(static_cast<float>(champ), static_cast<double>(valeur));
        } else if constexpr (std::is_convertible_v<const V&, std::u16string_view>) {
            return std::u16string_view(champ).empty();
        } else {
            return champ == V();
        }
    }

    static bool bVaut(const void* adresse, int64_t valeur) { return bEgal(*static_cast<const T*>(adresse), valeur); }

    static constexpr STCodec kCodec{Lit, Texte, bVaut};
};

}  // namespace tables

// The rows of a table of attributes, in the order in which they are written.

/// An attribute and its field. It is always written, unless the field is an empty `std::optional`, its form has no text
/// for the value, or the row says otherwise (`SaufSi`, `SiNonVide`, `Si`, `Alias`).
template <auto Membre, const auto& Forme = kNaturel>
consteval STAttribut Attribut(STNom nom) {
    return {.nom = nom,
            .champ = tables::pAdresse<Membre>,
            .codec = &tables::STAdaptateur<tables::TypeDe<Membre>, Forme>::kCodec,
            .bChampDElement = tables::kChampDElement<Membre>};
}

/// The attributes of `table`, whose fields are those of a plain record that is a field here (possibly optional).
template <auto Membre, size_t N>
consteval STAttribut Groupe(const STAttribut (&table)[N]) {
    for (const STAttribut& ligne : table) {
        if (ligne.bChampDElement) ChampHorsDeSonEnregistrement();
    }
    return {.champ = tables::pAdresseGroupe<Membre>,
            .groupe = table,
            .tailleGroupe = N,
            .bChampDElement = tables::kChampDElement<Membre>};
}

// The rows of a table of children, in the schema's order.

/// A child such as `<w:sz w:val="24"/>`, held as a field. It is written when its attribute would be.
template <auto Membre, const auto& Forme = kNaturel>
consteval STEnfant Valeur(STNom nom) {
    return {.genre = STEnfant::EGenre::Valeur,
            .nom = nom,
            .attribut = Attribut<Membre, Forme>("w:val"),
            .copie = tables::Copie<Membre>,
            .texteImplicite = tables::kVerite<tables::TypeDe<Membre>> ? "1" : ""};
}

/// A child such as `<w:ind w:left="720" w:hanging="360"/>`, held as a record with its own table of attributes. It is
/// written as its `Bit`, its `Si` or its `std::optional` says; with none of these, when it has an attribute to write.
template <auto Membre, size_t N>
consteval STEnfant Propriete(STNom nom, const STAttribut (&table)[N]) {
    return {.genre = STEnfant::EGenre::Valeur,
            .nom = nom,
            .attribut = Groupe<Membre>(table),
            .copie = tables::Copie<Membre>,
            .bChampOptionnel = tables::kOptionnel<tables::TypeDe<Membre>>};
}

/// A child element in a `CEnfant` field, made from `Arguments`. A second one replaces the first.
template <auto Membre, auto... Arguments>
consteval STEnfant Emplacement(STNom nom) {
    return {
        .genre = STEnfant::EGenre::Emplacement,
        .nom = nom,
        .cree = tables::pclFabrique<typename tables::TypeDe<Membre>::Classe, Arguments...>,
        .attribut = {.champ = tables::pAdresseEmplacement<Membre>, .bChampDElement = tables::kChampDElement<Membre>}};
}

/// Any one of a family, in a `CEnfant` field of their common base.
template <auto Membre>
consteval STEnfant Choix(const FamilleEnfants& famille) {
    return {
        .genre = STEnfant::EGenre::Emplacement,
        .famille = &famille,
        .attribut = {.champ = tables::pAdresseEmplacement<Membre>, .bChampDElement = tables::kChampDElement<Membre>}};
}

/// A child of class `T`, made from `Arguments`, that goes to the list.
template <class T, auto... Arguments>
consteval STEnfant Liste(STNom nom) {
    return {.genre = STEnfant::EGenre::Liste, .nom = nom, .cree = tables::pclFabrique<T, Arguments...>};
}

/// The children of a family, which go to the list and share one rank.
consteval STEnfant Famille(const FamilleEnfants& famille) {
    return {.genre = STEnfant::EGenre::Liste, .famille = &famille};
}

/// A child that is kept as an unknown element; the row only gives its place among the others.
consteval STEnfant Conserve(STNom nom) {
    return {.genre = STEnfant::EGenre::Liste, .nom = nom};
}

/// For `STSchema::presence`; the field is a `uint64_t`.
template <auto Membre>
uint64_t& Presence(const CElementOOXML& element) {
    return tables::Champ<Membre>(&element);
}

}  // namespace zo
