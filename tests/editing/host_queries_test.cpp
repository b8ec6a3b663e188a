// tests/editing/host_queries_test.cpp: what the host's control asks of a document that is being edited.
#include "document/sections/section_doc.h"
#include "document/stories/header_commands.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "ooxml/wordml/sections/section.h"
#include "tests/document/support/block_commands.h"
#include "tests/editing/editing_fixture.h"

namespace zo::test {
namespace {

// Checks the answers a document gives its host while it is edited: how many sections the selection
// touches, which story is active, and its text as HTML. Each test builds its own small document
// from markup, moves the selection or switches the active story, then asks the document again. The
// header tests change the first-page setting through a section object while a header is active, so
// the active story has to follow without a second switch.
TEST(HostQueries, TheSelectionKnowsItsSections) {
    const Edited doc("<p><pPr><sectPr/></pPr>{one}</p><p>{two}</p><sectPr/>");
    // Each paragraph takes four positions, mark included, so the second section starts at 4. {0,
    // 4} ends on that boundary and still counts one section, {2, 3} crosses it, and {6, -4} runs
    // backwards from 6 to 2.
    const std::tuple<uint32_t, int32_t, uint32_t> cases[] = {{1, 0, 1}, {0, 4, 1}, {2, 3, 2}, {6, -4, 2}, {4, 0, 1}};
    for (const auto& [start, extent, sections] : cases) {
        doc.selection().SetPlage(start, extent);
        EXPECT_EQ(doc->pclGetSectionsSelection()->nGetNombre(), sections) << start << ", " << extent;
    }
}

// Editing a text box, the selection is in the section where the box stands, wherever the body's caret was left.
TEST(HostQueries, TheSelectionInATextBoxIsInTheBoxsSection) {
    const ReplacedServices keep;
    static std::vector<const CElementW_sectPr*> made;
    // The vector is static, so entries from an earlier run in the same process would otherwise
    // remain.
    made.clear();
    ServicesDocument().creeSection = [](CDocument&, CElementW_sectPr& section) -> Ref<IElementVM> {
        made.push_back(&section);
        return nullptr;
    };
    const Edited doc("<p><pPr><sectPr/></pPr>{one}</p>" + textBoxParagraph("{in}") + "<sectPr/>");
    const CElementW_sectPr* second = &doc.nth<CElementW_sectPr>(1);
    const IDocument& box = *doc->piGetPorteurDe(doc.nth<CElementW_txbxContent>());
    doc.selection().Place(1);
    ASSERT_TRUE(doc->ChangeHistoireActive(
        {EGenreHistoire::Corps, 4, -1, ECategorieHistoire::ZoneTexte, box.nGetIdentiteHistoire()}, 0));
    ASSERT_EQ(&doc->HistoireActive(), &box);
    EXPECT_EQ(doc->pclGetSectionsSelection()->nGetNombre(), 1u);
    // The hook ran once, for the box's section; the body caret left at 1 would have given the
    // first.
    EXPECT_EQ(made, std::vector{second});
}

TEST(HostQueries, TheActiveHeaderFollowsTheFirstPageSetting) {
    const Edited doc("<p>{body}</p><sectPr/>");
    CSectionDoc section(*doc, doc.nth<CElementW_sectPr>());
    section.SetPremierePageDistincte(true);
    TexteRicheDe(doc.header()).RemplaceTexte(u"usual", 0, 0, 0);
    ASSERT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::EntetePremiere, 0, 1}, 0));
    doc->piGetTexteRicheActif()->SaisitTexte(u"first");
    EXPECT_EQ(textOf(doc->HistoireActive()), "first\n");
    section.SetPremierePageDistincte(false);
    EXPECT_EQ(textOf(doc->HistoireActive()), "usual\n");
}

/// The header that the setting shows is made in the same step as the setting, and goes with it.
TEST(HostQueries, TheHeaderThatTheFirstPageSettingShowsIsMadeInItsStep) {
    const Edited doc("<p>{body}</p><sectPr/>");
    CSectionDoc section(*doc, doc.nth<CElementW_sectPr>());
    section.SetPremierePageDistincte(true);
    ASSERT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::EntetePremiere, 0, 1}, 0));
    ASSERT_EQ(ReferencesEntetesPieds(*doc).size(), 1u);
    // Counted after the first-page header exists, so the difference covers the setting alone.
    const size_t steps = doc.history().nGetNbAnnulations();
    section.SetPremierePageDistincte(false);
    EXPECT_EQ(ReferencesEntetesPieds(*doc).size(), 2u);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps + 1);
    doc.undo();
    EXPECT_TRUE(section.pclGetSection()->bPremierePageDifferente());
    EXPECT_EQ(ReferencesEntetesPieds(*doc).size(), 1u);
}

TEST(HostQueries, TheHtmlShowsWhatWasTyped) {
    const Edited doc;
    doc.type(u"a<b");
    // The match starts at the escaped sign, leaving the markup before it free to vary.
    EXPECT_NE(std::string_view(doc->sGetTexteHTML()).find("&lt;b</p>"), std::string_view::npos);
}

}  // namespace
}  // namespace zo::test
