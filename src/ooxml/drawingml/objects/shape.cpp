// ooxml/drawingml/objects/shape.cpp: the table of a shape, its walks and its insets.
#include "ooxml/drawingml/objects/shape.h"

#include "ooxml/drawingml/fills/style_reference.h"
#include "ooxml/drawingml/objects/default_content.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "runtime/restore_list.h"

namespace zo {
namespace {

// Gives a shape its table of children, its default content, its visits by the painter and by the
// document's visitor, and its text insets. Most answers come from two optional children, the
// properties and the text body, with a fallback when one is absent. Insets are stored in EMU and
// exchanged in micrometres, and a change to one hands back a record that undoes it.
constexpr STAttribut kAttributsForme[] = {Attribut<&CElementWps_wsp::fluxAsiatiqueNormal>("normalEastAsianFlow")};
constexpr STEnfant kEnfantsForme[] = {
    Emplacement<&CElementWps_wsp::identite>("wps:cNvPr"),
    Emplacement<&CElementWps_wsp::nonVisuelForme>("wps:cNvSpPr"),
    Emplacement<&CElementWps_wsp::nonVisuelConnecteur>("wps:cNvCnPr"),
    Emplacement<&CElementWps_wsp::proprietes>("wps:spPr"),
    Emplacement<&CElementWps_wsp::style>("wps:style"),
    Emplacement<&CElementWps_wsp::extensions>("wps:extLst"),
    Emplacement<&CElementWps_wsp::zoneTexte>("wps:txbx"),
    Emplacement<&CElementWps_wsp::zoneLiee>("wps:linkedTxbx"),
    Emplacement<&CElementWps_wsp::corps>("wps:bodyPr"),
};

}  // namespace

const STSchema CElementWps_wsp::kSchema{.attributs = kAttributsForme, .enfants = kEnfantsForme};

void CElementWps_wsp::vCreeContenuParDefaut() {
    DeclareSonEspaceNoms(*this);
    Assure(nonVisuelForme);
    // The origin is not zero, so DefinitXfrm writes an offset, of 36 EMU each way; the empty size
    // writes no extent. The same call sets the preset geometry to "rect".
    Assure(proprietes).DefinitXfrm({1, 1}, {});
    Assure(corps);
}

EVisite CElementWps_wsp::vnVisiteModele1(IVisiteurGraphique& visiteur) {
    visiteur.nForme(*this);
    return EVisite::Continue;
}

EVisite CElementWps_wsp::vnVisiteModele2(IVisiteurDocument& visiteur) {
    const EVisite reponse = visiteur.nForme(*this);
    // The text is visited just when the visitor answers Entre. The answer of that inner visit then
    // becomes the shape's own.
    return reponse == EVisite::Entre ? VisiteContenuTexte(visiteur) : reponse;
}

EVisite CElementWps_wsp::VisiteContenuTexte(IVisiteurDocument& visiteur) {
    const IContenuZoneTexte* contenu = piGetContenuTexte();
    return contenu ? contenu->vnVisiteEnfantsModele2(visiteur) : EVisite::Continue;
}

CXRect CElementWps_wsp::GetRectangleForme(const CXRect& cadre) const {
    return proprietes ? proprietes->GetRectangleForme(cadre) : cadre;
}

double CElementWps_wsp::dGetRotationTexte() const {
    if (!corps) return 0;
    // Upright text undoes the turn of its shape: a shape turned by 0.5 gives -0.5. The body's own
    // rotation is then left aside.
    return corps->bResteDroit ? -dGetRotation() : dAngleEnRadians(corps->rotation);
}

int32_t CElementWps_wsp::nGetMarge(EMargeTexte marge) const {
    // Only a stored inset needs converting: 91440 EMU are 2540 micrometres. The default is
    // returned as it comes.
    return corps ? nEmuVersMicrons(corps->Marge(marge)) : nMargeTexteParDefaut(marge);
}

Ref<IRestauration> CElementWps_wsp::SetMarge(EMargeTexte marge, int32_t valeur) {
    // Each record is made before the change, so that running out of memory for it changes nothing.
    if (corps) {
        // The former inset is captured in EMU, so undoing restores it exactly, with no rounding
        // through micrometres.
        Ref<IRestauration> restauration = CreeRestauration(
            *corps,
            [marge, ancienne = corps->Marge(marge)](CElementWps_bodyPr& modifie) { modifie.Marge(marge) = ancienne; });
        corps->Marge(marge) = nMicronsVersEmu(valeur);
        return restauration;
    }
    auto cree = pclCree<CElementWps_bodyPr>();
    cree->Marge(marge) = nMicronsVersEmu(valeur);
    // Here undoing removes the whole new body, and nGetMarge answers the default again. The record
    // is tied to the element before ownership passes to the shape.
    Ref<IRestauration> restauration = CreeRestauration(*cree, [](CElementOOXML& meme) { meme.pclDetache(); });
    pclPlace(corps, std::move(cree));
    return restauration;
}

}  // namespace zo
