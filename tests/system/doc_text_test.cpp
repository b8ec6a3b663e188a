// tests/system/doc_text_test.cpp: paragraphs, fragments, elements and bookmarks, through the library's records.
#include "host/vm/call.h"
#include "runtime/text/encoding.h"
#include "tests/system/opened_document.h"

namespace zo::host {
namespace {

using namespace ids;
using namespace ids::function;
using namespace test;
using testing::ElementsAre;

std::vector<int32_t> each(const Value& collection, uint32_t member) {
    std::vector<int32_t> values;
    for (const Value& item : collection.items()) values.push_back(item.get(member).integer());
    return values;
}

const std::string kWithTable = "<p>{ab}</p><tbl><tr>" + textCell("c") + textCell("d") + "</tr></tbl><p>{e}</p>";

TEST(DocParagraph, IsListedWithTheTablesAndFollowsEveryEdit) {
    const OpenedDocument doc(kWithTable);
    const Value list = doc.get(document::kParagraphs);
    EXPECT_THAT(each(list, paragraph::kStart), ElementsAre(1, 4, 6, 4, 8));
    EXPECT_THAT(each(list, paragraph::kEnd), ElementsAre(4, 6, 8, 8, 10));
    const Value first = list.at(0), inCell = list.at(2), last = list.at(4);
    EXPECT_EQ(inCell.get(paragraph::kCell).get(cell::kColumn).integer(), 2);
    EXPECT_EQ(list.at(3).get(paragraph::kTable).get(table::kColumns).size(),
              inCell.get(paragraph::kTable).get(table::kColumns).size());
    EXPECT_EQ(first.get(paragraph::kTable).errorCode(), 700082u);
    EXPECT_EQ(first.get(paragraph::kCell).errorCode(), 700074u);
    EXPECT_EQ(list.at(3).get(paragraph::kLayout).errorCode(), 700081u);

    last.set(paragraph::kNumber, 99).check();
    EXPECT_EQ(last.get(paragraph::kNumber).integer(), 99);
    // A copy stands for the same paragraph, with the number written on its source, and writes its own apart.
    const Value copy = library().create(ETypeModele::DocParagraphe);
    copy.assign(last).check();
    EXPECT_EQ(copy.get(paragraph::kNumber).integer(), 99);
    copy.set(paragraph::kNumber, 7).check();
    EXPECT_EQ(last.get(paragraph::kNumber).integer(), 99);
    library().call(kInsert, {doc, 2, "xx"}).check();
    EXPECT_EQ(first.get(paragraph::kEnd).integer(), 6);
    EXPECT_EQ(last.get(paragraph::kNumber).integer(), 4);

    list.remove(0).check();
    list.remove(2).check();
    EXPECT_EQ(textOf(doc), "e");
    EXPECT_EQ(first.get(paragraph::kStart).integer(), 0);
    EXPECT_EQ(last.get(paragraph::kStart).integer(), 1);
    doc.undo();
    EXPECT_EQ(inCell.get(paragraph::kStart).integer(), 3);

    const OpenedDocument joined("<p>{a}</p><p>{b}</p>");
    const Value before = joined.get(document::kParagraphs);
    ASSERT_EQ(before.size(), 2u);
    fragmentOf(joined, 1, 2).set(fragment::kText, "").check();
    EXPECT_EQ(before.remove(1).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << "the second is gone";
    EXPECT_EQ(joined.steps(), 1);
    EXPECT_EQ(textOf(joined), "b");
}

// The cell would be given back the bare paragraph that it loses: the removal answers success and leaves no step.
TEST(DocParagraph, RemovesTheBareParagraphOfACellWithoutAStep) {
    const OpenedDocument doc("<p>{x}</p><tbl><tr><tc><p/></tc>" + textCell("d") + "</tr></tbl><p>{e}</p>");
    const Value list = doc.get(document::kParagraphs);
    list.remove(1).check();
    EXPECT_EQ(doc.steps(), 0);
    EXPECT_EQ(list.size(), 5u);
    list.remove(2).check();
    EXPECT_EQ(doc.steps(), 1);
    EXPECT_EQ(list.remove(5).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem));
}

TEST(DocParagraph, AKeptListGainsAndLosesTheParagraphsThatComeAndGo) {
    const OpenedDocument doc("<p>{ab}</p><tbl><tr>" + textCell("c") + "</tr></tbl><p>{e}</p>");
    const Value list = doc.get(document::kParagraphs);
    const Value inRange = fragmentOf(doc, 1, 2).get(fragment::kParagraphs);
    ASSERT_THAT(each(list, paragraph::kStart), ElementsAre(1, 4, 4, 6));
    ASSERT_EQ(inRange.size(), 1u);

    const auto insert = [&](int32_t position, const char* text) {
        return [&doc, position, text] { library().call(kInsert, {doc, position, text}).check(); };
    };
    const struct {
        const char* step;
        std::function<void()> make;
        std::vector<int32_t> starts;
        size_t inRange;
    } cases[] = {
        {"split into three", insert(2, "x\r\ny\r\n"), {1, 4, 6, 8, 8, 10}, 3},
        {"split in a cell", insert(8, "z\r\n"), {1, 4, 6, 8, 10, 8, 12}, 3},
        {"joined", [&] { fragmentOf(doc, 3, 1).set(fragment::kText, "").check(); }, {1, 5, 7, 9, 7, 11}, 2},
        {"deleted", [&] { list.remove(1).check(); }, {1, 5, 7, 5, 9}, 1},
        {"deletion undone", [&] { doc.undo(); }, {1, 5, 7, 9, 7, 11}, 2},
        {"join undone", [&] { doc.undo(); }, {1, 4, 6, 8, 10, 8, 12}, 3},
        {"cell split undone", [&] { doc.undo(); }, {1, 4, 6, 8, 8, 10}, 3},
        {"split undone", [&] { doc.undo(); }, {1, 4, 4, 6}, 1},
        {"split redone", [&] { library().call(kRedo, {doc}).check(); }, {1, 4, 6, 8, 8, 10}, 3},
        {"typed", insert(1, "__"), {1, 6, 8, 10, 10, 12}, 3},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_EQ(list.size(), c.starts.size()) << c.step;
        EXPECT_EQ(each(list, paragraph::kStart), c.starts) << c.step;
        EXPECT_EQ(inRange.size(), c.inRange) << c.step;
    }
    EXPECT_EQ(list.at(0).get(paragraph::kEnd).integer(), 6) << "the item is the paragraph as it is now";
}

TEST(DocParagraph, ReadsAndMakesTheSectionBreaksBesideIt) {
    const OpenedDocument doc("<p>{a}</p><p>{b}</p><p>{c}</p>");
    const Value list = doc.get(document::kParagraphs), middle = list.at(1);
    middle.set(paragraph::kBreakBefore, 0).check();
    EXPECT_EQ(middle.set(paragraph::kBreakBefore, 5).errorCode(), 700073u);
    EXPECT_EQ(doc.steps(), 0);

    middle.set(paragraph::kBreakBefore, 2).check();
    middle.set(paragraph::kBreakAfter, 1).check();
    list.at(2).set(paragraph::kBreakBefore, 4).check();
    EXPECT_EQ(doc.steps(), 3);
    EXPECT_THAT(each(list, paragraph::kBreakBefore), ElementsAre(0, 2, 4));
    EXPECT_THAT(each(list, paragraph::kBreakAfter), ElementsAre(2, 4, 0));
    EXPECT_EQ(middle.get(paragraph::kSection).get(section::kNumber).integer(), 2);
    // No break is none of the ways a break starts its section, and none is ever taken away.
    for (const uint32_t side : {paragraph::kBreakBefore, paragraph::kBreakAfter})
        EXPECT_EQ(middle.set(side, 0).errorCode(), 700073u) << side;
    EXPECT_EQ(doc.steps(), 3);
    EXPECT_THAT(each(list, paragraph::kBreakAfter), ElementsAre(2, 4, 0));

    EXPECT_EQ(list.at(0).set(paragraph::kBreakBefore, 2).errorCode(), 700073u);
    EXPECT_EQ(doc.steps(), 3) << "no section can end before the first paragraph";
    EXPECT_THAT(each(list, paragraph::kBreakAfter), ElementsAre(2, 4, 0));
    list.at(2).set(paragraph::kBreakAfter, 3).check();
    EXPECT_EQ(doc.steps(), 4);
    EXPECT_EQ(list.at(2).get(paragraph::kBreakAfter).integer(), 3) << "the last section may be empty";

    // Nor can one end in a table.
    const OpenedDocument table("<tbl><tr>" + textCell("x") + "</tr></tbl><p/>");
    const Value inCell = fragmentOf(table, 1, 1).get(fragment::kParagraphs).at(0);
    EXPECT_TRUE(inCell.get(paragraph::kCell).ok());
    EXPECT_EQ(inCell.set(paragraph::kBreakAfter, 1).errorCode(), 700073u);
    // The table itself, which the document's paragraphs list, is no paragraph that a break could follow or precede.
    const Value whole = table.get(document::kParagraphs).at(1);
    ASSERT_TRUE(whole.get(paragraph::kTable).ok());
    for (const uint32_t side : {paragraph::kBreakBefore, paragraph::kBreakAfter}) {
        EXPECT_EQ(whole.set(side, 1).errorCode(), 700073u) << side;
        whole.set(side, 0).check();
    }
    // Nor has it a paragraph style to take.
    EXPECT_EQ(whole.set(paragraph::kStyle, "Normal").errorCode(), 700073u);
    EXPECT_EQ(whole.get(paragraph::kStyle).utf8(), "");
    EXPECT_EQ(table.steps(), 0);
}

/// A length beyond every number reaches as far as one can, the way it runs.
TEST(DocFragment, CoversWhatEachSubscriptNames) {
    const OpenedDocument doc("<p>{abc}</p><p>{d}<r><tab/></r><hyperlink anchor='x'>{ef}</hyperlink></p>");
    const struct {
        int32_t mode, a, b, start;
        const char* text;
    } cases[] = {
        {0, 2, 9, 2, ""},   {2, 3, 0, 3, "c\r\nd\tef"},  {2, -4, 0, 7, "ef"},          {3, 3, 0, 1, "ab"},
        {4, 2, 2, 2, "bc"}, {5, 2, 6, 2, "bc\r\nd"},     {6, 0, 0, 1, "abc\r\nd\tef"}, {7, -4, 1, 7, "e"},
        {8, 3, 3, 1, ""},   {5, -4, INT32_MAX, 7, "ef"}, {3, INT32_MIN, 0, 1, ""},     {1, 2, 9, 2, ""},
        {-1, 3, 3, 1, ""},
    };
    for (const auto& c : cases) {
        const Value part = doc.get(document::kFragments).subscript(c.mode, {c.a, c.b});
        EXPECT_EQ(part.get(fragment::kStart).integer(), c.start) << c.mode;
        EXPECT_EQ(part.get(fragment::kText).utf8(), c.text) << c.mode;
    }
    EXPECT_EQ(doc.get(document::kFragments).subscript(6, {}).get(fragment::kLength).integer(), 9);
}

/// A number that no 32-bit integer holds names no place, though the conversion wraps it round to one, or makes it 0.
TEST(DocFragment, ASubscriptPastThirtyTwoBitsIsRefused) {
    const OpenedDocument doc("<p>{hello world}</p>");
    const Value fragments = doc.get(document::kFragments);
    EXPECT_EQ(fragments.subscript(4, {3, 2}).get(fragment::kText).utf8(), "ll");
    EXPECT_EQ(fragments.subscript(4, {int64_t{3}, 2.0}).get(fragment::kText).utf8(), "ll");
    constexpr int64_t kWord = int64_t{1} << 32;
    for (const Value& past : Value::List{kWord + 3, 4294967299.0, 3 - kWord, 1e300, -1e300, HUGE_VAL,
                                         std::numeric_limits<double>::quiet_NaN()}) {
        for (const auto& [mode, indexes] : {std::pair{4, Value::List{past, 2}}, {4, {3, past}}, {2, {past}}}) {
            const Value refused = fragments.subscript(mode, indexes);
            EXPECT_EQ(refused.errorCode(), 700001u) << mode << " given " << past.utf8();
        }
    }
    EXPECT_EQ(doc.steps(), 0);
}

TEST(DocFragment, EndsAtTheLargestPositionThatItsLengthReaches) {
    const OpenedDocument doc("<p>{abc}</p>");
    const struct {
        int32_t start, length, end;
    } cases[] = {{2, 2, 4}, {2, INT32_MAX - 2, INT32_MAX}, {3, INT32_MAX, INT32_MAX}, {3, -1, 2}};
    for (const auto& c : cases) {
        const Value part = fragmentOf(doc, c.start, c.length);
        EXPECT_EQ(part.get(fragment::kEnd).integer(), c.end) << c.start << "+" << c.length;
        EXPECT_EQ(part.get(fragment::kLength).integer(), c.length) << c.start << "+" << c.length;
    }
}

/// A start moved far before an end that lies past every story leaves a fragment that still runs forward to that end.
TEST(DocFragment, MovedFarBeforeAFarEndStillRunsForward) {
    const OpenedDocument doc("<p>{abc}</p>");
    const Value part = fragmentOf(doc, INT32_MAX, INT32_MAX);
    part.set(fragment::kStart, 1).check();
    EXPECT_EQ(part.get(fragment::kStart).integer(), 1);
    EXPECT_EQ(part.get(fragment::kLength).integer(), INT32_MAX);
    EXPECT_EQ(part.get(fragment::kEnd).integer(), INT32_MAX);
    EXPECT_EQ(part.get(fragment::kText).utf8(), "abc");
}

/// A negative length runs back from the start, one character as well as more: whichever way the fragment came by it,
/// it covers those characters and no others, and what it writes stays within them.
TEST(DocFragment, RunsBackOverWhatItsNegativeLengthCounts) {
    const auto moved = [](uint32_t member, int32_t value) {
        return [member, value](const Value& part) { part.set(member, value).check(); };
    };
    const struct {
        const char* what;
        int32_t start, length;
        std::function<void(const Value&)> move;
        int32_t startAfter, endAfter;
        const char* text;
    } cases[] = {
        {"made one back", 3, -1, nullptr, 3, 2, "b"},
        {"made two back", 3, -2, nullptr, 3, 1, "ab"},
        {"its start one past its end", 3, 3, moved(fragment::kStart, 7), 7, 6, "f"},
        {"its start two past its end", 3, 3, moved(fragment::kStart, 8), 8, 6, "fg"},
        {"its end one before its start", 5, 2, moved(fragment::kEnd, 4), 5, 4, "d"},
        {"given a length of -1", 5, 2, moved(fragment::kLength, -1), 5, 4, "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenedDocument doc("<p>{abcdefghi}</p>");
        const Value part = fragmentOf(doc, c.start, c.length);
        if (c.move) c.move(part);
        EXPECT_EQ(part.get(fragment::kStart).integer(), c.startAfter);
        EXPECT_EQ(part.get(fragment::kEnd).integer(), c.endAfter);
        EXPECT_EQ(part.get(fragment::kText).utf8(), c.text);
        part.set(fragment::kText, "").check();
        EXPECT_EQ(textOf(doc).size(), 9 - std::strlen(c.text)) << textOf(doc);
    }
    const OpenedDocument doc("<p>{abcdefghi}</p>");
    EXPECT_EQ(doc.get(document::kFragments).subscript(5, {4, 3}).get(fragment::kText).utf8(), "c") << "from 4 to 3";
}
/// A bound between the halves of a surrogate pair takes the pair whole, whichever way the fragment runs: what it reads,
/// its bounds, what a search or a replacement within it sees, what a copy of it holds and what it writes all agree.
TEST(DocFragment, TakesWholeTheSurrogatePairsThatItsBoundsCut) {
    // a at 1, a pair at 2 and 3, b at 4, another pair at 5 and 6, c at 7.
    const std::u16string text = u"a\U0001F600b\U0001F601c";
    const struct {
        const char* where;
        int32_t start, length;
        std::u16string_view read;
        int32_t startRead, endRead, pairs;
        std::u16string_view written;
    } cases[] = {
        {"its start", 3, 2, u"\U0001F600b", 2, 5, 1, u"aX\U0001F601c"},
        {"its end", 4, 2, u"b\U0001F601", 4, 7, 1, u"a\U0001F600Xc"},
        {"both ends", 3, 3, u"\U0001F600b\U0001F601", 2, 7, 2, u"aXc"},
        {"running back", 4, -1, u"\U0001F600", 4, 2, 1, u"aXb\U0001F601c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const OpenedDocument doc("<p>{" + sVersUTF8(text) + "}</p>");
        const Value part = fragmentOf(doc, c.start, c.length);
        EXPECT_EQ(part.get(fragment::kText).text(), c.read);
        EXPECT_EQ(part.get(fragment::kStart).integer(), c.startRead);
        EXPECT_EQ(part.get(fragment::kEnd).integer(), c.endRead);
        EXPECT_EQ(std::abs(part.get(fragment::kLength).integer()), int32_t(c.read.size()));
        // A bound given back as it reads leaves the fragment over what it holds.
        for (const uint32_t bound : {fragment::kStart, fragment::kEnd, fragment::kLength}) {
            const Value again = fragmentOf(doc, c.start, c.length);
            again.set(bound, again.get(bound).integer()).check();
            EXPECT_EQ(again.get(fragment::kText).text(), c.read) << bound;
        }
        EXPECT_EQ(
            library().call(kFind, {part, "\U0001F600"}).size() + library().call(kFind, {part, "\U0001F601"}).size(),
            size_t(c.pairs));
        library().call(kAppend, {doc, part}).check();
        EXPECT_EQ(textOf(doc), sVersUTF8(text + std::u16string(c.read)));
        doc.undo();
        part.set(fragment::kText, "X").check();
        EXPECT_EQ(textOf(doc), sVersUTF8(c.written));
        doc.undo();
        library().call(kReplace, {part, "\U0001F600", "Y"}).check();
        library().call(kReplace, {part, "\U0001F601", "Y"}).check();
        EXPECT_EQ(std::ranges::count(textOf(doc), 'Y'), c.pairs);
    }
}

TEST(DocFragment, SharesItsRangeWithItsCopiesAndFollowsTheText) {
    const OpenedDocument doc("<p>{abcdefghi}</p>");
    const Value part = fragmentOf(doc, 3, 2), copy = library().create(ETypeModele::DocFragment);
    EXPECT_EQ(copy.get(fragment::kStart).integer(), 0);
    copy.assign(part).check();
    copy.set(fragment::kStart, 2).check();
    EXPECT_EQ(part.get(fragment::kText).utf8(), "bcd");
    copy.set(fragment::kEnd, -1).check();
    EXPECT_EQ(part.get(fragment::kEnd).integer(), 10);
    copy.set(fragment::kLength, 2).check();
    copy.set(fragment::kHighlighted, true).check();
    EXPECT_TRUE(part.get(fragment::kHighlighted).boolean());

    library().call(kInsert, {doc, 1, ">"}).check();
    part.set(fragment::kText, "XYZ").check();
    EXPECT_EQ(textOf(doc), ">aXYZdefghi");
    EXPECT_EQ(copy.get(fragment::kText).utf8(), "XYZ");
    EXPECT_TRUE(part.get(fragment::kColour).isNull());

    copy.reset().check();
    EXPECT_EQ(library().call(kFind, {copy, "a"}).errorCode(), 700092u);
    doc.reload();
    EXPECT_EQ(library().call(kAppend, {part, "a"}).errorCode(), 700092u);
}

/// A fragment that the language has moved since an edit follows the text through the undo and redo of that edit,
/// rather than go back to where the edit found it, whose characters it would then read and write.
TEST(DocFragment, MovedSinceAnEditFollowsTheTextThroughItsUndo) {
    const OpenedDocument doc("<p>{abcdefgh}</p>");
    const Value part = fragmentOf(doc, 5, 3), still = fragmentOf(doc, 5, 3);
    fragmentOf(doc, 6, 2).set(fragment::kText, "").check();
    part.set(fragment::kStart, 1).check();
    part.set(fragment::kLength, 2).check();
    ASSERT_EQ(part.get(fragment::kText).utf8(), "ab");
    doc.undo();
    EXPECT_EQ(part.get(fragment::kText).utf8(), "ab");
    EXPECT_EQ(still.get(fragment::kText).utf8(), "efg") << "one that stayed goes back where it was";
    library().call(ids::function::kRedo, {doc}).check();
    EXPECT_EQ(part.get(fragment::kText).utf8(), "ab");
    doc.undo();
    part.set(fragment::kText, "X").check();
    EXPECT_EQ(textOf(doc), "Xcdefgh");
    // One set where it already stands has not moved: the undo puts it back where the edit found it.
    for (const uint32_t bound : {fragment::kStart, fragment::kEnd, fragment::kLength}) {
        const OpenedDocument other("<p>{abcdefgh}</p>");
        const Value inside = fragmentOf(other, 6, 1);
        fragmentOf(other, 5, 3).set(fragment::kText, "").check();
        inside.set(bound, inside.get(bound)).check();
        other.undo();
        EXPECT_EQ(inside.get(fragment::kText).utf8(), "f") << bound;
    }
}

/// An empty language tag is taken: it removes the runs' own language, so that they read the one that their style
/// gives, or none, and it is undone as one step. It writes no empty `w:lang`, which would define nothing either.
TEST(DocFragment, AnEmptyLanguageTakesAwayTheRunsOwn) {
    const OpenedDocument doc(
        Docx(fromShort("<p><pPr><pStyle val='G'/></pPr>{ab}<r><rPr><lang val='fr-FR'/></rPr><t>cd</t></r></p>"
                       "<p><r><rPr><lang val='it-IT'/></rPr><t>ef</t></r></p>"))
            .with(ETypeElement::PartieStyles,
                  fromShort("<style type='paragraph' styleId='G'><name val='G'/><rPr><lang val='de-DE'/></rPr>"
                            "</style>")));
    const Value styled = fragmentOf(doc, 3, 2), plain = fragmentOf(doc, 6, 2);
    const int32_t steps = doc.steps();
    styled.set(fragment::kLanguage, "").check();
    plain.set(fragment::kLanguage, "").check();
    EXPECT_EQ(styled.get(fragment::kLanguage).utf8() + "|" + plain.get(fragment::kLanguage).utf8(), "de-DE|");
    EXPECT_EQ(doc.steps(), steps + 2);
    const std::string saved = Saved(doc.get(document::kValue).scalar().EnBuffer())["word/document.xml"];
    EXPECT_THAT(saved, testing::Not(testing::HasSubstr("w:lang")));
    doc.undo();
    doc.undo();
    EXPECT_EQ(styled.get(fragment::kLanguage).utf8() + "|" + plain.get(fragment::kLanguage).utf8(), "fr-FR|it-IT");
}

TEST(DocFragment, FormatsTheMiddleOfARunAndReadsWhatIsCommon) {
    const OpenedDocument doc(
        Docx(fromShort("<p>{abcdef}</p>"))
            .with(ETypeElement::PartieStyles,
                  fromShort("<style type='paragraph' default='1' styleId='N'><name val='Plain'/></style>"
                            "<style type='paragraph' styleId='P'><name val='P'/></style>"
                            "<style type='character' styleId='C'><name val='C'/></style>"
                            "<style type='character' styleId='L'><name val='Loud'/></style>")));
    const Value middle = fragmentOf(doc, 3, 2), wider = fragmentOf(doc, 2, 4);
    middle.get(fragment::kFormat).set(character_format::kBold, true).check();
    EXPECT_THAT(each(doc.paragraphAt(1).get(paragraph::kElements), element::kStart), ElementsAre(1, 3, 5));
    EXPECT_THAT(each(wider.get(fragment::kFragments), fragment::kLength), ElementsAre(1, 2, 1));
    EXPECT_EQ(wider.get(fragment::kFormat).get(character_format::kBold).integer(), 2);
    // What the mixed range reads, given back, leaves each part as it is, where it made them all bold.
    const int32_t stepsBefore = doc.steps();
    for (const uint32_t member : {character_format::kBold, character_format::kItalic, character_format::kStrike}) {
        const Value format = wider.get(fragment::kFormat);
        format.set(member, 2).check();
        EXPECT_EQ(format.get(member).integer(), member == character_format::kBold ? 2 : 0) << member;
    }
    EXPECT_EQ(doc.steps(), stepsBefore);

    EXPECT_EQ(wider.get(fragment::kStyle).utf8(), "Plain");
    doc.paragraphAt(1).set(paragraph::kStyle, "P").check();
    EXPECT_EQ(doc.paragraphAt(1).get(paragraph::kStyle).utf8() + wider.get(fragment::kStyle).utf8(), "PP");
    // What an unstyled paragraph reads is the default style's name, which is not its identifier here.
    doc.paragraphAt(1).set(paragraph::kStyle, "Plain").check();
    EXPECT_EQ(doc.paragraphAt(1).get(paragraph::kStyle).utf8() + wider.get(fragment::kStyle).utf8(), "PlainPlain");
    middle.set(fragment::kStyle, "C").check();
    EXPECT_EQ(middle.get(fragment::kStyle).utf8() + wider.get(fragment::kStyle).utf8(), "C");

    middle.set(fragment::kLanguage, "de-DE").check();
    EXPECT_EQ(middle.set(fragment::kLanguage, "not a tag").errorCode(), 700084u);
    EXPECT_EQ(middle.set(fragment::kLanguage, "fr--FR").errorCode(), 700084u);
    EXPECT_EQ(middle.get(fragment::kLanguage).utf8() + wider.get(fragment::kLanguage).utf8(), "de-DE");

    const Value first = doc.element(1, 0).get(element::kText);
    first.set(run::kStyle, "Loud").check();
    EXPECT_EQ(first.get(run::kStyle).utf8(), "L");
    first.set(run::kStyle, "C").check();
    EXPECT_EQ(first.get(run::kStyle).utf8(), "C");
    doc.undo();
    doc.undo();
    EXPECT_EQ(first.get(run::kStyle).utf8(), "");

    // A run takes only a character style of the document, as a fragment does: a name that no style has, or a paragraph
    // style without a character form, leaves it as it is, and so does the style that it has already.
    first.set(run::kStyle, "C").check();
    const int32_t steps = doc.steps();
    for (const char* other : {"Nope", "P", "C"}) {
        first.set(run::kStyle, other).check();
        EXPECT_EQ(first.get(run::kStyle).utf8(), "C") << other;
    }
    EXPECT_EQ(doc.steps(), steps);
}

/// A run may hold several pieces, as a text, a tab and the text after it: the format and the style of one piece are
/// that piece's alone, and undo and redo take them back and make them again.
TEST(DocTextElement, FormatsOnlyItsOwnPieceOfARun) {
    const OpenedDocument doc(Docx(fromShort("<p><r><t>ab</t><tab/><t>cd</t></r></p>"))
                                 .with(ETypeElement::PartieStyles,
                                       fromShort("<style type='character' styleId='C'><name val='C'/></style>")));
    const Value last = doc.element(1, 2).get(element::kText), first = doc.element(1, 0).get(element::kText);
    const auto boldAndStyle = [&] {
        std::string shown;
        for (const int32_t position : {1, 2, 3, 4, 5}) {
            const Value piece = fragmentOf(doc, position, 1);
            shown += std::to_string(piece.get(fragment::kFormat).get(character_format::kBold).integer()) +
                     piece.get(fragment::kStyle).utf8() + " ";
        }
        return shown;
    };
    last.get(run::kFormat).set(character_format::kBold, true).check();
    first.set(run::kStyle, "C").check();
    const std::string made = "0C 0C 0 1 1 ";
    EXPECT_EQ(boldAndStyle(), made);
    EXPECT_EQ(last.get(run::kFormat).get(character_format::kBold).integer(), 1);
    EXPECT_EQ(first.get(run::kFormat).get(character_format::kBold).integer(), 0);
    EXPECT_EQ(textOf(doc), "ab\tcd");
    doc.undo();
    doc.undo();
    EXPECT_EQ(boldAndStyle(), "0 0 0 0 0 ");
    for (int i = 0; i < 2; ++i) library().call(kRedo, {doc}).check();
    EXPECT_EQ(boldAndStyle(), made);
}

// A caret reads the style of the run that starts where it stands, also where another run ends there, or else that
// run's paragraph style, as a caret inside the run does.
TEST(DocFragment, ACaretReadsTheStyleOfTheRunThatStartsThere) {
    const OpenedDocument doc(
        Docx(fromShort("<p><pPr><pStyle val='P'/></pPr>{abc}<r><rPr><rStyle val='C'/></rPr><t>de</t></r></p>"))
            .with(ETypeElement::PartieStyles,
                  fromShort("<style type='paragraph' default='1' styleId='N'><name val='Plain'/></style>"
                            "<style type='paragraph' styleId='P'><name val='P'/></style>"
                            "<style type='character' styleId='C'><name val='C'/></style>")));
    const struct {
        const char* what;
        int32_t start, length;
        const char* style;
    } cases[] = {
        {"a caret where the paragraph starts", 1, 0, "P"},
        {"a caret where the second run starts", 4, 0, "C"},
        {"a caret inside the second run", 5, 0, "C"},
        {"a caret inside the first run", 2, 0, "P"},
        {"across both runs", 3, 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fragmentOf(doc, c.start, c.length).get(fragment::kStyle).utf8(), c.style) << c.what;
}

// So does it read the language of that run, where the run before has another.
TEST(DocFragment, ACaretReadsTheLanguageOfTheRunThatStartsThere) {
    const OpenedDocument doc(
        "<p><r><rPr><lang val='fr-FR'/></rPr><t>ab</t></r><r><rPr><lang val='de-DE'/></rPr><t>cd</t></r></p>");
    const std::pair<int32_t, const char*> cases[] = {{1, "fr-FR"}, {2, "fr-FR"}, {3, "de-DE"}, {4, "de-DE"}};
    for (const auto& [caret, language] : cases)
        EXPECT_EQ(fragmentOf(doc, caret, 0).get(fragment::kLanguage).utf8(), language) << caret;
    EXPECT_EQ(fragmentOf(doc, 2, 2).get(fragment::kLanguage).utf8(), "") << "across both runs";
}

// And the format of that run, the end of the paragraph reading that of the run that it ends.
TEST(DocFragment, ACaretReadsTheFormatOfTheRunThatStartsThere) {
    const OpenedDocument doc("<p>{ab}<r><rPr><b/><sz val='40'/></rPr><t>cd</t></r></p>");
    const std::pair<int32_t, int32_t> cases[] = {{2, 0}, {3, 1}, {4, 1}, {5, 1}};
    for (const auto& [caret, bold] : cases) {
        const Value format = fragmentOf(doc, caret, 0).get(fragment::kFormat);
        EXPECT_EQ(format.get(character_format::kBold).integer(), bold) << caret;
        EXPECT_EQ(format.get(character_format::kSize).integer(), bold ? 20 : 10) << caret;
    }
}

TEST(DocElement, TellsItsKindAndClimbsToTheBody) {
    const std::string inBox = "<tbl><tr><tc><p><hyperlink anchor='x'>{in}</hyperlink></p></tc></tr></tbl><p/>";
    const OpenedDocument doc(Docx("<w:p>" +
                                  fromShort("{a}<hyperlink anchor='x'>{b}</hyperlink>" + complexField("PAGE", "{1}") +
                                            complexField("TOC", "{t}")) +
                                  textBoxRun(inBox) + "</w:p>"));
    EXPECT_THAT(each(doc.paragraphAt(1).get(paragraph::kElements), element::kKind), ElementsAre(0, 1, 4, 10, 6));
    // Given back the kind that it reads, each stays what it is, a table of contents too.
    std::vector<int32_t> given;
    for (const Value& piece : doc.paragraphAt(1).get(paragraph::kElements).items()) {
        piece.set(element::kKind, piece.get(element::kKind)).check();
        given.push_back(piece.get(element::kKind).integer());
    }
    EXPECT_THAT(given, ElementsAre(0, 1, 4, 10, 6));
    // A table of contents is a field: asked to be a formula, it already is one, and stays a table of contents.
    const Value contents = doc.element(1, 3);
    contents.set(element::kKind, 4).check();
    EXPECT_EQ(contents.get(element::kKind).integer(), 10);
    EXPECT_TRUE(contents.get(element::kContents).ok());
    for (const uint32_t other :
         {element::kImage, element::kField, element::kCell, element::kLink, element::kTextBox, element::kContents})
        EXPECT_EQ(doc.element(1, 0).get(other).errorCode(), 700074u) << other;
    EXPECT_TRUE(doc.element(1, 3).get(element::kField).get(field::kResult).at(0).get(element::kContents).ok());

    const Value found = library().call(kFind, {doc, "in"}).at(0);
    EXPECT_EQ(found.get(fragment::kStoryKind).integer(), 256);
    Value at = found.get(fragment::kElements).at(0);
    EXPECT_EQ(at.get(element::kParagraph).get(paragraph::kElement).get(element::kKind).integer(), 6);
    std::vector<int32_t> kinds;
    for (int i = 0; i < 8; ++i, at = at.get(element::kParent)) {
        kinds.push_back(at.get(element::kKind).integer());
        EXPECT_EQ(at.get(element::kCell).ok(), i < 4) << i;
    }
    EXPECT_THAT(kinds, ElementsAre(0, 1, 3, 5, 3, 6, 3, 9));
    EXPECT_EQ(at.get(element::kParagraph).errorCode(), 700076u);
    EXPECT_EQ(library().call(kElementNamed, {doc, "Box"}).get(element::kStart).integer(), 8);
    EXPECT_TRUE(library().call(kElementNamed, {doc, "None"}).isNull());
}

/// The story level of a header is of kind 7, that of a footer of kind 8.
TEST(DocElement, ClimbsToItsHeaderOrFooter) {
    Docx file(fromShort("<p>{a}</p>") + R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/>)" +
              R"(<w:footerReference w:type="default" r:id="f"/></w:sectPr>)");
    file.with(ETypeElement::PartieHeader, fromShort("<p>{head}</p>"), "h");
    file.with(ETypeElement::PartieFooter, fromShort("<p>{foot}</p>"), "f");
    const OpenedDocument doc(file);
    constexpr uint32_t kHeaders = 544;
    const Value section = doc.get(document::kSection);
    for (const auto& [stories, kind] : {std::pair{kHeaders, 7}, {section::kFooters, 8}}) {
        const Value story = section.get(stories).get(headers::kDefault);
        Value at = fragmentOf(story, 1, 1).get(fragment::kElements).at(0);
        std::vector<int32_t> kinds;
        for (int i = 0; i < 3; ++i, at = at.get(element::kParent)) kinds.push_back(at.get(element::kKind).integer());
        EXPECT_THAT(kinds, ElementsAre(0, 3, kind)) << stories;
    }
}

TEST(DocElement, TakesAnotherKindOrPositionWithoutChangingTheDocument) {
    const OpenedDocument doc("<p>{a}</p>");
    const Value piece = doc.element(1, 0);
    piece.set(element::kStart, 3).check();
    piece.set(element::kKind, 0).check();
    EXPECT_EQ(piece.get(element::kStart).integer(), 3);
    // New content has no place yet: it reads as the first, as a new element does.
    piece.set(element::kKind, 1).check();
    const Value fresh = library().create(ETypeModele::DocElement);
    for (const Value& unplaced : {piece, fresh}) {
        EXPECT_EQ(unplaced.get(element::kStart).integer(), 1);
        EXPECT_EQ(unplaced.get(element::kEnd).integer(), 1);
    }
    // A drawing stays what it is when it is asked to be a drawing of the other kind.
    const struct { int32_t set, read; } kinds[] = {{1, 1}, {2, 2}, {6, 2}, {4, 4}, {6, 6}, {2, 6}, {0, 0}};
    for (const auto& kind : kinds) {
        piece.set(element::kKind, kind.set).check();
        EXPECT_EQ(piece.get(element::kKind).integer(), kind.read) << kind.set;
    }
    piece.get(element::kText).set(run::kText, "new").check();
    piece.get(element::kText).get(run::kFormat).set(character_format::kItalic, true).check();
    EXPECT_EQ(textOf(doc), "a");

    // The answer is the number of elements that the range holds once the piece is in.
    const Value elements = fragmentOf(doc, 1, 1).get(fragment::kElements);
    const int32_t count = elements.add(piece).check().integer();
    EXPECT_EQ(textOf(doc), "anew");
    EXPECT_EQ(static_cast<size_t>(count), elements.size());
    EXPECT_EQ(fragmentOf(doc, 2, 3).get(fragment::kFormat).get(character_format::kItalic).integer(), 1);
    piece.set(element::kKind, 5).check();
    EXPECT_EQ(piece.get(element::kKind).integer(), 3);
    EXPECT_EQ(library().create(ETypeModele::DocFragment).get(fragment::kElements).add(piece).errorCode(), 700092u);
    // What holds no content of its own to insert, a paragraph as this one now is, or nothing, is refused.
    for (const Value& empty : {piece, library().create(ETypeModele::DocElement)}) {
        EXPECT_EQ(fragmentOf(doc, 1, 1).get(fragment::kElements).add(empty).errorCode(), 700074u);
        EXPECT_EQ(textOf(doc), "anew");
    }
    // A range that ends past the last paragraph mark, one that takes in that mark or lies beyond it, has nowhere to
    // put content, and says so.
    const Value more = library().create(ETypeModele::DocElement);
    more.set(element::kKind, 0).check();
    more.get(element::kText).set(run::kText, "!").check();
    for (const auto& [start, length] : {std::pair{1, 5}, {5, 1}, {6, 0}, {9, 2}}) {
        EXPECT_EQ(fragmentOf(doc, start, length).get(fragment::kElements).add(more).errorCode(), 700073u) << start;
        EXPECT_EQ(textOf(doc), "anew");
    }
    EXPECT_EQ(doc.steps(), 1);
    fragmentOf(doc, 1, 4).get(fragment::kElements).add(more).check();
    EXPECT_EQ(textOf(doc), "anew!");
}

TEST(DocElement, ACopyOfNewContentChangesApartFromItsSource) {
    const struct {
        int32_t kind;
        uint32_t object, member;
    } kinds[] = {
        {0, element::kText, run::kText}, {1, element::kLink, link::kTarget}, {4, element::kField, field::kInstruction}};
    for (const auto& kind : kinds) {
        const Value source = library().create(ETypeModele::DocElement),
                    copy = library().create(ETypeModele::DocElement);
        source.set(element::kKind, kind.kind).check();
        source.get(kind.object).set(kind.member, "urn:first").check();
        copy.assign(source).check();
        EXPECT_EQ(copy.get(kind.object).get(kind.member).text(), u"urn:first") << kind.kind;
        copy.get(kind.object).set(kind.member, "urn:second").check();
        EXPECT_EQ(source.get(kind.object).get(kind.member).text(), u"urn:first") << kind.kind;
        copy.assign(copy).check();
        EXPECT_EQ(copy.get(kind.object).get(kind.member).text(), u"urn:second") << kind.kind;
    }
}

TEST(DocElement, ACopiedRunLinkOrFieldOfNewContentChangesApartFromItsSource) {
    const struct {
        int32_t kind;
        uint32_t object;
        ETypeModele type;
        uint32_t member, format;
    } kinds[] = {{0, element::kText, ETypeModele::DocElementTexte, run::kText, run::kFormat},
                 {1, element::kLink, ETypeModele::DocElementLien, link::kTarget, 0},
                 {4, element::kField, ETypeModele::DocElementFormule, field::kInstruction, field::kFormat}};
    for (const auto& kind : kinds) {
        const Value piece = library().create(ETypeModele::DocElement), copy = library().create(kind.type);
        piece.set(element::kKind, kind.kind).check();
        const Value source = piece.get(kind.object);
        source.set(kind.member, "urn:first").check();
        // Asked for before the copy, so that a formatting object made on first request is there to be shared.
        if (kind.format) source.get(kind.format).get(character_format::kBold).check();
        copy.assign(source).check();
        EXPECT_EQ(copy.get(kind.member).text(), u"urn:first") << kind.kind;
        copy.set(kind.member, "urn:second").check();
        EXPECT_EQ(source.get(kind.member).text(), u"urn:first") << kind.kind;
        EXPECT_EQ(piece.get(kind.object).get(kind.member).text(), u"urn:first") << kind.kind;
        if (kind.format) {
            copy.get(kind.format).set(character_format::kBold, true).check();
            EXPECT_EQ(copy.get(kind.format).get(character_format::kBold).integer(), 1) << kind.kind;
            EXPECT_EQ(source.get(kind.format).get(character_format::kBold).integer(), 0) << kind.kind;
        }
        copy.assign(copy).check();
        EXPECT_EQ(copy.get(kind.member).text(), u"urn:second") << kind.kind;
    }

    // A copy of a run of a document stands for the same run.
    const OpenedDocument doc("<p>{ab}</p>");
    const Value run = doc.element(1, 0).get(element::kText), copy = library().create(ETypeModele::DocElementTexte);
    copy.assign(run).check();
    copy.set(run::kText, "xy").check();
    EXPECT_EQ(run.get(run::kText).utf8(), "xy");
    EXPECT_EQ(textOf(doc), "xy");
}

TEST(DocElement, RewritesARunOutsideTheHistoryButMovesWhatFollows) {
    const OpenedDocument doc("<p>{a}</p><p>{b}</p>");
    const Value following = fragmentOf(doc, 3, 1);
    doc.element(1, 0).get(element::kText).set(run::kText, "long").check();
    EXPECT_EQ(doc.steps(), 0);
    EXPECT_EQ(following.get(fragment::kStart).integer(), 6);
}

/// A tab, a break or a symbol is run content that holds no characters to rewrite: a new text is refused rather than
/// taken for written, and the text that it reads is taken as it is.
TEST(DocElement, RefusesATextForRunContentWithoutCharacters) {
    const OpenedDocument doc("<p>{a}<r><tab/></r><r><br/></r><r><sym font='Symbol' char='F0B7'/></r></p>");
    const std::string before = textOf(doc);
    for (int32_t index = 1; index <= 3; ++index) {
        const Value run = doc.element(1, index).get(element::kText);
        ASSERT_TRUE(run.ok()) << index;
        EXPECT_EQ(run.set(run::kText, "x").errorCode(), 700073u) << index;
        run.set(run::kText, run.get(run::kText)).check();
    }
    EXPECT_EQ(textOf(doc), before);
    doc.element(1, 0).get(element::kText).set(run::kText, "b").check();
    EXPECT_EQ(library().create(ETypeModele::DocElementTexte).set(run::kText, "x").errorCode(), 0u) << "unbound";
}

TEST(DocElement, RewritingARunDropsTheStepsThatNoLongerFitIt) {
    const OpenedDocument doc("<p>{hello}</p>");
    fragmentOf(doc, 2, 3).set(fragment::kText, "").check();
    ASSERT_EQ(textOf(doc), "ho");
    ASSERT_EQ(doc.steps(), 1);
    doc.element(1, 0).get(element::kText).set(run::kText, "ho").check();
    EXPECT_EQ(doc.steps(), 1) << "the same text changes nothing";
    doc.element(1, 0).get(element::kText).set(run::kText, "xyz").check();
    EXPECT_EQ(doc.steps(), 0);
    // No step is left that would put "ell" back at an offset that the new text has moved.
    doc.undo();
    EXPECT_EQ(textOf(doc), "xyz");
    library().call(kRedo, {doc}).check();
    EXPECT_EQ(textOf(doc), "xyz");
}

/// A step waiting to be redone, or one over text that the rewritten run moves, would replay at offsets that no longer
/// hold: whichever of them the history keeps, the rewrite leaves it nothing to undo or redo.
TEST(DocElement, RewritingARunLeavesNoStepToReplayOverIt) {
    const struct {
        const char* what;
        const char* body;
        int32_t start, length;  ///< The text that the step removes.
        bool undone;            ///< Whether the step waits to be redone when the run is rewritten.
        int32_t paragraph;      ///< The paragraph whose first run is rewritten.
    } cases[] = {
        {"a removal to redo", "<p>{hello}</p>", 2, 3, true, 1},
        {"a removal after the run", "<p>{ab}</p><p>{hello}</p>", 5, 3, false, 1},
        {"a removal before the run", "<p>{hello}</p><p>{ab}</p>", 2, 3, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenedDocument doc(c.body);
        fragmentOf(doc, c.start, c.length).set(fragment::kText, "").check();
        if (c.undone) doc.undo();
        doc.element(c.paragraph, 0).get(element::kText).set(run::kText, "xyz").check();
        const std::string after = textOf(doc);
        EXPECT_EQ(doc.steps(), 0);
        doc.undo();
        EXPECT_EQ(textOf(doc), after);
        library().call(kRedo, {doc}).check();
        EXPECT_EQ(textOf(doc), after);
    }
}

/// A text box that an edit removed lives on only in the step that removed it: a run of it that is rewritten, being no
/// longer in the document, changes nothing, and the step is left to bring the box back as it was.
TEST(DocElement, RewritingARunOfARemovedTextBoxLeavesTheStepThatBringsItBack) {
    const OpenedDocument doc(
        Docx("<w:p>" + fromShort("{a}") + textBoxRun("<p>{in}</p>") + "</w:p>" + fromShort("<p>{z}</p>")));
    const auto boxText = [&] {
        return doc.element(1, 1).get(element::kTextBox).get(text_box::kText).get(fragment::kText).utf8();
    };
    const Value run = doc.element(1, 1)
                          .get(element::kTextBox)
                          .get(text_box::kText)
                          .get(fragment::kParagraphs)
                          .at(0)
                          .get(paragraph::kElements)
                          .at(0)
                          .get(element::kText);
    ASSERT_EQ(run.get(run::kText).utf8(), "in");
    doc.get(document::kParagraphs).remove(0).check();
    ASSERT_EQ(doc.steps(), 1);
    run.set(run::kText, "out").check();
    EXPECT_EQ(doc.steps(), 1);
    doc.undo();
    EXPECT_EQ(boxText(), "in");
    // Back in the document, the run is rewritten as any other.
    run.set(run::kText, "out").check();
    EXPECT_EQ(boxText(), "out");
}

/// A text with breaks, tabs and control characters, written through each member that puts text into a paragraph or
/// into the file: a run's own text refuses every control character, whose break would read back as the separator
/// that a fragment splits on; the fragment turns breaks into paragraphs and line breaks; the file's texts keep tabs
/// and breaks. None takes what XML cannot hold, which a save would leave out.
TEST(DocTexts, KeepTheirBreaksWholeOrRefuseThem) {
    using Read = std::function<Value(const Value&)>;
    const auto element = [](const Value& doc, int32_t index) {
        return fragmentOf(doc, 1, 1).get(fragment::kParagraphs).at(0).get(paragraph::kElements).at(index);
    };
    const Read run = [&](const Value& doc) { return element(doc, 0).get(element::kText); };
    const Read link = [&](const Value& doc) { return element(doc, 1).get(element::kLink); };
    const Read field = [&](const Value& doc) { return element(doc, 2).get(element::kField); };
    const Read whole = [](const Value& doc) { return fragmentOf(doc, 1, 1); };
    const Read properties = [](const Value& doc) { return doc.get(document::kProperties); };
    const Read format = [&](const Value& doc) { return run(doc).get(run::kFormat); };
    constexpr uint32_t kFont = 501;
    const struct {
        const char* what;
        Read object;
        uint32_t member;
        std::u16string value;
        bool taken;
        std::string text;  ///< The document's text afterwards, when the write is taken.
    } cases[] = {
        {"run, CR LF", run, run::kText, u"x\r\ny", false, ""},
        {"run, line feed", run, run::kText, u"x\ny", false, ""},
        {"run, tab", run, run::kText, u"x\ty", false, ""},
        {"run, vertical tab", run, run::kText, u"x\vy", false, ""},
        {"run, form feed", run, run::kText, u"x\fy", false, ""},
        {"run, control", run, run::kText, u"x\x01y", false, ""},
        {"run, non-character", run, run::kText, u"x\uFFFEy", false, ""},
        {"run, plain", run, run::kText, u"x y", true, "x ybx"},
        {"fragment, CR LF", whole, fragment::kText, u"x\r\ny", true, "x\r\nybx"},
        {"fragment, vertical tab", whole, fragment::kText, u"x\vy", false, ""},
        {"fragment, control", whole, fragment::kText, u"x\x02y", false, ""},
        {"run style, CR LF", run, run::kStyle, u"Strong\r\n", false, ""},
        {"instruction, CR LF", field, field::kInstruction, u"DATE\r\n", false, ""},
        {"link tooltip, CR LF and tab", link, link::kTooltip, u"two\r\nli\tnes", true, "abx"},
        {"link tooltip, control", link, link::kTooltip, u"x\x1Fy", false, ""},
        {"link target, control", link, link::kTarget, u"x\x07y", false, ""},
        {"title, CR LF and tab", properties, properties::kTitle, u"a\tb\r\nc", true, "abx"},
        {"title, vertical tab", properties, properties::kTitle, u"a\vb", false, ""},
        {"font, tab", format, kFont, u"a\tb", true, "abx"},
        {"font, control", format, kFont, u"x\x01y", false, ""},
    };
    for (const auto& write : cases) {
        const OpenedDocument doc(
            "<p>{a}<hyperlink anchor='m' tooltip='tip'>{b}</hyperlink>"
            "<fldSimple instr='UNKNOWN'>{x}</fldSimple></p>");
        const Value object = write.object(doc);
        const std::string before = object.get(write.member).utf8();
        const Value answer = object.set(write.member, Value(write.value));
        if (!write.taken) {
            EXPECT_EQ(answer.errorCode(), 700001u) << write.what;
            EXPECT_EQ(object.get(write.member).utf8(), before) << write.what;
            EXPECT_EQ(textOf(doc), "abx") << write.what;
            continue;
        }
        answer.check();
        EXPECT_EQ(textOf(doc), write.text) << write.what;
        const Value saved = doc.get(document::kValue);
        const Value reopened = library().call(kOpen, {Value::buffer(saved.scalar().EnBuffer().Vue())}).check();
        EXPECT_EQ(textOf(reopened), write.text) << write.what;
        if (write.member != fragment::kText) {
            EXPECT_EQ(write.object(reopened).get(write.member).text(), write.value) << write.what;
        }
    }
}

/// A fragment reads each break as the character that its own text turns back into that break, so that writing back
/// what it read keeps the paragraphs and the breaks that it holds: CR LF is left to the end of a paragraph.
TEST(DocFragment, ReadsBreaksAsItsTextWritesThem) {
    const OpenedDocument doc(
        "<p>{a}<r><br/></r>{b}<r><br type='page'/></r>{c}<r><br type='column'/></r>{d}<r><cr/></r>{e}</p><p>{f}</p>");
    const Value whole = fragmentOf(doc, 1, 11);
    const std::u16string shown = u"a\nb\fc\033Ad\ne\r\nf";
    const std::u16string read = whole.get(fragment::kText).text();
    EXPECT_EQ(read, shown);
    const std::string before = textOf(doc);
    whole.set(fragment::kText, Value(read)).check();
    EXPECT_EQ(doc.get(document::kParagraphs).size(), 2u);
    EXPECT_EQ(fragmentOf(doc, 1, 11).get(fragment::kText).text(), shown);
    // The line break that stood for the carriage return comes back as a line break element.
    EXPECT_EQ(textOf(doc), before);
}

/// A fragment reads a CR LF for every paragraph mark that it crosses on its way to more of its text, an empty
/// paragraph's too, so that what it reads, written back, keeps its paragraphs.
TEST(DocFragment, ReadsEveryParagraphThatItCrosses) {
    const struct {
        const char* what;
        std::string body;
        int32_t start, length;
        const char* text;
    } cases[] = {
        {"an empty paragraph between two", "<p>{ab}</p><p/><p>{cd}</p>", 1, 6, "ab\r\n\r\ncd"},
        {"from a mark", "<p>{ab}</p><p/><p>{cd}</p>", 3, 3, "\r\n\r\nc"},
        {"an empty paragraph first", "<p/><p>{cd}</p>", 1, 3, "\r\ncd"},
        {"a paragraph of a bookmark alone",
         "<p>{ab}</p><p><bookmarkStart id='0' name='x'/><bookmarkEnd id='0'/></p><p>{c}</p>", 1, 5, "ab\r\n\r\nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenedDocument doc(c.body);
        const size_t paragraphs = doc.get(document::kParagraphs).size();
        const Value part = fragmentOf(doc, c.start, c.length);
        const std::string read = part.get(fragment::kText).utf8();
        EXPECT_EQ(read, c.text);
        part.set(fragment::kText, "<" + read + ">").check();
        EXPECT_EQ(doc.get(document::kParagraphs).size(), paragraphs);
    }
}

/// Given back the characters that it reads, a fragment changes nothing: neither the formats within it, which a
/// replacement would make those of its first character, nor the history.
TEST(DocFragment, GivenTheTextThatItReadsChangesNothing) {
    const OpenedDocument doc("<p>{abcdef}</p><p>{g}</p>");
    fragmentOf(doc, 3, 2).get(fragment::kFormat).set(character_format::kBold, true).check();
    const Value whole = fragmentOf(doc, 2, 4);
    whole.set(fragment::kText, whole.get(fragment::kText)).check();
    EXPECT_EQ(doc.steps(), 1);
    EXPECT_EQ(fragmentOf(doc, 3, 2).get(fragment::kFormat).get(character_format::kBold).integer(), 1);
    // Nor across paragraphs, an empty one among them, where each mark reads as a CR LF for its one position.
    const OpenedDocument across("<p>{ab}</p><p/><p><r><rPr><b/></rPr><t>c</t></r></p>");
    const Value all = fragmentOf(across, 1, 5);
    all.set(fragment::kText, all.get(fragment::kText)).check();
    EXPECT_EQ(across.steps(), 0);
    EXPECT_EQ(fragmentOf(across, 5, 1).get(fragment::kFormat).get(character_format::kBold).integer(), 1);
    // Nor where its characters are not one a position: a column break reads as an ESC A for its one, and a CR LF that
    // a text of a file holds takes two, as a paragraph mark does not.
    const struct {
        const char* content;
        std::u16string text;
    } odd[] = {{"<w:br w:type='column'/>", u"a\033Ab"}, {"<w:t>&#13;&#10;</w:t>", u"a\r\nb"}};
    for (const auto& c : odd) {
        const OpenedDocument other(Docx("<w:p><w:r><w:t>a</w:t></w:r><w:r>" + std::string(c.content) +
                                        "</w:r><w:r><w:rPr><w:i/></w:rPr><w:t>b</w:t></w:r></w:p>"));
        const int32_t end = other.paragraphAt(1).get(paragraph::kEnd).integer() - 1;
        const Value both = fragmentOf(other, 1, end - 1);
        ASSERT_EQ(both.get(fragment::kText).text(), c.text) << c.content;
        both.set(fragment::kText, Value(c.text)).check();
        EXPECT_EQ(other.steps(), 0) << c.content;
        EXPECT_EQ(other.get(document::kParagraphs).size(), 1u) << c.content;
        EXPECT_EQ(fragmentOf(other, end - 1, 1).get(fragment::kFormat).get(character_format::kItalic).integer(), 1)
            << c.content;
    }
    // Nor over the items of a list, an empty one among them, whose labels each take a position and read as nothing.
    const std::string item = "<pPr><numPr><ilvl val='0'/><numId val='1'/></numPr></pPr>";
    Docx listed(fromShort("<p>{ab}</p><p>" + item + "</p><p>" + item + "<r><rPr><b/></rPr><t>cd</t></r></p>"));
    listed.with(
        ETypeElement::PartieNumbering,
        "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:numFmt w:val='decimal'/>"
        "<w:lvlText w:val='%1.'/></w:lvl></w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>");
    const OpenedDocument list(listed);
    for (const auto& [start, length] : {std::pair{1, 8}, {6, 3}}) {
        const Value part = fragmentOf(list, start, length);
        part.set(fragment::kText, part.get(fragment::kText)).check();
        EXPECT_EQ(list.steps(), 0) << start;
        EXPECT_EQ(fragmentOf(list, 8, 1).get(fragment::kFormat).get(character_format::kBold).integer(), 1) << start;
    }
    // A paragraph's mark reads as no character of its own: an empty text in its place joins the paragraphs.
    fragmentOf(doc, 7, 1).set(fragment::kText, "").check();
    EXPECT_EQ(textOf(doc), "abcdefg");
}

TEST(DocNames, HoldNoControlCharacter) {
    const OpenedDocument doc("<p>{ab}</p>");
    const Value bookmarks = doc.get(document::kBookmarks);
    const Value style = library().create(ETypeModele::DocStyle);
    for (const char* name : {"a\r\nb", "a\tb", "a\x01"}) {
        EXPECT_EQ(bookmarks.insert(name, fragmentOf(doc, 1, 1)).errorCode(), 700001u) << name;
        EXPECT_EQ(bookmarks.replace(name, fragmentOf(doc, 1, 1)).errorCode(), 700001u) << name;
        for (const uint32_t member : {style::kId, style::kName}) {
            EXPECT_EQ(style.set(member, name).errorCode(), 700001u) << name;
            EXPECT_EQ(style.get(member).utf8(), "") << name;
        }
    }
    EXPECT_TRUE(bookmarks.keys().empty());
    bookmarks.insert("plain", fragmentOf(doc, 1, 1)).check();
    EXPECT_EQ(bookmarks.at("plain").get(fragment::kText).utf8(), "a");
}

TEST(DocElement, ChangesALink) {
    const OpenedDocument doc("<p>{a}<hyperlink anchor='mark' tooltip='tip'>{text}</hyperlink></p>");
    const Value target = doc.element(1, 1).get(element::kLink);
    const auto shown = [&] {
        return target.get(link::kKind).utf8() + target.get(link::kTarget).utf8() + target.get(link::kTooltip).utf8();
    };
    // Kind 0 is a link to an address, kind 1 one to a bookmark.
    EXPECT_EQ(shown(), "1marktip");
    target.set(link::kKind, 0).check();
    target.set(link::kTarget, "https://example.org/").check();
    target.set(link::kTooltip, "!").check();
    EXPECT_EQ(target.set(link::kKind, 2).errorCode(), 700073u);
    EXPECT_EQ(shown(), "0https://example.org/!");
    // The address is the relationship's, and the bookmark is gone.
    const Saved saved(doc.get(document::kValue).scalar().EnBuffer());
    EXPECT_THAT(saved["word/document.xml"], testing::Not(testing::HasSubstr("anchor=")));
    EXPECT_THAT(saved["word/_rels/document.xml.rels"], testing::HasSubstr("Target=\"https://example.org/\""));
    for (int step = 0; step < 3; ++step) doc.undo();
    EXPECT_EQ(shown(), "1marktip");
    target.set(link::kKind, 0).check();
    target.set(link::kTarget, "https://example.org/").check();
    target.set(link::kTooltip, "!").check();
    // The link's range is its text, without the mark that ends the link, wherever an edit before it has moved it.
    const auto range = [&] {
        const Value text = target.get(link::kText);
        return std::pair(text.get(fragment::kStart).integer(), text.get(fragment::kLength).integer());
    };
    EXPECT_EQ(range(), std::pair(2, 4));
    library().call(kInsert, {doc, 1, "moved "}).check();
    EXPECT_EQ(target.get(link::kText).get(fragment::kText).utf8(), "text");
    EXPECT_EQ(range(), std::pair(8, 4));

    target.reset().check();
    EXPECT_EQ(target.get(link::kTooltip).errorCode(), 700073u);
    EXPECT_EQ(target.set(link::kTarget, "x").errorCode(), 700073u);
}

/// A link made apart from a document reads the kind and target that it has once it is inserted, and a path given as
/// an address reads as the URI that the document keeps, whichever way it became the address.
TEST(DocElement, ANewLinkReadsAsItDoesOnceInserted) {
    const struct {
        const char* what;
        std::vector<std::pair<uint32_t, Value>> writes;
        int32_t kind;
        std::string target;
    } cases[] = {
        {"new", {}, 0, ""},
        {"an address", {{link::kTarget, "https://a/"}}, 0, "https://a/"},
        {"a path", {{link::kTarget, "mark"}}, 0, "file:///mark"},
        {"a bookmark", {{link::kKind, 1}, {link::kTarget, "mark"}}, 1, "mark"},
        {"a bookmark made an address",
         {{link::kKind, 1}, {link::kTarget, "mark"}, {link::kKind, 0}},
         0,
         "file:///mark"},
        {"an address made a bookmark", {{link::kTarget, "https://a/"}, {link::kKind, 1}}, 1, "https://a/"},
    };
    for (const auto& c : cases) {
        const Value piece = library().create(ETypeModele::DocElement);
        piece.set(element::kKind, 1).check();
        const Value alone = piece.get(element::kLink);
        for (const auto& [member, value] : c.writes) alone.set(member, value).check();
        EXPECT_EQ(alone.get(link::kKind).integer(), c.kind) << c.what;
        EXPECT_EQ(alone.get(link::kTarget).utf8(), c.target) << c.what;
        const OpenedDocument doc("<p>{a}</p>");
        fragmentOf(doc, 2, 0).get(fragment::kElements).add(piece).check();
        const Value inserted = doc.element(1, 1).get(element::kLink);
        EXPECT_EQ(inserted.get(link::kKind).integer(), c.kind) << c.what << ", inserted";
        EXPECT_EQ(inserted.get(link::kTarget).utf8(), c.target) << c.what << ", inserted";
    }
    // A bookmark of a document made an address reads as that of a new link.
    const OpenedDocument doc("<p>{a}<hyperlink anchor='mark'>{b}</hyperlink></p>");
    const Value live = doc.element(1, 1).get(element::kLink);
    live.set(link::kKind, 0).check();
    EXPECT_EQ(live.get(link::kTarget).utf8(), "file:///mark");
    // Given again, the path is the address that the link holds already.
    const int32_t steps = doc.steps();
    live.set(link::kTarget, "mark").check();
    EXPECT_EQ(doc.steps(), steps);
}

/// The address of a link as a file holds it stays as it is when the link is copied, or given that address again.
TEST(DocElement, KeepsTheAddressThatTheFileHolds) {
    const OpenedDocument doc(
        test::Docx(R"(<w:p><w:r><w:t>a</w:t></w:r><w:hyperlink r:id="l"><w:r><w:t>b</w:t></w:r></w:hyperlink></w:p>)")
            .relate("word/document.xml", "hyperlink", "../notes.docx#end", "l", true));
    const Value stored = doc.element(1, 1);
    EXPECT_EQ(stored.get(element::kLink).get(link::kTarget).utf8(), "../notes.docx#end");
    const int32_t steps = doc.steps();
    stored.get(element::kLink).set(link::kTarget, "../notes.docx#end").check();
    EXPECT_EQ(doc.steps(), steps);
    EXPECT_EQ(stored.get(element::kLink).get(link::kTarget).utf8(), "../notes.docx#end");

    fragmentOf(doc, 1, 0).get(fragment::kElements).add(stored).check();
    EXPECT_EQ(doc.element(1, 0).get(element::kLink).get(link::kTarget).utf8(), "../notes.docx#end");
}

TEST(DocElement, ChangesAndRemovesEitherFormOfField) {
    const std::string split = fieldMark("begin") +
                              "<r><instrText>UNK</instrText></r><r><instrText>NOWN</instrText></r>" +
                              fieldMark("separate") + "{x}<hyperlink anchor='a'>{y}</hyperlink>" + fieldMark("end");
    const OpenedDocument doc("<p>" + split + "<fldSimple instr='UNKNOWN'>{x}{y}</fldSimple>{.}</p>");
    for (int form = 0; form < 2; ++form) {
        const Value formula = doc.element(1, 0).get(element::kField);
        EXPECT_THAT(each(formula.get(field::kResult), element::kKind), ElementsAre(0, form == 0 ? 1 : 0));
        formula.set(field::kInstruction, "OTHER").check();
        EXPECT_EQ(formula.get(field::kInstruction).utf8(), "OTHER");
        doc.undo();
        EXPECT_EQ(formula.get(field::kInstruction).utf8(), "UNKNOWN");
        formula.get(field::kFormat).set(character_format::kBold, true).check();
        EXPECT_EQ(doc.element(1, 0).get(element::kField).get(field::kFormat).get(character_format::kBold).integer(), 1);

        library().call(kRemoveElement, {doc.element(1, 0)}).check();
        EXPECT_EQ(formula.get(field::kInstruction).utf8(), "");
    }
    EXPECT_EQ(textOf(doc), ".");
    EXPECT_EQ(library().call(kRemoveElement, {library().create(ETypeModele::DocElement)}).errorCode(), 700074u);
}

// A new instruction updates the results of the fields, but leaves a table of contents as it was, however stale.
TEST(DocElement, ANewInstructionLeavesTheTableOfContentsAsItWas) {
    constexpr uint32_t kCreator = 621;
    Docx file(fromShort("<p>" + complexField("TITLE", "{old}") + "</p><p>" + complexField("TOC", "{stale}") +
                        "</p><p><pPr><pStyle val='H'/></pPr>{Title}</p>"));
    file.with(ETypeElement::PartieStyles,
              fromShort("<style type='paragraph' styleId='H'><name val='heading 1'/></style>"));
    const OpenedDocument doc(file);
    doc.get(document::kProperties).set(kCreator, "Ada").check();
    doc.element(1, 0).get(element::kField).set(field::kInstruction, "AUTHOR").check();
    EXPECT_EQ(textOf(doc), "Ada\r\nstale\r\nTitle");
}

// The result of a simple field may hold a link or a wrapper around some of its runs: a format given to the field
// reaches those too, and its undo takes them back. The field reads the format of its result's first run, which a link
// may hold too.
TEST(DocElement, FormatsTheWholeResultOfASimpleField) {
    const OpenedDocument doc(
        "<p>{a}<fldSimple instr='REF b'><hyperlink anchor='b'>{in}</hyperlink>{2}"
        "<fldSimple instr='REF d'>{n}</fldSimple><smartTag><r><t>s</t></r></smartTag></fldSimple>{z}"
        "<fldSimple instr='REF c'><hyperlink anchor='c'>{w}</hyperlink></fldSimple></p>");
    const auto bold = [&] {
        const std::string saved = Saved(doc.get(document::kValue).scalar().EnBuffer())["word/document.xml"];
        std::string runs;
        for (size_t at = saved.find("<w:r>"); at != std::string::npos; at = saved.find("<w:r>", at + 1)) {
            const size_t end = saved.find("</w:r>", at);
            if (saved.substr(at, end - at).find("<w:b w:val=\"1\"/>") != std::string::npos)
                runs += saved.substr(saved.find("<w:t>", at) + 5, 1);
        }
        return runs;
    };
    const Value first = doc.element(1, 1).get(element::kField).get(field::kFormat),
                inLink = doc.element(1, 3).get(element::kField).get(field::kFormat);
    first.set(character_format::kBold, true).check();
    EXPECT_EQ(bold(), "i2ns");
    EXPECT_EQ(first.get(character_format::kBold).integer(), 1);
    inLink.set(character_format::kSize, 20).check();
    EXPECT_EQ(inLink.get(character_format::kSize).integer(), 20);
    doc.undo();
    EXPECT_EQ(inLink.get(character_format::kSize).integer(), 10);
    doc.undo();
    EXPECT_EQ(bold(), "");
}

TEST(DocBookmarks, AreFragmentsByName) {
    const OpenedDocument doc(withHeader(fromShort("<p>{a}" + marked(1, "body", "{bc}") + "{d}</p>"),
                                        fromShort("<p>" + marked(2, "head", "{h}") + "</p>")));
    const Value bookmarks = doc.get(document::kBookmarks);
    const auto shown = [&] {
        std::set<std::string> all;
        for (const Value& name : bookmarks.keys())
            all.insert(name.utf8() + "=" + bookmarks.at(name).get(fragment::kText).utf8());
        return all;
    };
    EXPECT_THAT(shown(), ElementsAre("body=bc", "head=h"));
    EXPECT_THAT(each(bookmarks, fragment::kStoryKind), testing::UnorderedElementsAre(1, 8));
    EXPECT_FALSE(bookmarks.has("none"));
    EXPECT_EQ(bookmarks.at("none").get(fragment::kEnd).integer(), 1);

    EXPECT_EQ(bookmarks.insert("body", fragmentOf(doc, 1, 1)).errorCode(), 700087u);
    EXPECT_EQ(bookmarks.insert("new", library().create(ETypeModele::DocFragment)).errorCode(), 700073u);
    bookmarks.at("body").set(fragment::kText, "kept").check();
    bookmarks.insert("new", fragmentOf(doc, 1, 1)).check();
    bookmarks.replace("head", fragmentOf(doc, -2, 1)).check();
    EXPECT_THAT(shown(), ElementsAre("body=kept", "head=d", "new=a"));
    bookmarks.remove("new").check();
    EXPECT_EQ(shown().size(), 2u);
    bookmarks.clear().check();
    EXPECT_THAT(shown(), ElementsAre());
}

/// A bookmark's fragment, given another, moves the bookmark there. Where the bookmark cannot go, the copy is refused as
/// setting it through the list is, and leaves the bookmark, the fragment and the history as they were.
TEST(DocBookmarks, MoveWhereTheirFragmentIsCopied) {
    const OpenedDocument doc(
        fromShort("<p>{a}" + marked(1, "body", "{bc}") +
                  "{d}<zz><bookmarkStart id=\"0\" name=\"kept\"/><bookmarkEnd id=\"0\"/></zz></p>")),
        other("<p>{x}</p>");
    const Value bookmarks = doc.get(document::kBookmarks);
    const Value body = bookmarks.at("body");
    body.assign(fragmentOf(doc, 4, 1)).check();
    EXPECT_EQ(bookmarks.at("body").get(fragment::kText).utf8(), "d");

    const int32_t steps = doc.steps();
    const Value kept = bookmarks.at("kept"), unnamed = bookmarks.at(
                                                 "a\x01"
                                                 "b");
    const struct {
        const char* what;
        const Value& target;
        Value source;
        uint32_t error;
    } refused[] = {
        {"a name that a mark kept as XML holds", kept, fragmentOf(doc, 1, 1), 700087},
        {"a range of another document", body, fragmentOf(other, 1, 1), 700094},
        {"a name that holds a control character", unnamed, fragmentOf(doc, 1, 1), 700001},
    };
    for (const auto& c : refused) {
        const std::string before = c.target.get(fragment::kText).utf8();
        EXPECT_EQ(c.target.assign(c.source).errorCode(), c.error) << c.what;
        EXPECT_EQ(c.target.get(fragment::kText).utf8(), before) << c.what;
    }
    EXPECT_EQ(bookmarks.at("body").get(fragment::kText).utf8(), "d");
    EXPECT_EQ(bookmarks.at("kept").get(fragment::kText).utf8(), "");
    EXPECT_EQ(doc.steps(), steps);
    // A fragment without a range moves nothing.
    body.assign(library().create(ETypeModele::DocFragment)).check();
    EXPECT_EQ(bookmarks.at("body").get(fragment::kText).utf8(), "d");
}

/// A name is taken in any case, so one that differs only by case is found, and removed, as the bookmark that took it;
/// a bookmark of exactly that name, which a file may hold beside it, is found first.
TEST(DocBookmarks, AreOneNameInAnyCase) {
    const OpenedDocument doc(fromShort("<p>" + marked(1, "intro", "{ab}") + marked(2, "INTRO", "{c}") + "{d}</p>"));
    const Value bookmarks = doc.get(document::kBookmarks);
    const auto text = [&](const char* name) { return bookmarks.at(name).get(fragment::kText).utf8(); };
    EXPECT_EQ(text("INTRO"), "c");
    EXPECT_EQ(text("Intro"), "ab");
    EXPECT_TRUE(bookmarks.has("Intro"));
    EXPECT_EQ(bookmarks.insert("Intro", fragmentOf(doc, 4, 1)).errorCode(), 700087u);

    bookmarks.remove("Intro").check();
    EXPECT_FALSE(bookmarks.has("intro"));
    EXPECT_FALSE(bookmarks.has("INTRO"));
    bookmarks.insert("Intro", fragmentOf(doc, 4, 1)).check();
    EXPECT_EQ(text("intro"), "d");
    doc.undo();
    doc.undo();
    EXPECT_EQ(text("intro"), "ab");
    EXPECT_EQ(text("INTRO"), "c");
    EXPECT_EQ(text("none"), "");
}

}  // namespace
}  // namespace zo::host
