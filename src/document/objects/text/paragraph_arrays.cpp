// document/objects/text/paragraph_arrays.cpp: listing paragraphs, and deleting one.
#include "document/objects/text/paragraph_arrays.h"

#include "document/editing/element_removal.h"
#include "document/locks.h"
#include "document/objects/text/paragraph.h"
#include "document/stories/element_span.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/body/story.h"

namespace zo {

const std::vector<Poignee<CElementOOXML>>& CTableauVMDocument::Blocs(IDocument& histoire) {
    const IConteneurHistoire* racine = histoire.piGetRacineHistoire();
    const uint64_t generation = racine ? racine->nGetGenerationBlocs() : 0;
    const STEtendue etendue = vEtendue();
    STListe& liste = *m_liaison;
    if (!liste.blocs || liste.generationBlocs != generation || liste.etendue != etendue) {
        // The list is made before anything is written, so that running out of memory leaves the old one whole.
        ListeBlocs blocs = vListe(IndexBlocsDe(histoire), etendue);
        liste = {std::move(blocs), generation, etendue};
    }
    return *liste.blocs;
}

int64_t CTableauVMDocument::vnGetNombre() {
    IDocument* histoire = m_liaison.piGetHistoire();
    if (!histoire) return 0;
    const CVerrouLectureDocument verrou(histoire);
    return std::ssize(Blocs(*histoire));
}

Ref<IElementVM> CTableauVMDocument::vpiGetItem(int64_t position, const STAppel&) {
    IDocument* histoire = m_liaison.piGetHistoire();
    if (!histoire || position < 0) return nullptr;
    Poignee<CElementOOXML> bloc;
    {
        const CVerrouLectureDocument verrou(histoire);
        const auto& blocs = Blocs(*histoire);
        if (position >= std::ssize(blocs)) return nullptr;
        bloc = blocs[position];
    }
    return pclCreeAttache<CDocParagrapheVM>(histoire, STPlaceParagraphe{bloc});
}

EStatutVM CTableauVMDocument::veSupprime(uint32_t position, const STAppel& appel) {
    IDocument* histoire = m_liaison.piGetHistoire();
    if (!histoire) return EStatutVM::Introuvable;
    const CVerrouEcritureDocument verrou(histoire);
    const auto& blocs = Blocs(*histoire);
    if (position >= blocs.size()) return EStatutVM::Introuvable;
    // The handle is null when the paragraph has been destroyed since.
    CElementOOXML* bloc = blocs[position].get();
    if (!bloc) return EStatutVM::Introuvable;
    if (bEnregistre<CCommandeSupprimeElement>(*histoire, *bloc)) return EStatutVM::Succes;
    // Refused while a step is under way, the paragraph stays, which is no success.
    if (bSignaleRefus(histoire, appel.erreur)) return EStatutVM::Refuse;
    // A paragraph that stays is the bare one that ends a cell or a header, which would only be given another as bare.
    return EtendueDe(*histoire, *bloc) ? EStatutVM::Succes : EStatutVM::Introuvable;
}

}  // namespace zo
