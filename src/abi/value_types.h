// abi/value_types.h: the host's type codes, and the result codes of the operations on its values.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zo {

/// The low byte of a type word. A `CValeurVM` treats every code that is not named here as `Vide`.
enum class ETypeVM : uint8_t {
    Vide = 0,
    Booleen = 1,  ///< A 32-bit word.
    Naturel8 = 2,
    Naturel16 = 3,
    Naturel32 = 4,
    Naturel64 = 5,
    Entier8 = 6,
    Entier16 = 7,
    Entier32 = 8,
    Entier64 = 9,
    Decimal = 10,  ///< `STDecimal`: six decimal places.
    Reel32 = 11,
    Reel64 = 12,
    Numerique = 13,      ///< `INumeriqueHote`: a decimal number that only the host can read.
    Identifiant = 14,    ///< A signed 64-bit number.
    EntierSysteme = 15,  ///< Stored as `Entier64`.
    Chaine = 16,         ///< `CXString`.
    CaractereA = 17,
    TexteA = 18,     ///< Zero-terminated 8-bit text.
    ChaineA = 19,    ///< `CXStringA`.
    Date = 24,       ///< The wide characters YYYYMMDD.
    Heure = 25,      ///< The wide characters HHMMSSmmm.
    DateHeure = 26,  ///< `STDateHeure`.
    Duree = 27,      ///< Signed 64-bit milliseconds.
    Buffer = 28,     ///< Bytes in a `CXStringA`.
    Bloc = 29,       ///< `STBlocValeur`: bytes that the value does not own.
    Image = 30,      ///< A counted `CImage`.
    Compte50 = 50,
    Police = 65,  ///< A counted font description.
    Caractere = 81,
    Interface83 = 83,
    PointeurObjet = 108,
    Texte = 110,  ///< Zero-terminated wide text.
    Objet = 111,  ///< The `IElementVM` of a language object.
    Interface124 = 124,
    DateA = 128,   ///< `Date` in 8-bit characters.
    HeureA = 129,  ///< `Heure` in 8-bit characters.
    Interface135 = 135,
    Interface136 = 136,
    Procedure = 141,
    Interface142 = 142,
    Interface143 = 143,
    Chaine148 = 148,  ///< Like `Chaine`, which its copies become.
    Chaine149 = 149,  ///< The same.
    Opaque8 = 150,
    Opaque16 = 151,
    Cle16 = 154,       ///< Exactly 16 bytes.
    Cle32 = 155,       ///< Exactly 32 bytes, in a `CXStringA`.
    ValeurHote = 160,  ///< An object of the type service's value factory.
};

/// Marks a value that stands for nothing: it refuses comparison, and marks every result computed from it.
constexpr uint16_t kDrapeauValeurAbsente = 0x100;
/// Marks a database NULL. Only carried along.
constexpr uint16_t kDrapeauValeurNulle = 0x400;
constexpr uint16_t kDrapeauxValeur = kDrapeauValeurAbsente | kDrapeauValeurNulle;

constexpr ETypeVM TypeDuMot(uint32_t motType) {
    return static_cast<ETypeVM>(motType & 0xFF);
}

/// Whether the payload is a reference to an `IObjetRefCompte`.
constexpr bool bEstTypeReference(ETypeVM type) {
    using enum ETypeVM;
    for (const ETypeVM reference : {Image, Compte50, Police, Interface83, PointeurObjet, Objet, Interface124,
                                    Interface135, Interface136, Procedure, Interface142, Interface143, ValeurHote}) {
        if (type == reference) return true;
    }
    return false;
}

/// Whether the type is one of the texts and characters, dates and times left aside.
constexpr bool bEstTypeTexte(ETypeVM type) {
    using enum ETypeVM;
    for (const ETypeVM texte : {Chaine, CaractereA, TexteA, ChaineA, Caractere, Texte, Chaine148, Chaine149}) {
        if (type == texte) return true;
    }
    return false;
}

/// The payload of `ETypeVM::Bloc`.
struct STBlocValeur {
    const uint8_t* octets = nullptr;
    uint64_t taille = 0;
};

/// What operations on values answer: 0 is success, and so is every other code below 100.
namespace resultat_valeur {
constexpr int32_t kOk = 0;
constexpr int32_t kDepassement = 1;  ///< Done, but the result did not fit its type.
constexpr int32_t kPremierEchec = 100;
constexpr int32_t kDivisionParZero = 101;
constexpr int32_t kVueAbsente = 102;
constexpr int32_t kValeurAbsente = 103;
constexpr int32_t kMauvaisType = 105;
constexpr int32_t kHorsLimites = 108;
constexpr int32_t kDateInvalide = 110;
constexpr int32_t kHeureInvalide = 111;
}  // namespace resultat_valeur

constexpr bool bEstEchecValeur(int32_t resultat) {
    return resultat >= resultat_valeur::kPremierEchec;
}

}  // namespace zo
