// document/objects/text/named_fragment.h: the docFragment that stands for a bookmark.
#pragma once

#include <string>

#include "document/objects/text/fragment.h"

namespace zo {

/// Assigning another fragment to it moves the bookmark there, or creates it.
class CDocFragmentNommeVM final : public CDocFragmentVM {
public:
    CDocFragmentNommeVM(IDocument* document, std::u16string nom, Ref<CPlageDocument> plage)
        : CDocFragmentVM(std::move(plage)), m_document(document), m_sNom(std::move(nom)) {}

    /// Sets the bookmark over the range. Does nothing without one, for one in another document, or in a story that an
    /// edit has taken away.
    void AppliqueSignet() const;

    void vCopieDepuis(const CDocFragmentVM& source, const STAppel& appel) override;

private:
    const Poignee<IDocument> m_document;
    const std::u16string m_sNom;
};

}  // namespace zo
