// abi/value_types.h: the host's type codes, and the result codes of the operations on its values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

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

/// How the library handles a payload. Each is one behaviour, which several type codes may share.
enum class EGenreValeurVM : uint8_t {
    Aucun,  ///< The empty value's: it accepts whatever it is given, and stays empty.
    Mot32,
    Naturel8,
    Naturel16,
    Naturel32,
    Naturel64,
    Entier8,
    Entier16,
    Entier32,
    Entier64,
    Decimal,
    Reel32,
    Reel64,
    Octets8,         ///< Any 8 bytes: a number that only the host reads, or none at all.
    Octets16,        ///< Any 16 bytes.
    Cle16,           ///< Exactly 16 bytes.
    Chaine,          ///< A `CXString`, which reads 8-bit text in the host's code page.
    ChaineVariante,  ///< A `CXString`, which reads 8-bit text in code page 1252.
    ChaineA,
    Buffer,
    Cle32,
    Texte,  ///< Wide text that the value owns.
    TexteA,
    Caractere,
    CaractereA,
    Date,  ///< Wide characters held in the payload itself.
    DateA,
    Heure,
    HeureA,
    Numerique,
    Bloc,
    Reference,  ///< A counted object or an interface, held and released.
    /// An interface of the host whose first operation is not its counting: held through its second, released through
    /// its third.
    InterfaceHote,
    ValeurHote,  ///< A reference that the type service's value factory makes.
};

/// What a value's stored form holds of its payload.
enum class EFormeStockeeVM : uint8_t {
    Aucune,     ///< Nothing: the payload is not stored.
    Native,     ///< The payload as it lies in memory.
    Etroite,    ///< The low byte of each of its wide characters.
    Donnees,    ///< The data form, with a text's terminator.
    Numerique,  ///< What the host's object writes.
};

/// What a type code is and does.
struct STTypeVM {
    ETypeVM type;
    EGenreValeurVM genre;
    EFormeStockeeVM forme;
};

/// Every code that a value knows. A value of a code that is not here is empty.
inline constexpr auto kTypesVM = [] {
    using enum ETypeVM;
    using G = EGenreValeurVM;
    using F = EFormeStockeeVM;
    return std::to_array<STTypeVM>({
        {Booleen, G::Mot32, F::Native},
        {Naturel8, G::Naturel8, F::Native},
        {Naturel16, G::Naturel16, F::Native},
        {Naturel32, G::Naturel32, F::Native},
        {Naturel64, G::Naturel64, F::Native},
        {Entier8, G::Entier8, F::Native},
        {Entier16, G::Entier16, F::Native},
        {Entier32, G::Entier32, F::Native},
        {Entier64, G::Entier64, F::Native},
        {Decimal, G::Decimal, F::Native},
        {Reel32, G::Reel32, F::Native},
        {Reel64, G::Reel64, F::Native},
        {Numerique, G::Numerique, F::Numerique},
        {Identifiant, G::Entier64, F::Native},
        {EntierSysteme, G::Entier64, F::Native},  // A value set to it takes `Entier64`.
        {Chaine, G::Chaine, F::Donnees},
        {CaractereA, G::CaractereA, F::Native},
        {TexteA, G::TexteA, F::Donnees},
        {ChaineA, G::ChaineA, F::Donnees},
        {Date, G::Date, F::Etroite},
        {Heure, G::Heure, F::Etroite},
        {DateHeure, G::Octets8, F::Native},
        {Duree, G::Octets8, F::Native},
        {Buffer, G::Buffer, F::Donnees},
        {Bloc, G::Bloc, F::Aucune},
        {Image, G::Reference, F::Aucune},
        {Compte50, G::Reference, F::Aucune},
        {Police, G::Reference, F::Aucune},
        {Caractere, G::Caractere, F::Native},
        {Interface83, G::InterfaceHote, F::Aucune},
        {PointeurObjet, G::Reference, F::Aucune},
        {Texte, G::Texte, F::Donnees},
        {Objet, G::Reference, F::Aucune},
        {Interface124, G::Reference, F::Aucune},
        {DateA, G::DateA, F::Native},
        {HeureA, G::HeureA, F::Native},
        {Interface135, G::Reference, F::Aucune},
        {Interface136, G::Reference, F::Aucune},
        {Procedure, G::Reference, F::Aucune},
        {Interface142, G::Reference, F::Aucune},
        {Interface143, G::Reference, F::Aucune},
        {Chaine148, G::ChaineVariante, F::Aucune},
        {Chaine149, G::ChaineVariante, F::Aucune},
        {Opaque8, G::Octets8, F::Aucune},
        {Opaque16, G::Octets16, F::Aucune},
        {Cle16, G::Cle16, F::Native},
        {Cle32, G::Cle32, F::Donnees},
        {ValeurHote, G::ValeurHote, F::Aucune},
    });
}();

static_assert(
    [] {
        std::array<bool, 256> vus{};
        for (const STTypeVM& type : kTypesVM) {
            if (type.type == ETypeVM::Vide || std::exchange(vus[static_cast<uint8_t>(type.type)], true)) return false;
        }
        return true;
    }(),
    "each code has one row, and the empty one none");

/// The rows of `kTypesVM` by code, so that asking what a code is costs one indexed read; a code that is not there
/// has an empty value's row.
inline constexpr auto kTypesVMParCode = [] {
    std::array<STTypeVM, 256> parCode{};
    for (size_t code = 0; code < parCode.size(); ++code)
        parCode[code] = {static_cast<ETypeVM>(code), EGenreValeurVM::Aucun, EFormeStockeeVM::Aucune};
    for (const STTypeVM& type : kTypesVM) parCode[static_cast<uint8_t>(type.type)] = type;
    return parCode;
}();

/// What `type` is and does.
constexpr const STTypeVM& DescriptionTypeVM(ETypeVM type) {
    return kTypesVMParCode[static_cast<uint8_t>(type)];
}

/// Whether the payload is a reference to an `IObjetRefCompte`.
constexpr bool bEstTypeObjetCompte(ETypeVM type) {
    const EGenreValeurVM genre = DescriptionTypeVM(type).genre;
    return genre == EGenreValeurVM::Reference || genre == EGenreValeurVM::ValeurHote;
}

/// Whether the payload is a reference that the value holds, to a counted object or to an interface of the host.
constexpr bool bEstTypeReference(ETypeVM type) {
    return bEstTypeObjetCompte(type) || DescriptionTypeVM(type).genre == EGenreValeurVM::InterfaceHote;
}

/// Whether the type is one of the texts and characters, dates and times left aside.
constexpr bool bEstTypeTexte(ETypeVM type) {
    using enum EGenreValeurVM;
    switch (DescriptionTypeVM(type).genre) {
        case Chaine:
        case ChaineVariante:
        case ChaineA:
        case Texte:
        case TexteA:
        case Caractere:
        case CaractereA: return true;
        default: return false;
    }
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
