// document/objects/sections/header_objects.h: __docSectionEntete and docEntêtePiedDePage.
#pragma once

#include <variant>

#include "abi/vm_arguments.h"
#include "abi/vm_collections.h"
#include "document/objects/document_object.h"
#include "document/sections/section_doc.h"

namespace zo {

/// The story of one header or footer, which the language may use wherever a document's text is expected.
class CDocEntetePiedDePageVM final : public CObjetDocument<CDocEntetePiedDePageVM, ETypeModele::DocEntetePiedDePage,
                                                           std::monostate, IPorteurDocument> {
public:
    Ref<ICollectionVM> piGetParagraphes() const;

    IDocument* vpiGetDocument() override { return Ref(piGetHistoire()).pCede(); }
    void vReinitialise(const STAppel&) override {}
};

/// The headers of a section, or its footers. Every operation is an error without a section. Which of the two it shows
/// is its own: a copy takes the other's section alone.
class CDocSectionEnteteVM final
    : public CObjetDocument<CDocSectionEnteteVM, ETypeModele::DocSectionEntete, Ref<CSectionDoc>> {
public:
    explicit CDocSectionEnteteVM(bool bEntete = true) : m_bEntete(bEntete) {}

    /// Whether such pages show the previous section's; never true of the first section.
    bool bEstHerite(EGenrePage page, CXError& erreur) const;
    /// Removes the section's own, or gives it an empty one: the one that such pages show.
    void SetOption(EGenrePage page, bool bHerite, CXError& erreur);
    /// The one that such pages show. When there is none, it is created, which can be undone.
    Ref<CDocEntetePiedDePageVM> pclGetEntetePiedDePage(EGenrePage page, CXError& erreur) const;

    void vReinitialise(const STAppel&) override {}

private:
    CElementW_sectPr* pclExigeSection(CXError& erreur) const;

    const bool m_bEntete;
};

}  // namespace zo
