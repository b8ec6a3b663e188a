// ooxml/drawingml/theme/theme_part.h: the theme of a document, and the way to it from any of its elements.
#pragma once

#include "ooxml/drawingml/theme/colour_scheme.h"
#include "ooxml/drawingml/theme/font_scheme.h"
#include "ooxml/drawingml/theme/format_scheme.h"
#include "ooxml/package/package_interface.h"
#include "ooxml/tree/part.h"
#include "ooxml/values/color.h"

namespace zo {

class CElementA_themeElements final : public CElementDecrit<CElementA_themeElements, ETypeElement::A_themeElements> {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_clrScheme> couleurs;
    CEnfant<CElementA_fontScheme> polices;
    CEnfant<CElementA_fmtScheme> formats;
    CEnfant<CElementA_extLst> extensions;
};

/// Look-ups read the tree as it stands, and remember nothing.
class CPartieDocx_theme final : public CElementDecrit<CPartieDocx_theme, ETypeElement::PartieTheme, CPartieOOXML,
                                                      ISchemaCouleurs, ISchemaPolices> {
public:
    static const STSchema kSchema;

    std::string nom;
    CEnfant<CElementA_themeElements> elements;

    /// A copy that belongs to `cible`, which may then take it as its theme.
    virtual Ref<ITheme> pclCloneVersDocument(IPaquetDocx& cible) const;

    void ChargeThemeParDefaut();
    void vCreeContenuParDefaut() override { ChargeThemeParDefaut(); }

    std::optional<uint32_t> CouleurDuSchema(ECouleurTheme indice) const override;
    std::optional<CXString> GetPoliceTheme(EPoliceTheme police) const override;
};

// The schemes of the package that holds an element; null when it has none.

const CElementA_clrScheme* pclGetSchemaCouleursTheme(const CElementOOXML& element);
const CElementA_fontScheme* pclGetSchemaPolicesTheme(const CElementOOXML& element);
const CElementA_fmtScheme* pclGetSchemaFormatsTheme(const CElementOOXML& element);

}  // namespace zo
