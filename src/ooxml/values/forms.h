// ooxml/values/forms.h: the text forms of attribute values.
//
// A form is a constant object with two operations. `bLit(texte, champ)` stores the value of a text, or answers false
// and leaves the field alone. `Texte(champ, tampon)` gives the text of a value, built in `tampon` if need be, or
// nothing when the value is not to be written. A vocabulary is a form too.
#pragma once

#include <algorithm>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ooxml/values/units.h"
#include "platform/code_pages.h"
#include "runtime/containers/out_of_line.h"

namespace zo {

struct STDateHeure;

using TexteAttribut = std::optional<std::string_view>;

/// Without the blanks of XML (space, tab, CR, LF) at either end, which a keyword of the format may have around it.
inline std::string_view SansBlancsXML(std::string_view texte) {
    constexpr std::string_view kBlancsXML = " \t\r\n";
    texte.remove_prefix(std::min(texte.find_first_not_of(kBlancsXML), texte.size()));
    texte.remove_suffix(texte.size() - std::min(texte.find_last_not_of(kBlancsXML) + 1, texte.size()));
    return texte;
}
/// "true", "1", "t" and "on", in any case and between blanks, are on; any other text is off.
bool bTexteVrai(std::string_view texte);
/// The integer that a text begins with.
std::optional<int64_t> LitEntier(std::string_view texte);
/// The integer that a text is as a whole, between blanks and after a sign; nothing when anything else follows its
/// digits. An id that only begins with a number ("7a", "7.5") is no number, lest it take that of another.
std::optional<int64_t> LitEntierSeul(std::string_view texte);
/// An id as a reader takes it, to tell which others name the same thing: the number that it is, written plainly ("05"
/// is "5"), or the text itself when it is none.
std::string sCleIdentifiant(std::string_view id);
/// The hexadecimal number that a text begins with; nothing when there is none.
std::optional<uint32_t> LitHexa(std::string_view texte);
/// The same, 0 when there is none.
inline uint32_t nLitHexa(std::string_view texte) {
    return LitHexa(texte).value_or(0);
}
/// An ISO 8601 text in UTC. One that is no date gives the empty date, which is the earliest.
STDateHeure LitDateAttribut(std::string_view texte);
std::string_view sTexteEntier(int64_t valeur, std::string& tampon);
/// In upper case, padded with zeros.
std::string_view sTexteHexa(uint32_t valeur, size_t nChiffres, std::string& tampon);

template <class T>
concept Entier = std::integral<T> && !std::same_as<T, bool>;

struct STFormeDecimale {
    TexteAttribut Texte(Entier auto valeur, std::string& tampon) const {
        return sTexteEntier(static_cast<int64_t>(valeur), tampon);
    }
};

struct STFormeNaturelle : STFormeDecimale {
    bool bLit(std::string_view texte, bool& champ) const {
        champ = bTexteVrai(texte);
        return true;
    }
    /// A text that begins with no number, or one that the field cannot hold, is not read: the field keeps what it held,
    /// and one that was not set is not written back. As 0 it would say something else (an outline level of 0 is a
    /// first-level heading's, a priority of 0 the first style of a list); as read it would be no number of the format.
    template <Entier T>
    bool bLit(std::string_view texte, T& champ) const {
        return bRange(LitEntier(texte), champ);
    }
    template <std::convertible_to<std::string_view> T>
    bool bLit(std::string_view texte, T& champ) const {
        champ = T(texte);
        return true;
    }
    template <std::convertible_to<std::u16string_view> T>
    bool bLit(std::string_view texte, T& champ) const {
        champ = T(sDepuisUTF8(texte));
        return true;
    }

    using STFormeDecimale::Texte;
    TexteAttribut Texte(std::same_as<bool> auto valeur, std::string&) const { return valeur ? "1" : "0"; }
    TexteAttribut Texte(std::string_view valeur, std::string&) const { return valeur; }
    TexteAttribut Texte(std::u16string_view valeur, std::string& tampon) const { return tampon = sVersUTF8(valeur); }

protected:
    /// Gives the field a number read, when the field holds it.
    template <Entier T>
    static bool bRange(std::optional<int64_t> valeur, T& champ) {
        if (!valeur || !std::in_range<T>(*valeur)) return false;
        champ = static_cast<T>(*valeur);
        return true;
    }
};

/// The number that the process-wide table of measures gives a measure with a unit, held for the length that is read
/// in it; 0 for a measure without a unit. 0 too when the table cannot number another measure, so that the length is
/// written in its field's unit, which is its same value.
uint32_t nNumeroMesureLue(STMesure mesure);
/// Holds a number that `nNumeroMesureLue` gave once more, and lets go of it.
void RetientMesureLue(uint32_t numero) noexcept;
void RelacheMesureLue(uint32_t numero) noexcept;
/// The measure of a number held.
STMesure MesureLueNumero(uint32_t numero);

/// A length in a field's unit, with the measure that the file gave it in when that had a unit of its own. The field's
/// unit may not hold that measure (2.5 cm is 1417.32 twips): a value that no one changed since it was read is written
/// back as the measure, and one that was given a value loses it. Nearly every file gives its lengths in the field's
/// unit, so the measure is kept out of line, as its number in a table that the whole process shares: a length costs
/// its plain number and 32 bits. Each length holds its number, and its copies do too, in whatever document they are,
/// so that the table keeps a measure for exactly as long as a length was read in it. A length that is moved is copied,
/// and keeps its measure as it did when it held it whole.
template <class T>
class CLongueur {
public:
    constexpr CLongueur(T valeur = 0) : m_valeur(valeur) {}
    constexpr CLongueur(const CLongueur& autre) noexcept : m_valeur(autre.m_valeur), m_nMesure(autre.m_nMesure) {
        if (m_nMesure != 0) RetientMesureLue(m_nMesure);
    }
    constexpr CLongueur& operator=(const CLongueur& autre) noexcept {
        if (autre.m_nMesure != 0) RetientMesureLue(autre.m_nMesure);
        if (m_nMesure != 0) RelacheMesureLue(m_nMesure);
        m_valeur = autre.m_valeur;
        m_nMesure = autre.m_nMesure;
        return *this;
    }
    constexpr ~CLongueur() {
        if (m_nMesure != 0) RelacheMesureLue(m_nMesure);
    }
    constexpr operator T() const { return m_valeur; }

    static CLongueur DepuisMesure(T valeur, STMesure mesure) {
        CLongueur lue(valeur);
        lue.m_nMesure = nNumeroMesureLue(mesure);
        return lue;
    }
    /// The measure it was read from; nothing for a number in the field's unit, or once it was given a value. It keeps
    /// every digit that the number was read with, so that an unchanged length is written back as it was read.
    std::optional<STMesure> MesureLue() const {
        if (m_nMesure == 0) return std::nullopt;
        return MesureLueNumero(m_nMesure);
    }

private:
    T m_valeur;
    uint32_t m_nMesure = 0;  ///< 0 for none.
};

/// Gives a length a value in its field's unit: the same value as it has keeps the measure that it was read from.
template <class T, class V>
void ChangeLongueur(CLongueur<T>& longueur, V valeur) {
    if (std::cmp_not_equal(static_cast<T>(longueur), valeur)) longueur = static_cast<T>(valeur);
}
/// The same for a length that may be missing: one that was missing takes the value, with no measure.
template <class T, class V>
void ChangeLongueur(std::optional<CLongueur<T>>& longueur, V valeur) {
    if (longueur) return ChangeLongueur(*longueur, valeur);
    longueur.emplace(static_cast<T>(valeur));
}

/// The text of a measure with its unit, "2.5cm", in the fewest digits that read back as the same number; nothing for
/// a unit that a text does not name.
TexteAttribut TexteMesure(STMesure mesure, std::string& tampon);

/// A number in the field's own unit, or a measure with a suffix, which is converted; the fraction is dropped, but a
/// measure that is a whole number of the field's units, 24.13cm in twips, is that number. A text that begins with no
/// number is not read, or it would be written back as 0. A `CLongueur` keeps the measure.
struct STFormeMesure : STFormeDecimale {
    EUnite unite;
    double facteur;  ///< How many of the field's units make one `unite`.

    std::optional<double> dLit(std::string_view texte) const;
    template <Entier T>
    bool bLit(std::string_view texte, T& champ) const {
        const std::optional<double> lu = dLit(texte);
        if (!lu) return false;
        champ = nTronqueConversion<T>(*lu);
        return true;
    }
    template <Entier T>
    bool bLit(std::string_view texte, CLongueur<T>& champ) const {
        size_t nLus = 0;
        const STMesure mesure = LitMesure(texte, &nLus);
        if (nLus == 0) return false;
        using Limites = std::numeric_limits<T>;
        const double converti = dEnUnite(mesure);
        const T valeur = nTronqueConversion<T>(converti);
        // A measure beyond what the field holds is written back as the bound that the model uses; so is a negative one
        // under a twip where the field takes no sign.
        const bool bTenue = (std::is_signed_v<T> || !std::signbit(converti)) &&
                            converti > static_cast<double>(Limites::min()) - 1 &&
                            converti < static_cast<double>(Limites::max()) + 1;
        champ = mesure.unite == EUnite::Aucune || !bTenue ? CLongueur<T>(valeur)
                                                          : CLongueur<T>::DepuisMesure(valeur, mesure);
        return true;
    }

    using STFormeDecimale::Texte;
    template <Entier T>
    TexteAttribut Texte(const CLongueur<T>& valeur, std::string& tampon) const {
        const std::optional<STMesure> mesure = valeur.MesureLue();
        const TexteAttribut texte = mesure ? TexteMesure(*mesure, tampon) : std::nullopt;
        return texte ? texte : sTexteEntier(static_cast<T>(valeur), tampon);
    }

private:
    double dEnUnite(STMesure mesure) const {
        return mesure.unite == EUnite::Aucune ? mesure.valeur : dConvertitMesure(mesure, unite) * facteur;
    }
};

/// EMU, or a measure with a suffix, which is converted exactly: "1in" is 914400 of them, as the file means. A text
/// that begins with no number is not read.
struct STFormeEmu : STFormeDecimale {
    template <Entier T>
    bool bLit(std::string_view texte, T& champ) const {
        size_t nLus = 0;
        const STMesure mesure = LitMesure(texte, &nLus);
        if (nLus == 0) return false;
        champ = nTronqueConversion<T>(dConvertitMesureEnEmu(mesure));
        return true;
    }
};

/// Two upper-case digits for each byte of the field, which keeps the low bits of what is read. A text that begins
/// with no hexadecimal digit is not read, or it would be written back as 0.
struct STFormeHexa {
    template <Entier T>
    bool bLit(std::string_view texte, T& champ) const {
        const std::optional<uint32_t> lu = LitHexa(texte);
        if (!lu) return false;
        champ = static_cast<T>(*lu);
        return true;
    }
    TexteAttribut Texte(Entier auto valeur, std::string& tampon) const {
        return sTexteHexa(valeur, 2 * sizeof valeur, tampon);
    }
};

/// A text that is cut, between two characters, to a number of bytes.
struct STFormeTexteBorne {
    size_t tailleMax;

    bool bLit(std::string_view texte, std::string& champ) const;
    TexteAttribut Texte(std::string_view valeur, std::string&) const { return valeur; }
};

/// A per cent in single precision, as the model holds it, with the thousandths that it was read from. Single precision
/// tells thousandths apart only below 16384%: a value that no one changed since it was read is written back as it was.
class CPourcentage {
public:
    constexpr CPourcentage(float valeur = 0) : m_fValeur(valeur) {}
    constexpr operator float() const { return m_fValeur; }

    static constexpr CPourcentage DepuisMilliemes(float valeur, int32_t milliemes) {
        CPourcentage lu(valeur);
        lu.m_nMilliemes = milliemes;
        lu.m_bLu = true;
        return lu;
    }
    /// The thousandths it was read from; nothing once it was given a value.
    constexpr std::optional<int32_t> nGetMilliemesLus() const {
        return m_bLu ? std::optional(m_nMilliemes) : std::nullopt;
    }

private:
    float m_fValeur;
    int32_t m_nMilliemes = 0;
    bool m_bLu = false;
};

/// Read from thousandths ("50000") or from a real ("50%", "12.5"), held in per cent. Written back to the thousandth:
/// as thousandths, which producers write and every percentage of the Transitional schema takes, or in a Strict part,
/// which takes only a per cent with its sign, as "50%" or "12.5%". Six decimals, "50.000000%", are valid in neither
/// for the percentages that stay within 100, such as an alpha, a shade or a gradient stop's position.
struct STFormePourcentage {
    bool bLit(std::string_view texte, float& champ) const;
    bool bLit(std::string_view texte, CPourcentage& champ) const;
    TexteAttribut Texte(float valeur, std::string& tampon, bool bStrict = false) const;
    TexteAttribut Texte(const CPourcentage& valeur, std::string& tampon, bool bStrict = false) const;
};
/// Thousandths of a per cent, as `STFormePourcentage` writes them.
std::string_view sTexteMilliemes(int64_t milliemes, bool bStrict, std::string& tampon);

/// A number that the file's writer gave to tie elements together, such as a tracked change or runs laid out as one. One
/// that 32 bits do not hold, or that is no number, an empty text too, is kept as it was read: 0 in its place would tie
/// it to others.
struct STIdentifiant {
    int32_t valeur = 0;
    CHorsLigne<std::string> texteLu;  ///< The text as it was read when it is no number that 32 bits hold.

    bool operator==(const STIdentifiant&) const = default;
};

struct STFormeIdentifiant {
    bool bLit(std::string_view texte, STIdentifiant& champ) const;
    TexteAttribut Texte(const STIdentifiant& id, std::string& tampon) const {
        return id.texteLu ? TexteAttribut(*id.texteLu) : sTexteEntier(id.valeur, tampon);
    }
};

/// An integer that is the whole text, as a number that names another thing is: "2x" names none, lest it name 2.
struct STFormeEntierSeul : STFormeNaturelle {
    template <Entier T>
    bool bLit(std::string_view texte, T& champ) const {
        return bRange(LitEntierSeul(texte), champ);
    }
};

/// A number by which an element names another, such as a list or a level: none, or a number. A text that is no whole
/// number ("2x") names nothing, lest it name 2, and is kept as it was read, so that a reference that no one gave a
/// value is written back as the file wrote it.
class CRenvoi {
public:
    constexpr CRenvoi() = default;
    constexpr CRenvoi(std::nullopt_t) {}
    constexpr CRenvoi(int32_t valeur) : m_valeur(valeur) {}
    constexpr CRenvoi(std::optional<int32_t> valeur) : m_valeur(valeur) {}

    static CRenvoi Illisible(std::string_view texte) {
        CRenvoi renvoi;
        renvoi.m_texteLu.emplace(texte);
        return renvoi;
    }

    constexpr bool has_value() const { return m_valeur.has_value(); }
    constexpr explicit operator bool() const { return has_value(); }
    constexpr int32_t operator*() const { return *m_valeur; }
    constexpr int32_t value_or(int32_t autre) const { return m_valeur.value_or(autre); }
    constexpr operator std::optional<int32_t>() const { return m_valeur; }
    void reset() { *this = {}; }
    /// The text that the file gave in place of a number; none once it names something.
    const CHorsLigne<std::string>& TexteLu() const { return m_texteLu; }

    bool operator==(const CRenvoi&) const = default;
    constexpr bool operator==(int32_t valeur) const { return m_valeur == valeur; }

private:
    std::optional<int32_t> m_valeur;
    CHorsLigne<std::string> m_texteLu;  ///< Held apart, as few files have one.
};

/// The form that the type of the field suggests: a truth value, a decimal integer, or 8-bit or wide text.
inline constexpr STFormeNaturelle kNaturel;
inline constexpr STFormeEntierSeul kEntierSeul;

/// A whole number that a `T` holds, as `kEntierSeul` reads it, or else the text that stood in its place.
template <Entier T>
struct STFormeRenvoi {
    bool bLit(std::string_view texte, CRenvoi& champ) const {
        T valeur = 0;
        champ = kEntierSeul.bLit(texte, valeur) ? CRenvoi(valeur) : CRenvoi::Illisible(texte);
        return true;
    }
    TexteAttribut Texte(const CRenvoi& renvoi, std::string& tampon) const {
        if (renvoi) return sTexteEntier(*renvoi, tampon);
        return renvoi.TexteLu() ? TexteAttribut(*renvoi.TexteLu()) : std::nullopt;
    }
};
inline constexpr STFormeRenvoi<int32_t> kRenvoi;
inline constexpr STFormeRenvoi<uint16_t> kRenvoi16;
inline constexpr STFormeMesure kTwips{{}, EUnite::Twips, 1};
inline constexpr STFormeMesure kDemiPoints{{}, EUnite::Point, 2};
inline constexpr STFormeEmu kEmu;
inline constexpr STFormeHexa kHexa;
/// A long hexadecimal number of the format (an rsid, an nsid, a template code) has eight digits: a longer text, which
/// no valid file holds, is cut to them as it is read, and saved so.
inline constexpr STFormeTexteBorne kHuitCaracteres{8};
inline constexpr STFormePourcentage kPourcentage;
inline constexpr STFormeIdentifiant kIdentifiant;

}  // namespace zo
