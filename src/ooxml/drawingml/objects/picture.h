// ooxml/drawingml/objects/picture.h: a DrawingML picture.
#pragma once

#include "ooxml/drawingml/objects/picture_fill.h"
#include "ooxml/drawingml/objects/shape_properties.h"
#include "ooxml/tree/kept_element.h"

namespace zo {

using CElementPic_nvPicPr = TElementConserve<ETypeElement::Pic_nvPicPr>;
using CElementPic_cNvPicPr = TElementConserve<ETypeElement::Pic_cNvPicPr>;

/// Deleting it, or giving it another image, leaves its relationship and its media part in the package, where undo
/// finds the former image again; they are saved with it. The children that it does not read, its style and its
/// extensions, are kept and written back after its own.
class CElementPic_pic final
    : public CElementDecrit<CElementPic_pic, ETypeElement::Pic_pic, CConteneurOOXML, IImageDessin> {
public:
    static const STSchema kSchema;

    CEnfant<CElementPic_nvPicPr> nonVisuel;
    CEnfant<CElementPic_blipFill> remplissage;
    CEnfant<CElementPic_spPr> proprietes;

    /// The picture becomes a rectangle of the image's own size.
    void SetImage(const CValeurVM& image);

    void vCreeContenuParDefaut() override;
    EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) override { return visiteur.nImage(*this); }

    // IImageDessin

    CValeurVM GetDonneesImage() const override;
    std::string_view szGetIdRelation() const override;
    void SetIdRelation(std::string_view id) override;
    double dGetRotation() const override { return proprietes ? proprietes->dGetRotation() : 0; }
    bool bRetourneH() const override { return proprietes && proprietes->bRetourneH(); }
    bool bRetourneV() const override { return proprietes && proprietes->bRetourneV(); }
    CRectF GetRectangleSource() const override;

private:
    CElementA_blip* pclGetSource() const { return remplissage ? remplissage->source.get() : nullptr; }
};

}  // namespace zo
