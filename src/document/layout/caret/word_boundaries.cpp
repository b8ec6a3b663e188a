// document/layout/caret/word_boundaries.cpp: walks the segments of the lines, left and right.
#include "document/layout/caret/word_boundaries.h"

#include <algorithm>

#include "document/layout/boxes/paragraph_box.h"

namespace zo {

// Flattens the lines into one list of segments in document order, each with its range and a
// nature, and answers each question about words by index in that list. A query first finds the
// segment for the position, then walks to its neighbours through the helpers, which go by nature.
// An index may run past either end: below 0 it wraps to a huge value, for which bEst answers
// false, so a test for a nature needs no bounds check.
CLimitesMots::CLimitesMots(std::span<const STLigneAffichee> lignes) {
    const auto natureDe = [](const CSegmentLigne& segment) {
        if (segment.genre == EGenreSegment::Texte) return ENature::Mot;
        if (segment.genre == EGenreSegment::Espace) return ENature::Blanc;
        if (segment.bFinitParagraphe()) return ENature::Arret;
        return segment.bEstMarqueur() ? ENature::Marqueur : ENature::Autre;
    };
    for (const STLigneAffichee& ligne : lignes) {
        for (const STBoiteLigne& boite : ligne.boites) {
            const CBoiteParagraphe* texte = pclGetBoiteParagraphe(boite.boite);
            if (!texte) {
                m_segments.push_back({boite.etendue, ENature::Autre});
                continue;
            }
            uint32_t position = boite.etendue.debut;
            for (const CSegmentLigne& segment : texte->segments) {
                // Segments carry only a length, so positions add up from the start of the box: one
                // that starts at 40 with lengths 5, 1 and 3 gives 40 to 45, 45 to 46 and 46 to 49.
                m_segments.push_back({{position, position + segment.longueur}, natureDe(segment)});
                position += segment.longueur;
            }
        }
    }
}

size_t CLimitesMots::ChercheSegment(uint32_t position) const {
    // The end is exclusive: a position between two segments belongs to the one on its right.
    const auto segment = std::ranges::find_if(m_segments, [&](const STSegment& s) { return position < s.etendue.fin; });
    return static_cast<size_t>(segment - m_segments.begin());
}

size_t CLimitesMots::nPrecedentApresMarqueurs(size_t indice) const {
    while (bEst(indice - 1, ENature::Marqueur)) --indice;
    return indice - 1;
}

size_t CLimitesMots::nPremierDuMot(size_t indice) const {
    // The ends of links and fields that stand inside a word, one or several together, are part of it leftwards too,
    // as they are rightwards.
    while (bEst(nPrecedentApresMarqueurs(indice), ENature::Mot)) indice = nPrecedentApresMarqueurs(indice);
    return indice;
}

// The segment it starts from is not tested, so from a blank it runs into the word that follows, as
// FinMot needs.
size_t CLimitesMots::nDernierDuMot(size_t indice) const {
    while (bEst(indice + 1, ENature::Mot) || bEst(indice + 1, ENature::Marqueur)) ++indice;
    return indice;
}

std::optional<uint32_t> CLimitesMots::DebutMotPrecedent(uint32_t position) const {
    size_t i = ChercheSegment(position);
    if (i == m_segments.size()) return bALaFin(position) ? std::optional(position - 1) : std::nullopt;
    const bool bAuDebut = position <= m_segments[i].etendue.debut;
    // In "one two", position 4 steps back onto the blank, and nPremierDuMot goes on to 0. Just
    // after a paragraph mark there is no step, and the caret stays in its paragraph.
    if (bAuDebut && i > 0 && !bEst(i - 1, ENature::Arret)) --i;
    return m_segments[nPremierDuMot(i)].etendue.debut;
}

std::optional<uint32_t> CLimitesMots::FinMot(uint32_t position) const {
    const size_t i = ChercheSegment(position);
    if (i == m_segments.size()) return std::nullopt;
    return m_segments[bEst(i, ENature::Arret) ? i : nDernierDuMot(i)].etendue.fin;
}

std::optional<uint32_t> CLimitesMots::DebutMotSuivant(uint32_t position) const {
    size_t i = ChercheSegment(position);
    if (i == m_segments.size()) return std::nullopt;
    // The blanks that open the next paragraph are its own: the next word starts with that paragraph.
    if (bEst(i, ENature::Arret)) return m_segments[i].etendue.fin;
    // Before the end of a link or a field inside a word, the caret is still in that word.
    if (bEst(i, ENature::Mot) || (bEst(i, ENature::Marqueur) && bEst(nPrecedentApresMarqueurs(i), ENature::Mot)))
        i = nDernierDuMot(i);
    while (bEst(i + 1, ENature::Blanc) || bEst(i + 1, ENature::Marqueur)) ++i;
    return m_segments[i].etendue.fin;
}

std::optional<uint32_t> CLimitesMots::DebutMotAvant(uint32_t position) const {
    size_t i = ChercheSegment(position);
    // One character back, though never to position 0.
    if (i == m_segments.size()) return bALaFin(position) ? std::optional(std::max(position - 1, 1u)) : std::nullopt;
    if (!bEst(i, ENature::Mot) || position <= m_segments[i].etendue.debut) {
        // Only the paragraph mark just before may be crossed; the loop then halts after the next
        // word or mark. With text at 0 to 3, its mark at 3 and more text from 4, position 4 gives
        // 0.
        if (bEst(i - 1, ENature::Arret)) --i;
        while (i > 0 && !bEst(i - 1, ENature::Mot) && !bEst(i - 1, ENature::Arret)) --i;
    }
    return m_segments[nPremierDuMot(i)].etendue.debut;
}

std::optional<STEtendue> CLimitesMots::MotA(uint32_t position) const {
    size_t i = ChercheSegment(position);
    if (i == m_segments.size()) return std::nullopt;
    // At position 3 of "one two", the blank gives way to the word before it, and the result is 0
    // to 3.
    if (!bEst(i, ENature::Mot) && bEst(nPrecedentApresMarqueurs(i), ENature::Mot)) i = nPrecedentApresMarqueurs(i);
    if (!bEst(i, ENature::Mot)) return m_segments[i].etendue;
    return STEtendue{m_segments[nPremierDuMot(i)].etendue.debut, m_segments[nDernierDuMot(i)].etendue.fin};
}

}  // namespace zo
