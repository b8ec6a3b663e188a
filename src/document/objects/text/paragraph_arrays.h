// document/objects/text/paragraph_arrays.h: the paragraphs of a story or of a range, as an array of docParagraphe.
#pragma once

#include "document/objects/binding.h"
#include "document/stories/block_index.h"
#include "document/stories/range.h"
#include "module/indexed_collection.h"

namespace zo {

/// Each table is an item too, after its own paragraphs. It lists again only once a paragraph or a table has come or
/// gone, however that happened, so that it costs nothing to keep while the text is edited.
class CTableauVMDocument : public CCollectionIndexeeVM {
public:
    /// Without a story, it is empty.
    explicit CTableauVMDocument(IDocument* histoire) : m_liaison(histoire, {}) {}

    int64_t vnGetNombre() override;
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override;
    EStatutVM veSupprime(uint32_t position, const STAppel& appel) override;

private:
    /// What was listed, and of what.
    struct STListe {
        ListeBlocs blocs;
        uint64_t generationBlocs = 0;
        STEtendue etendue;
    };

    /// What the blocks are listed in; the whole story by default.
    virtual STEtendue vEtendue() const { return {}; }
    virtual ListeBlocs vListe(CIndexBlocs& index, STEtendue /*etendue*/) const { return index.Tous(); }
    /// Lists again when the blocks or the span have changed. The caller holds the story's lock.
    const std::vector<Poignee<CElementOOXML>>& Blocs(IDocument& histoire);

    TLiaison<STListe> m_liaison;
};

/// Those that a range touches, listed again when the range has moved as well.
class CTableauVMParagraphesPlage final : public CTableauVMDocument {
public:
    explicit CTableauVMParagraphesPlage(Ref<CPlageDocument> plage)
        : CTableauVMDocument(plage ? plage->piGetHistoire() : nullptr), m_plage(std::move(plage)) {}

private:
    STEtendue vEtendue() const override { return m_plage->Etendue(); }
    ListeBlocs vListe(CIndexBlocs& index, STEtendue etendue) const override { return index.Dans(etendue); }

    const Ref<CPlageDocument> m_plage;
};

}  // namespace zo
