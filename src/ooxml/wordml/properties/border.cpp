// ooxml/wordml/properties/border.cpp: the attributes and the units of a border.
#include "ooxml/wordml/properties/border.h"

#include "ooxml/values/color_forms.h"

namespace zo {
namespace {

// Describes one border element, from its side and its attributes to its measures, and converts
// between the microns that callers use and the units that the file stores. A space is held in
// whole points, a width in eighths of a point for a line style and in whole points for a picture
// style. The setters and the permission tests go through the same conversions, so that what is
// tested is the number that would be stored. The theme colour is resolved after reading, and again
// after a copy that follows another theme.
constexpr auto kCotes = Vocabulaire(ECoteBordure::Caractere, {"bdr", "top", "bottom", "left", "right", "between", "bar",
                                                              "insideH", "insideV", "tl2br", "tr2bl", "start", "end"})
                            .EcritSinon(ECoteBordure::Caractere);

// clang-format off
constexpr auto kStyles = Vocabulaire(EStyleBordure::Nul, {
    "nil", "none", "single", "thick", "double", "dotted", "dashed", "dotDash", "dotDotDash", "triple",
    "thinThickSmallGap", "thickThinSmallGap", "thinThickThinSmallGap", "thinThickMediumGap", "thickThinMediumGap",
    "thinThickThinMediumGap", "thinThickLargeGap", "thickThinLargeGap", "thinThickThinLargeGap", "wave", "doubleWave",
    "dashSmallGap", "dashDotStroked", "threeDEmboss", "threeDEngrave", "outset", "inset", "apples", "archedScallops",
    "babyPacifier", "babyRattle", "balloons3Colors", "balloonsHotAir", "basicBlackDashes", "basicBlackDots",
    "basicBlackSquares", "basicThinLines", "basicWhiteDashes", "basicWhiteDots", "basicWhiteSquares", "basicWideInline",
    "basicWideMidline", "basicWideOutline", "bats", "birds", "birdsFlight", "cabins", "cakeSlice", "candyCorn",
    "celticKnotwork", "certificateBanner", "chainLink", "champagneBottle", "checkedBarBlack", "checkedBarColor",
    "checkered", "christmasTree", "circlesLines", "circlesRectangles", "classicalWave", "clocks", "compass", "confetti",
    "confettiGrays", "confettiOutline", "confettiStreamers", "confettiWhite", "cornerTriangles", "couponCutoutDashes",
    "couponCutoutDots", "crazyMaze", "creaturesButterfly", "creaturesFish", "creaturesInsects", "creaturesLadyBug",
    "crossStitch", "cup", "decoArch", "decoArchColor", "decoBlocks", "diamondsGray", "doubleD", "doubleDiamonds",
    "earth1", "earth2", "earth3", "eclipsingSquares1", "eclipsingSquares2", "eggsBlack", "fans", "film", "firecrackers",
    "flowersBlockPrint", "flowersDaisies", "flowersModern1", "flowersModern2", "flowersPansy", "flowersRedRose",
    "flowersRoses", "flowersTeacup", "flowersTiny", "gems", "gingerbreadMan", "gradient", "handmade1", "handmade2",
    "heartBalloon", "heartGray", "hearts", "heebieJeebies", "holly", "houseFunky", "hypnotic", "iceCreamCones",
    "lightBulb", "lightning1", "lightning2", "mapPins", "mapleLeaf", "mapleMuffins", "marquee", "marqueeToothed",
    "moons", "mosaic", "musicNotes", "northwest", "ovals", "packages", "palmsBlack", "palmsColor", "paperClips",
    "papyrus", "partyFavor", "partyGlass", "pencils", "people", "peopleWaving", "peopleHats", "poinsettias",
    "postageStamp", "pumpkin1", "pushPinNote2", "pushPinNote1", "pyramids", "pyramidsAbove", "quadrants", "rings",
    "safari", "sawtooth", "sawtoothGray", "scaredCat", "seattle", "shadowedSquares", "sharksTeeth", "shorebirdTracks",
    "skyrocket", "snowflakeFancy", "snowflakes", "sombrero", "southwest", "stars", "starsTop", "stars3d", "starsBlack",
    "starsShadowed", "sun", "swirligig", "tornPaper", "tornPaperBlack", "trees", "triangleParty", "triangles",
    "triangle1", "triangle2", "triangleCircle1", "triangleCircle2", "shapes1", "shapes2", "twistedLines1",
    "twistedLines2", "vine", "waveline", "weavingAngles", "weavingBraid", "weavingRibbon", "weavingStrips",
    "whiteFlowers", "woodwork", "xIllusions", "zanyTriangles", "zigZag", "zigZagStitch", "custom"
}).Sinon(EStyleBordure::Aucun);
// clang-format on
static_assert(kStyles.mots.back().code == EStyleBordure::Personnalise);

// The width and the space are kept here in file units; the getters and setters convert them.
constexpr STAttribut kAttributs[] = {
    Attribut<&CElementW_Bordure::style, kStyles>("w:val"),     Groupe<&CElementW_Bordure::couleur>(kAttributsCouleur),
    Attribut<&CElementW_Bordure::epaisseur>("w:sz").SaufSi(0), Attribut<&CElementW_Bordure::ombre>("w:shadow"),
    Attribut<&CElementW_Bordure::espace>("w:space").SaufSi(0), Attribut<&CElementW_Bordure::cadre>("w:frame"),
};

constexpr uint32_t kEspaceMaxPoints = 31;
// 96 eighths are 12 points, for lines; a picture style may go up to 31 whole points.
constexpr uint32_t kEpaisseurMaxHuitiemes = 96, kEpaisseurMotifMaxPoints = 31;
constexpr double kPointsParMicron = static_cast<double>(0.002835f);
constexpr double kHuitiemesParMicron = static_cast<double>(0.02268f);

uint32_t nPointsVersMicrons(uint32_t points) {
    return nTronque<uint32_t>(points / kPointsParMicron);
}

/// Both directions drop the fraction, which must not cost a point each time that a value is read and written back.
uint32_t nMicronsVersPoints(uint32_t microns) {
    // One point reads as 352 microns, and 352 * 0.002835 is 0.998, which truncates to 0. The next
    // line sees that 0 + 1 points read back as exactly 352, and answers 1.
    const auto points = nTronque<uint32_t>(microns * kPointsParMicron);
    return nPointsVersMicrons(points + 1) == microns ? points + 1 : points;
}

uint32_t nMicronsVersHuitiemes(uint32_t microns) {
    // Rounding is enough here: an eighth is about 44 microns, so the fraction of a micron lost on
    // reading is far less than half of one. 4 eighths read as 176 microns, which give 3.99 and so
    // 4 again.
    return nTronque<uint32_t>(microns * kHuitiemesParMicron + 0.5);
}

}  // namespace

// What nGetEspace answers once SetEspace has stored this value: 400 microns become 1 point, hence
// 352. Applying it again changes nothing.
uint32_t nEspaceBordureGarde(uint32_t microns) {
    return nPointsVersMicrons(nMicronsVersPoints(microns));
}

// The limit falls on the stored points, not on the microns: 11286 still gives 31 points, while
// 11287 is what 32 points read as, and is refused.
bool bEspaceBordurePermis(uint32_t microns) {
    return nMicronsVersPoints(microns) <= kEspaceMaxPoints;
}

// The style chooses both the unit and the limit. A line may have up to 4254 microns, which round
// to 96 eighths; 4255 give 97.
bool bEpaisseurBordurePermise(EStyleBordure style, uint32_t microns) {
    return bEstStyleMotif(style) ? nMicronsVersPoints(microns) <= kEpaisseurMotifMaxPoints
                                 : nMicronsVersHuitiemes(microns) <= kEpaisseurMaxHuitiemes;
}

// Compares what the getters answer, so widths and spaces in microns; null equals no border.
bool IBordure::bEgal(const IBordure* autre) const {
    return autre && nGetStyle() == autre->nGetStyle() && GetCouleur() == autre->GetCouleur() &&
           nGetEpaisseur() == autre->nGetEpaisseur() && nGetEspace() == autre->nGetEspace() &&
           bGetOmbre() == autre->bGetOmbre() && bGetCadre() == autre->bGetCadre();
}

const STSchema CElementW_Bordure::kSchema{.attributs = kAttributs};

// One class serves for all the sides, so the element's name depends on the value of its side.
std::string_view CElementW_Bordure::pszGetNom() const {
    return *kCotes.MotDe(cote);
}

void CElementW_Bordure::vApresLecture() {
    vApresChargement();
}

// Under the same theme, the colour copied from the source is still right.
void CElementW_Bordure::vApresCopie(const CElementOOXML& source) {
    if (bSuitUnAutreTheme(*this, source)) vApresChargement();
}

void CElementW_Bordure::vApresChargement() {
    ResoutCouleurTheme(couleur, *this);
}

// The same stored 8 reads as 2821 microns for a picture style and as 352 for a line.
uint32_t CElementW_Bordure::nGetEpaisseur() const {
    return bEstMotif() ? nPointsVersMicrons(epaisseur) : nTronque<uint32_t>(epaisseur / kHuitiemesParMicron);
}

uint32_t CElementW_Bordure::nGetEspace() const {
    return nPointsVersMicrons(espace);
}

void CElementW_Bordure::SetEspace(uint32_t microns) {
    espace = nMicronsVersPoints(microns);
}

// The style must be set first: it decides the unit stored, and a later change between line and
// picture leaves the number as it is, to be read in the other unit.
void CElementW_Bordure::SetEpaisseur(uint32_t microns) {
    epaisseur = bEstMotif() ? nMicronsVersPoints(microns) : nMicronsVersHuitiemes(microns);
}

}  // namespace zo
