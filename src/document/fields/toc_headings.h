// document/fields/toc_headings.h: the paragraphs that a table of contents lists.
#pragma once

#include "document/fields/toc_options.h"
#include "ooxml/wordml/body/paragraph.h"

namespace zo {

struct STEntreeTOC {
    Poignee<IParagrapheDocument> paragraphe;
    uint32_t debutTexte = 0;  ///< In the paragraph, past its label and the page breaks that open it.
    std::u16string libelle;   ///< With the tab or the space that follows it.
    std::u16string texte;
    int32_t niveau = 1;
};

/// In the order of the body. A style that has an outline level makes entries even when the options do not name it.
std::vector<STEntreeTOC> CollecteTitres(CPaquetDocx& paquet, const STOptionsTOC& options);

}  // namespace zo
