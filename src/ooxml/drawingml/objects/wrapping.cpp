// ooxml/drawingml/objects/wrapping.cpp: the tables of the wrap elements, and what a new one holds.
#include "ooxml/drawingml/objects/wrapping.h"

#include "ooxml/drawingml/objects/default_content.h"
#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

/// A polygon's coordinates run from 0 to this across the drawing, whatever its size.
constexpr int64_t kCoteDuContour = 21600;

constexpr auto kCotesHabillage = Vocabulaire(ECoteHabillage::LesDeux, {"bothSides", "left", "right", "largest"});

constexpr STAttribut kAttributsMargesEffet[] = {
    Attribut<&CElementWp_effectExtent::gauche, kEmu>("l"),
    Attribut<&CElementWp_effectExtent::haut, kEmu>("t"),
    Attribut<&CElementWp_effectExtent::droite, kEmu>("r"),
    Attribut<&CElementWp_effectExtent::bas, kEmu>("b"),
};

// Has no SaufSi, so the attribute is written even when it is false.
constexpr STAttribut kAttributsContour[] = {Attribut<&CElementWp_wrapPolygon::bRetouche>("edited")};
constexpr STEnfant kEnfantsContour[] = {
    Emplacement<&CElementWp_wrapPolygon::depart>("wp:start"),
    Liste<CElementWp_lineTo>("wp:lineTo"),
};

// These five rows name members of the base class, so the tables of the different kinds can share
// them. The side is written always; a distance of 0 is left out.
constexpr STAttribut kCote = Attribut<&CHabillage::cote, kCotesHabillage>("wrapText");
constexpr STAttribut kHaut = Attribut<&CHabillage::distanceHaut>("distT").SaufSi(0);
constexpr STAttribut kBas = Attribut<&CHabillage::distanceBas>("distB").SaufSi(0);
constexpr STAttribut kGauche = Attribut<&CHabillage::distanceGauche>("distL").SaufSi(0);
constexpr STAttribut kDroite = Attribut<&CHabillage::distanceDroite>("distR").SaufSi(0);

constexpr STAttribut kAttributsCarre[] = {kCote, kHaut, kBas, kGauche, kDroite};
// Text that stays above and below the drawing has no side to choose and no distance at the left or
// right.
constexpr STAttribut kAttributsHautEtBas[] = {kHaut, kBas};
// A wrap that follows a contour takes no distance above or below.
constexpr STAttribut kAttributsAContour[] = {kCote, kGauche, kDroite};

constexpr STEnfant kEnfantsCarre[] = {Emplacement<&CElementWp_wrapSquare::margesEffet>("wp:effectExtent")};
constexpr STEnfant kEnfantsHautEtBas[] = {Emplacement<&CElementWp_wrapTopAndBottom::margesEffet>("wp:effectExtent")};
constexpr STEnfant kEnfantsAContour[] = {Emplacement<&CHabillageAContour::contour>("wp:wrapPolygon")};

/// In the order of `EModeHabillage`, from `Carre` on.
constexpr STEnfant kLignesHabillages[] = {
    Liste<CElementWp_wrapSquare>("wp:wrapSquare"),   Liste<CElementWp_wrapTight>("wp:wrapTight"),
    Liste<CElementWp_wrapThrough>("wp:wrapThrough"), Liste<CElementWp_wrapTopAndBottom>("wp:wrapTopAndBottom"),
    Liste<CElementWp_wrapNone>("wp:wrapNone"),
};

}  // namespace

const STSchema CElementWp_effectExtent::kSchema{.attributs = kAttributsMargesEffet};
const STSchema CElementWp_wrapPolygon::kSchema{
    .attributs = kAttributsContour, .enfants = kEnfantsContour, .bDeplieAlternatives = true, .bRejetteInconnus = true};
const STSchema CElementWp_wrapSquare::kSchema{.attributs = kAttributsCarre, .enfants = kEnfantsCarre};
const STSchema CElementWp_wrapTopAndBottom::kSchema{.attributs = kAttributsHautEtBas, .enfants = kEnfantsHautEtBas};
// The tight and the through wraps declare no table of their own and inherit this one.
const STSchema CHabillageAContour::kSchema{.attributs = kAttributsAContour, .enfants = kEnfantsAContour};

// Gives other files the same rows that pclCreeHabillage indexes, so a change to their order
// affects both uses.
const FamilleEnfants kHabillages = kLignesHabillages;

// Goes round the box from the start at (0, 0) through (0, 21600), (21600, 21600) and (21600, 0),
// then back to (0, 0), so that the last line closes the outline. The corners are appended to the
// list, which should therefore be empty before the call.
void CElementWp_wrapPolygon::vCreeContenuParDefaut() {
    constexpr std::pair<int64_t, int64_t> kCoins[] = {
        {0, kCoteDuContour}, {kCoteDuContour, kCoteDuContour}, {kCoteDuContour, 0}, {0, 0}};
    Assure(depart);
    for (const auto& coin : kCoins) {
        // The list owns the new corner from here on; the reference that comes back is used to fill
        // it in place.
        auto& sommet = AjouteEnFin(std::make_unique<CElementWp_lineTo>());
        sommet.x = coin.first;
        sommet.y = coin.second;
    }
}

// A new tight or through wrap needs a contour to follow, so it begins with the polygon's default
// rectangle.
void CHabillageAContour::vCreeContenuParDefaut() {
    AssureAvecContenu(*this, contour);
}

ElementPossede pclCreeHabillage(EModeHabillage mode) {
    // A drawing in line has no wrap element, and a value past the last mode would have no row in
    // the table; both give null.
    if (mode == EModeHabillage::EnLigne || mode > EModeHabillage::DevantTexte) return nullptr;
    // The modes behind and in front of the text share the last row, wp:wrapNone, so min folds the
    // second into the first. The subtraction skips EnLigne, which has no row: Carre gives 0, and
    // both DerriereTexte and DevantTexte give 4. The element alone thus does not tell these two
    // apart.
    const size_t rang = static_cast<size_t>(std::min(mode, EModeHabillage::DerriereTexte)) - 1;
    ElementPossede habillage = kLignesHabillages[rang].cree();
    // The call is virtual: the contour kinds get their polygon here.
    habillage->vCreeContenuParDefaut();
    return habillage;
}

}  // namespace zo
