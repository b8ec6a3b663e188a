// document/layout/flow/links.cpp: the hyperlinks, which the text that they hold carries, as simple fields do.
//
// They end in their paragraph, so a walk that resumes meets their beginnings again.
#include "document/layout/flow/layout_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/hyperlink.h"

namespace zo {

EVisite CVisiteurMiseEnPage::vDebutLien(IHyperlienDocument& lien) {
    if (m_paragraphe && !bDejaPlace() && !bAvantElementMontre(bSansRienAMontrer(lien))) return EVisite::Arrete;
    m_attaches.emplace_back(Cree<CLienAttache>(std::u16string(lien.GetCible()), std::u16string(lien.GetAncre()),
                                               std::u16string(lien.GetInfobulle())));
    return EVisite::Entre;
}

EVisite CVisiteurMiseEnPage::vFinLien(IHyperlienDocument&) {
    FermeElement(EGenreSegment::FinLien);
    return EVisite::Continue;
}

// A simple field ends the same way.
void CVisiteurMiseEnPage::FermeElement(EGenreSegment marque) {
    if (m_paragraphe && !bDejaPlace()) AjouteMarque(marque, m_ligne.pclGetDernierAspect(), nGetPosition());
    if (!m_attaches.empty()) m_attaches.pop_back();
}

}  // namespace zo
