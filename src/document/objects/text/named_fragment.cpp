// document/objects/text/named_fragment.cpp: from a fragment's range to its bookmark.
#include "document/objects/text/named_fragment.h"

#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/editing/text_characters.h"
#include "document/stories/holders.h"

namespace zo {

// Assigning a fragment to a bookmark's fragment goes through these checks in turn: the name, then
// the range, then the rich text that places the mark. The fragment takes the new range after all
// three have passed, so a failure at one of them returns with its error and the old range still in
// place.
bool bNomSignetRefuse(std::u16string_view nom, CXError& erreur) {
    const std::optional<char16_t> refuse = CaractereRefuse(nom, ECaracteresTexte::SansControle);
    // The error carries the code of the refused character, so a refused tab is reported as 9.
    if (refuse) erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(*refuse));
    return refuse.has_value();
}

void SignaleSignetRefuse(std::u16string_view nom, bool bNomPris, CXError& erreur) {
    if (bNomPris) {
        erreur.SetErreur(EErreur::SignetExistant, nom);
    } else {
        erreur.SetErreur(EErreur::OperationImpossible);
    }
}

Ref<CPlageDocument> pclPlagePourSignet(const CDocFragmentVM* fragment, CDocument* document, CXError& erreur) {
    IDocument* histoire = fragment ? fragment->piGetHistoire() : nullptr;
    // Compared before the lock is taken, so a fragment of another document is refused without
    // locking its story.
    if (histoire && histoire->pclGetDocument() != document) {
        erreur.SetErreur(EErreur::FragmentAutreDocument);
    } else if (!histoire) {
        erreur.SetErreur(EErreur::OperationImpossible);
    } else if (const CVerrouLectureDocument verrou(histoire); !bPeutTenirSignet(*histoire)) {
        erreur.SetErreur(EErreur::ObjetNonAttache);
    } else {
        // The lock declared in the condition above is still held here. The result shares the
        // fragment's own range rather than a copy of it.
        return Ref(fragment->pclGetPlage());
    }
    return nullptr;
}

void CDocFragmentNommeVM::vCopieDepuis(const CDocFragmentVM& source, const STAppel& appel) {
    if (source.pclGetPlage()) {
        if (bNomSignetRefuse(m_sNom, appel.erreur)) return;
        CDocument* document = m_document ? m_document->pclGetDocument() : nullptr;
        const Ref<CPlageDocument> plage = pclPlagePourSignet(&source, document, appel.erreur);
        if (!plage) return;
        if (bool bNomPris = false; !TexteRicheDe(*document).bPlaceSignet(m_sNom, *plage, &bNomPris))
            return SignaleSignetRefuse(m_sNom, bNomPris, appel.erreur);
    }
    // Last, since it replaces the range that this fragment holds. A source without a range comes
    // straight here, and no bookmark is touched.
    CDocFragmentVM::vCopieDepuis(source, appel);
}

}  // namespace zo
