// ooxml/wordml/properties/paragraph_properties.h: w:pPr, the direct format of a paragraph, a style or a list level.
#pragma once

#include "ooxml/values/codes.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/properties/conditional_style.h"
#include "ooxml/wordml/properties/numbering_reference.h"
#include "ooxml/wordml/properties/paragraph_borders.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "ooxml/wordml/properties/tabs.h"
#include "runtime/containers/out_of_line.h"

namespace zo {

class CElementW_sectPr;

enum class ELettrine : uint8_t { NonDefinie, Aucune, DansTexte, DansMarge };
enum class EHabillageCadre : uint8_t { NonDefini, Auto, PasACote, Autour, Serre, AuTravers, Aucun };

// The lengths of these three records are in twips, each with the measure that the file gave it in.

/// Makes the paragraph a floating frame or a drop capital.
struct STCadreParagraphe {
    ELettrine lettrine = ELettrine::NonDefinie;
    EHabillageCadre habillage = EHabillageCadre::NonDefini;
    EAncrageCadre ancrageH = EAncrageCadre::Aucun;
    EAncrageCadre ancrageV = EAncrageCadre::Aucun;
    EAlignementXCadre alignementX = EAlignementXCadre::Aucun;
    EAlignementYCadre alignementY = EAlignementYCadre::Aucun;
    ERegleHauteur regleHauteur = ERegleHauteur::Aucune;
    std::optional<bool> ancreVerrouillee;
    uint32_t lignes = 1;
    CLongueur<uint32_t> largeur = 0, hauteur = 0, espaceH = 0, espaceV = 0;
    CLongueur<int32_t> x = 0, y = 0;
};

struct STEspacementParagraphe {
    /// At least none, as the schema wants: a file's negative space reads as none, which is what it is laid out as and
    /// what it is written back as.
    std::optional<CLongueur<uint32_t>> avant, apres;
    std::optional<int32_t> lignesAvant, lignesApres;  ///< In hundredths of a line.
    std::optional<bool> avantAuto, apresAuto;
    std::optional<ERegleInterligne> regle;
    std::optional<CLongueur<int32_t>> interligne;  ///< Under the proportional rule, in 240ths of a line.
};

struct STRetraitParagraphe {
    std::optional<CLongueur<int32_t>> gauche, droit;
    /// Both at least none once read: a first line that goes back is a hanging one, and the other way round.
    std::optional<CLongueur<int32_t>> suspendu, premiereLigne;
    /// In hundredths of a character.
    std::optional<int32_t> caracteresGauche, caracteresDebut, caracteresDroit, caracteresFin, caracteresSuspendu,
        caracteresPremiereLigne;
};

/// What is inherited as one: the nearest w:pPr that defines it hides the others.
enum class EProprieteParagraphe : uint8_t {
    Quelconque,  ///< Any w:pPr defines it.
    Propre,      ///< The same, but a paragraph is given a w:pPr rather than inherit one.
    RetraitGauche,
    RetraitDroit,
    RetraitPremiereLigne,
    EspaceAvant,
    EspaceApres,
    Interligne,
    Alignement,
    Tabulations,
    Bordures,
    Trame,
    SautPageAvant,
    Numerotation,
    Style,
    EspacementContextuel,
};

class CElementW_pPr final : public CElementDecrit<CElementW_pPr, ETypeElement::W_pPr, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    std::string idStyle;  ///< Empty when there is none. Set it with `SetIdStyleParagraphe`.
    std::optional<bool> solidaireDuSuivant, lignesSolidaires, sautPageAvant, veuvesEtOrphelines, sansNumerosDeLigne;
    std::optional<bool> sansCesure, kinsoku, coupureAuxMots, ponctuationEnMarge, ponctuationCompressee;
    std::optional<bool> espaceAutoLatin, espaceAutoChiffres, bidi, ajusteRetraitDroit, surGrille;
    std::optional<bool> espacementContextuel, retraitsEnMiroir, sansChevauchement;
    std::optional<EJustification> justification;
    EDirectionTexte direction = EDirectionTexte::Aucune;
    std::optional<EAlignementSurLigne> alignementTexte;
    std::optional<EHabillageSerre> habillageSerre;
    std::optional<int32_t> niveauPlan;
    CRenvoi idDivision;  ///< Of the division of a web page that holds it.
    std::optional<STEspacementParagraphe> espacement;
    std::optional<STRetraitParagraphe> retrait;
    CHorsLigne<STCadreParagraphe> cadre;  ///< Rarely there.
    CEnfant<CElementW_numPr> numerotation;
    CEnfant<CElementW_pBdr> bordures;
    CEnfant<CElementW_shd> trame;
    CEnfant<CElementW_tabs> tabulations;
    CEnfant<CElementW_cnfStyle> styleConditionnel;
    CEnfant<CElementW_rPr> marque;  ///< The format of the paragraph mark.
    CEnfant<CElementW_sectPr> section;

    bool bProprieteParagrapheDefinie(EProprieteParagraphe propriete) const;
    /// A list or a level that does not exist leaves no numbering reference, as `bActive` false does.
    void SetNumerotationParagraphe(bool bActive, int32_t idNumerotation, int32_t niveau);
    void SetIdStyleParagraphe(std::string_view id);

    void vNormaliseValeurs() override;
    /// A second w:rPr, w:pBdr, w:numPr or w:sectPr, which a valid file never has, gives the first what it leaves out.
    void vAjouteEnfant(ElementPossede enfant) override;
    /// Takes from `seconde` each property that this one leaves out, each border side and each space and indent apart,
    /// the attributes that it lacks, and the children that no field holds; the marks' formats and the list references
    /// are merged in the same way.
    void PrendManquantes(CElementW_pPr& seconde);
};

}  // namespace zo
