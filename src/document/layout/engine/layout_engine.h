// document/layout/engine/layout_engine.h: the pages of a document, for the host's control and for the document itself.
#pragma once

#include "document/layout/engine/layout_worker.h"
#include "runtime/callbacks.h"

namespace zo {

/// Its settings queue work, and never do it on the caller's thread. Once detached, it has no page.
class CMoteurMiseEnPage final : public CObjetRefCompte<IMoteurMiseEnPage, IPagesDocument> {
public:
    explicit CMoteurMiseEnPage(CDocument& document);
    ~CMoteurMiseEnPage() override;

    /// Shows the pages to a command, until it answers `Arrete` or `ArreteNiveau`.
    void EnvoieCommande(ICommandeMiseEnPage& commande, EModeParcours mode) const;
    /// Does nothing when there is no such page.
    void EnvoiePage(ICommandeMiseEnPage& commande, int32_t page, EModeParcours mode) const;

    // IMoteurMiseEnPage

    void vMetEnPageTout() override { m_processeur.MetEnPageTout(); }
    void vMetEnPageToutEtAttend() override;
    void vAttendFinTravaux() override;
    void vExecuteTravail(uint32_t position, ITache& travail) override;
    void vGetPlageEntrePositions(int32_t premiere, int32_t derniere) override;

    void vDessine(IContexteDessin& contexte, EModeParcours mode) override;
    void vDessinePage(IContexteDessin& contexte, int32_t page) override;
    Ref<IResultatTestPosition> vCreeTravailTestPosition(int32_t page, CPointF point, uint32_t drapeaux) override;
    // Queues a check of the overlays over the whole document. The worker rebuilds them on the
    // pages it already has and does not lay the text out again.
    void vRafraichitToutSurimpression() override { m_processeur.Planificateur().AjoutePlageAVerifier(); }
    void vClignote(int32_t tic) override { m_ressources->horloge.Tic(tic); }

    // The mode the host chose, not always the one in use: while a story outside the body is
    // active, the processor lays out in Page mode whatever is stored here.
    EModeVue vGetModeVue() const override { return m_reglages.mode; }
    void vSetModeVue(EModeVue mode) override;
    void vSetTailleVue(uint32_t largeur, uint32_t hauteur) override;
    bool vGetMarquesVisibles() const override { return m_ressources->bMarquesVisibles; }
    void vSetMarquesVisibles(bool bVisibles) override;
    bool vGetSignetsVisibles() const override { return m_ressources->bSignetsVisibles; }
    void vSetSignetsVisibles(bool bVisibles) override;
    uint32_t vGetCouleurMarques() const override { return m_ressources->couleurMarques; }
    void vSetCouleurMarques(uint32_t couleur) override { m_ressources->couleurMarques = couleur; }
    uint32_t vGetCouleurSelection() const override { return m_reglages.selection.couleur; }
    void vSetCouleurSelection(uint32_t couleur) override;
    void vSetDrapeauCurseur(bool bVisible) override;

    // IPagesDocument

    IMoteurMiseEnPage* piGetMoteur() override { return this; }
    void Detache() override;
    // In micrometres. The settings start at 0 by 0.
    CXSize GetTailleVue() const override { return m_reglages.Taille(); }
    // Suspending keeps the queued work. A layout run under way stops after the page in hand, and
    // the flag has no effect while a thread waits in AttendFinTravaux. Passing false wakes the
    // worker.
    void SetSuspendu(bool bSuspendu) override { m_processeur.SetSuspendu(bSuspendu); }
    // A mask of field classes, handled on the worker under the document's write lock. The
    // kChampRenvoiPage bit also updates the headers and footers of pages that show a page number.
    void DemandeMiseAJourChamps(uint32_t classes) override { m_processeur.Planificateur().AjouteDrapeaux(classes); }
    void RafraichitSurimpression(IDocument& histoire, STEtendue etendue) override;

    uint32_t nGetNombrePages() const override;
    std::optional<uint32_t> NumeroDePage(uint32_t indice) const override;
    std::optional<STPageSituee> PageDePosition(uint32_t position) const override;
    std::optional<STPageSituee> PageDeHistoire(IDocument& histoire) const override;
    void CollecteObjetsFlottants(IDocument& histoire, CCollecteurObjetsSuperposes& collecteur) const override;
    std::optional<CXPoint> DecalageAffiche(IDocument& histoire, uint32_t position) const override;

    std::optional<STEtendue> EtendueAuPoint(CSuiviSelection& selection, uint32_t position,
                                            EModeSelection mode) const override;
    std::optional<uint32_t> nPositionUnite(IDocument& histoire, STDepartCurseur depart, EUniteCurseur unite,
                                           bool bInclusif) const override;
    std::optional<uint32_t> nPositionLigne(CSuiviSelection& selection, STDepartCurseur depart, int32_t lignes,
                                           bool bEtend) const override;

private:
    class CLecturePages;

    void OnHistoireActive();
    void OnSuppression();
    CBoitePage* pclGetPage(int32_t indice) const;

    // Apart from the processor's own CDocument reference, which cannot be cleared: the worker has
    // to be stopped before the document goes.
    std::atomic<CDocument*> m_pDocument;
    const Ref<CCentreNotificationDocument> m_centre;
    const Ref<CRessourcesBoites> m_ressources;
    // The processor holds a const reference to this and reads it anew for each layout run, so a
    // new value must be stored before the work that needs it is queued.
    STReglagesVue m_reglages;
    CListePages m_pages;
    // Must stay below m_ressources, m_reglages and m_pages: it is built from them and keeps
    // references to the last two. Members are destroyed in reverse order, so its destructor stops
    // the worker while the page list and settings still exist.
    CProcesseurMiseEnPage m_processeur;
    // Last, so destroyed first, while the processor and the pages are still there.
    std::vector<CAbonnement> m_abonnements;
};

}  // namespace zo
