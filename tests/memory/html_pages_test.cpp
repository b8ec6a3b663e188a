// tests/memory/html_pages_test.cpp: memory that runs out in a document's HTML page gives the whole page or a shortage,
// never a page without its pictures, nor an empty one that reads as a success.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "document/html/html_export.h"
#include "document/objects/operations/exports.h"
#include "graphics/painting/painter_access.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

/// A paragraph of text, and one with a picture, which the page carries inside it.
Document withPicture() {
    CXBuffer png;
    piCreePeripheriqueDessin({3, 2}, EGenrePeripherique::Image)->vpiGetImage()->vbEncode({}, png, nullptr);
    return Document("<p/>", [&](Docx& docx) {
        docx = Docx(R"(<w:p><w:r><w:t>a picture:</w:t></w:r></w:p><w:p><w:r><w:drawing><wp:inline>)"
                    R"(<wp:extent cx="720000" cy="540000"/><a:graphic><a:graphicData )"
                    R"(uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic><pic:blipFill>)"
                    R"(<a:blip r:embed="p"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline>)"
                    R"(</w:drawing></w:r></w:p>)");
        docx.entry("word/media/p.png", EnTexte(png), "image/png")
            .relate("word/document.xml", "image", "media/p.png", "p");
    });
}

TEST(HtmlPages, AreWholeOrAShortage) {
    const Document doc = withPicture();
    CXError error;
    const CXBuffer whole = ExporteHTML(*doc, 0, error);
    ASSERT_FALSE(error.bEnErreur());
    ASSERT_NE(std::string(EnTexte(whole)).find("data:image/png;base64,"), std::string::npos);

    CXBuffer page;
    bool escaped = false;
    // Each refused alone, so that a part that is skipped for want of memory leaves no later failure to hide it.
    const size_t refused = failOneAllocationInTurn(
        [&] {
            error = CXError();
            page = {};
            escaped = false;
        },
        [&] {
            try {
                page = ExporteHTML(*doc, 0, error);
            } catch (const std::bad_alloc&) {
                escaped = true;
            }
        },
        [&](size_t allowed) {
            if (escaped) return;
            if (page.empty()) {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
            } else {
                EXPECT_FALSE(error.bEnErreur()) << allowed;
                EXPECT_TRUE(page == whole) << allowed << ": " << EnTexte(page);
            }
        });
    EXPECT_GT(refused, 0u);
}

TEST(HtmlPages, AFileExportThatRunsShortRemovesOnlyThePictureFolderThatItMade) {
    const Document doc = withPicture();
    for (const bool folderWasThere : {false, true}) {
        const TemporaryFolder folder;
        const std::u16string page = (folder / "page.htm").u16string();
        bool failed = false;
        failOneAllocationInTurn(
            [&] {
                std::filesystem::remove_all(folder / "page");
                std::filesystem::remove(folder / "page.htm");
                if (folderWasThere) std::filesystem::create_directory(folder / "page");
                failed = false;
            },
            [&] {
                try {
                    CXError error;
                    failed = !ExporteHTMLFichier(*doc, page, kHTMLImagesEnFichiers, error);
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
            },
            [&](size_t allowed) {
                if (!failed) return;
                EXPECT_FALSE(std::filesystem::exists(folder / "page.htm")) << allowed;
                EXPECT_EQ(std::filesystem::exists(folder / "page"), folderWasThere) << allowed;
                if (folderWasThere) {
                    EXPECT_TRUE(std::filesystem::is_empty(folder / "page")) << allowed;
                }
            });
    }
}

}  // namespace
}  // namespace zo::test
