// widgets/maps/marker_picture.h: the three forms of a marker's picture, and the values that give them.
#pragma once

#include "abi/painting/image.h"
#include "abi/vm_element.h"
#include "runtime/values/value.h"

namespace zo {

struct STImageMarqueur {
    CXString chemin;
    Ref<IImagePNT> image;
    Ref<IModeleVM> element;  ///< A language object that supplies the picture.

    /// The element, else the image, else the path.
    CValeurVM EnValeur() const;
};

/// Fills one of the three forms. True also for an accepted value that gives no picture, as an empty Image does.
bool bConvertitValeurImage(const CValeurVM& valeur, const STAppel& appel, STImageMarqueur& sortie);

}  // namespace zo
