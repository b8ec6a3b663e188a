// document/spelling/spell_checker.cpp: the pending ranges, and the worker that checks their words.
#include "document/spelling/spell_checker.h"

#include <algorithm>
#include <new>
#include <optional>

#include "abi/host_vm_component.h"
#include "document/document.h"
#include "document/spelling/word_visitor.h"
#include "module/components.h"
#include "module/thread_flags.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

/// A checker that the host found no memory to start is a shortage, and no document without spelling for good.
Ref<ICorrecteurOrtho> piDemandeCorrecteur() {
    const Ref<IComposantVM> vm = piComposant<IComposantVM>();
    if (!vm) return nullptr;
    IComposantHote* composant =
        piDemandeComposantContexte(vm->vpGetContexte(), ICorrecteurOrtho::kIdentite, nullptr).pCede();
    return Ref<ICorrecteurOrtho>::Adopte(static_cast<ICorrecteurOrtho*>(composant));
}

bool bChangeLesMots(const STModification& modification) {
    using enum ENatureModification;
    const ENatureModification nature = modification.nature;
    return modification.delta != 0 || nature == Remplacement || nature == SansMiseEnPage1 || nature == Insertion;
}

/// The text that an edit left, and a character on each side: the words there may have been joined or cut.
STIntervalle PlageAReverifier(const STModification& modification) {
    if (modification.debut == kPositionInconnue) return kToutLeDocument;
    const uint32_t debut = modification.debut - std::min(modification.debut, 1u);
    if (modification.longueur == kLongueurJusquALaFin) return {debut, kLongueurJusquALaFin};
    const int64_t restant = std::max<int64_t>(int64_t{modification.longueur} + modification.delta, 0);
    return STIntervalle::Entre(debut, modification.debut + restant + 1);
}

/// One pass of the worker, which gives way as soon as it is asked to.
class CVisiteurVerification final : public CVisiteurOrthographe {
public:
    CVisiteurVerification(STEtendue etendue, ICorrecteurOrtho& composant, std::function<bool()> bDoitCeder,
                          std::function<void(STEtendue)> surFaute)
        : CVisiteurOrthographe(etendue, &composant),
          m_nDebut(etendue.debut),
          m_nFin(etendue.fin),
          m_composant(composant),
          m_bDoitCeder(std::move(bDoitCeder)),
          m_surFaute(std::move(surFaute)) {}

    /// Where the words that are left begin; `kSansPosition` when the pass is complete.
    uint32_t nGetArret() const { return m_nArret; }

private:
    /// A paragraph without words gives way as well: a story of figures alone would keep an edit waiting to its end.
    bool bRecoitMots(std::vector<STMotLu> mots) override {
        if (mots.empty()) return nGetPosition() >= m_nFin || !bCede(nGetPosition());
        return std::ranges::all_of(mots, [this](const STMotLu& mot) { return bVerifie(mot); });
    }
    /// And so does a paragraph of many texts without words, before each of them.
    bool bAvantTexte() override { return !bCede(nGetPosition()); }

    bool bVerifie(const STMotLu& mot) {
        if (bCede(mot.etendue.debut)) return false;
        if (size_t prefixe = 0; bPrefixeURL(mot.texte, prefixe)) return true;
        // The component answers none only when memory runs out: the pass stops as it would for any shortage, and the
        // word is neither right nor wrong.
        const std::optional<bool> bCorrect = m_composant.bVerifieMot(mot.langue, mot.texte);
        if (!bCorrect) throw std::bad_alloc();
        if (!*bCorrect) m_surFaute(mot.etendue);
        return true;
    }

    /// Whether the pass stops, to go on from `reprise` later. A walk begins at the block that holds the start, so a
    /// table is walked from its first row: a pass that stops before its start goes on from there, not from before,
    /// which it would check again.
    bool bCede(uint32_t reprise) {
        if (!m_bDoitCeder()) return false;
        m_nArret = std::max(reprise, m_nDebut);
        return true;
    }

    const uint32_t m_nDebut;
    const uint32_t m_nFin;
    ICorrecteurOrtho& m_composant;
    const std::function<bool()> m_bDoitCeder;
    const std::function<void(STEtendue)> m_surFaute;
    uint32_t m_nArret = kSansPosition;
};

class CVisiteurMotA final : public CVisiteurOrthographe {
public:
    CVisiteurMotA(uint32_t position, ICorrecteurOrtho* composant)
        : CVisiteurOrthographe({position, position}, composant) {}

    std::optional<STMotDocument> trouve;

private:
    bool bRecoitMots(std::vector<STMotLu> mots) override {
        if (mots.empty()) return true;
        const STMotLu& mot = mots.front();
        trouve = {CXString(mot.texte), mot.etendue.debut, mot.etendue.fin - 1, mot.langue};
        return false;
    }
};

}  // namespace

CCorrecteurDocument::CCorrecteurDocument(IDocument& histoire)
    : m_piHistoire(&histoire), m_composant(piDemandeCorrecteur()) {
    // A checker that is never made lets go of all that it registered, under the write lock as `Detache` does: an edit
    // on another thread may be telling it of its changes while its members go. The worker comes last, and nothing
    // after it throws, so that none is left waiting for the lock that the caller may hold.
    bool bEcoute = false;
    try {
        CCentreNotificationDocument& centre = *histoire.pclGetCentreNotification();
        m_abonnements.push_back(centre.rafraichissement.Abonne([this] { Redemarre(); }));
        m_abonnements.push_back(centre.suppression.Abonne([this] { ArreteThread(); }));
        m_abonnements.push_back(centre.modifications.Abonne([this](const auto& liste) { OnModifications(liste); }));
        m_abonnements.push_back(centre.finPorteur.Abonne([this](IDocument& porteur) {
            if (&porteur == m_piHistoire) Detache();
        }));
        if (m_composant && !m_composant->bAjouteEcouteur(*this)) throw std::bad_alloc();
        bEcoute = true;
        DemarreThread();
    } catch (...) {
        // Not registered, before or by the component: there is nothing to take back from it.
        if (!bEcoute) m_composant = nullptr;
        Detache();
        throw;
    }
}

void CCorrecteurDocument::Detache() {
    if (!m_piHistoire) return;
    ArreteThread();
    {
        // An edit on another thread may be telling this checker of its changes. The write lock, unlike a read among
        // many readers, takes no memory: ending the checkers of a document must not fail.
        const CVerrouEcritureDocument verrou(m_piHistoire);
        m_abonnements.clear();
    }
    if (m_composant) m_composant->RetireEcouteur(*this);
    m_composant = nullptr;
    m_piHistoire = nullptr;
}

std::optional<STMotDocument> CCorrecteurDocument::nMotA(uint32_t position) {
    CDocument* document = m_piHistoire ? m_piHistoire->pclGetDocumentPrincipal() : nullptr;
    if (!document) return std::nullopt;
    const CVerrouLectureDocument verrou(document);
    // The layout writes a header's fields while it only reads the document.
    IDocument& histoire = document->HistoireActive();
    const CVerrouLectureDocument verrouHistoire(histoire);
    CVisiteurMotA visiteur(position, m_composant.get());
    visiteur.Execute(histoire.pclGetRacine());
    return visiteur.trouve;
}

void CCorrecteurDocument::AjoutePlage(STIntervalle plage) {
    {
        const std::lock_guard garde(m_section);
        m_aVerifier.PrevoitPlace(2);
        m_aVerifier.Ajoute(plage);
        m_bOccupe = m_bEnService;
    }
    m_travail.Reprend();
}

void CCorrecteurDocument::AttendFin() {
    std::unique_lock garde(m_section);
    m_auRepos.wait(garde, [this] { return !m_bOccupe; });
}

// The edit is made and kept whatever happens here, so memory that runs short leaves the whole story to check again.
void CCorrecteurDocument::OnModifications(const CTableauModifications& liste) {
    try {
        if (m_bDemarrageManque) DemarreThread();
        for (const STModification& modification : liste) {
            if (piHistoireDe(modification) != m_piHistoire) continue;
            {
                const std::lock_guard garde(m_section);
                m_aVerifier.TransfereVers(modification);
            }
            if (bChangeLesMots(modification)) AjoutePlage(PlageAReverifier(modification));
        }
    } catch (const std::bad_alloc&) {
        ReverifieTout();
    }
}

void CCorrecteurDocument::ReverifieTout() noexcept {
    {
        const std::lock_guard garde(m_section);
        m_bToutAVerifier = true;
        m_bOccupe = m_bEnService;
    }
    m_travail.Reprend();
}

void CCorrecteurDocument::DemarreThread() {
    if (!m_composant) return;
    m_bDemarrageManque = true;
    if (m_travail.nDemarre([this](CThreadTravail&) { ExecuteThread(); }) == EDemarrage::Echec) return;
    m_bDemarrageManque = false;
    // Takes no memory: a worker that runs is never left behind by a failure of the one who started it.
    ReverifieTout();
}

// The story was loaded or replaced whole, and stands whatever happens here: a worker that could not be started is
// started by the next edit, and the whole story is checked.
void CCorrecteurDocument::Redemarre() noexcept {
    ArreteThread();
    try {
        DemarreThread();
    } catch (const std::exception&) {
        ReverifieTout();
    }
}

void CCorrecteurDocument::ArreteThread() {
    m_bDemarrageManque = false;
    m_travail.Arrete();
    m_fautes.Vide();
    const std::lock_guard garde(m_section);
    m_bOccupe = false;
    m_auRepos.notify_all();
}

void CCorrecteurDocument::SetEnService(bool bEnService) {
    const std::lock_guard garde(m_section);
    m_bEnService = bEnService;
    if (bEnService) return;
    m_bOccupe = false;
    m_auRepos.notify_all();
}

void CCorrecteurDocument::ExecuteThread() {
    const CDrapeauxThread filDuDocument(EDrapeauThread::FilDuDocument);
    SetEnService(true);
    // However the worker ends, no one is left waiting for it.
    const CEnSortie horsService([this] { SetEnService(false); });
    m_travail.MarqueDemarre();
    while (!m_travail.bArretDemande()) {
        m_travail.DemandePause();
        if (!bVerifiePremierePlage()) m_travail.PointDePause();
    }
}

std::optional<STIntervalle> CCorrecteurDocument::PrendPremierePlage() {
    const std::lock_guard garde(m_section);
    if (std::exchange(m_bToutAVerifier, false)) {
        m_aVerifier.Vide();
        return kToutLeDocument;
    }
    if (m_aVerifier.empty()) {
        m_bOccupe = false;
        m_auRepos.notify_all();
        return std::nullopt;
    }
    const STIntervalle plage = m_aVerifier[0];
    m_aVerifier.SupprimePremier();
    return plage;
}

void CCorrecteurDocument::RemetPlage(STIntervalle plage) {
    const std::lock_guard garde(m_section);
    // The whole story, which may have come from no addition, goes back without room.
    if (plage == kToutLeDocument) {
        m_bToutAVerifier = true;
    } else {
        m_aVerifier.Ajoute(plage);
    }
    m_bOccupe = false;
    m_auRepos.notify_all();
}

bool CCorrecteurDocument::bVerifiePremierePlage() {
    {
        // With nothing to check, the worker does not wait for the lock: a checker that memory runs short for as it is
        // made under the write lock, as switching spelling on makes it, ends its worker while it holds that lock.
        const std::lock_guard garde(m_section);
        if (!m_bToutAVerifier && m_aVerifier.empty()) {
            m_bOccupe = false;
            m_auRepos.notify_all();
            return false;
        }
    }
    // After giving way, the worker waits here: the lock lets no new reader pass a writer.
    std::optional<CVerrouLectureDocument> verrou;
    try {
        verrou.emplace(m_piHistoire);
    } catch (const std::bad_alloc&) {
        // Among more readers than the lock has room for: what is queued waits for the next request, as after a pass
        // that ran short, and the worker lives on.
        const std::lock_guard garde(m_section);
        m_bOccupe = false;
        m_auRepos.notify_all();
        return false;
    }
    const std::optional<STIntervalle> plage = PrendPremierePlage();
    if (!plage) return false;
    try {
        VerifiePlage(*plage, *verrou);
    } catch (...) {
        // The marks stay as they were, and the range waits for the next edit: a worker that tried again at once would
        // spin for as long as memory is short. Whatever else the host's checker throws ends this pass only, as it
        // ends a job of the layout's worker: a worker that ended here would check nothing more until spelling is
        // switched off and on.
        m_fautes.AbandonnePasse();
        RemetPlage(*plage);
        return false;
    }
    return true;
}

void CCorrecteurDocument::VerifiePlage(STIntervalle plage, const CVerrouLectureDocument& verrou) {
    const STEtendue etendue = STEtendue::De(plage.debut, plage.longueur);
    CVisiteurVerification visiteur(
        etendue, *m_composant, [&] { return m_travail.bArretDemande() || verrou.bEcritureDemandeeParAutreThread(); },
        [&](STEtendue mot) { m_fautes.AjouteFaute(*m_piHistoire, mot); });
    m_fautes.CommencePasse(*m_piHistoire, etendue);
    visiteur.Execute(m_piHistoire->pclGetRacine());
    const uint32_t arret = visiteur.nGetArret();
    m_fautes.TerminePasse(arret);
    // Only the rest of the range goes back: beyond it nothing was in doubt, and the edit that made the pass give way
    // queues what it changes itself. Going on to the story's end would check every word after it again.
    if (arret != kSansPosition) AjoutePlage(STIntervalle::Entre(arret, std::max<int64_t>(plage.nFin(), arret + 1)));
}

}  // namespace zo
