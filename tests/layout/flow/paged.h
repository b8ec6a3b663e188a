// tests/layout/flow/paged.h: lays a small document out with fixed metrics, and tells what its pages show.
//
// Characters are 10 px wide. Lines are 20 px high, with their baseline at 16. The body is 205 px by 105, and lies 40 px
// from each edge of the page. A pixel is 15 twips.
#pragma once

#include <gtest/gtest.h>

#include "document/layout/flow/paginator.h"
#include "document/layout/text/font_cache.h"
#include "tests/ooxml/support/story_fixture.h"
#include "tests/support/recording_painter.h"

namespace zo::test {

/// The section of such pages, with more properties.
std::string section(std::string_view more = "");
/// A paragraph in the short notation.
std::string para(std::string_view content, std::string_view properties = "");
/// That many paragraphs, which hold "l0", "l1" and so on.
std::string lines(int count);
std::string field(std::string_view instruction, std::string_view result);
/// A run with a drawing. `anchor` is empty for one in the line; `graphic` is empty for a picture.
std::string drawing(CSizeF size, std::string_view anchor = "", std::string_view graphic = "");
std::string anchorAt(CPointF offset, std::string_view wrap, std::string_view from = "margin");
std::string rounded(const CRectF& rectangle);

class Paged : IChampsMiseEnPage {
public:
    using Parts = std::function<void(Docx&)>;

    /// Without a section of its own, the body is given the usual one. List 1 is decimal, with a hanging indent of 40.
    explicit Paged(std::string body, const Parts& parts = nullptr, STReglagesMiseEnPage settings = {});

    /// Each word of a page as "word@x,baseline", from the top left corner of the usual body.
    std::string shown(size_t page = 0) const { return shown(pages.at(page)); }
    static std::string shown(const STPageMiseEnPage& page);
    /// The words alone, with "/" between lines and "|" between pages.
    std::string words() const;
    /// The boxes of a kind in a page's body, at any depth.
    std::vector<CBoite*> boxes(EGenreBoite kind, size_t page = 0) const;
    /// Their rectangles, as "x,y wxh" joined by "; ".
    std::string places(EGenreBoite kind, size_t page = 0) const;
    /// The outer rectangles of the containers of a role.
    std::string places(ERoleConteneur role, size_t page = 0) const;

    CPaginateur paginator();

    Story story;
    CCachePolices fonts{Cree<RecordingPainter>()};
    STReglagesMiseEnPage settings;
    std::vector<STPageMiseEnPage> pages;

private:
    STInstructionLue LitInstruction(std::u16string_view instruction) override;
    std::unique_ptr<CMemoire> CreeMemoire() override;
    std::optional<std::u16string> sResultatSurPage(std::u16string_view instruction, std::u16string_view language,
                                                   STPageDuChamp page, CMemoire& memory) override;
};

}  // namespace zo::test
