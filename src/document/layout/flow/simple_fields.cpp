// document/layout/flow/simple_fields.cpp: the simple fields, whose state the text that they hold carries.
//
// They end in their paragraph, so a walk that resumes meets their beginnings again.
#include "document/layout/flow/layout_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/field.h"

namespace zo {

EVisite CVisiteurMiseEnPage::vDebutChampSimple(IChampSimple& champ) {
    if (m_paragraphe && !bDejaPlace() && !bAvantElementMontre(bSansRienAMontrer(champ))) return EVisite::Arrete;
    const Ref<CEtatChamp> etat = Cree<CEtatChamp>();
    if (IChampsMiseEnPage* champs = m_contexte.reglages.champs) {
        etat->AjouteClasses(champs->LitInstruction(champ.instruction).classe);
        if (!bDejaPlace()) NoteUsage(etat->nGetClasses());
    }
    m_attaches.emplace_back(etat);
    if (m_cadre.heritage.bEntetePied) {
        m_champsDePage.push_back({std::u16string(champ.instruction), &champ, champ.bVerrouille()});
    }
    return EVisite::Entre;
}

EVisite CVisiteurMiseEnPage::vFinChampSimple(IChampSimple&) {
    if (!bFermeChampDePage()) return EVisite::Arrete;
    FermeElement(EGenreSegment::FinChamp);
    return EVisite::Continue;
}

}  // namespace zo
