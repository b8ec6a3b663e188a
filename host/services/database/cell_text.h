// host/services/database/cell_text.h: the texts of cells, whose bytes need not be UTF-8, as the VM's wide texts.
#pragma once

#include <string>
#include <string_view>

namespace zo::host {

/// Decodes UTF-8. A byte that no sequence holds stands for itself, as the unit U+DC00 plus its value, which no UTF-8
/// decodes to: two cells whose bytes differ stay two texts, as SQL keeps them apart, where a replacement character
/// would make them one.
std::u16string wideOfCell(std::string_view bytes);

/// Encodes in UTF-8, each unit that stands for a byte alone (not after a high surrogate) as that byte again.
std::string bytesOfCell(std::u16string_view text);

}  // namespace zo::host
