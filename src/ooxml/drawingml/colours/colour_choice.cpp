// ooxml/drawingml/colours/colour_choice.cpp: the tables of the colour choices, and their base colours.
#include "ooxml/drawingml/colours/colour_choice.h"

#include "ooxml/drawingml/colours/colour_transform.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/values/color_forms.h"
#include "runtime/hsl.h"

namespace zo {
namespace {

// Maps the six DrawingML colour elements to their attributes and children, and turns each into an
// RGBA colour. Attributes pass through the word lists and forms below, except that an unknown
// "val" of a system, scheme or preset colour is kept as raw text. To resolve a colour,
// ResoutCouleurDrawingML takes the base from vGetCouleur, or from a substitute, and
// AppliqueTransformations then runs the child transformations over it. The schemas tie the tables
// to the classes, so a new colour element needs an entry in kMembres as well as its own schema.
constexpr double kCent = 100;

/// Always six digits: there is no "auto" here.
struct STFormeRVB {
    // Never refuses a text: the field takes whatever nCouleurDepuisHexa makes of it.
    bool bLit(std::string_view texte, CCouleur& champ) const {
        champ = nCouleurDepuisHexa(texte);
        return true;
    }
    TexteAttribut Texte(CCouleur couleur, std::string& tampon) const {
        return kCouleurHexa.Texte(STCouleurRVBA::De(couleur).Couleur(), tampon);
    }
};
constexpr STFormeRVB kRVB;

struct STFormeCouleurPredefinie {
    bool bLit(std::string_view texte, uint32_t& champ) const {
        // Falls back to black for an unknown name. The "val" of a:prstClr does not get that far,
        // since its vLitAttributs sets such a name aside first.
        champ = IndiceCouleurPredefinie(texte).value_or(kIndiceNoirPredefini);
        return true;
    }
    TexteAttribut Texte(uint32_t indice, std::string&) const {
        // An index without an entry gives an empty text instead of some other colour's name.
        const STCouleurPredefinie* couleur = pclGetCouleurPredefinie(indice);
        return couleur ? couleur->nom : TexteAttribut();
    }
};
constexpr STFormeCouleurPredefinie kCouleursPredefinies;

/// The first twenty-two are the classic system colours; the eight after them are the other names that the format
/// gives, which, unknown, would resolve as black where no last colour is given.
constexpr auto kCouleursSysteme = []() consteval {
    using enum ECouleurSysteme;
    // This list also decides what CElementA_sysClr::vLitAttributs takes for a known word: one that
    // is missing here is kept as raw text and sets no index.
    return Vocabulaire<ECouleurSysteme>({{"scrollBar", BarreDefilement},
                                         {"background", Bureau},
                                         {"activeCaption", TitreActif},
                                         {"inactiveCaption", TitreInactif},
                                         {"menu", Menu},
                                         {"window", Fenetre},
                                         {"windowFrame", CadreFenetre},
                                         {"menuText", TexteMenu},
                                         {"windowText", TexteFenetre},
                                         {"captionText", TexteTitre},
                                         {"activeBorder", BordureActive},
                                         {"inactiveBorder", BordureInactive},
                                         {"appWorkspace", EspaceTravail},
                                         {"highlight", Selection},
                                         {"highlightText", TexteSelection},
                                         {"btnFace", FaceBouton},
                                         {"btnShadow", OmbreBouton},
                                         {"grayText", TexteGrise},
                                         {"btnText", TexteBouton},
                                         {"inactiveCaptionText", TexteTitreInactif},
                                         {"btnHighlight", RefletBouton},
                                         {"3dDkShadow", OmbreForte},
                                         {"3dLight", Lumiere},
                                         {"infoText", TexteBulle},
                                         {"infoBk", FondBulle},
                                         {"hotLight", Survol},
                                         {"gradientActiveCaption", DegradeTitreActif},
                                         {"gradientInactiveCaption", DegradeTitreInactif},
                                         {"menuHighlight", SelectionMenu},
                                         {"menuBar", BarreMenu}});
}
();

// "bg1" and "lt1", or "tx1" and "dk1", have codes of their own, so the word that was read can be
// written back. What each stands for is left to GetCouleurSchema.
constexpr auto kCouleursSchema = []() consteval {
    using enum ECouleurTheme;
    return Vocabulaire<ECouleurTheme>({{"dk1", Sombre1},
                                       {"lt1", Clair1},
                                       {"dk2", Sombre2},
                                       {"lt2", Clair2},
                                       {"accent1", Accent1},
                                       {"accent2", Accent2},
                                       {"accent3", Accent3},
                                       {"accent4", Accent4},
                                       {"accent5", Accent5},
                                       {"accent6", Accent6},
                                       {"hlink", Lien},
                                       {"folHlink", LienVisite},
                                       {"bg1", Fond1},
                                       {"tx1", Texte1},
                                       {"bg2", Fond2},
                                       {"tx2", Texte2},
                                       {"phClr", Substitut}});
}
();

constexpr STEnfant kMembres[] = {
    Liste<CElementA_srgbClr>("a:srgbClr"),     Liste<CElementA_scrgbClr>("a:scrgbClr"),
    Liste<CElementA_hslClr>("a:hslClr"),       Liste<CElementA_sysClr>("a:sysClr"),
    Liste<CElementA_schemeClr>("a:schemeClr"), Liste<CElementA_prstClr>("a:prstClr"),
};
// kChoixCouleur is defined further down and is not constexpr, so this constant can refer to it but
// not read its contents.
constexpr STEnfant kEnfantsPorteur[] = {Choix<&CPorteurCouleur::couleur>(kChoixCouleur)};
// Shared by the six colour elements, so each accepts the same transformations as children.
constexpr STEnfant kEnfantsChoix[] = {Famille(kTransformationsCouleur)};

constexpr STAttribut kAttributsSrgb[] = {Attribut<&CElementA_srgbClr::valeur, kRVB>("val")};
constexpr STAttribut kAttributsScrgb[] = {
    Attribut<&CElementA_scrgbClr::rouge, kPourcentage>("r"),
    Attribut<&CElementA_scrgbClr::vert, kPourcentage>("g"),
    Attribut<&CElementA_scrgbClr::bleu, kPourcentage>("b"),
};
// The hue has no percentage form, unlike its two neighbours: it is a whole number of units, of
// which kUnitesParTour make a turn.
constexpr STAttribut kAttributsHsl[] = {
    Attribut<&CElementA_hslClr::teinte>("hue"),
    Attribut<&CElementA_hslClr::saturation, kPourcentage>("sat"),
    Attribut<&CElementA_hslClr::luminosite, kPourcentage>("lum"),
};
constexpr STAttribut kAttributsSys[] = {
    Attribut<&CElementA_sysClr::indice, kCouleursSysteme>("val"),
    Attribut<&CElementA_sysClr::derniereCouleur, kRVB>("lastClr"),
};
constexpr STAttribut kAttributsScheme[] = {Attribut<&CElementA_schemeClr::indice, kCouleursSchema>("val")};
constexpr STAttribut kAttributsPrst[] = {Attribut<&CElementA_prstClr::indice, kCouleursPredefinies>("val")};

/// A "val" that names nothing in its list is kept as it was read, and written back so: a producer's misspelt name
/// stays in the file, which would otherwise lose the attribute that the element must have.
bool bGardeMotInconnu(CConteneurOOXML& element, const STNomLu& nom, std::string_view valeur, bool bConnu) {
    // The callers look up the value whatever the attribute is. A "lastClr" of "FF0000" is thus not
    // a known word either, and the test on the name lets it go on to the normal reading.
    if (bConnu || nom != STNom("val")) return false;
    element.AttributsConserves().AjouteAttributInconnu(nom, valeur);
    return true;
}

float EnPourcentage(double fraction) {
    // The stored fields are percentages, so a fraction of 0.25 becomes 25.
    return static_cast<float>(fraction * kCent);
}

}  // namespace

const FamilleEnfants kChoixCouleur = kMembres;

const STSchema CPorteurCouleur::kSchema{.enfants = kEnfantsPorteur};
const STSchema CElementA_srgbClr::kSchema{.attributs = kAttributsSrgb, .enfants = kEnfantsChoix};
const STSchema CElementA_scrgbClr::kSchema{.attributs = kAttributsScrgb, .enfants = kEnfantsChoix};
const STSchema CElementA_hslClr::kSchema{.attributs = kAttributsHsl, .enfants = kEnfantsChoix};
const STSchema CElementA_sysClr::kSchema{.attributs = kAttributsSys, .enfants = kEnfantsChoix};
const STSchema CElementA_schemeClr::kSchema{.attributs = kAttributsScheme, .enfants = kEnfantsChoix};
const STSchema CElementA_prstClr::kSchema{.attributs = kAttributsPrst, .enfants = kEnfantsChoix};

STCouleurRVBA CChoixCouleur::AppliqueTransformations(STCouleurRVBA couleur) const {
    // The order of the children counts, as each transformation works on the result of the one
    // before. Children of another kind are passed over.
    for (const ElementPossede& enfant : Enfants()) {
        if (const auto* transformation = enfant->pclEn<CTransformationCouleur>())
            couleur = transformation->vAppliqueTransformation(couleur);
    }
    return couleur;
}

STCouleurRVBA ResoutCouleurDrawingML(const CChoixCouleur* choix, const CChoixCouleur* substitut) {
    // Without a choice the substitute stands alone, with its own transformations; with neither,
    // the default colour is returned.
    if (!choix) return substitut ? ResoutCouleurDrawingML(substitut) : STCouleurRVBA();
    // A substitute replaces the base colour whatever kind of element the choice is, and the
    // choice's transformations then apply on top of it. The inner call passes no substitute, so
    // the recursion stops there.
    return choix->AppliqueTransformations(substitut ? ResoutCouleurDrawingML(substitut) : choix->vGetCouleur());
}

void CElementA_sysClr::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    // An unknown word leaves indice as it was, so vGetCouleur answers with the last colour, if one
    // was read, or else with that index.
    if (!bGardeMotInconnu(*this, nom, valeur, kCouleursSysteme.CodeDe(valeur).has_value()))
        CChoixCouleur::vLitAttributs(nom, valeur);
}

void CElementA_schemeClr::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    // An unknown scheme word leaves indice unchanged too, and the colour is still resolved from
    // it.
    if (!bGardeMotInconnu(*this, nom, valeur, kCouleursSchema.CodeDe(valeur).has_value()))
        CChoixCouleur::vLitAttributs(nom, valeur);
}

void CElementA_prstClr::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    if (bGardeMotInconnu(*this, nom, valeur, IndiceCouleurPredefinie(valeur).has_value())) {
        // The index is moved away as well, so that an earlier or default one is not taken for the
        // name just kept.
        indice = kIndiceHorsTable;
    } else {
        CChoixCouleur::vLitAttributs(nom, valeur);
    }
}

STCouleurRVBA CElementA_scrgbClr::vGetCouleur() const {
    // Percentages become fractions here: 50 gives 0.5. The element has no opacity of its own, so
    // the last argument is 1.
    return CouleurDepuisReels(rouge / kCent, vert / kCent, bleu / kCent, 1);
}

void CElementA_scrgbClr::vSetCouleur(STCouleurRVBA couleur) {
    // Only the base channels are replaced. The child transformations stay, so resolving the
    // element afterwards still applies them to the new colour.
    rouge = EnPourcentage(dFractionDepuisOctet(couleur.rouge));
    vert = EnPourcentage(dFractionDepuisOctet(couleur.vert));
    bleu = EnPourcentage(dFractionDepuisOctet(couleur.bleu));
}

STCouleurRVBA CElementA_hslClr::vGetCouleur() const {
    // The hue becomes a fraction of a turn: half of kUnitesParTour gives 0.5.
    return STCouleurRVBA::De(TSLVersRVB({teinte / kUnitesParTour, saturation / kCent, luminosite / kCent}));
}

void CElementA_hslClr::vSetCouleur(STCouleurRVBA couleur) {
    const STCouleurTSL tsl = RVBVersTSL(couleur.Couleur());
    // The hue goes back to whole units, so reading the colour again may differ slightly from what
    // was set.
    teinte = nTronque<uint32_t>(tsl.teinte * kUnitesParTour);
    saturation = EnPourcentage(tsl.saturation);
    luminosite = EnPourcentage(tsl.luminosite);
}

STCouleurRVBA CElementA_sysClr::vGetCouleur() const {
    // The colour stored in the file wins over this system's own, which keeps the document looking
    // as it did where it was saved. nCouleurSysteme is called in both cases, since value_or
    // evaluates its argument first.
    return STCouleurRVBA::De(derniereCouleur.value_or(nCouleurSysteme(indice)));
}

std::string_view sNomCouleurSchema(ECouleurTheme indice) {
    // A code without a word gives an empty view, not an error.
    return kCouleursSchema.MotDe(indice).value_or("");
}

STCouleurRVBA CElementA_schemeClr::vGetCouleur() const {
    // The theme is looked up from the element itself at each call, so the result follows the theme
    // that it currently finds. Without one, the default colour is returned.
    const CElementA_clrScheme* schema = pclGetSchemaCouleursTheme(*this);
    return schema ? schema->GetCouleurSchema(indice) : STCouleurRVBA();
}

STCouleurRVBA CElementA_prstClr::vGetCouleur() const {
    const STCouleurPredefinie* couleur = pclGetCouleurPredefinie(indice);
    // Black stands in when the index has no entry in the table.
    return STCouleurRVBA::De(couleur ? couleur->couleur : kCouleurNoire);
}

}  // namespace zo
