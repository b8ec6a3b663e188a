// runtime/text/language_tag.h: a language tag in the form that the host's Unicode component takes.
#pragma once

#include <algorithm>
#include <string>

#include "platform/code_pages.h"

namespace zo {

/// In UTF-8, with a tab for each hyphen.
inline std::string sEtiquetteLangueHote(std::u16string_view langue) {
    std::string etiquette = sVersUTF8(langue);
    std::ranges::replace(etiquette, '-', '\t');
    return etiquette;
}

}  // namespace zo
