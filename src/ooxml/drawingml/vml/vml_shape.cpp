// ooxml/drawingml/vml/vml_shape.cpp: the tables of a VML shape, its walks, and its picture and text.
#include "ooxml/drawingml/vml/vml_shape.h"

#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "runtime/text/format.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

/// "true", "1" and "t", in any case, are true; any other text is false. VML spells its truth values "t" and "f": "0"
/// and "1" are not among them, and a reader may take them for the default.
struct STFormeVeriteVML {
    bool bLit(std::string_view texte, bool& champ) const {
        champ = bEgalSansCasseASCII(texte, "true") || texte == "1" || bEgalSansCasseASCII(texte, "t");
        return true;
    }
    TexteAttribut Texte(bool valeur, std::string&) const { return valeur ? "t" : "f"; }
};
constexpr STFormeVeriteVML kVeriteVML;

constexpr STAttribut kAttributsForme[] = {
    Attribut<&CFormeVML::id>("id").SiNonVide(),
    Attribut<&CFormeVML::style, kStyleVML>("style"),
    Attribut<&CFormeVML::trace, kVeriteVML>("stroked"),
    Attribut<&CFormeVML::rempli, kVeriteVML>("filled"),
    Attribut<&CFormeVML::couleurFond>("fillcolor").SiNonVide(),
    Attribut<&CFormeVML::couleurTrait>("strokecolor").SiNonVide(),
    Attribut<&CFormeVML::epaisseurTrait>("strokeweight").SiNonVide(),
};
constexpr STEnfant kEnfantsForme[] = {
    Liste<CElementV_imagedata>("v:imagedata"),
    Liste<CElementV_textbox>("v:textbox"),
    Liste<CElementW10_wrap>("w10:wrap"),
};

constexpr STEnfant kEnfantsPict[] = {Liste<CElementV_shape>("v:shape"), Liste<CElementV_rect>("v:rect")};
constexpr STEnfant kEnfantsObjet[] = {Liste<CElementV_shape>("v:shape")};

}  // namespace

const STSchema CFormeVML::kSchema{.attributs = kAttributsForme, .enfants = kEnfantsForme};
const STSchema CElementW_pict::kSchema{.enfants = kEnfantsPict};
const STSchema CElementW_object::kSchema{.enfants = kEnfantsObjet};

EVisite CFormeVML::vnVisiteModele2(IVisiteurDocument& visiteur) {
    if (const EVisite reponse = visiteur.nImage(*this); reponse != EVisite::Entre) return reponse;
    return visiteur.nForme(*this) == EVisite::Arrete ? EVisite::Arrete : EVisite::Entre;
}

void CFormeVML::VisiteGraphique(IVisiteurGraphique& visiteur) {
    visiteur.nForme(*this);
    vnVisiteEnfantsModele1(visiteur);
}

bool CFormeVML::bSetImage(const CValeurVM& image) {
    AssureEnfantEnFin<CElementV_imagedata>().DefinitImageVML(image);
    return true;
}

IContenuZoneTexte* CFormeVML::piGetContenuTexte() const {
    const auto* zone = pclChercheEnfant<CElementV_textbox>();
    return zone ? zone->contenu.get() : nullptr;
}

bool CFormeVML::bAjusteFormeAuTexte() const {
    const auto* zone = pclChercheEnfant<CElementV_textbox>();
    return zone && zone->bAjusteFormeAuTexte();
}

int32_t CElementV_shape::nGetMarge(EMargeTexte marge) const {
    // A shape without a text box holds no text: each of its insets is the wider default, that of the sides.
    constexpr int32_t kMargeSansZone = nMargeTexteParDefaut(EMargeTexte::Gauche);
    const auto* zone = pclChercheEnfant<CElementV_textbox>();
    return zone ? zone->LitMargeTexteVML(marge) : kMargeSansZone;
}

Ref<IRestauration> CElementV_shape::SetMarge(EMargeTexte marge, int32_t valeur) {
    // Each record is made before the change, so that running out of memory for it changes nothing.
    const std::string texte = sFormate("%fmm", valeur / 1000.0);
    if (auto* zone = pclChercheEnfant<CElementV_textbox>()) {
        // All four, as they were written: an inset that was left out is left out again.
        Ref<IRestauration> restauration = CreeRestauration(
            *zone, [anciennes = zone->marges](CElementV_textbox& modifiee) { modifiee.marges = anciennes; });
        zone->SetMargeTexteVML(marge, texte);
        return restauration;
    }
    auto creee = pclCree<CElementV_textbox>();
    creee->SetMargeTexteVML(marge, texte);
    Ref<IRestauration> restauration = CreeRestauration(*creee, [](CElementOOXML& meme) { meme.pclDetache(); });
    AjouteEnFin(std::move(creee));
    return restauration;
}

}  // namespace zo
