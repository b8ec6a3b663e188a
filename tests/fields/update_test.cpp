// tests/fields/update_test.cpp: fields in a document, and its table of contents.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>

#include "document/editing/edit_options.h"
#include "document/editing/rich_text.h"
#include "document/fields/field_results.h"
#include "document/fields/field_update.h"
#include "document/layout/flow/layout_fields.h"
#include "document/objects/operations/field_operations.h"
#include "document/objects/text/field_search.h"
#include "document/services.h"
#include "document/undo/undo_manager.h"
#include "module/thread_flags.h"
#include "runtime/errors/error.h"
#include "runtime/errors/messages.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value.h"
#include "tests/document/support/block_commands.h"
#include "tests/document/support/document_fixture.h"
#include "tests/support/system_zone.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

std::string mark(const std::string& kind) {
    return "<r><fldChar fldCharType=\"" + kind + "\"/></r>";
}

/// Without a result, it has no separator either.
std::string field(const std::string& instruction, const std::string& result = "", const std::string& begin = "begin") {
    return mark(begin) + "<r><rPr><i/></rPr><instrText>" + instruction + "</instrText></r>" +
           (result.empty() ? "" : mark("separate") + result) + mark("end");
}

std::string simple(const std::string& instruction, const std::string& result) {
    return "<fldSimple instr=\"" + instruction + "\">" + result + "</fldSimple>";
}

const std::string kPageBreak = R"(<r><br type="page"/></r>)";

void setTitle(const Document& doc, std::u16string_view title) {
    doc->pclGetPaquet()->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(title));
}

uint32_t update(const Document& doc, uint32_t classes = ~0u) {
    const CVerrouEcritureDocument lock(doc);
    const CPorteeGroupe group(doc);
    return nMetAJourChamps(doc, classes, true);
}

void layOut(const Document& doc) {
    doc->pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend();
    doc->pclGetMoteurMiseEnPage()->vAttendFinTravaux();
}

std::string textNow(const Document& doc) {
    const CVerrouLectureDocument lock(doc);
    return textOf(doc);
}

size_t count(const std::string& text, const std::string& pattern) {
    const std::regex expression(pattern);
    return std::distance(std::sregex_iterator(text.begin(), text.end(), expression), {});
}

/// A complex field whose instruction is stored in those pieces; a piece that begins with a run is put as it stands.
std::string inPieces(const std::vector<std::string>& pieces, const std::string& result = "") {
    std::string field = mark("begin");
    for (const std::string& piece : pieces)
        field += piece.starts_with("<r>") ? piece : "<r><instrText>" + piece + "</instrText></r>";
    return field + (result.empty() ? "" : mark("separate") + result) + mark("end");
}

/// A document whose fields are still as the notation gives them.
Document stale(const std::string& notation, const std::function<void(Docx&)>& complete = nullptr) {
    const ReplacedServices keep;
    ServicesDocument().metAJourChamps = nullptr;
    return Document(notation, complete);
}

TEST(Fields, EachFormGetsItsResultAndUndoRestoresIt) {
    const std::string locked = R"(begin" fldLock="1)";
    const std::pair<std::string, const char*> cases[] = {
        {field("TITLE", "{old}{er}"), "New*"},
        {field("TITLE"), "New*"},
        {simple("TITLE", "{old}"), "New*"},
        {simple("TITLE", ""), "New*"},
        {field("SUBJECT", "{old}"), "*"},
        {field("title", "{old}") + field("TITLE \\* Hex", "{old}"), "old*old*"},
        {field("SUBJECT", "{old}", locked) + field("TITLE", "{old}"), "old*New*"},
        {field("TITLE", "{a}" + field("SUBJECT", "{b}", locked) + "{c}") + "{d}", "New*d"},
        // A locked field keeps all that it holds, the fields in its result too.
        {field("SUBJECT", "{a}" + field("TITLE", "{b}") + "{c}", locked), "ab*c*"},
        {field("REF x", "{a}" + simple("TITLE", "{b}") + "{c}"), "aNew*c*"},
        {field("TITLE", "{a}" + simple("AUTHOR", "{b}") + "{c}"), "New*"},
        {field("TITLE \\* MERGEFORMAT", "{a}" + field("SUBJECT", "{b}") + "{c}"), "New*"},
        {field("TITLE", "{Ne}" + field("SUBJECT", "{b}") + "{w}"), "New*"},
        {simple("TITLE", "{a}" + field("SUBJECT", "{b}") + "{c}"), "New*"},
        {simple("REF x", "{a}" + simple("TITLE", "{b}") + "{c}"), "aNew*c*"},
        {simple("TITLE", "{a}" + simple("AUTHOR", "{b}") + "{c}"), "New*"},
        {field("TITLE", "{Ne}<r><sym font=\"Symbol\" char=\"F041\"/></r>{w}"), "New*"},
        {field("TITLE \\* MERGEFORMAT", "{a}<r><sym font=\"Symbol\" char=\"F041\"/></r>{c}"), "New*"},
        {simple("TITLE", "{Ne}<r><sym font=\"Symbol\" char=\"F041\"/></r>{w}"), "New*"},
        {field("NUMPAGES", "{9}"), "9*"},
        {field("TITLE", "{12 March 2024}<r><tab/></r>"), "New**"},
        {field("TITLE", "<r><tab/></r>{old}<r><tab/></r>{er}<r><tab/></r>"), "*New**"},
        {field("TITLE", "{a}" + field("SUBJECT", "{b}")), "New**"},
        {simple("TITLE", "{12 March 2024}<r><tab/></r>"), "New**"},
        {simple("SUBJECT", "{old}<r><tab/></r>"), "**"},
        // The end of a paragraph between two texts is no part of the new result, even when they read as it.
        {field("TITLE \\* MERGEFORMAT", "{12 March}</p><p>{2024}"), "New*"},
        {field("TITLE", "{Ne}</p><p>{w}"), "New*"},
    };
    for (const auto& [content, expected] : cases) {
        const Document doc = stale("<p>" + content + "</p>");
        const std::string before = doc.shown();
        setTitle(doc, u"New");
        update(doc);
        EXPECT_EQ(textOf(doc), expected + std::string("\n")) << doc.shown();
        const std::string after = doc.shown();
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
        doc.redo();
        EXPECT_EQ(doc.shown(), after);
    }
}

TEST(Fields, AResultThatShowsAPageNumberOrADateBetweenItsTextsGoesWhole) {
    // Its texts read as the new result, but it shows more than they say.
    for (const std::string between : {"<r><pgNum/></r>", "<r><dayShort/></r>", "<r><yearLong/></r>"}) {
        const Document doc = stale("<p>" + field("TITLE", "{Ne}" + between + "{w}") + "</p>");
        setTitle(doc, u"New");
        update(doc);
        EXPECT_EQ(doc.shown().find(between.substr(3, between.size() - 7)), std::string::npos) << doc.shown();
        EXPECT_EQ(textOf(doc), "New*\n") << doc.shown();
    }
}

TEST(Fields, WhatTheUserPutBetweenTheTextsOfAResultStays) {
    const std::string picture =
        R"(<r><drawing><wp:inline><wp:extent cx="3600" cy="3600"/><wp:docPr id="2" name="picture"/><a:graphic>)"
        R"(<a:graphicData uri="u"><pic:pic><pic:blipFill><a:blip r:embed="p"/></pic:blipFill></pic:pic></a:graphicData>)"
        R"(</a:graphic></wp:inline></drawing></r>)";
    const std::string bookmark = R"(<bookmarkStart id="3" name="m"/><bookmarkEnd id="3"/>)";
    const std::string note = R"(<r><footnoteReference id="1"/></r>)";
    const std::string linked = R"(<hyperlink anchor="x">{N}</hyperlink>)";
    const std::string shapes[] = {
        // Their texts read as the new result, or the result merges formats, or a tab between them makes it go whole.
        field("TITLE", "{Ne}" + picture + "{w}"),
        field("TITLE", "{Ne}" + bookmark + "{w}"),
        field("TITLE \\* MERGEFORMAT", "{Ne}" + bookmark + "{w}"),
        field("TITLE \\* MERGEFORMAT", "{Ne}" + picture + "{w}"),
        field("TITLE", "{a}" + picture + "<r><tab/></r>" + bookmark + note + "{b}"),
        field("TITLE", "{a}<hyperlink anchor=\"x\">" + picture + "{b}</hyperlink>{c}"),
        simple("TITLE", "{a}" + picture + bookmark + "{b}"),
        field("TITLE", "{a}" + picture + "{b}" + picture + "{c}"),
        field("TITLE", "{a}" + linked + picture + "{c}"),
        field("TITLE", "{a}</p><p>" + picture + "{b}"),
    };
    for (const std::string& content : shapes) {
        const Document doc = stale("<p>" + content + "</p>");
        const std::string before = doc.shown();
        setTitle(doc, u"Old");
        update(doc);
        const std::string after = doc.shown();
        EXPECT_EQ(count(after, "<drawing>"), count(before, "<drawing>")) << before << "\n" << after;
        EXPECT_EQ(count(after, "<bookmark"), count(before, "<bookmark")) << before << "\n" << after;
        EXPECT_EQ(count(after, "<footnoteReference"), count(before, "<footnoteReference")) << after;
        EXPECT_EQ(count(after, "Old"), 1u) << after;
        EXPECT_EQ(count(after, "<t>[a-cNew]"), 0u) << after;
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
        doc.redo();
        EXPECT_EQ(doc.shown(), after);
    }
}

TEST(Fields, AResultTakesTheInstructionsFormatOrKeepsItsOwn) {
    const auto run = [](const std::string& property, const std::string& text) {
        return "<r><rPr><" + property + "/></rPr><t xml:space=\"preserve\">" + text + "</t></r>";
    };
    const std::string old = run("b", "12 ") + run("caps", "March") + run("strike", " 2024");
    const Document doc = stale("<p>" + field("TITLE \\* MERGEFORMAT", old) + field("TITLE", old) + "</p>");
    setTitle(doc, u"13 April 2025");
    EXPECT_EQ(update(doc), kChampAutre);
    EXPECT_EQ(count(doc.shown(),
                    "<b[^>]*></rPr><t[^>]*>13 </t>.*<caps[^>]*></rPr><t>April</t>.*<strike[^>]*></rPr><t[^>]*> 2025<"),
              1u);
    EXPECT_EQ(count(doc.shown(), "<i[^>]*></rPr><t>13 April 2025<"), 1u) << doc.shown();

    setTitle(doc, u"Soon");
    update(doc);
    EXPECT_EQ(textOf(doc), "Soon*Soon*\n");

    // Only the look is taken from the instruction: not its complex-script size, nor its language.
    const Document own = stale(R"(<p><r><fldChar fldCharType="begin"/></r><r><rPr><smallCaps/><u val="single" )"
                               R"(color="FF0000"/><sz val="28"/><szCs val="28"/><lang val="fr-FR"/></rPr>)"
                               R"(<instrText>TITLE</instrText></r>)" +
                               mark("separate") + "<r><t>old</t></r>" + mark("end") + "</p>");
    setTitle(own, u"New");
    update(own);
    const std::string shown = own.shown();
    const size_t result = shown.find(">New<");
    ASSERT_NE(result, std::string::npos) << shown;
    const std::string properties = shown.substr(0, result).substr(shown.rfind("<rPr>", result));
    for (const char* kept : {"<smallCaps", "color=\"FF0000\"", "<sz val=\"28\""})
        EXPECT_NE(properties.find(kept), std::string::npos) << kept << " in " << properties;
    for (const char* dropped : {"<szCs", "<lang"})
        EXPECT_EQ(properties.find(dropped), std::string::npos) << dropped << " in " << properties;
}

/// The run properties of the first run whose text is `text`, as a save writes them.
std::string savedPropertiesOf(const Document& doc, const std::string& text) {
    const std::string xml = Saved(*doc->pclGetPaquet())["word/document.xml"];
    const size_t found = xml.find("<w:t>" + text + "</w:t>");
    if (found == std::string::npos) return "no text " + text + " in " + xml;
    const size_t run = xml.rfind("<w:r>", found);
    const std::string before = xml.substr(run, found - run);
    // An empty element sets nothing, but is not what a run without properties writes.
    if (before.find("<w:rPr/>") != std::string::npos) return "<w:rPr/>";
    const size_t start = before.find("<w:rPr>"), end = before.find("</w:rPr>");
    return start == std::string::npos ? "" : before.substr(start, end + 8 - start);
}

TEST(Fields, AResultTakesTheStoredPropertiesOfItsInstruction) {
    const std::string themed =
        R"(<rFonts asciiTheme="majorHAnsi"/><color val="FBD4B4" themeColor="accent6" themeTint="66"/>)";
    const std::string expected = R"(<w:rPr><w:rFonts w:asciiTheme="majorHAnsi"/><w:color w:val="FBD4B4" )"
                                 R"(w:themeColor="accent6" w:themeTint="66"/></w:rPr>)";
    const std::string styled = R"(<pPr><pStyle val="Big"/></pPr>)";
    const struct {
        const char* source;
        std::string paragraph, instruction, result;
    } cases[] = {
        {"its own", "", "<rPr>" + themed + "</rPr>", expected},
        // The style is named and what it gives is copied, as it stands in the style.
        {"its style", "", R"(<rPr><rStyle val="Themed"/></rPr>)",
         R"(<w:rPr><w:rStyle w:val="Themed"/><w:rFonts w:asciiTheme="majorHAnsi"/><w:color w:val="FBD4B4" )"
         R"(w:themeColor="accent6" w:themeTint="66"/></w:rPr>)"},
        // Nothing defines a font: the default that the format answers is not written as if the run set it.
        {"none", "", "", ""},
        // The new run stands in the same paragraph, whose style gives it the same: nothing of it is its own.
        {"its paragraph's style", styled, "", ""},
        {"its own, in a paragraph with a style", styled, R"(<rPr><color val="FF0000"/></rPr>)",
         R"(<w:rPr><w:color w:val="FF0000"/></w:rPr>)"},
        // The default size that the instruction sets over its paragraph's style is its own too.
        {"its own default, in a paragraph with a style", styled, R"(<rPr><sz val="20"/></rPr>)",
         R"(<w:rPr><w:sz w:val="20"/></w:rPr>)"},
    };
    for (const auto& c : cases) {
        const Document doc = stale(
            "<p>" + c.paragraph + mark("begin") + "<r>" + c.instruction + "<instrText>TITLE</instrText></r>" +
                mark("separate") + "<r><t>old</t></r>" + mark("end") + "</p>",
            [&](Docx& docx) {
                docx.with(
                    ETypeElement::PartieStyles,
                    fromShort(R"(<style type="character" styleId="Themed"><rPr>)" + themed +
                              R"(</rPr></style><style type="paragraph" styleId="Big"><rPr><rFonts ascii="Arial"/>)"
                              R"(<color val="1F3864"/><sz val="32"/></rPr></style>)"));
            });
        setTitle(doc, u"New");
        update(doc);
        EXPECT_EQ(savedPropertiesOf(doc, "New"), c.result) << c.source;
    }
}

TEST(Fields, TabsAndBreaksOfAResultAreElementsOfItsRuns) {
    const std::string twoRuns = R"(<r><rPr><b/></rPr><t xml:space="preserve">12 </t></r><r><t>March</t></r>)";
    const std::pair<const char*, std::string> cases[] = {
        {"replacing a result", field("TITLE", "{old}")},
        {"a field without result", field("TITLE")},
        {"a simple field", simple("TITLE", "{old}")},
        {"a simple field without result", simple("TITLE", "")},
        {"merging formats", field("TITLE \\* MERGEFORMAT", twoRuns)},
        {"merging into one run", field("TITLE \\* MERGEFORMAT", "{old}")},
        {"a result that began with a tab", field("TITLE", "<r><tab/></r>{old}")},
    };
    for (const std::u16string_view text : {u"a\tb\ncd", u"\tab\r\ncd\t"}) {
        for (const auto& [what, content] : cases) {
            const Document doc = stale("<p>" + content + "</p>");
            const std::string before = doc.shown();
            setTitle(doc, text);
            update(doc);
            const std::string shown = textOf(doc), after = doc.shown();
            EXPECT_EQ(count(shown, "[\t\n]"), 1u) << what << ": " << after;
            const std::string xml = Saved(*doc->pclGetPaquet())["word/document.xml"];
            EXPECT_EQ(count(xml, "<w:t[^>]*>[^<]*[\t\n\r][^<]*</w:t>"), 0u) << what << ": " << xml;
            EXPECT_GE(count(xml, "<w:tab/>"), 1u) << what;
            EXPECT_EQ(count(xml, "<w:br/>"), 1u) << what;

            // Opened again, its fields are updated: the same title gives the same result, as does a second update.
            const Document again(Saved(*doc->pclGetPaquet()).bytes);
            EXPECT_EQ(textOf(again), shown) << what;
            const size_t steps = doc.history().nGetNbAnnulations();
            update(doc);
            EXPECT_EQ(textOf(doc), shown) << what;
            EXPECT_EQ(doc.history().nGetNbAnnulations(), steps) << what;

            doc.undo();
            EXPECT_EQ(doc.shown(), before) << what;
            doc.redo();
            EXPECT_EQ(doc.shown(), after) << what;
        }
    }

    // A result of a tab alone has no text to be found by.
    for (const std::string& content : {field("TITLE"), simple("TITLE", "")}) {
        const Document doc = stale("<p>" + content + "</p>");
        setTitle(doc, u"\t");
        update(doc);
        update(doc);
        const Saved saved(*doc->pclGetPaquet());
        EXPECT_EQ(count(saved["word/document.xml"], "<w:tab/>"), 1u) << content;
        const Document again(saved.bytes);
        EXPECT_EQ(count(Saved(*again->pclGetPaquet())["word/document.xml"], "<w:tab/>"), 1u) << content;
    }
}

TEST(Fields, AResultOfTabsAloneStaysBeforeTheNextOne) {
    // It may be the tab that followed a text, which an empty result took away.
    for (const std::string element : {"<tab/>", "<br/>"}) {
        const std::string run = "<r>" + element + "</r>";
        for (const std::string& content : {field("SUBJECT", "{old}" + run), simple("SUBJECT", "{old}" + run),
                                           field("SUBJECT", "<r><t>old</t>" + element + "</r>")}) {
            const Document doc = stale("<p>" + content + "</p>");
            update(doc);
            update(doc);
            const std::string shown = doc.shown();
            EXPECT_EQ(count(shown, "old"), 0u) << shown;
            EXPECT_EQ(count(shown, element), 1u) << shown;
        }
    }

    const struct {
        std::u16string_view next;
        size_t tabs;
        bool bText;
    } cases[] = {{u"\t\t", 2, false}, {u"abc", 1, true}, {u"", 1, false}, {u"abc\t", 1, true}};
    for (const std::string& content : {field("TITLE"), simple("TITLE", "")}) {
        for (const auto& c : cases) {
            const Document doc = stale("<p>" + content + "</p>");
            setTitle(doc, u"\t");
            update(doc);
            const std::string before = doc.shown();
            const size_t steps = doc.history().nGetNbAnnulations();
            setTitle(doc, c.next);
            update(doc);
            update(doc);
            const std::string shown = doc.shown();
            EXPECT_EQ(count(shown, "<tab/>"), c.tabs) << content << ": " << shown;
            EXPECT_EQ(count(shown, "abc"), c.bText ? 1u : 0u) << content << ": " << shown;
            if (shown == before) {
                EXPECT_EQ(doc.history().nGetNbAnnulations(), steps) << content;
                continue;
            }
            doc.undo();
            EXPECT_EQ(doc.shown(), before) << content;
        }
    }
}

TEST(Fields, AResultThatAlreadyShowsTheNewTextIsLeftAsItWas) {
    const std::string own = R"(<r><rPr><noProof/><szCs val="16"/></rPr><t>Same</t></r>)";
    const std::string split = R"(<r><rPr><b/></rPr><t>Sa</t></r><r><rPr><noProof/></rPr><t>me</t></r>)";
    const std::pair<const char*, std::string> cases[] = {
        {"a run of its own format", field("TITLE", own)},
        {"a text over two runs", field("TITLE", split)},
        {"a text over two runs, merging formats", field("TITLE \\* MERGEFORMAT", split)},
        {"before a tab", field("TITLE", own + "<r><tab/></r>")},
        {"a simple field", simple("TITLE", own)},
    };
    for (const auto& [what, content] : cases) {
        const Document doc = stale("<p>" + content + "</p>");
        const std::string before = doc.shown();
        const size_t steps = doc.history().nGetNbAnnulations();
        setTitle(doc, u"Same");
        EXPECT_EQ(update(doc), kChampAutre) << what;
        EXPECT_EQ(doc.shown(), before) << what;
        EXPECT_EQ(doc.history().nGetNbAnnulations(), steps) << what;
    }
}

TEST(Fields, AResultFollowsTheLastOfTwoSeparators) {
    // What stands between the two is left as it is, and each update finds the result it wrote.
    for (const std::string& result : {"{a}" + mark("separate") + "{b}", "{a}" + mark("separate"),
                                      "{a}" + field("SUBJECT", "{s}") + mark("separate") + "{b}"}) {
        const Document doc = stale("<p>" + field("TITLE", result) + "</p>");
        setTitle(doc, u"New");
        update(doc);
        const std::string once = doc.shown();
        EXPECT_EQ(count(once, "New"), 1u) << once;
        EXPECT_EQ(count(once, "\\{b\\}"), 0u) << once;
        EXPECT_EQ(count(once, "\\{a\\}"), 1u) << once;
        update(doc);
        EXPECT_EQ(doc.shown(), once);
    }
}

TEST(Fields, ASimpleFieldThatAComplexOneCrossesIsLeftAsItStands) {
    const std::string instruction = mark("begin") + "<r><instrText>SUBJECT</instrText></r>";
    const std::string crossing = instruction + mark("separate") + "{a}";
    // An instruction piece after the separator belongs to the complex field all the same.
    const std::string piece = "<r><instrText> \\* Upper</instrText></r>";
    for (const std::string& content :
         {simple("TITLE", crossing) + "{b}" + mark("end"), simple("TITLE", crossing),
          instruction + simple("TITLE", mark("separate") + "{a}") + "{b}" + mark("end"),
          simple("TITLE", crossing + piece) + "{b}" + mark("end"),
          instruction + simple("TITLE", mark("separate") + piece + "{a}") + "{b}" + mark("end"),
          instruction + mark("separate") + piece + simple("TITLE", "{a}" + mark("end")) + "{b}"}) {
        const Document doc = stale("<p>" + content + "</p>");
        const std::string before = doc.shown();
        setTitle(doc, u"New");
        update(doc);
        update(doc);
        EXPECT_EQ(doc.shown(), before);
    }
}

TEST(Fields, ALinkThatHeldOnlyOldResultGoesWithIt) {
    const std::string link = "<hyperlink anchor=\"b\">{b}</hyperlink>";
    const struct {
        const char* what;
        std::string content;
        size_t links;
    } cases[] = {
        // Each link that stays shows as a mark of its own.
        {"a simple field", simple("TITLE", "{a}" + link), 0},
        {"a complex field", field("TITLE", "{a}" + link), 0},
        {"formats merged", field("TITLE \\* MERGEFORMAT", "{a}" + link), 0},
        {"a link in a link", simple("TITLE", "{a}<hyperlink anchor=\"o\">" + link + "</hyperlink>"), 0},
        {"the new result's own link", simple("TITLE", link + "{c}"), 1},
        {"a link that holds more",
         field("TITLE", "{a}<hyperlink anchor=\"b\">{b}<bookmarkStart id=\"3\" name=\"m\"/></hyperlink>"), 1},
    };
    for (const auto& c : cases) {
        const Document doc = stale("<p>" + c.content + "</p>");
        const std::string before = doc.shown();
        setTitle(doc, u"New");
        update(doc);
        EXPECT_EQ(textOf(doc), "New" + std::string(c.links + 1, '*') + "\n") << c.what;
        EXPECT_EQ(count(doc.shown(), "<hyperlink"), c.links) << c.what << ": " << doc.shown();
        const std::string after = doc.shown();
        doc.undo();
        EXPECT_EQ(doc.shown(), before) << c.what;
        doc.redo();
        EXPECT_EQ(doc.shown(), after) << c.what;
    }
}

// A field's span takes in its end character: a range that meets only that character, or that stands empty before it,
// updates the field.
TEST(Fields, ARangeUpdatesThoseThatItMeets) {
    const struct {
        STEtendue range;
        const char* text;
    } cases[] = {
        {{4, 6}, "a*\nX*c*\n"},
        {{5, 6}, "a*\nX*c*\n"},
        {{7, 7}, "a*\nbb*X*\n"},
    };
    for (const auto& c : cases) {
        const Document doc =
            stale("<p>" + field("TITLE", "{a}") + "</p><p>" + field("TITLE", "{bb}") + field("TITLE", "{c}") + "</p>");
        setTitle(doc, u"X");
        const CVerrouEcritureDocument lock(doc);
        nMetAJourChampsPlage(doc, ~0u, c.range);
        EXPECT_EQ(textOf(doc), c.text) << c.range.debut << "-" << c.range.fin;
    }
}

TEST(Fields, ARangeFindsAFieldThatBeganInAnEarlierParagraph) {
    const Document doc = stale("<p>" + field("TITLE \\* MERGEFORMAT", "{a}</p><p>{bcd}") + "</p>");
    setTitle(doc, u"X");
    const CVerrouEcritureDocument lock(doc);
    EXPECT_EQ(nMetAJourChampsPlage(doc, ~0u, {3, 4}), kChampAutre);
}

TEST(Fields, ATextBoxIsUpdatedWithItsStoryButNotByARange) {
    const Document doc = stale(textBoxParagraph(field("TITLE", "{old}")));
    setTitle(doc, u"New");
    {
        const CVerrouEcritureDocument lock(doc);
        nMetAJourChampsPlage(doc, ~0u, {0, 100});
    }
    EXPECT_EQ(count(doc.shown(), R"(\{old\})"), 1u) << doc.shown();
    EXPECT_EQ(update(doc), kChampAutre);
    EXPECT_EQ(count(doc.shown(), "<t>New</t>"), 1u) << doc.shown();
}

TEST(Fields, PropertiesAndWhatStandsInForMissingOnes) {
    const Document doc("<p>" + field("AUTHOR") + field("FILENAME") + field("CREATEDATE \\@ yyyy") + "</p>");
    doc->pclGetPaquet()->SetPropriete(EProprieteDocument::Creation, CValeurVM::DateHeure(STDateHeure::De(2005, 6, 15)));
    update(doc);
    EXPECT_EQ(std::u16string(doc->sGetTexteBrut()),
              sFormateMessage(EMessage::ChampSansAuteur) + sFormateMessage(EMessage::ChampSansNomFichier) + u"2005");
    doc->pclGetPaquet()->SetPropriete(EProprieteDocument::DernierAuteur, CValeurVM::Texte(u"Ada"));
    update(doc);
    EXPECT_TRUE(textOf(doc).starts_with("Ada*")) << textOf(doc);
}

/// A day with no time of day is that day wherever the document is opened; a moment is shown in local time.
TEST(Fields, ADateOfTheDocumentIsADayOrAMomentAsItIsGiven) {
    const test::SystemZone behindUtc("<-05>5");
    const struct {
        const char* created;
        const char* shown;
    } cases[] = {
        {"2024-06-01", "2024-06-01 00:00"},
        {"2024-06-01T00:00:00Z", "2024-05-31 19:00"},
        {"2024-06-01T10:30:00+02:00", "2024-06-01 03:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.created);
        const Document doc("<p>" + field(R"(CREATEDATE \@ "yyyy-MM-dd HH:mm")") + "</p>", [&](Docx& docx) {
            docx.with(ETypeElement::PartieCore, std::string("<dcterms:created>") + c.created + "</dcterms:created>");
        });
        update(doc);
        EXPECT_EQ(textOf(doc), std::string(c.shown) + "*\n");
    }
}

TEST(Fields, LoadingUpdatesHeadersToo) {
    const Document doc(
        R"(<p><pPr><sectPr><headerReference type="default" r:id="h"/></sectPr></pPr></p><p/>)", [](Docx& docx) {
            docx.entry("word/header1.xml",
                       R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                           fromShort("<p>" + field("SUBJECT", "{old}") + "</p>") + "</w:hdr>",
                       "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
            docx.relate("word/document.xml", "header", "header1.xml", "h");
            docx.with(ETypeElement::PartieCore, "<dc:subject>New</dc:subject>");
        });
    EXPECT_EQ(textOf(doc.header()), "New*\n");
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
}

// Where the document gives a field no result of its own (a property without text, no author, no file's name), the
// result that the field stored is all there is of it: opening the document keeps it, in the document and in the file
// that a plain save writes, in either form of field and in a header too. An update that is asked for replaces it.
TEST(Fields, LoadingKeepsTheResultsThatTheDocumentGivesNoOtherFor) {
    const std::string fields = simple("TITLE", "{t}") + field("SUBJECT", "{s}") + simple("KEYWORDS \\* Upper", "{k}") +
                               field("COMMENTS", "{c}") + simple("AUTHOR", "{a}") + field("FILENAME", "{f}") +
                               simple("FILENAME \\p", "{p}");
    const auto open = [&](const std::string& core) {
        return Document(
            "<p><pPr><sectPr><headerReference type=\"default\" r:id=\"h\"/></sectPr></pPr>" + fields + "</p><p/>",
            [&](Docx& docx) {
                docx.entry("word/header1.xml",
                           R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                               fromShort("<p>" + simple("TITLE", "{h}") + "</p>") + "</w:hdr>",
                           "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
                docx.relate("word/document.xml", "header", "header1.xml", "h");
                if (!core.empty()) docx.with(ETypeElement::PartieCore, core);
            });
    };
    for (const std::string core : {"", "<dc:title/><dc:subject></dc:subject><dc:creator></dc:creator>"}) {
        SCOPED_TRACE(core);
        const Document doc = open(core);
        EXPECT_EQ(textOf(doc), "t*s*k*c*a*f*p*\n\n");
        EXPECT_EQ(textOf(doc.header()), "h*\n");
        const Saved saved(*doc->pclGetPaquet());
        for (const char* text : {">t<", ">s<", ">k<", ">c<", ">a<", ">f<", ">p<"})
            EXPECT_THAT(saved["word/document.xml"], testing::HasSubstr(text));
        EXPECT_THAT(saved["word/header1.xml"], testing::HasSubstr(">h<"));
        EXPECT_EQ(textOf(Document(saved.bytes)), "t*s*k*c*a*f*p*\n\n");

        update(doc);
        const std::u16string author(sFormateMessage(EMessage::ChampSansAuteur)),
            file(sFormateMessage(EMessage::ChampSansNomFichier));
        EXPECT_EQ(std::u16string(doc->sGetTexteBrut()).find(author + file + file), 0u) << textOf(doc);
    }
    // A property that the document gives replaces the stored result.
    const Document titled = open("<dc:title>Big</dc:title><dc:creator>Ada</dc:creator>");
    EXPECT_EQ(textOf(titled), "Big*s*k*c*Ada*f*p*\n\n");
    EXPECT_EQ(textOf(titled.header()), "Big*\n");
}

// The refresh that follows a load gives a result its new text in the format that the file gives the old one, what the
// instruction's format would leave out (the spelling's mark, the complex-script size) included; an update that is
// asked for takes the instruction's, as the merge format is not given.
TEST(Fields, LoadingKeepsTheFormatOfEachResult) {
    const std::string own = R"(<r><rPr><b/><noProof/><szCs val="22"/></rPr><t>old</t></r>)";
    const std::string expected = R"(<w:rPr><w:b w:val="1"/><w:noProof w:val="1"/><w:szCs w:val="22"/></w:rPr>)";
    for (const std::string& content :
         {field(R"(DATE \@ "'New'")", own), field("TITLE", own), simple("TITLE", own), field("TITLE", own + own)}) {
        SCOPED_TRACE(content);
        const Document doc("<p>" + content + "</p>",
                           [](Docx& docx) { docx.with(ETypeElement::PartieCore, "<dc:title>New</dc:title>"); });
        EXPECT_EQ(textOf(doc), "New*\n");
        EXPECT_EQ(savedPropertiesOf(doc, "New"), expected);
        setTitle(doc, u"Newer");
        update(doc);
        if (content.starts_with("<r>") && content.find("TITLE") != std::string::npos) {
            EXPECT_EQ(savedPropertiesOf(doc, "Newer"), R"(<w:rPr><w:i w:val="1"/></w:rPr>)");
        }
    }
    // The page numbers that the layout writes are no update that the user asked for either.
    const std::string stored = R"(<r><rPr><b/><noProof/><szCs val="22"/></rPr><t>9</t></r>)";
    for (const std::string& content : {field("PAGE", stored), simple("PAGE", stored)}) {
        SCOPED_TRACE(content);
        const Document doc("<p>" + content + "</p>");
        layOut(doc);
        EXPECT_EQ(textNow(doc), "1*\n");
        const CVerrouLectureDocument lock(doc);
        EXPECT_EQ(savedPropertiesOf(doc, "1"), expected);
    }
}

TEST(Fields, PageNumbersFollowTheLayout) {
    const Document doc("<p>" + field("PAGEREF intro", "{?}") + field("NUMPAGES") + field("PAGEREF none", "{?}") +
                       kPageBreak + R"(<bookmarkStart id="1" name="Introduction"/>)" + field("PAGE \\* roman") +
                       kPageBreak + R"(<bookmarkStart id="2" name="Intro"/>{end}</p>)");
    layOut(doc);
    EXPECT_EQ(textNow(doc), "3*3*?**ii**end\n");
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);

    const auto memory = ChampsMiseEnPage().CreeMemoire();
    EXPECT_EQ(ChampsMiseEnPage().sResultatSurPage(u" PAGE \\* ROMAN", u"", {4, 9}, *memory), u"IV");
    EXPECT_EQ(ChampsMiseEnPage().sResultatSurPage(u"NUMPAGES", u"", {4, 0}, *memory), std::nullopt);
}

// A field's instruction may be stored in several pieces, which the field reads together.
TEST(Fields, PageNumbersOfAnInstructionInPiecesFollowTheLayout) {
    const std::pair<std::string, const char*> cases[] = {
        {inPieces({"NUM", "PAGES"}, "{9}"), "2*"},
        {inPieces({"PA", "GE"}, "{9}"), "2*"},
        {inPieces({"PAGE \\* ", "roman"}, "{9}"), "ii*"},
        // The page that the second piece starts reads the first too.
        {inPieces({"NUM", kPageBreak, "PAGES"}, "{9}"), "*3*"},
        // A field that stands between them is no part of the instruction, and is a field of its own.
        {inPieces({"NUM", field("PAGE", "{7}"), "PAGES"}, "{9}"), "2*2*"},
        {inPieces({"PAGEREF ", field("SEQ x", "{7}"), "end"}, "{9}"), "7*2*"},
    };
    for (const auto& [content, expected] : cases) {
        const Document doc("<p>{a}" + kPageBreak + content + R"(<bookmarkStart id="1" name="end"/></p>)");
        layOut(doc);
        EXPECT_EQ(textNow(doc), "a*" + std::string(expected) + "\n") << content;
    }
}

// The code is a whole code point, which the layout gets as one or two units; a code that is no character gives none.
TEST(Fields, ASymbolIsTheCodePointOfItsCode) {
    const struct {
        std::u16string_view instruction;
        std::optional<std::u16string> shown;
    } cases[] = {
        {u"SYMBOL 183 \\f \"Symbol\"", u"\xB7"}, {u"SYMBOL 128512", u"\U0001F600"}, {u"SYMBOL 1114111", u"\U0010FFFF"},
        {u"SYMBOL 55357", std::nullopt},         {u"SYMBOL 57344", u"\xE000"},      {u"SYMBOL 1114112", std::nullopt},
        {u"SYMBOL 99999999999", std::nullopt},   {u"SYMBOL -183", std::nullopt},
    };
    for (const auto& c : cases) {
        const STInstructionLue read = ChampsMiseEnPage().LitInstruction(c.instruction);
        EXPECT_EQ(read.classe, kChampAutre);
        EXPECT_EQ(read.symbole ? std::optional(read.symbole->caractere) : std::nullopt, c.shown)
            << sVersUTF8(c.instruction);
    }
    EXPECT_EQ(ChampsMiseEnPage().LitInstruction(u"SYMBOL 61 \\f \"Wingdings\"").symbole.value().police, u"Wingdings");
}

TEST(Fields, AnUpdateOutsideTheHistoryJoinsItsLastStep) {
    const struct {
        const char* edit;
        uint32_t start, length;
        std::u16string_view text;
    } cases[] = {
        {"a letter of the result removed", 4, 1, u""},
        {"letters typed into it", 4, 0, u"xy"},
        {"a span from before it removed", 1, 4, u""},
        {"a span across it replaced", 3, 2, u"Q"},
    };
    for (const char* instruction : {"TITLE \\* MERGEFORMAT", "TITLE"}) {
        for (const auto& c : cases) {
            const Document doc = stale("<p>{ab}" + field(instruction, "{1234}") + "{cd}</p>");
            const std::string before = doc.shown();
            {
                const CVerrouEcritureDocument lock(doc);
                TexteRicheDe(doc).RemplaceTexte(c.text, c.start, c.length, kEditionDansLesChamps);
            }
            const std::string edited = doc.shown();
            setTitle(doc, u"New");
            {
                // As the layout updates page numbers.
                const CVerrouEcritureDocument lock(doc);
                const CDrapeauxThread outside(EDrapeauThread::SansAnnulation);
                nMetAJourChamps(doc, ~0u, false);
            }
            const std::string updated = doc.shown();
            EXPECT_NE(updated, edited) << c.edit;
            EXPECT_EQ(doc.history().nGetNbAnnulations(), 1u) << c.edit;
            doc.undo();
            EXPECT_EQ(doc.shown(), before) << instruction << ", " << c.edit;
            doc.redo();
            EXPECT_EQ(doc.shown(), updated) << instruction << ", " << c.edit;
        }
    }
}

TEST(Fields, UndoTakesBackThePageNumbersThatItsStepMoved) {
    const Document doc(
        "<p>{a}</p><p>" + field("PAGE", "{9}") +
        R"(</p><sectPr><pgSz w="3600" h="2400"/><pgMar top="300" bottom="300" left="300" right="300"/></sectPr>)");
    layOut(doc);
    const std::string before = doc.shown();
    EXPECT_EQ(textNow(doc), "a\n1*\n");
    {
        const CVerrouEcritureDocument lock(doc);
        TexteRicheDe(doc).RemplaceTexte(u"b\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n", 0, 0, 0);
    }
    layOut(doc);
    const std::string after = doc.shown();
    EXPECT_TRUE(textNow(doc).ends_with("a\n2*\n")) << textNow(doc);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1u);
    doc.undo();
    EXPECT_EQ(doc.shown(), before);
    doc.redo();
    EXPECT_EQ(doc.shown(), after);
}

TEST(Fields, ALayoutAfterAnUndoLeavesTheRedo) {
    const Document doc(
        "<p>{a}</p><p>" + field("PAGE", "{9}") +
        R"(</p><sectPr><pgSz w="3600" h="2400"/><pgMar top="300" bottom="300" left="300" right="300"/></sectPr>)");
    layOut(doc);
    const std::string first = doc.shown();
    // Two steps, each of which moves the field to the next page, and one layout after both.
    for (int step = 0; step < 2; ++step) {
        const CVerrouEcritureDocument lock(doc);
        TexteRicheDe(doc).RemplaceTexte(u"b\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n", 0, 0, 0);
        doc.history().FigeDerniereAction();
    }
    layOut(doc);
    const std::string after = doc.shown();
    doc.undo();
    layOut(doc);
    EXPECT_EQ(textNow(doc).substr(textNow(doc).size() - 3), "2*\n");
    EXPECT_EQ(doc.history().nGetNbRetablissements(), 1u) << "the page number that the layout gives back is no edit";
    doc.redo();
    EXPECT_EQ(doc.shown(), after);
    doc.undo(), doc.undo();
    EXPECT_EQ(doc.shown(), first);
    doc.redo(), doc.redo();
    EXPECT_EQ(doc.shown(), after);
}

/// The layout rewrites the page numbers while an operation goes on; the operation then fails, and takes them back with
/// its own steps, leaving the step to redo as it was.
TEST(Fields, AFailedGroupTakesBackThePageNumbersThatTheLayoutRewroteMeanwhile) {
    const Document doc(
        "<p>{a}</p><p>" + field("PAGE", "{9}") +
        R"(</p><sectPr><pgSz w="3600" h="2400"/><pgMar top="300" bottom="300" left="300" right="300"/></sectPr>)");
    layOut(doc);
    const auto insert = [&](std::u16string_view text) {
        const CVerrouEcritureDocument lock(doc);
        TexteRicheDe(doc).RemplaceTexte(text, 0, 0, 0);
    };
    insert(u"x");
    layOut(doc);
    const std::string withStep = doc.shown();
    doc.undo();
    layOut(doc);
    const std::string before = doc.shown();
    const auto failing = [&] {
        const CPorteeGroupe group(doc);
        insert(u"b\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n");
        layOut(doc);
        EXPECT_TRUE(textNow(doc).ends_with("a\n2*\n")) << textNow(doc);
        throw std::runtime_error("refused halfway");
    };
    EXPECT_THROW(failing(), std::runtime_error);
    EXPECT_EQ(doc.shown(), before);
    layOut(doc);
    EXPECT_EQ(textNow(doc), "a\n1*\n");
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
    doc.redo();
    EXPECT_EQ(doc.shown(), withStep);
    doc.undo();
    EXPECT_EQ(doc.shown(), before);
}

TEST(Fields, ANewInstructionRecordsTheResultsThatItGives) {
    const Document doc = stale("<p>{ab}" + field("TITLE", "{1234}") + "{cd}</p>");
    setTitle(doc, u"New");
    const std::string before = doc.shown();
    {
        const CVerrouEcritureDocument lock(doc);
        TexteRicheDe(doc).RemplaceTexte(u"", 4, 1, kEditionDansLesChamps);
    }
    const std::string edited = doc.shown();
    {
        const CVerrouEcritureDocument lock(doc);
        EXPECT_TRUE(bEnregistreInstruction(doc, *ChampDe(doc, doc.nth<CElementW_fldChar>()), u"TITLE \\* Upper"));
    }
    const std::string changed = doc.shown();
    EXPECT_EQ(textOf(doc), "abNEW*cd\n");
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 2u);
    doc.undo();
    EXPECT_EQ(doc.shown(), edited);
    doc.undo();
    EXPECT_EQ(doc.shown(), before);
    doc.redo();
    EXPECT_EQ(doc.shown(), edited);
    doc.redo();
    EXPECT_EQ(doc.shown(), changed);
}

// The fields that a new instruction updates are those that follow from it: a table of contents is built again only when
// it is asked to be.
TEST(Fields, ANewInstructionLeavesATableOfContentsAsItIs) {
    const Document doc =
        stale("<p>" + field("TOC", "{old}") + "</p><p><pPr><pStyle val=\"Heading1\"/></pPr>{One}</p>" + "<p>" +
                  field("TITLE", "{1234}") + "</p>",
              [](Docx& docx) {
                  docx.with(ETypeElement::PartieStyles, fromShort(R"(<style type="paragraph" styleId="Heading1">)"
                                                                  R"(<name val="heading 1"/></style>)"));
              });
    setTitle(doc, u"New");
    {
        const CVerrouEcritureDocument lock(doc);
        EXPECT_TRUE(bEnregistreInstruction(doc, *ChampDe(doc, doc.nth<CElementW_fldChar>(3)), u"TITLE \\* Upper"));
    }
    EXPECT_EQ(textOf(doc), "old*\nOne\nNEW*\n");
}

// The written instruction can hold no NUL, nor any character that XML cannot: a new one ends at its first NUL and
// goes without the others, so that what the field reads and shows is what it reads and shows once saved and read again.
TEST(Fields, ANewInstructionHoldsWhatASaveWrites) {
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view given;
        std::u16string_view kept;
        const char* result;
    } cases[] = {
        {u"TITLE\0 \\* Upper"sv, u"TITLE", "New"},
        {u"TITLE \x01\\* \x0B\uFFFEUpper\xD800"sv, u"TITLE \\* Upper", "NEW"},
        // Tabs and breaks stay, and a blank that a dropped character ended the instruction with is kept as a blank.
        {u"TITLE\t\\*\nUpper \x1F"sv, u"TITLE\t\\*\nUpper ", "NEW"},
    };
    const auto instructionOf = [](const Document& doc) {
        const CVerrouLectureDocument lock(doc);
        return std::u16string(ChampDe(doc, doc.nth<CElementChamp>())->sGetInstruction().Vue());
    };
    for (const std::string& content : {field("TITLE", "{1234}"), simple("TITLE", "{1234}")}) {
        for (const auto& c : cases) {
            const Document doc = stale("<p>" + content + "</p>");
            setTitle(doc, u"New");
            {
                const CVerrouEcritureDocument lock(doc);
                EXPECT_TRUE(bEnregistreInstruction(doc, *ChampDe(doc, doc.nth<CElementChamp>()), c.given));
            }
            EXPECT_EQ(instructionOf(doc), c.kept) << content;
            EXPECT_THAT(textOf(doc), testing::StartsWith(c.result)) << content;
            const Document again(Saved(*doc->pclGetPaquet()).bytes);
            EXPECT_EQ(instructionOf(again), c.kept) << content;
        }
    }
}

// The instruction is all its pieces, as the update reads them, those after the separator too, and without a field that
// stands among them; a new one replaces them all.
TEST(Fields, ANewInstructionReplacesEveryPieceOfTheOld) {
    const std::string late = "<r><instrText> \\* Upper</instrText></r>";
    const Document doc = stale("<p>" + inPieces({"TI", field("SEQ x", "{9}"), "TLE"}, "{1234}" + late) + "</p>");
    setTitle(doc, u"New");
    const auto instruction = [&] {
        return std::u16string(ChampDe(doc, doc.nth<CElementW_fldChar>())->sGetInstruction().Vue());
    };
    const CVerrouEcritureDocument lock(doc);
    EXPECT_EQ(instruction(), u"TITLE \\* Upper");
    ASSERT_TRUE(bEnregistreInstruction(doc, *ChampDe(doc, doc.nth<CElementW_fldChar>()), u"TITLE \\* Lower"));
    EXPECT_EQ(instruction(), u"TITLE \\* Lower");
    EXPECT_EQ(textOf(doc), "9*new*\n");
}

TEST(Fields, AnUpdateOutsideAnEmptyHistoryRecordsNothing) {
    const Document doc = stale("<p>" + field("TITLE", "{old}") + "</p>");
    setTitle(doc, u"New");
    const CVerrouEcritureDocument lock(doc);
    const CDrapeauxThread outside(EDrapeauThread::SansAnnulation);
    nMetAJourChamps(doc, ~0u, false);
    EXPECT_EQ(textOf(doc), "New*\n");
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
}

TEST(Fields, ASaveUnderANewNameShowsItInOneStep) {
    const TemporaryFolder folder;
    const Document doc("<p>{a}" + field("FILENAME", "{old.docx}") + field("FILENAME \\p", "{x}<r><tab/></r>") + "</p>");
    const std::string before = doc.shown();
    {
        const CVerrouEcritureDocument lock(doc);
        TexteRicheDe(doc).RemplaceTexte(u"Q", 0, 1, 0);
    }
    const std::string typed = doc.shown();
    CXError error;
    ASSERT_TRUE(doc->bEnregistreFichier(error, (folder / "new.docx").u16string()));
    const std::string saved = doc.shown();
    EXPECT_EQ(count(saved, "<t>new.docx</t>"), 1u) << saved;
    EXPECT_EQ(count(saved, "<t>" + (folder / "new.docx").string() + "</t>"), 1u) << saved;
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 2u) << "the typing, then both names";
    doc.undo();
    EXPECT_EQ(doc.shown(), typed);
    doc.undo();
    EXPECT_EQ(doc.shown(), before);
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.shown(), saved);
}

Document withHeadings(const std::string& instruction) {
    const auto paragraph = [](const std::string& style, const std::string& content) {
        return "<p><pPr><pStyle val=\"" + style + "\"/></pPr>" + content + "</p>";
    };
    // An outline level of 9 is that of body text, which makes no entry.
    // The table's paragraph has properties of its own, so that an undo that forgot the entries' style could not pass
    // for the removal of the properties that the style made.
    return Document(R"(<p><pPr><jc val="center"/></pPr>)" + field(instruction, "{old}") + "</p>" +
                        paragraph("H1", "{One}") + paragraph("H2", kPageBreak + "{Two}") + paragraph("H1", "") +
                        paragraph("Mine", "{Mine}") +
                        R"(<p><r><rPr><rStyle val="H1Char"/></rPr><t>Linked</t></r></p>)" + paragraph("Body", "{Body}"),
                    [](Docx& docx) {
                        docx.with(ETypeElement::PartieStyles, fromShort(R"(
                <style type="paragraph" styleId="H1"><name val="Heading 1"/></style>
                <style type="character" styleId="H1Char"><link val="H1"/></style>
                <style type="paragraph" styleId="H2"><name val="heading 2"/>
                  <pPr><numPr><numId val="1"/></numPr><outlineLvl val="1"/></pPr></style>
                <style type="paragraph" styleId="Mine"><name val="My Title"/></style>
                <style type="paragraph" styleId="Body"><name val="Body"/><pPr><outlineLvl val="9"/></pPr></style>
                <style type="paragraph" styleId="TM1"/>
                <style type="paragraph" styleId="TM2"><pPr><ind left="1440"/></pPr></style>)"));
                        docx.with(ETypeElement::PartieNumbering, fromShort(R"(
                <abstractNum abstractNumId="0"><lvl ilvl="0"><start val="7"/><numFmt val="decimal"/><lvlText val="%1."/></lvl>
                </abstractNum><num numId="1"><abstractNumId val="0"/></num>)"));
                    });
}

std::string contentsOf(const Document& doc) {
    const CVerrouLectureDocument lock(doc);
    const std::string text = sVersUTF8(doc->sGetTexteBrut());
    return text.substr(0, text.rfind("\r\nOne\r\n\r\nTwo"));
}

TEST(Contents, EntriesHaveLinksTabsAndTruePages) {
    const Document doc = withHeadings("TOC \\o \"1-2000000000\"");
    layOut(doc);
    const std::string before = doc.shown();
    EXPECT_EQ(update(doc, kChampTableDesMatieres), kChampTableDesMatieres);
    layOut(doc);
    EXPECT_EQ(contentsOf(doc), "One\t1\r\n7.\tTwo\t2\r\nLinked\t2\r\n");
    const std::string xml = doc.shown();
    EXPECT_EQ(count(xml, "<bookmarkStart [^>]*name=\"_Toc[0-9A-F]{32}\""), 3u) << xml;
    EXPECT_EQ(count(xml, "<hyperlink [^>]*anchor=\"_Toc"), 3u);
    // The text after a label stands 7760 um right of the indentation that the entry's style gives: 1440 + 440 twips.
    EXPECT_EQ(count(xml, "<pStyle val=\"TM2\"/><tabs><tab pos=\"1880\" val=\"left\"/><tab [^>]*dot[^>]*/></tabs>"), 1u)
        << xml;

    ASSERT_EQ(doc.history().nGetNbAnnulations(), 1u);
    doc.undo();
    layOut(doc);
    EXPECT_EQ(doc.shown(), before);
    doc.redo();
    layOut(doc);
    EXPECT_EQ(doc.shown(), xml) << "redone as it was made";
    update(doc, kChampTableDesMatieres);
    layOut(doc);
    EXPECT_EQ(contentsOf(doc), "One\t1\r\n7.\tTwo\t2\r\nLinked\t2\r\n") << "a second table replaces the first";
}

// A heading's label is the one that its page shows: a hidden paragraph of the list, which takes no line, takes no
// number either, here as in the layout, nor does one that only ends its section. A hidden heading is listed without a
// label, as it has none on any page.
TEST(Contents, LabelsCountOnlyTheParagraphsOfTheirListThatTakeALine) {
    const auto numbered = [](const std::string& mark, const std::string& content) {
        return R"(<p><pPr><pStyle val="H2"/><numPr><numId val="1"/></numPr>)" + mark + "</pPr>" + content + "</p>";
    };
    const std::string hidden = "<r><rPr><vanish/></rPr><t>Gone</t></r>";
    Document doc("<p>" + field("TOC", "{old}") + "</p>" + numbered("<rPr><vanish/></rPr>", hidden) +
                     R"(<p><pPr><numPr><numId val="1"/></numPr><sectPr/></pPr></p>)" + numbered("", "{Two}") +
                     numbered("<rPr><vanish/></rPr>", "{Shown}"),
                 [](Docx& docx) {
                     docx.with(ETypeElement::PartieStyles, fromShort(R"(
                <style type="paragraph" styleId="H2"><name val="heading 2"/><pPr><outlineLvl val="1"/></pPr></style>
                <style type="paragraph" styleId="TM2"/>)"));
                     docx.with(ETypeElement::PartieNumbering, fromShort(R"(
                <abstractNum abstractNumId="0"><lvl ilvl="0"><start val="7"/><numFmt val="decimal"/><lvlText val="%1."/></lvl>
                </abstractNum><num numId="1"><abstractNumId val="0"/></num>)"));
                 });
    layOut(doc);
    EXPECT_EQ(update(doc, kChampTableDesMatieres), kChampTableDesMatieres);
    layOut(doc);
    const CVerrouLectureDocument lock(doc);
    const std::string text = sVersUTF8(doc->sGetTexteBrut());
    EXPECT_TRUE(text.starts_with("Gone\t1\r\n7.\tTwo\t2\r\n8.\tShown\t2\r\n")) << text;
}

// Its update lists every heading of the body, and nothing else: a table of figures, of the entries that fields mark, or
// of the headings within a bookmark, is not replaced by them. Its page numbers still follow the layout.
TEST(Contents, ATableOfCaptionsOrOfMarkedEntriesIsLeftAsItStands) {
    for (const char* instruction : {R"(TOC \h \z \c "Figure")", R"(TOC \a "Table")", R"(TOC \o "1-3" \f)",
                                    R"(TOC \o "1-3" \l "1-2")", R"(TOC \o "1-3" \b part)"}) {
        const Document doc = withHeadings(instruction);
        const std::string before = doc.shown();
        EXPECT_EQ(update(doc, kChampTableDesMatieres), kChampTableDesMatieres) << instruction;
        EXPECT_EQ(doc.shown(), before) << instruction;
        EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u) << instruction;
    }

    const std::string entry =
        R"(<hyperlink anchor="_Toc1">{Figure 1}<r><tab/></r>)" + field("PAGEREF _Toc1 \\h", "{9}") + "</hyperlink>";
    const Document figures("<p>" + field(R"(TOC \h \z \c "Figure")", entry) + "</p><p>" + kPageBreak +
                           R"(<bookmarkStart id="1" name="_Toc1"/>{Figure 1}<bookmarkEnd id="1"/></p>)");
    layOut(figures);
    update(figures);
    const CVerrouLectureDocument lock(figures);
    const std::string text = sVersUTF8(figures->sGetTexteBrut());
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Figure 1\t2");
}

TEST(Contents, AnUpdateRemovesOnlyTheBookmarksOfEntriesThatNothingNamesAnyMore) {
    const std::string entry = R"(<hyperlink anchor="_Toc1">)" + field("PAGEREF _Toc1", "{1}") + "</hyperlink>";
    const std::string table = field("TOC", entry);
    const struct {
        const char* what;
        std::string tables;
        std::optional<STEtendue> range;
        size_t bookmarks;
    } cases[] = {
        {"rebuilt", table, std::nullopt, 0},
        {"locked", field("TOC", entry, R"(begin" fldLock="1)"), std::nullopt, 1},
        {"unreadable", field("TOC \\o \"1-3", entry), std::nullopt, 1},
        {"shared with another table", table + "</p><p>{between}</p><p>" + table, STEtendue{0, 0}, 1},
        // A page reference finds a bookmark whatever the case of its letters, and so keeps it.
        {"named in capitals by another table",
         table + "</p><p>{between}</p><p>" +
             field("TOC", R"(<hyperlink anchor="_TOC1">)" + field("PAGEREF _TOC1", "{1}") + "</hyperlink>"),
         STEtendue{0, 0}, 1},
        // Its name is not known in small letters, so it is no table, and its page reference keeps its bookmark.
        {"not a table", field("toc", field("PAGEREF _Toc1", "{1}")), STEtendue{0, 0}, 1},
        // A link or a reference made from an entry, outside any table, still leads to the heading.
        {"named by a link elsewhere", table + R"(</p><p><hyperlink anchor="_TOC1">{see}</hyperlink>)", std::nullopt, 1},
        {"named by a page reference elsewhere", table + "</p><p>" + field("PAGEREF  \"_toc1\" \\h", "{1}"),
         std::nullopt, 1},
        {"named by a simple field elsewhere", table + R"(</p><p><fldSimple instr="REF _Toc1 \h">{x}</fldSimple>)",
         std::nullopt, 1},
        // A field in the instruction of another is no part of it: the update reads the name whole, PAGEREF _Toc1.
        {"named by a page reference elsewhere whose name a field splits",
         table + "</p><p>" + inPieces({"PAGEREF _To", field("SEQ x", "{9}"), "c1 \\h"}, "{1}"), std::nullopt, 1},
        {"named by a table's entry whose kind a field splits",
         field("TOC", inPieces({"PAGE", field("SEQ x", "{9}"), "REF _Toc1"}, "{1}")), std::nullopt, 0},
        {"named by a link in a text box",
         table + "</p>" + textBoxParagraph(R"(<hyperlink anchor="_Toc1">{see}</hyperlink>)") + "<p>", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        const Document doc("<p>" + c.tables +
                           R"(</p><p><bookmarkStart id="1" name="_Toc1"/><bookmarkEnd id="1"/></p>)");
        const std::string before = doc.shown();
        CXError error;
        MetAJourTablesDesMatieres(doc, c.range, error);
        EXPECT_EQ(count(doc.shown(), "<bookmarkStart "), c.bookmarks) << c.what;
        if (doc.history().nGetNbAnnulations() > 0) doc.undo();
        EXPECT_EQ(doc.shown(), before) << c.what;
    }
}

/// A reference in a header names the bookmark of an entry as well as one in the body does.
TEST(Contents, AnUpdateKeepsTheBookmarksThatAHeaderNames) {
    const std::string entry = R"(<hyperlink anchor="_Toc1">)" + field("PAGEREF _Toc1", "{1}") + "</hyperlink>";
    const Document doc(
        "<p>" + field("TOC", entry) + R"(</p><p><bookmarkStart id="1" name="_Toc1"/><bookmarkEnd id="1"/></p>)" +
            R"(<p><pPr><sectPr><headerReference type="default" r:id="h"/></sectPr></pPr></p>)",
        [](Docx& docx) {
            docx.entry("word/header1.xml",
                       R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                           fromShort("<p>" + field("PAGEREF _Toc1 \\h", "{1}") + "</p>") + "</w:hdr>",
                       "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
            docx.relate("word/document.xml", "header", "header1.xml", "h");
        });
    CXError error;
    MetAJourTablesDesMatieres(doc, std::nullopt, error);
    EXPECT_EQ(count(doc.shown(), "<bookmarkStart "), 1u) << doc.shown();
}

/// So does one in a footnote, an endnote or a comment, which the document keeps as the file gave them, in any case.
TEST(Contents, AnUpdateKeepsTheBookmarksThatANoteNames) {
    const struct {
        const char* what;
        std::string part, type, root;
    } notes[] = {
        {"a footnote", "footnotes", "footnotes", "footnotes"},
        {"an endnote", "endnotes", "endnotes", "endnotes"},
        {"a comment", "comments", "comments", "comments"},
    };
    const std::string entry = R"(<hyperlink anchor="_Toc1">)" + field("PAGEREF _Toc1", "{1}") + "</hyperlink>";
    for (const auto& note : notes) {
        SCOPED_TRACE(note.what);
        const Document doc(
            "<p>" + field("TOC", entry) + R"(</p><p><bookmarkStart id="1" name="_Toc1"/><bookmarkEnd id="1"/></p>)",
            [&](Docx& docx) {
                docx.entry("word/" + note.part + ".xml",
                           "<w:" + note.root +
                               R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                               fromShort("<p>" + field("REF _TOC1 \\h", "{1}") + "</p>") + "</w:" + note.root + ">",
                           "application/vnd.openxmlformats-officedocument.wordprocessingml." + note.type + "+xml");
                docx.relate("word/document.xml", note.type, note.part + ".xml");
            });
        CXError error;
        MetAJourTablesDesMatieres(doc, std::nullopt, error);
        EXPECT_EQ(count(doc.shown(), "<bookmarkStart "), 1u) << doc.shown();
    }
}

/// A note names a bookmark as a reader of its XML reads the name: escaped, and in any case of any letters.
TEST(Contents, AnUpdateKeepsTheBookmarksThatANoteNamesInItsXml) {
    const struct {
        const char* what;
        std::string name, named;  // as the XML of the body and of the note write them
    } cases[] = {
        {"an escaped character", "R&amp;D", "R&amp;D"},
        {"a character given by its number", "R&amp;D", "R&#38;D"},
        {"letters beyond ASCII in another case", "&#201;t&#233;", "&#xC9;T&#xC9;"},
        // A name may stand in two pieces of the instruction, whose runs carry attributes of their own.
        {"an instruction in two runs", "Split", "Sp</instrText></r><r><instrText>lit"},
        {"an instruction in two runs with attributes", "Split",
         R"(Sp</instrText></r><r rsidR="00A1B2C3"><rPr><i val="1"/></rPr><instrText>lit)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc(
            "<p>" + field("TOC", field("PAGEREF " + c.name, "{1}")) + R"(</p><p><bookmarkStart id="1" name=")" +
                c.name + R"("/><bookmarkEnd id="1"/></p>)",
            [&](Docx& docx) {
                docx.entry("word/footnotes.xml",
                           R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                               fromShort("<p>" + field("REF " + c.named + " \\h", "{1}") + "</p>") + "</w:footnotes>",
                           "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml");
                docx.relate("word/document.xml", "footnotes", "footnotes.xml");
            });
        CXError error;
        MetAJourTablesDesMatieres(doc, std::nullopt, error);
        EXPECT_EQ(count(doc.shown(), "<bookmarkStart "), 1u) << doc.shown();
    }
    // A note that no reader of XML reads is searched as it stands.
    {
        const Document doc("<p>" + field("TOC", field("PAGEREF Kept", "{1}")) +
                               R"(</p><p><bookmarkStart id="1" name="Kept"/><bookmarkEnd id="1"/></p>)",
                           [&](Docx& docx) {
                               docx.entry(
                                   "word/footnotes.xml", "<w:footnotes><<REF kept",
                                   "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml");
                               docx.relate("word/document.xml", "footnotes", "footnotes.xml");
                           });
        CXError error;
        MetAJourTablesDesMatieres(doc, std::nullopt, error);
        EXPECT_EQ(count(doc.shown(), "<bookmarkStart "), 1u) << doc.shown();
    }
    // A name that the note does not give goes with the table's entries.
    const Document doc("<p>" + field("TOC", field("PAGEREF R&amp;D", "{1}")) +
                       R"(</p><p><bookmarkStart id="1" name="R&amp;D"/><bookmarkEnd id="1"/></p>)");
    CXError error;
    MetAJourTablesDesMatieres(doc, std::nullopt, error);
    EXPECT_EQ(count(doc.shown(), "<bookmarkStart "), 0u) << doc.shown();
}

TEST(Contents, EntriesEndAtTheRightMarginOfTheirSectionAndTakeTheirStyle) {
    const auto section = [](int left, int right, int width = 12240, int gutter = 0) {
        return "<sectPr><pgSz w=\"" + std::to_string(width) + "\" h=\"15840\"/><pgMar left=\"" + std::to_string(left) +
               "\" right=\"" + std::to_string(right) + "\" gutter=\"" + std::to_string(gutter) + "\"/></sectPr>";
    };
    const std::string table = "<p>" + field("TOC", "{old}") + "</p>";
    const std::string heading = R"(<p><pPr><pStyle val="H1"/></pPr>{One}</p>)";
    const struct {
        const char* where;
        std::string body;
        int position;  // in twips, from the left margin
    } cases[] = {
        {"first section",
         table + heading + "<p><pPr>" + section(1440, 720) + "</pPr></p>" + heading + section(2880, 1440),
         12240 - 1440 - 720},
        {"last section",
         heading + "<p><pPr>" + section(1440, 720) + "</pPr></p>" + table + heading + section(2880, 1440),
         12240 - 2880 - 1440},
        {"a text box in the last section",
         heading + "<p><pPr>" + section(1440, 720) + "</pPr></p>" + textBoxParagraph(field("TOC", "{old}")) + heading +
             section(2880, 1440),
         12240 - 2880 - 1440},
        // Where the text is laid out: the least room of 10 mm between margins wider than the page, and a new
        // document's width, 11906, on a page that gives none.
        {"margins wider than the page", table + heading + heading + section(12240, 12240), 567},
        {"a page of no width", table + heading + heading + section(1440, 720, 0), 11906 - 1440 - 720},
        {"a gutter", table + heading + heading + section(1440, 720, 12240, 720), 12240 - 1440 - 720 - 720},
    };
    for (const auto& c : cases) {
        const Document doc(c.body, [](Docx& docx) {
            docx.with(ETypeElement::PartieStyles,
                      fromShort(R"(<style type="paragraph" styleId="H1"><name val="heading 1"/></style>)"));
        });
        update(doc, kChampTableDesMatieres);
        const std::string xml = Saved(*doc->pclGetPaquet())["word/document.xml"];
        const std::regex stop("<w:tab w:pos=\"([0-9]+)\" w:val=\"right\" w:leader=\"dot\"/>");
        std::set<std::string> positions;
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), stop); it != std::sregex_iterator(); ++it)
            positions.insert((*it)[1]);
        EXPECT_EQ(positions, std::set<std::string>{std::to_string(c.position)}) << c.where;
        EXPECT_EQ(count(xml, "<w:hyperlink "), 2u) << c.where;
        EXPECT_EQ(
            count(xml, "<w:pStyle w:val=\"TM1\"/><w:tabs><w:tab [^>]*/></w:tabs></w:pPr>((?!</w:p>).)*<w:hyperlink "),
            2u)
            << "the document defines no such style";
    }
}

// A document made elsewhere names the styles of the entries toc 1 to toc 9 under identifiers of its own: its entries
// keep them. An identifier of the module's own comes first, and a style that has no identifier is passed over.
TEST(Contents, EntriesTakeTheStyleThatTheDocumentGivesTheirLevel) {
    const std::string headings = R"(<style type="paragraph" styleId="H1"><name val="heading 1"/></style>)"
                                 R"(<style type="paragraph" styleId="H2"><name val="heading 2"/></style>)";
    const struct {
        std::string styles;
        const char* first;
        const char* second;
    } cases[] = {
        {R"(<style type="paragraph" styleId="TOC2"><name val="toc 2"/></style>)"
         R"(<style type="character" styleId="TOC1Char"><name val="toc 1"/></style>)",
         "TM1", "TOC2"},
        {R"(<style type="paragraph" styleId="TOC2"><name val="toc 2"/></style><style type="paragraph" styleId="TM2"/>)",
         "TM1", "TM2"},
        {R"(<style type="paragraph"><name val="toc 1"/></style>)", "TM1", "TM2"},
        // A character style of that name, before it, does not hide the paragraph style.
        {R"(<style type="character" styleId="TOC1Char"><name val="toc 1"/></style>)"
         R"(<style type="paragraph" styleId="TOC1"><name val="toc 1"/></style>)",
         "TOC1", "TM2"},
    };
    for (const auto& c : cases) {
        const Document doc("<p>" + field("TOC \\n", "{old}") + R"(</p><p><pPr><pStyle val="H1"/></pPr>{One}</p>)" +
                               R"(<p><pPr><pStyle val="H2"/></pPr>{Two}</p>)",
                           [&](Docx& docx) { docx.with(ETypeElement::PartieStyles, fromShort(headings + c.styles)); });
        update(doc, kChampTableDesMatieres);
        const std::string xml = doc.shown();
        EXPECT_EQ(
            count(xml, std::string("<pStyle val=\"") + c.first + "\"/>((?!</p>).)*<hyperlink [^>]*tooltip=\"One\""), 1u)
            << xml;
        EXPECT_EQ(
            count(xml, std::string("<pStyle val=\"") + c.second + "\"/>((?!</p>).)*<hyperlink [^>]*tooltip=\"Two\""),
            1u)
            << xml;
    }
}

// An entry is one line: a break between two words of the heading parts them as a space does.
TEST(Contents, AnEntryReadsABreakInItsHeadingAsASpace) {
    const struct {
        std::string heading;
        std::u16string_view entry;
    } cases[] = {
        {"{Line one}<r><br/></r>{Line two}", u"Line one Line two"},
        {"{Ends with }<r><br/></r>{a space}", u"Ends with a space"},
        {"{a}<r><cr/></r><r><br/></r>{b}", u"a b"},
        {kPageBreak + "{Opens}<r><br/></r>", u"Opens"},
        {"{Tab}<r><tab/></r>{bed}", u"Tab bed"},
    };
    for (const auto& c : cases) {
        const Document doc(
            "<p>" + field("TOC \\n", "{old}") + R"(</p><p><pPr><pStyle val="H1"/></pPr>)" + c.heading + "</p>",
            [](Docx& docx) {
                docx.with(ETypeElement::PartieStyles,
                          fromShort(R"(<style type="paragraph" styleId="H1"><name val="heading 1"/>)"
                                    R"(</style>)"));
            });
        update(doc, kChampTableDesMatieres);
        const CVerrouLectureDocument lock(doc);
        const std::u16string text(doc->sGetTexteBrut());
        EXPECT_EQ(text.substr(0, text.find(u"\r\n")), c.entry) << c.heading;
    }
}

TEST(Contents, Switches) {
    const Document doc = withHeadings("TOC \\n \\t \"my title,1\"");
    update(doc);
    EXPECT_EQ(contentsOf(doc), "7.\tTwo\r\nMine\r\n") << "an outline level counts whatever the switches";

    const Document close = withHeadings("TOC \\p");
    layOut(close);
    update(close, kChampTableDesMatieres);
    layOut(close);
    EXPECT_EQ(contentsOf(close), "One1\r\n7.\tTwo2\r\nLinked2\r\n") << "no tab before the page number";

    const Document none("<p>" + field("TOC") + "</p>");
    update(none);
    EXPECT_EQ(std::u16string(none->sGetTexteBrut()), sFormateMessage(EMessage::SommaireVide));
}

}  // namespace
}  // namespace zo::test
