// document/objects/text/named_fragment.cpp: from a fragment's range to its bookmark.
#include "document/objects/text/named_fragment.h"

#include "document/document.h"
#include "document/editing/rich_text.h"

namespace zo {

void CDocFragmentNommeVM::AppliqueSignet() const {
    IDocument* histoire = piGetHistoire();
    if (m_document && histoire && histoire->pclGetDocument() == m_document.get())
        TexteRicheDe(*m_document).PlaceSignet(m_sNom, *pclGetPlage());
}

void CDocFragmentNommeVM::vCopieDepuis(const CDocFragmentVM& source, const STAppel& appel) {
    CDocFragmentVM::vCopieDepuis(source, appel);
    AppliqueSignet();
}

}  // namespace zo
