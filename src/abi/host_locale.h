// abi/host_locale.h: the host's locale service, which compares and maps text.
#pragma once

#include <climits>
#include <cstdint>

namespace zo {

// Locales go by their Windows identifiers.
inline constexpr uint32_t kLocaleUtilisateur = 1024;
inline constexpr uint32_t kLocaleFrancais = 1036;

// Flags of a comparison. Without any, texts are ordered as a dictionary orders them, and case and accents break ties.
/// Ignores case alone: texts that differ in anything else, such as a letter of full width, a ligature or a character
/// of no width, still differ, and keep the order that they have without the flag.
inline constexpr uint32_t kCompareSansCasse = 0x1;
inline constexpr uint32_t kCompareSansAccents = 0x2;
inline constexpr uint32_t kCompareSouple = kCompareSansCasse | kCompareSansAccents;
/// Compares the characters' values, once their case is folded.
inline constexpr uint32_t kCompareOrdinalSansCasse = 0x40000000;

// Flags of a mapping. Case and accents are mapped one character for one, so that positions in the text still hold.
inline constexpr uint32_t kMappeMajuscules = 0x1;
inline constexpr uint32_t kMappeSansAccents = 0x2;
/// Drops all but letters, digits and their accents.
inline constexpr uint32_t kMappeSansSeparateurs = 0x4;
inline constexpr uint32_t kMappeMinuscules = 0x100;
inline constexpr uint32_t kMappeRecherche = kMappeMinuscules | kMappeSansAccents;

/// What a comparison or a mapping answers when memory runs out for it: no order and no length.
inline constexpr int32_t kLocaleManqueMemoire = INT32_MIN;

/// A length of -1 means a zero-terminated text. 8-bit text is in the current code page. Comparisons answer -1, 0 or 1.
/// A mapping answers the length of its result and writes no terminator; with a capacity of 0 it only measures, and with
/// one that is too small it answers 0. Either answers `kLocaleManqueMemoire` for a shortage, and throws nothing. Every
/// operation may be called from any thread.
class IServiceLocale {
public:
    /// The tag of a language of messages, such as "fr-FR" for 12; empty when there is none.
    virtual const char16_t* pszGetEtiquetteLangue(uint32_t langue) const = 0;  // 2
    virtual uint32_t nGetPageCode() const = 0;                                 // 3
    virtual uint32_t nGetLocale() const = 0;                                   // 4
    /// In the service's own locale.
    virtual int32_t nCompare(uint32_t drapeaux, const char16_t* a, int32_t longueurA, const char16_t* b,
                             int32_t longueurB) const = 0;  // 5
    virtual int32_t nCompareLocale(uint32_t locale, uint32_t drapeaux, const char16_t* a, int32_t longueurA,
                                   const char16_t* b, int32_t longueurB) const = 0;  // 7
    virtual int32_t nCompareLocaleA(uint32_t locale, uint32_t drapeaux, const char* a, int32_t longueurA, const char* b,
                                    int32_t longueurB) const = 0;  // 8
    virtual char16_t cMajuscule(char16_t c) const = 0;             // 11
    virtual int32_t nMappe(uint32_t locale, uint32_t drapeaux, const char16_t* texte, int32_t longueur,
                           char16_t* sortie,
                           int32_t capacite) const = 0;  // 13
    virtual int32_t nMappeA(uint32_t locale, uint32_t drapeaux, const char* texte, int32_t longueur, char* sortie,
                            int32_t capacite) const = 0;  // 14
    /// The object that collates: a service too, of which only operations 7 and 8 are used.
    virtual const IServiceLocale* piGetCollation() const = 0;  // 18

protected:
    ~IServiceLocale() = default;
};

}  // namespace zo
