// officecrypt/encrypted_package.cpp: ties the compound file, its data spaces and its encryption information together.
#include "officecrypt/encrypted_package.h"

#include "officecrypt/data_spaces.h"

namespace zo {
namespace {

// Opens a compound file as a decrypted package, or writes one. Opening chooses its route by the
// entries present: a version stream leads through the data spaces, and the encryption information
// without it leads straight to the package's stream. Both routes share one context and end in the
// decryption that the loaded information provides.
EResultatPaquet nOuvreParEspaces(CContextePaquetChiffre& contexte, std::u16string_view motDePasse, CXBuffer& clair,
                                 CXError& erreur) {
    CLecteurChaineLP version(contexte.fichier.pclOuvreFlux(CVersionEspaces::kChemin));
    // The caller has already found an entry at this path, so a failure means that it does not open
    // as a stream. The answer is NonChiffre, but with an error set.
    if (!version.bOk()) {
        erreur.SetErreur(EErreur::VersionChiffrementIllisible);
        return EResultatPaquet::NonChiffre;
    }
    CCarteEspaces carte;
    if (!CVersionEspaces::bLit(version, erreur) || !carte.bLit(contexte, erreur)) return EResultatPaquet::Illisible;
    return carte.nDechiffre(motDePasse, clair, erreur);
}

/// Some producers leave the data spaces out.
EResultatPaquet nOuvreSansEspaces(CContextePaquetChiffre& contexte, std::u16string_view motDePasse, CXBuffer& clair,
                                  CXError& erreur) {
    const auto porteur = pclLitInfoChiffrement(contexte, erreur);
    if (!porteur) return EResultatPaquet::Illisible;
    const auto paquet = contexte.fichier.pclOuvreFlux(kFluxPaquetChiffre);
    if (!bExigeBienForme(paquet != nullptr, erreur)) return EResultatPaquet::Illisible;
    return porteur->info->nDechiffrePaquet(*paquet, motDePasse, clair, erreur);
}

}  // namespace

EResultatPaquet OuvrePaquetChiffre(IXStream& source, std::u16string_view motDePasse, CXBuffer& clair,
                                   IGestionnaireXML* xml, CXError& erreur) {
    CFichierComposite fichier;
    if (!fichier.bCharge(source)) {
        erreur.SetErreur(EErreur::FichierCompositeInvalide, source.sGetNomAffiche());
        return EResultatPaquet::NonChiffre;
    }
    CContextePaquetChiffre contexte{fichier, xml};
    // The version stream is tested first, so a file that has both entries goes through its data
    // spaces, and a failure there does not fall back to the other route.
    if (fichier.pclChercheEntree(CVersionEspaces::kChemin))
        return nOuvreParEspaces(contexte, motDePasse, clair, erreur);
    if (fichier.pclChercheEntree(kFluxInfoChiffrement)) return nOuvreSansEspaces(contexte, motDePasse, clair, erreur);
    // A compound file without either entry is an ordinary one, so no error is set.
    return EResultatPaquet::NonChiffre;
}

bool EcritPaquetChiffre(IXStream& clair, std::u16string_view motDePasse, IXStream& cible, IGestionnaireXML* xml,
                        CXError& erreur) {
    CFichierComposite fichier;
    fichier.InitNouveau(cible);
    CContextePaquetChiffre contexte{fichier, xml};
    CCarteEspaces carte;
    // The order matters: the map can be written only once encryption has made the package and
    // filled the descriptor.
    return CVersionEspaces::bEcrit(contexte, erreur) && carte.bChiffre(clair, motDePasse, erreur) &&
           carte.bEcrit(contexte, erreur) && fichier.bEcrit(erreur);
}

}  // namespace zo
