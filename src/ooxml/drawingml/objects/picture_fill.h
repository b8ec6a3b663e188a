// ooxml/drawingml/objects/picture_fill.h: a picture as a fill: its source, its crop, and how it covers its box.
#pragma once

#include <optional>
#include <string>

#include "ooxml/drawingml/fills/fill.h"

namespace zo {

class CValeurVM;

enum class EPaletteCouleurBlip : uint32_t { Courriel, Ecran, Impression, HauteQualite, Aucune };

/// Names a picture by a relationship of its part. A clone names the same relationship.
class CElementA_blip final : public CElementDecrit<CElementA_blip, ETypeElement::A_blip, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    std::string idIncorpore;
    std::string idLien;
    EPaletteCouleurBlip compression = EPaletteCouleurBlip::Aucune;

    /// The bytes of an embedded picture or the path of a linked one; no bytes when the relationship is missing.
    CValeurVM GetDonneesImageBlip() const;
    /// Embeds bytes, unless `extension` is empty, or links to a file.
    void SetSourceImageBlip(const CValeurVM& image, std::u16string_view extension);

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
};

/// An inset from each side of a box, in per cent.
class CRectangleRelatif : public CElementOOXML {
public:
    static const STSchema kSchema;

    CPourcentage gauche = 0, droite = 0, haut = 0, bas = 0;

protected:
    using CElementOOXML::CElementOOXML;
};

class CElementA_fillRect final
    : public CElementDecrit<CElementA_fillRect, ETypeElement::A_fillRect, CRectangleRelatif> {};
class CElementA_srcRect final : public CElementDecrit<CElementA_srcRect, ETypeElement::A_srcRect, CRectangleRelatif> {};

class CElementA_stretch final : public CElementDecrit<CElementA_stretch, ETypeElement::A_stretch> {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_fillRect> rectangle;
};

enum class EAlignementMosaique : uint32_t {
    Absent,
    HautGauche,
    Haut,
    HautDroite,
    Gauche,
    Centre,
    Droite,
    BasGauche,
    Bas,
    BasDroite,
};
enum class EInversionMosaique : uint32_t { Absente, Aucune, X, Y, XY };

class CElementA_tile final : public CElementDecrit<CElementA_tile, ETypeElement::A_tile> {
public:
    static const STSchema kSchema;

    std::optional<int64_t> decalageX, decalageY;  ///< EMU.
    std::optional<int32_t> echelleX, echelleY;    ///< Thousandths of a per cent.
    EInversionMosaique inversion = EInversionMosaique::Absente;
    EAlignementMosaique alignement = EAlignementMosaique::Absent;
};

/// As the fill of a shape it is kept, and not drawn.
class CElementA_blipFillBase : public CRemplissage {
public:
    static const STSchema kSchema;

    CEnfant<CElementA_blip> source;
    CEnfant<CElementA_srcRect> rognage;
    CEnfant<CElementA_stretch> etirement;
    CEnfant<CElementA_tile> mosaique;  ///< A stretch prevails.

    bool bEstEnMosaique() const { return !etirement; }

    void vCreeContenuParDefaut() override;

protected:
    using CRemplissage::CRemplissage;
};

class CElementA_blipFill final
    : public CElementDecrit<CElementA_blipFill, ETypeElement::BlipFill, CElementA_blipFillBase> {};

class CElementPic_blipFill final
    : public CElementDecrit<CElementPic_blipFill, ETypeElement::BlipFill, CElementA_blipFillBase> {
public:
    EEspaceNoms eGetEspaceNoms() const override { return EEspaceNoms::Pic; }
};

}  // namespace zo
