// tests/memory/in_place_editing_test.cpp: what the host's in-place editors tell the diagram editor throws nothing back
// into them when memory runs out, and leaves the text as it was or as typed.
#include <gtest/gtest.h>

#include <functional>

#include "diagram/editor/editor.h"
#include "diagram/text/text_block.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {
namespace {

// Drives the host's plain and rich text editors on two rectangles, one of plain and one of
// formatted text, while allocations are refused. A preparation undoes what the last attempt did,
// opens the editor again and refills the strings; the action then types or presses Escape, and a
// check reads the shape's text. The strings and the `thrown` flag are shared by these three steps,
// so the preparation must reset them before the next action.
constexpr uint32_t kEscape = 27;

TEST(ShortageInAnInPlaceEditor, NothingIsThrownBackIntoTheHostsEditor) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    CDiagRectangle& plain = add(editor->Diagramme().Racine(), {100, 100, 200, 100});
    plain.Texte().SetTexteBrut(u"Old", {20, 10});
    CDiagRectangle& formatted = add(editor->Diagramme().Racine(), {400, 100, 200, 100});
    formatted.Texte().SetTexte("<b>Old</b>", {});
    const std::u16string typed(200, u'n');
    const std::string typedMarkup = "<i>" + std::string(200, 'n') + "</i>";
    // Made before memory runs short, for the host's editors take them as they are.
    std::u16string toType;
    // The action moves this string away, so the preparation has to fill it again.
    std::string markupToType;

    // Where `typedBefore` is set, the preparation does the typing, so that the shortage falls on
    // the Escape key alone.
    const struct {
        const char* what;
        CDiagRectangle& shape;
        bool typedBefore;
        std::function<void()> act;
    } cases[] = {
        {"typing", plain, false, [&] { host.plainEditor->type(std::move(toType)); }},
        {"escape after typing", plain, true, [&] { host.plainEditor->press(kEscape); }},
        {"typing markup", formatted, false, [&] { host.richEditor->type(std::move(markupToType)); }},
        {"escape after typing markup", formatted, true, [&] { host.richEditor->press(kEscape); }},
    };
    for (const auto& c : cases) {
        const bool bFormatted = &c.shape == &formatted;
        // Narrowing UTF-16 to bytes loses nothing here, since the texts are ASCII.
        const auto text = [&] {
            const STContenuTexte& now = c.shape.Texte().Contenu();
            return bFormatted ? std::string(now.texteFormate.Vue()) : std::string(now.texte.begin(), now.texte.end());
        };
        const std::string old = text();
        bool thrown = false;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                // An attempt that succeeded leaves its change to be undone, so this goes on until
                // nothing is left.
                while (editor->vbAnnule()) {
                }
                editor->Selection().SelectionneSeul(c.shape, EDemandeur::Programme);
                editor->vEditeTexteSelection(*host.measurer);
                if (c.typedBefore && bFormatted) host.richEditor->type(typedMarkup);
                if (c.typedBefore && !bFormatted) host.plainEditor->type(typed);
                toType = typed;
                markupToType = typedMarkup;
                thrown = false;
            },
            [&] {
                // An exception is turned into a flag, which the check can report with its case.
                try {
                    c.act();
                } catch (...) {
                    thrown = true;
                }
            },
            [&](size_t allowed) {
                EXPECT_FALSE(thrown) << c.what << ", " << allowed << " allocations";
                const std::string now = text();
                // A part of the 200 letters matches neither text and fails.
                EXPECT_TRUE(now == old || now == (bFormatted ? typedMarkup : std::string(typed.begin(), typed.end())))
                    << c.what << ", " << allowed << " allocations: " << now;
            });
        EXPECT_GT(refused, 0u) << c.what;
        editor->vbAnnule();  // Ends the editing.
    }
}

}  // namespace
}  // namespace zo::test
