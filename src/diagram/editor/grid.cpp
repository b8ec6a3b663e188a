// diagram/editor/grid.cpp: picks the grid and page lines that are in view, and draws them.
#include "diagram/editor/grid.h"

#include <optional>

#include "diagram/editor/view.h"
#include "diagram/geometry/boxes.h"
#include "diagram/model/diagram.h"
#include "graphics/painting/framed_rectangle.h"
#include "graphics/painting/painter_state.h"

namespace zo {
namespace {

constexpr STDescCadre kLigneForte{.couleurBord = 0xD0D0D0, .epaisseurBord = 1, .opacite = 100};
constexpr STDescCadre kLigneFine{.couleurBord = 0xE0E0E0, .epaisseurBord = 1, .opacite = 50};
constexpr double kPasParLigneForte = 4;
constexpr CStylo kContourPages{.couleur = 0xA8A8A8};
constexpr CStylo kEntrePages{.style = EStyleTrait::Points, .couleur = 0xA0A0A0};
/// More lines than any screen has pixels: only a page format or a position out of all proportion gets there.
constexpr int32_t kLignesMax = 100'000;

struct STIntervalle {
    double debut, fin;
};

/// Calls `action` with the multiples of `pas` from the start of `famille` to its end, as far as they cover `visible`.
/// Of lines closer than `ecartMin`, which fall on the same pixels, only enough are taken that no pixel between the
/// first and the last is left out.
template <class Action>
void PourChaqueLigne(STIntervalle famille, double pas, STIntervalle visible, Action action, double ecartMin = 0) {
    const double premiere = std::max(0.0, std::floor((visible.debut - famille.debut) / pas));
    const double derniere =
        std::min(std::floor((famille.fin - famille.debut) / pas), std::ceil((visible.fin - famille.debut) / pas));
    const double saut = std::isfinite(ecartMin / pas) ? std::max(1.0, std::floor(ecartMin / pas)) : 1;
    const int32_t nombre = std::min(nEntierBorne(std::floor((derniere - premiere) / saut) + 1), kLignesMax);
    for (int32_t i = 0; i < nombre; ++i) action(famille.debut + (premiere + i * saut) * pas);
    if (nombre > 0 && nombre < kLignesMax && premiere + (nombre - 1) * saut < derniere)
        action(famille.debut + derniere * pas);
}

/// The length of one pixel in diagram units, along one axis.
double Pixel(double echelle) {
    return echelle != 0 ? 1 / std::abs(echelle) : 0;
}

void DessineLigne(const STFondEditeur& fond, const CStylo& stylo, CPointF depart, CPointF arrivee) {
    const auto pixel = [&](CPointF point) {
        const CPointF ecran = fond.transformation.directe.Transforme(point);
        return CXPoint{nEntierBorne(ecran.x), nEntierBorne(ecran.y)};
    };
    fond.peintre.vDessineLigne(stylo, pixel(depart), pixel(arrivee));
}

CRectF RectanglePages(const CDiagramme& diagramme) {
    const CSizeF page = TaillePageEnUnites(diagramme.MiseEnPage().taille);
    const STNombrePages pages = diagramme.nGetNombrePages();
    return {0, 0, page.largeur * pages.colonnes, page.hauteur * pages.lignes};
}

CRectF RectangleGrille(const STFondEditeur& fond) {
    if (fond.diagramme.MiseEnPage().bValide()) return RectanglePages(fond.diagramme);
    const double pas = fond.diagramme.dGetPasGrille();
    const CRectF& vue = fond.visible;
    const double dx = dResteGrille(vue.x, pas), dy = dResteGrille(vue.y, pas);
    return {vue.x - dx, vue.y - dy, vue.largeur + dx, vue.hauteur + dy};
}

}  // namespace

void DessineGrille(const STFondEditeur& fond, bool bDiagonale) {
    const double pas = fond.diagramme.dGetPasGrille();
    const CRectF zone = RectangleGrille(fond), vue = BoiteDecalee(fond.visible, -zone.x, -zone.y);
    std::optional<CSauvegardeEtatPeintre> etat;
    if (bDiagonale && fond.diagramme.MiseEnPage().bValide()) {
        etat.emplace(fond.peintre);
        fond.peintre.vClipRectangle(BordsTronques(fond.transformation.TransformeRectangle(zone)),
                                    EClippingMode::Intersection);
    }

    const CStylo forte = StyloDepuisCadre(kLigneForte, false), fine = StyloDepuisCadre(kLigneFine, false);
    const auto stylo = [&](double position) -> const CStylo& {
        return std::trunc(dResteGrille(position, kPasParLigneForte * pas)) == 0 ? forte : fine;
    };
    // Slanted, the vertical lines run down to the right and the horizontal ones up to the right.
    const double pente = bDiagonale ? 1 : 0;
    const double ecartX = pente * zone.hauteur, ecartY = pente * zone.largeur;
    PourChaqueLigne({-ecartX, zone.largeur}, pas, {vue.x - pente * vue.dBas(), vue.dDroite() - pente * vue.y},
                    [&](double v) {
                        const double x = zone.x + v;
                        DessineLigne(fond, stylo(x + ecartX), {x, zone.y}, {x + ecartX, zone.dBas()});
                    });
    PourChaqueLigne({0, zone.hauteur + ecartY}, pas, {vue.y + pente * vue.x, vue.dBas() + pente * vue.dDroite()},
                    [&](double v) {
                        const double y = zone.y + v;
                        DessineLigne(fond, stylo(y), {zone.x, y}, {zone.dDroite(), y - ecartY});
                    });
}

void DessineBordsPages(const STFondEditeur& fond) {
    if (!fond.diagramme.MiseEnPage().bValide()) return;
    const CRectF zone = RectanglePages(fond.diagramme), ecran = fond.transformation.TransformeRectangle(zone);
    fond.peintre.vDessineRectangle(kContourPages, EnBords({nEntierBorne(ecran.x), nEntierBorne(ecran.y),
                                                           nEntierBorne(ecran.largeur), nEntierBorne(ecran.hauteur)}));

    // Half a page short of the end, for the last line is the outline's.
    const auto [largeur, hauteur] = TaillePageEnUnites(fond.diagramme.MiseEnPage().taille);
    // Pages smaller than a pixel would give a line for each of them, to be drawn on the same few pixels.
    PourChaqueLigne(
        {largeur, zone.largeur - largeur / 2}, largeur, {fond.visible.x, fond.visible.dDroite()},
        [&](double x) {
            DessineLigne(fond, kEntrePages, {x, 0}, {x, zone.hauteur});
        },
        Pixel(fond.transformation.echelleX));
    PourChaqueLigne(
        {hauteur, zone.hauteur - hauteur / 2}, hauteur, {fond.visible.y, fond.visible.dBas()},
        [&](double y) {
            DessineLigne(fond, kEntrePages, {0, y}, {zone.largeur, y});
        },
        Pixel(fond.transformation.echelleY));
}

}  // namespace zo
