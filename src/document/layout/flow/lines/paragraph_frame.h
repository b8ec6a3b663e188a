// document/layout/flow/lines/paragraph_frame.h: the borders and the shading around the lines of a paragraph.
#pragma once

#include "document/layout/boxes/border_box.h"
#include "document/layout/flow/exclusions.h"
#include "ooxml/wordml/formatting/paragraph_format.h"

namespace zo {

class CBoiteConteneur;

/// The part of one paragraph's frame that lies in one column. It has no box until a line is placed there.
class CCadreParagraphe {
public:
    /// `precedent` is the paragraph just before, whose frame this has been until now; it may be null.
    void Commence(const IFormatParagraphe& format, const IFormatParagraphe* precedent);
    /// Leaves the next paragraph nothing to merge with.
    void Oublie() { *this = {}; }

    /// The room that the top border takes.
    double dGetEspaceHaut() const;
    /// And the bottom one, before a paragraph that may be null.
    double dGetEspaceBas(const IFormatParagraphe* suivant) const;

    /// Does nothing after the first line.
    void Ouvre(CBoiteConteneur& corps, double y);
    /// `texte` is what the lines cover; only its sides and bottom count.
    void Ferme(const CRectF& texte, const CListeExclusions& exclusions);

private:
    const IFormatParagraphe* m_pFormat = nullptr;  ///< Null when it has neither border nor shading.
    STBorduresModele m_bordures;
    CBoiteBordure* m_pBoite = nullptr;
    CBoiteBordure* m_pBoiteFusionnee = nullptr;
};

/// Whether two neighbours share one frame.
bool bBorduresFusionnent(const IFormatParagraphe& a, const IFormatParagraphe& b);

}  // namespace zo
