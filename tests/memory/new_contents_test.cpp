// tests/memory/new_contents_test.cpp: a load, or the host's change of the content in place, that memory runs out for
// once it has let the former content go still tells that new content is there, so that the layout and the spelling
// start again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/document.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo {
namespace {

TEST(NewContents, AChangeOfContentThatLetTheFormerOneGoTellsOfTheNewOne) {
    // Plain text is typed into the new content once the document holds it; the fields of a package are updated then.
    const CXBuffer fields =
        test::Docx(R"(<w:p><w:fldSimple w:instr=" DATE \@ &quot;yyyy&quot; "><w:r><w:t>old</w:t></w:r>)"
                   R"(</w:fldSimple><w:fldSimple w:instr=" FILENAME "><w:r><w:t>name</w:t></w:r></w:fldSimple></w:p>)")
            .bytes();
    const auto load = [](CValeurVM source) {
        return [source](CDocument& document) {
            CXError error;
            document.bCharge(nullptr, source, u"", EModeOuverture::Lecture, 0, error);
        };
    };
    const struct {
        const char* what;
        std::function<void(CDocument&)> change;
    } changes[] = {
        {"a load of plain text", load(CValeurVM::Texte(u"no file has a name such as this one", ETypeVM::Texte))},
        {"a load of a package with fields", load(CValeurVM::BufferPartage(fields))},
        // The host's own new content, in the package that the document holds, empties the package before it makes
        // the parts of the new one.
        {"the host's new content in place",
         [](CDocument& document) {
             CXError error;
             document.bRemplaceContenu(*document.pclGetPaquet(), [&] { document.pclGetPaquet()->bNouveau(error); });
         }},
    };
    for (const auto& [what, change] : changes) {
        Ref<CDocument> document;
        int gone = 0, loaded = 0, refreshed = 0;
        std::vector<CAbonnement> listening;
        const auto prepare = [&] {
            listening.clear();
            document = pclCreeDocumentModele();
            CXError error;
            ASSERT_TRUE(document->bNouveau(error));
            gone = loaded = refreshed = 0;
            CCentreNotificationDocument& centre = document->Centre();
            listening.push_back(centre.suppression.Abonne([&] { ++gone; }));
            listening.push_back(centre.chargement.Abonne([&] { ++loaded; }));
            listening.push_back(centre.rafraichissement.Abonne([&] { ++refreshed; }));
        };
        const auto check = [&](size_t allowed) {
            if (gone == 0) return;
            EXPECT_EQ(loaded, 1) << what << ", " << allowed << " allocations";
            EXPECT_EQ(refreshed, 1) << what << ", " << allowed << " allocations";
        };
        const auto work = [&] { change(*document); };
        EXPECT_GT(test::failEachAllocationInTurn(prepare, work, check), 0u) << what;
    }
}

}  // namespace
}  // namespace zo
