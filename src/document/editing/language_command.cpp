// document/editing/language_command.cpp: isolates each piece of the range in a run, and writes its language.
#include "document/editing/language_command.h"

#include <ranges>

#include "document/spelling/language_ids.h"
#include "document/visitors/range_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/saved_properties.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "runtime/text/locale_text.h"

namespace zo {
namespace {

// Limits both the save and the clearing in `AppliqueAuTexte` to the language, so the run's other
// properties stay as they are.
constexpr uint64_t kLangues = nMasqueRun(EBitRun::Langues);

// Null when the parent is not a run. The content must have a parent, which is read without a
// check.
CElementW_r* pclRunDe(const CElementOOXML& contenu) {
    return contenu.pclGetParent()->pclEn<CElementW_r>();
}

/// The run that holds the part of a piece which is in the range, and nothing else.
CElementW_r& IsolePiece(CJournalEdition& journal, INoeudTexte& piece, const STSegmentTexte& segment) {
    CElementOOXML* contenu = &piece;
    if (auto* texte = piece.pclEn<CElementW_t>()) {
        const uint32_t fin = segment.decalage + segment.longueur;
        // The tail is cut first, so that `segment.decalage` still counts from the start of the
        // same text. For offset 3 and length 4 in a text of 10, the cut at 7 drops the last three
        // characters, then the cut at 3 leaves the four wanted ones in `suite`.
        if (fin < texte->nGetLongueur()) journal.Ajoute(texte->pclScindeTexte(fin).restauration);
        if (segment.decalage > 0) {
            const auto [restauration, suite] = texte->pclScindeTexte(segment.decalage);
            journal.Ajoute(restauration);
            contenu = suite;
        }
    }
    return *pclIsoleDansSonRun(journal, *contenu);
}

}  // namespace

bool CCommandeLangueFragment::Applique() {
    if (!piGetHistoire() || (!m_sLangue.Vue().empty() && !bVerifieCodeLangue(m_sLangue, nullptr))) return false;
    const CRacineHistoire racine = Histoire().pclGetRacine();
    // The span was taken when the command was made, so its end is held to the story's present
    // length: 5 to 40 in a story of 30 becomes 5 to 30, and a start at 30 or beyond leaves nothing
    // to do.
    STEtendue etendue{m_etendue.debut, std::min(m_etendue.fin, racine.nGetLongueur())};
    if (etendue.debut >= etendue.fin) return false;

    CJournalEdition journal;
    // Captures `etendue` by reference, so that a second call reads the widened range.
    const auto segmentsDe = [&] {
        return RecupereElementsPlage(racine, etendue.debut, static_cast<int32_t>(etendue.nLongueur()), kPlageSansRepli);
    };
    auto segments = segmentsDe();
    // Half a pair given a language would stand alone in its run, as it would after a replacement.
    if (const STEtendue entiere = AvecPairesEntieres(etendue, segments); entiere != etendue) {
        etendue = entiere;
        segments = segmentsDe();
    }
    // A whole paragraph takes the language from its runs, so it comes before them.
    for (const STSegmentTexte& segment : segments | std::views::reverse) {
        INoeudDocument* noeud = segment.format.element;
        if (noeud && noeud->pclEnTexte()) {
            AppliqueAuTexte(journal, *noeud->pclEnTexte(), segment);
        } else if (segment.bParagrapheEntier) {
            journal.Ajoute(segment.paragraphe->pclGetNoeud().pclSetLangue(m_sLangue));
        }
    }
    Signale(etendue.debut, etendue.nLongueur(), ENatureModification::SansMiseEnPage1);
    return Garde(journal.pclRestauration());
}

void CCommandeLangueFragment::AppliqueAuTexte(CJournalEdition& journal, INoeudTexte& texte,
                                              const STSegmentTexte& segment) {
    const CElementW_r* actuel = pclRunDe(texte);
    if (!actuel || segment.longueur == 0) return;
    // A run without properties counts as having an empty language, so taking the language away
    // leaves it whole.
    if (nCompareSansBlancs(actuel->proprietes ? actuel->proprietes->GetLangue() : CXString(), m_sLangue) == 0) return;
    // Must come before the piece is isolated, which shortens `texte` and would make the reported
    // length too small.
    if (segment.longueur < texte.nGetLongueur()) {
        Signale(segment.format.debut, texte.nGetLongueur(), ENatureModification::SansMiseEnPage2);
    }
    CElementW_r& run = IsolePiece(journal, texte, segment);
    // Taken from the isolated run, which need not be `actuel` once the text has been split.
    CElementW_rPr& proprietes = journal.Assure(run, run.proprietes);
    SauveProprietes(journal, proprietes, kLangues);
    // Cleared after the save, which undo needs, and before the write, so that an empty tag leaves
    // no language on the run.
    proprietes.EffacePresents(kLangues, nullptr);
    if (!m_sLangue.Vue().empty()) proprietes.SetLangue(m_sLangue);
}

}  // namespace zo
