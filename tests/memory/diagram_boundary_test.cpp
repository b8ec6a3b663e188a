// tests/memory/diagram_boundary_test.cpp: memory that runs out in an operation of a diagram editor or a diagram that
// the host got from its factory reaches the host as the operation's error, or as false or nothing, and never as an
// exception; the diagram is then as it was or as the operation leaves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "abi/compiled_libraries.h"
#include "diagram/drawing/rendering.h"
#include "diagram/editor/factory.h"
#include "diagram/editor/guarded_editor.h"
#include "diagram/model/library.h"
#include "diagram/model/library_collection.h"
#include "host/controls/diagram_clipboard.h"
#include "host/vm/machine.h"
#include "host/vm/types.h"
#include "module/components.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "runtime/streams/memory_stream.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/memory/host_shortages.h"
#include "tests/memory/shares.h"
#include "tests/support/recording_diagram_host.h"
#include "tests/support/recording_painter.h"
#include "tests/support/replaced_component.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

Ref<IFabriqueEditeurDiagramme> factory() {
    return Cree<CFabriqueEditeurDiagramme>();
}

/// The elements of a diagram and their boxes. What is selected is left out: choosing several elements asks the host of
/// each, and a shortage part of the way leaves those that it has accepted.
std::string elementsOf(const CDiagramme& diagram) {
    std::ostringstream out;
    for (const auto& element : diagram.Racine().Enfants()) {
        const CRectF box = element->vGetRectangle();
        out << box.x << ',' << box.y << ',' << box.largeur << ',' << box.hauteur << '@' << element->vdGetRotation();
        if (const auto* link = dynamic_cast<const CDiagLien*>(element.get()))
            out << '~' << link->PositionsDePassage().size();
        out << ' ';
    }
    return out.str();
}

/// Runs `operation`, which answers whether it did what it does, with each allocation failing in turn after `prepare`:
/// no exception reaches the host; what it sees (`state`) is as it was or as the operation leaves it; and where the
/// operation did not happen, where it would have shown, it answered a failure, its error says so, or the host is told.
/// A change of several elements that fails part of the way has no step to undo it by (see the diagram's history):
/// then `partial` must hold, which says that the diagram holds together, and what `state` shows after its first `|`
/// must be whole. What the view shows, what is selected and
/// what the host's own objects keep are left out: the host is told, and they follow the next gesture.
void expectWholeAndNoException(const char* what, const std::function<bool()>& operation,
                               const std::function<void()>& prepare, const std::function<std::string()>& state,
                               const std::function<bool()>& partial, const CXError& error) {
    withHostWitness(what, operation, prepare, state, [&](HostWitness& seen) {
        host::TypeService& types = seen.types;
        const std::string &before = seen.before, &after = seen.after;
        bool failed = false;
        return failEachHostCallInTurn(
            prepare, [&] { failed = !operation(); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ": an exception reached the host " << allowed;
                const std::string now = state();
                const bool told = types.takeReportedCode() == static_cast<uint32_t>(EErreur::MemoireInsuffisante) ||
                                  error.eGetCode() == EErreur::MemoireInsuffisante;
                // What follows the diagram's elements is whole in any case.
                const auto rest = [](const std::string& seen) { return seen.substr(seen.find('|')); };
                const bool restWhole = rest(now) == rest(before) || rest(now) == rest(after);
                EXPECT_TRUE(now == before || now == after || (told && restWhole && partial()))
                    << what << ' ' << allowed << ": " << now << "\n before " << before << "\n after  " << after;
                if (now == before && before != after) {
                    EXPECT_TRUE(failed || told) << what << ' ' << allowed << ": a silent failure";
                }
            });
    });
}

/// Takes over a drag that leaves the view, and does nothing with it.
struct Outside final : IRappelGlisserExterieur {
    void vGlisse(CXPoint, std::span<const uint32_t>) override {}
};

/// The editor's operations are many, and each is run with every allocation failing in turn: they run in shares.
class DiagramEditorBoundary : public ShareOfRows {};

TEST_P(DiagramEditorBoundary, MemoryThatRunsOutInAnOperationReachesTheHostAsAnError) {
    // The host holds only what the factory hands it.
    Ref<IEditeurDiagramme> editor;
    CEditeurDiagramme* own = nullptr;
    std::unique_ptr<RecordingDiagramHost> control;
    host::DiagramClipboard clipboard;
    CXError error;
    Ref<CFluxMemoire> stream, written;
    const auto state = [&] {
        std::ostringstream out;
        out << elementsOf(own->Diagramme()) << "| zoom " << editor->vdGetZoom() << " stream "
            << (stream ? stream->nGetTaille() : 0) << " written " << (written ? written->nGetTaille() : 0) << '@'
            << (written ? written->nPosition() : 0) << " libraries " << own->Bibliotheques().Bibliotheques().size();
        return out.str();
    };
    std::vector<uint8_t> stored, withSelection;
    {
        const auto sample = Cree<CEditeurDiagramme>();
        addEveryKind(sample->Diagramme());
        sample->vSelectionneTout();
        stored = sample->Diagramme().Octets();
        CFluxMemoire out;
        sample->vbEcritAvecSelection(out, true);
        withSelection.assign(out.GetOctets().begin(), out.GetOctets().end());
    }
    const auto partial = [&] {
        CXError readBack;
        return Cree<CDiagramme>()->bChargeDepuisOctets(own->Diagramme().Octets(), readBack);
    };
    const auto painter = Cree<RecordingPainter>();
    const TemporaryFolder folder;
    const std::u16string loadedPath = (folder / "loaded.zvdiag").u16string();
    const auto at = [&](double x, double y) { return own->Vue().PointDiagrammeVersEcran({x, y}); };
    const auto atShape = [&](size_t i) {
        const CRectF box = own->Diagramme().Racine().Enfants().at(i)->vGetRectangle();
        return at(box.x + box.largeur / 2, box.y + box.hauteur / 2);
    };
    const auto another = Cree<CDiagramme>();
    add(another->Racine(), {20, 30, 40, 50});
    const CXBuffer picture = pngOf({24, 16}, kRed);
    {
        std::ofstream file(std::filesystem::path(loadedPath), std::ios::binary);
        file.write(reinterpret_cast<const char*>(stored.data()), std::ssize(stored));
    }
    const auto smallLibrary = [] {
        const auto library = Cree<CDiagBibliotheque>();
        add(library->Contenu(), {0, 0, 40, 20}).pclAjoutePointDAttache({0, 50}, false);
        return library;
    };
    // The last link, with passage points, alone in the selection; answers where the second one lies on the screen.
    const auto withPassagePoints = [&] {
        auto& link = dynamic_cast<CDiagLien&>(*own->Diagramme().Racine().Enfants().back());
        link.CreeCollectionPointsDePassage().Remplace(std::array<CPointF, 3>{{{300, 20}, {350, 20}, {350, 90}}});
        link.RecalculeLien();
        own->Selection().SelectionneSeul(link, EDemandeur::Programme);
        return at(350, 20);
    };
    // Each answers whether it succeeded; those that take an error are told why they did not.
    const struct {
        const char* what;
        std::function<bool()> operation;
        std::function<void()> prepare;
    } operations[] = {
        {"paint", [&] { return editor->vDessine(*painter), true; }},
        {"hover", [&] { return editor->vDefinitCurseur(atShape(2)), true; }},
        {"press", [&] { return editor->BoutonEnfonce({atShape(2)}), true; }},
        {"zoom with the wheel",
         [&] {
             return editor->vMolette({{100, 100}, true, false, 2}), true;
         }},
        {"zoom about a point",
         [&] {
             return editor->vZoomAutourPoint(180, {50, 50}), true;
         }},
        {"zoom to fit", [&] { return editor->vZoomAjuste(), true; }},
        {"select all", [&] { return editor->vSelectionneTout(), true; }},
        {"delete", [&] { return editor->vSupprimeSelection(true), true; }},
        {"move", [&] { return editor->vDeplaceSelection(15, -5), true; }},
        {"resize", [&] { return editor->vRedimensionneSelection(10, 20), true; }},
        {"duplicate", [&] { return editor->vDupliqueSelection(), true; }},
        {"duplicate and link", [&] { return editor->vDupliqueEtRelie(1, 0), true; },
         [&] { own->SetModeleLien(*Cree<CDiagLien>()); }},
        {"undo", [&] { return editor->vbAnnule(); }},
        {"redo", [&] { return editor->vbRefait(); }, [&] { editor->vbAnnule(); }},
        {"copy", [&] { return editor->vbCopie(clipboard); }},
        {"cut", [&] { return editor->vbCoupe(clipboard); }},
        {"paste", [&] { return editor->vColle(clipboard), true; }, [&] { editor->vbCopie(clipboard); }},
        {"paste at a point",
         [&] {
             return editor->vColleAuPoint(clipboard, {200, 200}), true;
         },
         [&] { editor->vbCopie(clipboard); }},
        {"context menu", [&] { return editor->vMenuContextuel(atShape(2)), true; }},
        // After what the caller has written already, which the next write must follow.
        {"write with the selection", [&] { return editor->vbEcritAvecSelection(*written, false); },
         [&] { written = Cree<CFluxMemoire>(), written->EcritEntier(7); }},
        {"read with the selection", [&] { return editor->vbLitAvecSelection(*stream, true); },
         [&] { stream = Cree<CFluxMemoire>(withSelection); }},
        {"read a diagram", [&] { return editor->vbLitDiagramme(*stream, error); },
         [&] { editor->vNouveauDiagramme(), stream = Cree<CFluxMemoire>(stored); }},
        {"new diagram", [&] { return editor->vNouveauDiagramme(), true; }},
        {"load from bytes", [&] { return editor->vChargeDepuisOctets(stored, loadedPath), true; },
         [&] { editor->vNouveauDiagramme(); }},
        {"load a file",
         [&] {
             CXError loadError;
             return editor->vbChargeFichier(loadedPath.c_str(), nullptr, loadError);
         },
         [&] { editor->vNouveauDiagramme(); }},
        {"load from another diagram", [&] { return editor->vbChargeDepuisDiagramme(*another, nullptr); }},
        {"double click", [&] { return editor->vDoubleClic(atShape(1)), true; }},
        {"a picture",
         [&] {
             return editor->vInsereImage(picture, {50, 60}), true;
         }},
        {"load the built-in libraries", [&] { return editor->ChargeBibliothequesIntegrees(&host::machine()), true; }},
        {"save the libraries",
         [&] {
             std::vector<CFluxMemoire> saved;
             return editor->vbSauveBibliotheques(saved);
         },
         [&] { own->Bibliotheques().AjouteBibliotheque(smallLibrary()); }},
        {"a drag from a library",
         [&] {
             return editor->vbEntreeGlisserModele({.point = {300, 300}});
         },
         [&] { own->Bibliotheques().AjouteBibliotheque(smallLibrary()); }},
        {"the drag goes on",
         [&] {
             return editor->vbGlisserModele({{200, 250}});
         },
         [&] {
             own->Bibliotheques().AjouteBibliotheque(smallLibrary());
             editor->vbEntreeGlisserModele({.point = {300, 300}});
         }},
        {"the drop", [&] { return editor->vbDeposeModele(); },
         [&] {
             own->Bibliotheques().AjouteBibliotheque(smallLibrary());
             editor->vbEntreeGlisserModele({.point = {300, 300}});
         }},
        {"a drag out of the view",
         [&] {
             Outside outside;
             return editor->vbGlisserVersExterieur({{900, 400}}, outside);
         },
         [&] {
             const CXPoint from = atShape(1);
             editor->vDefinitCurseur(from);
             editor->BoutonEnfonce({from});
             editor->vDeplacementSouris({{900, 400}});
         }},
        {"the hovered passage point goes", [&] { return editor->vSupprimePointDePassageSurvole(), true; },
         [&] { editor->vMenuContextuel(withPassagePoints()); }},
        {"the passage points go", [&] { return editor->vSupprimePointsDePassage(), true; },
         [&] { withPassagePoints(); }},
    };
    for (size_t row = 0; row < std::size(operations); ++row) {
        if (!ofThisShare(row)) continue;
        const auto& [what, operation, more] = operations[row];
        const auto prepare = [&] {
            control.reset();
            editor = factory()->piCreeEditeur();
            own = pEditeurPropre(editor.get());
            control = std::make_unique<RecordingDiagramHost>(editor);
            clipboard.content.clear();
            addEveryKind(own->Diagramme());
            own->Selection().VideSelection();
            for (size_t i : {0, 1})
                own->Selection().nAjouteElement(*own->Diagramme().Racine().Enfants()[i], EDemandeur::Programme);
            editor->vDeplaceSelection(10, 5);
            if (more) more();
            error = CXError();
        };
        expectWholeAndNoException(what, operation, prepare, state, partial, error);
        // Whatever happened, the selection holds only elements of the diagram.
        for (const auto& element : own->Selection().Elements())
            EXPECT_EQ(element->vpclGetDiagramme(), &own->Diagramme()) << what;
    }
    control.reset();
}

ZO_SHARES_OF_ROWS(DiagramEditorBoundary);

TEST(DiagramBoundary, MemoryThatRunsOutInADiagramsOperationReachesTheHostAsAnError) {
    Ref<IModeleDiagramme> diagram;
    Ref<CFluxMemoire> stream;
    CXError error;
    std::vector<uint8_t> stored;
    {
        const auto sample = Cree<CDiagramme>();
        addEveryKind(*sample);
        stored = sample->Octets();
    }
    const auto own = [&]() -> CDiagramme& { return *dynamic_cast<CDiagramme*>(diagram->vpiElement()); };
    const auto state = [&] { return elementsOf(own()) + '|'; };
    const auto painter = Cree<RecordingPainter>();
    const struct {
        const char* what;
        std::function<bool()> operation;
    } operations[] = {
        {"read", [&] { return diagram->bLitDiagramme(*stream, error); }},
        {"print a page", [&] { return diagram->piGetImpression()->ImprimePage(*painter, 0), true; }},
    };
    for (const auto& [what, operation] : operations) {
        const auto prepare = [&] {
            diagram = factory()->piCreeDiagramme();
            if (std::string_view(what) != "read") {
                CFluxMemoire in(stored);
                ASSERT_TRUE(diagram->bLitDiagramme(in, error));
            }
            stream = Cree<CFluxMemoire>(stored);
            error = CXError();
        };
        expectWholeAndNoException(
            what, operation, prepare, state, [] { return false; }, error);
    }
}

/// A thumbnail draws a top-level shape's default text larger for the time of the drawing; memory that runs out in it
/// leaves the text as it was.
TEST(DiagramBoundary, AThumbnailThatRunsOutOfMemoryGivesTheTextBack) {
    CDiagramme diagram;
    auto& shape = put<CDiagForme>(diagram, {0, 0, 100, 40});
    const std::u16string text = u"a text too long to be held in place";
    shape.Texte().ModifieTexteBrut(text);
    CXError error;
    const STAppel call{&host::machine(), error};
    const size_t refused = failEachAllocationInTurn(
        [&] {
            pclDessineEnImage(shape, call, {60, 30});
        },
        [&] {
            EXPECT_EQ(shape.Texte().Contenu().texte, text);
            EXPECT_EQ(shape.Texte().GetPolice().taille, 12);
        });
    EXPECT_GT(refused, 0u);
}

/// The host's timer runs what the editor asked it to, which may need memory: the host is told, and its timer loop goes
/// on.
TEST(DiagramBoundary, ATimerThatRunsOutOfMemoryThrowsNothingIntoTheHost) {
    Ref<IEditeurDiagramme> editor;
    std::unique_ptr<RecordingDiagramHost> control;
    host::TypeService types;
    const CValeurTemporaire lent(ServicesHote().types, &types);
    const size_t refused = failEachHostCallInTurn(
        [&] {
            control.reset();
            editor = factory()->piCreeEditeur();
            control = std::make_unique<RecordingDiagramHost>(editor);
            CEditeurDiagramme& own = *pEditeurPropre(editor.get());
            addEveryKind(own.Diagramme());
            own.DemarreMinuterie(10, [](CEditeurDiagramme& e) { e.vSelectionneTout(), e.vDupliqueSelection(); });
        },
        [&] { control->wait(10); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed;
            types.takeReportedCode();
        });
    EXPECT_GT(refused, 0u);
    control.reset();
}

/// The host's keeper of the modules' files, which finds no memory for the first registration that it is asked for.
struct ShortOnceLibraries final : CObjetRefCompte<IComposantVMData> {
    Ref<IComposantVMData> real = piComposant<IComposantVMData>();
    int requests = 0;

    bool vbEnregistreBibliotheque(const STDemandeBibliotheque& request, CXError* error) override {
        if (++requests > 1) return real->vbEnregistreBibliotheque(request, error);
        error->SetErreur(EErreur::MemoireInsuffisante);
        return false;
    }
};

// The built-in libraries are registered with the host once a run: a registration that the host found no memory for
// is a shortage, which loads nothing, and the next load registers them again and finds their files.
TEST(DiagramBoundary, TheBuiltInLibrariesAreRegisteredAgainAfterAShortage) {
    // In a process of its own, started afresh, where no load has registered them yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto loadTwice = [] {
        const auto libraries = Cree<ShortOnceLibraries>();
        const ReplacedComponent<IComposantVMData> replaced(libraries);
        const auto editor = Cree<CEditeurDiagramme>();
        EXPECT_THROW(editor->ChargeBibliothequesIntegrees(&host::machine()), std::bad_alloc);
        EXPECT_EQ(editor->Bibliotheques().Bibliotheques().size(), 0u) << "the first load";
        editor->ChargeBibliothequesIntegrees(&host::machine());
        EXPECT_EQ(libraries->requests, 2);
        EXPECT_EQ(editor->Bibliotheques().Bibliotheques().size(), 4u) << "the load after the shortage";
    };
    EXPECT_EXIT((loadTwice(), _Exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zo::test
