// ooxml/drawingml/objects/transform.cpp: the tables of a transform, and what it does to a frame and to a matrix.
#include "ooxml/drawingml/objects/transform.h"

#include "graphics/geometry/matrix.h"
#include "ooxml/tree/tables.h"

namespace zo {
namespace {

// The points use the kEmu conversion for their coordinates, while the extents below read their
// sizes without it.
constexpr STAttribut kAttributsPoint[] = {Attribut<&CPointEmu::x, kEmu>("x"), Attribut<&CPointEmu::y, kEmu>("y")};
constexpr STAttribut kAttributsEtendue[] = {Attribut<&CEtendueEmu::cx>("cx"), Attribut<&CEtendueEmu::cy>("cy")};

constexpr STAttribut kAttributsXfrm[] = {
    Attribut<&CElementA_xfrm::rotation>("rot").SaufSi(0),
    Attribut<&CElementA_xfrm::bRetourneH>("flipH").SaufSi(false),
    Attribut<&CElementA_xfrm::bRetourneV>("flipV").SaufSi(false),
};
constexpr STEnfant kEnfantsXfrm[] = {
    Emplacement<&CElementA_xfrm::origine>("a:off"),
    Emplacement<&CElementA_xfrm::etendue>("a:ext"),
    Emplacement<&CElementA_xfrm::origineEnfants>("a:chOff"),
    Emplacement<&CElementA_xfrm::etendueEnfants>("a:chExt"),
};

// The sum is made in double, which holds the sum of two 32-bit integers exactly, so it cannot
// overflow before nTronque brings it back to 32 bits.
int32_t nSommeBornee(int32_t a, int32_t b) {
    return nTronque<int32_t>(static_cast<double>(a) + b);
}

// Divides in floating point, so 1 to 2 gives 0.5 and not 0. Both values are taken as unsigned, so
// the ratio is never negative and a scale made from it never mirrors. b must not be 0, which
// ComposeEspaceEnfants checks first.
double dRapport(int64_t a, int64_t b) {
    return static_cast<double>(static_cast<uint64_t>(a)) / static_cast<double>(static_cast<uint64_t>(b));
}

}  // namespace

const STSchema CPointEmu::kSchema{.attributs = kAttributsPoint};
const STSchema CEtendueEmu::kSchema{.attributs = kAttributsEtendue};
const STSchema CElementA_xfrm::kSchema{.attributs = kAttributsXfrm, .enfants = kEnfantsXfrm};

// The conversion to double comes before the division, so a fraction of a degree is kept: 2700000
// is 45 degrees, and 30000 is half a degree.
double dAngleEnRadians(int64_t angle) {
    return dEnRadians(static_cast<double>(angle) / kUnitesParDegre);
}

CXRect AvecLargeur(CXRect cadre, int32_t largeur) {
    cadre.droite = nSommeBornee(cadre.gauche, largeur);
    return cadre;
}

CXRect AvecHauteur(CXRect cadre, int32_t hauteur) {
    cadre.bas = nSommeBornee(cadre.haut, hauteur);
    return cadre;
}

// The corner moves first, because the size is then measured from the moved corner. With a left
// edge at 1000, an offset of 360000 EMU (10000 micrometres) and a width of 720000 EMU, the left
// edge goes to 11000 and the right one to 31000. Without an extent the right and bottom edges stay
// where they were, even if the corner has moved.
CXRect CElementA_xfrm::Place(CXRect cadre) const {
    if (origine) {
        cadre.gauche = nSommeBornee(cadre.gauche, nEmuVersMicrons(origine->x));
        cadre.haut = nSommeBornee(cadre.haut, nEmuVersMicrons(origine->y));
    }
    if (!etendue) return cadre;
    return AvecHauteur(AvecLargeur(cadre, nEmuVersMicrons(etendue->cx)), nEmuVersMicrons(etendue->cy));
}

void CElementA_xfrm::ComposeEspaceEnfants(CMatrice& matrice) const {
    // What is composed last acts first.
    if (etendue && etendueEnfants && etendueEnfants->cx != 0 && etendueEnfants->cy != 0) {
        // The ratio has no unit, so the extents stay in EMU. A children's extent of 0 in either
        // direction skips the whole scale, as it would be a division by zero.
        matrice.Compose(
            CMatrice::Echelle(dRapport(etendue->cx, etendueEnfants->cx), dRapport(etendue->cy, etendueEnfants->cy)));
    }
    if (origineEnfants) {
        // The matrix works in micrometres, so the offset is converted. With an offset of 36000 EMU
        // (1000 micrometres) and an extent twice the children's, a point at 1500 goes to 500, then
        // to 1000.
        const double x = nEmuVersMicrons(origineEnfants->x), y = nEmuVersMicrons(origineEnfants->y);
        matrice.Compose(CMatrice::Translation(-x, -y));
    }
}

}  // namespace zo
