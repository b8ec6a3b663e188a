// document/objects/drawings/image_object.cpp: the picture of a drawing, as an image or as the name of a file.
#include "document/objects/drawings/image_object.h"

#include <new>

#include "document/locks.h"
#include "ooxml/drawingml/objects/picture_source.h"

namespace zo {

Ref<CImage> CDocElementImageVM::pclGetImage() const {
    auto image = Cree<CImage>();
    if (const CValeurVM valeur = GetPropriete(EProprieteObjet::Image); bEstImageEnMemoire(valeur))
        image->SetOctets(valeur.EnBuffer());
    return image;
}

void CDocElementImageVM::SetImage(const CImage* image, CXError& erreur) {
    CValeurVM valeur = CValeurVM::Objet(image, ETypeVM::Image);
    // The host answers a picture that it has no memory to turn into bytes as out of range: that is a shortage, not a
    // picture that leaves the drawing as it was.
    if (valeur.nConvertit(ETypeVM::Buffer) == resultat_valeur::kHorsLimites) throw std::bad_alloc();
    if (!bEstImageEnMemoire(valeur)) return;
    // No bytes, as a drawing without an embedded picture reads, change nothing. Bytes in no format that a document
    // embeds leave the drawing as it was too, which the caller is told.
    const size_t nOctets = valeur.EnBuffer().Vue().size();
    if (nOctets > 0 && ChargeImageBlip(valeur).extension.empty() && bADessin())
        return erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int64_t>(nOctets));
    SetPropriete(EProprieteObjet::Image, valeur, erreur);
}

bool CDocElementImageVM::bADessin() const {
    const CVerrouLectureDocument verrou(piGetHistoireObjet());
    return Proprietes().piGetObjet() != nullptr;
}

CXString CDocElementImageVM::sGetFichier() const {
    const CValeurVM valeur = GetPropriete(EProprieteObjet::Image);
    return valeur.bEstTexte() ? valeur.sEnChaine() : CXString();
}

}  // namespace zo
