// ooxml/wordml/properties/run_properties.h: w:rPr, the direct character format of a run, a paragraph mark, a style or a
// list level.
#pragma once

#include <vector>

#include "ooxml/tree/container.h"
#include "ooxml/values/forms.h"
#include "ooxml/values/theme_font.h"
#include "ooxml/wordml/formatting/character_format.h"
#include "ooxml/wordml/properties/border.h"
#include "ooxml/wordml/properties/revision_marks.h"
#include "ooxml/wordml/properties/shading.h"
#include "runtime/containers/out_of_line.h"

namespace zo {

/// The bits of a presence mask. The last three are computed, never stored.
enum class EBitRun : uint8_t {
    Style,
    Gras,
    GrasCs,
    Italique,
    ItaliqueCs,
    Majuscules,
    PetitesMajuscules,
    Barre,
    DoubleBarre,
    Contour,
    Ombre,
    Relief,
    Empreinte,
    SansVerification,
    SurGrille,
    Cache,
    CacheWeb,
    Couleur,
    Espacement,
    Echelle,
    Crenage,
    Position,
    Taille,
    TailleCs,
    Surlignage,
    Soulignement,
    Effet,
    Ajustement,
    PositionVerticale,
    DroiteAGauche,
    ScriptComplexe,
    Accentuation,
    Langues,
    DispositionAsieEst,
    ToujoursCache,
    Math,
    Polices = 60,
    Bordure,
    Trame,
};

constexpr uint64_t nMasqueRun(EBitRun bit) {
    return uint64_t{1} << static_cast<uint8_t>(bit);
}
/// Every bit from the first up to `dernier`.
constexpr uint64_t nMasqueRunJusqua(EBitRun dernier) {
    return (nMasqueRun(dernier) << 1) - 1;
}

enum class EIndicePolice : uint8_t { Aucun, Defaut, AsieEst, ScriptComplexe };

/// One font for each script, by name or through the theme.
struct STPolicesCaractere {
    CXString ascii, hAnsi, asieEst, cs;
    EPoliceTheme themeAscii = EPoliceTheme::Aucune;
    EPoliceTheme themeHAnsi = EPoliceTheme::Aucune;
    EPoliceTheme themeAsieEst = EPoliceTheme::Aucune;
    EPoliceTheme themeCs = EPoliceTheme::Aucune;
    EIndicePolice indice = EIndicePolice::Aucun;  ///< The font of the characters that several scripts share.
};

enum class ESurlignage : uint8_t {
    Noir,
    Bleu,
    Cyan,
    Vert,
    Magenta,
    Rouge,
    Jaune,
    Blanc,
    BleuFonce,
    CyanFonce,
    VertFonce,
    MagentaFonce,
    RougeFonce,
    JauneFonce,
    GrisFonce,
    GrisClair,
    Aucun,
};

enum class EEffetTexte : uint8_t { Clignotant, Lumieres, FourmisNoires, FourmisRouges, Miroitement, Etincelles, Aucun };
enum class EAccentuation : uint8_t { Aucune, Point, Virgule, Cercle, PointDessous };
enum class ECrochets : uint8_t { NonDefinis, Aucuns, Ronds, Carres, Angles, Accolades };

struct STSoulignement {
    ESoulignement genre = ESoulignement::Aucun;
    STCouleurOOXML couleur;
};

/// The id ties the runs that are fitted together, or laid out together in the East Asian way. One that was read is
/// written back, 0 too: without it, a run would stand on its own.
struct STAjustementTexte {
    CLongueur<uint32_t> largeur = 0;  ///< In twips.
    std::optional<STIdentifiant> id;
};

/// Tags such as "fr-FR"; empty when not given.
struct STLangues {
    CXString latin, asieEst, bidi;
};

struct STDispositionAsieEst {
    std::optional<STIdentifiant> id;
    ECrochets crochets = ECrochets::NonDefinis;
    std::optional<bool> combine, vertical, verticalCompresse;
};

/// A field counts only while its bit of `presence` is set. The list holds the revision marks and unknown children.
class CElementW_rPr final
    : public CElementDecrit<CElementW_rPr, ETypeElement::W_rPr, CConteneurOOXML, IFormatCaractere> {
public:
    static const STSchema kSchema;

    uint64_t presence = 0;
    std::string idStyle;
    STPolicesCaractere polices;
    bool gras = false, grasCs = false, italique = false, italiqueCs = false;
    bool majuscules = false, petitesMajuscules = false, barre = false, doubleBarre = false;
    bool contour = false, ombre = false, relief = false, empreinte = false;
    bool sansVerification = false, surGrille = false, cache = false, cacheWeb = false;
    bool droiteAGauche = false, scriptComplexe = false, toujoursCache = false, math = false;
    ESurlignage surlignage = ESurlignage::Aucun;
    EEffetTexte effet = EEffetTexte::Aucun;
    EPositionVerticale positionVerticale = EPositionVerticale::Normale;
    EAccentuation accentuation = EAccentuation::Aucune;
    STCouleurOOXML couleur;
    CLongueur<int32_t> espacement = 0;  ///< In twips.
    int32_t echelle = 0;                ///< In per cent.
    /// In half-points, like the next three; each length keeps the measure that the file gave it in.
    CLongueur<uint32_t> crenage = 0;
    CLongueur<int32_t> position = 0;
    CLongueur<uint32_t> taille = 0;
    CLongueur<uint32_t> tailleCs = 0;
    STSoulignement soulignement;
    STLangues langues;
    /// Rarely there: each is made when its child is read and goes with its bit when a format is copied.
    CHorsLigne<STAjustementTexte> ajustement;
    CHorsLigne<STDispositionAsieEst> dispositionAsieEst;
    CEnfant<CElementW_Bordure> bordure;
    CEnfant<CElementW_shd> trame;

    bool bPresent(EBitRun bit) const { return (presence & nMasqueRun(bit)) != 0; }
    /// `presence` with the computed bits.
    uint64_t nGetPresence() const;

    /// In the file's order.
    std::vector<CMarqueRevision*> MarquesRevision() const { return ListeEnfantsParType<CMarqueRevision>(); }
    void VideRevisionsMarque();

    /// Drops a w:rPrChange: the properties in force stay, the former ones go.
    void vAjouteEnfant(ElementPossede enfant) override;
    /// Both resolve the theme's colours: the theme is read before every part that refers to it.
    void vApresLecture() override;
    void vApresCopie(const CElementOOXML& source) override;
    void vApresChargement() override;
    /// The document defaults of a new document.
    void vCreeContenuParDefaut() override;

    bool bEstDefini(EProprieteCaractere propriete, EPortee = EPortee::Effective) const override;
    ValeurCaractere GetValeurCaractere(EProprieteCaractere propriete, EPortee = EPortee::Effective) const override;
    void SetValeurCaractere(EProprieteCaractere propriete, const ValeurCaractere& valeur) override;
    ITrame* piGetTrame(EPortee = EPortee::Effective) const override { return trame.get(); }
    void SetTrame(bool bPresente) override;
    void EffacePresents(uint64_t masque, STSauvegardeFormat* sauvegarde) override;
    void RestaurePresents(const STSauvegardeFormat& sauvegarde) override;
    void CopieDepuisFormatEffectif(const IFormatCaractereResolu& source) override;
    /// The same, and then each value that the copy leaves to the default though `place`, the sources by rank of where
    /// this stands, gives another one there. Meant for properties that have nothing set yet.
    void CopieDepuisFormatEffectif(const IFormatCaractereResolu& source,
                                   std::span<const IFormatCaractere* const> place);
    bool bEgalFormatEffectif(const IFormatCaractereResolu& autre) const override;
    /// Takes what `CopieDepuisFormatEffectif` would from a format whose properties come from `sources`, by their rank,
    /// but each as its source holds it: a font or a colour that follows the theme goes on following it, and a
    /// property that nothing defines is left to the default. So is one that its source sets to the default, unless
    /// `place`, the sources by rank of where this stands, gives it another value there. Meant for properties that have
    /// nothing set yet.
    void CopieDepuisSources(std::span<const IFormatCaractere* const> sources,
                            std::span<const IFormatCaractere* const> place = {});
    /// Takes from `seconde` each property that this one leaves out, the font of each script among them, the attributes
    /// that it lacks, and the children that no field holds.
    void PrendManquantes(CElementW_rPr& seconde);
};

/// What `EffacePresents` took away, for `RestaurePresents`.
struct STSauvegardeFormat {
    std::unique_ptr<CElementW_rPr> copie;  ///< Null when nothing was cleared.
    uint64_t masque = 0;
};

/// Gives `cible` the value and the presence that `source` has for each property of `masque`.
void FusionneFormatCaractere(CElementW_rPr& cible, uint64_t masque, const CElementW_rPr& source);

/// A tracked change of run properties. It lives only while it is read.
class CElementW_rPrChange final : public CElementDecrit<CElementW_rPrChange, ETypeElement::W_rPrChange> {
public:
    static const STSchema kSchema;

    STRevision revision;
    CEnfant<CElementW_rPr> anciennes;
};

}  // namespace zo
