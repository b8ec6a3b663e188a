// document/objects/text/element_arrays.h: the pieces of a range, of a paragraph or of a field, as arrays.
#pragma once

#include "document/objects/text/element.h"
#include "document/stories/range.h"
#include "module/indexed_collection.h"

namespace zo {

/// The docElément of a range, as it is at each call. A link or a field that lies wholly inside is one.
class CTableauVMElementsPlage final : public CCollectionIndexeeVM {
public:
    /// The range may be null.
    explicit CTableauVMElementsPlage(Ref<CPlageDocument> plage) : m_plage(std::move(plage)) {}

    int64_t vnGetNombre() override;
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override;
    /// Inserts a copy at the end of the range; refused for an element without content of its own, in a story that is
    /// gone, and past the story's last paragraph mark.
    EStatutVM veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) override;

private:
    const Ref<CPlageDocument> m_plage;
};

/// A docFragment for each element of a range that has characters in it, cut to the range. It lists once.
class CTableauVMFragmentsPlage final : public CCollectionIndexeeVM {
public:
    /// The range may be null.
    explicit CTableauVMFragmentsPlage(Ref<CPlageDocument> plage) : m_plage(std::move(plage)) {}

    int64_t vnGetNombre() override { return std::ssize(Morceaux()); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override;

private:
    const std::vector<Ref<CPlageDocument>>& Morceaux();

    const Ref<CPlageDocument> m_plage;
    std::optional<std::vector<Ref<CPlageDocument>>> m_morceaux;
};

/// A docElément for each of the spans that it was made with: those of a paragraph, or of a field's result.
class CTableauVMElementsParagraphe final : public CCollectionIndexeeVM {
public:
    /// To be made under the lock.
    CTableauVMElementsParagraphe(IDocument* histoire, std::span<const STFormatSegment> segments);

    int64_t vnGetNombre() override { return std::ssize(*m_liaison); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override;

private:
    TLiaison<std::vector<STPlaceElement>> m_liaison;
};

}  // namespace zo
