// document/objects/drawings/drawing_object.cpp: the properties of a drawing, under the lock and in the language's
// units.
#include "document/objects/drawings/drawing_object.h"

#include "document/locks.h"
#include "document/stories/element_span.h"
#include "document/undo/undo_manager.h"
#include "runtime/geometry/millimetres.h"

namespace zo {

CProprietesObjetFlottant ProprietesA(IDocument* histoire, const STPlaceObjet& place) {
    // Given a story, the handle counts only while its element is still found there; with none, it
    // is followed directly.
    const CElementOOXML* element = histoire ? pclSiDansHistoire(histoire, place.element) : place.element.get();
    return {histoire, element ? element->pclEn<IObjetDessin>() : nullptr};
}

CValeurVM CDocObjetFlottant::GetPropriete(EProprieteObjet propriete) const {
    const CVerrouLectureDocument verrou(piGetHistoireObjet());
    return Proprietes().GetPropriete(propriete);
}

void CDocObjetFlottant::SetPropriete(EProprieteObjet propriete, const CValeurVM& valeur, CXError& erreur) const {
    const CVerrouEcritureDocument verrou(piGetHistoireObjet());
    if (!Proprietes().SetPropriete(propriete, valeur)) bSignaleRefus(piGetHistoireObjet(), erreur);
}

double CDocObjetFlottant::dGetLongueur(EProprieteObjet propriete) const {
    // Properties hold lengths in whole microns: 12500 reads as 12.5.
    return dEnMillimetres(nGetEntier(propriete));
}

void CDocObjetFlottant::SetLongueur(EProprieteObjet propriete, double longueur, CXError& erreur) const {
    // Rounded to the nearest micron, so 12.3456 mm is written as 12346.
    SetEntier(propriete, nMicronsArrondis(longueur), erreur);
}

void CDocObjetFlottant::SetHabillage(int32_t mode, CXError& erreur) const {
    using enum EProprieteObjet;
    const CVerrouEcritureDocument verrou(piGetHistoireObjet());
    const CProprietesObjetFlottant objet = Proprietes();
    // Read before the write below, which replaces the former mode that the offset depends on.
    const bool bEnLigne = static_cast<EModeHabillage>(objet.nGetEntier(Habillage)) == EModeHabillage::EnLigne;
    // Declared after the lock, so it is destroyed first: the group closes while the story is still
    // held for writing.
    const CPorteeGroupe groupe(piGetHistoireObjet());
    if (!objet.SetEntier(Habillage, mode)) {
        bSignaleRefus(piGetHistoireObjet(), erreur);
    } else if (bEnLigne) {
        // Integer division: a height of 30001 microns gives an offset of 15000. A refused mode
        // never gets here, so the position stays put.
        objet.SetEntier(DecalageV, objet.nGetEntier(Hauteur) / 2);
    }
}

}  // namespace zo
