// ooxml/values/units.h: the units of a DOCX, and the micrometres in which the model's interfaces speak.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "runtime/rounding.h"

namespace zo {

inline constexpr double kTwipsParMicron = static_cast<double>(0.0567f);
inline constexpr int64_t kEmuParMicron = 36;

inline int32_t nTwipsVersMicrons(int64_t twips) {
    return nTronque<int32_t>(std::floor(static_cast<double>(twips) / kTwipsParMicron + 0.5));
}
inline int32_t nMicronsVersTwips(int64_t microns) {
    return nTronque<int32_t>(std::floor(static_cast<double>(microns) * kTwipsParMicron + 0.5));
}
/// What a length in micrometres reads back as once it is kept in twips: a length that comes to the twips already kept
/// is the one there, and writing it changes nothing.
inline int32_t nMicronsEnTwipsEntiers(int64_t microns) {
    return nTwipsVersMicrons(nMicronsVersTwips(microns));
}
inline int32_t nEmuVersMicrons(int64_t emu) {
    return static_cast<int32_t>(std::clamp<int64_t>(emu / kEmuParMicron, INT32_MIN, INT32_MAX));
}
constexpr int64_t nMicronsVersEmu(int64_t microns) {
    return microns * kEmuParMicron;
}

/// At 96 dots per inch.
inline constexpr double kEmuParPixel = 9525;
inline constexpr double kPixelsParMicron = kEmuParMicron / kEmuParPixel;
constexpr double dEmuVersPixels(double emu) {
    return emu / kEmuParPixel;
}
inline int64_t nPixelsVersEmu(double pixels) {
    return nTronqueConversion<int64_t>(pixels * kEmuParPixel);
}

/// The unit of DrawingML's angles.
inline constexpr double kUnitesParDegre = 60000;
inline constexpr double kUnitesParTour = 360 * kUnitesParDegre;

enum class EUnite : uint32_t { Aucune = 0, Cm = 1, Mm = 2, Pouce = 3, Point = 4, Pica = 5, Pi = 6, Twips = 7 };

struct STMesure {
    EUnite unite = EUnite::Aucune;
    double valeur = 0;
};

/// The leading number, and the unit that the last two characters tell. `pnLus` receives the length of the number, 0
/// when the text begins with none.
STMesure LitMesure(std::string_view texte, size_t* pnLus = nullptr);
/// To millimetres, points or twips. A measure without a unit keeps its value.
double dConvertitMesure(STMesure mesure, EUnite cible);
/// To EMU, by the exact number of them in each unit. A measure without a unit keeps its value.
double dConvertitMesureEnEmu(STMesure mesure);
/// An angle in "deg" (the default), "rad", "grad", "turn" or "fd", in radians; 0 when its number is too large to hold.
double LitAngle(std::string_view texte);

inline bool bReelsEgaux(double a, double b) {
    return std::abs(a - b) <= 1e-6;
}

}  // namespace zo
