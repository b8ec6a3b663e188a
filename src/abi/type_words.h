// abi/type_words.h: the 32-bit words that name the type of a property, an argument or a result.
#pragma once

#include <cstdint>

namespace zo {

/// The low byte is a code, which fixes the native form in which the value crosses the boundary; the high half qualifies
/// it. An object, an array or a procedure in a result carries a reference for the host; everything else is lent for the
/// call.
using MotType = uint32_t;

namespace mot {

inline constexpr MotType kRien = 0x00;
inline constexpr MotType kBooleen = 0x01;         ///< int32_t
inline constexpr MotType kEntier = 0x08;          ///< int32_t
inline constexpr MotType kEntier64 = 0x09;        ///< int64_t
inline constexpr MotType kReel = 0x0C;            ///< double
inline constexpr MotType kTexte8 = 0x12;          ///< const char*
inline constexpr MotType kChaine8 = 0x13;         ///< CXStringA
inline constexpr MotType kDateHeure = 0x1A;       ///< STDateHeure
inline constexpr MotType kBuffer = 0x1C;          ///< CXBuffer
inline constexpr MotType kImage = 0x1E;           ///< IObjetRefCompte*: a CImage
inline constexpr MotType kValeur = 0x1F;          ///< CValeurVM
inline constexpr MotType kNom = 0x27;             ///< CXString
inline constexpr MotType kVariable = 0x2E;        ///< IVariableVM*
inline constexpr MotType kControle = 0x39;        ///< IParametreVM*
inline constexpr MotType kListeTextes = 0x3A;     ///< CTableauCXString
inline constexpr MotType kPolice = 0x41;          ///< STDescPolice*
inline constexpr MotType kVariant = 0x49;         ///< CValeurVM
inline constexpr MotType kTexteOuBuffer = 0x4E;   ///< STTexteOuBuffer
inline constexpr MotType kObjet = 0x6F;           ///< CObjetVM* in an argument, IElementVM* in a result
inline constexpr MotType kTableau = 0x70;         ///< ITableauVM*
inline constexpr MotType kChaine = 0x79;          ///< CXString
inline constexpr MotType kTexte = 0x7A;           ///< const char16_t*
inline constexpr MotType kInterface = 0x7C;       ///< IModeleVM*
inline constexpr MotType kChaineSysteme = 0x7E;   ///< CXString
inline constexpr MotType kTexteSysteme = 0x7F;    ///< const char16_t*
inline constexpr MotType kChaineUnicode = 0x82;   ///< CXString
inline constexpr MotType kTexteUnicode = 0x83;    ///< const char16_t*
inline constexpr MotType kEntierQualifie = 0x84;  ///< int32_t
inline constexpr MotType kObjetValeur = 0x85;     ///< IModeleVM*
inline constexpr MotType kProcedure = 0x8D;       ///< IObjetRefCompte*
inline constexpr MotType kValeurGardee = 0x91;    ///< CValeurVM

// Flags of arguments, for the host alone.
inline constexpr MotType kIndice = 0x0200;
inline constexpr MotType kConvertible = 0x8000;

constexpr MotType Code(MotType mot) {
    return mot & 0xFF;
}

/// For objects and arrays, the place from 1 in the list of used types; for `kInterface`, the kind of interface.
constexpr uint32_t Qualificatif(MotType mot) {
    return mot >> 16;
}

constexpr MotType Qualifie(MotType code, uint32_t qualificatif) {
    return qualificatif << 16 | code;
}

}  // namespace mot

#pragma pack(push, 2)
/// The native form of `kTexteOuBuffer`.
struct STTexteOuBuffer {
    const char* contenu;  ///< A host block (or null), when the code is `kChaine8` or `kBuffer`.
    uint64_t reserve;
    uint16_t code;
};
#pragma pack(pop)
static_assert(sizeof(STTexteOuBuffer) == 18);

}  // namespace zo
