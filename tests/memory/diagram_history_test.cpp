// tests/memory/diagram_history_test.cpp: when memory runs out in a diagram editor's command, undo or redo, its
// history either still leads back to the diagram as it was first, or is gone and leaves a diagram that holds together.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "diagram/commands/presence.h"
#include "diagram/editor/arrangement.h"
#include "diagram/editor/editor.h"
#include "diagram/links/anchor_collection.h"
#include "diagram/links/link.h"
#include "diagram/links/passage_point.h"
#include "diagram/model/library.h"
#include "diagram/model/library_collection.h"
#include "diagram/shapes/polygon.h"
#include "diagram/shapes/rectangle.h"
#include "host/controls/diagram_clipboard.h"
#include "host/vm/call.h"
#include "platform/clock.h"
#include "runtime/errors/error.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/memory/linked_shapes.h"
#include "tests/support/recording_diagram_host.h"
#include "tests/support/recording_painter.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using Octets = std::vector<uint8_t>;

/// An editor holding every kind of element, with one step already made.
struct Edited {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    CDiagramme& diagram = editor->Diagramme();
    const Octets first = (addEveryKind(diagram), diagram.Octets());

    Edited() {
        select({0, 1});
        editor->vDeplaceSelection(10, 5);
    }
    void select(std::initializer_list<size_t> indexes) {
        const ListeElements children = diagram.Racine().Enfants();
        CDiagSelection& selection = editor->Selection();
        selection.VideSelection();
        for (size_t index : indexes) selection.nAjouteElement(*children[index], EDemandeur::Programme);
    }
    bool bHasHistory() const { return editor->vbPeutAnnuler() || editor->vbPeutRefaire(); }
};

struct Command {
    const char* what;
    std::function<void(Edited&)> run;
};

// The selection holds a rectangle, the group of two linked shapes and a link.
const Command commands[] = {
    {"duplicate", [](Edited& e) { e.editor->vDupliqueSelection(); }},
    {"delete", [](Edited& e) { e.editor->vSupprimeSelection(true); }},
    {"move", [](Edited& e) { e.editor->vDeplaceSelection(-20, 30); }},
    {"group", [](Edited& e) { GroupeElements(e.diagram); }},
    {"ungroup", [](Edited& e) { bDegroupe(e.diagram, e.diagram.Racine().Enfants().at(5).get()); }},
    {"restack", [](Edited& e) { ChangeOrdre(e.editor->Selection(), 7); }},
    {"cut",
     [](Edited& e) {
         host::DiagramClipboard clipboard;
         e.editor->vbCoupe(clipboard);
     }},
    {"paste",
     [](Edited& e) {
         host::DiagramClipboard clipboard;
         e.editor->vbCopie(clipboard);
         e.editor->vColleAuPoint(clipboard, {30, 40});
     }},
    {"turn", [](Edited& e) { e.editor->vPivoteSelection(); }},
    {"assign a group",
     [](Edited& e) {
         CDiagForme& group = *e.diagram.Racine().Enfants().at(5);
         host::Call call;
         group.vCopieDepuis(*group.pclCloneElement(), call.frame());
     }},
    {"move an anchor point that an end holds",
     [](Edited& e) {
         const ListeElements children = e.diagram.Racine().Enfants();
         CDiagPointDAttache* point = children.at(6)->vpclCommeLien()->Fin().pclGetPointDAttache();
         e.diagram.Racine().pclTrouvePointDAttache(point->nGetIdentifiant());  // The group's index, which grows.
         children.at(2)->CreeCollectionPointsDAttache().AjouteAvecAnnulation(Ref(point));
     }},
    {"move a passage point",
     [](Edited& e) {
         const ListeElements children = e.diagram.Racine().Enfants();
         const CGardePortee scope(e.editor->Portee());
         const auto point = Cree<CDiagPointDePassage>(nullptr, CPointF{300, 300});
         children.at(6)->vpclCommeLien()->CreeCollectionPointsDePassage().AjouteAvecAnnulation(point);
         children.at(7)->vpclCommeLien()->CreeCollectionPointsDePassage().AjouteAvecAnnulation(point);
     }},
    {"two changes in a scope",
     [](Edited& e) {
         const CGardePortee scope(e.editor->Portee());
         e.diagram.SetGrille(e.diagram.dGetGrille() + 1);
         e.diagram.SetGrille(e.diagram.dGetGrille() + 1);
     }},
    {"a step and an undo while a scope is open",
     [](Edited& e) {
         const CGardePortee scope(e.editor->Portee());
         e.diagram.SetGrille(e.diagram.dGetGrille() + 1);
         e.editor->vDeplaceSelection(-20, 30);
         e.diagram.SetGrille(e.diagram.dGetGrille() + 1);
         e.editor->vbAnnule();
         e.diagram.SetGrille(e.diagram.dGetGrille() + 1);
     }},
};

/// Each end attached to a point is among the points of the element that the point names.
bool bEndsHoldTogether(const CDiagGroupe& group) {
    for (const auto& element : group.Enfants()) {
        if (const CDiagGroupe* inner = element->vpclCommeGroupe(); inner && !bEndsHoldTogether(*inner)) return false;
        const CDiagLien* link = element->vpclCommeLien();
        if (!link) continue;
        for (const CDiagExtremite* end : {&link->Debut(), &link->Fin()}) {
            const CDiagPointDAttache* point = end->pclGetPointDAttache();
            const CDiagForme* owner = point ? point->pclGetElement() : nullptr;
            if (!owner) continue;
            const auto& points = owner->PointsDAttache();
            if (std::ranges::find(points, point, [](const auto& held) { return held.get(); }) == points.end())
                return false;
        }
    }
    return true;
}

/// Each anchor point names the element whose list holds it, which no other list holds too.
bool bPointsNameTheirElement(CDiagGroupe& root) {
    bool named = true;
    root.PourChaqueElement([&](CDiagForme& element) {
        for (const auto& point : element.PointsDAttache()) named = named && point->pclGetElement() == &element;
    });
    return named;
}

enum class Failing { Command, Undo, Redo };

/// Fails each allocation of `failing` in turn, on a fresh editor each time, and checks the history after each.
void failEachAllocationOf(const Command& command, Failing failing) {
    for (size_t allowed = 0;; ++allowed) {
        Edited e;
        e.select({0, 5, 6});
        if (failing != Failing::Command) command.run(e);
        if (failing == Failing::Redo) {
            ASSERT_TRUE(e.editor->vbAnnule());
        }
        // Room for what the host hears while memory is short.
        RecordingDiagramHost host{Ref<IEditeurDiagramme>(e.editor.get())};
        host.log.reserve(256);
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                switch (failing) {
                    case Failing::Command: command.run(e); break;
                    case Failing::Undo: e.editor->vbAnnule(); break;
                    case Failing::Redo: e.editor->vbRefait(); break;
                }
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }

        const std::string where = std::string(command.what) + ", " + std::to_string(allowed) + " allocations";
        EXPECT_TRUE(bEndsHoldTogether(e.diagram.Racine())) << where << ": an end holds a point that its element lost";
        EXPECT_TRUE(bPointsNameTheirElement(e.diagram.Racine())) << where << ": a point held by another element";
        if (e.bHasHistory()) {
            while (e.editor->vbRefait()) {
            }
            const Octets last = e.diagram.Octets();
            while (e.editor->vbAnnule()) {
            }
            EXPECT_EQ(e.diagram.Octets(), e.first) << where << ": undoing everything";
            while (e.editor->vbRefait()) {
            }
            EXPECT_EQ(e.diagram.Octets(), last) << where << ": redoing everything";
        } else {
            // A change that failed part of the way has no step to undo it by; the diagram can still be saved and
            // read back. (A link whose path was not recomputed is laid out again when read.)
            ASSERT_TRUE(felt) << where;
            EXPECT_TRUE(e.editor->vbEstModifie()) << where;
            // It had steps to offer, and the host must stop offering them.
            const auto told = std::ranges::find_if(host.log.rbegin(), host.log.rend(),
                                                   [](const std::string& entry) { return entry.starts_with("undo"); });
            EXPECT_TRUE(told != host.log.rend() && *told == "undo 0") << where << ": the host still offers the steps";
            EXPECT_FALSE(host.offersUndo) << where << ": the host was last told of a step to undo";
            CXError error;
            EXPECT_TRUE(Cree<CDiagramme>()->bChargeDepuisOctets(e.diagram.Octets(), error)) << where;
        }
        if (!felt) return;
    }
}

// A scope whose changes memory runs short to make one step of leaves the host offering nothing, though it held the
// only changes that the host was told it could undo.
TEST(ShortageInTheDiagramHistory, TheHostOffersWhatAScopeLeavesToUndo) {
    for (size_t allowed = 0;; ++allowed) {
        const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
        CDiagramme& diagram = editor->Diagramme();
        RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
        host.log.reserve(256);
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                const CGardePortee scope(editor->Portee());
                diagram.SetGrille(diagram.dGetGrille() + 1);
                diagram.SetGrille(diagram.dGetGrille() + 1);
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        EXPECT_EQ(host.offersUndo, editor->vbPeutAnnuler()) << allowed << " allocations";
        if (!felt) return;
    }
}

TEST(ShortageInTheDiagramHistory, ACommandIsRecordedOrTheHistoryThatNoLongerFitsIsGone) {
    for (const Command& command : commands) failEachAllocationOf(command, Failing::Command);
}

TEST(ShortageInTheDiagramHistory, AnUndoneStepIsOnOneStackOrTheHistoryIsGone) {
    for (const Command& command : commands) failEachAllocationOf(command, Failing::Undo);
}

TEST(ShortageInTheDiagramHistory, ARedoneStepIsOnOneStackOrTheHistoryIsGone) {
    for (const Command& command : commands) failEachAllocationOf(command, Failing::Redo);
}

/// An addition that the host refuses is taken back. When memory runs out on the way, the history still leads back to
/// the diagram as it was first, or is gone.
TEST(ShortageInTheDiagramHistory, WhatTheHostRefusesLeavesTheHistoryTrue) {
    const Command refused[] = {
        {"duplicate", [](Edited& e) { e.editor->vDupliqueSelection(); }},
        {"insert", [](Edited& e) { e.editor->bInsereElement(Cree<CDiagRectangle>(), false); }},
    };
    for (const Command& command : refused) {
        for (size_t allowed = 0;; ++allowed) {
            Edited e;
            RecordingDiagramHost host{Ref<IEditeurDiagramme>(e.editor.get())};
            host.refused.insert("insert");
            e.select({0, 5, 6});
            bool felt;
            {
                const MemoryShortage shortage(allowed);
                try {
                    command.run(e);
                } catch (const std::bad_alloc&) {
                }
                felt = shortage.felt();
            }
            const std::string where = std::string(command.what) + ", " + std::to_string(allowed) + " allocations";
            if (e.bHasHistory()) {
                while (e.editor->vbAnnule()) {
                }
                EXPECT_EQ(e.diagram.Octets(), e.first) << where << ": undoing everything";
            } else {
                EXPECT_TRUE(felt) << where;
            }
            if (!felt) break;
        }
    }
}

/// A drag changes the diagram as it goes, and its release takes that back before it records the step, which the host
/// may refuse and an undo then take back too. When memory runs out anywhere on the way, the history still leads back
/// to the diagram as it was first, and forth to where it was, or is gone.
TEST(ShortageInTheDiagramHistory, ADragThatEndsLeavesTheHistoryTrue) {
    enum Selected { kShape, kBoth, kLink };
    const struct {
        const char* what;
        Selected selected;
        CXPoint from, to;
        bool keys;
        bool undone;  ///< Refused by the host, or let go: the diagram ends as the drag found it.
        bool letGo = false;
        bool straight = false;  ///< The link runs straight, so that a press on it makes one passage point.
    } drags[] = {
        {"move", kBoth, {150, 125}, {180, 165}, false, true},
        {"resize", kShape, {200, 200}, {250, 250}, false, true},
        {"turn", kShape, {150, 230}, {250, 125}, false, true},
        {"an end", kLink, {200, 150}, {300, 500}, false, false},
        {"a segment", kLink, {350, 250}, {300, 450}, false, false},
        {"a passage point", kLink, {350, 250}, {300, 450}, false, false, false, true},
        {"a new link", kShape, {150, 150}, {150, 500}, true, false},
        {"a move let go by another press", kBoth, {150, 125}, {180, 165}, false, true, true},
        {"a resize let go", kShape, {200, 200}, {250, 250}, false, true, true},
        {"a new link let go", kShape, {150, 150}, {150, 500}, true, true, true},
    };
    for (const auto& drag : drags) {
        for (size_t allowed = 0;; ++allowed) {
            LinkedShapes scene(drag.straight);
            auto& [clock, editor, host, root, shape, other, link] = scene;
            CDiagSelection& selection = editor->Selection();
            selection.nAjouteElement(drag.selected == kLink ? static_cast<CDiagForme&>(link) : shape,
                                     EDemandeur::Programme);
            if (drag.selected == kBoth) selection.nAjouteElement(other, EDemandeur::Programme);
            const Octets first = editor->Diagramme().Octets();
            editor->vDeplaceSelection(0, 1);
            const Octets before = editor->Diagramme().Octets();
            host.refused = {"modify"};
            IEditeurDiagramme& mouse = *editor;
            mouse.vDefinitCurseur(drag.from);
            mouse.BoutonEnfonce({drag.from, drag.keys, drag.keys});
            clock.Avance(1000);
            mouse.vDeplacementSouris({drag.to, drag.keys, drag.keys});
            bool felt;
            {
                const MemoryShortage shortage(allowed);
                try {
                    if (drag.letGo)
                        mouse.BoutonEnfonce({{700, 50}});
                    else
                        mouse.vBoutonRelache({drag.to, drag.keys, drag.keys});
                } catch (const std::bad_alloc&) {
                }
                felt = shortage.felt();
            }
            const std::string where = std::string(drag.what) + ", " + std::to_string(allowed) + " allocations";
            if (editor->vbPeutAnnuler() || editor->vbPeutRefaire()) {
                if (!felt) {
                    EXPECT_EQ(editor->Diagramme().Octets() == before, drag.undone) << where;
                }
                while (editor->vbRefait()) {
                }
                const Octets last = editor->Diagramme().Octets();
                while (editor->vbAnnule()) {
                }
                EXPECT_TRUE(editor->Diagramme().Octets() == first) << where << ": undoing everything";
                while (editor->vbRefait()) {
                }
                EXPECT_TRUE(editor->Diagramme().Octets() == last) << where << ": redoing everything";
            } else {
                EXPECT_TRUE(felt) << where;
            }
            if (!felt) {
                EXPECT_EQ(host.modifications.size(), drag.undone && !drag.letGo ? 1u : 0u) << where;
                break;
            }
        }
    }
}

/// A press, and the first move that starts the drag, may run out of memory: whatever that leaves is let go by the next
/// press, after which the diagram is as the drag found it, or the history is gone.
TEST(ShortageInTheDiagramHistory, ADragThatStartsLeavesNothingBehind) {
    enum Selected { kShape, kLink, kNothing };
    const struct {
        const char* what;
        Selected selected;
        CXPoint from, to;
        bool keys;
        bool straight = false;
        double angle = 0;
        std::optional<CPointF> bend = {};  ///< A passage point that the link holds.
    } drags[] = {
        {"move", kNothing, {150, 125}, {180, 165}, false},
        {"resize", kShape, {200, 200}, {250, 250}, false},
        {"turn", kShape, {150, 230}, {250, 125}, false, false, 7},
        {"an end", kLink, {200, 150}, {300, 500}, false},
        {"a segment", kLink, {350, 250}, {300, 450}, false},
        {"a new passage point", kLink, {350, 250}, {300, 450}, false, true},
        {"a passage point", kLink, {300, 400}, {250, 450}, false, true, 0, CPointF{300, 400}},
        {"a new link", kShape, {150, 150}, {150, 500}, true},
    };
    for (const auto& drag : drags) {
        for (size_t allowed = 0;; ++allowed) {
            LinkedShapes scene(drag.straight);
            auto& [clock, editor, host, root, shape, other, link] = scene;
            if (drag.bend) {
                link.CreeCollectionPointsDePassage().Insere(0, *drag.bend);
                link.RecalculeLien();
            }
            if (drag.angle != 0) shape.SetRotation(drag.angle);
            editor->OublieHistorique();
            CDiagSelection& selection = editor->Selection();
            // A step that the history must still lead back through.
            selection.nAjouteElement(other, EDemandeur::Programme);
            editor->vDeplaceSelection(0, 1);
            selection.VideSelection();
            if (drag.selected != kNothing)
                selection.nAjouteElement(drag.selected == kLink ? static_cast<CDiagForme&>(link) : shape,
                                         EDemandeur::Programme);
            const Octets before = editor->Diagramme().Octets();
            IEditeurDiagramme& mouse = *editor;
            mouse.vDefinitCurseur(drag.from);
            bool felt;
            {
                const MemoryShortage shortage(allowed);
                try {
                    mouse.BoutonEnfonce({drag.from, drag.keys, drag.keys});
                    clock.Avance(1000);
                    mouse.vDeplacementSouris({drag.to, drag.keys, drag.keys});
                } catch (const std::bad_alloc&) {
                }
                felt = shortage.felt();
            }
            mouse.BoutonEnfonce({{700, 50}});
            mouse.vBoutonRelache({{700, 50}});
            const std::string where = std::string(drag.what) + ", " + std::to_string(allowed) + " allocations";
            EXPECT_TRUE(bEndsHoldTogether(root)) << where;
            if (editor->vbPeutAnnuler()) {
                EXPECT_TRUE(editor->Diagramme().Octets() == before) << where;
            }
            if (!felt) break;
        }
    }
}

/// A style copy records one step when the button is released on its target: a shortage at the press or the release
/// leaves the target as it was, or with the style and a step that takes it back, or without a history.
TEST(ShortageInTheDiagramHistory, AStyleCopyIsAStepOrNothing) {
    for (size_t allowed = 0;; ++allowed) {
        LinkedShapes scene(false);
        auto& [clock, editor, host, root, shape, other, link] = scene;
        shape.Fond().couleur = 0x0000FF;
        editor->OublieHistorique();
        // A step before it, which an undo would take back instead of a copy that left none.
        editor->Selection().nAjouteElement(other, EDemandeur::Programme);
        editor->vDeplaceSelection(0, 1);
        editor->Selection().VideSelection();
        editor->Selection().nAjouteElement(shape, EDemandeur::Programme);
        const Octets before = editor->Diagramme().Octets();
        IEditeurDiagramme& mouse = *editor;
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                mouse.vArmeCopieStyle();
                mouse.vDefinitCurseur({550, 350});
                mouse.BoutonEnfonce({{550, 350}});
                mouse.vBoutonRelache({{550, 350}});
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        const std::string where = std::to_string(allowed) + " allocations";
        if (!felt) {
            EXPECT_EQ(other.Fond().couleur, 0x0000FFu) << where;
        }
        if (editor->Diagramme().Octets() != before && editor->vbPeutAnnuler()) {
            EXPECT_TRUE(editor->vbAnnule()) << where;
            EXPECT_TRUE(editor->Diagramme().Octets() == before) << where;
        }
        if (!felt) break;
    }
}

/// The elements that are not groups, at every depth.
size_t shapesIn(CDiagGroupe& root) {
    size_t shapes = 0;
    root.PourChaqueElement([&](CDiagForme& element) { shapes += !element.vpclCommeGroupe(); });
    return shapes;
}

/// Every child knows its group, at every depth.
bool bParentsAgree(CDiagGroupe& group) {
    for (const auto& child : group.Enfants()) {
        if (child->pclGetParent() != &group) return false;
        if (CDiagGroupe* inner = child->vpclCommeGroupe(); inner && !bParentsAgree(*inner)) return false;
    }
    return true;
}

/// No end of a link in the diagram hangs on an element that has left it.
bool bEndsHangOnElementsInside(CDiagramme& diagram) {
    bool inside = true;
    diagram.Racine().PourChaqueElement([&](CDiagForme& element) {
        const CDiagLien* link = element.vpclCommeLien();
        if (!link) return;
        for (const CDiagExtremite* end : {&link->Debut(), &link->Fin()}) {
            // No point without an element either: that of an element that is gone, which no file would name.
            const CDiagForme* owner = end->pclGetElementAttache();
            inside = inside && (!end->pclGetPointDAttache() || (owner && owner->vpclGetDiagramme() == &diagram));
        }
    });
    return inside;
}

/// No end of a link is free while the diagram holds the anchor point that it names.
bool bFreeEndsNameNoPointThere(CDiagramme& diagram) {
    std::set<int64_t> points;
    diagram.Racine().PourChaqueElement([&](CDiagForme& element) {
        for (const auto& point : element.PointsDAttache()) points.insert(point->nGetIdentifiant());
    });
    bool none = true;
    diagram.Racine().PourChaqueElement([&](CDiagForme& element) {
        const CDiagLien* link = element.vpclCommeLien();
        if (!link) return;
        for (const CDiagExtremite* end : {&link->Debut(), &link->Fin()})
            none = none && (end->pclGetPointDAttache() || !points.contains(end->nGetIdentifiant()));
    });
    return none;
}

TEST(ShortageInTheDiagramHistory, ElementsComeAndGoWholeOrNotAtAll) {
    const struct {
        const char* what;
        std::function<void(Edited&)> before, run;
    } cases[] = {
        {"group", [](Edited&) {}, [](Edited& e) { GroupeElements(e.diagram); }},
        {"undo a group", [](Edited& e) { GroupeElements(e.diagram); }, [](Edited& e) { e.editor->vbAnnule(); }},
        {"redo a group",
         [](Edited& e) {
             GroupeElements(e.diagram);
             e.editor->vbAnnule();
         },
         [](Edited& e) { e.editor->vbRefait(); }},
        {"ungroup", [](Edited& e) { e.select({5}); }, [](Edited& e) { bDegroupe(e.diagram, nullptr); }},
        {"undo an ungroup",
         [](Edited& e) {
             e.select({5});
             bDegroupe(e.diagram, nullptr);
         },
         [](Edited& e) { e.editor->vbAnnule(); }},
        {"delete", [](Edited&) {}, [](Edited& e) { e.editor->vSupprimeSelection(false); }},
        {"undo a delete", [](Edited& e) { e.editor->vSupprimeSelection(false); },
         [](Edited& e) { e.editor->vbAnnule(); }},
    };
    for (const auto& c : cases) {
        const auto prepared = [&](Edited& e) {
            e.select({0, 5, 6});
            c.before(e);
        };
        size_t shapesAfter;
        {
            Edited e;
            prepared(e);
            c.run(e);
            shapesAfter = shapesIn(e.diagram.Racine());
        }
        for (size_t allowed = 0;; ++allowed) {
            Edited e;
            prepared(e);
            CDiagGroupe& root = e.diagram.Racine();
            const size_t shapes = shapesIn(root), children = root.Enfants().size();
            bool felt;
            {
                const MemoryShortage shortage(allowed);
                try {
                    c.run(e);
                } catch (const std::bad_alloc&) {
                }
                felt = shortage.felt();
            }
            const std::string where = std::string(c.what) + ", " + std::to_string(allowed) + " allocations";
            const size_t now = shapesIn(root);
            EXPECT_TRUE(now == shapes || now == shapesAfter) << where << ": " << now << " shapes";
            EXPECT_TRUE(bParentsAgree(root)) << where;
            EXPECT_TRUE(bEndsHoldTogether(root)) << where;
            EXPECT_TRUE(bEndsHangOnElementsInside(e.diagram)) << where << ": a link hangs on an element gone";
            EXPECT_TRUE(bFreeEndsNameNoPointThere(e.diagram)) << where << ": a link is free of a point that is there";
            if (!felt) {
                EXPECT_NE(root.Enfants().size(), children) << c.what << " changed nothing";
                break;
            }
        }
    }
}

TEST(ShortageInADiagram, AGroupFindsEveryAnchorPointThatItsChildrenHold) {
    for (size_t allowed = 0;; ++allowed) {
        const auto diagram = Cree<CDiagramme>();
        CDiagForme& shape = add(diagram->Racine(), {0, 0, 10, 10});
        const int64_t first = shape.pclAjoutePointDAttache({0, 0}, false).nGetIdentifiant();
        ASSERT_NE(diagram->Racine().pclTrouvePointDAttache(first), nullptr);  // Builds the group's index.
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                shape.pclAjoutePointDAttache({50, 50}, false);
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        for (const auto& point : shape.PointsDAttache()) {
            EXPECT_EQ(diagram->Racine().pclTrouvePointDAttache(point->nGetIdentifiant()), point.get())
                << allowed << " allocations";
        }
        if (!felt) return;
    }
}

/// The links that finish at `point`, in order, with each of them once per end that it has there.
std::vector<const CDiagLien*> linksEndingAt(const CDiagPointDAttache& point) {
    std::vector<const CDiagLien*> links;
    point.PourChaqueLien([&](CDiagLien& link, EBoutLien end) {
        if (end == EBoutLien::Arrivee) links.push_back(&link);
    });
    return links;
}

TEST(ShortageInADiagram, AnEndMovesFromOnePointToAnotherWithoutMemory) {
    // What grouping and its undo rely on to put the links from outside on the new shapes, or back on the old ones,
    // once memory has run out.
    const auto diagram = Cree<CDiagramme>();
    CDiagGroupe& root = diagram->Racine();
    CDiagForme& from = add(root, {0, 0, 10, 10});
    CDiagForme& first = add(root, {100, 0, 10, 10});
    CDiagForme& second = add(root, {200, 0, 10, 10});
    CDiagLien& moved = join(root, from, first);
    const CDiagLien& stays = join(root, from, first);
    CDiagPointDAttache& there = second.pclAjoutePointDAttache({50, 0}, false);
    const CDiagLien& before = join(root, from, second);
    CDiagPointDAttache& left = *moved.Fin().pclGetPointDAttache();
    bool felt;
    {
        const MemoryShortage shortage(0);
        try {
            moved.Fin().SetPointDAttache(&there, EEffetAttache::Aucun);
        } catch (const std::bad_alloc&) {
        }
        felt = shortage.felt();
    }
    ASSERT_FALSE(felt) << "moving an end took memory";
    EXPECT_EQ(moved.Fin().pclGetPointDAttache(), &there);
    EXPECT_EQ(linksEndingAt(left), std::vector<const CDiagLien*>{&stays}) << "the link left its former point";
    const auto atSecond = linksEndingAt(*before.Fin().pclGetPointDAttache());
    EXPECT_EQ(linksEndingAt(there), (std::vector<const CDiagLien*>{&moved}));
    EXPECT_EQ(atSecond, std::vector<const CDiagLien*>{&before}) << "another point of the same shape";
    // Its place in the new list is its own: moving it again, and letting go, leave the others where they are.
    moved.Fin().SetPointDAttache(&left, EEffetAttache::Aucun);
    EXPECT_EQ(linksEndingAt(left), (std::vector<const CDiagLien*>{&stays, &moved}));
    EXPECT_TRUE(linksEndingAt(there).empty());
    moved.Fin().SetPointDAttache(nullptr, EEffetAttache::Aucun);
    EXPECT_EQ(linksEndingAt(left), std::vector<const CDiagLien*>{&stays});
}

TEST(ShortageInADiagram, APointIsAppendedToItsOwnerOrLeftAsItWas) {
    const auto diagram = Cree<CDiagramme>();
    CDiagForme& shape = add(diagram->Racine(), {0, 0, 10, 10});
    CDiagLien& link = add<CDiagLien>(diagram->Racine(), {0, 0, 10, 10});
    Ref<CDiagPointDAttache> anchor;
    Ref<CDiagPointDePassage> passage;
    failEachAllocationInTurn(
        [&] {
            anchor = Cree<CDiagPointDAttache>();
            passage = Cree<CDiagPointDePassage>();
            shape.CreeCollectionPointsDAttache().Ajoute(anchor);
            link.CreeCollectionPointsDePassage().Ajoute(passage);
        },
        [&] {
            if (anchor) {
                const auto& points = shape.PointsDAttache();
                const bool bIn = std::ranges::find(points, anchor) != points.end();
                EXPECT_EQ(anchor->pclGetElement(), bIn ? &shape : nullptr);
            }
            if (passage) {
                const auto points = link.PointsDePassage();
                const bool bIn = std::ranges::find(points, passage) != points.end();
                EXPECT_EQ(passage->pclGetLien(), bIn ? &link : nullptr);
            }
            anchor = nullptr;
            passage = nullptr;
            shape.VidePointsDAttache();
            link.VidePointsDePassage();
        });
}

/// A point that its owner's list has let go moves as a step of its own, or stays where it was with no step.
TEST(ShortageInADiagram, APointTakenOffItsListMovesAsAStepOrNotAtAll) {
    Ref<CEditeurDiagramme> editor;
    Ref<CDiagPointDAttache> anchor;
    Ref<CDiagPointDePassage> passage;
    Ref<CDiagPoint> vertex;
    const CDiagForme* owner = nullptr;
    const CDiagLien* route = nullptr;
    const CDiagPolygone* outline = nullptr;
    const auto fresh = [&] {
        editor = Cree<CEditeurDiagramme>();
        CDiagForme& shape = add(editor->Diagramme().Racine(), {0, 0, 10, 10});
        CDiagLien& link = add<CDiagLien>(editor->Diagramme().Racine(), {0, 0, 10, 10});
        anchor = Cree<CDiagPointDAttache>();
        passage = Cree<CDiagPointDePassage>(nullptr, CPointF{30, 30});
        shape.CreeCollectionPointsDAttache().AjouteAvecAnnulation(anchor);
        anchor->ModifiePositionPourcent({30, 30});
        link.CreeCollectionPointsDePassage().AjouteAvecAnnulation(passage);
        shape.CreeCollectionPointsDAttache().VideAvecAnnulation();
        link.CreeCollectionPointsDePassage().VideAvecAnnulation();
        auto& polygon = add<CDiagPolygone>(editor->Diagramme().Racine(), {0, 0, 10, 10});
        polygon.InsereSommet(0, {30, 30});
        vertex = polygon.Sommets().front();
        polygon.VideSommets();
        owner = &shape;
        route = &link;
        outline = &polygon;
    };
    const auto where = [&] {
        return std::tuple(anchor->GetPositionPourcent(), passage->GetPosition(), vertex->GetPourcent());
    };
    const std::tuple before(CPointF{30, 30}, CPointF{30, 30}, CPointF{30, 30});
    const size_t refused = failEachAllocationInTurn(
        fresh,
        [&] {
            anchor->ModifiePositionPourcent({70, 70});
            passage->bDeplace({70, 70});
            vertex->SetPourcent({70, 70});
        },
        [&](size_t) {
            // Each undo takes back a move that was made, and none that was not: the lists stay empty, where an undo
            // of their emptying would also have put a point back where it stood.
            while (where() != before) ASSERT_TRUE(editor->vbAnnule());
            EXPECT_EQ(editor->Diagramme().Racine().Enfants().size(), 3u);
            EXPECT_TRUE(owner->PointsDAttache().empty());
            EXPECT_TRUE(route->PointsDePassage().empty());
            EXPECT_TRUE(outline->Sommets().empty());
        });
    EXPECT_GT(refused, 0u);
}

/// A redo whose second change cannot play, for its point has joined another diagram, plays the first back: when memory
/// runs out on the way, the history is gone all the same, and no point is in two lists.
TEST(ShortageInADiagram, AStepThatCannotPlayIsPlayedBackOrLeftHoldingTogether) {
    Ref<CEditeurDiagramme> editor, other;
    Ref<CDiagPointDAttache> taken;
    Ref<CDiagForme> removed;
    const CDiagForme* second = nullptr;
    const auto fresh = [&] {
        editor = Cree<CEditeurDiagramme>();
        CDiagGroupe& root = editor->Diagramme().Racine();
        CDiagForme& next = add(root, {20, 0, 10, 10});
        removed = Ref(&add(root, {0, 0, 10, 10}));
        removed->pclAjoutePointDAttache({0, 50}, false);
        taken = Cree<CDiagPointDAttache>();
        {
            const CGardePortee scope(editor->Portee());
            host::Call call;
            root.veSupprime(1, call.frame());
            next.CreeCollectionPointsDAttache().AjouteAvecAnnulation(taken);
        }
        ASSERT_TRUE(editor->vbAnnule());
        other = Cree<CEditeurDiagramme>();
        add(other->Diagramme().Racine(), {0, 0, 10, 10}).CreeCollectionPointsDAttache().AjouteAvecAnnulation(taken);
        second = &next;
    };
    bool answered = false;  ///< The redo ran to its end, and played back what it had played.
    const size_t refused = failEachAllocationInTurn(
        [&] {
            fresh();
            answered = false;
        },
        [&] {
            if (editor->vbRefait()) ADD_FAILURE() << "redone";
            answered = true;
        },
        [&](size_t allowed) {
            EXPECT_FALSE(editor->vbPeutAnnuler() || editor->vbPeutRefaire()) << allowed;
            if (answered) {
                EXPECT_EQ(removed->vpclGetDiagramme(), &editor->Diagramme()) << allowed;
            }
            EXPECT_TRUE(bPointsNameTheirElement(editor->Diagramme().Racine())) << allowed;
            EXPECT_TRUE(bEndsHoldTogether(editor->Diagramme().Racine())) << allowed;
            EXPECT_TRUE(second->PointsDAttache().empty()) << allowed;
            EXPECT_EQ(taken->pclGetElementTenant(), other->Diagramme().Racine().Enfants().front().get()) << allowed;
            other->Diagramme().Racine().VideEnfants();
        });
    EXPECT_GT(refused, 0u);
}

TEST(ShortageInADiagram, AChildIsInItsGroupOrOutOfItWhole) {
    for (size_t allowed = 0;; ++allowed) {
        const auto group = Cree<CDiagGroupe>();
        const Ref<CDiagForme> first(&add(*group, {0, 0, 10, 10})), second(&add(*group, {20, 0, 10, 10}));
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                group->RetireEnfants(std::array{first});
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        const bool bIn = std::ranges::find(group->Enfants(), first) != group->Enfants().end();
        EXPECT_EQ(first->pclGetParent() == group.get(), bIn) << allowed << " allocations";
        EXPECT_EQ(group->Enfants().size(), bIn ? 2u : 1u) << allowed << " allocations";
        if (!felt) return;
    }
}

/// The clones that the language assigns to a group take its children out of the selection with them: an assignment
/// that memory runs out for leaves the children there, and selected.
TEST(ShortageInADiagram, AGroupsSelectedChildStaysSelectedWhileItStays) {
    for (size_t allowed = 0;; ++allowed) {
        Edited e;
        CDiagForme& group = *e.diagram.Racine().Enfants().at(5);
        const Ref<CDiagForme> child = group.vpclCommeGroupe()->Enfants().front();
        const Ref<CDiagForme> model = group.pclCloneElement();
        e.editor->Selection().VideSelection();
        e.editor->Selection().nAjouteElement(*child, EDemandeur::Programme);
        host::Call call;
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                group.vCopieDepuis(*model, call.frame());
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        const bool bStays = child->pclGetParent() == &group;
        EXPECT_EQ(e.editor->Selection().bContient(*child), bStays) << allowed << " allocations";
        if (!felt) {
            EXPECT_FALSE(bStays);
            return;
        }
    }
}

TEST(ShortageInADiagram, ElementsTakenOutComeBackWhole) {
    for (size_t allowed = 0;; ++allowed) {
        const auto editor = Cree<CEditeurDiagramme>();
        CDiagGroupe& root = editor->Diagramme().Racine();
        CDiagForme& from = add(root, {0, 0, 10, 10});
        join(root, from, add(root, {50, 0, 10, 10}));
        CPresenceElements presence(editor->Diagramme(), root.Enfants());
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                presence.Retire();
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        presence.Ajoute();
        EXPECT_EQ(root.Enfants().size(), 3u) << allowed << " allocations";
        if (!felt) return;
    }
}

/// Runs `work` with each allocation in turn refused, after `prepare`, and `check` after each run.
void failEachAllocation(const std::function<void()>& prepare, const std::function<void()>& work,
                        const std::function<void(const std::string&)>& check) {
    failEachAllocationInTurn(prepare, work, [&](size_t allowed) { check(std::to_string(allowed) + " allocations"); });
}

/// The same with each allocation refused alone, as when a large one is refused and the next succeed.
void failEachAllocationAlone(const std::function<void()>& prepare, const std::function<void()>& work,
                             const std::function<void(const std::string&)>& check) {
    failOneAllocationInTurn(prepare, work, [&](size_t allowed) { check("allocation " + std::to_string(allowed)); });
}

TEST(ShortageInADiagram, AnElementThatChangesGroupsIsInOneOrTheOther) {
    Ref<CDiagGroupe> from, to;
    Ref<CDiagForme> shape;
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"appended", [&] { to->AjouteEnfant(shape); }},
        {"put in place of the children", [&] { to->RemplaceEnfants({shape}); }},
    };
    for (const auto& [how, move] : moves) {
        failEachAllocation(
            [&] {
                from = Cree<CDiagGroupe>(), to = Cree<CDiagGroupe>();
                shape = Ref<CDiagForme>(&add(*from, {0, 0, 10, 10}));
            },
            move,
            [&](const std::string& where) {
                const CDiagGroupe* parent = shape->pclGetParent();
                ASSERT_TRUE(parent == from.get() || parent == to.get()) << how << ", " << where;
                EXPECT_TRUE(from->Enfants().size() == (parent == from.get()) && to->Enfants().size() == (parent == to))
                    << how << ", " << where;
            });
    }
}

TEST(ShortageInADiagram, ADiagramReadIntoAnOpenOneIsTheOldOrTheNewWhole) {
    const auto source = Cree<CDiagramme>();
    addEveryKind(*source);
    const Octets stored = source->Octets();
    Ref<CDiagramme> diagram;
    Octets before;
    failEachAllocation(
        [&] {
            diagram = Cree<CDiagramme>();
            add(diagram->Racine(), {5, 5, 10, 10}).pclAjoutePointDAttache({0, 0}, false);
            diagram->Racine().pclAjoutePointDAttache({50, 50}, false);
            before = diagram->Octets();
        },
        [&] {
            CXError error;
            diagram->bChargeDepuisOctets(stored, error);
        },
        [&](const std::string& where) {
            const Octets now = diagram->Octets();
            EXPECT_TRUE(now == before || now == stored) << where;
        });
}

TEST(ShortageInADiagram, AFileLoadedIntoAnOpenDiagramKeepsTheFileOfWhatItHolds) {
    const TemporaryFolder folder;
    const std::u16string old = (folder / "old.zvdiag").u16string(), fresh = (folder / "new.zvdiag").u16string();
    const auto source = Cree<CDiagramme>();
    add(source->Racine(), {5, 5, 10, 10});
    const Octets first = source->Octets();
    ASSERT_TRUE(source->bSauveDiagramme(old, *std::make_unique<CXError>()));
    addEveryKind(*source);
    const Octets second = source->Octets();
    ASSERT_TRUE(source->bSauveDiagramme(fresh, *std::make_unique<CXError>()));

    Ref<CDiagramme> diagram;
    const auto prepare = [&] {
        diagram = Cree<CDiagramme>();
        CXError error;
        ASSERT_TRUE(diagram->bChargeDiagramme(old.c_str(), nullptr, error));
    };
    const auto load = [&] {
        CXError error;
        diagram->bChargeDiagramme(fresh.c_str(), nullptr, error);
    };
    const auto check = [&](const std::string& where) {
        const Octets now = diagram->Octets();
        ASSERT_TRUE(now == first || now == second) << where;
        EXPECT_EQ(std::u16string(diagram->pszGetChemin()), now == second ? fresh : old) << where;
        EXPECT_FALSE(diagram->bLectureSeule()) << where << ": a shortage taken for a file that may not be written";
    };
    failEachAllocation(prepare, load, check);
    // One refused alone lets the next attempt at the file succeed. A picture that no buffer can be had for is read
    // without its bytes, so the new content may differ from the file's.
    failOneAllocationInTurn(prepare, load, [&](size_t allowed) {
        const std::string where = std::to_string(allowed) + " before the one refused";
        EXPECT_EQ(std::u16string(diagram->pszGetChemin()), diagram->Octets() == first ? old : fresh) << where;
        EXPECT_FALSE(diagram->bLectureSeule()) << where << ": a shortage taken for a file that may not be written";
    });
}

TEST(ShortageInADiagram, ASaveThatFailsKeepsTheFileItHadOpen) {
    const TemporaryFolder folder;
    const std::u16string kept = u"/proc/self/exe", target = (folder / "saved.zvdiag").u16string();
    std::optional<Edited> e;
    bool saved = false;
    failEachAllocation(
        [&] {
            e.emplace();
            saved = false;
            // Nobody may write to a running program: the diagram is read-only while it keeps that file.
            ASSERT_TRUE(e->diagram.bOuvreFichier(kept));
            std::filesystem::remove(std::filesystem::path(target));
        },
        [&] {
            CXError error;
            saved = e->diagram.bSauveDiagramme(target, error);
        },
        [&](const std::string& where) {
            // A file that is written is a save, whatever memory does next, and the answer says so.
            const bool written = std::filesystem::exists(std::filesystem::path(target));
            EXPECT_EQ(saved, written) << where;
            EXPECT_EQ(e->editor->vbEstModifie(), !written) << where;
            if (!written) {
                EXPECT_TRUE(e->diagram.bLectureSeule()) << where << ": unsaved, and no longer read-only";
                EXPECT_EQ(std::u16string(e->diagram.pszGetChemin()), kept) << where;
            } else {
                EXPECT_FALSE(e->diagram.bLectureSeule()) << where << ": saved, and still on the old file";
                EXPECT_EQ(std::u16string(e->diagram.pszGetChemin()), target) << where << ": saved under another name";
            }
        });
}

TEST(ShortageInADiagram, BytesLoadedIntoAnEditorKeepTheFileOfWhatItHolds) {
    const TemporaryFolder folder;
    const std::u16string old = (folder / "old.zvdiag").u16string(), fresh = (folder / "new.zvdiag").u16string();
    const auto source = Cree<CDiagramme>();
    add(source->Racine(), {5, 5, 10, 10});
    const Octets first = source->Octets();
    ASSERT_TRUE(source->bSauveDiagramme(old, *std::make_unique<CXError>()));
    addEveryKind(*source);
    const Octets second = source->Octets();

    Ref<CEditeurDiagramme> editor;
    failEachAllocation(
        [&] {
            editor = Cree<CEditeurDiagramme>();
            CXError error;
            ASSERT_TRUE(editor->vbChargeFichier(old.c_str(), nullptr, error));
        },
        [&] { editor->vChargeDepuisOctets(second, fresh); },
        [&](const std::string& where) {
            const CDiagramme& diagram = editor->Diagramme();
            const Octets now = diagram.Octets();
            ASSERT_TRUE(now == first || now == second) << where;
            EXPECT_EQ(std::u16string(diagram.pszGetChemin()), now == second ? fresh : old) << where;
        });
}

// The file held is read-only, as a running program is even to the superuser, and the new one is not: the diagram tells
// which one it holds. A shortage in opening the new one is no file that cannot be opened, nor one to hold read-only.
TEST(ShortageInADiagram, AFileOpenedOrLoadedLeavesTheOneHeldUntilTheNewIsOpen) {
    const TemporaryFolder folder;
    const std::u16string held = u"/proc/self/exe", fresh = (folder / "new.zvdiag").u16string();
    ASSERT_TRUE(Cree<CDiagramme>()->bSauveDiagramme(fresh, *std::make_unique<CXError>()));
    const std::pair<const char*, std::function<void(CDiagramme&)>> operations[] = {
        {"open", [&](CDiagramme& diagram) { diagram.bOuvreFichier(fresh); }},
        {"load",
         [&](CDiagramme& diagram) { diagram.bChargeDiagramme(fresh.c_str(), nullptr, *std::make_unique<CXError>()); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        Ref<CDiagramme> diagram;
        for (const auto failing : {failEachAllocation, failEachAllocationAlone})
            failing(
                [&] {
                    diagram = Cree<CDiagramme>();
                    ASSERT_TRUE(diagram->bOuvreFichier(held));
                    ASSERT_TRUE(diagram->bLectureSeule());
                },
                [&] { operation(*diagram); },
                [&](const std::string& where) {
                    const std::u16string path = diagram->pszGetChemin();
                    ASSERT_TRUE(path == held || path == fresh) << where;
                    EXPECT_EQ(diagram->bLectureSeule(), path == held) << where;
                });
    }
}

TEST(ShortageInADiagram, AnEditedDiagramCopiedOrClearedIsTheOldWithItsHistoryOrTheNewWithout) {
    const TemporaryFolder folder;
    const std::u16string writable = (folder / "any").u16string();
    const auto source = Cree<CDiagramme>();
    addEveryKind(*source);
    source->SetGrille(25);
    source->SetCouleurFondDiagramme(0xFF);
    const std::pair<const char*, std::function<void(CDiagramme&)>> changes[] = {
        {"copied", [&](CDiagramme& diagram) { diagram.CopieDepuis(*source); }},
        {"cleared", [](CDiagramme& diagram) { diagram.Vide(); }},
    };
    for (const auto& [what, change] : changes) {
        Octets changed;
        {
            Edited done;
            done.diagram.SetCouleurFondDiagramme(0xFF00);
            change(done.diagram);
            changed = done.diagram.Octets();
        }
        std::optional<Edited> e;
        failEachAllocation(
            [&] {
                e.emplace();
                e->diagram.SetCouleurFondDiagramme(0xFF00);
                // Nobody may write to a running program: the diagram is read-only while it keeps that file.
                ASSERT_TRUE(e->diagram.bOuvreFichier(u"/proc/self/exe"));
            },
            [&] { change(e->diagram); },
            [&](const std::string& where) {
                const bool bChanged = e->diagram.Octets() == changed;
                EXPECT_EQ(e->diagram.bLectureSeule(), !bChanged)
                    << what << ", " << where
                    << (bChanged ? ": the new diagram keeps the old one's file" : ": the old diagram lost its file");
                // A file that may be written lets the steps be undone.
                ASSERT_TRUE(e->diagram.bOuvreFichier(writable));
                if (bChanged) {
                    EXPECT_FALSE(e->bHasHistory()) << what << ", " << where << ": steps of a diagram that is gone";
                    return;
                }
                ASSERT_TRUE(e->bHasHistory()) << what << ", " << where << ": neither the old diagram nor the new";
                while (e->editor->vbAnnule()) {
                }
                EXPECT_TRUE(e->diagram.Octets() == e->first) << what << ", " << where << ": undoing everything";
            });
    }
}

TEST(ShortageInADiagram, AnAssignedPolygonHoldsItsVerticesOrTheNewOnes) {
    const auto source = Cree<CDiagPolygone>();
    source->SetSommets(std::array<CPointF, 5>{{{0, 0}, {100, 0}, {100, 100}, {50, 50}, {0, 100}}});
    Ref<CDiagPolygone> target;
    failEachAllocation(
        [&] {
            (target = Cree<CDiagPolygone>())->SetSommets(std::array<CPointF, 2>{{{0, 0}, {9, 9}}});
        },
        [&] { target->CopieParSerialisation(*source); },
        [&](const std::string& where) {
            const auto& vertices = target->Sommets();
            EXPECT_TRUE(vertices.size() == 2 || vertices.size() == 5) << where;
            EXPECT_TRUE(std::ranges::all_of(vertices, [](const auto& vertex) { return vertex != nullptr; }))
                << where << ": a vertex is missing";
        });
}

TEST(ShortageInADiagram, AnAssignedLinkHoldsItsEndsAndPassagePointsOrTheNewOnes) {
    const auto source = Cree<CDiagLien>();
    const std::vector<CPointF> theirs{{10, 10}, {20, 30}, {40, 50}};
    source->CreeCollectionPointsDePassage().Remplace(theirs);
    source->Fin().SetPosition({60, 60});
    Ref<CDiagLien> target;
    const std::vector<CPointF> own{{70, 80}};
    const CPointF ownEnd{90, 90};
    failEachAllocation(
        [&] {
            (target = Cree<CDiagLien>())->CreeCollectionPointsDePassage().Remplace(own);
            target->Fin().SetPosition(ownEnd);
        },
        [&] { target->CopieDepuis(*source); },
        [&](const std::string& where) {
            const CTableauPointF held = target->PositionsDePassage();
            const CPointF end = target->Fin().GetPosition();
            EXPECT_TRUE((std::ranges::equal(held, own) && end == ownEnd) ||
                        (std::ranges::equal(held, theirs) && end == source->Fin().GetPosition()))
                << where;
            for (const auto& point : target->PointsDePassage()) EXPECT_EQ(point->pclGetLien(), target.get()) << where;
        });
}

TEST(ShortageInADiagram, AnEndNamesAnAnchorPointOnlyWhenItHoldsIt) {
    Ref<CEditeurDiagramme> editor;
    CDiagLien* link = nullptr;
    CDiagPointDAttache* anchor = nullptr;
    // The end has been detached as an undo step.
    const auto prepare = [&] {
        editor = Cree<CEditeurDiagramme>();
        CDiagGroupeRacine& root = editor->Diagramme().Racine();
        link = &join(root, add(root, {0, 0, 100, 100}), add(root, {300, 0, 100, 100}));
        anchor = link->Fin().pclGetPointDAttache();
        link->Fin().ModifieAvecAnnulation(
            [](CDiagExtremite& end) { end.SetPointDAttache(nullptr, EEffetAttache::PrendIdentifiant); });
    };
    const struct {
        const char* how;
        std::function<void()> attach;
    } cases[] = {
        {"dropped on it",
         [&] {
             link->Fin().SetPositionEtAttache({{300, 50}, anchor->nGetIdentifiant()});
         }},
        {"put back by an undo", [&] { editor->vbAnnule(); }},
    };
    for (const auto& c : cases) {
        failEachAllocation(prepare, c.attach, [&](const std::string& where) {
            const CDiagExtremite& end = link->Fin();
            const bool bHeld = end.pclGetPointDAttache() == anchor;
            EXPECT_EQ(end.nGetIdentifiant() == anchor->nGetIdentifiant(), bHeld) << c.how << ", " << where;
        });
    }
}

TEST(ShortageInADiagram, AnAssignedPolygonInAGroupBearsNoneOfItsSourcesAnchorIdentifiers) {
    // The group keeps an index of its children's anchor points, which memory may run short for while the points
    // arrive: none of them may bear the identifier of a point of the source, whose links it would take from a file.
    Ref<CDiagramme> diagram;
    CDiagPolygone *source = nullptr, *target = nullptr;
    std::set<int64_t> sourceIds;
    failEachAllocation(
        [&] {
            diagram = Cree<CDiagramme>();
            CDiagGroupeRacine& root = diagram->Racine();
            source = &add<CDiagPolygone>(root, {0, 0, 100, 100});
            target = &add<CDiagPolygone>(root, {200, 0, 100, 100});
            sourceIds.clear();
            for (const CPointF at : {CPointF{0, 0}, {100, 100}})
                sourceIds.insert(source->pclAjoutePointDAttache(at, false).nGetIdentifiant());
            ASSERT_NE(root.pclTrouvePointDAttache(*sourceIds.begin()), nullptr);
        },
        [&] {
            host::Call call;
            target->vCopieDepuis(*source, call.frame());
        },
        [&](const std::string& where) {
            for (const auto& point : target->PointsDAttache())
                EXPECT_FALSE(sourceIds.contains(point->nGetIdentifiant())) << where;
        });
}

TEST(ShortageInADiagram, AnAssignedGroupKeepsItsChildrenOrTakesAllTheClones) {
    const auto diagram = Cree<CDiagramme>();
    addEveryKind(*diagram);
    const CDiagGroupe& source = *diagram->Racine().Enfants().at(5)->vpclCommeGroupe();
    Ref<CDiagGroupe> target;
    std::vector<Ref<CDiagForme>> before;
    failEachAllocation(
        [&] {
            target = Cree<CDiagGroupe>();
            add(*target, {0, 0, 10, 10});
            before = target->Enfants();
        },
        [&] { target->CopieDepuis(source); },
        [&](const std::string& where) {
            const auto& children = target->Enfants();
            EXPECT_TRUE(children == before || children.size() == source.Enfants().size()) << where;
            for (const auto& child : children) EXPECT_EQ(child->pclGetParent(), target.get()) << where;
            // The clones' link hangs on the clones' points, and is routed to them, as after a copy that had memory.
            for (const auto& child : children) {
                const CDiagLien* link = child->vpclCommeLien();
                if (!link) continue;
                for (const CDiagExtremite* end : {&link->Debut(), &link->Fin()}) {
                    const CDiagPointDAttache* point = end->pclGetPointDAttache();
                    ASSERT_TRUE(end->bEstAttachee() && point->pclGetElement()) << where << ": a free end";
                    EXPECT_EQ(point->pclGetElement()->pclGetParent(), target.get()) << where;
                    EXPECT_EQ(end->GetPosition(), end->GetPositionAncrage()) << where << ": an end off its point";
                }
            }
        });
}

/// An element of no editor that copies another's fields when memory runs out holds its own record or the one that the
/// copy gives it, never some fields of each: for a group, its children go with its own fields.
TEST(ShortageInADiagram, ACopiedElementHoldsItsOwnFieldsOrAllOfItsSources) {
    const auto diagram = Cree<CDiagramme>();
    addEveryKind(*diagram);
    const auto& elements = diagram->Racine().Enfants();
    const auto dress = [](CDiagForme& element, std::u16string_view words) {
        element.sTexteLibre1 = std::u16string(words) + u" kept for the host in its first free text";
        element.sTexteLibre3 = std::u16string(words) + u" kept for the host in its third free text";
        element.Texte().SetTexteBrut(std::u16string(words) + u" written in the element", {});
    };
    host::Call call;
    for (const size_t position : {0, 2, 3, 4, 5, 6}) {
        CDiagForme& source = *elements.at(position);
        dress(source, u"the source's words");
        Ref<CDiagForme> target;
        const auto fresh = [&] {
            target = pclCreeElementParType(source.vnGetType());
            if (CDiagGroupe* group = target->vpclCommeGroupe()) add(*group, {0, 0, 10, 10});
            dress(*target, u"the target's own words");
        };
        const auto copy = [&] {
            if (CDiagGroupe* group = target->vpclCommeGroupe())
                group->CopieDepuis(*source.vpclCommeGroupe());
            else if (CDiagLien* link = target->vpclCommeLien())
                link->CopieDepuis(*source.vpclCommeLien());
            else  // The language's copy: a polygon, a path or a picture takes its own fields too.
                target->vCopieDepuis(source, call.frame());
        };
        fresh();
        const Octets before = recordOf(*target);
        copy();
        const Octets after = recordOf(*target);
        ASSERT_NE(before, after);
        failEachAllocation(fresh, copy, [&](const std::string& where) {
            const Octets now = recordOf(*target);
            EXPECT_TRUE(now == before || now == after) << "kind " << int(source.vnGetType()) << ", " << where;
        });
    }
}

/// A polygon of a diagram whose group indexes its children's anchor points takes every anchor point of the polygon
/// that it copies, or none, when memory runs out for the index.
TEST(ShortageInADiagram, ACopiedPolygonInAGroupTakesAllTheAnchorPointsOrNone) {
    host::Call call;
    const auto source = Cree<CDiagPolygone>();
    source->SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    source->AffichePointsDAttache();
    Ref<CDiagramme> diagram;
    CDiagForme* target = nullptr;
    const auto fresh = [&] {
        diagram = Cree<CDiagramme>();
        target = &add<CDiagPolygone>(diagram->Racine(), {0, 0, 50, 50});
        target->pclAjoutePointDAttache({50, 50}, false);
        // A look-up makes the index that the new points go into.
        diagram->Racine().pclTrouvePointDAttache(target->PointsDAttache()[0]->nGetIdentifiant());
    };
    const auto copy = [&] { target->vCopieDepuis(*source, call.frame()); };
    fresh();
    const size_t before = target->PointsDAttache().size();
    copy();
    const size_t after = target->PointsDAttache().size();
    ASSERT_GT(after, before + 1);
    failEachAllocation(fresh, copy, [&](const std::string& where) {
        const size_t now = target->PointsDAttache().size();
        EXPECT_TRUE(now == before || now == after) << now << " points, " << where;
        for (const auto& point : target->PointsDAttache()) ASSERT_NE(point.get(), nullptr) << where;
    });
}

/// A group of no editor that the language gives a child beyond its box, by insertion or appending, grows, moves its
/// children and takes the child whole, or stays as it was, when memory runs out.
TEST(ShortageInADiagram, AGroupGrowsForANewChildAndTakesItOrStaysAsItWas) {
    host::Call call;
    const auto model = Cree<CDiagGroupe>();
    model->SetRectangle({0, 0, 100, 100});
    join(*model, add(*model, {10, 10, 20, 20}), add(*model, {50, 10, 20, 20}));
    add(*model, {10, 60, 20, 20});  // Four children fill the room that a list of them has.
    const auto shape = Cree<CDiagRectangle>();
    shape->SetRectangle({-50, -40, 30, 20});
    Ref<CDiagGroupe> group;
    const std::pair<const char*, std::function<void()>> additions[] = {
        {"inserted", [&] { group->veInsere(0, *shape, call.frame()); }},
        {"appended",
         [&] {
             uint32_t position = 0;
             group->veAjoute(*shape->pclCloneElement(), position, call.frame());
         }},
    };
    for (const auto& [how, addition] : additions) {
        // A clone keeps the identifiers of the anchor points, so that every run starts from the same bytes.
        const auto fresh = [&] { group = Ref<CDiagGroupe>(model->pclCloneElement()->vpclCommeGroupe()); };
        fresh();
        const Octets before = recordOf(*group);
        addition();
        const Octets after = recordOf(*group);
        ASSERT_NE(before, after);
        failEachAllocation(fresh, addition, [&](const std::string& where) {
            const Octets now = recordOf(*group);
            EXPECT_TRUE(now == before || now == after) << how << ", " << where;
        });
    }
}

/// A group of no editor resized when memory runs out scales all its children with its box, or keeps both.
TEST(ShortageInADiagram, AResizedGroupScalesItsChildrenWithItOrKeepsItsBox) {
    const auto model = Cree<CDiagGroupe>();
    model->SetRectangle({0, 0, 100, 100});
    join(*model, add(*model, {10, 10, 20, 20}), add<CDiagOvale>(*model, {50, 10, 20, 20}));
    Ref<CDiagGroupe> group;
    const auto fresh = [&] { group = Ref<CDiagGroupe>(model->pclCloneElement()->vpclCommeGroupe()); };
    const auto resize = [&] { group->SetRectangle({0, 0, 200, 150}); };
    fresh();
    const Octets before = recordOf(*group);
    resize();
    const Octets after = recordOf(*group);
    ASSERT_NE(before, after);
    failEachAllocation(fresh, resize, [&](const std::string& where) {
        const Octets now = recordOf(*group);
        EXPECT_TRUE(now == before || now == after) << where;
    });
}

/// A link on the centre of a polygon or of a group cuts its outline, which takes memory: when it runs out as the group
/// around them is resized, the link may keep its old path, but every shape still scales with the group's box.
TEST(ShortageInADiagram, AResizedGroupWhoseLinksFindNoMemoryStillScalesEveryShape) {
    const auto model = Cree<CDiagGroupe>();
    model->SetRectangle({0, 0, 100, 100});
    auto& polygon = add<CDiagPolygone>(*model, {10, 50, 20, 20});
    polygon.SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {50, 100}}});
    auto& inner = add<CDiagGroupe>(*model, {50, 50, 40, 40});
    add(inner, {0, 0, 20, 20});
    auto& tail = add(*model, {80, 10, 10, 10});
    for (CDiagForme* end : {static_cast<CDiagForme*>(&polygon), static_cast<CDiagForme*>(&inner)}) {
        CDiagLien& link = add<CDiagLien>(*model, {0, 0, 100, 100});
        link.Debut().SetPointDAttache(&tail.pclAjoutePointDAttache({0, 50}, false), EEffetAttache::PrendIdentifiant);
        CDiagPointDAttache& centre = end->pclAjoutePointDAttache(CDiagPointDAttache::kCentre, false);
        centre.SetCentre(true);
        link.Fin().SetPointDAttache(&centre, EEffetAttache::PrendIdentifiant);
    }
    add(*model, {10, 10, 20, 20});
    Ref<CDiagGroupe> group;
    const auto fresh = [&] { group = Ref<CDiagGroupe>(model->pclCloneElement()->vpclCommeGroupe()); };
    const auto resize = [&] { group->SetRectangle({0, 0, 200, 150}); };
    const auto shapeBoxes = [&] {
        std::vector<CRectF> boxes{group->BoiteStockee()};
        group->PourChaqueElement([&](CDiagForme& element) {
            if (!element.bEstLien()) boxes.push_back(element.vGetRectangle());
        });
        return boxes;
    };
    fresh();
    const std::vector<CRectF> before = shapeBoxes();
    resize();
    const std::vector<CRectF> after = shapeBoxes();
    ASSERT_NE(before, after);
    failEachAllocation(fresh, resize, [&](const std::string& where) {
        const std::vector<CRectF> now = shapeBoxes();
        EXPECT_TRUE(now == before || now == after) << where;
    });
}

TEST(ShortageInADiagram, ALibraryKeepsItsModelsOrTakesAllTheNewOnes) {
    const auto models = Cree<CDiagramme>();
    addEveryKind(*models);
    const size_t count = models->Racine().Enfants().size();
    Ref<CDiagBibliotheque> library;
    failEachAllocation(
        [&] {
            const auto first = Cree<CDiagramme>();
            add(first->Racine(), {0, 0, 10, 10});
            (library = Cree<CDiagBibliotheque>())->PrendModeles(*first);
        },
        [&] { library->PrendModeles(*models); },
        [&](const std::string& where) {
            const CDiagGroupe& content = library->Contenu();
            EXPECT_TRUE(content.Enfants().size() == 1 || content.Enfants().size() == count) << where;
            for (const auto& model : content.Enfants()) EXPECT_EQ(model->pclGetParent(), &content) << where;
        });
}

TEST(ShortageInADiagram, AnAssignedLibraryKeepsItsNameAndModelsOrTakesBoth) {
    const auto source = Cree<CDiagBibliotheque>();
    source->SetNom(u"a name too long to be kept within the text itself");
    for (int i = 0; i < 3; ++i) add(source->Contenu(), {0, 0, 10, 10});
    Ref<CDiagBibliotheque> target;
    failEachAllocation(
        [&] {
            target = Cree<CDiagBibliotheque>();
            target->SetNom(u"old");
            add(target->Contenu(), {0, 0, 10, 10});
        },
        [&] { target->CopieDepuis(*source); },
        [&](const std::string& where) {
            const bool bOld = target->sGetNom() == u"old";
            EXPECT_TRUE(bOld || target->sGetNom() == source->sGetNom()) << where;
            EXPECT_EQ(target->Contenu().Enfants().size(), bOld ? 1u : 3u) << where;
        });
}

TEST(ShortageInADiagram, AnAssignedLibraryCollectionKeepsItsLibrariesOrTakesAllOfItsSources) {
    const auto source = Cree<CDiagCollectionBibliotheque>();
    for (int i = 0; i < 2; ++i) source->AjouteBibliotheque(Cree<CDiagBibliotheque>());
    Ref<CDiagCollectionBibliotheque> target;
    host::Call call;
    failEachAllocation(
        [&] {
            // Three, so that the first library appended fits and the second has the list grow.
            target = Cree<CDiagCollectionBibliotheque>();
            for (int i = 0; i < 3; ++i) target->AjouteBibliotheque(Cree<CDiagBibliotheque>());
        },
        [&] { target->vCopieDepuis(*source, call.frame()); },
        [&](const std::string& where) {
            const size_t count = target->Bibliotheques().size();
            EXPECT_TRUE(count == 3 || count == 5) << where << ": " << count << " libraries";
        });
}

/// An element whose text is edited in place, after a step that does not hold its text.
struct EditedInPlace {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    RecordingDiagramHost host{editor};
    CDiagForme& element = add(editor->Diagramme().Racine(), {100, 100, 200, 100});
    Octets first;

    EditedInPlace() {
        // The host's notes need no memory of the runs': a real host cannot throw back into the editor.
        host.log.reserve(64);
        element.Texte().SetTexteBrut(u"Old", {20, 10});
        first = editor->Diagramme().Octets();
        editor->Selection().nAjouteElement(element, EDemandeur::Programme);
        editor->vDeplaceSelection(10, 5);
    }
    void start() { editor->vEditeTexteSelection(*host.measurer); }
    bool bOpen() const { return host.plainEditor && host.plainEditor->isOpen; }
    bool bTextDrawn() const {
        RecordingPainter painter;
        editor->vDessine(painter);
        return !painter.all("text").empty();
    }
    /// Whether undoing everything gives the text back, when there is a history left.
    void checkHistory(const std::string& where) {
        if (!editor->vbPeutAnnuler()) return;
        while (editor->vbAnnule()) {
        }
        EXPECT_EQ(editor->Diagramme().Octets(), first) << where << ": undoing everything";
    }
};

TEST(ShortageInADiagram, InPlaceEditingOpensAndEndsWhole) {
    constexpr uint32_t kEscape = 27;
    std::optional<EditedInPlace> e;
    failEachAllocation([&] { e.emplace(); }, [&] { e->start(); },
                       [&](const std::string& where) {
                           if (e->bOpen()) return;
                           EXPECT_TRUE(e->bTextDrawn()) << where;
                           EXPECT_FALSE(e->editor->EditionTexte().bEditeurBrutOuvert()) << where;
                           e->host.plainEditor = nullptr;
                           e->start();
                           EXPECT_TRUE(e->bOpen()) << where << ": a second start";
                       });
    failEachAllocation(
        [&] {
            e.emplace();
            e->start();
            e->host.plainEditor->type(u"New");
        },
        [&] { e->host.plainEditor->press(kEscape); },
        [&](const std::string& where) {
            if (e->bOpen()) e->host.plainEditor->press(kEscape);
            EXPECT_FALSE(e->bOpen()) << where;
            e->checkHistory(where);
        });
    failEachAllocation(
        [&] {
            e.emplace();
            e->start();
            e->host.plainEditor->type(u"New");
        },
        [&] { e->element.Texte().SetCouleur(0xFF); },
        [&](const std::string& where) {
            if (e->bOpen()) e->host.plainEditor->press(kEscape);
            e->checkHistory(where);
        });
    // Typed back to what it was, the text takes back its measure too, or stays in the editor.
    failEachAllocation(
        [&] {
            e.emplace();
            e->start();
            e->host.plainEditor->type(u"Much longer");
            e->host.plainEditor->type(u"Old");
        },
        [&] { e->host.plainEditor->press(kEscape); },
        [&](const std::string& where) {
            if (e->bOpen()) e->host.plainEditor->press(kEscape);
            EXPECT_FALSE(e->bOpen()) << where;
            e->checkHistory(where);
        });
}

}  // namespace
}  // namespace zo::test
