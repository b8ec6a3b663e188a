// diagram/editor/editing_insertion.cpp: the editing operations that add elements: their place, their look, their links.
#include <cmath>

#include "diagram/commands/insertion.h"
#include "diagram/editor/editing.h"
#include "diagram/editor/editor.h"
#include "diagram/geometry/boxes.h"
#include "diagram/links/copied_anchors.h"
#include "diagram/links/link.h"
#include "diagram/model/library_collection.h"
#include "diagram/shapes/image.h"
#include "graphics/geometry/bounds.h"
#include "runtime/errors/error.h"
#include "runtime/geometry/rectangles.h"

namespace zo {
namespace {

/// In grid steps: from one place to the next that is tried, and between a shape and its linked copy.
constexpr double kPasEntrePlaces = 2, kPasEntreFormesReliees = 8;
/// The share of the view's width that an inserted picture may take.
constexpr double kLargeurImageMax = 0.8;

Ref<CDiagLien> pclCloneLien(const CDiagLien& lien) {
    const Ref<CDiagForme> clone = lien.pclCloneElement();
    RenumeroteAncresCopiees({&clone, 1});
    return Ref(clone->vpclCommeLien());
}

CPointF CoinHautGauche(const ListeElements& elements) {
    CLimites coins;
    for (const auto& element : elements) coins.Ajoute(OrigineBoite(element->vGetRectangle()));
    return OrigineBoite(coins.Rectangle());
}

/// The first shape, clear of `boite`, around where a copy moved by `decalage` would land.
CDiagForme* pclVoisin(const CDiagGroupe& racine, const CRectF& boite, CPointF decalage) {
    const CRectF zone{boite.x + decalage.x, boite.y + decalage.y, std::abs(decalage.x) + std::abs(boite.largeur),
                      std::abs(decalage.y) + std::abs(boite.hauteur)};
    for (const auto& enfant : racine.Enfants()) {
        const CRectF autre = enfant->vGetRectangle();
        if (!enfant->bEstLien() && bRectanglesSeChevauchent(autre, zone) && !bRectanglesSeChevauchent(autre, boite))
            return enfant.get();
    }
    return nullptr;
}

}  // namespace

bool CEditionDiagramme::bInsereElement(Ref<CDiagForme> element, bool bIndicateurHote) {
    if (m_editeur.bInsertionInterdite()) return false;
    if (m_editeur.Hote().vbStyleMemorise()) AppliqueStyleMemorise(*element);
    const auto commande = Cree<CCommandeAjouteElements>(m_editeur.Diagramme(), element, bIndicateurHote);
    m_editeur.Portee().ExecuteCommande(commande);
    return m_editeur.bSoumetInsertion(*element, *commande);
}

void CEditionDiagramme::InsereImage(std::span<const uint8_t> octets, CPointF position) {
    const Ref<CDiagImage> image = pclDecodeImage(octets);
    if (!image) return;
    // As for any step that is not the drag's, which would record its move over the picture's step. A picture that
    // cannot be decoded inserts nothing, and leaves the drag going on.
    m_editeur.AbandonneGlisser();
    InsereImage(image, position);
}

Ref<CDiagImage> CEditionDiagramme::pclDecodeImage(std::span<const uint8_t> octets) {
    const auto image = Cree<CDiagImage>();
    image->RemplaceImage(CXBuffer(octets));
    if (CXError erreur; !image->pclGetImageDecodee(&erreur)) {
        m_editeur.Hote().vSignaleErreur(erreur.sGetMessage());
        return nullptr;
    }
    return image;
}

void CEditionDiagramme::InsereImage(Ref<CDiagImage> image, CPointF position) {
    CRectF boite = BoiteDecalee(image->vGetRectangle(), position.x, position.y);
    // A view of no width, as before the host gives it a size, would shrink the picture to nothing: it keeps its own.
    const double largeurMax = kLargeurImageMax * m_editeur.vGetRectangleVisible().largeur;
    if (largeurMax > 0 && boite.largeur > largeurMax) {
        boite.hauteur = boite.hauteur * largeurMax / boite.largeur;
        boite.largeur = largeurMax;
    }
    image->SetRectangle(boite);
    bInsereElement(image, true);
}

void CEditionDiagramme::DupliqueSelection() {
    // Copies of what a drag holds would keep its passing state: a place, or the link that it is drawing, which is
    // the selection until then and goes with the drag. A drag that nothing is copied from goes on.
    if (!bSelectionModifiable()) return;
    m_editeur.AbandonneGlisser();
    if (!bSelectionModifiable()) return;
    ConsigneSaisieSelection();
    CDiagSelection copies;
    copies.CopieSelectionClones(m_editeur.Selection().Elements());
    InsereCopies(copies.Elements(), std::nullopt);
}

void CEditionDiagramme::ConsigneSaisieSelection() {
    // A copy holds the text typed so far, which no step does yet: the undo of the typing would leave the copy with a
    // text that its original never had beside it.
    for (const auto& element : ListeElements(m_editeur.Selection().Elements()))
        m_editeur.EditionTexte().ConsigneSaisie(*element);
}

void CEditionDiagramme::InsereCopies(ListeElements copies, std::optional<CPointF> position) {
    if (copies.empty()) return;
    const Ref<CDiagForme> premiere = copies.front();
    const CPointF coin = CoinHautGauche(copies);
    const CPointF decalage = position ? CPointF{position->x - coin.x, position->y - coin.y}
                                      : DecalageVersPlaceLibre(OrigineBoite(premiere->vGetRectangle()));
    const auto commande = Cree<CCommandeDupliqueSelection>(m_editeur.Diagramme(), std::move(copies), decalage);
    m_editeur.ExecuteEtEmpileCommande(commande);
    m_editeur.bSoumetInsertion(*premiere, *commande);
}

void CEditionDiagramme::DupliqueEtRelie(CPointF direction) {
    // As for the keys' moves: a direction that is no finite number would place the copies nowhere.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) return;
    // Links are not copied: a selection of links alone copies nothing, and leaves a drag going on.
    const auto bCopiee = [](const Ref<CDiagForme>& element) { return !element->bEstLien(); };
    if (!bSelectionModifiable() || !pclGetModeleLien() ||
        std::ranges::none_of(m_editeur.Selection().Elements(), bCopiee))
        return;
    m_editeur.AbandonneGlisser();  // As for a duplicate.
    if (!bSelectionModifiable()) return;
    ConsigneSaisieSelection();
    for (const auto& element : ListeElements(m_editeur.Selection().Elements())) {
        if (!element->bEstLien()) DupliqueEtRelie(*element, direction);
    }
}

void CEditionDiagramme::DupliqueEtRelie(CDiagForme& element, CPointF direction) {
    CDiagramme& diagramme = m_editeur.Diagramme();
    const CRectF boite = element.vGetRectangle();
    const double ecart = kPasEntreFormesReliees * diagramme.dGetPasGrille();
    const CPointF decalage{(ecart + boite.largeur) * direction.x, (ecart + boite.hauteur) * direction.y};

    ListeElements sources{Ref(&element)}, copies;
    if (CDiagForme* voisin = pclVoisin(diagramme.Racine(), boite, decalage))
        sources.emplace_back(voisin);
    else
        copies.push_back(element.pclCloneElement());

    const Ref<CDiagForme> lien = pclCreeLienDepuisModele();
    const auto commande = Cree<CCommandeDupliqueSelection>(diagramme, copies, decalage, lien, std::move(sources));
    m_editeur.ExecuteEtEmpileCommande(commande);
    m_editeur.bSoumetInsertion(copies.empty() ? *lien : *copies.front(), *commande);
}

CPointF CEditionDiagramme::DecalageVersPlaceLibre(CPointF position) const {
    const CDiagGroupe& racine = m_editeur.Diagramme().Racine();
    const double pas = kPasEntrePlaces * m_editeur.Diagramme().dGetPasGrille();
    // No more places are taken than there are elements, unless the coordinates are too large for a step to count.
    double decalage = 0;
    for (size_t essais = racine.Enfants().size(); essais > 0; --essais) {
        if (!racine.bPositionOccupee({position.x + decalage, position.y + decalage})) break;
        decalage += pas;
    }
    return {decalage, decalage};
}

void CEditionDiagramme::PlaceElementAjoute(CDiagForme& element) {
    const CDiagramme& diagramme = m_editeur.Diagramme();
    const CPointF centre = CentreBoite(m_editeur.vGetRectangleVisible());
    CRectF boite = element.vGetRectangle();
    boite.x = centre.x - boite.largeur / 2;
    boite.y = centre.y - boite.hauteur / 2;
    if (diagramme.MiseEnPage().bValide()) {
        const double page = TaillePageEnUnites(diagramme.MiseEnPage().taille).largeur;
        const double colonnes = diagramme.nGetNombrePages().colonnes;
        if (boite.dDroite() > page * colonnes) boite.x = (colonnes - 1) * page + (page - boite.largeur) / 2;
    }
    const CPointF decalage = DecalageVersPlaceLibre(OrigineBoite(boite));
    element.SetRectangle(BoiteDecalee(boite, decalage.x, decalage.y));
    if (CDiagLien* lien = element.vpclCommeLien()) RelieSelection(*lien);
}

/// Joins each selected shape to the next: the first two by `lien`, the others by clones of it.
void CEditionDiagramme::RelieSelection(CDiagLien& lien) {
    const ListeElements formes = m_editeur.Selection().Elements();
    const Ref<CDiagLien> prototype = formes.size() > 2 ? pclCloneLien(lien) : nullptr;
    const auto attache = [](CDiagExtremite& extremite, CDiagForme& forme) {
        extremite.SetPointDAttache(&forme.pclAjoutePointDAttache(CDiagPointDAttache::kCentre, false),
                                   EEffetAttache::PrendIdentifiant);
    };
    CDiagLien* libre = &lien;
    for (size_t i = 1; i < formes.size(); ++i) {
        if (formes[i - 1]->bEstLien() || formes[i]->bEstLien()) continue;
        if (!libre) libre = m_editeur.Diagramme().Racine().AjouteEnfant(pclCloneLien(*prototype)).vpclCommeLien();
        attache(libre->Debut(), *formes[i - 1]);
        attache(libre->Fin(), *formes[i]);
        libre = nullptr;
    }
}

void CEditionDiagramme::MemoriseStyle(const CDiagForme& element) {
    if (m_editeur.bAUnHote() && !m_editeur.Hote().vbStyleMemorise()) return;
    // The whole style, a missing border or fill included: kept empty here, the prototype would keep the first border
    // or fill that was taken away, and hand it to every new element whatever was set since.
    m_prototype->CopieStyle(element, false);
    m_prototype->SetRotation(0);
}

void CEditionDiagramme::AppliqueStyleMemorise(CDiagForme& element) const {
    if (element.vbAspectStandard()) element.CopieStyle(*m_prototype, true);
}

void CEditionDiagramme::SetModeleLien(CDiagForme& lien) {
    m_modeleLien = Ref(lien.vpclCommeLien());
}

CDiagLien* CEditionDiagramme::pclGetModeleLien() {
    for (const auto& bibliotheque : m_editeur.Bibliotheques().Bibliotheques()) {
        const ListeElements& modeles = bibliotheque->Contenu().Enfants();
        if (m_modeleLien || modeles.empty()) break;
        for (const auto& modele : modeles) {
            if (modele->bEstLien()) SetModeleLien(*modele);
        }
    }
    return m_modeleLien.get();
}

Ref<CDiagLien> CEditionDiagramme::pclCreeLienDepuisModele() {
    const CDiagLien* modele = pclGetModeleLien();
    if (!modele) return nullptr;
    Ref<CDiagLien> lien = pclCloneLien(*modele);
    lien->VidePointsDePassage();
    lien->place = false;
    return lien;
}

}  // namespace zo
