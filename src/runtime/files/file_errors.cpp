// runtime/files/file_errors.cpp: filling an error from a failed file operation.
#include "runtime/files/file_errors.h"

#include "platform/last_error.h"
#include "runtime/errors/error.h"

namespace zo {

void SignaleErreurFichier(CXError& erreur, uint32_t erreurSysteme, std::optional<EMessage> message,
                          std::u16string_view fichier, uint64_t debut, uint64_t longueur) {
    erreur.Reinitialise();
    erreur.SetNiveau(ENiveauErreur::Erreur);
    erreur.SetContexteModule();
    erreur.SetErreurSysteme(erreurSysteme);
    if (message) erreur.PrefixeMessageRessource(*message, fichier, debut, longueur);
    erreur.SetParametre(kParametreNomFichier, CChaineW(fichier));
    SetDerniereErreur(erreurSysteme);
}

void TraceHandleFichier(CXError& erreur, const CFichierSysteme& fichier) {
    erreur.AjouteTrace(u"##(IXStream)-Handle=<%p>##", reinterpret_cast<const void*>(fichier.nGetHandle()));
}

void SignaleErreurEcriture(CXError& erreur, std::u16string_view nom, const CFichierSysteme& fichier, EAcces acces) {
    SignaleErreurFichier(erreur, nDerniereErreur(), EMessage::FichierNonEcrit, nom);
    TraceHandleFichier(erreur, fichier);
    erreur.AjouteTrace(u"##(IXStream)-Access=<%x>##", acces);
}

}  // namespace zo
