// tests/document/visitors/search_test.cpp: finding texts, drawings and bookmarks in every story.
#include "abi/host_locale.h"
#include "document/objects/operations/searches.h"
#include "document/objects/text/field_search.h"
#include "document/objects/text/fragment.h"
#include "document/visitors/bookmarks.h"
#include "document/visitors/contents_references.h"
#include "document/visitors/object_search.h"
#include "document/visitors/text_search.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/wordml/inline/field.h"
#include "tests/document/support/document_fixture.h"
#include "tests/document/visitors/samples.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using Spans = std::vector<STEtendue>;

Spans spansOf(const std::vector<STOccurrence>& found) {
    Spans spans;
    for (const auto& occurrence : found) spans.push_back(occurrence.etendue);
    return spans;
}

TEST(Search, FindsWhatShowsAsOneText) {
    const struct {
        const char* body;
        STRecherche what;
        Spans expected;
        std::optional<STEtendue> within;
    } cases[] = {
        {"<p>{aaab}</p>", {u"aab"}, {{1, 4}}},
        {"<p>{aaaaa}</p>", {u"aa"}, {{0, 2}, {2, 4}}},
        {"<p>{a}</p><p>{b}{a}<r><tab/></r>{b}</p>", {u"ab"}, {}},
        {"<p>{a}<r><softHyphen/><lastRenderedPageBreak/></r>{b}</p>", {u"ab"}, {{0, 3}}},
        // Where a page broke, a word ends, though an occurrence goes on across it.
        {"<p>{cat}<r><lastRenderedPageBreak/></r>{dog cat}<r><lastRenderedPageBreak/></r>{s concat}</p>",
         {u"cat", 0, true},
         {{0, 3}, {7, 10}}},
        {"<p>{aBC}{\xC3\x89}</p>", {u"Abce", kMappeRecherche}, {{0, 4}}},
        {"<p>{aBC}</p>", {u"Abc"}, {}},
        // Ignored, an accent is so wherever it stands: on its letter, or after it in a decomposed text. It then
        // belongs to the occurrence of its letter.
        {"<p>{re\xCC\x81sume\xCC\x81 x}</p>", {u"resume", kMappeRecherche, true}, {{0, 8}}},
        {"<p>{cafe\xCC\x81}{\xCC\x81!}</p>", {u"caf\u00E9", kMappeRecherche}, {{0, 6}}},
        {"<p>{caf\xC3\xA9}</p>", {u"cafe\u0301", kMappeRecherche}, {{0, 4}}},
        {"<p>{cafe\xCC\x81}</p>", {u"cafe", 0, true}, {}},
        {"<p>{con}{cat a cat. cat%}{ cat}</p>", {u"cat", 0, true}, {{9, 12}, {19, 22}}},
        // A symbol beyond the first plane ends a word, and a letter there does not.
        {"<p>{cat\U0001F600 \U0001F600cat c\U0001D400cat}</p>", {u"cat", 0, true}, {{0, 3}, {8, 11}}},
        {"<p>{ab}</p><p>{ababab}</p><p>{ab}</p>", {u"ab"}, {{5, 7}}, STEtendue{4, 8}},
        {"<p>{ab}</p>", {u""}, {}},
        {"<p>{concat cat}</p>", {u"cat", 0, true}, {{7, 10}}, STEtendue{3, 10}},
        {R"(<p><hyperlink><fldSimple instr="PAGE">{ab}</fldSimple></hyperlink></p>)", {u"ab"}, {{0, 2}}},
        {R"(<p><fldSimple instr="PAGE"><hyperlink>{ab}</hyperlink></fldSimple></p>)", {u"ab"}, {{0, 2}}},
        {"<p>{a}<smartTag>{b}<dir>{c}</dir></smartTag><sdt><sdtContent>{d}</sdtContent></sdt></p>",
         {u"abcd"},
         {{0, 4}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spansOf(CVisiteurRechercheTexte(Story(c.body).package(), c.what, c.within).Execute()), c.expected)
            << c.body;
    }
}

// The language asks for whole words with 2 and for case and accents ignored with 4; its other bits ask for nothing.
// Its positions count from 1.
TEST(Search, TheLanguagesOptionsAskForWholeWordsAndForCaseAndAccentsIgnored) {
    const Document document("<p>{concat C\xC3\xA2t cat}</p>");
    const auto starts = [&](uint32_t options) {
        std::vector<int32_t> found;
        for (const auto& fragment : Occurrences(document, RechercheDe(u"cat", options), std::nullopt))
            found.push_back(fragment->nGetDebut());
        return found;
    };
    const std::pair<uint32_t, std::vector<int32_t>> cases[] = {
        {0, {4, 12}}, {2, {12}}, {4, {4, 8, 12}}, {6, {8, 12}}, {1 | 8 | 16, {4, 12}},
    };
    for (const auto& [options, expected] : cases) EXPECT_EQ(starts(options), expected) << options;
}

TEST(Search, CoversRunsTextBoxesAndThenHeaders) {
    const auto package =
        withHeader("<w:p>" + fromShort("{xa}{b}") + textBoxRun("<p>{..ab}</p>") + "</w:p>", fromShort("<p>{ab}</p>"))
            .open();
    const auto found = CVisiteurRechercheTexte(*package, {u"ab"}).Execute();
    ASSERT_EQ(spansOf(found), (Spans{{1, 3}, {2, 4}, {0, 2}}));
    ASSERT_EQ(found[0].segments.size(), 2u);
    EXPECT_EQ(found[0].segments[0].decalage, 1u);
    EXPECT_EQ(found[0].segments[1].longueur, 1u);
    EXPECT_EQ(found[1].racine.pclGetHistoire()->Blocs().nGetTypeElement(), ETypeElement::W_txbxContent);
    EXPECT_TRUE(found[2].racine.pclGetReference());
    EXPECT_EQ(CVisiteurRechercheTexte(*package, {u"ab"}, STEtendue{0, 3}).Execute().size(), 1u);

    const auto named = CVisiteurRechercheTexte(*package, {.nom = "Box"}).Execute();
    ASSERT_EQ(spansOf(named), (Spans{{3, 4}}));
    EXPECT_EQ(spansOf(CVisiteurRechercheTexte(*package, {.nom = "A box"}).Execute()), (Spans{{3, 4}}));
    EXPECT_EQ(spansOf(CVisiteurRechercheTexte(*package, {.nom = "a box"}).Execute()), Spans{});
    IFormeTexte* shape = CDescriptionImage(*named[0].segments[0].format.element->pclEnObjetDessin()).piGetFormeSeule();
    for (const EGenreObjet kind : {EGenreObjet::Forme, EGenreObjet::Groupe}) {
        CVisiteurRechercheObjet search(kind, shape->pclGetElement());
        package->nAccepteVisiteurDocument(&search);
        EXPECT_EQ(search.pclGetTrouve(), kind == EGenreObjet::Forme ? shape : nullptr);
    }
}

// Each header and footer that some page of a section shows is searched once: the first page's and the even pages' too.
TEST(Search, CoversTheHeadersAndFootersOfFirstAndEvenPages) {
    Docx docx(fromShort("<p>{x}</p>") +
              R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/>)"
              R"(<w:headerReference w:type="first" r:id="hf"/><w:footerReference w:type="first" r:id="ff"/>)"
              R"(<w:footerReference w:type="even" r:id="fe"/>)"
              R"(<w:titlePg/></w:sectPr>)");
    docx.with(ETypeElement::PartieHeader, fromShort("<p>{ab}</p>"), "h");
    docx.with(ETypeElement::PartieHeader, fromShort("<p>{-ab}</p>"), "hf");
    docx.with(ETypeElement::PartieFooter, fromShort("<p>{--ab}</p>"), "ff");
    docx.with(ETypeElement::PartieFooter, fromShort("<p>{---ab}</p>"), "fe");
    docx.with(ETypeElement::PartieSettings, fromShort("<evenAndOddHeaders/>"));
    const auto package = docx.open();
    EXPECT_THAT(spansOf(CVisiteurRechercheTexte(*package, {u"ab"}).Execute()),
                testing::UnorderedElementsAre(STEtendue{0, 2}, STEtendue{1, 3}, STEtendue{2, 4}, STEtendue{3, 5}));
}

// The number that identifies a DrawingML object is no name of it; a VML shape is named by its id alone.
TEST(Search, FindsADrawingByItsNameNotByTheNumberOfAnother) {
    const auto drawing = [](const std::string& id, const std::string& name) {
        return R"(<w:r><w:drawing><wp:inline><wp:extent cx="9" cy="9"/><wp:docPr id=")" + id + R"(" name=")" + name +
               R"("/><a:graphic><a:graphicData uri="u"/></a:graphic></wp:inline></w:drawing></w:r>)";
    };
    const std::string vml = R"(<w:r><w:pict><v:shape id="Text Box 2" style="width:9pt;height:9pt"/></w:pict></w:r>)";
    // The shape that a drawing holds names it too.
    const std::string inner = drawingRun(R"(<wps:wsp><wps:cNvPr id="5" name="Inner"/></wps:wsp>)");
    const auto package = Docx("<w:p>" + drawing("7", "Logo") + drawing("8", "7") + vml + inner + "</w:p>").open();
    const struct {
        std::string name;
        Spans expected;
    } cases[] = {{"7", {{1, 2}}}, {"8", {}}, {"Logo", {{0, 1}}}, {"Text Box 2", {{2, 3}}}, {"Inner", {{3, 4}}}};
    for (const auto& c : cases) {
        EXPECT_EQ(spansOf(CVisiteurRechercheTexte(*package, {.nom = c.name}).Execute()), c.expected) << c.name;
    }
}

TEST(Search, MeetsTheTextOfAVmlShapeOnceAndInItsOwnStory) {
    const std::string shape = R"(<w:r><w:pict><v:shape style="width:9pt;height:9pt"><v:textbox><w:txbxContent>)" +
                              fromShort("<p>" + marked(5, "Boxed", "{ab}") + "</p>") +
                              "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
    const auto package = Docx("<w:p>" + fromShort("{xab}") + shape + fromShort("{ab}") + "</w:p>").open();
    const auto found = CVisiteurRechercheTexte(*package, {u"ab"}).Execute();
    ASSERT_EQ(spansOf(found), (Spans{{1, 3}, {0, 2}, {4, 6}}));
    EXPECT_EQ(found[1].racine.pclGetHistoire()->Blocs().nGetTypeElement(), ETypeElement::W_txbxContent);

    CVisiteurSignets bookmarks(*package);
    bookmarks.Execute();
    ASSERT_EQ(bookmarks.Signets().size(), 1u);
    EXPECT_EQ(bookmarks.Signets()[0].etendue, (STEtendue{0, 2}));
}

TEST(Fields, AreFoundAroundAPositionInnermostFirst) {
    const Document document("<p>{a}" + complexField("TOC \\o", "{b}" + complexField("PAGEREF x", "{1}")) + "{c}" +
                            complexField("TOC \\o", complexField("TOC \\f", "{2}")) + "</p>");
    const auto contentsAt = [&](uint32_t position) {
        const auto found = TableDesMatieresDans(document, {position, position});
        return found ? found->etendue : STEtendue{};
    };
    EXPECT_EQ(contentsAt(0), STEtendue{});
    EXPECT_EQ(contentsAt(2), (STEtendue{1, 5}));
    EXPECT_EQ(contentsAt(4), (STEtendue{1, 5})) << "before its end";
    EXPECT_EQ(contentsAt(5), (STEtendue{1, 5})) << "touching its end";
    EXPECT_EQ(contentsAt(6), (STEtendue{6, 8}));
    // A table that ends where the next one begins is not the one that a position there is in.
    const Document adjacent("<p>{a}" + complexField("TOC \\o", "{b}") + complexField("TOC \\f", "{c}") + "</p>");
    const auto found = TableDesMatieresDans(adjacent, {3, 3});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->sGetInstruction().Vue(), u"TOC \\f");

    // A table of contents holds paragraphs: a position in any of them, before or after the one that ends it, finds it.
    const Document paragraphs("<p>{a}" + fieldStart("TOC \\o") + "{b}</p><p>{c}</p><p>{d}" + fieldMark("end") + "</p>");
    for (const uint32_t position : {1u, 3u, 5u}) {
        const auto around = TableDesMatieresDans(paragraphs, {position, position});
        ASSERT_TRUE(around) << position;
        EXPECT_EQ(around->etendue, (STEtendue{1, 7})) << position;
    }

    const auto pageReference = ChampDe(document, document.nth<CElementW_instrText>(1));
    ASSERT_TRUE(pageReference);
    EXPECT_EQ(pageReference->sGetInstruction().Vue(), u"PAGEREF x");
    EXPECT_EQ(pageReference->etendue, (STEtendue{2, 4}));

    // A result holds a link whole, and a field in that link with its own result.
    const Document linked(
        "<p>" + complexField("REF x", "<hyperlink>{1}" + complexField("PAGE", "{2}") + "</hyperlink>{3}") + "</p>");
    const auto reference = ChampDe(linked, linked.nth<CElementW_instrText>());
    ASSERT_TRUE(reference);
    std::vector<std::string> result;
    for (const auto& span : reference->resultat) {
        result.push_back(std::string(span.element->pclGetElement()->pszGetNom()) + std::to_string(span.debut));
    }
    EXPECT_THAT(result, ElementsAre("hyperlink0", "t4"));
}

TEST(Bookmarks, AreCollectedFromEveryStory) {
    const std::string body =
        fromShort("{a}" + marked(0, "Intro", "{bc}") + marked(3, "INTRO", "{d}") + markStart(2, "Open"));
    const auto package = withHeader("<w:p>" + body + textBoxRun("<p>" + marked(4, "Boxed", "{e}") + "</p>") + "</w:p>",
                                    fromShort("<p>" + marked(7, "Head", "{fg}") + "</p>"))
                             .open();
    CVisiteurSignets all(*package);
    all.Execute();
    Spans spans;
    for (const auto& bookmark : all.Signets()) spans.push_back(bookmark.etendue);
    EXPECT_EQ(spans, (Spans{{1, 3}, {4, 4}, {0, 1}, {0, 2}}));

    CVisiteurSignets one(*package, u"Head");
    one.Execute();
    ASSERT_EQ(one.Signets().size(), 1u);
    EXPECT_TRUE(one.pclGetPremier()->racine.pclGetReference());
    // A name sought is one of that very case: the second bookmark, which the collection leaves out.
    CVisiteurSignets second(*package, u"INTRO");
    second.Execute();
    ASSERT_EQ(second.Signets().size(), 1u);
    EXPECT_EQ(second.pclGetPremier()->etendue, (STEtendue{3, 4}));

    EXPECT_TRUE(CVisiteurRechercheSignet(*package, u"INTRO").bExiste());
    CVisiteurRechercheSignet absent(*package, u"intro");
    EXPECT_FALSE(absent.bExiste());
    EXPECT_EQ(absent.nGetIdLibre(), 8u);
}

// A file may give one id to two bookmarks: the first keeps it, and the end of that id is its end. An end whose start is
// missing still holds its id, which a new bookmark may not take.
TEST(Bookmarks, KeepTheFirstOfAnIdAndCountTheIdsOfLoneEnds) {
    const Story story("<p>" + markStart(1, "First") + "{a}" + markStart(1, "Second") + "{b}" + markEnd(1) + "{c}" +
                      markEnd(9) + "</p>");
    CVisiteurSignets all(story.package());
    all.Execute();
    ASSERT_EQ(all.Signets().size(), 1u);
    EXPECT_EQ(all.Signets()[0].nom.Vue(), u"First");
    EXPECT_EQ(all.Signets()[0].etendue, (STEtendue{0, 2}));

    CVisiteurRechercheSignet second(story.package(), u"Second");
    EXPECT_TRUE(second.bExiste());
    EXPECT_EQ(second.nGetIdLibre(), 10u);
}

/// Two names are one when they differ only by case, whichever small form a capital has.
TEST(Bookmarks, AreOneForNamesThatDifferOnlyByCase) {
    const struct {
        std::string first, second;
        size_t listed;
    } cases[] = {
        {"Intro", "INTRO", 1}, {"Émile", "éMILE", 1}, {"ΟΔΟΣ", "οδος", 1},  // a final sigma
        {"DIŞ", "dış", 1},                                                  // a dotless i
        {"ſun", "SUN", 1},                                                  // a long s
        {"Elise", "Élise", 2},                                              // accents count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " and " + c.second);
        EXPECT_EQ(sCleDeSignet(sDepuisUTF8(c.first)) == sCleDeSignet(sDepuisUTF8(c.second)), c.listed == 1);
        const Story story("<p>" + marked(0, c.first, "{a}") + marked(1, c.second, "{b}") + "</p>");
        CVisiteurSignets all(story.package());
        all.Execute();
        EXPECT_EQ(all.Signets().size(), c.listed);
    }
}

TEST(Bookmarks, OfATableOfContentsAreItsOwnPageReferences) {
    const auto toc = [](const std::string& name) {
        return complexField("TOC \\o", complexField(" PAGEREF " + name + " \\h", ""));
    };
    const Story story("<p>" + toc("_Toc1") + complexField("PAGEREF out", "") + toc("_Toc2") + "</p>");
    const auto names = [&](const ICaractereChamp* target) {
        CCollecteurRenvoisTable collector(target);
        story.package().nAccepteVisiteurDocument(&collector);
        return collector.Noms();
    };
    EXPECT_THAT(names(nullptr), ElementsAre(u"_Toc1", u"_Toc2"));
    EXPECT_THAT(names(&story.nth<ICaractereChamp>(9)), ElementsAre(u"_Toc2"));

    // The names of fields are known by their case; the argument of another field names no bookmark.
    const Story lower("<p>" + complexField("toc \\o", complexField("PAGEREF _Toc1", "")) +
                      complexField("TOC \\o", complexField("pageref _Toc2", "") + complexField("PAGEREF _Toc3", "") +
                                                  complexField("TITLE Other", "")) +
                      "</p>");
    CCollecteurRenvoisTable collector(nullptr);
    lower.package().nAccepteVisiteurDocument(&collector);
    EXPECT_THAT(collector.Noms(), ElementsAre(u"_Toc3"));
}

}  // namespace
}  // namespace zo::test
