// diagram/editor/guides/snapping.cpp: the snapping of a move and of a resize.
#include "diagram/editor/guides/snapping.h"

#include <cmath>

#include "diagram/editor/editor.h"
#include "diagram/editor/guides/drawing_context.h"
#include "diagram/geometry/boxes.h"
#include "diagram/geometry/handles.h"
#include "diagram/links/link.h"
#include "diagram/links/route.h"

namespace zo {
namespace {

constexpr double kPasRedressement = 0.5;
/// However coarse the grid, a link pulls its element no further.
constexpr double kPorteeRedressementMax = 500;

/// Changes one coordinate of `decalage`, by less than `portee` from `voulu`, so that `bDroit` holds, if that can be.
template <class Test>
void RedresseLien(CPointF& decalage, CPointF voulu, double portee, const Test& bDroit) {
    // One that the grid leaves straight keeps the grid's offset: any other along it would do as well, off the grid.
    if (bDroit(decalage)) return;
    for (double CPointF::*axe : {&CPointF::y, &CPointF::x}) {
        CPointF essai = decalage;
        for (double ecart = -portee; ecart < portee; ecart += kPasRedressement) {
            essai.*axe = voulu.*axe + ecart;
            if (!bDroit(essai)) continue;
            decalage = essai;
            return;
        }
    }
}

/// One axis of a resize. A start edge goes to the grid line before it, an end edge to the one after it.
void AligneSurGrille(double debut, double taille, bool bParLeDebut, double pas, double& dDebut, double& dTaille) {
    if (bParLeDebut) {
        if (dDebut != 0) dDebut -= dResteGrille(debut + dDebut, pas);
        dTaille = -dDebut;
    } else if (dTaille != 0) {
        const double reste = dResteGrille(debut + dDebut + taille + dTaille, pas);
        dTaille -= reste > 0 && reste < pas ? reste - pas : reste;
    }
}

/// The edges that a handle drags: those of its parts.
uint32_t nBordsDeLaPoignee(uint32_t code) {
    using namespace poignee;
    return (code & kGauche ? bord_guide::kGauche : 0) | (code & kDroite ? bord_guide::kDroite : 0) |
           (code & kHaut ? bord_guide::kHaut : 0) | (code & kBas ? bord_guide::kBas : 0);
}

/// One axis of a resize to a snapped rectangle: a dragged start edge moves and the size makes up for it, a dragged
/// end edge changes the size alone.
void DeltasVersGuide(double debut, double taille, bool bDebut, bool bFin, int32_t debutAccroche, int32_t finAccroche,
                     double& dDebut, double& dTaille) {
    if (bDebut) {
        dDebut = double(debutAccroche) - debut;
        dTaille = -dDebut;
    } else if (bFin) {
        dDebut = 0;
        dTaille = double(finAccroche) - (debut + taille);
    }
}

/// The box moved by the given offsets of its left, top, right and bottom edges, as the guides take it: each edge and
/// each offset truncated. Truncated apart, and not once added, a moved box keeps one whole size all through the drag,
/// so that its gaps to the others do not change by a unit from one step to the next; an edge that snaps still lands on
/// its guide exactly, and along an axis that finds none the box takes the whole place that was asked about. None
/// where 32 bits cannot hold that, for the box cut down to them would snap where it is not, and the drag would pull
/// it there.
std::optional<CXRect> RectangleGuides(const CRectF& boite, double dGauche, double dHaut, double dDroite, double dBas) {
    const double bords[] = {boite.x, boite.y, boite.dDroite(), boite.dBas()};
    const double decalages[] = {dGauche, dHaut, dDroite, dBas};
    int32_t r[4];
    for (size_t i = 0; i < 4; ++i) {
        const double bord = std::trunc(bords[i]) + std::trunc(decalages[i]);
        if (!(bord >= INT32_MIN && bord <= INT32_MAX)) return std::nullopt;
        r[i] = static_cast<int32_t>(bord);
    }
    return CXRect{r[0], r[1], r[2], r[3]};
}

}  // namespace

void AjouteEmportes(CDiagForme& element, std::vector<const CDiagForme*>& emportes) {
    element.PourChaqueElement([&](CDiagForme& chacun) {
        emportes.push_back(&chacun);
        chacun.PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien) { emportes.push_back(&lien); });
    });
}

void CAccrochage::DemarreGuidesAlignement(const CDiagForme& element, std::span<const CDiagForme* const> avecLui) {
    const CDiagGroupe* parent = element.pclGetParent();
    if (!parent) return;
    // Kept only once whole: guides that memory ran out for part of the way would name guides that are gone.
    m_gestionnaire.reset();
    auto gestionnaire = std::make_unique<CGestionnaireGuides>(*parent);
    std::vector<const IObjetGuides*> deplaces{&element};
    for (const CDiagForme* autre : avecLui)
        if (autre != &element) deplaces.push_back(autre);
    gestionnaire->AjouteObjetsGuides(deplaces);
    gestionnaire->SetObjetCourant(&element, UINT32_MAX);
    gestionnaire->SetActif(true);
    m_repere = element.GetTransformationElement();
    m_gestionnaire = std::move(gestionnaire);
}

void CAccrochage::TermineGuidesAlignement() {
    m_gestionnaire.reset();
    SetListeGuides(std::nullopt);
}

void CAccrochage::SetListeGuides(ListeGuides liste) {
    // The list and its frame change together, before the host repaints anything: a failure there leaves the new
    // guides drawn where they lie.
    const ListeGuides ancienne = std::exchange(m_liste, std::move(liste));
    const CTransformation2D ancienRepere = std::exchange(m_repereListe, m_repere);
    if (ancienne) {
        CContexteDessinGuides contexte(m_editeur.Vue(), ancienRepere);
        ancienne->EffaceListeGuides(contexte);
    }
    // Guides reach far beyond the area that the dragged element repaints.
    CContexteDessinGuides contexte(m_editeur.Vue(), m_repereListe);
    if (m_liste) m_liste->EffaceListeGuides(contexte);
}

void CAccrochage::DessineListeGuides(IPeintre& peintre) const {
    CContexteDessinGuides contexte(m_editeur.Vue(), m_repereListe, &peintre);
    if (m_liste) m_liste->DessineListeGuides(contexte);
}

ListeGuides CAccrochage::AjusteDeplacement(const CDiagForme& element, const CRectF& boite, CPointF& decalage) {
    const CPointF voulu = decalage;
    std::optional<CXRect> r = RectangleGuides(boite, voulu.x, voulu.y, voulu.x, voulu.y);
    if (m_gestionnaire && r) {
        ListeGuides liste;
        m_gestionnaire->SetConteneurRequete(element.pclGetParent());
        if (m_gestionnaire->bAjusteRectangle(*r, &liste)) {
            decalage = {r->gauche - boite.x, r->haut - boite.y};
            return liste;
        }
    }
    if (!m_editeur.vbGetGrilleVisible()) return std::nullopt;

    const double pas = m_editeur.Diagramme().dGetPasGrille();
    decalage = {voulu.x - dResteGrille(boite.x + voulu.x, pas), voulu.y - dResteGrille(boite.y + voulu.y, pas)};
    // The links have followed the element this far already.
    const CRectF fait = RectangleRelatif(element, OrigineBoite(boite));
    element.PourChaqueLienAttache([&](const CDiagLien& lien, EBoutLien bout) {
        if (!lien.pclGetParent()) return;
        RedresseLien(decalage, voulu, std::min(pas, kPorteeRedressementMax), [&](CPointF essai) {
            return bTraceDroitApresDeplacement(lien, {essai.x - fait.x, essai.y - fait.y}, bout);
        });
    });
    return std::nullopt;
}

ListeGuides CAccrochage::AjusteRedimension(const CDiagForme& element, const CRectF& boite, uint32_t code,
                                           CRectF& deltas) {
    // The edges that the handle leaves in place stay out of the search, so that they neither snap nor hold it.
    const uint32_t bords = nBordsDeLaPoignee(code);
    ListeGuides liste;
    std::optional<CXRect> r =
        RectangleGuides(boite, deltas.x, deltas.y, deltas.x + deltas.largeur, deltas.y + deltas.hauteur);
    if (m_gestionnaire) m_gestionnaire->SetConteneurRequete(element.pclGetParent());
    if (!m_gestionnaire || !r || !m_gestionnaire->bAjusteRectangleTypes(*r, bords, &liste)) {
        AjusteRedimensionGrille(boite, code, deltas);
        return std::nullopt;
    }
    using namespace bord_guide;
    deltas = {};
    DeltasVersGuide(boite.x, boite.largeur, bords & kGauche, bords & kDroite, r->gauche, r->droite, deltas.x,
                    deltas.largeur);
    DeltasVersGuide(boite.y, boite.hauteur, bords & kHaut, bords & kBas, r->haut, r->bas, deltas.y, deltas.hauteur);
    return liste;
}

void CAccrochage::AjusteRedimensionGrille(const CRectF& boite, uint32_t code, CRectF& deltas) const {
    const double pas = m_editeur.Diagramme().dGetPasGrille();
    if (!m_editeur.vbGetGrilleVisible() || pas <= 1) return;
    AligneSurGrille(boite.x, boite.largeur, code & poignee::kGauche, pas, deltas.x, deltas.largeur);
    AligneSurGrille(boite.y, boite.hauteur, code & poignee::kHaut, pas, deltas.y, deltas.hauteur);
}

}  // namespace zo
