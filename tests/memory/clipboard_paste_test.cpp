// tests/memory/clipboard_paste_test.cpp: a copy, a cut or a paste that memory runs out for closes the clipboard that it
// opened, and a paste throws nothing through the host's clipboard.
#include <gtest/gtest.h>

#include <new>

#include "diagram/editor/editor.h"
#include "host/controls/diagram_clipboard.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {
namespace {

/// Counts what is open, and sees what the editor's sink throws back into the host.
struct WatchedClipboard final : IPressePapierLecture {
    host::DiagramClipboard inner;
    // Goes up at each opening and down at each closing: 0 is balanced, 1 is left open, and -1 is
    // closed once too often.
    int open = 0;
    bool thrownThrough = false;

    bool vbFormatDisponible(EFormatPressePapier format) override { return inner.vbFormatDisponible(format); }
    bool vbOuvre() override {
        ++open;
        return true;
    }
    void vFerme() override { --open; }
    void vGetDonnees(EFormatPressePapier format, IRecepteurPressePapier& sink) override {
        try {
            inner.vGetDonnees(format, sink);
        } catch (...) {
            // Notes the exception and passes it on, so that the caller still meets the shortage as
            // it would without this wrapper. Whatever leaves the inner call sets the flag, be it
            // from the sink or from the inner clipboard.
            thrownThrough = true;
            throw;
        }
    }
    Ref<IPeintre> vpiGetMesureur() override { return inner.vpiGetMesureur(); }
    CXPoint vGetPositionSouris() override { return inner.vGetPositionSouris(); }
};

/// Counts what is open. The host's own shortage stays the host's.
struct WatchedWriter final : IPressePapierEcriture {
    host::DiagramClipboard inner;
    int open = 0;

    bool vbOuvre() override {
        ++open;
        return true;
    }
    void vFerme() override { --open; }
    // The inner clipboard allocates too, so its allocations are also refused in turn. Its
    // std::bad_alloc is dropped here, which leaves the editor's own shortages as the ones under
    // test; other exceptions still pass.
    void vSetDonnees(EFormatPressePapier format, std::span<const uint8_t> bytes) override {
        try {
            inner.vSetDonnees(format, bytes);
        } catch (const std::bad_alloc&) {
        }
    }
};

TEST(ShortageInAClipboardCopy, IsClosedForACopyAndACut) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    const RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    for (int i = 0; i < 3; ++i) add(editor->Diagramme().Racine(), {100.0 + 60 * i, 100, 40, 40});
    WatchedWriter clipboard;
    const struct {
        const char* what;
        // A pointer to member lets the copy and the cut go through the same rounds.
        bool (IEditeurDiagramme::*operation)(IPressePapierEcriture&);
    } cases[] = {{"a copy", &IEditeurDiagramme::vbCopie}, {"a cut", &IEditeurDiagramme::vbCoupe}};
    for (const auto& c : cases) {
        const size_t refused = failEachAllocationInTurn(
            [&] {
                // Undoes until nothing is left to undo: a cut that went through in the round
                // before has taken the shapes away, and this round needs them back before it
                // selects them.
                while (editor->vbAnnule()) {
                }
                editor->vSelectionneTout();
                // Set back so that an imbalance is reported for the round that caused it and not
                // for those after it.
                clipboard.open = 0;
            },
            [&] { (editor.get()->*c.operation)(clipboard); },
            [&](size_t allowed) { EXPECT_EQ(clipboard.open, 0) << c.what << ", " << allowed << " allocations"; });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

TEST(ShortageInAPaste, TheClipboardIsClosedAndNothingIsThrownThroughIt) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    const RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    CDiagGroupe& root = editor->Diagramme().Racine();
    for (int i = 0; i < 3; ++i) add(root, {100.0 + 60 * i, 100, 40, 40});
    WatchedClipboard clipboard;
    editor->vSelectionneTout();
    // Copied while memory is plentiful, straight into the inner clipboard, to get real selection
    // bytes for the first case below.
    ASSERT_TRUE(editor->vbCopie(clipboard.inner));
    // 300 characters of two bytes each make 600 bytes of content, which the text case copies into
    // its own vector.
    const std::u16string text(300, u'x');
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());

    const struct {
        const char* what;
        EFormatPressePapier format;
        std::vector<uint8_t> content;
    } cases[] = {
        {"a selection", EFormatPressePapier::Selection, clipboard.inner.content.at(EFormatPressePapier::Selection)},
        {"a text", EFormatPressePapier::Texte, {bytes, bytes + text.size() * sizeof(char16_t)}},
    };
    for (const auto& c : cases) {
        const size_t refused = failEachAllocationInTurn(
            [&] {
                while (editor->vbAnnule()) {
                }
                // Leaves a single format on the clipboard, so that the paste has no other to fall
                // back on and each case exercises its own path.
                clipboard.inner.content = {{c.format, c.content}};
                clipboard.thrownThrough = false;
                clipboard.open = 0;
            },
            [&] { editor->vColle(clipboard); },
            [&](size_t allowed) {
                EXPECT_EQ(clipboard.open, 0) << c.what << ", " << allowed << " allocations";
                EXPECT_FALSE(clipboard.thrownThrough) << c.what << ", " << allowed << " allocations";
            });
        // Without a refusal the checks above would have seen undisturbed pastes alone and proved
        // nothing.
        EXPECT_GT(refused, 0u) << c.what;
    }
}

}  // namespace
}  // namespace zo::test
