// diagram/model/lookup.h: finds the top-level elements of a diagram by their text or their place.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "abi/vm_host.h"
#include "diagram/model/elements/element.h"

namespace zo {

inline constexpr uint32_t kRechercheMotEntier = 2;
inline constexpr uint32_t kRechercheSansCasseNiAccents = 4;

/// The positions, from 0, of the elements whose text matches, top to bottom and then left to right. A group's position
/// comes once more for each of its levels at which a descendant matches.
std::vector<size_t> RechercheElements(const CDiagramme& diagramme, std::u16string_view texte, uint32_t options);
/// The same as an array of the language, which counts from 1.
Ref<ITableauVM> pclRechercheElements(const CDiagramme& diagramme, std::u16string_view texte, uint32_t options,
                                     const STAppel& appel);

struct STOptionsSousPoint {
    EModeBoite mode = EModeBoite::Geometrie;
    bool bAvecLiens = false;
    std::optional<EAction> action = {};  ///< What the element must permit.
};

/// The topmost element under the point; any other element wins over a link.
CDiagForme* pclElementSousPoint(const CDiagramme& diagramme, CPointF point, const STOptionsSousPoint& options = {});

/// The position, from 1, of the element under a point of the editor's screen, or of the diagram when it has no editor;
/// 0 when there is none.
int32_t nGetIndiceElementEnPosition(const CDiagramme& diagramme, CXPoint point);

}  // namespace zo
