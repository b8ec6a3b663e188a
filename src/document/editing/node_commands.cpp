// document/editing/node_commands.cpp: each makes one edit of the tree, and reports what it measures.
#include "document/editing/node_commands.h"

#include "document/editing/steps/insertion_point.h"
#include "document/editing/steps/measure.h"
#include "document/editing/steps/range_removal.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/story_edits.h"

namespace zo {

bool CCommandeInsereElement::Applique() {
    if (!m_contenu) return false;
    const CMesureHistoire mesure(Histoire());
    CJournalEdition journal;
    auto point = CPointInsertion::Cherche(journal, Histoire().pclGetRacine(), m_nPosition, m_nOptions);
    if (point && std::holds_alternative<STDescriptionLien>(m_contenu->Decrit())) point->SortDuLien();
    const bool bFait = point && point->bInsereContenu(*m_contenu);
    Garde(journal.pclRestauration());
    if (!bFait) return false;
    m_insere = STEtendue::De(point->nGetPosition(), mesure.nAjoutes());
    SignaleTexte(m_insere.debut, 0, mesure.nDelta());
    return true;
}

bool CCommandeTexteRun::Applique() {
    CElementW_t* element = m_element.get();
    const auto debut = element ? Histoire().piGetRacineHistoire()->PositionDe(*element) : std::nullopt;
    if (!debut) return false;
    const uint32_t longueur = element->nGetLongueur();
    Garde(element->pclSetTexte(m_sTexte));
    SignaleTexte(*debut, longueur, static_cast<int32_t>(element->nGetLongueur() - longueur));
    return true;
}

bool CCommandeSupprimeNoeud::Applique() {
    CElementOOXML* element = m_element.pclRetrouve();
    const CMesureHistoire mesure(Histoire());
    INoeudDocument* noeud = element ? element->pclGetInterfaceModele() : nullptr;
    if (!noeud) return false;
    // The marks of a run's content are the run's neighbours, and stay.
    if (!pclPorteurDansRun(*element) && !noeud->pclEnSignet()) {
        CJournalEdition journal;
        GardeLesSignetsQuiSortent(journal, *element);
        Garde(journal.pclRestauration());
    }
    if (!Garde(pclSupprimeNoeud(*noeud))) return false;
    CJournalEdition jonction;
    JointMoitiesSeparees(jonction, Histoire().pclGetRacine(), m_nDebut, kPlageSansRepli);
    Garde(jonction.pclRestauration());
    const auto disparus = static_cast<uint32_t>(std::max(-mesure.nDelta(), 0));
    SignaleTexte(m_nDebut, std::max(m_nLongueur, disparus), mesure.nDelta());
    return true;
}

}  // namespace zo
