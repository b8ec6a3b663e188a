// ooxml/wordml/properties/run_properties.cpp: w:rPr as XML, and the operations that go by its presence mask.
#include "ooxml/wordml/properties/run_properties.h"

#include "abi/host_locale.h"
#include "ooxml/values/color_forms.h"
#include "ooxml/wordml/properties/revision_forms.h"
#include "ooxml/wordml/tables/property_merge.h"
#include "runtime/errors/messages.h"
#include "runtime/host_services.h"

namespace zo {
namespace {

using Run = CElementW_rPr;
using Polices = STPolicesCaractere;

// The words stand for consecutive enumerators, counted from the one given first, so their order
// must follow the enum: "majorBidi", the second word, is the enumerator after MajeureAsieEst.
constexpr auto kPolicesTheme =
    Vocabulaire(EPoliceTheme::MajeureAsieEst, {"majorEastAsia", "majorBidi", "majorAscii", "majorHAnsi",
                                               "minorEastAsia", "minorBidi", "minorAscii", "minorHAnsi"})
        .LuSinon(EPoliceTheme::Aucune);
// Counting starts at Defaut, which leaves Aucun, the value of a run without w:hint, with no word;
// "cs" is thus ScriptComplexe.
constexpr auto kIndices = Vocabulaire(EIndicePolice::Defaut, {"default", "eastAsia", "cs"});
// The colours in run_values.cpp are indexed by the same enum, so a word moved here changes the
// colour shown: "darkBlue", at index 8, gives RGB 0, 0, 128.
constexpr auto kSurlignages =
    Vocabulaire(ESurlignage::Noir,
                {"black", "blue", "cyan", "green", "magenta", "red", "yellow", "white", "darkBlue", "darkCyan",
                 "darkGreen", "darkMagenta", "darkRed", "darkYellow", "darkGray", "lightGray", "none"})
        .Sinon(ESurlignage::Aucun);
constexpr auto kSoulignements =
    Vocabulaire(ESoulignement::Simple, {"single", "words", "double", "thick", "dotted", "dottedHeavy", "dash",
                                        "dashedHeavy", "dashLong", "dashLongHeavy", "dotDash", "dashDotHeavy",
                                        "dotDotDash", "dashDotDotHeavy", "wave", "wavyHeavy", "wavyDouble", "none"})
        .Sinon(ESoulignement::Aucun);
constexpr auto kEffets = Vocabulaire(EEffetTexte::Clignotant, {"blinkBackground", "lights", "antsBlack", "antsRed",
                                                               "shimmer", "sparkle", "none"})
                             .Sinon(EEffetTexte::Aucun);
constexpr auto kPositionsVerticales = Vocabulaire(EPositionVerticale::Normale, {"baseline", "superscript", "subscript"})
                                          .Sinon(EPositionVerticale::Normale);
constexpr auto kAccentuations =
    Vocabulaire(EAccentuation::Aucune, {"none", "dot", "comma", "circle", "underDot"}).Sinon(EAccentuation::Aucune);
// Begins at Aucuns: NonDefinis, the value before it, is what the field holds until the attribute
// is read, and has no word, which keeps it apart from "none".
constexpr auto kCrochets =
    Vocabulaire(ECrochets::Aucuns, {"none", "round", "square", "angle", "curly"}).LuSinon(ECrochets::Aucuns);

constexpr STAttribut kAttributsPolices[] = {
    Attribut<&Polices::ascii>("w:ascii").SiNonVide(),
    Attribut<&Polices::themeAscii, kPolicesTheme>("w:asciiTheme"),
    Attribut<&Polices::asieEst>("w:eastAsia").SiNonVide(),
    Attribut<&Polices::themeAsieEst, kPolicesTheme>("w:eastAsiaTheme"),
    Attribut<&Polices::hAnsi>("w:hAnsi").SiNonVide(),
    Attribut<&Polices::themeHAnsi, kPolicesTheme>("w:hAnsiTheme"),
    Attribut<&Polices::cs>("w:cs").SiNonVide(),
    // The schema spells it in lower case; some programs write "csTheme", which is read as well.
    Attribut<&Polices::themeCs, kPolicesTheme>("w:cstheme"),
    Attribut<&Polices::themeCs, kPolicesTheme>("w:csTheme").Alias(),
    Attribut<&Polices::indice, kIndices>("w:hint"),
};

// Kind and colour hang on the one bit of w:u, so a merge takes or clears both together.
constexpr STAttribut kAttributsSoulignement[] = {
    Attribut<&STSoulignement::genre, kSoulignements>("w:val"),
    Groupe<&STSoulignement::couleur>(kAttributsCouleur),
};

constexpr STAttribut kAttributsAjustement[] = {
    Attribut<&STAjustementTexte::largeur, kTwips>("w:val"),
    Attribut<&STAjustementTexte::id, kIdentifiant>("w:id"),
};

constexpr STAttribut kAttributsLangues[] = {
    Attribut<&STLangues::latin>("w:val").SiNonVide(),
    Attribut<&STLangues::asieEst>("w:eastAsia").SiNonVide(),
    Attribut<&STLangues::bidi>("w:bidi").SiNonVide(),
};

constexpr STAttribut kAttributsDisposition[] = {
    Attribut<&STDispositionAsieEst::crochets, kCrochets>("w:combineBrackets"),
    Attribut<&STDispositionAsieEst::id, kIdentifiant>("w:id"),
    Attribut<&STDispositionAsieEst::combine>("w:combine"),
    Attribut<&STDispositionAsieEst::vertical>("w:vert"),
    Attribut<&STDispositionAsieEst::verticalCompresse>("w:vertCompress"),
};

// The rows follow the sequence that the schema gives the children of w:rPr. A row with a Bit has
// its presence stored in the mask; w:rFonts, w:bdr and w:shd have none, since nGetPresence works
// theirs out from the content.
constexpr STEnfant kEnfants[] = {
    Famille(kMarquesRevision),
    // Written whenever it was read, empty too: a run that names no style stands over the one that its paragraph's
    // style gives its runs, which it would take once the element had gone.
    Valeur<&Run::idStyle>("w:rStyle").Bit(EBitRun::Style),
    Propriete<&Run::polices>("w:rFonts", kAttributsPolices),
    Valeur<&Run::gras>("w:b").Bit(EBitRun::Gras),
    Valeur<&Run::grasCs>("w:bCs").Bit(EBitRun::GrasCs),
    Valeur<&Run::italique>("w:i").Bit(EBitRun::Italique),
    Valeur<&Run::italiqueCs>("w:iCs").Bit(EBitRun::ItaliqueCs),
    Valeur<&Run::majuscules>("w:caps").Bit(EBitRun::Majuscules),
    Valeur<&Run::petitesMajuscules>("w:smallCaps").Bit(EBitRun::PetitesMajuscules),
    Valeur<&Run::barre>("w:strike").Bit(EBitRun::Barre),
    Valeur<&Run::doubleBarre>("w:dstrike").Bit(EBitRun::DoubleBarre),
    Valeur<&Run::contour>("w:outline").Bit(EBitRun::Contour),
    Valeur<&Run::ombre>("w:shadow").Bit(EBitRun::Ombre),
    Valeur<&Run::relief>("w:emboss").Bit(EBitRun::Relief),
    Valeur<&Run::empreinte>("w:imprint").Bit(EBitRun::Empreinte),
    Valeur<&Run::sansVerification>("w:noProof").Bit(EBitRun::SansVerification),
    Valeur<&Run::surGrille>("w:snapToGrid").Bit(EBitRun::SurGrille),
    Valeur<&Run::cache>("w:vanish").Bit(EBitRun::Cache),
    Valeur<&Run::cacheWeb>("w:webHidden").Bit(EBitRun::CacheWeb),
    Propriete<&Run::couleur>("w:color", kAttributsCouleurTexte).Bit(EBitRun::Couleur),
    Valeur<&Run::espacement, kTwips>("w:spacing").Bit(EBitRun::Espacement),
    Valeur<&Run::echelle>("w:w").Bit(EBitRun::Echelle).SansValeur("100"),
    Valeur<&Run::crenage, kDemiPoints>("w:kern").Bit(EBitRun::Crenage),
    Valeur<&Run::position, kDemiPoints>("w:position").Bit(EBitRun::Position),
    Valeur<&Run::taille, kDemiPoints>("w:sz").Bit(EBitRun::Taille),
    Valeur<&Run::tailleCs, kDemiPoints>("w:szCs").Bit(EBitRun::TailleCs),
    Valeur<&Run::surlignage, kSurlignages>("w:highlight").Bit(EBitRun::Surlignage),
    Propriete<&Run::soulignement>("w:u", kAttributsSoulignement).Bit(EBitRun::Soulignement),
    Valeur<&Run::effet, kEffets>("w:effect").Bit(EBitRun::Effet),
    Emplacement<&Run::bordure, ECoteBordure::Caractere>("w:bdr"),
    Emplacement<&Run::trame>("w:shd"),
    Propriete<&Run::ajustement>("w:fitText", kAttributsAjustement).Bit(EBitRun::Ajustement),
    Valeur<&Run::positionVerticale, kPositionsVerticales>("w:vertAlign").Bit(EBitRun::PositionVerticale),
    Valeur<&Run::droiteAGauche>("w:rtl").Bit(EBitRun::DroiteAGauche),
    Valeur<&Run::scriptComplexe>("w:cs").Bit(EBitRun::ScriptComplexe),
    Valeur<&Run::accentuation, kAccentuations>("w:em").Bit(EBitRun::Accentuation),
    Propriete<&Run::langues>("w:lang", kAttributsLangues).Bit(EBitRun::Langues),
    Propriete<&Run::dispositionAsieEst>("w:eastAsianLayout", kAttributsDisposition).Bit(EBitRun::DispositionAsieEst),
    Valeur<&Run::toujoursCache>("w:specVanish").Bit(EBitRun::ToujoursCache),
    Valeur<&Run::math>("w:oMath").Bit(EBitRun::Math),
    Liste<CElementW_rPrChange>("w:rPrChange"),
};

constexpr STAttribut kAttributsChangement[] = {Groupe<&CElementW_rPrChange::revision>(kAttributsRevision)};
constexpr STEnfant kEnfantsChangement[] = {Emplacement<&CElementW_rPrChange::anciennes>("w:rPr")};

/// Empty when the host has none.
std::u16string_view sLangueDeLHote() {
    const IServiceLocale* locale = ServicesHote().locale;
    return locale ? VueDe(locale->pszGetEtiquetteLangue(nLangueMessages())) : std::u16string_view();
}

/// The copy of a child that a merge gives its target, made before the merge changes anything; nothing when the mask
/// leaves the child alone.
std::optional<ElementPossede> CopieEnfant(Run& cible, uint64_t masque, EBitRun bit, const CEmplacement& source) {
    // Two empty answers differ: nullopt leaves the target's child in place, while an optional that
    // holds a null pointer tells the merge to remove it, because the source has none.
    if ((masque & nMasqueRun(bit)) == 0) return std::nullopt;
    return source ? source.pclGetElement()->pclClone(&cible) : nullptr;
}

}  // namespace

const STSchema CElementW_rPr::kSchema{.enfants = kEnfants, .presence = Presence<&Run::presence>};
const STSchema CElementW_rPrChange::kSchema{.attributs = kAttributsChangement, .enfants = kEnfantsChangement};

// Bits 60 to 62 follow the content, so they cannot fall out of step with it and must not be stored
// in presence. Bold with a named ASCII font gives bit 1 and bit 60. A w:hint alone does not count
// as a font.
uint64_t CElementW_rPr::nGetPresence() const {
    const bool bPolices = std::ranges::any_of(kProprietesPolice, [&](auto police) { return bEstDefini(police); });
    return presence | (bPolices ? nMasqueRun(EBitRun::Polices) : 0) | (bordure ? nMasqueRun(EBitRun::Bordure) : 0) |
           (trame ? nMasqueRun(EBitRun::Trame) : 0);
}

// MarquesRevision returns a vector made beforehand, so detaching a mark does not disturb the loop.
void CElementW_rPr::VideRevisionsMarque() {
    for (CMarqueRevision* marque : MarquesRevision()) marque->pclDetache();
}

// The parameter owns the element, so a w:rPrChange that is not passed on is destroyed with it, its
// former properties included. The pointer must not be null.
void CElementW_rPr::vAjouteEnfant(ElementPossede enfant) {
    if (enfant->nGetTypeElement() != ETypeElement::W_rPrChange) CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

// The first stands where both set a property. A font is a property of each script: the scripts that the first names
// no font for take the second's.
void CElementW_rPr::PrendManquantes(CElementW_rPr& seconde) {
    constexpr uint64_t kPolices = nMasqueRun(EBitRun::Polices);
    // Keeps the bits that the second has and the first lacks: with bold in the first, and bold and
    // italic in the second, 1010 without 0010 leaves 1000, italic alone. Fonts are masked out
    // because their single bit would replace all four scripts at once.
    FusionneFormatCaractere(*this, seconde.nGetPresence() & ~nGetPresence() & ~kPolices, seconde);
    // A name and its theme reference move as a pair: a script that has either keeps both, so one
    // that follows the theme is not given the second's name.
    const auto prendPolice = [](CXString& nom, EPoliceTheme& theme, CXString& autreNom, EPoliceTheme& autreTheme) {
        if (!nom.empty() || theme != EPoliceTheme::Aucune) return;
        // Moved, not copied, so the second's fonts are not to be relied on afterwards.
        nom = std::move(autreNom);
        theme = autreTheme;
    };
    STPolicesCaractere &a = polices, &b = seconde.polices;
    prendPolice(a.ascii, a.themeAscii, b.ascii, b.themeAscii);
    prendPolice(a.hAnsi, a.themeHAnsi, b.hAnsi, b.themeHAnsi);
    prendPolice(a.asieEst, a.themeAsieEst, b.asieEst, b.themeAsieEst);
    prendPolice(a.cs, a.themeCs, b.cs, b.themeCs);
    if (a.indice == EIndicePolice::Aucun) a.indice = b.indice;
    PrendResteManquant(*this, seconde);
}

void CElementW_rPr::vApresLecture() {
    vApresChargement();
}

void CElementW_rPr::vApresCopie(const CElementOOXML& source) {
    if (bSuitUnAutreTheme(*this, source)) vApresChargement();
}

void CElementW_rPr::vApresChargement() {
    ResoutCouleurTheme(couleur, *this);
    ResoutCouleurTheme(soulignement.couleur, *this);
}

void CElementW_rPr::vCreeContenuParDefaut() {
    // 22 half-points, which STChampTaille reads as 22 / 2.0 = 11 points.
    constexpr uint32_t kOnzePoints = 22;
    polices.themeAscii = polices.themeHAnsi = polices.themeAsieEst = EPoliceTheme::MineureHAnsi;
    polices.themeCs = EPoliceTheme::MineureBidi;
    taille = tailleCs = kOnzePoints;
    langues = {u"fr-FR", u"en-US", u"ar-SA"};
    // Fields written directly do not set their bits, and a property whose bit is clear reads as
    // the default. The fonts need no bit here: theirs is computed.
    presence |= nMasqueRun(EBitRun::Taille) | nMasqueRun(EBitRun::TailleCs) | nMasqueRun(EBitRun::Langues);
    if (const std::u16string_view langue = sLangueDeLHote(); !langue.empty()) SetLangue(langue);
}

// No bit is touched: the one for shading follows from whether trame holds an element.
void CElementW_rPr::SetTrame(bool bPresente) {
    if (bPresente) {
        Assure(trame);
    } else {
        pclPlace(trame, nullptr);
    }
}

void CElementW_rPr::EffacePresents(uint64_t masque, STSauvegardeFormat* sauvegarde) {
    // Narrowed first, so that the backup names only what is really taken away: a request for bold
    // and italic on a run with bold alone becomes bold alone.
    masque &= nGetPresence();
    // The whole element is copied before anything is cleared; when nothing is to go, the copy is
    // null.
    if (sauvegarde) *sauvegarde = {masque != 0 ? Transtype<Run>(pclClone(nullptr)) : nullptr, masque};
    // A new Run has no bits and no children, so merging from it resets the masked fields, clears
    // their bits and removes the border and the shading if the mask has them.
    if (masque != 0) FusionneFormatCaractere(*this, masque, Run());
}

// The saved mask limits the way back: a property that was not cleared keeps the value it has now.
void CElementW_rPr::RestaurePresents(const STSauvegardeFormat& sauvegarde) {
    if (sauvegarde.copie) FusionneFormatCaractere(*this, sauvegarde.masque, *sauvegarde.copie);
}

// A property in the mask that the source lacks is cleared in the target, not skipped;
// EffacePresents relies on it.
void FusionneFormatCaractere(CElementW_rPr& cible, uint64_t masque, const CElementW_rPr& source) {
    // All that takes memory is made first, so that a merge that runs out of it leaves the target as it was: the
    // children's copies, the style's id and the groups held out of line. The other fields are copied without any.
    constexpr uint64_t kStyle = nMasqueRun(EBitRun::Style);
    constexpr uint64_t kAjustement = nMasqueRun(EBitRun::Ajustement);
    constexpr uint64_t kDisposition = nMasqueRun(EBitRun::DispositionAsieEst);
    std::optional<ElementPossede> bordure = CopieEnfant(cible, masque, EBitRun::Bordure, source.bordure);
    std::optional<ElementPossede> trame = CopieEnfant(cible, masque, EBitRun::Trame, source.trame);
    std::string idStyle = masque & kStyle ? source.idStyle : std::string();
    auto ajustement = masque & kAjustement ? source.ajustement : CHorsLigne<STAjustementTexte>();
    auto disposition = masque & kDisposition ? source.dispositionAsieEst : CHorsLigne<STDispositionAsieEst>();

    // The style and the two out-of-line groups are held back from the general merge, so that no
    // copy of them is made while the target is already changing; they are put in below from the
    // copies made above.
    Run::kSchema.FusionneSousMasque(cible, masque & ~(kStyle | kAjustement | kDisposition), source);
    const auto prendPresence = [&](uint64_t bit) {
        // Takes the source's bit whether set or clear: for the style's bit, 001, a target of 011
        // and a source of 100 give 010.
        cible.presence = (cible.presence & ~bit) | (source.presence & bit);
    };
    if (masque & kStyle) {
        cible.idStyle.swap(idStyle);
        prendPresence(kStyle);
    }
    if (masque & kAjustement) {
        cible.ajustement = std::move(ajustement);
        prendPresence(kAjustement);
    }
    if (masque & kDisposition) {
        cible.dispositionAsieEst = std::move(disposition);
        prendPresence(kDisposition);
    }
    // All four scripts, their theme references and the hint go together, and the computed bit
    // follows.
    if (masque & nMasqueRun(EBitRun::Polices)) cible.polices = source.polices;
    // The test is on the optional, not on the pointer in it: a null pointer passes too, and the
    // target's border is then replaced by nothing.
    if (bordure) cible.pclPlace(cible.bordure, std::move(*bordure));
    if (trame) cible.pclPlace(cible.trame, std::move(*trame));
}

}  // namespace zo
