// ooxml/drawingml/fills/line.cpp: the tables of a line, and the pen that it describes.
#include "ooxml/drawingml/fills/line.h"

#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

// Ties the words and child elements of an outline to typed fields through constant tables, and
// turns those fields into a pen. Dashes, fill, join, width and cap are each put on the pen only
// when stated, so a second line applied to the same description layers over the first. The
// opposite direction, from a pen back to a line, carries only the colour and the width. Pen
// patterns and caps are looked up by enumerator value, so those tables must keep the order of the
// enums.
constexpr auto kTirets =
    Vocabulaire(ETiretPredefini::Plein, {"solid", "dot", "dash", "lgDash", "dashDot", "lgDashDot", "lgDashDotDot",
                                         "sysDash", "sysDot", "sysDashDot", "sysDashDotDot"});
constexpr auto kDecors = Vocabulaire(EDecorLigne::Aucun, {"none", "triangle", "stealth", "diamond", "oval", "arrow"});
constexpr auto kTailles = Vocabulaire(ETailleDecor::Petite, {"sm", "med", "lg"});
constexpr auto kBouts = Vocabulaire(EBoutLigne::Rond, {"rnd", "sq", "flat"}).LuSinon(EBoutLigne::Carre);
constexpr auto kCompositions = Vocabulaire(ECompositionLigne::Simple, {"sng", "dbl", "thickThin", "thinThick", "tri"})
                                   .LuSinon(ECompositionLigne::Simple);
constexpr auto kAlignements = Vocabulaire(EAlignementLigne::Centre, {"ctr", "in"}).LuSinon(EAlignementLigne::Centre);

constexpr STAttribut kAttributsPrstDash[] = {
    Attribut<&CElementA_prstDash::valeur, kTirets>("val").SaufSi(ETiretPredefini::Plein),
};
constexpr STAttribut kAttributsDs[] = {
    Attribut<&CElementA_ds::tiret, kPourcentage>("d"),
    Attribut<&CElementA_ds::espace, kPourcentage>("sp"),
};
constexpr STEnfant kEnfantsCustDash[] = {Liste<CElementA_ds>("a:ds")};
constexpr STAttribut kAttributsMiter[] = {Attribut<&CElementA_miter::limite, kPourcentage>("lim")};
constexpr STAttribut kAttributsDecor[] = {
    Attribut<&CElementA_headEnd::decor, kDecors>("type").SaufSi(EDecorLigne::Aucun),
    Attribut<&CElementA_headEnd::largeur, kTailles>("w").SaufSi(ETailleDecor::Moyenne),
    Attribut<&CElementA_headEnd::longueur, kTailles>("len").SaufSi(ETailleDecor::Moyenne),
};

constexpr STEnfant kMembresTirets[] = {Liste<CElementA_prstDash>("a:prstDash"),
                                       Liste<CElementA_custDash>("a:custDash")};
constexpr STEnfant kMembresJointures[] = {
    Liste<CElementA_round>("a:round"),
    Liste<CElementA_bevel>("a:bevel"),
    Liste<CElementA_miter>("a:miter"),
};
// The slots for dashes and joins are typed as plain elements, so these families are what names the
// elements each may hold. An element added to one needs its own branch in `AppliqueTirets` or
// `AppliqueJointure`: the first would ignore it, the second would draw it as a bevel.
constexpr FamilleEnfants kFamilleTirets = kMembresTirets, kFamilleJointures = kMembresJointures;

constexpr STAttribut kAttributsLigne[] = {
    Attribut<&CElementA_ln::largeur, kEmu>("w"),
    Attribut<&CElementA_ln::bout, kBouts>("cap"),
    Attribut<&CElementA_ln::composition, kCompositions>("cmpd"),
    Attribut<&CElementA_ln::alignement, kAlignements>("algn"),
};
constexpr STEnfant kEnfantsLigne[] = {
    Choix<&CElementA_ln::remplissage>(kRemplissagesLigne),
    Choix<&CElementA_ln::tirets>(kFamilleTirets),
    Choix<&CElementA_ln::jointure>(kFamilleJointures),
    Emplacement<&CElementA_ln::tete, ETypeElement::A_headEnd>("a:headEnd"),
    Emplacement<&CElementA_ln::queue, ETypeElement::A_tailEnd>("a:tailEnd"),
    Emplacement<&CElementA_ln::extensions>("a:extLst"),
};

// Gives each pattern an array of static storage. The spans of `kMotifs` own nothing, and pens go
// on pointing to these arrays after the call that set them.
template <int... Longueurs>
constexpr std::array<double, sizeof...(Longueurs)> kMotif{Longueurs...};

/// Dashes and gaps in line widths, by `ETiretPredefini`.
constexpr std::span<const double> kMotifs[] = {
    {},
    kMotif<1, 3>,
    kMotif<4, 3>,
    kMotif<8, 3>,
    kMotif<4, 3, 1, 3>,
    kMotif<8, 3, 1, 3>,
    kMotif<8, 3, 1, 3, 1, 3>,
    kMotif<3, 1>,
    kMotif<1, 1>,
    kMotif<3, 1, 1, 1>,
    kMotif<3, 1, 1, 1, 1, 1>,
};
// `CElementA_prstDash::AppliqueAuStylo` indexes the patterns without a check, so a word added
// without its pattern has to fail here. Only the counts are compared: a pattern in the wrong place
// still compiles.
static_assert(std::size(kMotifs) == kTirets.mots.size());

/// By `EBoutLigne`.
constexpr EExtremiteTrait kExtremites[] = {EExtremiteTrait::Ronde, EExtremiteTrait::Carree, EExtremiteTrait::Plate};

void AppliqueTirets(const CElementOOXML& tirets, STDescTrait& description) {
    if (const auto* predefinis = tirets.pclEn<CElementA_prstDash>()) predefinis->AppliqueAuStylo(description);
    if (const auto* libres = tirets.pclEn<CElementA_custDash>()) libres->AppliqueAuStylo(description);
}

// The limit is written in per cent and the pen takes a ratio: 800 becomes 8.
void AppliqueJointure(const CElementOOXML& jointure, CStylo& stylo) {
    if (const auto* onglet = jointure.pclEn<CElementA_miter>()) {
        stylo.jointure = EJointureTrait::Onglet;
        // A miter that gives no limit leaves the pen's, rather than a limit of 0 that would bevel every corner.
        if (onglet->limite) stylo.limiteOnglet = *onglet->limite / 100.0;
    } else {
        // Whatever is neither a miter nor a round is a bevel, which is the one other member of
        // `kFamilleJointures`.
        stylo.jointure = jointure.pclEn<CElementA_round>() ? EJointureTrait::Ronde : EJointureTrait::Biseau;
    }
}

}  // namespace

const STSchema CElementA_prstDash::kSchema{.attributs = kAttributsPrstDash};
const STSchema CElementA_ds::kSchema{.attributs = kAttributsDs};
const STSchema CElementA_custDash::kSchema{
    .enfants = kEnfantsCustDash, .bDeplieAlternatives = true, .bRejetteInconnus = true};
const STSchema CElementA_miter::kSchema{.attributs = kAttributsMiter};
const STSchema CElementA_headEnd::kSchema{.attributs = kAttributsDecor};
const STSchema CElementA_ln::kSchema{.attributs = kAttributsLigne, .enfants = kEnfantsLigne};

void CElementA_prstDash::AppliqueAuStylo(STDescTrait& description) const {
    // A stated solid line sets the plain style and an empty pattern, so it also undoes the dashes
    // that an earlier line left on the pen. "dash" has the value 2 and takes {4, 3}: on a pen 2
    // pixels wide, dashes of 8 pixels and gaps of 6.
    description.stylo.style = valeur == ETiretPredefini::Plein ? EStyleTrait::Plein : EStyleTrait::Personnalise;
    description.stylo.tirets = kMotifs[static_cast<size_t>(valeur)];
}

/// Its lengths are per cents of the line's width, made widths as those of the presets are. The pen takes the custom
/// style too: it follows its dash pattern only in that style, and a line that is given dashes is meant to be dashed.
void CElementA_custDash::AppliqueAuStylo(STDescTrait& description) const {
    std::vector<double> motif;
    // The steps are joined in document order, a dash and then its gap. One a:ds with d at 300 per
    // cent and sp at 100 gives {3, 1}, the same as "sysDash".
    for (const CElementA_ds* pas : ListeEnfantsParType<CElementA_ds>())
        motif.insert(motif.end(), {pas->tiret / 100.0, pas->espace / 100.0});
    // The pen only points to the lengths, so they must move into storage that the description owns
    // before the pen is given them; a view of `motif` would dangle on return. The pattern held
    // before may be freed here, which is why the pen's view is renewed below.
    description.tirets = std::make_shared<const std::vector<double>>(std::move(motif));
    description.stylo.style = EStyleTrait::Personnalise;
    description.stylo.tirets = *description.tirets;
}

void CElementA_ln::AppliqueLigneAuStylo(STDescTrait& description, const CChoixCouleur* substitut) const {
    if (tirets) AppliqueTirets(*tirets, description);
    // A fill that does not override this call leaves the colour that the pen already has.
    if (remplissage) remplissage->vAppliqueRemplissageAuStylo(description, substitut);
    if (jointure) AppliqueJointure(*jointure, description.stylo);
    // Tests that a width is stated, not that it is positive: a stated 0 still replaces the width
    // set by an earlier line. 19050 EMU make 2 pixels.
    if (largeur) description.stylo.SetEpaisseur(dEmuVersPixels(static_cast<double>(*largeur)));
    if (bout) description.stylo.extremite = kExtremites[static_cast<size_t>(*bout)];
}

void CElementA_ln::SetLigneDepuisStylo(const CStylo& stylo) {
    // Must come before the colour is set, which goes through the fill. A fill that is already
    // there is kept with its type, so an a:noFill, which ignores the colour, stays one and the
    // line takes only the width.
    if (!remplissage) pclPlace(remplissage, pclCree<CElementA_solidFill>());
    remplissage->vSetCouleurRemplissage(STCouleurRVBA::De(stylo.couleur, static_cast<uint8_t>(stylo.opacite)));
    largeur = nPixelsVersEmu(stylo.dGetEpaisseur());
}

}  // namespace zo
