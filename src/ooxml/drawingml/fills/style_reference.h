// ooxml/drawingml/fills/style_reference.h: the style of a shape, which picks a line, a fill and a font in the theme.
#pragma once

#include "ooxml/drawingml/fills/fill.h"
#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

class CElementA_ln;

/// a:lnRef, a:fillRef or a:effectRef. Its colour replaces those of the style. An index that names no style of the
/// package's theme applies nothing.
class CElementA_lnRef final : public CElementDecrit<CElementA_lnRef, ETypeElement::Variable, CPorteurCouleur> {
public:
    static const STSchema kSchema;
    using CElementDecrit::CElementDecrit;

    uint32_t indice = 0;  ///< From 1. The background fills follow the others, from 1001.

    /// The line of the theme that the index names; null when the package's theme has none there, or no theme.
    const CElementA_ln* pclGetStyleLigne() const;
    /// The same for a fill.
    const CRemplissage* pclGetStyleRemplissage() const;
    void AppliqueStyleLigne(STDescTrait& description) const;
    void AppliqueStyleRemplissage(STDescTrait& description, const CRectF& boite) const;
};

enum class ECollectionPolices : uint32_t { Majeure, Mineure, Aucune };

/// The fonts and colour of a shape's text. It can only be read.
class CElementA_fontRef final
    : public CElementDecrit<CElementA_fontRef, ETypeElement::A_fontRef, CPorteurCouleur, IFormatCaractere> {
public:
    static const STSchema kSchema;

    ECollectionPolices collection = ECollectionPolices::Aucune;

    bool bEstDefini(EProprieteCaractere propriete, EPortee portee = EPortee::Effective) const override;
    ValeurCaractere GetValeurCaractere(EProprieteCaractere propriete,
                                       EPortee portee = EPortee::Effective) const override;

private:
    std::optional<CXString> Police(EProprieteCaractere propriete) const;
};

class CElementWps_style final : public CElementDecrit<CElementWps_style, ETypeElement::Wps_style> {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_lnRef> ligne, remplissage, effet;
    CEnfant<CElementA_fontRef> police;
};

}  // namespace zo
