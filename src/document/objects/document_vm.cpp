// document/objects/document_vm.cpp: the members of a Document, and its serial form.
#include "document/objects/document_vm.h"

#include "abi/vm_host.h"
#include "document/guarded_document.h"
#include "document/objects/bookmark_collection.h"
#include "document/objects/document_settings.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/numbering_collection.h"
#include "document/objects/formats/style_collection.h"
#include "document/objects/formats/style_objects.h"
#include "document/objects/properties_object.h"
#include "document/objects/sections/section_object.h"
#include "document/objects/text/fragment_access.h"
#include "document/objects/text/paragraph_arrays.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/section_queries.h"
#include "graphics/images/image_holder.h"
#include "module/boundary.h"
#include "ooxml/values/color.h"
#include "platform/unicode.h"
#include "runtime/errors/error.h"
#include "runtime/files/path.h"
#include "runtime/scope_exit.h"
#include "runtime/streams/block.h"
#include "runtime/text/encoding.h"
#include "runtime/vm_object.h"

namespace zo {
namespace {

constexpr uint32_t kVersionSerialisation = 1;
/// How a package that is not encrypted starts.
constexpr std::string_view kSignatureArchive = "PK";

class COctetsDocument final : public CObjetRefCompte<ISourceOctets> {
public:
    explicit COctetsDocument(Ref<CDocument> document) : m_document(std::move(document)) {}

    /// The host asks for them past the boundary, with no error to carry a failure: a save that fails, or memory that
    /// runs out, gives none, and the host is told.
    bool vbGetOctets(CXBuffer& octets) override {
        return SansException([&] {
            CXError erreur;
            if (m_document->bEnregistreTampon(octets, erreur)) return true;
            if (erreur.bEnErreur()) SignaleCodeErreurHote(static_cast<uint32_t>(erreur.eGetCode()));
            return false;
        });
    }

private:
    const Ref<CDocument> m_document;
};

}  // namespace

struct CDocumentVM::STFond {
    /// Lives no longer than `objet`, which holds it.
    STFond(CDocumentVM& objet, CDocument& cible)
        : document(&cible), veilleur([this, &objet](ICouleurVM& couleur) { objet.SurCouleurFond(*this, couleur); }) {}

    /// Null once that document is gone: its colour objects then change nothing.
    const Poignee<CDocument> document;
    CVeilleValeur<ICouleurVM> veilleur;
    /// The one that made the colour objects, which is told of a refusal.
    IVMHote* vm = nullptr;
};

CDocumentVM::CDocumentVM(Ref<CDocument> document)
    : m_document(document ? std::move(document) : pclCreeDocumentModele()) {}

CDocumentVM::~CDocumentVM() = default;

Ref<CDocumentVM> CDocumentVM::pclCree(CXError& erreur) {
    auto objet = Cree<CDocumentVM>();
    objet->m_document->bNouveau(erreur);
    return objet;
}

void CDocumentVM::SetDocument(CXError& erreur) {
    // Made whole before it takes the place of the former one, which a failure leaves as it was.
    Ref<CDocument> nouveau = pclCreeDocumentModele();
    if (!nouveau->bNouveau(erreur)) return;
    std::erase_if(m_fondsAnciens, [](const auto& fond) { return !fond->document; });
    if (m_fond) m_fondsAnciens.push_back(std::move(m_fond));
    m_document = std::move(nouveau);
}

IModeleDocument* CDocumentVM::vpiGetModeleDocument() {
    return SansException([&] { return pclGardeDocument(m_document).pCede(); });
}

bool CDocumentVM::bOuvre(IFournisseurFichiers* fournisseur, const CValeurVM& source, std::u16string_view motDePasse,
                         uint32_t drapeaux, CXError& erreur) {
    // The bytes may be this very document's, so they are taken before it is emptied.
    const CValeurVM contenu = source.Type() == ETypeVM::Image ? CValeurVM::BufferPartage(source.EnBuffer()) : source;
    if (m_document->bCharge(fournisseur, contenu, motDePasse, EModeOuverture::LectureEcriture, drapeaux, erreur))
        return true;
    if (!erreur.bEnErreur()) erreur.SetErreur(EErreur::DocumentAttendu);
    return false;
}

void CDocumentVM::CopieDocument(const CDocumentVM& source, const STAppel& appel) {
    if (!m_document->bCopieDepuis(*source.m_document, appel.erreur)) bSignaleRefus(appel);
}

CValeurVM CDocumentVM::GetValeur() const {
    const auto image = Cree<CImage>();
    image->SetSourceOctets(Cree<COctetsDocument>(m_document));
    // The bytes are taken now: a value kept for later is the document as it stands, as a copy would be, and not what
    // later edits make of it. Once it has a name, the holder would also rather read the file, which lacks the latest
    // changes.
    image->bCharge(nullptr);
    if (const CXString nom = sGetNomFichier(); !nom.Vue().empty()) image->SetNom(nom);
    return CValeurVM::Objet(image.get(), ETypeVM::Image);
}

void CDocumentVM::SetValeur(const CValeurVM& source, const STAppel& appel) {
    if (source.Type() != ETypeVM::Image) {
        bOuvre(appel.vm, source, {}, 0, appel.erreur);
        return;
    }
    // The value of a protected document is encrypted: given back without the password, it would be refused.
    const CXBuffer octets = source.EnBuffer();
    const CXString motDePasse = EnTexte(octets.Vue()).starts_with(kSignatureArchive) ? CXString() : sGetMotDePasse();
    // A picture named after the document's file is the document's own value: given back, it leaves the document
    // that file's, instead of a document of no file that a save without a path cannot write.
    const CImage* image = source.pObjet<CImage>();
    const CXString nom = sGetNomFichier();
    const bool bSienne = image && !nom.Vue().empty() && bCheminsEgaux(image->sGetNom(), nom.Vue());
    bOuvre(appel.vm, CValeurVM::BufferPartage(octets), motDePasse, bSienne ? kChargeGardeFichier : 0, appel.erreur);
}

bool CDocumentVM::bLectureSeule() const {
    const CVerrouLectureDocument verrou(*m_document);
    return m_document->pclGetPaquet()->bLectureSeule();
}

bool CDocumentVM::bPagesPairesImpaires() const {
    const CVerrouLectureDocument verrou(*m_document);
    return m_document->pclGetPaquet()->bEntetesPairesImpaires();
}

void CDocumentVM::SetPagesPairesImpaires(bool bDistinctes, CXError& erreur) {
    const CVerrouEcritureDocument verrou(*m_document);
    if (!m_document->bAContenu()) return;
    // The editing goes back to the body, also when the setting was already the one given; not when the history
    // refuses the step, nor when the package does, as one that keeps its settings as bytes takes no second part.
    if (!bEnregistre<CActionPagesPairesImpaires>(*m_document, bDistinctes)) {
        if (bSignaleRefus(m_document.get(), erreur)) return;
        if (m_document->pclGetPaquet()->bEntetesPairesImpaires() != bDistinctes)
            return erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(bDistinctes));
    }
    m_document->ActiveHistoire(*m_document);
}

void CDocumentVM::SetMotDePasse(const CXString& motDePasse, CXError& erreur) {
    if (!bEnregistre<CActionMotDePasse>(*m_document, motDePasse)) bSignaleRefus(m_document.get(), erreur);
}

Ref<IElementVM> CDocumentVM::pclGetCouleurFond(const STAppel& appel) {
    Ref<IElementVM> objet = appel.vm ? appel.vm->pclCreeObjetEtranger(kDescripteurCouleur, &appel.erreur) : nullptr;
    const Ref<ICouleurVM> couleur = piModeleDe<ICouleurVM>(objet.get());
    if (!couleur) return nullptr;
    if (!m_fond) m_fond = std::make_unique<STFond>(*this, *m_document);
    const CVerrouLectureDocument verrou(*m_document);
    couleur->vSetCouleur(m_document->pclGetPaquet()->nGetCouleurFond(), ICouleurVM::kOpaque);
    m_fond->vm = appel.vm;
    m_fond->veilleur.Ecoute(*couleur);
    return objet;
}

void CDocumentVM::SurCouleurFond(STFond& fond, ICouleurVM& couleur) {
    // The host tells of the change from its own code, which no exception may reach: a change that memory runs out for,
    // or that the history refuses while a step is under way, is refused like a colour that no file holds.
    SansException([&] {
        const Ref<CDocument> document(fond.document.get());
        if (!document) return;
        const uint32_t valeur = couleur.vnGetCouleur();
        CXError erreur;
        try {
            if (!bEstCouleurDeTexteEnregistrable(valeur)) {
                erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(valeur));
            } else if (bEnregistre<CActionCouleurFond>(*document, valeur) || !bSignaleRefus(document.get(), erreur)) {
                // Taken, or the colour that the background has already.
                return;
            }
        } catch (...) {
            SignaleExceptionCourante(&erreur);
        }
        // The object shows the background again, so that giving it the same value later is tried again.
        {
            const bool bActif = fond.veilleur.bSetActive(false);
            const CEnSortie reveille([&] { fond.veilleur.bSetActive(bActif); });
            const CVerrouLectureDocument verrou(*document);
            couleur.vSetCouleur(document->pclGetPaquet()->nGetCouleurFond(), couleur.vnGetOpacite());
        }
        vLeveErreur(fond.vm, erreur);
    });
}

bool CDocumentVM::bExigeContenu(CXError& erreur) const {
    const bool bAContenu = m_document->bAContenu();
    if (!bAContenu) erreur.SetErreur(EErreur::DocumentSansContenu);
    return bAContenu;
}

Ref<IElementVM> CDocumentVM::pclGetMiseEnForme(CXError& erreur) const {
    bExigeContenu(erreur);
    return Cree<CDocMiseEnFormeVM>();
}

Ref<IElementVM> CDocumentVM::pclGetPremiereSection(CXError& erreur) const {
    const CVerrouLectureDocument verrou(*m_document);
    if (!bExigeContenu(erreur)) return Cree<CDocSectionVM>();
    auto* section = dynamic_cast<CElementW_sectPr*>(pclSectionAPosition(m_document->pclGetRacine(), 0));
    return section ? pclCreeAttache<CDocSectionVM>(m_document.get(), *section) : nullptr;
}

Ref<IElementVM> CDocumentVM::pclGetTheme(CXError& erreur) const {
    bExigeContenu(erreur);
    return Cree<CDocThemeVM>(m_document.get());
}

Ref<IElementVM> CDocumentVM::pclGetProprietes(CXError& erreur) const {
    bExigeContenu(erreur);
    return pclCreeAttache<CDocProprieteVM>(m_document.get());
}

Ref<ICollectionCleVM> CDocumentVM::pclGetNumerotations() const {
    return Cree<CCollectionNumerotations>(m_document.get());
}

Ref<ICollectionCleVM> CDocumentVM::pclGetStyles() const {
    return Cree<CCollectionStyles>(m_document.get());
}

Ref<ICollectionVM> CDocumentVM::pclGetParagraphes() const {
    return Cree<CTableauVMDocument>(m_document.get());
}

Ref<ICollectionCleVM> CDocumentVM::pclGetSignets() const {
    return Cree<CCollectionSignets>(m_document);
}

Ref<IAccesVM> CDocumentVM::pclGetFragments() {
    return Cree<CAccesFragmentsVM>(Ref<IPorteurDocument>(this));
}

uint32_t CDocumentVM::vnGetGenreSerialisation(uint32_t genre) const {
    return genre == IContexteSerialisation::kGenreBinaire;
}

// The host calls these two directly: what runs out of memory in them ends as the call's error.
bool CDocumentVM::vbEcritDansFlux(IContexteSerialisation& contexte, CXError& erreur) {
    return SansException([&] { return bEcritSerie(contexte, erreur); }, &erreur);
}

bool CDocumentVM::vbLitDepuisFlux(IContexteSerialisation& contexte, CXError& erreur) {
    return SansException([&] { return bLitSerie(contexte, erreur); }, &erreur);
}

bool CDocumentVM::bEcritSerie(IContexteSerialisation& contexte, CXError& erreur) {
    if (!vnGetGenreSerialisation(contexte.nGetGenre())) return true;
    const CVerrouEcritureDocument verrou(*m_document);
    // The form spells the password in UTF-8, up to a zero. One that a file was opened with may hold a lone surrogate,
    // which it would write as another character, or a zero, which would end it: the package, encrypted with the true
    // one, could not be opened again.
    const CXString motDePasse = sGetMotDePasse();
    if (bAUnSubstitutSeul(motDePasse.Vue()) || motDePasse.Vue().find(u'\0') != std::u16string_view::npos) {
        erreur.SetErreur(EErreur::ValeurInvalide, 0);
        return false;
    }
    CXBuffer paquet;
    if (m_document->bAContenu() && !m_document->bEnregistreTampon(paquet, erreur)) return false;

    CFluxMemoire flux;
    flux.EcritEntier(kVersionSerialisation);
    {
        const CEcritureBloc bloc(flux);
        flux.EcritChaine(motDePasse.Vue());
        flux.EcritEntier(static_cast<uint32_t>(paquet.size()));
        flux.Ecrit(paquet.Vue());
    }
    contexte.PrendOctets(flux.GetOctets());
    return true;
}

bool CDocumentVM::bLitSerie(IContexteSerialisation& contexte, CXError& erreur) {
    if (!vnGetGenreSerialisation(contexte.nGetGenre())) return true;
    // The bytes are the host's, so no lock is held to read them; the load takes the write lock itself, once it has
    // emptied the document and stopped its workers, which must not wait for a lock held here.
    CFluxMemoire flux(contexte.GetOctets());
    flux.bExige(flux.nLitEntier() >= kVersionSerialisation);
    CLectureBloc bloc(flux);
    const std::u16string motDePasse = flux.sLitChaine();
    const std::span<const uint8_t> paquet = flux.LitOctets(bloc.nLitCompte(1).value_or(0));
    if (!bloc.bTermine()) {
        erreur.SetErreur(EErreur::DocumentInvalide, u"");
        return false;
    }
    // A package that cannot be opened is a failure of the restore, which the caller is told of.
    return bOuvre(contexte.piGetFournisseurFichiers(), CValeurVM::Buffer(paquet), motDePasse, 0, erreur);
}

}  // namespace zo
