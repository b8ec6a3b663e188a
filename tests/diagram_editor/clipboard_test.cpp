// tests/diagram_editor/clipboard_test.cpp: copy, cut and paste of elements, texts and pictures.
#include "host/controls/diagram_clipboard.h"
#include "runtime/text/encoding.h"
#include "tests/diagram_editor/fixture.h"
#include "tests/support/bitmap_canvas.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::Pair;
using enum EFormatPressePapier;

// Checks what the editor puts on a clipboard and what it makes of each format there, with a
// clipboard whose content the tests fill by hand. `offer` sets the bytes of one format, then a
// paste through the editor adds an element that `last()` or `selected()` gives back. Formats
// already offered stay until they are overwritten or cleared, and several tests rely on that to
// see which format wins. `heldByAnother` makes the clipboard refuse to open.
class Clipboard : public EditorTest {
protected:
    host::DiagramClipboard clipboard;

    void offer(EFormatPressePapier format, std::span<const uint8_t> bytes) {
        clipboard.content[format].assign(bytes.begin(), bytes.end());
    }
    void offer(EFormatPressePapier format, std::u16string_view text) { offer(format, EnOctets(text)); }
    /// Offers a blank picture of `size` as the host's painter saves one in PNG.
    void offerPicture(CXSize size) {
        const TemporaryFolder folder;
        const BitmapCanvas canvas(size);
        // The picture goes through a file, whose folder lasts as long as this call. A failed
        // ASSERT leaves only this helper, so the test that called it goes on without a picture.
        ASSERT_TRUE(canvas.device->vpiGetImage(nullptr)->vbSauveFichier((folder / "a.png").u16string(),
                                                                        EFormatImage::Png, nullptr));
        offer(Image, EnOctets(readFile(folder / "a.png")));
    }
};

TEST_F(Clipboard, PastedLinksAttachToThePastedShapes) {
    CDiagForme &a = shape({40, 40, 100, 50}), &b = shape({300, 300, 100, 50});
    // The link is selected first, and the copies come back in the same order: `copies[0]` is the
    // link, the next two are its shapes.
    select({&join(root, a, b), &a, &b});
    ASSERT_TRUE(editor->vbCopie(clipboard));

    editor->vColle(clipboard);
    std::vector<CDiagForme*> copies = selected();
    ASSERT_EQ(count(), 6);
    // With no point given, the copy steps by 20 from the original at (40, 40).
    EXPECT_EQ(cornerOf(*copies[1]), (CPointF{60, 60}));
    EXPECT_THAT(endsOf(*copies[0]), Pair(copies[1], copies[2]));

    editor->vColleAuPoint(clipboard, {400, 10});
    copies = selected();
    // With a point given, the upper left corner of the copied shapes lands right on it.
    EXPECT_EQ(cornerOf(*copies[1]), (CPointF{400, 10}));
    EXPECT_THAT(endsOf(*copies[0]), Pair(copies[1], copies[2]));
    // Each paste is one step, though it adds three elements.
    EXPECT_EQ(undoAll(), 2);
}

TEST_F(Clipboard, CutRemovesOnlyWhatItCopied) {
    CDiagForme &locked = shape({0, 0, 10, 10}), &free = shape({50, 0, 10, 10});
    forbid(locked, EAction::Copier);
    select({&locked});
    EXPECT_FALSE(editor->vbCoupe(clipboard));
    select({&locked, &free});
    // A cut that cannot fill the clipboard must delete nothing, or the elements would be lost.
    clipboard.heldByAnother = true;
    EXPECT_FALSE(editor->vbCoupe(clipboard));
    EXPECT_TRUE(clipboard.content.empty() && count() == 2);

    clipboard.heldByAnother = false;
    EXPECT_TRUE(editor->vbCoupe(clipboard));
    // The locked shape was selected too, but was not copied, so it stays.
    EXPECT_THAT(root.EnfantsParIndex(), ElementsAre(&locked));
    editor->vColle(clipboard);
    EXPECT_EQ(count(), 2);
    // The cut left its place free, so the copy lands there without a step aside.
    EXPECT_EQ(cornerOf(last()), (CPointF{50, 0}));
}

TEST_F(Clipboard, TextLandsUnderThePointerOrAtAFreePlace) {
    offer(Selection, u"ignored");
    offer(Texte, u"Hello");
    editor->vColleAuPoint(clipboard, {100, 50});
    const STContenuTexte& text = last().Texte().Contenu();
    EXPECT_EQ(text.texte, u"Hello");
    // The box starts 10 units up and left of the pointer, (100, 50) giving (90, 40), and takes the
    // measured size of the text.
    EXPECT_EQ(last().vGetRectangle(), (CRectF{90, 40, text.tailleMesuree.largeur, text.tailleMesuree.hauteur}));
    EXPECT_THAT(text.tailleMesuree.largeur, testing::AllOf(testing::Gt(20), testing::Lt(100)));

    editor->vColle(clipboard);
    EXPECT_EQ(cornerOf(last()), (CPointF{20, 20}));
    offer(TexteFormate, u"<b>é</b>");
    // The view is 800 wide, so 801 lies outside it and the point is not used: the box goes to a
    // free place, 20 beyond the text at (20, 20).
    editor->vColleAuPoint(clipboard, {801, 50});
    EXPECT_EQ(last().vGetRectangle(), (CRectF{40, 40, 100, 100}));
    EXPECT_EQ(last().Texte().Contenu().texteFormate.Vue(), "<b>\xC3\xA9</b>");
}

// A plain text's box is as wide as its longest line and as high as its lines.
TEST_F(Clipboard, APlainTextIsAsLargeAsItsLines) {
    std::vector<CRectF> boxes;
    for (const std::u16string_view text : {u"Hello", u"Hello\nHello"}) {
        offer(Texte, text);
        editor->vColle(clipboard);
        boxes.push_back(last().vGetRectangle());
    }
    EXPECT_NEAR(boxes[1].largeur, boxes[0].largeur, 1);
    EXPECT_GT(boxes[1].hauteur, boxes[0].hauteur + 5);
}

// A plain text breaks its lines at the width of the view; a point on the view's last pixel is still in it.
TEST_F(Clipboard, ALongTextIsAsWideAsTheViewAndTheViewsEdgeIsInIt) {
    std::u16string words;
    // 300 words of five characters would make a line far wider than the view, so the text has to
    // break.
    for (int i = 0; i < 300; ++i) words += u"word ";
    offer(Texte, words);
    editor->vColleAuPoint(clipboard, {800, 600});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(cornerOf(last()), (CPointF{790, 590}));
    EXPECT_THAT(last().vGetRectangle().largeur, testing::AllOf(testing::Gt(600), testing::Le(800)));
}

// A picture comes before a selection; a read-only editor pastes and cuts nothing, and still copies.
TEST_F(Clipboard, APictureComesBeforeASelectionAndReadOnlyOnlyCopies) {
    CDiagForme& a = shape({40, 40, 100, 50});
    select({&a});
    ASSERT_TRUE(editor->vbCopie(clipboard));
    offerPicture(CXSize{20, 10});
    editor->vColle(clipboard);
    ASSERT_EQ(count(), 2);
    EXPECT_TRUE(last().vpclCommeImage());

    host.readOnly = true;
    // The first round has a picture and a selection to paste, the second a text as well.
    for (const EFormatPressePapier format : {Image, Texte}) {
        if (format == Texte) offer(Texte, u"Hello");
        editor->vColle(clipboard);
        EXPECT_EQ(count(), 2) << int(format);
    }
    select({&a});
    EXPECT_FALSE(editor->vbCoupe(clipboard));
    EXPECT_EQ(count(), 2);
    // Emptied first, so that the selection found below can come only from this copy.
    clipboard.content.clear();
    EXPECT_TRUE(editor->vbCopie(clipboard));
    EXPECT_TRUE(clipboard.content.contains(Selection));
}

// A text comes before a picture; a clipboard that does not open gives nothing, whatever it holds.
TEST_F(Clipboard, ATextComesBeforeAPictureAndAClosedClipboardGivesNothing) {
    offerPicture(CXSize{20, 10});
    offer(Texte, u"Hello");
    editor->vColle(clipboard);
    ASSERT_EQ(count(), 1);
    EXPECT_TRUE(!last().vpclCommeImage() && last().Texte().Contenu().texte == u"Hello");

    clipboard.heldByAnother = true;
    for (const EFormatPressePapier format : {Texte, Image}) {
        // Without the text, the second round would never get as far as the picture.
        if (format == Image) clipboard.content.erase(Texte);
        editor->vColle(clipboard);
        EXPECT_EQ(count(), 1) << int(format);
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(Clipboard, WhatCannotBePastedChangesNothing) {
    offer(Selection, u"no selection stream");
    editor->vColle(clipboard);
    // An empty text and one of 10001 characters are both refused, and neither is reported as an
    // error.
    for (const size_t length : {0, 10001}) {
        offer(Texte, std::u16string(length, u'x'));
        editor->vColle(clipboard);
    }
    offer(Texte, u"without a measurer");
    clipboard.measurer = nullptr;
    editor->vColle(clipboard);
    EXPECT_TRUE(count() == 0 && host.errors.empty());

    // The measurer is still null here: a formatted text is pasted without one, and 10000
    // characters are accepted.
    offer(TexteFormate, std::u16string(10000, u'x'));
    editor->vColle(clipboard);
    EXPECT_EQ(count(), 1);
}

TEST_F(Clipboard, APastedTextEndsAtItsFirstNul) {
    using namespace std::string_view_literals;
    // What follows a NUL would be gone from a save, a copy or the snapshot of an undo step.
    offer(Texte, u"ab\0cd"sv);
    editor->vColle(clipboard);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(last().Texte().Contenu().texte, u"ab");
    offer(TexteFormate, u"<b>a</b>\0<i>b</i>"sv);
    editor->vColle(clipboard);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(last().Texte().Contenu().texteFormate.Vue(), "<b>a</b>");

    // The formatted text offered above would otherwise still be there to paste.
    clipboard.content.clear();
    offer(Texte, u"\0ab"sv);
    editor->vColle(clipboard);
    EXPECT_EQ(count(), 2) << "an empty text is not pasted";
}

TEST_F(Clipboard, AWidePictureShrinksToTheViewAndABrokenOneIsReported) {
    offerPicture(CXSize{2000, 100});
    clipboard.mouse = {30, 40};
    editor->vColle(clipboard);
    ASSERT_EQ(count(), 1);
    // 640 is 80% of the view's 800, so the scale is 640 / 2000 = 0.32 and the height becomes 32.
    // The corner lies 10 units up and left of the mouse at (30, 40).
    EXPECT_EQ(last().vGetRectangle(), (CRectF{20, 30, 640, 32}));

    offer(Image, u"no picture");
    editor->vColle(clipboard);
    EXPECT_TRUE(count() == 1 && host.errors.size() == 1);
}

}  // namespace
}  // namespace zo::test
