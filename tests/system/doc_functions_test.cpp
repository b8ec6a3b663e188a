// tests/system/doc_functions_test.cpp: the global functions on documents, each overload through each way of naming its
// document.
#include <functional>

#include "abi/host_html.h"
#include "abi/painting/image_object.h"
#include "document/document_interface.h"
#include "document/notifications.h"
#include "document/rich_text_interface.h"
#include "document/stories/selection.h"
#include "graphics/painting/painter_access.h"
#include "host/vm/control.h"
#include "runtime/text/encoding.h"
#include "runtime/vm_object.h"
#include "tests/support/replaced_component.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/opened_document.h"

namespace zo::host {
namespace {

using namespace ids;
using namespace ids::function;
using namespace mot;
using namespace test;
using testing::ElementsAre;

// The words that name the classes an object argument may hold.
constexpr MotType kHolderWord = 0x3007C, kSelectionWord = 0x30085, kFragmentWord = 0x4006F, kDocumentWord = 0x5006F,
                  kElementWord = 0x6006F, kParagraphWord = 0x7006F, kContentsWord = 0x8006F;

/// A call whose object argument is of another class than its word names.
struct MisfitCall {
    const char* what;
    uint32_t function;
    std::vector<MotType> words;
    Value::List arguments;
};

/// Each call is refused as an object of another class is, and the document is left as it was.
void ExpectEachRefused(const OpenedDocument& doc, std::initializer_list<MisfitCall> calls) {
    for (const auto& c : calls) {
        EXPECT_EQ(library().callUnfit(c.function, c.words, c.arguments).errorCode(), 700001u) << c.what;
    }
    EXPECT_EQ(textOf(doc), "abcd");
    EXPECT_EQ(doc.steps(), 0);
}

/// A control that shows a Document.
struct Showing {
    explicit Showing(const Value& document) {
        struct Control final : CObjetRefCompte<IControleDocument> {
            Ref<IPorteurDocument> holder;
            IDocument* vpiGetDocument() override { return holder->vpiGetDocument(); }
        };
        const auto control = Cree<Control>();
        control->holder = document.model<IPorteurDocument>();
        argument.control = control;
    }

    ControlArgument argument{u"Editor"};
};

/// The words of the arguments of each overload of a function.
std::vector<std::vector<MotType>> overloadsOf(uint32_t id) {
    const STFonctionGlobale& record = *std::ranges::find(library().functions(), id, &STFonctionGlobale::id);
    std::vector<std::vector<MotType>> overloads;
    for (const STSurchargeFonction& overload : std::span(record.surcharges, record.nbSurcharges))
        overloads.emplace_back(overload.signature + 1, overload.signature + 1 + (overload.mot & 0xFF));
    return overloads;
}

/// Calls a function on "abcd" through one overload: on the document, on a control that shows it, or on its "bc".
struct Subject {
    Value call(uint32_t id, const std::vector<MotType>& words, Value::List others) {
        const Value first = words[0] == kControle       ? Value(control.argument)
                            : words[0] == kFragmentWord ? fragmentOf(doc, 2, 2)
                                                        : doc;
        others.insert(others.begin(), first);
        others.resize(words.size());
        return library().callExact(id, words, others).check();
    }

    OpenedDocument doc{"<p>{abcd}</p>"};
    Showing control{doc};
};

Value picture() {
    const Value image = Library::createForeign(kDescripteurImage);
    image.model<IImageVM>()->vSetImage(
        piGetImagePeripherique(*piCreePeripheriqueDessin({96, 48}, EGenrePeripherique::Image)));
    return image;
}

TEST(DocFunctions, InsertEachKindOfContentInOneStep) {
    const OpenedDocument source("<p>{XY}</p>");
    const std::map<MotType, Value> contents{
        {0x6006F, source.element(1, 0)},
        {0x5006F, source},
        {0x7006F, source.paragraphAt(1)},
        {0x82, "XY"},
        {0x1007C, picture()},
        {kFragmentWord, fragmentOf(source, 1, 2)},
    };
    EXPECT_EQ(overloadsOf(kInsert).size(), 19u);
    EXPECT_EQ(overloadsOf(kAppend).size(), 15u);
    for (const uint32_t id : {kInsert, kAppend}) {
        for (const auto& words : overloadsOf(id)) {
            if (!contents.contains(words.back())) continue;
            SCOPED_TRACE(testing::Message() << id << std::hex << " " << words.front() << " " << words.back());
            Subject subject;
            const Value& content = contents.at(words.back());
            const Value inserted =
                subject.call(id, words, words.size() == 3 ? Value::List{2, content} : Value::List{content});

            const bool onFragment = words[0] == kFragmentWord;
            const auto [before, after] = id == kInsert ? std::pair("a", onFragment ? "d" : "bcd")
                                         : onFragment  ? std::pair("abc", "d")
                                                       : std::pair("abcd", "");
            const bool isPicture = Code(words.back()) == kInterface;
            EXPECT_EQ(textOf(subject.doc), before + std::string(isPicture ? "" : "XY") + after);
            EXPECT_EQ(inserted.get(fragment::kStart).integer(), std::string_view(before).size() + 1);
            EXPECT_EQ(inserted.get(fragment::kLength).integer(), isPicture ? 1 : 2);
            if (isPicture) {
                const Value drawing = inserted.get(fragment::kElements).at(0);
                EXPECT_EQ(drawing.get(element::kKind).integer(), 2);
                EXPECT_NEAR(drawing.get(element::kImage).get(image::kWidth).real(), 25.4, 0.01);
            }
            EXPECT_EQ(subject.doc.steps(), 1);
            subject.doc.undo();
            EXPECT_EQ(textOf(subject.doc), "abcd");
        }
    }
}

/// Nothing can follow a story's last paragraph mark: content given a place past it, or a fragment that starts past it,
/// is refused before anything changes, rather than answered with a fragment over nothing. After a fragment that ends
/// past it is the end of the story.
TEST(DocFunctions, InsertNothingPastTheLastParagraphMark) {
    const OpenedDocument source("<p>{XY}</p>");
    const Value contents[] = {"XY",     source.element(1, 0), source, source.paragraphAt(1), fragmentOf(source, 1, 2),
                              picture()};
    const struct {
        uint32_t function;
        int32_t position;  ///< 0 for a fragment of the document instead.
        int32_t start, length;
        bool taken;
    } cases[] = {
        {kInsert, 5, 0, 0, true},       {kInsert, 6, 0, 0, false},      {kInsert, 100, 0, 0, false},
        {kInsert, 0, 5, 1, true},       {kInsert, 0, 6, 0, false},      {kInsert, 0, 9, 2, false},
        {kInsertTable, 6, 0, 0, false}, {kInsertTable, 0, 6, 0, false}, {kInsertContents, 0, 6, 0, false},
        {kAppend, 0, 9, 2, true},
    };
    for (const auto& c : cases) {
        // Every kind of content goes through the same place; the other functions take a text or nothing.
        for (const Value& content : c.function == kInsert ? std::span(contents) : std::span(contents, 1)) {
            const OpenedDocument doc("<p>{abcd}</p>");
            Value::List arguments{doc, c.position};
            if (!c.position) arguments = {fragmentOf(doc, c.start, c.length)};
            if (c.function == kInsert || c.function == kAppend) arguments.push_back(content);
            const std::string where = std::to_string(c.function) + " at " + std::to_string(c.position + c.start);
            EXPECT_EQ(library().call(c.function, arguments).errorCode(), c.taken ? 0u : 700073u) << where;
            EXPECT_EQ(doc.steps(), c.taken ? 1 : 0) << where;
            if (!c.taken) {
                EXPECT_EQ(textOf(doc), "abcd") << where;
            }
        }
    }
}

/// A field's result is the field's to write: content given a place inside it is refused, as the text of a fragment
/// there is, rather than answered with a fragment over nothing; so is an element added to a fragment that ends there.
/// At either end of the result it goes in. A picture goes where it is given, as a drawing that the result shows.
TEST(DocFunctions, InsertNoContentInsideAFieldsResult) {
    const std::string field = R"(<r><fldChar fldCharType="begin"/></r><r><instrText> PAGE </instrText></r>)"
                              R"(<r><fldChar fldCharType="separate"/></r>{12}<r><fldChar fldCharType="end"/></r>)";
    const OpenedDocument source("<p>{XY}</p>");
    const Value text = library().create(ETypeModele::DocElement);
    text.set(element::kKind, 0).check();
    text.get(element::kText).set(run::kText, "XY").check();
    const struct {
        const char* what;
        uint32_t function;
        std::optional<Value> content;  ///< None for a table or a table of contents.
        bool inside;
    } contents[] = {
        {"a text", kInsert, Value("XY"), false},
        {"an element", kInsert, source.element(1, 0), false},
        {"a new element", kInsert, text, false},
        {"a document", kInsert, source, false},
        {"a paragraph", kInsert, source.paragraphAt(1), false},
        {"a fragment", kInsert, fragmentOf(source, 1, 2), false},
        {"a table", kInsertTable, std::nullopt, false},
        {"a table of contents", kInsertContents, std::nullopt, false},
        {"a picture", kInsert, picture(), true},
    };
    for (const int32_t position : {2, 3, 4}) {
        for (const auto& c : contents) {
            const std::string where = c.what + std::string(" at ") + std::to_string(position);
            const bool refused = position == 3 && !c.inside;
            const OpenedDocument doc("<p>{a}" + field + "{b}</p>");
            const Value answer = c.content ? library().call(kInsert, {doc, position, *c.content})
                                 : c.function == kInsertContents
                                     ? library().call(kInsertContents, {fragmentOf(doc, position, 0)})
                                     : library().call(kInsertTable, {doc, position, 2, 1});
            EXPECT_EQ(answer.errorCode(), refused ? 700073u : 0u) << where;
            EXPECT_EQ(doc.steps(), refused ? 0 : 1) << where;
            if (refused) {
                EXPECT_EQ(textOf(doc), "a12b") << where;
            }
        }
        const OpenedDocument doc("<p>{a}" + field + "{b}</p>");
        const uint32_t error = position == 3 ? 700073 : 0;
        EXPECT_EQ(fragmentOf(doc, position, 0).set(fragment::kText, "Y").errorCode(), error) << position;
        EXPECT_EQ(fragmentOf(doc, position, 0).get(fragment::kElements).add(text).errorCode(), error) << position;
        EXPECT_EQ(textOf(doc), error ? "a12b" : std::string("a12b").insert(position - 1, "XYY")) << position;
        EXPECT_EQ(doc.steps(), error ? 0 : 2) << position;
    }
}

/// An element whose text has been removed from its document, or a Document that holds no story since its file could
/// not be read, has nothing left to insert: refused with the error of an object that is not attached, rather than
/// answered with a fragment over nothing. An element that was never given content is answered, and changes nothing.
TEST(DocFunctions, InsertNothingFromAnElementThatIsGone) {
    const OpenedDocument source("<p>{ab}</p><p>{cd}</p>");
    const Value removed = source.element(1, 0);
    fragmentOf(source, 1, 2).set(fragment::kText, "").check();
    const TemporaryFolder folder;
    const Value unread = library().call(kOpen, {(folder / "missing.docx").string()}).despiteError();
    const struct {
        const char* what;
        Value element;
        uint32_t error;
    } cases[] = {
        {"a removed element", removed, 700092},
        {"a new element without content", library().create(ETypeModele::DocElement), 0},
        {"a document that could not be read", unread, 700092},
    };
    for (const auto& c : cases) {
        for (const uint32_t function : {kInsert, kAppend}) {
            const OpenedDocument doc("<p>{xy}</p>");
            const Value answer = function == kInsert ? library().call(kInsert, {doc, 2, c.element})
                                                     : library().call(kAppend, {doc, c.element});
            EXPECT_EQ(answer.errorCode(), c.error) << c.what;
            EXPECT_EQ(textOf(doc), "xy") << c.what;
            EXPECT_EQ(doc.steps(), 0) << c.what;
        }
    }
}

/// Content refused in place of a fragment leaves the fragment's own where it was: the text that it would have replaced
/// is not removed for nothing, no step is recorded, the step to redo stays and the document is not marked modified, in
/// a group of the caller's as well.
TEST(DocFunctions, InsertNothingInPlaceOfAFragmentWhenTheContentIsRefused) {
    const OpenedDocument source("<p>{ab}</p><p>{cd}</p>");
    const Value element = source.element(1, 0), paragraph = source.paragraphAt(4);
    fragmentOf(source, 1, 2).set(fragment::kText, "").check();
    fragmentOf(source, 1, 3).set(fragment::kText, "").check();
    for (const Value& gone : {element, paragraph}) {
        for (const bool inGroup : {false, true}) {
            const OpenedDocument doc("<p>{xyz}</p>");
            library().call(kInsert, {doc, 1, "-"}).check();
            doc.undo();
            const Value range = fragmentOf(doc, 2, 1);
            if (inGroup) library().call(kBeginGroup, {doc}).check();
            EXPECT_EQ(library().call(kInsert, {range, gone}).errorCode(), 700092u);
            if (inGroup) library().call(kEndGroup, {doc}).check();
            EXPECT_EQ(textOf(doc), "xyz");
            EXPECT_EQ(range.get(fragment::kText).utf8(), "y");
            EXPECT_EQ(doc.steps(), 0) << inGroup;
            EXPECT_EQ(library().call(kRedoCount, {doc}).integer(), 1) << inGroup;
            EXPECT_FALSE(doc.get(document::kModified).boolean()) << inGroup;
        }
    }
    // What the caller's group did before stays, and is one step with the group.
    const OpenedDocument doc("<p>{xyz}</p>");
    const Value range = fragmentOf(doc, 2, 1);
    library().call(kBeginGroup, {doc}).check();
    library().call(kInsert, {doc, 0, "-"}).check();
    EXPECT_EQ(library().call(kInsert, {range, element}).errorCode(), 700092u);
    library().call(kEndGroup, {doc}).check();
    EXPECT_EQ(textOf(doc), "xyz-");
    EXPECT_EQ(doc.steps(), 1);
    doc.undo();
    EXPECT_EQ(textOf(doc), "xyz");
}

/// A picture that gives nothing to show is refused with the host's reason, wherever it was to go: it is answered
/// neither with a fragment over nothing nor, in place of a fragment, by the removal of what the fragment held.
TEST(DocFunctions, InsertNoPictureFromAnImageThatHoldsNone) {
    constexpr uint32_t kUnreadablePicture = 610001;
    const Value empty = Library::createForeign(kDescripteurImage);
    for (const int where : {0, 1, 2}) {
        const OpenedDocument doc("<p>{xyz}</p>");
        const Value range = fragmentOf(doc, 2, 1);
        const Value answer = where == 0   ? library().call(kInsert, {doc, 2, empty})
                             : where == 1 ? library().call(kAppend, {doc, empty})
                                          : library().call(kInsert, {range, empty});
        EXPECT_EQ(answer.errorCode(), kUnreadablePicture) << where;
        EXPECT_EQ(textOf(doc), "xyz") << where;
        EXPECT_EQ(range.get(fragment::kText).utf8(), "y") << where;
        EXPECT_EQ(doc.steps(), 0) << where;
    }
}

// A null names no document, no fragment and no content: the function does nothing and answers its zero.
TEST(DocFunctions, ANullNamesNothingToWorkOn) {
    const OpenedDocument doc("<p>{abcd}</p>");
    const Value none = static_cast<IElementVM*>(nullptr);
    const struct {
        const char* what;
        uint32_t function;
        std::vector<MotType> words;
        Value::List arguments;
        std::optional<std::string> answer;  ///< None for an array, which stays unmade.
    } cases[] = {
        {"the text of no holder", kToText, {kHolderWord}, {none}, ""},
        {"the text of no selection", kToText, {kSelectionWord}, {none}, ""},
        {"a text appended to no holder", kAppend, {kHolderWord, kChaineUnicode}, {none, "x"}, ""},
        {"the undo steps of no document", kUndoCount, {kDocumentWord}, {none}, "0"},
        {"a search in no fragment", kFind, {kFragmentWord, kChaineUnicode}, {none, "a"}, std::nullopt},
        {"no element appended", kAppend, {kHolderWord, kElementWord}, {doc, none}, ""},
    };
    for (const auto& c : cases) {
        const Value answer = library().callUnfit(c.function, c.words, c.arguments);
        EXPECT_TRUE(answer.ok()) << c.what;
        if (c.answer) {
            EXPECT_EQ(answer.despiteError().utf8(), *c.answer) << c.what;
        }
    }
    EXPECT_EQ(textOf(doc), "abcd");
    EXPECT_EQ(doc.steps(), 0);
}

// A VM that trusts its caller may hand a Document where a fragment stands, or the reverse: either is refused as an
// object of another class is, rather than taken for the whole document or for the part that the fragment covers.
TEST(DocFunctions, ADocumentAndAFragmentAreNotTakenForEachOther) {
    const OpenedDocument doc("<p>{abcd}</p>");
    const Value part = fragmentOf(doc, 2, 1);
    ExpectEachRefused(doc,
                      {
                          {"a search in a Document as a fragment", kFind, {kFragmentWord, kChaineUnicode}, {doc, "a"}},
                          {"a replacement in a Document as a fragment",
                           kReplace,
                           {kFragmentWord, kChaineUnicode, kChaineUnicode},
                           {doc, "a", "x"}},
                          {"the contents of a Document as a fragment", kUpdateContents, {kFragmentWord}, {doc}},
                          {"the fields of a Document as a fragment", kUpdateFields, {kFragmentWord}, {doc}},
                          {"the fields of a fragment as a Document", kUpdateFields, {kDocumentWord}, {part}},
                          {"the undo steps of a fragment as a Document", kUndoCount, {kDocumentWord}, {part}},
                          {"a group opened on a fragment as a Document", kBeginGroup, {kDocumentWord}, {part}},
                      });
}

// So is content: an object of another class than its word names is refused, rather than inserted as what it is.
TEST(DocFunctions, ContentIsOfTheClassThatItsWordNames) {
    const OpenedDocument doc("<p>{abcd}</p>");
    const Value part = fragmentOf(doc, 2, 1);
    const Value contents = library().create(ETypeModele::DocTableDesMatieres);
    ExpectEachRefused(
        doc,
        {
            {"a Document appended as an element", kAppend, {kHolderWord, kElementWord}, {doc, doc}},
            {"a fragment appended as a Document", kAppend, {kHolderWord, kDocumentWord}, {doc, part}},
            {"a table of contents appended as a paragraph", kAppend, {kHolderWord, kParagraphWord}, {doc, contents}},
            {"a Document inserted as a fragment", kInsert, {kHolderWord, kEntier, kFragmentWord}, {doc, 1, doc}},
            {"a table of contents inserted as an element",
             kInsert,
             {kHolderWord, kEntier, kElementWord},
             {doc, 1, contents}},
            {"a fragment put in place of another as a table of contents",
             kInsert,
             {kFragmentWord, kContentsWord},
             {part, part}},
        });
}

TEST(DocFunctions, InsertADocumentIntoItself) {
    const OpenedDocument doc("<p>{a}</p><p>{b}</p>");
    library().call(kInsert, {doc, 0, doc}).check();
    EXPECT_EQ(textOf(doc), "a\r\nba\r\nb");
}

TEST(DocFunctions, ReplaceAFragmentByWhatOverlapsIt) {
    const struct {
        int32_t start, length;
        const char* text;
    } contents[] = {{2, 2, "abcd"}, {1, 3, "aabcd"}, {3, 2, "acdd"}};
    for (const auto& content : contents) {
        const OpenedDocument doc("<p>{abcd}</p>");
        const Value replaced = fragmentOf(doc, 2, 2);
        library().call(kInsert, {replaced, fragmentOf(doc, content.start, content.length)}).check();
        EXPECT_EQ(textOf(doc), content.text) << content.start;
        EXPECT_EQ(doc.steps(), 1);
    }
}

/// A text given to insert or to replace with ends its paragraph at each CR LF; a control character that stands for no
/// element is refused, since no saved file could keep it.
TEST(DocFunctions, InsertTextsWithBreaksAndRefuseOtherControlCharacters) {
    const struct {
        const char* text;
        bool taken;
    } texts[] = {{"x\r\ny", true}, {"x\ty", true}, {"x\vy", false}, {"x\x01y", false}};
    for (const auto& text : texts) {
        for (const uint32_t id : {kInsert, kReplace}) {
            const OpenedDocument doc("<p>{ab}</p>");
            const Value answer = id == kInsert ? library().call(kInsert, {doc, 2, text.text})
                                               : library().call(kReplace, {doc, "b", text.text});
            const std::string expected = text.taken ? "a" + std::string(text.text) + (id == kInsert ? "b" : "") : "ab";
            EXPECT_EQ(answer.errorCode(), text.taken ? 0u : 700001u) << text.text << " " << id;
            EXPECT_EQ(textOf(doc), expected) << text.text << " " << id;
            const Value saved = doc.get(document::kValue);
            const Value reopened = library().call(kOpen, {Value::buffer(saved.scalar().EnBuffer().Vue())}).check();
            EXPECT_EQ(textOf(reopened), expected) << text.text << " " << id;
        }
    }
}

/// Half of a surrogate pair stands for no character, and a save would replace it: a text that holds one is refused,
/// and a whole pair is taken.
TEST(DocFunctions, InsertTextsWithWholeSurrogatePairsOnly) {
    const struct {
        std::u16string_view text;
        bool taken;
    } texts[] = {{u"x\U0001F600y", true}, {u"x\xD83D", false}, {u"\xDE00y", false}};
    for (const auto& text : texts) {
        for (const uint32_t id : {kInsert, kReplace}) {
            const OpenedDocument doc("<p>{ab}</p>");
            const Value given(text.text);
            const Value answer =
                id == kInsert ? library().call(kInsert, {doc, 2, given}) : library().call(kReplace, {doc, "b", given});
            EXPECT_EQ(answer.errorCode(), text.taken ? 0u : 700001u) << id;
            EXPECT_EQ(textOf(doc), text.taken ? (id == kInsert ? "ax\U0001F600yb" : "ax\U0001F600y") : "ab") << id;
        }
    }
}

TEST(DocFunctions, InsertATableOfColumnsThenRows) {
    for (const auto& words : overloadsOf(kInsertTable)) {
        Subject subject;
        const bool onFragment = words[0] == kFragmentWord;
        subject.call(kInsertTable, words, onFragment ? Value::List{3, 2} : Value::List{2, 3, 2});
        const size_t numbers = words.size() - (onFragment ? 1 : 2);
        const Value grid = subject.doc.paragraphAt(3).get(paragraph::kTable);
        EXPECT_EQ(grid.get(table::kColumns).size(), numbers > 0 ? 3u : 1u);
        EXPECT_EQ(grid.get(table::kRows).size(), numbers > 1 ? 2u : 1u);
        EXPECT_THAT(textOf(subject.doc), testing::EndsWith(onFragment ? "\nd" : "\nbcd"));
        EXPECT_EQ(subject.doc.steps(), 1);
    }
}

/// Fewer than one column or row is one; more columns than the grid of a table holds, or more cells than a story is
/// made to hold, are refused before anything changes, the fragment's content included.
TEST(DocFunctions, InsertATableOnlyOfASizeThatTheModelHolds) {
    const struct {
        int32_t columns, rows;
        uint32_t error;
        size_t madeColumns, madeRows;
    } cases[] = {
        {0, -3, 0, 1, 1},
        {4096, 1, 0, 4096, 1},
        {4097, 1, 700001, 0, 0},
        {4096, 257, 700001, 0, 0},
        {1, 1 << 20 | 1, 700001, 0, 0},
        {INT32_MAX, INT32_MAX, 700001, 0, 0},
        {-1, INT32_MAX, 700001, 0, 0},
    };
    for (const auto& words : overloadsOf(kInsertTable)) {
        const bool onFragment = words[0] == kFragmentWord;
        if (words.size() - (onFragment ? 1 : 2) < 2) continue;
        for (const auto& c : cases) {
            Subject subject;
            const Value::List sizes{c.columns, c.rows};
            Value::List arguments = onFragment ? sizes : Value::List{2, c.columns, c.rows};
            arguments.insert(arguments.begin(), words[0] == kControle ? Value(subject.control.argument)
                                                : onFragment          ? fragmentOf(subject.doc, 2, 2)
                                                                      : Value(subject.doc));
            const Value answer = library().callExact(kInsertTable, words, arguments);
            const std::string where = std::to_string(c.columns) + " x " + std::to_string(c.rows);
            ASSERT_EQ(answer.errorCode(), c.error) << where;
            EXPECT_EQ(subject.doc.steps(), c.error ? 0 : 1) << where;
            if (c.error) {
                EXPECT_EQ(textOf(subject.doc), "abcd") << where;
                continue;
            }
            const Value grid = subject.doc.paragraphAt(3).get(paragraph::kTable);
            EXPECT_EQ(grid.get(table::kColumns).size(), c.madeColumns) << where;
            EXPECT_EQ(grid.get(table::kRows).size(), c.madeRows) << where;
        }
    }
}

TEST(DocFunctions, FindAndReplaceWithinWhatIsNamed) {
    constexpr int32_t kWholeWords = 2, kAnyCase = 4;
    for (const auto& words : overloadsOf(kFind)) {
        Subject subject;
        EXPECT_EQ(subject.call(kFind, words, {"c", 0}).at(0).get(fragment::kStart).integer(), 3);
        EXPECT_EQ(subject.call(kFind, words, {"C", kAnyCase}).size(), words.size() == 3 ? 1u : 0u);
        EXPECT_EQ(subject.call(kFind, words, {"c", kWholeWords}).size(), words.size() == 3 ? 0u : 1u);
        EXPECT_EQ(subject.call(kFind, words, {"d", 0}).size(), words[0] == kFragmentWord ? 0u : 1u);
    }
    for (const auto& words : overloadsOf(kReplace)) {
        Subject subject;
        subject.call(kReplace, words, {words.size() == 4 ? "B" : "b", "bb", kAnyCase});
        subject.call(kReplace, words, {"a", "", 0});
        EXPECT_EQ(textOf(subject.doc), words[0] == kFragmentWord ? "abbcd" : "bbcd");
    }
}

TEST(DocFunctions, DriveTheHistory) {
    for (const auto& words : overloadsOf(kUndo)) {
        Subject subject;
        const auto answer = [&](uint32_t id) { return subject.call(id, words, {}).integer(); };
        EXPECT_THAT((std::array{answer(kUndo), answer(kRedo)}), ElementsAre(0, 0));
        // A close that none opened leaves no level behind for the next group.
        subject.call(kEndGroup, words, {});
        subject.call(kBeginGroup, words, {});
        for (const int32_t position : {1, 0}) library().call(kInsert, {subject.doc, position, "-"}).check();
        subject.call(kEndGroup, words, {});
        EXPECT_THAT((std::array{answer(kUndoCount), answer(kUndo), answer(kRedoCount), answer(kRedo),
                                answer(kClearHistory), answer(kUndoCount)}),
                    ElementsAre(1, 1, 1, 1, 1, 0));
        EXPECT_EQ(library().call(kToText, {subject.control.argument}).utf8(), "-abcd-");
    }
    ControlArgument button(u"Button");
    EXPECT_EQ(library().call(kUndo, {button}).errorCode(), 700009u);
}

TEST(DocFunctions, OpenEachKindOfSource) {
    struct Variable final : CObjetRefCompte<IVariableVM> {
        uint32_t kind = kGenreDocument;
        Value opened;

        uint32_t vnGetGenre() const override { return kind; }
        Position vGetPosition(int32_t, int32_t) override { return {}; }
        void vSetPosition(const Position&, int32_t, int32_t) override {}
        bool vbChargeDocument(const CValeurVM& source, const char16_t* password, uint32_t, CXError&) override {
            opened = password ? library().call(kOpen, {source, password}) : library().call(kOpen, {source});
            return opened.ok();
        }
    } variable;

    const TemporaryFolder folder;
    std::map<bool, std::map<MotType, Value>> sources;
    for (const bool locked : {false, true}) {
        const OpenedDocument doc("<p>{a}</p>");
        const std::string path = folder / (locked ? "locked.docx" : "plain.docx");
        doc.set(document::kPassword, locked ? "key" : "").check();
        Showing control(doc);
        library().call(kSave, {control.argument, path}).check();
        const Value value = doc.get(document::kValue);
        sources[locked] = {
            {kChaineSysteme, path}, {kImage, value}, {kBuffer, Value::buffer(value.scalar().EnBuffer().Vue())}};
    }
    EXPECT_EQ(overloadsOf(kOpen).size(), 12u);
    for (const auto& words : overloadsOf(kOpen)) {
        const bool intoVariable = words.front() == kVariable, locked = words.back() == kTexteUnicode;
        Value::List arguments{sources[locked].at(words[intoVariable])};
        if (intoVariable) arguments.insert(arguments.begin(), variable);
        if (locked) arguments.emplace_back("key");
        variable.opened = {};
        const Value answer = library().callExact(kOpen, words, arguments).check();
        EXPECT_EQ(textOf(intoVariable ? variable.opened : answer), "a");
    }
    variable.kind = 1;
    EXPECT_EQ(library().call(kOpen, {variable, "any.docx"}).errorCode(), 700075u);
    const Value missing = library().call(kOpen, {(folder / "missing.docx").string()});
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.despiteError().object(), nullptr);
}

TEST(DocFunctions, ReadTheSelectionOfAControl) {
    const OpenedDocument doc("<p>{abcd}</p>");
    const auto selection = Cree<TextSelection>();
    selection->holder = doc.model<IPorteurDocument>();
    selection->start = 3;
    selection->length = -2;
    EXPECT_EQ(library().callExact(kToText, {0x30085}, {static_cast<IElementVM*>(selection.get())}).utf8(), "bc");
}

/// Setting whether even pages have headers of their own brings the editing back from a header to the body, whether
/// or not the setting changes.
TEST(DocFunctions, ASettingOfEvenPagesBringsTheEditingBackToTheBody) {
    for (const bool distinct : {true, false}) {
        const OpenedDocument doc(withHeader(fromShort("<p>{abcd}</p>"), fromShort("<p>{head}</p>")));
        Showing control(doc);
        const auto model = documentModelOf(doc);
        model->pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend();
        EXPECT_TRUE(library().call(kSelect, {control.argument, library().call(kFind, {doc, "ea"}).at(0)}).boolean());
        ASSERT_TRUE(model->bHistoireActiveHorsCorps());
        doc.set(document::kOddAndEven, distinct).check();
        EXPECT_FALSE(model->bHistoireActiveHorsCorps()) << distinct;
        EXPECT_EQ(doc.steps(), distinct ? 1 : 0);
    }
}

TEST(DocFunctions, SelectAFragmentOfTheShownDocument) {
    const OpenedDocument doc(withHeader(fromShort("<p>{abcd}</p>"), fromShort("<p>{head}</p>"))), other("<p>{a}</p>");
    Showing control(doc);
    const auto model = documentModelOf(doc);
    model->pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend();
    for (const char* text : {"bc", "ea", "d"}) {
        EXPECT_TRUE(library().call(kSelect, {control.argument, library().call(kFind, {doc, text}).at(0)}).boolean());
        EXPECT_EQ(Value(model->pclGetFragmentSelection().get()).get(fragment::kText).utf8(), text);
    }
    // A fragment that runs backwards is selected so: extending the selection moves its start, and keeps its end.
    EXPECT_TRUE(library().call(kSelect, {control.argument, fragmentOf(doc, 3, -2)}).boolean());
    model->pclGetSuiviSelectionActive()->EtendA(3);
    EXPECT_EQ(Value(model->pclGetFragmentSelection().get()).get(fragment::kText).utf8(), "c");
    EXPECT_EQ(library().call(kSelect, {control.argument, fragmentOf(other, 1, 1)}).errorCode(), 700094u);

    // A VM that trusts its caller may hand a Document where the fragment stands: it is refused as any object of another
    // class is, and the selection stays.
    const Value refused = library().callUnfit(kSelect, {kControle, kFragmentWord}, {control.argument, doc});
    EXPECT_EQ(refused.errorCode(), 700001u);
    EXPECT_FALSE(refused.despiteError().boolean());
    EXPECT_EQ(Value(model->pclGetFragmentSelection().get()).get(fragment::kText).utf8(), "c");
}

// A fragment that reaches past the end of its story selects up to that end, and an empty one there puts the caret
// before the last mark: what is typed then goes in.
TEST(DocFunctions, SelectAFragmentPastTheEndWithinTheStory) {
    const struct {
        int32_t start, length;
        const char* typed;
    } cases[] = {
        {6, 0, "abcdX"}, {9, 0, "abcdX"}, {100, 3, "abcdX"}, {3, 10, "abX"}, {100, -97, "abX"}, {3, 0, "abXcd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.length));
        const OpenedDocument doc("<p>{abcd}</p>");
        Showing control(doc);
        const auto model = documentModelOf(doc);
        EXPECT_TRUE(library().call(kSelect, {control.argument, fragmentOf(doc, c.start, c.length)}).boolean());
        model->piGetTexteRicheActif()->SaisitTexte(u"X");
        EXPECT_EQ(textOf(doc), c.typed);
    }
}

TEST(DocFunctions, DrawOnePageAndLeaveTheMarksAsTheyWere) {
    const OpenedDocument doc(
        "<p><pPr><sectPr><pgSz w='3000' h='1500'/></sectPr></pPr></p>"
        "<p><pPr><shd val='clear' fill='FF0000'/></pPr>{ }</p>"
        "<sectPr><pgSz w='1500' h='3007'/><pgMar top='0' left='0' right='0' bottom='0'/></sectPr>");
    const auto model = documentModelOf(doc);
    const auto page = [&](int32_t number) { return library().call(kToImage, {doc, number}).check(); };
    const auto encoded = [&](int32_t number) {
        CXBuffer bytes;
        page(number).model<IImageVM>()->vpiGetImage()->vbEncode({}, bytes, nullptr);
        return bytes;
    };
    const Ref<IImagePNT> second = page(2).model<IImageVM>()->vpiGetImage();
    EXPECT_THAT((std::array{second->vnGetLargeur(), second->vnGetHauteur()}), ElementsAre(100, 201));
    EXPECT_TRUE(page(3).isNull());
    EXPECT_TRUE(page(0).isNull());

    const CXBuffer shaded = encoded(2);
    model->pclGetMoteurMiseEnPage()->vSetMarquesVisibles(true);
    EXPECT_TRUE(encoded(2) == shaded);
    EXPECT_TRUE(model->pclGetMoteurMiseEnPage()->vGetMarquesVisibles());
    doc.paragraphAt(2).get(paragraph::kLayout).set(paragraph_layout::kShadingColour, 0xFF00).check();
    EXPECT_FALSE(encoded(2) == shaded);
}

TEST(DocFunctions, ExportToAFileOrABufferWithClassesOrInlineStyles) {
    constexpr int32_t kSelfContained = 8;
    const TemporaryFolder folder;
    const std::string path = folder / "page.html";
    for (const auto& words : overloadsOf(kToHtml)) {
        Subject subject;
        library().call(kAppend, {subject.doc, picture()}).check();
        const bool toFile = words.size() > 1 && words[1] == kTexte;
        const Value answer =
            subject.call(kToHtml, words, toFile ? Value::List{path, kSelfContained} : Value::List{kSelfContained});
        const std::string page = toFile ? readFile(path) : std::string(EnTexte(answer.bytes()));
        EXPECT_THAT(page, testing::HasSubstr("abcd"));
        EXPECT_EQ(page.find("data:image") != page.npos, !toFile || words.back() == kEntier);
    }
}

TEST(DocFunctions, AnExportThatFailsIsTheExportersErrorInEitherForm) {
    const TemporaryFolder folder;
    const std::string path = folder / "page.html";
    // Without the host's CSS renderer, the page cannot be made.
    const ReplacedComponent<IUtilHTML> none(nullptr);
    for (const auto& words : overloadsOf(kToHtml)) {
        Subject subject;
        const bool toFile = words.size() > 1 && words[1] == kTexte;
        Value::List arguments = toFile ? Value::List{subject.doc, path, 0} : Value::List{subject.doc, 0};
        arguments.resize(words.size());
        const Value answer = library().callExact(kToHtml, words, arguments);
        EXPECT_EQ(answer.errorCode(), 700080u) << words.size();
        if (toFile) {
            EXPECT_FALSE(answer.despiteError().boolean());
        } else {
            EXPECT_TRUE(answer.despiteError().bytes().empty());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DocFunctions, UpdateTablesOfContentsApartFromTheOtherFields) {
    constexpr uint32_t kCreator = 621;
    const std::string author = "<p>" + complexField("AUTHOR", "{old}") + "</p>";
    for (const auto& words : overloadsOf(kUpdateFields)) {
        Docx file = withHeader(fromShort("<p>" + complexField(R"(TOC \o "1-1" \h)", "{stale}") + "</p>" + author +
                                         "<p><pPr><pStyle val='H'/></pPr>{Title}</p>"),
                               fromShort(author));
        file.with(ETypeElement::PartieStyles,
                  fromShort("<style type='paragraph' styleId='H'><name val='heading 1'/></style>"));
        const OpenedDocument doc(file);
        Showing control(doc);
        const auto update = [&](uint32_t id) {
            const int32_t steps = doc.steps();
            const Value whole = doc.get(document::kFragments).subscript(6, {});
            library()
                .callExact(id, words,
                           {words[0] == kControle       ? Value(control.argument)
                            : words[0] == kFragmentWord ? whole
                                                        : Value(doc)})
                .check();
            EXPECT_EQ(doc.steps(), steps + 1);
        };
        doc.get(document::kProperties).set(kCreator, "Ada").check();
        library().call(kReplace, {doc, "Title", "Chapter"}).check();

        update(kUpdateFields);
        EXPECT_EQ(library().call(kFind, {doc, "Ada"}).size(), words[0] == kFragmentWord ? 1u : 2u);
        EXPECT_EQ(library().call(kFind, {doc, "Chapter"}).size(), 1u);
        for (int again = 0; again < 2; ++again) {
            update(kUpdateContents);
            EXPECT_EQ(library().call(kFind, {doc, "Chapter"}).size(), 2u);
            EXPECT_EQ(doc.get(document::kBookmarks).keys().size(), 1u);
        }
    }
}

TEST(DocFunctions, RebuildTablesWithoutPageNumbersAndKeepNoOldBookmark) {
    const std::string table = "<p>" + complexField(R"(TOC \o "1-1" \h \n)", "{stale}") + "</p>";
    Docx file(fromShort(table + "<p><pPr><pStyle val='H'/></pPr>{Title}</p>" + table + "<p>{end}</p>"));
    file.with(ETypeElement::PartieStyles,
              fromShort("<style type='paragraph' styleId='H'><name val='heading 1'/></style>"));
    const OpenedDocument doc(file);
    for (int again = 0; again < 3; ++again) {
        library().call(kUpdateContents, {doc}).check();
        EXPECT_EQ(doc.get(document::kBookmarks).keys().size(), 2u);
    }
}

/// Asked for by a listener while a step is under way, an update, a replacement, a new order of the drawings, an undo, a
/// redo, an emptying of the history or a close is refused by the history, and says so: the document stays as it is,
/// the step under way stays whole in the history, and the same edit once the step is over is taken.
TEST(DocFunctions, SayThatAnEditRefusedWhileAStepIsUnderWayIsRefused) {
    constexpr uint32_t kCreator = 621;
    Docx file(fromShort("<p>" + complexField("TOC", "{stale}") + "</p><p><pPr><pStyle val='H'/></pPr>{Title}</p><p>" +
                        complexField("AUTHOR", "{old}") + "</p><p>{d}</p>"));
    file.with(ETypeElement::PartieStyles,
              fromShort("<style type='paragraph' styleId='H'><name val='heading 1'/></style>"));
    // The drawings are the second and third elements of the last paragraph.
    const auto drawing = [](const OpenedDocument& doc, int32_t index) {
        const Value paragraphs = doc.get(document::kParagraphs);
        return paragraphs.at(paragraphs.size() - 1).get(paragraph::kElements).at(index);
    };
    const struct {
        const char* what;
        uint32_t function;
        std::function<Value::List(const OpenedDocument&, const Value&)> arguments;
    } cases[] = {
        {"the tables of contents", kUpdateContents,
         [](const OpenedDocument& doc, const Value&) { return Value::List{doc}; }},
        {"the other fields", kUpdateFields, [](const OpenedDocument& doc, const Value&) { return Value::List{doc}; }},
        {"a text", kReplace,
         [](const OpenedDocument& doc, const Value&) {
             return Value::List{doc, "Title", "Chapter"};
         }},
        {"the order of drawings", kRestack,
         [](const OpenedDocument&, const Value& first) {
             return Value::List{first, 3};
         }},
        {"an undo", kUndo, [](const OpenedDocument& doc, const Value&) { return Value::List{doc}; }},
        {"a close", kClose, [](const OpenedDocument& doc, const Value&) { return Value::List{doc}; }},
        {"the history emptied", kClearHistory,
         [](const OpenedDocument& doc, const Value&) { return Value::List{doc}; }},
    };
    for (const auto& c : cases) {
        const OpenedDocument doc(file);
        doc.get(document::kProperties).set(kCreator, "Ada").check();
        for (int i = 0; i < 2; ++i) library().call(kAppend, {doc, picture()}).check();
        for (const int32_t index : {1, 2}) drawing(doc, index).get(element::kImage).set(image::kWrapping, 6).check();
        const std::string before = textOf(doc);
        const int32_t steps = doc.steps();
        const auto model = Ref<IDocument>::Adopte(doc.model<IPorteurDocument>()->vpiGetDocument());
        const Value::List arguments = c.arguments(doc, drawing(doc, 1));
        std::optional<uint32_t> error;
        const CAbonnement listening =
            model->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
                if (!error) error = library().call(c.function, arguments).errorCode();
            });
        library().call(kAppend, {doc, "!"}).check();
        EXPECT_EQ(error, 700073u) << c.what;
        EXPECT_EQ(doc.steps(), steps + 1) << c.what;
        doc.undo();
        EXPECT_EQ(textOf(doc), before) << c.what;
        if (c.function == kUndo || c.function == kClearHistory || c.function == kClose) {
            // The step under way is whole in the history: undone above, it is there to redo.
            EXPECT_EQ(library().call(kRedoCount, {doc}).integer(), 1) << c.what;
            continue;
        }
        library().call(c.function, arguments).check();
        EXPECT_EQ(doc.steps(), steps + 1) << c.what;
    }
}

/// While a step is made or undone, an undo or a redo with something to replay is refused and says so; with nothing,
/// it answers false as at any other time. Either way the step under way stays whole in the history.
TEST(DocFunctions, ReplayNothingWhileAStepIsUnderWayAndRefuseTheRest) {
    const struct {
        const char* what;
        bool whileUndone;
        uint32_t function;
        uint32_t error;
    } cases[] = {
        {"an undo while the step is made", false, kUndo, 700073},
        {"a redo while the step is made", false, kRedo, 0},
        {"a redo while the step is undone", true, kRedo, 700073},
        {"an undo while the only step is undone", true, kUndo, 0},
    };
    for (const auto& c : cases) {
        const OpenedDocument doc("<p>{a}</p>");
        ASSERT_EQ(doc.steps(), 0) << c.what;
        if (c.whileUndone) library().call(kAppend, {doc, "!"}).check();
        const auto model = Ref<IDocument>::Adopte(doc.model<IPorteurDocument>()->vpiGetDocument());
        std::optional<std::pair<bool, uint32_t>> answer;
        const CAbonnement listening =
            model->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
                if (answer) return;
                const Value replayed = library().call(c.function, {doc});
                // A refusal holds the error, and no answer of its own.
                answer = {replayed.errorCode() == 0 && replayed.boolean(), replayed.errorCode()};
            });
        if (c.whileUndone) {
            doc.undo();
        } else {
            library().call(kAppend, {doc, "!"}).check();
        }
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(*answer, std::pair(false, c.error)) << c.what;
        EXPECT_EQ(textOf(doc), c.whileUndone ? "a" : "a!") << c.what;
        EXPECT_EQ(doc.steps(), c.whileUndone ? 0 : 1) << c.what;
        EXPECT_EQ(library().call(kRedoCount, {doc}).integer(), c.whileUndone ? 1 : 0) << c.what;
    }
}

TEST(DocFunctions, RestackOnlyADrawing) {
    const OpenedDocument doc("<p>{a}</p>");
    for (int i = 0; i < 2; ++i) library().call(kAppend, {doc, picture()}).check();
    for (const int32_t index : {1, 2}) doc.element(1, index).get(element::kImage).set(image::kWrapping, 6).check();
    const int32_t steps = doc.steps();
    library().call(kRestack, {doc.element(1, 1), 3}).check();
    EXPECT_EQ(doc.steps(), steps + 1);
    for (const int32_t mode : {0, 5, -1}) {
        EXPECT_EQ(library().call(kRestack, {doc.element(1, 1), mode}).errorCode(), 700001u) << mode;
        EXPECT_EQ(doc.steps(), steps + 1) << mode;
    }
    EXPECT_EQ(library().call(kRestack, {doc.element(1, 0), 1}).errorCode(), 700074u);
}

TEST(DocFunctions, InsertAndRemoveATableOfContents) {
    const Value settings = library().create(ETypeModele::DocTableDesMatieres);
    settings.set(contents::kLevels, CTableauCXString{CXString(), CXString(), CXString(u"heading 3")}).check();
    const struct {
        uint32_t id;
        Value::List option;
        const char* instruction;
        std::vector<bool> styles;
    } cases[] = {
        {kInsertContents, {}, R"(TOC \o "1-2" \h \z \u)", {true, true, false}},
        {kInsertContents, {1}, R"(TOC \o "1-1" \h \z \u)", {true, false, false}},
        {kInsertContents, {settings}, R"(TOC \h \z \u  \o "3-3" \n)", {false, false, true}},
        {kInsert, {settings}, R"(TOC \h \z \u  \o "3-3" \n)", {false, false, true}},
    };
    for (auto c : cases) {
        const Value doc = library().create(ETypeModele::Document);
        library().call(kAppend, {doc, "here\r\nafter"}).check();
        c.option.insert(c.option.begin(), fragmentOf(doc, 1, 4));
        const Value table = library().call(c.id, c.option);
        EXPECT_EQ(table.get(fragment::kElements).at(0).get(element::kField).get(field::kInstruction).utf8(),
                  c.instruction);
        const Value styles = doc.get(document::kStyles);
        EXPECT_EQ((std::vector{styles.has("TM1"), styles.has("TM2"), styles.has("TM3")}), c.styles);
        EXPECT_EQ(library().call(kUndoCount, {doc}).integer(), 2);

        for (const uint32_t id : {kUpdateContents, kRemoveContents})
            EXPECT_EQ(library().call(id, {fragmentOf(doc, -2, 0)}).errorCode(), 700088u);
        library().call(kRemoveContents, {table}).check();
        EXPECT_EQ(textOf(doc), "after");
    }

    const OpenedDocument wrapped("<sdt><sdtContent><p>{Contents}</p><p>" + complexField("TOC", "{x}") +
                                 "</p></sdtContent></sdt><p>{a}</p>");
    library().call(kRemoveContents, {fragmentOf(wrapped, 10, 0)}).check();
    EXPECT_EQ(textOf(wrapped), "a");

    // A table of no level has an outline switch that reads as one of every level.
    const Value doc = library().create(ETypeModele::Document);
    library().call(kAppend, {doc, "here"}).check();
    for (const int32_t levels : {0, -1}) {
        EXPECT_EQ(library().call(kInsertContents, {fragmentOf(doc, 1, 4), levels}).errorCode(), 700001u) << levels;
        EXPECT_EQ(textOf(doc), "here");
        EXPECT_EQ(library().call(kUndoCount, {doc}).integer(), 1);
    }
}

}  // namespace
}  // namespace zo::host
