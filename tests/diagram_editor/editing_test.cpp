// tests/diagram_editor/editing_test.cpp: selecting, inserting, duplicating, deleting, grouping and stacking.
#include "diagram/editor/arrangement.h"
#include "diagram/links/passage_point.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/library_collection.h"
#include "diagram/model/selection_properties.h"
#include "host/controls/diagram_clipboard.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "runtime/geometry/rectangles.h"
#include "runtime/text/encoding.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram/links/linked_shapes.h"
#include "tests/diagram_editor/fixture.h"

namespace zo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

// Drives the editor's commands on a diagram that starts with three shapes, `a`, `b` and `c`, which
// are children 0, 1 and 2 of the root. A test selects elements, calls the editor or the language's
// methods, then looks at the children, the selection, the host's log or the bytes of the whole
// diagram. `undoAll` undoes what the history holds and returns how many steps that took, so it
// checks how changes are grouped and also resets the diagram between rounds. The host can veto
// through `refused` or `script`, and `takeLog` and `takeInvalidArea` empty what they return.
class Editing : public EditorTest {
protected:
    CDiagForme &a = shape({40, 40, 100, 50}), &b = shape({300, 300, 100, 50}), &c = shape({500, 60, 100, 50});
};

TEST_F(Editing, SelectsAllThatPermitsItAndThatTheHostAccepts) {
    forbid(a, EAction::Selectionner);
    // What the program selected goes first, though the user may not select it.
    select({&a});
    ASSERT_THAT(selected(), ElementsAre(&a));
    // Of the three, `a` is ruled out by its own permission and `c` by the host's answer, which
    // leaves `b`. The old selection of `a` does not survive the command.
    host.script = [&](std::string_view, IElementVM* element) { return element != &c; };
    editor->vSelectionneTout();
    EXPECT_THAT(selected(), ElementsAre(&b));
}

// Only what the user adds is put to the host; one that it refuses leaves again, and the host is not told of that.
TEST_F(Editing, TheHostMayRefuseWhatTheUserAddsToTheSelection) {
    select({});
    host.refused = {"select"};
    selection.nAjouteElement(a, EDemandeur::Utilisateur);
    // The element is already in the selection when the host is asked: one change is logged before
    // the question, and another when the refused element leaves.
    EXPECT_THAT(host.takeLog(), ElementsAre("selection", "select", "selection"));
    EXPECT_THAT(selected(), IsEmpty());
    // The refusal is still in force here, but what the program adds is not put to the host.
    selection.nAjouteElement(a, EDemandeur::Programme);
    EXPECT_THAT(host.takeLog(), ElementsAre("selection"));
    EXPECT_THAT(selected(), ElementsAre(&a));

    // A list added at once is asked of element by element, and so only when the user added it.
    const ListeElements both{Ref(&a), Ref(&b)};
    select({});
    selection.AjouteElements(both, EDemandeur::Programme);
    EXPECT_THAT(host.takeLog(), ElementsAre("selection"));
    EXPECT_THAT(selected(), ElementsAre(&a, &b));
    select({});
    selection.AjouteElements(both, EDemandeur::Utilisateur);
    // The list goes in with one notification. Then each of the two elements is asked about and,
    // being refused, leaves with a notification of its own.
    EXPECT_THAT(host.takeLog(), ElementsAre("selection", "select", "selection", "select", "selection"));
    EXPECT_THAT(selected(), IsEmpty());
}

// An emptying that notifies is heard of as a change, and then as an emptying; a selection replaced repaints the view.
TEST_F(Editing, TheHostHearsOfAnEmptiedOrReplacedSelection) {
    select({&a, &b});
    host.takeInvalidArea();
    selection.VideEtNotifieSelection();
    EXPECT_THAT(host.takeLog(), ElementsAre("selection", "selection"));
    selection.VideEtNotifieSelection();
    EXPECT_THAT(host.takeLog(), IsEmpty()) << "nothing to empty";

    // Drops the area left by the emptying, so that the one read below comes from the replacement
    // alone.
    host.takeInvalidArea();
    selection.SignaleSelectionRemplacee();
    EXPECT_THAT(host.takeLog(), ElementsAre("selection"));
    EXPECT_EQ(host.takeInvalidArea(), (CXRect{0, 0, 800, 600}));
}

// The selection can move when one element can and may; nothing selected moves nothing.
TEST_F(Editing, ASelectionMovesWhenOneOfItsElementsMay) {
    forbid(a, EAction::Deplacer);
    select({});
    EXPECT_FALSE(selection.bSelectionDeplacable());
    select({&a});
    EXPECT_FALSE(selection.bSelectionDeplacable());
    select({&a, &b});
    EXPECT_TRUE(selection.bSelectionDeplacable());
    // A link that its ends hold moves with them, not on its own.
    CDiagLien& held = join(root, b, a);
    // `a` may not move, so the answers below depend on the link alone.
    select({&held, &a});
    EXPECT_FALSE(selection.bSelectionDeplacable());
    held.Debut().SetPointDAttache(nullptr, EEffetAttache::Recalcule);
    EXPECT_FALSE(selection.bSelectionDeplacable()) << "one end still holds it";
    held.Fin().SetPointDAttache(nullptr, EEffetAttache::Recalcule);
    EXPECT_TRUE(selection.bSelectionDeplacable());
}

// The host hears that the selection has changed once it has: what it reads then is what stays selected. The view
// repaints where the element that left showed its handles and its frame.
TEST_F(Editing, TheHostFindsTheSelectionAsItHasChanged) {
    std::vector<std::vector<CDiagForme*>> seen;
    // Records the selection as a listener would read it during each notification, not only what is
    // left at the end.
    host.onSelection = [&] { seen.push_back(selected()); };
    CXError error;
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"one taken out", [&] { selection.RetireElementSelection(b, EDemandeur::Utilisateur); }},
        {"one taken out by a click",
         [&] {
             // The point is the middle of `b`, which spans 300 to 400 by 300 to 350. With the
             // modifier the click takes out the one element and keeps the others.
             host.click({.point = {350, 325}, .premierModificateur = true});
         }},
        {"emptied", [&] { selection.VideSelection(); }},
        {"all taken alone", [&] { selection.SelectionneSeul(a, EDemandeur::Programme); }},
        // These take it out of the diagram.
        {"one deleted by the language",
         [&] {
             // Position 1 among the root's children is `b`.
             EXPECT_EQ(root.veSupprime(1, {nullptr, error}), EStatutVM::Succes);
         }},
        {"a new diagram", [&] { editor->vNouveauDiagramme(); }},
    };
    for (const auto& [change, make] : changes) {
        select({&a, &b, &c});
        // Must be read before the change: afterwards `b` may be out of the diagram, and its place
        // on the screen could no longer be worked out from it.
        const CXRect marked = editor->Vue().RectangleDiagrammeVersEcran(b.GetRectangleAbsolu(EModeBoite::Dessin));
        host.takeInvalidArea();
        seen.clear();
        make();
        ASSERT_FALSE(seen.empty()) << change;
        EXPECT_EQ(seen.back(), selected()) << change;
        // Each notification counts, not just the last: a listener that reads the selection halfway
        // must not find `b` still there.
        for (const auto& heard : seen) EXPECT_THAT(heard, Not(Contains(&b))) << change;
        const std::optional<CXRect> repainted = host.takeInvalidArea();
        ASSERT_TRUE(repainted) << change;
        // The repainted area may be larger than the frame of `b`, but must cover it whole, or
        // parts of the old handles would stay on the screen.
        EXPECT_TRUE(bContientRectangle(EnReels(*repainted), EnReels(marked))) << change;
    }
}

TEST_F(Editing, TheLanguageSelectsOnlyWhatTheDiagramHolds) {
    const Ref<CEditeurDiagramme> other = Cree<CEditeurDiagramme>();
    CDiagForme& foreign = add(other->Diagramme().Racine(), {0, 0, 10, 10});
    const auto source = Cree<CDiagSelection>();
    // Of this diagram, of another, and of none. The language selects what the user may not, and asks the host nothing.
    forbid(b, EAction::Selectionner);
    source->CopieSelection({Ref(&b), Ref(&foreign), Cree<CDiagRectangle>()});
    host.takeLog();
    selection.AffecteSelection(*source);
    EXPECT_THAT(selected(), ElementsAre(&b));
    EXPECT_THAT(host.takeLog(), Not(Contains("select")));
    // Moves whatever was taken over, to show that the foreign shape is not reached through this
    // editor.
    editor->vDeplaceSelection(1, 2);
    EXPECT_EQ(cornerOf(foreign), (CPointF{0, 0})) << "another diagram changes outside its own history";

    other->Selection().nAjouteElement(foreign, EDemandeur::Programme);
    selection.AffecteSelection(other->Selection());
    // A source with nothing of this diagram still replaces the selection, so `b` leaves it and
    // nothing takes its place.
    EXPECT_THAT(selected(), IsEmpty());
}

// The language's selection still stands for this editor, but its elements have moved to another diagram since.
TEST_F(Editing, AChangeThroughASelectionIsAStepOfTheDiagramThatHoldsItsElements) {
    host::Call call;
    const Ref<CEditeurDiagramme> other = Cree<CEditeurDiagramme>();
    const RecordingDiagramHost otherHost{other};
    CDiagGroupe& there = other->Diagramme().Racine();
    add(there, {0, 0, 10, 10});
    select({&a, &b});
    const auto language = Cree<CDiagSelection>();
    language->AffecteSelection(selection);
    for (CDiagForme* moved : {&a, &b}) {
        // Keeps the shape alive between its removal from one group and its addition to the other,
        // when no diagram holds it.
        const Ref<CDiagForme> held(moved);
        // Position 0 serves both rounds: once `a` is gone, `b` is the first child.
        ASSERT_EQ(root.veSupprime(0, call.frame()), EStatutVM::Succes);
        uint32_t position = 0;
        ASSERT_EQ(there.veAjoute(*moved, position, call.frame()), EStatutVM::Succes);
    }
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"opacity", [&] { SetOpaciteSelection(*language, 50); }},
        {"stacking order", [&] { ChangeOrdre(*language, 0); }},
    };
    for (const auto& [what, change] : cases) {
        const auto before = other->Diagramme().Octets();
        change();
        const auto after = other->Diagramme().Octets();
        EXPECT_NE(after, before) << what;
        // The undo is asked of the other editor, whose diagram holds the shapes now. If the step
        // had gone to the history of the editor that the selection came from, this would fail.
        ASSERT_TRUE(other->vbAnnule()) << what;
        EXPECT_EQ(other->Diagramme().Octets(), before) << what;
        ASSERT_TRUE(other->vbRefait()) << what;
        EXPECT_EQ(other->Diagramme().Octets(), after) << what;
    }
}

// What stands for the selected links passes their changes on to them and changes only itself, outside every history:
// in a diagram it would be a link of that diagram whose undo gives back none of its changes.
TEST_F(Editing, TheLinkThatStandsForASelectionJoinsNoDiagramThoughACopyOfItDoes) {
    host::Call call;
    CDiagForme& link = add<CDiagLien>(root, {0, 0, 100, 100});
    const auto language = Cree<CDiagSelection>();
    language->AffecteSelection(selection);
    // Added after the assignment, so the language's selection keeps its tie to this editor and
    // holds the link as its only element.
    language->nAjouteElement(link, EDemandeur::Programme);
    const Ref<CDiagLien> common = pclGetLienCommun(*language);
    const auto group = Cree<CDiagGroupe>();
    uint32_t position = 0;
    for (CDiagGroupe* into : {group.get(), &root})
        EXPECT_EQ(into->veAjoute(*common, position, call.frame()), EStatutVM::Refuse) << (into == &root);
    // Three shapes and the link: neither refusal left anything behind.
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(group->Enfants().empty());

    // Where `veAjoute` would take the object itself, `veInsere` puts in a copy, so it succeeds on
    // the same link. At position 0 the copy is the root's first child.
    ASSERT_EQ(root.veInsere(0, *common, call.frame()), EStatutVM::Succes);
    auto& copy = dynamic_cast<CDiagLien&>(*root.Enfants().front());
    const auto before = diagram.Octets();
    copy.Fin().ModifieStyle(EStyleExtremite::Rond);
    EXPECT_EQ(copy.Fin().eGetStyle(), EStyleExtremite::Rond);
    // The copy is an ordinary link of the diagram, so its change is a step that the undo can take
    // back.
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_EQ(diagram.Octets(), before);
}

// Where the selected links differ, what stands for them holds a mixed value, which stands for no value of its own: a
// copy of it takes a new link's own there, and what the links share.
TEST_F(Editing, ACopyOfTheLinkThatStandsForLinksThatDifferTakesNoMixedValue) {
    host::Call call;
    auto& straight = add<CDiagLien>(root, {0, 0, 100, 100});
    auto& round = add<CDiagLien>(root, {0, 200, 100, 100});
    straight.SetModeRoutage(EModeRoutage::Droit);
    // The two links share the style of their start, and differ in their routing and in the style
    // of their end.
    for (CDiagLien* link : {&straight, &round}) link->Debut().SetStyle(EStyleExtremite::Losange);
    round.Fin().SetStyle(EStyleExtremite::Rond);
    const auto language = Cree<CDiagSelection>();
    language->AffecteSelection(selection);
    language->AjouteElements({Ref(&straight), Ref(&round)}, EDemandeur::Programme);
    const Ref<CDiagLien> common = pclGetLienCommun(*language);
    ASSERT_EQ(common->eGetModeRoutage(), EModeRoutage::Mixte);

    ASSERT_EQ(root.veInsere(0, *common, call.frame()), EStatutVM::Succes);
    // A link fresh from its constructor gives the expected values, so the test holds even if those
    // defaults change.
    const CDiagLien fresh;
    const auto& copy = dynamic_cast<const CDiagLien&>(*root.Enfants().front());
    EXPECT_EQ(copy.eGetModeRoutage(), fresh.eGetModeRoutage());
    EXPECT_EQ(copy.Fin().eGetStyle(), fresh.Fin().eGetStyle());
    EXPECT_EQ(copy.Debut().eGetStyle(), EStyleExtremite::Losange);
}

TEST_F(Editing, ArrowKeysMoveTheSelectionOrElseScroll) {
    editor->vDeplaceSelection(1, 0);
    // With nothing selected, one step to the right scrolls the view by 50 units.
    EXPECT_EQ(editor->vGetOrigineDefilement(), (CPointF{50, 0}));
    select({&a, &b, &c});
    editor->vDeplaceSelection(1, 2);
    editor->vRedimensionneSelection(10, 20);
    EXPECT_EQ(a.vGetRectangle(), (CRectF{41, 42, 110, 70}));
    // The move is one step for the whole selection, the resize one for each of the three shapes.
    // The scrolling before them left none.
    EXPECT_EQ(undoAll(), 1 + 3);
}

TEST_F(Editing, KeysThatChangeNothingMakeNoStep) {
    CDiagLien& link = join(root, a, b);
    select({&a, &link});
    const auto before = diagram.Octets();
    editor->vDeplaceSelection(0, 0);
    editor->vRedimensionneSelection(0, 0);
    editor->vRedimensionneSelection(10, 0);
    EXPECT_EQ(a.vGetRectangle(), (CRectF{40, 40, 110, 50}));
    EXPECT_EQ(undoAll(), 1) << "the shape's resize, and not the link's, which its ends hold";
    EXPECT_EQ(diagram.Octets(), before);

    select({&link});
    editor->vSupprimePointsDePassage();
    EXPECT_FALSE(editor->vbPeutAnnuler()) << "a link without passage points";
}

TEST_F(Editing, KeysShrinkNoFurtherThanTheLeastSizeAndTakeOnlyFiniteSteps) {
    select({&a, &b});
    // Set directly, which leaves no step: the count below is of the two resizes alone.
    b.SetRectangle({300, 300, 0.5, 50});
    editor->vRedimensionneSelection(-200, -49.5);
    // The width would be 100 - 200 = -100 and the height 50 - 49.5 = 0.5; both stop at the least
    // size, 1.
    EXPECT_EQ(a.vGetRectangle(), (CRectF{40, 40, 1, 1}));
    EXPECT_EQ(b.vGetRectangle(), (CRectF{300, 300, 0.5, 1})) << "a width already below the least size stays";
    EXPECT_EQ(undoAll(), 2);

    join(root, a, b);
    // Gives `vDupliqueEtRelie` a link to imitate. Without one it would do nothing anyway, and the
    // loop below would prove nothing about its steps.
    editor->SetModeleLien(last());
    select({&a, &b});
    const auto before = diagram.Octets();
    const CPointF origin = editor->vGetOrigineDefilement();
    for (const double none : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
        editor->vDupliqueEtRelie(none, 0);
        editor->vDupliqueEtRelie(0, none);
        editor->vRedimensionneSelection(none, 10);
        editor->vRedimensionneSelection(10, none);
        editor->vDeplaceSelection(none, 1);
        editor->vDeplaceSelection(1, none);
    }
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_FALSE(editor->vbPeutAnnuler());
    // An empty selection sends the same key to the scrolling, which must refuse the value as well.
    select({});
    editor->vDeplaceSelection(std::numeric_limits<double>::quiet_NaN(), 1);
    EXPECT_EQ(editor->vGetOrigineDefilement(), origin) << "nor does the view scroll";
}

TEST_F(Editing, TurnsOnlyASelectionOfOneAngle) {
    select({&a});
    editor->vPivoteSelection();
    select({&a, &b});
    editor->vPivoteSelection();
    // The first call turned `a` alone by 90. The second found angles of 90 and 0 and left both as
    // they were.
    EXPECT_THAT(std::pair(a.vdGetRotation(), b.vdGetRotation()), Pair(90, 0));
}

TEST_F(Editing, ReadOnlyChangesNothing) {
    join(root, a, b);
    // With a model link in place, only the read-only state can keep `vDupliqueEtRelie` from
    // working.
    editor->SetModeleLien(last());
    select({&a});
    const auto before = diagram.Octets();
    host.readOnly = true;
    editor->vSupprimeSelection(true);
    editor->vDupliqueSelection();
    editor->vDupliqueEtRelie(1, 0);
    editor->vDeplaceSelection(1, 0);
    editor->vRedimensionneSelection(1, 1);
    editor->vSelectionneTout();
    EXPECT_EQ(diagram.Octets(), before);
    // Selecting everything is refused too, so the selection is still the one made before.
    EXPECT_THAT(selected(), ElementsAre(&a));

    EXPECT_TRUE(editor->bInsereElement(Cree<CDiagOvale>(), true)) << "the language may still add";
    // From level 2 on, the host's remembered style has the say on insertions.
    const struct {
        uint32_t level;
        bool remembersStyle, inserts;
    } insertions[] = {{1, true, true}, {2, false, true}, {2, true, false}, {3, true, false}};
    // The editor stays read-only throughout, so the table shows that these insertions depend on
    // the level and the remembered style instead.
    for (const auto& c : insertions) {
        host.restrictionLevel = c.level;
        host.remembersStyle = c.remembersStyle;
        EXPECT_EQ(editor->bInsereElement(Cree<CDiagOvale>(), true), c.inserts) << c.level << c.remembersStyle;
    }
}

TEST_F(Editing, PlacesNewElementsInTheMiddleOfTheViewOrOfTheLastPage) {
    // The view's middle is (400, 300), and a new shape of 100 by 100 centred there has its corner
    // at (350, 250). The second finds that place taken and steps by 20.
    for (const CPointF expected : {CPointF{350, 250}, {370, 270}}) {
        editor->bInsereElement(Cree<CDiagOvale>(), true);
        EXPECT_EQ(cornerOf(last()), expected);
        EXPECT_THAT(selected(), ElementsAre(&last()));
        EXPECT_EQ(host.log.back(), "insert");
    }
    editor->vSetOrigineDefilement({2000, 0}, true);
    editor->bInsereElement(Cree<CDiagOvale>(), true);
    // The view has been scrolled beyond the page, so the middle of the page counts: 346.85 is half
    // the shape's width, 50, left of 396.85.
    EXPECT_NEAR(cornerOf(last()).x, 346.85, 0.01);
}

TEST_F(Editing, PlainNewElementsTakeTheRememberedStyleWithoutItsRotation) {
    host.remembersStyle = true;
    a.SetRotation(30);
    // Setting a colour makes the style of `a` the remembered one, with its rotation of 30 along.
    // The new shape must take the colour and stay at 0.
    a.Bordure().SetCouleur(0x0000FF);
    editor->bInsereElement(Cree<CDiagOvale>(), true);
    EXPECT_THAT(std::pair(last().Bordure().trait.couleur, last().vdGetRotation()), Pair(0x0000FF, 0));

    const auto styled = Cree<CDiagOvale>();
    // A shape that comes with a fill of its own is not plain, so the remembered style must not
    // paint over it.
    styled->Fond().couleur = 0x00FF00;
    editor->bInsereElement(styled, true);
    EXPECT_EQ(styled->Fond().couleur, 0x00FF00);

    // The style remembered is the last one set: a fill or a border taken away once does not stay away for good.
    a.Fond().SetCouleur(kCouleurTransparente);
    a.Bordure().SetCouleur(kCouleurTransparente);
    editor->bInsereElement(Cree<CDiagOvale>(), true);
    EXPECT_THAT(std::pair(last().Bordure().trait.couleur, last().Fond().couleur),
                Pair(kCouleurTransparente, kCouleurTransparente));
    b.Fond().SetCouleur(0xFF0000);
    b.Bordure().SetCouleur(0x00FFFF);
    editor->bInsereElement(Cree<CDiagOvale>(), true);
    EXPECT_THAT(std::pair(last().Bordure().trait.couleur, last().Fond().couleur), Pair(0x00FFFF, 0xFF0000));
}

TEST_F(Editing, TheLinkAddedLastIsTheModelOfNewOnes) {
    // The second round shows that a later link replaces the model, not that the first one stays.
    for (int round = 0; round < 2; ++round) {
        const auto link = Cree<CDiagLien>();
        diagram.AjouteElementDiagramme(link);
        EXPECT_EQ(editor->Edition().pclGetModeleLien(), link.get()) << round;
    }
    diagram.AjouteElementDiagramme(Cree<CDiagOvale>());
    // The oval is now the last child, so the link added last is the one before it. Adding a shape
    // leaves the model alone.
    EXPECT_EQ(editor->Edition().pclGetModeleLien(), root.Enfants().end()[-2]->vpclCommeLien());
}

TEST_F(Editing, ANewLinkJoinsTheSelectedShapesInTurn) {
    select({&a, &b, &c});
    const auto before = diagram.Octets();
    // One link goes in by hand, but three selected shapes make two pairs, `a` to `b` and `b` to
    // `c`, so a second link is made for the other pair.
    editor->bInsereElement(Cree<CDiagLien>(), true);
    // The redo at the end of the first round must bring back both links with their ends attached,
    // which the second round checks with the same lines.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(count(), 5);
        EXPECT_THAT(endsOf(*root.Enfants()[3]), Pair(&a, &b));
        EXPECT_THAT(endsOf(*root.Enfants()[4]), Pair(&b, &c));
        for (CDiagForme* shape : {&a, &b, &c}) EXPECT_EQ(linksOf(*shape), shape == &b ? 2u : 1u);
        // Both links belong to a single step, so one undo takes them away together.
        EXPECT_EQ(undoAll(), 1);
        EXPECT_EQ(diagram.Octets(), before) << "the shapes keep no point of the links";
        b.PourChaqueLienAttache([](CDiagLien&, EBoutLien) { FAIL() << "a removed link still hangs on"; });
        editor->vbRefait();
    }
}

TEST_F(Editing, ANewLinkJoinsNoPairThatHoldsALink) {
    CDiagLien& link = join(root, a, c);
    select({&a, &link, &b, &c});
    // Neighbours in the selection form the pairs: `a` with the link, the link with `b`, `b` with
    // `c`. The first two hold a link, so only the last pair gets a new one.
    editor->bInsereElement(Cree<CDiagLien>(), true);
    ASSERT_EQ(count(), 5);
    EXPECT_THAT(endsOf(last()), Pair(&b, &c));
    EXPECT_THAT(endsOf(link), Pair(&a, &c));
}

TEST_F(Editing, AVetoedInsertionLeavesNoStepAndUndoesNoOther) {
    // An earlier step that the vetoes must leave alone: taking back a refused insertion by undoing
    // blindly would undo the grid instead.
    diagram.SetGrille(20);
    host.refused = {"insert"};
    EXPECT_FALSE(editor->bInsereElement(Cree<CDiagOvale>(), true));
    select({&a});
    editor->vDupliqueSelection();
    // From here on the insertion and its withdrawal both happen inside an open scope, which must
    // end up empty and so leave no step when it closes.
    editor->vDebutModification();
    host.takeLog();
    EXPECT_FALSE(editor->bInsereElement(Cree<CDiagOvale>(), true));
    // The scope holds nothing again, which the host hears as it heard of the insertion.
    EXPECT_EQ(host.takeLog().back(), "undo 0");
    editor->vFinModification();

    EXPECT_EQ(count(), 3);
    EXPECT_EQ(diagram.dGetGrille(), 20);
    // What a veto takes back is not offered as a redo, or the user could bring back what the host
    // refused.
    EXPECT_FALSE(editor->vbPeutRefaire());
    EXPECT_EQ(undoAll(), 1);
}

/// A veto takes back the refused insertion only while it is the last change: beneath the host's own changes to the
/// shapes that a new link joins, their undo would give those shapes back the points of a link that is gone.
TEST_F(Editing, AVetoAfterChangesOfTheHostTakesBackNoneOfThem) {
    CDiagRectangle* joined = nullptr;
    const struct {
        const char* what;
        bool inAScope;
        std::function<void()> inTheVeto;
        bool linkStays;
    } cases[] = {
        {"a step of its own", false, [&] { joined->SetDiametreCoin(9); }, true},
        {"a change in its open scope", false,
         [&] {
             editor->vDebutModification();
             joined->SetDiametreCoin(9);
         },
         true},
        {"a change in the scope of the insertion", true, [&] { joined->SetDiametreCoin(9); }, true},
        {"the insertion undone", false, [&] { editor->vbAnnule(); }, false},
    };
    for (const auto& c : cases) {
        // Each round joins two new shapes, so that no link or anchor point of the round before can
        // affect the counts.
        joined = &dynamic_cast<CDiagRectangle&>(shape({700, 40, 50, 50}));
        select({joined, &shape({700, 200, 50, 50})});
        const auto before = diagram.Octets();
        const size_t children = count();
        host.script = [&](std::string_view question, IElementVM*) {
            if (question == "insert") c.inTheVeto();
            // Only the insertion is refused. Other questions, such as the one about selecting, are
            // still answered with yes.
            return question != "insert";
        };
        if (c.inAScope) editor->vDebutModification();
        // The answer is false in every case, even where the link stays in the diagram because
        // changes lie on top of it.
        EXPECT_FALSE(editor->bInsereElement(Cree<CDiagLien>(), true)) << c.what;
        host.script = nullptr;
        // Closes the scope that the veto or the line before the insertion opened. The first and
        // last rounds have none open.
        editor->vFinModification();
        // Where the host changed something after the insertion, the link remains. Where the host
        // undid the insertion itself, the link is gone and nothing more may be taken back.
        EXPECT_EQ(count(), children + (c.linkStays ? 1 : 0)) << c.what;
        // What the history holds leads back to where the insertion started.
        while (diagram.Octets() != before && editor->vbAnnule()) {
        }
        EXPECT_EQ(diagram.Octets(), before) << c.what;
        // With the history led back to the start, the shape must hold no point that belonged to
        // the link.
        EXPECT_EQ(joined->PointsDAttache().size(), 0u) << c.what;
    }
}

TEST_F(Editing, DuplicatesStepToAFreePlace) {
    // The same shape is duplicated twice: from (40, 40) the first copy goes to (60, 60), so the
    // second has to step on to (80, 80).
    for (const CPointF expected : {CPointF{60, 60}, {80, 80}}) {
        select({&a});
        editor->vDupliqueSelection();
        EXPECT_EQ(cornerOf(last()), expected);
        EXPECT_THAT(selected(), ElementsAre(&last()));
    }
    // At 1e300, adding 20 gives the same double again, so no number of steps would ever reach a
    // free place.
    select({&shape({1e300, 1e300, 10, 10})});
    editor->vDupliqueSelection();
    EXPECT_EQ(count(), 7) << "the search ends where a step no longer counts";
}

TEST_F(Editing, CopiesGetTheirOwnAnchorPointsOnceAndAtEveryDepth) {
    auto& group = add<CDiagGroupe>(root, {0, 400, 300, 100});
    CDiagForme& inner = add(group, {0, 0, 50, 50});
    join(group, inner, add(group, {200, 0, 50, 50}));
    // `b` is left out on purpose, so the copied link has one end among the copies and one outside
    // them.
    select({&group, &join(root, a, b), &a});
    editor->vDupliqueSelection();

    const std::vector<CDiagForme*> copies = selected();
    // Children keep their order in the copy: the inner shape, the second shape, then the link,
    // since `add` runs before `join` puts the link in.
    const ListeElements& children = copies[0]->vpclCommeGroupe()->Enfants();
    const int64_t id = children[0]->PointsDAttache()[0]->nGetIdentifiant();
    // A copied point that kept its identifier could not be told from the original's.
    EXPECT_NE(id, inner.PointsDAttache()[0]->nGetIdentifiant());
    editor->vbAnnule();
    editor->vbRefait();
    // The identifier was read before the undo. If the redo gave out new ones, the link and its
    // shape would no longer agree with it.
    EXPECT_EQ(children[2]->vpclCommeLien()->Debut().nGetIdentifiant(), id);
    // The end that was on `b` hangs on nothing: a copy does not attach itself to an original.
    EXPECT_THAT(endsOf(*copies[1]), Pair(copies[2], nullptr));
}

TEST_F(Editing, CopiesTellApartIdentifiersThatDifferAbove32Bits) {
    CDiagPointDAttache& from = a.pclAjoutePointDAttache({100, 50}, false);
    CDiagPointDAttache& to = b.pclAjoutePointDAttache({0, 50}, false);
    // The two identifiers differ by exactly 2 to the power 32, so their lower 32 bits are equal. A
    // table with 32-bit keys would take both points for one and attach both ends to the same copy.
    from.SetIdentifiant((int64_t{1} << 32) + to.nGetIdentifiant());
    CDiagLien& link = add<CDiagLien>(root, {0, 0, 100, 100});
    link.Debut().SetPointDAttache(&from, EEffetAttache::PrendIdentifiant);
    link.Fin().SetPointDAttache(&to, EEffetAttache::PrendIdentifiant);
    select({&link, &a, &b});
    editor->vDupliqueSelection();
    const std::vector<CDiagForme*> copies = selected();
    ASSERT_EQ(copies.size(), 3);
    EXPECT_THAT(endsOf(*copies[0]), Pair(copies[1], copies[2]));
}

TEST_F(Editing, DuplicateAndLinkMakesACopyOrJoinsTheNeighbour) {
    select({&a});
    editor->vDupliqueEtRelie(1, 0);
    EXPECT_EQ(count(), 3) << "no link to imitate";

    const auto library = Cree<CDiagBibliotheque>();
    add<CDiagLien>(library->Contenu(), {0, 0, 50, 50});
    // The library holds two links, and the later one, which has the colour 0xFF, is the model.
    CDiagLien& model = add<CDiagLien>(library->Contenu(), {0, 0, 50, 50});
    model.Bordure().trait.couleur = 0xFF;
    model.CreeCollectionPointsDePassage().Remplace(std::array<CPointF, 1>{{{25, 25}}});
    editor->Bibliotheques().AjouteBibliotheque(library);
    // The first library that holds a link gives the model: the later ones are not looked at.
    const auto later = Cree<CDiagBibliotheque>();
    add<CDiagLien>(later->Contenu(), {0, 0, 50, 50}).Bordure().trait.couleur = 0xFF00;
    editor->Bibliotheques().AjouteBibliotheque(later);
    editor->vDupliqueEtRelie(1, 0);
    ASSERT_EQ(count(), 5);
    CDiagForme& copy = *root.Enfants()[3];
    // The right side of `a` is at 140, and the copy starts 80 units further on, at 220.
    EXPECT_EQ(cornerOf(copy), (CPointF{220, 40}));
    EXPECT_THAT(endsOf(last()), Pair(&a, &copy));
    EXPECT_EQ(last().Bordure().trait.couleur, 0xFF);
    EXPECT_TRUE(last().vpclCommeLien()->PointsDePassage().empty()) << "the model's passage points stay behind";
    EXPECT_THAT(selected(), ElementsAre(&copy));

    // To the right of the copy stands `c`, at x 500. It is joined as it is, so only a link is
    // added and the count goes from 5 to 6.
    select({&copy});
    editor->vDupliqueEtRelie(1, 0);
    ASSERT_EQ(count(), 6);
    EXPECT_THAT(endsOf(last()), Pair(&copy, &c));
    // Each call is one step, the copy and its link together.
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(count(), 3);
    // The points made for the links must go with them, both on the shape that was copied and on
    // the neighbour.
    EXPECT_THAT(a.PointsDAttache(), IsEmpty());
    EXPECT_THAT(c.PointsDAttache(), IsEmpty());

    // A shape that overlaps the original is no neighbour, though it reaches where the copy goes.
    shape({130, 45, 100, 50});
    select({&a});
    editor->vDupliqueEtRelie(1, 0);
    ASSERT_EQ(count(), 6);
    // The root held four shapes before the call. The copy is child 4 and the new link child 5, so
    // the link goes to the copy and not to the shape in the way.
    EXPECT_THAT(endsOf(last()), Pair(&a, root.Enfants()[4].get()));
}

TEST_F(Editing, DeleteFreesOrTakesTheLinksAndUndoPutsAllBack) {
    CDiagLien& link = join(root, a, b);
    shape({0, 0, 5, 5});
    forbid(c, EAction::Supprimer);
    const auto before = diagram.Octets();
    for (const bool withLinks : {false, true}) {
        select({&c, &a});
        editor->vSupprimeSelection(withLinks);
        // Of five children, `c` may not be deleted. Without the links only `a` goes, which leaves
        // 4; with them the link goes too, which leaves 3.
        EXPECT_EQ(count(), withLinks ? 3 : 4);
        // A link that stays is let go only by the deleted shape and keeps its end on `b`. One that
        // is deleted leaves both.
        EXPECT_THAT(endsOf(link), Pair(nullptr, withLinks ? nullptr : &b));
        EXPECT_THAT(selected(), IsEmpty());

        editor->vbAnnule();
        EXPECT_EQ(diagram.Octets(), before);
        EXPECT_THAT(endsOf(link), Pair(&a, &b));
        // The undo also restores the selection as it was, in its order, including `c`, which had
        // been deselected without being deleted.
        EXPECT_THAT(selected(), ElementsAre(&c, &a));
    }
    host.refused = {"delete"};
    editor->vSupprimeSelection(true);
    EXPECT_EQ(count(), 5);
}

TEST_F(Editing, RemovesOnePassagePointOrAll) {
    CDiagLien& link = join(root, a, b);
    link.CreeCollectionPointsDePassage().Remplace(std::array<CPointF, 2>{{{200, 65}, {220, 200}}});
    link.RecalculeLien();
    select({&link});
    // Opening the menu on the first passage point fixes which point the next command removes.
    editor->vMenuContextuel({200, 65});
    editor->vSupprimePointDePassageSurvole();
    EXPECT_THAT(link.PositionsDePassage(), ElementsAre(CPointF{220, 200}));
    editor->vSupprimePointDePassageSurvole();
    EXPECT_THAT(link.PositionsDePassage(), ElementsAre(CPointF{220, 200})) << "the point under the menu is gone";
    // A second element in the selection is enough to make the command do nothing.
    select({&link, &a});
    editor->vSupprimePointsDePassage();
    EXPECT_THAT(link.PositionsDePassage(), ElementsAre(CPointF{220, 200})) << "only a link selected alone";
    select({&link});
    editor->vSupprimePointsDePassage();
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
    // One step for the single point and one for the rest. The calls that did nothing in between
    // left none.
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(link.PointsDePassage().size(), 2);
}

TEST_F(Editing, InsertsAPictureAtItsOwnSizeNoWiderThanMostOfTheView) {
    // The view is 800 units wide: a picture may take 640 of them.
    const struct {
        const char* what;
        CXSize view, pixels;
        CRectF box;
    } cases[] = {
        {"a small picture", {800, 600}, {64, 48}, {333, 44, 64, 48}},
        {"a wide one", {800, 600}, {1000, 500}, {333, 44, 640, 320}},
        {"a tall one, whose height is not held to the view", {800, 600}, {100, 1000}, {333, 44, 100, 1000}},
        {"a view of no width, which shrinks nothing", {0, 0}, {1000, 500}, {333, 44, 1000, 500}},
    };
    for (const auto& c : cases) {
        // The limit comes from the width of the view. For the wide picture the scale is 640 / 1000
        // = 0.64, so its height goes from 500 to 320. A width of 0 sets no limit.
        editor->vSetTailleVue(c.view);
        editor->vInsereImage(pngOf(c.pixels, 0xFF), {333, 44});
        ASSERT_EQ(count(), 4u) << c.what;
        EXPECT_EQ(last().vnGetType(), ETypeForme::Image) << c.what;
        EXPECT_EQ(last().vGetRectangle(), c.box) << c.what;
        // Besides counting the step, this removes the picture, so each round finds the three
        // shapes again.
        EXPECT_EQ(undoAll(), 1) << c.what;
    }
    editor->vInsereImage(std::vector<uint8_t>{1, 2, 3}, {10, 10});
    EXPECT_EQ(count(), 3u);
    EXPECT_EQ(host.errors.size(), 1u) << "bytes that are no picture are reported";
    EXPECT_FALSE(editor->vbPeutAnnuler());
}

TEST_F(Editing, WhatTheLanguageTakesOutLeavesTheSelectionWithAllThatItHolds) {
    host::Call call;
    auto& group = add<CDiagGroupe>(root, {400, 300, 100, 100});
    CDiagGroupe& inner = add<CDiagGroupe>(group, {10, 10, 50, 50});
    // Lies two groups deep, so that each change below removes one of its ancestors and never the
    // selected shape itself.
    CDiagForme& innermost = add(inner, {0, 0, 20, 20});
    const Ref<CDiagGroupe> other = Cree<CDiagGroupe>();
    add(*other, {0, 0, 20, 20});
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"its group removed", [&] { root.veSupprime(3, call.frame()); }},
        {"all removed from its group's group", [&] { group.veSupprimeTout(call.frame()); }},
        {"clones in the place of its group's children", [&] { group.vCopieDepuis(*other, call.frame()); }},
    };
    for (const auto& [what, change] : cases) {
        select({&a, &innermost});
        change();
        // `a` was selected beside it and must stay: only what left the diagram leaves the
        // selection.
        EXPECT_THAT(selected(), ElementsAre(&a)) << what;
        // Puts the group back with the same children, which the next round selects again.
        undoAll();
    }
}

TEST_F(Editing, GroupsClonesAndUngroupsThemInPlace) {
    CDiagLien& link = join(root, a, b);
    select({&a});
    // A single shape makes no group, is none that could be ungrouped, and the root itself cannot
    // be dissolved.
    EXPECT_FALSE(GroupeElements(diagram) || bDegroupe(diagram) || bDegroupe(diagram, &root));

    select({&link, &b, &a});
    ASSERT_TRUE(GroupeElements(diagram));
    editor->vbAnnule();
    // The undo brings back the originals themselves, not clones: the pointers are the same.
    EXPECT_THAT(root.EnfantsParIndex(), ElementsAre(&a, &b, &c, &link));
    EXPECT_THAT(selected(), ElementsAre(&link, &b, &a));
    editor->vbRefait();
    // The children follow the stacking order `a`, `b`, link, and not the order in which they were
    // selected.
    const ListeElements& children = last().vpclCommeGroupe()->Enfants();
    ASSERT_EQ(children.size(), 3);
    // The child holds its box relative to the group, so only its absolute box can be compared. The
    // original `b` is outside the diagram now but still has its old box.
    EXPECT_EQ(children[1]->GetRectangleAbsolu(), b.vGetRectangle());
    EXPECT_THAT(endsOf(*children[2]), Pair(children[0].get(), children[1].get()));

    ASSERT_TRUE(bDegroupe(diagram));
    const std::vector<CDiagForme*> freed = selected();
    ASSERT_EQ(freed.size(), 3);
    // Taken out of the group, the shape holds its place directly again, and it is the place it had
    // before the grouping.
    EXPECT_EQ(freed[1]->vGetRectangle(), b.vGetRectangle());
    EXPECT_THAT(endsOf(*freed[2]), Pair(freed[0], freed[1]));
}

// Shapes far enough apart would give their group a side that no number holds, and lose their places in it.
TEST_F(Editing, LeavesUngroupedWhatNoGroupCouldHold) {
    // The two are 3.4e308 apart, beyond the largest double of about 1.8e308, so the width of a
    // common box would be infinite.
    CDiagForme& left = shape({-1.7e308, 0, 10, 10});
    CDiagForme& right = shape({1.7e308, 0, 10, 10});
    select({&left, &right});
    EXPECT_FALSE(GroupeElements(diagram));
    EXPECT_EQ(count(), 5u);
    EXPECT_EQ(right.vGetRectangle(), (CRectF{1.7e308, 0, 10, 10}));
    EXPECT_EQ(undoAll(), 0);
}

TEST_F(Editing, Restacks) {
    CDiagForme& d = shape({0, 0, 5, 5});
    // The target is an index in the stacking order: `a` sent to 2 comes to lie at index 2. Several
    // elements keep their own order whichever was selected first, as `d` and `c` sent to 0 become
    // `c`, `d`. A target past the end, such as 4, means the top.
    const struct {
        ListeElements moved;
        int32_t target;
        std::vector<CDiagForme*> order;
    } cases[] = {
        {{Ref(&b)}, 2, {&a, &c, &b, &d}},          {{Ref(&c)}, 1, {&a, &c, &b, &d}},
        {{Ref(&d), Ref(&c)}, 0, {&c, &d, &a, &b}}, {{Ref(&a), Ref(&c)}, 4, {&b, &d, &a, &c}},
        {{Ref(&a)}, 2, {&b, &c, &a, &d}},          {{Ref(&a), Ref(&c)}, 1, {&b, &a, &d, &c}},
    };
    for (const auto& test : cases) {
        selection.CopieSelection(test.moved);
        ChangeOrdre(selection, test.target);
        EXPECT_EQ(root.EnfantsParIndex(), test.order) << &test - cases;
        EXPECT_EQ(undoAll(), 1);
        EXPECT_THAT(root.EnfantsParIndex(), ElementsAre(&a, &b, &c, &d));
    }

    forbid(b, EAction::ChangerOrdre);
    select({&b});
    ChangeOrdre(selection, 4);
    EXPECT_FALSE(editor->vbPeutAnnuler());
    select({&a});
    ChangeOrdre(selection, 4);
    // Leaves open where `a` ends up, since what matters is checked next: nothing is lost, and `a`
    // is still below `b`.
    EXPECT_THAT(root.EnfantsParIndex(), testing::UnorderedElementsAre(&a, &b, &c, &d));
    EXPECT_LT(a.nGetIndex(), b.nGetIndex()) << "a locked element is not passed";
}

// One step forward or backward moves each selected element by one, where a given place gathers them there.
TEST_F(Editing, RestacksEachSelectedElementByOneStep) {
    CDiagForme& d = shape({0, 0, 5, 5});
    CDiagForme& e = shape({0, 0, 5, 5});
    // `c` and `e`, at 2 and 4, sent to 1: that is one below `c`, so each goes back by one, to 1
    // and 3. `b` and `d`, at 1 and 3, sent to 3: that is two above `b`, so they gather instead, at
    // 2 and 3.
    const struct {
        ListeElements moved;
        int32_t target;
        std::vector<CDiagForme*> order;
    } cases[] = {
        {{Ref(&c), Ref(&e)}, 1, {&a, &c, &b, &e, &d}},
        {{Ref(&b), Ref(&d)}, 2, {&a, &c, &b, &e, &d}},
        {{Ref(&c), Ref(&e)}, 3, {&a, &b, &d, &c, &e}},
        {{Ref(&b), Ref(&d)}, 3, {&a, &c, &b, &d, &e}},
    };
    for (const auto& test : cases) {
        selection.CopieSelection(test.moved);
        ChangeOrdre(selection, test.target);
        EXPECT_EQ(root.EnfantsParIndex(), test.order) << &test - cases;
        EXPECT_EQ(undoAll(), 1);
    }
}

// The host hears true of a step that is one change of a selection's single element, one removal of passage points or
// one insertion that is not a library's drop, and false of every other step.
TEST_F(Editing, TheHostHearsOfEachKindOfStepWithItsOwnFlag) {
    host::Call call;
    host::DiagramClipboard clipboard;
    const auto text = EnOctets(u"Hello");
    // The clipboard is filled once; pasting does not empty it.
    clipboard.content[EFormatPressePapier::Texte].assign(text.begin(), text.end());
    CDiagLien& link = join(root, a, b);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a selection's setter on one element",
         [&] {
             select({&a});
             SetOpaciteSelection(selection, 30);
         }},
        {"a selection's border on one element",
         [&] {
             select({&a});
             pclGetBordureCommune(selection)->SetEpaisseur(3);
         }},
        {"the passage points go",
         [&] {
             link.CreeCollectionPointsDePassage().Insere(0, {250, 50});
             select({&link});
             editor->vSupprimePointsDePassage();
         }},
        {"a picture inserted",
         [&] {
             editor->vInsereImage(pngOf({8, 8}, 0xFF), {333, 44});
         }},
        {"a text pasted", [&] { editor->vColle(clipboard); }},
        {"an element that the language adds",
         [&] {
             uint32_t position = 0;
             ASSERT_EQ(root.veAjoute(*Cree<CDiagRectangle>(), position, call.frame()), EStatutVM::Succes);
         }},
    };
    for (const auto& [what, change] : changes) {
        // Drops what earlier rounds logged, so that the flag found below belongs to this change.
        host.takeLog();
        change();
        EXPECT_THAT(host.takeLog(), Contains("undo 1")) << what;
    }
    // The first of these also changes a single element, but through its own setter and not through
    // a selection, and so it carries the other flag.
    const std::pair<const char*, std::function<void()>> others[] = {
        {"an element's own setter", [&] { SetTexteLibreAvecAnnulation(a, u"x"); }},
        {"a selection's setter on two elements",
         [&] {
             select({&a, &b});
             SetOpaciteSelection(selection, 20);
         }},
        {"a duplicate",
         [&] {
             select({&c});
             editor->vDupliqueSelection();
         }},
        {"the grid", [&] { diagram.SetGrille(diagram.dGetGrille() + 1); }},
    };
    for (const auto& [what, change] : others) {
        host.takeLog();
        change();
        // Kept in a variable because taking the log empties it, and two checks read it.
        const std::vector<std::string> log = host.takeLog();
        EXPECT_THAT(log, Contains("undo 0")) << what;
        EXPECT_THAT(log, Not(Contains("undo 1"))) << what;
    }
}

/// A built-in library that the host cannot give in a readable form is left out, and the others still come.
TEST_F(EditorTest, ABuiltInLibraryThatCannotBeReadLeavesTheOthers) {
    auto& files = host::machine().application.files;
    // Three bytes that are no library, under the name by which the editor asks for one of its
    // built-in ones.
    files[u"KORVANQMT_02-Fleches.zvdiag"] = {1, 2, 3};
    editor->ChargeBibliothequesIntegrees(&host::machine());
    // The files belong to the host's machine and not to this fixture, so they are emptied before
    // any check, and later tests do not find them.
    files.clear();
    std::vector<std::string> names;
    for (const auto& library : editor->Bibliotheques().Bibliotheques()) names.push_back(sVersUTF8(library->sGetNom()));
    EXPECT_THAT(names, ElementsAre("General", "Computing", "Miscellaneous"));
}

}  // namespace
}  // namespace zo::test
