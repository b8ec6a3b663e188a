// ooxml/package/package.h: one word-processing document, as the parts of its package in memory.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "abi/stream.h"
#include "ooxml/package/drawing_ids.h"
#include "ooxml/package/package_interface.h"
#include "ooxml/package/part_registry.h"

namespace zo {

class CPartieDocx_ContentTypes;
struct STVerrousDocument;

/// It owns the content types, whose relationships lead to every other part. It takes no lock.
class CPaquetDocx final : public CObjetRefCompte<IPaquetDocx>, public CCiblePoignee {
public:
    CPaquetDocx();
    ~CPaquetDocx() override;

    // The parts.

    /// Null while the package is empty.
    CPartieDocx_ContentTypes* pclGetTypesContenu() const { return m_typesContenu.get(); }
    /// The document's own styles, settings, theme and so on; null when it has none.
    CPartieOOXML* pclGetPartie(ETypeElement type) const { return m_parties.pclGetNotee(type); }
    template <class Partie>
    Partie* pclGetPartie() const {
        CPartieOOXML* partie = pclGetPartie(Partie::kType);
        return partie ? partie->pclEn<Partie>() : nullptr;
    }
    /// The same, added when it is missing. Null while the package is empty, or when its place is taken.
    CPartieOOXML* pclAssurePartie(ETypeElement type);
    /// Whether a part of a kind that a package has one of is related already, perhaps kept as bytes for a type that
    /// is not known: a second would make the package invalid, and a reader would take the first.
    bool bPlacePrise(ETypeElement type) const;
    template <class Partie>
    Partie* pclAssurePartie() {
        pclAssurePartie(Partie::kType);
        return pclGetPartie<Partie>();
    }
    /// Adds a part with the content that it has in a new document. The package must not be empty.
    CElementOPC_Relationship& AjoutePartie(ETypeElement type);
    /// Relates a part of a known kind from the package or from the document, as that kind wants, and declares its type.
    CElementOPC_Relationship& RattachePartie(CPartieOOXML& partie);
    /// Makes `theme` the document's, with the parts that it leads to and that stand alone, resolves the colours anew
    /// and answers the former theme. Does nothing when it is the theme already, is another package's or leads to one of
    /// its parts, or the document's theme is kept as bytes.
    Ref<CPartieOOXML> pclRemplaceTheme(CPartieOOXML& theme);
    /// Resolves the colours that follow the theme from the one that the document has now. Takes no memory.
    void ResoutCouleursTheme();

    CRegistreParties& Parties() { return m_parties; }
    CIdentifiantsDessin& IdentifiantsDessin() { return m_identifiantsDessin; }
    /// Whether the document uses the Strict URIs, as what is added to it then does.
    bool bEstStrict() const;

    /// With `bGardeLeFlux`, a later save without a path goes to that stream.
    bool bOuvreFlux(IXStream& flux, std::u16string_view motDePasse, bool bGardeLeFlux, EStatutOuverture* statut,
                    CXError& erreur);
    /// The stream is not touched until the whole file is ready.
    bool bEnregistreFlux(IXStream& flux, std::u16string_view motDePasse, CXError& erreur);

    /// The file that a save without a path goes to: its name, and the stream held on it when there is one.
    struct STFichierLie {
        Ref<IXStream> flux;
        CXString nom;
    };
    STFichierLie FichierLie() const { return {m_flux, m_sNomFichier}; }
    /// Ties the package again to a file that it was taken from, as content of that file read back from bytes.
    void Relie(STFichierLie fichier);

    /// The locks of the document that holds the package, which the host's reads and a walk from another document take
    /// (through `TVerrouPaquet`, document_locks.h); null while none holds it, as for a copy. That document sets them,
    /// and takes them back under its write lock when it lets the package go or ends, while another thread may be
    /// asking for them on the way to taking them.
    std::shared_ptr<STVerrousDocument> pclGetVerrousDocument() const;
    void SetVerrousDocument(std::shared_ptr<STVerrousDocument> verrous);

    // IPaquetDocx

    EVisite nAccepteVisiteurDocument(IVisiteurDocument* visiteur) override;
    IConteneurHistoire* piGetConteneurHistoire() const override;
    CPartieOOXML* pclGetPartieDocument() const override { return pclGetPartie(ETypeElement::PartieDocument); }
    CPaquetDocx* pclGetObjetPaquet() override { return this; }
    EVisite nAccepteVisiteurDOM(IVisiteurDOM& visiteur) override;
    uint32_t nGetCouleurFond() const override;
    void Reinitialise() override;
    bool bNouveau(CXError& erreur) override;
    void OublieMotDePasse() override { m_sMotDePasse = {}; }
    /// The one that a save without a password of its own encrypts with; empty for none.
    const CXString& sGetMotDePasse() const { return m_sMotDePasse; }
    CXString GetNomFichier() const override { return m_sNomFichier; }
    void Ferme() override;
    bool bLectureSeule() const override;
    CValeurVM GetPropriete(EProprieteDocument propriete) const override;
    Ref<IPaquetDocx> pclClone(CXError& erreur, IObservateurClone* observateur) const override;
    ITheme* piGetTheme() const override;
    Ref<ITheme> piRemplaceTheme(ITheme* theme) override;
    CXString GetTexteBrut() override;
    bool SetPropriete(EProprieteDocument propriete, const CValeurVM& valeur) override;
    std::vector<Ref<IObjetRefCompte>>& pclGetObjetsAttaches() override { return m_objetsAttaches; }
    bool bADocument() const override { return pclGetPartieDocument() != nullptr; }
    bool bOuvreFichier(IFournisseurFichiers* fournisseur, std::u16string_view chemin, bool bEcriture, CXError& erreur,
                       std::u16string_view motDePasse, EStatutOuverture* statut) override;
    bool bOuvreTampon(std::span<const uint8_t> octets, CXError& erreur, std::u16string_view motDePasse,
                      EStatutOuverture* statut) override;
    bool bEnregistreFichier(CXError& erreur, std::u16string_view chemin, std::u16string_view motDePasse) override;
    bool bEnregistreTampon(CXBuffer& octets, CXError& erreur, std::u16string_view motDePasse) override;
    void SetCouleurFond(uint32_t couleur) override;
    int32_t nGetTabulationDefaut() const override;
    CPartieDocx_numbering* piGetNumerotations() const override;
    CPartieDocx_numbering* piGetOuCreeNumerotations() override;
    CPartieDocx_styles* piGetStyles() const override;
    bool bSuiviRevisions() const override;
    bool bEntetesPairesImpaires() const override;
    void SetEntetesPairesImpaires(bool bActif) override;
    CPartieDocx_fontTable* piGetTablePolices() const override;

private:
    /// Answers what `travail` does. If that throws, the package is first emptied: half a document would be saved as
    /// one.
    template <class Travail>
    auto VideSiException(Travail travail) -> decltype(travail()) {
        try {
            return travail();
        } catch (...) {
            Reinitialise();
            throw;
        }
    }
    void CreeTypesContenu();
    /// Makes those of `parties` that stand alone, in no package, this one's, each under its path or under a numbered
    /// form of it when that is taken, and answers them. A path that another part took meanwhile, as a picture added
    /// since, is not shared: two parts would be written as one.
    std::vector<CPartieOOXML*> AdopteSeules(const std::vector<CPartieOOXML*>& parties);
    /// Takes a part that the package has stopped relating out of its parts, with those that only it leads to.
    void OublieAvec(CPartieOOXML& partie) noexcept;
    /// What an open does once the package is empty.
    bool bChargeFlux(IXStream& flux, std::u16string_view motDePasse, bool bGardeLeFlux, EStatutOuverture* statut,
                     CXError& erreur);
    void AssureProprieteCreation();
    /// Answers what puts the date and the revision back, for a save that fails.
    std::function<void()> DateEtNumeroteLaRevision();
    /// The password that a save encrypts with: the one given, or else the one that the package has.
    CXString sCleDEnregistrement(std::u16string_view motDePasse) const;
    /// Builds the bytes of the whole file, encrypted when `cle` is not empty. It changes nothing in the package.
    bool bConstruitOctets(CXBuffer& octets, CXError& erreur, const CXString& cle);
    /// A save that went through makes its password the package's; one that failed leaves the package's as it was.
    bool bEnregistre(const CXString& cle, bool bReussi);

    CRegistreParties m_parties{*this};
    Ref<CPartieDocx_ContentTypes> m_typesContenu;
    CIdentifiantsDessin m_identifiantsDessin;
    Ref<IXStream> m_flux;
    CXString m_sNomFichier;
    CXString m_sMotDePasse;  ///< The one it was last opened or saved with.
    std::vector<Ref<IObjetRefCompte>> m_objetsAttaches;
    mutable std::mutex m_gardeVerrousDocument;  ///< Guards the pointer itself, not what it points to.
    std::shared_ptr<STVerrousDocument> m_verrousDocument;
};

}  // namespace zo
