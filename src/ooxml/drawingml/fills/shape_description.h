// ooxml/drawingml/fills/shape_description.h: all that drawing a shape takes: a pen, a brush and paths.
#pragma once

#include <memory>
#include <vector>

#include "abi/painting/pen.h"
#include "graphics/geometry/path.h"
#include "graphics/painting/generic_brush.h"

namespace zo {

enum class EModeRemplissageChemin : uint32_t { Aucun, Normal, Eclairci, PeuEclairci, Assombri, PeuAssombri };

struct STSousChemin {
    EModeRemplissageChemin remplissage = EModeRemplissageChemin::Normal;
    bool bContour = true;
    CPath chemin = {};  ///< Through its matrix, in pixels from the top left corner of the shape's box.
};

struct STDescTrait {
    CStylo stylo{.opacite = 0};  ///< Draws nothing until a line gives it a colour.
    /// What the pen's pattern points to after a custom dash. Copies share it, so that their pens stay valid.
    std::shared_ptr<const std::vector<double>> tirets;
    CBrosseGenerique brosse;
    bool bSansContour = false;
    bool bSansRemplissage = false;
    std::vector<STSousChemin> sousChemins;
};

}  // namespace zo
