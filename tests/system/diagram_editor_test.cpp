// tests/system/diagram_editor_test.cpp: a diagram control over the editor that the library's proxy makes.
#include "host/controls/diagram_clipboard.h"
#include "host/controls/diagram_control.h"
#include "runtime/errors/error.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "tests/support/bitmap_canvas.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

// Pastes text into a diagram control's editor, drags the pasted shape sideways and checks the
// outcome twice. First the pixels of a painted canvas are read, then the diagram goes through a
// memory stream into a second one, whose printing part counts the pages.
TEST(DiagramEditor, PastesDragsDrawsAndHandsItsDiagramToAPrinter) {
    DiagramControl control(*library().proxy());
    IEditeurDiagramme& editor = control.editor();
    DiagramClipboard clipboard;
    clipboard.vSetDonnees(EFormatPressePapier::TexteFormate, EnOctets(std::u16string_view(u"Hello")));
    editor.vColleAuPoint(clipboard, {110, 110});
    control.drag({{150, 150}}, {750, 150});

    editor.vSetGrilleVisible(false);
    editor.vSetPagesVisibles(false);
    const test::BitmapCanvas canvas(DiagramControl::kInitialSize);
    control.readOnly = true;
    editor.vDessine(*canvas.painter);
    // The drag goes from x 150 to x 750, a shift of 600, so 100 and 700 are one spot of the shape
    // before and after the move.
    EXPECT_EQ(canvas.at(100, 110), 0xFFFFFF);
    EXPECT_EQ(canvas.at(700, 110), kCouleurNoire);

    CFluxMemoire stream;
    ASSERT_TRUE(editor.vbEcritAvecSelection(stream, true));
    stream.Rembobine();
    const auto factory = Ref<IFabriqueEditeurDiagramme>::Adopte(library().proxy()->piFabriqueEditeurDiagramme());
    const Ref<IModeleDiagramme> printed = factory->piCreeDiagramme();
    CXError error;
    ASSERT_TRUE(printed->bLitDiagramme(stream, error));
    EXPECT_EQ(printed->piGetImpression()->nGetNombrePagesImpression(), 2);
}

}  // namespace
}  // namespace zo::host
