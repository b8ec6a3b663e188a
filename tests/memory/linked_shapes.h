// tests/memory/linked_shapes.h: two shapes and the link between them, in an editor on a fixed day bound to a host that
// records what it is told, as the tests of drags and of the history short of memory set them up.
#pragma once

#include "diagram/editor/editor.h"
#include "diagram/links/link.h"
#include "platform/clock.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {

/// Two shapes and the link between them, which the editor also takes as its link template.
struct LinkedShapes {
    explicit LinkedShapes(bool straight = false) {
        editor->vSetGrilleVisible(false);
        editor->SetModeleLien(link);
        if (straight) link.ModifieModeRoutage(EModeRoutage::Droit);
        editor->OublieHistorique();
    }

    CHorlogeFixee clock{{.annee = 2024, .mois = 3, .jour = 5}};
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    CDiagGroupe& root = editor->Diagramme().Racine();
    CDiagForme& shape = add(root, {100, 100, 100, 100});
    CDiagForme& other = add(root, {500, 300, 100, 100});
    CDiagLien& link = join(root, shape, other);
};

}  // namespace zo::test
