// tests/diagram_mouse/move_test.cpp: selecting and moving with the mouse.
#include "diagram/editor/arrangement.h"
#include "diagram/editor/mouse/interaction.h"
#include "diagram/links/anchor_collection.h"
#include "diagram/links/anchor_point.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/selection_properties.h"
#include "host/controls/diagram_clipboard.h"
#include "host/vm/call.h"
#include "runtime/text/encoding.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram_mouse/fixture.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Moving : MouseTest {
    /// Where `a` ends after a drag of it during which `set` runs.
    CRectF dragWith(const std::function<void()>& set) {
        select({&a});
        dragWhile({150, 125}, {200, 185}, set);
        return a.vGetRectangle();
    }
    /// Drags from `from` to `to`, running `step` once the drag has begun.
    void dragWhile(CXPoint from, CXPoint to, const std::function<void()>& step) {
        press(from);
        move({from.x + 30, from.y + 40});
        step();
        move(to);
        release(to);
    }

    CDiagRectangle& a = shape({100, 100, 100, 50});
    CDiagRectangle& b = shape({500, 300, 60, 60});
};

TEST_F(Moving, AnUnselectedShapeWaitsForFourPixelsOnBothAxes) {
    press({150, 125});
    EXPECT_THAT(selected(), ElementsAre(&a));
    move({155, 128});
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    release({155, 128});
    EXPECT_FALSE(editor.vbPeutAnnuler());

    select({});
    press({150, 125});
    move({154, 129});
    EXPECT_THAT(a, HasBox(104, 104, 100, 50));
    move({170, 155});
    release({170, 155});
    EXPECT_THAT(a, HasBox(120, 130, 100, 50));
    EXPECT_THAT(host.modifications, ElementsAre(EModificationDiagramme::Deplacement));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
}

TEST_F(Moving, OrForMoreThan400MillisecondsWhileASelectedOneWaitsForNothing) {
    press({150, 125});
    clock.Avance(400);
    move({151, 125});
    EXPECT_EQ(a.vGetRectangle().x, 100);
    clock.Avance(1);
    move({151, 125});
    EXPECT_EQ(a.vGetRectangle().x, 101);
    release({150, 125});
    EXPECT_EQ(a.vGetRectangle().x, 100);
    EXPECT_FALSE(editor.vbPeutAnnuler());

    press({150, 125});
    move({151, 125});
    EXPECT_EQ(a.vGetRectangle().x, 101);
}

TEST_F(Moving, BothModifiersGiveTheMoveOfASelectedShapeTheCursorOfAnAddition) {
    select({&a});
    const auto cursor = [&](CXPoint at, Keys keys) {
        const Ref<COperationSouris> operation =
            controller->Souris().pclOperationPourPoint({at, keys.first, keys.second});
        return operation ? operation->nGetCurseur() : ECurseurDiagramme::Normal;
    };
    EXPECT_EQ(cursor({150, 125}, kBoth), ECurseurDiagramme::Ajout);
    EXPECT_EQ(cursor({150, 125}, kFirst), ECurseurDiagramme::Deplacement);
    EXPECT_EQ(cursor({150, 125}, kSecond), ECurseurDiagramme::Deplacement);
    EXPECT_EQ(cursor({530, 330}, kBoth), ECurseurDiagramme::Deplacement) << "an unselected shape";
    EXPECT_EQ(hover({150, 125}), ECurseurDiagramme::Deplacement) << "the host's hovering holds no keys";
}

TEST_F(Moving, ADragThatTheGridTakesBackIsNoStep) {
    editor.vSetGrilleVisible(true);
    select({&a});
    drag({150, 125}, {154, 129});
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    // Also after the drag has gone further, and come back.
    press({150, 125});
    move({190, 165});
    move({153, 127});
    release({153, 127});
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    EXPECT_FALSE(editor.vbPeutAnnuler());
    EXPECT_THAT(host.modifications, IsEmpty());
}

TEST_F(Moving, AVetoUndoesTheStep) {
    host.refused = {"modify"};
    drag({150, 125}, {180, 165});
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    EXPECT_FALSE(editor.vbPeutAnnuler());
    ASSERT_TRUE(editor.vbRefait());
    EXPECT_THAT(a, HasBox(130, 140, 100, 50));
}

/// The host's code may undo the step itself before it refuses it, and start changes of its own: the veto then finds
/// no step of the drag left to undo, and takes none of the others.
TEST_F(Moving, AVetoAfterTheHostUndidTheStepUndoesNothingMore) {
    const auto before = diagram.Octets();
    host.script = [&](std::string_view question, IElementVM*) {
        if (question != "modify") return true;
        while (editor.vbAnnule()) {
        }
        editor.vDebutModification();
        EXPECT_TRUE(bSetXAvecAnnulation(b, 10));
        return false;
    };
    drag({150, 125}, {180, 165});
    host.script = nullptr;
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    EXPECT_THAT(b, HasBox(10, 300, 60, 60));
    editor.vFinModification();
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.Octets(), before);
}

/// A veto takes back the refused step only while it is the last change: neither another step in its place, nor the
/// refused one beneath the host's own changes, whose undo would give back the shape where the refusal left it.
TEST_F(Moving, AVetoAfterChangesOfTheHostTakesBackNoneOfThem) {
    const struct {
        const char* what;
        std::function<void()> inTheVeto;
        CRectF afterTheVeto;
        double bCorner;
    } cases[] = {
        {"a step of its own", [&] { b.SetDiametreCoin(9); }, {130, 140, 100, 50}, 9},
        {"a change in its open scope",
         [&] {
             editor.vDebutModification();
             a.SetDiametreCoin(9);
         },
         {130, 140, 100, 50},
         0},
        {"the drag's step undone", [&] { editor.vbAnnule(); }, {100, 100, 100, 50}, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(bSetXAvecAnnulation(b, 10));
        const auto before = diagram.Octets();
        host.script = [&](std::string_view question, IElementVM*) {
            if (question == "modify") c.inTheVeto();
            return question != "modify";
        };
        drag({150, 125}, {180, 165});
        host.script = nullptr;
        editor.vFinModification();
        EXPECT_THAT(a, HasBox(c.afterTheVeto.x, c.afterTheVeto.y, 100, 50)) << c.what;
        EXPECT_THAT(b, HasBox(10, 300, 60, 60)) << c.what;
        EXPECT_EQ(b.dDiametreCoin, c.bCorner) << c.what;
        // What the history holds leads back to where the drag started.
        while (diagram.Octets() != before && editor.vbAnnule()) {
        }
        EXPECT_EQ(diagram.Octets(), before) << c.what;
        undoAll();
        ASSERT_THAT(b, HasBox(500, 300, 60, 60));
        a.SetDiametreCoin(0);
        b.SetDiametreCoin(0);
    }
}

TEST_F(Moving, AShapeWhoseSelectionIsRefusedStays) {
    host.refused = {"select"};
    drag({150, 125}, {180, 165});
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    EXPECT_FALSE(editor.vbPeutAnnuler());
}

TEST_F(Moving, LeavesLockedElementsBehind) {
    b.pclCreePermissions().Autorise(EAction::Deplacer, false);
    EXPECT_EQ(hover({530, 330}), ECurseurDiagramme::Normal);
    select({&b, &a});
    drag({150, 125}, {180, 165});
    EXPECT_THAT(a, HasBox(130, 140, 100, 50));
    EXPECT_THAT(b, HasBox(500, 300, 60, 60));
    select({});
    undoAll();
    EXPECT_THAT(selected(), ElementsAre(&b, &a));
}

TEST_F(Moving, FollowsTheZoomAndTakesLinksAlong) {
    CDiagLien& link = join(root, a, b);
    link.CreeCollectionPointsDePassage().Insere(0, {300, 200});
    link.RecalculeLien();
    const auto before = diagram.Octets();
    editor.vZoomAutourPoint(200, {0, 0});
    select({&a, &link});
    press({300, 250});
    for (const int x : {500, 100, 340}) move({x, 270}, kSecond);
    release({340, 270}, kSecond);
    EXPECT_THAT(a, HasBox(120, 110, 100, 50));
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{320, 210}}));
    EXPECT_THAT(link.Debut().GetPosition(), IsAt(220, 135));
    undoAll();
    EXPECT_EQ(diagram.Octets(), before);
}

TEST_F(Moving, AStepOfTheLanguageDuringADragEndsItFirst) {
    select({&a});
    press({150, 125});
    move({180, 165});
    // As the host's code may, while the button is held.
    ASSERT_TRUE(bSetXAvecAnnulation(a, 10));
    EXPECT_THAT(a, HasBox(10, 100, 100, 50)) << "the drag's own change is taken back first";
    move({200, 185});
    release({200, 185});
    EXPECT_THAT(a, HasBox(10, 100, 100, 50));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
}

/// The keys that move or copy the selection, pressed while the button is held: the step starts from where the drag
/// found the elements, and the release records nothing more.
TEST_F(Moving, KeysThatMoveOrCopyDuringADragEndItFirst) {
    controller->SetModeleLien(join(root, b, shape({700, 300, 50, 50})));
    const auto before = diagram.Octets();
    host::DiagramClipboard copied, text, picture;
    select({&a});
    ASSERT_TRUE(editor.vbCopie(copied));
    const auto note = EnOctets(std::u16string_view(u"Note"));
    text.content[EFormatPressePapier::Texte].assign(note.begin(), note.end());
    const CXBuffer png = pngOf({64, 48}, 0xFF);
    picture.content[EFormatPressePapier::Image].assign(png.Vue().begin(), png.Vue().end());
    const struct {
        const char* what;
        std::function<void()> keys;
        CRectF moved, copy;
    } cases[] = {
        {"move", [&] { editor.vDeplaceSelection(10, 0); }, {110, 100, 100, 50}, {}},
        {"duplicate", [&] { editor.vDupliqueSelection(); }, {100, 100, 100, 50}, {120, 120, 100, 50}},
        {"duplicate and link", [&] { editor.vDupliqueEtRelie(1, 0); }, {100, 100, 100, 50}, {280, 100, 100, 50}},
        // A paste or a picture is a step too, which the release would follow with a move of its own.
        {"paste", [&] { editor.vColle(copied); }, {100, 100, 100, 50}, {120, 120, 100, 50}},
        {"paste a text", [&] { editor.vColle(text); }, {100, 100, 100, 50}, {}},
        // At the first free place from the view's corner, which the drag has taken meanwhile.
        {"paste a picture", [&] { editor.vColle(picture); }, {100, 100, 100, 50}, {20, 20, 64, 48}},
        {"insert a picture",
         [&] {
             editor.vInsereImage(pngOf({64, 48}, 0xFF), {333, 44});
         },
         {100, 100, 100, 50},
         {333, 44, 64, 48}},
    };
    for (const auto& c : cases) {
        const size_t count = root.Enfants().size();
        select({&a});
        press({150, 125});
        move({70, 45});
        c.keys();
        move({200, 185});
        release({200, 185});
        const CRectF box = c.moved;
        EXPECT_THAT(a, HasBox(box.x, box.y, box.largeur, box.hauteur)) << c.what;
        if (c.copy != CRectF{}) {
            ASSERT_GT(root.Enfants().size(), count) << c.what;
            EXPECT_THAT(*root.Enfants()[count], HasBox(c.copy.x, c.copy.y, c.copy.largeur, c.copy.hauteur)) << c.what;
        }
        EXPECT_EQ(undoAll(), 1) << c.what;
        EXPECT_EQ(diagram.Octets(), before) << c.what;
    }
}

/// A copy or a cut to the clipboard, a write of the diagram with its selection, and a copy of the whole diagram, while
/// a shape is dragged: the drag ends first, as for a duplicate, so that none of them holds a place that only the drag
/// gave, and the release moves nothing.
TEST_F(Moving, ACopyOrAWriteDuringADragEndsItFirst) {
    const auto before = diagram.Octets();
    host::DiagramClipboard clipboard;
    // Pasted back, what the clipboard holds lands at its place, or beside it when that is taken.
    const struct {
        const char* what;
        bool cut;
        CPointF pasted;
        int steps;
    } cases[] = {{"copy", false, {120, 120}, 1}, {"cut", true, {100, 100}, 2}};
    for (const auto& c : cases) {
        dragWith([&] { EXPECT_TRUE(c.cut ? editor.vbCoupe(clipboard) : editor.vbCopie(clipboard)) << c.what; });
        if (!c.cut) {
            EXPECT_THAT(a, HasBox(100, 100, 100, 50)) << c.what;
        }
        editor.vColle(clipboard);
        EXPECT_THAT(*root.Enfants().back(), HasBox(c.pasted.x, c.pasted.y, 100, 50)) << c.what;
        EXPECT_EQ(undoAll(), c.steps) << c.what;
        EXPECT_EQ(diagram.Octets(), before) << c.what;
    }

    CFluxMemoire stream;
    dragWith([&] { EXPECT_TRUE(editor.vbEcritAvecSelection(stream, false)); });
    ASSERT_GE(stream.GetOctets().size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), stream.GetOctets().begin())) << "the diagram as it was";
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));

    const Ref<CEditeurDiagramme> other = Cree<CEditeurDiagramme>();
    dragWith([&] { EXPECT_TRUE(other->vbChargeDepuisDiagramme(*controller->piGetDiagramme(), nullptr)); });
    EXPECT_EQ(other->Diagramme().Octets(), before);
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    EXPECT_EQ(undoAll(), 0);
}

/// The language, while a shape is dragged, gives it a place that the drag has made: the drag ends first, so that the
/// shape keeps that place, which one step holds, whatever the release would make of it.
TEST_F(Moving, ASetterGivenWhatADragHasMadeEndsItFirst) {
    const auto before = diagram.Octets();
    const std::pair<const char*, std::function<bool()>> setters[] = {
        {"x", [&] { return bSetXAvecAnnulation(a, 150); }},
        {"the selection's x", [&] { return bSetChampBoiteSelection(selection, &CRectF::x, 150); }},
    };
    for (const auto& [what, set] : setters) {
        select({&a});
        press({150, 125});
        move({200, 185});
        ASSERT_THAT(a, HasBox(150, 160, 100, 50)) << what;
        EXPECT_TRUE(set()) << what;
        move({220, 200});
        release({220, 200});
        EXPECT_THAT(a, HasBox(150, 100, 100, 50)) << what;
        EXPECT_EQ(undoAll(), 1) << what;
        EXPECT_EQ(diagram.Octets(), before) << what;
    }
}

/// With nothing selected, no link to draw, only links selected, or a clipboard that does not open, the keys that copy
/// do nothing, and the drag under way goes on; so do the pastes of what holds nothing to insert, and a setter of the
/// selection that has nothing to change.
TEST_F(Moving, KeysThatCopyNothingLeaveADragGoingOn) {
    host::DiagramClipboard clipboard, undecodable, empty;
    const auto noPicture = EnOctets(std::u16string_view(u"no picture"));
    undecodable.content[EFormatPressePapier::Image].assign(noPicture.begin(), noPicture.end());
    CFluxMemoire none;
    ASSERT_TRUE(CDiagSelection().bEcritSelection(none, EFormeSelection::Elements, root));
    empty.content[EFormatPressePapier::Selection].assign(none.GetOctets().begin(), none.GetOctets().end());
    const std::pair<const char*, std::function<void()>> keys[] = {
        {"duplicate", [&] { editor.vDupliqueSelection(); }},
        {"duplicate and link", [&] { editor.vDupliqueEtRelie(1, 0); }},
        {"copy", [&] { EXPECT_FALSE(editor.vbCopie(clipboard)); }},
        {"cut", [&] { EXPECT_FALSE(editor.vbCoupe(clipboard)); }},
        {"paste a picture that cannot be decoded", [&] { editor.vColle(undecodable); }},
        {"paste no elements", [&] { editor.vColle(empty); }},
        {"the selection's x", [&] { EXPECT_TRUE(bSetChampBoiteSelection(selection, &CRectF::x, 10)); }},
    };
    for (const auto& [what, key] : keys) {
        select({});
        dragWhile({50, 50}, {250, 250}, key);
        EXPECT_THAT(selected(), ElementsAre(&a)) << what << " during a rubber band";
    }
    select({&a});
    dragWhile({150, 125}, {200, 185}, keys[1].second);
    EXPECT_THAT(a, HasBox(150, 160, 100, 50)) << "duplicate and link without a link, during a move";
    EXPECT_EQ(undoAll(), 1);
    clipboard.heldByAnother = true;
    for (const auto& [what, key] : std::span(keys).subspan(2, 2)) {
        dragWhile({150, 125}, {200, 185}, key);
        EXPECT_THAT(a, HasBox(150, 160, 100, 50)) << what << " to a clipboard that does not open";
        EXPECT_EQ(undoAll(), 1) << what;
    }
    EXPECT_EQ(root.Enfants().size(), 2u);

    // With a link to draw, but only a link selected meanwhile, of which no copy is made.
    CDiagLien& link = join(root, b, shape({700, 300, 50, 50}));
    controller->SetModeleLien(link);
    const size_t count = root.Enfants().size();
    select({&a});
    dragWhile({150, 125}, {200, 185}, [&] {
        selection.SelectionneSeul(link, EDemandeur::Programme);
        keys[1].second();
    });
    EXPECT_THAT(a, HasBox(150, 160, 100, 50)) << "duplicate and link with only a link selected";
    EXPECT_EQ(root.Enfants().size(), count);
    EXPECT_EQ(undoAll(), 1);

    // Setters of the selection given what its elements hold already, or what none of them has.
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"opacity", [&] { SetOpaciteSelection(selection, a.opacite); }},
        {"free text", [&] { SetTexteLibreSelection(selection, a.sTexteLibre3); }},
        {"border", [&] { pclGetBordureCommune(selection)->SetEpaisseur(a.Bordure().trait.epaisseur); }},
        {"fill", [&] { pclGetFondCommun(selection)->SetCouleur(a.Fond().couleur); }},
        {"text", [&] { pclGetTexteCommun(selection)->SetCouleur(a.Texte().Contenu().couleur); }},
        {"a link end's style", [&] { pclGetLienCommun(selection)->Fin().ModifieStyle(EStyleExtremite::Aucun); }},
        {"a link end's x",
         [&] {
             CXError error;
             EXPECT_TRUE(pclGetLienCommun(selection)->Debut().bModifieX(5, error));
         }},
        {"a link's routing", [&] { pclGetLienCommun(selection)->ModifieModeRoutage(EModeRoutage::Droit); }},
    };
    for (const auto& [what, set] : setters) {
        select({&a});
        dragWhile({150, 125}, {200, 185}, set);
        EXPECT_THAT(a, HasBox(150, 160, 100, 50)) << what;
        EXPECT_EQ(undoAll(), 1) << what;
    }
}

/// A routing mode reaches the links of a selected group as those selected themselves, whatever their own permissions,
/// and none of a group that forbids it: a drag under way ends only when one of them lacks the mode.
TEST_F(Moving, ARoutingModeThroughASelectionEndsADragOnlyWhenALinkItReachesLacksIt) {
    auto& group = add<CDiagGroupe>(root, {600, 100, 100, 100});
    auto& inGroup = add<CDiagLien>(group, {0, 0, 100, 100});
    auto& alone = add<CDiagLien>(root, {300, 100, 100, 100});
    const auto language = Cree<CDiagSelection>();
    language->AffecteSelection(selection);  // So that it stands for the editor, and reaches its drag.
    constexpr auto kSame = EModeRoutage::Orthogonal, kOther = EModeRoutage::Droit;
    const struct {
        const char* what;
        CDiagForme& selected;
        CDiagLien& link;
        EModeRoutage mode;
        CDiagForme* forbidding;
        bool bChanges;
    } cases[] = {
        {"a link, its mode", alone, alone, kSame, nullptr, false},
        {"a group's link, its mode", group, inGroup, kSame, nullptr, false},
        {"a link, another mode", alone, alone, kOther, nullptr, true},
        {"a group's link, another mode", group, inGroup, kOther, nullptr, true},
        {"a group that forbids it", group, inGroup, kOther, &group, false},
        {"a group's link that forbids it", group, inGroup, kOther, &inGroup, true},
    };
    const CRectF unmoved = a.vGetRectangle(), moved = dragWith([] {});
    ASSERT_NE(moved, unmoved);
    ASSERT_EQ(undoAll(), 1);
    for (const auto& c : cases) {
        ASSERT_EQ(c.link.eGetModeRoutage(), kSame) << c.what;
        if (c.forbidding) c.forbidding->pclCreePermissions().Autorise(EAction::EditerPointsDePassage, false);
        language->CopieSelection({Ref(&c.selected)});
        const CRectF box = dragWith([&] { pclGetLienCommun(*language)->ModifieModeRoutage(c.mode); });
        EXPECT_EQ(c.link.eGetModeRoutage(), c.bChanges ? c.mode : kSame) << c.what;
        EXPECT_EQ(box, c.bChanges ? unmoved : moved) << c.what << (c.bChanges ? ": the drag ends" : ": it goes on");
        EXPECT_EQ(undoAll(), 1) << c.what;
        if (c.forbidding) c.forbidding->pclCreePermissions().Autorise(EAction::EditerPointsDePassage, true);
    }
}

/// A setter of a selection ends the drag of the editor of what it changes, and leaves going on that of an editor whose
/// selected elements forbid the change.
TEST_F(Moving, ASetterOfASelectionLeavesTheDragOfAnEditorWhoseElementsForbidIt) {
    const CRectF moved = dragWith([] {});
    ASSERT_EQ(undoAll(), 1);
    b.pclCreePermissions().Autorise(EAction::ChangerAspect, false);
    const auto elsewhere = Cree<CDiagRectangle>();  // In no diagram.
    const auto language = Cree<CDiagSelection>();
    language->CopieSelection({Ref<CDiagForme>(&b), elsewhere});
    const uint32_t opacity = b.opacite;
    EXPECT_EQ(dragWith([&] { SetOpaciteSelection(*language, 40); }), moved);
    EXPECT_EQ(elsewhere->opacite, 40u);
    EXPECT_EQ(b.opacite, opacity);
}

/// The host's code, or the keys that select all, may change the selection while the button is held: the release
/// records the move of what was dragged.
TEST_F(Moving, TheReleaseMovesWhatWasDraggedWhateverIsSelectedSince) {
    const auto before = diagram.Octets();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"select all", [&] { editor.vSelectionneTout(); }},
        {"the language", [&] { selection.SelectionneSeul(b, EDemandeur::Programme); }},
    };
    for (const auto& [what, change] : changes) {
        select({&a});
        press({150, 125});
        move({180, 165});
        change();
        move({200, 185});
        release({200, 185});
        EXPECT_THAT(a, HasBox(150, 160, 100, 50)) << what;
        EXPECT_THAT(b, HasBox(500, 300, 60, 60)) << what;
        EXPECT_EQ(undoAll(), 1) << what;
        EXPECT_EQ(diagram.Octets(), before) << what;
        EXPECT_THAT(selected(), ElementsAre(&a)) << what << ": the undo selects what it moved back";
    }
}

/// The menu selects what it is opened on: a drag that went on would take that to where the pointer is released.
TEST_F(Moving, AContextMenuDuringADragEndsItFirst) {
    // On the selected shape, which moves at once, and on another, which waits for the pointer to go far enough.
    for (const CXPoint at : {CXPoint{150, 125}, CXPoint{530, 330}}) {
        undoAll();
        select({&a});
        press(at);
        move({at.x + 30, at.y + 40});
        editor.vMenuContextuel({530, 330});
        EXPECT_THAT(selected(), ElementsAre(&b));
        move({at.x + 50, at.y + 60});
        release({at.x + 50, at.y + 60});
        EXPECT_THAT(a, HasBox(100, 100, 100, 50));
        EXPECT_THAT(b, HasBox(500, 300, 60, 60));
        EXPECT_FALSE(editor.vbPeutAnnuler());
    }
}

TEST_F(Moving, AStepOfTheLanguageForgetsWhatWasHovered) {
    // A press would start what was hovered: here the resize of a shape that the language has taken out since.
    CDiagRectangle& above = shape({490, 290, 100, 100});
    select({&b});
    ASSERT_EQ(hover({501, 301}), ECurseurDiagramme::DiagonaleDescendante);
    host::Call call;
    ASSERT_EQ(root.veSupprime(1, call.frame()), EStatutVM::Succes);
    editor.BoutonEnfonce({{501, 301}});
    move({550, 350});
    release({550, 350});
    EXPECT_THAT(b, HasBox(500, 300, 60, 60));
    EXPECT_THAT(above, HasBox(490, 290, 100, 100));
    EXPECT_EQ(undoAll(), 1);
}

/// As on a touch screen, where the last point hovered is that of the last touch.
TEST_F(Moving, APressWhosePointWasNotHoveredTakesNothingMadeForAnotherElement) {
    select({&b});
    ASSERT_EQ(hover({501, 301}), ECurseurDiagramme::DiagonaleDescendante);
    editor.BoutonEnfonce({{150, 125}});
    move({180, 165});
    release({180, 165});
    EXPECT_THAT(b, HasBox(500, 300, 60, 60));
    EXPECT_THAT(a, HasBox(130, 140, 100, 50));
    EXPECT_THAT(selected(), ElementsAre(&a));

    select({&a, &b});
    hover({150, 150});
    editor.BoutonEnfonce({{530, 330}});
    release({530, 330});
    EXPECT_THAT(selected(), ElementsAre(&b)) << "a click narrows the selection to what it presses";
}

/// The same for a step that adds an anchor point to the element, or empties its anchor points: the release does not
/// drop what the step did, and keeps no place that the drag alone made.
TEST_F(Moving, AnchorPointsThatTheLanguageChangesDuringADragEndItFirst) {
    const auto point = Cree<CDiagPointDAttache>();
    for (const bool bAdds : {true, false}) {
        select({&a});
        press({150, 125});
        move({180, 165});
        if (bAdds) {
            ASSERT_TRUE(a.CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
        } else {
            a.CreeCollectionPointsDAttache().VideAvecAnnulation();
        }
        EXPECT_THAT(a, HasBox(100, 100, 100, 50)) << bAdds;
        release({200, 185});
        EXPECT_THAT(a, HasBox(100, 100, 100, 50)) << bAdds;
        EXPECT_EQ(a.PointsDAttache().size(), bAdds ? 1u : 0u);
    }
    EXPECT_EQ(undoAll(), 2);
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    EXPECT_TRUE(a.PointsDAttache().empty());
}

/// A point that the element gave up still names it, and a copy onto that point is a step of the element's too.
TEST_F(Moving, ACopyOntoAnAnchorPointThatTheElementGaveUpEndsTheDragFirst) {
    const auto point = Cree<CDiagPointDAttache>(&a);
    ASSERT_TRUE(a.CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    a.CreeCollectionPointsDAttache().VideAvecAnnulation();
    ASSERT_EQ(point->pclGetElement(), &a);
    const auto source = Cree<CDiagPointDAttache>(&b);
    host::Call call;
    select({&a});
    press({150, 125});
    move({180, 165});
    point->vCopieDepuis(*source, call.frame());
    EXPECT_THAT(a, HasBox(100, 100, 100, 50)) << "the drag's own change is taken back first";
    release({200, 185});
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
    EXPECT_EQ(point->pclGetElement(), &b);
    EXPECT_EQ(undoAll(), 3);
    EXPECT_EQ(point->pclGetElement(), &a);
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
}

/// A copy that the language assigns or inserts from a shape being dragged takes the shape where the drag found it.
TEST_F(Moving, ACopyByTheLanguageOfAShapeBeingDraggedTakesItWhereTheDragFoundIt) {
    host::Call call;
    auto& group = add<CDiagGroupe>(root, {0, 400, 50, 50});
    const std::pair<const char*, std::function<const CDiagForme&()>> copies[] = {
        {"an assignment",
         [&]() -> const CDiagForme& {
             b.vCopieDepuis(a, call.frame());
             return b;
         }},
        {"an insertion into a group",
         [&]() -> const CDiagForme& {
             EXPECT_EQ(group.veInsere(0, a, call.frame()), EStatutVM::Succes);
             return *group.Enfants().front();
         }},
    };
    for (const auto& [what, copy] : copies) {
        select({&a});
        press({150, 125});
        move({180, 165});
        const CDiagForme& copied = copy();
        release({200, 185});
        EXPECT_EQ(copied.GetRectangleAbsolu(), (CRectF{100, 100, 100, 50})) << what;
        EXPECT_THAT(a, HasBox(100, 100, 100, 50)) << what;
    }
}

/// Grouping, ungrouping, restacking, deleting and inserting from the language while the button is held: the drag ends
/// first, so that the release neither overwrites the step nor records a move of its own.
TEST_F(Moving, AnArrangementOfTheLanguageDuringADragEndsItFirst) {
    host::Call call;
    const auto first = [&] { return root.Enfants().front().get(); };
    const auto last = [&] { return root.Enfants().back().get(); };
    const auto remove = [&] { EXPECT_EQ(root.veSupprime(0, call.frame()), EStatutVM::Succes); };
    const auto insert = [&] {
        uint32_t position = 0;
        EXPECT_EQ(root.veAjoute(*Cree<CDiagRectangle>(), position, call.frame()), EStatutVM::Succes);
    };
    const struct {
        const char* name;
        bool bGroupFirst, bFirst, bLast;
        CXPoint at;
        std::function<void()> step;
    } cases[] = {
        {"group", false, true, true, {150, 125}, [&] { EXPECT_TRUE(GroupeElements(diagram)); }},
        {"ungroup", true, true, false, {150, 125}, [&] { EXPECT_TRUE(bDegroupe(diagram, first())); }},
        {"forward", false, true, false, {150, 125}, [&] { ChangeOrdre(selection, 1); }},
        {"back", false, false, true, {530, 330}, [&] { ChangeOrdre(selection, 0); }},
        {"delete", false, true, false, {150, 125}, remove},
        {"insert", false, true, false, {150, 125}, insert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        undoAll();
        select({&a, &b});
        if (c.bGroupFirst) {
            ASSERT_TRUE(GroupeElements(diagram));
        }
        const auto before = diagram.Octets();
        std::vector<CDiagForme*> chosen;
        if (c.bFirst) chosen.push_back(first());
        if (c.bLast && last() != first()) chosen.push_back(last());
        selection.VideSelection();
        for (CDiagForme* element : chosen) selection.nAjouteElement(*element, EDemandeur::Programme);
        press(c.at);
        move({c.at.x + 30, c.at.y + 40});
        c.step();
        move({c.at.x + 50, c.at.y + 60});
        release({c.at.x + 50, c.at.y + 60});
        const auto after = diagram.Octets();
        EXPECT_NE(after, before);
        ASSERT_TRUE(editor.vbAnnule());
        EXPECT_EQ(diagram.Octets(), before) << "one step, which the release left alone";
        ASSERT_TRUE(editor.vbRefait());
        EXPECT_EQ(diagram.Octets(), after);
    }
}

TEST_F(Moving, ClicksToggleAndNarrowTheSelection) {
    click({150, 125});
    click({530, 330}, kFirst);
    EXPECT_THAT(selected(), ElementsAre(&a, &b));
    click({150, 125}, kFirst);
    EXPECT_THAT(selected(), ElementsAre(&b));
    select({&a, &b});
    click({150, 125});
    EXPECT_THAT(selected(), ElementsAre(&a));
    click({300, 500});
    EXPECT_THAT(selected(), IsEmpty());
    EXPECT_FALSE(editor.vbPeutAnnuler());
}

TEST_F(Moving, ADragOutOfTheViewGoesToTheHost) {
    struct Outside : IRappelGlisserExterieur {
        CXPoint start;
        std::vector<uint32_t> positions;
        void vGlisse(CXPoint from, std::span<const uint32_t> dragged) override {
            start = from;
            positions.assign(dragged.begin(), dragged.end());
        }
    } outside;
    press({300, 500});
    EXPECT_FALSE(editor.vbGlisserVersExterieur({}, outside));
    release({300, 500});

    press({530, 330});
    move({900, 400});
    EXPECT_TRUE(editor.vbGlisserVersExterieur({{900, 400}}, outside));
    EXPECT_EQ(outside.start, (CXPoint{530, 330}));
    EXPECT_THAT(outside.positions, ElementsAre(1));
    release({900, 400});
    EXPECT_THAT(b, HasBox(500, 300, 60, 60));
    EXPECT_FALSE(editor.vbPeutAnnuler());

    // Out along one axis at once: the move of an unselected shape has not started yet, and still takes it out.
    select({});
    press({530, 330});
    move({900, 331});
    EXPECT_TRUE(editor.vbGlisserVersExterieur({{900, 331}}, outside));
    EXPECT_THAT(outside.positions, ElementsAre(1));
    release({900, 331});
    EXPECT_THAT(b, HasBox(500, 300, 60, 60));

    // The host's code may select others while the drag goes on: they are not what is dragged.
    press({530, 330});
    move({900, 400});
    select({&a});
    EXPECT_TRUE(editor.vbGlisserVersExterieur({{900, 400}}, outside));
    EXPECT_THAT(outside.positions, ElementsAre(1));
}

TEST_F(Moving, ADeleteOrALoadEndsTheDragAndWhatWasHovered) {
    press({150, 125});
    move({180, 165});
    editor.vSupprimeSelection(true);
    release({180, 165});
    EXPECT_EQ(undoAll(), 1);
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));

    ASSERT_EQ(hover({200, 150}), ECurseurDiagramme::DiagonaleDescendante);
    editor.vNouveauDiagramme();
    editor.vReinitialiseDefilement();
    shape({150, 100, 100, 100});
    editor.BoutonEnfonce({{200, 150}});
    move({250, 250});
    release({250, 250});
    EXPECT_FALSE(editor.vbPeutAnnuler());
}

}  // namespace
}  // namespace zo::test
