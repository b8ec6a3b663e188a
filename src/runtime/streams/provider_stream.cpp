// runtime/streams/provider_stream.cpp: opening a delivered file, and refusing to write it.
#include "runtime/streams/provider_stream.h"

#include <new>

#include "platform/last_error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/files/file_errors.h"

namespace zo {

bool CFluxLectureFournisseur::bAccepte(EAcces acces, std::u16string_view nom) {
    return !bPermetEcriture(acces) || bRefuse(EMessage::AccesEcritureRefuse, nom);
}

bool CFluxLectureFournisseur::bRefuseEcriture() {
    return bRefuse(EMessage::FluxEnLectureSeule, sGetNomAffiche());
}

// Describing the refusal takes memory; when it runs out, the error tells that instead.
bool CFluxLectureFournisseur::bRefuse(EMessage message, std::u16string_view nom) noexcept {
    try {
        SignaleErreurFichier(GetErreur(), 0, message, nom);
    } catch (const std::bad_alloc&) {
        SignaleExceptionCourante(&GetErreur());
    }
    return false;
}

bool CFluxLectureFournisseur::bOuvre(std::u16string_view nom, EAcces acces, EPartage, EDisposition disposition,
                                     uint32_t, bool* pbCree) {
    if (pbCree) *pbCree = false;
    if (!bAccepte(acces, nom) || !m_fichier->vbOuvre(GetErreur(), nom, EAcces::Lecture, EPartage::LectureEcriture,
                                                     EDisposition::OuvreExistant, kAccesAleatoire)) {
        return false;
    }
    if (disposition == EDisposition::OuvreToujours) SetDerniereErreur(kErreurExisteDeja);
    return true;
}

bool CFluxLectureFournisseur::bRouvre(EAcces acces, EPartage partage, EDisposition disposition, uint32_t drapeaux) {
    return bAccepte(acces, sGetChemin()) && CXStreamBase::bRouvre(acces, partage, disposition, drapeaux);
}

}  // namespace zo
