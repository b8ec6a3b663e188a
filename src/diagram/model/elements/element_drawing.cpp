// diagram/model/elements/element_drawing.cpp: what every element draws around its own shape, and what a group draws of
// its own.
#include "diagram/drawing/context.h"
#include "diagram/drawing/marks.h"
#include "diagram/geometry/handles.h"
#include "diagram/links/anchor_point.h"
#include "diagram/model/group.h"
#include "diagram/text/text_block.h"
#include "graphics/painting/framed_rectangle.h"

namespace zo {
namespace {

/// A halo is this many times fainter than its element.
constexpr uint32_t kAttenuationHalo = 4;

void DessineMarque(IPeintre& peintre, const CTransformation2D& transformation, const CDiagPointDAttache& point,
                   bool bAvecRotation) {
    if (CPointF position; point.bGetPositionAbsolue(position, bAvecRotation)) {
        DessineCadreSurbrillance(peintre, clGetCarrePoignee(transformation.directe.Transforme(position)),
                                 point.bEstEnSurbrillance());
    }
}

}  // namespace

void CDiagForme::vDessineElement(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) {
    vDessineAvecStyle(contexte, transformation);
}

CCouleur CDiagForme::CouleurHalo() const {
    if (!m_bPointsDAttacheAffiches) return kCouleurNoire;
    for (const auto& point : PointsDAttache()) {
        if (point->bEstEnSurbrillance())
            return point->GetPositionPourcent() == CDiagPointDAttache::kCentre ? kCouleurCible : kCouleurMarque;
    }
    return kCouleurNoire;
}

void CDiagForme::vDessineAvecStyle(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) {
    if (!contexte.bEstVisible(transformation.TransformeRectangle(vGetRectangle(EModeBoite::Dessin)))) return;
    CTransformation2D tournee = transformation;
    AppliqueRotation(tournee);
    const STDescCadre cadre = GetDescCadre();
    // A link leaves a gap in its line for its text.
    if (bEstLien() && m_bTexteAffiche) m_texte->PrepareTexteFormate(contexte, tournee.echelleX);

    if (ombre != 0 || m_bPointsDAttacheAffiches) {
        STDescCadre halo = cadre;
        halo.couleurBord = CouleurHalo();
        halo.epaisseurBord = dGetDebordBordure();
        halo.couleurFond = kCouleurTransparente;
        halo.opacite /= kAttenuationHalo;
        CTransformation2D decalee = tournee;
        decalee.Translate(halo.epaisseurBord / 2, halo.epaisseurBord / 2);
        vDessineForme(contexte.Peintre(), decalee, m_boite, halo);
    }
    vDessineForme(contexte.Peintre(), tournee, m_boite, cadre);
    DessineTexteElement(contexte, tournee);
    if (m_bPointsDAttacheAffiches) vDessinePointsDAttache(contexte.Peintre(), tournee);
}

void CDiagForme::DessineTexteElement(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) {
    if (!m_bTexteAffiche || m_texte->Contenu().bEstVide()) return;
    CRectF boite = vGetRectangle();
    transformation.bTransformeRectangleSansRotation(boite);
    m_texte->DessineTexte(contexte, transformation, boite);
}

void CDiagForme::vDessinePointsDAttache(IPeintre& peintre, const CTransformation2D& transformation) const {
    // When the centre is the target, the halo alone shows it.
    const auto bCentreVise = [](const auto& point) { return point->bEstCentre() && point->bEstEnSurbrillance(); };
    if (std::ranges::any_of(PointsDAttache(), bCentreVise)) return;
    for (const auto& point : PointsDAttache()) {
        if (!point->bEstCentre()) DessineMarque(peintre, transformation, *point, false);
    }
}

void CDiagGroupe::vDessineElement(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) {
    vPourChaqueDescendant(transformation, [&](CDiagForme& enfant, const CTransformation2D& repere) {
        if (enfant.motReserve != 0) enfant.vDessineElement(contexte, repere);
        return EParcours::Saute;
    });
    vDessineAvecStyle(contexte, transformation);
}

// The group's own text takes the frame that the group was given, not its turn: it stands upright over the centre about
// which the members turn. Its anchor points lie where the turn puts them.
void CDiagGroupe::vDessineAvecStyle(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation) {
    DessineTexteElement(contexte, transformation);
    if (bPointsDAttacheAffiches()) vDessinePointsDAttache(contexte.Peintre(), transformation);
}

void CDiagGroupe::vDessinePointsDAttache(IPeintre& peintre, const CTransformation2D& transformation) const {
    for (const auto& point : PointsDAttache()) DessineMarque(peintre, transformation, *point, true);
}

}  // namespace zo
