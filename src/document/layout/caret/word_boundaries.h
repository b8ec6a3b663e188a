// document/layout/caret/word_boundaries.h: where the words of laid-out text begin and end.
#pragma once

#include <span>

#include "document/layout/caret/laid_lines.h"

namespace zo {

/// A word is a run of text segments, whatever their boxes. Each boundary is nothing for a position that no line covers,
/// from which the caret does not move. The segments cover every position of every box of the lines, so the only
/// position that a line covers and no segment holds is the end of the story, after its last mark: the moves to the left
/// take one character back from it, so that a selection that reaches it can shrink, and those to the right are
/// nothing: with nothing past it, a move to the right that took a character back would go the wrong way.
class CLimitesMots {
public:
    explicit CLimitesMots(std::span<const STLigneAffichee> lignes);

    /// The start of the word that the position is in; at the start of one, of the word before a single blank.
    std::optional<uint32_t> DebutMotPrecedent(uint32_t position) const;
    /// On a blank, the end of the word that follows it.
    std::optional<uint32_t> FinMot(uint32_t position) const;
    /// Past the word, and past the blanks after it; from the end of a paragraph, the start of the next.
    std::optional<uint32_t> DebutMotSuivant(uint32_t position) const;
    /// Back over any blanks, and over the word before them.
    std::optional<uint32_t> DebutMotAvant(uint32_t position) const;
    /// The word that starts at the position, holds it or ends at it; failing that, the character there.
    std::optional<STEtendue> MotA(uint32_t position) const;

private:
    enum class ENature { Mot, Blanc, Arret, Marqueur, Autre };
    struct STSegment {
        STEtendue etendue;
        ENature nature;
    };

    /// One past the last when there is none.
    size_t ChercheSegment(uint32_t position) const;
    /// Just after the last segment.
    bool bALaFin(uint32_t position) const { return !m_segments.empty() && position == m_segments.back().etendue.fin; }
    bool bEst(size_t indice, ENature nature) const {
        return indice < m_segments.size() && m_segments[indice].nature == nature;
    }
    /// The segment before that one, past the ends of links and fields between them, which have no width; beyond the
    /// last, or below the first, when there is none.
    size_t nPrecedentApresMarqueurs(size_t indice) const;
    /// The first segment of the word that ends before that one, or that one.
    size_t nPremierDuMot(size_t indice) const;
    /// The last of the word that follows that one, or that one.
    size_t nDernierDuMot(size_t indice) const;

    std::vector<STSegment> m_segments;
};

}  // namespace zo
