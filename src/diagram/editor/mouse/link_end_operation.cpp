// diagram/editor/mouse/link_end_operation.cpp: finding where a dragged end goes, and recording it.
#include "diagram/editor/mouse/link_end_operation.h"

#include "diagram/commands/insertion.h"
#include "diagram/commands/link_drag.h"
#include "diagram/editor/editor.h"
#include "diagram/links/anchor_collection.h"
#include "diagram/model/lookup.h"

namespace zo {

// The base version is not called, so `m_depart` stays unset; the drag is taken back from `m_avant`
// and `m_pointAvant` instead.
bool COperationDeplaceExtremite::bDemarre(const STEvenementSouris&) {
    m_avant = m_extremite.GetPositionEtAttache();
    m_pointAvant = Ref(m_extremite.pclGetPointDAttache());
    // Comes after the two lines above because a failure here runs `vAbandonne`, which puts the end
    // back from what they stored.
    AbandonneSiEchec([&] { m_geometrie = CGeometrieLiens::De(*m_lien); });
    CDiagSelection& selection = m_editeur.Selection();
    // A selection that is already this link alone is left untouched.
    if (selection.nGetNombreElements() >= 2 || !selection.bContient(*m_lien))
        AbandonneSiEchec([&] { selection.SelectionneSeul(*m_lien, EDemandeur::Utilisateur); });
    return true;
}

// The new element shows its points before `m_survole` changes: if that throws, the old one is
// still recorded, and a later call with null hides its points.
void COperationDeplaceExtremite::SetElementSurvole(CDiagForme* element) {
    if (m_survole == element) {
        if (element) element->InvalideElementMode(EModeBoite::Selection);
        return;
    }
    if (element) element->AffichePointsDAttache();
    if (const Ref<CDiagForme> ancien = std::exchange(m_survole, Ref(element))) ancien->MasquePointsDAttache();
}

void COperationDeplaceExtremite::SetPointVise(CDiagPointDAttache* point) {
    if (m_pointVise) m_pointVise->SetSurbrillance(false);
    m_pointVise = Ref(point);
    if (point) point->SetSurbrillance(true);
}

// Also updates `m_survole` and `m_pointVise`, which the release reads afterwards. With the pointer
// at (100, 50) over an element whose centre point lies at (120, 60), and no anchor point hit, the
// target is (120, 60) with the centre's identifier; over nothing, it is (100, 50) with no point.
STPositionAttache COperationDeplaceExtremite::CalculeCibleExtremite(const STEvenementSouris& evenement) {
    STPositionAttache cible{Pointeur(evenement)};
    CDiagForme* element = pclElementSousPoint(m_editeur.Diagramme(), cible.position);
    if (!element) element = pclElementSousPoint(m_editeur.Diagramme(), cible.position, {EModeBoite::Selection});
    SetElementSurvole(element);

    CDiagPointDAttache* point = element ? element->pclPointDAttacheSousPoint(cible.position) : nullptr;
    if (element && !point) point = element->pclCherchePointDAttache(CDiagPointDAttache::kCentre);
    SetPointVise(point);
    if (point && point->bGetPositionAbsolue(cible.position)) cible.identifiant = point->nGetIdentifiant();
    return cible;
}

// Invalidated twice, since the link covers one area before the change and another after it.
void COperationDeplaceExtremite::PlaceExtremite(const STPositionAttache& cible) {
    m_editeur.Vue().InvalideElement(*m_lien);
    m_extremite.SetPositionEtAttache(cible);
    m_editeur.Vue().InvalideElement(*m_lien);
}

void COperationDeplaceExtremite::RemetExtremite() {
    m_editeur.Vue().InvalideElement(*m_lien);
    m_extremite.ReplaceAttache(m_avant, m_pointAvant.get());
    m_editeur.Vue().InvalideElement(*m_lien);
}

void COperationDeplaceExtremite::vDeplace(const STEvenementSouris& evenement) {
    PlaceExtremite(CalculeCibleExtremite(evenement));
}

void COperationDeplaceExtremite::vTermine(const STEvenementSouris& evenement) {
    CDiagramme& diagramme = m_editeur.Diagramme();
    if (m_origine) {
        // Undoing the second step leaves the new link free, where it was dropped.
        const auto ajout = AbandonneSiEchec([&] {
            // Only a position is given, so the end is free in this first step; the command further
            // down attaches it as a second one.
            PlaceExtremite({Pointeur(evenement)});
            m_lien->place = true;
            auto commande = Cree<CCommandeAjouteElements>(diagramme, m_lien, true);
            commande->PrendPointsDepuis(m_nPremierPoint);
            return commande;
        });
        m_editeur.ExecuteEtEmpileCommande(ajout);
    } else {
        // The end goes back before the command is made, so that the command starts from the state
        // before the drag. The geometry is restored last, over what moving the end has recomputed.
        RemetExtremite();
        m_geometrie.Restaure();
    }

    const STPositionAttache cible = CalculeCibleExtremite(evenement);
    const bool bPointTemporaire = m_pointVise && m_pointVise->bEstTemporaire();
    // An existing link's end dropped back where it was, on the point that it holds or on nothing, changes nothing.
    if (!m_origine && !bPointTemporaire && m_extremite.bGardePositionEtAttache(cible)) {
        SetPointVise(nullptr);
        SetElementSurvole(nullptr);
        return;
    }
    // Made before the hover is cleared, because the next two lines still need `m_pointVise` and
    // `m_survole`.
    const auto commande = Cree<CCommandeDeplaceExtremite>(diagramme, m_extremite, cible);
    if (bPointTemporaire) commande->GardePointDAttache(*m_pointVise);
    // Concerns only a new link dropped over no element.
    if (m_origine && !m_survole) commande->CreeFormeCible(*m_origine);
    SetPointVise(nullptr);
    SetElementSurvole(nullptr);
    m_editeur.ExecuteEtEmpileCommande(commande);
}

void COperationDeplaceExtremite::vAbandonne() {
    RemetExtremite();
    m_geometrie.Restaure();
    SetPointVise(nullptr);
    SetElementSurvole(nullptr);
    // For an existing link, the work ends here.
    if (!m_origine) return;
    m_editeur.Selection().RetireElementSelection(*m_lien, EDemandeur::Programme);
    // The link never joined the diagram; the points that were made for it on its shape go with it, held by its start
    // or not yet, when memory ran out before it took them.
    m_lien->Debut().SetPointDAttache(nullptr, EEffetAttache::Aucun);
    const auto points = m_origine->PointsDAttache();
    // Runs from the last to the first, and not at all when empty. With `m_nPremierPoint` at 7,
    // points 5 and 6 stay while 7 and 8 are removed.
    for (size_t i = points.size(); i-- > 0;) {
        if (const int64_t identifiant = points[i]->nGetIdentifiant(); identifiant >= m_nPremierPoint)
            m_origine->CreeCollectionPointsDAttache().Retire(identifiant);
    }
}

}  // namespace zo
