// document/formats/style_commands.cpp: applies styles, clearing the direct format that they replace.
#include "document/formats/style_commands.h"

#include <unordered_set>

#include "document/formats/range_runs.h"
#include "document/locks.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/editing/saved_properties.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

/// A run that has no direct format and already that style is left as it is, and gives the step nothing to undo.
/// Answers whether it changed.
bool bAppliqueAuRun(CJournalEdition& journal, CElementW_r& run, const CXString& style) {
    constexpr uint64_t kStyle = nMasqueRun(EBitRun::Style);
    const uint64_t presents = run.proprietes ? run.proprietes->nGetPresence() & kFormatDirect : 0;
    // A run without a style of its own matches only the empty style, which stands for no character
    // style.
    const bool bMemeStyle =
        presents & kStyle ? run.proprietes->GetStyleCaractere(EPortee::Directe) == style : style.empty();
    // The style alone is not enough: a run that has it along with any other direct format still
    // goes on, to lose that format.
    if ((presents & ~kStyle) == 0 && bMemeStyle) return false;
    CElementW_rPr& proprietes = journal.Assure(run, run.proprietes);
    // Saved before the clearing, or undo would have no former values to put back. The new style is
    // written last, once the old format is gone.
    SauveProprietes(journal, proprietes, kFormatDirect);
    proprietes.EffacePresents(kFormatDirect, nullptr);
    proprietes.SetStyleCaractere(style);
    return true;
}

}  // namespace

// Has three answers: an identifier, an empty string for no character style (an empty `id` or a
// default style), and nothing when no character style fits.
std::optional<CXString> ResoutStyleCaractere(const CPartieDocx_styles* styles, std::u16string_view id) {
    if (id.empty()) return CXString();
    const CElementW_style* style = styles ? styles->piChercheStyleOuNom(id, ETypeStyle::Caractere) : nullptr;
    if (style && style->bEstParDefaut()) return CXString();
    // A paragraph style stands for the character style linked to it. The link may lead nowhere or
    // to another type, so the result is tested again below.
    if (style && style->type == ETypeStyle::Paragraphe) style = styles->pclChercheStyle(style->pszGetStyleLie());
    if (!style || style->type != ETypeStyle::Caractere) return std::nullopt;
    return CXString(style->GetIdentifiant());
}

bool CCommandeStyle::bAppliqueAuParagraphe(CElementW_p& paragraphe, bool bToutEffacer) {
    // Read before the style is applied, which may bring a number or take one away; the label's
    // signal needs the former state.
    const bool bEtaitNumerote = paragraphe.bEstNumerote();
    std::u16string style = m_sStyle;
    if (!Garde(paragraphe.pclGetNoeud().pclAppliqueStyle(pclStylesDe(paragraphe), style, bToutEffacer))) return false;
    nSignaleEtiquette(paragraphe, bEtaitNumerote);
    Signale(nDebutDe(paragraphe), paragraphe.nGetLongueur(), ENatureModification::Propriete);
    return true;
}

CCommandeStyleParagraphe::CCommandeStyleParagraphe(IDocument& histoire, CElementW_p& paragraphe,
                                                   std::u16string_view style)
    : CCommandeStyle(histoire, style) {
    // The landmark is set in the body, not in the initializer list, so that the lock is already
    // held.
    const CVerrouLectureDocument verrou(histoire);
    m_paragraphe = paragraphe;
}

bool CCommandeStyleParagraphe::Applique() {
    CElementW_p* paragraphe = m_paragraphe.get();
    // Refused when the landmark finds no paragraph, or one that belongs to no package. The
    // paragraph's direct format is not cleared in full here, unlike in `CCommandeStyleFragment`.
    return paragraphe && paragraphe->pclGetPaquet() && bAppliqueAuParagraphe(*paragraphe, false);
}

bool CCommandeStyleFragment::Applique() {
    CMorceauxPlage morceaux(Histoire().pclGetRacine(), m_etendue);
    const std::vector<CElementW_p*>& entiers = morceaux.ParagraphesCouverts();
    const std::unordered_set<const CElementW_p*> couverts(entiers.begin(), entiers.end());
    // An empty result is not yet a failure: a range made only of covered paragraphs needs no
    // character style.
    const std::optional<CXString> styleCaractere =
        ResoutStyleCaractere(Histoire().pclGetPaquet()->piGetStyles(), m_sStyle);

    CJournalEdition journal;
    bool bRunsModifies = false;
    for (CElementW_r* run : morceaux.IsoleRuns(journal)) {
        // Left to the loop over `entiers`, which gives the whole paragraph the style.
        if (couverts.contains(run->pclChercheAncetre<CElementW_p>())) continue;
        if (!styleCaractere) {
            // The first run outside the covered paragraphs decides, as the answer is the same for
            // all. No run has been styled by then, so the journal holds only the cuts, and undoing
            // them leaves the story as it was.
            journal.Annule();
            return false;
        }
        // `|=` calls the function for each run, even once one has changed; a short-circuiting `||`
        // would leave the rest without the style.
        bRunsModifies |= bAppliqueAuRun(journal, *run, *styleCaractere);
    }
    // Runs that were cut at the ends of the range, all of which had the style already, are joined again: the step
    // would only split them.
    if (!bRunsModifies) journal.Annule();
    // The runs' restoration is kept before the paragraphs are styled, each of which then keeps its
    // own.
    bool bFait = bRunsModifies && Garde(journal.pclRestauration());
    if (bFait) {
        // The range may end beyond the story, so the signalled length stops at the story's end.
        const uint32_t fin = std::min(m_etendue.fin, Histoire().pclGetRacine().nGetLongueur());
        Signale(m_etendue.debut, fin - m_etendue.debut, ENatureModification::Propriete);
    }
    // Here too each paragraph is styled whatever the earlier ones answered, and one change is
    // enough for the command to count as done.
    for (CElementW_p* paragraphe : entiers) bFait |= bAppliqueAuParagraphe(*paragraphe, true);
    return bFait;
}

}  // namespace zo
