// host/services/painting/border_frame.h: the shared object that makes and draws frames of four lines.
#pragma once

#include "abi/painting/border_frame.h"

namespace zo::host {

/// It draws through the painter's interface alone, so on any painter.
Ref<IObjetPartagePNT> newFrameMaker();

}  // namespace zo::host
