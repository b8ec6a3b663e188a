// ooxml/drawingml/vml/vml_children.h: what a VML shape holds: a picture, a text box, and the way text wraps round it.
#pragma once

#include <optional>
#include <string>

#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "ooxml/values/forms.h"
#include "ooxml/values/style_map.h"

namespace zo {

/// The style attribute of a VML element. It remembers whether the file gave one, so that an element read without it
/// gets none back.
class CStyleCSSForme : public CDictionnaireStyle {
public:
    bool bLu = false;

    bool operator==(const CStyleCSSForme&) const = default;
};

/// Written while it was read or holds a property.
struct STFormeStyleVML {
    bool bLit(std::string_view texte, CStyleCSSForme& style) const {
        style.bLu = true;
        style.LitStyleCSS(texte);
        return true;
    }
    TexteAttribut Texte(const CStyleCSSForme& style, std::string& tampon) const {
        if (!style.bLu && style.bEstVide()) return std::nullopt;
        return tampon = style.sGetTexte();
    }
};
inline constexpr STFormeStyleVML kStyleVML;

/// A length of VML in micrometres. Without a unit it is in millimetres; a malformed one is 0.
int32_t nLitLongueurVML(std::string_view texte);

class CElementV_imagedata final
    : public CElementDecrit<CElementV_imagedata, ETypeElement::V_imagedata, CConteneurOOXML, IImageDessin> {
public:
    static const STSchema kSchema;

    std::string idRelation;

    /// Embeds bytes, unless they are of no known format, or links to a file.
    void DefinitImageVML(const CValeurVM& image);

    /// The relationship's id is known by its local name in any namespace, as some programs give it another prefix
    /// than the relationships' one. An id without a namespace is VML's own id of the element, which is kept.
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;

    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override { return visiteur.nImage(*this); }

    // IImageDessin

    CValeurVM GetDonneesImage() const override;
    std::string_view szGetIdRelation() const override { return idRelation; }
    void SetIdRelation(std::string_view id) override { idRelation = id; }

private:
    /// While reading: the name of the id in another namespace that `idRelation` was taken from, so that an r:id that
    /// comes after it, and prevails, leaves it beside itself as it was read.
    std::string m_sNomIdAutre;
};

class CElementW10_wrap final : public CElementDecrit<CElementW10_wrap, ETypeElement::W10_wrap> {
public:
    static const STSchema kSchema;
    /// The type "none", which leaves the mode to the shape's z-index.
    static constexpr auto kSelonOrdreZ = static_cast<EModeHabillage>(7);

    // Each is written back only when it was read or set: a wrap that gives only its anchors leaves the rest to the
    // reader's defaults.
    std::optional<EModeHabillage> mode;  ///< `kSelonOrdreZ` when absent.
    std::optional<ECoteHabillage> cote;  ///< Both sides when absent.
    std::optional<EReferenceH> referenceH;
    std::optional<EReferenceV> referenceV;
};

class CElementV_textbox final : public CElementDecrit<CElementV_textbox, ETypeElement::V_textbox, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    std::string marges;  ///< "left,top,right,bottom"; empty for the defaults.
    CStyleCSSForme style;
    CEnfant<CElementW_txbxContent> contenu;

    /// In micrometres.
    int32_t LitMargeTexteVML(EMargeTexte marge) const;
    /// Gives the other three their default text when the inset is empty.
    void SetMargeTexteVML(EMargeTexte marge, std::string_view texte);
    bool bAjusteFormeAuTexte() const;

    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;
    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;
};

}  // namespace zo
