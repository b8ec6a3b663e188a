// document/locks.cpp: which locks a story's guards take.
#include "document/locks.h"

#include "document/document.h"
#include "module/thread_flags.h"

namespace zo {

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

CVerrouEcritureDocument::CVerrouEcritureDocument(IDocument* histoire)
    : m_verrous(histoire), m_bPartage(m_verrous.propre && CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) {}

}  // namespace zo
