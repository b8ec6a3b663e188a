// document/objects/drawings/image_object.h: docElémentImage, a picture in a document.
#pragma once

#include "document/objects/drawings/drawing_object.h"
#include "graphics/images/image_holder.h"

namespace zo {

class CDocElementImageVM final : public TDocObjetFlottant<CDocElementImageVM, ETypeModele::DocElementImage> {
public:
    /// Empty unless the picture is embedded.
    Ref<CImage> pclGetImage() const;
    /// Bytes that are no picture that a document embeds are refused.
    void SetImage(const CImage* image, CXError& erreur);
    /// Empty unless the picture is linked.
    CXString sGetFichier() const;
    void SetFichier(const CXString& fichier, CXError& erreur) {
        SetPropriete(EProprieteObjet::Image, CValeurVM::Chaine(fichier), erreur);
    }

    void vReinitialise(const STAppel&) override {}

private:
    bool bADessin() const;
};

}  // namespace zo
