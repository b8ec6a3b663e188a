// diagram/shapes/path.cpp: draws, stores and copies a path shape.
#include "diagram/shapes/path.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "diagram/model/archive.h"
#include "diagram/shapes/percent_outline.h"
#include "graphics/painting/framed_rectangle.h"
#include "graphics/painting/generic_brush.h"

namespace zo {
namespace {

/// Whether `boite` puts every point of `chemin`, in percent of it, at a place that a number holds, along x and
/// along y, as drawing maps it; for an arc, both corners and the sides of its box. Nothing is allocated.
std::pair<bool, bool> AxesFinis(const CPath& chemin, const CRectF& boite) {
    const double sx = boite.largeur / 100, sy = boite.hauteur / 100;
    const auto fini = [](double valeur, double echelle, double origine) {
        return std::isfinite(valeur * echelle + origine);
    };
    bool x = true, y = true;
    chemin.Parcourt([&](const STCommandePath& commande) {
        if (commande.code == ECommandePath::Arc && commande.valeurs.size() >= 6) {
            const STArc arc = commande.Arc();
            const CRectF& cadre = arc.boite;
            x = x && fini(cadre.x, sx, boite.x) && fini(cadre.x + cadre.largeur, sx, boite.x) &&
                std::isfinite(cadre.largeur * sx);
            y = y && fini(cadre.y, sy, boite.y) && fini(cadre.y + cadre.hauteur, sy, boite.y) &&
                std::isfinite(cadre.hauteur * sy);
            return;
        }
        for (size_t i = 0; i < commande.nPoints(); ++i) {
            const CPointF point = commande.Point(i);
            x = x && fini(point.x, sx, boite.x);
            y = y && fini(point.y, sy, boite.y);
        }
    });
    return {x, y};
}

/// The corners of the box of the places that `AxesFinis` takes, each at a place that a number holds in the diagram's
/// frame, through the groups around `element`: the points may lie far outside its box.
bool bPointsDansDiagramme(const CDiagForme& element, const CPath& chemin, const CRectF& boite) {
    const double sx = boite.largeur / 100, sy = boite.hauteur / 100;
    double gauche = HUGE_VAL, haut = HUGE_VAL, droite = -HUGE_VAL, bas = -HUGE_VAL;
    const auto ajoute = [&](double x, double y) {
        const double px = x * sx + boite.x, py = y * sy + boite.y;
        gauche = std::min(gauche, px), droite = std::max(droite, px);
        haut = std::min(haut, py), bas = std::max(bas, py);
    };
    chemin.Parcourt([&](const STCommandePath& commande) {
        if (commande.code == ECommandePath::Arc && commande.valeurs.size() >= 6) {
            const CRectF& cadre = commande.Arc().boite;
            ajoute(cadre.x, cadre.y);
            ajoute(cadre.x + cadre.largeur, cadre.y + cadre.hauteur);
            return;
        }
        for (size_t i = 0; i < commande.nPoints(); ++i) ajoute(commande.Point(i).x, commande.Point(i).y);
    });
    if (gauche > droite) return true;
    return std::ranges::all_of(std::array<CPointF, 4>{{{gauche, haut}, {droite, haut}, {gauche, bas}, {droite, bas}}},
                               [&](CPointF coin) {
                                   return element.bPlaceFinie({coin.x, coin.y, 0, 0});
                               });
}

}  // namespace

bool CDiagChemin::vbAccepteBoite(const CRectF& boite) const {
    if (!CDiagForme::vbAccepteBoite(boite)) return false;
    const auto [x, y] = AxesFinis(chemin, boite);
    return x && y && bPointsDansDiagramme(*this, chemin, boite);
}

bool CDiagChemin::vbAccepteCopie(const CDiagForme& source, const STAppel& appel) const {
    // A path takes the source's points, which may lie far beyond its box: here too they must lie where a number holds
    // them. Another element keeps the points here.
    const auto* chemin = dynamic_cast<const CDiagChemin*>(&source);
    if (chemin ? bPointsDansDiagramme(*this, chemin->chemin, source.BoiteStockee())
               : vbAccepteBoite(source.BoiteStockee()))
        return true;
    appel.erreur.SetErreur(EErreur::ValeurInvalide, source.BoiteStockee().largeur);
    return false;
}

void CDiagChemin::PlaceCheminLu() {
    CRectF boite = BoiteStockee();
    const auto [x, y] = AxesFinis(chemin, boite);
    if (x && y) return;
    if (!x) boite.x = kBoiteInitiale.x, boite.largeur = kBoiteInitiale.largeur;
    if (!y) boite.y = kBoiteInitiale.y, boite.hauteur = kBoiteInitiale.hauteur;
    StockeBoite(boite);
}

std::vector<CPointF> CDiagChemin::vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe) const {
    return IntersectionContourEnPourcents(*this, chemin, p, q, groupe);
}

bool CDiagChemin::bSerialiseElement(CArchiveDiagramme& archive) {
    CBlocVersion bloc(archive, {1});
    if (!bloc || !CDiagForme::bSerialiseElement(archive)) return false;
    if (!archive.bLit()) {
        chemin.EcritDansFlux(archive.Flux());
    } else if (archive.Flux().bExige(chemin.LitDepuisFlux(archive.Flux())) && !archive.bInstantane()) {
        PlaceCheminLu();  // A snapshot holds the box and the path that the element held together.
    }
    return bloc.bTermineBlocVersion();
}

void CDiagChemin::vCopieElement(const CDiagForme& source) {
    // The outline is copied before any field changes: memory that runs out for it leaves the path as it was.
    const auto* autre = dynamic_cast<const CDiagChemin*>(&source);
    CPath copie;
    if (autre) {
        copie = autre->chemin;
        copie.SetPointCourant(chemin.GetPointCourant());
    }
    CopieDepuis(source);
    if (!autre) return;
    chemin = std::move(copie);
    RecalculeLiensPointsDAttache();  // They end on the new outline, not on the one that the copy of the box found.
}

void CDiagChemin::vReinitialiseElement() {
    chemin = {};
    CreeSousObjetsElement();
}

void CDiagChemin::vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                                const STDescCadre& cadre) {
    CPath trace = chemin;
    trace.Transforme(transformation.directe * MatriceDepuisPourcents(boite));
    if (cadre.bAFond()) {
        peintre.vRemplitPath(
            CBrosseGenerique::CBrosseGeneriqueCouleur(cadre.couleurFond, nOpaciteDepuisPourcent(cadre.opacite)), trace);
    }
    if (cadre.bABord()) peintre.vDessinePath(StyloDepuisCadre(cadre, false), trace);
}

}  // namespace zo
