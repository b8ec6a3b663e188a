// ooxml/values/units.cpp: measures and angles with their suffixes.
#include "ooxml/values/units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/text/number_text.h"

namespace zo {
namespace {

constexpr double kCmParPouce = 2.54;
constexpr double kMmParCm = 10;
constexpr double kPointsParPouce = 72;
constexpr double kPointsParPica = 12;
constexpr double kTwipsParPoint = 20;
constexpr double kMmParPouce = static_cast<double>(25.4f);
constexpr double kMmParPoint = 0.35277777910232544;

EUnite eUniteDuSuffixe(std::string_view texte) {
    if (texte.size() < 2) return EUnite::Aucune;
    switch (texte[texte.size() - 2]) {
        case 'c': return EUnite::Cm;
        case 'i': return EUnite::Pouce;
        case 'm': return EUnite::Mm;
        case 'p': return texte.back() == 'c' ? EUnite::Pica : texte.back() == 'i' ? EUnite::Pi : EUnite::Point;
        default: return EUnite::Aucune;
    }
}

double dEnMillimetres(STMesure mesure) {
    switch (mesure.unite) {
        case EUnite::Cm: return mesure.valeur * kMmParCm;
        case EUnite::Pouce: return mesure.valeur * kMmParPouce;
        case EUnite::Point: return mesure.valeur * kMmParPoint;
        case EUnite::Pica:
        case EUnite::Pi: return mesure.valeur * kPointsParPica * kMmParPoint;
        default: return mesure.valeur;
    }
}

/// In a unit of which `parPoint` make a point.
double dEnFractionsDePoint(STMesure mesure, double parPoint) {
    const double valeur = mesure.valeur * parPoint;
    switch (mesure.unite) {
        case EUnite::Cm: return valeur * kPointsParPouce / kCmParPouce;
        case EUnite::Mm: return valeur * kPointsParPouce / kCmParPouce / kMmParCm;
        case EUnite::Pouce: return valeur * kPointsParPouce;
        case EUnite::Pica:
        case EUnite::Pi: return valeur * kPointsParPica;
        default: return valeur;
    }
}

}  // namespace

STMesure LitMesure(std::string_view texte, size_t* pnLus) {
    // The blanks that an attribute or a style's item may end with are no part of the unit: "2cm " is 2 cm, not 2 mm.
    texte = texte.substr(0, texte.find_last_not_of(" \t\r\n") + 1);
    // VML styles give lengths in CSS pixels too, three quarters of a point at 96 dots per inch.
    constexpr double kPointsParPixel = 0.75;
    if (texte.ends_with("px")) return {EUnite::Point, dTexteVersReel(texte, pnLus) * kPointsParPixel};
    return {eUniteDuSuffixe(texte), dTexteVersReel(texte, pnLus)};
}

double dConvertitMesure(STMesure mesure, EUnite cible) {
    if (mesure.unite == EUnite::Aucune || mesure.unite == cible) return mesure.valeur;
    if (cible == EUnite::Mm) return dEnMillimetres(mesure);
    return dEnFractionsDePoint(mesure, cible == EUnite::Twips ? kTwipsParPoint : 1);
}

double dConvertitMesureEnEmu(STMesure mesure) {
    // Not through `dEnMillimetres`, whose inch is 25.4 in single precision: an inch would come back one EMU short.
    constexpr double kEmuParPouce = 914400;
    constexpr double kEmuParPoint = kEmuParPouce / kPointsParPouce;
    constexpr double kEmuParMm = 1000 * kEmuParMicron;
    switch (mesure.unite) {
        case EUnite::Cm: return mesure.valeur * kEmuParMm * kMmParCm;
        case EUnite::Mm: return mesure.valeur * kEmuParMm;
        case EUnite::Pouce: return mesure.valeur * kEmuParPouce;
        case EUnite::Point: return mesure.valeur * kEmuParPoint;
        case EUnite::Pica:
        case EUnite::Pi: return mesure.valeur * kEmuParPoint * kPointsParPica;
        default: return mesure.valeur;
    }
}

double LitAngle(std::string_view texte) {
    using std::numbers::pi;
    constexpr double kFractionsParDegre = 65536;
    size_t nLus = 0;
    const double lue = dTexteVersReel(texte, &nLus);
    // A number too large for a real, such as "1e400", is malformed: turned by it, a shape would have no corners.
    const double valeur = std::isfinite(lue) ? lue : 0;
    // As for a measure, blanks around the unit are no part of it: "1 rad" is a radian, not a degree.
    constexpr std::string_view kBlancs = " \t\r\n";
    std::string_view suffixe = texte.substr(nLus);
    suffixe.remove_prefix(std::min(suffixe.find_first_not_of(kBlancs), suffixe.size()));
    suffixe = suffixe.substr(0, suffixe.find_last_not_of(kBlancs) + 1);
    if (suffixe == "rad") return valeur;
    if (suffixe == "grad") return valeur * pi / 200;
    if (suffixe == "turn") return valeur * 2 * pi;
    return suffixe == "fd" ? valeur * pi / 180 / kFractionsParDegre : valeur * pi / 180;
}

}  // namespace zo
