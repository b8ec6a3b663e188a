// ooxml/drawingml/fills/line.h: the outline of a shape: its width, fill, dashes, joins and ends.
#pragma once

#include "ooxml/drawingml/fills/fill.h"
#include "ooxml/tree/kept_element.h"

namespace zo {

struct CStylo;

enum class ETiretPredefini : uint32_t {
    Plein,
    Point,
    Tiret,
    TiretLong,
    TiretPoint,
    TiretLongPoint,
    TiretLongPointPoint,
    TiretSysteme,
    PointSysteme,
    TiretPointSysteme,
    TiretPointPointSysteme,
};

class CElementA_prstDash final : public CElementDecrit<CElementA_prstDash, ETypeElement::A_prstDash> {
public:
    static const STSchema kSchema;

    ETiretPredefini valeur = ETiretPredefini::Plein;

    void AppliqueAuStylo(STDescTrait& description) const;
};

class CElementA_ds final : public CElementDecrit<CElementA_ds, ETypeElement::A_ds> {
public:
    static const STSchema kSchema;

    CPourcentage tiret = 0, espace = 0;  ///< Per cent of the line's width.
};

class CElementA_custDash final : public CElementDecrit<CElementA_custDash, ETypeElement::A_custDash, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    void AppliqueAuStylo(STDescTrait& description) const;
};

class CElementA_round final : public CElementDecrit<CElementA_round, ETypeElement::A_round> {};

class CElementA_bevel final : public CElementDecrit<CElementA_bevel, ETypeElement::A_bevel> {};

class CElementA_miter final : public CElementDecrit<CElementA_miter, ETypeElement::A_miter> {
public:
    static const STSchema kSchema;

    std::optional<CPourcentage> limite;  ///< Per cent.
};

enum class EDecorLigne : uint32_t { Aucun, Triangle, Furtif, Losange, Ovale, Fleche };
enum class ETailleDecor : uint32_t { Petite, Moyenne, Grande };

/// a:headEnd or a:tailEnd. It is not drawn.
class CElementA_headEnd final : public CElementDecrit<CElementA_headEnd, ETypeElement::Variable> {
public:
    static const STSchema kSchema;
    using CElementDecrit::CElementDecrit;

    EDecorLigne decor = EDecorLigne::Aucun;
    ETailleDecor largeur = ETailleDecor::Moyenne, longueur = ETailleDecor::Moyenne;
};

using CElementA_extLstLn = TElementConserve<ETypeElement::A_extLst>;

enum class EBoutLigne : uint32_t { Rond, Carre, Plat };
enum class ECompositionLigne : uint32_t { Simple, Double, EpaisseFine, FineEpaisse, Triple };
enum class EAlignementLigne : uint32_t { Centre, Interieur };

class CElementA_ln final : public CElementDecrit<CElementA_ln, ETypeElement::A_ln> {
public:
    static const STSchema kSchema;

    std::optional<int64_t> largeur;  ///< EMU.
    std::optional<EBoutLigne> bout;
    std::optional<ECompositionLigne> composition;
    std::optional<EAlignementLigne> alignement;
    CEnfant<CRemplissage> remplissage;
    CEnfant<CElementOOXML> tirets;    ///< An a:prstDash or an a:custDash.
    CEnfant<CElementOOXML> jointure;  ///< An a:round, an a:bevel or an a:miter.
    CEnfant<CElementA_headEnd> tete, queue;
    CEnfant<CElementA_extLstLn> extensions;

    /// Changes only what the line states, so that it can follow a style of the theme.
    void AppliqueLigneAuStylo(STDescTrait& description, const CChoixCouleur* substitut = nullptr) const;
    /// Takes the pen's width, and its colour as `vSetCouleurRemplissage` does; without a fill, in a new solid one.
    void SetLigneDepuisStylo(const CStylo& stylo);
};

}  // namespace zo
