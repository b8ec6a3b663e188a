// ooxml/wordml/properties/border.h: one border line of a run, a paragraph, a table, a cell or a page.
#pragma once

#include <optional>

#include "abi/painting/colour.h"
#include "ooxml/tree/element.h"
#include "ooxml/values/color.h"

namespace zo {

enum class ECoteBordure : uint8_t {
    Caractere,  ///< All around a run.
    Haut,
    Bas,
    Gauche,
    Droite,
    Entre,
    Barre,
    InterieurH,
    InterieurV,
    DiagonaleDescendante,
    DiagonaleMontante,
    Debut,  ///< "start" and "end", which a table's or a cell's borders may hold for left and right: they keep those
    Fin,    ///< names, so that a border is written back under the one that it was read with.
};

/// The 193 styles in the standard's order. The art borders between `PremierMotif` and `Personnalise` go by number.
enum class EStyleBordure : uint8_t {
    Nul,
    Aucun,
    Simple,
    Epais,
    Double,
    Pointille,
    Tirets,
    PointTiret,
    PointPointTiret,
    Triple,
    FinEpaisPetitEcart,
    EpaisFinPetitEcart,
    FinEpaisFinPetitEcart,
    FinEpaisMoyenEcart,
    EpaisFinMoyenEcart,
    FinEpaisFinMoyenEcart,
    FinEpaisGrandEcart,
    EpaisFinGrandEcart,
    FinEpaisFinGrandEcart,
    Vague,
    DoubleVague,
    TiretsSerres,
    TiretPointBarre,
    Relief,
    Gravure,
    Saillant,
    Rentrant,
    PremierMotif,
    Personnalise = 192,
};

/// An art border keeps its width in points; the other styles keep it in eighths of a point.
constexpr bool bEstStyleMotif(EStyleBordure style) {
    return style >= EStyleBordure::PremierMotif && style <= EStyleBordure::Personnalise;
}

/// Lengths are in micrometres. Setting a length that was just read changes nothing.
class IBordure {
public:
    uint32_t nGetGenre() const { return 4; }
    virtual EStyleBordure nGetStyle() const = 0;
    virtual CCouleur GetCouleur() const = 0;
    virtual uint32_t nGetEpaisseur() const = 0;
    /// The distance from the text.
    virtual uint32_t nGetEspace() const = 0;
    virtual bool bGetOmbre() const = 0;
    virtual bool bGetCadre() const = 0;
    virtual void SetEspace(uint32_t microns) = 0;
    virtual void SetStyle(EStyleBordure style) = 0;
    virtual void SetCouleur(CCouleur couleur) = 0;
    /// The unit that is stored depends on the style, so set that first.
    virtual void SetEpaisseur(uint32_t microns) = 0;
    virtual CElementOOXML* pclGetElement() = 0;

    bool bEgal(const IBordure* autre) const;

protected:
    ~IBordure() = default;
};

/// What a distance from the text in micrometres reads back as once a border keeps it in whole points: a distance that
/// comes to the points already kept is the one there, and setting it changes nothing.
uint32_t nEspaceBordureGarde(uint32_t microns);
/// Whether a distance from the text in micrometres comes to no more than the 31 points that the file allows a border.
bool bEspaceBordurePermis(uint32_t microns);
/// Whether a width in micrometres comes to no more than the file allows a border of that style: 96 eighths of a point
/// (12 points) for a line, 31 points for an art border.
bool bEpaisseurBordurePermise(EStyleBordure style, uint32_t microns);

/// In a table of children: `Emplacement<&C::haut, ECoteBordure::Haut>("w:top")`.
class CElementW_Bordure final
    : public CElementDecrit<CElementW_Bordure, ETypeElement::W_Bordure, CElementOOXML, IBordure> {
public:
    static const STSchema kSchema;

    explicit CElementW_Bordure(ECoteBordure sonCote) : cote(sonCote) {}

    ECoteBordure cote;
    EStyleBordure style = EStyleBordure::Aucun;
    STCouleurOOXML couleur;
    uint32_t epaisseur = 0;  ///< In eighths of a point; in points for an art border.
    uint32_t espace = 0;     ///< In points.
    std::optional<bool> ombre;
    std::optional<bool> cadre;

    std::string_view pszGetNom() const override;
    void vApresLecture() override;
    void vApresCopie(const CElementOOXML& source) override;
    void vApresChargement() override;

    EStyleBordure nGetStyle() const override { return style; }
    CCouleur GetCouleur() const override { return couleur.nAffichee(); }
    uint32_t nGetEpaisseur() const override;
    uint32_t nGetEspace() const override;
    bool bGetOmbre() const override { return ombre == true; }
    bool bGetCadre() const override { return cadre == true; }
    void SetEspace(uint32_t microns) override;
    void SetStyle(EStyleBordure valeur) override { style = valeur; }
    void SetCouleur(CCouleur valeur) override { couleur.SetExplicite(valeur); }
    void SetEpaisseur(uint32_t microns) override;

private:
    bool bEstMotif() const { return bEstStyleMotif(style); }
};

}  // namespace zo
