// document/editing/node_commands.cpp: each makes one edit of the tree, and reports what it measures.
#include "document/editing/node_commands.h"

#include "document/editing/steps/insertion_point.h"
#include "document/editing/steps/measure.h"
#include "document/editing/steps/range_removal.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/run_content.h"
#include "platform/unicode.h"

namespace zo {

namespace {

/// Whether removing `element` can bring the two halves of a pair together: only inside a paragraph one of whose texts
/// ends with a high half, in any branch of an alternate content, as the document may show any of them. A paragraph or
/// a table removed whole leaves the texts on either side in their own paragraphs. Asked before the removal, which
/// would otherwise look for the halves from the start of the story each time.
bool bPeutJoindreDesMoities(const CElementOOXML& element) {
    CElementOOXML* paragraphe = element.pclGetParent();
    while (paragraphe && !paragraphe->pclEn<CElementW_p>()) paragraphe = paragraphe->pclGetParent();
    if (!paragraphe) return false;
    bool bMoitieHaute = false;
    VisiteArbre(
        *paragraphe,
        [&](CElementOOXML& enfant) {
            const auto* texte = enfant.pclEn<CElementW_t>();
            const std::u16string_view vue = texte ? texte->GetTexte().Vue() : std::u16string_view();
            bMoitieHaute = !vue.empty() && bEstSubstitutHaut(vue.back());
            return bMoitieHaute ? EVisite::Arrete : EVisite::Entre;
        },
        true);
    return bMoitieHaute;
}

}  // namespace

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
    const bool bJoint = bPeutJoindreDesMoities(*element);
    if (!Garde(pclSupprimeNoeud(*noeud))) return false;
    CJournalEdition jonction;
    if (bJoint) JointMoitiesSeparees(jonction, Histoire().pclGetRacine(), m_nDebut, kPlageSansRepli);
    Garde(jonction.pclRestauration());
    const auto disparus = static_cast<uint32_t>(std::max(-mesure.nDelta(), 0));
    SignaleTexte(m_nDebut, std::max(m_nLongueur, disparus), mesure.nDelta());
    return true;
}

}  // namespace zo
