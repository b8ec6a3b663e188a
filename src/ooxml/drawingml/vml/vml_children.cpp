// ooxml/drawingml/vml/vml_children.cpp: their tables, the source of a VML picture, and the insets of a text box.
#include "ooxml/drawingml/vml/vml_children.h"

#include "ooxml/drawingml/objects/picture_source.h"
#include "ooxml/tree/part.h"
#include "ooxml/tree/tables.h"
#include "ooxml/tree/writer.h"
#include "ooxml/values/vocabulary.h"
#include "runtime/text/format.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

// Maps the picture, wrap and text box of a VML shape to their attributes and children, and handles
// what the tables alone cannot. A picture is known by a relationship id, which is resolved each
// time its data is asked for. The insets of a text box stay one string, split when a margin is
// read and joined again when one is set. The style of a text box is read through its table but
// written by vEcrit itself.
constexpr STAttribut kAttributsImage[] = {Attribut<&CElementV_imagedata::idRelation>("r:id").SiNonVide()};

// Each word is paired with its mode by hand, because "none" stands for a value that belongs to
// this element alone and leaves the choice to the z-index.
constexpr auto kModesVML = Vocabulaire<EModeHabillage>({
    {"square", EModeHabillage::Carre},
    {"tight", EModeHabillage::Rapproche},
    {"through", EModeHabillage::AuTravers},
    {"topAndBottom", EModeHabillage::HautEtBas},
    {"none", CElementW10_wrap::kSelonOrdreZ},
});
// Here and in the two below, the words take consecutive codes from the one given, so their order
// must follow that of the enumeration.
constexpr auto kCotesVML = Vocabulaire(ECoteHabillage::LesDeux, {"both", "left", "right", "largest"});
constexpr auto kAncresH = Vocabulaire(EReferenceH::Marge, {"margin", "page", "text", "char"});
constexpr auto kAncresV = Vocabulaire(EReferenceV::Marge, {"margin", "page", "text", "line"});

constexpr STAttribut kAttributsHabillage[] = {
    Attribut<&CElementW10_wrap::mode, kModesVML>("type"),
    Attribut<&CElementW10_wrap::cote, kCotesVML>("side"),
    Attribut<&CElementW10_wrap::referenceH, kAncresH>("anchorx"),
    Attribut<&CElementW10_wrap::referenceV, kAncresV>("anchory"),
};

constexpr STAttribut kAttributsZone[] = {
    Attribut<&CElementV_textbox::marges>("inset").SiNonVide(),
    Attribut<&CElementV_textbox::style, kStyleVML>("style").Alias(),  // Written after the kept attributes.
};
constexpr STEnfant kEnfantsZone[] = {Emplacement<&CElementV_textbox::contenu>("w:txbxContent")};

constexpr std::string_view kMargesParDefaut = "2.540000mm,1.270000mm,2.540000mm,1.270000mm";

/// Always four, of which those that are missing are empty.
std::vector<std::string_view> ChampsDesMarges(std::string_view marges) {
    // The fields are views into `marges` or into the default text, so the caller must not change
    // the string while it uses them. "5mm,,3mm" gives "5mm", "", "3mm" and "", and a fifth field
    // is dropped.
    std::vector<std::string_view> champs = DecoupeChamps(marges.empty() ? kMargesParDefaut : marges, ",");
    champs.resize(4);
    return champs;
}

}  // namespace

int32_t nLitLongueurVML(std::string_view texte) {
    // Converts to millimetres, then to whole micrometres by cutting off the fraction: "2.540000mm"
    // gives 2540.
    return nTronqueConversion<int32_t>(dConvertitMesure(LitMesure(texte), EUnite::Mm) * 1000);
}

const STSchema CElementV_imagedata::kSchema{.attributs = kAttributsImage, .bRejetteInconnus = true};
const STSchema CElementW10_wrap::kSchema{.attributs = kAttributsHabillage};
const STSchema CElementV_textbox::kSchema{.attributs = kAttributsZone, .enfants = kEnfantsZone};

CValeurVM CElementV_imagedata::GetDonneesImage() const {
    const CElementOPC_Relationship* relation = pclChercheRelationImage(*this, idRelation);
    if (!relation) return {};
    // A linked picture is given as the text of its target and is not loaded here; an embedded one
    // is given as its bytes.
    if (relation->bExterne) return CValeurVM::Texte(relation->CheminCibleRelation());
    return CValeurVM::BufferPartage(LitImageIncorporee(*this, idRelation));
}

void CElementV_imagedata::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    // The one in the relationships' namespace prevails over one in another, which is then only kept.
    const bool bAutre = nom.espace != EEspaceNoms::R;
    // Left to the base class: other attributes, an id without a namespace, and an id of another
    // namespace once a relationship id is held.
    if (nom.local != "id" || nom.espace == EEspaceNoms::Aucun || (bAutre && !idRelation.empty()))
        return CConteneurOOXML::vLitAttributs(nom, valeur);
    // With o:id="rId3" and then r:id="rId5", `idRelation` still holds rId3 here. It is put back
    // among the kept attributes under its own name before rId5 replaces it. The stored name is
    // cleared only afterwards, as `nomAutre` is a view of it.
    if (!bAutre && !m_sNomIdAutre.empty()) {
        std::string_view nomAutre = m_sNomIdAutre;
        AttributsConserves().AjouteAttributInconnu(RepriseNom(nomAutre), idRelation);
        m_sNomIdAutre.clear();
    }
    if (bAutre) RangeNom(nom, m_sNomIdAutre);
    // The table knows only r:id, so an id from another namespace is passed under that name.
    bLitAttribut(kAttributsImage, this, STNom(EEspaceNoms::R, nom.local), valeur);
    NoteIdRelationLu(*this, nom, valeur);
}

void CElementV_imagedata::DefinitImageVML(const CValeurVM& image) {
    const STFormatImage format = bEstImageEnMemoire(image) ? ChargeImageBlip(image) : STFormatImage();
    idRelation = sAjouteRelationImage(*this, image, format.extension);
}

int32_t CElementV_textbox::LitMargeTexteVML(EMargeTexte marge) const {
    // The value of `marge` serves as the position in the inset, so the enumeration has to run
    // left, top, right, bottom.
    return nLitLongueurVML(ChampsDesMarges(marges)[static_cast<size_t>(marge)]);
}

void CElementV_textbox::SetMargeTexteVML(EMargeTexte marge, std::string_view texte) {
    std::vector<std::string_view> champs = ChampsDesMarges(marges);
    champs[static_cast<size_t>(marge)] = texte;
    // The fields may still point into `marges`, so the new text is built in full before it is
    // assigned. Setting the second field of an empty inset to "0" gives
    // "2.540000mm,0,2.540000mm,1.270000mm".
    marges = sFormate("%s,%s,%s,%s", champs[0], champs[1], champs[2], champs[3]);
}

bool CElementV_textbox::bAjusteFormeAuTexte() const {
    // Only the first character counts: "t", "True" and "1" are true, while "f", "0" and an absent
    // property are false.
    return style.szGetProprieteStyle("mso-fit-shape-to-text").value_or("").find_first_of("1tT") == 0;
}

ElementPossede CElementV_textbox::pclCreeEnfant(const STNomLu& nom) {
    // By its namespace: an element of another namespace that has the same local name is kept as it was read, and not
    // written back as the word-processing content of the text box.
    return nom == STNom("w:txbxContent") ? pclCree<CElementW_txbxContent>() : CConteneurOOXML::pclCreeEnfant(nom);
}

void CElementV_textbox::vEcrit(CContexteEcritureXML& contexte) const {
    EcritAttributs(contexte);
    // The text of the style is built in this buffer, which has to last until the attribute is
    // written. Attributes must all come before the children.
    std::string tampon;
    if (const TexteAttribut texte = kStyleVML.Texte(style, tampon)) contexte.EcritAttribut("style", *texte);
    EcritEnfants(contexte);
}

EVisite CElementV_textbox::vnVisiteModele1(IVisiteurGraphique& visiteur) {
    // The content has a slot of its own, so it is visited by itself, ahead of the other children.
    // A stop inside it ends the whole visit.
    if (contenu && contenu->vnVisiteModele1(visiteur) == EVisite::Arrete) return EVisite::Arrete;
    return vnVisiteEnfantsModele1(visiteur);
}

EVisite CElementV_textbox::vnVisiteModele2(IVisiteurDocument& visiteur) {
    if (contenu && contenu->vnVisiteModele2(visiteur) == EVisite::Arrete) return EVisite::Arrete;
    return vnVisiteEnfantsModele2(visiteur);
}

}  // namespace zo
