// diagram/drawing/marks.cpp: selection frames, handles and anchor markers.
#include "diagram/drawing/marks.h"

#include "diagram/geometry/boxes.h"
#include "diagram/geometry/handles.h"
#include "diagram/links/link.h"
#include "diagram/links/route.h"
#include "diagram/model/selection.h"
#include "graphics/geometry/path.h"
#include "graphics/painting/framed_rectangle.h"
#include "graphics/painting/painter_state.h"

namespace zo {
namespace {

// Draws the marks of a selection over the diagram, in screen coordinates. Each selected element
// gets the view's transformation with its own rotation added, then either a frame with handles or,
// for a link, its route with a handle on each passage point. Handles and anchor markers end up as
// the same kind of disc, rounded to whole pixels first, and differ by the styles below.
constexpr STDescCadre kCadreSelection{.couleurBord = 0xFFA800, .epaisseurBord = 1, .styleBord = 1, .opacite = 95};
constexpr STDescCadre kPoignee{.couleurBord = 0xFFFFFF, .epaisseurBord = 1, .couleurFond = kCouleurMarque};
constexpr STDescCadre kPointDAttache{
    .couleurBord = kCouleurMarque, .epaisseurBord = 1, .opacite = 50, .couleurFond = kCouleurMarque};
constexpr STDescCadre kPointDAttacheVise{
    .couleurBord = kCouleurCible, .epaisseurBord = 1, .couleurFond = kCouleurCible};

void DessineDisque(IPeintre& peintre, const CRectF& rectangle, const STDescCadre& cadre) {
    const CStylo contour = StyloDepuisCadre(cadre, false);
    peintre.vRemplitEllipse(BrosseDepuisCadre(cadre), &contour, rectangle);
}

void DessineSurbrillanceLien(IPeintre& peintre, const CMatrice& matrice, STOptionsSurbrillance options,
                             const CDiagLien& lien) {
    std::vector<CXPoint> ligne;
    // The route is computed anew and its points are taken to the screen one by one, so the
    // painter's own transformation stays as it is.
    for (const CPointF point : RecalculeTraceLien(lien)) {
        const CPointF ecran = matrice.Transforme(point);
        ligne.push_back({nEntierBorne(ecran.x), nEntierBorne(ecran.y)});
    }
    peintre.vDessinePolyligne(StyloDepuisCadre(kCadreSelection, false), ligne);

    if (options.bMasquePoignees) return;
    // The square is built around the point once that is on the screen, so the zoom moves the
    // handle without enlarging it.
    for (const CPointF point : lien.PositionsDePassage())
        DessinePoignee(peintre, clGetCarrePoignee(matrice.Transforme(point)));
}

void DessineCadreSelection(IPeintre& peintre, const CTransformation2D& transformation, CRectF boite) {
    // Without rotation, the local copy of the box itself goes to the screen. Otherwise it must
    // still be in diagram units here, since the painter applies the transformation below.
    if (transformation.bTransformeRectangleSansRotation(boite))
        return DessineRectangleCadre(kCadreSelection, peintre, boite, false);
    // Saved before the transformation is composed, and restored on leaving, so that the next marks
    // are not turned as well.
    const CSauvegardeEtatPeintre etat(peintre);
    peintre.vComposeTransforme(transformation.directe);
    DessineRectangleCadre(kCadreSelection, peintre, boite, true);
}

}  // namespace

void DessineSurbrillanceSelection(const CDiagSelection& selection, IPeintre& peintre, const CTransformation2D& vue,
                                  STOptionsSurbrillance options) {
    for (const auto& element : selection.Elements()) {
        // A fresh copy for each element: otherwise the rotations would add up from one to the
        // next.
        CTransformation2D transformation = vue;
        element->AppliqueRotation(transformation);
        DessineSurbrillanceElement(peintre, transformation, options, *element);
    }
}

void DessineSurbrillanceElement(IPeintre& peintre, const CTransformation2D& transformation,
                                STOptionsSurbrillance options, CDiagForme& element) {
    // A link leaves here, so the option for frames and the permissions to resize or rotate play no
    // part in its marks.
    if (const CDiagLien* lien = element.vpclCommeLien())
        return DessineSurbrillanceLien(peintre, transformation.directe, options, *lien);

    if (options.bDessineCadres) DessineCadreSelection(peintre, transformation, element.vGetRectangle());
    if (options.bMasquePoignees) return;
    if (element.bAutorise(EAction::Redimensionner))
        for (const uint32_t code : kCodesPoignees)
            DessinePoignee(peintre, element.GetRectanglePoignee(code, transformation, true));
    // Both are needed: the element must be able to turn, and its rotation must be permitted.
    if (element.vbPeutPivoter() && element.bAutorise(EAction::Pivoter))
        DessinePoignee(peintre, element.GetRectanglePoigneeRotation(transformation, true));
}

void DessinePoignee(IPeintre& peintre, const CRectF& rectangle) {
    DessineDisque(peintre, EnReels(ArrondiRectangle(rectangle)), kPoignee);
}

void DessineCadreSurbrillance(IPeintre& peintre, const CRectF& rectangle, bool bSurbrillance) {
    const CRectF r = EnReels(ArrondiRectangle(rectangle));
    const double sens = bSurbrillance ? 1 : -1;
    // Whole pixels on each side keep the marker centred: for a width of 10 the step is 2, which
    // gives 14 when highlighted and 6 otherwise.
    const double dx = sens * std::trunc(r.largeur / 4), dy = sens * std::trunc(r.hauteur / 4);
    DessineDisque(peintre, {r.x - dx, r.y - dy, r.largeur + 2 * dx, r.hauteur + 2 * dy},
                  bSurbrillance ? kPointDAttacheVise : kPointDAttache);
}

}  // namespace zo
