// abi/painting/log_font.h: the system's record for a font, as controls and styles exchange it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/unicode.h"

namespace zo {

struct LOGFONTW {
    static constexpr size_t kLongueurMaxNom = 31;

    int32_t lfHeight = 0;  ///< Pixels; negative for the height of the characters rather than of their cell.
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;  ///< Tenths of a degree, like the orientation.
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    char16_t lfFaceName[kLongueurMaxNom + 1] = {};

    std::u16string_view Nom() const { return {lfFaceName, std::ranges::find(lfFaceName, u'\0')}; }

    /// As much of a name as the record holds: a longer one is cut, before a character that would not fit whole.
    static constexpr std::u16string_view NomCoupe(std::u16string_view nom) {
        return DebutSansDemiPaire(nom, kLongueurMaxNom);
    }
    void SetNom(std::u16string_view nom) { lfFaceName[NomCoupe(nom).copy(lfFaceName, kLongueurMaxNom)] = u'\0'; }
};

static_assert(sizeof(LOGFONTW) == 92 && offsetof(LOGFONTW, lfItalic) == 20 && offsetof(LOGFONTW, lfFaceName) == 28);

}  // namespace zo
