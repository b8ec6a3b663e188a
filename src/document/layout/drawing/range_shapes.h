// document/layout/drawing/range_shapes.h: the shapes that show a caret or a range of a story, in page coordinates.
#pragma once

#include "document/layout/drawing/shown_story.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

/// One pixel wide, before a position of the box or at its end; all of a label but its suffix.
CRectF RectangleCurseur(const STBoiteSituee& situee, uint32_t position);

struct STFormePlage {
    CBoite* premiere = nullptr;
    STRegion region = {};
    /// What lies in turned or mirrored containers, one polygon for each of its rectangles, where it is drawn.
    CPath polygones = {};
    /// The links and fields of the boxes that it touches, each once.
    std::vector<const IElementAttache*> attaches = {};
    /// It does not end inside another box than its first.
    bool bBoitesEntieres = true;
};

// Both answer nothing for what is not on the page.

std::optional<STFormePlage> FormeCurseur(const CHistoireAffichee& histoire, uint32_t position, bool enFinDeLigne);
std::optional<STFormePlage> FormePlage(const CHistoireAffichee& histoire, STEtendue plage);

/// One zig-zag under each line of the range; empty when it holds no text on the page.
CPath CheminOndule(const CHistoireAffichee& histoire, STEtendue plage);

}  // namespace zo
