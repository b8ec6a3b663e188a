// document/objects/text/formula.cpp: the instruction and the result of a field.
#include "document/objects/text/formula.h"

#include "document/locks.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/text/element_arrays.h"
#include "document/undo/undo_manager.h"
#include "runtime/text/text_utils.h"

namespace zo {

// Searches the story again at each call, since the field found borrows its elements only until the
// story changes. Empty when there is no field, or once it has left the story.
std::optional<STChampSitue> CDocElementFormuleVM::Champ() const {
    return Cible().champ ? ChampDe(*piGetHistoire(), *Cible().champ) : std::nullopt;
}

CXString CDocElementFormuleVM::sGetFormule() const {
    if (Cible().libre) return Cible().libre->instruction;
    const CVerrouLectureDocument verrou(piGetHistoire());
    const std::optional<STChampSitue> champ = Champ();
    return champ ? champ->sGetInstruction() : CXString();
}

void CDocElementFormuleVM::SetFormule(const CXString& instruction, CXError& erreur) {
    // Kept in the form that bEnregistreInstruction gives a field of a story, so that both read
    // back alike.
    if (Cible().libre) Cible().libre->instruction = sTenuParFichier(instruction.Vue());
    // Held from the search to the write: the pieces that the search borrows must still be there
    // when the command takes them.
    const CVerrouEcritureDocument verrou(piGetHistoire());
    const std::optional<STChampSitue> champ = Champ();
    if (champ && !bEnregistreInstruction(*piGetHistoire(), *champ, instruction)) bSignaleRefus(piGetHistoire(), erreur);
}

Ref<IElementVM> CDocElementFormuleVM::pclGetMiseEnForme() {
    STPlaceFormule& place = Cible();
    if (place.miseEnForme) return place.miseEnForme;
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (place.libre) {
        place.miseEnForme = pclCreeDocMiseEnFormeVM(CCibleFormat(place.libre, place.libre->format));
    } else if (const std::optional<STChampSitue> champ = Champ()) {
        // An instruction cut into three pieces gives three elements to format; a simple field has
        // no pieces, so it stands for itself.
        std::vector<CElementOOXML*> elements(champ->morceaux.begin(), champ->morceaux.end());
        if (champ->debut->pclEn<IChampSimple>()) elements = {champ->debut};
        place.miseEnForme = pclCreeDocMiseEnFormeVM(piGetHistoire(), elements);
    }
    // The unbound object is not kept, so the next call searches again.
    return place.miseEnForme ? place.miseEnForme : Cree<CDocMiseEnFormeVM>();
}

Ref<ICollectionVM> CDocElementFormuleVM::pclGetElements() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    // A field that is not found gives an empty array.
    return Cree<CTableauVMElementsParagraphe>(piGetHistoire(), Champ().value_or(STChampSitue{}).resultat);
}

void CDocElementFormuleVM::vCopieDepuis(const CDocElementFormuleVM& source, const STAppel&) {
    // Going on would swap new content for its copy, and leave a formatting object already handed
    // out on the old one.
    if (&source == this) return;
    Attache(source.piGetHistoire(), {.champ = source.Cible().champ, .libre = pclCopieContenu(source.Cible().libre)});
}

}  // namespace zo
