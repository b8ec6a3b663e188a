// tests/system/doc_sections_test.cpp: sections, their headers and their text columns, through the loaded library.
#include "tests/system/opened_document.h"

namespace zo::host {
namespace {

constexpr uint32_t kOrientation = 536, kTop = 537, kBottom = 538, kLeft = 539, kRight = 540, kHeight = 542,
                   kHeaders = 544, kHeaderDistance = 546, kFooterDistance = 547, kTitlePage = 548, kTextColumns = 550;
constexpr uint32_t kFirstInherited = 637, kFirstStory = 638, kEvenInherited = 639, kEvenStory = 640,
                   kOddInherited = 641;
constexpr uint32_t kColumnWidth = 661, kSpaceAfter = 662, kMode = 664, kCount = 665, kSpacing = 666, kLine = 667,
                   kList = 668;

struct DocSections : testing::Test {
    OpenedDocument document{"<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p><sectPr/>"};
    Value first = document.paragraphAt(1).get(ids::paragraph::kSection).check();
    Value second = document.paragraphAt(3).get(ids::paragraph::kSection).check();
};

std::string storyText(const Value& story) {
    return fragmentOf(story, 1, 9).get(ids::fragment::kText).utf8();
}

TEST_F(DocSections, TakeTheValuesOfAFreeDescription) {
    const Value description = library().create(ETypeModele::DocSection);
    const struct {
        uint32_t member;
        double initial, given;
    } members[] = {{kOrientation, 0, 1},
                   {kTop, 25, 10},
                   {kBottom, 25, 20},
                   {kLeft, 25, 30},
                   {kRight, 25, 40},
                   {ids::section::kWidth, 210, 300},
                   {kHeight, 297, 200},
                   {ids::section::kStartKind, 1, 4},
                   {kHeaderDistance, 12.5, 50},
                   {kFooterDistance, 12.5, 60},
                   {kTitlePage, 0, 1}};
    for (const auto& m : members) {
        EXPECT_EQ(description.get(m.member).real(), m.initial) << m.member;
        description.set(m.member, m.given).check();
    }
    EXPECT_EQ(description.set(kOrientation, 2).errorCode(), 700001u) << "neither portrait nor landscape";
    EXPECT_EQ(description.set(ids::section::kStartKind, 5).errorCode(), 700001u) << "no start kind";
    EXPECT_EQ(second.set(ids::section::kStartKind, 0).errorCode(), 700001u) << "no start kind";
    EXPECT_EQ(document.steps(), 0);

    second.assign(description).check();
    const Value again = document.paragraphAt(3).get(ids::paragraph::kSection);
    for (const auto& m : members) EXPECT_EQ(again.get(m.member).real(), m.given) << m.member;
    EXPECT_EQ(document.steps(), std::ssize(members));
    EXPECT_EQ(again.get(ids::section::kNumber).integer(), 2);
    EXPECT_EQ(first.get(ids::section::kStartKind).integer(), 1);

    description.assign(first).check();
    description.set(ids::section::kStartKind, 2).check();
    EXPECT_EQ(first.get(ids::section::kStartKind).integer(), 2);
    description.reset().check();
    EXPECT_EQ(description.get(ids::section::kStartKind).integer(), 1);
}

/// A free description is written in the order orientation, margins, distances, height, width, start and first page:
/// the width's is the later step.
TEST_F(DocSections, TakeTheHeightOfAFreeDescriptionBeforeItsWidth) {
    const Value description = library().create(ETypeModele::DocSection);
    for (const uint32_t member : {kTop, kBottom, kLeft, kRight, kHeaderDistance, kFooterDistance})
        description.set(member, second.get(member)).check();
    description.set(kHeight, 200.0).check();
    description.set(ids::section::kWidth, 300.0).check();
    const double width = second.get(ids::section::kWidth).real();
    second.assign(description).check();
    ASSERT_EQ(document.steps(), 2);
    document.undo();
    EXPECT_EQ(second.get(ids::section::kWidth).real(), width);
    EXPECT_NEAR(second.get(kHeight).real(), 200, 0.01);
}

/// A section's object remembers what it was given, and answers that once its section is gone: what undo took back from
/// the section, it takes back from the object too, and redo gives it again to both.
TEST(DocSectionsOfAReloadedDocument, RememberWhatTheirHistoryLeftThem) {
    const struct {
        uint32_t member;
        double given, undone;
    } members[] = {{kOrientation, 1, 0}, {kTop, 10, 25}, {ids::section::kStartKind, 3, 1}, {kTitlePage, 1, 0}};
    for (const bool redone : {false, true}) {
        SCOPED_TRACE(redone ? "undone and redone" : "undone");
        const OpenedDocument document("<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p><sectPr/>");
        const Value section = document.paragraphAt(3).get(ids::paragraph::kSection).check();
        for (const auto& m : members) section.set(m.member, m.given).check();
        for (size_t i = 0; i < std::size(members); ++i) document.undo();
        if (redone) {
            for (size_t i = 0; i < std::size(members); ++i) library().call(ids::function::kRedo, {document}).check();
        }
        document.reload();
        for (const auto& m : members) EXPECT_EQ(section.get(m.member).real(), redone ? m.given : m.undone) << m.member;
    }
}

/// Once reset, or bound to another section by a copy, an object keeps no tie to the history of the section that it
/// stood for: an undo or a redo there changes nothing that it answers.
TEST(DocSectionsThatLeaveTheirSection, KeepNothingOfItsHistory) {
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "copied");
        const OpenedDocument document("<p><pPr><sectPr/></pPr>{a}</p><p>{b}</p><sectPr/>");
        const Value section = document.paragraphAt(3).get(ids::paragraph::kSection).check();
        section.set(kTop, 10.0).check();
        const OpenedDocument other("<p>{c}</p><sectPr/>");
        if (reset) {
            section.reset().check();
        } else {
            section.assign(other.paragraphAt(1).get(ids::paragraph::kSection)).check();
        }
        section.set(kTop, 40.0).check();
        other.reload();
        document.undo();
        EXPECT_NEAR(section.get(kTop).real(), 40, 0.01) << "undone";
        library().call(ids::function::kRedo, {document}).check();
        EXPECT_NEAR(section.get(kTop).real(), 40, 0.01) << "redone";
    }
}

/// A copy stands for the section that its source stands for, and answers what the source answers once an edit has
/// taken the section away.
TEST_F(DocSections, ACopyAnswersWhatItsSourceAnswersOnceTheSectionIsGone) {
    first.set(kOrientation, 1).check();
    first.set(kTop, 10.0).check();
    fragmentOf(document, 2, 1).set(ids::fragment::kText, "").check();
    const Value copy = library().create(ETypeModele::DocSection);
    copy.assign(first).check();
    for (const auto& [member, value] : {std::pair{kOrientation, 1.0}, {kTop, 10.0}}) {
        EXPECT_EQ(first.get(member).real(), value) << member;
        EXPECT_EQ(copy.get(member).real(), value) << member;
    }
    document.undo();
    copy.set(kBottom, 7.0).check();
    EXPECT_NEAR(first.get(kBottom).real(), 7, 0.01) << "the section is back";
}

TEST_F(DocSections, AreGivenNegativeLengthsOnlyAtTopAndBottom) {
    for (const uint32_t member : {kTop, kBottom}) {
        second.set(member, -5.0).check();
        EXPECT_NEAR(second.get(member).real(), -5, 0.01) << member;
    }
    for (const uint32_t member :
         std::vector<uint32_t>{kLeft, kRight, kHeaderDistance, kFooterDistance, ids::section::kWidth, kHeight}) {
        const double before = second.get(member).real();
        EXPECT_EQ(second.set(member, -5.0).errorCode(), 700001u) << member;
        EXPECT_EQ(second.get(member).real(), before) << member;
    }
    EXPECT_EQ(document.steps(), 2);
}

/// Each length is read from, and written to, the attribute of the file that holds it: the values all differ, so that
/// two members that exchanged their places would be seen.
TEST(DocSectionLengths, AreThoseOfTheirOwnAttributes) {
    const OpenedDocument document(
        R"(<p>{a}</p><sectPr><pgSz w="11340" h="17010"/>)"
        R"(<pgMar top="1134" right="1701" bottom="2268" left="2835" header="567" footer="850" gutter="0"/>)"
        R"(<cols equalWidth="0"><col w="3402" space="1417"/><col w="1701"/></cols></sectPr>)");
    const Value section = document.paragraphAt(1).get(ids::paragraph::kSection).check();
    const struct {
        uint32_t member;
        double read, written;
        const char* saved;
    } lengths[] = {
        {kTop, 20, 21, R"(w:top="1191")"},
        {kRight, 30, 31, R"(w:right="1758")"},
        {kBottom, 40, 41, R"(w:bottom="2325")"},
        {kLeft, 50, 51, R"(w:left="2892")"},
        {kHeaderDistance, 10, 11, R"(w:header="624")"},
        {kFooterDistance, 15, 16, R"(w:footer="907")"},
        {ids::section::kWidth, 200, 201, R"(w:w="11397")"},
        {kHeight, 300, 301, R"(w:h="17067")"},
    };
    for (const auto& l : lengths) {
        EXPECT_NEAR(section.get(l.member).real(), l.read, 0.01) << l.saved;
        section.set(l.member, l.written).check();
    }
    const Value first = section.get(kTextColumns).get(kList).at(0);
    EXPECT_NEAR(first.get(kColumnWidth).real(), 60, 0.01);
    EXPECT_NEAR(first.get(kSpaceAfter).real(), 25, 0.01);
    first.set(kColumnWidth, 61.0).check();
    first.set(kSpaceAfter, 26.0).check();

    const test::Saved saved(document.get(ids::document::kValue).scalar().EnBuffer());
    for (const auto& l : lengths) EXPECT_THAT(saved["word/document.xml"], testing::HasSubstr(l.saved));
    EXPECT_THAT(saved["word/document.xml"], testing::HasSubstr(R"(<w:col w:space="1474" w:w="3459"/>)"));
}

TEST_F(DocSections, InheritAHeaderUnlessToldOtherwise) {
    library().call(ids::function::kAppend, {first.get(kHeaders).get(ids::headers::kDefault), "top"}).check();
    const Value headers = second.get(kHeaders);
    EXPECT_FALSE(first.get(kHeaders).get(kOddInherited).boolean());
    for (const uint32_t member : {kFirstInherited, kEvenInherited, kOddInherited})
        EXPECT_TRUE(headers.get(member).boolean());
    for (const uint32_t member : std::vector<uint32_t>{kFirstStory, kEvenStory, ids::headers::kDefault})
        EXPECT_EQ(storyText(headers.get(member)), "top");
    EXPECT_EQ(storyText(second.get(ids::section::kFooters).get(ids::headers::kDefault)), "");

    headers.set(kOddInherited, false).check();
    library().call(ids::function::kAppend, {headers.get(ids::headers::kDefault), "own"}).check();
    EXPECT_EQ(headers.get(ids::headers::kDefault).get(ids::header::kParagraphs).size(), 1u);
    headers.set(kOddInherited, true).check();
    EXPECT_EQ(storyText(headers.get(ids::headers::kDefault)), "top");
    document.undo();
    EXPECT_EQ(storyText(headers.get(ids::headers::kDefault)), "own");

    const Value story = headers.get(ids::headers::kDefault);
    document.reload();
    EXPECT_EQ(story.get(ids::header::kParagraphs).size(), 0u);
    EXPECT_EQ(headers.get(kOddInherited).errorCode(), 700073u);
    EXPECT_EQ(headers.get(ids::headers::kDefault).errorCode(), 700073u);
    EXPECT_EQ(headers.set(kOddInherited, true).errorCode(), 700073u);
}

/// The footers of a section inherit, or have their own, whatever its headers do.
TEST_F(DocSections, TellTheirFootersFromTheirHeaders) {
    library()
        .call(ids::function::kAppend, {first.get(ids::section::kFooters).get(ids::headers::kDefault), "foot"})
        .check();
    const Value headers = second.get(kHeaders), footers = second.get(ids::section::kFooters);
    headers.set(kOddInherited, false).check();
    EXPECT_FALSE(headers.get(kOddInherited).boolean());
    EXPECT_TRUE(footers.get(kOddInherited).boolean());
    EXPECT_EQ(storyText(footers.get(ids::headers::kDefault)), "foot");

    footers.set(kOddInherited, false).check();
    headers.set(kOddInherited, true).check();
    EXPECT_TRUE(headers.get(kOddInherited).boolean());
    EXPECT_FALSE(footers.get(kOddInherited).boolean());
    EXPECT_EQ(storyText(footers.get(ids::headers::kDefault)), "");
}

/// Where first and even pages differ, the header of each kind of page is inherited or owned on its own.
TEST_F(DocSections, TellTheHeadersOfFirstEvenAndOddPagesApart) {
    library().call(ids::function::kAppend, {first.get(kHeaders).get(ids::headers::kDefault), "odd"}).check();
    document.set(ids::document::kOddAndEven, true).check();
    second.set(kTitlePage, true).check();
    const Value headers = second.get(kHeaders);
    const auto inherited = [&] {
        std::string kinds;
        for (const uint32_t member : {kFirstInherited, kEvenInherited, kOddInherited})
            kinds += headers.get(member).boolean() ? 'i' : 'o';
        return kinds;
    };
    EXPECT_EQ(inherited(), "iii");
    headers.set(kFirstInherited, false).check();
    EXPECT_EQ(inherited(), "oii");
    headers.set(kEvenInherited, false).check();
    EXPECT_EQ(inherited(), "ooi");
    library().call(ids::function::kAppend, {headers.get(kFirstStory), "first"}).check();
    library().call(ids::function::kAppend, {headers.get(kEvenStory), "even"}).check();
    EXPECT_EQ(storyText(headers.get(kFirstStory)), "first");
    EXPECT_EQ(storyText(headers.get(kEvenStory)), "even");
    EXPECT_EQ(storyText(headers.get(ids::headers::kDefault)), "odd");
}

/// A header that an edit has taken away takes no content: an insertion, and the elements of a fragment of it, refuse
/// one, and nothing is recorded.
TEST_F(DocSections, InsertNothingIntoAHeaderThatIsGone) {
    const Value headers = second.get(kHeaders);
    headers.set(kOddInherited, false).check();
    const Value story = headers.get(ids::headers::kDefault);
    const Value elements = fragmentOf(story, 1, 0).get(ids::fragment::kElements);
    headers.set(kOddInherited, true).check();
    const int32_t steps = document.steps();
    for (const Value& inserted : {library().call(ids::function::kAppend, {story, "lost"}),
                                  library().call(ids::function::kInsert, {story, 1, "lost"}),
                                  library().call(ids::function::kInsertTable, {story, 1})})
        EXPECT_EQ(inserted.errorCode(), 700092u);
    const Value piece = library().create(ETypeModele::DocElement);
    piece.set(ids::element::kKind, 0).check();
    piece.get(ids::element::kText).set(ids::run::kText, "lost").check();
    EXPECT_EQ(elements.add(piece).errorCode(), 700092u);
    EXPECT_EQ(document.steps(), steps);
    EXPECT_EQ(story.get(ids::header::kParagraphs).size(), 0u);
    // Brought back by undo, it takes content again.
    document.undo();
    library().call(ids::function::kAppend, {story, "back"}).check().get(ids::fragment::kText).check();
    EXPECT_EQ(storyText(headers.get(ids::headers::kDefault)), "back");
}

/// Nor does it give any: a fragment, a paragraph or an element of it, given to insert elsewhere, is refused with the
/// error of a story that is gone, rather than answered with a fragment over nothing.
TEST_F(DocSections, TakeNothingFromAHeaderThatIsGone) {
    const Value headers = second.get(kHeaders);
    headers.set(kOddInherited, false).check();
    const Value story = headers.get(ids::headers::kDefault);
    library().call(ids::function::kAppend, {story, "head"}).check();
    const Value paragraph = story.get(ids::header::kParagraphs).at(0);
    const Value sources[] = {fragmentOf(story, 1, 2), paragraph, paragraph.get(ids::paragraph::kElements).at(0)};
    headers.set(kOddInherited, true).check();
    const int32_t steps = document.steps();
    for (const Value& source : sources) {
        EXPECT_EQ(library().call(ids::function::kInsert, {document, 1, source}).errorCode(), 700092u);
        EXPECT_EQ(library().call(ids::function::kAppend, {document, source}).errorCode(), 700092u);
    }
    EXPECT_EQ(document.steps(), steps);
}

/// Nor does it take a bookmark: adding one over a fragment of it, or moving one there, through the list or by copying
/// the fragment onto the bookmark's, is refused with the error of a story that is gone, and the bookmark that was to
/// move stays where it was.
TEST_F(DocSections, PlaceNoBookmarkInAHeaderThatIsGone) {
    const Value headers = second.get(kHeaders);
    headers.set(kOddInherited, false).check();
    const Value story = headers.get(ids::headers::kDefault);
    library().call(ids::function::kAppend, {story, "head"}).check();
    const Value bookmarks = document.get(ids::document::kBookmarks);
    bookmarks.insert("kept", fragmentOf(document, 1, 1)).check();
    const Value gone = fragmentOf(story, 1, 2);
    headers.set(kOddInherited, true).check();
    expectNoBookmarkIn(document, gone);
    EXPECT_EQ(bookmarks.at("kept").get(ids::fragment::kText).utf8(), "a");
}

/// A copy takes the section of the other object and keeps to its own kind: the headers of one section, given the
/// footers of another, are that other section's headers.
TEST_F(DocSections, TakeTheSectionOfACopyAndKeepTheirKind) {
    library().call(ids::function::kAppend, {first.get(kHeaders).get(ids::headers::kDefault), "head"}).check();
    library()
        .call(ids::function::kAppend, {first.get(ids::section::kFooters).get(ids::headers::kDefault), "foot"})
        .check();
    const Value headers = second.get(kHeaders);
    ASSERT_TRUE(headers.get(kOddInherited).boolean());
    headers.assign(first.get(ids::section::kFooters)).check();
    EXPECT_FALSE(headers.get(kOddInherited).boolean()) << "the first section's";
    EXPECT_EQ(storyText(headers.get(ids::headers::kDefault)), "head");
    headers.assign(headers).check();
    EXPECT_EQ(storyText(headers.get(ids::headers::kDefault)), "head") << "copied onto itself";
}

/// The first section, which has none before it, keeps its own headers and footers, and inherits none even while it
/// has none of its own.
TEST_F(DocSections, TheFirstInheritsNothing) {
    for (const uint32_t kind : std::vector<uint32_t>{kHeaders, ids::section::kFooters}) {
        const Value own = first.get(kind);
        for (const uint32_t member : {kFirstInherited, kEvenInherited, kOddInherited})
            EXPECT_FALSE(own.get(member).boolean()) << kind << " " << member << " without one";
        library().call(ids::function::kAppend, {own.get(ids::headers::kDefault), "mine"}).check();
        const int32_t steps = document.steps();
        for (const uint32_t member : {kFirstInherited, kEvenInherited, kOddInherited}) {
            EXPECT_EQ(own.set(member, true).errorCode(), 700001u) << kind << " " << member;
            EXPECT_FALSE(own.get(member).boolean()) << kind << " " << member;
        }
        EXPECT_EQ(document.steps(), steps) << kind;
        EXPECT_EQ(storyText(own.get(ids::headers::kDefault)), "mine") << kind;
        own.set(kOddInherited, false).check();
    }
}

TEST_F(DocSections, CountOnlyIndividualColumns) {
    const Value columns = first.get(kTextColumns), list = columns.get(kList);
    for (const int32_t mode : {0, 1}) {
        columns.set(kMode, mode).check();
        EXPECT_THAT([&] { list.size(); }, testing::Throws<Error>(testing::Property(&Error::code, 700097u)));
        EXPECT_EQ(list.at(0).errorCode(), 700097u);
    }
    columns.set(kMode, 2).check();
    columns.set(kCount, 2).check();
    EXPECT_EQ(list.size(), 2u);
    document.reload();
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(DocSections, HaveEqualOrIndividualColumns) {
    const Value columns = first.get(kTextColumns);
    EXPECT_EQ(columns.get(kMode).integer(), 0);
    columns.set(kCount, 3).check();
    // What the section already has records no step.
    columns.set(kCount, 3).check();
    columns.set(kMode, 1).check();
    columns.set(kSpacing, 10.0).check();
    columns.set(kSpacing, 10.09).check();
    EXPECT_EQ(columns.get(kSpacing).real(), 10.0) << "less than 0.1 mm apart";
    columns.set(kSpacing, 10.1).check();
    EXPECT_NEAR(columns.get(kSpacing).real(), 10.1, 0.01) << "0.1 mm apart";
    columns.set(kSpacing, 10.0).check();
    columns.set(kLine, true).check();
    EXPECT_EQ(document.steps(), 5);
    EXPECT_EQ(columns.get(kSpacing).real(), 10.0);
    EXPECT_TRUE(columns.get(kLine).boolean());
    for (const uint32_t member : {kMode, kCount, kSpacing}) EXPECT_EQ(columns.set(member, -1).errorCode(), 700073u);
    // No length is refused but a negative one: columns may touch.
    columns.set(kSpacing, 0.0).check();
    EXPECT_EQ(columns.get(kSpacing).real(), 0.0);

    columns.set(kMode, 2).check();
    columns.set(kCount, 2).check();
    EXPECT_EQ(columns.get(kSpacing).errorCode(), 700096u);
    const Value last = columns.get(kList).at(1);
    last.set(kColumnWidth, 50.0).check();
    last.set(kSpaceAfter, 20.0).check();
    EXPECT_EQ(last.get(kColumnWidth).real(), 50.0);
    EXPECT_EQ(last.get(kSpaceAfter).real(), 20.0);
    EXPECT_EQ(last.set(kSpaceAfter, -1.0).errorCode(), 700073u);
    for (const uint32_t member : {kColumnWidth, kSpaceAfter}) {
        last.set(member, 0.0).check();
        EXPECT_EQ(last.get(member).real(), 0.0) << member;
    }

    columns.set(kCount, 0).check();
    EXPECT_EQ(columns.get(kMode).integer(), 0);
    EXPECT_EQ(last.get(kColumnWidth).real(), 0);
}

/// No columns at all, asked for as a count of 0, take the column settings out of the section: neither equal nor
/// individual columns leave a `cols` behind, which a reader would take for columns.
TEST_F(DocSections, GiveUpTheirColumnSettingsForACountOfZero) {
    for (const int32_t mode : {1, 2}) {
        const OpenedDocument single("<p>{a}</p><sectPr/>");
        const Value columns = single.paragraphAt(1).get(ids::paragraph::kSection).get(kTextColumns);
        columns.set(kMode, mode).check();
        columns.set(kCount, 3).check();
        columns.set(kCount, 0).check();
        EXPECT_EQ(columns.get(kMode).integer(), 0) << mode;
        const test::Saved saved(single.get(ids::document::kValue).scalar().EnBuffer());
        EXPECT_THAT(saved["word/document.xml"], testing::Not(testing::HasSubstr("<w:cols"))) << mode;
    }
}

/// A section set in one column has no column settings, whatever its file says of one column: most files give every
/// section a `cols` with a spacing alone. Its spacing is still read.
TEST(DocSectionColumns, OfOneColumnAreNone) {
    const struct {
        const char* cols;
        int32_t mode, count;
        double spacing;  ///< -1: refused.
    } cases[] = {
        {R"(<cols space="720"/>)", 0, 0, 12.7},
        {R"(<cols num="1" space="720"/>)", 0, 0, 12.7},
        {R"(<cols num="2" space="720"/>)", 1, 2, 12.7},
        {R"(<cols equalWidth="0"><col w="3000"/></cols>)", 0, 0, -1},
        {R"(<cols equalWidth="0"><col w="3000"/><col w="2000"/></cols>)", 2, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cols);
        const OpenedDocument document(std::string("<p>{a}</p><sectPr>") + c.cols + "</sectPr>");
        const Value columns = document.paragraphAt(1).get(ids::paragraph::kSection).get(kTextColumns);
        EXPECT_EQ(columns.get(kMode).integer(), c.mode);
        EXPECT_EQ(columns.get(kCount).integer(), c.count);
        if (c.spacing < 0) {
            EXPECT_EQ(columns.get(kSpacing).errorCode(), 700096u);
        } else {
            EXPECT_NEAR(columns.get(kSpacing).real(), c.spacing, 0.01);
        }
        const Value list = columns.get(kList);
        if (c.mode == 2) {
            EXPECT_EQ(list.size(), 2u);
        } else {
            EXPECT_THAT([&] { list.size(); }, testing::Throws<Error>(testing::Property(&Error::code, 700097u)));
        }
        // What a section already is records nothing, and leaves its settings as the file gave them.
        columns.set(kMode, c.mode).check();
        EXPECT_EQ(document.steps(), 0);
    }
}

// The file describes at most 45 columns one by one, and each is an element of the model: a larger count would be
// written invalid, or take the memory of millions of columns.
TEST_F(DocSections, HoldAsManyColumnsAsTheFileDescribes) {
    const Value columns = first.get(kTextColumns);
    for (const int32_t mode : {1, 2}) {
        columns.set(kMode, mode).check();
        columns.set(kCount, 45).check();
        EXPECT_EQ(columns.set(kCount, 46).errorCode(), 700001u) << mode;
        EXPECT_EQ(columns.get(kCount).integer(), 45) << mode;
    }
    EXPECT_EQ(columns.get(kList).size(), 45u);
}

}  // namespace
}  // namespace zo::host
