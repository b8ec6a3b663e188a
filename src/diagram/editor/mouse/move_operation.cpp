// diagram/editor/mouse/move_operation.cpp: following the pointer with the selection, and recording the move.
#include "diagram/editor/mouse/move_operation.h"

#include "diagram/commands/geometry.h"
#include "diagram/editor/editor.h"
#include "diagram/geometry/boxes.h"

namespace zo {
namespace {

CTableauPointF PointsDuLien(const CDiagLien& lien) {
    CTableauPointF points{lien.Debut().GetPosition(), lien.Fin().GetPosition()};
    for (const auto& passage : lien.PointsDePassage()) points.push_back(passage->GetPosition());
    return points;
}

/// A link is put by its own points, from where the drag found them, and not by its box, which a shape that it hangs
/// on stretches as it goes: so every move puts it where the pointer says, whatever an earlier one ran out of memory
/// for. An end that is attached goes back to its anchor point.
void PlaceLien(CDiagLien& lien, const CTableauPointF& depart, CPointF decalage) {
    const auto place = [&](size_t i) { return CPointF{depart[i].x + decalage.x, depart[i].y + decalage.y}; };
    const CModificationElement modification(lien);
    lien.Debut().SetPosition(place(0));
    lien.Fin().SetPosition(place(1));
    const auto passages = lien.PointsDePassage();
    for (size_t i = 0; i < passages.size() && i + 2 < depart.size(); ++i) passages[i]->SetPosition(place(i + 2));
    lien.place = true;
    lien.RecalculeLien();
}

}  // namespace

bool COperationDeplaceSelection::bDemarre(const STEvenementSouris& evenement) {
    const CDiagSelection& selection = m_editeur.Selection();
    return selection.bSelectionDeplacable() && bSaisit(selection.Elements(), evenement);
}

bool COperationDeplaceSelection::bSaisit(const ListeElements& elements, const STEvenementSouris& evenement) {
    COperationSouris::bDemarre(evenement);
    m_selectionDepart = elements;
    for (const auto& element : ElementsDeplacables(elements)) {
        const CDiagLien* lien = element->vpclCommeLien();
        m_elements.push_back({element, element->vGetRectangle(), lien ? PointsDuLien(*lien) : CTableauPointF{}});
        m_liens.Capture(*element);
    }
    if (m_elements.empty()) return false;
    // What the drag takes along gives no guides, for it leaves the places where they would stand: the links that
    // hang on it too, whose boxes follow it.
    std::vector<const CDiagForme*> deplaces;
    for (const auto& saisi : m_elements) AjouteEmportes(*saisi.element, deplaces);
    m_etat.accrochage.DemarreGuidesAlignement(*m_elements.front().element, deplaces);
    m_etat.deplacementEnCours = true;
    return true;
}

CPointF COperationDeplaceSelection::PointeurContraint(const STEvenementSouris& evenement) {
    CPointF point = Pointeur(evenement);
    const ListeGuides& montres = m_etat.accrochage.GetListeGuides();
    if (!evenement.premierModificateur) {
        m_axeFixe.reset();
    } else if (!m_axeFixe && montres) {
        const auto axe =
            std::ranges::all_of(montres->Guides(), &CGuideAlignement::vbVertical) ? &CPointF::x : &CPointF::y;
        m_axeFixe = {axe, point.*axe};
    }
    if (m_axeFixe) point.*m_axeFixe->axe = m_axeFixe->valeur;
    return point;
}

std::optional<CPointF> COperationDeplaceSelection::CalculeDecalage(const STEvenementSouris& evenement) {
    const CPointF point = PointeurContraint(evenement);
    CPointF decalage{point.x - m_depart.x, point.y - m_depart.y};
    const auto bImmobile = [&] { return !m_decalage && decalage == CPointF{}; };
    if (m_elements.empty() || bImmobile()) return std::nullopt;

    const auto& [premier, boite, points] = m_elements.front();
    ListeGuides guides;
    if (bAccrochageAutorise(evenement)) guides = m_etat.accrochage.AjusteDeplacement(*premier, boite, decalage);
    if (bImmobile()) return std::nullopt;
    m_etat.accrochage.SetListeGuides(std::move(guides));
    return decalage;
}

void COperationDeplaceSelection::PlaceElements(CPointF decalage) {
    m_decalage = decalage;
    CVueDiagramme& vue = m_editeur.Vue();
    bool bAvecLiens = false;
    vue.MetAJourNombrePages(EMoment::Avant);
    for (const auto& [element, boite, points] : m_elements) {
        vue.InvalideElement(*element);
        if (CDiagLien* lien = element->vpclCommeLien())
            PlaceLien(*lien, points, decalage);
        else
            element->SetRectangle(BoiteDecalee(boite, decalage.x, decalage.y), EModeBoite::Silencieux);
        vue.InvalideElement(*element);
        element->PourChaqueLienAttache([&](CDiagLien&, EBoutLien) { bAvecLiens = true; });
    }
    if (bAvecLiens) vue.NotifieTailleVue();
    vue.MetAJourNombrePages(EMoment::Apres);
}

void COperationDeplaceSelection::RestaurePositions() {
    m_etat.deplacementEnCours = false;
    PlaceElements({});
    m_liens.Restaure();
}

void COperationDeplaceSelection::vDeplace(const STEvenementSouris& evenement) {
    if (const std::optional<CPointF> decalage = CalculeDecalage(evenement)) PlaceElements(*decalage);
}

void COperationDeplaceSelection::vTermine(const STEvenementSouris& evenement) {
    const bool bDeplace = m_decalage.has_value();
    const std::optional<CPointF> decalage =
        ResultatPuisAbandon([&] { return bAuPointDepart(evenement) ? std::nullopt : CalculeDecalage(evenement); });

    CDiagSelection& selection = m_editeur.Selection();
    if (!bDeplace && selection.nGetNombreElements() >= 2) selection.SelectionneSeul(*m_saisi, EDemandeur::Utilisateur);
    // A drag that the snapping brings back to where it started moves nothing.
    if (!decalage || *decalage == CPointF{}) return;
    const auto etape = Cree<CCommandeDeplacement>(m_editeur, m_selectionDepart, decalage->x, decalage->y);
    m_editeur.ExecuteEtEmpileCommande(etape);
    m_editeur.bSoumetModification(m_saisi.get(), EModificationDiagramme::Deplacement, *etape);
}

void COperationDeplaceSelection::vAbandonne() {
    RestaurePositions();
    m_etat.accrochage.TermineGuidesAlignement();
}

std::vector<uint32_t> COperationDeplaceSelection::GetIndicesElements() const {
    // A drag that waits for the pointer to go far enough may leave the view before: what it would take then goes.
    ListeElements saisis;
    const CDiagSelection& selection = m_editeur.Selection();
    if (m_elements.empty() && selection.bSelectionDeplacable()) saisis = ElementsDeplacables(selection.Elements());
    for (const auto& saisi : m_elements) saisis.push_back(saisi.element);
    std::vector<uint32_t> positions;
    for (const auto& element : saisis) {
        if (const auto position = m_editeur.Diagramme().Racine().nGetPosition(*element))
            positions.push_back(static_cast<uint32_t>(*position));
    }
    return positions;
}

}  // namespace zo
