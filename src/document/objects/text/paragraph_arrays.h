// document/objects/text/paragraph_arrays.h: the paragraphs of a story or of a range, as an array of docParagraphe.
#pragma once

#include "document/objects/binding.h"
#include "document/stories/block_index.h"
#include "document/stories/range.h"
#include "module/indexed_collection.h"

namespace zo {

/// Each table is an item too, after its own paragraphs. It lists once, and again only after its own deletions.
class CTableauVMDocument : public CCollectionIndexeeVM {
public:
    /// Without a story, it is empty.
    explicit CTableauVMDocument(IDocument* histoire) : m_liaison(histoire, nullptr) {}

    int64_t vnGetNombre() override;
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override;
    EStatutVM veSupprime(uint32_t position, const STAppel& appel) override;

private:
    virtual ListeBlocs vListe(CIndexBlocs& index) const { return index.Tous(); }

    TLiaison<ListeBlocs> m_liaison;
};

class CTableauVMParagraphesPlage final : public CTableauVMDocument {
public:
    explicit CTableauVMParagraphesPlage(Ref<CPlageDocument> plage)
        : CTableauVMDocument(plage ? plage->piGetHistoire() : nullptr), m_plage(std::move(plage)) {}

private:
    ListeBlocs vListe(CIndexBlocs& index) const override { return index.Dans(m_plage->Etendue()); }

    const Ref<CPlageDocument> m_plage;
};

}  // namespace zo
