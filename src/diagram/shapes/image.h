// diagram/shapes/image.h: the element that shows a picture in its box.
#pragma once

#include "abi/painting/image.h"
#include "diagram/model/elements/element.h"
#include "runtime/text/host_string.h"

namespace zo {

class CValeurVM;

/// It keeps the bytes of a picture file, and decodes them on first need. It has no outline or fill of its own.
class CDiagImage final : public CDiagForme {
public:
    const CXBuffer& Octets() const { return m_octets; }
    /// Null when the bytes are no picture; every call then tries again.
    IImagePNT* pclGetImageDecodee(CXError* erreur = nullptr);
    /// While the size is automatic, the box takes the picture's. Neither repaints nor can be undone.
    void RemplaceImage(CXBuffer octets);

    /// The language's property: an image value. One that cannot be loaded leaves the element without a picture.
    CValeurVM GetImage();
    void SetImage(const CValeurVM& valeur, IVMHote* vm);

    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagImage; }
    ETypeForme vnGetType() const override { return ETypeForme::Image; }
    CDiagImage* vpclCommeImage() override { return this; }
    bool vbGardeProportions() const override { return true; }
    bool bSerialiseElement(CArchiveDiagramme& archive) override;
    void vCopieElement(const CDiagForme& source) override;
    void vReinitialiseElement() override;

protected:
    void vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                       const STDescCadre& cadre) override;

private:
    void SetOctets(CXBuffer octets);
    /// Whether `RemplaceImage(octets)` would leave the element as it is.
    bool bGardeImage(const CXBuffer& octets);

    CXBuffer m_octets;
    Ref<IImagePNT> m_imageDecodee;
};

}  // namespace zo
