// document/objects/text/named_fragment.cpp: from a fragment's range to its bookmark.
#include "document/objects/text/named_fragment.h"

#include "document/document.h"
#include "document/editing/rich_text.h"

namespace zo {

Ref<CPlageDocument> pclPlagePourSignet(const CDocFragmentVM* fragment, CDocument* document, CXError& erreur) {
    IDocument* histoire = fragment ? fragment->piGetHistoire() : nullptr;
    if (histoire && histoire->pclGetDocument() != document) {
        erreur.SetErreur(EErreur::FragmentAutreDocument);
    } else if (!histoire) {
        erreur.SetErreur(EErreur::OperationImpossible);
    } else if (const CVerrouLectureDocument verrou(histoire); !histoire->piGetRacineHistoire()) {
        // A story that an edit has taken away, a header that its section gave up, has no place for a mark.
        erreur.SetErreur(EErreur::ObjetNonAttache);
    } else {
        return Ref(fragment->pclGetPlage());
    }
    return nullptr;
}

void CDocFragmentNommeVM::vCopieDepuis(const CDocFragmentVM& source, const STAppel& appel) {
    if (source.pclGetPlage()) {
        CDocument* document = m_document ? m_document->pclGetDocument() : nullptr;
        const Ref<CPlageDocument> plage = pclPlagePourSignet(&source, document, appel.erreur);
        if (!plage) return;
        if (!TexteRicheDe(*document).PlaceSignet(m_sNom, *plage)) {
            appel.erreur.SetErreur(EErreur::SignetExistant, m_sNom);
            return;
        }
    }
    CDocFragmentVM::vCopieDepuis(source, appel);
}

}  // namespace zo
