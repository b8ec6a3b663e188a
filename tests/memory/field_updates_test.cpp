// tests/memory/field_updates_test.cpp: an update of fields that memory runs out in leaves steps that undo it whole.
#include <gtest/gtest.h>

#include "document/fields/field_results.h"
#include "document/fields/field_update.h"
#include "document/objects/operations/field_operations.h"
#include "document/services.h"
#include "document/undo/undo_manager.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

// Wraps `result` in the runs of a complex field: begin, instruction, separate, result, end. Both
// strings go in as they stand, so `instruction` must already be escaped for XML, as `R&amp;D` is
// further down, and `result` must be whole elements or the braces notation that can stand between
// runs.
std::string field(const std::string& instruction, const std::string& result) {
    return R"(<r><fldChar fldCharType="begin"/></r><r><rPr><i/></rPr><instrText>)" + instruction +
           R"(</instrText></r><r><fldChar fldCharType="separate"/></r>)" + result +
           R"(<r><fldChar fldCharType="end"/></r>)";
}

/// A field of each form and a table of contents, with the results that the notation gives. The paragraph of the table
/// has properties already, so that undoing its entries' style cannot pass for the removal of properties it made.
Document stale() {
    const ReplacedServices keep;
    // No update hook is set while the document is built, so that the outdated results written
    // below stay in it. The returned document is constructed before `keep` is destroyed.
    ServicesDocument().metAJourChamps = nullptr;
    const std::string runs = R"(<r><rPr><b/></rPr><t xml:space="preserve">12 </t></r><r><t>March</t></r>)";
    // The removal of the old texts goes round it.
    const std::string picture =
        R"(<r><drawing><wp:inline><wp:extent cx="9" cy="9"/><wp:docPr id="2" name="p"/><a:graphic><a:graphicData uri="u">)"
        R"(<pic:pic/></a:graphicData></a:graphic></wp:inline></drawing></r>)";
    // The first TITLE has its old result in two runs, "12 " in bold and "March" plain, against a
    // new title that also has two words. The others hold text with a tab, a tab alone, a simple
    // field, and text on both sides of a picture. The last one sits inside the heading.
    return Document(R"(<p><pPr><jc val="center"/></pPr>)" + field("TOC", "{old}") + "</p><p>" +
                        field("TITLE \\* MERGEFORMAT", runs) + field("TITLE", "{old}<r><tab/></r>") +
                        field("TITLE", "<r><tab/></r>") + R"(<fldSimple instr="TITLE">{old}</fldSimple>)" +
                        field("SUBJECT", "{gone}") + field("TITLE", "{a}" + picture + "{b}") +
                        R"(</p><p><pPr><pStyle val="H1"/></pPr>{One})" + field("TITLE", "{x}") + "</p>",
                    [](Docx& docx) {
                        // Gives the last paragraph a heading style, so that the table of contents
                        // has an entry to list.
                        docx.with(ETypeElement::PartieStyles,
                                  fromShort(R"(<style type="paragraph" styleId="H1"><name val="heading 1"/></style>)"));
                    });
}

TEST(ShortageInFields, AnUpdateLeavesStepsThatUndoItWhole) {
    std::optional<Document> doc;
    std::string before, after;
    // Locals go in reverse order, so the group closes while the write lock is still held, also
    // when an exception leaves the update.
    const auto update = [&] {
        const CVerrouEcritureDocument lock(*doc);
        const CPorteeGroupe group(*doc);
        nMetAJourChamps(*doc, ~0u, true);
    };
    const auto prepare = [&] {
        // Each run starts from a new document. The title is set before the text is read, so
        // `before` already includes whatever that changes.
        doc.emplace(stale());
        (*doc)->pclGetPaquet()->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"13 April"));
        before = doc->shown();
    };
    // One run with memory to spare shows that the update changes the text; otherwise the checks
    // below would pass on an update that does nothing.
    prepare();
    update();
    after = doc->shown();
    ASSERT_NE(after, before);

    const size_t refused = failEachAllocationInTurn(prepare, update, [&](size_t allowed) {
        CGestionnaireAnnulation& history = doc->history();
        EXPECT_LE(history.nGetNbAnnulations(), 1u) << allowed;
        const std::string now = doc->shown();
        // The text may be that of an update cut short, so it is not compared with `after`: what
        // counts is that one undo gives the old text and one redo gives `now` again.
        if (history.nGetNbAnnulations() == 1) {
            doc->undo();
            EXPECT_EQ(doc->shown(), before) << allowed << " allocations";
            doc->redo();
            EXPECT_EQ(doc->shown(), now) << allowed << " allocations";
        } else {
            // With no step recorded, a changed text could not be undone.
            EXPECT_EQ(now, before) << allowed << " allocations";
        }
    });
    EXPECT_GT(refused, 0u);
}

TEST(ShortageInFields, ATableOfContentsAndTheBookmarksThatItDropsAreOneStep) {
    // The first entry holds a field within the result of the TOC field; the second is plain text.
    const std::string entries = R"(<hyperlink anchor="_Toc1">)" + field("PAGEREF _Toc1", "{1}") +
                                R"(</hyperlink><hyperlink anchor="_Toc2">{2}</hyperlink>)";
    std::optional<Document> doc;
    std::string before;
    const auto prepare = [&] {
        doc.emplace("<p>" + field("TOC", entries) + R"(</p><p><pPr><pStyle val="H1"/></pPr>)" +
                        R"(<bookmarkStart id="1" name="_Toc1"/>{One}<bookmarkEnd id="1"/>)" +
                        R"(<bookmarkStart id="2" name="_Toc2"/><bookmarkEnd id="2"/></p>)" +
                        R"(<p><hyperlink anchor="_Toc2">{see}</hyperlink></p>)",
                    [](Docx& docx) {
                        docx.with(ETypeElement::PartieStyles,
                                  fromShort(R"(<style type="paragraph" styleId="H1"><name val="heading 1"/></style>)"));
                        // A note, which is read for the names that it gives, gives another.
                        docx.entry(
                            "word/footnotes.xml",
                            R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                                fromShort("<p>" + field("REF R&amp;D", "{1}") + "</p>") + "</w:footnotes>",
                            "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml");
                        docx.relate("word/document.xml", "footnotes", "footnotes.xml");
                    });
        before = doc->shown();
    };
    // No group is opened here, unlike in the test above, so the single step has to come from the
    // call itself.
    const auto update = [&] {
        CXError error;
        MetAJourTablesDesMatieres(*doc, std::nullopt, error);
    };
    prepare();
    update();
    const std::string after = doc->shown();
    // Searching for `name=` finds bookmarks only, not the `anchor=` of links. Just the old table
    // refers to `_Toc1`, so its bookmark goes with the old entries, while the last paragraph still
    // links to `_Toc2`.
    ASSERT_EQ(after.find(R"(name="_Toc1")"), after.npos) << after;
    ASSERT_NE(after.find(R"(name="_Toc2")"), after.npos) << "a link elsewhere names it";

    const size_t refused = failEachAllocationInTurn(prepare, update, [&](size_t allowed) {
        CGestionnaireAnnulation& history = doc->history();
        ASSERT_LE(history.nGetNbAnnulations(), 1u) << allowed;
        const std::string now = doc->shown();
        if (history.nGetNbAnnulations() == 0) {
            EXPECT_EQ(now, before) << allowed << " allocations";
            return;
        }
        // The text shown includes the bookmarks, so this one undo must bring back `_Toc1` together
        // with the old entries.
        doc->undo();
        EXPECT_EQ(doc->shown(), before) << allowed << " allocations";
        doc->redo();
        EXPECT_EQ(doc->shown(), now) << allowed << " allocations";
    });
    // Zero would mean that the update was never short of memory and the checks proved nothing.
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
