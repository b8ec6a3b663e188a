// ooxml/drawingml/objects/picture_fill.cpp: the tables of a picture fill, and the source of its blip.
#include "ooxml/drawingml/objects/picture_fill.h"

#include "ooxml/drawingml/objects/picture_source.h"
#include "ooxml/tree/part.h"
#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr auto kCompressions =
    Vocabulaire(EPaletteCouleurBlip::Courriel, {"email", "screen", "print", "hqprint", "none"})
        .EcritSinon(EPaletteCouleurBlip::Courriel);
constexpr auto kInversions = Vocabulaire(EInversionMosaique::Aucune, {"none", "x", "y", "xy"});
constexpr auto kAlignementsMosaique =
    Vocabulaire(EAlignementMosaique::HautGauche, {"tl", "t", "tr", "l", "ctr", "r", "bl", "b", "br"});

/// Thousandths of a per cent, which a Strict file gives, and takes, as a per cent with its sign.
struct STFormeEchelle {
    bool bLit(std::string_view texte, int32_t& champ) const {
        constexpr double kMilliemes = 1000;
        // Blanks at the end hide no sign: "50% " is half, not 50 thousandths.
        if (!SansBlancs(texte).ends_with('%')) return kNaturel.bLit(texte, champ);
        // A per cent that is no number, or whose thousandths 32 bits do not hold, is not read: it would be written as
        // 0, or as the nearest end of 32 bits.
        using Limites = std::numeric_limits<int32_t>;
        size_t nLus = 0;
        const double milliemes = dTexteVersReel(texte, &nLus) * kMilliemes;
        if (nLus == 0 || !(milliemes > Limites::min() - 1.0 && milliemes < Limites::max() + 1.0)) return false;
        champ = nTronqueConversion<int32_t>(milliemes);
        return true;
    }
    TexteAttribut Texte(int32_t milliemes, std::string& tampon, bool bStrict) const {
        return sTexteMilliemes(milliemes, bStrict, tampon);
    }
};
constexpr STFormeEchelle kEchelle;

constexpr STAttribut kAttributsBlip[] = {
    Attribut<&CElementA_blip::idIncorpore>("r:embed").SiNonVide(),
    Attribut<&CElementA_blip::idLien>("r:link").SiNonVide(),
    Attribut<&CElementA_blip::compression, kCompressions>("cstate"),
};

constexpr STAttribut kAttributsRectangle[] = {
    Attribut<&CRectangleRelatif::gauche, kPourcentage>("l").SaufSi(0),
    Attribut<&CRectangleRelatif::droite, kPourcentage>("r").SaufSi(0),
    Attribut<&CRectangleRelatif::haut, kPourcentage>("t").SaufSi(0),
    Attribut<&CRectangleRelatif::bas, kPourcentage>("b").SaufSi(0),
};

constexpr STEnfant kEnfantsEtirement[] = {Emplacement<&CElementA_stretch::rectangle>("a:fillRect")};

constexpr STAttribut kAttributsMosaique[] = {
    Attribut<&CElementA_tile::decalageX, kEmu>("tx"),
    Attribut<&CElementA_tile::decalageY, kEmu>("ty"),
    Attribut<&CElementA_tile::echelleX, kEchelle>("sx"),
    Attribut<&CElementA_tile::echelleY, kEchelle>("sy"),
    Attribut<&CElementA_tile::inversion, kInversions>("flip"),
    Attribut<&CElementA_tile::alignement, kAlignementsMosaique>("algn"),
};

constexpr STEnfant kEnfantsRemplissage[] = {
    Emplacement<&CElementA_blipFillBase::source>("a:blip"),
    Emplacement<&CElementA_blipFillBase::rognage>("a:srcRect"),
    Emplacement<&CElementA_blipFillBase::etirement>("a:stretch"),
    Emplacement<&CElementA_blipFillBase::mosaique>("a:tile").Si<&CElementA_blipFillBase::bEstEnMosaique>(),
};

}  // namespace

const STSchema CElementA_blip::kSchema{.attributs = kAttributsBlip};
const STSchema CRectangleRelatif::kSchema{.attributs = kAttributsRectangle};
const STSchema CElementA_stretch::kSchema{.enfants = kEnfantsEtirement};
const STSchema CElementA_tile::kSchema{.attributs = kAttributsMosaique};
const STSchema CElementA_blipFillBase::kSchema{.enfants = kEnfantsRemplissage, .bDeplieAlternatives = true};

void CElementA_blip::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    // The two ids are known by their local names alone, and no other attribute is kept.
    const STNom attendu(nom.local == "cstate" ? EEspaceNoms::Aucun : EEspaceNoms::R, nom.local);
    bLitAttribut(kAttributsBlip, this, attendu, valeur);
    if (nom.local == "embed" || nom.local == "link") NoteIdRelationLu(*this, nom, valeur);
}

CValeurVM CElementA_blip::GetDonneesImageBlip() const {
    if (!idIncorpore.empty()) return CValeurVM::BufferPartage(LitImageIncorporee(*this, idIncorpore));
    const CElementOPC_Relationship* lien = pclChercheRelationImage(*this, idLien);
    return lien ? CValeurVM::Texte(lien->CheminCibleRelation()) : CValeurVM::Buffer({});
}

void CElementA_blip::SetSourceImageBlip(const CValeurVM& image, std::u16string_view extension) {
    idIncorpore.clear();
    idLien.clear();
    (bEstImageEnMemoire(image) ? idIncorpore : idLien) = sAjouteRelationImage(*this, image, extension);
}

void CElementA_blipFillBase::vCreeContenuParDefaut() {
    Assure(source);
    Assure(etirement);
}

}  // namespace zo
