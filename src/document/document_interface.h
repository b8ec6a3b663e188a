// document/document_interface.h: a document as the host drives it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "abi/constant_slots.h"
#include "document/notifications.h"
#include "document/services.h"

namespace zo {

class CValeurVM;
class CXError;
class IFournisseurFichiers;
class IPaquetDocx;
class IPlageDocument;
class ISuiviSelection;
class IXStream;

/// A listener of the host's. It listens for as long as the token that its subscription answers is kept.
template <class... Evenement>
class IEcouteurDocument : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 1)
    virtual void vNotifie(Evenement... evenement) = 0;  // 3

protected:
    ~IEcouteurDocument() = default;
};
using JetonAbonnement = Ref<IObjetRefCompte>;

/// The story in which the user edits, and from where it was entered.
struct STHistoireActive {
    EGenreHistoire genre = EGenreHistoire::Corps;  ///< Of the body, header or footer, even inside a text box.
    uint32_t position = 0;                         ///< In the body; its section decides which header is meant.
    int32_t page = -1;
    ECategorieHistoire sousGenre = ECategorieHistoire::Aucune;  ///< Of the shape, canvas or group, if any.
    uint64_t element = 0;                                       ///< The identity of its holder.

    bool operator==(const STHistoireActive&) const = default;
};

/// The first and the last character of a selection; both are the position of a caret.
struct STPlageOrdonnee {
    uint32_t premier = 0;
    uint32_t dernier = 0;

    bool operator==(const STPlageOrdonnee&) const = default;
};

enum class ELot : uint32_t { Debut = 0, Fin = 1 };
enum class EModeOuverture : uint32_t { Lecture = 0, LectureEcriture = 1 };
/// A text that names no file is an error, instead of becoming the document's content.
inline constexpr uint32_t kChargeSansRepliTexte = 2;
/// The bytes are the document's own, as its value gives them: the document stays tied to the file that it has, so
/// that a save without a path still goes there.
inline constexpr uint32_t kChargeGardeFichier = 4;

class ICollectionSections : public IObjetRefCompte {
public:
    virtual uint32_t nGetNombre() const = 0;
    /// Null past the end.
    virtual IElementVM* piGetElement(uint32_t indice) const = 0;

protected:
    ~ICollectionSections() = default;
};

class IEnregistrementDocument : public IObjetRefCompte {
public:
    virtual bool bEnregistreFlux(IXStream& flux) = 0;  // 2

protected:
    ~IEnregistrementDocument() = default;
};

/// Any thread may call. A plain pointer that an operation answers is borrowed from the document.
class IModeleDocument : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 27; }  // 2
    virtual IPaquetDocx* pclGetPaquet() = 0;             // 3
    /// Made on first request.
    virtual IMoteurMiseEnPage* pclGetMoteurMiseEnPage() = 0;                                         // 4
    virtual ISuiviSelection* pclGetSuiviSelectionActive() = 0;                                       // 5
    virtual void DiffuseArgument(void* argument) = 0;                                                // 6
    virtual JetonAbonnement AjouteEcouteur(IEcouteurDocument<const STZoneRedessin*>* ecouteur) = 0;  // 7
    virtual JetonAbonnement AjouteEcouteurInvocation(IEcouteurDocument<>* ecouteur) = 0;             // 8
    virtual ITexteRiche* piGetTexteRicheActif() = 0;                                                 // 9
    ZO_CONSTANTES(10, 1, 0)
    virtual JetonAbonnement AjouteEcouteurPremiereListe(IEcouteurDocument<ISuiviSelection&>* ecouteur) = 0;  // 11
    /// Leaves the document without content, history or password. Like a load, it waits for the workers, so it is not
    /// to be called under the document's lock.
    virtual void Reinitialise() = 0;        // 12
    virtual CXString sGetNomFichier() = 0;  // 13
    /// During a batch, nothing is laid out or repainted.
    virtual void LotModifications(ELot lot) = 0;             // 14
    virtual IModeleDocument* piGetModele() { return this; }  // 15
    /// Without a path, to the file that was opened. The answer is whether the file was written; when it was, but its
    /// file-name fields could not take the new name, `erreur` holds that failure as a warning.
    virtual bool bEnregistreFichier(CXError& erreur, std::u16string_view chemin) = 0;  // 16
    /// 0 while the document is as it was loaded or saved.
    virtual uint32_t nGetEtatModification() const = 0;  // 17
    ZO_CONSTANTES(18, 1, 0)
    virtual JetonAbonnement AjouteEcouteurAnnulation(IEcouteurDocument<>* ecouteur) = 0;  // 19
    /// A new document that holds the selection of the active story; null on failure.
    virtual Ref<IModeleDocument> pclClone() = 0;  // 20
    virtual CXString sGetTexteBrut() = 0;         // 21
    /// Where the matches start.
    virtual std::vector<uint32_t> nRecherche(std::u16string_view motif, uint32_t drapeauxMappage,
                                             bool bMotsEntiers) = 0;  // 22
    /// Listens to the styles.
    virtual JetonAbonnement AjouteEcouteurListe7(IEcouteurDocument<>* ecouteur) = 0;  // 23
    virtual void ActiveCorrection(bool bActive) = 0;                                  // 24
    /// Nothing while spelling is not checked.
    virtual std::optional<STMotDocument> nMotA(uint32_t position) = 0;  // 25
    virtual bool bCorrectionActive() const = 0;                         // 26
    virtual IDocument* piGetIDocument() = 0;                            // 27
    ZO_CONSTANTES(28, 1, 0)
    virtual EGenreHistoire nGetGenreHistoireActive() const = 0;                                        // 29
    virtual bool bEstHistoireActive(EGenreHistoire genre, uint32_t position, int32_t page) const = 0;  // 30
    virtual bool bHistoireActiveHorsCorps() const = 0;                                                 // 31
    virtual Ref<IElementVM> pclGetFragmentSelection() = 0;                                             // 32
    virtual Ref<ICollectionSections> pclGetSectionsSelection() = 0;                                    // 33
    virtual JetonAbonnement AjouteEcouteurHistoireActive(
        IEcouteurDocument<const STEvenementHistoireActive&>* ecouteur) = 0;  // 34
    virtual Ref<IObjetRefCompte> pclGetResumeMiseEnForme() = 0;              // 35
    ZO_CONSTANTES(36, 1, 0)
    virtual Ref<IObjetRefCompte> pclGetResumeParagraphe() = 0;  // 37
    virtual ECategorieHistoire GetCategorieHistoireActive(ECategorieHistoire& sousGenre,
                                                          uint64_t& element) const = 0;  // 38
    virtual bool bAllerASignet(std::u16string_view nom) = 0;                             // 39
    ZO_CONSTANTES(40, 1, 0)
    virtual CXString sGetTexteBrutPlage(IPlageDocument& plage) = 0;  // 41
    ZO_CONSTANTES(42, 1, 0)
    virtual CXString sGetTexteBrutPaquet() { return sGetTexteBrut(); }  // 43
    /// In UTF-8; empty on failure.
    virtual CXStringA sGetTexteHTML() = 0;  // 44
    virtual bool bChargeSimple(IFournisseurFichiers* fournisseur, const CValeurVM& source,
                               std::u16string_view motDePasse, EModeOuverture mode, CXError& erreur) {  // 45
        return bCharge(fournisseur, source, motDePasse, mode, 0, erreur);
    }
    ZO_CONSTANTES(46, 2, 0)
    /// With `bOrdreAncre`, a selection that runs backwards has its ends swapped.
    virtual STHistoireActive GetHistoireActive(STPlageOrdonnee& selection, bool bOrdreAncre) = 0;  // 48
    /// False when that story is the active one. A missing header or footer is created, which can be undone.
    virtual bool ChangeHistoireActive(const STHistoireActive& cible, uint32_t drapeau) = 0;     // 49
    virtual bool bAContenu() = 0;                                                               // 50
    virtual void SetEtatModification(uint32_t etat) = 0;                                        // 51
    virtual JetonAbonnement AjouteEcouteurAbandon(IEcouteurDocument<>* ecouteur) = 0;           // 52
    virtual JetonAbonnement AjouteEcouteurRafraichissement(IEcouteurDocument<>* ecouteur) = 0;  // 53
    ZO_CONSTANTES(54, 1, 0)
    /// The source is the name of a DOCX or RTF file, the bytes of one, RTF or plain text, or a `Document`.
    virtual bool bCharge(IFournisseurFichiers* fournisseur, const CValeurVM& source, std::u16string_view motDePasse,
                         EModeOuverture mode, uint32_t drapeaux, CXError& erreur) = 0;  // 55
    /// With its pictures in files of their own.
    virtual CXStringA sGetTexteHTMLImages() = 0;  // 56
    ZO_CONSTANTES(57, 1, 0)
    virtual Ref<IPlageDocument> pclCreePlage(uint32_t debut, uint32_t longueur) = 0;  // 58
    ZO_CONSTANTES(59, 2, 0)
    /// Goes to the header, the body or the footer of the caret's page.
    virtual void AllerAHistoire(ECategorieHistoire categorie) = 0;  // 61

    /// For the saves to come; an empty one is none.
    virtual void SetMotDePasse(std::u16string_view motDePasse) = 0;

protected:
    ~IModeleDocument() = default;
};

}  // namespace zo
