// document/layout/boxes/attached_items.cpp: finds the boxes of a field on a page.
#include "document/layout/boxes/attached_items.h"

#include <algorithm>

#include "document/layout/boxes/page_box.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

bool CEtatChamp::bAjouteRectanglesPage(CBoitePage& page, STRegion& region, CPath& polygones) const {
    bool trouve = false;
    for (const EZonePage zone : kZonesPage)
        page.Partie(zone).PourChaqueDescendant([&](const CBoite& boite) {
            // The match is by identity, not by content: two fields with equal classes stay apart,
            // and a box that lies in nested fields is found for each of them.
            if (std::ranges::none_of(boite.Attaches(), [&](const auto& element) { return element == this; })) return;
            AjouteRectangleDessine(region, polygones, boite, boite.vGetRectangleCouvert());
            // Set for an attached box even when its rectangle is empty and adds nothing.
            trouve = true;
        });
    return trouve;
}

}  // namespace zo
