// diagram/editor/guides/snapping.cpp: the snapping of a move and of a resize.
#include "diagram/editor/guides/snapping.h"

#include "diagram/editor/editor.h"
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
STBordsBoite BordsDeLaPoignee(uint32_t code) {
    using namespace poignee;
    return {{bool(code & kGauche), bool(code & kDroite)}, {bool(code & kHaut), bool(code & kBas)}};
}

/// One axis of a resize to a snapped box: a dragged start edge moves and the size makes up for it, a dragged end edge
/// changes the size alone.
void DeltasVersGuide(double debut, double taille, STBordsMobiles bords, STPlageGuide accrochee, double& dDebut,
                     double& dTaille) {
    if (bords.debut) {
        dDebut = double(accrochee.debut) - debut;
        dTaille = -dDebut;
    } else if (bords.fin) {
        dDebut = 0;
        dTaille = double(accrochee.fin) - (debut + taille);
    }
}

}  // namespace

void CAccrochage::DemarreGuidesAlignement(const CDiagForme& element) {
    if (const CDiagGroupe* parent = element.pclGetParent()) m_gestionnaire.emplace(*parent, element);
}

void CAccrochage::TermineGuidesAlignement() {
    m_gestionnaire.reset();
    SetListeGuides(std::nullopt);
}

void CAccrochage::SetListeGuides(GuidesTrouves liste) {
    const GuidesTrouves ancienne = std::exchange(m_liste, std::move(liste));
    if (ancienne) ancienne->EffaceListeGuides(m_editeur.Vue());
    // Guides reach far beyond the area that the dragged element repaints.
    if (m_liste) m_liste->EffaceListeGuides(m_editeur.Vue());
}

GuidesTrouves CAccrochage::ChercheGuides(const CRectF& boite, const CRectF& ecarts, STBordsBoite bords) {
    if (!m_gestionnaire) return std::nullopt;
    const auto [x, y] = STBoiteGuide::Depuis(BordsTronques(boite));
    return m_gestionnaire->bAjusteRectangle({{x.debut + nEntierBorne(ecarts.x), x.fin + nEntierBorne(ecarts.largeur)},
                                             {y.debut + nEntierBorne(ecarts.y), y.fin + nEntierBorne(ecarts.hauteur)}},
                                            bords);
}

GuidesTrouves CAccrochage::AjusteDeplacement(const CDiagForme& element, const CRectF& boite, CPointF& decalage) {
    const CPointF voulu = decalage;
    if (GuidesTrouves guides = ChercheGuides(boite, {voulu.x, voulu.y, voulu.x, voulu.y})) {
        decalage = {guides->boite.x.debut - boite.x, guides->boite.y.debut - boite.y};
        return guides;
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

GuidesTrouves CAccrochage::AjusteRedimension(const CRectF& boite, uint32_t code, CRectF& deltas) {
    // The edges that the handle leaves in place stay out of the search, so that they neither snap nor hold it.
    const STBordsBoite bords = BordsDeLaPoignee(code);
    GuidesTrouves guides =
        ChercheGuides(boite, {deltas.x, deltas.y, deltas.x + deltas.largeur, deltas.y + deltas.hauteur}, bords);
    if (!guides) {
        AjusteRedimensionGrille(boite, code, deltas);
        return guides;
    }
    deltas = {};
    DeltasVersGuide(boite.x, boite.largeur, bords.x, guides->boite.x, deltas.x, deltas.largeur);
    DeltasVersGuide(boite.y, boite.hauteur, bords.y, guides->boite.y, deltas.y, deltas.hauteur);
    return guides;
}

void CAccrochage::AjusteRedimensionGrille(const CRectF& boite, uint32_t code, CRectF& deltas) const {
    const double pas = m_editeur.Diagramme().dGetPasGrille();
    if (!m_editeur.vbGetGrilleVisible() || pas <= 1) return;
    AligneSurGrille(boite.x, boite.largeur, code & poignee::kGauche, pas, deltas.x, deltas.largeur);
    AligneSurGrille(boite.y, boite.hauteur, code & poignee::kHaut, pas, deltas.y, deltas.hauteur);
}

}  // namespace zo
