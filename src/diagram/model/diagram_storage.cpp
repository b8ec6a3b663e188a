// diagram/model/diagram_storage.cpp: a diagram in its stored form: in bytes, in a file, in a compiled library.
#include <new>
#include <optional>

#include "abi/vm_host.h"
#include "diagram/model/archive.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"
#include "runtime/files/file_utils.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

constexpr uint32_t kSignature = 0x2165AABF;
constexpr uint32_t kVersionGrille = 270002, kVersionCouleurFond = 270003, kVersionMiseEnPage = 270004;
constexpr STVersionsBloc kVersionsDiagramme{kVersionMiseEnPage, 270001, 270101};
constexpr STVersionsBloc kVersionsMiseEnPage{3};
/// Enough for a shape with a short text and a few anchor points, or for a link.
constexpr size_t kTailleUsuelleElement = 400;

constexpr std::u16string_view kPrefixeBibliotheque = u"ZVL:";

bool bLitFichierBibliotheque(CXBuffer& octets, const char16_t* nom, IVMHote* vm, CXError& erreur) {
    if (!vm) return false;
    if (vm->vbLitFichierBibliotheque({.nom = nom, .reponse = &octets, .application = vm->vnGetApplication()}, erreur))
        return true;
    erreur.SetNiveau(ENiveauErreur::Avertissement);
    return false;
}

}  // namespace

bool CDiagramme::bSerialiseDiagramme(CArchiveDiagramme& archive) {
    uint32_t signature = kSignature;
    archive.Echange(signature);
    if (!archive.Flux().bExige(signature == kSignature)) return false;

    CBlocVersion bloc(archive, kVersionsDiagramme);
    if (!bloc || !m_racine->bSerialiseElement(archive)) return false;
    if (bloc.nVersion() >= kVersionGrille) archive.Echange(m_dGrille);
    if (bloc.nVersion() >= kVersionCouleurFond) archive.Echange(m_couleurFond);
    if (bloc.nVersion() >= kVersionMiseEnPage) {
        const CBlocVersion format(archive, kVersionsMiseEnPage);
        archive.Echange(m_miseEnPage->taille.largeur, m_miseEnPage->taille.hauteur);
    } else {
        m_miseEnPage->taille = {};
    }
    return bloc.bTermineBlocVersion();
}

bool CDiagramme::bEcritDiagramme(CFluxMemoire& flux, CXError* erreur) const {
    flux.Reserve(flux.nPosition() + m_racine->Enfants().size() * kTailleUsuelleElement);
    CArchiveDiagramme archive(flux, ESensArchive::Ecriture);
    const_cast<CDiagramme*>(this)->bSerialiseDiagramme(archive);  // Writing changes nothing.
    return archive.bConclut(erreur);
}

std::vector<uint8_t> CDiagramme::Octets() const {
    CFluxMemoire flux;
    bEcritDiagramme(flux);
    return {flux.GetOctets().begin(), flux.GetOctets().end()};
}

std::vector<uint8_t> CDiagramme::OctetsPourLangage() {
    // What a drag has changed, and the provisional copy of a library's model, are in no step: bytes that held them,
    // assigned back, would bring in what the user never dropped, or leave a shape where the release did not.
    if (m_editeur) m_editeur->AbandonneGlisser();
    return Octets();
}

bool CDiagramme::bLitDiagramme(CFluxMemoire& flux, CXError& erreur) {
    return bLitDiagramme(flux, erreur, {});
}

bool CDiagramme::bLitDiagramme(CFluxMemoire& flux, CXError& erreur,
                               const std::function<bool(const CDiagGroupe&)>& suite) {
    // The content is no longer that of the file kept before: it is closed, and no longer holds the diagram read-only.
    // Its path stays for printing, as after a library.
    const auto ferme = [] { return STFichierGarde{}; };
    return bLitCorps(flux, erreur, ferme, suite);
}

bool CDiagramme::bLitCorps(CFluxMemoire& flux, CXError& erreur, const std::function<STFichierGarde()>& ouvre,
                           const std::function<bool(const CDiagGroupe&)>& suite) {
    // What an old body does not hold stays as it is here.
    const auto brouillon = Cree<CDiagramme>();
    brouillon->m_dGrille = m_dGrille;
    brouillon->m_couleurFond = m_couleurFond;
    CArchiveDiagramme archive(flux, ESensArchive::Lecture);
    flux.bExige(brouillon->bSerialiseDiagramme(archive));
    if (!archive.bConclut(&erreur) || (suite && !suite(*brouillon->m_racine))) return false;
    // Once what is read has been found whole, so that a refused body neither creates nor holds a file; and before the
    // content is replaced, so that what memory runs short for leaves the diagram as it was, and never the content of
    // one file with the other kept.
    std::optional<STFichierGarde> fichier;
    if (ouvre) fichier = ouvre();

    m_racine->PrendContenu(*brouillon->m_racine);
    m_dGrille = brouillon->m_dGrille;
    m_couleurFond = brouillon->m_couleurFond;
    m_miseEnPage->taille = brouillon->m_miseEnPage->taille;
    if (fichier) NommeEtGardeFichier(std::move(*fichier));
    SignaleContenuRemplace();
    return true;
}

bool CDiagramme::bChargeDepuisOctets(std::span<const uint8_t> octets, CXError& erreur) {
    CFluxMemoire flux(octets);
    return bLitDiagramme(flux, erreur);
}

bool CDiagramme::bChargeDepuisOctets(std::span<const uint8_t> octets, std::u16string_view chemin, CXError& erreur) {
    CFluxMemoire flux(octets);
    return bLitCorps(flux, erreur, [&] { return OuvreFichier(chemin); });
}

bool CDiagramme::bChargeDiagramme(const char16_t* chemin, IVMHote* vm, CXError& erreur) {
    const std::u16string sChemin(VueDe(chemin));
    const bool bBibliotheque = bCommenceParSansCasseASCII(sChemin, kPrefixeBibliotheque);
    CXBuffer octets;
    const bool bLu = bBibliotheque
                         ? bLitFichierBibliotheque(octets, sChemin.c_str() + kPrefixeBibliotheque.size(), vm, erreur)
                         : bLitFichierEntier(octets, sChemin, &erreur);
    if (!bLu) return false;
    // A library leaves no file open.
    CFluxMemoire flux(octets);
    // A body that cannot be read leaves the diagram, its kept file and its view as they were, so the editor neither
    // centres the page nor gives its host the new path: named after a file whose content it does not show, the host
    // would save that content over the file that the user tried to open.
    if (!bLitCorps(flux, erreur, [&] { return bBibliotheque ? STFichierGarde{} : OuvreFichier(sChemin); }))
        return false;
    if (m_editeur) {
        m_editeur->CentrePage();
        m_editeur->SignaleCheminDocument(sChemin);
    }
    return true;
}

bool CDiagramme::bSauveDiagramme(std::u16string_view chemin, CXError& erreur) {
    // What a drag under way has changed, and the provisional copy of a library's model, are in no step: a file that
    // held them would be given back by neither the release nor its undo. The drag is cancelled, as for a step.
    if (m_editeur) m_editeur->AbandonneGlisser();
    std::u16string sChemin(chemin);
    // The kept file stays until the new one is written: a save that fails leaves the diagram with its file, read-only
    // as before or not, and unsaved. The new content takes the place of the old by a rename, so the file still open
    // on the same path is no hindrance.
    CFluxMemoire flux;
    if (!bEcritDiagramme(flux, &erreur) || !bEcritFichierEntier(flux.GetOctets(), sChemin, &erreur)) return false;

    // The file is written, and the answer says so: when no stream can be had on it, none is kept, and the diagram
    // is named after it all the same, since that is where its content now is.
    STFichierGarde fichier;
    try {
        fichier = OuvreFichier(sChemin);
    } catch (const std::bad_alloc&) {
    }
    FermeFichier();
    GardeFichier(std::move(fichier));
    if (!m_fichier) m_sChemin.swap(sChemin);
    if (m_editeur) {
        m_editeur->MarqueSauvegarde();
        m_editeur->SignaleCheminDocument(m_sChemin);
    }
    return true;
}

bool CDiagramme::bAffecteValeur(const CValeurVM& valeur, const STAppel& appel) {
    if (valeur.bEstTexte()) {
        // A name is read up to its first NUL, and one that goes on beyond it would name another file.
        const CXString chemin = valeur.sEnChaine();
        if (chemin.Vue().find(u'\0') == std::u16string_view::npos)
            return bChargeDiagramme(chemin.c_str(), appel.vm, appel.erreur);
        appel.erreur.SetErreur(EErreur::ValeurInvalide, chemin.Vue());
        return false;
    }
    if (valeur.bEstAbsente() || (valeur.Type() != ETypeVM::Buffer && valeur.Type() != ETypeVM::Image)) return true;
    return bChargeDepuisOctets(valeur.EnBuffer(), appel.erreur);
}

CDiagramme::STFichierGarde CDiagramme::OuvreFichier(std::u16string_view chemin) {
    STFichierGarde fichier{std::make_unique<CXStreamFichier>(), std::u16string(chemin)};
    // Opened always: a path that names no file yet, as bytes loaded under the name they are to be saved as, gets an
    // empty one, which holds the name for the diagram until it is saved there.
    for (const EAcces acces : {EAcces::LectureEcriture, EAcces::Lecture}) {
        if (fichier.flux->bOuvre(fichier.chemin, acces, EPartage::LectureEcriture, EDisposition::OuvreToujours,
                                 kAccesAleatoire))
            return fichier;
        // The stream answers a shortage as a file it could not open. Taken so, it would have the file held read-only,
        // or a load keep the content that it read with no file and the former one's path.
        if (fichier.flux->GetErreur().eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    }
    fichier.flux.reset();
    return fichier;
}

void CDiagramme::GardeFichier(STFichierGarde fichier) noexcept {
    m_fichier = std::move(fichier.flux);
    if (m_fichier) m_sChemin = std::move(fichier.chemin);
}

void CDiagramme::NommeEtGardeFichier(STFichierGarde fichier) noexcept {
    // The content is that file's now, whether or not a stream could be had on it: named after the one kept before,
    // it would be printed, and taken back, as the content of another file.
    if (!fichier.chemin.empty()) m_sChemin = std::move(fichier.chemin);
    m_fichier = std::move(fichier.flux);
}

bool CDiagramme::bOuvreFichier(std::u16string_view chemin) {
    // Opened first: what memory runs short for then leaves the file that was kept.
    STFichierGarde fichier = OuvreFichier(chemin);
    FermeFichier();
    GardeFichier(std::move(fichier));
    return m_fichier != nullptr;
}

bool CDiagramme::bLectureSeule() const {
    return m_fichier && m_fichier->bEstOuvert() && m_fichier->eGetAcces() == EAcces::Lecture;
}

}  // namespace zo
