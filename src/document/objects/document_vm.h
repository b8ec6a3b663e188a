// document/objects/document_vm.h: the language's Document, which owns a document.
#pragma once

#include <memory>
#include <vector>

#include "abi/vm_arguments.h"
#include "abi/vm_collections.h"
#include "document/document.h"
#include "module/language_object.h"
#include "runtime/values/listened_value.h"
#include "runtime/values/value.h"

namespace zo {

class CDocumentVM final : public CObjetLangage<CDocumentVM, ETypeModele::Document, IPorteurModeleDocument>,
                          public ISourceDocument {
public:
    /// Without a document, it holds one that has no content.
    explicit CDocumentVM(Ref<CDocument> document = nullptr);
    ~CDocumentVM() override;
    /// What the language creates: one empty paragraph.
    static Ref<CDocumentVM> pclCree(CXError& erreur);

    CDocument& Document() const { return *m_document; }
    /// Takes a new, empty document. What is bound to the former one stays with it: the objects taken from it hold their
    /// own references on what they stand for, and a control may still show it, so it is released and not emptied in
    /// place, as a load would. On failure it keeps that one.
    void SetDocument(CXError& erreur);
    /// The flags are those of `CDocument::bCharge`.
    bool bOuvre(IFournisseurFichiers* fournisseur, const CValeurVM& source, std::u16string_view motDePasse,
                uint32_t drapeaux, CXError& erreur);
    /// A copy that fails, or that the document does not take, leaves it as it was and the call in error.
    void CopieDocument(const CDocumentVM& source, const STAppel& appel);

    /// An image value whose bytes are those of the saved document, and whose name is that of its file.
    CValeurVM GetValeur() const;
    void SetValeur(const CValeurVM& source, const STAppel& appel);
    CXString sGetNomFichier() const { return m_document->sGetNomFichier(); }
    bool bEstModifie() const { return m_document->nGetEtatModification() != 0; }
    bool bLectureSeule() const;
    bool bPagesPairesImpaires() const;
    void SetPagesPairesImpaires(bool bDistinctes, CXError& erreur);
    CXString sGetMotDePasse() const { return m_document->sGetMotDePasse(); }
    void SetMotDePasse(const CXString& motDePasse, CXError& erreur);
    /// A new colour object, whose changes are those of the document's background for as long as this object and that
    /// document live: after a reset, it still stands for the former document's, as the other objects taken do. It
    /// shows the background as it was read, and is not refreshed: refreshing the host's colours from whichever thread
    /// edits the document would race with the language reading them. So, as for any colour, giving it the value that
    /// it shows is no change, even where the background has changed since. A colour that no file holds is refused
    /// with the module's error, and the object, on the thread that gave it, shows the background again.
    Ref<IElementVM> pclGetCouleurFond(const STAppel& appel);

    // A document without content answers these with an error.
    Ref<IElementVM> pclGetMiseEnForme(CXError& erreur) const;
    Ref<IElementVM> pclGetPremiereSection(CXError& erreur) const;
    Ref<IElementVM> pclGetTheme(CXError& erreur) const;
    Ref<IElementVM> pclGetProprietes(CXError& erreur) const;

    Ref<ICollectionVM> pclGetParagraphes() const;
    Ref<ICollectionCleVM> pclGetNumerotations() const;
    Ref<ICollectionCleVM> pclGetStyles() const;
    Ref<ICollectionCleVM> pclGetSignets() const;
    Ref<IAccesVM> pclGetFragments();

    /// The serial form holds the password in the clear, beside the bytes that it encrypts: it gives no secrecy.
    bool vbEcritDansFlux(IContexteSerialisation& contexte, CXError& erreur) override;
    bool vbLitDepuisFlux(IContexteSerialisation& contexte, CXError& erreur) override;
    uint32_t vnGetGenreSerialisation(uint32_t genre) const override;

    void vCopieDepuis(const CDocumentVM& source, const STAppel& appel) override { CopieDocument(source, appel); }
    void vReinitialise(const STAppel& appel) override { SetDocument(appel.erreur); }
    IDocument* vpiGetDocument() override { return Ref<IDocument>(m_document).pCede(); }
    /// A new guard over the document that it holds at the time of the call.
    IModeleDocument* vpiGetModeleDocument() override;
    CDocument* vpclGetDocumentSource() const override { return m_document.get(); }

private:
    /// The colour objects taken from one document.
    struct STFond;

    /// Records the new background, or refuses a colour that no file holds.
    void SurCouleurFond(STFond& fond, ICouleurVM& couleur);
    bool bExigeContenu(CXError& erreur) const;
    bool bEcritSerie(IContexteSerialisation& contexte, CXError& erreur);
    bool bLitSerie(IContexteSerialisation& contexte, CXError& erreur);

    Ref<CDocument> m_document;
    /// Those of the document held now; null until one is taken.
    std::unique_ptr<STFond> m_fond;
    /// Those of the documents that it held before, which it does not keep alive.
    std::vector<std::unique_ptr<STFond>> m_fondsAnciens;
};

}  // namespace zo
