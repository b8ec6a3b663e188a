// tests/diagram/model/group_test.cpp: a group's frame, its list of children, and what it refuses.
#include "diagram/commands/deletion.h"
#include "diagram/commands/grouping.h"
#include "diagram/commands/link_drag.h"
#include "diagram/commands/text_change.h"
#include "diagram/links/language_collections.h"
#include "diagram/model/element_setters.h"
#include "runtime/geometry/rectangles.h"
#include "tests/diagram/links/linked_shapes.h"
#include "tests/diagram/model/model_support.h"

namespace zo::test {
namespace {

using DiagramGroups = DiagramTest;

// Follows one child through changes made to its group alone. Its own box is relative to the group,
// so a move changes only its absolute place: 200 + 10 and 100 + 10 give (210, 110). A resize, in
// contrast, rewrites the child's own box by the ratio of the new side to the old one.
TEST_F(DiagramGroups, ChildrenMoveTurnAndScaleWithTheirGroup) {
    auto& group = add<CDiagGroupe>(root, {100, 100, 50, 50});
    const CDiagForme& shape = add(group, {10, 10, 20, 10});
    group.DeplaceElement(100, 0);
    EXPECT_THAT(sides(shape.GetRectangleAbsolu()), ElementsAre(210, 110, 20, 10));
    group.SetRectangle({200, 100, 100, 50});
    // The step to a width of 50 * 2 = 100 has doubled the child's x and width to 20 and 40. A
    // width of zero is then refused as a whole, place included: the turn checked below still
    // happens around (250, 125), the centre of {200, 100, 100, 50}, which takes the child from x
    // 220..260 to 240..280 and from y 110..120 to 130..140.
    group.SetRectangle({0, 0, 0, 50});
    EXPECT_THAT(sides(shape.vGetRectangle()), ElementsAre(20, 10, 40, 10));
    group.SetRotation(180);
    EXPECT_THAT(sides(shape.GetRectangleAbsolu()), testing::Pointwise(testing::DoubleNear(1e-9), {240, 130, 40, 10}));

    // StockeBoite writes the box without scaling the children, which is how the group gets the
    // zero width that SetRectangle turns down. Growing from there has no ratio along x, so x and
    // width stay 20 and 40, while the height goes from 50 to 100 and doubles y and height from 10
    // to 20.
    group.StockeBoite({0, 0, 0, 50});
    group.SetRectangle({0, 0, 80, 100});
    EXPECT_THAT(sides(shape.vGetRectangle()), ElementsAre(20, 20, 40, 20)) << "a side of nothing scales nothing";
}

// What a turned child draws beyond its group is repainted with the group, and the root's box starts at the first
// drawing left of or above the origin.
TEST_F(DiagramGroups, DrawnBoxesReachWhatTheChildrenDraw) {
    // The bar lies at (100, 100) with a size of 50 by 10. Turned by 90 degrees around its centre
    // (125, 105), it covers y 80 to 130, which is 20 above the top of its group. The assertion on
    // drawn.y makes sure that the case really reaches out of the box before the group's drawn box
    // is compared with it.
    auto& group = add<CDiagGroupe>(root, {100, 100, 50, 50});
    CDiagForme& bar = add(group, {0, 0, 50, 10});
    bar.SetRotation(90);
    const CRectF drawn = bar.GetRectangleAbsolu(EModeBoite::Dessin);
    ASSERT_LT(drawn.y, 100);
    const CRectF area = group.vGetRectangle(EModeBoite::Dessin);
    EXPECT_LE(area.y, drawn.y);
    EXPECT_GE(area.dBas(), drawn.dBas());

    // So does a turned child of a group among the children, and a child that the language moved out of the box: a
    // move of the group repaints where each of them was.
    auto& inner = add<CDiagGroupe>(group, {0, 0, 50, 50});
    // This bar is 120 long in an inner group of 50, so once turned around (160, 105) it covers y
    // 45 to 165 and passes both groups' boxes. The outer group can only learn of it by asking the
    // inner one for what it draws, not for its box.
    CDiagForme& innerBar = add(inner, {0, 0, 120, 10});
    innerBar.SetRotation(90);
    CDiagForme& moved = add(group, {0, 0, 10, 10});
    ASSERT_TRUE(bSetXAvecAnnulation(moved, 500));
    const CRectF innerDrawn = innerBar.GetRectangleAbsolu(EModeBoite::Dessin);
    const CRectF movedDrawn = moved.GetRectangleAbsolu(EModeBoite::Dessin);
    // The boxes above are taken before the move, and the list is emptied here so that only the
    // repaints of the group's own move count. Each old box must lie whole inside a single
    // repainted area; pieces spread over several areas would not pass.
    editor.repainted.clear();
    ASSERT_TRUE(bSetXAvecAnnulation(group, 200));
    for (const CRectF& before : {innerDrawn, movedDrawn}) {
        EXPECT_TRUE(
            std::ranges::any_of(editor.repainted, [&](const CRectF& area) { return bContientRectangle(area, before); }))
            << sides(before)[0] << " " << sides(before)[1];
    }
    // A turned group turns them with it.
    ASSERT_TRUE(bSetRotationAvecAnnulation(group, 90));
    EXPECT_TRUE(
        bContientRectangle(group.vGetRectangle(EModeBoite::Dessin), moved.GetRectangleAbsolu(EModeBoite::Dessin)));

    // The expected corner is read from the shape's drawn box and not from (-30, -20), since what
    // is drawn can reach beyond the plain box. Only the origin of the root's box follows it: the
    // size stays 800 by 600.
    const CRectF corner = add(root, {-30, -20, 10, 10}).vGetRectangle(EModeBoite::Dessin);
    EXPECT_THAT(sides(root.vGetRectangleBrut()), ElementsAre(corner.x, corner.y, 800, 600));
}

// The root's children lie in the diagram's frame: one that comes in left of and above the others moves none of them,
// and keeps its own place.
TEST_F(DiagramGroups, TheRootTakesAChildWhereItLies) {
    // The placed child serves as the witness. Had the root taken the newcomer as an ordinary group
    // does, its origin would have gone to (-30, -20) and this child's own box would have been
    // rewritten to {80, 60, 10, 10}.
    const CDiagForme& placed = add(root, {50, 40, 10, 10});
    const auto far = Cree<CDiagRectangle>();
    far->SetRectangle({-30, -20, 10, 10});
    ASSERT_EQ(root.veInsere(0, *far, call.frame()), EStatutVM::Succes);
    EXPECT_THAT(sides(placed.vGetRectangle()), ElementsAre(50, 40, 10, 10));
    // The newcomer was asked for at index 0, so it is read back from there. Its own box and its
    // absolute box agree because the root adds no offset of its own.
    EXPECT_THAT(sides(child(0).vGetRectangle()), ElementsAre(-30, -20, 10, 10));
    EXPECT_THAT(sides(child(0).GetRectangleAbsolu()), ElementsAre(-30, -20, 10, 10));
}

// A passage point belongs to a link that is itself a child of the group, so a stretch could reach
// it twice: once with the link's box and once with the link's points. Doubling the width from 400
// to 800 must take x from 150 to 300, where a second scaling would give 600.
TEST_F(DiagramGroups, APassagePointIsScaledOnce) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 400, 200});
    CDiagForme& from = add(group, {0, 0, 100, 100});
    CDiagLien& link = join(group, from, add(group, {300, 100, 100, 100}));
    const auto bend = Cree<CDiagPointDePassage>();
    bend->SetPosition({150, 180});
    link.CreeCollectionPointsDePassage().Ajoute(bend);
    link.RecalculeLien();
    group.SetRectangle({0, 0, 800, 200});
    EXPECT_NEAR(bend->GetPosition().x, 300, 1e-9);
    // The right shape becomes {600, 100, 200, 100}, and the link's end sits in the middle of its
    // left side, at (600, 150). The exact comparison shows that the end was computed from the
    // shape's new box.
    EXPECT_EQ(link.Fin().GetPosition(), (CPointF{600, 150}));
}

// Groups a shape with a link whose other end hangs on a shape that stays outside. The link then
// lives in the group's frame while its end must follow something in the root's frame, so each
// change of the group has to be balanced in the end's stored position.
TEST_F(DiagramGroups, ALinkGroupedWithOneShapeStaysOnTheOtherOutside) {
    CDiagForme& first = add(root, {50, 40, 100, 100});
    CDiagForme& second = add(root, {400, 100, 100, 100});
    CDiagLien& link = join(root, first, second);
    editor.Portee().ExecuteCommande(Cree<CCommandeGroupe>(diagram, ListeElements{Ref(&first), Ref(&link)}));
    // The command adds its group as the last child of the root, and the link comes last in that
    // group, as it does in the list given to the command. The test reads the link found there, not
    // the one it joined.
    auto& group = *root.Enfants().back()->vpclCommeGroupe();
    const CDiagLien& inner = *group.Enfants().back()->vpclCommeLien();
    ASSERT_EQ(inner.Fin().pclGetElementAttache(), &second);
    // The end's position is stored in the frame of the group, so it is taken through the link's
    // transformation before it is compared. In diagram coordinates it should be the middle of the
    // left side of the second shape, (400, 150), wherever the group lies.
    const auto inDiagram = [&] {
        return inner.GetTransformationElement().directe.Transforme(inner.Fin().GetPosition());
    };
    EXPECT_EQ(inDiagram(), (CPointF{400, 150}));

    bSetXAvecAnnulation(group, 80);
    bSetRotationAvecAnnulation(group, 90);
    EXPECT_THAT(inDiagram(), IsAt(400, 150)) << "the group moved and turned, the shape outside did not";
    second.DeplaceElement(0, 10);
    EXPECT_THAT(inDiagram(), IsAt(400, 160));
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    EXPECT_EQ(loaded->Octets(), diagram.Octets());

    // DeplaceElement recorded no step, so these two undos take back the turn and the move of the
    // group. The second shape keeps its shift of 10, which is why the end stays at 160 and does
    // not return to 150.
    editor.undo(), editor.undo();
    EXPECT_THAT(inDiagram(), IsAt(400, 160));
}

// The reverse case: the link stays in the root and the shape it ends on goes into a group.
// Grouping replaces the shape by a copy, so the end must be handed over to that copy, and handed
// back to the original object on undo.
TEST_F(DiagramGroups, ALinkFromOutsideFollowsItsShapeIntoAGroupAndBackOnUndo) {
    CDiagForme& first = add(root, {50, 40, 100, 100});
    CDiagForme& second = add(root, {400, 100, 100, 100});
    CDiagForme& third = add(root, {400, 300, 100, 100});
    CDiagLien& link = join(root, first, second);
    const Bytes before = diagram.Octets();
    const CPointF end = link.Fin().GetPosition();
    editor.Portee().ExecuteCommande(Cree<CCommandeGroupe>(diagram, ListeElements{Ref(&second), Ref(&third)}));
    auto& group = *root.Enfants().back()->vpclCommeGroupe();
    ASSERT_EQ(link.Fin().pclGetElementAttache(), group.Enfants().front().get()) << "the grouped copy of the shape";
    EXPECT_EQ(link.Debut().pclGetElementAttache(), &first);
    EXPECT_THAT(link.Fin().GetPosition(), IsAt(end.x, end.y));

    // The new group starts at x 400, the left side of both its shapes, so setting 450 moves it by
    // 50. The link is no child of the group, yet its end must move by the same 50 because the
    // shape it hangs on did.
    bSetXAvecAnnulation(group, 450);
    EXPECT_THAT(link.Fin().GetPosition(), IsAt(end.x + 50, end.y)) << "the end follows the group";
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    // After the grouping the root holds the first shape, the link and the group, in that order.
    // This gives index 1 for the link here and back() for the group.
    const CDiagLien& read = *loaded->Racine().Enfants().at(1)->vpclCommeLien();
    const CDiagGroupe& readGroup = *loaded->Racine().Enfants().back()->vpclCommeGroupe();
    EXPECT_EQ(read.Fin().pclGetElementAttache(), readGroup.Enfants().front().get())
        << "the file keeps the end attached";
    EXPECT_TRUE(loaded->Octets() == diagram.Octets());

    // One undo for the move and one for the grouping. The end must be on the original shape again,
    // compared by address, and the saved bytes must equal those from before, so nothing of the
    // group may be left behind.
    editor.undo(), editor.undo();
    EXPECT_EQ(link.Fin().pclGetElementAttache(), &second);
    EXPECT_TRUE(diagram.Octets() == before);
}

// Here the link sits in one group while its shape goes into a sibling group. Neither group holds
// the other, so the end has to be converted through the root's frame to stay where it is.
TEST_F(DiagramGroups, ALinkInAGroupFollowsItsShapeIntoAnotherGroupAndOutAgain) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 200, 100});
    CDiagForme& inside = add(group, {0, 0, 50, 50});
    CDiagForme& outside = add(root, {400, 0, 50, 50});
    CDiagForme& neighbour = add(root, {400, 200, 50, 50});
    CDiagLien& link = join(group, inside, outside);
    const CPointF end = link.Fin().GetPosition();
    editor.Portee().ExecuteCommande(Cree<CCommandeGroupe>(diagram, ListeElements{Ref(&outside), Ref(&neighbour)}));
    auto& other = *root.Enfants().back()->vpclCommeGroupe();
    ASSERT_EQ(link.Fin().pclGetElementAttache(), other.Enfants().front().get()) << "a sibling group's shape";
    EXPECT_THAT(link.Fin().GetPosition(), IsAt(end.x, end.y));
    const Bytes grouped = diagram.Octets();

    // Ungrouping puts a new shape into the root and the end must move on to it. The checks are
    // that an end is still attached and that its shape's parent is the root, as the original
    // object is not expected to come back here.
    editor.Portee().ExecuteCommande(Cree<CCommandeDegroupe>(diagram, other));
    const CDiagForme* const clone = link.Fin().pclGetElementAttache();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->pclGetParent(), &root);
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    const CDiagLien& read = *loaded->Racine().Enfants().at(0)->vpclCommeGroupe()->Enfants().back()->vpclCommeLien();
    EXPECT_THAT(read.Fin().GetPosition(), IsAt(link.Fin().GetPosition().x, link.Fin().GetPosition().y));

    // A single undo restores the sibling group itself, so the reference `other` taken before the
    // ungrouping can be used again. The bytes are compared with the grouped state and not with the
    // first one.
    editor.undo();
    EXPECT_EQ(link.Fin().pclGetElementAttache(), other.Enfants().front().get());
    EXPECT_TRUE(diagram.Octets() == grouped);
}

// Runs the same deletion with and without the option that takes the hanging links along. The link
// from outside must lose its attachment either way, as the shape leaves; what differs is whether
// the link itself remains in the diagram.
TEST_F(DiagramGroups, DeletingAGroupFreesOrTakesTheLinksFromOutsideThatHangOnItsShapes) {
    for (const bool withLinks : {false, true}) {
        SCOPED_TRACE(withLinks ? "with its links" : "keeping the links");
        // Emptying the diagram lets both rounds use the same root and build from the same state.
        // The elements of the first round must not count in the bytes compared in the second.
        diagram.Vide();
        CDiagForme& first = add(root, {50, 40, 100, 100});
        auto& group = add<CDiagGroupe>(root, {400, 100, 100, 100});
        CDiagForme& grouped = add(group, {0, 0, 100, 100});
        CDiagLien& link = join(root, first, grouped);
        auto& inner = join(group, grouped, grouped);
        const Bytes before = diagram.Octets();
        const CPointF end = link.Fin().GetPosition();

        editor.Portee().ExecuteCommande(Cree<CCommandeSuppression>(diagram, ListeElements{Ref(&group)}, withLinks));
        // The link belongs to the diagram exactly when the links are kept. Its end is null in both
        // rounds, because an attachment to a shape that only the history holds would let the
        // remaining link act on it.
        EXPECT_EQ(link.vpclGetDiagramme() == &diagram, !withLinks);
        EXPECT_EQ(link.Fin().pclGetElementAttache(), nullptr);
        if (!withLinks) {
            EXPECT_THAT(link.Fin().GetPosition(), IsAt(end.x, end.y)) << "a free end stays where it was";
        }
        // The inner link joins the shape to itself and leaves together with it. Both ends lie
        // within what is deleted, so nothing has to be detached, and the undo finds the pair as it
        // was.
        EXPECT_EQ(inner.Fin().pclGetElementAttache(), &grouped) << "a link within goes with its shapes";
        const auto loaded = Cree<CDiagramme>();
        ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
        EXPECT_TRUE(loaded->Octets() == diagram.Octets());

        editor.undo();
        EXPECT_EQ(link.Fin().pclGetElementAttache(), &grouped);
        EXPECT_TRUE(diagram.Octets() == before);
    }
}

// A step held in the history must not be reached through what stays: a later step would change it out of any record.
TEST_F(DiagramGroups, ALinkInAGroupThatLeavesLetsGoOfTheShapeOutsideUntilItComesBack) {
    // Each case builds its command only when called, because the group it works on is created anew
    // in each round. The two commands differ in what stays on the outside shape: a deletion leaves
    // no link there, an ungrouping leaves the copy that it puts into the root.
    const struct {
        const char* how;
        std::function<Ref<CCommandeDiagramme>(CDiagGroupe&)> command;
        size_t linksLeft;  ///< On the shape outside: the copy of the link that an ungrouping brings.
    } cases[] = {
        {"deleted",
         [&](CDiagGroupe& group) { return Cree<CCommandeSuppression>(diagram, ListeElements{Ref(&group)}, false); }, 0},
        {"ungrouped", [&](CDiagGroupe& group) { return Cree<CCommandeDegroupe>(diagram, group); }, 1},
    };
    for (const auto& c : cases) {
        diagram.Vide();
        // The history is emptied with the diagram, since the count of steps below must see only
        // the command and the removal of the attachment points.
        editor.done.clear();
        CDiagForme& outside = add(root, {400, 0, 100, 100});
        auto& group = add<CDiagGroupe>(root, {0, 0, 200, 100});
        CDiagLien& link = join(group, add(group, {0, 0, 50, 50}), outside);
        const Bytes before = diagram.Octets();

        editor.Portee().ExecuteCommande(c.command(group));
        EXPECT_EQ(linksOf(outside), c.linksLeft) << c.how;
        // Removing the attachment points of the outside shape is the later step that could reach
        // the link held in the history. If the shape still knew that link, its end would be
        // detached without a record and the two undos would not give the first bytes back.
        Cree<CCollectionPointsDAttacheVM>(outside.CreeCollectionPointsDAttache())->veSupprimeTout(call.frame());
        ASSERT_EQ(editor.done.size(), 2u) << c.how;
        editor.undo(), editor.undo();
        EXPECT_EQ(link.Fin().pclGetElementAttache(), &outside) << c.how;
        EXPECT_TRUE(diagram.Octets() == before) << c.how;
        // Redoing both steps must work from the restored state too: the command first takes the
        // link off the shape, then the attachment points go, and none may be left.
        editor.redo(), editor.redo();
        EXPECT_TRUE(outside.PointsDAttache().empty()) << c.how;
    }
}

// The link is a child of the group that it ends on, so the order of work in a stretch matters: the
// children must have their new boxes before the end is cut against them.
TEST_F(DiagramGroups, ALinkOnItsOwnGroupIsCutByTheChildrenWhereTheyEndUpAfterAStretch) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 300, 100});
    CDiagForme& left = add(group, {0, 0, 50, 100});
    CDiagLien& link = join(group, left, add(group, {110, 0, 100, 100}));
    // The end aims at the group's centre, (150, 50). Coming from the passage point at (90, 50), it
    // meets the right shape's side at x 110 first. The stretch doubles all three: the centre goes
    // to 300, the passage point to 180 and the side to 220.
    attach(link.Fin(), group, {50, 50});
    link.CreeCollectionPointsDePassage().Insere(0, {90, 50});
    link.RecalculeLien();
    group.SetRectangle({0, 0, 600, 100});
    EXPECT_GT(link.Fin().GetPosition().x, 220) << "the shape on the right has moved its side to 220";
    const CPointF stretched = link.Fin().GetPosition();
    // Computing the link once more must change nothing. If the stretch had cut the end against
    // boxes that were still to be scaled, this second pass would move it.
    link.RecalculeLien();
    EXPECT_THAT(stretched, IsAt(link.Fin().GetPosition().x, link.Fin().GetPosition().y));
}

// Two nested groups with equal boxes separate the shape that cuts the end from the group that the
// end is attached to. A move of that shape must therefore be passed up through both groups to find
// the link.
TEST_F(DiagramGroups, ALinkOnAGroupFollowsTheChildThatCutsItAndAnUndoPutsItBack) {
    auto& outer = add<CDiagGroupe>(root, {0, 0, 300, 100});
    auto& group = add<CDiagGroupe>(outer, {0, 0, 300, 100});
    CDiagForme& left = add(group, {0, 0, 50, 100});
    CDiagForme& right = add(group, {110, 0, 100, 100});
    CDiagLien& link = join(group, left, right);
    attach(link.Fin(), outer, {50, 50});
    link.CreeCollectionPointsDePassage().Insere(0, {90, 50});
    link.RecalculeLien();
    link.Bordure().SetEpaisseur(5);  // Leaves the box as it was until the link is computed again.
    ASSERT_NEAR(link.Fin().GetPosition().x, 110, 1) << "the shape on the right cuts the end on the outer group";
    const Bytes before = diagram.Octets();

    // The side that cuts the end goes from 110 to 130 and the end must go with it in the same
    // step. The recomputation that follows then finds it already in place.
    bSetXAvecAnnulation(right, 130);
    const CPointF moved = link.Fin().GetPosition();
    EXPECT_NEAR(moved.x, 130, 1);
    link.RecalculeLien();
    EXPECT_THAT(moved, IsAt(link.Fin().GetPosition().x, link.Fin().GetPosition().y));

    // The wider border was set without computing the link, so its saved box does not match its
    // width. The undo must put back the stored box as it was: a fresh computation here would yield
    // different bytes.
    editor.undo();
    EXPECT_NEAR(link.Fin().GetPosition().x, 110, 1);
    EXPECT_TRUE(diagram.Octets() == before);
}

// A group's outline holds the boxes of its links, so a link on the group follows those of them that move.
TEST_F(DiagramGroups, ALinkOnAGroupFollowsTheGroupsLinksAndAnUndoPutsItBack) {
    // Each case moves the lower edge of the inner link's box by another route. It starts near y
    // 80, at the passage point; the outside shape's middle goes to 110, the straight link drops
    // back to about 50, and the lowered point and the free end both go to 150.
    const struct {
        const char* step;
        bool freeEnd;  ///< The inner link's finish end.
        std::function<void(CDiagForme& outside, CDiagLien& inner)> make;
    } cases[] = {
        {"the shape outside that the inner link ends on moves", false,
         [](CDiagForme& outside, CDiagLien&) { bSetYAvecAnnulation(outside, 60); }},
        {"the inner link loses its passage point", false,
         [](CDiagForme&, CDiagLien& inner) { inner.ModifieModeRoutage(EModeRoutage::Droit); }},
        {"the inner link's passage point moves", false,
         [this](CDiagForme&, CDiagLien& inner) {
             // The first entry is the point's place as the test set it, the second the place
             // wanted. The command needs both, as an undo has to return to the first.
             const STChangementPassage lowered{{{225, 80}, 0}, {{225, 150}, 0}};
             editor.Portee().ExecuteCommande(Cree<CCommandePointsDePassage>(inner, std::vector{lowered}));
         }},
        {"the inner link's free end moves", true,
         [](CDiagForme&, CDiagLien& inner) {
             CXError error;
             ASSERT_TRUE(inner.Fin().bModifieY(150, error));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        diagram.Vide();
        editor.done.clear();
        auto& group = add<CDiagGroupe>(root, {0, 0, 300, 100});
        CDiagForme& inside = add(group, {0, 0, 50, 100});
        CDiagForme& outside = add(root, {400, 0, 100, 100});
        CDiagLien& inner = join(group, inside, outside);
        inner.CreeCollectionPointsDePassage().Insere(0, {225, 80});
        // Only the last case needs a free end. The attachment has to go before the link is
        // computed, so that the end keeps a place of its own which bModifieY can then change.
        if (c.freeEnd) inner.Fin().SetPointDAttache(nullptr, EEffetAttache::PrendIdentifiant);
        inner.RecalculeLien();
        CDiagForme& below = add(root, {100, 300, 100, 100});
        CDiagLien& hung = join(root, below, group);
        // The hung link starts at (150, 300), the middle of the shape's top side, and aims
        // straight up at the group's centre (150, 50). It therefore meets the lower edge of the
        // inner link's box on its way.
        attach(hung.Debut(), below, {50, 0});
        attach(hung.Fin(), group, {50, 50});  // Below the inner link, whose box cuts it.
        hung.Bordure().trait.epaisseur = 5;   // Computing it again widens its box, which an undo must not.
        const Bytes before = diagram.Octets();
        const double cut = hung.Fin().GetPosition().y;

        c.make(outside, inner);
        // The hung link changes as a consequence of the step, so its change must be part of that
        // same step. A second entry in the history would let one undo leave the end and the inner
        // link out of agreement.
        ASSERT_EQ(editor.done.size(), 1u) << "one step holds the change and what follows it";
        const CPointF end = hung.Fin().GetPosition();
        EXPECT_NE(end.y, cut) << "the inner link's box has moved";
        const auto loaded = Cree<CDiagramme>();
        ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
        const CPointF read = loaded->Racine().Enfants().back()->vpclCommeLien()->Fin().GetPosition();
        EXPECT_THAT(read, IsAt(end.x, end.y)) << "the file gives the end back where it was";
        const Bytes after = diagram.Octets();
        EXPECT_TRUE(loaded->Octets() == after);

        editor.undo();
        // Compared for exact equality, not for nearness: the undo must return the stored number. A
        // recomputation could come close and would also widen the box.
        EXPECT_EQ(hung.Fin().GetPosition().y, cut);
        EXPECT_TRUE(diagram.Octets() == before);
        editor.redo();
        EXPECT_TRUE(diagram.Octets() == after);
    }
}

/// A link from a shape beside to the outer of two nested groups, whose inner group holds a child at its top and one at
/// its bottom, and whatever `fill` adds to it before the link is drawn.
struct LinksOnNestedGroups : DiagramTest {
    // Both members are references to elements that the diagram holds, so a Hung may be a temporary
    // from which only the link is kept.
    struct Hung {
        CDiagGroupe& group;
        CDiagLien& link;
    };

    // The link runs level at y 125, from the middle of the left side of the shape beside to the
    // centre of the outer group (50, 125). The two children cover y 0 to 50 and 200 to 250, so the
    // link passes between them and ends on the group's side near x 100, unless `fill` puts
    // something in the gap.
    Hung hang(const std::function<void(CDiagGroupe&)>& fill = {}) {
        auto& outer = add<CDiagGroupe>(root, {0, 0, 100, 250});
        auto& group = add<CDiagGroupe>(outer, {0, 0, 100, 250});
        add(group, {0, 0, 100, 50});
        add(group, {0, 200, 100, 50});
        if (fill) fill(group);
        CDiagForme& beside = add(root, {300, 100, 50, 50});
        CDiagLien& link = join(root, beside, outer);
        attach(link.Debut(), beside, {0, 50});
        attach(link.Fin(), outer, {50, 50});
        link.RecalculeLien();
        return {group, link};
    }

    /// The file gives the link's end back where it is now, and undo and redo go from `held` to now and back.
    void expectKeptAndUndone(const CDiagLien& link, CPointF before, const Bytes& held) {
        // Takes the present bytes before the undo changes them, then loads them into a fresh
        // diagram. It undoes and redoes once only, so the change under test has to be a single
        // step, and the diagram is left in its changed state.
        const Bytes after = diagram.Octets();
        const auto loaded = Cree<CDiagramme>();
        ASSERT_TRUE(loaded->bChargeDepuisOctets(after, call.frame().erreur));
        EXPECT_TRUE(loaded->Octets() == after) << "the file gives the end back where it was";
        editor.undo();
        EXPECT_THAT(link.Fin().GetPosition(), IsAt(before.x, before.y));
        EXPECT_TRUE(diagram.Octets() == held);
        editor.redo();
        EXPECT_TRUE(diagram.Octets() == after);
    }
};

// A child that a command or the language takes out of a group no longer cuts the links that hang on the group, or on a
// group around it.
TEST_F(LinksOnNestedGroups, LetGoOfTheChildThatACommandTakesOut) {
    // Four ways to remove the child that cuts the link, two by commands and two by the language's
    // own calls. They go through different code, but the end must be let go in each and within the
    // same step.
    const struct {
        const char* how;
        bool nested;  ///< The child that cuts the link is a group, which the command ungroups.
        std::function<void(CDiagForme&)> command;
    } cases[] = {
        {"deleted", false,
         [&](CDiagForme& cut) {
             editor.Portee().ExecuteCommande(Cree<CCommandeSuppression>(diagram, ListeElements{Ref(&cut)}, false));
         }},
        {"ungrouped", true,
         [&](CDiagForme& cut) {
             editor.Portee().ExecuteCommande(Cree<CCommandeDegroupe>(diagram, *cut.vpclCommeGroupe()));
         }},
        {"removed by the language", false,
         [&](CDiagForme& cut) { EXPECT_EQ(cut.pclGetParent()->veSupprime(2, call.frame()), EStatutVM::Succes); }},
        {"emptied by the language", false,
         [&](CDiagForme& cut) { EXPECT_EQ(cut.pclGetParent()->veSupprimeTout(call.frame()), EStatutVM::Succes); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        diagram.Vide();
        editor.done.clear();
        CDiagForme* cut = nullptr;
        const CDiagLien& hung = hang([&](CDiagGroupe& group) {
                                    // The child covers x 40 to 60 and y 100 to 150, so it stands
                                    // in the link's way at y 125 and its right side puts the end
                                    // at x 60. It is the third child of its group, which is why
                                    // the language removes index 2. In the nested case it is a
                                    // group, filled by one shape of the same size.
                                    cut = c.nested
                                              ? static_cast<CDiagForme*>(&add<CDiagGroupe>(group, {40, 100, 20, 50}))
                                              : &add(group, {40, 100, 20, 50});
                                    if (c.nested) add(*cut->vpclCommeGroupe(), {0, 0, 20, 50});
                                }).link;
        const CPointF before = hung.Fin().GetPosition();
        ASSERT_NEAR(before.x, 60, 1) << "the middle child cuts the end";
        const Bytes held = diagram.Octets();

        c.command(*cut);
        // This holds for the ungrouped case as well: what the ungrouping frees must no longer
        // count among the inner group's children, or the end would remain at 60.
        EXPECT_GT(hung.Fin().GetPosition().x, 90) << "the group's side cuts it now";
        expectKeptAndUndone(hung, before, held);
    }
}

// And a child that the language puts into such a group cuts them.
TEST_F(LinksOnNestedGroups, EndOnTheChildThatTheLanguagePutsIn) {
    // Without a child in the gap the end is near x 100, and this is checked first so that the
    // arrival at 60 below can only come from the insertion.
    const auto [group, hung] = hang();
    const CPointF before = hung.Fin().GetPosition();
    ASSERT_GT(before.x, 90);
    const Bytes held = diagram.Octets();

    const auto cut = Cree<CDiagRectangle>();
    cut->SetRectangle({40, 100, 20, 50});
    // Index 1 puts the new child between the two others in the list. What cuts the link is its
    // place, across y 125, not its rank.
    ASSERT_EQ(group.veInsere(1, *cut, call.frame()), EStatutVM::Succes);
    EXPECT_NEAR(hung.Fin().GetPosition().x, 60, 1);
    expectKeptAndUndone(hung, before, held);
}

// The group is read before the shape that its link ends on, as the root holds them in that order.
// The reader can attach such an end only once the later shape exists, so an attachment resolved
// while the group is being read would be lost.
TEST_F(DiagramGroups, ALinkInAGroupFindsAShapeThatTheFileHoldsAfterTheGroup) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 200, 100});
    CDiagForme& inside = add(group, {0, 0, 50, 50});
    CDiagForme& after = add(root, {400, 0, 50, 50});
    join(group, inside, after);
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    const CDiagLien& read = *loaded->Racine().Enfants().at(0)->vpclCommeGroupe()->Enfants().back()->vpclCommeLien();
    EXPECT_EQ(read.Fin().pclGetElementAttache(), loaded->Racine().Enfants().at(1).get());
    EXPECT_TRUE(loaded->Octets() == diagram.Octets());
}

TEST_F(DiagramGroups, GrowToHoldWhatTheLanguageAppends) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    const Bytes empty = diagram.Octets();
    const auto first = Cree<CDiagOvale>(), second = Cree<CDiagOvale>();
    // The second lies left of and above the first, which moves back by each step in its group's frame.
    first->SetRectangle({100, 80, 50, 50});
    second->SetRectangle({40, 60, 20, 60});
    // The group has no child yet, so the first one sets its box instead of extending {0, 0, 100,
    // 100}: it becomes {100, 80, 50, 50}. The second covers x 40 to 60 and y 60 to 120, which
    // takes the group to x 40..150 and y 60..130, or {40, 60, 110, 70}.
    ASSERT_EQ(append(group, *first), EStatutVM::Succes);
    ASSERT_EQ(append(group, *second), EStatutVM::Succes);
    EXPECT_THAT(sides(group.vGetRectangle()), ElementsAre(40, 60, 110, 70));
    // The group's origin went left by 60 and up by 20, so the first child's own box grows by the
    // same amounts. Its absolute place stays (100, 80), which is what the shift is for.
    EXPECT_THAT(sides(first->vGetRectangle()), ElementsAre(60, 20, 50, 50));
    EXPECT_THAT(sides(first->GetRectangleAbsolu()), ElementsAre(100, 80, 50, 50));
    EXPECT_THAT(sides(second->vGetRectangle()), ElementsAre(0, 0, 20, 60));

    const Bytes full = diagram.Octets();
    // Each append is one step. Undoing both must also give the group its first box back and leave
    // the first shape without a parent, ready for the redo to take the same object again.
    editor.undo(), editor.undo();
    EXPECT_EQ(diagram.Octets(), empty);
    EXPECT_EQ(first->pclGetParent(), nullptr);
    editor.redo(), editor.redo();
    EXPECT_EQ(diagram.Octets(), full);
}

// A group holds each of its children, one of no size too, whether the user groups them or the language appends them.
TEST_F(DiagramGroups, HoldAChildOfNoSizeHoweverTheyGetIt) {
    // A union that skips empty boxes would drop the dot and leave the group at {0, 0, 50, 50}. The
    // dot is also the first to be added, so the group must start from a box of no size and then
    // grow to {0, 0, 300, 300}.
    const CRectF dot{300, 300, 0, 0}, square{0, 0, 50, 50};
    CDiagForme& grouped = add(root, dot);
    editor.Portee().ExecuteCommande(
        Cree<CCommandeGroupe>(diagram, ListeElements{Ref(&grouped), Ref(&add(root, square))}));
    const CDiagGroupe& byCommand = *root.Enfants().back()->vpclCommeGroupe();

    auto& byLanguage = add<CDiagGroupe>(root, {0, 0, 10, 10});
    for (const CRectF& box : {dot, square}) {
        const auto shape = Cree<CDiagRectangle>();
        shape->SetRectangle(box);
        ASSERT_EQ(append(byLanguage, *shape), EStatutVM::Succes);
    }
    for (const CDiagGroupe* group : std::initializer_list<const CDiagGroupe*>{&byCommand, &byLanguage}) {
        EXPECT_THAT(sides(group->vGetRectangle()), ElementsAre(0, 0, 300, 300));
        const CDiagForme& child = *group->Enfants().front();
        EXPECT_THAT(sides(child.GetRectangleAbsolu()), ElementsAre(300, 300, 0, 0));
    }
}

// Each side grows by what it lacks: a group grown only to the left and the top keeps its width and its height plus the
// step, which its far edges less its new near ones would give a last digit off.
TEST_F(DiagramGroups, GrowByWhatEachSideLacks) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    const auto first = Cree<CDiagOvale>(), second = Cree<CDiagOvale>();
    // The first child sets the group to {0.1, 0.1, 0.3, 0.3}. The second lacks 0.05 on the left
    // and at the top, and ends at 0.15, well before the far edge at 0.4. The width is thus 0.3 +
    // 0.05, and ElementsAre compares it exactly.
    first->SetRectangle({0.1, 0.1, 0.3, 0.3});
    second->SetRectangle({0.05, 0.05, 0.1, 0.1});
    ASSERT_EQ(append(group, *first), EStatutVM::Succes);
    ASSERT_EQ(append(group, *second), EStatutVM::Succes);
    EXPECT_THAT(sides(group.vGetRectangle()), ElementsAre(0.05, 0.05, 0.35, 0.35));
}

// A group that would grow beyond every number to hold another child refuses it, and keeps its own in their places.
TEST_F(DiagramGroups, RefuseAChildThatTheyCouldNotGrowToHold) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    const auto right = Cree<CDiagOvale>(), left = Cree<CDiagOvale>();
    // Each shape has a place that a double can hold, but a box around both would be about 3.4e308
    // wide, beyond the largest double of about 1.8e308. The refusal has to come from the size of
    // the union, as neither child is out of range alone.
    right->SetRectangle({1.7e308, 0, 10, 10});
    left->SetRectangle({-1.7e308, 0, 10, 10});
    ASSERT_EQ(append(group, *right), EStatutVM::Succes);
    const CRectF box = group.vGetRectangle();
    const Bytes before = diagram.Octets();
    EXPECT_EQ(append(group, *left), EStatutVM::Refuse);
    EXPECT_EQ(call.error().eGetCode(), EErreur::ValeurInvalide);
    // Insertion is a second way in and must apply the same limit. After both refusals the first
    // child's own box is still {0, 0, 10, 10}, so no shift of the children may have begun before
    // the check.
    EXPECT_EQ(group.veInsere(0, *left, call.frame()), EStatutVM::Refuse);
    EXPECT_EQ(group.vGetRectangle(), box);
    EXPECT_EQ(right->BoiteStockee(), (CRectF{0, 0, 10, 10}));
    EXPECT_EQ(left->pclGetParent(), nullptr);
    EXPECT_EQ(diagram.Octets(), before);
}

// Each box is relative to its group: the groups' places add up, and none may take what it holds beyond every number.
TEST_F(DiagramGroups, KeepWhatTheyHoldAtPlacesThatANumberHolds) {
    // Four nested groups at 0.4e308 each put the deepest frame at 1.6e308. One more step gives
    // 2.0e308, past the largest double of about 1.8e308, though each number on its own is small
    // enough to store.
    constexpr double step = 0.4e308;
    std::vector<CDiagGroupe*> groups{&root};
    for (int level = 0; level < 4; ++level) groups.push_back(&add<CDiagGroupe>(*groups.back(), {0, 0, 10, 10}));
    CDiagForme& shape = add(*groups.back(), {0, 0, 10, 10});
    CDiagLien& link = join(root, add(root, {0, 100, 10, 10}), shape);
    for (size_t level = 1; level < groups.size(); ++level) ASSERT_TRUE(bSetXAvecAnnulation(*groups[level], step));
    ASSERT_TRUE(bSetYAvecAnnulation(shape, 1e308));
    ASSERT_EQ(shape.GetRectangleAbsolu().x, 4 * step);
    auto& polygon = add<CDiagPolygone>(*groups.back(), {0, 0, 100, 100});
    polygon.SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    auto& path = add<CDiagChemin>(*groups.back(), {0, 0, 10, 10});
    // The path has a point at x 1e300 in a box only 10 wide. Widening the box to 1e10 multiplies
    // the points by 1e9, which would take this one to 1e309, so the box alone does not tell
    // whether a resize fits.
    path.chemin.AjouteLignePoints({0, 0}, {1e300, 100});
    CDiagLien& inside = add<CDiagLien>(*groups.back(), {0, 0, 10, 10});
    inside.CreeCollectionPointsDePassage().Insere(0, CPointF{5, 5});
    inside.RecalculeLien();
    const Bytes before = diagram.Octets();
    // Refused changes must leave no trace, so the number of steps is kept next to the bytes.
    // Neither of the two may differ after the whole series below.
    const size_t steps = editor.done.size();
    const auto far = Cree<CDiagOvale>();
    far->SetRectangle({2 * step, 0, 10, 10});

    EXPECT_FALSE(bSetXAvecAnnulation(shape, step)) << "the deepest";
    EXPECT_FALSE(bSetLargeurAvecAnnulation(shape, step));
    EXPECT_FALSE(bSetXAvecAnnulation(*groups[2], 2 * step)) << "a group, which takes what it holds along";
    EXPECT_FALSE(inside.Debut().bModifieX(step, call.frame().erreur)) << "a link's end";
    EXPECT_FALSE(inside.PointsDePassage()[0]->bDeplace({step, 0})) << "a passage point";
    uint32_t count = 0;
    EXPECT_EQ(Cree<CCollectionPointsDePassageVM>(inside.CreeCollectionPointsDePassage())
                  ->veAjoute(*Cree<CDiagPointDePassage>(nullptr, CPointF{step, 0}), count, call.frame()),
              EStatutVM::Refuse)
        << "a passage point added";
    EXPECT_FALSE(polygon.Sommets()[0]->bSetX(step)) << "a vertex";
    EXPECT_FALSE(polygon.Sommets()[0]->bSetPourcent({1e308, 0})) << "a vertex in percent";
    EXPECT_FALSE(bSetLargeurAvecAnnulation(path, 1e10)) << "a path's point far beyond its box";
    groups[1]->DeplaceElement(step, 0);
    // Seen from the first group, the shape lies about 1.2e308 to the right and 1e308 down. Turned
    // by 320 degrees its x becomes about 1.2 * 0.77 + 1 * 0.64 = 1.56e308, and the group's own
    // 0.4e308 takes it to 1.96e308. A turn by 180 brings it to about -0.8e308, which fits.
    bSetRotationAvecAnnulation(*groups[1], 320);
    EXPECT_EQ(groups[1]->vdGetRotation(), 0) << "a turn that takes it beyond";
    EXPECT_EQ(append(*groups.back(), *far), EStatutVM::Refuse) << "a child that the group grows to hold";
    EXPECT_EQ(far->pclGetParent(), nullptr);
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_EQ(editor.done.size(), steps);
    EXPECT_TRUE(std::isfinite(link.Fin().GetPosition().x));
    bSetRotationAvecAnnulation(*groups[1], 180);
    EXPECT_EQ(groups[1]->vdGetRotation(), 180) << "one that does not";
    editor.undo();

    // A file may hold such a place: the element read takes its own box instead.
    shape.StockeBoite({step, 1e308, 10, 10});
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    const CDiagForme* deepest = loaded->Racine().Enfants()[0].get();
    while (const auto* group = dynamic_cast<const CDiagGroupe*>(deepest)) deepest = group->Enfants()[0].get();
    EXPECT_TRUE(bBoiteFinie(deepest->GetRectangleAbsolu()));
}

// Moved by the language once it is out of the diagram, a shape would move the diagram's links outside its history.
TEST_F(DiagramGroups, WhatTheLanguageTakesOutMovesNoLinkThatStays) {
    // The three ways take the children out by index, all at once, or by copying an empty group
    // over this one. Each must cut the tie between the shape and the links that stay.
    const struct {
        const char* how;
        std::function<void(CDiagGroupe&)> takeOut;
    } cases[] = {
        {"removed", [&](CDiagGroupe& group) { group.veSupprime(0, call.frame()); }},
        {"all removed", [&](CDiagGroupe& group) { group.veSupprimeTout(call.frame()); }},
        {"replaced by a copy", [&](CDiagGroupe& group) { group.vCopieDepuis(*Cree<CDiagGroupe>(), call.frame()); }},
    };
    for (const auto& c : cases) {
        diagram.Vide();
        CDiagForme& from = add(root, {0, 0, 10, 10});
        auto& group = add<CDiagGroupe>(root, {100, 0, 50, 50});
        // The counted reference keeps the shape alive after its group has let it go, since the
        // test goes on to move it.
        const Ref<CDiagForme> shape(&add(group, {0, 0, 10, 10}));
        join(group, *shape, add(group, {30, 0, 10, 10}));
        CDiagLien& outside = join(root, from, *shape);
        const CPointF end = outside.Fin().GetPosition();
        const Bytes before = diagram.Octets();
        editor.done.clear();

        c.takeOut(group);
        // Taken after the removal and before the move: the move of a shape that is out must change
        // neither these bytes nor the history, which still holds the one removal.
        const Bytes out = diagram.Octets();
        bSetXAvecAnnulation(*shape, 500);
        EXPECT_EQ(outside.Fin().GetPosition(), end) << c.how;
        EXPECT_TRUE(diagram.Octets() == out) << c.how;
        ASSERT_EQ(editor.done.size(), 1u) << c.how;
        editor.undo();
        EXPECT_TRUE(diagram.Octets() == before) << c.how;
    }

    // Nor does a group taken out, moved with what it holds.
    diagram.Vide();
    CDiagForme& from = add(root, {0, 0, 10, 10});
    auto& group = add<CDiagGroupe>(root, {100, 0, 50, 50});
    const Ref<CDiagGroupe> inner(&add<CDiagGroupe>(group, {0, 0, 20, 20}));
    CDiagLien& outside = join(root, from, add(*inner, {0, 0, 10, 10}));
    const CPointF end = outside.Fin().GetPosition();
    group.veSupprime(0, call.frame());
    const Bytes out = diagram.Octets();
    // Here the link hangs on a shape inside the group that was taken out. Moving that group
    // carries its content along, so its descendants must be out of the diagram's reach as well,
    // not just the group itself.
    bSetXAvecAnnulation(*inner, 500);
    EXPECT_EQ(outside.Fin().GetPosition(), end);
    EXPECT_TRUE(diagram.Octets() == out);
}

// Turned, a single element's corners reach beyond its box: no turn or size takes them beyond every number.
TEST_F(DiagramGroups, KeepAnElementsTurnedCornersAtPlacesThatANumberHolds) {
    // The right edge is at 1.79e308, just within a double. A turn by 45 degrees puts a corner half
    // a diagonal, about 0.71e308, from the centre at 1.29e308, which makes 2.0e308: the turn is
    // refused and the angle stays 0. With sides of 1e307 the same turn fits.
    CDiagForme& shape = add(root, {0.79e308, 0, 1e308, 1e308});
    const Bytes before = diagram.Octets();
    bSetRotationAvecAnnulation(shape, 45);
    EXPECT_EQ(shape.vdGetRotation(), 0);
    ASSERT_TRUE(bSetLargeurAvecAnnulation(shape, 1e307));
    ASSERT_TRUE(bSetHauteurAvecAnnulation(shape, 1e307));
    bSetRotationAvecAnnulation(shape, 45);
    ASSERT_EQ(shape.vdGetRotation(), 45);
    EXPECT_FALSE(bSetXAvecAnnulation(shape, 1.69e308)) << "a place that its box could take, but not its corners";
    EXPECT_TRUE(bSetXAvecAnnulation(shape, 1.6e308)) << "one that both can";
    EXPECT_TRUE(bBoiteFinie(shape.GetRectangleAbsolu(EModeBoite::Dessin)));
    while (!editor.done.empty()) editor.undo();
    EXPECT_TRUE(diagram.Octets() == before);

    // A file may hold such a turn: the element read takes none instead.
    shape.StockeBoite({0, 0, 10, 10});
    bSetRotationAvecAnnulation(shape, 45);
    ASSERT_EQ(shape.vdGetRotation(), 45);
    shape.StockeBoite({0.79e308, 0, 1e308, 1e308});
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    const CDiagForme& read = *loaded->Racine().Enfants()[0];
    EXPECT_EQ(read.vdGetRotation(), 0);
    EXPECT_EQ(read.BoiteStockee(), shape.BoiteStockee());
}

// The box that a group is drawn in holds its turned children with their links: a link that reaches far away takes
// it no further than a number holds.
TEST_F(DiagramGroups, DrawInABoxThatANumberHoldsWithFarLinks) {
    CDiagForme& far = add(root, {0, 0, 10, 10});
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    CDiagForme& turned = add(group, {0, 0, 100, 100});
    // The turn matters, because a turned child brings its links into the box that the group is
    // drawn in. The moves below then put both shapes close to the negative end of the range; only
    // finiteness is checked, not the size of the box.
    bSetRotationAvecAnnulation(turned, 90);
    join(root, far, turned);
    ASSERT_TRUE(bSetXAvecAnnulation(far, -1e308));
    ASSERT_TRUE(bSetXAvecAnnulation(group, -0.9e308));
    EXPECT_TRUE(bBoiteFinie(group.vGetRectangle(EModeBoite::Dessin)));
}

// The language's copy of an element takes the source's box as it stands: in a far group, it must still hold there.
TEST_F(DiagramGroups, TakeNoCopyBeyondEveryNumber) {
    constexpr double far = 0.9e308;
    auto& group = add<CDiagGroupe>(root, {0, 0, 10, 10});
    CDiagForme& inside = add(group, {0, 0, 10, 10});
    ASSERT_TRUE(bSetXAvecAnnulation(group, far));
    // The source is within range in the root, but the same box inside the group would lie at
    // 0.9e308 + 0.9e308 = 1.8e308, just past the largest double. The copy is refused with an error
    // and the bytes stay as they were.
    CDiagForme& source = add(root, {far, 0, 10, 10});
    const Bytes before = diagram.Octets();
    inside.vCopieDepuis(source, call.frame());
    EXPECT_EQ(call.frame().erreur.eGetCode(), EErreur::ValeurInvalide);
    EXPECT_TRUE(diagram.Octets() == before);

    source.StockeBoite({0, 0, 20, 20});
    inside.vCopieDepuis(source, call.frame());
    EXPECT_EQ(inside.BoiteStockee(), (CRectF{0, 0, 20, 20})) << "one that does";

    // Nor may the points of a polygon or a path, which may lie far beyond their box, go beyond every number there.
    auto& polygon = add<CDiagPolygone>(group, {0, 0, 100, 100});
    polygon.SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    auto& fromPolygon = add<CDiagPolygone>(root, {0, 0, 100, 100});
    // The box of this source is harmless: only its second vertex lies at 0.9e308. Inside the group
    // that vertex would end at 1.8e308, so a copy has to test the points and not just the box. The
    // path below does the same with its line.
    fromPolygon.SetSommets(std::array<CPointF, 3>{{{0, 0}, {far, 0}, {50, 100}}});
    auto& path = add<CDiagChemin>(group, {0, 0, 100, 100});
    path.chemin.AjouteLignePoints({0, 0}, {100, 100});
    auto& fromPath = add<CDiagChemin>(root, {0, 0, 100, 100});
    fromPath.chemin.AjouteLignePoints({0, 0}, {far, 10});
    const Bytes withPoints = diagram.Octets();
    for (const auto& [to, from] : {std::pair<CDiagForme*, CDiagForme*>{&polygon, &fromPolygon}, {&path, &fromPath}}) {
        // The frame keeps an earlier error until it is reset, so without this the second round
        // would pass on the code left by the first.
        call.frame().erreur.Reinitialise();
        to->vCopieDepuis(*from, call.frame());
        EXPECT_EQ(call.frame().erreur.eGetCode(), EErreur::ValeurInvalide) << int(to->vnGetType());
        EXPECT_TRUE(diagram.Octets() == withPoints) << int(to->vnGetType());
    }
}

// A link inside far groups that hangs on a shape as far the other way: the shape's place, which the link's frame
// cannot hold, leaves the end where it was along that axis, and the end joins the shape again once it can.
TEST_F(DiagramGroups, KeepALinksEndsAtPlacesThatANumberHoldsAcrossFarGroups) {
    constexpr double step = 0.4e308;
    std::vector<CDiagGroupe*> left{&root}, right{&root};
    for (int level = 0; level < 4; ++level) {
        left.push_back(&add<CDiagGroupe>(*left.back(), {0, 0, 10, 10}));
        right.push_back(&add<CDiagGroupe>(*right.back(), {0, 0, 10, 10}));
    }
    CDiagLien& link = join(*left.back(), add(*left.back(), {0, 0, 10, 10}), add(*right.back(), {0, 20, 10, 10}));
    // Moving the left groups first puts the link's frame at -1.6e308. The other shape, still at 0,
    // is then 1.6e308 away in that frame, which fits, and this is the end that is kept. The first
    // move on the right would make it 2.0e308, so the end stops following along x.
    for (size_t level = 1; level < left.size(); ++level) ASSERT_TRUE(bSetXAvecAnnulation(*left[level], -step));
    const CPointF end = link.Fin().GetPosition();
    for (size_t level = 1; level < right.size(); ++level) ASSERT_TRUE(bSetXAvecAnnulation(*right[level], step));
    EXPECT_EQ(link.Fin().GetPosition().x, end.x);
    EXPECT_TRUE(bBoiteFinie(link.GetRectangleAbsolu()));
    EXPECT_TRUE(std::isfinite(link.vGetRectangle(EModeBoite::Dessin).largeur));
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    EXPECT_TRUE(loaded->Octets() == diagram.Octets());

    // Brought near, the end joins the shape; the undo puts it back where it was kept, not where it joined.
    ASSERT_TRUE(bSetXAvecAnnulation(*right[1], -1.3e308));
    ASSERT_NE(link.Fin().GetPosition().x, end.x);
    editor.undo();
    EXPECT_EQ(link.Fin().GetPosition().x, end.x);
    EXPECT_TRUE(loaded->Octets() == diagram.Octets());

    // The distance in the link's frame shrinks from 3.2e308 by 0.4e308 a step and fits only after
    // the last one, at 1.6e308. Taken back to the diagram's frame the end must be at exactly 0,
    // where the shape's left side is.
    for (size_t level = 1; level < right.size(); ++level) ASSERT_TRUE(bSetXAvecAnnulation(*right[level], 0));
    EXPECT_EQ(link.GetTransformationElement().directe.Transforme(link.Fin().GetPosition()).x, 0);
}

TEST_F(DiagramGroups, NestNoDeeperThanAFileIsRead) {
    CDiagGroupe* deepest = &root;
    // The deepest group allowed is appended in the last round. From there another group is
    // refused, by an append and by an insertion alike, while a plain shape is still taken: the
    // limit counts groups within groups, not children.
    for (size_t level = 0; level < CDiagGroupe::kImbricationMax; ++level) {
        const auto group = Cree<CDiagGroupe>();
        ASSERT_EQ(append(*deepest, *group), EStatutVM::Succes) << level;
        deepest = group.get();
    }
    const auto tooDeep = Cree<CDiagGroupe>();
    EXPECT_EQ(append(*deepest, *tooDeep), EStatutVM::Refuse);
    EXPECT_EQ(call.error().eGetCode(), EErreur::FormeSansType);
    // The error is reset so that the second refusal has to report its own code.
    call.error().Reinitialise();
    EXPECT_EQ(deepest->veInsere(0, *tooDeep, call.frame()), EStatutVM::Refuse);
    EXPECT_EQ(call.error().eGetCode(), EErreur::FormeSansType);
    EXPECT_EQ(append(*deepest, *Cree<CDiagOvale>()), EStatutVM::Succes);

    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    // A change and its undo in the original must leave the same bytes as the loaded diagram has,
    // so a step also works on a tree nested to the limit.
    SetOpaciteAvecAnnulation(child(0), 50);
    editor.undo();
    EXPECT_EQ(loaded->Octets(), diagram.Octets());
}

TEST_F(DiagramGroups, TheListAndTheDrawingOrderAreApart) {
    std::vector<CDiagForme*> s;
    for (int i = 0; i < 3; ++i) s.push_back(&add(root, {10.0 * i, 0, 5, 5}));
    // The three shapes start in the same order in both lists. Moving the first to index 2 gives
    // s1, s2, s0 in the list but leaves the drawing order alone. Inserting s[2], which is already
    // a child, puts a new element at the front of the list and on top of the drawing order.
    EXPECT_EQ(root.veDeplace(0, 2), EStatutVM::Succes);
    EXPECT_EQ(root.veInsere(0, *s[2], call.frame()), EStatutVM::Succes);
    EXPECT_THAT(root.Enfants(), ElementsAre(testing::Ne(s[2]), s[1], s[2], s[0]));
    EXPECT_THAT(root.EnfantsParIndex(), ElementsAre(s[0], s[1], s[2], &child(0)));

    const Bytes before = diagram.Octets();
    // Takes out s0 and s2 together with an oval that is no child here and must be passed over. The
    // two that remain get drawing indexes 0 and 1 with no gap, and cover x 10 to 25. The result
    // remembers the places, so ReplaceEnfants can restore both orders.
    const auto places = root.RetireEnfants(ListeElements{root.Enfants()[3], root.Enfants()[2], Cree<CDiagOvale>()});
    EXPECT_TRUE(child(0).nGetIndex() == 1 && child(1).nGetIndex() == 0);
    EXPECT_THAT(sides(diagram.RectangleEnglobantEnfants()), ElementsAre(10, 0, 15, 5));
    root.ReplaceEnfants(places);
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_THAT(sides(diagram.RectangleEnglobantEnfants()), ElementsAre(0, 0, 25, 5));

    // The shape at list index 1 is selected first, since a removed element must leave the
    // selection too. The drawing index of s[2] then falls from 2 to 1 to close the gap.
    editor.selection->nAjouteElement(*s[1], EDemandeur::Programme);
    EXPECT_EQ(root.veSupprime(1, call.frame()), EStatutVM::Succes);
    EXPECT_TRUE(editor.selection->bVide());
    EXPECT_EQ(s[2]->nGetIndex(), 1);
}

// Guides come from what is in view: the root offers only its children that overlap the visible part of the diagram,
// and a group all of its own, in list order.
TEST_F(DiagramGroups, OfferTheGuidesOfTheChildrenInView) {
    const auto offered = [](const CDiagGroupe& group) {
        std::vector<const IObjetGuides*> objects;
        group.vPourChaqueObjetGuide([&](const IObjetGuides& object) { objects.push_back(&object); });
        return objects;
    };
    const CDiagForme& seen = add(root, {10, 10, 20, 20});
    // At (2000, 2000) the group is out of view, so the root offers neither it nor its children.
    // Asked directly, the group offers both of them without regard to the view.
    auto& group = add<CDiagGroupe>(root, {2000, 2000, 100, 100});
    const CDiagForme& first = add(group, {50, 0, 10, 10});
    const CDiagForme& second = add(group, {0, 0, 10, 10});
    // Swapping the two list places leaves the drawing order as it was. The expected second, first
    // can therefore only come from the list.
    ASSERT_EQ(group.veEchange(0, 1), EStatutVM::Succes);
    EXPECT_THAT(offered(root), ElementsAre(&seen));
    EXPECT_THAT(offered(group), ElementsAre(&second, &first)) << "not in drawing order";
}

// A copy of a group draws its children as the group does, whatever order the language has put its list in.
TEST_F(DiagramGroups, ACopyKeepsTheDrawingOrder) {
    // The swap makes the two orders differ: the list starts with the child at x 20, the drawing
    // with the one at x 0. A copy that numbered its children while walking the list would draw
    // them the wrong way round.
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    add(group, {0, 0, 10, 10});
    add(group, {20, 0, 10, 10});
    ASSERT_EQ(group.veEchange(0, 1), EStatutVM::Succes);
    const auto copy = Cree<CDiagGroupe>();
    copy->CopieDepuis(group);
    ASSERT_EQ(copy->Enfants().size(), 2u);
    EXPECT_EQ(copy->Enfants()[0]->vGetRectangle().x, 20) << "the list's order";
    EXPECT_EQ(copy->EnfantsParIndex()[0]->vGetRectangle().x, 0) << "the drawing order";
}

// The removal does not detach the link, and the append takes the same object back, so the tie must
// work again without a new attachment. The start goes from (100, 50) to (100, 70) with the shape's
// move of 20 down.
TEST_F(DiagramGroups, AShapeThatIsRemovedAndAppendedAgainKeepsItsLinks) {
    const Ref<CDiagForme> shape(&add(root, {0, 0, 100, 100}));
    const CDiagLien& link = join(root, *shape, add(root, {300, 100, 100, 100}));
    ASSERT_EQ(root.veSupprime(0, call.frame()), EStatutVM::Succes);
    ASSERT_EQ(append(root, *shape), EStatutVM::Succes);
    shape->DeplaceElement(0, 20);
    EXPECT_EQ(link.Debut().GetPosition(), (CPointF{100, 70}));
}

// Out of the diagram, the shape's changes are none of its steps: the link's own computations leave the end where the
// shape left it, so that an undo of one of them gives back what it found.
TEST_F(DiagramGroups, ALinkOnAShapeThatIsOutStaysWhereTheShapeLeftIt) {
    const Ref<CDiagForme> shape(&add(root, {0, 0, 100, 100}));
    CDiagLien& link = join(root, *shape, add(root, {300, 100, 100, 100}));
    ASSERT_EQ(root.veSupprime(0, call.frame()), EStatutVM::Succes);
    shape->DeplaceElement(0, 20);
    const CPointF start = link.Debut().GetPosition();
    const Bytes before = diagram.Octets();
    const STContenuTexte old = link.Texte().Contenu();
    // A new text makes the link compute itself while its shape is out of the diagram and has moved
    // by 20. The start must not go to the shape's new place, because the text's step would not
    // record that and its undo could not restore the bytes.
    link.Texte().SetTexteBrut(u"typed", {40, 12});
    EXPECT_EQ(link.Debut().GetPosition(), start);
    editor.Portee().ExecuteCommande(Cree<CCommandeTexte>(link, old));
    editor.undo();
    EXPECT_TRUE(diagram.Octets() == before);
}

// Out of the diagram, the deleted link follows that shape no better: its undo gives it back where it was.
TEST_F(DiagramGroups, ALinkOnAShapeThatIsOutComesBackWhereItWasFromADelete) {
    for (const bool withLinks : {false, true}) {
        SCOPED_TRACE(withLinks ? "with the links" : "the link alone");
        diagram.Vide();
        auto& group = add<CDiagGroupe>(root, {200, 100, 100, 100});
        const Ref<CDiagForme> shape(&add(group, {0, 0, 100, 100}));
        CDiagForme& other = add(root, {500, 100, 100, 100});
        CDiagLien& link = join(root, *shape, other);
        ASSERT_EQ(group.veSupprime(0, call.frame()), EStatutVM::Succes);
        const CPointF start = link.Debut().GetPosition();
        const Bytes before = diagram.Octets();

        // The link is deleted directly in one round, and in the other through the shape at its far
        // end, which takes its links along. Both must record the start as it stands and not as the
        // absent shape would now give it.
        editor.Portee().ExecuteCommande(Cree<CCommandeSuppression>(
            diagram, withLinks ? ListeElements{Ref(&other)} : ListeElements{Ref(&link)}, withLinks));
        ASSERT_NE(link.vpclGetDiagramme(), &diagram);
        const Bytes after = diagram.Octets();
        editor.undo();
        EXPECT_EQ(link.Debut().GetPosition(), start);
        EXPECT_TRUE(diagram.Octets() == before);
        editor.redo();
        EXPECT_TRUE(diagram.Octets() == after);
        // The second undo follows a redo, so it checks that redoing has not replaced the kept
        // position by one computed in between.
        editor.undo();
        EXPECT_TRUE(diagram.Octets() == before);
    }
}

// The array holds the group, its child, an inner group and that group's child, so the style has to
// go down two levels and reach the groups themselves as well as the shapes.
TEST_F(DiagramGroups, AStyleCopiedOntoAGroupReachesEveryChild) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 100, 100});
    auto& inner = add<CDiagGroupe>(group, {20, 20, 50, 50});
    const std::array<const CDiagForme*, 4> styled{&group, &add(group, {0, 0, 10, 10}), &inner,
                                                  &add(inner, {0, 0, 10, 10})};
    CDiagForme& source = add(root, {200, 0, 10, 10});
    source.opacite = 40;
    group.CopieStyle(source, false);
    for (const CDiagForme* element : styled) EXPECT_EQ(element->opacite, 40u);
}

TEST_F(DiagramGroups, AChangeOfStyleRepaintsAChildOutsideTheBox) {
    auto& group = add<CDiagGroupe>(root, {100, 100, 50, 50});
    // The child's x of 500 lies far outside a group 50 wide, at 600 in the diagram. A repaint of
    // the group's box alone would miss it, so the child's own drawn area must be in the list.
    const CRectF area = add(group, {500, 0, 10, 10}).GetRectangleAbsolu(EModeBoite::Dessin);
    SetOpaciteAvecAnnulation(group, 50);
    // The exchange empties the list as it reads it. The undo must then repaint the same area by
    // itself, and cannot pass on what the change had left there.
    EXPECT_THAT(std::exchange(editor.repainted, {}), testing::Contains(area));
    editor.undo();
    EXPECT_THAT(editor.repainted, testing::Contains(area));
}

TEST_F(DiagramGroups, RefuseWhatWouldBreakTheTree) {
    const auto outer = Cree<CDiagGroupe>();
    auto& inner = add<CDiagGroupe>(*outer, {0, 0, 9, 9});
    // The four refused are the group itself, its own parent, a shape that already has a place in
    // the root, and the root. The first two would close a loop in the tree, and the third would
    // give one element two parents.
    for (CDiagForme* element : std::initializer_list<CDiagForme*>{&inner, outer.get(), &add(root, {}), &root})
        EXPECT_EQ(append(inner, *element), EStatutVM::Refuse);
    EXPECT_EQ(inner.veInsere(0, *Cree<CDiagForme>(), call.frame()), EStatutVM::Refuse);
    EXPECT_EQ(call.error().eGetCode(), EErreur::FormeSansType);
    // The outer group has a single child, so index 1 is past its end, and an insertion could go to
    // 1 at the latest. A wrong index answers Introuvable, apart from the Refuse given for an
    // element that may not be taken.
    for (const EStatutVM answer : {outer->veInsere(2, *Cree<CDiagOvale>(), call.frame()),
                                   outer->veSupprime(1, call.frame()), outer->veEchange(0, 1), outer->veDeplace(1, 0)})
        EXPECT_EQ(answer, EStatutVM::Introuvable);
    EXPECT_TRUE(inner.Enfants().empty());

    // However deep the language nests, the file can be read again.
    CDiagGroupe* deepest = &inner;
    // Nests groups until an append is refused, without relying on the limit's value. Each accepted
    // group is held by its parent, so the raw pointer stays valid when `next` is replaced.
    for (auto next = Cree<CDiagGroupe>(); append(*deepest, *next) == EStatutVM::Succes; next = Cree<CDiagGroupe>())
        deepest = next.get();
    call.error() = {};
    // Copies the outermost group into the deepest one, which lies within it. This would add a
    // whole nest below the limit, so it ends in an error, and the tree must still save to a file
    // that can be read.
    deepest->vCopieDepuis(*outer, call.frame());
    EXPECT_EQ(call.error().eGetCode(), EErreur::DiagrammeInvalide);
    root.AjouteEnfant(outer);
    EXPECT_TRUE(Cree<CDiagramme>()->bChargeDepuisOctets(diagram.Octets(), call.error()));
}

// The shape is grouped twice, and each grouping makes copies. The link's start must be passed on
// both times, from the shape to its copy and then to the copy of that copy.
TEST_F(DiagramGroups, ALinkFromOutsideFollowsItsShapeIntoAGroupOfGroups) {
    CDiagForme& first = add(root, {50, 40, 100, 100});
    CDiagForme& second = add(root, {400, 100, 100, 100});
    CDiagForme& third = add(root, {400, 300, 100, 100});
    CDiagForme& fourth = add(root, {600, 300, 100, 100});
    CDiagLien& link = join(root, second, first);
    const Bytes before = diagram.Octets();
    const CPointF start = link.Debut().GetPosition();
    editor.Portee().ExecuteCommande(Cree<CCommandeGroupe>(diagram, ListeElements{Ref(&second), Ref(&third)}));
    CDiagForme* inner = root.Enfants().back().get();
    editor.Portee().ExecuteCommande(Cree<CCommandeGroupe>(diagram, ListeElements{Ref(inner), Ref(&fourth)}));
    auto& outer = *root.Enfants().back()->vpclCommeGroupe();
    const CDiagGroupe* copy = nullptr;
    // The inner group was copied into the outer one, so the pointer `inner` no longer leads to the
    // element in the diagram. The copy is found as the only child that is a group.
    for (const auto& child : outer.Enfants())
        if (child->vpclCommeGroupe()) copy = child->vpclCommeGroupe();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(link.Debut().pclGetElementAttache(), copy->Enfants().front().get()) << "the shape two groups down";
    bSetXAvecAnnulation(outer, outer.vGetRectangle().x + 30);
    EXPECT_THAT(link.Debut().GetPosition(), IsAt(start.x + 30, start.y));
    const auto loaded = Cree<CDiagramme>();
    ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.frame().erreur));
    const CDiagLien* read = nullptr;
    const CDiagGroupe* readCopy = nullptr;
    for (const auto& child : loaded->Racine().Enfants()) {
        if (child->vpclCommeLien()) read = child->vpclCommeLien();
        // Looks one level further down, since the root now holds only the outer group and the
        // wanted shape is in the group within it. The order of the root's children plays no part.
        if (const CDiagGroupe* group = child->vpclCommeGroupe())
            for (const auto& inside : group->Enfants())
                if (inside->vpclCommeGroupe()) readCopy = inside->vpclCommeGroupe();
    }
    ASSERT_NE(read, nullptr);
    ASSERT_NE(readCopy, nullptr);
    EXPECT_EQ(read->Debut().pclGetElementAttache(), readCopy->Enfants().front().get())
        << "the file keeps the start on the shape two groups down";
    EXPECT_TRUE(loaded->Octets() == diagram.Octets());
    // Three steps are taken back: the move of the outer group and the two groupings. The start
    // then returns through both copies to the original shape.
    editor.undo(), editor.undo(), editor.undo();
    EXPECT_EQ(link.Debut().pclGetElementAttache(), &second);
    EXPECT_TRUE(diagram.Octets() == before);
}

}  // namespace
}  // namespace zo::test
