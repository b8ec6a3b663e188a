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
    /// `precedent` is the paragraph just before, whose frame this has been until now; it may be null. `gauche` is the
    /// left edge of the paragraph's lines, as they are laid out.
    void Commence(const IFormatParagraphe& format, double gauche, const IFormatParagraphe* precedent);
    /// Leaves the next paragraph nothing to merge with.
    void Oublie() { *this = {}; }

    /// The fill that the frame paints under the text; none when it paints none.
    CCouleur GetFond() const;
    /// The room that the top border takes.
    double dGetEspaceHaut() const;
    /// And the bottom one, before a paragraph that may be null, whose lines would have that left edge.
    double dGetEspaceBas(const IFormatParagraphe* suivant, double gaucheSuivant) const;

    /// Does nothing after the first line.
    void Ouvre(CBoiteConteneur& corps, double y);
    /// `texte` is what the lines cover; only its sides and bottom count. The side borders stand outside it, but not
    /// past the sides of `page`, the page or the cell or text box that stands for it: there they would cover what
    /// lies beside it.
    void Ferme(const CRectF& texte, const CRectF& page, const CListeExclusions& exclusions);

private:
    const IFormatParagraphe* m_pFormat = nullptr;  ///< Null when it has neither border nor shading.
    double m_dGauche = 0;
    STBorduresModele m_bordures;
    CBoiteBordure* m_pBoite = nullptr;
    CBoiteBordure* m_pBoiteFusionnee = nullptr;
};

/// Whether two neighbours share one frame: the same borders, over lines of the same left and right edges. The left
/// edges are those of their lines as laid out, which a view may have moved from where their indents put them.
bool bBorduresFusionnent(const IFormatParagraphe& a, const IFormatParagraphe& b, double gaucheA, double gaucheB);

}  // namespace zo
