// abi/host_unicode.h: the host's knowledge of scripts and languages: names of days, numbers in words, letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "abi/host_components.h"

namespace zo {

class CXString;

enum class ECasseLangue : uint32_t { Majuscules = 0, Minuscules = 1, Initiale = 2, Usuelle = 3 };
enum class EGenreNombre : uint32_t { Ordinal = 1, CardinalEnLettres = 3, OrdinalEnLettres = 5 };
enum class EStyleDateHeure : int32_t { Aucun = -1, Complet = 0, Long = 1, Moyen = 2, Court = 3 };
enum class EModeTitre : uint32_t { ChaqueMot = 1, PremiereLettre = 2 };

/// A text of the host: none when memory runs out, which it throws nothing for.
using TexteHote = std::optional<CXString>;

/// The texts of one language. What it cannot give is empty. Threads may share it.
class IFormateurLangue : public IObjetRefCompte {
public:
    /// From 1 for Sunday.
    virtual TexteHote sGetNomJour(uint32_t jour, bool bAbrege, ECasseLangue casse) = 0;  // 3
    /// From 1 for January.
    virtual TexteHote sGetNomMois(uint32_t mois, bool bAbrege, ECasseLangue casse) = 0;             // 4
    virtual TexteHote sGetSeparateurDecimal() = 0;                                                  // 11
    virtual TexteHote sGetSeparateurMilliers() = 0;                                                 // 12
    virtual TexteHote sGetTexteNombre(int64_t valeur, EGenreNombre genre, ECasseLangue casse) = 0;  // 13
    virtual TexteHote sGetTexteDemiJournee(bool bMatin, ECasseLangue casse) = 0;                    // 14
    /// In the syntax of Unicode date patterns.
    virtual TexteHote sGetMotifDateHeure(EStyleDateHeure date, EStyleDateHeure heure) = 0;  // 15

protected:
    ~IFormateurLangue() = default;
};

/// Changes the case of a text by the rules of one language, which may change its length. Each answers false, with the
/// text as it was, when memory runs out.
class IServiceCasse : public IObjetRefCompte {
public:
    virtual bool bEnMajuscules(CXString& texte) = 0;  // 5
    virtual bool bEnMinuscules(CXString& texte) = 0;  // 7
    /// The letters that do not become capitals are left as they are.
    virtual bool bEnTitre(CXString& texte, EModeTitre mode) = 0;  // 18

protected:
    ~IServiceCasse() = default;
};

/// A language is named by its tag with tabs in place of hyphens (`sEtiquetteLangueHote`); an empty one is the host's.
class IGestionnaireUnicode : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{76, 59, u"UnicodeManager", 1};

    /// A number for the script of a character; 0 for one that takes the script of its neighbours, and for a surrogate.
    virtual uint32_t nGetValeurCaractere(char16_t caractere) = 0;
    /// The locale identifier of a tag, given as its first two parts and the rest; 0 when the tag is not known, and none
    /// when memory runs out.
    virtual std::optional<uint32_t> nGetIdLangue(std::string_view langue, std::string_view region,
                                                 std::string_view reste) = 0;
    /// Those of the host's language for a tag that it does not know; none only when memory runs out.
    virtual Ref<IServiceCasse> piGetServiceCasse(std::string_view etiquette) = 0;        // 7
    virtual Ref<IFormateurLangue> piGetFormateurLangue(std::string_view etiquette) = 0;  // 20

protected:
    ~IGestionnaireUnicode() = default;
};

}  // namespace zo
