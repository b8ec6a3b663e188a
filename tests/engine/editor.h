// tests/engine/editor.h: a small document in a control, laid out with fixed metrics on the real worker.
#pragma once

#include <gmock/gmock.h>

#include "document/layout/engine/layout_engine.h"
#include "document/rich_text_interface.h"
#include "host/controls/document_control.h"
#include "tests/document/support/document_fixture.h"
#include "tests/support/recording_painter.h"
#include "tests/support/replaced_component.h"

namespace zo::test {

std::string repeated(std::string_view text, int times);
/// "<p>{line 0}</p><p>{line 1}</p>...".
std::string numberedParagraphs(int count);

/// A character is 8 px wide and a line 16 px high. A page of 240 x 160 px has margins of 20 px, and so 7 lines of 25
/// characters. List 1 is numbered "1.", "2."...
class Editor {
    ReplacedComponent<IMainPnt> drawing_{fixedMetricsDrawing()};

public:
    /// `footer`, in the short notation, is that of every page.
    explicit Editor(std::string_view body, std::string_view footer = {});

    Document document;
    const Ref<host::DocumentControl> control;

    CMoteurMiseEnPage& engine() const { return static_cast<CMoteurMiseEnPage&>(control->engine()); }
    ITexteRiche& text() const { return *document->piGetTexteRiche(); }
    ICurseurSelection& caret() const { return document.selection().Curseur(); }

    // These wait for the worker.

    std::vector<CBoitePage*> pages() const;
    /// Every box of every page, with its positions and its place.
    std::string layout() const;
    /// The texts that a page draws, without blanks.
    std::u16string drawnText(uint32_t page) const;
    /// The bounds of a page's overlays of one style.
    std::vector<CRectF> overlays(uint32_t page, EStyleSurimpression style, EZonePage zone = EZonePage::Corps) const;
};

}  // namespace zo::test
