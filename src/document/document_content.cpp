// document/document_content.cpp: loading, copying, saving, and the document as text.
#include "document/document.h"
#include "document/html/html_export.h"
#include "document/parser_import.h"
#include "document/rich_text_interface.h"
#include "document/visitors/copying/import_builder.h"
#include "document/visitors/first_position.h"
#include "document/visitors/range_visitor.h"
#include "document/visitors/text_search.h"
#include "module/thread_flags.h"
#include "ooxml/wordml/inline/run_content.h"
#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/path.h"
#include "runtime/first_failure.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "runtime/text/locale_text.h"
#include "runtime/text/text_utils.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

bool bEstUnFichier(std::u16string_view chemin) {
    uint32_t attributs = 0;
    return bGetAttributsFichier(chemin, attributs) && (attributs & kAttributDossier) == 0;
}

/// One load into a package of its own, which the document takes only once the source is read: a source that is
/// refused leaves the document as it was.
struct STChargement {
    bool bCharge(const CValeurVM& source) {
        if (source.bEstAbsente() || source.bEstNulle()) return true;
        if (source.bEstTexte()) return bChargeTexte(source);
        if (source.Type() == ETypeVM::Buffer || source.Type() == ETypeVM::Image)
            return bChargeOctets(source.EnBuffer());
        return false;
    }

    bool bChargeOctets(std::span<const uint8_t> octets) {
        if (octets.empty()) return true;
        if (bEstRTF(EnTexte(octets))) return ChargeDocumentTexte(paquet, EnTexte(octets), erreur);
        return bGardeMotDePasse(paquet.bOuvreTampon(octets, erreur, motDePasse.Vue(), nullptr));
    }

    bool bChargeTexte(const CValeurVM& source) {
        // A text that cannot be copied is a shortage, not a content that cannot be read.
        CXString texte = source.sEnChaine();
        if (bOuvreFichier(texte)) return true;
        if (!erreur.bEnErreur() || (drapeaux & kChargeSansRepliTexte) != 0 || bEstUnFichier(texte)) return false;

        // It names no file, so it is the content.
        erreur.Reinitialise();
        if (texte.empty()) return paquet.bNouveau(erreur);
        // A text that reads neither as RTF nor as a package is the content as it stands.
        if (bEstRTF(texte.Vue()) && ChargeDocumentTexte(paquet, sVersPageCode(texte, nPageCodeHote()), erreur))
            return true;
        if (bGardeMotDePasse(paquet.bOuvreTampon(source.EnBuffer(), erreur, motDePasse.Vue(), nullptr))) return true;
        erreur.Reinitialise();
        if (!paquet.bNouveau(erreur)) return false;
        texteBrut = std::move(texte);
        return true;
    }

    bool bOuvreFichier(std::u16string_view chemin) {
        if (bEgalSansCasseASCII(CChemin(chemin).pszGetExtension(), u".rtf"))
            return ChargeDocumentFichier(paquet, chemin, erreur);
        const bool bEcriture = mode == EModeOuverture::LectureEcriture;
        return bGardeMotDePasse(
            paquet.bOuvreFichier(fournisseur, chemin, bEcriture, erreur, motDePasse.Vue(), nullptr));
    }

    /// The document keeps the password of a package that it opened, and saves with it.
    bool bGardeMotDePasse(bool bOuvert) {
        if (bOuvert) {
            paquet.OublieMotDePasse();
            bMotDePasseGarde = true;
        }
        return bOuvert;
    }

    CPaquetDocx& paquet;
    IFournisseurFichiers* fournisseur;
    /// Copied before the package is opened: memory that runs out then cannot leave the content without the password
    /// with which it is to be saved again.
    CXString motDePasse;
    EModeOuverture mode;
    uint32_t drapeaux;
    CXError& erreur;
    bool bMotDePasseGarde = false;
    /// Plain text that is the content: it is typed into the document's one empty paragraph once the document holds
    /// the package.
    CXString texteBrut;
};

Ref<CPaquetDocx> pclCopie(const CPaquetDocx& paquet, CXError& erreur, IObservateurClone* observateur) {
    return RefVers<CPaquetDocx>(paquet.pclClone(erreur, observateur));
}

void MetAJourChamps(CDocument& document, uint32_t classes) {
    if (const auto metAJour = ServicesDocument().metAJourChamps) metAJour(document, classes, true);
}

}  // namespace

bool CDocument::bCharge(IFournisseurFichiers* fournisseur, const CValeurVM& source, std::u16string_view motDePasse,
                        EModeOuverture mode, uint32_t drapeaux, CXError& erreur) {
    if (const auto* objet = source.pObjet<ISourceDocument>()) {
        CDocument* autre = objet->vpclGetDocumentSource();
        return autre ? bCopieDepuis(*autre, erreur) : bNouveau(erreur);
    }
    const auto paquet = Cree<CPaquetDocx>();
    STChargement chargement{*paquet, fournisseur, CXString(motDePasse), mode, drapeaux, erreur};
    if (!chargement.bCharge(source)) return false;
    // Before the refresh pass, whose fields show the file's name. Content opened from a file is that file's.
    if ((drapeaux & kChargeGardeFichier) && paquet->GetNomFichier().empty()) {
        const CVerrouLectureDocument verrou(this);
        paquet->Relie(m_paquet->FichierLie());
    }
    Adopte(paquet, chargement.bMotDePasseGarde ? std::move(chargement.motDePasse) : CXString(), chargement.texteBrut);
    return true;
}

bool CDocument::bNouveau(CXError& erreur) {
    const auto paquet = Cree<CPaquetDocx>();
    if (!paquet->bNouveau(erreur)) return false;
    Adopte(paquet);
    return true;
}

bool CDocument::bCopieDepuis(CDocument& source, CXError& erreur) {
    if (&source == this) return true;
    // The package's copy answers none while its error holds one: it is judged by an error of its own, as one that the
    // caller already had says nothing of it.
    CXError sienne;
    Ref<CPaquetDocx> copie;
    CXString motDePasse;
    {
        const CVerrouLectureDocument verrou(source);
        motDePasse = source.m_sMotDePasse;
        copie = pclCopie(*source.m_paquet, sienne, nullptr);
    }
    if (!copie) {
        if (sienne.bEnErreur() && !erreur.bEnErreur()) erreur = sienne;
        return false;
    }
    Adopte(copie, std::move(motDePasse));
    return true;
}

Ref<IModeleDocument> CDocument::pclClone() {
    Ref<CPaquetDocx> copie;
    CXString motDePasse;
    {
        const CVerrouLectureDocument verrou(this);
        motDePasse = m_sMotDePasse;
        IDocument& histoire = HistoireActive();
        const CVerrouLectureDocument verrouHistoire(histoire);
        // A copy of half a pair would hold a half that stands for no character.
        const STEtendue selection[] = {
            AvecPairesEntieres(histoire.pclGetRacine(), histoire.pclGetSuiviSelection()->Etendue())};
        CConstructeurImportDocx constructeur(histoire.pclGetRacine(), selection);
        CXError erreur;
        copie = pclCopie(*m_paquet, erreur, &constructeur);
    }
    if (!copie) return nullptr;
    Ref<CDocument> document = pclCreeDocumentModele();
    document->Adopte(copie, std::move(motDePasse));
    return document;
}

void CDocument::Adopte(Ref<CPaquetDocx> paquet, CXString motDePasse, std::u16string_view texte) {
    const CVerrouEcriture contenu(m_verrous->contenu);
    CPremiereErreur echec;
    echec.Garde(LacheContenu([this] { m_paquet->Reinitialise(); }));
    {
        const CVerrouEcritureDocument verrou(this);
        m_paquet->SetVerrousDocument(nullptr);
        m_paquet = std::move(paquet);
        m_paquet->SetVerrousDocument(m_verrous);
        // As in the reset, which left the lock: no story of the former content stays active.
        m_active.Reinitialise();
        m_sMotDePasse = std::move(motDePasse);
        // The new content is the document's from here, whole or with only part of the text: memory that runs out as
        // it is typed leaves it to refresh all the same.
        if (!texte.empty()) {
            echec.Tente([&] {
                const CDrapeauxThread sansAnnulation(EDrapeauThread::SansAnnulation);
                piGetTexteRiche()->RemplaceTexte(texte, 0, 0, 0);
            });
        }
    }
    echec.Tente([this] { MetAJour(); });
    echec.Relance();
}

void CDocument::MetAJour() {
    // The new content stands whatever fails here: each step is taken, and each list told of it, or a worker stopped by
    // the content that went would never start again. The first failure is the caller's.
    CPremiereErreur echec;
    const CDrapeauxThread sansAnnulation(EDrapeauThread::SansAnnulation);
    {
        const CVerrouEcritureDocument verrou(this);
        Centre().PerimeCaches();
        echec.Tente([this] {
            const CDrapeauxThread chargement(EDrapeauThread::Chargement);
            MetAJourChamps(*this, ~uint32_t{kChampsDeMiseEnPage});
        });
        m_annulation.SetEtat(0);
        echec.Tente([this] { pclGetSuiviSelection()->Place(nPremierePosition(pclGetRacine())); });
    }
    echec.Garde(Centre().chargement.DiffuseATous());
    echec.Garde(Centre().rafraichissement.DiffuseATous());
    echec.Relance();
}

bool CDocument::bEnregistreFichier(CXError& erreur, std::u16string_view chemin) {
    const CVerrouEcritureDocument verrou(this);
    if (!m_paquet->bEnregistreFichier(erreur, chemin, m_sMotDePasse)) {
        if (erreur.eGetNiveau() == ENiveauErreur::Erreur) erreur.SetNiveau(ENiveauErreur::Avertissement);
        return false;
    }
    // The file holds the document as it stands: the answer is that of the save, whatever the fields do next.
    m_annulation.MarqueEnregistre();
    if (!chemin.empty()) {
        try {
            // The new names are one step: each field's result is replaced in several, and undoing only the last of
            // them would show the new name and the old one together.
            const CPorteeGroupe groupe(this);
            MetAJourChamps(*this, kChampNomFichier);
        } catch (...) {
            // The scope has taken the new names back, and the document is still the one in the file; should that
            // have failed too, the history was dropped and the document is marked changed. The failure is a warning.
            SignaleExceptionCourante(&erreur);
            erreur.SetNiveau(ENiveauErreur::Avertissement);
            return true;
        }
    }
    m_annulation.MarqueEnregistre();
    return true;
}

// A save dates the package, so these write too.

bool CDocument::bEnregistreFlux(IXStream& flux) {
    const CVerrouEcritureDocument verrou(this);
    CXError erreur;
    return m_paquet->bEnregistreFlux(flux, m_sMotDePasse, erreur);
}

bool CDocument::bEnregistreTampon(CXBuffer& octets, CXError& erreur) {
    const CVerrouEcritureDocument verrou(this);
    return m_paquet->bEnregistreTampon(octets, erreur, m_sMotDePasse);
}

void CDocument::SetMotDePasse(std::u16string_view motDePasse) {
    EchangeMotDePasse(CXString(motDePasse));
}

CXString CDocument::EchangeMotDePasse(CXString motDePasse) {
    const CVerrouEcritureDocument verrou(this);
    std::swap(m_sMotDePasse, motDePasse);
    m_paquet->OublieMotDePasse();
    return motDePasse;
}

CXString CDocument::sGetMotDePasse() {
    const CVerrouLectureDocument verrou(this);
    // Without one of its own, a save encrypts with the password that the package was last opened or saved with, such
    // as one that the host gave the package itself: that is the document's password too.
    return m_sMotDePasse.empty() ? m_paquet->sGetMotDePasse() : m_sMotDePasse;
}

CXString CDocument::sGetNomFichier() {
    const CVerrouLectureDocument verrou(this);
    return m_paquet->GetNomFichier();
}

bool CDocument::bAContenu() {
    const CVerrouLectureDocument verrou(this);
    return m_paquet->bADocument();
}

CXString CDocument::sGetTexteBrut() {
    const CVerrouLectureDocument verrou(this);
    return m_paquet->GetTexteBrut();
}

CXString CDocument::sGetTexteBrutPlage(IPlageDocument& plage) {
    // The same text as the story's own plain text of those positions, empty paragraphs included.
    IDocument* histoire = plage.piGetHistoire();
    if (!histoire) return {};
    // A half of a surrogate pair, alone, stands for no character.
    const STEtendue etendue = static_cast<CPlageDocument&>(plage).EtendueEntiere();
    return histoire->piGetTexteRiche()->sGetTexteBrut(etendue.debut, etendue.nLongueur());
}

std::vector<uint32_t> CDocument::nRecherche(std::u16string_view motif, uint32_t drapeauxMappage, bool bMotsEntiers) {
    const CVerrouLectureDocument verrou(this);
    const STRecherche recherche{std::u16string(motif), drapeauxMappage, bMotsEntiers, std::nullopt};
    std::vector<uint32_t> debuts;
    for (const STOccurrence& occurrence : CVisiteurRechercheTexte(pclGetRacine(), recherche).Execute())
        debuts.push_back(occurrence.etendue.debut);
    return debuts;
}

CXStringA CDocument::sGetTexteHTML() {
    return sExporteHTML(0);
}

CXStringA CDocument::sGetTexteHTMLImages() {
    return sExporteHTML(kHTMLImagesEnFichiers);
}

CXStringA CDocument::sExporteHTML(uint32_t options) {
    const CVerrouLectureDocument verrou(this);
    CXStringA page;
    CXError ignoree;
    if (!ExporteHTMLTexte(*this, page, options, ignoree)) return {};
    return page;
}

}  // namespace zo
