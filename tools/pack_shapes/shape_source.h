// tools/pack_shapes/shape_source.h: reads a shape library from its source, whose form is in resources/shapes/README.md.
#pragma once

#include <string>

#include "diagram/model/diagram.h"

namespace zo::tools {

struct ShapeLibrary {
    std::string file;  ///< The name that the module asks for.
    Ref<CDiagramme> diagram;
};

/// Throws a `std::runtime_error` that names the line at fault.
ShapeLibrary readShapeLibrary(const std::string& path);

}  // namespace zo::tools
