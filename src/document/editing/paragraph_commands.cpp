// document/editing/paragraph_commands.cpp: paragraph breaks, and how they treat lists and styles.
#include "document/editing/paragraph_commands.h"

#include "document/editing/steps/insertion_point.h"
#include "document/editing/steps/measure.h"
#include "document/formats/paragraph_edits.h"
#include "document/formats/paragraph_numbering.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

constexpr int32_t kTousLesNiveaux = INT32_MAX;

bool bEstSansContenu(const IParagrapheDocument& paragraphe) {
    return nCompteCaracteresParagraphe(paragraphe) == uint32_t{paragraphe.bEstNumerote()};
}

void AppliqueStyleSuivant(CJournalEdition& journal, IParagrapheDocument& paragraphe) {
    const CPartieDocx_styles* styles = paragraphe.proprietes ? pclStylesDe(paragraphe) : nullptr;
    const CElementW_style* style = styles ? styles->pclChercheStyle(paragraphe.proprietes->idStyle) : nullptr;
    // A next style that the document lacks is refused: the new paragraph stays in the style that it has.
    if (!style || style->pszGetSuivant().empty()) return;
    std::u16string suivant = sDepuisUTF8(style->pszGetSuivant());
    journal.Ajoute(paragraphe.pclGetNoeud().pclAppliqueStyle(styles, suivant, false));
}

}  // namespace

Ref<IActionAnnulable> pclCommandeDecaleNiveau(IDocument& histoire, IParagrapheDocument& paragraphe, int32_t niveaux) {
    const CLienNumerotationParagraphe lien(histoire, paragraphe);
    return CCommandeNumerotationParagraphe::PourNiveau(lien, std::max(lien.nGetNiveau() + niveaux, 0));
}

bool CCommandeInsereParagraphe::Applique() {
    m_ancien = m_nouveau = nullptr;
    const auto ici = m_bTouche ? ChercheParagraphe(Histoire().pclGetRacine(), m_nPosition) : std::nullopt;
    const bool bDansUneListe = ici && ici->paragraphe->bEstNumerote();
    const bool bAvantEtiquette = bDansUneListe && m_nPosition == ici->etendue.debut;
    if (bDansUneListe && !bAvantEtiquette && bEstSansContenu(*ici->paragraphe)) {
        return bExecute(pclCommandeDecaleNiveau(Histoire(), *ici->paragraphe, -1));
    }

    const CMesureHistoire mesure(Histoire());
    CJournalEdition journal;
    const bool bFait = bScinde(journal);
    Garde(journal.pclRestauration());
    if (!bFait) return false;
    const uint32_t debut = Histoire().piGetRacineHistoire()->PositionDe(*m_ancien).value_or(0);
    SignaleTexte(bAvantEtiquette ? debut : debut + nCompteCaracteresParagraphe(*m_ancien), 0, mesure.nDelta());
    if (bAvantEtiquette) bExecute(pclCommandeDecaleNiveau(Histoire(), *m_ancien, -kTousLesNiveaux));
    return true;
}

bool CCommandeInsereParagraphe::bScinde(CJournalEdition& journal) {
    auto point = CPointInsertion::Cherche(journal, Histoire().pclGetRacine(), m_nPosition, 0);
    if (!point) return false;
    // A split inside a link, a simple field or a content control falls beside it, which is not cut, as that of a text
    // that ends a paragraph there does: before it at its start, else after it. Pasted paragraphs go in at this split.
    point->SortDeLInsecable();
    m_ancien = &point->Paragraphe();
    if (!point->bScinde()) return false;
    m_nouveau = &point->Paragraphe();
    if (m_bTouche && bEstSansContenu(*m_nouveau)) AppliqueStyleSuivant(journal, *m_nouveau);
    return true;
}

bool CCommandeRetraitZero::Applique() {
    const auto ici = ChercheParagraphe(Histoire().pclGetRacine(), m_nPosition);
    if (!ici) return false;
    CJournalEdition journal;
    for (const auto retrait : {EValeurParagraphe::RetraitPremiereLigne, EValeurParagraphe::RetraitGauche}) {
        EcritParagraphe(journal, *ici->paragraphe, retrait, int32_t{0});
    }
    Signale(ici->etendue.debut, ici->etendue.nLongueur());
    return Garde(journal.pclRestauration());
}

}  // namespace zo
