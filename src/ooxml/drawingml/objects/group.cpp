// ooxml/drawingml/objects/group.cpp: the table of a group, and its walks.
#include "ooxml/drawingml/objects/group.h"

#include "ooxml/drawingml/objects/picture.h"
#include "ooxml/drawingml/objects/shape.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/tree/unknown_element.h"

namespace zo {
namespace {

// Reads a group's identity, properties and members, and shows the group to both kinds of visitor.
// The visitor hears of the group before its members and must answer Entre to be shown them. The
// members keep coordinates of their own, which ComposeTransformationGroupe relates to the group's
// frame.
constexpr STEnfant kEnfantsGroupe[] = {
    Emplacement<&CElementWpg_wgp::identite>("wpg:cNvPr"),
    Emplacement<&CElementWpg_wgp::nonVisuel>("wpg:cNvGrpSpPr"),
    Emplacement<&CElementWpg_wgp::proprietes>("wpg:grpSpPr"),
    Liste<CElementWps_wsp>("wps:wsp"),
    Liste<CElementPic_pic>("pic:pic"),
};

}  // namespace

const STSchema CElementWpg_wgp::kSchema{.enfants = kEnfantsGroupe};

// An inner wpg:grpSp has no row in the table, so it becomes a CElementInconnu and is not offered
// to visitors as a group.
ElementPossede CElementWpg_wgp::pclCreeEnfant(const STNomLu& nom) {
    return kSchema.nRang(nom) ? CConteneurOOXML::pclCreeEnfant(nom) : pclCree<CElementInconnu>(nom);
}

EVisite CElementWpg_wgp::vnVisiteModele1(IVisiteurGraphique& visiteur) {
    const EVisite reponse = visiteur.nGroupeFormes(*this);
    return reponse == EVisite::Entre ? vnVisiteEnfantsModele1(visiteur) : reponse;
}

EVisite CElementWpg_wgp::vnVisiteModele2(IVisiteurDocument& visiteur) {
    const EVisite reponse = visiteur.nGroupeFormes(*this);
    return reponse == EVisite::Entre ? VisiteMembres(visiteur) : reponse;
}

// Without properties or a transformation the matrix is left as it came, so the members' space is
// taken to be the frame's.
void CElementWpg_wgp::ComposeTransformationGroupe(CMatrice& matrice) const {
    if (proprietes && proprietes->transformation) proprietes->transformation->ComposeEspaceEnfants(matrice);
}

}  // namespace zo
