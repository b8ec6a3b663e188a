// document/html/escaping.cpp: entities, and the schemes that a link may not have.
#include "document/html/escaping.h"

#include <algorithm>

#include "platform/unicode.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Remplacement = std::pair<std::string_view, std::string_view>;

// One pass from left to right: at each position the first entry of the table that matches wins,
// and what it puts in is never read again, so the "&" of an inserted "&lt;" is not escaped in
// turn. No key may be empty, since its first byte is read.
std::string sRemplace(std::string_view texte, std::span<const Remplacement> remplacements) {
    std::string resultat;
    while (!texte.empty()) {
        const auto trouve = std::ranges::find_if(remplacements, [&](const Remplacement& r) {
            return texte.front() == r.first.front() && texte.starts_with(r.first);
        });
        // A byte that starts no key is copied alone, which carries longer UTF-8 sequences through
        // unchanged.
        const Remplacement suite =
            trouve != remplacements.end() ? *trouve : Remplacement(texte.substr(0, 1), texte.substr(0, 1));
        resultat += suite.second;
        texte.remove_prefix(suite.first.size());
    }
    return resultat;
}

}  // namespace

bool bEstCaractereInterdit(char32_t c) {
    const bool bBlanc = c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
    const bool bControle = (c < u' ' && !bBlanc) || (c >= 0x7F && c <= 0x9F);
    // The mask finds the last two code points of every plane: 0x1FFFF & 0xFFFE gives 0xFFFE.
    const bool bNonCaractere = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
    return bControle || bNonCaractere;
}

std::u16string sSansCaracteresInterdits(std::u16string_view texte) {
    std::u16string garde;
    garde.reserve(texte.size());
    for (size_t i = 0; i < texte.size();) {
        const size_t debut = i;
        // Reading moves `i` past the whole code point, so a surrogate pair is kept or dropped as
        // one.
        if (!bEstCaractereInterdit(cLitPointCode(texte, i))) garde += texte.substr(debut, i - debut);
    }
    return garde;
}

// The apostrophe stays as it is, so the value must stand between double quotes.
std::string sEchappeAttribut(std::u16string_view texte) {
    static constexpr Remplacement kEntites[] = {{"&", "&amp;"}, {"\"", "&quot;"}, {"<", "&lt;"}, {">", "&gt;"}};
    return sRemplace(sVersUTF8(sSansCaracteresInterdits(texte)), kEntites);
}

std::string sEchappeTexte(std::string_view texte) {
    // Three spaces become " &nbsp; ": the pair is taken first, then the one left over.
    static constexpr Remplacement kEntites[] = {
        {"  ", " &nbsp;"}, {"&", "&amp;"},  {">", "&gt;"},         {"<", "<wbr>&lt;"},
        {"[", "<wbr>["},   {"(", "<wbr>("}, {"\u2014", "&mdash;"}, {"\u2009", "&thinsp;"},
    };
    // A space alone matches no pair, and HTML could collapse it.
    return texte == " " ? "&nbsp;" : sRemplace(texte, kEntites);
}

bool bEstLienScript(std::u16string_view cible) {
    // The target as the page holds it, without what it cannot; a browser then passes over spaces and control
    // characters before it reads the scheme.
    std::u16string lu;
    // Dropped anywhere, not just in front: "java\nscript:" is compared as "javascript:".
    std::ranges::copy_if(sSansCaracteresInterdits(cible), std::back_inserter(lu), [](char16_t c) { return c > u' '; });
    return std::ranges::any_of(std::array{u"javascript:", u"vbscript:", u"data:"},
                               [&](const char16_t* schema) { return bCommenceParSansCasseASCII(lu, schema); });
}

}  // namespace zo
