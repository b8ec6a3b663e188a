// widgets/maps/image_shape.cpp: its reset, check and copy.
#include "widgets/maps/image_shape.h"

namespace zo {

void CImageCarte::vReinitialise(const STAppel&) {
    // The identifier is what takes memory: it is drawn before anything changes, so that a shortage leaves the shape as
    // it was.
    CXString nouvelIdentifiant = sNouvelIdentifiant(u"Image");
    *this = CImageCarte();
    identifiant = std::move(nouvelIdentifiant);
}

bool CImageCarte::vbVerifie(CXError* erreur) {
    if (taille1 > 0) return bVerifieCoordonnees(position.Get(), erreur);
    return bEchecVerification(erreur, EErreur::TailleImageInvalide);
}

// A picture's copy takes memory for its name, notes and loader; it is made apart and moved in, which takes none, so
// that running out of memory leaves the shape with the picture it had, not with parts of two.

void CImageCarte::SetImage(const CImage& nouvelle) {
    CImage copie = nouvelle;
    image = std::move(copie);
}

void CImageCarte::vSetImage(const CImage& nouvelle) {
    // A copy that memory runs out for leaves the picture as it was, and the host is told.
    SansException([&] { SetImage(nouvelle); });
}

bool CImageCarte::vbCopieDepuis(const CFormeCarte& source, const STAppel& appel) {
    const auto& forme = static_cast<const CImageCarte&>(source);
    // What may fail comes first, the picture and the value into copies of their own, so that a failure leaves the
    // overlay as it was.
    CImage copie = forme.image;
    CValeurResolueVM copieValeur = forme.valeur;
    if (!bCopieEnBloc(appel, position, forme.position)) return false;
    PrendChamps(forme, std::move(copieValeur));
    genre = forme.genre;
    taille1 = forme.taille1;
    taille2 = forme.taille2;
    angle = forme.angle;
    pourcentage = forme.pourcentage;
    image = std::move(copie);
    return true;
}

}  // namespace zo
