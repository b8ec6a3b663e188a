// ooxml/drawingml/objects/graphic.cpp: which content a graphic understands.
#include "ooxml/drawingml/objects/graphic.h"

#include "ooxml/drawingml/objects/canvas.h"
#include "ooxml/drawingml/objects/default_content.h"
#include "ooxml/drawingml/objects/group.h"
#include "ooxml/drawingml/objects/picture.h"
#include "ooxml/drawingml/objects/shape.h"
#include "ooxml/tree/tables.h"
#include "ooxml/tree/unknown_element.h"

namespace zo {
namespace {

// Holds the content of a graphic and keeps its URI in step when a picture is added. A graphic
// forwards both walks to its a:graphicData, which knows four kinds of child by name and keeps the
// rest as unknown elements. The URI is written but not consulted when children are created or
// visited.
constexpr STAttribut kAttributsDonnees[] = {Attribut<&CElementA_graphicData::uri>("uri")};
constexpr STEnfant kEnfantsDonnees[] = {
    Liste<CElementPic_pic>("pic:pic"),
    Liste<CElementWps_wsp>("wps:wsp"),
    Liste<CElementWpc_wpc>("wpc:wpc"),
    Liste<CElementWpg_wgp>("wpg:wgp"),
};
constexpr STEnfant kEnfantsGraphique[] = {Emplacement<&CElementA_graphic::donnees>("a:graphicData")};

}  // namespace

const STSchema CElementA_graphicData::kSchema{.attributs = kAttributsDonnees, .enfants = kEnfantsDonnees};

// The schema is asked first, so that a name outside the table becomes a CElementInconnu instead of
// reaching the base class.
ElementPossede CElementA_graphicData::pclCreeEnfant(const STNomLu& nom) {
    return kSchema.nRang(nom) ? CConteneurOOXML::pclCreeEnfant(nom) : pclCree<CElementInconnu>(nom);
}

void CElementA_graphicData::SetGenre(EEspaceNoms espace) {
    const CPartieOOXML* partie = pclGetPartieEnglobante();
    // Outside a part the strict test is false, so the URI is the non-strict one.
    uri = sUriEspaceNoms(espace, partie && partie->bEstStricte());
}

void CElementA_graphicData::DefinitImageGraphique(const CValeurVM& image) {
    // Only a picture that is a direct child counts; one inside a canvas or a group is not looked
    // for. The URI changes only when a picture is added.
    auto* cible = pclChercheEnfant<CElementPic_pic>();
    if (!cible) {
        cible = &AjouteAvecContenu<CElementPic_pic>(*this);
        SetGenre(EEspaceNoms::Pic);
    }
    cible->SetImage(image);
}

const STSchema CElementA_graphic::kSchema{.enfants = kEnfantsGraphique};

void CElementA_graphic::vCreeContenuParDefaut() {
    DeclareSonEspaceNoms(*this);
    AssureAvecContenu(*this, donnees);
}

EVisite CElementA_graphic::vnVisiteModele1(IVisiteurGraphique& visiteur) {
    // A graphic without data answers Continue, so the walk goes on past it.
    return donnees ? donnees->vnVisiteModele1(visiteur) : EVisite::Continue;
}

EVisite CElementA_graphic::vnVisiteModele2(IVisiteurDocument& visiteur) {
    return donnees ? donnees->vnVisiteModele2(visiteur) : EVisite::Continue;
}

}  // namespace zo
