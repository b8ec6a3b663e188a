// ooxml/wordml/sections/reference_types.h: the type of header or footer that is made for a kind of page.
#pragma once

#include "ooxml/wordml/sections/section_interface.h"

namespace zo {

constexpr bool bEstPremiere(EGenrePage page) {
    return page == EGenrePage::PremiereImpaire || page == EGenrePage::PremierePaire;
}

constexpr ETypeReference eTypeReferencePour(EGenrePage page) {
    if (bEstPremiere(page)) return ETypeReference::Premiere;
    return page == EGenrePage::Paire ? ETypeReference::Paire : ETypeReference::Defaut;
}

}  // namespace zo
