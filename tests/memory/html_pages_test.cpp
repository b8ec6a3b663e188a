// tests/memory/html_pages_test.cpp: memory that runs out in a document's HTML page gives the whole page or a shortage,
// never a page without its pictures, nor an empty one that reads as a success.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <set>
#include <string>

#include "document/html/html_export.h"
#include "document/layout_interface.h"
#include "document/objects/operations/exports.h"
#include "graphics/painting/painter_access.h"
#include "runtime/errors/error.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

/// A paragraph of text, and one with a picture, which the page carries inside it.
Document withPicture() {
    CXBuffer png;
    piGetImagePeripherique(*piCreePeripheriqueDessin({3, 2}, EGenrePeripherique::Image))->vbEncode({}, png, nullptr);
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
    // The page is written without the formatting marks, which are shown again however it ends.
    IMoteurMiseEnPage* const engine = doc->pclGetMoteurMiseEnPage();
    ASSERT_TRUE(engine);
    engine->vSetMarquesVisibles(true);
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
            EXPECT_TRUE(engine->vGetMarquesVisibles()) << allowed;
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

/// The names in a folder.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Memory that runs out from one allocation on, as when the export's own cleanup runs short too, and each allocation
// refused alone: a failed export leaves nothing of its own, neither the page, nor a file beside it, nor the picture
// folder that it made, and keeps one that was there.
TEST(HtmlPages, AFileExportThatRunsShortRemovesOnlyThePictureFolderThatItMade) {
    const Document doc = withPicture();
    for (const bool folderWasThere : {false, true}) {
        const TemporaryFolder folder;
        const std::u16string page = (folder / "page.htm").u16string();
        bool failed = false;
        const auto prepare = [&] {
            for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
                std::filesystem::remove_all(entry.path());
            if (folderWasThere) std::filesystem::create_directory(folder / "page");
            failed = false;
        };
        const auto run = [&] {
            try {
                CXError error;
                failed = !ExporteHTMLFichier(*doc, page, kHTMLImagesEnFichiers, error);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        };
        const auto check = [&](size_t allowed) {
            if (!failed) return;
            EXPECT_EQ(namesIn(folder.path()), folderWasThere ? std::set<std::string>{"page"} : std::set<std::string>{})
                << allowed;
            if (folderWasThere) {
                EXPECT_TRUE(std::filesystem::is_empty(folder / "page")) << allowed;
            }
        };
        EXPECT_GT(failEachAllocationInTurn(prepare, run, check), 0u);
        EXPECT_GT(failOneAllocationInTurn(prepare, run, check), 0u);
    }
}

// A page exported to memory finds its pictures in a folder of the temporary one, which a failed export leaves as it
// was, however memory runs out.
TEST(HtmlPages, AnExportToMemoryThatRunsShortLeavesNothingInTheTemporaryFolder) {
    const Document doc = withPicture();
    const SystemTemporaryFolder temporary;
    bool failed = false;
    const auto prepare = [&] {
        temporary.empty();
        failed = false;
    };
    const auto run = [&] {
        try {
            CFluxMemoire page;
            CXError error;
            failed = !ExporteHTMLFlux(*doc, page, kHTMLImagesEnFichiers, error);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    const auto check = [&](size_t allowed) {
        EXPECT_EQ(temporary.contents(), failed ? "" : "a folder of Image1\n") << allowed;
    };
    prepare();
    run();
    ASSERT_FALSE(failed);
    check(0);
    EXPECT_GT(failEachAllocationInTurn(prepare, run, check), 0u);
    EXPECT_GT(failOneAllocationInTurn(prepare, run, check), 0u);
}

}  // namespace
}  // namespace zo::test
