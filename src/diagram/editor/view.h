// diagram/editor/view.h: the part of a diagram that the control shows: its size, zoom and scroll position.
#pragma once

#include <functional>
#include <optional>

#include "abi/diagram/input.h"
#include "diagram/geometry/boxes.h"
#include "graphics/geometry/transformation.h"

namespace zo {

class CDiagForme;
class CEditeurDiagramme;
enum class EMoment : bool;

/// What is drawn under the elements.
struct STAffichageDiagramme {
    bool grille = true;
    bool grilleDiagonale = false;
    bool pages = true;
};

/// A pixel of the screen is `dGetEchelle() * (point - GetOrigine())`. Whole coordinates are pixels, real ones are
/// diagram units.
class CVueDiagramme {
public:
    static constexpr double kZoomMin = 5, kZoomMax = 20000;
    /// How many grid steps a notch of the wheel, or an arrow key, scrolls by.
    static constexpr double kPasParDefilement = 5;

    explicit CVueDiagramme(CEditeurDiagramme& editeur) : m_editeur(editeur) {}

    CXSize GetTaille() const { return m_taille; }
    void SetTaille(CXSize taille);
    /// As a resize: the host gives it after the size.
    void SetResolution(int32_t resolution);
    const STAffichageDiagramme& Affichage() const { return m_affichage; }
    void SetAffichage(bool STAffichageDiagramme::*option, bool bValeur);

    // Between the diagram and the screen. Pixels are cut towards zero.

    double dGetEchelle() const;
    CTransformation2D GetMatriceEcran() const;
    CXPoint PointDiagrammeVersEcran(CPointF point) const;
    CXRect RectangleDiagrammeVersEcran(const CRectF& rectangle) const;
    CPointF ConvertitEcranVersDiagramme(CXPoint point) const;
    /// The same without the origin.
    CPointF ConvertitDistanceEcran(CXPoint distance) const;
    CRectF RectangleEcranVersDiagramme(const CXRect& rectangle) const;
    CRectF GetRectangleVisible() const;

    // Repaint requests.

    void InvalideRectangle(const CRectF& rectangle) const;
    void InvalideElement(const CDiagForme& element) const;
    /// The same with the marks of a selected element, which one that has left the selection no longer counts.
    void InvalideElementMarque(const CDiagForme& element) const;
    /// The whole view.
    void NotifieTailleVue() const;

    // Zoom, in percent.

    double dGetZoom() const { return m_dZoom; }
    void ZoomAutourPoint(double zoom, CXPoint point);
    void ZoomAjuste();

    // Scrolling.

    CPointF GetOrigine() const { return m_origine; }
    /// Once it is `bFixee`, a resize no longer centres the page. An origin that no number holds is ignored.
    void SetPositionDefilement(CPointF origine, bool bFixee = true);
    /// Tells nobody.
    void CentrePage();
    /// The same once the content is replaced, which has scrolled the view back to the origin and refreshed the scroll
    /// bars there: the view and the bars follow, as after a scroll that the user did not fix.
    void RecentrePage();
    void RevientALOrigine();
    STInfoDefilement GetInfoDefilement(EBarreDefilement barre) const;
    void Defile(const STEvenementDefilement& evenement);
    void MetAJourDefilementSiBesoin();
    /// Before and after a change that tells the diagram nothing: the scroll bars follow a new number of pages.
    void MetAJourNombrePages(EMoment moment);

private:
    /// The corners of what the scroll bars range over.
    struct STEtendue {
        CPointF debut, fin;
    };

    /// Once what the view shows of the diagram has changed: the page is centred again, unless the user has scrolled.
    void SuitVisible();
    CPointF OrigineCentree() const;
    STEtendue CalculeEtendueContenu() const;
    void MetAJourBarresDefilement(EBarreDefilement barres);
    void MetAJourBarresChangees(bool bHorizontale, bool bVerticale);
    void SetZoom(double zoom, const std::function<CPointF()>& nouvelleOrigine);

    CEditeurDiagramme& m_editeur;
    STAffichageDiagramme m_affichage;
    CXSize m_taille;
    int32_t m_nResolution = kUnitesParPouce;
    double m_dZoom = 100;
    CPointF m_origine;
    bool m_bOrigineFixee = false;
    STEtendue m_etendue;  ///< As last given to the scroll bars.
    /// While a thumb is dragged, its range stays the same at both ends: where it starts too, which follows the origin.
    std::optional<STEtendue> m_etendueGelee;
};

/// How far `position` lies past a multiple of the whole part of `pas`, which is at least 1. It has the sign of
/// `position`.
double dResteGrille(double position, double pas);

}  // namespace zo
