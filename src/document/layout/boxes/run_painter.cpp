// document/layout/boxes/run_painter.cpp: draws a run of text, segment by segment.
#include "document/layout/boxes/run_painter.h"

#include <cmath>

#include "document/layout/boxes/box_painting.h"
#include "graphics/geometry/path.h"
#include "graphics/painting/painter_state.h"

namespace zo {

namespace {

// Paints the shading and highlight first, then walks the box's segments from left to right with a
// pen that starts at the origin. Text, spaces, tabs and marks each draw at the pen and then move
// it by their width, so every place depends on the segments before it. A word-by-word underline is
// drawn with each text segment; the other kinds are drawn once after the walk, from the origin to
// where the pen stopped. Formatting marks are drawn on request, and text, leaders and marks share
// the baseline, `ascension` below the top.
constexpr double kMonteeSoulignement = 2;
/// More than the widest page holds of the narrowest dot.
constexpr double kPointsDeSuiteMax = 8192;

/// Lengths are in line thicknesses.
struct STTraceSoulignement {
    EStyleTrait style = EStyleTrait::Plein;
    double epaisseur = 1;
    double montee = 0;
};

// Heavy lines are four thicknesses wide and raised: with a thickness of 0.5, a heavy dotted line
// is 2 wide and 0.5 higher than a light one.
STTraceSoulignement TracePour(ESoulignement style) {
    using enum ESoulignement;
    const auto epais = [](EStyleTrait trait) { return STTraceSoulignement{trait, 4, 1}; };
    switch (style) {
        case Epais: return {EStyleTrait::Plein, 4, 0.5};
        case Pointille: return {EStyleTrait::Points};
        case PointilleEpais: return epais(EStyleTrait::Points);
        case Tirets:
        case TiretsLongs: return {EStyleTrait::Tirets};
        case TiretsEpais:
        case TiretsLongsEpais: return epais(EStyleTrait::Tirets);
        case PointTiret: return {EStyleTrait::TiretPoint};
        case PointTiretEpais: return epais(EStyleTrait::TiretPoint);
        case PointPointTiret: return {EStyleTrait::TiretPointPoint};
        case PointPointTiretEpais: return epais(EStyleTrait::TiretPointPoint);
        // Serves `Double` and `Mots` too: a plain line one thickness wide. DessineSoulignement
        // adds the second line of a double, and the caller picks where each line starts.
        default: return {};
    }
}

/// One drawing of one box: a pen that moves along its baseline.
class CTraceTexte {
public:
    CTraceTexte(IPeintre& peintre, const CBoiteParagraphe& boite, CPointF origine, uint8_t opacite, bool marques)
        : m_peintre(peintre),
          m_boite(boite),
          m_origine(origine),
          m_x(origine.x),
          m_nOpacite(opacite),
          m_bMarques(marques) {}

    void Dessine() {
        DessineFonds();
        for (const CSegmentLigne& segment : m_boite.segments) DessineSegment(segment);
        // This must follow the loop, since the pen's last place is the right end of the line.
        // `Mots` has already had its lines, one for each text segment.
        if (m_boite.soulignement != ESoulignement::Mots && m_boite.soulignement != ESoulignement::Aucun)
            DessineSoulignement(m_origine.x);
    }

private:
    double dLigneDeBase() const { return m_origine.y + m_boite.ascension; }

    // Asked of the painter's own device. Without a font the size is 0, which leaves raised or
    // lowered text on the baseline.
    double dTaillePolice(const IPolice* police) const {
        return police ? police->GetMetriques(m_peintre.piGetPeripheriqueDessin().get()).taille : 0;
    }

    void DessineFonds() {
        CRectF fond{m_origine.x, m_origine.y, m_boite.rectangle.largeur, m_boite.rectangle.hauteur};
        RemplitTrame(m_peintre, fond, m_boite.trame, kOpaque);
        // The highlight fills the run's whole width, the blanks that end its line included.
        fond.hauteur -= std::floor(m_boite.hauteurNonSurlignee + 0.5);
        // The top edge stays put, so the part without highlight comes off the bottom, rounded to a
        // whole number: 2.4 takes off 2, and 2.5 takes off 3. A run no taller than that gets no
        // highlight.
        if (fond.largeur > 0 && fond.hauteur > 0)
            RemplitRectangle(m_peintre, fond, m_boite.couleurSurlignage, m_nOpacite);
    }

    void DessineSegment(const CSegmentLigne& segment) {
        using enum EGenreSegment;
        switch (segment.genre) {
            case Texte:
            case TiretInsecable:
            case Symbole: return DessineTexte(segment);
            case Espace: return DessineEspace(segment);
            case Tabulation: return DessineTabulation(segment);
            case MarqueParagraphe:
            case SautLigne:
            case SautPage:
            case SautColonne:
            case SautSection: return DessineMarque(segment);
            default: return;
        }
    }

    void DessineTexte(const CSegmentLigne& segment) {
        if (!segment.dessin) return;
        CPointF point{m_x, dLigneDeBase()};
        if (m_boite.positionVerticale != EPositionVerticale::Normale) {
            // Ordinates grow downwards, so a subscript adds to `y` and a superscript takes away.
            // The shift is a share of the size of the font that shaped the text, and the strike
            // line below follows it.
            const bool indice = m_boite.positionVerticale == EPositionVerticale::Indice;
            point.y +=
                dTaillePolice(segment.dessin->piGetPolice().get()) * (indice ? kDescenteIndice : -kMonteeExposant);
        }
        const CCouleur couleur = CouleurOuNoir(m_boite.couleurTexte);
        m_peintre.vDessineTexteAnalyse(*segment.dessin, CBrosse(couleur, m_nOpacite), point);
        // The strike line is at least 1 thick and otherwise rounded down: 0.6 gives 1, and 2.7
        // gives 2. It spans the drawn text without its justification.
        if (m_boite.hauteurBarre > 0)
            DessineTrait(CStylo::Plein(couleur, std::floor(std::max(m_boite.epaisseurTrait, 1.0)), m_nOpacite), point.x,
                         point.x + segment.dLargeurDessin(), point.y - m_boite.hauteurBarre);
        // The pen has to move before the underline is drawn, because the line ends at the pen; the
        // word's line thus covers the justification too.
        m_x += segment.dLargeur();
        if (m_boite.soulignement == ESoulignement::Mots) DessineSoulignement(point.x);
    }

    void DessineEspace(const CSegmentLigne& segment) {
        if (const auto point = pclGlypheVisible(EMarque::Espace)) DessineGlyphe(*point, m_x);
        m_x += segment.dLargeur();
    }

    void DessineMarque(const CSegmentLigne& segment) {
        // A hidden mark leaves the pen where it is, so the underline stops before it.
        if (!m_bMarques || !segment.dessin) return;
        DessineGlyphe(*segment.dessin, m_x);
        m_x += segment.dLargeurDessin();
    }

    void DessineTabulation(const CSegmentLigne& segment) {
        const double largeur = segment.dLargeur();
        // The drawn width is the step between copies of the leader, laid from the right edge back
        // so that tabs ending at one stop line up. One step stays free at the end: a tab 50 wide
        // with a step of 8 has copies at 34, 26, 18, 10 and 2. A step of 0, as without a leader,
        // would loop for ever.
        if (const double pas = segment.dLargeurDessin(); pas > 0 && largeur / pas < kPointsDeSuiteMax)
            for (double decalage = largeur - 2 * pas; decalage > 0; decalage -= pas)
                m_peintre.vDessineTexteAnalyse(*segment.dessin, CBrosse(m_boite.couleurTexte, m_nOpacite),
                                               {m_x + decalage, dLigneDeBase()});
        if (const auto fleche = pclGlypheVisible(EMarque::Tabulation)) DessineFleche(*fleche, segment);
        m_x += largeur;
    }

    /// In the middle of the tab; when that is too narrow, its point alone.
    void DessineFleche(const IAnalyseDessinTexte& fleche, const CSegmentLigne& tabulation) {
        // A tab 40 wide with an arrow of 16 leaves 24, so the arrow starts 12 in. With a tab of 10
        // the room is -6: the arrow starts 6 before the tab and the clip cuts its tail.
        const double jeu = tabulation.dLargeur() - fleche.GetTaille().largeur;
        if (jeu >= 0) return DessineGlyphe(fleche, m_x + jeu / 2);
        // Held until the method returns, so that the clip does not reach the segments that follow.
        const CSauvegardeEtatPeintre etat(m_peintre);
        m_peintre.vClipRectangle(
            {nPixelInferieur(m_x) + 1, nPixelInferieur(m_origine.y), nPixelInferieur(m_x + tabulation.dLargeur()),
             nPixelInferieur(m_origine.y + dTaillePolice(tabulation.police.get()))},
            EClippingMode::Intersection);
        DessineGlyphe(fleche, m_x + jeu);
    }

    /// From `debut` to the pen.
    void DessineSoulignement(double debut) {
        const STTraceSoulignement trace = TracePour(m_boite.soulignement);
        const double epaisseur = m_boite.epaisseurTrait;
        const bool commeTexte = m_boite.couleurSoulignement == kCouleurAutomatique;
        CStylo stylo = CStylo::Plein(CouleurOuNoir(commeTexte ? m_boite.couleurTexte : m_boite.couleurSoulignement),
                                     trace.epaisseur * epaisseur, m_nOpacite);
        stylo.style = trace.style;
        stylo.extremite = EExtremiteTrait::Plate;
        // With the baseline at 100, a descent of 6 and a thickness of 1, a light line lies at 104
        // and a heavy dashed one at 103. A double adds its second line three thicknesses higher,
        // at 101.
        const double y = dLigneDeBase() + m_boite.descente - kMonteeSoulignement - trace.montee * epaisseur;
        if (m_boite.soulignement == ESoulignement::Double) DessineTrait(stylo, debut, m_x, y - 3 * epaisseur);
        DessineTrait(stylo, debut, m_x, y);
    }

    void DessineTrait(const CStylo& stylo, double debut, double fin, double y) {
        CPath trait;
        trait.AjouteLigne(debut, y, fin, y);
        m_peintre.vDessinePath(stylo, trait);
    }

    // Null while marks are hidden, so callers need no other test before they draw.
    Ref<IAnalyseDessinTexte> pclGlypheVisible(EMarque marque) {
        return m_bMarques ? m_boite.Ressources().cache.pclGetGlyphe(m_peintre, marque) : nullptr;
    }

    void DessineGlyphe(const IAnalyseDessinTexte& glyphe, double x) {
        m_peintre.vDessineTexteAnalyse(glyphe, CBrosse(m_boite.couleurMarques, m_nOpacite), {x, dLigneDeBase()});
    }

    // The painter and the box are borrowed for one drawing and must outlive this object.
    IPeintre& m_peintre;
    const CBoiteParagraphe& m_boite;
    CPointF m_origine;
    double m_x;
    uint8_t m_nOpacite;
    bool m_bMarques;
};

}  // namespace

void DessineBoiteTexte(IPeintre& peintre, const CBoiteParagraphe& boite, CPointF origine, uint8_t opacite,
                       bool marquesVisibles) {
    CTraceTexte(peintre, boite, origine, opacite, marquesVisibles).Dessine();
}

}  // namespace zo
