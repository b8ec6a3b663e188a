// runtime/streams/provider_stream.cpp: opening a delivered file, and refusing to write it.
#include "runtime/streams/provider_stream.h"

#include "platform/last_error.h"
#include "runtime/files/file_errors.h"

namespace zo {

bool CFluxLectureFournisseur::bAccepte(EAcces acces, std::u16string_view nom) {
    if (!bPermetEcriture(acces)) return true;
    SignaleErreurFichier(GetErreur(), 0, EMessage::AccesEcritureRefuse, nom);
    return false;
}

bool CFluxLectureFournisseur::bRefuseEcriture() {
    SignaleErreurFichier(GetErreur(), 0, EMessage::FluxEnLectureSeule, sGetNomAffiche());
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
