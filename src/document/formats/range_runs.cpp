// document/formats/range_runs.cpp: unfolds the segments of a range, and splits runs at its ends.
#include "document/formats/range_runs.h"

#include "document/visitors/range_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/run.h"

namespace zo {
namespace {

bool bCouvreSonParagraphe(STEtendue plage, const STSegmentTexte& segment) {
    // A numbered paragraph's label takes one position, and its mark the last; neither has to be
    // inside. A numbered paragraph from 10 to 20 is covered by a range from 11 to 19, while one
    // without a number needs a start of 10 or less.
    return plage.debut <= segment.debutParagraphe + segment.paragraphe->bEstNumerote() &&
           segment.finParagraphe - 1 <= plage.fin;
}

std::vector<STSegmentTexte> SegmentsDe(const CRacineHistoire& racine, STEtendue etendue) {
    // The visitor takes a signed length, so a longer range is capped at INT32_MAX instead of
    // turning negative.
    CVisiteurPlage visiteur(etendue.debut, static_cast<int32_t>(std::min<uint32_t>(etendue.nLongueur(), INT32_MAX)));
    // Set for a caret only, whose last resort in `AjouteCaret` is the paragraph of the first
    // segment.
    visiteur.bParagrapheADefaut = etendue.bVide();
    visiteur.Execute(racine);
    return visiteur.DeplaceTableauSegments();
}

}  // namespace

CMorceauxPlage::CMorceauxPlage(const CRacineHistoire& racine, STEtendue etendue) {
    std::vector<STSegmentTexte> segments = SegmentsDe(racine, etendue);
    // A format given to half a pair would split it between two runs, as a replacement would.
    if (const STEtendue entiere = AvecPairesEntieres(etendue, segments); entiere != etendue) {
        // The segments were cut to the former range, so they are read again. The tests below must
        // use the widened range as well.
        etendue = entiere;
        segments = SegmentsDe(racine, etendue);
    }
    const IParagrapheDocument* precedent = nullptr;
    for (const STSegmentTexte& segment : segments) {
        if (!segment.paragraphe) continue;
        // `precedent` moves on with each segment, so a paragraph is tested at the first of its
        // successive segments and is listed once, however many it has.
        if (std::exchange(precedent, segment.paragraphe) != segment.paragraphe &&
            bCouvreSonParagraphe(etendue, segment)) {
            m_couverts.push_back(segment.paragraphe);
        }
        // A segment for a whole paragraph stands for its mark and has no text. One without an
        // element or of length 0 gives no piece.
        if (segment.bParagrapheEntier) {
            m_morceaux.push_back({segment.paragraphe, {}});
        } else if (segment.format.element && segment.longueur != 0) {
            Ajoute(segment.format, STEtendue::De(segment.decalage, segment.longueur));
        }
    }
    // Adds a piece but no content, so it gives `IsoleRuns` nothing to cut.
    if (etendue.bVide()) AjouteCaret(segments, etendue.debut);
}

void CMorceauxPlage::AjouteCaret(const std::vector<STSegmentTexte>& segments, uint32_t position) {
    const auto texteDe = [](const STSegmentTexte& segment) {
        return segment.format.element ? segment.format.element->pclEnTexte() : nullptr;
    };
    // Between two runs it is the one that starts there, as one character further; else the one that it ends.
    for (const STSegmentTexte& segment : segments) {
        if (INoeudTexte* texte = texteDe(segment); texte && segment.format.debut == position)
            return m_morceaux.push_back({texte, {}});
    }
    for (const STSegmentTexte& segment : segments) {
        if (INoeudTexte* texte = texteDe(segment)) return m_morceaux.push_back({texte, {}});
    }
    // No segment has a text, as in an empty paragraph: the format is that of the paragraph's mark.
    if (!segments.empty() && segments.front().paragraphe) m_morceaux.push_back({segments.front().paragraphe, {}});
}

/// A link or field that is folded brings all that it holds, its instruction and its own characters included.
void CMorceauxPlage::Ajoute(const STFormatSegment& segment, STEtendue partie) {
    if (!segment.element) return;
    const auto ajouteTous = [this](const std::vector<STFormatSegment>& segments) {
        // What is nested is taken whole, in offsets of its own: a segment from 30 to 34 becomes
        // the part from 0 to 4.
        for (const STFormatSegment& entier : segments) Ajoute(entier, {0, entier.fin - entier.debut});
    };
    // The order below is that of a field in the text: start, instruction, separator, result, end.
    // It matters because `IsoleRuns` cuts at the first and last contents, and `Runs` compares
    // neighbours.
    const bool bChamp = segment.element == segment.debutChamp;
    AjouteContenu(segment.element, partie);
    ajouteTous(segment.instruction);
    if (bChamp) AjouteContenu(segment.separateurChamp);
    ajouteTous(segment.contenu);
    if (bChamp) AjouteContenu(segment.finChamp);
}

void CMorceauxPlage::AjouteContenu(INoeudDocument* noeud, STEtendue partie) {
    CElementOOXML* element = noeud ? pclPorteurDansRun(*noeud->pclGetElement()) : nullptr;
    if (!element) return;
    // Recorded before the test for text, so content that is not text still brings its run along,
    // though it makes no piece.
    m_contenus.push_back({element, partie});
    INoeudTexte* texte = noeud->pclEnTexte();
    if (!texte || partie.bVide()) return;
    const CXString entier = texte->GetTexte();
    // Of a text of 5 characters, a part from 1 to 3 gives the 2 characters from offset 1. A part
    // as long as the text takes it whole.
    m_morceaux.push_back({texte, partie.nLongueur() >= entier.size()
                                     ? entier
                                     : CXString(entier.Vue().substr(partie.debut, partie.nLongueur()))});
}

std::vector<CElementW_r*> CMorceauxPlage::IsoleRuns(CJournalEdition& journal) {
    if (m_contenus.empty()) return {};
    const STContenu& dernier = m_contenus.back();
    // The end is cut before the start, because both may lie in one text and a cut at the start
    // would shift the end's offset. In "abcdef" from 2 to 4, the first cut leaves "abcd" and the
    // second "cd".
    if (auto* texte = dernier.element->pclEn<CElementW_t>(); texte && dernier.partie.fin < texte->nGetLongueur()) {
        journal.Ajoute(texte->pclScindeTexte(dernier.partie.fin).restauration);
    } else {
        // The range ends at the edge of this child, so no text is split, but the run may go on
        // with children outside the range.
        OuvrePlaceACote(journal, *dernier.element, EVoisinage::Apres);
    }

    STContenu& premier = m_contenus.front();
    if (auto* texte = premier.element->pclEn<CElementW_t>(); texte && premier.partie.debut > 0) {
        const STEdition<CElementW_t> suite = texte->pclScindeTexte(premier.partie.debut);
        journal.Ajoute(suite.restauration);
        // The part inside the range is now the second half, so the entry must point there: `Runs`
        // would otherwise answer the run that was left outside.
        premier = {suite.element, {0, premier.partie.nLongueur()}};
    } else {
        OuvrePlaceACote(journal, *premier.element, EVoisinage::Avant);
    }
    return Runs();
}

std::vector<CElementW_r*> CMorceauxPlage::Runs() const {
    std::vector<CElementW_r*> runs;
    for (const STContenu& contenu : m_contenus) {
        auto* run = contenu.element->pclGetParent()->pclEn<CElementW_r>();
        // Children of one run follow one another, so comparing with the last run listed is enough
        // to name each run once.
        if (runs.empty() || runs.back() != run) runs.push_back(run);
    }
    return runs;
}

}  // namespace zo
