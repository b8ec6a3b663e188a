// document/formats/range_runs.h: a range of a story as the runs and paragraph marks that carry its format.
#pragma once

#include <optional>
#include <vector>

#include "document/visitors/position_records.h"
#include "document/visitors/story_root.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

class CElementW_r;

/// Holds until the story changes. The caller holds the story's lock.
class CMorceauxPlage {
public:
    /// A character format, and the part of the range's text that it shows.
    struct STMorceau {
        IFormatCaractereResolu* format;
        CXString texte;
    };

    CMorceauxPlage(const CRacineHistoire& racine, STEtendue etendue);

    /// The texts, and the marks of the paragraphs that lie wholly inside. A caret has the format of the text that
    /// starts where it stands, else that of the text which it ends, else that of its paragraph's mark.
    const std::vector<STMorceau>& Morceaux() const { return m_morceaux; }
    /// The paragraphs that have all their content inside, whether or not their label and their mark are.
    const std::vector<IParagrapheDocument*>& ParagraphesCouverts() const { return m_couverts; }

    /// What `lit(morceau)`, an optional, answers for every piece; nothing when they differ or there is none.
    template <class Lecture>
    auto ValeurCommune(Lecture lit) const {
        using Valeur = decltype(lit(m_morceaux.front()));
        Valeur commune;
        for (const STMorceau& morceau : m_morceaux) {
            Valeur valeur = lit(morceau);
            // A piece that has no value of its own, such as a run whose fonts differ, makes the whole range one of
            // pieces that differ, wherever it stands: passed over, the range would read the others' value, and that
            // value given back would be written over the piece.
            if (!valeur || (commune && commune != valeur)) return Valeur();
            commune = std::move(valeur);
        }
        return commune;
    }

    /// Splits the runs that reach beyond the range's ends, and answers those inside.
    std::vector<CElementW_r*> IsoleRuns(CJournalEdition& journal);
    /// The runs that hold the range's content, those that reach beyond its ends whole: before `IsoleRuns`, what each
    /// of its runs is a part of, with the same format.
    std::vector<CElementW_r*> Runs() const;

private:
    /// A child of a run, and the characters that the range takes of it.
    struct STContenu {
        CElementOOXML* element;
        STEtendue partie;
    };

    void AjouteCaret(const std::vector<STSegmentTexte>& segments, uint32_t position);
    void Ajoute(const STFormatSegment& segment, STEtendue partie);
    void AjouteContenu(INoeudDocument* noeud, STEtendue partie = {});

    std::vector<STMorceau> m_morceaux;
    std::vector<STContenu> m_contenus;
    std::vector<IParagrapheDocument*> m_couverts;
};

}  // namespace zo
