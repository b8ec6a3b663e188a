// tests/diagram_editor/undo_test.cpp: the undo stack, the saved state, loading, and who owns an editor.
#include <filesystem>
#include <functional>

#include "diagram/editor/arrangement.h"
#include "diagram/links/language_collections.h"
#include "diagram/model/element_setters.h"
#include "host/controls/diagram_clipboard.h"
#include "tests/diagram_editor/fixture.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using namespace std::literals;

/// The language's collection of a link's passage points, and of a shape's anchor points.
Ref<CCollectionPointsDePassageVM> passages(CDiagLien& owner) {
    return Cree<CCollectionPointsDePassageVM>(owner.CreeCollectionPointsDePassage());
}
Ref<CCollectionPointsDAttacheVM> anchors(CDiagForme& element) {
    return Cree<CCollectionPointsDAttacheVM>(element.CreeCollectionPointsDAttache());
}

class EditorUndo : public EditorTest {
protected:
    void edit(int times = 1) {
        while (times-- > 0) diagram.SetGrille(diagram.dGetGrille() + 1);
    }
    /// What the host has heard since, but of the scroll bars, which follow the grid.
    std::vector<std::string> heard() {
        std::vector<std::string> log = host.takeLog();
        std::erase_if(log, [](const std::string& notice) { return notice.starts_with("bars"); });
        return log;
    }

    /// A step that takes an element out of the diagram, and the way back that puts it in again.
    struct TakingOut {
        const char* what;
        std::function<CDiagForme&()> takeOut;  ///< Answers the element that is out.
        bool (IEditeurDiagramme::*back)();
    };
    std::vector<TakingOut> takingsOut() {
        return {
            {"deleted",
             [&]() -> CDiagForme& {
                 CDiagForme& shape = this->shape({10, 10, 50, 50});
                 select({&shape});
                 editor->vSupprimeSelection(false);
                 return shape;
             },
             &IEditeurDiagramme::vbAnnule},
            {"inserted, then undone",
             [&]() -> CDiagForme& {
                 const auto shape = Cree<CDiagRectangle>();
                 shape->SetRectangle({10, 10, 50, 50});
                 EXPECT_TRUE(editor->bInsereElement(shape, false));
                 EXPECT_TRUE(editor->vbAnnule());
                 return *shape;
             },
             &IEditeurDiagramme::vbRefait},
            {"taken out of its group by the language",
             [&]() -> CDiagForme& {
                 auto& group = add<CDiagGroupe>(root, {0, 0, 200, 200});
                 CDiagForme& child = add(group, {10, 10, 50, 50});
                 CXError error;
                 EXPECT_EQ(group.veSupprime(0, {nullptr, error}), EStatutVM::Succes);
                 return child;
             },
             &IEditeurDiagramme::vbAnnule},
            {"grouped",
             [&]() -> CDiagForme& {
                 CDiagForme& first = shape({10, 10, 50, 50});
                 select({&first, &shape({100, 10, 50, 50})});
                 EXPECT_TRUE(GroupeElements(diagram));
                 return first;
             },
             &IEditeurDiagramme::vbAnnule},
            {"ungrouped",
             [&]() -> CDiagForme& {
                 auto& group = add<CDiagGroupe>(root, {10, 10, 200, 200});
                 add(group, {10, 10, 50, 50});
                 EXPECT_TRUE(bDegroupe(diagram, &group));
                 return group;
             },
             &IEditeurDiagramme::vbAnnule},
            {"grouped, then undone",
             [&]() -> CDiagForme& {
                 select({&shape({10, 10, 50, 50}), &shape({100, 10, 50, 50})});
                 EXPECT_TRUE(GroupeElements(diagram));
                 CDiagForme& group = last();
                 EXPECT_TRUE(editor->vbAnnule());
                 return group;
             },
             &IEditeurDiagramme::vbRefait},
            {"duplicated, then undone",
             [&]() -> CDiagForme& {
                 select({&shape({10, 10, 50, 50})});
                 editor->vDupliqueSelection();
                 CDiagForme& copy = last();
                 EXPECT_TRUE(editor->vbAnnule());
                 return copy;
             },
             &IEditeurDiagramme::vbRefait},
        };
    }
};

TEST_F(EditorUndo, KeepsTheLast1001Steps) {
    edit(1002);
    EXPECT_EQ(undoAll(), 1001);
    EXPECT_EQ(diagram.dGetGrille(), 11);
    EXPECT_TRUE(editor->vbEstModifie());
}

TEST_F(EditorUndo, IsUnmodifiedOnlyAtTheSavedStep) {
    edit(2);
    editor->MarqueSauvegarde();
    editor->vbAnnule();
    EXPECT_TRUE(editor->vbEstModifie());
    editor->vbRefait();
    EXPECT_FALSE(editor->vbEstModifie());

    editor->vbAnnule();
    edit();
    EXPECT_TRUE(editor->vbEstModifie()) << "as many steps as were saved, but others";
    EXPECT_FALSE(editor->vbRefait());
}

TEST_F(EditorUndo, TheSavedStepFollowsTheTrimming) {
    edit(5);
    editor->MarqueSauvegarde();
    edit(1000);
    for (int i = 0; i < 1000; ++i) editor->vbAnnule();
    EXPECT_FALSE(editor->vbEstModifie());
}

TEST_F(EditorUndo, NestedScopesMakeOneStep) {
    host.takeLog();
    editor->vDebutModification();
    editor->vDebutModification();
    EXPECT_FALSE(editor->vbPeutAnnuler());
    edit(2);
    EXPECT_TRUE(editor->vbPeutAnnuler());
    EXPECT_THAT(heard(), ElementsAre("undo 0")) << "the first change can be undone at once";
    editor->vFinModification();
    EXPECT_THAT(heard(), IsEmpty());
    editor->vFinModification();
    EXPECT_THAT(heard(), ElementsAre("undo 0"));

    host.readOnly = true;
    EXPECT_FALSE(editor->vbAnnule());
    host.readOnly = false;
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.dGetGrille(), 10);
}

/// The host may make steps of its own, or undo, while its scope is open: what the scope gathered until then is a step
/// that comes first, so that undoing everything leads back to the diagram as it was.
TEST_F(EditorUndo, WhatAnOpenScopeGatheredIsAStepBeforeTheNext) {
    CDiagForme& a = shape({100, 100, 100, 50});
    const auto before = diagram.Octets();
    select({&a});
    editor->vDebutModification();
    ASSERT_TRUE(bSetXAvecAnnulation(a, 10));
    editor->vDeplaceSelection(5, 0);
    editor->vFinModification();
    EXPECT_EQ(cornerOf(a).x, 15);
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_FALSE(editor->vbEstModifie());

    editor->vDeplaceSelection(5, 0);
    editor->vDebutModification();
    SetOpaciteAvecAnnulation(a, 50);
    EXPECT_FALSE(editor->vbPeutRefaire());
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_EQ(a.opacite, 100) << "the last change goes first";
    EXPECT_EQ(cornerOf(a).x, 105);
    ASSERT_TRUE(editor->vbRefait());
    SetOpaciteAvecAnnulation(a, 60);
    editor->vFinModification();
    EXPECT_EQ(undoAll(), 3);
    EXPECT_EQ(diagram.Octets(), before);

    // So does a save: the file holds what the scope gathered.
    editor->vDebutModification();
    SetOpaciteAvecAnnulation(a, 70);
    EXPECT_TRUE(editor->vbEstModifie());
    editor->MarqueSauvegarde();
    editor->vFinModification();
    EXPECT_FALSE(editor->vbEstModifie());
    editor->vbAnnule();
    EXPECT_TRUE(editor->vbEstModifie());

    // With nothing below it to undo and a step above it to redo: what the scope holds is the step to undo, and a
    // redo over it would take its change back unrecorded.
    ASSERT_FALSE(editor->vbPeutAnnuler());
    ASSERT_TRUE(editor->vbPeutRefaire());
    editor->vDebutModification();
    SetOpaciteAvecAnnulation(a, 80);
    EXPECT_TRUE(editor->vbPeutAnnuler());
    EXPECT_FALSE(editor->vbPeutRefaire());
    EXPECT_FALSE(editor->vbRefait());
    editor->vFinModification();
    EXPECT_EQ(a.opacite, 80);
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.Octets(), before);
}

/// An undo or a redo that the editor refuses changes nothing: the scope's changes stay one step, of which the host
/// hears when the scope ends.
TEST_F(EditorUndo, ARefusedUndoOrRedoLeavesAnOpenScopeWhole) {
    const std::pair<const char*, std::function<bool()>> refusals[] = {
        {"a redo over the scope's changes", [&] { return editor->vbRefait(); }},
        {"an undo in a read-only editor",
         [&] {
             host.readOnly = true;
             const bool bDone = editor->vbAnnule();
             host.readOnly = false;
             return bDone;
         }},
    };
    for (const auto& [what, refusal] : refusals) {
        edit();
        ASSERT_TRUE(editor->vbAnnule());
        editor->vDebutModification();
        edit();
        host.takeLog();
        EXPECT_FALSE(refusal()) << what;
        EXPECT_THAT(heard(), IsEmpty()) << what;
        edit();
        editor->vFinModification();
        EXPECT_THAT(heard(), ElementsAre("undo 0")) << what;
        EXPECT_EQ(undoAll(), 1) << what;
        EXPECT_EQ(diagram.dGetGrille(), 10) << what;
    }
}

TEST_F(EditorUndo, MixedEditsComeBackByteForByte) {
    addEveryKind(diagram);
    const ListeElements all = root.Enfants();
    std::vector<std::vector<uint8_t>> states{diagram.Octets()};
    const auto step = [&](std::initializer_list<CDiagForme*> elements, auto action) {
        select(elements);
        action();
        states.push_back(diagram.Octets());
    };
    step({all[1].get(), all[5].get()}, [&] { editor->vDeplaceSelection(15, 25); });
    step({all[0].get(), all[1].get(), all[6].get()}, [&] { editor->vDupliqueSelection(); });
    step({all[2].get()}, [&] { ChangeOrdre(selection, 100); });
    step({all[3].get(), all[0].get(), all[1].get(), all[6].get()}, [&] { GroupeElements(diagram); });
    step({&last()}, [&] { editor->vPivoteSelection(); });
    step({all[5].get()}, [&] { bDegroupe(diagram); });
    step({root.Enfants()[4].get()}, [&] { editor->vSupprimeSelection(false); });
    step({all[4].get()}, [&] { editor->vRedimensionneSelection(10, 5); });

    for (int round = 0; round < 2; ++round) {
        for (size_t i = states.size() - 1; i-- > 0;)
            EXPECT_TRUE(editor->vbAnnule() && diagram.Octets() == states[i]) << i;
        for (size_t i = 1; i < states.size(); ++i)
            EXPECT_TRUE(editor->vbRefait() && diagram.Octets() == states[i]) << i;
    }
}

TEST_F(EditorUndo, TheLanguagesChangesToAnchorPointsAreSteps) {
    CDiagForme& shape = this->shape({0, 0, 100, 50});
    shape.pclAjoutePointDAttache({0, 50}, false);
    const auto points = Cree<CCollectionPointsDAttacheVM>(shape.CreeCollectionPointsDAttache());
    CXError error;
    const STAppel call{nullptr, error};
    std::vector<std::vector<uint8_t>> states{diagram.Octets()};
    const auto free = Cree<CDiagPointDAttache>();
    uint32_t count = 0;
    ASSERT_EQ(points->veAjoute(*free, count, call), EStatutVM::Succes);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(free->pclGetElement(), &shape);
    states.push_back(diagram.Octets());
    points->veSupprimeTout(call);
    EXPECT_EQ(shape.PointsDAttache().size(), 0u);
    states.push_back(diagram.Octets());

    for (int round = 0; round < 2; ++round) {
        for (size_t i = states.size() - 1; i-- > 0;)
            EXPECT_TRUE(editor->vbAnnule() && diagram.Octets() == states[i]) << i;
        EXPECT_EQ(free->pclGetElement(), nullptr);
        for (size_t i = 1; i < states.size(); ++i)
            EXPECT_TRUE(editor->vbRefait() && diagram.Octets() == states[i]) << i;
    }
}

// A point that its element lets go is not stored with it: the ends on it go free where they are, as a saved diagram
// would have them, and whoever takes the point later does not take them along.
TEST_F(EditorUndo, TheEndsOnAnchorPointsThatTheLanguageRemovesGoFreeInTheSameStep) {
    CDiagForme &from = shape({0, 0, 100, 50}), &to = shape({300, 0, 100, 50}), &other = shape({0, 200, 100, 50});
    CDiagLien& link = join(root, from, to);
    const Ref<CDiagPointDAttache> point(link.Debut().pclGetPointDAttache());
    const CDiagPointDAttache& model = other.pclAjoutePointDAttache({50, 0}, false);
    const CPointF start = link.Debut().GetPosition();
    const auto before = diagram.Octets();
    CXError error;
    const STAppel call{nullptr, error};

    Cree<CCollectionPointsDAttacheVM>(from.CreeCollectionPointsDAttache())->veSupprimeTout(call);
    EXPECT_FALSE(link.Debut().bEstAttachee());
    EXPECT_EQ(link.Debut().GetPosition(), start) << "free where it was";
    EXPECT_TRUE(link.Fin().bEstAttachee());
    const auto removed = diagram.Octets();
    const auto reread = Cree<CDiagramme>();
    ASSERT_TRUE(reread->bChargeDepuisOctets(removed, error));
    EXPECT_EQ(reread->Octets(), removed) << "as it is saved";

    bSetXAvecAnnulation(from, 40);
    EXPECT_EQ(link.Debut().GetPosition(), start) << "a shape that it left does not take it along";
    point->vCopieDepuis(model, call);
    uint32_t count = 0;
    Cree<CCollectionPointsDAttacheVM>(other.CreeCollectionPointsDAttache())->veAjoute(*point, count, call);
    bSetXAvecAnnulation(other, 80);
    EXPECT_FALSE(link.Debut().bEstAttachee());
    EXPECT_EQ(link.Debut().GetPosition(), start) << "nor does one that it was never attached to";

    while (diagram.Octets() != removed && editor->vbAnnule()) {
    }
    ASSERT_EQ(diagram.Octets(), removed);
    EXPECT_TRUE(editor->vbAnnule());
    EXPECT_EQ(diagram.Octets(), before) << "one step";
    EXPECT_TRUE(link.Debut().bEstAttachee() && link.Debut().pclGetPointDAttache() == point);
    EXPECT_TRUE(editor->vbRefait());
    EXPECT_EQ(diagram.Octets(), removed);
    EXPECT_FALSE(link.Debut().bEstAttachee());
    EXPECT_TRUE(editor->vbAnnule());
    bSetXAvecAnnulation(from, 20);
    EXPECT_EQ(link.Debut().GetPosition().x, start.x + 20) << "attached again";
}

TEST_F(EditorUndo, AnAnchorPointThatTakesAnothersPlaceIsOneStepAndKeepsItsLinks) {
    CDiagForme &from = shape({0, 0, 100, 50}), &to = shape({300, 0, 100, 50}), &other = shape({0, 200, 100, 50});
    CDiagLien& link = join(root, from, to);
    CDiagPointDAttache& point = *link.Debut().pclGetPointDAttache();
    const CDiagPointDAttache& model = other.pclAjoutePointDAttache({50, 0}, false);
    const auto before = diagram.Octets();
    const int64_t was = point.nGetIdentifiant();
    CXError error;
    point.vCopieDepuis(model, {nullptr, error});
    // Its element holds it: it stays there, under its own name, at the other point's place.
    EXPECT_TRUE(point.pclGetElement() == &from && point.nGetIdentifiant() == was);
    EXPECT_EQ(point.GetPositionPourcent(), (CPointF{50, 0}));
    EXPECT_TRUE(link.Debut().pclGetPointDAttache() == &point && link.Debut().nGetIdentifiant() == was);
    EXPECT_EQ(link.Debut().GetPositionAncrage(), (CPointF{50, 0})) << "the end follows its point";

    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(point.nGetIdentifiant(), was);
    EXPECT_EQ(link.Debut().nGetIdentifiant(), was);
    EXPECT_EQ(point.pclGetElement(), &from);
    EXPECT_EQ(diagram.Octets(), before);
}

TEST_F(EditorUndo, ALoadStartsAfreshAndAFailedOneChangesNothing) {
    const TemporaryFolder folder;
    const std::u16string path = (folder / "a.zvdiag").u16string();
    select({&shape({0, 0, 10, 10})});
    std::vector<uint8_t> bytes = diagram.Octets();
    edit();

    editor->vChargeDepuisOctets(std::span(bytes).first(40), path);
    EXPECT_EQ(host.errors.size(), 1);
    EXPECT_TRUE(host.documentPath.empty() && editor->vbPeutAnnuler() && !selection.bVide());
    EXPECT_FALSE(std::filesystem::exists(folder / "a.zvdiag")) << "a refused body opens no file";

    editor->vChargeDepuisOctets(bytes, path);
    EXPECT_EQ(host.documentPath, path);
    EXPECT_FALSE(editor->vbPeutAnnuler() || editor->vbEstModifie() || !selection.bVide());

    EXPECT_FALSE(editor->vbChargeDepuisDiagramme(last(), nullptr));
    EXPECT_TRUE(editor->vbChargeDepuisDiagramme(*Cree<CDiagramme>(), nullptr));
    EXPECT_TRUE(host.documentPath.empty() && count() == 0);

    // What an open scope has gathered changed the content that a load replaces: it is no step of the new one.
    editor->vChargeDepuisOctets(bytes, path);
    editor->vDebutModification();
    edit();
    editor->vChargeDepuisOctets(bytes, path);
    EXPECT_FALSE(editor->vbPeutAnnuler() || editor->vbEstModifie());
    editor->vFinModification();
    EXPECT_FALSE(editor->vbPeutAnnuler() || editor->vbEstModifie());
    EXPECT_EQ(diagram.Octets(), bytes);
}

// The host hears that the steps are gone, as it hears of an undo: its buttons no longer offer the steps of the content
// that was replaced, nor call it modified.
TEST_F(EditorUndo, ALoadTellsTheHostThatItsStepsAreGone) {
    shape({0, 0, 10, 10});
    for (const auto& [load, make] : loads(diagram.Octets())) {
        shape({0, 0, 10, 10});
        edit();
        ASSERT_TRUE(editor->vbPeutAnnuler() && editor->vbEstModifie()) << load;
        host.takeLog();
        make();
        EXPECT_THAT(host.takeLog(), Contains("undo 0")) << load;
        EXPECT_FALSE(editor->vbPeutAnnuler() || editor->vbEstModifie()) << load;
    }
}

TEST_F(EditorUndo, ALoadFromItsOwnDiagramClosesTheFileThatTheHostIsToldOfNoMore) {
    shape({0, 0, 10, 10});
    // A file that nobody may write to, not even the superuser, makes the diagram read-only.
    ASSERT_TRUE(diagram.bOuvreFichier(u"/proc/self/exe"));
    ASSERT_TRUE(editor->vbDiagrammeLectureSeule());
    host.documentPath = u"/proc/self/exe";
    EXPECT_TRUE(editor->vbChargeDepuisDiagramme(diagram, nullptr));
    EXPECT_TRUE(host.documentPath.empty());
    EXPECT_FALSE(editor->vbDiagrammeLectureSeule());
    EXPECT_EQ(count(), 1);
}

TEST_F(EditorUndo, WhatAnUndoTakesOutOfTheDiagramLeavesTheSelection) {
    CXError error;
    CDiagForme& original = shape({0, 0, 10, 10});
    // The language inserts a copy, which an undo of the top level's state takes out again.
    ASSERT_EQ(root.veInsere(0, original, {nullptr, error}), EStatutVM::Succes);
    CDiagForme& copy = *root.Enfants().front();
    select({&copy, &original});
    EXPECT_TRUE(editor->vbAnnule());
    EXPECT_THAT(selected(), ElementsAre(&original));
    EXPECT_THAT(host.log, testing::Contains("selection"));
    EXPECT_TRUE(editor->vbRefait());
    select({root.Enfants().front().get()});
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_THAT(selected(), IsEmpty());
}

/// The host's code may undo or redo from what it hears while a step is being undone or redone: the step is played
/// whole first, so that every step still holds what it changed.
TEST_F(EditorUndo, AnUndoOrRedoAskedForWhileAStepIsReplayedIsRefused) {
    CDiagForme& a = shape({40, 40, 100, 50});
    editor->SetModeleLien(join(root, shape({300, 300, 50, 50}), shape({500, 300, 50, 50})));
    const struct {
        const char* what;
        bool (IEditeurDiagramme::*replay)();
        bool (IEditeurDiagramme::*asked)();
        bool bInVeto;
    } cases[] = {
        {"an undo asked in a veto during a redo", &IEditeurDiagramme::vbRefait, &IEditeurDiagramme::vbAnnule, true},
        {"an undo heard of during a redo", &IEditeurDiagramme::vbRefait, &IEditeurDiagramme::vbAnnule, false},
        {"a redo heard of during an undo", &IEditeurDiagramme::vbAnnule, &IEditeurDiagramme::vbRefait, false},
    };
    for (const auto& c : cases) {
        const auto before = diagram.Octets();
        select({&a});
        editor->vDupliqueEtRelie(1, 0);
        const auto after = diagram.Octets();
        const bool bRedo = c.replay == &IEditeurDiagramme::vbRefait;
        if (bRedo) {
            ASSERT_TRUE(editor->vbAnnule()) << c.what;
        }
        std::optional<bool> answer;
        const auto ask = [&] {
            if (!answer) answer = (editor.get()->*c.asked)();
        };
        if (c.bInVeto)
            host.script = [&](std::string_view, IElementVM*) { return ask(), true; };
        else
            host.onSelection = ask;
        EXPECT_TRUE((editor.get()->*c.replay)()) << c.what;
        host.script = nullptr;
        host.onSelection = nullptr;
        EXPECT_EQ(answer, false) << c.what;
        EXPECT_EQ(diagram.Octets(), bRedo ? after : before) << c.what;
        while (editor->vbRefait()) {
        }
        EXPECT_EQ(diagram.Octets(), after) << c.what;
        EXPECT_EQ(undoAll(), 1) << c.what;
        EXPECT_EQ(diagram.Octets(), before) << c.what;
    }
}

/// The same while a step is being made: an undo of the step before it would take back what this one has taken in
/// already, such as pasted elements that it groups or deletes, which its own undo would then bring back for good.
TEST_F(EditorUndo, AnUndoAskedForWhileAStepIsMadeIsRefused) {
    host::DiagramClipboard clipboard;
    const struct {
        const char* what;
        std::function<void()> make;
        bool bInVeto;
    } cases[] = {
        {"a grouping, from a veto", [&] { GroupeElements(diagram); }, true},
        {"a deletion, from what the host hears", [&] { editor->vSupprimeSelection(false); }, false},
    };
    for (const auto& c : cases) {
        editor->vNouveauDiagramme();
        CDiagForme& a = shape({40, 40, 100, 50});
        shape({300, 40, 100, 50});
        const auto before = diagram.Octets();
        select({&a});
        ASSERT_TRUE(editor->vbCopie(clipboard)) << c.what;
        editor->vColle(clipboard);
        select({root.Enfants()[1].get(), root.Enfants()[2].get()});
        std::optional<bool> answer;
        const auto ask = [&] {
            if (!answer) answer = editor->vbAnnule();
        };
        if (c.bInVeto)
            host.script = [&](std::string_view, IElementVM*) { return ask(), true; };
        else
            host.onSelection = ask;
        c.make();
        host.script = nullptr;
        host.onSelection = nullptr;
        EXPECT_EQ(answer, false) << c.what;
        const auto after = diagram.Octets();
        EXPECT_EQ(undoAll(), 2) << c.what;
        EXPECT_EQ(diagram.Octets(), before) << c.what;
        while (editor->vbRefait()) {
        }
        EXPECT_EQ(diagram.Octets(), after) << c.what;
    }
}

TEST_F(EditorUndo, AStreamCarriesTheSelectionByPosition) {
    CDiagForme &a = shape({0, 0, 10, 10}), &b = shape({20, 0, 10, 10});
    select({&b, &a});
    CFluxMemoire stream;
    ASSERT_TRUE(editor->vbEcritAvecSelection(stream, true));
    editor->vNouveauDiagramme();
    stream.Rembobine();
    // The host hears of the selection that the stream gives, as of the one that the load took away.
    std::vector<CDiagForme*> seen{&a};
    host.onSelection = [&] { seen = selected(); };
    ASSERT_TRUE(editor->vbLitAvecSelection(stream, true));
    EXPECT_THAT(selected(), ElementsAre(root.Enfants()[1].get(), root.Enfants()[0].get()));
    EXPECT_EQ(seen, selected());
}

TEST_F(EditorUndo, AStreamWhoseSelectionIsCutShortChangesNothing) {
    CDiagForme &a = shape({0, 0, 10, 10}), &b = shape({20, 0, 10, 10});
    select({&b, &a});
    const size_t body = diagram.Octets().size();
    for (const bool byReference : {true, false}) {
        CFluxMemoire stream;
        ASSERT_TRUE(editor->vbEcritAvecSelection(stream, byReference));
        const std::vector<uint8_t> bytes(stream.GetOctets().begin(), stream.GetOctets().end());
        ASSERT_TRUE(bSetXAvecAnnulation(a, a.vGetRectangle().x + 1));
        const std::vector<uint8_t> before = diagram.Octets();
        // The body is whole in each: only the selection after it is cut.
        for (const size_t length : {body, body + 4, bytes.size() - 1}) {
            CFluxMemoire cut(std::span<const uint8_t>(bytes).first(length));
            EXPECT_FALSE(editor->vbLitAvecSelection(cut, byReference)) << length;
            EXPECT_EQ(diagram.Octets(), before) << length;
            EXPECT_THAT(selected(), ElementsAre(&b, &a)) << length;
            EXPECT_TRUE(editor->vbPeutAnnuler()) << length;
        }
    }
}

TEST_F(EditorUndo, AStreamThatNamesAnElementTwiceSelectsItOnce) {
    shape({0, 0, 10, 10});
    CFluxMemoire stream;
    ASSERT_TRUE(diagram.bEcritDiagramme(stream));
    const auto twice = Cree<CDiagSelection>();
    twice->CopieSelection({root.Enfants()[0], root.Enfants()[0]});
    ASSERT_TRUE(twice->bEcritSelection(stream, EFormeSelection::References, root));
    stream.Rembobine();
    ASSERT_TRUE(editor->vbLitAvecSelection(stream, true));
    EXPECT_THAT(selected(), ElementsAre(&last()));
    editor->vDeplaceSelection(10, 0);
    EXPECT_EQ(cornerOf(last()), (CPointF{10, 0})) << "moved once";
}

TEST_F(EditorUndo, AStreamOfWholeElementsSelectsNoneOfItsCopies) {
    select({&shape({0, 0, 10, 10}), &shape({20, 0, 10, 10})});
    CFluxMemoire stream;
    ASSERT_TRUE(editor->vbEcritAvecSelection(stream, false));
    stream.EcritEntier(7);
    stream.Rembobine();
    ASSERT_TRUE(editor->vbLitAvecSelection(stream, false));
    EXPECT_EQ(count(), 2);
    // Copies that the diagram does not hold would be moved and deleted out of sight, as undo steps.
    EXPECT_THAT(selected(), IsEmpty());
    editor->vDeplaceSelection(5, 5);
    EXPECT_FALSE(editor->vbPeutAnnuler());
    EXPECT_EQ(stream.nLitEntier(), 7) << "the stream is read past the selection";
}

TEST(EditorOwnership, ADiagramOfTheLanguageOwnsAnEditorThatEditsIt) {
    auto diagram = Cree<CDiagramme>();
    const Poignee<CEditeurDiagramme> editor = &pclGetEditeur(*diagram);
    EXPECT_EQ(editor, &pclGetEditeur(*diagram));
    editor->bInsereElement(Cree<CDiagOvale>(), true);
    EXPECT_EQ(diagram->Racine().Enfants().size(), 1);
    diagram = nullptr;
    EXPECT_FALSE(editor);
}

TEST(EditorOwnership, DiagramSelectionAndTimersOutliveAControlsEditor) {
    auto editor = Cree<CEditeurDiagramme>();
    const Ref<CDiagramme> diagram(&editor->Diagramme());
    const Ref<CDiagSelection> selection(&editor->Selection());
    RecordingDiagramHost other{Cree<CEditeurDiagramme>()};
    editor->vSetEcouteur(&other);
    editor->DemarreMinuterie(10, [](CEditeurDiagramme&) { FAIL(); });
    editor = nullptr;

    other.wait(10);
    CDiagForme& shape = add(diagram->Racine(), {0, 0, 10, 10});
    selection->nAjouteElement(shape, EDemandeur::Utilisateur);
    bSetXAvecAnnulation(shape, 5);
    EXPECT_EQ(cornerOf(shape).x, 5);
    EXPECT_FALSE(GroupeElements(*diagram));
}

/// Groups nested `levels` deep in `top`, through the language's append; the innermost comes last.
std::vector<CDiagGroupe*> nest(CDiagGroupe& top, size_t levels) {
    CXError error;
    std::vector<CDiagGroupe*> chain{&top};
    for (size_t level = 0; level < levels; ++level) {
        const auto group = Cree<CDiagGroupe>();
        uint32_t position = 0;
        if (chain.back()->veAjoute(*group, position, {nullptr, error}) != EStatutVM::Succes) break;
        chain.push_back(group.get());
    }
    return chain;
}

/// The language may hold an element that a step took out of the diagram, and change it there, where no history holds
/// the change: the way back gives the element, and what it holds, as they left.
TEST_F(EditorUndo, WhatAStepTookOutComesBackAsItLeft) {
    for (const auto& c : takingsOut()) {
        CDiagForme& element = c.takeOut();
        const Ref<CDiagForme> held(&element);
        ASSERT_EQ(element.vpclGetDiagramme(), nullptr) << c.what;
        const CRectF box = element.BoiteStockee();
        ASSERT_TRUE(bSetXAvecAnnulation(element, 300)) << c.what;
        SetOpaciteAvecAnnulation(element, 20);
        ASSERT_TRUE(((*editor).*c.back)()) << c.what;
        EXPECT_EQ(element.vpclGetDiagramme(), &diagram) << c.what;
        EXPECT_EQ(element.BoiteStockee(), box) << c.what;
        EXPECT_EQ(element.opacite, 100u) << c.what;
        undoAll();
    }
}

/// A group in no diagram is in no history: what the language put there of a step's elements, the step takes back,
/// and the group is left without it.
TEST_F(EditorUndo, WhatAStepTookOutComesBackFromAGroupInNoDiagram) {
    for (const auto& c : takingsOut()) {
        CDiagForme& element = c.takeOut();
        const Ref<CDiagForme> held(&element);
        const auto loose = Cree<CDiagGroupe>();
        uint32_t position = 0;
        CXError error;
        ASSERT_EQ(loose->veAjoute(element, position, {nullptr, error}), EStatutVM::Succes) << c.what;
        ASSERT_TRUE(((*editor).*c.back)()) << c.what;
        EXPECT_EQ(element.vpclGetDiagramme(), &diagram) << c.what;
        EXPECT_THAT(loose->Enfants(), IsEmpty()) << c.what;
        // The history stays, and takes it out again.
        const bool bAgain = c.back == &IEditeurDiagramme::vbAnnule ? editor->vbRefait() : editor->vbAnnule();
        EXPECT_TRUE(bAgain) << c.what;
        EXPECT_EQ(element.vpclGetDiagramme(), nullptr) << c.what;
        undoAll();
    }
}

/// What a step took out may join another diagram through the language, whose history then holds it there: the step
/// can no longer be undone or redone, and this history goes rather than take the element from the other diagram.
TEST_F(EditorUndo, WhatAStepTookOutAndAnotherDiagramTookInStaysThere) {
    std::vector<TakingOut> cases = takingsOut();
    cases.insert(cases.end(), {
                                  {"inside a deleted group",
                                   [&]() -> CDiagForme& {
                                       auto& group = add<CDiagGroupe>(root, {10, 10, 200, 200});
                                       CDiagForme& child = add(group, {10, 10, 50, 50});
                                       select({&group});
                                       editor->vSupprimeSelection(false);
                                       CXError error;
                                       EXPECT_EQ(group.veSupprime(0, {nullptr, error}), EStatutVM::Succes);
                                       return child;
                                   },
                                   &IEditeurDiagramme::vbAnnule},
                                  {"put into a group by the language, then undone",
                                   [&]() -> CDiagForme& {
                                       auto& group = add<CDiagGroupe>(root, {0, 0, 200, 200});
                                       add(group, {10, 10, 50, 50});
                                       const auto shape = Cree<CDiagRectangle>();
                                       uint32_t position = 0;
                                       CXError error;
                                       EXPECT_EQ(group.veAjoute(*shape, position, {nullptr, error}), EStatutVM::Succes);
                                       EXPECT_TRUE(editor->vbAnnule());
                                       return *shape;
                                   },
                                   &IEditeurDiagramme::vbRefait},
                              });
    for (const auto& c : cases) {
        CDiagForme& element = c.takeOut();
        const Ref<CDiagForme> held(&element);
        ASSERT_EQ(element.vpclGetDiagramme(), nullptr) << c.what;
        const Ref<CEditeurDiagramme> other = Cree<CEditeurDiagramme>();
        RecordingDiagramHost otherHost{other};
        CDiagGroupe& otherRoot = other->Diagramme().Racine();
        uint32_t position = 0;
        CXError error;
        ASSERT_EQ(otherRoot.veAjoute(element, position, {nullptr, error}), EStatutVM::Succes) << c.what;

        EXPECT_FALSE(((*editor).*c.back)()) << c.what;
        EXPECT_FALSE(editor->vbPeutAnnuler()) << c.what;
        EXPECT_FALSE(editor->vbPeutRefaire()) << c.what;
        EXPECT_EQ(element.pclGetParent(), &otherRoot) << c.what;
        ASSERT_THAT(otherRoot.Enfants(), ElementsAre(held)) << c.what;
        // The other history still takes it out, and brings it back.
        ASSERT_TRUE(other->vbAnnule()) << c.what;
        EXPECT_THAT(otherRoot.Enfants(), IsEmpty()) << c.what;
        ASSERT_TRUE(other->vbRefait()) << c.what;
        EXPECT_THAT(otherRoot.Enfants(), ElementsAre(held)) << c.what;
        otherRoot.VideEnfants();
    }
}

/// One step that takes a child out of its group, puts it on the diagram and deletes the group, which the same step
/// also took the child from, holds nothing of another diagram: it undoes and redoes.
TEST_F(EditorUndo, AStepThatMovesAChildOutOfAGroupThatItDeletesUndoes) {
    auto& group = add<CDiagGroupe>(root, {0, 0, 200, 200});
    const Ref<CDiagForme> child(&add(group, {10, 10, 50, 50}));
    const Ref<CDiagLien> link(&add<CDiagLien>(root, {200, 0, 100, 100}));
    link->CreeCollectionPointsDePassage().Insere(0, {250, 50});
    const Ref<CDiagPointDePassage> point = link->PointsDePassage().front();
    const auto second = Cree<CDiagLien>();
    second->SetRectangle({200, 200, 100, 100});
    const Ref<CDiagForme> holder(&shape({300, 0, 50, 50}));
    const Ref<CDiagPointDAttache> anchor(&holder->pclAjoutePointDAttache({0, 50}, false));
    CDiagForme& taker = shape({400, 0, 50, 50});
    CXError error;
    const STAppel call{nullptr, error};
    uint32_t position = 0;
    editor->vDebutModification();
    ASSERT_EQ(group.veSupprime(0, call), EStatutVM::Succes);
    ASSERT_EQ(root.veAjoute(*child, position, call), EStatutVM::Succes);
    ASSERT_EQ(passages(*link)->veSupprimeTout(call), EStatutVM::Succes);
    ASSERT_EQ(root.veAjoute(*second, position, call), EStatutVM::Succes);
    ASSERT_EQ(passages(*second)->veAjoute(*point, position, call), EStatutVM::Succes);
    ASSERT_EQ(root.veSupprime(*root.nGetPosition(*link), call), EStatutVM::Succes);
    ASSERT_EQ(anchors(*holder)->veSupprimeTout(call), EStatutVM::Succes);
    ASSERT_EQ(anchors(taker)->veAjoute(*anchor, position, call), EStatutVM::Succes);
    ASSERT_EQ(root.veSupprime(*root.nGetPosition(*holder), call), EStatutVM::Succes);
    ASSERT_EQ(root.veSupprime(*root.nGetPosition(group), call), EStatutVM::Succes);
    editor->vFinModification();
    ASSERT_EQ(child->pclGetParent(), &root);
    ASSERT_EQ(point->pclGetLienTenant(), second.get());

    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_EQ(child->pclGetParent(), &group);
    EXPECT_THAT(link->PointsDePassage(), ElementsAre(point));
    EXPECT_EQ(second->vpclGetDiagramme(), nullptr);
    EXPECT_THAT(holder->PointsDAttache(), ElementsAre(anchor));
    EXPECT_THAT(taker.PointsDAttache(), IsEmpty());
    ASSERT_TRUE(editor->vbRefait());
    EXPECT_EQ(child->pclGetParent(), &root);
    EXPECT_EQ(group.vpclGetDiagramme(), nullptr);
    EXPECT_EQ(point->pclGetLienTenant(), second.get());
    EXPECT_THAT(taker.PointsDAttache(), ElementsAre(anchor));
}

/// The same for the points that the language takes off their owner, or gives it and then sees undone: in another
/// list, a point that a step put back would be in two.
TEST_F(EditorUndo, APointThatAStepFreedAndAnotherOwnerTookStaysThere) {
    CDiagForme& shape = this->shape({0, 0, 100, 50});
    CDiagLien& link = add<CDiagLien>(root, {200, 0, 100, 100});
    const auto other = Cree<CEditeurDiagramme>();
    CDiagForme& otherShape = add(other->Diagramme().Racine(), {0, 0, 100, 50});
    CDiagLien& otherLink = add<CDiagLien>(other->Diagramme().Racine(), {200, 0, 100, 100});
    CXError error;
    const STAppel call{nullptr, error};
    uint32_t count = 0;
    const struct {
        const char* what;
        std::function<Ref<IElementVM>()> free;  ///< Answers the point that the language holds, free.
        std::function<void(IElementVM&)> takeIn;
        bool (IEditeurDiagramme::*back)();
    } cases[] = {
        {"an anchor point removed",
         [&] {
             const Ref<IElementVM> point(&shape.pclAjoutePointDAttache({0, 50}, false));
             anchors(shape)->veSupprimeTout(call);
             return point;
         },
         [&](IElementVM& point) { EXPECT_EQ(anchors(otherShape)->veAjoute(point, count, call), EStatutVM::Succes); },
         &IEditeurDiagramme::vbAnnule},
        {"an anchor point added, then undone",
         [&] {
             const Ref<IElementVM> point(Cree<CDiagPointDAttache>());
             EXPECT_EQ(anchors(shape)->veAjoute(*point, count, call), EStatutVM::Succes);
             EXPECT_TRUE(editor->vbAnnule());
             return point;
         },
         [&](IElementVM& point) { EXPECT_EQ(anchors(otherShape)->veAjoute(point, count, call), EStatutVM::Succes); },
         &IEditeurDiagramme::vbRefait},
        {"a passage point removed",
         [&] {
             link.CreeCollectionPointsDePassage().Insere(0, {250, 50});
             const Ref<IElementVM> point(link.PointsDePassage().front());
             passages(link)->veSupprimeTout(call);
             return point;
         },
         [&](IElementVM& point) { EXPECT_EQ(passages(otherLink)->veAjoute(point, count, call), EStatutVM::Succes); },
         &IEditeurDiagramme::vbAnnule},
        {"a passage point added, then undone",
         [&] {
             const Ref<IElementVM> point(Cree<CDiagPointDePassage>(nullptr, CPointF{250, 50}));
             EXPECT_EQ(passages(link)->veAjoute(*point, count, call), EStatutVM::Succes);
             EXPECT_TRUE(editor->vbAnnule());
             return point;
         },
         [&](IElementVM& point) { EXPECT_EQ(passages(otherLink)->veAjoute(point, count, call), EStatutVM::Succes); },
         &IEditeurDiagramme::vbRefait},
    };
    for (const auto& c : cases) {
        const Ref<IElementVM> point = c.free();
        c.takeIn(*point);
        EXPECT_FALSE(((*editor).*c.back)()) << c.what;
        EXPECT_FALSE(editor->vbPeutAnnuler()) << c.what;
        EXPECT_FALSE(editor->vbPeutRefaire()) << c.what;
        EXPECT_THAT(shape.PointsDAttache(), IsEmpty()) << c.what;
        EXPECT_THAT(link.PointsDePassage(), IsEmpty()) << c.what;
        otherShape.VidePointsDAttache();
        otherLink.VidePointsDePassage();
    }
}

/// The editor's removal of passage points keeps the link's snapshot, which holds the very points: one that another
/// diagram's link took since stays there.
TEST_F(EditorUndo, APassagePointThatTheEditorRemovedAndAnotherDiagramTookStaysThere) {
    CDiagLien& link = add<CDiagLien>(root, {200, 0, 100, 100});
    link.CreeCollectionPointsDePassage().Insere(0, {250, 50});
    const Ref<CDiagPointDePassage> point = link.PointsDePassage().front();
    select({&link});
    editor->vSupprimePointsDePassage();
    ASSERT_THAT(link.PointsDePassage(), IsEmpty());

    const auto other = Cree<CEditeurDiagramme>();
    CDiagLien& otherLink = add<CDiagLien>(other->Diagramme().Racine(), {200, 0, 100, 100});
    ASSERT_TRUE(otherLink.CreeCollectionPointsDePassage().AjouteAvecAnnulation(point));
    EXPECT_FALSE(editor->vbAnnule());
    EXPECT_FALSE(editor->vbPeutRefaire());
    EXPECT_THAT(link.PointsDePassage(), IsEmpty());
    EXPECT_EQ(point->pclGetLienTenant(), &otherLink);
    ASSERT_TRUE(other->vbAnnule());
    EXPECT_THAT(otherLink.PointsDePassage(), IsEmpty());
}

/// A redo gives back the very anchor points that its step made: those that an assignment gave a polygon, and those that
/// a link added among selected shapes made on them. Undone, one that another diagram's shape took since stays there.
TEST_F(EditorUndo, AnAnchorPointThatAStepMadeAndAnotherDiagramTookStaysThere) {
    CXError error;
    const STAppel call{nullptr, error};
    const struct {
        const char* what;
        std::function<std::pair<Ref<CDiagPointDAttache>, CDiagForme*>()> make;  ///< The point and its element.
    } cases[] = {
        {"assigned",
         [&] {
             CDiagForme& target = add<CDiagPolygone>(root, {0, 0, 100, 50});
             const auto model = Cree<CDiagPolygone>();
             model->pclAjoutePointDAttache({0, 50}, false);
             target.vCopieDepuis(*model, call);
             EXPECT_EQ(target.PointsDAttache().size(), 1u);
             return std::pair{target.PointsDAttache().front(), &target};
         }},
        {"made for an added link",
         [&] {
             CDiagForme& first = shape({0, 0, 100, 50});
             select({&first, &shape({300, 0, 100, 50})});
             const auto link = Cree<CDiagLien>();
             uint32_t position = 0;
             EXPECT_EQ(root.veAjoute(*link, position, call), EStatutVM::Succes);
             return std::pair{Ref(link->Debut().pclGetPointDAttache()), &first};
         }},
    };
    for (const auto& c : cases) {
        const auto [point, owner] = c.make();
        ASSERT_TRUE(point) << c.what;
        ASSERT_EQ(point->pclGetElementTenant(), owner) << c.what;
        ASSERT_TRUE(editor->vbAnnule()) << c.what;
        ASSERT_EQ(point->pclGetElementTenant(), nullptr) << c.what;

        const auto other = Cree<CEditeurDiagramme>();
        CDiagForme& taker = add(other->Diagramme().Racine(), {0, 0, 100, 50});
        ASSERT_TRUE(taker.CreeCollectionPointsDAttache().AjouteAvecAnnulation(point)) << c.what;
        EXPECT_FALSE(editor->vbRefait()) << c.what;
        EXPECT_FALSE(editor->vbPeutAnnuler()) << c.what;
        EXPECT_THAT(owner->PointsDAttache(), IsEmpty()) << c.what;
        EXPECT_EQ(point->pclGetElementTenant(), &taker) << c.what;
    }
}

/// A free point that the language gives a link of no diagram and takes off it again is free, and an undo of this
/// diagram may put it back: it is then its first link's again, which the next change moves it from, in one step.
TEST_F(EditorUndo, APassagePointThatAnEmptyingGivesBackIsItsLinksAgain) {
    CDiagLien& link = add<CDiagLien>(root, {200, 0, 100, 100});
    CDiagLien& second = add<CDiagLien>(root, {200, 200, 100, 100});
    link.CreeCollectionPointsDePassage().Insere(0, {250, 50});
    const Ref<CDiagPointDePassage> point = link.PointsDePassage().front();
    CXError error;
    const STAppel call{nullptr, error};
    uint32_t count = 0;
    ASSERT_EQ(passages(link)->veSupprimeTout(call), EStatutVM::Succes);
    const auto loose = Cree<CDiagLien>();
    ASSERT_EQ(passages(*loose)->veAjoute(*point, count, call), EStatutVM::Succes);
    ASSERT_EQ(passages(*loose)->veSupprimeTout(call), EStatutVM::Succes);

    ASSERT_TRUE(editor->vbAnnule());
    ASSERT_THAT(link.PointsDePassage(), ElementsAre(point));
    EXPECT_EQ(point->pclGetLien(), &link);
    EXPECT_TRUE(point->bTenu());
    ASSERT_EQ(passages(second)->veAjoute(*point, count, call), EStatutVM::Succes);
    EXPECT_THAT(link.PointsDePassage(), IsEmpty()) << "in one list only";
    EXPECT_THAT(second.PointsDePassage(), ElementsAre(point));
    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_THAT(link.PointsDePassage(), ElementsAre(point));
    EXPECT_THAT(second.PointsDePassage(), IsEmpty());
}

/// Each change of a step of several is judged in the state in which it plays, once those after it are undone: a point
/// that a later change gave an element that it then deleted is not elsewhere, for the undo brings the element back
/// and takes the point from it before the earlier change puts the point back.
TEST_F(EditorUndo, AChangeOfAStepIsJudgedOnceTheLaterOnesAreUndone) {
    CXError error;
    const STAppel call{nullptr, error};
    uint32_t position = 0;
    const struct {
        const char* what;
        std::function<CDiagForme&()> owner;  ///< The element whose snapshot the first change keeps.
        std::function<Ref<IElementVM>(CDiagForme&)> point;
        std::function<CDiagForme&()> taker;
        std::function<void(CDiagForme&, IElementVM&)> takeIn;
        std::function<size_t(CDiagForme&)> count;  ///< Of the points of the owner's list.
    } cases[] = {
        {"an anchor point",
         [&]() -> CDiagForme& {
             return shape({0, 0, 100, 50});
         },
         [](CDiagForme& owner) {
             return Ref<IElementVM>(&owner.pclAjoutePointDAttache({0, 50}, false));
         },
         [&]() -> CDiagForme& {
             return shape({300, 0, 100, 50});
         },
         [&](CDiagForme& taker, IElementVM& point) {
             EXPECT_EQ(anchors(taker)->veAjoute(point, position, call), EStatutVM::Succes);
         },
         [](CDiagForme& owner) { return owner.PointsDAttache().size(); }},
        {"a passage point",
         [&]() -> CDiagForme& {
             return add<CDiagLien>(root, {200, 0, 100, 100});
         },
         [](CDiagForme& owner) {
             CDiagLien& link = *owner.vpclCommeLien();
             link.CreeCollectionPointsDePassage().Insere(0, {250, 50});
             return Ref<IElementVM>(link.PointsDePassage().front());
         },
         [&]() -> CDiagForme& {
             return add<CDiagLien>(root, {200, 200, 100, 100});
         },
         [&](CDiagForme& taker, IElementVM& point) {
             EXPECT_EQ(passages(*taker.vpclCommeLien())->veAjoute(point, position, call), EStatutVM::Succes);
         },
         [](CDiagForme& owner) { return owner.vpclCommeLien()->PointsDePassage().size(); }},
    };
    for (const auto& c : cases) {
        CDiagForme& owner = c.owner();
        const Ref<IElementVM> point = c.point(owner);
        const Ref<CDiagForme> taker(&c.taker());
        editor->vDebutModification();
        SetOpaciteAvecAnnulation(owner, 20);
        c.takeIn(*taker, *point);
        ASSERT_EQ(root.veSupprime(*root.nGetPosition(*taker), call), EStatutVM::Succes) << c.what;
        editor->vFinModification();
        ASSERT_EQ(c.count(owner), 0u) << c.what;

        EXPECT_TRUE(editor->vbAnnule()) << c.what;
        EXPECT_EQ(owner.opacite, 100u) << c.what;
        EXPECT_EQ(c.count(owner), 1u) << c.what;
        EXPECT_EQ(c.count(*taker), 0u) << c.what;
        EXPECT_TRUE(editor->vbRefait()) << c.what;
        EXPECT_EQ(c.count(owner), 0u) << c.what;
        EXPECT_EQ(c.count(*taker), 1u) << c.what;
        editor->OublieHistorique();
        root.VideEnfants();
    }
}

/// The other way: a point that an earlier change freed, and the language gave an element that a later change took
/// in, is in this diagram when the step is asked, and elsewhere once the later change is undone. The step does not
/// play, and what played of it is played back: the diagram stays as it was, and the history goes.
TEST_F(EditorUndo, AStepThatCannotPlayPartOfTheWayLeavesTheDiagramAsItWas) {
    CXError error;
    const STAppel call{nullptr, error};
    uint32_t position = 0;
    CDiagForme& holder = shape({0, 0, 100, 50});
    const Ref<CDiagPointDAttache> anchor(&holder.pclAjoutePointDAttache({0, 50}, false));
    const auto loose = Cree<CDiagRectangle>();
    editor->vDebutModification();
    ASSERT_EQ(anchors(holder)->veSupprimeTout(call), EStatutVM::Succes);
    ASSERT_EQ(anchors(*loose)->veAjoute(*anchor, position, call), EStatutVM::Succes);
    ASSERT_EQ(root.veAjoute(*loose, position, call), EStatutVM::Succes);
    editor->vFinModification();
    ASSERT_EQ(anchor->pclGetElementTenant(), loose.get());
    const auto before = diagram.Octets();
    EXPECT_FALSE(editor->vbAnnule());
    EXPECT_FALSE(editor->vbPeutAnnuler());
    EXPECT_FALSE(editor->vbPeutRefaire());
    EXPECT_THAT(holder.PointsDAttache(), IsEmpty()) << "in one list only";
    EXPECT_EQ(anchor->pclGetElementTenant(), loose.get());
    EXPECT_EQ(loose->vpclGetDiagramme(), &diagram);
    EXPECT_EQ(diagram.Octets(), before);

    // A redo whose later change cannot play has the earlier one undone again.
    const Ref<CDiagPointDAttache> kept(&holder.pclAjoutePointDAttache({100, 50}, false));
    const auto free = Cree<CDiagPointDAttache>();
    CDiagForme& second = shape({300, 0, 100, 50});
    editor->vDebutModification();
    ASSERT_EQ(anchors(holder)->veSupprimeTout(call), EStatutVM::Succes);
    ASSERT_EQ(anchors(second)->veAjoute(*free, position, call), EStatutVM::Succes);
    editor->vFinModification();
    ASSERT_TRUE(editor->vbAnnule());
    ASSERT_THAT(holder.PointsDAttache(), ElementsAre(kept));
    const auto other = Cree<CEditeurDiagramme>();
    CDiagForme& taker = add(other->Diagramme().Racine(), {0, 0, 100, 50});
    ASSERT_TRUE(taker.CreeCollectionPointsDAttache().AjouteAvecAnnulation(free));
    const auto undone = diagram.Octets();
    EXPECT_FALSE(editor->vbRefait());
    EXPECT_FALSE(editor->vbPeutAnnuler());
    EXPECT_THAT(holder.PointsDAttache(), ElementsAre(kept));
    EXPECT_THAT(second.PointsDAttache(), IsEmpty());
    EXPECT_EQ(free->pclGetElementTenant(), &taker);
    EXPECT_EQ(diagram.Octets(), undone);
    other->Diagramme().Racine().VideEnfants();
}

TEST_F(EditorUndo, AGroupThatGrewWhileDeletedComesBackAsItWasDeleted) {
    const std::vector<CDiagGroupe*> chain = nest(root, CDiagGroupe::kImbricationMax - 1);
    ASSERT_EQ(chain.size(), CDiagGroupe::kImbricationMax);
    select({chain[100]});
    editor->vSupprimeSelection(false);
    ASSERT_EQ(chain[100]->pclGetParent(), nullptr);

    // Out of the diagram, only the depth in the deleted group is checked.
    const auto grown = Cree<CDiagGroupe>();
    ASSERT_EQ(nest(*grown, 100).size(), 101u);
    uint32_t position = 0;
    CXError error;
    ASSERT_EQ(chain.back()->veAjoute(*grown, position, {nullptr, error}), EStatutVM::Succes);

    ASSERT_TRUE(editor->vbAnnule());
    EXPECT_EQ(chain[100]->pclGetParent(), chain[99]);
    EXPECT_THAT(chain.back()->Enfants(), IsEmpty());
    EXPECT_EQ(grown->pclGetParent(), nullptr);
    const auto loaded = Cree<CDiagramme>();
    EXPECT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), error));
}

/// A file may nest groups deeper than the language does, as far as a read accepts: the steps made on it undo and redo.
TEST_F(EditorUndo, ADiagramReadNestedDeeperThanTheLanguageNestsUndoesAndRedoes) {
    const auto source = Cree<CDiagramme>();
    CDiagGroupe* deepest = &source->Racine();
    for (size_t level = 0; level <= CDiagGroupe::kImbricationMax; ++level)
        deepest = static_cast<CDiagGroupe*>(&deepest->AjouteEnfant(Cree<CDiagGroupe>()));
    CXError error;
    ASSERT_TRUE(diagram.bChargeDepuisOctets(source->Octets(), error));
    const double grid = diagram.dGetGrille();
    edit();
    EXPECT_TRUE(editor->vbAnnule());
    EXPECT_EQ(diagram.dGetGrille(), grid);
    EXPECT_TRUE(editor->vbRefait());
    EXPECT_EQ(diagram.dGetGrille(), grid + 1);
}

TEST_F(EditorUndo, ATreeTooDeepToBeReadIsNotWritten) {
    CDiagGroupe* deepest = &root;
    for (uint32_t level = 0; level < CBlocVersion::kProfondeurMax; ++level)
        deepest = static_cast<CDiagGroupe*>(&deepest->AjouteEnfant(Cree<CDiagGroupe>()));
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "deep.zvdiag";
    CXError error;
    EXPECT_FALSE(diagram.bSauveDiagramme(file.u16string(), error));
    EXPECT_EQ(error.eGetCode(), EErreur::DiagrammeInvalide);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THAT(diagram.Octets(), IsEmpty());

    // Written at the end of a stream, or in its middle, which the failed write covers in part before it fails. A text
    // that the stream holds cut at a zero is there again, and noted again.
    select({root.Enfants().front().get()});
    for (const size_t at : {4, 8, 12, 28}) {
        CFluxMemoire stream;
        for (const uint32_t word : {7, 8, 9}) stream.EcritEntier(word);
        stream.EcritChaine(u"cut\0"sv);
        stream.Positionne(static_cast<int64_t>(at));
        const std::vector<uint8_t> before(stream.GetOctets().begin(), stream.GetOctets().end());
        EXPECT_FALSE(editor->vbEcritAvecSelection(stream, false));
        EXPECT_THAT(stream.GetOctets(), ElementsAreArray(before)) << at;
        EXPECT_EQ(stream.nPosition(), at);
        EXPECT_FALSE(selection.bEcritSelection(stream, EFormeSelection::Elements, root));
        EXPECT_THAT(stream.GetOctets(), ElementsAreArray(before)) << at;
        EXPECT_EQ(stream.nPosition(), at);
        ASSERT_TRUE(stream.TexteCoupe()) << at;
        EXPECT_EQ(*stream.TexteCoupe(), u"cut\0"sv) << at;
    }
}

}  // namespace
}  // namespace zo::test
