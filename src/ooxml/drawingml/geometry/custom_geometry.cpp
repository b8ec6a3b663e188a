// ooxml/drawingml/geometry/custom_geometry.cpp: from a geometry and a box to paths.
#include "ooxml/drawingml/geometry/custom_geometry.h"

#include "ooxml/tree/tables.h"

namespace zo {
namespace {

constexpr STAttribut kAttributsRectangle[] = {
    Attribut<&CElementA_rect::gauche>("l"),
    Attribut<&CElementA_rect::haut>("t"),
    Attribut<&CElementA_rect::droite>("r"),
    Attribut<&CElementA_rect::bas>("b"),
};

constexpr STEnfant kEnfantsGeometrie[] = {
    Emplacement<&CElementA_custGeom::ajustements>("a:avLst"), Emplacement<&CElementA_custGeom::guides>("a:gdLst"),
    Emplacement<&CElementA_custGeom::poignees>("a:ahLst"),    Emplacement<&CElementA_custGeom::connexions>("a:cxnLst"),
    Emplacement<&CElementA_custGeom::zoneTexte>("a:rect"),    Emplacement<&CElementA_custGeom::chemins>("a:pathLst"),
};

}  // namespace

const STSchema CElementA_rect::kSchema{.attributs = kAttributsRectangle};
const STSchema CElementA_custGeom::kSchema{.enfants = kEnfantsGeometrie};

void CElementA_custGeom::ConstruitCheminsGeometrie(STDescTrait& description, const CElementA_avLst* surcharges,
                                                   CSizeF taille) const {
    if (!chemins) return;
    // At exactly 9525 EMU to the pixel, truncated: the same product taken through millimetres and inches in doubles
    // falls one EMU short for some whole sizes (73 pixels gives 695324), and the guides of a box that is a whole number
    // of pixels would not be the whole numbers of EMU that its size is.
    CContexteGuides contexte(static_cast<double>(nPixelsVersEmu(taille.largeur)),
                             static_cast<double>(nPixelsVersEmu(taille.hauteur)));
    contexte.EvalueListeGuides(ajustements.get());
    contexte.EvalueListeGuides(surcharges);
    contexte.EvalueListeGuides(guides.get());
    chemins->ConstruitSousChemins(description, contexte);
}

}  // namespace zo
