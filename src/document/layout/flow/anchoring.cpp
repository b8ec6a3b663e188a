// document/layout/flow/anchoring.cpp: each reference is an interval, in which the object is aligned or offset.
#include "document/layout/flow/anchoring.h"

#include "document/layout/flow/lengths.h"

namespace zo {
namespace {

/// What is aligned on the bottom of the page stays on its last row of pixels.
constexpr double kDerniereRangee = 1;

struct STIntervalle {
    double debut, fin;
};

/// The two alignments have the same values, which run from the start of an interval to its end.
template <class Alignement>
double dAligne(STIntervalle dans, Alignement alignement, double taille, int32_t decalage, double aDefaut) {
    switch (static_cast<EAlignementH>(alignement)) {
        case EAlignementH::Gauche: return dans.debut;
        case EAlignementH::Droite: return dans.fin - taille;
        case EAlignementH::Centre: return (dans.debut + dans.fin - taille) / 2;
        case EAlignementH::Absolu: return dans.debut + dEnPixels(decalage);
        default: return aDefaut;
    }
}

STIntervalle IntervalleH(const IObjetDessin& objet, EAlignementH alignement, EModeHabillage mode,
                         const STReperesPage& reperes, const STReperesTexte& texte) {
    const STIntervalle gauche{reperes.page.x, reperes.marges.x},
        droite{reperes.marges.dDroite(), reperes.page.dDroite()};
    switch (objet.nGetReferenceH()) {
        case EReferenceH::Marge: return {gauche.fin, droite.debut};
        case EReferenceH::Page: return {gauche.debut, droite.fin};
        case EReferenceH::MargeGauche: return gauche;
        case EReferenceH::MargeDroite: return droite;
        case EReferenceH::MargeInterieure: return reperes.bPaire ? droite : gauche;
        case EReferenceH::MargeExterieure: return reperes.bPaire ? gauche : droite;
        // A column counts from its own left edge, not from the margin: what is centred or offset in the second
        // column stays in it.
        case EReferenceH::Colonne:
            if (alignement == EAlignementH::Gauche) return {texte.paragraphe.x, texte.droiteColonne};
            if (alignement == EAlignementH::Absolu && mode >= EModeHabillage::DerriereTexte) {
                return {texte.gaucheLibre, texte.droiteColonne};
            }
            return {texte.gaucheColonne, texte.droiteColonne};
        default: return {texte.plume.x, texte.plume.x};
    }
}

/// Absolute with an offset of 0, it is the origin that offsets count from.
double dOrdonnee(const IObjetDessin& objet, EAlignementV alignement, double hauteur, const STReperesPage& reperes,
                 const STReperesTexte& texte, int32_t decalage) {
    const auto dDans = [&](STIntervalle intervalle) {
        return dAligne(intervalle, alignement, hauteur, decalage, texte.plume.y);
    };
    const STIntervalle haute{reperes.page.y, reperes.marges.y};
    const STIntervalle basse{reperes.marges.dBas(), reperes.page.dBas() - kDerniereRangee};
    switch (objet.nGetReferenceV()) {
        case EReferenceV::Marge: return dDans({haute.fin, basse.debut});
        case EReferenceV::Page: return dDans({haute.debut, basse.fin});
        case EReferenceV::MargeHaute: return dDans(haute);
        case EReferenceV::MargeBasse: return dDans(basse);
        case EReferenceV::MargeInterieure: return dDans(reperes.bPaire ? basse : haute);
        case EReferenceV::MargeExterieure: return dDans(reperes.bPaire ? haute : basse);
        case EReferenceV::Paragraphe:
            if (alignement != EAlignementV::Haut && alignement != EAlignementV::Absolu) return texte.plume.y;
            return dDans({texte.paragraphe.y, texte.paragraphe.y});
        // An offset from the line counts from its top, as one from the character does from the pen: the file says
        // where the object stands below its line.
        case EReferenceV::Ligne:
            return alignement == EAlignementV::Absolu ? dDans({texte.plume.y, texte.plume.y}) : texte.plume.y;
        default: return texte.plume.y;
    }
}

}  // namespace

CRectF RectangleObjet(const IObjetDessin& objet, EModeHabillage mode, CSizeF taille, const STReperesPage& page,
                      const STReperesTexte& texte) {
    const EAlignementH alignement = objet.nGetAlignementH();
    const double x = dAligne(IntervalleH(objet, alignement, mode, page, texte), alignement, taille.largeur,
                             objet.nGetDecalageH(), texte.plume.x);
    return {x, dOrdonnee(objet, objet.nGetAlignementV(), taille.hauteur, page, texte, objet.nGetDecalageV()),
            taille.largeur, taille.hauteur};
}

CPointF DecalageAffiche(const IObjetDessin& objet, EModeHabillage mode, const CRectF& rectangle,
                        const STReperesPage& page, const STReperesTexte& texte) {
    const double x = IntervalleH(objet, EAlignementH::Absolu, mode, page, texte).debut;
    const double y = dOrdonnee(objet, EAlignementV::Absolu, rectangle.hauteur, page, texte, 0);
    return {rectangle.x - x, rectangle.y - y};
}

CRectF RectangleExclusion(const IObjetDessin& objet, EModeHabillage mode, const CRectF& rectangle,
                          const STReperesPage& page) {
    if (mode >= EModeHabillage::DerriereTexte) return {};
    const double haut = dEnPixels(objet.nGetMargeEffetHaut()) + dEnPixels(objet.nGetDistanceHaut());
    const double bas = dEnPixels(objet.nGetMargeEffetBas()) + dEnPixels(objet.nGetDistanceBas());
    // A band across the page keeps the drawing's top and bottom distances too, which its file gives for this wrap as
    // for the others: the text above and below it stops that far from the drawing, not against it.
    if (mode == EModeHabillage::HautEtBas)
        return {page.page.x, rectangle.y - haut, page.page.largeur, rectangle.hauteur + haut + bas};
    const double gauche = dEnPixels(objet.nGetMargeEffetGauche()) + dEnPixels(objet.nGetDistanceGauche());
    const double droite = dEnPixels(objet.nGetMargeEffetDroite()) + dEnPixels(objet.nGetDistanceDroite());
    return {rectangle.x - gauche, rectangle.y - haut, rectangle.largeur + gauche + droite,
            rectangle.hauteur + haut + bas};
}

bool bAncreALaPage(const IObjetDessin& objet) {
    return objet.nGetReferenceV() != EReferenceV::Paragraphe && objet.nGetReferenceV() != EReferenceV::Ligne;
}

}  // namespace zo
