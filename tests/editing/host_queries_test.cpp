// tests/editing/host_queries_test.cpp: what the host's control asks of a document that is being edited.
#include "document/sections/section_doc.h"
#include "document/stories/header_commands.h"
#include "ooxml/wordml/sections/section.h"
#include "tests/editing/editing_fixture.h"

namespace zo::test {
namespace {

TEST(HostQueries, TheSelectionKnowsItsSections) {
    const Edited doc("<p><pPr><sectPr/></pPr>{one}</p><p>{two}</p><sectPr/>");
    const std::tuple<uint32_t, int32_t, uint32_t> cases[] = {{1, 0, 1}, {0, 4, 1}, {2, 3, 2}, {6, -4, 2}, {4, 0, 1}};
    for (const auto& [start, extent, sections] : cases) {
        doc.selection().SetPlage(start, extent);
        EXPECT_EQ(doc->pclGetSectionsSelection()->nGetNombre(), sections) << start << ", " << extent;
    }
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
    EXPECT_NE(std::string_view(doc->sGetTexteHTML()).find("&lt;b</p>"), std::string_view::npos);
}

}  // namespace
}  // namespace zo::test
