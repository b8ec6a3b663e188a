// host/services/database/byte_order.h: texts that lie side by side, put in the order of their bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zo::host {

/// A text among others whose bytes lie side by side, and the code that it carries.
struct HeldText {
    size_t start;
    uint32_t size;
    uint32_t code;
};

/// Orders them by their bytes in `bytes`, as unsigned ones, a text before those that it begins. Most are ordered by
/// eight of their bytes past those that all of them begin with, read as a number and sorted a byte at a time, the bytes
/// that all of them share there skipped; only those whose eight bytes tie are compared whole.
void sortByBytes(std::vector<HeldText>& texts, std::string_view bytes);

}  // namespace zo::host
