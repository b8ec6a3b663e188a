// ooxml/package/package_files.cpp: opens a package from a file, a stream or bytes, and saves it to the same.
#include <new>

#include "abi/host_files.h"
#include "abi/host_xml.h"
#include "module/components.h"
#include "officecrypt/encrypted_package.h"
#include "ooxml/package/archive.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/wordml/definition_parts.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/streams/file_stream.h"
#include "runtime/streams/provider_stream.h"
#include "runtime/streams/stream_adaptor.h"

namespace zo {
namespace {

constexpr std::u16string_view kNomComposante = u"ZO270DIR";
constexpr std::u16string_view kNomTampon = u"Buffer";
constexpr std::u16string_view kNomDechiffre = u"DecryptedData";
constexpr std::u16string_view kNomAChiffrer = u"UncryptedData";

bool bOuvreExistant(IXStream& flux, std::u16string_view chemin, EAcces acces) {
    return flux.bOuvre(chemin, acces, EPartage::LectureEcriture, EDisposition::OuvreExistant);
}

/// A file that cannot be opened for writing is opened for reading.
Ref<IXStream> piOuvreFichier(std::u16string_view chemin, bool bEcriture, CXError& erreur) {
    const auto flux = Cree<CXStreamFichier>();
    if (bOuvreExistant(*flux, chemin, bEcriture ? EAcces::LectureEcriture : EAcces::Lecture)) return flux;
    const CXError premierEchec = flux->GetErreur();
    if (bEcriture && bOuvreExistant(*flux, chemin, EAcces::Lecture)) return flux;
    erreur.Copie(premierEchec);
    return nullptr;
}

/// The settings of a new document would state the compatibility mode that the file left unsaid, and with it change
/// how other programs lay the document out: a document that has none gets them empty.
void AssureReglagesVides(CPaquetDocx& paquet) {
    if (!paquet.bADocument() || paquet.bPlacePrise(ETypeElement::PartieSettings)) return;
    const Ref<CPartieOOXML> reglages = pclGenreParType(ETypeElement::PartieSettings)->cree();
    paquet.RattachePartie(*reglages);
    DeclareEspacesNomsUsuels(*reglages);
}

/// A package that cannot be read or written is no fault of the program's: the caller may go on.
bool bEchoue(CXError& erreur) {
    if (erreur.bEnErreur()) erreur.SetNiveau(ENiveauErreur::Avertissement);
    return false;
}

/// The host's archive and the compound file know only that a stream in memory refused their bytes; the stream knows
/// why, and memory that ran out is reported as a shortage, not as a part or a file that could not be written.
bool bEchecDuFlux(const CFluxAdaptateur& flux, CXError& erreur) {
    if (flux.GetErreur().eGetCode() == EErreur::MemoireInsuffisante) erreur.SetErreur(EErreur::MemoireInsuffisante);
    if (!erreur.bEnErreur()) erreur.SetErreur(EErreur::PartieNonEcrite, flux.sGetNomAffiche());
    return false;
}

/// The date and the revision that a save gives, taken back unless the save goes through.
class CRevisionEnCours {
public:
    explicit CRevisionEnCours(std::function<void()> remise) : m_remise(std::move(remise)) {}
    ~CRevisionEnCours() {
        if (m_remise) m_remise();
    }
    bool bValide(bool bReussi) {
        if (bReussi) m_remise = nullptr;
        return bReussi;
    }

private:
    std::function<void()> m_remise;
};

}  // namespace

void CPaquetDocx::Ferme() {
    m_flux = nullptr;
    m_sNomFichier = {};
}

void CPaquetDocx::Relie(STFichierLie fichier) {
    m_flux = std::move(fichier.flux);
    m_sNomFichier = std::move(fichier.nom);
}

bool CPaquetDocx::bLectureSeule() const {
    return bADocument() && m_flux && m_flux->eGetAcces() == EAcces::Lecture;
}

bool CPaquetDocx::bOuvreFichier(IFournisseurFichiers* fournisseur, std::u16string_view chemin, bool bEcriture,
                                CXError& erreur, std::u16string_view motDePasse, EStatutOuverture* statut) {
    const CXString nom(chemin);  // `chemin` may view the name that is about to be forgotten.
    Reinitialise();
    if (statut) *statut = EStatutOuverture::Aucun;

    if (fournisseur) {
        Ref<IFichierFourni> fichier;
        const EReponseFournisseur reponse = fournisseur->veFournit({nom, kNomComposante}, fichier, erreur);
        if (reponse == EReponseFournisseur::Echec) return false;
        erreur.Reinitialise();
        if (reponse == EReponseFournisseur::Fourni && fichier) {
            CFluxLectureFournisseur flux(fichier);
            if (flux.bEstOuvert() || bOuvreExistant(flux, nom, EAcces::Lecture)) {
                return bOuvreFlux(flux, motDePasse, false, statut, erreur);
            }
        }
    }
    const Ref<IXStream> flux = piOuvreFichier(nom, bEcriture, erreur);
    if (!flux || !bOuvreFlux(*flux, motDePasse, bEcriture, statut, erreur)) return false;
    m_sNomFichier = nom;
    return true;
}

bool CPaquetDocx::bOuvreTampon(std::span<const uint8_t> octets, CXError& erreur, std::u16string_view motDePasse,
                               EStatutOuverture* statut) {
    CFluxAdaptateur flux;
    flux.bOuvreSur(octets, kNomTampon);
    return bOuvreFlux(flux, motDePasse, false, statut, erreur);
}

bool CPaquetDocx::bOuvreFlux(IXStream& flux, std::u16string_view motDePasse, bool bGardeLeFlux,
                             EStatutOuverture* statut, CXError& erreur) {
    const Ref<IXStream> garde(&flux);
    Reinitialise();
    erreur.Reinitialise();
    if (statut) *statut = EStatutOuverture::Aucun;
    return VideSiException([&] { return bChargeFlux(flux, motDePasse, bGardeLeFlux, statut, erreur); });
}

bool CPaquetDocx::bChargeFlux(IXStream& flux, std::u16string_view motDePasse, bool bGardeLeFlux,
                              EStatutOuverture* statut, CXError& erreur) {
    CXBuffer clair;
    const auto resultat = OuvrePaquetChiffre(flux, motDePasse, clair, piComposant<IGestionnaireXML>().get(), erreur);
    if (resultat == EResultatPaquet::MotDePasseFaux) {
        if (statut) *statut = EStatutOuverture::MotDePasseRefuse;
        return false;
    }
    // Whatever was not decrypted is tried as a zip.
    erreur.Reinitialise();
    CFluxAdaptateur dechiffre;
    const bool bProtege = resultat == EResultatPaquet::Succes;
    // A stream over bytes in memory fails to open only when its name finds no room: the package that was decrypted
    // reports the shortage, and is not read as the plain one that it is not.
    if (bProtege && !dechiffre.bOuvreSur(clair, kNomDechiffre)) {
        erreur.SetErreur(EErreur::MemoireInsuffisante);
        return false;
    }
    flux.bPositionne(0);

    CreeTypesContenu();
    if (!bChargeParties(*m_typesContenu, bProtege ? dechiffre : flux, flux.sGetNomAffiche(), erreur)) {
        Reinitialise();
        return bEchoue(erreur);
    }
    if (bProtege) m_sMotDePasse = motDePasse;
    AssureProprieteCreation();
    AssureReglagesVides(*this);
    if (bGardeLeFlux) m_flux = Ref(&flux);
    return true;
}

bool CPaquetDocx::bConstruitOctets(CXBuffer& octets, CXError& erreur, const CXString& cle) {
    if (!m_typesContenu) {
        erreur.SetErreur(EErreur::OperationImpossible);
        return false;
    }
    // A stream in memory that is created fails only when its name finds no memory: the save reports the shortage,
    // not an archive that could not be written.
    CFluxAdaptateur zip, protege;
    if (!zip.bCree(cle.empty() ? kNomTampon : kNomAChiffrer) || (!cle.empty() && !protege.bCree(kNomTampon))) {
        erreur.SetErreur(EErreur::MemoireInsuffisante);
        return false;
    }
    // A stream that refused some bytes keeps why: an archive that the host wrote on after that has a piece missing,
    // whatever the host answers.
    if (!bEnregistreParties(*m_typesContenu, zip, erreur) || zip.GetErreur().bEnErreur())
        return bEchecDuFlux(zip, erreur);
    if (!cle.empty() && (!EcritPaquetChiffre(zip, cle, protege, piComposant<IGestionnaireXML>().get(), erreur) ||
                         protege.GetErreur().bEnErreur()))
        return bEchecDuFlux(protege, erreur);
    octets = (cle.empty() ? zip : protege).GetOctets();
    return true;
}

CXString CPaquetDocx::sCleDEnregistrement(std::u16string_view motDePasse) const {
    return motDePasse.empty() ? m_sMotDePasse : CXString(motDePasse);
}

bool CPaquetDocx::bEnregistre(const CXString& cle, bool bReussi) {
    if (bReussi) m_sMotDePasse = cle;
    return bReussi;
}

bool CPaquetDocx::bEnregistreTampon(CXBuffer& octets, CXError& erreur, std::u16string_view motDePasse) {
    const CXString cle = sCleDEnregistrement(motDePasse);
    CRevisionEnCours revision(m_typesContenu ? DateEtNumeroteLaRevision() : nullptr);
    return bEnregistre(cle, revision.bValide(bConstruitOctets(octets, erreur, cle)));
}

bool CPaquetDocx::bEnregistreFlux(IXStream& flux, std::u16string_view motDePasse, CXError& erreur) {
    const CXString cle = sCleDEnregistrement(motDePasse);
    CRevisionEnCours revision(m_typesContenu ? DateEtNumeroteLaRevision() : nullptr);
    CXBuffer octets;
    if (!bConstruitOctets(octets, erreur, cle)) return false;
    const bool bEcrit = flux.bEcritA(0, octets) && flux.bSetFin(octets.nLongueur()) && flux.bVideTampons();
    if (bEnregistre(cle, revision.bValide(bEcrit))) return true;
    erreur.Copie(flux.GetErreur());
    if (!erreur.bEnErreur()) erreur.SetErreur(EErreur::PartieNonEcrite, flux.sGetNomAffiche());
    return bEchoue(erreur);
}

bool CPaquetDocx::bEnregistreFichier(CXError& erreur, std::u16string_view chemin, std::u16string_view motDePasse) {
    const bool bMemeFichier = chemin.empty() || bCheminsEgaux(chemin, m_sNomFichier);
    // A file that could only be read is not replaced behind its back: its stream refuses the bytes.
    if (bMemeFichier && m_flux && (m_sNomFichier.empty() || bLectureSeule())) {
        return bEnregistreFlux(*m_flux, motDePasse, erreur);
    }
    const CXString nom = bMemeFichier ? m_sNomFichier : CXString(chemin);
    const CXString cle = sCleDEnregistrement(motDePasse);
    CRevisionEnCours revision(m_typesContenu ? DateEtNumeroteLaRevision() : nullptr);
    CXBuffer octets;
    if (!bConstruitOctets(octets, erreur, cle)) return false;
    if (!bEnregistre(cle, revision.bValide(bEcritFichierEntier(octets, nom, &erreur)))) return bEchoue(erreur);

    // The file is written, and the answer says so: a stream that cannot be opened on it again leaves none, and the
    // next save goes by the name.
    Ref<IXStream> flux;
    try {
        CXError sansSuite;
        flux = piOuvreFichier(nom, true, sansSuite);
    } catch (const std::bad_alloc&) {
    }
    m_flux = std::move(flux);
    m_sNomFichier = nom;
    return true;
}

}  // namespace zo
