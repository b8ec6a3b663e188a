// document/objects/text/named_fragment.h: the docFragment that stands for a bookmark.
#pragma once

#include <string>

#include "document/objects/text/fragment.h"

namespace zo {

/// The range of `fragment` over which a bookmark of `document` can be set; else null, with the error: a fragment
/// without a story, or one of another document, or of a story that an edit has taken away, which has no place for a
/// mark.
Ref<CPlageDocument> pclPlagePourSignet(const CDocFragmentVM* fragment, CDocument* document, CXError& erreur);

/// Whether a bookmark may not have the name: one that the file keeps as an attribute, and that the list of bookmarks
/// shows one a line, holds no control character. With the error when it may not.
bool bNomSignetRefuse(std::u16string_view nom, CXError& erreur);

/// Why the rich text refused to add or move the bookmark `nom`: a mark has the name (`bNomPris`), or the change was
/// refused, as one asked for while the document's listeners hear of another is, or one into a removed text box.
void SignaleSignetRefuse(std::u16string_view nom, bool bNomPris, CXError& erreur);

/// Assigning another fragment to it moves the bookmark there, or creates it.
class CDocFragmentNommeVM final : public CDocFragmentVM {
public:
    CDocFragmentNommeVM(IDocument* document, std::u16string nom, Ref<CPlageDocument> plage)
        : CDocFragmentVM(std::move(plage)), m_document(document), m_sNom(std::move(nom)) {}

    /// A source without a range only takes it. A name that no bookmark may have, one whose range cannot hold the
    /// bookmark, or whose bookmark is refused (a mark that the document keeps as XML holds the name), leaves the error,
    /// the bookmark and this fragment as they were.
    void vCopieDepuis(const CDocFragmentVM& source, const STAppel& appel) override;

private:
    const Poignee<IDocument> m_document;
    const std::u16string m_sNom;
};

}  // namespace zo
