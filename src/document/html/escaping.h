// document/html/escaping.h: a document's texts, made safe for each place of a page. The results are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zo {

/// Controls other than blanks and line ends, and non-characters: what a page cannot hold.
bool bEstCaractereInterdit(char32_t c);
/// Without what a page cannot hold. A lone surrogate stays, for the conversion to UTF-8 to replace.
std::u16string sSansCaracteresInterdits(std::u16string_view texte);
/// For an attribute between double quotes, or the title.
std::string sEchappeAttribut(std::u16string_view texte);
/// For the content of a paragraph. It also keeps double spaces, and lets lines break before brackets. An "&" is
/// escaped too: left alone, a text "&lt;" would show as "<".
std::string sEchappeTexte(std::string_view texte);
/// Whether following this link would run something.
bool bEstLienScript(std::u16string_view cible);

}  // namespace zo
