// document/document.h: the word-processing document: its content, history, stories and services (docs/document.md).
#pragma once

#include <exception>
#include <functional>

#include "document/document_interface.h"
#include "document/locks.h"
#include "document/stories/active_story.h"
#include "document/stories/range.h"
#include "document/stories/selection.h"
#include "document/stories/story_table.h"
#include "document/stories/text_holder.h"
#include "document/undo/undo_manager.h"
#include "ooxml/package/document_locks.h"
#include "ooxml/package/package.h"

namespace zo {

/// Implemented by the language's `Document`, so that one can be the source of a load.
class ISourceDocument {
public:
    /// Null when it holds none yet.
    virtual CDocument* vpclGetDocumentSource() const = 0;

protected:
    ~ISourceDocument() = default;
};

/// It is itself the holder of the body. It has no content until it is loaded, or `bNouveau` is called.
class CDocument final : public CAvecInterfaces<CPorteurTexte, IModeleDocument, IEnregistrementDocument> {
public:
    CDocument();
    ~CDocument() override;

    CGestionnaireAnnulation& Annulation() { return m_annulation; }
    /// The layout engine; null until `pclGetMoteurMiseEnPage` has made it.
    IPagesDocument* piGetPages() const { return m_piPages; }
    /// Has the layout, if there is one, update the fields of these classes.
    void DemandeMiseAJourChamps(uint32_t classes);

    // The other stories. The caller holds the lock; a null element has no holder.

    CPorteurEntetePied* pclGetPorteurEntetePied(IReferenceEntetePied* reference) {
        return m_histoires.pclPorteur(reference);
    }
    CEnveloppeElement* pclGetEnveloppeElement(IDocument& proprietaire, IConteneurHistoire* contenu) {
        return m_histoires.pclEnveloppe(proprietaire, contenu);
    }
    /// For a shape, a canvas or a group.
    CEnveloppeElement* pclGetEnveloppeElement(IDocument& proprietaire, INoeudDocument* objet) {
        return m_histoires.pclEnveloppe(proprietaire, objet);
    }
    /// The same, only if it has been made.
    CEnveloppeElement* pclChercheEnveloppe(const CElementOOXML& objet) const {
        return m_histoires.pclChercheEnveloppe(objet);
    }
    /// The holder of what a walk of this document has given as a root.
    IDocument* piGetPorteurDe(const CRacineHistoire& racine);
    /// The holder of the story that an element is, or is in; null when that is no story of this document.
    IDocument* piGetPorteurDe(const CElementOOXML& element) { return m_histoires.piPorteurDe(element); }

    /// Good while the caller holds the read lock.
    IDocument& HistoireActive() const { return m_active.Porteur(); }
    /// False when no page shows that header or footer.
    bool ActiveHistoire(IDocument& histoire) { return m_active.bActive(histoire); }
    /// Looks the active header or footer up again, after a change that may have put another in its place.
    void RafraichitHistoireActive() { m_active.Rafraichit(); }

    // New content. Like `bCharge`, these are not to be called under the document's lock.

    /// One empty paragraph.
    bool bNouveau(CXError& erreur);
    /// Lets `remplace` replace what `paquet` holds in place, under the document's lock, with the stories, the
    /// selection and the history let go before, as a load of the document's own does. The content that it leaves, even
    /// in part, is then the document's, refreshed as after a load. False, with nothing done, when `paquet` is not the
    /// document's: no load of another thread takes its place between the check and the replacement.
    bool bRemplaceContenu(const CPaquetDocx& paquet, const std::function<void()>& remplace);
    /// Whether another thread replaces the content, or waits to.
    bool bRemplacementDemandeParAutreThread() const { return m_verrous->contenu.bEcritureDemandeeParAutreThread(); }
    /// A failure leaves this document as it was; an error that `erreur` holds already has no bearing on the copy.
    bool bCopieDepuis(CDocument& source, CXError& erreur);
    /// Updates the fields that need no layout, places the caret, and tells the services that new content is there.
    void MetAJour();

    CXString sGetMotDePasse();
    /// `SetMotDePasse` with a text that is already made, which takes no memory; answers the password that it replaces.
    CXString EchangeMotDePasse(CXString motDePasse);
    bool bEnregistreTampon(CXBuffer& octets, CXError& erreur);

    // IDocument

    IConteneurHistoire* piGetRacineHistoire() const override { return m_paquet->piGetConteneurHistoire(); }
    CDocument* pclGetDocument() override { return this; }
    bool bGetPageDePosition(uint32_t position, STPageDocument& page) override;
    CPaquetDocx* pclGetPaquet() override { return m_paquet.get(); }
    CVerrouLectureEcriture* pclGetVerrou() override { return &m_verrous->document; }
    CRacineHistoire pclGetRacine() const override { return *m_paquet; }
    EGenreHistoire nGetGenreHistoire() const override { return EGenreHistoire::Corps; }
    uint64_t nGetIdentiteHistoire() const override { return 1; }

    // IEnregistrementDocument

    bool bEnregistreFlux(IXStream& flux) override;

    // IModeleDocument

    IMoteurMiseEnPage* pclGetMoteurMiseEnPage() override;
    /// Those of the active story, while the caller holds the read lock: a load lets the story go under the write lock.
    CSuiviSelection* pclGetSuiviSelectionActive() override { return HistoireActive().pclGetSuiviSelection(); }
    ITexteRiche* piGetTexteRicheActif() override { return HistoireActive().piGetTexteRiche(); }
    IDocument* piGetIDocument() override { return this; }
    Ref<IPlageDocument> pclCreePlage(uint32_t debut, uint32_t longueur) override;
    void LotModifications(ELot lot) override;
    uint32_t nGetEtatModification() const override { return m_annulation.nGetEtat(); }
    /// 0 says that the document is now as its file holds it, as after a save of the host's own: undo and redo lead
    /// back to that state, and the next key starts a step of its own (`MarqueEnregistre`).
    void SetEtatModification(uint32_t etat) override;

    void DiffuseArgument(void* argument) override { Centre().argument.DiffuseAvecArgument(argument); }
    JetonAbonnement AjouteEcouteur(IEcouteurDocument<const STZoneRedessin*>* ecouteur) override;
    JetonAbonnement AjouteEcouteurInvocation(IEcouteurDocument<>* ecouteur) override;
    JetonAbonnement AjouteEcouteurPremiereListe(IEcouteurDocument<ISuiviSelection&>* ecouteur) override;
    JetonAbonnement AjouteEcouteurAnnulation(IEcouteurDocument<>* ecouteur) override;
    JetonAbonnement AjouteEcouteurListe7(IEcouteurDocument<>* ecouteur) override;
    JetonAbonnement AjouteEcouteurHistoireActive(
        IEcouteurDocument<const STEvenementHistoireActive&>* ecouteur) override;
    JetonAbonnement AjouteEcouteurAbandon(IEcouteurDocument<>* ecouteur) override;
    JetonAbonnement AjouteEcouteurRafraichissement(IEcouteurDocument<>* ecouteur) override;

    void Reinitialise() override;
    bool bCharge(IFournisseurFichiers* fournisseur, const CValeurVM& source, std::u16string_view motDePasse,
                 EModeOuverture mode, uint32_t drapeaux, CXError& erreur) override;
    bool bEnregistreFichier(CXError& erreur, std::u16string_view chemin) override;
    void SetMotDePasse(std::u16string_view motDePasse) override;
    Ref<IModeleDocument> pclClone() override;
    CXString sGetNomFichier() override;
    bool bAContenu() override;

    CXString sGetTexteBrut() override;
    CXString sGetTexteBrutPlage(IPlageDocument& plage) override;
    std::vector<uint32_t> nRecherche(std::u16string_view motif, uint32_t drapeauxMappage, bool bMotsEntiers) override;
    CXStringA sGetTexteHTML() override;
    CXStringA sGetTexteHTMLImages() override;

    void ActiveCorrection(bool bActive) override;
    bool bCorrectionActive() const override { return m_histoires.piCorrecteurDuCorps() != nullptr; }
    std::optional<STMotDocument> nMotA(uint32_t position) override;

    EGenreHistoire nGetGenreHistoireActive() const override { return m_active.Etat().genre; }
    bool bEstHistoireActive(EGenreHistoire genre, uint32_t position, int32_t page) const override;
    bool bHistoireActiveHorsCorps() const override { return nGetGenreHistoireActive() != EGenreHistoire::Corps; }
    ECategorieHistoire GetCategorieHistoireActive(ECategorieHistoire& sousGenre, uint64_t& element) const override;
    STHistoireActive GetHistoireActive(STPlageOrdonnee& selection, bool bOrdreAncre) override;
    bool ChangeHistoireActive(const STHistoireActive& cible, uint32_t drapeau) override;
    void AllerAHistoire(ECategorieHistoire categorie) override { m_active.VaA(categorie); }
    bool bAllerASignet(std::u16string_view nom) override;
    Ref<IElementVM> pclGetFragmentSelection() override;
    Ref<ICollectionSections> pclGetSectionsSelection() override;
    Ref<IObjetRefCompte> pclGetResumeMiseEnForme() override;
    Ref<IObjetRefCompte> pclGetResumeParagraphe() override;

    /// `piGetPages`, after making the engine if need be.
    IPagesDocument* piAssurePages();

private:
    /// Lets go of the stories, the selection, the history and the password, then lets `remplace` change the package
    /// under the lock, and asks for the whole document to be drawn again. What the listeners told after the content
    /// was replaced threw first, which the caller throws once it has refreshed the new content. A listener that throws
    /// while the content goes stops the change there, unless `bFin`: a document that ends takes every step all the
    /// same, and tells every listener whatever one before it throws, and answers the first failure.
    std::exception_ptr LacheContenu(const std::function<void()>& remplace, bool bFin = false);

    /// Content made elsewhere, which replaces the document's own. A copy of an encrypted document comes with its
    /// password, so that a save does not write in the clear what the password guards; plain text is typed into the
    /// package's one empty paragraph, outside the history.
    void Adopte(Ref<CPaquetDocx> paquet, CXString motDePasse = {}, std::u16string_view texte = {});
    CXStringA sExporteHTML(uint32_t options);
    Ref<IObjetRefCompte> pclResume(STServicesDocument::Resume resume);
    void SuitModifications(const CTableauModifications& liste);

    /// Shared with the package that it holds: a thread of the host that took them there may still wait on them once
    /// the document is gone.
    const std::shared_ptr<STVerrousDocument> m_verrous = std::make_shared<STVerrousDocument>();
    Ref<CPaquetDocx> m_paquet = Cree<CPaquetDocx>();
    CXString m_sMotDePasse;
    CGestionnaireAnnulation m_annulation{this};
    CTableHistoires m_histoires{*this};
    CHistoireActive m_active{*this};

    std::mutex m_sectionPages;
    Ref<IPagesDocument> m_pages;
    std::atomic<IPagesDocument*> m_piPages{nullptr};  ///< The same, for those who read it while it is being made.
    CAbonnement m_surModifications;
    /// The batches that the host has opened through `LotModifications`, which alone hold the layout back.
    std::atomic<uint32_t> m_nLotsHote{0};
};

inline Ref<CDocument> pclCreeDocumentModele() {
    return Cree<CDocument>();
}

}  // namespace zo
