// widgets/maps/image_shape.cpp: its reset, check and copy.
#include "widgets/maps/image_shape.h"

namespace zo {

void CImageCarte::vReinitialise(const STAppel&) {
    *this = CImageCarte();
    identifiant = sNouvelIdentifiant(u"Image");
}

bool CImageCarte::vbVerifie(CXError* erreur) {
    if (taille1 > 0) return bVerifieCoordonnees(position.Get(), erreur);
    if (erreur) erreur->SetErreur(EErreur::TailleImageInvalide);
    return false;
}

// A picture's copy takes memory for its name, notes and loader; it is made apart and moved in, which takes none, so
// that running out of memory leaves the shape with the picture it had, not with parts of two.

void CImageCarte::vSetImage(const CImage& nouvelle) {
    CImage copie = nouvelle;
    image = std::move(copie);
}

bool CImageCarte::vbCopieDepuis(const CFormeCarte& source, const STAppel& appel) {
    const auto& forme = static_cast<const CImageCarte&>(source);
    CImage copie = forme.image;
    CFormeCarte::vbCopieDepuis(source, appel);
    genre = forme.genre;
    taille1 = forme.taille1;
    taille2 = forme.taille2;
    angle = forme.angle;
    pourcentage = forme.pourcentage;
    position.Copie(forme.position, appel);
    image = std::move(copie);
    return true;
}

}  // namespace zo
