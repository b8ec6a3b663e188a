// ooxml/drawingml/colours/colour_choice.h: the six ways to name a colour, each followed by its transforms.
#pragma once

#include "ooxml/drawingml/colours/preset_colours.h"
#include "ooxml/drawingml/colours/rgba.h"
#include "ooxml/tree/container.h"
#include "ooxml/tree/schema.h"
#include "ooxml/values/color.h"
#include "ooxml/values/forms.h"
#include "platform/system_colours.h"

namespace zo {

/// Its list holds the transforms.
class CChoixCouleur : public CConteneurOOXML {
public:
    /// The colour before any transform.
    virtual STCouleurRVBA vGetCouleur() const = 0;
    /// Drops the alpha. A colour that is given by a name ignores it.
    virtual void vSetCouleur(STCouleurRVBA /*couleur*/) {}

    STCouleurRVBA AppliqueTransformations(STCouleurRVBA couleur) const;

protected:
    using CConteneurOOXML::CConteneurOOXML;
};

/// For a `CEnfant<CChoixCouleur>`.
extern const FamilleEnfants kChoixCouleur;

/// The base colour, then the transforms in order. A `substitut`, resolved in turn, takes the place of the base,
/// whichever that is. Without `choix`, it is the answer; without either, opaque black.
STCouleurRVBA ResoutCouleurDrawingML(const CChoixCouleur* choix, const CChoixCouleur* substitut = nullptr);

/// The base of the leaves whose only child is a colour.
class CPorteurCouleur : public CElementOOXML {
public:
    static const STSchema kSchema;

    CEnfant<CChoixCouleur> couleur;

protected:
    using CElementOOXML::CElementOOXML;
};

class CElementA_srgbClr final : public CElementDecrit<CElementA_srgbClr, ETypeElement::A_srgbClr, CChoixCouleur> {
public:
    static const STSchema kSchema;

    CCouleur valeur = kCouleurNonDefinie;

    STCouleurRVBA vGetCouleur() const override { return STCouleurRVBA::De(valeur); }
    void vSetCouleur(STCouleurRVBA couleur) override { valeur = couleur.Couleur(); }
};

class CElementA_scrgbClr final : public CElementDecrit<CElementA_scrgbClr, ETypeElement::A_scrgbClr, CChoixCouleur> {
public:
    static const STSchema kSchema;

    CPourcentage rouge = 0, vert = 0, bleu = 0;  ///< Per cent, taken as they are, without a gamma curve.

    STCouleurRVBA vGetCouleur() const override;
    void vSetCouleur(STCouleurRVBA couleur) override;
};

class CElementA_hslClr final : public CElementDecrit<CElementA_hslClr, ETypeElement::A_hslClr, CChoixCouleur> {
public:
    static const STSchema kSchema;

    uint32_t teinte = 0;                          ///< 60000ths of a degree.
    CPourcentage saturation = 0, luminosite = 0;  ///< Per cent.

    STCouleurRVBA vGetCouleur() const override;
    void vSetCouleur(STCouleurRVBA couleur) override;
};

class CElementA_sysClr final : public CElementDecrit<CElementA_sysClr, ETypeElement::A_sysClr, CChoixCouleur> {
public:
    static const STSchema kSchema;

    ECouleurSysteme indice = ECouleurSysteme::Aucune;
    std::optional<CCouleur> derniereCouleur;  ///< What it was where the file was written. It prevails.

    STCouleurRVBA vGetCouleur() const override;

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
};

/// The "val" of a:schemeClr, which is also the name of an entry of the scheme; empty when there is none.
std::string_view sNomCouleurSchema(ECouleurTheme indice);

class CElementA_schemeClr final : public CElementDecrit<CElementA_schemeClr, ETypeElement::A_schemeClr, CChoixCouleur> {
public:
    static const STSchema kSchema;

    ECouleurTheme indice = ECouleurTheme::Absente;

    /// From the theme of its package; opaque black without one.
    STCouleurRVBA vGetCouleur() const override;

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
};

/// An index past the table: a name that is not in it, which resolves as black and is written back as it was read.
inline constexpr uint32_t kIndiceHorsTable = UINT32_MAX;

class CElementA_prstClr final : public CElementDecrit<CElementA_prstClr, ETypeElement::A_prstClr, CChoixCouleur> {
public:
    static const STSchema kSchema;

    uint32_t indice = kIndiceNoirPredefini;

    STCouleurRVBA vGetCouleur() const override;

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
};

}  // namespace zo
