// document/objects/tables/cell_object.cpp: the members of a cell.
#include "document/objects/tables/cell_object.h"

#include "document/locks.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/objects/text/fragment.h"
#include "document/stories/element_span.h"

namespace zo {

// Answers for a cell of a document by looking the cell up again at each call, under the read lock,
// instead of relying on an earlier lookup. The lookup can give null, and each reader then has its
// own fallback: 0 for a merge value, a new object attached to nothing for the content or the
// layout.
CElementW_tc* CDocCelluleVM::pclGetCellule() const {
    return pclSiDansHistoire(piGetHistoire(), Cible().cellule);
}

// `fusion` is the cell's getter to call. A covered cell answers 0 as a missing one does, so 0 does
// not tell them apart.
uint32_t CDocCelluleVM::nFusion(uint32_t (CElementW_tc::*fusion)() const) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_tc* cellule = pclGetCellule();
    return cellule && !bEstCouverte() ? (cellule->*fusion)() : 0;
}

Ref<IElementVM> CDocCelluleVM::piGetContenu() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_tc* cellule = pclGetCellule();
    if (!cellule) return Cree<CDocFragmentVM>();
    return pclCreeDocFragmentVM(piGetHistoire(), *EtendueDe(*piGetHistoire(), *cellule));
}

Ref<IElementVM> CDocCelluleVM::piGetMiseEnPage() {
    const CVerrouLectureDocument verrou(piGetHistoire());
    CElementW_tc* cellule = pclGetCellule();
    if (!cellule) return Cree<CDocMiseEnPageVM>();
    // Made at the first call and kept with the cell's place, so that later calls return the same
    // object. The fallback above is not kept.
    if (!Cible().miseEnPage) Cible().miseEnPage = pclCreeDocMiseEnPageVM(piGetHistoire(), *cellule);
    return Cible().miseEnPage;
}

Ref<IElementVM> pclCreeDocCelluleVM(IDocument* histoire, const STContextePosition& contexte, CXError& erreur) {
    if (!contexte.cellule) return pclCreeEnErreur<CDocCelluleVM>(erreur, EErreur::ElementAutreType);
    return pclCreeAttache<CDocCelluleVM>(
        histoire, STPlaceCelluleVM{contexte.cellule, contexte.indiceLigne, contexte.indiceCellule});
}

}  // namespace zo
