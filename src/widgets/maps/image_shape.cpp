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

void CImageCarte::vCopieDepuis(const CFormeCarte& source, const STAppel& appel) {
    CFormeCarte::vCopieDepuis(source, appel);
    const auto& forme = static_cast<const CImageCarte&>(source);
    genre = forme.genre;
    taille1 = forme.taille1;
    taille2 = forme.taille2;
    angle = forme.angle;
    pourcentage = forme.pourcentage;
    position.Copie(forme.position, appel);
    image = forme.image;
}

}  // namespace zo
