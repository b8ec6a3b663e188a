// tests/memory/in_place_editing_test.cpp: what the host's in-place editor tells the diagram editor throws nothing back
// into it when memory runs out, and leaves the text as it was or as typed.
#include <gtest/gtest.h>

#include <functional>

#include "diagram/editor/editor.h"
#include "diagram/text/text_block.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {
namespace {

constexpr uint32_t kEscape = 27;

TEST(ShortageInAnInPlaceEditor, NothingIsThrownBackIntoTheHostsEditor) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    CDiagRectangle& shape = add(editor->Diagramme().Racine(), {100, 100, 200, 100});
    shape.Texte().SetTexteBrut(u"Old", {20, 10});
    editor->Selection().nAjouteElement(shape, EDemandeur::Programme);
    const std::u16string typed(200, u'n');
    std::u16string toType;  // Made before memory runs short, for the host's editor takes it as it is.

    const struct {
        const char* what;
        bool typedBefore;
        std::function<void(host::PlainTextEditor&)> act;
    } cases[] = {
        {"typing", false, [&](host::PlainTextEditor& window) { window.type(std::move(toType)); }},
        {"escape after typing", true, [](host::PlainTextEditor& window) { window.press(kEscape); }},
    };
    for (const auto& c : cases) {
        bool thrown = false;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                while (editor->vbAnnule()) {
                }
                editor->vEditeTexteSelection(*host.measurer);
                if (c.typedBefore) host.plainEditor->type(typed);
                toType = typed;
                thrown = false;
            },
            [&] {
                try {
                    c.act(*host.plainEditor);
                } catch (...) {
                    thrown = true;
                }
            },
            [&](size_t allowed) {
                EXPECT_FALSE(thrown) << c.what << ", " << allowed << " allocations";
                const std::u16string& now = shape.Texte().Contenu().texte;
                EXPECT_TRUE(now == u"Old" || now == typed) << c.what << ", " << allowed << " allocations";
            });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

}  // namespace
}  // namespace zo::test
