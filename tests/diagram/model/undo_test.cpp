// tests/diagram/model/undo_test.cpp: setters, scopes and snapshots, and the selection that changes many at once.
#include <random>
#include <span>

#include "diagram/commands/deletion.h"
#include "diagram/commands/geometry.h"
#include "diagram/commands/grouping.h"
#include "diagram/commands/link_drag.h"
#include "diagram/commands/stacking.h"
#include "diagram/commands/text_change.h"
#include "diagram/links/anchor_collection.h"
#include "diagram/links/language_collections.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/selection_properties.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram/links/linked_shapes.h"
#include "tests/diagram/model/model_support.h"

namespace zo::test {
namespace {

// Fixture for the undo tests, whose helpers compare the bytes of the whole diagram with the steps
// held by the recording editor. Steps that can be undone lie in `editor.done`, and those taken
// back wait in `editor.undone`. The size of `done` therefore tells how many steps are applied at
// the moment. The helpers rest on that: a list of states is indexed by it, and a write that must
// not count leaves it at zero.
class DiagramUndo : public DiagramTest {
protected:
    /// A setter given what its element already holds, and given something else.
    struct Setter {
        // Printed with a failed expectation, since the rows of a table share the same checking
        // lines and nothing else would tell which one failed.
        const char* name;
        // Run in this order with nothing restored between them, so `other` starts from what `same`
        // left. The tables fill both with lambdas that capture by reference, so a table must not
        // outlive the locals of its test.
        std::function<void()> same, other;
    };

    /// Each setter given what is held changes nothing and makes no step; given another value, it makes one.
    void expectAStepForANewValueOnly(std::span<const Setter> setters) {
        // The rows act one after the other on the same objects, and what `other` wrote stays for
        // the rows that follow. A row's `same` must therefore give what is held after the earlier
        // rows have run, which matters when two rows touch the same field.
        for (const Setter& setter : setters) {
            // Starting from an empty list makes the counts below absolute: 0 after `same`, 1 after
            // `other`. The diagram itself is not reset here.
            editor.done.clear();
            // The bytes are compared as well as the steps, because a write that changed the
            // diagram without recording anything would also leave `done` empty, and no undo could
            // then take it back.
            const Bytes before = diagram.Octets();
            setter.same();
            EXPECT_TRUE(editor.done.empty()) << setter.name;
            EXPECT_EQ(diagram.Octets(), before) << setter.name;
            setter.other();
            // Exactly one: a setter that recorded its change as two steps would fail here just as
            // one that recorded none, since the user would have to undo twice.
            EXPECT_EQ(editor.done.size(), 1u) << setter.name << ": a new value is still a step";
        }
    }

    /// The text of `element` edited as a command, then undone: the diagram is as it was before the edit.
    void expectATextEditUndoneExactly(CDiagForme& element, std::string_view what) {
        // Both the bytes and the old content have to be read ahead of the write below. The text is
        // changed directly first, and the command is then built from the element as it stands and
        // the content from before, so a later reading would take the edited text for the old one.
        const Bytes before = diagram.Octets();
        const STContenuTexte old = element.Texte().Contenu();
        element.Texte().SetTexteBrut(u"typed", {40, 12});
        editor.Portee().ExecuteCommande(Cree<CCommandeTexte>(element, old));
        editor.undo();
        // Compared with EXPECT_TRUE rather than EXPECT_EQ, so a failure prints `what` instead of
        // two long dumps of bytes.
        EXPECT_TRUE(diagram.Octets() == before) << what;
    }

    /// A diagram with one element of every kind, and no step done.
    void startOver() {
        // The list of steps is emptied before the elements are added, not after. Callers take the
        // bytes that follow as the state with zero steps done, so adding the elements has to
        // record nothing, or their first count would already be off.
        diagram.Vide();
        editor.done.clear();
        addEveryKind(diagram);
    }

    /// Undoes every step, then redoes them all, checking after each that the diagram's bytes are those of `states`:
    /// the state before the first step, then the state after each.
    void undoAllThenRedoAll(const std::vector<Bytes>& states, unsigned seed) {
        // Needs one more state than there are steps. With 14 steps done and 15 states, the first
        // undo leaves 13 steps applied and is compared with states[13]; the last leaves none and
        // is compared with states[0].
        while (!editor.done.empty()) {
            editor.undo();
            // A failed ASSERT returns from this helper alone and the test would go on. That is why
            // callers wrap the call in ASSERT_NO_FATAL_FAILURE. The seed in the message tells
            // which run of a random test to replay.
            ASSERT_TRUE(diagram.Octets() == states[editor.done.size()]) << seed << " undo " << editor.done.size();
        }
        // Starts with nothing applied, so the first redo brings the count to 1 and is compared
        // with states[1]. Going all the way down first means that a step is redone on objects that
        // the undos of the steps around it have rebuilt, not just on those it last saw.
        while (!editor.undone.empty()) {
            editor.redo();
            ASSERT_TRUE(diagram.Octets() == states[editor.done.size()]) << seed << " redo " << editor.done.size();
        }
    }
};

/// The ends and the boxes of the links, computed anew when asked.
std::vector<double> linkGeometry(CDiagramme& diagram, bool recompute) {
    // Eight numbers for each link, in the order in which the elements are visited. Two diagrams
    // can thus be compared number by number as long as their elements come in the same order; a
    // link missing from one of them shows as a difference in length.
    std::vector<double> geometry;
    diagram.Racine().PourChaqueElement([&](CDiagForme& element) {
        CDiagLien* link = element.vpclCommeLien();
        if (!link) return;
        // This writes to the link. The test that uses it recomputes the reloaded copy and reads
        // the live diagram as it stands, so that a link which a command left out of date is seen
        // and not quietly put right by the check itself.
        if (recompute) link->RecalculeLien();
        const CPointF start = link->Debut().GetPosition(), finish = link->Fin().GetPosition();
        const CRectF box = link->BoiteStockee();
        geometry.insert(geometry.end(), {start.x, start.y, finish.x, finish.y, box.x, box.y, box.largeur, box.hauteur});
    });
    return geometry;
}

// Random single edits over the elements of a full diagram, until 14 of them have been recorded,
// for 40 seeds. After that the whole history is played back and forth. The generator is seeded by
// the loop variable alone, so a seed printed by a failure names the run to repeat.
TEST_F(DiagramUndo, MixedEditsAreUndoneAndRedoneToTheByte) {
    for (unsigned seed = 0; seed < 40; ++seed) {
        startOver();
        std::mt19937 random(seed);
        // Gives 0 to `limit` - 1. The limit must be above 0, as the draw is a remainder.
        const auto below = [&](size_t limit) { return static_cast<uint32_t>(random() % limit); };

        std::vector<Bytes> states{diagram.Octets()};
        // Counts recorded steps, not draws. A draw that changes nothing leaves the number of
        // states as it is and the loop draws again, so the number of rounds differs from seed to
        // seed.
        while (states.size() < 15) {
            // Gathered anew in each round: the previous edit may have inserted, moved or deleted
            // elements, and pointers kept from before it could name elements that are gone.
            std::vector<CDiagForme*> all;
            root.PourChaqueElement([&](CDiagForme& element) { all.push_back(&element); });
            // The visit begins with the root, so the draw starts at 1: with 6 elements listed, 1 +
            // below(5) gives 1 to 5. The root has no parent, and the next line dereferences one.
            CDiagForme& element = *all[1 + below(all.size() - 1)];
            CDiagGroupe& parent = *element.pclGetParent();
            const auto siblings = parent.Enfants().size();
            // Null for an element that is not a link. The two edits that need a link then do
            // nothing, and the round simply records no step.
            CDiagLien* const link = element.vpclCommeLien();
            // The lambdas capture the element, parent and link of this round by reference, so the
            // table is rebuilt each time. Some draws are meant to change nothing: a child may be
            // moved to where it is, and the index to delete goes beyond the list. With 5 siblings,
            // below(9) gives 0 to 8, and 5 to 8 name no child.
            const std::function<void()> edits[] = {
                [&] { bSetXAvecAnnulation(element, below(500)); },
                [&] { bSetHauteurAvecAnnulation(element, below(200)); },
                [&] { bSetRotationAvecAnnulation(element, below(360)); },
                [&] { SetOpaciteAvecAnnulation(element, below(100)); },
                [&] { element.Bordure().SetEpaisseur(below(9)); },
                [&] { element.Fond().SetCouleur(below(1000)); },
                [&] { element.Texte().ModifieTexteBrut(u"some words"); },
                [&] { link ? link->ModifieModeRoutage(EModeRoutage(below(2))) : void(); },
                [&] { link ? link->Fin().ModifieModeAttache(EModeAttache(below(4))) : void(); },
                [&] { parent.veDeplace(below(siblings), below(siblings)); },
                [&] { parent.veInsere(below(siblings), element, call.frame()); },
                [&] { parent.veSupprime(below(siblings + 4), call.frame()); },
            };
            const size_t which = below(std::size(edits));
            edits[which]();
            // Before the edit there was one step fewer than there are states. At most one may have
            // been added, so the two sizes can at the most be equal; an edit recorded in two parts
            // would pass that.
            ASSERT_LE(editor.done.size(), states.size()) << which;
            // A state is kept only for an edit that made a step. An edit that changed the diagram
            // without one would not be noticed here, but its change would be part of the next
            // state, and undoing back to the state before it would then give other bytes.
            if (editor.done.size() == states.size()) states.push_back(diagram.Octets());
        }
        ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, seed));
    }
}

// The same play back and forth for commands that act on several elements or on links: grouping,
// ungrouping, deleting, moving, resizing, turning, hanging an end, adding a passage point and
// changing the order. After each recorded step the file is also loaded into a second diagram, so a
// command that leaves a link different from what a computation gives is caught at that step and
// not at its undo.
TEST_F(DiagramUndo, CommandsOnGroupedAndLinkedShapesAreUndoneAndRedoneToTheByte) {
    for (unsigned seed = 0; seed < 60; ++seed) {
        startOver();
        std::mt19937 random(seed);
        const auto below = [&](size_t limit) { return static_cast<uint32_t>(random() % limit); };
        const auto run = [&](Ref<CCommandeDiagramme> command) { editor.Portee().ExecuteCommande(std::move(command)); };

        std::vector<Bytes> states{diagram.Octets()};
        while (states.size() < 12) {
            std::vector<CDiagForme*> all;
            root.PourChaqueElement([&](CDiagForme& element) { all.push_back(&element); });
            // Leaving the loop here also keeps the draws below from calling below(0), a remainder
            // by zero. The steps recorded so far are still undone and redone after the loop.
            if (all.size() == 1) break;  // All deleted.
            CDiagForme& element = *all[1 + below(all.size() - 1)];
            // Drawn on its own, so it may be the same element as the one above, or an element
            // inside it or around it.
            CDiagForme& other = *all[1 + below(all.size() - 1)];
            CDiagLien* const link = element.vpclCommeLien();
            // Each direct child of the root is taken with one chance in two, in the root's own
            // order. The list may be empty, and the edits that cannot work on an empty list test
            // for it.
            ListeElements some;
            for (const auto& top : root.Enfants())
                if (below(2)) some.push_back(top);
            editor.selection->CopieSelection(some);
            const std::function<void()> edits[] = {
                [&] { some.size() > 1 ? run(Cree<CCommandeGroupe>(diagram, some)) : void(); },
                [&] {
                    // Null unless the drawn element is a group. Only a group directly under the
                    // root is taken apart here; one nested in another group leaves the round
                    // without a step.
                    auto* group = dynamic_cast<CDiagGroupe*>(&element);
                    if (group && group->pclGetParent() == &root) run(Cree<CCommandeDegroupe>(diagram, *group));
                },
                [&] { run(Cree<CCommandeSuppression>(diagram, some, below(2))); },
                [&] { run(Cree<CCommandeDeplacement>(editor, some, below(50), below(50))); },
                [&] {
                    run(Cree<CCommandeRedimension>(editor, element, CRectF{1, 2, double(below(30)), 4}));
                },
                [&] { run(Cree<CCommandeRotation>(editor, element, below(360))); },
                [&] {
                    // An end is hung on a shape, not on another link, and on one that has a
                    // parent. Without a link to work on, the round does nothing.
                    if (!link || other.bEstLien() || !other.pclGetParent()) return;
                    CDiagExtremite& end = below(2) ? link->Debut() : link->Fin();
                    // The position is a percentage of the shape's box: x is 0, 50 or 100, and y is
                    // 0, 25, 50, 75 or 100. The anchor is made before the command that uses it,
                    // which names it by its identifier.
                    CDiagPointDAttache& anchor = other.pclAjoutePointDAttache({below(3) * 50.0, below(5) * 25.0}, true);
                    const auto command =
                        Cree<CCommandeDeplaceExtremite>(diagram, end, STPositionAttache{{}, anchor.nGetIdentifiant()});
                    // Done before the command is run, and only for an anchor that says it is
                    // temporary. The command is then what keeps the point, and what its undo and
                    // redo have to account for.
                    if (anchor.bEstTemporaire()) command->GardePointDAttache(anchor);
                    run(command);
                },
                [&] {
                    if (!link) return;
                    const CPointF at{double(below(300)), double(below(300))};
                    run(Cree<CCommandePointsDePassage>(
                        *link, std::vector<STChangementPassage>{{{at, kSansPointDePassage}, {at, 0}}}));
                },
                [&] { SetOpaciteSelection(*editor.selection, below(100)); },
                [&] { bSetChampBoiteSelection(*editor.selection, &CRectF::largeur, below(100)); },
                [&] { bSetChampBoiteSelection(*editor.selection, &CRectF::x, below(500)); },
                [&] { bSetXAvecAnnulation(element, below(500)); },
                [&] { bSetHauteurAvecAnnulation(element, below(200)); },
                [&] {
                    // The guard serves both arguments: some[0] needs a first element, and below(0)
                    // would be a remainder by zero.
                    if (!some.empty())
                        run(Cree<CCommandeOrdre>(*editor.selection, some[0]->nGetIndex(), below(some.size())));
                },
                [&] { element.Fond().SetCouleur(below(1000)); },
            };
            const size_t which = below(std::size(edits));
            edits[which]();
            ASSERT_LE(editor.done.size(), states.size()) << which;
            // No step, so no new state and nothing to reload. Comparing here would only repeat the
            // check made after the previous step.
            if (editor.done.size() < states.size()) continue;
            states.push_back(diagram.Octets());
            // The bytes just stored are loaded into a separate diagram, its links are computed
            // there, and the result is compared with what the live diagram holds without computing
            // it. The tolerance of 1e-9 leaves room for rounding, as the two may reach the same
            // place by different sums.
            const auto reloaded = Cree<CDiagramme>();
            ASSERT_TRUE(reloaded->bChargeDepuisOctets(states.back(), call.frame().erreur));
            ASSERT_THAT(linkGeometry(*reloaded, true),
                        testing::Pointwise(testing::DoubleNear(1e-9), linkGeometry(diagram, false)))
                << seed << " reload " << which;
        }
        ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, seed));
    }
}

// A vertex taken off its polygon still belongs to it: moving it repaints the polygon and is a step of its own.
TEST_F(DiagramUndo, AVertexOffItsPolygonRepaintsItAsItMoves) {
    auto& polygon = add<CDiagPolygone>(root, {10, 20, 200, 100});
    polygon.SetSommets(std::vector<CPointF>{{0, 0}, {100, 0}, {50, 100}});
    // The reference keeps the vertex alive once the polygon's list has let go of it; the rest of
    // the test works through it alone.
    const Ref<CDiagPoint> vertex = polygon.Sommets()[2];
    polygon.RetireSommet(2);
    // Cleared after the removal, which may have repainted the polygon itself. What is found below
    // then comes from the move.
    editor.repainted.clear();
    ASSERT_TRUE(vertex->bSetX(10));
    EXPECT_FALSE(editor.repainted.empty());
    // One undo takes back the move and leaves the removal standing, since taking the vertex out
    // was a step of its own. The vertex returns to its percentages of the box, (50, 100), while
    // still off the polygon.
    editor.undo();
    EXPECT_EQ(vertex->GetPourcent(), (CPointF{50, 100}));
}

// The undo of a text edit gives back the text and the box that the element had when the edit was recorded, though
// the box has changed since outside the history.
TEST_F(DiagramUndo, ATextEditUndoneGivesBackTheBoxOfItsStep) {
    CDiagForme& element = add(root, {100, 100, 200, 100});
    element.Texte().SetTexteBrut(u"Old", {20, 10});
    const STContenuTexte old = element.Texte().Contenu();
    element.Texte().SetTexteBrut(u"Much longer", {80, 10});
    editor.Portee().ExecuteCommande(Cree<CCommandeTexte>(element, old));
    // Written straight to the element, so it is no step: the single undo below reaches the text
    // command. It widens the box from 200 to 260 after the edit was recorded, and the undo must
    // give back 200, which shows that the command restores the box it kept and does not work from
    // the present one.
    element.SetRectangle({100, 100, 260, 100});
    editor.undo();
    EXPECT_EQ(element.Texte().Contenu().texte, u"Old");
    EXPECT_EQ(element.vGetRectangle(), (CRectF{100, 100, 200, 100}));
}

// An undo that subtracted the offset would fail here. Doubles between 64 and 128 lie about 1.4e-14
// apart, those between 128 and 256 about 2.8e-14, so adding 40 may round away the last bit of the
// place and taking 40 off again does not bring it back. The undo has to restore the values as they
// were.
TEST_F(DiagramUndo, AMoveIsUndoneToTheByteWhereTheOffsetDoesNotComeBackExactly) {
    // 113.62... + 40 lies above 128, where the doubles are twice as far apart.
    const double odd = 113.62010875512068;
    CDiagForme& shape = add(root, {odd, odd, 100, 100});
    // The link starts on the shape, its finish is then freed, and it gets a passage point. Moving
    // it along with the shape thus covers an end that follows its anchor as well as an end and a
    // point that hold coordinates of their own.
    CDiagLien& link = join(root, shape, add(root, {300, 100, 100, 100}));
    link.Fin().SetPointDAttache(nullptr, EEffetAttache::PrendIdentifiant);
    link.CreeCollectionPointsDePassage().Insere(0, {odd + 100, odd});
    // Brings the stored ends and box up to date with the freed end and the new point before the
    // bytes are read. Otherwise the move would bring them up to date itself, and the undo would be
    // compared with a link that had not been computed.
    link.RecalculeLien();
    const Bytes before = diagram.Octets();
    editor.Portee().ExecuteCommande(Cree<CCommandeDeplacement>(editor, ListeElements{Ref(&shape), Ref(&link)}, 40, 40));
    const Bytes moved = diagram.Octets();
    editor.undo();
    EXPECT_TRUE(diagram.Octets() == before);
    editor.redo();
    EXPECT_TRUE(diagram.Octets() == moved);
}

// Follows one shape and the link that starts on its right side through corrected values, then the
// settings of the diagram, whose changes concern the whole view and not one element.
TEST_F(DiagramUndo, SettersCorrectTheirValuesAndTakeLinksAlong) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    const CDiagLien& link = join(root, shape, add(root, {300, 100, 100, 100}));
    // The mark is cleared by hand to see which setter gives it back: the width leaves it cleared,
    // the y coordinate sets it.
    shape.place = false;
    bSetLargeurAvecAnnulation(shape, -5);
    EXPECT_TRUE(shape.vGetRectangle().largeur == 1 && !shape.tailleAutomatique && !shape.place);
    bSetYAvecAnnulation(shape, 20);
    EXPECT_TRUE(shape.place);
    // The width -5 was corrected to 1, so the right side is at x 1; with y at 20 and a height of
    // 100, its middle is at 70. After the two undos the same point is at (100, 50) again.
    EXPECT_EQ(link.Debut().GetPosition(), (CPointF{1, 70}));
    editor.undo(), editor.undo();
    EXPECT_EQ(link.Debut().GetPosition(), (CPointF{100, 50}));
    // The shape still has the one anchor that the link hangs on: the undos gave the list back
    // without adding a second point for the same end.
    EXPECT_EQ(shape.PointsDAttache().size(), 1u);

    diagram.SetGrille(1.5);
    // The page keeps its width as a whole number of thousandths of a millimetre, as 4 is kept as
    // 4000 in the last test below. 210.0004 therefore comes to 210000, the width of A4 that it
    // already holds.
    diagram.MiseEnPage().SetLargeur(210.0004);
    shape.Bordure().SetStyleLangage(4);
    EXPECT_TRUE(editor.done.empty());
    editor.log.clear();
    diagram.SetGrille(2);
    diagram.SetCouleurFondDiagramme(0xFF);
    diagram.MiseEnPage().SetHauteur(100);
    // Three settings, three undos and one redo make the seven repaints counted below. The redo
    // plays the step that was undone last, which is the first one made: the grid is 2 again, while
    // the background is white and the page A4, as both remain undone.
    editor.undo(), editor.undo(), editor.undo(), editor.redo();
    EXPECT_EQ(std::ranges::count(editor.log, "repaint view"), 7) << "each setting repaints the whole view, each way";
    EXPECT_TRUE(diagram.dGetGrille() == 2 && diagram.GetCouleurFond() == 0xFFFFFF);
    EXPECT_EQ(diagram.MiseEnPage().taille, kPageA4);
}

// The diagram's settings given what it holds make no step, as its page format's make none.
TEST_F(DiagramUndo, TheGridAndBackgroundGivenWhatTheDiagramHoldsMakeNoStep) {
    // The first two rows read the held value back and give it again; the third gives 210
    // millimetres, the width of the A4 page that a diagram starts with.
    const Setter setters[] = {
        {"grid", [&] { diagram.SetGrille(diagram.dGetGrille()); }, [&] { diagram.SetGrille(20); }},
        {"background", [&] { diagram.SetCouleurFondDiagramme(diagram.GetCouleurFond()); },
         [&] { diagram.SetCouleurFondDiagramme(0xFF); }},
        {"page width", [&] { diagram.MiseEnPage().SetLargeur(210); }, [&] { diagram.MiseEnPage().SetLargeur(200); }},
    };
    expectAStepForANewValueOnly(setters);
}

TEST_F(DiagramUndo, AnAngleThatIsNotFiniteTurnsNeitherAnElementNorASelection) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    CDiagForme& selected = add(root, {200, 0, 10, 10});
    editor.selection->CopieSelection({Ref(&selected)});
    const struct {
        // The rows follow on from each other. -90 becomes 270, then 30 is set, and the three
        // values that are not finite must leave the 30 of the second row. Put first, they could
        // not be told from a value that happened to be stored.
        double given, kept;
    } cases[] = {{-90, 270}, {30, 30}, {std::numeric_limits<double>::quiet_NaN(), 30}, {-HUGE_VAL, 30}, {HUGE_VAL, 30}};
    for (const auto& c : cases) {
        bSetRotationAvecAnnulation(shape, c.given);
        bSetRotationSelection(*editor.selection, c.given);
        EXPECT_TRUE(shape.vdGetRotation() == c.kept && selected.vdGetRotation() == c.kept) << c.given;
    }
    // An element drops whole turns, whether set alone or in a selection.
    const struct { double given, kept; } turns[] = {{400, 40}, {720, 0}, {-400, 320}, {-800, 280}, {-361, 359}};
    // Whole turns are dropped and the rest is brought to 0 or above: 400 - 360 = 40, 720 - 720 =
    // 0, -400 + 720 = 320, -800 + 1080 = 280 and -361 + 720 = 359. A plain remainder would keep
    // the sign and give -40, -80 and -1 for the last three.
    for (const auto& t : turns) {
        bSetRotationAvecAnnulation(shape, t.given);
        bSetRotationSelection(*editor.selection, t.given);
        EXPECT_EQ(shape.vdGetRotation(), t.kept) << t.given;
        EXPECT_EQ(selected.vdGetRotation(), t.kept) << t.given;
    }
    // Held as -1, the last would read as no common rotation, which a quarter turn of the selection leaves alone.
    EXPECT_EQ(dGetRotationCommune(*editor.selection), 359);
}

// The largest double is about 1.797e308, and a box is refused when its far side would pass it. The
// first shape could take both values and the second neither, so the test shows that the whole
// selection is checked before anything is written.
TEST_F(DiagramUndo, ASelectionRefusesABoxThatOneOfItsElementsCannotTake) {
    CDiagForme& near = add(root, {0, 0, 100, 100});
    CDiagForme& far = add(root, {1e308, 0, 1e307, 100});
    editor.selection->CopieSelection({Ref(&near), Ref(&far)});
    const Bytes before = diagram.Octets();
    const struct {
        const char* what;
        ChampBoite field;
        // For the second shape, the width gives 1e308 + 1.7e308 = 2.7e308, and the place gives
        // 1.7e308 + 1e307 = 1.8e308, just above the largest double. For the first shape the other
        // term is 0 or 100, and both sums stay below it.
        double given;
    } refused[] = {{"a width", &CRectF::largeur, 1.7e308}, {"a place", &CRectF::x, 1.7e308}};
    for (const auto& r : refused) {
        EXPECT_FALSE(bSetChampBoiteSelection(*editor.selection, r.field, r.given)) << r.what;
        // Covers the first shape too: had it been changed before the second was found unable, the
        // bytes would differ even though the call returned false.
        EXPECT_EQ(diagram.Octets(), before) << r.what;
        EXPECT_TRUE(editor.done.empty()) << r.what;
    }
    // Far out, but within numbers for both.
    EXPECT_TRUE(bSetChampBoiteSelection(*editor.selection, &CRectF::x, 1e300));
    EXPECT_TRUE(near.BoiteStockee().x == 1e300 && far.BoiteStockee().x == 1e300);
    EXPECT_EQ(dGetChampBoiteCommun(*editor.selection, &CRectF::x), 1e300);
    EXPECT_EQ(editor.done.size(), 1u);
}

// As each element's own setter makes it: no resize of the editor leaves an element without width or height.
TEST_F(DiagramUndo, ASideNotAbove0Becomes1OnAnElementAndASelection) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    CDiagForme& element = add(root, {200, 0, 100, 100});
    editor.selection->CopieSelection({Ref(&shape)});
    const struct {
        ChampBoite field;
        // Zero, negative zero, a negative number, minus infinity and a value that is not a number
        // all fail the test of being above 0, and each becomes 1. The last matters because a
        // comparison with it is false either way round: a test written as "at or below 0" would
        // let it through.
        double given;
    } cases[] = {{&CRectF::largeur, 0},         {&CRectF::hauteur, 0},
                 {&CRectF::hauteur, -3},        {&CRectF::largeur, -0.0},
                 {&CRectF::largeur, -HUGE_VAL}, {&CRectF::hauteur, std::numeric_limits<double>::quiet_NaN()}};
    for (const auto& c : cases) {
        // The setter is chosen by comparing the pointer to member, so that one row drives both the
        // element's own setter and the selection's with the same field.
        const auto setter = c.field == &CRectF::largeur ? bSetLargeurAvecAnnulation : bSetHauteurAvecAnnulation;
        // Set again for each row, as the setter clears it; the check below would otherwise pass on
        // what the previous row left.
        element.tailleAutomatique = true;
        EXPECT_TRUE(setter(element, c.given)) << c.given;
        EXPECT_TRUE(element.BoiteStockee().*c.field == 1 && !element.tailleAutomatique) << c.given;
        EXPECT_TRUE(bSetChampBoiteSelection(*editor.selection, c.field, c.given)) << c.given;
        EXPECT_EQ(shape.BoiteStockee().*c.field, 1) << c.given;
        // Gives the sides their 100 back, or a later row with the same field would find the 1 of
        // an earlier one and pass without a change. The qualified call runs the base version of
        // SetRectangle whatever the kind of element.
        shape.CDiagForme::SetRectangle({0, 0, 100, 100});
        element.CDiagForme::SetRectangle({200, 0, 100, 100});
    }
}

// As the element's own setter, any value but 0 gives the shadow, which is stored as 1.
TEST_F(DiagramUndo, ASelectionShadowIsOnForAnyValueBut0) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    editor.selection->CopieSelection({Ref(&shape)});
    const struct {
        int32_t given;
        // Unsigned, while the given value is signed: -1 stored as it comes would read as
        // 4294967295. The rows with 0 lie between the others, so that the shadow is seen to go off
        // as well as to stay on.
        uint32_t stored;
    } cases[] = {{2, 1}, {0, 0}, {1, 1}, {-1, 1}, {0, 0}};
    for (const auto& c : cases) {
        SetOmbreSelection(*editor.selection, c.given);
        EXPECT_EQ(shape.ombre, c.stored) << c.given;
    }
}

// A size given through the selection ends the automatic one, as the element's own setter does, even when it is the
// size already held: a picture set later keeps it. A place leaves it on.
TEST_F(DiagramUndo, ASizeThroughTheSelectionEndsTheAutomaticOne) {
    auto& picture = add<CDiagImage>(root, {10, 10, 100, 100});
    // The automatic size is still on, so the picture takes the 64 by 48 of the image and leaves
    // the 100 by 100 box that it was added with.
    picture.RemplaceImage(pngOf({64, 48}, 0xFF));
    ASSERT_TRUE(picture.tailleAutomatique);
    ASSERT_EQ(picture.BoiteStockee(), (CRectF{10, 10, 64, 48}));
    editor.selection->CopieSelection({Ref<CDiagForme>(&picture)});
    const Bytes before = diagram.Octets();
    editor.done.clear();
    EXPECT_TRUE(bSetChampBoiteSelection(*editor.selection, &CRectF::x, 10));
    EXPECT_TRUE(editor.done.empty()) << "a place";
    // The width is the one held, yet this is a step, because the automatic size goes off with it.
    // The place given just above changes nothing at all and so is none.
    EXPECT_TRUE(bSetChampBoiteSelection(*editor.selection, &CRectF::largeur, 64));
    EXPECT_EQ(editor.done.size(), 1u) << "the size held";
    EXPECT_FALSE(picture.tailleAutomatique);
    const Bytes sized = diagram.Octets();
    // With the automatic size off, an image of 32 by 16 no longer alters the box. The first image
    // is then put back directly, so that the bytes after the undo can be compared with those taken
    // while it was shown.
    picture.RemplaceImage(pngOf({32, 16}, 0xFF));
    EXPECT_EQ(picture.BoiteStockee(), (CRectF{10, 10, 64, 48}));
    picture.RemplaceImage(pngOf({64, 48}, 0xFF));
    editor.undo();
    // Checked apart from the bytes, since a file does not hold the automatic size: equal bytes
    // would not show that the undo gave it back.
    EXPECT_TRUE(picture.tailleAutomatique);
    EXPECT_EQ(diagram.Octets(), before);
    editor.redo();
    EXPECT_EQ(diagram.Octets(), sized);
}

// As each element's own setter, a selection given what its elements hold makes no step; a new value makes one.
TEST_F(DiagramUndo, ASelectionGivenWhatItsElementsHoldMakesNoStep) {
    // The two elements share x 0, y 10 and width 100, but not their height, so the table has a row
    // for each of the shared fields and none for the height, which could not be given to both
    // without a change.
    auto& corner = add<CDiagRectangle>(root, {0, 10, 100, 100});
    CDiagForme& plain = add(root, {0, 10, 100, 50});
    corner.tailleAutomatique = plain.tailleAutomatique = false;  // Sizes of their own, which a size leaves as they are.
    editor.selection->CopieSelection({Ref<CDiagForme>(&corner), Ref(&plain)});
    CDiagSelection& selection = *editor.selection;
    // The border, fill and text that stand for the selection are made once and serve several rows.
    // They must go on comparing with the elements themselves, whatever they were last given.
    const Ref<CDiagBordure> border = pclGetBordureCommune(selection);
    const Ref<CDiagFond> fill = pclGetFondCommun(selection);
    const Ref<CDiagTexte> text = pclGetTexteCommun(selection);
    // Expects true for the rows that change nothing as well: false means that the box was refused,
    // not that nothing had to be done.
    const auto box = [&](ChampBoite field, double value) {
        EXPECT_TRUE(bSetChampBoiteSelection(selection, field, value));
    };
    const Setter setters[] = {
        {"x", [&] { box(&CRectF::x, 0); }, [&] { box(&CRectF::x, 5); }},
        {"y", [&] { box(&CRectF::y, 10); }, [&] { box(&CRectF::y, 5); }},
        {"width", [&] { box(&CRectF::largeur, 100); }, [&] { box(&CRectF::largeur, 90); }},
        {"opacity", [&] { SetOpaciteSelection(selection, 100); }, [&] { SetOpaciteSelection(selection, 40); }},
        {"shadow", [&] { SetOmbreSelection(selection, 0); }, [&] { SetOmbreSelection(selection, 1); }},
        {"corner, which the other element has not", [&] { SetDiametreCoinSelection(selection, corner.dDiametreCoin); },
         [&] { SetDiametreCoinSelection(selection, 7); }},
        {"free text", [&] { SetTexteLibreSelection(selection, u""); },
         [&] { SetTexteLibreSelection(selection, u"a"); }},
        {"border style", [&] { border->SetStyleLangage(plain.Bordure().nGetStyleLangage()); },
         [&] { border->SetStyleLangage(3); }},
        {"border width", [&] { border->SetEpaisseur(plain.Bordure().trait.epaisseur); },
         [&] { border->SetEpaisseur(4); }},
        {"fill", [&] { fill->SetCouleur(plain.Fond().couleur); }, [&] { fill->SetCouleur(0x123456); }},
        {"text margin", [&] { text->SetMarge(plain.Texte().Contenu().marge); }, [&] { text->SetMarge(9); }},
        {"text colour", [&] { text->SetCouleur(plain.Texte().Contenu().couleur); }, [&] { text->SetCouleur(0xFF); }},
    };
    expectAStepForANewValueOnly(setters);
    // The box also gives an element its place, at once: no undo would take it back.
    editor.done.clear();
    // After the table both elements are at x 5. Giving that x again changes no coordinate, so
    // there is no step, but it does tell that the element has been placed, and the mark is set
    // outside the history.
    plain.place = false;
    box(&CRectF::x, corner.BoiteStockee().x);
    EXPECT_TRUE(editor.done.empty());
    EXPECT_TRUE(plain.place);
}

// An element that holds the value makes no command, but what the selection gathers is still one step of several, which
// the host hears of as of any such step. Each element is compared in its turn, once those before it have changed: a
// member that held the size before its group was given it has been narrowed by then, and takes it.
TEST_F(DiagramUndo, ASelectionOfSeveralIsOneStepOfSeveralWhenOnlyOneLacksTheValue) {
    // The second element is set up to hold the very values that the setters will give, with direct
    // writes, so nothing of it is recorded. The first holds none of them. Each setter then has one
    // element to change and one to pass over.
    CDiagForme& lacking = add(root, {0, 10, 100, 100});
    CDiagForme& holding = add(root, {50, 10, 100, 50});
    lacking.tailleAutomatique = holding.tailleAutomatique = false;
    holding.opacite = 40;
    holding.SetRotation(30);
    holding.sTexteLibre3 = u"a";
    holding.Bordure().trait.epaisseur = 4;
    holding.Fond().couleur = 0xFF;
    CDiagSelection& selection = *editor.selection;
    selection.CopieSelection({Ref(&lacking), Ref(&holding)});
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"x", [&] { bSetChampBoiteSelection(selection, &CRectF::x, 50); }},
        {"height", [&] { bSetChampBoiteSelection(selection, &CRectF::hauteur, 50); }},
        {"rotation", [&] { bSetRotationSelection(selection, 30); }},
        {"opacity", [&] { SetOpaciteSelection(selection, 40); }},
        {"free text", [&] { SetTexteLibreSelection(selection, u"a"); }},
        {"border", [&] { pclGetBordureCommune(selection)->SetEpaisseur(4); }},
        {"fill", [&] { pclGetFondCommun(selection)->SetCouleur(0xFF); }},
    };
    for (const auto& [what, set] : setters) {
        const Bytes before = diagram.Octets();
        const auto held = recordOf(holding);
        editor.done.clear();
        set();
        ASSERT_EQ(editor.done.size(), 1u) << what;
        // The mark is false for a step that gathers commands for a selection of several, even when
        // only one of them had something to change. A selection of one element gives a step whose
        // mark is true, as the test of the border and fill of a selection shows.
        EXPECT_FALSE(editor.done.back()->vbIndicateurHote()) << what << ": a step of several";
        // The element that held the value is compared whole: the setter must not have touched
        // another of its fields while passing over it.
        EXPECT_EQ(recordOf(holding), held) << what;
        editor.undo();
        EXPECT_EQ(diagram.Octets(), before) << what;
    }

    auto& group = add<CDiagGroupe>(root, {300, 0, 100, 100});
    CDiagForme& member = add(group, {0, 0, 50, 50});
    group.tailleAutomatique = member.tailleAutomatique = false;
    ASSERT_EQ(group.BoiteStockee().largeur, 100);
    ASSERT_EQ(member.BoiteStockee().largeur, 50);
    selection.CopieSelection({Ref<CDiagForme>(&group), Ref(&member)});
    // The group comes first and goes from 100 to 50, which narrows its member below the 50 that it
    // held. The member is compared only then, no longer holds the value, and is given 50. Had both
    // been compared beforehand, the member would have been passed over and left too narrow.
    EXPECT_TRUE(bSetChampBoiteSelection(selection, &CRectF::largeur, 50));
    EXPECT_EQ(group.BoiteStockee().largeur, 50);
    EXPECT_EQ(member.BoiteStockee().largeur, 50) << "the member, which its group's new size had narrowed";
}

// The far square spans 0.7e308 to 1.7e308, with its middle at 1.2e308. Turned by 45 degrees, its
// corner lies half a diagonal from there, about 0.707e308, which gives 1.907e308, above the
// largest double of about 1.797e308. Turned by 90 it covers the same square again and is accepted.
TEST_F(DiagramUndo, AnElementOrASelectionRefusesATurnThatPutsAnElementBeyondEveryNumber) {
    CDiagForme& near = add(root, {0, 0, 100, 100});
    CDiagForme& far = add(root, {0.7e308, 0, 1e308, 1e308});  // Its turned corners reach beyond every number.
    editor.selection->CopieSelection({Ref(&near), Ref(&far)});
    const Bytes before = diagram.Octets();
    EXPECT_FALSE(bSetRotationAvecAnnulation(far, 45));
    EXPECT_FALSE(bSetRotationSelection(*editor.selection, 45));
    EXPECT_EQ(diagram.Octets(), before) << "the element that could turn keeps its angle too";
    // Accepted though the angle given is not 0: a whole turn comes to the 0 that both hold, so
    // there is no room to check and no step to make.
    EXPECT_TRUE(bSetRotationSelection(*editor.selection, 360)) << "a whole turn changes nothing";
    EXPECT_TRUE(editor.done.empty());
    // A square turned a quarter covers what it covered.
    EXPECT_TRUE(bSetRotationSelection(*editor.selection, 90));
    EXPECT_TRUE(near.vdGetRotation() == 90 && far.vdGetRotation() == 90);
    EXPECT_EQ(editor.done.size(), 1u);
}

// Turning is its own permission: an element that forbids it keeps its angle, and neither its lack of room nor its angle
// stops the others; one that forbids only the other changes turns.
TEST_F(DiagramUndo, ASelectionTurnsOnlyTheElementsThatPermitTurning) {
    CDiagForme& free = add(root, {0, 0, 100, 100});
    CDiagForme& locked = add(root, {0.7e308, 0, 1e308, 1e308});  // Turned, its corners would reach beyond every number.
    // The locked square could not turn by 45 degrees for want of room. Since it forbids turning,
    // it must be left out before the room is checked, or it would make the selection refuse the
    // angle for the free one too.
    locked.pclCreePermissions().Autorise(EAction::Pivoter, false);
    editor.selection->CopieSelection({Ref(&free), Ref(&locked)});
    EXPECT_TRUE(bSetRotationSelection(*editor.selection, 45));
    EXPECT_EQ(free.vdGetRotation(), 45);
    EXPECT_EQ(locked.vdGetRotation(), 0);
    EXPECT_EQ(editor.done.size(), 1u);
    // The free element holds 45 by now and the locked one still 0. If the locked one were compared
    // as well, it would seem to lack the angle and a step would be made that changes nothing.
    EXPECT_TRUE(bSetRotationSelection(*editor.selection, 45));
    EXPECT_EQ(editor.done.size(), 1u) << "the locked element's angle asks for no step";

    // With appearance and moving both forbidden, the free element still turns to 90, so the setter
    // asks for neither of them.
    free.pclCreePermissions().Autorise(EAction::ChangerAspect, false);
    free.pclCreePermissions().Autorise(EAction::Deplacer, false);
    EXPECT_TRUE(bSetRotationSelection(*editor.selection, 90));
    EXPECT_EQ(free.vdGetRotation(), 90);
    EXPECT_EQ(locked.vdGetRotation(), 0);
}

// A place asks for moving, a size for resizing: an element that forbids the one keeps its box, which could not take the
// value, without stopping the others; one that forbids only the other takes the value.
TEST_F(DiagramUndo, ABoxFieldChangesOnlyTheElementsThatPermitItsAction) {
    // Each row names the action that the field needs and the other one, which it must not ask for.
    // Places need moving and sizes need resizing.
    const struct {
        const char* what;
        ChampBoite field;
        EAction needed, other;
    } cases[] = {
        {"x", &CRectF::x, EAction::Deplacer, EAction::Redimensionner},
        {"y", &CRectF::y, EAction::Deplacer, EAction::Redimensionner},
        {"width", &CRectF::largeur, EAction::Redimensionner, EAction::Deplacer},
        {"height", &CRectF::hauteur, EAction::Redimensionner, EAction::Deplacer},
    };
    for (const auto& c : cases) {
        CDiagForme& free = add(root, {0, 0, 100, 100});
        // The locked element could not take 1.7e308 in any row: as a place it gives 1.7e308 +
        // 1e307, as a size 1e308 + 1.7e308, both above the largest double. The call must return
        // true all the same, as an element that forbids the change is not asked whether it has
        // room.
        CDiagForme& locked = add(root, {1e308, 1e308, 1e307, 1e307});  // Its far side would pass every number.
        // The two permissions cross: the free element forbids the action that is not needed and
        // the locked one the action that is. A setter that asked for the wrong one would change
        // the wrong element.
        free.pclCreePermissions().Autorise(c.other, false);
        locked.pclCreePermissions().Autorise(c.needed, false);
        editor.selection->CopieSelection({Ref(&free), Ref(&locked)});
        const CRectF kept = locked.vGetRectangle();
        EXPECT_TRUE(bSetChampBoiteSelection(*editor.selection, c.field, 1.7e308)) << c.what;
        EXPECT_EQ(free.vGetRectangle().*c.field, 1.7e308) << c.what;
        EXPECT_TRUE(locked.vGetRectangle() == kept) << c.what;
    }
}

TEST_F(DiagramUndo, AnAngleThatTheElementsAlreadyHoldIsNoStep) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    CDiagForme& selected = add(root, {200, 0, 10, 10});
    editor.selection->CopieSelection({Ref(&selected)});
    shape.SetRotation(30);
    selected.SetRotation(30);
    // 390, -330 and 30 - 1080 = -1050 are all 30 once whole turns are dropped, and the value that
    // is not a number is ignored. The comparison must therefore be made with the corrected angle
    // and not with the one given.
    for (const double given : {30.0, 390.0, -330.0, 30.0 - 3 * 360, std::numeric_limits<double>::quiet_NaN()}) {
        bSetRotationAvecAnnulation(shape, given);
        bSetRotationSelection(*editor.selection, given);
        EXPECT_TRUE(editor.done.empty()) << given;
    }
    bSetRotationSelection(*editor.selection, 45);
    bSetRotationAvecAnnulation(shape, 45);
    EXPECT_EQ(editor.done.size(), 2u) << "a new angle is still a step";
}

// Vertex edits return a status, and success does not mean that a step was made: an edit that ends
// with the same list succeeds and records nothing.
TEST_F(DiagramUndo, AVertexEditThatLeavesTheListAsItIsIsNoStep) {
    auto& polygon = add<CDiagPolygone>(root, {0, 0, 100, 100});
    polygon.SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    const struct {
        const char* what;
        std::function<EStatutVM()> edit;
    } edits[] = {
        {"a move to where it is", [&] { return polygon.DeplaceSommet(1, 1); }},
        {"the last to where it is", [&] { return polygon.DeplaceSommet(2, 2); }},
        {"an empty range", [&] { return polygon.RetirePlageSommets(1, 1); }},
        {"an empty range at the end", [&] { return polygon.RetirePlageSommets(3, 3); }},
    };
    for (const auto& e : edits) {
        EXPECT_EQ(e.edit(), EStatutVM::Succes) << e.what;
        EXPECT_TRUE(editor.done.empty()) << e.what;
    }
    // Equal indexes do not skip the check of the range: a move from 3 to 3 and an empty range at 4
    // are reported as not found, though neither would have changed anything.
    EXPECT_EQ(polygon.DeplaceSommet(3, 3), EStatutVM::Introuvable) << "no vertex there";
    EXPECT_EQ(polygon.RetirePlageSommets(4, 4), EStatutVM::Introuvable) << "no position there";
    polygon.VideSommets();
    EXPECT_EQ(editor.done.size(), 1u);
    polygon.VideSommets();
    EXPECT_EQ(editor.done.size(), 1u) << "an empty list cleared again";
}

// A link ends on a polygon's outline, which its vertices draw: the end follows each edit of them, in a group too.
TEST_F(DiagramUndo, ALinkOnAPolygonFollowsTheEditsOfItsVertices) {
    const struct {
        const char* what;
        std::function<void(CDiagPolygone&)> edit;
    } edits[] = {
        {"a vertex appended",
         [](auto& p) {
             p.AjouteSommet({100, 50});
         }},
        {"a vertex inserted",
         [](auto& p) {
             EXPECT_EQ(p.InsereSommet(1, {100, 50}), EStatutVM::Succes);
         }},
        {"a vertex moved", [](auto& p) { EXPECT_TRUE(p.Sommets()[1]->bSetX(90)); }},
        {"a vertex taken out", [](auto& p) { EXPECT_EQ(p.RetireSommet(1), EStatutVM::Succes); }},
        {"a vertex put elsewhere", [](auto& p) { EXPECT_EQ(p.DeplaceSommet(1, 3), EStatutVM::Succes); }},
        {"the vertices cleared", [](auto& p) { p.VideSommets(); }},
    };
    for (const bool grouped : {false, true}) {
        // Every edit starts from a diagram built afresh, first with the link on the polygon itself
        // and then with the link on the group around it. In the second case the polygon's edit has
        // to reach a link that hangs on its parent.
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(e.what) + (grouped ? ", the link on the group" : ""));
            diagram.Vide();
            editor.done.clear();
            auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
            auto& polygon = add<CDiagPolygone>(group, {0, 0, 100, 100});
            // Its right side, at 80, cuts the link that comes from the right.
            polygon.SetSommets(std::array<CPointF, 5>{{{50, 0}, {80, 40}, {80, 60}, {50, 100}, {0, 50}}});
            // The left side of this shape has its middle at (300, 50), and the link aims at the
            // middle of the box, (50, 50). It runs level at y 50 and meets the outline where the
            // right side stands, at x 80.
            CDiagForme& beside = add(root, {300, 25, 50, 50});
            CDiagLien& link = join(root, beside, grouped ? static_cast<CDiagForme&>(group) : polygon);
            attach(link.Debut(), beside, {0, 50});
            attach(link.Fin(), grouped ? static_cast<CDiagForme&>(group) : polygon, {50, 50});
            link.RecalculeLien();
            const Bytes before = diagram.Octets();

            // Makes sure that the outline really cuts the link before the edit. If the end lay at
            // the middle of the box instead, the edits would have nothing to move.
            ASSERT_NEAR(link.Fin().GetPosition().x, 80, 1);

            e.edit(polygon);
            ASSERT_EQ(editor.done.size(), 1u);
            // Read before the link is computed again below, so it is what the edit itself left.
            // For the vertex moved to x 90, the side from (90, 40) to (80, 60) crosses y 50 at 85,
            // which is away from the 80 of before.
            const CPointF end = link.Fin().GetPosition();
            EXPECT_FALSE(std::abs(end.x - 80) < 1) << "the outline has moved";
            link.RecalculeLien();
            // Computing the link once more must not move its end: the edit has already left it
            // where a computation puts it. A later step that computed the link would otherwise
            // change more than it records.
            EXPECT_THAT(end, IsAt(link.Fin().GetPosition().x, link.Fin().GetPosition().y));
            const Bytes after = diagram.Octets();
            const auto loaded = Cree<CDiagramme>();
            ASSERT_TRUE(loaded->bChargeDepuisOctets(after, call.frame().erreur));
            EXPECT_TRUE(loaded->Octets() == after) << "the file gives the end back where it was";

            editor.undo();
            EXPECT_TRUE(diagram.Octets() == before);
            editor.redo();
            EXPECT_TRUE(diagram.Octets() == after);
        }
    }
}

TEST_F(DiagramUndo, AValueThatTheElementAlreadyHoldsIsNoStep) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    CDiagForme& member = add(group, {0, 0, 10, 10});
    // An element outside the diagram, used as the source of the assignments. Writes to it are not
    // steps of the editor, so the rows can prepare it freely.
    const auto model = Cree<CDiagForme>();
    const Setter setters[] = {
        {"x", [&] { bSetXAvecAnnulation(group, 0); }, [&] { bSetXAvecAnnulation(group, 5); }},
        {"y", [&] { bSetYAvecAnnulation(group, 0); }, [&] { bSetYAvecAnnulation(group, 5); }},
        {"width", [&] { bSetLargeurAvecAnnulation(group, 100); }, [&] { bSetLargeurAvecAnnulation(group, 90); }},
        {"height or none", [&] { bSetHauteurAvecAnnulation(group, -5); },
         [&] { bSetHauteurAvecAnnulation(group, 90); }},
        {"opacity", [&] { SetOpaciteAvecAnnulation(group, 100); }, [&] { SetOpaciteAvecAnnulation(group, 40); }},
        {"shadow", [&] { SetOmbreAvecAnnulation(group, false); }, [&] { SetOmbreAvecAnnulation(group, true); }},
        {"free text", [&] { SetTexteLibreAvecAnnulation(group, u""); },
         [&] { SetTexteLibreAvecAnnulation(group, u"a"); }},
        {"fill", [&] { group.Fond().SetCouleur(group.Fond().couleur); }, [&] { group.Fond().SetCouleur(0x123456); }},
        {"fill reset or assigned", [&] { group.Fond().vReinitialise(call.frame()); },
         [&] {
             model->Fond().couleur = 0x654321;
             group.Fond().vCopieDepuis(model->Fond(), call.frame());
         }},
        {"border width", [&] { group.Bordure().SetEpaisseur(1); }, [&] { group.Bordure().SetEpaisseur(2); }},
        {"border assigned",
         [&] {
             // The border is not among the fields restored before each row. The source is
             // therefore given the border as it is now, with the width of 2 that the row above
             // left, and the reset that follows is a change because of that width.
             model->Bordure().trait = group.Bordure().trait;
             group.Bordure().vCopieDepuis(model->Bordure(), call.frame());
         },
         [&] { group.Bordure().vReinitialise(call.frame()); }},
        {"border colour", [&] { group.Bordure().SetCouleur(0); }, [&] { group.Bordure().SetCouleur(0xFF); }},
        {"text", [&] { group.Texte().ModifieTexteBrut(u""); }, [&] { group.Texte().ModifieTexteBrut(u"a"); }},
        {"text margin", [&] { group.Texte().SetMarge(4); }, [&] { group.Texte().SetMarge(5); }},
        {"text colour", [&] { group.Texte().SetCouleur(0); }, [&] { group.Texte().SetCouleur(0xFF); }},
        {"text reset or assigned", [&] { group.Texte().vReinitialise(call.frame()); },
         [&] {
             model->Texte().ModifieTexteBrut(u"b");
             group.Texte().vCopieDepuis(model->Texte(), call.frame());
         }},
    };
    // Unlike the shared helper, this loop puts the fill, box, automatic size and text back before
    // each row, because several rows write the same ones. A row then does not depend on what an
    // earlier row left in them.
    for (const auto& setter : setters) {
        editor.done.clear();
        group.Fond().couleur = kFondParDefaut;
        // The height is 1 so that the row giving -5 finds what it holds: the setter corrects -5 to
        // 1 and must compare after the correction.
        group.SetRectangle({0, 0, 100, 1});
        group.tailleAutomatique = false;
        group.Texte().SetContenu({});
        setter.same();
        EXPECT_TRUE(editor.done.empty()) << setter.name;
        setter.other();
        EXPECT_EQ(editor.done.size(), 1u) << setter.name << ": a new value is still a step";
    }
    // A coordinate gives the element its place, which no undo would take back: no step. A size that ends the
    // automatic one changes it.
    editor.done.clear();
    group.place = false;
    bSetXAvecAnnulation(group, 0);
    EXPECT_TRUE(group.place);
    EXPECT_TRUE(editor.done.empty());
    group.tailleAutomatique = true;
    // The width is the one held, but the automatic size was on. Ending it is a change that an undo
    // can take back, so this is a step, unlike the place given just above.
    bSetLargeurAvecAnnulation(group, 100);
    EXPECT_FALSE(group.tailleAutomatique);
    EXPECT_EQ(editor.done.size(), 1u);
    // A group's opacity is the same only when every member holds it.
    member.opacite = 50;
    editor.done.clear();
    SetOpaciteAvecAnnulation(group, 40);
    EXPECT_EQ(member.opacite, 40u);
    EXPECT_EQ(editor.done.size(), 1u);
}

// The elements that a file gives have no place of their own, and those drawn since lose theirs to a reset: what
// they are given again, or a reset of what is reset already, changes only that place, which no undo takes back.
TEST_F(DiagramUndo, AChangeOfThePlaceAloneIsNoStep) {
    addEveryKind(diagram);
    // The diagram is loaded from its own bytes, which replaces its elements by ones read from a
    // file. The list below must be gathered after this, as the elements added above are no longer
    // those of the diagram.
    ASSERT_TRUE(diagram.bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    std::vector<CDiagForme*> all;
    root.PourChaqueElement([&](CDiagForme& element) { all.push_back(&element); });
    all.erase(all.begin());  // The root.
    for (CDiagForme* element : all) {
        SCOPED_TRACE(static_cast<int>(element->vnGetType()));
        ASSERT_FALSE(element->place);
        editor.selection->CopieSelection({Ref(element)});
        const CRectF box = element->BoiteStockee();
        const Setter setters[] = {
            {"x", [&] { bSetXAvecAnnulation(*element, box.x); }, [&] { bSetXAvecAnnulation(*element, box.x + 7); }},
            {"the selection's y", [&] { bSetChampBoiteSelection(*editor.selection, &CRectF::y, box.y); },
             [&] { bSetChampBoiteSelection(*editor.selection, &CRectF::y, box.y + 7); }},
        };
        // A link whose ends hold it cannot go through the shared table, as a new coordinate makes
        // no step for it. It keeps its box and bytes whether the value is the held one or 7 more,
        // and gets no more than the mark of being placed.
        if (CDiagLien* link = element->vpclCommeLien()) {
            // Its ends hold it where it is, whatever box it is given.
            ASSERT_TRUE(link->bTenuParSesExtremites());
            const Bytes before = diagram.Octets();
            editor.done.clear();
            EXPECT_TRUE(bSetXAvecAnnulation(*link, box.x + 7));
            EXPECT_TRUE(bSetChampBoiteSelection(*editor.selection, &CRectF::y, box.y + 7));
            EXPECT_TRUE(editor.done.empty());
            EXPECT_TRUE(diagram.Octets() == before);
            EXPECT_TRUE(element->place);
        } else {
            expectAStepForANewValueOnly(setters);
            // The helper empties the list of steps for each row, so this takes back the new y of
            // the last row. The mark of being placed, set on the way, stays.
            editor.undo();
            EXPECT_TRUE(element->place) << "an undo takes no place back";
        }
    }
    // A shape drawn here, placed, but otherwise as a reset leaves it.
    CDiagForme& fresh = add(root, CDiagForme::kBoiteInitiale);
    auto& group = add<CDiagGroupe>(root, CDiagForme::kBoiteInitiale);
    for (CDiagForme* element : {&fresh, static_cast<CDiagForme*>(&group)}) {
        // The automatic size is what a reset gives, so with it on, the mark of being placed is the
        // one thing left for the reset to change. If it were off, the reset would be a step.
        element->tailleAutomatique = true;
        ASSERT_TRUE(element->place);
        editor.done.clear();
        element->vReinitialise(call.frame());
        EXPECT_TRUE(editor.done.empty());
        EXPECT_FALSE(element->place);
    }
}

// The opacity and the shadow given to an element become the style that the editor keeps for new shapes, even when the
// element held them already and there is no step.
TEST_F(DiagramUndo, AnOpacityOrAShadowIsRememberedAsTheEditorsStyle) {
    CDiagForme& shape = add(root, {0, 0, 10, 10});
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"opacity", [&] { SetOpaciteAvecAnnulation(shape, 40); }},
        {"shadow", [&] { SetOmbreAvecAnnulation(shape, true); }},
    };
    for (const char* when : {"given", "given again"}) {
        for (const auto& [what, set] : setters) {
            // Forgotten before each call, so that a second round in which nothing changes still
            // has to remember the shape anew. Left as it was, the first round's value would make
            // the second pass by itself.
            editor.remembered = nullptr;
            set();
            EXPECT_EQ(editor.remembered, &shape) << what << ", " << when;
        }
    }
}

// The language's reset and assignment of an element are steps because its snapshots hold what they write: one that
// writes what the element holds is none.
TEST_F(DiagramUndo, AResetOrAnAssignmentThatLeavesTheElementAsItIsIsNoStep) {
    CDiagRectangle& shape = add(root, {10, 20, 30, 40});
    auto& polygon = add<CDiagPolygone>(root, {100, 0, 60, 60});
    polygon.SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    auto& group = add<CDiagGroupe>(root, {200, 0, 100, 100});
    add(group, {0, 0, 10, 10});
    join(root, shape, polygon);
    auto& link = add<CDiagLien>(root, {0, 200, 50, 20});
    // Brings both into the state of a reset before the table runs, as its first rows need a reset
    // that finds nothing to do.
    for (CDiagForme* element : {static_cast<CDiagForme*>(&shape), static_cast<CDiagForme*>(&group)})
        element->vReinitialise(call.frame());
    // Assigns to an element a changed copy of itself. With an empty change, the source differs
    // from the target in nothing that a step records, so whatever `change` writes is the whole
    // difference. The source is a clone outside the diagram and its changes are no steps.
    const auto assign = [&](CDiagForme& target, const std::function<void(CDiagForme&)>& change) {
        const Ref<CDiagForme> model = target.pclCloneElement();
        model->tailleAutomatique = target.tailleAutomatique;  // Which the clone's read clears.
        change(*model);
        target.vCopieDepuis(*model, call.frame());
    };
    const Setter setters[] = {
        {"a reset shape reset", [&] { shape.vReinitialise(call.frame()); },
         [&] {
             // Written directly, so it is no step by itself. It gives the reset that follows
             // something to put back, and the one step expected is the reset's.
             shape.sTexteLibre1 = u"a";
             shape.vReinitialise(call.frame());
         }},
        {"a reset group reset", [&] { group.vReinitialise(call.frame()); },
         [&] {
             group.opacite = 50;
             group.vReinitialise(call.frame());
         }},
        {"a group with a free text reset", [&] { group.vReinitialise(call.frame()); },
         [&] {
             group.sTexteLibre2 = u"b";
             group.vReinitialise(call.frame());
         }},
        {"a shape assigned its own clone", [&] { assign(shape, [](CDiagForme&) {}); },
         [&] { assign(shape, [](CDiagForme& model) { model.Fond().couleur = 0x123456; }); }},
        {"a rectangle assigned its corner", [&] { assign(shape, [](CDiagForme&) {}); },
         [&] { assign(shape, [](CDiagForme& model) { model.vpclCommeRectangle()->dDiametreCoin = 8; }); }},
        {"a free link assigned its own clone", [&] { assign(link, [](CDiagForme&) {}); },
         [&] { assign(link, [](CDiagForme& model) { model.opacite = 10; }); }},
    };
    expectAStepForANewValueOnly(setters);
    // A place that the reset or the copy alone would change is taken at once: no undo would take it back.
    for (const bool placed : {true, false}) {
        editor.done.clear();
        group.place = placed;
        group.vReinitialise(call.frame());
        EXPECT_FALSE(group.place);
        assign(shape, [&](CDiagForme& model) { model.place = placed; });
        EXPECT_EQ(shape.place, placed);
        EXPECT_TRUE(editor.done.empty());
    }
}

// A file gives no automatic size: a reset of an element that a file gave as a reset would leave it still gives it one,
// so that a picture set next sizes the element, and that is a step that an undo takes back.
TEST_F(DiagramUndo, AResetGivesBackTheAutomaticSizeThatAFileDoesNotHold) {
    add<CDiagImage>(root, CDiagForme::kBoiteInitiale);
    add<CDiagGroupe>(root, CDiagForme::kBoiteInitiale);
    ASSERT_TRUE(diagram.bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    for (size_t i = 0; i < 2; ++i) {
        CDiagForme& element = child(i);
        ASSERT_FALSE(element.tailleAutomatique);
        editor.done.clear();
        // The automatic size is the only thing that this reset has to give back, and a file does
        // not hold it, so the bytes could not show the change. That it is a step at all means that
        // the comparison looks at the element and not just at its saved form.
        element.vReinitialise(call.frame());
        EXPECT_TRUE(element.tailleAutomatique) << i;
        ASSERT_EQ(editor.done.size(), 1u) << i;
        editor.undo();
        EXPECT_FALSE(element.tailleAutomatique) << i;
    }
}

// An assignment gives the element the source's automatic size, which tells whether a picture set next sizes it; the
// size alone is still a step, which an undo takes back.
TEST_F(DiagramUndo, AnAssignmentGivesTheSourcesAutomaticSize) {
    auto& source = add<CDiagImage>(root, CDiagForme::kBoiteInitiale);
    auto& target = add<CDiagImage>(root, CDiagForme::kBoiteInitiale);
    // The target is given the opposite of the source in both rounds, so the automatic size is what
    // the assignment has to change. The undo must return the target to its own value and not to a
    // fixed one.
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        source.tailleAutomatique = automatic;
        target.tailleAutomatique = !automatic;
        editor.done.clear();
        target.vCopieDepuis(source, call.frame());
        EXPECT_EQ(target.tailleAutomatique, automatic);
        ASSERT_EQ(editor.done.size(), 1u);
        editor.undo();
        EXPECT_EQ(target.tailleAutomatique, !automatic);
    }
}

// Swapping, moving and emptying through the language's calls. The new value of the last row
// empties the group of three, not the empty one, since the empty one has nothing to lose; it comes
// last because no child is left for another row.
TEST_F(DiagramUndo, AListOfChildrenThatTheLanguageLeavesAsItIsIsNoStep) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    for (const double x : {0, 20, 40}) add(group, {x, 0, 10, 10});
    auto& empty = add<CDiagGroupe>(root, {200, 0, 100, 100});
    const Setter setters[] = {
        {"a child swapped with itself", [&] { group.veEchange(1, 1); }, [&] { group.veEchange(0, 1); }},
        {"a child moved where it is", [&] { group.veDeplace(2, 2); }, [&] { group.veDeplace(2, 0); }},
        {"an empty group emptied", [&] { empty.veSupprimeTout(call.frame()); },
         [&] { group.veSupprimeTout(call.frame()); }},
    };
    expectAStepForANewValueOnly(setters);
}

TEST_F(DiagramUndo, ALinksEndOrRoutingThatItHoldsIsNoStep) {
    CDiagLien& link = add<CDiagLien>(root, {0, 0, 100, 100});
    CXError error;
    const CPointF start = link.Debut().GetPosition();
    const EModeRoutage mode = link.eGetModeRoutage();
    editor.done.clear();
    EXPECT_TRUE(link.Debut().bModifieX(start.x, error));
    EXPECT_TRUE(link.Debut().bModifieY(start.y, error));
    link.ModifieModeRoutage(mode);
    EXPECT_TRUE(editor.done.empty());

    EXPECT_TRUE(link.Debut().bModifieX(start.x + 5, error));
    link.CreeCollectionPointsDePassage().Insere(0, CPointF{50, 50});
    // The mode is the one held, yet this is the second step counted below: giving a mode also
    // drops the passage points, and the link had one. Inserting that point directly was no step.
    link.ModifieModeRoutage(mode);
    EXPECT_TRUE(link.PointsDePassage().empty()) << "the same mode drops the passage points";
    EXPECT_EQ(editor.done.size(), 2u);
}

TEST_F(DiagramUndo, ALinksMarkAttachmentOrRoutingOutsideItsListIsIgnored) {
    CDiagLien& link = add<CDiagLien>(root, {0, 0, 100, 100});
    const auto before = recordOf(link);
    editor.done.clear();
    // Negative values and values past the end are ignored by the three setters alike, rather than
    // brought to the nearest one in the list.
    for (const int32_t outside : {-2, -1, 6, 1000}) {
        link.Fin().ModifieStyle(EStyleExtremite(outside));
        link.Fin().ModifieModeAttache(EModeAttache(outside));
        link.ModifieModeRoutage(EModeRoutage(outside));
    }
    // The first value past each list: routing ends at 1 and attachment at 3. The values tried in
    // the loop lie further out and would not show a limit that is wrong by one.
    link.ModifieModeRoutage(EModeRoutage(2));
    link.Fin().ModifieModeAttache(EModeAttache(4));
    EXPECT_EQ(recordOf(link), before);
    EXPECT_TRUE(editor.done.empty());
}

TEST_F(DiagramUndo, TheLinkThatStandsForASelectionChangesEverySelectedLink) {
    // It holds the first link's ends and points, which need not be the others'.
    CDiagLien& first = add<CDiagLien>(root, {0, 0, 100, 100});
    CDiagLien& second = add<CDiagLien>(root, {200, 0, 100, 100});
    // The second link is made to differ from the first in its passage point, its place and its
    // attachment. The link that stands for both copies the first, so comparing a given value with
    // its own fields would find them equal and leave the second link unchanged.
    second.CreeCollectionPointsDePassage().Insere(0, CPointF{250, 50});
    second.Debut().SetModeAttache(EModeAttache::SurContour);
    first.Debut().SetPositionEtAttache({{30, 40}});
    editor.selection->CopieSelection({Ref(&first), Ref(&second)});
    const Ref<CDiagLien> common = pclGetLienCommun(*editor.selection);
    EXPECT_EQ(common->Debut().GetPosition(), first.Debut().GetPosition()) << "it takes the first link's settings";
    EXPECT_EQ(common->Fin().GetPosition(), first.Fin().GetPosition());
    const EModeRoutage mode = first.eGetModeRoutage();
    ASSERT_EQ(second.eGetModeRoutage(), mode);
    CXError error;

    common->ModifieModeRoutage(mode);
    EXPECT_TRUE(second.PointsDePassage().empty()) << "the same mode drops the passage points";
    const EModeRoutage other = mode == EModeRoutage::Droit ? EModeRoutage::Orthogonal : EModeRoutage::Droit;
    // Given another mode and then the first one again, both links must follow both times.
    common->ModifieModeRoutage(other);
    common->ModifieModeRoutage(mode);
    EXPECT_EQ(first.eGetModeRoutage(), mode) << "back to the first mode";
    EXPECT_EQ(second.eGetModeRoutage(), mode);

    const double x = first.Debut().GetPosition().x;
    ASSERT_NE(second.Debut().GetPosition().x, x);
    // The x is the one that the first link and the common link already hold, 30. The second link
    // does not, and must be moved to it.
    EXPECT_TRUE(common->Debut().bModifieX(x, error));
    EXPECT_EQ(second.Debut().GetPosition().x, x);
    common->Debut().ModifieModeAttache(first.Debut().eGetModeAttache());
    EXPECT_EQ(second.Debut().eGetModeAttache(), first.Debut().eGetModeAttache());
}

// As a link's own end and routing, the link that stands for a selection makes no step when every selected link holds
// what it is given; a shape among them, which has no ends, changes nothing either way.
TEST_F(DiagramUndo, TheLinkThatStandsForASelectionGivenWhatItsLinksHoldMakesNoStep) {
    CDiagLien& first = add<CDiagLien>(root, {0, 0, 100, 100});
    CDiagLien& second = add<CDiagLien>(root, {0, 0, 100, 100});
    CDiagForme& shape = add(root, {300, 0, 100, 100});
    editor.selection->CopieSelection({Ref<CDiagForme>(&first), Ref<CDiagForme>(&second), Ref(&shape)});
    const Ref<CDiagLien> common = pclGetLienCommun(*editor.selection);
    const EModeRoutage mode = first.eGetModeRoutage();
    // The other values are chosen by comparing with what the links hold now, so the table does not
    // depend on what a new link starts with.
    const EModeRoutage otherMode = mode == EModeRoutage::Droit ? EModeRoutage::Orthogonal : EModeRoutage::Droit;
    const EStyleExtremite style = first.Fin().eGetStyle();
    const EStyleExtremite otherStyle = style == EStyleExtremite::Rond ? EStyleExtremite::Carre : EStyleExtremite::Rond;
    const EModeAttache attachment = first.Debut().eGetModeAttache();
    const EModeAttache otherAttachment =
        attachment == EModeAttache::SurContour ? EModeAttache::Automatique : EModeAttache::SurContour;
    CXError error;
    const Setter setters[] = {
        {"routing", [&] { common->ModifieModeRoutage(mode); }, [&] { common->ModifieModeRoutage(otherMode); }},
        {"x", [&] { EXPECT_TRUE(common->Debut().bModifieX(first.Debut().GetPosition().x, error)); },
         [&] { EXPECT_TRUE(common->Debut().bModifieX(first.Debut().GetPosition().x + 5, error)); }},
        {"y", [&] { EXPECT_TRUE(common->Fin().bModifieY(first.Fin().GetPosition().y, error)); },
         [&] { EXPECT_TRUE(common->Fin().bModifieY(first.Fin().GetPosition().y + 5, error)); }},
        {"attachment", [&] { common->Debut().ModifieModeAttache(attachment); },
         [&] { common->Debut().ModifieModeAttache(otherAttachment); }},
        {"style", [&] { common->Fin().ModifieStyle(style); }, [&] { common->Fin().ModifieStyle(otherStyle); }},
    };
    expectAStepForANewValueOnly(setters);
    // The second link is looked at too, as counting one step would not tell whether the new values
    // reached more than the first.
    EXPECT_EQ(second.eGetModeRoutage(), otherMode);
    EXPECT_EQ(second.Debut().eGetModeAttache(), otherAttachment);
}

// An end that holds an anchor point takes its place from it, and a link's own refuses a place. The link that stands for
// a selection holds none: the selected links' ends that hold one stay as they are, the other ends take the value, and
// with none of those, nothing is a step, and nothing fails.
TEST_F(DiagramUndo, TheLinkThatStandsForASelectionLeavesEndsOnAnchorPointsWhereTheyAre) {
    CDiagForme& a = add(root, {0, 0, 100, 100});
    CDiagLien& held = join(root, a, add(root, {300, 0, 100, 100}));
    CDiagLien& free = add<CDiagLien>(root, {0, 300, 100, 100});
    const CPointF start = held.Debut().GetPosition();
    const Bytes before = diagram.Octets();
    editor.done.clear();
    CXError error;
    // Neither selection has an end that could move: the first holds just the attached link, the
    // second adds a shape, which has no ends. The call must still report success without setting
    // the error, as leaving an anchored end alone is not a failure.
    for (const ListeElements& selected :
         {ListeElements{Ref<CDiagForme>(&held)}, ListeElements{Ref<CDiagForme>(&held), Ref<CDiagForme>(&a)}}) {
        editor.selection->CopieSelection(selected);
        EXPECT_TRUE(pclGetLienCommun(*editor.selection)->Debut().bModifieX(start.x + 5, error));
        EXPECT_FALSE(error.bEnErreur());
        EXPECT_TRUE(editor.done.empty());
        EXPECT_EQ(diagram.Octets(), before);
    }

    editor.selection->CopieSelection({Ref<CDiagForme>(&held), Ref<CDiagForme>(&free)});
    EXPECT_TRUE(pclGetLienCommun(*editor.selection)->Debut().bModifieX(start.x + 5, error));
    EXPECT_EQ(editor.done.size(), 1u);
    // The free link's start goes to the x given, 5 to the right of the anchored start. The
    // anchored one keeps its place and its shape, though both belong to the same single step.
    EXPECT_EQ(free.Debut().GetPosition().x, start.x + 5);
    EXPECT_THAT(held.Debut().GetPosition(), IsAt(start.x, start.y));
    EXPECT_EQ(held.Debut().pclGetElementAttache(), &a);
    const Bytes after = diagram.Octets();
    editor.undo();
    EXPECT_EQ(diagram.Octets(), before);
    editor.redo();
    EXPECT_EQ(diagram.Octets(), after);
}

// A link whose ends both hold anchor points, with no passage point between, keeps its box whatever box it is given:
// neither its own setters nor the selection's make a step of that. With an end free, the box moves that end.
TEST_F(DiagramUndo, ALinkThatItsEndsHoldMakesNoStepOfABox) {
    CDiagLien& link = join(root, add(root, {0, 0, 100, 100}), add(root, {300, 0, 100, 100}));
    editor.selection->CopieSelection({Ref<CDiagForme>(&link)});
    CDiagSelection& selection = *editor.selection;
    const std::pair<const char*, std::function<bool()>> setters[] = {
        {"x", [&] { return bSetXAvecAnnulation(link, 10); }},
        {"y", [&] { return bSetYAvecAnnulation(link, 10); }},
        {"width", [&] { return bSetLargeurAvecAnnulation(link, 10); }},
        {"height", [&] { return bSetHauteurAvecAnnulation(link, 10); }},
        {"the selection's x", [&] { return bSetChampBoiteSelection(selection, &CRectF::x, 10); }},
        {"the selection's height", [&] { return bSetChampBoiteSelection(selection, &CRectF::hauteur, 10); }},
    };
    const Bytes before = diagram.Octets();
    editor.done.clear();
    for (const auto& [name, set] : setters) {
        EXPECT_TRUE(set()) << name;
        EXPECT_TRUE(editor.done.empty()) << name;
        EXPECT_EQ(diagram.Octets(), before) << name;
    }
    // Frees one end without recording a step. From here on the box has something to move, so the
    // same setters that did nothing above make one step each, two in all.
    link.Fin().SetPointDAttache(nullptr, EEffetAttache::Aucun);
    EXPECT_TRUE(bSetXAvecAnnulation(link, 10));
    EXPECT_TRUE(bSetChampBoiteSelection(selection, &CRectF::y, 10));
    EXPECT_EQ(editor.done.size(), 2u) << "with a free end";
}

// The link that stands for a selection keeps what it was given when an undo takes the links back: given it again, the
// links take it again, as a step.
TEST_F(DiagramUndo, TheLinkThatStandsForASelectionGivesAgainWhatAnUndoTookBack) {
    CDiagLien& first = add<CDiagLien>(root, {0, 0, 100, 100});
    CDiagLien& second = add<CDiagLien>(root, {0, 0, 100, 100});
    editor.selection->CopieSelection({Ref<CDiagForme>(&first), Ref<CDiagForme>(&second)});
    const Ref<CDiagLien> common = pclGetLienCommun(*editor.selection);
    const EModeRoutage mode =
        first.eGetModeRoutage() == EModeRoutage::Droit ? EModeRoutage::Orthogonal : EModeRoutage::Droit;
    const EStyleExtremite style =
        first.Debut().eGetStyle() == EStyleExtremite::Rond ? EStyleExtremite::Carre : EStyleExtremite::Rond;
    const EModeAttache attachment = first.Fin().eGetModeAttache() == EModeAttache::SurContour
                                        ? EModeAttache::Automatique
                                        : EModeAttache::SurContour;
    // Worked out once, before anything moves, so that the value given, the value given again and
    // the value looked for are the same number.
    const double x = first.Debut().GetPosition().x + 5;
    CXError error;
    const struct {
        const char* name;
        std::function<void()> give;
        std::function<bool(const CDiagLien&)> holds;
    } setters[] = {
        {"routing", [&] { common->ModifieModeRoutage(mode); },
         [&](const CDiagLien& link) { return link.eGetModeRoutage() == mode; }},
        {"style", [&] { common->Debut().ModifieStyle(style); },
         [&](const CDiagLien& link) { return link.Debut().eGetStyle() == style; }},
        {"attachment", [&] { common->Fin().ModifieModeAttache(attachment); },
         [&](const CDiagLien& link) { return link.Fin().eGetModeAttache() == attachment; }},
        {"x", [&] { EXPECT_TRUE(common->Debut().bModifieX(x, error)); },
         [&](const CDiagLien& link) { return link.Debut().GetPosition().x == x; }},
    };
    for (const auto& setter : setters) {
        SCOPED_TRACE(setter.name);
        editor.done.clear();
        setter.give();
        ASSERT_EQ(editor.done.size(), 1u);
        editor.undo();
        ASSERT_FALSE(setter.holds(second));
        // The common link still holds the value from the first time, while the undo has taken it
        // from the selected ones. The setter has to compare with the selected links; compared with
        // its own field, the second call would do nothing. The undo removed the first step, so one
        // step is counted again.
        setter.give();
        EXPECT_EQ(editor.done.size(), 1u);
        EXPECT_TRUE(setter.holds(first));
        EXPECT_TRUE(setter.holds(second));
    }
}

TEST_F(DiagramUndo, ALinkAssignedTheLinkOfAMixedSelectionTakesNoMixedValue) {
    CDiagLien& selected = add<CDiagLien>(root, {0, 0, 100, 100});
    // A routing other than the one that a new link starts with. If the assignment below took the
    // routing from the selected link, the target would end up straight and not orthogonal.
    selected.SetModeRoutage(EModeRoutage::Droit);
    editor.selection->CopieSelection({Ref(&selected), Ref(&add(root, {200, 0, 100, 100}))});
    const Ref<CDiagLien> common = pclGetLienCommun(*editor.selection);
    ASSERT_EQ(common->eGetModeRoutage(), EModeRoutage::Mixte);
    ASSERT_EQ(common->Fin().eGetStyle(), EStyleExtremite::Mixte);

    CDiagLien& target = add<CDiagLien>(root, {0, 300, 100, 100});
    target.Debut().SetStyle(EStyleExtremite::Losange);
    target.vCopieDepuis(*common, call.frame());
    EXPECT_EQ(target.eGetModeRoutage(), EModeRoutage::Orthogonal) << "a mixed routing is none: the link keeps its own";
    EXPECT_EQ(target.Debut().eGetStyle(), EStyleExtremite::Losange);
    EXPECT_EQ(target.Fin().eGetStyle(), EStyleExtremite::FlecheEncochee);
    EXPECT_EQ(target.Debut().GetPosition(), common->Debut().GetPosition()) << "what is not mixed is copied";
}

// A file may give a link a routing or marks that name none of ours, the mixed value among them: a copy of that link
// takes them, as it takes any other, and so does an insertion of it.
TEST_F(DiagramUndo, ACopyOfALinkFromAFileTakesItsRoutingAndMarksWhateverTheyAre) {
    for (const int32_t stored : {-1, 7}) {
        SCOPED_TRACE(stored);
        diagram.Vide();
        CDiagLien& written = add<CDiagLien>(root, {0, 0, 100, 100});
        // Written with the direct setters, because those of the language ignore a value outside
        // their lists, as the test above shows. A file is thus made with values that could not be
        // given through the language.
        written.SetModeRoutage(EModeRoutage(stored));
        written.Fin().SetStyle(EStyleExtremite(stored));
        ASSERT_TRUE(diagram.bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
        CDiagLien& read = *child(0).vpclCommeLien();
        ASSERT_EQ(read.eGetModeRoutage(), EModeRoutage(stored));
        CDiagLien& assigned = add<CDiagLien>(root, {0, 300, 100, 100});
        assigned.vCopieDepuis(read, call.frame());
        // The source already belongs to this diagram, so what goes in at index 0 is a copy, and
        // child(0) below names that copy and no longer the link that was read.
        ASSERT_EQ(root.veInsere(0, read, call.frame()), EStatutVM::Succes);
        for (const CDiagLien* copy : {&assigned, child(0).vpclCommeLien()}) {
            EXPECT_EQ(copy->eGetModeRoutage(), EModeRoutage(stored));
            EXPECT_EQ(copy->Fin().eGetStyle(), EStyleExtremite(stored));
        }
    }
}

// The values are first written directly to the fields, then given again through the setters, which
// must compare and record nothing. A new value for each makes the two steps.
TEST_F(DiagramUndo, ACornerOrAnOpennessThatTheShapeHoldsIsNoStep) {
    auto& rectangle = add(root, {0, 0, 100, 100});
    auto& polygon = add<CDiagPolygone>(root, {200, 0, 100, 100});
    rectangle.dDiametreCoin = 8;
    polygon.bOuvert = 1;
    editor.done.clear();
    rectangle.SetDiametreCoin(8);
    polygon.SetOuvert(1);
    EXPECT_TRUE(editor.done.empty());
    rectangle.SetDiametreCoin(9);
    polygon.SetOuvert(0);
    EXPECT_EQ(editor.done.size(), 2u);
}

TEST_F(DiagramUndo, EmptyingAListOfPointsThatIsEmptyIsNoStep) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    CDiagLien& link = join(root, shape, add(root, {300, 100, 100, 100}));
    CCollectionPointsDAttache& anchors = add(root, {0, 300, 10, 10}).CreeCollectionPointsDAttache();
    CCollectionPointsDePassage& passages = link.CreeCollectionPointsDePassage();
    editor.done.clear();
    anchors.VideAvecAnnulation();
    passages.VideAvecAnnulation();
    EXPECT_TRUE(editor.done.empty());
    // The three steps counted below are this addition, the emptying of the passage points and the
    // emptying of the shape's anchors. The shape has an anchor because the link starts on it.
    passages.AjouteAvecAnnulation(Cree<CDiagPointDePassage>(nullptr, CPointF{200, 20}));
    passages.VideAvecAnnulation();
    shape.CreeCollectionPointsDAttache().VideAvecAnnulation();
    EXPECT_EQ(editor.done.size(), 3u) << "a list that holds points empties as a step";
}

TEST_F(DiagramUndo, APointMovedToAnotherElementIsFoundWhereEachStepLeavesIt) {
    CDiagForme& from = add(root, {0, 0, 100, 100});
    CDiagForme& to = add(root, {300, 0, 100, 100});
    const auto point = Cree<CDiagPointDAttache>();
    from.CreeCollectionPointsDAttache().Ajoute(point);
    // Adding a point that another element holds moves it: it leaves the first element's list in
    // the same step. The direct addition above was not recorded, so a single undo brings the point
    // back to the first element.
    ASSERT_TRUE(to.CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    // The group indexes its points at the first look-up, which finds the point where it went.
    EXPECT_EQ(root.pclTrouvePointDAttache(point->nGetIdentifiant()), point.get());
    editor.undo();
    EXPECT_EQ(point->pclGetElement(), &from);
    EXPECT_EQ(root.pclTrouvePointDAttache(point->nGetIdentifiant()), point.get()) << "back on its first element";
    // The look-up must follow each play of the step. An index built before the undo and not
    // brought up to date would still give the point under its old element.
    editor.redo();
    EXPECT_EQ(point->pclGetElement(), &to);
    EXPECT_EQ(root.pclTrouvePointDAttache(point->nGetIdentifiant()), point.get());
    EXPECT_TRUE(from.PointsDAttache().empty());
}

TEST_F(DiagramUndo, AFreeCopyOfAHeldPointJoinsAShapeUnderAnIdentifierOfItsOwn) {
    // The shape that takes the copy comes first: a look-up of the identifier would find it before the one it names.
    CDiagForme& other = add(root, {0, 300, 100, 100});
    CDiagForme& from = add(root, {0, 0, 100, 100});
    CDiagLien& link = join(root, from, add(root, {300, 0, 100, 100}));
    const auto copy = Cree<CDiagPointDAttache>();
    // The copy bears the identifier of the link's point without belonging to a list. The loose
    // link's end is then attached to the copy, so two different points with one identifier are in
    // use until the copy joins a shape.
    copy->vCopieDepuis(*link.Debut().pclGetPointDAttache(), call.frame());
    CDiagLien& loose = add<CDiagLien>(root, {500, 500, 10, 10});
    loose.Fin().pclCreePointDAttacheAttente()->vCopieDepuis(*copy, call.frame());
    ASSERT_EQ(loose.Fin().pclGetPointDAttache(), copy.get());
    const Bytes before = diagram.Octets();

    const auto anchors = Cree<CCollectionPointsDAttacheVM>(other.CreeCollectionPointsDAttache());
    uint32_t count = 0;
    ASSERT_EQ(anchors->veAjoute(*copy, count, call.frame()), EStatutVM::Succes);
    // The copy got an identifier of its own when it joined the shape, and the end that hangs on it
    // must take the new one. Otherwise the saved end would name the original point and come back
    // on the wrong shape.
    EXPECT_EQ(loose.Fin().nGetIdentifiant(), copy->nGetIdentifiant()) << "the end on the copy follows it";
    const Bytes added = diagram.Octets();
    const auto read = Cree<CDiagramme>();
    ASSERT_TRUE(read->bChargeDepuisOctets(added, call.error()));
    // The order of the children is the order of creation: the shape that took the copy is 0, the
    // shape of the original point 1, the finish of the link 2, the link 3 and the loose link 4.
    // Argument evaluation puts the finish shape before the link that joins it.
    const auto& elements = read->Racine().Enfants();
    EXPECT_EQ(elements.at(3)->vpclCommeLien()->Debut().pclGetElementAttache(), elements.at(1).get())
        << "the link stays on its shape once read again";
    EXPECT_EQ(elements.at(4)->vpclCommeLien()->Fin().pclGetElementAttache(), elements.at(0).get());

    editor.undo();
    EXPECT_EQ(diagram.Octets(), before);
    editor.redo();
    EXPECT_EQ(diagram.Octets(), added);
}

TEST_F(DiagramUndo, APointMovedFromAnElementDeletedSinceComesBackToItThroughBothUndos) {
    CDiagForme& from = add(root, {0, 0, 100, 100});
    CDiagForme& to = add(root, {300, 0, 100, 100});
    const auto point = Cree<CDiagPointDAttache>(), other = Cree<CDiagPointDAttache>();
    from.CreeCollectionPointsDAttache().Ajoute(point);
    from.CreeCollectionPointsDAttache().Ajoute(other);
    const Bytes start = diagram.Octets();
    ASSERT_TRUE(to.CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    const Bytes moved = diagram.Octets();
    // Removes the first shape, which by now holds just the other point. The step has to bring back
    // that list, and the earlier step must then put the moved point into it, so the two undos
    // depend on each other.
    ASSERT_EQ(root.veSupprime(0, call.frame()), EStatutVM::Succes);
    const Bytes deleted = diagram.Octets();
    editor.undo();
    EXPECT_EQ(diagram.Octets(), moved);
    editor.undo();
    EXPECT_EQ(diagram.Octets(), start);
    CDiagForme& back = child(0);
    ASSERT_EQ(back.PointsDAttache().size(), 2u);
    // The point returns to index 0, ahead of the other one, and not to the end of the list. The
    // bytes would differ otherwise, as the order of the anchors is part of them.
    EXPECT_EQ(back.PointsDAttache()[0], point);
    EXPECT_EQ(point->pclGetElement(), &back);
    EXPECT_TRUE(point->bTenu());
    EXPECT_EQ(root.pclTrouvePointDAttache(point->nGetIdentifiant()), point.get());
    EXPECT_TRUE(to.PointsDAttache().empty());
    editor.redo();
    editor.redo();
    EXPECT_EQ(diagram.Octets(), deleted);
    EXPECT_EQ(point->pclGetElement(), &to);
}

TEST_F(DiagramUndo, APointMovedBetweenTwoElementsDeletedInOneStepGoesBackThroughItsUndo) {
    CDiagForme& from = add(root, {0, 0, 100, 100});
    CDiagForme& to = add(root, {300, 0, 100, 100});
    const auto point = Cree<CDiagPointDAttache>();
    from.CreeCollectionPointsDAttache().Ajoute(point);
    const Bytes start = diagram.Octets();
    // These references keep both shapes alive once the deletion has taken them out of the diagram,
    // as the test goes on using them there.
    const Ref<CDiagForme> first(&from), second(&to);
    editor.Portee().ExecuteCommande(Cree<CCommandeSuppression>(diagram, ListeElements{first, second}, false));
    const Bytes deleted = diagram.Octets();
    // Out of the diagram, the language moves the point from one to the other: no history holds that.
    ASSERT_TRUE(second->CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    ASSERT_EQ(point->pclGetElement(), second.get());
    ASSERT_EQ(editor.done.size(), 1u) << "the delete is a step";
    const Ref step = editor.done.back();
    // The step is played directly and not through the editor, so that its answer can be read: true
    // when it could be played. The point was moved between the two deleted shapes in the meantime,
    // but as the step holds both lists, it can put each back as it took it.
    ASSERT_TRUE(step->vbJoueSiRejouable(diagram, ESensJeu::Annule)) << "both lists come back as they were taken";
    EXPECT_EQ(diagram.Octets(), start);
    EXPECT_EQ(point->pclGetElement(), first.get());
    EXPECT_TRUE(second->PointsDAttache().empty());
    EXPECT_EQ(root.pclTrouvePointDAttache(point->nGetIdentifiant()), point.get());
    ASSERT_TRUE(step->vbJoueSiRejouable(diagram, ESensJeu::Refait));
    EXPECT_EQ(diagram.Octets(), deleted);
}

TEST_F(DiagramUndo, APointMovedAfterADeleteToAnElementThatItsUndoDoesNotBringBackKeepsTheUndoFromIt) {
    // A child added since to a deleted group, or a shape in the diagram: the undo brings back neither list.
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    CDiagForme& member = add(group, {0, 0, 10, 10});
    CDiagForme& from = add(root, {300, 0, 100, 100});
    const auto point = Cree<CDiagPointDAttache>();
    from.CreeCollectionPointsDAttache().Ajoute(point);
    const Bytes start = diagram.Octets();
    const Ref<CDiagForme> first(&group), second(&from);
    editor.Portee().ExecuteCommande(Cree<CCommandeSuppression>(diagram, ListeElements{first, second}, false));
    const Bytes deleted = diagram.Octets();
    ASSERT_EQ(editor.done.size(), 1u) << "the delete is a step";
    const Ref step = editor.done.back();
    // A child that the group held when it was taken gets its lists back: the point returns from it.
    ASSERT_TRUE(member.CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    // Succeeds because the member was in the group when the group was deleted. Its list was taken
    // with it and is restored, which frees the point for the shape that it came from.
    ASSERT_TRUE(step->vbJoueSiRejouable(diagram, ESensJeu::Annule));
    EXPECT_EQ(diagram.Octets(), start);
    EXPECT_EQ(point->pclGetElement(), second.get());
    EXPECT_TRUE(member.PointsDAttache().empty());
    ASSERT_TRUE(step->vbJoueSiRejouable(diagram, ESensJeu::Refait));
    EXPECT_EQ(diagram.Octets(), deleted);

    // The language holds the child that it made.
    const Ref<CDiagForme> added(&add(group, {20, 20, 10, 10}));
    ASSERT_TRUE(added->CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    ASSERT_EQ(point->pclGetElement(), added.get());
    // The child was added after the deletion, so the step knows nothing of its list and cannot
    // take the point from it. It refuses as a whole: the bytes stay those of the deleted state,
    // and both lists are as they were before the attempt.
    EXPECT_FALSE(step->vbJoueSiRejouable(diagram, ESensJeu::Annule))
        << "the new child leaves the group and keeps the point that the shape's list would take back";
    EXPECT_EQ(diagram.Octets(), deleted);
    EXPECT_EQ(added->PointsDAttache().size(), 1u);
    EXPECT_TRUE(second->PointsDAttache().empty());

    // The same point moved back, then on to a shape that stays: that move is a step of its own, undone first.
    ASSERT_TRUE(second->CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    CDiagForme& stays = add(root, {600, 0, 100, 100});
    const Bytes placed = diagram.Octets();
    ASSERT_TRUE(stays.CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    // Takes the point back from the shape that stays. Once it is on its own element again, nothing
    // stands in the way of the deletion's undo, and the step that refused above can be played.
    editor.undo();
    EXPECT_EQ(diagram.Octets(), placed);
    ASSERT_TRUE(step->vbJoueSiRejouable(diagram, ESensJeu::Annule));
    EXPECT_EQ(point->pclGetElement(), second.get());
    EXPECT_TRUE(stays.PointsDAttache().empty());
    EXPECT_TRUE(added->PointsDAttache().empty());
    ASSERT_TRUE(step->vbJoueSiRejouable(diagram, ESensJeu::Refait));
    // The point is no longer found in the diagram, as its element has been deleted again, but it
    // still belongs to that element.
    EXPECT_EQ(root.pclTrouvePointDAttache(point->nGetIdentifiant()), nullptr);
    EXPECT_EQ(point->pclGetElement(), second.get());
}

TEST_F(DiagramUndo, OpacityIsKeptWithinAPercentOnAnElementAGroupAndASelection) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    const CDiagForme& member = add(group, {0, 0, 10, 10});
    CDiagForme& shape = add(root, {200, 0, 10, 10});
    editor.selection->CopieSelection({Ref(&shape)});
    const struct {
        int32_t given;
        uint32_t kept;
    } cases[] = {{-3, 0}, {0, 0}, {37, 37}, {100, 100}, {101, 100}, {150, 100}, {1000, 100}, {INT32_MAX, 100}};
    for (const auto& c : cases) {
        SetOpaciteAvecAnnulation(group, c.given);
        SetOpaciteSelection(*editor.selection, c.given);
        EXPECT_TRUE(group.opacite == c.kept && member.opacite == c.kept && shape.opacite == c.kept) << c.given;
    }
}

TEST_F(DiagramUndo, TheLanguagesAssignmentAndResetOfAnElementAreStepsOfTheirOwn) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    CDiagLien& link = join(root, shape, add(root, {300, 100, 100, 100}));
    // Both ends are freed, so the link can be moved as a whole by the command below. Ends held by
    // anchors would keep it where it is.
    for (CDiagExtremite* end : {&link.Debut(), &link.Fin()}) end->SetPointDAttache(nullptr, EEffetAttache::Aucun);
    link.Texte().SetTexteBrut(u"words", {});
    const auto model = Cree<CDiagRectangle>();
    model->SetRectangle({500, 500, 20, 30});
    model->sTexteLibre3 = u"first";

    std::vector<Bytes> states{diagram.Octets()};
    editor.Portee().ExecuteCommande(Cree<CCommandeDeplacement>(editor, ListeElements{Ref(&link)}, 40, 40));
    states.push_back(diagram.Octets());
    const Ref<CDiagBordure> border(&link.Bordure());
    const Ref<CDiagTexte> text(&link.Texte());
    // The reset must empty the border and text in place and not replace them by new objects,
    // because the language may hold references to them. The two comparisons check the addresses,
    // here and again after the full round of undos and redos.
    link.vReinitialise(call.frame());
    EXPECT_TRUE(&link.Bordure() == border && &link.Texte() == text && text->Contenu().bEstVide())
        << "what the language holds stays the element's";
    states.push_back(diagram.Octets());
    shape.vCopieDepuis(*model, call.frame());
    states.push_back(diagram.Octets());
    // Changes the source after the assignment was recorded. The redo has to write "first", so the
    // step must keep what it copied and not read the source again.
    model->sTexteLibre3 = u"later";
    ASSERT_EQ(editor.done.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, 0));
    EXPECT_EQ(shape.sTexteLibre3, u"first") << "a redo copies the model as it was";
    EXPECT_TRUE(&link.Bordure() == border && &link.Texte() == text);
}

// The second step replaces the whole content, typed text included, by the model's. Its undo
// returns to the typed text and not to the empty one, which the list of three states checks.
TEST_F(DiagramUndo, TheLanguagesAssignmentOfATextIsAStep) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    const auto model = Cree<CDiagTexte>();
    model->SetTexteBrut(u"from the model", {});
    std::vector<Bytes> states{diagram.Octets()};
    shape.Texte().ModifieTexteBrut(u"typed");
    states.push_back(diagram.Octets());
    shape.Texte().vCopieDepuis(*model, call.frame());
    EXPECT_EQ(shape.Texte().Contenu().texte, u"from the model");
    states.push_back(diagram.Octets());
    ASSERT_EQ(editor.done.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, 0));
}

// Each of these writes what an earlier step's snapshot holds: unrecorded, an undo would bring the old value back and
// the redo would not write the new one.
TEST_F(DiagramUndo, TheLanguagesWritesToWhatAnElementHoldsAreSteps) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    auto& polygon = add<CDiagPolygone>(root, {200, 0, 100, 100});
    polygon.SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    CDiagPoint& vertex = *polygon.Sommets()[1];
    CDiagActionAutorisee& permissions = shape.pclCreePermissions();
    const auto model = Cree<CDiagRectangle>();
    model->Bordure().trait = {.couleur = 0xFF, .style = 1, .epaisseur = 3};
    model->Fond().couleur = 0x00FF00;
    const auto format = Cree<CDiagMiseEnPage>();
    format->taille = {100000, 50000};
    CDiagExtremite& end = join(root, shape, polygon).Fin();

    // The order matters: each write must change what the previous ones left, or it would make no
    // step and the count below would fall short. The border, for example, is assigned before it is
    // reset, and the move is forbidden before all permissions are copied back.
    const std::function<void()> writes[] = {
        [&] { bSetXAvecAnnulation(shape, 40); },
        [&] { SetTexteLibre2AvecAnnulation(shape, u"second"); },
        [&] { SetTexteLibre3AvecAnnulation(shape, u"third"); },
        [&] { shape.Bordure().vCopieDepuis(model->Bordure(), call.frame()); },
        [&] { shape.Fond().vCopieDepuis(model->Fond(), call.frame()); },
        [&] { shape.Bordure().vReinitialise(call.frame()); },
        [&] { shape.Fond().vReinitialise(call.frame()); },
        [&] { shape.Texte().ModifieTexteBrut(u"words"); },
        [&] { shape.Texte().vReinitialise(call.frame()); },
        [&] { permissions.ModifieAction(EAction::Deplacer, false); },
        [&] { permissions.vCopieDepuis(*Cree<CDiagActionAutorisee>(), call.frame()); },
        [&] { vertex.bSetX(260); },
        [&] { vertex.vCopieDepuis(*polygon.Sommets()[0], call.frame()); },
        [&] { diagram.MiseEnPage().vCopieDepuis(*format, call.frame()); },
        [&] { diagram.MiseEnPage().vReinitialise(call.frame()); },
        [&] { end.ModifieStyle(EStyleExtremite::Rond); },
        [&] { end.vReinitialise(call.frame()); },
    };
    std::vector<Bytes> states{diagram.Octets()};
    for (const auto& write : writes) {
        write();
        states.push_back(diagram.Octets());
    }
    // One step for each write. The check comes before the play back and forth, which needs exactly
    // one more state than there are steps.
    ASSERT_EQ(editor.done.size(), std::size(writes));
    ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, 0));
}

TEST_F(DiagramUndo, PermissionsThatTheLanguageHoldsStayTheElementsThroughACopy) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    const Ref<CDiagActionAutorisee> held(&shape.pclCreePermissions());
    held->ModifieAction(EAction::Deplacer, false);
    shape.vCopieDepuis(*Cree<CDiagRectangle>(), call.frame());
    EXPECT_TRUE(shape.bAutorise(EAction::Deplacer)) << "the copy permits all that its source does";
    held->ModifieAction(EAction::Deplacer, false);
    EXPECT_FALSE(shape.bAutorise(EAction::Deplacer)) << "the object is still the element's";
    // The first undo takes back the second ban, the next one the assignment. The reference held
    // from the start must still name the shape's own permissions after both, so a change made
    // through it is seen by the shape.
    editor.undo();
    editor.undo();
    held->ModifieAction(EAction::Supprimer, false);
    EXPECT_FALSE(shape.bAutorise(EAction::Supprimer)) << "and stays so through an undo";
}

// These are steps only because the snapshots of earlier steps hold what they write: one that changes nothing is none.
TEST_F(DiagramUndo, WritesThatKeepWhatAnElementHoldsRecordNoStep) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    SetTexteLibre2AvecAnnulation(shape, u"second");
    CDiagActionAutorisee& permissions = shape.pclCreePermissions();
    auto& polygon = add<CDiagPolygone>(root, {200, 0, 100, 100});
    polygon.SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    CDiagPoint& vertex = *polygon.Sommets()[1];
    CDiagLien& link = join(root, shape, add(root, {300, 100, 100, 100}));
    link.CreeCollectionPointsDePassage().Insere(0, {200, 20});
    CDiagPointDePassage& bend = *link.PointsDePassage()[0];
    CDiagPointDAttache& anchor = *link.Debut().pclGetPointDAttache();
    // Puts the anchor at the middle of the right side. The row that gives 150 percent relies on
    // it: the position is brought back to 100, which is where the point already is.
    anchor.ModifiePositionPourcent({100, 50});
    editor.done.clear();

    const std::pair<const char*, std::function<void()>> writes[] = {
        {"an action already allowed", [&] { permissions.ModifieAction(EAction::Deplacer, true); }},
        {"the whole mask", [&] { permissions.ModifieMasque(CDiagActionAutorisee::kToutes); }},
        {"a reset of all allowed", [&] { permissions.vReinitialise(call.frame()); }},
        {"a copy of the same", [&] { permissions.vCopieDepuis(*Cree<CDiagActionAutorisee>(), call.frame()); }},
        {"the same second text", [&] { SetTexteLibre2AvecAnnulation(shape, u"second"); }},
        {"the same third text", [&] { SetTexteLibre3AvecAnnulation(shape, u""); }},
        {"a vertex where it is", [&] { vertex.SetPourcent(vertex.GetPourcent()); }},
        {"a bend where it is", [&] { bend.bDeplace(bend.GetPosition()); }},
        {"an anchor where it is", [&] { anchor.ModifiePositionPourcent(anchor.GetPositionPourcent()); }},
        {"an anchor past the side that holds it",
         [&] {
             anchor.ModifiePositionPourcent({150, 50});
         }},
    };
    for (const auto& [what, write] : writes) {
        write();
        EXPECT_TRUE(editor.done.empty()) << what;
        // Emptied again so that a row which wrongly recorded a step fails alone and does not make
        // the following rows fail as well.
        editor.done.clear();
    }
    permissions.ModifieAction(EAction::Deplacer, false);
    EXPECT_EQ(editor.done.size(), 1u) << "a change is still a step";
    permissions.ModifieAction(EAction::Deplacer, false);
    EXPECT_EQ(editor.done.size(), 1u) << "and a second one like it is none";
}

TEST_F(DiagramUndo, TheLanguagesWritesToAPassagePointAreStepsOfTheLinkThatHoldsIt) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    CDiagLien& link = join(root, shape, add(root, {300, 100, 100, 100}));
    link.CreeCollectionPointsDePassage().Insere(0, {200, 20});
    CDiagLien& other = join(root, shape, add(root, {300, 400, 100, 100}));
    other.CreeCollectionPointsDePassage().Insere(0, {150, 300});
    // Both links are computed before the first state is read, since their passage points were
    // inserted directly. The move below would otherwise bring them up to date and the undo would
    // not return to the same bytes.
    for (CDiagLien* each : {&link, &other}) each->RecalculeLien();
    CDiagPointDePassage& bend = *link.PointsDePassage()[0];

    std::vector<Bytes> states{diagram.Octets()};
    editor.Portee().ExecuteCommande(Cree<CCommandeDeplacement>(editor, ListeElements{Ref(&link)}, 40, 40));
    states.push_back(diagram.Octets());
    bend.bDeplace({250, 60});
    states.push_back(diagram.Octets());
    // The copy takes the other point's position, (150, 300), but not its link. If the link were
    // copied too, the point would be in one link's list while naming another.
    bend.vCopieDepuis(*other.PointsDePassage()[0], call.frame());
    EXPECT_TRUE(bend.pclGetLien() == &link && bend.GetPosition() == (CPointF{150, 300})) << "it stays on its link";
    states.push_back(diagram.Octets());
    bend.vReinitialise(call.frame());
    EXPECT_EQ(bend.pclGetLien(), &link);
    states.push_back(diagram.Octets());
    ASSERT_EQ(editor.done.size(), 4u);
    ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, 0));
}

TEST_F(DiagramUndo, AnAnchorPointThatAnElementHoldsStaysItsOwnWhenAssignedAnothersPoint) {
    // Ahead of the second shape in the file, the first would take the second's link if its point bore the same name.
    CDiagForme& first = add(root, {0, 0, 100, 100});
    CDiagForme& second = add(root, {300, 0, 100, 100});
    CDiagLien& link = join(root, add(root, {300, 300, 100, 100}), second);
    CDiagPointDAttache& held = first.pclAjoutePointDAttache({0, 50}, false);
    const int64_t name = held.nGetIdentifiant();
    CDiagPointDAttache& source = *link.Fin().pclGetPointDAttache();
    source.ModifiePositionPourcent({50, 100});
    editor.done.clear();

    // The held point takes the position and keeps its element and identifier. Both would be wrong
    // if copied: the link is saved by the identifier of its anchor, and two shapes with the same
    // one would make that name ambiguous.
    held.vCopieDepuis(source, call.frame());
    EXPECT_TRUE(held.pclGetElement() == &first && held.nGetIdentifiant() == name);
    EXPECT_EQ(held.GetPositionPourcent(), (CPointF{50, 100})) << "it takes the source's place on its own element";
    EXPECT_EQ(editor.done.size(), 1u);
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.error()));
    const auto& children = loaded->Racine().Enfants();
    EXPECT_EQ(children.at(link.nGetIndex())->vpclCommeLien()->Fin().pclGetElementAttache(), children[1].get());
    // The identifier never changed, so the undo has only the position to give back: the middle of
    // the left side.
    editor.undo();
    EXPECT_EQ(held.GetPositionPourcent(), (CPointF{0, 50}));

    // A point that no element holds becomes a copy of the source, which names the same point.
    const auto loose = Cree<CDiagPointDAttache>();
    loose->vCopieDepuis(source, call.frame());
    EXPECT_TRUE(loose->pclGetElement() == &second && loose->nGetIdentifiant() == source.nGetIdentifiant());
}

TEST_F(DiagramUndo, TheLanguagesWritesToAnAnchorPointAreStepsAndLeaveItOnItsElement) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    CDiagForme& target = add(root, {300, 100, 100, 100});
    CDiagLien& link = join(root, shape, target);
    CDiagPointDAttache& anchor = *link.Fin().pclGetPointDAttache();
    CDiagLien& loose = join(root, shape, add(root, {300, 400, 100, 100}));
    loose.Fin().SetPointDAttache(nullptr, EEffetAttache::PrendIdentifiant);

    std::vector<Bytes> states{diagram.Octets()};
    anchor.ModifiePositionPourcent({25, 75});
    states.push_back(diagram.Octets());
    // Copying an attached point into the waiting point of a free end attaches that end: it now
    // names the anchor itself, so two links hang on the same one.
    loose.Fin().pclCreePointDAttacheAttente()->vCopieDepuis(anchor, call.frame());
    ASSERT_EQ(loose.Fin().pclGetPointDAttache(), &anchor);
    states.push_back(diagram.Octets());
    // The reset leaves the point in its shape's list but lets go of both ends that hung on it. The
    // single step has to remember both links, as its undo must attach them again.
    anchor.vReinitialise(call.frame());
    EXPECT_TRUE(anchor.pclGetElement() == &target && !link.Fin().bEstAttachee() && !loose.Fin().bEstAttachee());
    states.push_back(diagram.Octets());
    ASSERT_EQ(editor.done.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, 0));
}

TEST_F(DiagramUndo, AWaitingPointThatTheLanguageHoldsAttachesItsEndThroughAnUndo) {
    CDiagForme& shape = add(root, {300, 0, 100, 100});
    CDiagPointDAttache& anchor = shape.pclAjoutePointDAttache({0, 50}, false);
    const struct {
        const char* when;
        // Tells whether the waiting point is made before the step or after it. Made before, it is
        // there when the step is recorded; made after, the step knows nothing of it. In both cases
        // the undo must leave the same object on the end, as the language still holds it.
        bool bWaitingFirst;
    } cases[] = {{"held before the step", true}, {"held after it", false}};
    for (const auto& c : cases) {
        CDiagLien& link = add<CDiagLien>(root, {0, 0, 100, 100});
        Ref<CDiagPointDAttache> waiting;
        if (c.bWaitingFirst) waiting = link.Fin().pclCreePointDAttacheAttente();
        link.Debut().ModifieStyle(EStyleExtremite::Rond);
        if (!c.bWaitingFirst) waiting = link.Fin().pclCreePointDAttacheAttente();
        editor.undo();
        EXPECT_EQ(link.Fin().pclCreePointDAttacheAttente(), waiting) << c.when;
        waiting->vCopieDepuis(anchor, call.frame());
        EXPECT_TRUE(link.Fin().bEstAttachee() && link.Fin().pclGetPointDAttache() == &anchor) << c.when;
        // Takes back the attachment: the end returns to the same waiting point, with the
        // identifier 0 that stands for no anchor. The redo then attaches it to the anchor again.
        editor.undo();
        EXPECT_TRUE(link.Fin().pclGetPointDAttache() == waiting && link.Fin().nGetIdentifiant() == 0)
            << c.when << ": the attachment undone";
        editor.redo();
        EXPECT_TRUE(link.Fin().bEstAttachee() && link.Fin().pclGetPointDAttache() == &anchor) << c.when;
    }
}

TEST_F(DiagramUndo, AWaitingPointAppendedToAShapeBecomesTheAnchorOfItsEnd) {
    CDiagForme& shape = add(root, {300, 100, 100, 100});
    CDiagLien& link = add<CDiagLien>(root, {0, 0, 100, 100});
    const Ref<CDiagPointDAttache> waiting = link.Fin().pclCreePointDAttacheAttente();
    waiting->SetPositionPourcent({0, 50});
    const auto anchors = Cree<CCollectionPointsDAttacheVM>(shape.CreeCollectionPointsDAttache());
    uint32_t count = 0;
    ASSERT_EQ(anchors->veAjoute(*waiting, count, call.frame()), EStatutVM::Succes);
    EXPECT_TRUE(link.Fin().bEstAttachee() && link.Fin().nGetIdentifiant() == waiting->nGetIdentifiant());
    // Moves the shape directly, without a step. The anchor is at the middle of the left side, so
    // the end goes from (300, 150) to (400, 150). The undo below therefore takes back the appended
    // point and not this move.
    shape.SetRectangle({400, 100, 100, 100});
    EXPECT_EQ(link.Fin().GetPosition(), (CPointF{400, 150})) << "the end follows the shape";

    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.error()));
    const auto& children = loaded->Racine().Enfants();
    EXPECT_EQ(children.at(link.nGetIndex())->vpclCommeLien()->Fin().pclGetElementAttache(),
              children.at(shape.nGetIndex()).get())
        << "the saved end names the point";

    editor.undo();
    // The point leaves the shape but stays the waiting point of the end that made it, so the redo
    // can attach the same object again.
    EXPECT_TRUE(!waiting->pclGetElement() && link.Fin().nGetIdentifiant() == 0 &&
                link.Fin().pclGetPointDAttache() == waiting);
    editor.redo();
    EXPECT_TRUE(link.Fin().bEstAttachee() && link.Fin().pclGetElementAttache() == &shape);

    // An end of another diagram cannot name a point of this one.
    const auto elsewhere = Cree<CDiagramme>();
    const auto foreign = Cree<CDiagLien>();
    elsewhere->AjouteElementDiagramme(foreign);
    // Refused, not copied: the point belongs to the end of a link in another diagram, and that end
    // could not refer to a shape of this one. The end must also be left unattached.
    EXPECT_EQ(anchors->veAjoute(*foreign->Debut().pclCreePointDAttacheAttente(), count, call.frame()),
              EStatutVM::Refuse);
    EXPECT_FALSE(foreign->Debut().pclGetElementAttache());
}

TEST_F(DiagramUndo, ALinkMovesAndStretchesAsAWholeWithItsBox) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    CDiagLien& link = join(root, shape, add(root, {300, 100, 100, 100}));
    link.Fin().SetPointDAttache(nullptr, EEffetAttache::PrendIdentifiant);
    link.CreeCollectionPointsDePassage().Insere(0, {200, 120});
    link.RecalculeLien();
    const CRectF box = link.BoiteStockee();
    const Bytes before = diagram.Octets();

    // Moves by 10 what the link holds itself: the free end from 300 to 310 and the passage point
    // from 200 to 210. The start stays at (100, 50), since its anchor decides its place.
    bSetXAvecAnnulation(link, box.x + 10);
    EXPECT_EQ(link.Debut().GetPosition(), (CPointF{100, 50})) << "an attached end stays on its shape";
    EXPECT_THAT(link.Fin().GetPosition(), IsAt(310, 150));
    EXPECT_THAT(link.PointsDePassage()[0]->GetPosition(), IsAt(210, 120));
    bSetHauteurAvecAnnulation(link, 2 * box.hauteur);
    // Doubling the height doubles the distance from the top of the box. If the top were at 50, the
    // end at 150 would go to 50 + 2 * 100 = 250.
    EXPECT_THAT(link.Fin().GetPosition(), IsAt(310, box.y + 2 * (150 - box.y)));
    const CRectF stored = link.BoiteStockee();
    // A computation must find nothing to change: the box stored by the setter is the one that
    // follows from the ends, not simply the one asked for.
    link.RecalculeLien();
    EXPECT_EQ(link.BoiteStockee(), stored) << "the box is the one that the ends give";

    editor.undo(), editor.undo();
    EXPECT_TRUE(diagram.Octets() == before);
}

TEST_F(DiagramUndo, AnAssignmentRepaintsAndTakesLinksAlong) {
    for (const ETypeForme kind : {ETypeForme::Rectangle, ETypeForme::Polygone, ETypeForme::Groupe}) {
        CDiagForme& shape = root.AjouteEnfant(pclCreeElementParType(kind));
        const CDiagLien& link = join(root, shape, add(root, {300, 100, 100, 100}));
        const Ref<CDiagForme> source = pclCreeElementParType(kind);
        // The right side of this box has its middle at (50, 425), where the link's start must be
        // once the shape has taken it. The rectangle, polygon and group each go through the same
        // check, as each kind may copy itself in its own way.
        source->SetRectangle({0, 400, 50, 50});
        shape.vCopieDepuis(*source, call.frame());
        EXPECT_EQ(link.Debut().GetPosition(), (CPointF{50, 425})) << int(kind);
        EXPECT_THAT(editor.repainted, testing::Contains(shape.vGetRectangle(EModeBoite::Dessin))) << int(kind);
    }
}

TEST_F(DiagramUndo, ALinkOnAnAssignedPathEndsOnTheOutlineThatItTakes) {
    const auto line = [](double x) {
        CPath path;
        path.AjouteLigne(x, 0, x, 100);
        return path;
    };
    auto& shape = add<CDiagChemin>(root, {0, 0, 100, 100});
    // The path is a single vertical line at x 80. The link comes from the right at y 50, half the
    // height of both boxes, and so ends on that line; the assigned path moves it to 60 while the
    // box stays the same.
    shape.chemin = line(80);
    CDiagForme& beside = add(root, {300, 25, 50, 50});
    CDiagLien& link = join(root, beside, shape);
    attach(link.Fin(), shape, {50, 50});
    link.RecalculeLien();
    ASSERT_NEAR(link.Fin().GetPosition().x, 80, 1);
    const Bytes before = diagram.Octets();

    const auto source = Cree<CDiagChemin>();
    source->SetRectangle({0, 0, 100, 100});
    source->chemin = line(60);
    shape.vCopieDepuis(*source, call.frame());
    EXPECT_NEAR(link.Fin().GetPosition().x, 60, 1);
    const Bytes after = diagram.Octets();
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(after, call.frame().erreur));
    EXPECT_TRUE(loaded->Octets() == after);
    editor.undo();
    EXPECT_TRUE(diagram.Octets() == before);
    editor.redo();
    EXPECT_TRUE(diagram.Octets() == after);
}

TEST_F(DiagramUndo, AnAssignedShapesAnchorPointsAreTheSameAfterARedo) {
    // The points that a polygon receives, and those of the clones that a group takes, get identifiers of their own:
    // an undo takes them away and a redo gives the same ones, on which the next step hangs a link.
    for (const ETypeForme kind : {ETypeForme::Polygone, ETypeForme::Groupe}) {
        diagram.Vide();
        editor.done.clear();
        CDiagForme& assigned = root.AjouteEnfant(pclCreeElementParType(kind));
        CDiagForme& source = root.AjouteEnfant(pclCreeElementParType(kind));
        source.SetRectangle({0, 400, 100, 100});
        CDiagGroupe* const group = assigned.vpclCommeGroupe();
        // For a group, the child goes into the source and is what the assignment clones. For a
        // polygon it is just one more shape under the root, and the anchor of the next line goes
        // on the source itself.
        add(group ? *source.vpclCommeGroupe() : root, {0, 0, 50, 50});
        (group ? *source.vpclCommeGroupe()->Enfants().at(0) : source).pclAjoutePointDAttache({50, 50}, false);
        CDiagLien& link = join(root, add(root, {300, 0, 50, 50}), add(root, {300, 300, 50, 50}));
        link.Fin().SetPointDAttache(nullptr, EEffetAttache::PrendIdentifiant);
        // A link from outside hangs on the child that the group gives up.
        if (group) join(root, add(root, {300, 600, 50, 50}), add(*group, {0, 0, 20, 20}));

        // The end hangs on the polygon, or on the clone that the group took.
        const auto holder = [&](CDiagGroupe& parent) -> CDiagForme& {
            CDiagForme& first = *parent.Enfants().at(0);
            return group ? *first.vpclCommeGroupe()->Enfants().at(0) : first;
        };
        std::vector<Bytes> states{diagram.Octets()};
        assigned.vCopieDepuis(source, call.frame());
        states.push_back(diagram.Octets());
        // The second step names an anchor that the first one created. If a redo of the first gave
        // the point a new identifier, this step would hang the link on a point that does not
        // exist, and the bytes would differ.
        link.Fin().pclCreePointDAttacheAttente()->vCopieDepuis(*holder(root).PointsDAttache().back(), call.frame());
        states.push_back(diagram.Octets());
        ASSERT_EQ(editor.done.size(), states.size() - 1) << int(kind);
        ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, int(kind)));

        EXPECT_EQ(link.Fin().pclGetElementAttache(), &holder(root)) << int(kind);
        const auto loaded = Cree<CDiagramme>();
        ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.error()));
        const auto& children = loaded->Racine().Enfants();
        const CDiagLien& loadedLink = *children.at(link.nGetIndex())->vpclCommeLien();
        EXPECT_EQ(loadedLink.Fin().pclGetElementAttache(), &holder(loaded->Racine())) << int(kind);
    }
}

TEST_F(DiagramUndo, ALinksAssignedPassagePointsAreTheSameAfterARedo) {
    CDiagLien& link = join(root, add(root, {0, 0, 50, 50}), add(root, {300, 300, 50, 50}));
    const auto source = Cree<CDiagLien>();
    source->CreeCollectionPointsDePassage().Insere(0, {200, 20});
    std::vector<Bytes> states{diagram.Octets()};
    link.vCopieDepuis(*source, call.frame());
    states.push_back(diagram.Octets());
    // The step holds the point that the assignment made.
    ASSERT_EQ(link.PointsDePassage().size(), 1u);
    // Moves the very point that the assignment created, so the second step refers to it. The redo
    // of the assignment must bring back the same point for the redo of the move to have an effect
    // on the link.
    link.PointsDePassage()[0]->bDeplace({250, 60});
    states.push_back(diagram.Octets());
    ASSERT_EQ(editor.done.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(undoAllThenRedoAll(states, 0));
    EXPECT_EQ(link.PointsDePassage()[0]->GetPosition(), (CPointF{250, 60}));
}

TEST_F(DiagramUndo, AGroupIsRestoredInPlace) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    CDiagForme& shape = add(group, {0, 0, 10, 10});
    // Corrected to 0, and carried to the member as well as the border's width. The undo must give
    // the member back its own 100 and 1 through the same object, which a test by address confirms.
    SetOpaciteAvecAnnulation(group, -3);
    group.Bordure().SetEpaisseur(3);
    group.Fond().SetCouleur(0xFF);
    EXPECT_EQ(editor.done.size(), 3u);
    while (!editor.done.empty()) editor.undo();
    EXPECT_TRUE(group.Enfants()[0] == &shape && shape.opacite == 100 && shape.Bordure().trait.epaisseur == 1);
    while (!editor.undone.empty()) editor.redo();
    // The fill was set on the group's own object and does not reach the member, which stays white,
    // while the opacity and the border width did reach it.
    EXPECT_TRUE(shape.opacite == 0 && shape.Bordure().trait.epaisseur == 3 && shape.Fond().couleur == 0xFFFFFF);
}

// The links that an element holds or that hang on it need not be as a computation now gives them: the language may
// have put a passage point on one, which it follows only at its next change. The text edit changes none of them.
TEST_F(DiagramUndo, AnUndoneTextEditLeavesTheLinksOfTheElementAsTheyWere) {
    const struct {
        const char* links;
        bool inGroup;
    } cases[] = {{"that it holds", true}, {"that hang on it", false}};
    for (const auto& c : cases) {
        diagram.Vide();
        editor.done.clear();
        // In the first case the edited element is the group that contains the link; in the second
        // it is the shape on which the link starts. Both are ways for a text edit to reach a link
        // that it should not alter.
        CDiagGroupe& group = c.inGroup ? add<CDiagGroupe>(root, {0, 0, 200, 100}) : root;
        CDiagForme& from = add(group, {0, 0, 50, 50});
        CDiagForme& edited = c.inGroup ? group : from;
        CDiagLien& link = join(group, from, add(root, {400, 0, 50, 50}));
        uint32_t count = 0;
        // Added through the language's collection, which leaves the link as it was computed before
        // the point came. The undo of the text edit must give back this outdated link and not a
        // freshly computed one.
        ASSERT_EQ(Cree<CCollectionPointsDePassageVM>(link.CreeCollectionPointsDePassage())
                      ->veAjoute(*Cree<CDiagPointDePassage>(nullptr, CPointF{200, 300}), count, call.frame()),
                  EStatutVM::Succes);
        expectATextEditUndoneExactly(edited, c.links);
    }
}

// A link's box follows its text, so that an edit of the text computes it anew: the language's changes of a link must
// leave it computed, or the undo of the edit would not give back what the edit found.
TEST_F(DiagramUndo, AnUndoneTextEditGivesBackALinkThatTheLanguageChanged) {
    CDiagForme& from = add(root, {0, 0, 50, 50});
    CDiagForme& to = add(root, {300, 0, 50, 50});
    const struct {
        const char* change;
        std::function<void(CDiagLien&)> make;
    } cases[] = {
        {"reset", [&](CDiagLien& link) { link.vReinitialise(call.frame()); }},
        {"assignment", [&](CDiagLien& link) { link.vCopieDepuis(join(root, to, from), call.frame()); }},
        {"assignment of a link cut by the outlines",
         [&](CDiagLien& link) {
             CDiagLien& cut = add<CDiagLien>(root, {0, 0, 100, 100});
             // Both ends aim at the middles of the shapes, so the outlines cut the link and its
             // stored ends lie on them. Copying such a link must leave the target computed in the
             // same way.
             attach(cut.Debut(), from, {50, 50}), attach(cut.Fin(), to, {50, 50});
             link.vCopieDepuis(cut, call.frame());
         }},
        {"assignment of a shape", [&](CDiagLien& link) { link.vCopieDepuis(to, call.frame()); }},
        {"border width", [&](CDiagLien& link) { link.Bordure().SetEpaisseur(6); }},
        {"end style", [&](CDiagLien& link) { link.Fin().ModifieStyle(EStyleExtremite::Rond); }},
    };
    for (const auto& c : cases) {
        // A new link for each change, as the changes leave their mark on the link and would add
        // up.
        CDiagLien& link = join(root, from, to);
        c.make(link);
        expectATextEditUndoneExactly(link, c.change);
    }
}

TEST_F(DiagramUndo, TheOutermostScopeMakesOneStep) {
    CDiagForme& shape = add(root, {0, 0, 10, 10});
    // Ends a scope though none was begun. This must have no effect on the scopes opened below; the
    // empty scope of the next line, in turn, must make no step.
    editor.Portee().TerminePorteeModification();
    { const CGardePortee empty(editor.Portee()); }
    {
        const CGardePortee outer(editor.Portee());
        for (const double x : {1, 2}) {
            const CGardePortee inner(editor.Portee());
            bSetXAvecAnnulation(shape, x);
        }
        // The inner scopes have closed, but the outer one is still open, so nothing has been
        // handed to the history. The two moves become one step when it closes: its undo goes back
        // to 0 and its redo straight to 2.
        EXPECT_TRUE(editor.done.empty());
    }
    ASSERT_EQ(editor.done.size(), 1u);
    editor.undo();
    EXPECT_EQ(shape.vGetRectangle().x, 0);
    editor.redo();
    EXPECT_EQ(shape.vGetRectangle().x, 2);
}

TEST_F(DiagramUndo, ASelectionFiltersAndTellsItsListener) {
    CDiagSelection& selection = *editor.selection;
    for (int i = 0; i < 3; ++i) add(root, {0, 0, 10, 10});
    // An empty mask permits nothing, selection included. It binds the user's requests, while those
    // of the program pass, which is why this child is refused twice below and then accepted.
    child(1).pclCreePermissions().masque = 0;
    selection.VideEtNotifieSelection();
    selection.SelectionneSeul(child(1), EDemandeur::Utilisateur);
    selection.nAjouteElement(child(2), EDemandeur::Utilisateur);
    selection.nAjouteElement(child(2), EDemandeur::Utilisateur);
    // The whole list is announced as three, but one element is added: child 2 is already selected
    // and child 1 forbids it. Hence the selection of two checked on the next line.
    selection.AjouteElements(root.Enfants(), EDemandeur::Utilisateur);
    EXPECT_THAT(selection.Elements(), ElementsAre(&child(2), &child(0)));
    selection.nAjouteElement(child(1), EDemandeur::Programme);
    selection.RetireElementSelection(child(0), EDemandeur::Programme);
    selection.RetireElementSelection(child(0), EDemandeur::Programme);  // No longer selected: nothing to tell.
    selection.VideEtNotifieSelection();
    // After the refused request the log has the removal of an empty list and no addition. Then
    // come child 2 once, though it was asked for twice, the list of three, child 1 by the program
    // and one removal of child 0. The two elements left are announced as removed before the
    // selection says that it is empty.
    EXPECT_THAT(editor.log, ElementsAre("-list 0", "+1", "+list 3", "+1", "-1", "-list 2", "emptied"));

    // A copy replaces the content, and says only that, whatever it copies.
    for (const ListeElements& source : {root.Enfants(), ListeElements()}) {
        editor.log.clear();
        selection.CopieSelection(source);
        EXPECT_EQ(selection.Elements(), source);
        EXPECT_THAT(editor.log, ElementsAre("replaced")) << source.size();
    }
}

// The language reaches the selected elements by their place in the selection, which is the order in which they came.
TEST_F(DiagramUndo, TheLanguageReachesTheSelectedElementsInTheOrderOfTheirSelection) {
    for (int i = 0; i < 3; ++i) add(root, {0, 0, 10, 10});
    CDiagSelection& selection = *editor.selection;
    // Given in an order that is not that of the drawing, so that a look-up by place in the drawing
    // would give the wrong elements.
    selection.CopieSelection({root.Enfants()[2], root.Enfants()[0], root.Enfants()[1]});
    ASSERT_EQ(selection.vnGetNombre(), 3);
    for (const auto& [position, element] : {std::pair(0, &child(2)), {1, &child(0)}, {2, &child(1)}})
        EXPECT_EQ(selection.vpiGetItem(position, call.frame()), element) << position;
    for (const int64_t outside : std::initializer_list<int64_t>{-1, 3, INT64_MIN, INT64_MAX})
        EXPECT_EQ(selection.vpiGetItem(outside, call.frame()), nullptr) << outside;
}

// The language's assignment gives a selection the elements of the source, and the editor and listener that it stands
// for: what is then changed through it is heard of there.
TEST_F(DiagramUndo, AnAssignedSelectionStandsForTheEditorOfItsSource) {
    for (int i = 0; i < 2; ++i) add(root, {0, 0, 10, 10});
    // The copy made through an assignment is not a user's request, so the element goes along
    // although the user could not select it.
    child(0).pclCreePermissions().Autorise(EAction::Selectionner, false);  // Which binds the user only.
    editor.selection->CopieSelection({Ref(&child(0))});
    const auto assigned = Cree<CDiagSelection>();
    assigned->AffecteSelection(*editor.selection);
    EXPECT_THAT(assigned->Elements(), ElementsAre(&child(0)));
    EXPECT_EQ(assigned->pGetEditeur(), &editor);
    editor.log.clear();
    assigned->nAjouteElement(child(1), EDemandeur::Programme);
    EXPECT_THAT(editor.log, ElementsAre("+1"));
    EXPECT_THAT(editor.selection->Elements(), ElementsAre(&child(0))) << "the copy holds its own elements";
}

TEST_F(DiagramUndo, TheBorderAndFillOfASelectionChangeWhatIsPermitted) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    const CDiagForme& member = add(group, {0, 0, 10, 10});
    CDiagForme& locked = add(root, {0, 0, 10, 10});
    locked.pclCreePermissions().Autorise(EAction::ChangerAspect, false);
    editor.selection->CopieSelection(root.Enfants());
    const Ref<CDiagBordure> border = pclGetBordureCommune(*editor.selection);
    const Ref<CDiagFond> fill = pclGetFondCommun(*editor.selection);
    border->SetStyleLangage(3);
    fill->SetCouleur(0xFF);
    // The language counts the border styles from 1 and the field from 0, so 3 is stored as 2; the
    // common border reads back the 3 that it was given. The values reached the member inside the
    // selected group.
    EXPECT_TRUE(member.Bordure().trait.style == 2 && member.Fond().couleur == 0xFF);
    EXPECT_TRUE(border->nGetStyleLangage() == 3 && fill->couleur == 0xFF) << "each reads back what it was given";
    EXPECT_TRUE(locked.Bordure().trait.style == 0 && locked.Fond().couleur == 0xFFFFFF);
    ASSERT_EQ(editor.done.size(), 2u);
    EXPECT_FALSE(editor.done.back()->vbIndicateurHote());
    EXPECT_EQ(editor.log.back(), "replaced");

    editor.selection->CopieSelection({root.Enfants()[1]});
    locked.pclCreePermissions().Autorise(EAction::ChangerAspect, true);
    // Made directly on the selection and not through the function that gives the common fill. With
    // a single element selected, the step carries the mark of a simple step.
    Cree<CDiagFond>(*editor.selection)->SetCouleur(0xFF);
    EXPECT_TRUE(editor.done.back()->vbIndicateurHote());
}

// Opacity and shadow reach into a selected group; the other setters change the selected elements alone. Each asks for
// its own permitted action, and a rectangle inside the selected group keeps what the group's setters do not reach.
TEST_F(DiagramUndo, EachSelectionSetterReachesTheMembersAndAsksThePermissionThatItNames) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    CDiagRectangle& member = add(group, {10, 10, 20, 20});
    CDiagRectangle& shape = add(root, {200, 0, 50, 50});
    CDiagSelection& selection = *editor.selection;
    const struct {
        const char* what;
        EAction action;
        bool intoGroups;
        std::function<void()> set;
        std::function<bool(CDiagForme&)> bChanged;
    } cases[] = {
        {"opacity", EAction::ChangerAspect, true, [&] { SetOpaciteSelection(selection, 40); },
         [](CDiagForme& e) { return e.opacite == 40; }},
        {"shadow", EAction::ChangerAspect, true, [&] { SetOmbreSelection(selection, 1); },
         [](CDiagForme& e) { return e.ombre == 1; }},
        {"corner", EAction::ChangerAspect, false, [&] { SetDiametreCoinSelection(selection, 7); },
         [](CDiagForme& e) { return e.vpclCommeRectangle() && e.vpclCommeRectangle()->dDiametreCoin == 7; }},
        {"free text", EAction::ChangerTexteLibre, false, [&] { SetTexteLibreSelection(selection, u"a"); },
         [](CDiagForme& e) { return e.sTexteLibre3 == u"a"; }},
    };
    for (const auto& c : cases) {
        const Bytes before = diagram.Octets();
        selection.CopieSelection({Ref<CDiagForme>(&group), Ref<CDiagForme>(&shape)});
        c.set();
        EXPECT_TRUE(c.bChanged(shape)) << c.what;
        EXPECT_EQ(c.bChanged(member), c.intoGroups) << c.what;
        editor.undo();
        ASSERT_EQ(diagram.Octets(), before) << c.what;

        // The other actions forbidden leave it free; its own forbidden, the element keeps what it held.
        for (const EAction other : {EAction::ChangerAspect, EAction::ChangerTexteLibre})
            shape.pclCreePermissions().Autorise(other, other != c.action);
        selection.CopieSelection({Ref<CDiagForme>(&shape)});
        c.set();
        EXPECT_FALSE(c.bChanged(shape)) << c.what;
        shape.pclCreePermissions().Autorise(c.action, true);
        for (const EAction other : {EAction::ChangerAspect, EAction::ChangerTexteLibre})
            shape.pclCreePermissions().Autorise(other, other == c.action);
        c.set();
        EXPECT_TRUE(c.bChanged(shape)) << c.what;
        editor.undo();
        // Gives the full mask back before the comparison, since the permissions are part of what
        // is saved and were changed directly.
        shape.pclCreePermissions().masque = CDiagActionAutorisee::kToutes;
        ASSERT_EQ(diagram.Octets(), before) << c.what;
    }
}

// Each part of the format that the selected elements do not share reads as its unset mark; a font, as the descriptor's
// defaults at 12 points. An empty selection shares none, and its font is the defaults alone.
TEST_F(DiagramUndo, EachPartOfAMixedFormatReadsAsItsUnsetMark) {
    CDiagForme& first = add(root, {0, 0, 10, 10});
    CDiagForme& second = add(root, {20, 0, 10, 10});
    // Starts from the element's own content and alters each part that the test looks at, so that
    // no part is shared by the two elements.
    STContenuTexte other = second.Texte().Contenu();
    other.couleur = 0xFF;
    other.couleurFond = 0xFF00;
    other.alignementHorizontal = other.alignementVertical = EAlignementTexte::Fin;
    other.police.nom = u"Other";
    other.marge = 9;
    second.Texte().SetContenu(other);
    const auto unset = [](const STContenuTexte& format, const CDescPolice& font) {
        EXPECT_EQ(format.couleur, kCouleurNonDefinie);
        EXPECT_EQ(format.couleurFond, kCouleurNonDefinie);
        EXPECT_EQ(int32_t(format.alignementHorizontal), -1);
        EXPECT_EQ(int32_t(format.alignementVertical), -1);
        EXPECT_EQ(format.police, font);
        EXPECT_EQ(format.marge, -1.0);
    };
    editor.selection->CopieSelection({Ref(&first), Ref(&second)});
    uint32_t mixed = 0;
    unset(GetFormatTexteCommun(*editor.selection, &mixed),
          CDescPolice{.taille = 12, .unite = EUniteTaillePolice::Points});
    constexpr uint32_t kAll = kCouleurMixte | kCouleurFondMixte | kAlignementHorizontalMixte |
                              kAlignementVerticalMixte | kPoliceMixte | kMargeMixte;
    // Masked with the six parts tested here, as other bits may be set for parts that this test
    // does not look at.
    EXPECT_EQ(mixed & kAll, kAll);

    editor.selection->CopieSelection({Ref(&first)});
    EXPECT_EQ(GetFormatTexteCommun(*editor.selection, &mixed), first.Texte().Contenu()) << "one shares all";
    EXPECT_EQ(mixed, 0u);

    editor.selection->CopieSelection({});
    unset(GetFormatTexteCommun(*editor.selection), CDescPolice{});
}

// A shared value is the first element's when every other holds exactly the same; an empty selection shares none.
TEST_F(DiagramUndo, ASharedRotationIsExactlyTheSame) {
    CDiagForme& first = add(root, {0, 0, 10, 10});
    CDiagForme& second = add(root, {20, 0, 10, 10});
    // No tolerance: 10 and 10.0000001 are not shared. The -1 cannot be taken for a real angle,
    // because an element holds its angle without whole turns, from 0 up.
    const struct { double a, b, shared; } cases[] = {{10, 10, 10}, {10, 10.0000001, -1}, {0, 359.5, -1}, {30, 30, 30}};
    for (const auto& c : cases) {
        first.SetRotation(c.a);
        second.SetRotation(c.b);
        editor.selection->CopieSelection({Ref(&first), Ref(&second)});
        EXPECT_EQ(dGetRotationCommune(*editor.selection), c.shared) << c.a << " " << c.b;
    }
    editor.selection->CopieSelection({});
    EXPECT_EQ(dGetRotationCommune(*editor.selection), -1);
    EXPECT_EQ(nGetOpaciteCommune(*editor.selection), -1);
    EXPECT_EQ(nGetOmbreCommune(*editor.selection), -1);
    EXPECT_EQ(GetTexteLibreCommun(*editor.selection), u"");
}

// An element that holds the value already makes no step, but is still, in its turn, the style that the editor keeps.
TEST_F(DiagramUndo, TheBorderAndFillOfASelectionChangeOnlyWhatLacksTheValue) {
    CDiagForme& first = add(root, {0, 0, 10, 10});
    CDiagForme& holding = add(root, {20, 0, 10, 10});
    CDiagForme& last = add(root, {40, 0, 10, 10});
    holding.Bordure().trait.epaisseur = 4;
    holding.Fond().couleur = 0xFF;
    editor.selection->CopieSelection(root.Enfants());
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"border", [&] { pclGetBordureCommune(*editor.selection)->SetEpaisseur(4); }},
        {"fill", [&] { pclGetFondCommun(*editor.selection)->SetCouleur(0xFF); }},
    };
    for (const auto& [what, set] : setters) {
        const auto before = diagram.Octets();
        editor.log.clear();
        set();
        // Three elements and three notices of style, including the one that held the value and
        // made no command. The history still has a single step for the whole selection.
        EXPECT_EQ(std::ranges::count(editor.log, "style"), 3) << what;
        EXPECT_EQ(editor.log.back(), "replaced") << what;
        ASSERT_EQ(editor.done.size(), 1u) << what;
        EXPECT_TRUE(first.Bordure().trait.epaisseur == 4 || first.Fond().couleur == 0xFF) << what;
        EXPECT_TRUE(last.Bordure().trait.epaisseur == 4 || last.Fond().couleur == 0xFF) << what;
        editor.undo();
        EXPECT_EQ(diagram.Octets(), before) << what;
        editor.done.clear();
        editor.undone.clear();
    }
    // A redo makes them the remembered style again, in the same order: the last one held the value.
    editor.selection->CopieSelection({Ref(&first), Ref(&holding)});
    for (const auto& [what, set] : setters) {
        set();
        EXPECT_EQ(editor.remembered, &holding) << what;
        editor.undo();
        editor.redo();
        EXPECT_EQ(editor.remembered, &holding) << what << ", redone";
        editor.undo();
    }
}

// What stands for a selection is a view of every selected element: assigning to it is setting each, as its setters do.
TEST_F(DiagramUndo, AssigningToTheBorderAndFillOfASelectionChangesEachElementInOneStep) {
    CDiagForme& first = add(root, {0, 0, 10, 10});
    CDiagForme& second = add(root, {20, 0, 10, 10});
    CDiagForme& locked = add(root, {40, 0, 10, 10});
    second.Bordure().trait.epaisseur = 4;
    locked.pclCreePermissions().Autorise(EAction::ChangerAspect, false);
    editor.selection->CopieSelection(root.Enfants());
    // Taken while the widths are 1 and 4, so its width is mixed, whereas its colour is shared. It
    // keeps that state and is used as a source at the end of the test.
    const Ref<CDiagBordure> mixed = pclGetBordureCommune(*editor.selection);
    const auto model = Cree<CDiagRectangle>();
    model->Bordure().trait = {.couleur = 0xFF, .style = 1, .epaisseur = 3};
    model->Fond().couleur = 0x00FF00;
    const std::vector<Bytes> states{diagram.Octets()};

    pclGetBordureCommune(*editor.selection)->vCopieDepuis(model->Bordure(), call.frame());
    pclGetFondCommun(*editor.selection)->vCopieDepuis(model->Fond(), call.frame());
    for (const CDiagForme* element : {&first, &second}) {
        EXPECT_EQ(element->Bordure().trait, model->Bordure().trait);
        EXPECT_EQ(element->Fond().couleur, 0x00FF00u);
    }
    EXPECT_EQ(locked.Bordure().trait, STTrait{}) << "a mask without appearance keeps its own";
    EXPECT_EQ(locked.Fond().couleur, kFondParDefaut);
    ASSERT_EQ(editor.done.size(), 2u) << "one step each";
    EXPECT_EQ(editor.log.back(), "replaced");

    editor.undo();
    editor.undo();
    EXPECT_TRUE(diagram.Octets() == states[0]);
    EXPECT_EQ(second.Bordure().trait.epaisseur, 4);

    // The width that the selection did not share is none: each element keeps its own, and takes the colour.
    first.Bordure().SetCouleur(0xFF);
    pclGetBordureCommune(*editor.selection)->vCopieDepuis(*mixed, call.frame());
    EXPECT_EQ(first.Bordure().trait.couleur, 0u);
    EXPECT_EQ(first.Bordure().trait.epaisseur, 1);
    EXPECT_EQ(second.Bordure().trait.epaisseur, 4);
}

// A member that forbids a change of appearance keeps its border and is not the remembered style, even inside a group
// that permits it; one that comes to forbid it after the step was made keeps its border when the step is redone.
TEST_F(DiagramUndo, ASelectionsBorderSparesWhatForbidsItsAppearance) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    CDiagForme& locked = add(group, {0, 0, 10, 10});
    CDiagForme& shape = add(root, {200, 0, 10, 10});
    locked.pclCreePermissions().Autorise(EAction::ChangerAspect, false);
    editor.selection->CopieSelection({Ref<CDiagForme>(&group)});
    // The permission is looked at for each element reached: the group takes the width, its locked
    // member does not. The group is also the one remembered, not the member visited inside it.
    pclGetBordureCommune(*editor.selection)->SetEpaisseur(3);
    EXPECT_EQ(group.Bordure().trait.epaisseur, 3);
    EXPECT_EQ(locked.Bordure().trait.epaisseur, 1);
    EXPECT_EQ(editor.remembered, &group);

    editor.selection->CopieSelection({Ref(&shape)});
    pclGetBordureCommune(*editor.selection)->SetEpaisseur(5);
    ASSERT_EQ(shape.Bordure().trait.epaisseur, 5);
    editor.undo();
    // Forbidden while the step waits to be redone. The redo asks for the permission again when it
    // is played, so the shape keeps the width of 1 that the undo gave it.
    shape.pclCreePermissions().Autorise(EAction::ChangerAspect, false);
    editor.redo();
    EXPECT_EQ(shape.Bordure().trait.epaisseur, 1);
}

// Once given a colour, the fill of a selection whose elements differed is no longer mixed: assigning it gives it.
TEST_F(DiagramUndo, TheFillOfAMixedSelectionOnceSetIsAssignedWhole) {
    add(root, {0, 0, 10, 10}).Fond().couleur = 0xFF;
    add(root, {20, 0, 10, 10});
    editor.selection->CopieSelection(root.Enfants());
    const Ref<CDiagFond> fill = pclGetFondCommun(*editor.selection);
    // Ends the mixed state of this very object. If it were still counted as mixed, the assignment
    // below would leave the target with its own colour.
    fill->SetCouleur(0x00FF00);
    const auto target = Cree<CDiagFond>();
    target->vCopieDepuis(*fill, call.frame());
    EXPECT_EQ(target->couleur, 0x00FF00u);
}

// What a selection shares: its elements' corner, kind and first place in the drawing order, or what stands for none.
TEST_F(DiagramUndo, ASelectionReadsTheCornerKindAndRankThatItsElementsShare) {
    auto& square = add<CDiagRectangle>(root, {0, 0, 10, 10});
    auto& round = add<CDiagRectangle>(root, {20, 0, 10, 10});
    auto& oval = add<CDiagOvale>(root, {40, 0, 10, 10});
    const struct {
        std::vector<CDiagForme*> selected;
        double corner;
        int32_t kind, rank;
    } cases[] = {
        {{}, -1, 0, 0},
        {{&round, &square}, 0, int32_t(ETypeForme::Rectangle), 1},
        {{&oval, &round}, -1, -1, 2},
        {{&oval}, -1, int32_t(ETypeForme::Ovale), 3},
    };
    for (const auto& c : cases) {
        std::vector<Ref<CDiagForme>> elements;
        for (CDiagForme* element : c.selected) elements.emplace_back(element);
        editor.selection->CopieSelection(elements);
        EXPECT_EQ(dGetDiametreCoinCommun(*editor.selection), c.corner) << c.selected.size();
        EXPECT_EQ(nGetTypeCommun(*editor.selection), c.kind) << c.selected.size();
        EXPECT_EQ(nGetRangSelection(*editor.selection), c.rank) << c.selected.size();
    }
}

// Drops the owners one by one, editor, diagram, then shape, and uses after each what a script
// could still hold. It must go on working without the editor to record steps and without the
// diagram to repaint.
TEST(DiagramOwners, WhatTheLanguageHoldsOutlivesThem) {
    auto editor = Cree<RecordingEditor>();
    Ref<CDiagramme> diagram = editor->diagram;
    const Ref<CDiagSelection> selection = editor->selection;
    Ref<CDiagForme> shape(&add(diagram->Racine(), {0, 0, 10, 10}));
    const Ref<CDiagBordure> border(&shape->Bordure());
    const Ref<CDiagMiseEnPage> format(&diagram->MiseEnPage());
    selection->nAjouteElement(*shape, EDemandeur::Programme);

    editor = nullptr;
    Cree<CDiagFond>(*selection)->SetCouleur(5);
    EXPECT_EQ(shape->Fond().couleur, 5u);
    // Lets go of the shape, so that the reference held by the test is the last one outside the
    // diagram. The shape then has no parent once the diagram is gone, rather than a pointer to a
    // destroyed one.
    selection->VideSelection();
    diagram = nullptr;
    EXPECT_EQ(shape->pclGetParent(), nullptr);
    shape = nullptr;
    border->SetEpaisseur(4);
    format->SetLargeur(4);
    EXPECT_TRUE(border->trait.epaisseur == 4 && format->taille.largeur == 4000);
}

}  // namespace
}  // namespace zo::test
