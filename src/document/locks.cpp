// document/locks.cpp: which locks a story's guards take.
#include "document/locks.h"

#include <array>
#include <exception>
#include <type_traits>

#include "document/document.h"
#include "document/notifications.h"
#include "module/thread_flags.h"

namespace zo {
namespace {

/// A document that the calling thread writes to through guards, and the centre that waits to tell the history's state,
/// which the document keeps while its guards last.
struct STEcritureEnCours {
    const CVerrouLectureEcriture* verrou = nullptr;
    uint32_t nGardes = 0;
    CCentreNotificationDocument* etatEnAttente = nullptr;
};
// Nothing to destroy as a thread ends, which would hold the library loaded until then.
static_assert(std::is_trivially_destructible_v<STEcritureEnCours>);

/// A thread writes to few documents at once; beyond these, what it tells is told at once, as it is without a guard.
thread_local std::array<STEcritureEnCours, 8> tEcritures;

STEcritureEnCours* pEcritureDe(const CVerrouLectureEcriture* verrou) {
    for (STEcritureEnCours& ecriture : tEcritures)
        if (ecriture.verrou == verrou) return &ecriture;
    return nullptr;
}

}  // namespace

CPorteeEcriture::CPorteeEcriture(const CVerrouLectureEcriture* verrou) : m_pVerrou(nullptr) {
    if (!verrou) return;
    STEcritureEnCours* ecriture = pEcritureDe(verrou);
    if (!ecriture) ecriture = pEcritureDe(nullptr);
    if (!ecriture) return;
    ecriture->verrou = verrou;
    ++ecriture->nGardes;
    m_pVerrou = verrou;
}

CPorteeEcriture::~CPorteeEcriture() {
    if (!m_pVerrou) return;
    STEcritureEnCours& ecriture = *pEcritureDe(m_pVerrou);
    if (--ecriture.nGardes > 0) return;
    // Held while its listeners run, which may let the document go.
    const Ref<CCentreNotificationDocument> centre(ecriture.etatEnAttente);
    ecriture = {};
    if (!centre) return;
    // The change that it tells of is made, and stays: a listener that fails to hear of it cannot take it back, nor
    // keep those after it from hearing.
    (void)centre->etatAnnulation.DiffuseATous();
}

void DiffuseEtatAnnulation(const CVerrouLectureEcriture* verrou, CCentreNotificationDocument& centre) {
    if (STEcritureEnCours* ecriture = verrou ? pEcritureDe(verrou) : nullptr) {
        ecriture->etatEnAttente = &centre;
        return;
    }
    // Each is told of the change, which is made, whatever one before it throws; the first failure is the caller's.
    if (const std::exception_ptr echec = centre.etatAnnulation.DiffuseATous()) std::rethrow_exception(echec);
}

STVerrousHistoire::STVerrousHistoire(IDocument* histoire) {
    if (!histoire) return;
    if (CDocument* proprietaire = histoire->pclGetDocument()) document = proprietaire->pclGetVerrou();
    if (CVerrouLectureEcriture* verrou = histoire->pclGetVerrou(); verrou != document) propre = verrou;
}

bool CVerrouLectureDocument::bEcritureDemandeeParAutreThread() const {
    const auto bDemande = [](const CVerrouLectureEcriture* verrou) {
        return verrou && verrou->bEcritureDemandeeParAutreThread();
    };
    return bDemande(m_verrous.document) || bDemande(m_verrous.propre);
}

CDocumentRetenu::CDocumentRetenu(IDocument* histoire) {
    if (!histoire || CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage) ||
        CDrapeauxThread::bEstActif(EDrapeauThread::FilDuDocument))
        return;
    // One that has begun to end, which its own end writes to, is not held again.
    if (CDocument* document = histoire->pclGetDocument(); document && document->bAjouteSiVivant())
        m_pDocument = document;
}

CDocumentRetenu::~CDocumentRetenu() {
    if (m_pDocument) Ref<CDocument>::Adopte(m_pDocument);
}

CVerrouEcritureDocument::CVerrouEcritureDocument(IDocument* histoire)
    : m_retenu(histoire),
      m_verrous(histoire),
      m_bPartage(m_verrous.propre && CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) {}

}  // namespace zo
