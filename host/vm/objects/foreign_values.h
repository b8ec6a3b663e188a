// host/vm/objects/foreign_values.h: the stand-in's colours, backgrounds, lines, corners, frames and positions.
#pragma once

namespace zo::host {

class TypeService;

/// Their interfaces are in abi/drawing_values.h and abi/geo_position.h.
void defineForeignValues(TypeService& types);

}  // namespace zo::host
