// document/formats/paragraph_numbering.h: which list a paragraph is in, at which level, and the command that moves it.
#pragma once

#include "document/formats/format_target.h"
#include "document/formats/label_command.h"
#include "document/undo/landmark.h"

namespace zo {

/// Levels count from 1; 0 is not numbered. Every operation takes the lock that it needs.
class CLienNumerotationParagraphe {
public:
    CLienNumerotationParagraphe() = default;
    CLienNumerotationParagraphe(IDocument& histoire, CElementW_p& paragraphe) : m_cible(&histoire, &paragraphe) {}

    const CCibleFormat& Cible() const { return m_cible; }
    /// Empty when the paragraph names no list: every number, -1 too, may name a list in a file.
    std::optional<int32_t> nGetNumerotation() const;
    int32_t nGetNiveau() const;

private:
    CCibleFormat m_cible;
};

class CCommandeNumerotationParagraphe final : public CCommandeEtiquette {
public:
    using Lien = CLienNumerotationParagraphe;

    /// A list or a level below 1, or one that does not exist, ends the numbering.
    CCommandeNumerotationParagraphe(const Lien& lien, std::optional<int32_t> id, int32_t niveau);

    /// In the same list.
    static Ref<CCommandeNumerotationParagraphe> PourNiveau(const Lien& lien, int32_t niveau) {
        return Cree<CCommandeNumerotationParagraphe>(lien, lien.nGetNumerotation(), niveau);
    }
    /// At the same level, or at the first.
    static Ref<CCommandeNumerotationParagraphe> PourNumerotation(const Lien& lien, int32_t id) {
        return Cree<CCommandeNumerotationParagraphe>(lien, id, std::max(lien.nGetNiveau(), 1));
    }

private:
    bool Applique() override;

    TRepere<CElementW_p> m_paragraphe;
    const std::optional<int32_t> m_nId;
    const int32_t m_nNiveau;
};

}  // namespace zo
