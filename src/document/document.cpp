// document/document.cpp: the life of a document, its services and its listeners.
#include "document/document.h"

#include "module/thread_flags.h"
#include "runtime/first_failure.h"

namespace zo {
namespace {

class CJetonAbonnement final : public CObjetRefCompte<> {
public:
    explicit CJetonAbonnement(CAbonnement abonnement) : m_abonnement(std::move(abonnement)) {}

private:
    CAbonnement m_abonnement;
};

template <class Ecouteur, class... Evenement>
JetonAbonnement Abonne(CListeRappels<Evenement...>& liste, Ecouteur* ecouteur) {
    if (!ecouteur) return nullptr;
    return Cree<CJetonAbonnement>(
        liste.Abonne([ecouteur = Ref(ecouteur)](Evenement... evenement) { ecouteur->vNotifie(evenement...); }));
}

}  // namespace

CDocument::CDocument()
    : CAvecInterfaces(Cree<CCentreNotificationDocument>()),
      m_surModifications(
          Centre().modifications.Abonne([this](const CTableauModifications& liste) { SuitModifications(liste); })) {
    m_paquet->SetVerrousDocument(m_verrous);
}

CDocument::~CDocument() {
    {
        // A load through the package that the host holds, on another thread, is either over or finds the package
        // free; so is a read there once it has the lock.
        const CVerrouEcriture contenu(m_verrous->contenu);
        if (m_pages) m_pages->Detache();
        m_histoires.ArreteCorrection();
        // No caller is left to hand a failure to, and the workers must stop all the same: a listener that throws,
        // or memory short for the empty content, lets the document go.
        LacheContenu([this] { m_paquet->Reinitialise(); }, true);
        const CVerrouEcritureDocument verrou(this);
        m_paquet->SetVerrousDocument(nullptr);
    }
    Termine();
}

void CDocument::Reinitialise() {
    const CVerrouEcriture contenu(m_verrous->contenu);
    if (const std::exception_ptr echec = LacheContenu([this] { m_paquet->Reinitialise(); }))
        std::rethrow_exception(echec);
}

bool CDocument::bRemplaceContenu(const CPaquetDocx& paquet, const std::function<void()>& remplace) {
    // Only a load takes another package, and it waits for this to end.
    const CVerrouEcriture contenu(m_verrous->contenu);
    {
        const CVerrouLectureDocument verrou(this);
        if (m_paquet.get() != &paquet) return false;
    }
    CPremiereErreur echec;
    echec.Garde(LacheContenu(remplace));
    echec.Tente([this] { MetAJour(); });
    echec.Relance();
    return true;
}

std::exception_ptr CDocument::LacheContenu(const std::function<void()>& remplace, bool bFin) {
    CPremiereErreur echec;
    const auto diffuseATous = [&](const CListeRappels<>& liste) { echec.Garde(liste.DiffuseATous()); };
    // Of a document that ends, every listener of an event is told, whatever one before it throws. Of one that is
    // reset, a listener of the announcement may still stop it, as nothing has gone yet.
    if (bAContenu()) {
        if (bFin) {
            diffuseATous(Centre().abandon);
        } else {
            Centre().abandon.Diffuse();
        }
    }
    {
        // Readers of the active story hold only the read lock.
        const CVerrouEcritureDocument verrou(this);
        m_active.Reinitialise();
    }
    // From here the content goes: each listener lets go of it, whatever one before it throws, or one left unaware
    // would keep what is gone while those told have stopped.
    diffuseATous(Centre().suppression);
    m_histoires.Vide();
    {
        const CVerrouEcritureDocument verrou(this);
        m_annulation.Vide(false);
        // The password was that of the former content's file.
        m_sMotDePasse = {};
        // What the replacement left is the content from here, whole or empty: a failure of its own, as of the host's
        // load in place, which empties the package first, leaves it to be refreshed and told of all the same.
        echec.Tente(remplace);
        // Another thread may have entered a story of the content that goes since the first reset, which left the lock.
        m_active.Reinitialise();
        Centre().PerimeCaches();
    }
    // The content is replaced: whatever a listener throws from here on, or running out of memory for the repaint,
    // leaves the caller to refresh it all the same. Each is told, and the first failure is the caller's to throw.
    diffuseATous(Centre().invocation);
    echec.Tente([this] { Centre().DemandeRedessin(); });
    return echec.Prend();
}

void CDocument::SuitModifications(const CTableauModifications& liste) {
    // The layout only rewrites the results of fields, and may not have the document to itself.
    if (CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) return;
    m_active.QuitteSiDisparue();
    // The listeners that follow may still question the holders that the entries name.
    if (std::ranges::all_of(liste, [this](const STModification& entree) { return piHistoireDe(entree) == this; }))
        m_histoires.OublieDisparues();
}

IDocument* CDocument::piGetPorteurDe(const CRacineHistoire& racine) {
    const IConteneurHistoire* histoire = racine.pclGetHistoire();
    return histoire ? piGetPorteurDe(histoire->Blocs()) : nullptr;
}

IPagesDocument* CDocument::piAssurePages() {
    if (IPagesDocument* pages = m_piPages) return pages;
    const auto cree = ServicesDocument().creeMoteurMiseEnPage;
    if (!cree) return nullptr;
    const CVerrouLectureDocument verrou(this);
    const std::lock_guard garde(m_sectionPages);
    if (!m_pages) m_pages = cree(*this);
    return m_piPages = m_pages.get();
}

IMoteurMiseEnPage* CDocument::pclGetMoteurMiseEnPage() {
    IPagesDocument* pages = piAssurePages();
    return pages ? pages->piGetMoteur() : nullptr;
}

void CDocument::DemandeMiseAJourChamps(uint32_t classes) {
    if (IPagesDocument* pages = piGetPages()) pages->DemandeMiseAJourChamps(classes);
}

bool CDocument::bGetPageDePosition(uint32_t position, STPageDocument& page) {
    const IPagesDocument* pages = piGetPages();
    const std::optional<STPageSituee> situee = pages ? pages->PageDePosition(position) : std::nullopt;
    if (situee) {
        const std::optional<uint32_t> numero = pages->NumeroDePage(static_cast<uint32_t>(situee->indice));
        page = {situee->indice, numero ? int64_t{*numero} : -1};
    }
    return situee.has_value();
}

void CDocument::LotModifications(ELot lot) {
    IPagesDocument* pages = piGetPages();
    if (lot == ELot::Debut) {
        Centre().DebutLot();
        ++m_nLotsHote;
        if (pages) pages->SetSuspendu(true);
        return;
    }
    // The layout takes work again when the host's last batch ends, although a render job may still hold a batch of its
    // own, and before the repaints that were held back are delivered, which may fail.
    uint32_t ouverts = m_nLotsHote;
    while (ouverts > 0 && !m_nLotsHote.compare_exchange_weak(ouverts, ouverts - 1)) {
    }
    if (ouverts <= 1 && pages) pages->SetSuspendu(false);
    if (ouverts > 0) Centre().bFinLot();
}

void CDocument::SetEtatModification(uint32_t etat) {
    // The steps keep the state that each leads to: left as they were, an undo would lead to the state of the former
    // file and read as unchanged, and a word typed on would join the step that the save ended.
    if (etat == 0) return m_annulation.MarqueEnregistre();
    m_annulation.SetEtat(etat);
}

Ref<IPlageDocument> CDocument::pclCreePlage(uint32_t debut, uint32_t longueur) {
    return pclCreePlageDocument(this, debut, longueur);
}

void CDocument::ActiveCorrection(bool bActive) {
    if (bActive) {
        m_histoires.DemarreCorrection();
    } else if (m_histoires.ArreteCorrection()) {
        if (IPagesDocument* pages = piAssurePages()) pages->vRafraichitToutSurimpression();
    }
}

std::optional<STMotDocument> CDocument::nMotA(uint32_t position) {
    const Ref<ICorrecteurDocument> correcteur = m_histoires.piCorrecteurDuCorps();
    return correcteur ? correcteur->nMotA(position) : std::nullopt;
}

JetonAbonnement CDocument::AjouteEcouteur(IEcouteurDocument<const STZoneRedessin*>* ecouteur) {
    return Abonne(Centre().redessin, ecouteur);
}

JetonAbonnement CDocument::AjouteEcouteurInvocation(IEcouteurDocument<>* ecouteur) {
    return Abonne(Centre().invocation, ecouteur);
}

JetonAbonnement CDocument::AjouteEcouteurPremiereListe(IEcouteurDocument<ISuiviSelection&>* ecouteur) {
    return Abonne(Centre().selection, ecouteur);
}

JetonAbonnement CDocument::AjouteEcouteurAnnulation(IEcouteurDocument<>* ecouteur) {
    return Abonne(Centre().etatAnnulation, ecouteur);
}

JetonAbonnement CDocument::AjouteEcouteurListe7(IEcouteurDocument<>* ecouteur) {
    return Abonne(Centre().styles, ecouteur);
}

JetonAbonnement CDocument::AjouteEcouteurHistoireActive(IEcouteurDocument<const STEvenementHistoireActive&>* ecouteur) {
    return Abonne(Centre().histoireActive, ecouteur);
}

JetonAbonnement CDocument::AjouteEcouteurAbandon(IEcouteurDocument<>* ecouteur) {
    return Abonne(Centre().abandon, ecouteur);
}

JetonAbonnement CDocument::AjouteEcouteurRafraichissement(IEcouteurDocument<>* ecouteur) {
    return Abonne(Centre().rafraichissement, ecouteur);
}

}  // namespace zo
