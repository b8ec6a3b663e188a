// ooxml/values/forms.cpp: numbers and truth values to and from attribute text.
#include "ooxml/values/forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/unicode.h"
#include "runtime/text/format.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"
#include "runtime/time/date_time.h"

namespace zo {

// "on" too, which the format's on/off type allows: reading it as off would turn off what the file turns on. So would
// the blanks around a truth value, which that type also allows.
bool bTexteVrai(std::string_view texte) {
    texte = SansBlancsXML(texte);
    return texte == "1" || bEgalSansCasseASCII(texte, "true") || bEgalSansCasseASCII(texte, "t") ||
           bEgalSansCasseASCII(texte, "on");
}

std::optional<int64_t> LitEntier(std::string_view texte) {
    size_t nLus = 0;
    const int64_t valeur = nTexteVersEntier64(texte, &nLus);
    if (nLus == 0) return std::nullopt;
    // A fraction or an exponent belongs to the number: "1e30" is not 1. A number that 64 bits cannot hold, which the
    // integer reading would make the greatest one, is none; no length or count of a file comes near the bound.
    constexpr double kBorne = 9.2e18;
    size_t nLusReel = 0;
    const double reel = dTexteVersReel(texte, &nLusReel);
    if (!(std::abs(reel) < kBorne)) return std::nullopt;
    return nLusReel > nLus ? static_cast<int64_t>(reel) : valeur;
}

std::optional<int64_t> LitEntierSeul(std::string_view texte) {
    texte = SansBlancs(texte);
    size_t nLus = 0;
    const int64_t valeur = nTexteVersEntier64(texte, &nLus);
    // Digits beyond 64 bits read as the nearest bound: a bound is taken for none, and no id comes near one.
    const bool bBorne = valeur == std::numeric_limits<int64_t>::max() || valeur == std::numeric_limits<int64_t>::min();
    if (nLus == 0 || nLus != texte.size() || bBorne) return std::nullopt;
    return valeur;
}

std::string sCleIdentifiant(std::string_view id) {
    // Most ids are written as their number writes: those need no reading.
    const bool bCommeEcrit = !id.empty() && id.size() <= 18 && (id[0] != '0' || id.size() == 1) &&
                             std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
    if (bCommeEcrit) return std::string(id);
    const std::optional<int64_t> nombre = LitEntierSeul(id);
    return nombre ? std::to_string(*nombre) : std::string(id);
}

// Only the text that the number writes back is read as the number: "7a" or "3.2" would otherwise take a number that
// another id may have, and "07" would come back as another text.
bool STFormeIdentifiant::bLit(std::string_view texte, STIdentifiant& champ) const {
    champ = {};
    char chiffres[16];
    const bool bNombre = kNaturel.bLit(texte, champ.valeur) && [&] {
        const auto fin = std::to_chars(std::begin(chiffres), std::end(chiffres), champ.valeur).ptr;
        return std::string_view(chiffres, fin) == texte;
    }();
    if (!bNombre) {
        champ.valeur = 0;
        champ.texteLu.emplace(texte);
    }
    return true;
}

std::optional<uint32_t> LitHexa(std::string_view texte) {
    texte = SansBlancs(texte);
    if (bCommenceParSansCasseASCII(texte, "0x")) texte.remove_prefix(2);
    const size_t nChiffres = std::min(texte.find_first_not_of("0123456789abcdefABCDEF"), texte.size());
    if (nChiffres == 0) return std::nullopt;
    // The low bits are those of the last eight digits, however many come before them: a number too long for any
    // integer keeps its low bits as a shorter one does.
    const size_t nRetenus = std::min(nChiffres, 2 * sizeof(uint32_t));
    uint32_t valeur = 0;
    std::from_chars(texte.data() + nChiffres - nRetenus, texte.data() + nChiffres, valeur, 16);
    return valeur;
}

STDateHeure LitDateAttribut(std::string_view texte) {
    STDateHeureISO lue;
    STDateHeure::nDepuisISO8601(lue, sDepuisUTF8(SansBlancs(texte)));
    return lue.date.bDateValide() ? lue.date : STDateHeure();
}

std::string_view sTexteEntier(int64_t valeur, std::string& tampon) {
    char chiffres[kTailleTexteEntier];
    return tampon.assign(chiffres, std::to_chars(chiffres, std::end(chiffres), valeur).ptr);
}

std::string_view sTexteHexa(uint32_t valeur, size_t nChiffres, std::string& tampon) {
    tampon.resize(nChiffres);
    for (size_t i = nChiffres; i-- > 0; valeur >>= 4) tampon[i] = "0123456789ABCDEF"[valeur & 0xF];
    return tampon;
}

std::optional<double> STFormeMesure::dLit(std::string_view texte) const {
    size_t nLus = 0;
    const STMesure mesure = LitMesure(texte, &nLus);
    if (nLus == 0) return std::nullopt;
    return dEnUnite(mesure);
}

TexteAttribut TexteMesure(STMesure mesure, std::string& tampon) {
    constexpr std::string_view kSuffixes[] = {"", "cm", "mm", "in", "pt", "pc", "pi"};
    const auto rang = static_cast<size_t>(mesure.unite);
    // Fixed notation: a measure takes no exponent. That is room for any double, the smallest one's 324 decimals too.
    char chiffres[400];
    const auto [fin, erreur] = std::to_chars(chiffres, std::end(chiffres), mesure.valeur, std::chars_format::fixed);
    if (erreur != std::errc() || rang == 0 || rang >= std::size(kSuffixes)) return std::nullopt;
    tampon.assign(chiffres, fin);
    return tampon.append(kSuffixes[rang]);
}

bool STFormeTexteBorne::bLit(std::string_view texte, std::string& champ) const {
    champ = DebutSansSequenceCoupee(texte, tailleMax);
    return true;
}

bool STFormePourcentage::bLit(std::string_view texte, CPourcentage& champ) const {
    constexpr double kMilliemes = 1000;
    if (texte.find_first_of(".%") == std::string_view::npos) {
        int32_t milliemes = 0;
        if (!kNaturel.bLit(texte, milliemes)) return false;
        champ = CPourcentage::DepuisMilliemes(static_cast<float>(milliemes / kMilliemes), milliemes);
        return true;
    }
    size_t nLus = 0;
    const double valeur = dTexteVersReel(texte, &nLus);
    // Written back as thousandths, the value must be one that the schema's 32-bit integer holds; one beyond would be
    // saved as another number, or as none that the schema takes.
    using Limites = std::numeric_limits<int32_t>;
    const double milliemes = std::round(valeur * kMilliemes);
    if (nLus == 0 || !(milliemes >= Limites::min() && milliemes <= Limites::max())) return false;
    champ = CPourcentage::DepuisMilliemes(static_cast<float>(valeur), static_cast<int32_t>(milliemes));
    return true;
}

bool STFormePourcentage::bLit(std::string_view texte, float& champ) const {
    CPourcentage lu;
    if (!bLit(texte, lu)) return false;
    champ = lu;
    return true;
}

/// Single precision holds the thousandths at the ends of 32 bits only roughly: a value read as one of them may round
/// past it, and is written as the end itself.
TexteAttribut STFormePourcentage::Texte(float valeur, std::string& tampon, bool bStrict) const {
    constexpr double kMilliemes = 1000;
    return sTexteMilliemes(nTronque<int32_t>(std::round(static_cast<double>(valeur) * kMilliemes)), bStrict, tampon);
}

TexteAttribut STFormePourcentage::Texte(const CPourcentage& valeur, std::string& tampon, bool bStrict) const {
    if (const std::optional<int32_t> lus = valeur.nGetMilliemesLus()) return sTexteMilliemes(*lus, bStrict, tampon);
    return Texte(static_cast<float>(valeur), tampon, bStrict);
}

std::string_view sTexteMilliemes(int64_t milliemes, bool bStrict, std::string& tampon) {
    if (!bStrict) return sTexteEntier(milliemes, tampon);
    constexpr int64_t kParPourcent = 1000;
    const int64_t reste = milliemes % kParPourcent;
    std::string texte = milliemes < 0 && milliemes > -kParPourcent ? "-" : "";
    texte += std::to_string(milliemes / kParPourcent);
    if (reste != 0) {
        std::string decimales = std::to_string(std::abs(reste) + kParPourcent).substr(1);
        decimales.erase(decimales.find_last_not_of('0') + 1);
        texte.append(".").append(decimales);
    }
    return tampon = texte + '%';
}

}  // namespace zo
