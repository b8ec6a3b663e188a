// tests/system/doc_properties_test.cpp: a document's properties, bookmarks and table of contents, through the loaded
// library.
#include "runtime/time/date_time.h"
#include "tests/support/system_zone.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/opened_document.h"

namespace zo::host {
namespace {

TEST(DocProperties, AreKeptApartAndOutsideTheHistory) {
    const uint32_t texts[] = {618, 619, 621, 622, 623, 624, 627, 628, ids::properties::kTitle, 630};
    const uint32_t dates[] = {620, 625, 626};
    const auto dateOf = [](uint32_t member) { return STDateHeure::De(1400 + member, 7, 14, 23, 30); };
    const OpenedDocument document("<p/>");
    const Value properties = document.get(ids::document::kProperties);
    for (const uint32_t member : texts) properties.set(member, std::to_string(member)).check();
    for (const uint32_t member : dates) properties.set(member, CValeurVM::DateHeure(dateOf(member))).check();

    const Value again = document.get(ids::document::kProperties);
    for (const uint32_t member : texts) EXPECT_EQ(again.get(member).utf8(), std::to_string(member));
    for (const uint32_t member : dates) EXPECT_EQ(again.get(member).scalar().EnDateHeure(), dateOf(member));
    EXPECT_EQ(document.steps(), 0);

    document.reload();
    again.set(ids::properties::kTitle, "lost").check();
    EXPECT_EQ(again.get(ids::properties::kTitle).utf8(), "");
    EXPECT_EQ(document.get(ids::document::kProperties).get(ids::properties::kTitle).utf8(), "");
}

TEST(DocProperties, ACopyTakesTheDocumentOfItsSource) {
    const OpenedDocument first("<p/>"), second("<p/>");
    first.get(ids::document::kProperties).set(ids::properties::kTitle, "first").check();
    const Value properties = second.get(ids::document::kProperties);
    const Value free = library().create(ETypeModele::DocPropriete);
    free.assign(properties).check();
    free.set(ids::properties::kTitle, "second").check();
    EXPECT_EQ(properties.get(ids::properties::kTitle).utf8(), "second");

    properties.assign(first.get(ids::document::kProperties)).check();
    EXPECT_EQ(properties.get(ids::properties::kTitle).utf8(), "first");
    properties.assign(library().create(ETypeModele::DocPropriete)).check();
    properties.set(ids::properties::kTitle, "lost").check();
    EXPECT_EQ(properties.get(ids::properties::kTitle).utf8(), "");
    EXPECT_EQ(first.get(ids::document::kProperties).get(ids::properties::kTitle).utf8(), "first");
    EXPECT_EQ(free.get(ids::properties::kTitle).utf8(), "second");
}

TEST(DocProperties, RefuseALocalDateWhoseUniversalTimeTheFileCannotHold) {
    const test::SystemZone zone("America/New_York");
    const OpenedDocument document("<p/>");
    const Value properties = document.get(ids::document::kProperties);
    const STDateHeure last = STDateHeure::De(9999, 12, 31, 18, 59);
    for (const uint32_t member : {620u, 625u, 626u}) {
        properties.set(member, CValeurVM::DateHeure(last)).check();
        EXPECT_EQ(properties.set(member, CValeurVM::DateHeure(STDateHeure::De(9999, 12, 31, 19, 0))).errorCode(),
                  700001u)
            << member << ": the package writes a year of four digits";
        EXPECT_EQ(properties.get(member).scalar().EnDateHeure(), last) << member;
    }
}

/// The message names the date that was refused, not one that its digits cut would name.
TEST(DocProperties, RefuseADateThatNoFieldCanHoldNamingIt) {
    const OpenedDocument document("<p/>");
    const Value properties = document.get(ids::document::kProperties);
    STDateHeure late = STDateHeure::De(2024, 6, 1);
    late.millisecondes = 100 * kMsParHeure;
    const std::pair<STDateHeure, const char*> cases[] = {
        {STDateHeure::De(12345, 6, 1), "123450601000000000"},
        {late, "202406011000000000"},
    };
    for (const auto& [date, named] : cases) {
        const Value refused = properties.set(620, CValeurVM::DateHeure(date));
        ASSERT_EQ(refused.errorCode(), 700001u) << named;
        EXPECT_THAT(refused.error()->what(), testing::HasSubstr(named));
    }
}

// A part of properties that the package keeps as bytes, as its declared type is unknown, takes the place of the part
// that would hold them: no write can reach them, and each is refused rather than lost.
TEST(DocProperties, RefuseWhatAPartKeptAsBytesCannotTake) {
    constexpr char kRelations[] =
        "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
    constexpr char kApp[] = "extended-properties";
    test::Docx file(test::fromShort("<p/>"));
    file.entry("docProps/core.xml", "<cp:coreProperties/>", "invalid-core").relate("", kRelations, "docProps/core.xml");
    file.entry("docProps/app.xml", "<Properties/>", "invalid-app").relate("", kApp, "docProps/app.xml");
    const OpenedDocument document(file);
    const Value properties = document.get(ids::document::kProperties);
    const uint32_t texts[] = {618, 621, 627, ids::properties::kTitle, 630};
    for (const uint32_t member : texts) {
        const Value refused = properties.set(member, "Report");
        EXPECT_EQ(refused.errorCode(), 700001u) << member;
        EXPECT_EQ(properties.get(member).utf8(), "") << member;
    }
    for (const uint32_t member : {620u, 625u, 626u}) {
        EXPECT_EQ(properties.set(member, CValeurVM::DateHeure(STDateHeure::De(2024, 6, 1))).errorCode(), 700001u)
            << member;
    }
    EXPECT_FALSE(document.get(ids::document::kModified).boolean());
}

TEST(DocProperties, ADayWithNoTimeIsThatDayInEveryZone) {
    const test::SystemZone zone("America/New_York");
    test::Docx file(test::fromShort("<p/>"));
    file.with(ETypeElement::PartieCore,
              "<dcterms:created>2024-06-01</dcterms:created>"
              "<cp:lastPrinted>2024-06-01T00:00:00Z</cp:lastPrinted>");
    const OpenedDocument document(file);
    const Value properties = document.get(ids::document::kProperties);
    EXPECT_EQ(properties.get(620).scalar().EnDateHeure(), STDateHeure::De(2024, 6, 1));
    EXPECT_EQ(properties.get(625).scalar().EnDateHeure(), STDateHeure::De(2024, 5, 31, 20, 0));
}

TEST(DocBookmarks, AreSetByAssigningToTheirFragment) {
    const OpenedDocument document("<p>{abcd}</p>"), other("<p>{abcd}</p>");
    const Value bookmarks = document.get(ids::document::kBookmarks);
    EXPECT_EQ(bookmarks.at("mark").assign(fragmentOf(other, 1, 1)).errorCode(), 700094u);
    EXPECT_FALSE(bookmarks.has("mark"));
    bookmarks.at("mark").assign(fragmentOf(document, 2, 2)).check();
    EXPECT_EQ(bookmarks.at("mark").get(ids::fragment::kText).utf8(), "bc");
}

struct DocContents : testing::Test {
    OpenedDocument document{"<p>" + test::complexField(R"( TOC \o "1-2" \t "Title,1,Far,12")", "{x}") + "</p>"};
    Value contents = document.element(1, 0).get(ids::element::kContents).check();

    std::string instruction() const {
        return document.element(1, 0).get(ids::element::kField).get(ids::field::kInstruction).utf8();
    }
};

TEST_F(DocContents, IsReadFromItsField) {
    std::vector<std::string> levels;
    for (const Value& level : contents.get(ids::contents::kLevels).items()) levels.push_back(level.utf8());
    EXPECT_THAT(levels, testing::ElementsAre("Title\theading 1", "heading 2", "", "", "", "", "", "", ""));
    EXPECT_TRUE(contents.get(ids::contents::kPageNumbers).boolean());
    EXPECT_EQ(document.steps(), 0);
}

/// The field's level 12, which none of these lists reaches, stays in its style switch.
TEST_F(DocContents, RewritesItsField) {
    const struct {
        std::vector<const char16_t*> levels;
        const char* switches;
    } cases[] = {
        {{u"heading 1", u"heading 2", u"heading 3"}, R"( \o "1-3" \t "Far;12")"},
        {{u"heading 1", u"heading 2,Title", u"", u"heading 4"}, R"( \o "1-2" \t "Title;2;heading 4;4;Far;12")"},
        {{u"heading 3\n"}, R"( \t "heading 3;1;;1;Far;12")"},
        // A heading's style is known by its name as spelt: another case is a style of its own.
        {{u"Heading 1", u"heading 2"}, R"( \o "2-2" \t "Heading 1;1;Far;12")"},
        {{u"", u"", u"", u"", u"", u"", u"", u"", u"", u"heading 10"}, R"( \t "heading 10;10;Far;12")"},
    };
    for (const auto& c : cases) {
        CTableauCXString levels;
        for (const char16_t* level : c.levels) levels.emplace_back(level);
        contents.set(ids::contents::kLevels, levels).check();
        EXPECT_EQ(instruction(), std::string(R"(TOC \h \z \u )") + c.switches);
    }

    // The field's list of styles is split at each semicolon, so a name that held one would come back as another.
    const std::string kept = instruction();
    const int32_t steps = document.steps();
    CTableauCXString split;
    split.emplace_back(u"Title;2");
    EXPECT_EQ(contents.set(ids::contents::kLevels, split).errorCode(), 700001u);
    EXPECT_EQ(instruction(), kept);
    EXPECT_EQ(document.steps(), steps);
    EXPECT_EQ(contents.get(ids::contents::kLevels).at(0).utf8(), "");

    const std::string last = instruction();
    contents.assign(library().create(ETypeModele::DocTableDesMatieres)).check();
    EXPECT_EQ(instruction(), R"(TOC \h \z \u  \t "heading 10;10;Far;12" \n)") << "levels that its list does not reach";
    document.undo();
    EXPECT_EQ(instruction(), last);

    document.reload();
    contents.set(ids::contents::kPageNumbers, true).check();
    EXPECT_EQ(document.steps(), 0);
}

/// Undo and redo change the field's instruction; the settings read what it holds then, and a reset what it leaves.
TEST_F(DocContents, ReadsWhatUndoAndRedoLeaveInItsField) {
    const auto firstLevel = [&] { return contents.get(ids::contents::kLevels).at(0).utf8(); };
    contents.set(ids::contents::kPageNumbers, false).check();
    const CTableauCXString levels{CXString(u"Other")};
    contents.set(ids::contents::kLevels, levels).check();
    document.undo();
    EXPECT_EQ(firstLevel(), "Title\theading 1");
    document.undo();
    EXPECT_TRUE(contents.get(ids::contents::kPageNumbers).boolean());
    library().call(ids::function::kRedo, {document}).check();
    EXPECT_FALSE(contents.get(ids::contents::kPageNumbers).boolean());
    EXPECT_EQ(firstLevel(), "Title\theading 1");
    // A write of one setting takes the others from the field, not those that the undo took out.
    contents.set(ids::contents::kPageNumbers, true).check();
    EXPECT_EQ(instruction(), R"(TOC \h \z \u  \o "1-2" \t "Title;1;Far;12")");

    const std::string beforeReset = instruction();
    const int32_t steps = document.steps();
    contents.reset().check();
    EXPECT_EQ(instruction(), beforeReset) << "a reset leaves the field until the next write";
    EXPECT_EQ(document.steps(), steps);
    EXPECT_EQ(firstLevel(), "");
    EXPECT_FALSE(contents.get(ids::contents::kPageNumbers).boolean());
    contents.set(ids::contents::kPageNumbers, true).check();
    EXPECT_EQ(instruction(), R"(TOC \h \z \u  \t "Far;12")");
}

TEST_F(DocContents, TakesOnlyNamesThatItsFieldGivesBack) {
    // A quote and a backslash are escaped in the field, and read back as they were.
    const CTableauCXString quoted{CXString(u"Say \"so\" \\ Title")};
    contents.set(ids::contents::kLevels, quoted).check();
    const Value again = document.element(1, 0).get(ids::element::kContents).check();
    EXPECT_EQ(again.get(ids::contents::kLevels).at(0).utf8(), R"(Say "so" \ Title)");

    // The field separates a name from its level by a semicolon, and its file holds no such control character.
    const std::string before = instruction();
    const int32_t steps = document.steps();
    for (const Value& free : {contents, library().create(ETypeModele::DocTableDesMatieres)}) {
        for (const char16_t* name : {u"Title;2", u"Ti\x01tle", u"Title\x1F"}) {
            const CTableauCXString levels{CXString(u"heading 1"), CXString(name)};
            EXPECT_EQ(free.set(ids::contents::kLevels, levels).errorCode(), 700001u) << sVersUTF8(name);
        }
    }
    EXPECT_EQ(instruction(), before);
    EXPECT_EQ(document.steps(), steps);
    EXPECT_EQ(contents.get(ids::contents::kLevels).at(0).utf8(), R"(Say "so" \ Title)");
}

/// A level that no entry of the list stands for, as one past the ninth, is read into none; the field's update lists
/// its style's paragraphs all the same, at the nearest level. A write of the other settings keeps it as the field
/// spells it, until the list reaches that level.
TEST(DocContentsOfLevelsPastTheList, KeepThemUntilTheListReachesThem) {
    const OpenedDocument document("<p>" + test::complexField(R"( TOC \o "1-2" \t "Low;0,Far,12;None;x")", "{x}") +
                                  "</p>");
    const auto instruction = [&] {
        return document.element(1, 0).get(ids::element::kField).get(ids::field::kInstruction).utf8();
    };
    const Value contents = document.element(1, 0).get(ids::element::kContents).check();
    contents.set(ids::contents::kPageNumbers, false).check();
    EXPECT_EQ(instruction(), R"(TOC \h \z \u  \o "1-2" \t "Low;0;Far;12;None;x" \n)");

    // What the language gives past the ninth, which an object read from the field again does not show, stays too,
    // through an undo that has the settings read again.
    CTableauCXString levels(12);
    levels[9] = CXString(u"Tenth");
    levels[11] = CXString(u"Twelfth");
    contents.set(ids::contents::kLevels, levels).check();
    EXPECT_EQ(instruction(), R"(TOC \h \z \u  \t "Tenth;10;Twelfth;12;Low;0;None;x" \n)");
    contents.set(ids::contents::kPageNumbers, true).check();
    document.undo();
    EXPECT_EQ(contents.get(ids::contents::kLevels).size(), 9u);
    contents.set(ids::contents::kPageNumbers, true).check();
    EXPECT_EQ(instruction(), R"(TOC \h \z \u  \t "Tenth;10;Twelfth;12;Low;0;None;x")");

    // Left out, they would leave a table that names no level, which lists every heading.
    const OpenedDocument far("<p>" + test::complexField(R"( TOC \t "Far;12")", "{x}") + "</p>");
    far.element(1, 0).get(ids::element::kContents).set(ids::contents::kPageNumbers, false).check();
    EXPECT_EQ(far.element(1, 0).get(ids::element::kField).get(ids::field::kInstruction).utf8(),
              R"(TOC \h \z \u  \t "Far;12" \n)");
    // A style that the list names takes the list's level, in any case: of two, the update would take the later.
    const CTableauCXString second{CXString(u""), CXString(u"FAR")};
    far.element(1, 0).get(ids::element::kContents).set(ids::contents::kLevels, second).check();
    EXPECT_EQ(far.element(1, 0).get(ids::element::kField).get(ids::field::kInstruction).utf8(),
              R"(TOC \h \z \u  \t "FAR;2" \n)");
}

/// A style that the style switch names twice is listed at its later level, which the object reads; the earlier pair
/// stays as the field spells it while the style keeps that level, and goes once it would take the style elsewhere.
TEST(DocContentsOfAStyleNamedTwice, KeepTheEarlierPairWhileTheLevelStands) {
    const struct {
        const char* switches;
        const char* kept;  ///< After a change of the page numbers alone.
    } cases[] = {
        {R"(\t "Twice;1;Twice;2")", R"(\t "Twice;1;Twice;2")"},
        {R"(\t "Twice;3,Other;1,twice;2")", R"(\t "Twice;3;Other;1;Twice;2")"},
        {R"(\o "1-2" \t "heading 1;3;heading 1;1")", R"(\o "1-2")"},
    };
    for (const auto& c : cases) {
        const OpenedDocument document("<p>" + test::complexField(std::string(" TOC ") + c.switches, "{x}") + "</p>");
        const auto instruction = [&] {
            return document.element(1, 0).get(ids::element::kField).get(ids::field::kInstruction).utf8();
        };
        const Value contents = document.element(1, 0).get(ids::element::kContents).check();
        contents.set(ids::contents::kPageNumbers, false).check();
        EXPECT_EQ(instruction(), std::string(R"(TOC \h \z \u  )") + c.kept + " \\n") << c.switches;
    }

    // Moved to another level, the style leaves the earlier pair behind, which would otherwise decide nothing.
    const OpenedDocument document("<p>" + test::complexField(R"( TOC \t "Twice;1;Twice;2")", "{x}") + "</p>");
    const Value contents = document.element(1, 0).get(ids::element::kContents).check();
    EXPECT_EQ(contents.get(ids::contents::kLevels).at(1).utf8(), "Twice");
    const CTableauCXString moved{CXString(u""), CXString(u""), CXString(u"Twice")};
    contents.set(ids::contents::kLevels, moved).check();
    EXPECT_EQ(document.element(1, 0).get(ids::element::kField).get(ids::field::kInstruction).utf8(),
              R"(TOC \h \z \u  \t "Twice;3")");
}

TEST(DocContentsReadFromAFile, RewritesANameAsItStands) {
    // A name may hold a tab or a line end, which a level's text cannot tell from two names.
    const OpenedDocument document("<p>" + test::complexField(" TOC \\t \"Tab\tbed;1;Line\nend;2\"", "{x}") + "</p>");
    const Value contents = document.element(1, 0).get(ids::element::kContents).check();
    const auto instruction = [&] {
        return document.element(1, 0).get(ids::element::kField).get(ids::field::kInstruction).utf8();
    };
    contents.set(ids::contents::kPageNumbers, false).check();
    EXPECT_EQ(instruction(), "TOC \\h \\z \\u  \\t \"Tab\tbed;1;Line\nend;2\" \\n");

    // A copy takes them as they stand too; a level that the language gives anew is its own names.
    const Value copy = library().create(ETypeModele::DocTableDesMatieres);
    copy.assign(contents).check();
    contents.assign(copy).check();
    EXPECT_EQ(instruction(), "TOC \\h \\z \\u  \\t \"Tab\tbed;1;Line\nend;2\" \\n");
    const CTableauCXString levels{CXString(u"Tab\tbed"), CXString(u"Other")};
    contents.set(ids::contents::kLevels, levels).check();
    EXPECT_EQ(instruction(), "TOC \\h \\z \\u  \\t \"Tab\tbed;1;Other;2\" \\n");
    const CTableauCXString renamed{CXString(u"Tab\tbeds")};
    contents.set(ids::contents::kLevels, renamed).check();
    EXPECT_EQ(instruction(), "TOC \\h \\z \\u  \\t \"Tab;1;beds;1\" \\n");
}

TEST(DocContentsOnASimpleField, IsReadAndRewritten) {
    const OpenedDocument document(R"(<p><fldSimple instr='TOC \o "2-2"'>{x}</fldSimple></p>)");
    const auto field = [&] { return document.element(1, 0).get(ids::element::kField); };
    const Value contents = document.element(1, 0).get(ids::element::kContents).check();
    EXPECT_EQ(contents.get(ids::contents::kLevels).at(1).utf8(), "heading 2");

    contents.set(ids::contents::kPageNumbers, false).check();
    EXPECT_EQ(field().get(ids::field::kInstruction).utf8(), R"(TOC \h \z \u  \o "2-2" \n)");
    EXPECT_EQ(document.steps(), 1);
    document.undo();
    EXPECT_EQ(field().get(ids::field::kInstruction).utf8(), R"(TOC \o "2-2")");
}

TEST(DocContentsOfOtherEntries, KeepTheSwitchesThatTheSettingsDoNotMake) {
    // Each table lists what no heading gives; its field's update leaves it as it stands while it stays so.
    const struct {
        const char* instruction;
        const char16_t* levels;
        const char* written;
    } cases[] = {
        {R"(TOC \h \z \c "Figure")", nullptr, R"(TOC \h \z \u  \n \c "Figure")"},
        {R"(TOC \l "1-2" \p " " \w)", nullptr, R"(TOC \h \z \u  \n \l "1-2" \p " " \w)"},
        {R"(TOC \a "Fig \"A\"" \o "1-3" \f F \n)", u"heading 1", R"(TOC \h \z \u  \o "1-1" \n \a "Fig \"A\"" \f F)"},
        {R"(TOC \b mark \t "Title,1")", u"heading 2", R"(TOC \h \z \u  \t "heading 2;1" \b mark)"},
        // The levels that a table shows without page numbers stay those that it names.
        {R"(TOC \c Table \n "2-3" \o)", u"heading 1", R"(TOC \h \z \u  \o "1-1" \n "2-3" \c Table)"},
        // A switch without an argument is kept without the blanks that follow it.
        {"TOC \\w  \\c Table \\x \t", nullptr, R"(TOC \h \z \u  \n \w \c Table \x)"},
        // An argument of no switch stays before the switches, where none of them takes it for its own.
        {R"(TOC "keep" \c Table)", nullptr, R"(TOC "keep" \h \z \u  \n \c Table)"},
    };
    const test::TemporaryFolder folder;
    const std::string path = folder / "contents.docx";
    for (const auto& c : cases) {
        const OpenedDocument document("<p>" + test::complexField(std::string(" ") + c.instruction, "{Figure 1}") +
                                      "</p>");
        const Value contents = document.element(1, 0).get(ids::element::kContents).check();
        // Writing the same setting again leaves the instruction as the first write made it.
        for (int write = 0; write < 2; ++write) {
            if (c.levels) {
                contents.set(ids::contents::kLevels, CTableauCXString{CXString(c.levels)}).check();
            } else {
                contents.set(ids::contents::kPageNumbers, false).check();
            }
        }
        library().call(ids::function::kUpdateContents, {document}).check();
        EXPECT_EQ(textOf(document), "Figure 1") << c.instruction;
        library().call(ids::function::kSave, {document, path}).check();
        const OpenedDocument reopened = OpenedDocument::file(path);
        EXPECT_EQ(reopened.element(1, 0).get(ids::element::kField).get(ids::field::kInstruction).utf8(), c.written);
    }
}

// An instruction that cannot be read, as one whose quote is not closed, tells none of its switches from the others:
// rewritten from the settings, a table of figures would become one of headings. The change is refused, and the field
// stays as it is.
TEST(DocContentsOfAnUnreadableField, RefuseTheSettingsAndKeepTheirField) {
    const std::string instruction = R"(TOC \c "Figure)";
    const OpenedDocument document("<p>" + test::complexField(" " + instruction, "{Figure 1}") + "</p>");
    const Value contents = document.element(1, 0).get(ids::element::kContents).check();
    const auto field = [&] { return document.element(1, 0).get(ids::element::kField); };
    EXPECT_EQ(contents.set(ids::contents::kPageNumbers, true).errorCode(), 700073u);
    EXPECT_EQ(contents.set(ids::contents::kLevels, CTableauCXString{CXString(u"heading 1")}).errorCode(), 700073u);
    EXPECT_EQ(field().get(ids::field::kInstruction).utf8(), " " + instruction);
    EXPECT_EQ(document.steps(), 0);
    EXPECT_FALSE(contents.get(ids::contents::kPageNumbers).boolean());
    EXPECT_EQ(contents.get(ids::contents::kLevels).at(0).utf8(), "");
}

}  // namespace
}  // namespace zo::host
