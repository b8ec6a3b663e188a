// tests/document/visitors/walk_test.cpp: positions, skipping, tables, ranges, contexts and sections.
#include <random>

#include "document/visitors/context_visitor.h"
#include "document/visitors/range_visitor.h"
#include "document/visitors/section_queries.h"
#include "document/visitors/span_tree.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/sections/section.h"
#include "runtime/text/encoding.h"
#include "tests/document/visitors/samples.h"

namespace zo::test {
namespace {

using testing::ElementsAre;

/// "text@position", with ":row.column" in a table.
class Recorder : public CVisiteurDocument {
public:
    using CVisiteurDocument::nGetCompteurBlocs;
    using CVisiteurDocument::nGetEnAttente;

    std::vector<std::string> seen;
    std::function<EVisite(Recorder&, CElementW_p&)> onParagraph = [](auto&, auto&) { return EVisite::Entre; };

private:
    EVisite vDebutParagraphe(CElementW_p& paragraph) override { return onParagraph(*this, paragraph); }
    EVisite vImage(IObjetDessin&) override { return EVisite::Entre; }
    EVisite vTexte(INoeudTexte& text) override {
        seen.push_back(sVersUTF8(text.GetTexte()) + "@" + std::to_string(nGetPosition()));
        if (const auto* table = pclGetSuiviTableau()) {
            seen.back() += ":" + std::to_string(table->indiceLigne) + "." + std::to_string(table->colonne);
        }
        return EVisite::Entre;
    }
};

std::string shown(const STFormatSegment& span) {
    std::string text = span.element ? std::string(span.element->pclGetElement()->pszGetNom()) : "p";
    for (const auto* children : {&span.instruction, &span.contenu}) {
        for (const auto& child : *children) text += "(" + shown(child) + ")";
    }
    return text;
}

/// Each piece with "offset+length", "!" for a whole paragraph, and "~" with its place in a field.
std::string shown(const std::vector<STSegmentTexte>& segments) {
    std::string text;
    for (const auto& s : segments) {
        text += (text.empty() ? "" : " ") + shown(s.format) + (s.bParagrapheEntier ? "!" : "");
        if (s.decalage != kSansPosition) text += std::to_string(s.decalage) + "+" + std::to_string(s.longueur);
        if (s.format.place != EPlaceDansChamp::HorsChamp) text += "~" + std::to_string(int(s.format.place));
    }
    return text;
}

TEST(BaseVisitor, CountsWhatItSkipsAndWalksNothingTwice) {
    const Story story("<p>{ab}<hyperlink>{c}</hyperlink></p><p>{d}</p><p>{e}</p>");
    Recorder recorder;
    int rank = 0;
    recorder.onParagraph = [&](Recorder& self, CElementW_p& paragraph) {
        if (++rank == 2) paragraph.vnVisiteEnfantsModele2(self);
        return rank < 3 ? EVisite::Continue : EVisite::Entre;
    };
    recorder.nParcourt(story.package());
    EXPECT_THAT(recorder.seen, ElementsAre("d@5", "e@7"));
    EXPECT_EQ(recorder.nGetPosition(), 9u);
}

TEST(BaseVisitor, DoesNotCountWhatAnEndHandlerSends) {
    struct Rewalker final : Recorder {
        EVisite vFinParagraphe(CElementW_p& paragraph, bool empty) override {
            paragraph.vnVisiteEnfantsModele2(*this);
            return Recorder::vFinParagraphe(paragraph, empty);
        }
    } recorder;
    const Story story("<p>{ab}</p><p>{c}</p>");
    recorder.nParcourt(story.package());
    EXPECT_THAT(recorder.seen, ElementsAre("ab@0", "ab@2", "c@3", "c@4"));
    EXPECT_EQ(recorder.nGetPosition(), 5u);
}

TEST(BaseVisitor, GivesAListLabelTheFirstPositionOfItsParagraph) {
    const std::string numbered = "<p><pPr><numPr><ilvl val='0'/><numId val='1'/></numPr></pPr>{ab}</p>";
    const Story story(numbered + numbered + "<p>{c}</p>", [](Docx& file) {
        file.with(ETypeElement::PartieNumbering,
                  "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'/></w:abstractNum>"
                  "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>");
    });
    Recorder recorder;
    std::vector<std::string> labels;
    recorder.onParagraph = [&](Recorder& self, CElementW_p&) {
        labels.push_back(std::to_string(self.nGetPosition()) + "+" + std::to_string(self.nGetEnAttente()));
        return labels.size() == 2 ? EVisite::Continue : EVisite::Entre;
    };
    recorder.nParcourt(story.package());
    EXPECT_THAT(labels, ElementsAre("0+1", "4+1", "8+0"));
    EXPECT_THAT(recorder.seen, ElementsAre("ab@1", "c@8"));
}

TEST(BaseVisitor, ATextBoxLeavesThePositionAndTheBlockCountAlone) {
    const auto package = Docx("<w:p>" + textBoxRun("<p>{inside}</p>") + fromShort("{b}") + "</w:p>").open();
    Recorder recorder;
    recorder.nParcourt(*package);
    EXPECT_THAT(recorder.seen, ElementsAre("inside@1", "b@1"));
    EXPECT_EQ(package->GetTexteBrut().Vue(), u"b");

    // Nor the count of the story's blocks: the paragraph after it is the second, as a walk from it says.
    const auto boxed =
        Docx("<w:p>" + textBoxRun("<p>{in}</p><p>{side}</p>") + fromShort("{b}") + "</w:p>" + fromShort("<p>{c}</p>"))
            .open();
    std::vector<uint32_t> blocks;
    Recorder counter;
    counter.onParagraph = [&](Recorder& self, CElementW_p&) {
        blocks.push_back(self.nGetCompteurBlocs());
        return EVisite::Entre;
    };
    counter.nParcourt(*boxed);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.back(), 1u);
}

// A visitor that walks a second story counts its blocks from that story's start, and its positions on from the first.
TEST(BaseVisitor, CountsTheBlocksOfEachStoryItWalksFromItsStart) {
    const Story story("<p>{a}</p><p>{b}</p>");
    Recorder recorder;
    std::vector<uint32_t> blocks;
    recorder.onParagraph = [&](Recorder& self, CElementW_p&) {
        blocks.push_back(self.nGetCompteurBlocs());
        return EVisite::Entre;
    };
    recorder.nParcourt(story.package());
    recorder.nParcourt(story.package());
    EXPECT_THAT(blocks, ElementsAre(0u, 1u, 0u, 1u));
    EXPECT_THAT(recorder.seen, ElementsAre("a@0", "b@2", "a@4", "b@6"));
}

TEST(BaseVisitor, FollowsMergedCellsEvenWithoutAGrid) {
    const Story story("<tbl><tr>" + textCell("a", R"(<gridSpan val="2"/><vMerge val="restart"/>)") + textCell("b") +
                      "</tr><tr>" + textCell("x", R"(<gridSpan val="2"/><vMerge/>)") + textCell("c") + textCell("d") +
                      "</tr></tbl><p>{e}<r><tab/></r></p>");
    Recorder recorder;
    recorder.nParcourt(story.package());
    EXPECT_THAT(recorder.seen, ElementsAre("a@0:0.0", "b@2:0.2", "c@4:1.2", "d@6:1.3", "e@8", "@9"));
    EXPECT_EQ(story.package().GetTexteBrut().Vue(), u"a\r\nb\r\nc\r\nd\r\ne\t");

    // Grid columns that a row leaves empty before its first cell are not that cell's.
    // Nor are those of a cell that goes on with a merge that no cell above begins, which sends nothing.
    const Story before("<tbl><tr><trPr><gridBefore val=\"2\"/></trPr>" + textCell("a") + "</tr><tr>" +
                       textCell("x", "<vMerge/>") + textCell("b") + "</tr></tbl><p/>");
    Recorder walk;
    walk.nParcourt(before.package());
    EXPECT_THAT(walk.seen, ElementsAre("a@0:0.2", "b@2:1.1"));
}

// Rows of a table and cells of a row that content controls hold, at any depth, are walked and counted as the others;
// a row that a tracked change deletes goes there too.
TEST(BaseVisitor, WalksTheRowsAndCellsThatContentControlsHold) {
    const auto control = [](const std::string& content) {
        return "<sdt><sdtPr/><sdtContent>" + content + "</sdtContent></sdt>";
    };
    const std::string deleted = R"(<tr><trPr><del/></trPr>)" + textCell("x") + "</tr>";
    const Story story("<tbl><tr>" + textCell("a") + control(textCell("b")) + "</tr>" +
                      control("<tr>" + textCell("c") + "</tr>" + deleted + control("<tr>" + textCell("d") + "</tr>")) +
                      "<tr>" + textCell("e") + "</tr></tbl><p>{f}</p>");
    Recorder recorder;
    recorder.nParcourt(story.package());
    EXPECT_THAT(recorder.seen, ElementsAre("a@0:0.0", "b@2:0.1", "c@4:1.0", "d@6:2.0", "e@8:3.0", "f@10"));
    EXPECT_EQ(story.package().GetTexteBrut().Vue(), u"a\r\nb\r\nc\r\nd\r\ne\r\nf");
}

TEST(RangeVisitor, GivesThePiecesThatARangeMeets) {
    const std::string two = "<p>{ab}</p><p>{cd}</p>";
    const std::string link = "<p>{a}<hyperlink>{b}{c}</hyperlink></p>";
    const std::string field = "<p>{a}" + complexField("PAGE", "{b}{c}") + "{d}</p>";
    const std::string simple = "<p>{a}<fldSimple instr=\"PAGE\">{b}</fldSimple>{c}</p>";
    const std::string table = "<tbl><tr>" + textCell("a") + "</tr></tbl><p/>";
    // A field that begins in a link and ends after it, and one that begins before a link and ends in it: such a link
    // folds only where the field that ends in it has folded before it.
    const std::string begunInLink =
        "<p>{a}<hyperlink>{b}" + fieldStart("PAGE") + "{c}</hyperlink>{d}" + fieldMark("end") + "{e}</p>";
    const std::string endedInLink =
        "<p>{a}" + fieldStart("PAGE") + "{b}<hyperlink>{c}" + fieldMark("end") + "{d}</hyperlink>{e}</p>";
    constexpr uint32_t kByEnd = kPlageChampSansSaFin | kPlageChampParSaFin;
    const struct {
        std::string body;
        uint32_t start;
        int32_t length;
        uint32_t options;
        const char* expected;
    } cases[] = {
        {two, 1, 3, 0, "t1+1 p t0+1"},
        {two, 4, -3, kPlageSansMarques, "t1+1 t0+1"},
        {two, 0, 3, 0, "t0+2 p!"},
        // An empty paragraph is whole in a range that holds its mark.
        {"<p/>" + two, 0, 1, 0, "p!"},
        {two, 2, 0, 0, "t2+0 p"},
        {two, 2, 0, kPlageSansExtension, "p"},
        {two, 3, 0, 0, "t0+0"},
        {two, 9, 1, 0, ""},
        {"<p>" + marked(1, "m", "{a}") + "{b}</p>", 0, 1, 0, "bookmarkStart0+0 t0+1 bookmarkEnd0+0"},
        {link, 1, 3, 0, "hyperlink(t)(t)0+3"},
        {link, 1, 3, kPlageSansRepli, "t0+1 t0+1"},
        {link, 1, 2, 0, "t0+1 t0+1"},
        {field, 1, 3, 0, "fldChar(instrText)(t)(t)0+3"},
        {field, 1, 3, kPlageSansChampExterne, "t0+1~1 t0+1~2"},
        {field, 0, 5, kPlageSansChampExterne, "t0+1 fldChar(instrText)(t)(t)0+3 t0+1"},  // begun in the range
        // A page break that the last layout left is no piece of a range.
        {"<p>{a}<r><lastRenderedPageBreak/></r>{b}</p>", 0, 2, 0, "t0+1 t0+1"},
        {field, 2, 1, 0, "t0+1~2"},
        {field, 3, 1, kByEnd, "fldChar(instrText)0+3"},
        {field, 4, 1, kByEnd, "t0+1"},
        {simple, 1, 1, 0, "t0+1~3"},
        {simple, 2, 1, kByEnd, "fldSimple0+2"},
        {simple, 3, 1, kByEnd, "t0+1"},
        {"<p>" + fieldStart("TOC") + "{a}</p><p>{b}</p><p>" + fieldMark("end") + "</p>", 2, 1, 0, "t0+1~4"},
        {table, 0, 2, kPlageAvecTableaux, "t0+1 p! tbl"},
        {table, 1, 2, kPlageAvecTableaux, "p p!"},
        // A caret at the end of a tab selects it, as one at the end of a text does.
        {"<p>{a}<r><tab/></r>{b}</p>", 2, 0, 0, "tab1+0 t0+0"},
        {begunInLink, 0, 5, 0, "t0+1 t0+1 t0+1~1 t0+1~2"},
        {begunInLink, 1, 5, 0, "t0+1 fldChar(instrText)(t)(t)0+4"},
        {endedInLink, 0, 6, 0, "t0+1 fldChar(instrText)(t)(t)0+3 hyperlink(t)0+4"},
        {endedInLink, 2, 4, 0, "t0+1~2 t0+1"},
        {"<sdt><sdtContent><p>{a}</p></sdtContent></sdt><p>{b}</p>", 0, 3, kPlageSansControles, "t0+1"},
        // A field that never ends gives no instruction to a range that follows it, with a result or without.
        {"<p>{a}" + fieldStart("PAGE") + "{b}</p><p>{c}</p>", 3, 1, 0, "t0+1"},
        {"<p>{a}" + fieldMark("begin") + "<r><instrText>PAGE</instrText></r>{b}</p><p>{c}</p>", 3, 1, 0, "t0+1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(RecupereElementsPlage(Story(c.body).package(), c.start, c.length, c.options)), c.expected)
            << c.body << " " << c.start << "," << c.length << " options " << c.options;
    }
}

/// The positions of the characters of text that a segment gives, those that the links and field results that it folds
/// hold included. What a field's instruction holds is no text of the range, folded or not.
void collectCharacters(const STFormatSegment& piece, STEtendue part, std::vector<uint32_t>& positions) {
    if (piece.element && piece.element->pclGetElement()->pclEn<CElementW_t>()) {
        for (uint32_t p = part.debut; p < part.fin; ++p) positions.push_back(p);
    }
    for (const auto& child : piece.contenu) collectCharacters(child, {child.debut, child.fin}, positions);
}

void collectFieldCharacters(const CElementOOXML& element, std::vector<const CElementW_fldChar*>& found) {
    if (const auto* character = element.pclEn<CElementW_fldChar>()) found.push_back(character);
    for (const ElementPossede& child : element.Enfants()) collectFieldCharacters(*child, found);
}

/// Whether each link and simple field that the segments fold holds whole every complex field that it holds a piece
/// of, or holds only the end of one that an earlier segment folds: removing what folds then leaves no field cut.
bool foldsWholeFields(const std::vector<STSegmentTexte>& segments) {
    std::vector<const CElementOOXML*> foldedFields;
    const std::function<bool(const STFormatSegment&)> holdsWhole = [&](const STFormatSegment& piece) {
        CElementOOXML* element = piece.element ? piece.element->pclGetElement() : nullptr;
        if (element && element->pclEn<CElementW_fldChar>()) foldedFields.push_back(element);
        if (element && (element->pclEn<CElementW_hyperlink>() || element->pclEn<CElementW_fldSimple>())) {
            std::vector<const CElementW_fldChar*> inside, all;
            collectFieldCharacters(*element, inside);
            collectFieldCharacters(*element->pclChercheAncetre<CElementW_p>(), all);
            std::vector<const CElementW_fldChar*> open;
            for (const CElementW_fldChar* character : all) {
                const bool in = std::ranges::find(inside, character) != inside.end();
                if (character->genre == EGenreCaractereChamp::Debut) open.push_back(character);
                if (character->genre != EGenreCaractereChamp::Fin || open.empty()) continue;
                const CElementW_fldChar* begin = open.back();
                open.pop_back();
                const bool beginIn = std::ranges::find(inside, begin) != inside.end();
                if (beginIn != in && (beginIn || std::ranges::find(foldedFields, begin) == foldedFields.end()))
                    return false;
            }
        }
        return std::ranges::all_of(piece.contenu, holdsWhole);
    };
    return std::ranges::all_of(segments, [&](const STSegmentTexte& s) { return holdsWhole(s.format); });
}

// Links, simple fields and complex fields nested in one another, or crossing one another's bounds: whatever folds,
// every range gives each of its characters once, and nothing else, and no link or simple field folds with a part of
// a field whose other parts stay out of it.
TEST(RangeVisitor, GivesEachCharacterOfTheRangeOnceWhateverNestsOrCrosses) {
    const std::string simpleStart = "<fldSimple instr=\"PAGE\">";
    const std::string bodies[] = {
        "{a}" + simpleStart + "{b}<hyperlink>{c}</hyperlink>{d}</fldSimple>{e}",
        "{a}<hyperlink>{b}" + simpleStart + "{c}</fldSimple>{d}</hyperlink>{e}",
        "{a}" + complexField("IF", "{b}" + complexField("PAGE", "{c}") + "{d}") + "{e}",
        "{a}" + fieldMark("begin") + "<r><instrText>IF</instrText></r>" + complexField("PAGE", "{b}") +
            fieldMark("separate") + "{c}" + fieldMark("end") + "{d}",
        "{a}<hyperlink>{b}" + fieldStart("PAGE") + "{c}</hyperlink>{d}" + fieldMark("end") + "{e}",
        "{a}" + fieldStart("PAGE") + "{b}<hyperlink>{c}" + fieldMark("end") + "{d}</hyperlink>{e}",
        "{a}" + simpleStart + "{b}" + fieldStart("PAGE") + "{c}</fldSimple>{d}" + fieldMark("end") + "{e}",
        "{a}" + fieldStart("PAGE") + "{b}" + simpleStart + "{c}" + fieldMark("end") + "{d}</fldSimple>{e}",
        "{a}" + complexField("IF", "{b}<hyperlink>{c}" + complexField("PAGE", "{d}") + "{e}</hyperlink>") + "{f}",
        "{a}<hyperlink>{b}" + fieldStart("IF") + "{c}" + complexField("PAGE", "{d}") + "</hyperlink>{e}" +
            fieldMark("end") + "{f}",
        "{a}<hyperlink>{b}" + fieldStart("IF") + "{c}</hyperlink>" + simpleStart + "{d}" + fieldMark("end") +
            "{e}</fldSimple>{f}",
        "{a}" + fieldMark("begin") + "<r><instrText>PAGE</instrText></r><hyperlink>{b}" + fieldMark("separate") +
            "{c}</hyperlink>{d}" + fieldMark("end") + "{e}",
        "{a}" + fieldMark("begin") + "<r><instrText>PAGE</instrText></r><hyperlink>{b}" + fieldMark("separate") +
            "{c}" + fieldMark("end") + "{d}</hyperlink>{e}",
        "{a}" + fieldMark("begin") + "<r><instrText>PAGE</instrText></r>" + simpleStart + "{b}" +
            fieldMark("separate") + "{c}" + fieldMark("end") + "{d}</fldSimple>{e}",
        // Content controls and smart tags inside a paragraph hold pieces of links and fields, or the other way round.
        "{a}<sdt><sdtContent>{b}<hyperlink>{c}</hyperlink></sdtContent></sdt>{d}",
        "{a}<hyperlink>{b}<sdt><sdtContent>{c}" + fieldStart("PAGE") + "{d}</sdtContent></sdt>{e}</hyperlink>" +
            fieldMark("end") + "{f}",
        "{a}<smartTag>{b}" + fieldStart("PAGE") + "{c}</smartTag>{d}" + fieldMark("end") + "{e}",
        "{a}" + simpleStart + "{b}<smartTag><sdt><sdtContent>{c}</sdtContent></sdt>{d}</smartTag></fldSimple>{e}",
    };
    for (const std::string& body : bodies) {
        const Story story("<p>" + body + "</p>");
        const uint32_t length = story.body().nGetLongueur();
        std::vector<uint32_t> text;
        for (const auto& s : RecupereElementsPlage(story.package(), 0, static_cast<int32_t>(length), kPlageSansRepli))
            collectCharacters(s.format, {s.format.debut, s.format.fin}, text);
        for (const uint32_t options : {0u, uint32_t{kPlageChampSansSaFin}}) {
            for (uint32_t start = 0; start < length; ++start) {
                for (uint32_t end = start; end <= length; ++end) {
                    std::vector<uint32_t> given;
                    const auto segments =
                        RecupereElementsPlage(story.package(), start, static_cast<int32_t>(end - start), options);
                    ASSERT_TRUE(foldsWholeFields(segments)) << body << " " << start << "-" << end << " " << options;
                    for (const auto& s : segments) {
                        const uint32_t first = s.format.debut + std::max<uint32_t>(s.decalage, 0);
                        if (s.decalage != kSansPosition)
                            collectCharacters(s.format, {first, first + s.longueur}, given);
                    }
                    std::ranges::sort(given);
                    std::vector<uint32_t> expected;
                    std::ranges::copy_if(text, std::back_inserter(expected),
                                         [&](uint32_t p) { return p >= start && p < end; });
                    ASSERT_EQ(given, expected) << body << " " << start << "-" << end << " options " << options;
                }
            }
        }
    }
}

TEST(RangeVisitor, CanAlsoGiveWhatFollowsTheRangeInItsParagraph) {
    const Story story("<p>{a}{b}" + marked(1, "m", "") + "</p><p>{c}</p>");
    const auto piecesOf = [&](bool following) {
        CVisiteurPlage visitor(0, 1);
        visitor.bAvecSuivant = following;
        visitor.Execute(story.package());
        return shown(visitor.Segments());
    };
    EXPECT_EQ(piecesOf(false), "t0+1");
    EXPECT_EQ(piecesOf(true), "t0+1 t bookmarkStart bookmarkEnd");
}

// Where a caret meets nothing but the end of a link, its paragraph's mark stands for it; the instruction of a field
// that comes before, and never ends, does not count as met.
TEST(RangeVisitor, CanGiveTheMarkOfAParagraphWhereItMeetsNothingElse) {
    for (const std::string& before : {std::string(), fieldMark("begin") + "<r><instrText>PAGE</instrText></r>"}) {
        const Story story("<p>" + before + "</p><p><hyperlink>{a}</hyperlink></p>");
        CVisiteurPlage visitor(2, 0, kPlageSansExtension);
        visitor.bParagrapheADefaut = true;
        visitor.Execute(story.package());
        EXPECT_EQ(shown(visitor.Segments()), "p") << before;
    }
}

TEST(RangeVisitor, StartingAtThePositionEqualsWalkingFromTheStartAfterAnyEdit) {
    const Story story("<p>{ab}</p>" + markStart(1, "m") + "<p>{c}" + fieldStart("TOC") + "</p><p>{d}</p><tbl><tr>" +
                      textCell("e") + textCell("f") + "</tr></tbl><tbl><tr><tc><tbl><tr>" + textCell("x") +
                      "</tr></tbl><p>{y}</p></tc>" + textCell("z") + "</tr></tbl><sdt><sdtContent><tbl><tr>" +
                      textCell("u") +
                      "<tc><sdt><sdtContent><p>{v}</p></sdtContent></sdt></tc></tr></tbl><p><sdt><sdtContent>{w}" +
                      "</sdtContent></sdt></p></sdtContent></sdt><p>" + complexField("PAGE", "{1}") + fieldMark("end") +
                      "</p>" + markEnd(1) + "<p>" + fieldMark("end") + fieldStart("A") + "</p><p/><p>{g}" +
                      fieldMark("end") + "</p><p>{h}</p>");
    std::mt19937 random(8);
    for (int round = 0; round < 12; ++round) {
        const auto all = CVisiteurContextePosition().Execute(story.package());
        for (uint32_t start = 0; start < story.body().nGetLongueur(); ++start) {
            for (const int32_t length : {0, 1, 4}) {
                CVisiteurPlage whole(start, length, kPlageAvecTableaux);
                whole.ExecuteEnEntier(story.package());
                ASSERT_TRUE(RecupereElementsPlage(story.package(), start, length, kPlageAvecTableaux) ==
                            whole.Segments())
                    << round << " " << start << "," << length;
            }
            const auto contexts = RecupereContextePlage(story.package(), start, 0);
            ASSERT_EQ(contexts.size(), 1u);
            ASSERT_NE(std::ranges::find(all, contexts[0]), all.end());
        }
        if (round % 4 == 3) {
            story.nth<CElementW_fldChar>().pclDetache();
        } else {
            pclInsereParagrapheApres(story.nth<CElementW_p>(random() % 8));
        }
    }
}

TEST(ContextVisitor, ListsATableAfterItsParagraphsAndRestoresWhatEnclosesIt) {
    const Story story("<p/><tbl><tr>" + textCell("a") + "<tc><tbl><tr>" + textCell("b") +
                      "</tr></tbl><p/></tc></tr></tbl>");
    std::vector<std::string> lines;
    for (const auto& c : CVisiteurContextePosition().Execute(story.package())) {
        // A table's own context keeps nothing of the last paragraph or row that it held.
        if (!c.paragraphe) {
            EXPECT_TRUE(!c.ligne && c.debutParagraphe == kSansPosition && c.finParagraphe == kSansPosition);
        }
        lines.push_back((c.paragraphe ? "p" + std::to_string(c.indiceParagraphe) : "t") + " " +
                        std::to_string(int(c.finTableau)) + " " + std::to_string(c.indiceLigne) + "." +
                        std::to_string(c.indiceCellule));
    }
    EXPECT_THAT(lines, ElementsAre("p0 -1 -1.-1", "p1 6 0.0", "p2 5 0.0", "t 5 -1.-1", "p3 6 0.1", "t 6 -1.-1"));
}

// A caret takes the block that it stands in, and a range those that it overlaps; the walk ends with the first block
// that ends past the range, so a table that the range leaves before its end has no context of its own.
TEST(ContextVisitor, KeepsTheBlocksThatARangeMeets) {
    const Story story("<p>{ab}</p><tbl><tr><tc><p>{c}</p><p>{d}</p></tc></tr></tbl><p>{e}</p>");
    const auto kept = [&](uint32_t start, int32_t length) {
        std::string text;
        for (const auto& c : CVisiteurContextePosition(start, length).Execute(story.package())) {
            text += (c.paragraphe ? "p" + std::to_string(c.indiceParagraphe) : "t") + "@" +
                    std::to_string(c.paragraphe ? c.debutParagraphe : c.debutTableau) + " ";
        }
        return text;
    };
    const struct {
        uint32_t start;
        int32_t length;
        const char* kept;
    } cases[] = {
        {0, 0, "p0@0 "},      {2, 0, "p0@0 "},          {3, 0, "p1@3 "},          {4, 1, "p1@3 "}, {5, -2, "p1@3 "},
        {2, 2, "p0@0 p1@3 "}, {3, 4, "p1@3 p2@5 t@3 "}, {6, 2, "p2@5 t@3 p3@7 "}, {9, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kept(c.start, c.length), c.kept) << c.start << "+" << c.length;
}

TEST(SpanTree, NestsLinksAndFields) {
    const Story story("<p>{a}<hyperlink>{b}{c}</hyperlink>" + complexField("IF", complexField("PAGE", "{1}")) +
                      "{d}<fldSimple instr=\"PAGE\">{2}</fldSimple></p>");
    std::vector<std::string> spans;
    for (const auto& span : ArbreSegments(story.nth<CElementW_p>(), 10)) {
        spans.push_back(shown(span) + std::to_string(span.debut));
    }
    EXPECT_THAT(spans,
                ElementsAre("t10", "hyperlink(t)(t)11", "fldChar(instrText)(fldChar(t))14", "t17", "fldSimple(t)18"));

    // Each span, at every depth, covers its own positions: a link its end mark too, a field character none.
    std::function<std::string(const STFormatSegment&)> placed = [&](const STFormatSegment& span) {
        std::string text = std::to_string(span.debut) + "-" + std::to_string(span.fin);
        for (const auto* children : {&span.instruction, &span.contenu}) {
            for (const auto& child : *children) text += "(" + placed(child) + ")";
        }
        return text;
    };
    spans.clear();
    for (const auto& span : ArbreSegments(story.nth<CElementW_p>(), 10)) spans.push_back(placed(span));
    EXPECT_THAT(spans,
                ElementsAre("10-11", "11-14(11-12)(12-13)", "14-14(14-14)(14-14(14-15))", "17-18", "18-18(18-19)"));

    // Each field knows its own three characters.
    const auto tree = ArbreSegments(story.nth<CElementW_p>(), 10);
    for (const STFormatSegment* field : {&tree.at(2), &tree.at(2).contenu.at(0)}) {
        using enum EGenreCaractereChamp;
        const auto genre = [](CElementChamp* mark) {
            const auto* character = dynamic_cast<CElementW_fldChar*>(mark);
            return character ? character->genre : Aucun;
        };
        EXPECT_EQ(field->element, static_cast<INoeudDocument*>(field->debutChamp));
        EXPECT_EQ(std::tuple(genre(field->debutChamp), genre(field->separateurChamp), genre(field->finChamp)),
                  std::tuple(Debut, Separateur, Fin));
    }
    EXPECT_NE(tree[2].finChamp, tree[2].contenu[0].finChamp);
}

// A file may nest fields without end: the tree keeps the outer 64, and what the deeper ones hold goes to the deepest of
// those, so that the tree is copied and destroyed within a bounded depth and nothing of the paragraph is lost.
TEST(SpanTree, KeepsTheFieldsThatNestTooDeepInTheDeepestItKeeps) {
    std::string nested = "{z}";
    for (int i = 0; i < 100; ++i) nested = complexField("IF", nested + "{y}");
    const Story story("<p>" + nested + "{w}</p>");
    const auto tree = ArbreSegments(story.nth<CElementW_p>(), 0);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(shown(tree[1]), "t");

    size_t depth = 1;
    const STFormatSegment* deepest = &tree[0];
    for (; !deepest->contenu.empty() && deepest->contenu[0].debutChamp; ++depth) {
        EXPECT_EQ(deepest->contenu.size(), 2u) << depth;
        EXPECT_EQ(deepest->instruction.size(), depth == 1 ? 1u : 0u) << depth;
        deepest = &deepest->contenu[0];
    }
    EXPECT_EQ(depth, 64u);
    // The text of the innermost field, and one for each of the 36 that nest too deep and for the deepest itself.
    EXPECT_EQ(deepest->contenu.size(), 38u);
    EXPECT_TRUE(std::ranges::all_of(deepest->contenu, [](const auto& span) { return shown(span) == "t"; }));
    EXPECT_TRUE(deepest->finChamp);
}

TEST(Sections, AreFoundByPositionAndByRange) {
    const Story story("<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p><p><pPr><sectPr/></pPr>{c}</p><p>{d}</p>");
    const auto ranks = [&](uint32_t start, uint32_t length) {
        std::vector<int> found;
        for (auto* section : CVisiteurSectionsPlage(start, length).Execute(story.package())) {
            found.push_back(nIndexSection(story.package(), section));
        }
        return found;
    };
    EXPECT_THAT(ranks(0, 0), ElementsAre(1));
    EXPECT_THAT(ranks(0, 2), ElementsAre(1));
    EXPECT_THAT(ranks(1, 2), ElementsAre(1, 2));
    EXPECT_THAT(ranks(2, 0), ElementsAre(2));
    EXPECT_THAT(ranks(5, CVisiteurSectionsPlage::kJusquALaFin), ElementsAre(2, 3));
    EXPECT_EQ(pclSectionAPosition(story.package(), 99), &story.nth<CElementW_sectPr>(2));
}

}  // namespace
}  // namespace zo::test
