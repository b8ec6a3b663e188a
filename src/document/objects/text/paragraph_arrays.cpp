// document/objects/text/paragraph_arrays.cpp: listing paragraphs, and deleting one.
#include "document/objects/text/paragraph_arrays.h"

#include "document/editing/element_removal.h"
#include "document/locks.h"
#include "document/objects/text/paragraph.h"
#include "document/undo/undo_manager.h"

namespace zo {

int64_t CTableauVMDocument::vnGetNombre() {
    IDocument* histoire = m_liaison.piGetHistoire();
    if (!histoire) return 0;
    if (!*m_liaison) {
        const CVerrouLectureDocument verrou(histoire);
        *m_liaison = vListe(IndexBlocsDe(*histoire));
    }
    return std::ssize(**m_liaison);
}

Ref<IElementVM> CTableauVMDocument::vpiGetItem(int64_t position, const STAppel&) {
    if (position < 0 || position >= vnGetNombre()) return nullptr;
    return pclCreeAttache<CDocParagrapheVM>(m_liaison.piGetHistoire(), STPlaceParagraphe{(**m_liaison)[position]});
}

EStatutVM CTableauVMDocument::veSupprime(uint32_t position, const STAppel&) {
    if (position >= vnGetNombre()) return EStatutVM::Introuvable;
    IDocument& histoire = *m_liaison.piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    // Another edit may have taken the paragraph out since the list was made.
    CElementOOXML* bloc = (**m_liaison)[position].get();
    const bool bSupprime = bloc && bEnregistre<CCommandeSupprimeElement>(histoire, *bloc);
    *m_liaison = nullptr;
    return bSupprime ? EStatutVM::Succes : EStatutVM::Introuvable;
}

}  // namespace zo
