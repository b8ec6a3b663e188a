// document/layout/engine/layout_engine.cpp: passes work on to the worker, and answers questions from the page list.
#include "document/layout/engine/layout_engine.h"

#include "document/document.h"
#include "document/layout/caret/caret_targets.h"
#include "document/layout/caret/laid_lines.h"
#include "document/layout/drawing/draw_command.h"
#include "document/layout/drawing/hit_test.h"
#include "document/layout/drawing/shown_story.h"
#include "document/layout/flow/lengths.h"

namespace zo {
namespace {

// Links the document's notifications, the worker that lays out pages, and the callers that ask
// about them. Notifications and changed settings end as requests to the worker or its scheduler,
// for a new layout or just a redraw. Walks and questions read the shared page list under a lock,
// and those that also reach into the document's elements hold the document's lock through
// `CLecturePages`. `Detache` cuts the engine off from its document: subscriptions go first, then
// the worker stops, the pages are emptied, and the waiting jobs are run.
FRedessin RedessinPar(Ref<CCentreNotificationDocument> centre) {
    return [centre = std::move(centre)](uint32_t page, const CRectF& rectangle) {
        const STZoneRedessin zone{page, rectangle};
        centre->DemandeRedessin(&zone);
    };
}

STPageSituee Situe(const CBoitePage& page, uint32_t position) {
    return {position, static_cast<int32_t>(page.nGetIndice()), page.nGetVariante()};
}

}  // namespace

/// Keeps the boxes, and the elements that they point to, as they are.
class CMoteurMiseEnPage::CLecturePages {
public:
    explicit CLecturePages(const CMoteurMiseEnPage& moteur)
        : m_document(moteur.m_pDocument.load()), m_pages(moteur.m_pages.Verrou()) {}

private:
    // The order of these two members is the order of locking: members are initialised as they are
    // declared, so the document is locked before the pages, and released after them. Swapping them
    // could make two threads wait for each other.
    CVerrouLectureDocument m_document;
    CVerrouLecture m_pages;
};

CMoteurMiseEnPage::CMoteurMiseEnPage(CDocument& document)
    : m_pDocument(&document),
      m_centre(&document.Centre()),
      m_ressources(Cree<CRessourcesBoites>(RedessinPar(m_centre))),
      m_processeur(document, m_pages, m_ressources, m_reglages) {
    // The callbacks hold a bare `this`, so the subscriptions must end before the engine does;
    // `Detache` sees to that.
    m_abonnements.push_back(m_centre->chargement.Abonne([this] { m_processeur.Demarre(); }));
    m_abonnements.push_back(m_centre->suppression.Abonne([this] { OnSuppression(); }));
    m_abonnements.push_back(
        m_centre->modifications.Abonne([this](const auto& liste) { m_processeur.OnModifications(liste); }));
    m_abonnements.push_back(m_centre->histoireActive.Abonne([this](const auto&) { OnHistoireActive(); }));
    // A moved selection changes no layout, so only a redraw is asked for.
    m_abonnements.push_back(
        m_centre->selection.Abonne([this](CSuiviSelection&) { m_processeur.Planificateur().DemandeRedessin(); }));
    // A document that already has its content may have sent its loading notice before this
    // subscription, so the worker is started here.
    if (document.piGetRacineHistoire()) m_processeur.Demarre();
}

CMoteurMiseEnPage::~CMoteurMiseEnPage() {
    Detache();
}

void CMoteurMiseEnPage::Detache() {
    // Cleared first, or a notification could start the worker again after it has been stopped
    // below.
    m_abonnements.clear();
    OnSuppression();
    // A reset keeps the jobs that wait for a position, for the content that comes next; without a document, none
    // comes.
    m_processeur.Planificateur().ExecuteTravauxCles();
    m_pDocument = nullptr;
}

void CMoteurMiseEnPage::OnSuppression() {
    // The worker was given these pages and resources to work with, so it stops before either is
    // emptied.
    m_processeur.Arrete();
    m_pages.VideListePages();
    m_ressources->cache.VideCache();
}

/// Only the page layout can show a header, so the other modes give way to it while one is edited.
void CMoteurMiseEnPage::OnHistoireActive() {
    if (vGetModeVue() != EModeVue::Page) vMetEnPageTout();
    m_processeur.Planificateur().DemandeRedessin();
}

// Work.

void CMoteurMiseEnPage::vMetEnPageToutEtAttend() {
    vMetEnPageTout();
    m_processeur.AttendFinTravaux();
}

void CMoteurMiseEnPage::vAttendFinTravaux() {
    // With no page yet, work is queued first, so that the wait below has a layout to wait for.
    if (nGetNombrePages() == 0) m_processeur.Planificateur().AjoutePlageATraiter();
    m_processeur.AttendFinTravaux();
}

void CMoteurMiseEnPage::vExecuteTravail(uint32_t position, ITache& travail) {
    // A worker that stops for good after this test runs the keyed jobs; the scheduler runs at once one that comes
    // after that.
    if (m_processeur.bEstEnMarche())
        m_processeur.Planificateur().AjouteTravailCle(position, travail);
    else
        travail.vExecute();
}

void CMoteurMiseEnPage::vGetPlageEntrePositions(int32_t premiere, int32_t derniere) {
    const CVerrouLecture verrou(m_pages.Verrou());
    STIntervalle visible;
    // A first page off the list, or a last one before it, leaves the interval as it was made.
    // Finding the page also proves that the list is not empty, so `size() - 1` cannot wrap. With
    // 10 pages, a request for 8 to 14 is cut to 8 to 9.
    if (const CBoitePage* page = pclGetPage(premiere); page && derniere >= premiere) {
        const size_t indice = std::min(static_cast<size_t>(derniere), m_pages.size() - 1);
        visible = STIntervalle::Entre(page->vnGetPosition(), m_pages[indice].Etendue().fin);
    }
    m_processeur.Planificateur().SetPlageVisible(visible);
}

void CMoteurMiseEnPage::RafraichitSurimpression(IDocument& histoire, STEtendue etendue) {
    // Positions in another story say nothing about places in the body, so they cannot pick out
    // pages there, and everything is refreshed.
    if (histoire.nGetGenreHistoire() != EGenreHistoire::Corps) return vRafraichitToutSurimpression();
    // Widened to its pages, it is one piece of work with the other marks there.
    const CVerrouLecture verrou(m_pages.Verrou());
    m_processeur.Planificateur().AjoutePlageAVerifier(
        m_pages.PagesTouchees(STIntervalle::Entre(etendue.debut, etendue.fin)).etendue);
}

// Settings.

void CMoteurMiseEnPage::vSetModeVue(EModeVue mode) {
    // The exchange stores the new mode and answers the old one in a single step, so two threads
    // that set the same mode do not both start a layout.
    if (m_reglages.mode.exchange(mode) != mode) vMetEnPageTout();
}

void CMoteurMiseEnPage::vSetTailleVue(uint32_t largeur, uint32_t hauteur) {
    // Both exchanges are done before the test: written inside the `||`, the second would be
    // skipped whenever the width changed, and the new height lost. The size is kept in every mode,
    // ready for a later change to `AjusteALaVue`.
    const bool bAutreLargeur = m_reglages.largeur.exchange(largeur) != largeur;
    const bool bAutreHauteur = m_reglages.hauteur.exchange(hauteur) != hauteur;
    if ((bAutreLargeur || bAutreHauteur) && vGetModeVue() == EModeVue::AjusteALaVue) vMetEnPageTout();
}

void CMoteurMiseEnPage::vSetMarquesVisibles(bool bVisibles) {
    // The marks need a repaint but no new layout, so the request goes straight to the notification
    // centre.
    if (m_ressources->bMarquesVisibles.exchange(bVisibles) != bVisibles) m_centre->DemandeRedessin();
}

void CMoteurMiseEnPage::vSetSignetsVisibles(bool bVisibles) {
    if (m_ressources->bSignetsVisibles.exchange(bVisibles) != bVisibles) m_centre->DemandeRedessin();
}

void CMoteurMiseEnPage::vSetCouleurSelection(uint32_t couleur) {
    // Sent to the scheduler, unlike the marks above: an overlay carries the colour that it was
    // made with, so painting the old ones again would show the former colour.
    if (m_reglages.selection.couleur.exchange(couleur) != couleur) m_processeur.Planificateur().DemandeRedessin();
}

void CMoteurMiseEnPage::vSetDrapeauCurseur(bool bVisible) {
    // Overlays have to be made again here too, since `DessineSelection` queues no caret while this
    // is off.
    if (m_reglages.selection.bCurseurVisible.exchange(bVisible) != bVisible)
        m_processeur.Planificateur().DemandeRedessin();
}

// Walks.

CBoitePage* CMoteurMiseEnPage::pclGetPage(int32_t indice) const {
    // A negative index becomes a huge unsigned one and fails the same test as one past the end.
    // The caller must hold the lock on the pages for as long as it uses the pointer.
    const auto rang = static_cast<size_t>(indice);
    return rang < m_pages.size() ? m_pages[rang].boite.get() : nullptr;
}

void CMoteurMiseEnPage::EnvoieCommande(ICommandeMiseEnPage& commande, EModeParcours mode) const {
    // Held for the whole walk, so that the count and the order of the pages stay the same from one
    // step to the next.
    const CLecturePages lecture(*this);
    for (size_t rang = 0; rang < m_pages.size(); ++rang) {
        // Backwards through 5 pages, rank 0 gives index 4 and rank 4 gives index 0.
        const size_t indice = bParcoursARebours(mode) ? m_pages.size() - 1 - rang : rang;
        if (bFinDeSequence(m_pages[indice].boite->vnAccepte(commande, mode))) return;
    }
}

void CMoteurMiseEnPage::EnvoiePage(ICommandeMiseEnPage& commande, int32_t page, EModeParcours mode) const {
    const CLecturePages lecture(*this);
    // An index off the list sends the command nowhere, without an error.
    if (CBoitePage* boite = pclGetPage(page)) boite->vnAccepte(commande, mode);
}

void CMoteurMiseEnPage::vDessine(IContexteDessin& contexte, EModeParcours mode) {
    CCommandeDessin commande(contexte);
    EnvoieCommande(commande, mode);
}

void CMoteurMiseEnPage::vDessinePage(IContexteDessin& contexte, int32_t page) {
    CCommandeDessin commande(contexte);
    EnvoiePage(commande, page, EModeParcours::Document);
}

Ref<IResultatTestPosition> CMoteurMiseEnPage::vCreeTravailTestPosition(int32_t page, CPointF point, uint32_t drapeaux) {
    const CLecturePages lecture(*this);
    // For an index off the list, the test is given a null page.
    return piTestePosition(pclGetPage(page), point, drapeaux);
}

// Questions.

uint32_t CMoteurMiseEnPage::nGetNombrePages() const {
    // The count holds only while the lock does: a layout may change it as soon as this returns, so
    // callers must still expect an index to be refused.
    const CVerrouLecture verrou(m_pages.Verrou());
    return static_cast<uint32_t>(m_pages.size());
}

std::optional<uint32_t> CMoteurMiseEnPage::NumeroDePage(uint32_t indice) const {
    const CVerrouLecture verrou(m_pages.Verrou());
    if (indice >= m_pages.size()) return std::nullopt;
    return m_pages[indice].boite->numero;
}

std::optional<STPageSituee> CMoteurMiseEnPage::PageDePosition(uint32_t position) const {
    const CVerrouLecture verrou(m_pages.Verrou());
    // The index found below is used without a check, so an empty list has to leave here.
    if (m_pages.empty()) return std::nullopt;
    return Situe(*m_pages[m_pages.nGetPageDePosition(position)].boite, position);
}

std::optional<STPageSituee> CMoteurMiseEnPage::PageDeHistoire(IDocument& histoire) const {
    const CLecturePages lecture(*this);
    const std::optional<size_t> indice = PremierePageDe(m_pages, histoire);
    if (!indice) return std::nullopt;
    CBoitePage& page = *m_pages[*indice].boite;
    // Dereferenced without a test because `PremierePageDe` has just found the story on this page,
    // and the lock has been held since.
    const CBoiteConteneur& conteneur = *pclConteneurDe(page, histoire);
    // The position of a drawing in the body is one of the body's and can be answered. That of a
    // drawing in a header or footer counts in another story, so the start of the page stands in
    // for it, as it does for a drawing without a position.
    const bool bObjetDuCorps = conteneur.bEstObjetDessin() && !histoire.piGetPorteurPrincipal()->bEstEntetePied();
    const uint32_t place = bObjetDuCorps ? conteneur.vnGetPosition() : kSansPosition;
    return Situe(page, place == kSansPosition ? page.vnGetPosition() : place);
}

void CMoteurMiseEnPage::CollecteObjetsFlottants(IDocument& histoire, CCollecteurObjetsSuperposes& collecteur) const {
    const CLecturePages lecture(*this);
    for (const CEntreePage& page : m_pages) {
        CBoiteConteneur* conteneur = pclConteneurDe(*page.boite, histoire);
        // A page that does not show the story is skipped; only a collector that has found its
        // target ends the loop.
        if (conteneur && !bCollecteObjetsSuperposes(*conteneur, collecteur)) return;
    }
}

std::optional<CXPoint> CMoteurMiseEnPage::DecalageAffiche(IDocument& histoire, uint32_t position) const {
    const CLecturePages lecture(*this);
    for (const CEntreePage& page : m_pages) {
        CBoiteConteneur* conteneur = pclConteneurDe(*page.boite, histoire);
        // The first page with a drawing at the position decides, and its offsets are converted
        // from pixels for the answer.
        if (const std::optional<CPointF> decalage = conteneur ? DecalageAfficheDe(*conteneur, position) : std::nullopt)
            return CXPoint{nEnMicrons(decalage->x), nEnMicrons(decalage->y)};
    }
    return std::nullopt;
}

std::optional<STEtendue> CMoteurMiseEnPage::EtendueAuPoint(CSuiviSelection& selection, uint32_t position,
                                                           EModeSelection mode) const {
    const CLecturePages lecture(*this);
    IDocument& histoire = *selection.piGetHistoire();
    // Only the search for a word needs the laid-out pages; a paragraph is found from the story
    // alone.
    return mode == EModeSelection::Mot ? EtendueDuMot(m_pages, histoire, position)
                                       : EtendueDuParagraphe(histoire, position);
}

std::optional<uint32_t> CMoteurMiseEnPage::nPositionUnite(IDocument& histoire, STDepartCurseur depart,
                                                          EUniteCurseur unite, bool bInclusif) const {
    const CLecturePages lecture(*this);
    // The `zo::` is needed: inside the class, the bare name finds this method and hides the free
    // function.
    return zo::nPositionUnite(m_pages, histoire, depart, unite, bInclusif);
}

std::optional<uint32_t> CMoteurMiseEnPage::nPositionLigne(CSuiviSelection& selection, STDepartCurseur depart,
                                                          int32_t lignes, bool bEtend) const {
    const CLecturePages lecture(*this);
    // Qualified for the same reason as in `nPositionUnite`; the lock lasts until the free function
    // has its answer.
    return zo::nPositionLigne(m_pages, selection, depart, lignes, bEtend);
}

}  // namespace zo
