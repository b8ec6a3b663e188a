// document/objects/drawings/image_object.cpp: the picture of a drawing, as an image or as the name of a file.
#include "document/objects/drawings/image_object.h"

#include "ooxml/drawingml/objects/picture_source.h"

namespace zo {

Ref<CImage> CDocElementImageVM::pclGetImage() const {
    auto image = Cree<CImage>();
    if (const CValeurVM valeur = GetPropriete(EProprieteObjet::Image); bEstImageEnMemoire(valeur))
        image->SetOctets(valeur.EnBuffer());
    return image;
}

void CDocElementImageVM::SetImage(const CImage* image) {
    CValeurVM valeur = CValeurVM::Objet(image, ETypeVM::Image);
    valeur.nConvertit(ETypeVM::Buffer);
    if (bEstImageEnMemoire(valeur)) SetPropriete(EProprieteObjet::Image, valeur);
}

CXString CDocElementImageVM::sGetFichier() const {
    const CValeurVM valeur = GetPropriete(EProprieteObjet::Image);
    return valeur.bEstTexte() ? valeur.sEnChaine() : CXString();
}

}  // namespace zo
