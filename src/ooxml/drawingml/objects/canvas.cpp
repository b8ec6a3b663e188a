// ooxml/drawingml/objects/canvas.cpp: the tables of a canvas, its walks and its background.
#include "ooxml/drawingml/objects/canvas.h"

#include "ooxml/drawingml/fills/line.h"
#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/objects/picture.h"
#include "ooxml/drawingml/objects/shape.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"

namespace zo {
namespace {

// Reads a canvas's children into two fields and a member list, and shows the canvas to both kinds
// of visitor. Each walk puts the canvas to the visitor first and goes on to the children only when
// the answer is Entre; another answer goes back to the caller unchanged. The background takes no
// part in that decision: DecritFondCanevas turns it into a brush and a pen.
constexpr STEnfant kEnfantsFond[] = {Choix<&CElementWpc_bg::remplissage>(kRemplissages)};
constexpr STEnfant kEnfantsPourtour[] = {Emplacement<&CElementWpc_whole::ligne>("a:ln")};
constexpr STEnfant kEnfantsCanevas[] = {
    Emplacement<&CElementWpc_wpc::fond>("wpc:bg"),
    Emplacement<&CElementWpc_wpc::pourtour>("wpc:whole"),
    Liste<CElementWps_wsp>("wps:wsp"),
    Liste<CElementPic_pic>("pic:pic"),
};

}  // namespace

const STSchema CElementWpc_bg::kSchema{.enfants = kEnfantsFond};
const STSchema CElementWpc_whole::kSchema{.enfants = kEnfantsPourtour};
const STSchema CElementWpc_wpc::kSchema{.enfants = kEnfantsCanevas, .bDeplieAlternatives = true};

EVisite CElementWpc_wpc::vnVisiteModele1(IVisiteurGraphique& visiteur) {
    const EVisite reponse = visiteur.nZoneDessin(*this);
    return reponse == EVisite::Entre ? vnVisiteEnfantsModele1(visiteur) : reponse;
}

EVisite CElementWpc_wpc::vnVisiteModele2(IVisiteurDocument& visiteur) {
    const EVisite reponse = visiteur.nZoneDessin(*this);
    return reponse == EVisite::Entre ? VisiteMembres(visiteur) : reponse;
}

// Fill and line are settled apart, so a canvas may have one without the other. A wpc:bg that holds
// no fill counts the same as no wpc:bg at all, and likewise for wpc:whole without a:ln.
void CElementWpc_wpc::DecritFondCanevas(STDescTrait& description, CSizeF taille) const {
    if (fond && fond->remplissage) {
        // The rectangle starts at the canvas's own origin: a size of 200 by 100 gives {0, 0, 200,
        // 100}, wherever the canvas lies.
        fond->remplissage->vAppliqueRemplissageALaBrosse(description, {0, 0, taille.largeur, taille.hauteur}, nullptr);
    } else {
        description.bSansRemplissage = true;
    }
    if (pourtour && pourtour->ligne) {
        pourtour->ligne->AppliqueLigneAuStylo(description);
    } else {
        description.bSansContour = true;
    }
}

}  // namespace zo
