// host/services/database/sql_names.cpp: a plain name is ASCII letters, digits and "_", and no keyword.
#include "host/services/database/sql_names.h"

#include <sqlite3.h>

#include <algorithm>

#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo::host {

// `sMinusculesASCII` lets the test look for small letters alone; a letter outside ASCII becomes
// UTF-8 bytes that are not plain.
bool SqlNames::vbExigeGuillemets(std::u16string_view name, EGenreNomSql) const {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; };
    const auto isPlain = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
    const std::string text = sMinusculesASCII(sVersUTF8(name));
    // The test for an empty name must precede `front`. "2nd" needs quotes for its first digit,
    // "order" as a keyword.
    return text.empty() || !isLetter(text.front()) || !std::ranges::all_of(text, isPlain) ||
           sqlite3_keyword_check(text.data(), static_cast<int>(text.size()));
}

}  // namespace zo::host
