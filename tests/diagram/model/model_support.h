// tests/diagram/model/model_support.h: what the tests of the model's core share.
#pragma once

#include <gmock/gmock.h>

#include "host/vm/call.h"
#include "tests/diagram/recording_editor.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/support/printers.h"

namespace zo::test {

using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

// Gives the box as an array in the order x, y, width, height, so that a matcher compares it side
// by side.
inline std::array<double, 4> sides(const CRectF& box) {
    return {box.x, box.y, box.largeur, box.hauteur};
}

/// A diagram with an editor.
class DiagramTest : public testing::Test {
protected:
    CDiagForme& child(size_t position) { return *root.Enfants().at(position); }
    EStatutVM append(CDiagGroupe& group, CDiagForme& element) {
        // The position that the group gives back is dropped.
        uint32_t position = 0;
        return group.veAjoute(element, position, call.frame());
    }

    host::Call call;
    RecordingEditor editor;
    // Both references are taken from `editor`, which must therefore stay declared before them, as
    // members are built in that order.
    CDiagramme& diagram = *editor.diagram;
    CDiagGroupe& root = diagram.Racine();
};

}  // namespace zo::test
