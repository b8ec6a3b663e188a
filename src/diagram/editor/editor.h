// diagram/editor/editor.h: the controller of a diagram, which hands each operation to the collaborator that does it.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "abi/diagram/editor.h"
#include "abi/diagram/listener.h"
#include "diagram/editor/editing.h"
#include "diagram/editor/text_editing.h"
#include "diagram/editor/undo_stack.h"
#include "diagram/editor/view.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"

namespace zo {

class CInteractionSouris;

class CEditeurDiagramme final : public CObjetRefCompte<IEditeurDiagramme, IEditeurModele>, private IEcouteurSelection {
public:
    /// For a control: it makes a diagram, and owns it.
    CEditeurDiagramme();
    /// For a diagram of the language, which is to own it: see `pclGetEditeur`.
    explicit CEditeurDiagramme(CDiagramme& diagramme);
    ~CEditeurDiagramme() override;

    // What the collaborators share.

    CDiagramme& Diagramme() const { return m_diagramme; }
    CDiagCollectionBibliotheque& Bibliotheques() const { return *m_bibliotheques; }
    CVueDiagramme& Vue() { return m_vue; }
    const CVueDiagramme& Vue() const { return m_vue; }
    CEditionDiagramme& Edition() { return m_edition; }
    CEditionTexteEnPlace& EditionTexte() { return m_editionTexte; }
    CInteractionSouris& Souris() const { return *m_souris; }
    /// What an open scope has gathered, or a text typed in place that no step holds yet, which the element holds
    /// already: the last step, which an undo takes back, and over which nothing is redone.
    bool bEtapeOuverte() const { return m_portee.bEnAttente() || m_editionTexte.bSaisieEnAttente(); }

    /// Without a listener, one that hears nothing and accepts everything.
    IEcouteurEditeurDiagramme& Hote() const { return *m_pEcouteur; }
    bool bAUnHote() const;
    /// `action` does not run when the editor is gone by then.
    void DemarreMinuterie(uint32_t millisecondes, std::function<void(CEditeurDiagramme&)> action);
    bool bLectureSeule() const;
    /// A read-only control may still let elements in.
    bool bInsertionInterdite() const;

    /// One undo step, even while a scope is open.
    void ExecuteEtEmpileCommande(Ref<CCommandeDiagramme> commande);
    /// Undoes `etape`, which has just been recorded, when the host refuses it; false then.
    bool bSoumetModification(CDiagForme* element, EModificationDiagramme genre, const CCommandeDiagramme& etape);
    /// When the host refuses `element`, reverts the command that has just added it, and leaves no step of it.
    bool bSoumetInsertion(CDiagForme& element, CCommandeDiagramme& commande);

    // IEditeurDiagramme: the view.

    void vSetEcouteur(IEcouteurEditeurDiagramme* ecouteur) override;
    void vSignaleHote(CXPoint& point) override { Hote().vOperationHote20(point); }
    void vSetTailleVue(CXSize taille) override { m_vue.SetTaille(taille); }
    void vSetDPI(int32_t resolution) override { m_vue.SetResolution(resolution); }
    void vDessine(IPeintre& peintre) override;
    void vZoomAutourPoint(double zoom, CXPoint point) override { m_vue.ZoomAutourPoint(zoom, point); }
    void vZoomAjuste() override { m_vue.ZoomAjuste(); }
    double vdGetZoom() const override { return m_vue.dGetZoom(); }
    CRectF vGetRectangleVisible() const override { return m_vue.GetRectangleVisible(); }
    void vDefilement(const STEvenementDefilement& evenement) override { m_vue.Defile(evenement); }
    STInfoDefilement vGetInfoDefilement(EBarreDefilement barre) const override {
        return m_vue.GetInfoDefilement(barre);
    }
    void vReinitialiseDefilement() override { m_vue.SetPositionDefilement({}); }
    void vSetOrigineDefilement(CPointF origine, bool bFixee) override { m_vue.SetPositionDefilement(origine, bFixee); }
    CPointF vGetOrigineDefilement() const override { return m_vue.GetOrigine(); }
    void vSetGrilleVisible(bool bOui) override { m_vue.SetAffichage(&STAffichageDiagramme::grille, bOui); }
    void vSetGrilleDiagonale(bool bOui) override { m_vue.SetAffichage(&STAffichageDiagramme::grilleDiagonale, bOui); }
    void vSetPagesVisibles(bool bOui) override { m_vue.SetAffichage(&STAffichageDiagramme::pages, bOui); }
    bool vbGetGrilleVisible() const override { return m_vue.Affichage().grille; }
    bool vbGetPagesVisibles() const override { return m_vue.Affichage().pages; }
    double vdGetGrille() const override { return m_diagramme.dGetGrille(); }

    // The mouse and the keyboard.

    void vDefinitCurseur(CXPoint point) override;
    void BoutonEnfonce(const STEvenementSouris& evenement) override;
    void vDeplacementSouris(const STEvenementSouris& evenement) override;
    void vBoutonRelache(const STEvenementSouris& evenement) override;
    void vDoubleClic(CXPoint point) override;
    void vMolette(const STEvenementMolette& evenement) override;
    bool vbToucheEnfoncee(uint32_t touche) override;
    bool vbToucheRelachee(uint32_t touche) override;
    void vArmeCopieStyle() override;
    void vMenuContextuel(CXPoint point) override;
    bool vbGlisserVersExterieur(const STEvenementSouris& evenement, IRappelGlisserExterieur& rappel) override;
    void vFinDeplacementClavier() override;
    bool vbEntreeGlisserModele(const STGlisserModele& modele) override;
    bool vbGlisserModele(const STEvenementSouris& evenement) override;
    bool vbDeposeModele() override;
    void vSortieGlisserModele() override;

    // Undo.

    void vDebutModification() override { m_portee.DebutePorteeModification(); }
    void vFinModification() override { m_portee.TerminePorteeModification(); }
    bool vbAnnule() override;
    bool vbRefait() override;
    /// Neither while a step is being made, undone or redone: the host hears of it on the way, and the step is played
    /// whole.
    bool vbPeutAnnuler() const override {
        return !bLectureSeule() && !bEtapeEnCours() && (m_pile.bPeutAnnuler() || bEtapeOuverte());
    }
    bool vbPeutRefaire() const override {
        return !bLectureSeule() && !bEtapeEnCours() && !bEtapeOuverte() && m_pile.bPeutRefaire();
    }
    bool vbEstModifie() const override { return m_pile.bEstModifie() || bEtapeOuverte(); }

    // Editing.

    void vSelectionneTout() override { m_edition.SelectionneTout(); }
    void vSupprimeSelection(bool bAvecLiens) override { m_edition.SupprimeSelection(bAvecLiens); }
    void vDupliqueSelection() override { m_edition.DupliqueSelection(); }
    void vDupliqueEtRelie(double dx, double dy) override { m_edition.DupliqueEtRelie({dx, dy}); }
    void vDeplaceSelection(double dx, double dy) override { m_edition.DeplaceSelection(dx, dy); }
    void vRedimensionneSelection(double dw, double dh) override { m_edition.RedimensionneSelection(dw, dh); }
    void vPivoteSelection() override { m_edition.PivoteSelection(); }
    void vSupprimePointDePassageSurvole() override { m_edition.SupprimePointDePassageSurvole(); }
    void vSupprimePointsDePassage() override { m_edition.SupprimePointsDePassage(); }
    void vInsereImage(std::span<const uint8_t> octets, CPointF position) override {
        m_edition.InsereImage(octets, position);
    }
    void vEditeTexteSelection(IPeintre& mesureur) override { m_editionTexte.EditeTexteSelection(mesureur); }
    bool vbCoupe(IPressePapierEcriture& pressePapier) override;
    bool vbCopie(IPressePapierEcriture& pressePapier) override;
    void vColle(IPressePapierLecture& pressePapier) override;
    void vColleAuPoint(IPressePapierLecture& pressePapier, CXPoint point) override;

    // The document and the libraries.

    Ref<IElementVM> piGetDiagramme() override;
    Ref<IElementVM> piGetSelection() override;
    Ref<IElementVM> piGetBibliotheques() override;
    Ref<IElementVM> piGetMiseEnPage() override;
    Ref<IElementVM> piGetElement(int32_t position) override;
    CDiagCollectionBibliotheque* pclGetCollectionBibliotheques() override { return m_bibliotheques.get(); }
    void ChargeBibliothequesIntegrees(IVMHote* vm) override;
    bool vbSauveBibliotheques(std::vector<CFluxMemoire>& flux) override;
    bool vbDiagrammeLectureSeule() const override { return m_diagramme.bLectureSeule(); }
    void vNouveauDiagramme() override;
    bool vbChargeFichier(const char16_t* chemin, IVMHote* vm, CXError& erreur) override;
    void vChargeDepuisOctets(std::span<const uint8_t> octets, std::u16string_view chemin) override;
    bool vbChargeDepuisDiagramme(IElementVM& objet, IVMHote* vm) override;
    bool vbLitDiagramme(CFluxMemoire& flux, CXError& erreur) override;
    bool vbEcritAvecSelection(CFluxMemoire& flux, bool bParReference) override;
    bool vbLitAvecSelection(CFluxMemoire& flux, bool bParReference) override;

    // IEditeurModele.

    double dGetEchelleTraits() const override { return m_bHorsEcran ? 1 : m_vue.dGetEchelle(); }
    void SetDessinHorsEcran(bool bHorsEcran) override { m_bHorsEcran = bHorsEcran; }
    CPointF ConvertitEcranVersDiagramme(CXPoint point) const override {
        return m_vue.ConvertitEcranVersDiagramme(point);
    }
    void InvalideRectangle(const CRectF& rectangle) override { m_vue.InvalideRectangle(rectangle); }
    void NotifieTailleVue() override { m_vue.NotifieTailleVue(); }
    void MetAJourDefilementSiBesoin() override { m_vue.MetAJourDefilementSiBesoin(); }
    void CentrePage() override { m_vue.RecentrePage(); }
    void DessineGrille(IPeintre& peintre, const CTransformation2D& transformation) override;
    void DessineBordsPages(IPeintre& peintre, const CTransformation2D& transformation) override;
    CDiagSelection& Selection() const override { return *m_selection; }
    CPorteeModification& Portee() override { return m_portee; }
    void EnregistreCommande(Ref<CCommandeDiagramme> commande) override;
    void SignaleEtapeOuverte() override { Hote().vEtatAnnulationModifie(false); }
    /// Drops every step, and tells the host when there were some.
    void OublieHistorique() noexcept override;
    bool bInsereElement(Ref<CDiagForme> element, bool bIndicateurHote) override {
        return m_edition.bInsereElement(std::move(element), bIndicateurHote);
    }
    void PlaceElementAjoute(CDiagForme& element) override { m_edition.PlaceElementAjoute(element); }
    void SetModeleLien(CDiagForme& lien) override { m_edition.SetModeleLien(lien); }
    void MemoriseStyle(const CDiagForme& element) override { m_edition.MemoriseStyle(element); }
    void ActualiseFormatEdition(const CDiagForme& element) override { m_editionTexte.ActualiseFormat(element); }
    void PrepareFormatEdition(const CDiagForme& element) override { m_editionTexte.PrepareFormat(element); }
    IFormatTexteEnPlace* piGetFormatEdition(const CDiagForme& element) override {
        return m_editionTexte.piGetFormat(element);
    }
    void ConsigneEditionEnCours(const CDiagForme& element) override { m_editionTexte.ConsigneSaisie(element); }
    void ConsigneSaisieAvantEtape() override { m_editionTexte.bConsigneSaisie(); }
    void TermineEditionDans(const CDiagForme& element) override { m_editionTexte.TermineEditionDans(element); }
    void AbandonneGlisser() override;
    void ReinitialiseApresChargement() override;
    void MarqueSauvegarde() override;
    void SignaleCheminDocument(std::u16string_view chemin) override { Hote().vSetCheminDocument(chemin); }
    void SignaleBibliothequesModifiees() override { Hote().vBibliothequesModifiees(); }

private:
    explicit CEditeurDiagramme(CDiagramme* diagramme);

    void vElementModifie(CDiagForme& element, bool bRetire, bool bNotifie) override;
    void vListeModifiee(const ListeElements& elements, bool bRetire, bool bNotifie) override;
    void vSelectionVidee() override { Hote().vSelectionModifiee(); }
    void vSelectionRemplacee() override;
    void SoumetSelection(std::span<const Ref<CDiagForme>> ajoutes);

    bool bAnnuleEtape();
    /// Whether a command is being applied, here or in the change scope, or a step replayed.
    bool bEtapeEnCours() const { return m_bEtapeEnCours || m_portee.bEnApplication(); }
    /// Undoes or redoes on the stack; a step that fails part of the way leaves the selection as one that ends does.
    /// False, with the history gone, when the step can no longer be played (see `CCommandeDiagramme::vbRejouable`).
    bool bJoueEtape(bool (CPileAnnulation::*etape)(const CDiagramme&));
    /// Drops every step without telling the host, for a caller that tells it itself.
    void OublieEtapes() noexcept;
    /// Tells the host that the steps are gone; a notification that fails for want of memory is lost.
    void SignaleOubli() noexcept;
    /// After an undo or a redo: what the diagram no longer holds leaves the selection.
    void DeselectionneHorsDiagramme();
    void AttendMisesEnPage();

    IEcouteurEditeurDiagramme* m_pEcouteur;
    const Ref<CDiagramme> m_diagrammePossede;  ///< Nothing when it is the diagram that owns the editor.
    CDiagramme& m_diagramme;
    const Ref<CDiagCollectionBibliotheque> m_bibliotheques;
    const Ref<CDiagSelection> m_selection;
    CPileAnnulation m_pile;
    CPorteeModification m_portee{this};
    CVueDiagramme m_vue{*this};
    CEditionDiagramme m_edition{*this};
    CEditionTexteEnPlace m_editionTexte{*this};
    const std::unique_ptr<CInteractionSouris> m_souris;
    bool m_bHorsEcran = false;
    /// While `bJoueEtape` plays a step, whose position on the stack already says that it is done or undone, and while
    /// `ExecuteEtEmpileCommande` applies a command.
    bool m_bEtapeEnCours = false;
    bool m_bMisesEnPageAttendues = false;
};

/// The diagram's editor, lent; null when it has none.
CEditeurDiagramme* pclEditeurExistant(const CDiagramme& diagramme);
/// A diagram that has none is given one, without a listener.
CEditeurDiagramme& pclGetEditeur(CDiagramme& diagramme);

}  // namespace zo
