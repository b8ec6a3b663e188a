// tests/system/doc_object_test.cpp: the type Document: its settings, its content as a value, its serial form, and the
// objects that outlive its content.
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "abi/document_factory.h"
#include "abi/drawing_values.h"
#include "document/document_interface.h"
#include "document/notifications.h"
#include "host/vm/call.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/opened_document.h"

namespace zo::host {
namespace {

using namespace ids;
using namespace ids::function;
using namespace test;

// The append makes undo steps of its own, so a test that counts steps later reads the count first.
// check() throws if the library refuses the text, which ends the test before it goes on with an
// empty document.
Value documentWith(const char* text) {
    const Value created = library().create(ETypeModele::Document);
    library().call(kAppend, {created, text}).check();
    return created;
}

// The file is read back twice, by the library and by a Python package, so a mistake that the
// library's writer and reader shared would still show.
TEST(DocumentObject, KeepsWhatWasWrittenThroughASaveThatAnotherReaderAccepts) {
    const TemporaryFolder folder;
    const std::string path = folder / "saved.docx";
    const Value written = documentWith("one cat\r\ntwo cats");
    // The count is read rather than assumed, since the append has already added to the history.
    const int32_t steps = library().call(kUndoCount, {written}).integer();
    // Both paragraphs hold "cat", yet the two replacements count as one step, so a single undo
    // takes them both back.
    library().call(kReplace, {written, "cat", "wild cat"}).check();
    EXPECT_EQ(library().call(kUndoCount, {written}).integer(), steps + 1);
    EXPECT_TRUE(library().call(kUndo, {written}).boolean());
    EXPECT_EQ(textOf(written), "one cat\r\ntwo cats");
    // The redo matters to what follows: the file is expected to hold the replaced text.
    EXPECT_TRUE(library().call(kRedo, {written}).boolean());

    // The fragment is given by its start, counted from 1, and its length: 1 and 3 give "one". The
    // same lambda is used on the document written and on the one read, so both checks look at the
    // same letters.
    const auto formatOfFirstWord = [](const Value& in) { return fragmentOf(in, 1, 3).get(fragment::kFormat); };
    formatOfFirstWord(written).set(character_format::kUnderline, 7).check();
    // Highlighting in this format is chosen from a fixed set of named colours, so an arbitrary RGB
    // value is refused instead of being rounded to a near one.
    EXPECT_EQ(formatOfFirstWord(written).set(character_format::kHighlight, 0x123456).errorCode(), 700072u);
    written.get(document::kSection).set(section::kWidth, 150.0).check();
    written.get(document::kSection).set(section::kStartKind, 2).check();
    EXPECT_TRUE(written.get(document::kModified).boolean());
    // An assertion, not an expectation, because the rest of the test reads this file. The save is
    // also what clears the modified mark, which is checked on both sides of it.
    ASSERT_TRUE(library().call(kSave, {written, path}).boolean());
    EXPECT_FALSE(written.get(document::kModified).boolean());

    const Value read = library().call(kOpen, {path}).check();
    EXPECT_EQ(textOf(read), "one wild cat\r\ntwo wild cats");
    EXPECT_EQ(read.get(document::kFileName).utf8(), path);
    EXPECT_FALSE(read.get(document::kReadOnly).boolean());
    EXPECT_EQ(formatOfFirstWord(read).get(character_format::kUnderline).integer(), 7);
    // The file holds widths in twentieths of a point: 150 mm is 8503.94 of them, written as 8504,
    // which reads back as 150.001 mm. One such unit is about 0.018 mm, hence the tolerance.
    EXPECT_NEAR(read.get(document::kSection).get(section::kWidth).real(), 150, 0.02);
    EXPECT_EQ(read.get(document::kSection).get(section::kStartKind).integer(), 2);
    const char* script =
        "import docx, sys; d = docx.Document(sys.argv[1]);"
        "print([p.text for p in d.paragraphs], round(d.sections[0].page_width.mm))";
    EXPECT_EQ(runProgram({"/usr/bin/python3", "-c", script, path}).out, "['one wild cat', 'two wild cats'] 150\n");

    // Its value has the changes that its file lacks; once closed, it has no file.
    library().call(kAppend, {read, "!"}).check();
    EXPECT_EQ(textOf(library().call(kOpen, {read.get(document::kValue)})), "one wild cat\r\ntwo wild cats!");
    // Without a path the save goes to the file that the document was opened from; the reopening
    // below, which finds the "!", confirms it.
    EXPECT_TRUE(library().call(kSave, {read}).boolean());
    library().call(kClose, {read}).check();
    EXPECT_EQ(library().call(kUndoCount, {read}).integer(), 0);
    EXPECT_EQ(read.get(document::kFileName).utf8(), "");
    EXPECT_EQ(textOf(library().call(kOpen, {path})), "one wild cat\r\ntwo wild cats!");
    // The path runs through a regular file as if it were a folder, so no file can be created
    // there.
    EXPECT_FALSE(library().call(kSave, {read, path + "/in a file.docx"}).ok());
}

/// A document opened from a file that it may not write is read-only; one opened from bytes, or from a file that it may
/// write, is not.
TEST(DocumentObject, IsReadOnlyWhenItsFileCannotBeWritten) {
    namespace fs = std::filesystem;
    constexpr uid_t kNobody = 65534;
    const TemporaryFolder folder;
    const std::string path = folder / "kept.docx";
    const Value written = documentWith("kept");
    ASSERT_TRUE(library().call(kSave, {written, path}).boolean());
    EXPECT_FALSE(written.get(document::kReadOnly).boolean());
    EXPECT_FALSE(library().call(kOpen, {written.get(document::kValue)}).get(document::kReadOnly).boolean());
    // The write permission goes after the save, which needs it. What counts is the state of the
    // file when it is opened, so the document has to be opened again below.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The user may change below, and that other user has to be able to pass through the folder to
    // reach the file.
    fs::permissions(folder.path(), fs::perms::all);
    const uid_t user = geteuid();
    // Permission bits do not hold root back, so a run as root has to take another effective user
    // for the file to be unwritable. For an ordinary user the bits suffice, and seteuid is not
    // called.
    if (user == 0 && seteuid(kNobody) != 0) GTEST_SKIP() << "root may write anything";
    // Declared after the folder, so it runs before the folder's own cleanup, which then has the
    // first user's rights again. It also covers the early exits below.
    const CEnSortie restore([user] { std::ignore = seteuid(user); });
    if (access(path.c_str(), R_OK) != 0) GTEST_SKIP() << "the temporary folder lies where nobody may read";
    const Value read = library().call(kOpen, {path}).check();
    EXPECT_EQ(textOf(read), "kept");
    EXPECT_TRUE(read.get(document::kReadOnly).boolean());
}

TEST(DocumentObject, UndoesEachSetting) {
    const OpenedDocument doc("<p>{a}</p>");
    // Asks for a new object at each use, so the colour read after an undo comes from the document
    // and not from an object kept since before.
    const auto background = [&] { return doc.get(document::kBackground).model<ICouleurVM>(); };
    const uint32_t automatic = background()->vnGetCouleur();
    // The setting is false already, so writing false changes nothing and adds no step.
    doc.set(document::kOddAndEven, false).check();
    EXPECT_EQ(doc.steps(), 0);

    doc.set(document::kOddAndEven, true).check();
    doc.set(document::kPassword, "secret").check();
    background()->vSetCouleur(0x112233, 255);
    background()->vSetCouleur(0x445566, 255);
    // One step for the setting, one for the password and one for each colour: two writes in a row
    // to the same setting are not merged.
    EXPECT_EQ(doc.steps(), 4);
    // The steps come off in reverse: 0x445566 gives way to 0x112233, then to the automatic colour,
    // then the password goes, then the setting. After each undo the value that is next in line is
    // checked to be still there.
    doc.undo();
    EXPECT_EQ(background()->vnGetCouleur(), 0x112233u);
    doc.undo();
    EXPECT_EQ(background()->vnGetCouleur(), automatic);
    EXPECT_EQ(doc.get(document::kPassword).utf8(), "secret");
    doc.undo();
    EXPECT_EQ(doc.get(document::kPassword).utf8(), "");
    EXPECT_TRUE(doc.get(document::kOddAndEven).boolean());
    doc.undo();
    EXPECT_FALSE(doc.get(document::kOddAndEven).boolean());
}

/// The open function's password ends at its first NUL, so a file saved with a password that held one could not be
/// opened again.
TEST(DocumentObject, RefusesAPasswordThatCouldNotOpenItsFile) {
    const OpenedDocument doc("<p>{a}</p>");
    doc.set(document::kPassword, "key").check();
    const int32_t steps = doc.steps();
    // The length is given because a string built from the literal alone would end at the NUL and
    // be just "k", which has nothing to refuse.
    EXPECT_EQ(doc.set(document::kPassword, Value(std::u16string(u"k\0ey", 4))).errorCode(), 700001u);
    EXPECT_EQ(doc.get(document::kPassword).utf8(), "key");
    EXPECT_EQ(doc.steps(), steps);
    // A tab is a control character too, but it does not end the password, so it is taken: the
    // refusal above is not one of control characters in general.
    doc.set(document::kPassword, "tab\tand space").check();
    EXPECT_EQ(doc.get(document::kPassword).utf8(), "tab\tand space");
}

/// A file holds red, green and blue, or automatic: another colour would be saved as some other one, none as automatic.
TEST(DocumentObject, RefusesABackgroundThatNoFileHolds) {
    const OpenedDocument doc("<p>{a}</p>");
    const auto background = [&] { return doc.get(document::kBackground).model<ICouleurVM>(); };
    background()->vSetCouleur(0x112233, 255);
    const int32_t steps = doc.steps();
    // Held through the loop beside a newly fetched object, so that the refusal and the colour
    // shown afterwards are checked on an object that has lived through earlier refusals as well.
    const Ref<ICouleurVM> kept = background();
    // Each value has something above its low 24 bits. 0x80112233 would look accepted if it were
    // cut to the present colour, 0x112233, which is why the error is checked as well as the
    // colour; 0x01000000 is the first value past 0xFFFFFF.
    for (const uint32_t colour : {0x80112233u, 0x01000000u, 0xFBADC0DEu, 0xFFFFFFFFu, 0xFF000000u}) {
        for (const Ref<ICouleurVM>& object : {kept, background()}) {
            // The setter returns nothing, so its error is read from the Call around it. A new one
            // for each attempt keeps an earlier error from passing for this one's.
            Call call;
            object->vSetCouleur(colour, 255);
            EXPECT_EQ(static_cast<uint32_t>(call.error().eGetCode()), 700001u) << std::hex << colour;
            EXPECT_EQ(object->vnGetCouleur(), 0x112233u) << std::hex << colour;
        }
    }
    EXPECT_EQ(doc.steps(), steps);
    // The content as bytes is opened as another document, which shows that the refused colours did
    // not reach the saved form either.
    const Value reopened = library().call(kOpen, {doc.get(document::kValue)}).check();
    EXPECT_EQ(reopened.get(document::kBackground).model<ICouleurVM>()->vnGetCouleur(), 0x112233u);
}

/// A background asked for while the document's listeners hear of a step is refused: it says so, and its object shows
/// the background again, so that the same colour given once the step is over is taken.
TEST(DocumentObject, SaysThatABackgroundRefusedWhileAStepIsUnderWayIsRefused) {
    const OpenedDocument doc("<p>{a}</p>");
    // Taken before the listener is set up and used throughout, because the point is what this same
    // object shows after its refusal.
    const Ref<ICouleurVM> background = doc.get(document::kBackground).model<ICouleurVM>();
    const uint32_t automatic = background->vnGetCouleur();
    const auto model = Ref<IDocument>::Adopte(doc.model<IPorteurDocument>()->vpiGetDocument());
    std::optional<std::pair<uint32_t, uint32_t>> answer;  // The error, and the colour shown then.
    const CAbonnement listening =
        model->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
            // Just the first notice is answered. The colour set at the end of the test is a step
            // too and would call the listener again, which would then overwrite the answer.
            if (answer) return;
            Call call;
            background->vSetCouleur(0x112233, 255);
            // The colour is read inside the listener, while the step is still under way: the
            // object has to show the background again at once, not just when the step ends.
            answer.emplace(static_cast<uint32_t>(call.error().eGetCode()), background->vnGetCouleur());
        });
    library().call(kAppend, {doc, "b"}).check();
    EXPECT_EQ(answer, std::pair(700073u, automatic));
    // The append is the one step: the refused colour has left nothing to undo.
    EXPECT_EQ(doc.steps(), 1);
    EXPECT_EQ(doc.get(document::kBackground).model<ICouleurVM>()->vnGetCouleur(), automatic);
    // The same object is given the same colour as before. Had it kept the refused one, it could
    // take this write for no change, and the count would stay at 1.
    background->vSetCouleur(0x112233, 255);
    EXPECT_EQ(doc.steps(), 2);
    EXPECT_EQ(doc.get(document::kBackground).model<ICouleurVM>()->vnGetCouleur(), 0x112233u);
}

TEST(DocumentObject, LeavesItsColourObjectsHarmless) {
    // The Value that holds the document is a temporary and goes at the end of this statement,
    // while the colour object stays in use below.
    const Value colour = library().create(ETypeModele::Document).get(document::kBackground);
    colour.model<ICouleurVM>()->vSetCouleur(0xFF, 255);
    EXPECT_EQ(colour.model<ICouleurVM>()->vnGetCouleur(), 0xFFu);
}

// Separates three cases: a document given itself, which changes nothing; its own content given as
// bytes, which is a load; and another document, which is copied.
TEST(DocumentObject, CopiesAnotherButNotItself) {
    const Value source = documentWith("source"), target = documentWith("target");
    const Value former = target.get(document::kParagraphs).at(0);
    // Assigning the document to itself, by either route, must not go through a load: that would
    // unbind the paragraph taken above, whose end is still 8 below.
    target.assign(target).check();
    target.set(document::kValue, target).check();
    EXPECT_EQ(former.get(paragraph::kEnd).integer(), 8);
    // The same text comes back, but through bytes, so the content is loaded anew and the paragraph
    // taken earlier loses its element: its format now answers 700080.
    target.set(document::kValue, target.get(document::kValue)).check();
    EXPECT_EQ(textOf(target), "target");
    EXPECT_EQ(former.get(paragraph::kFormat).errorCode(), 700080u);

    target.assign(source).check();
    // Changes the target after the copy. The source still reads "source" and the target "source!",
    // so the two do not share their content.
    library().call(kAppend, {target, "!"}).check();
    EXPECT_EQ(textOf(source) + textOf(target), "sourcesource!");
    // If the reset fails, the source is read instead, and its text is not empty, so a failed reset
    // fails this line too.
    EXPECT_EQ(textOf(target.reset().ok() ? target : source), "");
    // A string that is neither a package nor the name of a file is taken as plain text.
    target.set(document::kValue, "no file has this name").check();
    EXPECT_EQ(textOf(target), "no file has this name");
}

/// A reset binds a new document and lets go of its own: what was taken from the former one stays bound to it, as a
/// control that shows it does, and does not lose its element as it would on a load.
TEST(DocumentObject, AResetLeavesWhatWasTakenFromItWithTheFormerDocument) {
    const Value doc = documentWith("former");
    const Value paragraph = doc.get(document::kParagraphs).at(0);
    const Value colour = doc.get(document::kBackground);
    const uint32_t automatic = colour.model<ICouleurVM>()->vnGetCouleur();
    doc.reset().check();
    EXPECT_EQ(textOf(doc), "");
    EXPECT_EQ(paragraph.get(paragraph::kEnd).integer(), 8);
    // After a load this same question answers 700080, as in the test of copies; after a reset it
    // still succeeds.
    EXPECT_TRUE(paragraph.get(paragraph::kFormat).ok());

    // The former background takes the colour; the new document's stays as it was, with nothing to undo.
    const int32_t steps = library().call(kUndoCount, {doc}).integer();
    colour.model<ICouleurVM>()->vSetCouleur(0x112233, 255);
    EXPECT_EQ(colour.model<ICouleurVM>()->vnGetCouleur(), 0x112233u);
    EXPECT_EQ(library().call(kUndoCount, {doc}).integer(), steps);
    EXPECT_EQ(doc.get(document::kBackground).model<ICouleurVM>()->vnGetCouleur(), automatic);
}

/// The call's error may hold one already, which says nothing of the copy: the copy is made, and that error stays.
TEST(DocumentObject, CopiesWhenTheCallHoldsAnErrorAlready) {
    const Value source = documentWith("source"), target = documentWith("target");
    CXError error;
    // Set before the copy, so a copy that judged its own success by the state of this error would
    // report a failure.
    error.SetErreur(EErreur::OperationImpossible);
    const STAppel call{nullptr, error};
    // Called on the object itself, so that the test can hand over its own error. Success is told
    // by the returned value alone.
    EXPECT_TRUE(target.object()->bCopie(*source.object(), call));
    EXPECT_EQ(textOf(target), "source");
    EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible);
}

TEST(DocumentObject, SurvivesSerialisationWithItsPassword) {
    const Value original = documentWith("hidden");
    std::vector<uint8_t> plain = original.save().bytes();
    // The version, 1, in four bytes with the lowest first.
    EXPECT_THAT(std::span(plain).first(4), testing::ElementsAre(1, 0, 0, 0));
    // Seven bytes are taken from offset 8 and the first five dropped, which leaves offsets 13 and
    // 14: the package starts at 13, with the "PK" that opens a ZIP file.
    EXPECT_EQ(EnTexte(std::span(plain).subspan(8, 7)).substr(5), "PK");

    // The accented letter takes two bytes in UTF-8, so a password whose letters were counted
    // instead of its bytes would not come back whole.
    original.set(document::kPassword, "sésame").check();
    const Value restored = library().create(ETypeModele::Document);
    restored.restore(original.save().bytes()).check();
    EXPECT_EQ(textOf(restored), "hidden");
    EXPECT_EQ(restored.get(document::kPassword).utf8(), "sésame");
    // The restored document has taken the password along with the text, so its value is protected
    // in turn and needs the password to be opened.
    EXPECT_FALSE(library().call(kOpen, {restored.get(document::kValue)}).ok());
    EXPECT_EQ(textOf(library().call(kOpen, {restored.get(document::kValue), "sésame"})), "hidden");
    restored.set(document::kPassword, "").check();
    EXPECT_EQ(textOf(library().call(kOpen, {restored.get(document::kValue)})), "hidden");

    // The version, the size of the block and the size of the package; then the package itself.
    for (const auto& [offset, byte] : {std::pair(0, 0), {7, 0x7F}, {12, 0x7F}}) {
        std::vector<uint8_t> damaged = plain;
        // Offset 0 turns the version into 0. Offsets 7 and 12 are the highest bytes of the two
        // sizes, so 0x7F there announces about two thousand million bytes, far more than follow.
        damaged[offset] = static_cast<uint8_t>(byte);
        EXPECT_FALSE(restored.restore(damaged).ok()) << offset;
        // A refused restore leaves the document with the content it had, which is also why one
        // document can serve for the three cases.
        EXPECT_EQ(textOf(restored), "hidden");
    }
    // The header stays intact and the sizes still agree, so this refusal has to come from the
    // package itself.
    std::fill(plain.begin() + 13, plain.end(), 0);
    EXPECT_FALSE(restored.restore(plain).ok());
}

/// The serial form spells the password in UTF-8, which has no spelling for a lone surrogate: a document restored with
/// another password could not open its package. Such a password is refused as it is set; one that a file was opened
/// with makes the save fail rather than give bytes that no restore takes back.
TEST(DocumentObject, KeepsOutOfItsSerialFormAPasswordThatItCouldNotRestore) {
    const std::u16string lone = u"key\xD800";
    const Value doc = documentWith("hidden");
    EXPECT_EQ(doc.set(document::kPassword, lone).errorCode(), 700001u);
    EXPECT_EQ(doc.get(document::kPassword).utf8(), "");
    // The two halves form a valid pair, which UTF-8 can spell: what is refused is a lone
    // surrogate, not a character outside the basic plane.
    doc.set(document::kPassword, u"key\xD83D\xDE00").check();

    const TemporaryFolder folder;
    const std::string path = folder / "plain.docx";
    library().call(kSave, {documentWith("plain"), path}).check();
    // The file has no protection, so it opens whatever password is given, and the document keeps
    // that password without passing through the setter that would refuse it.
    const Value opened = library().call(kOpen, {path, lone}).check();
    const Value saved = opened.save();
    EXPECT_EQ(saved.errorCode(), 700001u);
    // Entered just when the expectation above has failed: it then tells whether the bytes given
    // could at least be restored.
    if (saved.ok()) {
        const Value restored = library().create(ETypeModele::Document);
        EXPECT_TRUE(restored.restore(saved.bytes()).ok());
        EXPECT_EQ(textOf(restored), "plain");
    }
    const Value restored = library().create(ETypeModele::Document);
    restored.restore(doc.save().bytes()).check();
    EXPECT_EQ(textOf(restored), "hidden");
}

TEST(DocumentObject, TakesItsOwnProtectedValueBack) {
    const Value doc = documentWith("hidden");
    doc.set(document::kPassword, "key").check();
    // The value is protected and no password comes with it: the document opens it with the one it
    // holds, and keeps that one.
    doc.set(document::kValue, doc.get(document::kValue)).check();
    EXPECT_EQ(textOf(doc), "hidden");
    EXPECT_EQ(doc.get(document::kPassword).utf8(), "key");
    // Content without protection replaces the password as well as the text; otherwise the next
    // save would protect a document that came in open.
    doc.set(document::kValue, documentWith("open").get(document::kValue)).check();
    EXPECT_EQ(doc.get(document::kPassword).utf8(), "");
}

TEST(DocumentObject, TakesItsOwnValueBackAsTheSameFile) {
    const TemporaryFolder folder;
    const std::string path = folder / "own.docx", other = folder / "other.docx";
    // Its field shows the name of its file.
    library().call(kSave, {OpenedDocument("<p>{first }" + complexField("FILENAME", "{?}") + "</p>"), path}).check();
    library().call(kSave, {documentWith("other"), other}).check();
    const Value doc = library().call(kOpen, {path}).check();
    const Value value = doc.get(document::kValue);
    library().call(kAppend, {doc, " and later"}).check();
    // The value dates from before the append, so the added text goes. The document still knows the
    // bytes as those of its file and keeps the name, which its field then shows in place of "?".
    doc.set(document::kValue, value).check();
    EXPECT_EQ(textOf(doc), "first own.docx");
    EXPECT_EQ(doc.get(document::kFileName).utf8(), path);
    library().call(kAppend, {doc, "!"}).check();
    EXPECT_TRUE(library().call(kSave, {doc}).boolean());
    EXPECT_EQ(textOf(library().call(kOpen, {path})), "first own.docx!");

    // The value of another file is content of none, as bytes are.
    doc.set(document::kValue, library().call(kOpen, {other}).get(document::kValue)).check();
    // The text alone would not tell this case from the one above; the name does. It is empty here,
    // so a save without a path no longer has the first file to write to.
    EXPECT_EQ(textOf(doc), "other");
    EXPECT_EQ(doc.get(document::kFileName).utf8(), "");
}

TEST(DocumentObject, SetsAccentedLettersOfAnAddedStyleInTheFontOfTheOthers) {
    const TemporaryFolder folder;
    const std::string path = folder / "styles.docx";
    const Value doc = documentWith("a");
    for (const std::string id : {"Plain", "Serif"}) {
        const Value style = library().create(ETypeModele::DocStyle);
        for (const uint32_t member : {style::kId, style::kName}) style.set(member, id).check();
        // One style names a font and the other does not, so the test also sees a font written
        // where none was asked for.
        if (id == "Serif") style.get(style::kFormat).set(character_format::kFont, "Georgia").check();
        doc.get(document::kStyles).add(style).check();
    }
    library().call(kSave, {doc, path}).check();
    const char* script =
        "import docx, sys; s = docx.Document(sys.argv[1]).styles;"
        "print([s[n].element.xpath('.//w:rFonts/@w:ascii | .//w:rFonts/@w:hAnsi') for n in ('Plain', 'Serif')])";
    // Word processors take w:ascii for basic letters and w:hAnsi for others such as accented ones.
    // With the first alone, a word like "café" would be set in two fonts. The style without a font
    // must have neither.
    EXPECT_EQ(runProgram({"/usr/bin/python3", "-c", script, path}).out, "[[], ['Georgia', 'Georgia']]\n");
}

// The wrapper stands on a model that has no content yet. Its members answer with an error until a
// value is set, after which wrapper and model show the same document.
TEST(DocumentObject, WrapsADocumentOfTheFactory) {
    const auto factory = Ref<IFabriqueDocument>::Adopte(library().proxy()->piFabriqueDocument());
    const Ref<IModeleDocument> model = factory->piCreeDocument();
    const Value wrapper = factory->piCreeObjetDocument(model.get()).get();
    for (const uint32_t member : {document::kFormat, document::kSection, document::kTheme, document::kProperties})
        EXPECT_EQ(wrapper.get(member).errorCode(), 700093u) << member;
    // Taken while the model is empty and used again once it has content, so the collection must
    // look the document up at each use.
    const Value styles = wrapper.get(document::kStyles);
    // A yes-or-no question has no room for an error in its answer, so it throws rather than say
    // that the style is absent.
    EXPECT_THAT([&] { styles.has("Normal"); }, testing::Throws<Error>(testing::Property(&Error::code, 700093u)));
    EXPECT_EQ(styles.remove("Normal").errorCode(), static_cast<uint32_t>(Fault::NoSuchItem));
    EXPECT_FALSE(library().call(kToHtml, {wrapper, "never.html"}).boolean());
    wrapper.set(document::kValue, "shared").check();
    // The same question now gets a plain no, without an exception.
    EXPECT_FALSE(styles.has("Unknown"));
    // Read from the model, not through the wrapper: the wrapper works on the model it was given,
    // not on a copy.
    EXPECT_EQ(model->sGetTexteBrut().Vue(), u"shared");
}

TEST(DocumentObject, ReportsAFileThatCannotBeCreated) {
    constexpr uint32_t kPathNotFound = 3;
    const TemporaryFolder folder;
    // The folder "absent" is not created, so the path fails at its parent and not at the file.
    const std::string path = folder / "absent" / "out";
    for (const uint32_t id : {kSave, kToHtml}) {
        const Value answer = library().call(id, {documentWith("a"), path});
        EXPECT_EQ(answer.errorCode(), kPathNotFound) << id;
        EXPECT_THAT([&] { answer.check(); }, testing::ThrowsMessage<Error>(testing::HasSubstr("absent"))) << id;
        // The call gives false beside its error, so a caller that ignores the error still learns
        // that nothing was written.
        EXPECT_FALSE(answer.despiteError().boolean()) << id;
    }
}

TEST(DocumentObject, IsSavedByTwoThreadsAtOnce) {
    const TemporaryFolder folder;
    const Value shared = documentWith("both");
    // A save that fails is a failure of the test, not an exception: one thrown out of the other thread would end the
    // whole run.
    const auto save = [&](const char* name) {
        // Several rounds make it likely that the two threads' saves overlap. Each thread writes a
        // file of its own, so the document is what they share.
        for (int i = 0; i < 5; ++i) {
            const Value answer = library().call(kSave, {shared, (folder / name).string()});
            // A failed assertion returns from this lambda alone; the other thread carries on with
            // its saves.
            ASSERT_TRUE(answer.ok()) << answer.error()->what();
            EXPECT_TRUE(answer.boolean());
        }
    };
    // Declared last, so it is joined before the document and the folder that it uses are
    // destroyed.
    const std::jthread other(save, "a.docx");
    save("b.docx");
}

/// Every object and collection that a value leads to, once for each member.
void gather(const Value& value, std::map<uint64_t, Value>& found) {
    const auto isOf = [&](const STDescripteurType* type) {
        return value.object() && Type::of(*value.object())->definition().record == type;
    };
    const auto type = std::ranges::find_if(library().types(), isOf);
    // Ends the walk at a value that is no object, or whose type is not among the library's.
    if (type == library().types().end()) return;
    for (const STProprieteType& property : std::span((*type)->proprietes, (*type)->nbProprietes)) {
        const Value member = value.get(static_cast<uint32_t>(property.id));
        // The first object found for a member is kept, and the walk goes on just for a newly added
        // one. This ends the recursion where objects lead back to each other, as a child to its
        // parent.
        if (member.ok() && member.object() && found.emplace(property.id, member).second) gather(member, found);
    }
    for (const STEnumerateurType& enumerator : std::span((*type)->enumerateurs, (*type)->nbEnumerateurs)) {
        const Value collection = value.get(static_cast<uint32_t>(enumerator.id));
        const auto* base = std::get_if<Ref<ICollectionBaseVM>>(&collection.content());
        if (!collection.ok() || !base || !*base) continue;
        // A collection of this kind is read by a pair of indices instead of being listed, so its
        // item at (0, 0) stands for it.
        const bool subscripted = (*base)->veGetGenre() == EGenreCollection::Acces;
        const Value::List items = subscripted ? Value::List{collection.subscript(0, {0, 0})} : collection.items();
        // The first item alone is recorded, but the walk goes on through the others as well, since
        // a later item may lead to members that the first lacks. A collection whose member is
        // already known is skipped whole.
        if (items.empty() || !items.front().ok() || !found.emplace(enumerator.id, items.front()).second) continue;
        for (const Value& item : items) gather(item, found);
    }
}

TEST(DocumentObject, UnbindsEveryObjectWhenItIsReloaded) {
    // The content is chosen so that the walk meets many kinds of object: tabs, a link, a table of
    // contents, then a table, a text box and columns of unequal width.
    const std::string text =
        "<p><pPr><tabs><tab val='left' pos='99'/></tabs></pPr>{a}<hyperlink anchor='x'>{b}</hyperlink>" +
        complexField("TOC", "{c}") + "</p>";
    const std::string table = "<tbl><tblGrid><gridCol w='900'/></tblGrid><tr>" + textCell("d") + "</tr></tbl>";
    const OpenedDocument doc(
        Docx(fromShort(text + table) + "<w:p>" + textBoxRun("<p>{e}</p>") + "</w:p>" +
             fromShort("<sectPr><cols num='2' equalWidth='0'><col w='900'/><col w='900'/></cols></sectPr>"))
            .with(ETypeElement::PartieStyles, ""));
    // The document's styles part is empty, so a list and a style are created and added to give the
    // walk something of these types.
    const Value list = library().create(ETypeModele::DocNumerotation);
    list.get(numbering::kLevels).at(0).set(numbering_level::kStart, 1).check();
    doc.get(document::kLists).add(list).check();
    const Value style = library().create(ETypeModele::DocStyle);
    style.set(style::kId, "Mine").check();
    doc.get(document::kStyles).add(style).check();

    constexpr uint32_t kTextColumns = 550;
    std::map<uint64_t, Value> held;
    // Goes before the document: the map keeps the first object found for a member, so where both
    // walks reach the same member, the one from the columns is held.
    gather(doc.get(document::kSection).get(kTextColumns), held);
    gather(doc, held);
    // The walk skips a collection whose member it has met, so the elements of later paragraphs,
    // such as the one with the text box, could be missed. They are walked here one by one.
    for (const Value& item : doc.get(document::kParagraphs).items()) {
        for (const Value& piece : item.get(paragraph::kElements).items()) gather(piece, held);
    }
    std::set<const STDescripteurType*> types;
    for (const auto& [id, object] : held) types.insert(Type::of(*object.object())->definition().record);
    // Guards the test itself: a document type that the walk did not reach would go unchecked below
    // without a sign. Adding such a type to the library calls for content that leads to it.
    for (const STDescripteurType* type : library().types()) {
        const std::string_view name = type->descripteur;
        EXPECT_TRUE(types.contains(type) || !(name.find(":doc") != name.npos || name.find("_doc") != name.npos))
            << name;
    }

    // This load is what must unbind the objects held. It also leaves the history empty, so any
    // step counted below comes from one of them.
    doc.set(document::kValue, "fresh").check();
    for (const auto& [id, object] : held) {
        std::map<uint64_t, Value> reached;
        // What it finds is not checked; the walk is there to read the members of an object whose
        // element is gone, and it has to come to an end.
        gather(object, reached);
        const STDescripteurType* type = Type::of(*object.object())->definition().record;
        if (!type) continue;
        for (const STProprieteType& property : std::span(type->proprietes, type->nbProprietes)) {
            // A number and a text are both tried, as the property's type is not looked up. The
            // answers are ignored: what counts is that no write reaches the document.
            for (const Value& value : {Value(1), Value("x")}) object.set(static_cast<uint32_t>(property.id), value);
        }
        // Checked after each object, so that a failure names the member that the object came from.
        EXPECT_EQ(doc.steps(), 0) << "what came from member " << id << " still acts";
    }
    EXPECT_EQ(textOf(doc), "fresh");
    // Unbound objects do not answer alike: a position reads as 0, while the text of a link gives
    // an error.
    EXPECT_EQ(held.at(document::kParagraphs).get(paragraph::kStart).integer(), 0);
    EXPECT_EQ(held.at(element::kLink).get(link::kText).errorCode(), 700092u);
}

}  // namespace
}  // namespace zo::host
