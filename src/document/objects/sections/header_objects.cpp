// document/objects/sections/header_objects.cpp: from a section to the stories of its headers and footers.
#include "document/objects/sections/header_objects.h"

#include "document/document.h"
#include "document/objects/text/paragraph_arrays.h"
#include "document/stories/header_commands.h"
#include "document/undo/undo_manager.h"

namespace zo {

Ref<ICollectionVM> CDocEntetePiedDePageVM::piGetParagraphes() const {
    return Cree<CTableauVMDocument>(piGetHistoire());
}

CElementW_sectPr* CDocSectionEnteteVM::pclExigeSection(CXError& erreur) const {
    CElementW_sectPr* section = Cible() ? Cible()->pclGetSection() : nullptr;
    if (!section) erreur.SetErreur(EErreur::OperationImpossible);
    return section;
}

bool CDocSectionEnteteVM::bEstHerite(EGenrePage page, CXError& erreur) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_sectPr* section = pclExigeSection(erreur);
    if (!section || !section->pclGetSectionPrecedente()) return false;
    return m_bEntete ? section->bEnteteHerite(page) : section->bPiedDePageHerite(page);
}

void CDocSectionEnteteVM::SetOption(EGenrePage page, bool bHerite, CXError& erreur) {
    const CVerrouEcritureDocument verrou(piGetHistoire());
    const CElementW_sectPr* section = pclExigeSection(erreur);
    if (!section) return;
    // The first section has none to take its headers from: giving up its own would only lose them.
    if (bHerite && !section->pclGetSectionPrecedente()) return erreur.SetErreur(EErreur::ValeurInvalide, 1);
    // The reference given or taken is the one that such pages show, which is the one that the getter asks about: where
    // first or even pages are not set to differ, they show the usual one.
    if (!Cible()->ModifieEntetePied(m_bEntete, !bHerite, section->nGetGenreEntetePied(page)))
        bSignaleRefus(piGetHistoire(), erreur);
}

Ref<CDocEntetePiedDePageVM> CDocSectionEnteteVM::pclGetEntetePiedDePage(EGenrePage page, CXError& erreur) const {
    const CVerrouEcritureDocument verrou(piGetHistoire());
    IDocument* porteur = nullptr;
    if (CElementW_sectPr* section = pclExigeSection(erreur)) {
        CDocument& document = *Cible()->pclGetDocument();
        porteur = document.pclGetPorteurEntetePied(pclGetEntetePied(document, *section, m_bEntete, page));
        // One that no section has is made in a step, which the history refuses while another is under way.
        if (!porteur) bSignaleRefus(piGetHistoire(), erreur);
    }
    return pclCreeAttache<CDocEntetePiedDePageVM>(porteur, std::monostate());
}

}  // namespace zo
