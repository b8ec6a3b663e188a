// host/services/painting/drawing_component.h: the stand-in for the platform's drawing component; see docs/painting.md.
#pragma once

#include "abi/painting/drawing_component.h"

namespace zo::host {

/// Costs nothing until a font or a picture is first used.
Ref<IMainPnt> newDrawingComponent();

}  // namespace zo::host
