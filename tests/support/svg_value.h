// tests/support/svg_value.h: a picture in a VM value, as the language hands one to the layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/values/value.h"

namespace zo::test {

/// The bytes of an empty SVG picture one pixel high and `width` wide: pictures of different widths differ.
inline CValeurVM SvgValue(size_t width) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" height="1" width=")" + std::to_string(width) + "\"/>";
    return CValeurVM::Buffer({reinterpret_cast<const uint8_t*>(svg.data()), svg.size()});
}

}  // namespace zo::test
