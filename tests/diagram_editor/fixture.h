// tests/diagram_editor/fixture.h: an editor in a recording control of 800 by 600 pixels, scrolled to the origin.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "diagram/editor/editor.h"
#include "diagram/geometry/boxes.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {

class EditorTest : public testing::Test {
protected:
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    RecordingDiagramHost host{editor};
    CDiagramme& diagram = editor->Diagramme();
    CDiagGroupe& root = diagram.Racine();
    CDiagSelection& selection = editor->Selection();

    CDiagForme& shape(const CRectF& box) { return add(root, box); }
    CDiagForme& last() const { return *root.Enfants().back(); }
    size_t count() const { return root.Enfants().size(); }

    void select(std::initializer_list<CDiagForme*> elements) {
        selection.VideSelection();
        for (CDiagForme* element : elements) selection.nAjouteElement(*element, EDemandeur::Programme);
        host.takeLog();
    }
    std::vector<CDiagForme*> selected() const {
        std::vector<CDiagForme*> elements;
        for (const auto& element : selection.Elements()) elements.push_back(element.get());
        return elements;
    }
    /// The ways in which the host replaces the content: from `bytes`, from `file` when one is named, from another
    /// diagram, and by a new one.
    struct Load {
        const char* name;
        std::function<void()> make;
    };
    std::vector<Load> loads(const std::vector<uint8_t>& bytes, const std::u16string& file = {}) {
        std::vector<Load> all{{"bytes", [=, this] { editor->vChargeDepuisOctets(bytes, u""); }}};
        if (!file.empty()) {
            all.push_back({"a file", [=, this] {
                               CXError error;
                               EXPECT_TRUE(editor->vbChargeFichier(file.c_str(), nullptr, error));
                           }});
        }
        all.push_back({"another diagram",
                       [this] { EXPECT_TRUE(editor->vbChargeDepuisDiagramme(*Cree<CDiagramme>(), nullptr)); }});
        all.push_back({"a new diagram", [this] { editor->vNouveauDiagramme(); }});
        return all;
    }
    /// Answers how many steps there were.
    int undoAll() {
        int steps = 0;
        while (editor->vbAnnule()) ++steps;
        return steps;
    }
};

inline void forbid(CDiagForme& element, EAction action) {
    element.pclCreePermissions().Autorise(action, false);
}

inline CPointF cornerOf(const CDiagForme& element) {
    return OrigineBoite(element.vGetRectangle());
}

/// What the two ends of a link are attached to.
inline std::pair<CDiagForme*, CDiagForme*> endsOf(CDiagForme& element) {
    const CDiagLien& link = dynamic_cast<CDiagLien&>(element);
    return {link.Debut().pclGetElementAttache(), link.Fin().pclGetElementAttache()};
}

}  // namespace zo::test
