// tests/document/editing/new_runs_test.cpp: the properties that a run made by typing takes.
#include "document/editing/rich_text.h"
#include "tests/document/support/document_fixture.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

/// As a save writes them, for the run of the text.
std::string savedPropertiesOf(const Document& doc, const std::string& text) {
    const std::string xml = Saved(*doc->pclGetPaquet())["word/document.xml"];
    const size_t found = xml.find("<w:t>" + text + "</w:t>");
    if (found == std::string::npos) return "no text " + text + " in " + xml;
    const std::string before = xml.substr(0, found);
    // The nearest properties before the text are the run's own only if they open after the nearest
    // run does. Otherwise they belong to the paragraph mark or to an earlier run, and the answer
    // is empty.
    const size_t start = before.rfind("<w:rPr>"), run = before.rfind("<w:r>");
    return start == std::string::npos || start < run ? "" : before.substr(start);
}

TEST(NewRuns, TakeTheParagraphMarksPropertiesAsTheyAreStored) {
    const std::string themed =
        R"(<rFonts asciiTheme="majorHAnsi"/><color val="FBD4B4" themeColor="accent6" themeTint="66"/>)";
    // The paragraph holds no run, so the new one can take its properties only from the mark.
    const Document doc("<p><pPr><rPr>" + themed + "</rPr></pPr></p>");
    {
        const CVerrouEcritureDocument lock(doc);
        TexteRicheDe(doc).RemplaceTexte(u"x", 0, 0, 0);
    }
    // The theme attributes must stand beside the plain colour: a copy of resolved values alone
    // would lose them.
    EXPECT_EQ(savedPropertiesOf(doc, "x"), R"(<w:rPr><w:rFonts w:asciiTheme="majorHAnsi"/><w:color w:val="FBD4B4" )"
                                           R"(w:themeColor="accent6" w:themeTint="66"/></w:rPr>)");
}

}  // namespace
}  // namespace zo::test
