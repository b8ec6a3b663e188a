// runtime/text/text_utils.cpp: searching, cutting and trimming plain texts.
#include "runtime/text/text_utils.h"

#include <algorithm>

#include "platform/unicode.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

// Searches, splits, joins, trims, compares and filters texts in UTF-16 and in 8 bits. Templates
// over a view hold the shared logic, and the public overloads pass their arguments to them.
// Replacement is a split followed by a join, and concatenation is a join with an empty separator.
// Functions that answer views allocate no characters: these views point into the caller's text,
// which must outlive them.
template <class Car>
using Vue = std::basic_string_view<Car>;

int32_t nPosition(size_t position) {
    return position == Vue<char>::npos ? -1 : static_cast<int32_t>(position);
}

template <class Car>
size_t nTrouve(Vue<Car> texte, Vue<Car> motif, size_t depuis = 0) {
    // The standard search finds an empty text everywhere. Taking it as absent keeps `Decoupe` from
    // looping forever on an empty separator, which would remove nothing at each turn.
    return motif.empty() ? texte.npos : texte.find(motif, depuis);
}

template <class Car>
bool bTrouveChamp(size_t n, Vue<Car> texte, Vue<Car> separateur, Vue<Car>& champ) {
    // Each turn drops one field and its separator: for field 1 of "a;b;c", "b;c" remains and "b"
    // is answered. `champ` is written only on success.
    for (; n > 0; --n) {
        const size_t fin = nTrouve(texte, separateur);
        if (fin == texte.npos) return false;
        texte.remove_prefix(fin + separateur.size());
    }
    // For the last field the search gives `npos`, and `substr` then takes all that is left.
    champ = texte.substr(0, nTrouve(texte, separateur));
    return true;
}

template <class Car>
std::vector<Vue<Car>> Decoupe(Vue<Car> texte, Vue<Car> separateur) {
    std::vector<Vue<Car>> champs;
    for (size_t fin; (fin = nTrouve(texte, separateur)) != texte.npos; texte.remove_prefix(fin + separateur.size())) {
        champs.push_back(texte.substr(0, fin));
    }
    // What follows the last separator is a field even when empty: "a;" gives "a" and "", and an
    // empty text gives one empty field.
    champs.push_back(texte);
    return champs;
}

template <class Car>
std::basic_string<Car> sJoint(std::span<const Vue<Car>> morceaux, Vue<Car> separateur) {
    size_t longueur = 0;
    // Counts one separator more than is written, so the reserved room is enough and the appends
    // below do not reallocate.
    for (const Vue<Car> morceau : morceaux) longueur += morceau.size() + separateur.size();
    std::basic_string<Car> texte;
    texte.reserve(longueur);
    for (size_t i = 0; i < morceaux.size(); ++i) {
        if (i > 0) texte += separateur;
        texte += morceaux[i];
    }
    return texte;
}

template <class Car>
std::basic_string<Car> sEnMinuscules(Vue<Car> texte) {
    std::basic_string<Car> minuscules(texte);
    for (Car& c : minuscules) c = cMinusculeASCII(c);
    return minuscules;
}

template <class Car>
size_t nCopieBornee(std::span<Car> tampon, Vue<Car> texte) {
    // Without this test, `size() - 1` would wrap round. An empty buffer receives nothing, not even
    // a terminator.
    if (tampon.empty()) return 0;
    const size_t n = texte.copy(tampon.data(), tampon.size() - 1);
    tampon[n] = Car{};
    return n;
}

/// Every letter counts from 10 upward, not only those up to "F"; any other character counts 0.
int nChiffreURL(char16_t c) {
    if (bEstLettreASCII(c)) return cMinusculeASCII(c) - u'a' + 10;
    return bEstChiffreASCII(c) ? c - u'0' : 0;
}

}  // namespace

int32_t nChercheTexte(std::u16string_view texte, std::u16string_view motif, size_t depuis) {
    return nPosition(nTrouve(texte, motif, depuis));
}

int32_t nChercheTexte(std::string_view texte, std::string_view motif, size_t depuis) {
    return nPosition(nTrouve(texte, motif, depuis));
}

bool bChercheChamp(size_t n, std::u16string_view texte, std::u16string_view separateur, std::u16string_view& champ) {
    return bTrouveChamp(n, texte, separateur, champ);
}

bool bChercheChamp(size_t n, std::string_view texte, std::string_view separateur, std::string_view& champ) {
    return bTrouveChamp(n, texte, separateur, champ);
}

std::vector<std::u16string_view> DecoupeChamps(std::u16string_view texte, std::u16string_view separateur) {
    return Decoupe(texte, separateur);
}

std::vector<std::string_view> DecoupeChamps(std::string_view texte, std::string_view separateur) {
    return Decoupe(texte, separateur);
}

std::u16string sRemplaceTout(std::u16string_view texte, std::u16string_view ancien, std::u16string_view nouveau) {
    // The inserted text is not searched again, so `nouveau` may contain `ancien`: "a" replaced by
    // "aa" turns "aba" into "aabaa". An empty `ancien` leaves the text as it is.
    return sJoint<char16_t>(Decoupe(texte, ancien), nouveau);
}

std::string sRemplaceTout(std::string_view texte, std::string_view ancien, std::string_view nouveau) {
    return sJoint<char>(Decoupe(texte, ancien), nouveau);
}

std::u16string sConcatene(std::initializer_list<std::u16string_view> textes) {
    return sJoint<char16_t>(textes, {});
}

std::string sConcatene(std::initializer_list<std::string_view> textes) {
    return sJoint<char>(textes, {});
}

std::u16string_view SansCaractereDebut(std::u16string_view texte, char16_t c) {
    // When the text holds nothing but `c`, the search gives `npos`, on which `substr` would throw;
    // the minimum turns it into an empty view.
    return texte.substr(std::min(texte.find_first_not_of(c), texte.size()));
}

std::string_view SansCaractereDebut(std::string_view texte, char c) {
    return texte.substr(std::min(texte.find_first_not_of(c), texte.size()));
}

std::u16string_view SansCaractereFin(std::u16string_view texte, char16_t c) {
    // When the text holds nothing but `c`, `npos + 1` wraps to 0 and the view is empty.
    return texte.substr(0, texte.find_last_not_of(c) + 1);
}

std::string_view SansCaractereFin(std::string_view texte, char c) {
    return texte.substr(0, texte.find_last_not_of(c) + 1);
}

std::u16string_view SansBlancs(std::u16string_view texte) {
    // Only U+0020 is trimmed here, whereas `SansEspaces` trims whatever `bEstEspace` accepts.
    return SansCaractereFin(SansCaractereDebut(texte, ' '), ' ');
}

std::string_view SansBlancs(std::string_view texte) {
    return SansCaractereFin(SansCaractereDebut(texte, ' '), ' ');
}

bool bEgalSansCasseASCII(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, {}, cMinusculeASCII<char16_t>, cMinusculeASCII<char16_t>);
}

bool bEgalSansCasseASCII(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, cMinusculeASCII<char>, cMinusculeASCII<char>);
}

bool bCommenceParSansCasseASCII(std::u16string_view texte, std::u16string_view debut) {
    // `substr` stops at the end of a short text, whose length then differs from that of `debut`:
    // the answer is false. An empty `debut` is always found.
    return bEgalSansCasseASCII(texte.substr(0, debut.size()), debut);
}

bool bCommenceParSansCasseASCII(std::string_view texte, std::string_view debut) {
    return bEgalSansCasseASCII(texte.substr(0, debut.size()), debut);
}

std::u16string sMinusculesASCII(std::u16string_view texte) {
    return sEnMinuscules(texte);
}

std::string sMinusculesASCII(std::string_view texte) {
    return sEnMinuscules(texte);
}

int32_t nDernierAntislash(std::u16string_view texte) {
    return nPosition(texte.rfind(u'\\'));
}

size_t nLongueurSchemaURI(std::u16string_view texte) {
    if (texte.empty() || !bEstLettreASCII(texte[0])) return 0;
    const auto fin = std::ranges::find_if_not(texte.substr(1), [](char16_t c) {
        return bEstLettreASCII(c) || bEstChiffreASCII(c) || c == u'+' || c == u'-' || c == u'.';
    });
    return fin != texte.end() && *fin == u':' ? static_cast<size_t>(fin - texte.begin()) : 0;
}

std::u16string_view SansEspaces(std::u16string_view texte) {
    while (!texte.empty() && bEstEspace(texte.front())) texte.remove_prefix(1);
    return SansEspacesFin(texte);
}

std::u16string_view SansEspacesFin(std::u16string_view texte) {
    while (!texte.empty() && bEstEspace(texte.back())) texte.remove_suffix(1);
    return texte;
}

void SupprimeEspacesFinW(std::u16string& texte) {
    texte.resize(SansEspacesFin(texte).size());
}

void SupprimeCaractereDebut(std::u16string& texte, char16_t c) {
    // When every character is `c`, `npos` as the count erases the whole text.
    texte.erase(0, texte.find_first_not_of(c));
}

void SupprimeCaractereFin(std::u16string& texte, char16_t c) {
    texte.resize(SansCaractereFin(texte, c).size());
}

size_t CopieChaineBornee(std::span<char16_t> tampon, std::u16string_view texte) {
    // A character that does not fit whole is left out whole.
    return nCopieBornee(tampon, tampon.empty() ? texte : DebutSansDemiPaire(texte, tampon.size() - 1));
}

size_t CopieChaineABornee(std::span<char> tampon, std::string_view texte) {
    return nCopieBornee(tampon, tampon.empty() ? texte : DebutSansSequenceCoupee(texte, tampon.size() - 1));
}

void CompleteZerosDate(std::u16string& chiffres) {
    // Zeros are added at the end, and a text longer than `kChiffresDate` is cut to it.
    chiffres.resize(STDateHeure::kChiffresDate, u'0');
}

size_t nDecodeURL(std::u16string_view texte, std::u16string& sortie) {
    constexpr std::u16string_view kEuroEncode = u"%26%238364%3B";
    std::u16string decode;
    while (!texte.empty()) {
        // This form must be tried before the single escapes, which would give the characters
        // "&#8364;" instead of one euro sign. The match is exact, so "%3b" in lower case does not
        // take this path.
        if (texte.starts_with(kEuroEncode)) {
            decode += u'€';
            texte.remove_prefix(kEuroEncode.size());
        } else if (texte.front() != u'%') {
            decode += texte.front() == u'+' ? u' ' : texte.front();
            texte.remove_prefix(1);
        } else {
            // Percent signs are skipped before either digit, so "%41", "%%41" and "%4%1" all give
            // 4 * 16 + 1 = 65, "A".
            const size_t fort = texte.find_first_not_of(u'%');
            const size_t faible = fort == texte.npos ? fort : texte.find_first_not_of(u'%', fort + 1);
            // An escape without its two digits ends the decoding, and the rest is dropped: "ab%4"
            // gives "ab".
            if (faible == texte.npos) break;
            // Each escape makes one code unit, with no joining of UTF-8 sequences: "%C3%A9" gives
            // U+00C3 and U+00A9.
            decode += static_cast<char16_t>(nChiffreURL(texte[fort]) * 16 + nChiffreURL(texte[faible]));
            texte.remove_prefix(faible + 1);
        }
    }
    // Written only at the end, so `texte` may be a view of `sortie`.
    sortie = std::move(decode);
    return sortie.size();
}

bool bTenuParXML(char16_t c) {
    if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
    // Surrogates pass this test; `nTenuParFichier` judges them first, since only a pair is a
    // character.
    return c != u'\uFFFE' && c != u'\uFFFF';
}

namespace {

/// How many code units the character at the start of `texte` takes when a file holds it; none when it does not.
size_t nTenuParFichier(std::u16string_view texte) {
    // The caller must pass at least one code unit.
    const char16_t c = texte.front();
    if (bEstSubstitutHaut(c)) return texte.size() > 1 && bEstSubstitutBas(texte[1]) ? 2 : 0;
    return bEstSubstitutBas(c) || !bTenuParXML(c) ? 0 : 1;
}

}  // namespace

std::u16string sTenuParFichier(std::u16string_view texte) {
    texte = JusquAuNul(texte);
    std::u16string tenu;
    tenu.reserve(texte.size());
    for (size_t i = 0; i < texte.size();) {
        const size_t n = nTenuParFichier(texte.substr(i));
        tenu.append(texte.substr(i, n));
        // A refused unit is skipped alone, so the loop advances and the next unit is judged by
        // itself: a lone high surrogate before "a" goes, and "a" stays.
        i += std::max<size_t>(n, 1);
    }
    return tenu;
}

bool bTenuParFichier(std::u16string_view texte) {
    for (size_t i = 0; i < texte.size();) {
        const size_t n = texte[i] == u'\0' ? 0 : nTenuParFichier(texte.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool bEstRTF(std::string_view texte) {
    // The signature must open the text, without leading blanks. The second form has no version
    // number, a group following the keyword directly.
    return bCommenceParSansCasseASCII(texte, "{\\rtf1") || bCommenceParSansCasseASCII(texte, "{\\rtf{");
}

bool bEstRTF(std::u16string_view texte) {
    return bCommenceParSansCasseASCII(texte, u"{\\rtf1") || bCommenceParSansCasseASCII(texte, u"{\\rtf{");
}

}  // namespace zo
