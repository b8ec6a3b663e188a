// platform/code_pages.cpp: the system's conversions between UTF-16 and the 8-bit code pages: UTF-8 and 1252 directly,
// the others by iconv.
#include "platform/code_pages.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/ascii_blocks.h"
#include "platform/unicode.h"

namespace zo {
namespace {

/// Bytes 0x80 to 0x9F of Windows-1252; every other byte is the code point of the same value.
constexpr std::u16string_view kPlage1252 =
    u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F"
    u"\x90‘’“”•–—˜™š›œ\x9DžŸ";
constexpr char32_t kDebutPlage1252 = 0x80;
static_assert(kPlage1252.size() == 32);

constexpr bool bDansPlage1252(char32_t c) {
    return c >= kDebutPlage1252 && c < kDebutPlage1252 + kPlage1252.size();
}

/// Reads the multi-byte sequence at `position`. An ill-formed one is consumed as far as it was valid.
char32_t cLitSequenceUTF8(std::string_view octets, size_t& position) {
    const auto tete = static_cast<uint8_t>(octets[position++]);
    if (tete < 0xC2 || tete > 0xF4) return kCaractereRemplacement;
    int suites = tete < 0xE0 ? 1 : tete < 0xF0 ? 2 : 3;
    // The bounds of the second byte rule out overlong forms, surrogates and values beyond Unicode.
    uint8_t min = tete == 0xE0 ? 0xA0 : tete == 0xF0 ? 0x90 : 0x80;
    uint8_t max = tete == 0xED ? 0x9F : tete == 0xF4 ? 0x8F : 0xBF;
    char32_t c = tete & (0x3Fu >> suites);
    for (; suites > 0; --suites, ++position, min = 0x80, max = 0xBF) {
        if (position == octets.size()) return kCaractereRemplacement;
        const auto suite = static_cast<uint8_t>(octets[position]);
        if (suite < min || suite > max) return kCaractereRemplacement;
        c = (c << 6) | (suite & 0x3Fu);
    }
    return c;
}

std::string sNomIconv(uint32_t pageCode) {
    constexpr uint32_t kBaseISO8859 = 28590;
    if (pageCode > kBaseISO8859 && pageCode <= kBaseISO8859 + 15) {
        return "ISO-8859-" + std::to_string(pageCode - kBaseISO8859);
    }
    // The EBCDIC pages from 20000 on are the IBM pages of the number above 20000.
    constexpr std::array kPagesIBM = {20273u, 20277u, 20278u, 20280u, 20284u, 20285u, 20290u, 20297u,
                                      20420u, 20423u, 20424u, 20871u, 20880u, 20905u, 21025u};
    if (std::ranges::find(kPagesIBM, pageCode) != kPagesIBM.end()) return "IBM" + std::to_string(pageCode - 20000);
    // The pages that the system knows by another name than their number.
    switch (pageCode) {
        case 708: return "ASMO-708";
        case 10000: return "MACINTOSH";
        case 10017: return "MACUKRAINIAN";
        case 10029: return "MAC-CENTRALEUROPE";
        case 10079: return "MAC-IS";
        case 20127: return "US-ASCII";
        case 20866: return "KOI8-R";
        case 20932: return "EUC-JP";
        case 20936: return "GB2312";
        case 21866: return "KOI8-U";
        case 38598: return "ISO-8859-8";
        case 50220: return "ISO-2022-JP";
        case 50225: return "ISO-2022-KR";
        case 50227: return "ISO-2022-CN";
        case 50229: return "ISO-2022-CN-EXT";
        case 51932: return "EUC-JP";
        case 51936: return "EUC-CN";
        case 51949: return "EUC-KR";
        case 54936: return "GB18030";
        case 65000: return "UTF-7";
        default: break;
    }
    // The others by their number, of three digits at least: page 37 is "CP037".
    std::string nom = std::to_string(pageCode);
    if (nom.size() < 3) nom.insert(0, 3 - nom.size(), '0');
    return "CP" + nom;
}

/// Whether the bytes of the page shift between sets, so that a byte is read in the set that the last shift chose: the
/// ISO-2022 pages, UTF-7, and the EBCDIC pages that mix single and double bytes between shift-out and shift-in.
bool bPageADecalages(const std::string& nom) {
    constexpr std::array<std::string_view, 10> kEBCDICMixtes = {"CP930",  "CP933",  "CP935",  "CP937",  "CP939",
                                                                "CP1364", "CP1371", "CP1388", "CP1390", "CP1399"};
    return nom.starts_with("ISO-2022") || nom == "UTF-7" ||
           std::ranges::find(kEBCDICMixtes, nom) != kEBCDICMixtes.end();
}

/// One iconv conversion.
class CConvertisseur {
public:
    CConvertisseur(const std::string& vers, const std::string& depuis)
        : m_iconv(iconv_open(vers.c_str(), depuis.c_str())) {}
    CConvertisseur(const CConvertisseur&) = delete;
    CConvertisseur& operator=(const CConvertisseur&) = delete;
    ~CConvertisseur() {
        if (bEstOuvert()) iconv_close(m_iconv);
    }

    bool bEstOuvert() const { return m_iconv != reinterpret_cast<iconv_t>(-1); }

    /// Each unit of `tailleUnite` bytes that cannot be converted is written as `substitut`, and so is a character that
    /// the end cuts short, whatever number of its bytes are there. Before the substitute the conversion returns to its
    /// first state, which writes out what a page that composes accents holds back and leaves the output's shifted set;
    /// not when `bGardeEtatEntree`, for an input whose shifts say in which set the bytes after the bad one are read.
    std::string sConvertit(std::string_view entree, size_t tailleUnite, std::string_view substitut,
                           bool bGardeEtatEntree = false) {
        std::string sortie;
        if (!bEstOuvert()) return sortie;
        char* source = const_cast<char*>(entree.data());
        size_t reste = entree.size();
        while (reste > 0) {
            if (bAvance(&source, &reste, sortie)) continue;
            const bool bCoupe = errno == EINVAL;
            if (!bGardeEtatEntree) bAvance(nullptr, nullptr, sortie);
            sortie += substitut;
            // Some converters have already passed what they refuse, and that may have been the end.
            const size_t nPasses = bCoupe ? reste : std::min(tailleUnite, reste);
            source += nPasses;
            reste -= nPasses;
        }
        bAvance(nullptr, nullptr, sortie);  // pages that compose accents hold their last character back
        return sortie;
    }

private:
    /// Converts one buffer's worth; false when it stopped at something that it cannot convert.
    bool bAvance(char** source, size_t* reste, std::string& sortie) {
        std::array<char, 1024> tampon;
        char* fin = tampon.data();
        size_t libre = tampon.size();
        const bool bConverti = iconv(m_iconv, source, reste, &fin, &libre) != static_cast<size_t>(-1) || errno == E2BIG;
        sortie.append(tampon.data(), fin);
        return bConverti;
    }

    iconv_t m_iconv;
};

}  // namespace

std::string sVersUTF8(std::u16string_view texte) {
    std::string octets;
    octets.reserve(texte.size());
    for (size_t i = 0; i < texte.size();) {
        // A run of ASCII, which most texts are made of, is copied whole.
        const std::u16string_view ascii = texte.substr(i, nUnitesASCII(texte.substr(i)));
        const size_t place = octets.size();
        octets.resize(place + ascii.size());
        CopieUnitesASCII(ascii, octets.data() + place);
        i += ascii.size();
        if (i == texte.size()) break;
        const char32_t c = cLitPointCode(texte, i);
        AjoutePointCode(octets, bEstSubstitut(c) ? kCaractereRemplacement : c);
    }
    return octets;
}

std::u16string sDepuisUTF8(std::string_view octets) {
    std::u16string texte;
    texte.reserve(octets.size());
    for (size_t i = 0; i < octets.size();) {
        // A run of ASCII is copied whole; the room reserved is never exceeded.
        const std::string_view ascii = octets.substr(i, nOctetsASCII(octets.substr(i)));
        const size_t place = texte.size();
        texte.resize(place + ascii.size());
        CopieOctetsASCII(ascii, texte.data() + place);
        i += ascii.size();
        if (i < octets.size()) AjoutePointCode(texte, cLitSequenceUTF8(octets, i));
    }
    return texte;
}

std::string sVers1252(std::u16string_view texte) {
    std::string octets;
    octets.reserve(texte.size());
    for (size_t i = 0; i < texte.size();) {
        const char32_t c = cLitPointCode(texte, i);
        if (c <= 0xFF && !bDansPlage1252(c)) {
            octets += static_cast<char>(c);
            continue;
        }
        const auto trouve = std::find(kPlage1252.begin(), kPlage1252.end(), c);
        octets += trouve == kPlage1252.end() ? '?' : static_cast<char>(kDebutPlage1252 + (trouve - kPlage1252.begin()));
    }
    return octets;
}

std::u16string sDepuis1252(std::string_view octets) {
    std::u16string texte(octets.size(), u'\0');
    std::transform(octets.begin(), octets.end(), texte.begin(), [](uint8_t octet) {
        return bDansPlage1252(octet) ? kPlage1252[octet - kDebutPlage1252] : char16_t{octet};
    });
    return texte;
}

bool bPageSystemeConnue(uint32_t pageCode) {
    if (pageCode == kPageCodeUTF8 || pageCode == kPageCode1252 || pageCode == kPageCodeSysteme) return true;
    return CConvertisseur("UTF-8", sNomIconv(pageCode)).bEstOuvert();
}

std::string sVersPageSysteme(std::u16string_view texte, uint32_t pageCode) {
    if (pageCode == kPageCodeUTF8) return sVersUTF8(texte);
    if (pageCode == kPageCode1252 || pageCode == kPageCodeSysteme) return sVers1252(texte);
    std::u32string points;
    for (size_t i = 0; i < texte.size();) points += cLitPointCode(texte, i);
    const std::string_view entree(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(char32_t));
    return CConvertisseur(sNomIconv(pageCode), "UTF-32LE").sConvertit(entree, sizeof(char32_t), "?");
}

std::u16string sDepuisPageSysteme(std::string_view octets, uint32_t pageCode) {
    if (pageCode == kPageCodeUTF8) return sDepuisUTF8(octets);
    if (pageCode == kPageCode1252 || pageCode == kPageCodeSysteme) return sDepuis1252(octets);
    const std::string nom = sNomIconv(pageCode);
    return sDepuisUTF8(CConvertisseur("UTF-8", nom).sConvertit(octets, 1, "\uFFFD", bPageADecalages(nom)));
}

}  // namespace zo
