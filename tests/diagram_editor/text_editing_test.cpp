// tests/diagram_editor/text_editing_test.cpp: editing a text in place, plain or formatted.
#include "diagram/editor/arrangement.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/selection_properties.h"
#include "host/vm/call.h"
#include "tests/diagram_editor/fixture.h"
#include "tests/support/recording_painter.h"

namespace zo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr uint32_t kEscape = 27;

class InPlaceEditing : public EditorTest {
protected:
    CDiagForme& element = shape({100, 100, 200, 100});
    const STContenuTexte& text = element.Texte().Contenu();

    InPlaceEditing() {
        element.Texte().SetTexteBrut(u"Old", {20, 10});
        select({&element});
    }
    void start() { editor->vEditeTexteSelection(*host.measurer); }
    bool textIsDrawn() {
        RecordingPainter painter;
        editor->vDessine(painter);
        return !painter.all("text").empty();
    }
};

TEST_F(InPlaceEditing, FollowsTheKeystrokesAndEscapeRecordsOneStep) {
    const auto before = diagram.Octets();
    start();
    host::PlainTextEditor& window = *host.plainEditor;
    EXPECT_TRUE(window.isOpen && window.text == u"Old" && !textIsDrawn());

    const CXRect narrow = window.rectangle;
    window.type(u"Much");
    window.type(u"Much longer");
    EXPECT_EQ(text.texte, u"Much longer");
    EXPECT_LT(window.rectangle.gauche, narrow.gauche);
    // The block keeps the measure of what is typed, line by line.
    const CSizeF oneLine = text.tailleMesuree;
    window.type(u"Much\nlonger");
    EXPECT_LT(text.tailleMesuree.largeur, oneLine.largeur);
    EXPECT_GT(text.tailleMesuree.hauteur, oneLine.hauteur);
    window.type(u"Much longer");
    EXPECT_TRUE(window.press('A'));

    const int32_t top = window.rectangle.haut;
    editor->vSetOrigineDefilement({0, 30}, true);
    EXPECT_EQ(window.rectangle.haut, top - 30);

    EXPECT_FALSE(window.press(kEscape));
    EXPECT_TRUE(!window.isOpen && textIsDrawn());
    EXPECT_THAT(host.modifications, ElementsAre(EModificationDiagramme::Texte));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.Octets(), before);
    editor->vbRefait();
    EXPECT_EQ(text.texte, u"Much longer");
}

// The plain editor draws its text at the view's scale: a zoom while typing gives it the new one with its new place,
// and keeps the background that a turned element's fill gives it; a change of the text's format keeps the scale. The
// text lies in the window as in the element.
TEST_F(InPlaceEditing, ThePlainEditorFollowsTheZoom) {
    element.SetRotation(30);
    element.Fond().SetCouleur(0x0000FF);
    element.Texte().SetAlignementHorizontal(EAlignementTexte::Fin);
    element.Texte().SetAlignementVertical(EAlignementTexte::Debut);
    start();
    host::PlainTextEditor& window = *host.plainEditor;
    EXPECT_EQ(window.scale, 1.0);
    EXPECT_EQ(window.background, 0x0000FFu);
    EXPECT_EQ(std::pair(window.horizontal, window.vertical), std::pair(EAlignementTexte::Fin, EAlignementTexte::Debut));
    const CXRect before = window.rectangle;
    editor->vZoomAutourPoint(200, {0, 0});
    EXPECT_EQ(window.scale, 2.0);
    EXPECT_EQ(window.background, 0x0000FFu);
    EXPECT_NEAR(window.rectangle.droite - window.rectangle.gauche, 2 * (before.droite - before.gauche), 1);
    element.Texte().SetCouleur(0x0000FF);
    EXPECT_EQ(window.colour, 0x0000FFu);
    EXPECT_EQ(window.scale, 2.0);
    window.type(u"New");
    EXPECT_EQ(window.scale, 2.0);
}

TEST_F(InPlaceEditing, TypingBackTheOldTextLeavesTheElementAsItWas) {
    const auto before = diagram.Octets();
    start();
    host.plainEditor->type(u"Much longer");
    host.plainEditor->type(u"Old");
    EXPECT_FALSE(host.plainEditor->press(kEscape));
    EXPECT_FALSE(editor->vbPeutAnnuler());
    EXPECT_EQ(diagram.Octets(), before) << "no step holds the measure that the typing took";

    element.Texte().SetTexte("<i>Old</i>", {20, 10});
    const auto formatted = diagram.Octets();
    start();
    host.richEditor->type("<i>Much longer</i>");
    host.richEditor->type("<i>Old</i>");
    EXPECT_FALSE(host.richEditor->press(kEscape));
    EXPECT_FALSE(editor->vbPeutAnnuler());
    EXPECT_EQ(diagram.Octets(), formatted);

    // A step made meanwhile keeps the element as it was before the typing, so that its undo gives that back.
    start();
    host.richEditor->type("<i>Much longer</i>");
    host.richEditor->type("<i>Old</i>");
    element.Texte().SetCouleur(0xFF);
    EXPECT_FALSE(host.richEditor->press(kEscape));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.Octets(), formatted);
}

// A formatted text changes only in its markup: the plain text of its block stays empty throughout. The editor opens at
// the view's scale, over the background of the turned element's fill, which its style gives the text too.
TEST_F(InPlaceEditing, AFormattedEditingRecordsOneStepOfItsMarkup) {
    element.Texte().SetTexte("<i>Old</i>", {20, 10});
    element.SetRotation(30);
    element.Fond().SetCouleur(0x0000FF);
    const auto before = diagram.Octets();
    editor->vZoomAutourPoint(200, {0, 0});
    start();
    ASSERT_TRUE(host.richEditor && host.richEditor->isOpen);
    host::RichTextEditor& window = *host.richEditor;
    EXPECT_EQ(window.text, "<i>Old</i>");
    EXPECT_EQ(window.scale, 2.0);
    EXPECT_EQ(window.background, 0x0000FFu);
    EXPECT_THAT(window.css, testing::HasSubstr("background-color:#FF0000;")) << "its style shows the same fill";
    EXPECT_GT(window.rectangle.droite - window.rectangle.gauche, 0) << "over the element's text";
    // The block keeps the measure of what is typed, line by line.
    window.type("<b>Old</b>");
    const CSizeF oneLine = text.tailleMesuree;
    window.type("<b>Old</b><br>Old");
    EXPECT_EQ(text.tailleMesuree.largeur, oneLine.largeur);
    EXPECT_GT(text.tailleMesuree.hauteur, oneLine.hauteur);
    window.type("<b>Old</b>");
    EXPECT_TRUE(text.texte.empty() && text.texteFormate.Vue() == "<b>Old</b>");
    EXPECT_FALSE(window.press(kEscape));
    EXPECT_FALSE(window.isOpen);
    EXPECT_THAT(host.modifications, ElementsAre(EModificationDiagramme::Texte));
    EXPECT_TRUE(editor->vbAnnule());
    EXPECT_EQ(diagram.Octets(), before);
    editor->vbRefait();
    EXPECT_EQ(text.texteFormate.Vue(), "<b>Old</b>");
}

TEST_F(InPlaceEditing, AnUndoGivesBackABlockThatHeldBothTexts) {
    // A stored block may hold a plain text beside its formatted one; the formatted one is edited.
    STContenuTexte both = text;
    both.texte = u"Plain";
    both.texteFormate = CXStringA("<i>Formatted</i>");
    element.Texte().EchangeContenu(both);
    const auto before = diagram.Octets();
    start();
    ASSERT_TRUE(host.richEditor && host.richEditor->isOpen);
    host.richEditor->type("<i>New</i>");
    EXPECT_FALSE(host.richEditor->press(kEscape));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.Octets(), before);
}

TEST_F(InPlaceEditing, ATypedTextEndsAtItsFirstNul) {
    using namespace std::string_view_literals;
    // What follows a NUL would be gone from a save, and from the snapshot that an undo of another change restores.
    start();
    host.plainEditor->type(std::u16string(u"ab\0cd"sv));
    EXPECT_FALSE(host.plainEditor->press(kEscape));
    EXPECT_EQ(text.texte, u"ab");
}

TEST_F(InPlaceEditing, APressEndsItAndTheHostMayRefuse) {
    start();
    host.click({{500, 500}});
    EXPECT_FALSE(host.plainEditor->isOpen || editor->vbPeutAnnuler()) << "nothing was typed";

    host.refused = {"modify"};
    select({&element});
    start();
    host.plainEditor->type(u"New");
    host.click({{500, 500}});
    EXPECT_EQ(text.texte, u"Old");
}

// The plain editor's window stands where the selection's frame would be drawn; the handles stay.
TEST_F(InPlaceEditing, ThePlainEditorHidesTheSelectionFrameAndKeepsTheHandles) {
    const auto marks = [&] {
        RecordingPainter painter;
        editor->vDessine(painter);
        const auto frames = std::ranges::count_if(
            painter.calls, [](const PaintCall& call) { return call.pen && call.pen->couleur == 0xFFA800; });
        return std::pair(frames > 0, !painter.all("ellipse").empty());
    };
    EXPECT_EQ(marks(), std::pair(true, true));
    start();
    ASSERT_TRUE(host.plainEditor && host.plainEditor->isOpen);
    EXPECT_EQ(marks(), std::pair(false, true));
    EXPECT_FALSE(host.plainEditor->press(kEscape));
    EXPECT_EQ(marks(), std::pair(true, true));
}

// What is typed changes the block's text, and that change goes back to neither editor: the plain one keeps the format
// that its user has given it meanwhile. A change of the formatted editor's selection is told to the host.
TEST_F(InPlaceEditing, WhatIsTypedDoesNotComeBackToTheEditor) {
    start();
    host::PlainTextEditor& plain = *host.plainEditor;
    plain.colour = 0x123456;
    plain.type(u"New");
    EXPECT_EQ(plain.colour, 0x123456u);
    element.Texte().SetCouleur(0xFF);
    EXPECT_EQ(plain.colour, 0xFFu) << "a change from elsewhere";
    EXPECT_FALSE(plain.press(kEscape));

    element.Texte().SetTexte("<i>Old</i>", {20, 10});
    start();
    ASSERT_TRUE(host.richEditor && host.richEditor->isOpen);
    host.takeLog();
    host.richEditor->vSetSelection({0, 1});
    EXPECT_THAT(host.takeLog(), ElementsAre("selection"));
}

TEST_F(InPlaceEditing, NeedsOneEditableElementAWindowAndAnEditorThatIsNotReadOnly) {
    host.hasTextEditors = false;
    start();
    EXPECT_TRUE(textIsDrawn());
    host.hasTextEditors = true;
    host.readOnly = true;
    start();
    host.readOnly = false;
    select({&element, &shape({0, 0, 5, 5})});
    start();
    select({&element});
    forbid(element, EAction::EditerTexte);
    start();
    EXPECT_FALSE(host.plainEditor);
}

// A window that does not open abandons the editing: the text and the selection's frame are shown again, the window
// hears nothing, and the language's getters read the block.
TEST_F(InPlaceEditing, AnEditorThatDoesNotOpenLeavesTheTextShown) {
    const auto frameIsDrawn = [&] {
        RecordingPainter painter;
        editor->vDessine(painter);
        return std::ranges::any_of(painter.calls,
                                   [](const PaintCall& call) { return call.pen && call.pen->couleur == 0xFFA800; });
    };
    host.textEditorsOpen = false;
    start();
    ASSERT_TRUE(host.plainEditor && !host.plainEditor->isOpen);
    EXPECT_TRUE(textIsDrawn() && frameIsDrawn());
    EXPECT_TRUE(host.plainEditor->press(kEscape)) << "it hears nothing";

    element.Texte().SetTexte("<i>Old</i>", {20, 10});
    start();
    ASSERT_TRUE(host.richEditor && !host.richEditor->isOpen);
    EXPECT_EQ(editor->piGetFormatEdition(element), nullptr) << "the language reads the block, not the window";
    editor->vbAnnule();
    EXPECT_EQ(text.texteFormate.Vue(), "<i>Old</i>") << "no step of the editing";
}

TEST_F(InPlaceEditing, FormattingAPartOfTheTextSwitchesToTheFormattedEditor) {
    start();
    element.Texte().SetCouleur(0xFF);
    EXPECT_TRUE(host.plainEditor->colour == 0xFF && !host.richEditor) << "the whole text stays plain";

    host.plainEditor->type(u"a<b");
    host.plainEditor->selection = {0, 1};
    element.Texte().SetCouleur(0xFF00);
    ASSERT_TRUE(host.richEditor);
    host::RichTextEditor& window = *host.richEditor;
    EXPECT_TRUE(window.isOpen && !host.plainEditor->isOpen);
    EXPECT_EQ(window.text, "a&lt;b");
    EXPECT_EQ(window.selection, (STPlageEditionTexte{0, 1}));
    EXPECT_EQ(window.colour, 0xFF00);

    const CXRect oneLine = window.rectangle;
    window.type("1<br>2<br>3");
    EXPECT_GT(window.rectangle.bas, oneLine.bas);
    EXPECT_FALSE(window.press(kEscape));
    editor->vbAnnule();
    EXPECT_EQ(text.texteFormate.Vue(), "a&lt;b");
    undoAll();
    EXPECT_TRUE(text.texte == u"Old" && text.texteFormate.Vue().empty());
}

TEST_F(InPlaceEditing, TheSwitchToTheFormattedEditorIsInTheStepOfThePlainOne) {
    start();
    host.plainEditor->type(u"a<b");
    host.plainEditor->selection = {0, 1};
    host.hasTextEditors = false;  // The host opens no editor again, and the colour goes to the whole text.
    element.Texte().SetCouleur(0xFF00);
    EXPECT_EQ(text.texteFormate.Vue(), "a&lt;b");
    const auto after = diagram.Octets();
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(text.texte, u"Old");
    while (editor->vbRefait()) {
    }
    EXPECT_EQ(diagram.Octets(), after);
}

TEST_F(InPlaceEditing, ALoadClosesTheWindowAndRecordsNothing) {
    start();
    host.plainEditor->type(u"New");
    editor->vNouveauDiagramme();
    host.plainEditor->type(u"Too late");
    EXPECT_FALSE(host.plainEditor->isOpen || editor->vbPeutAnnuler());
}

TEST_F(InPlaceEditing, AChangeWhileTypingFindsWhatWasTypedInAStepOfItsOwn) {
    // The change keeps the element's state for its undo: the text typed so far must be in a step by then.
    auto& group = add<CDiagGroupe>(root, {400, 300, 100, 100});
    CDiagForme& inner = add(group, {10, 10, 50, 50});
    inner.Texte().SetTexteBrut(u"Inner", {20, 10});
    const struct {
        const char* what;
        CDiagForme* edited;
        std::function<void()> change;
    } cases[] = {
        {"the colour of its text", &element, [&] { element.Texte().SetCouleur(0xFF); }},
        {"the opacity of the selection", &element, [&] { SetOpaciteSelection(selection, 40); }},
        {"the opacity of its group", &inner, [&] { SetOpaciteAvecAnnulation(group, 40); }},
    };
    for (const auto& c : cases) {
        const auto before = diagram.Octets();
        const std::u16string old = c.edited->Texte().Contenu().texte;
        select({c.edited});
        start();
        host::PlainTextEditor& window = *host.plainEditor;
        window.type(u"New");
        c.change();
        ASSERT_TRUE(window.isOpen) << c.what;
        window.type(u"Newer");
        EXPECT_FALSE(window.press(kEscape));
        const auto after = diagram.Octets();
        EXPECT_EQ(undoAll(), 3) << c.what;
        EXPECT_EQ(c.edited->Texte().Contenu().texte, old) << c.what;
        EXPECT_EQ(diagram.Octets(), before) << c.what;
        while (editor->vbRefait()) {
        }
        EXPECT_EQ(diagram.Octets(), after) << c.what;
        undoAll();
    }

    host.refused = {"modify"};
    select({&element});
    start();
    host.plainEditor->type(u"New");
    element.Texte().SetCouleur(0xFF);
    EXPECT_FALSE(host.plainEditor->isOpen) << "a refused text ends the editing";
    EXPECT_EQ(text.texte, u"Old");
    EXPECT_EQ(undoAll(), 1);
}

/// Copies hold what has been typed so far: that becomes a step of its own first, so that each undo gives back a
/// diagram that was.
TEST_F(InPlaceEditing, CopiesComeAfterAStepOfWhatWasTyped) {
    const Ref<CDiagLien> model = Cree<CDiagLien>();
    editor->SetModeleLien(*model);
    const std::pair<const char*, std::function<void()>> copies[] = {
        {"duplicate", [&] { editor->vDupliqueSelection(); }},
        {"duplicate and link", [&] { editor->vDupliqueEtRelie(1, 0); }},
    };
    for (const auto& [what, copy] : copies) {
        select({&element});
        start();
        host.plainEditor->type(u"New");
        copy();
        ASSERT_TRUE(host.plainEditor->isOpen) << what;
        EXPECT_FALSE(host.plainEditor->press(kEscape));
        ASSERT_TRUE(editor->vbAnnule()) << what;
        EXPECT_EQ(count(), 1u) << what;
        EXPECT_EQ(text.texte, u"New") << what << ": the copies go first";
        ASSERT_TRUE(editor->vbAnnule()) << what;
        EXPECT_EQ(text.texte, u"Old") << what;
        EXPECT_FALSE(editor->vbAnnule()) << what;
    }
}

TEST_F(InPlaceEditing, AnUndoTakesBackWhatIsBeingTyped) {
    element.Texte().SetCouleur(0xFF);
    start();
    host.plainEditor->type(u"New");
    EXPECT_TRUE(editor->vbAnnule());
    EXPECT_TRUE(!host.plainEditor->isOpen && textIsDrawn());
    EXPECT_EQ(text.texte, u"Old");
    EXPECT_EQ(text.couleur, 0xFFu) << "the step before stays";
    EXPECT_TRUE(editor->vbRefait());
    EXPECT_EQ(text.texte, u"New");

    // A text that the host refuses is taken back by that refusal, and the undo goes no further.
    host.refused = {"modify"};
    start();
    host.plainEditor->type(u"Newer");
    EXPECT_TRUE(editor->vbAnnule());
    EXPECT_EQ(text.texte, u"New");
    EXPECT_EQ(text.couleur, 0xFFu);
}

/// A change made while a text is typed in place comes after a step of the typing, which came first: so each undo gives
/// back a diagram that was, and a change of several elements, one of which is being typed into, stays one step.
TEST_F(InPlaceEditing, AChangeWhileTypingComesAfterAStepOfTheTyping) {
    CDiagForme& other = shape({400, 100, 100, 50});
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"of several elements, with the one typed into",
         [&] {
             select({&other, &element});  // The other changes first.
             SetOpaciteSelection(selection, 40);
             select({&element});
         }},
        {"of another element", [&] { SetOpaciteAvecAnnulation(other, 40); }},
        {"of its place by the keys", [&] { editor->vDeplaceSelection(10, 0); }},
        {"of another element, in a scope",
         [&] {
             editor->vDebutModification();
             SetOpaciteAvecAnnulation(other, 40);
             editor->vFinModification();
         }},
    };
    for (const auto& [what, change] : changes) {
        start();
        host.plainEditor->type(u"New");
        change();
        EXPECT_TRUE(host.plainEditor->isOpen) << what;
        EXPECT_FALSE(host.plainEditor->press(kEscape));
        ASSERT_TRUE(editor->vbAnnule()) << what;
        EXPECT_EQ(other.opacite, 100) << what;
        EXPECT_EQ(element.opacite, 100) << what;
        EXPECT_EQ(cornerOf(element).x, 100) << what;
        EXPECT_EQ(text.texte, u"New") << what;
        EXPECT_EQ(undoAll(), 1) << what;
        EXPECT_EQ(text.texte, u"Old") << what;
    }

    // Typed after the scope's first change, the text comes after what the scope gathered until then.
    start();
    editor->vDebutModification();
    SetOpaciteAvecAnnulation(other, 40);
    host.plainEditor->type(u"New");
    SetOpaciteAvecAnnulation(element, 40);
    editor->vFinModification();
    EXPECT_FALSE(host.plainEditor->press(kEscape));
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_EQ(element.opacite, 100);
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_EQ(text.texte, u"Old");
    EXPECT_EQ(other.opacite, 40);
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(other.opacite, 100);
}

/// An editing that starts during a drag, as a double click held down may start it, ends the drag first: the element
/// stays where the editing found it, and the step of the text keeps no place that only the drag gave.
TEST_F(InPlaceEditing, AnEditingThatStartsDuringADragEndsItFirst) {
    const auto before = diagram.Octets();
    editor->vDefinitCurseur({150, 150});
    editor->BoutonEnfonce({{150, 150}});
    editor->vDeplacementSouris({{200, 180}});
    ASSERT_NE(cornerOf(element), (CPointF{100, 100})) << "dragged";
    start();
    EXPECT_EQ(cornerOf(element), (CPointF{100, 100}));
    host.plainEditor->type(u"New");
    EXPECT_FALSE(host.plainEditor->press(kEscape));
    editor->vDeplacementSouris({{220, 190}});
    editor->vBoutonRelache({{220, 190}});
    EXPECT_EQ(cornerOf(element), (CPointF{100, 100}));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.Octets(), before);
}

/// A copy that the language makes of an element being typed into holds what was typed: that becomes a step first, so
/// that undoing the typing never leaves the copy with a text that its original did not have beside it.
TEST_F(InPlaceEditing, ACopyByTheLanguageComesAfterAStepOfWhatWasTyped) {
    auto& group = add<CDiagGroupe>(root, {400, 400, 100, 100});
    CDiagForme& other = shape({400, 100, 100, 50});
    CXError error;
    const STAppel call{nullptr, error};
    const std::pair<const char*, std::function<void()>> copies[] = {
        {"an assignment", [&] { other.vCopieDepuis(element, call); }},
        {"an insertion into a group", [&] { EXPECT_EQ(group.veInsere(0, element, call), EStatutVM::Succes); }},
    };
    for (const auto& [what, copy] : copies) {
        select({&element});
        start();
        host.plainEditor->type(u"New");
        copy();
        EXPECT_FALSE(host.plainEditor->press(kEscape));
        ASSERT_TRUE(editor->vbAnnule()) << what;
        EXPECT_EQ(text.texte, u"New") << what << ": the copy goes first";
        ASSERT_TRUE(editor->vbAnnule()) << what;
        EXPECT_EQ(text.texte, u"Old") << what;
    }
}

/// What is being typed is the last step already: it can be undone, and nothing is redone over it, which would take
/// it back unrecorded; the editing goes on.
TEST_F(InPlaceEditing, WhatIsTypedCanBeUndoneAndNothingRedoneOverIt) {
    ASSERT_TRUE(bSetXAvecAnnulation(element, 10));
    ASSERT_TRUE(editor->vbAnnule());
    start();
    host.takeLog();
    host.plainEditor->type(u"New");
    EXPECT_THAT(host.takeLog(), ElementsAre("undo 0")) << "told at the first keystroke";
    host.plainEditor->type(u"Newer");
    EXPECT_THAT(host.takeLog(), testing::IsEmpty()) << "once";
    host.plainEditor->type(u"New");
    EXPECT_TRUE(editor->vbPeutAnnuler());
    EXPECT_FALSE(editor->vbPeutRefaire());
    EXPECT_FALSE(editor->vbRefait());
    EXPECT_TRUE(host.plainEditor->isOpen);
    EXPECT_EQ(cornerOf(element).x, 100);
    host.plainEditor->type(u"Old");
    EXPECT_FALSE(editor->vbPeutAnnuler()) << "typed back";
    EXPECT_TRUE(editor->vbPeutRefaire());
    EXPECT_THAT(host.takeLog(), ElementsAre("undo 0")) << "told too";
    host.plainEditor->type(u"New");
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(text.texte, u"Old");
    EXPECT_EQ(cornerOf(element).x, 100);

    CDiagForme& other = shape({400, 100, 100, 50});
    // Inside a scope that holds a change already, which the host has heard of, typing and typing back change
    // neither what can be undone nor what redone: the host hears nothing more.
    start();
    host.takeLog();
    editor->vDebutModification();
    SetOpaciteAvecAnnulation(other, 40);
    EXPECT_THAT(host.takeLog(), ElementsAre("undo 0"));
    host.plainEditor->type(u"New");
    host.plainEditor->type(u"Old");
    EXPECT_TRUE(editor->vbPeutAnnuler());
    EXPECT_THAT(host.takeLog(), testing::IsEmpty());
    editor->vFinModification();
    EXPECT_EQ(undoAll(), 1);
}

/// The element holds what is being typed, which is a modification, and which a save writes: that much becomes a step
/// below the saved one, and the typing goes on from there.
TEST_F(InPlaceEditing, WhatIsTypedIsAModificationThatASaveMakesAStepOf) {
    start();
    host.plainEditor->type(u"New");
    EXPECT_TRUE(editor->vbEstModifie());
    host.plainEditor->type(u"Old");
    EXPECT_FALSE(editor->vbEstModifie()) << "typed back";
    host.plainEditor->type(u"New");
    editor->MarqueSauvegarde();
    EXPECT_TRUE(host.plainEditor->isOpen);
    EXPECT_FALSE(editor->vbEstModifie());
    host.plainEditor->type(u"Newer");
    EXPECT_FALSE(host.plainEditor->press(kEscape));
    EXPECT_TRUE(editor->vbEstModifie());
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_EQ(text.texte, u"New");
    EXPECT_FALSE(editor->vbEstModifie()) << "back to the saved text";
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_EQ(text.texte, u"Old");
    EXPECT_TRUE(editor->vbEstModifie());

    // A text that the host refuses goes back to one that the file does not hold.
    host.refused = {"modify"};
    start();
    host.plainEditor->type(u"Newest");
    editor->MarqueSauvegarde();
    EXPECT_FALSE(host.plainEditor->isOpen);
    EXPECT_EQ(text.texte, u"Old");
    EXPECT_TRUE(editor->vbEstModifie());
}

TEST_F(InPlaceEditing, AnElementThatNoLongerLetsItsTextBeEditedTakesItBack) {
    start();
    host.plainEditor->type(u"New");
    forbid(element, EAction::EditerTexte);
    host.takeLog();
    EXPECT_FALSE(host.plainEditor->press(kEscape));
    EXPECT_TRUE(!host.plainEditor->isOpen && textIsDrawn());
    EXPECT_EQ(text.texte, u"Old");
    EXPECT_FALSE(editor->vbPeutAnnuler());
    EXPECT_THAT(host.takeLog(), Contains("undo 0")) << "the step that the typing made is gone";

    // Typed after a change that an open scope holds, which stays the last step: the host hears nothing more.
    CDiagForme& second = shape({400, 100, 200, 100});
    editor->vDebutModification();
    SetOpaciteAvecAnnulation(element, 40);
    select({&second});
    start();
    host.plainEditor->type(u"New");
    forbid(second, EAction::EditerTexte);
    host.takeLog();
    EXPECT_FALSE(host.plainEditor->press(kEscape));
    EXPECT_TRUE(editor->vbPeutAnnuler());
    EXPECT_THAT(host.takeLog(), testing::Not(Contains("undo 0")));
    editor->vFinModification();
    EXPECT_EQ(undoAll(), 1);
}

TEST_F(InPlaceEditing, AStepThatTakesTheElementOutClosesTheEditorAndKeepsItsText) {
    // The language may take the edited element out of the diagram, put clones in its place or replace what it holds:
    // the editor must not go on typing into what has left, and what it has typed must be in a step before that.
    host::Call call;
    auto& group = add<CDiagGroupe>(root, {400, 300, 100, 100});
    CDiagForme& inner = add(group, {10, 10, 50, 50});
    inner.Texte().SetTexteBrut(u"Inner", {20, 10});
    const Ref<CDiagGroupe> other = Cree<CDiagGroupe>();
    add(*other, {0, 0, 20, 20});
    const struct {
        const char* what;
        CDiagForme* edited;
        std::vector<CDiagForme*> alsoSelected;
        std::function<void()> change;
    } cases[] = {
        {"removed from the diagram", &element, {}, [&] { root.veSupprime(0, call.frame()); }},
        {"removed from its group", &inner, {}, [&] { group.veSupprime(0, call.frame()); }},
        {"its group removed", &inner, {}, [&] { root.veSupprime(1, call.frame()); }},
        {"all removed", &element, {}, [&] { root.veSupprimeTout(call.frame()); }},
        {"its group replaced", &inner, {}, [&] { group.vCopieDepuis(*other, call.frame()); }},
        {"copied over", &element, {}, [&] { element.vCopieDepuis(*other->Enfants().front(), call.frame()); }},
        {"reset", &element, {}, [&] { element.vReinitialise(call.frame()); }},
        {"its text set", &element, {}, [&] { element.Texte().ModifieTexteBrut(u"Set"); }},
        {"its text copied over", &element, {}, [&] { element.Texte().vCopieDepuis(inner.Texte(), call.frame()); }},
        {"its text reset", &element, {}, [&] { element.Texte().vReinitialise(call.frame()); }},
        {"the selection's text set",
         &element,
         {},
         [&] { pclGetTexteCommun(selection)->ModifieTexteFormate("<b>Set</b>"); }},
        {"grouped", &element, {&group}, [&] { ASSERT_TRUE(GroupeElements(diagram)); }},
        {"its group ungrouped", &inner, {}, [&] { ASSERT_TRUE(bDegroupe(diagram, &group)); }},
    };
    for (const auto& c : cases) {
        const auto before = diagram.Octets();
        select({c.edited});
        start();
        host::PlainTextEditor& window = *host.plainEditor;
        window.type(u"New");
        for (CDiagForme* other : c.alsoSelected) selection.nAjouteElement(*other, EDemandeur::Programme);
        c.change();
        EXPECT_FALSE(window.isOpen) << c.what;
        const std::u16string typed = c.edited->Texte().Contenu().texte;
        window.type(u"Newer");
        window.press(kEscape);
        EXPECT_EQ(c.edited->Texte().Contenu().texte, typed) << c.what << ": nothing more is typed into it";
        const auto after = diagram.Octets();
        EXPECT_EQ(undoAll(), 2) << c.what;
        EXPECT_EQ(diagram.Octets(), before) << c.what;
        EXPECT_TRUE(textIsDrawn()) << c.what;
        while (editor->vbRefait()) {
        }
        EXPECT_EQ(diagram.Octets(), after) << c.what;
        undoAll();
    }
}

}  // namespace
}  // namespace zo::test
