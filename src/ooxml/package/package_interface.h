// ooxml/package/package_interface.h: a DOCX package as the host drives it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "abi/constant_slots.h"
#include "abi/ref.h"
#include "ooxml/tree/visitors.h"

namespace zo {

class CPartieDocx_fontTable;
class CPartieDocx_numbering;
class CPartieDocx_styles;
class CPartieDocx_theme;
class CValeurVM;
class CXBuffer;
class CXError;
class CXString;
class IConteneurHistoire;
class IFournisseurFichiers;
class IVisiteurDocument;

using ITheme = CPartieDocx_theme;

enum class EProprieteDocument : int32_t {
    Auteur = 0,
    Titre = 1,
    Categorie = 2,
    Etat = 3,
    Creation = 4,
    Description = 5,
    MotsCles = 6,
    DernierAuteur = 7,
    DerniereImpression = 8,
    Modification = 9,
    Revision = 10,
    Sujet = 11,
    Societe = 12,
};

enum class EStatutOuverture : uint32_t { Aucun = 0, MotDePasseRefuse = 1 };

/// An open starts by emptying the package, and leaves it empty when it fails. A save that fails leaves its target as it
/// was. An empty password is none.
class IPaquetDocx : public IObjetRefCompte {
public:
    /// Walks the main story, between the events of the document's beginning and end.
    virtual EVisite nAccepteVisiteurDocument(IVisiteurDocument* visiteur) = 0;  // 2
    /// The main story; null when the document has no body.
    virtual IConteneurHistoire* piGetConteneurHistoire() const = 0;  // 3
    virtual CPartieOOXML* pclGetPartieDocument() const = 0;          // 4
    virtual CPaquetDocx* pclGetObjetPaquet() = 0;                    // 5
    /// Visits the styles, then the document.
    virtual EVisite nAccepteVisiteurDOM(IVisiteurDOM& visiteur) = 0;  // 6
    ZO_CONSTANTES(7, 7, 0)
    virtual uint32_t nGetGenre() const { return 6; }  // 14
    virtual bool bOuvreFichierSimple(IFournisseurFichiers* fournisseur, std::u16string_view chemin, bool bEcriture,
                                     CXError& erreur) {  // 15
        return bOuvreFichier(fournisseur, chemin, bEcriture, erreur, {}, nullptr);
    }
    /// Automatic when the document has no background.
    virtual uint32_t nGetCouleurFond() const = 0;  // 16
    /// In micrometres.
    virtual int32_t nGetTabulationDefaut() const = 0;                                    // 17
    virtual void Reinitialise() = 0;                                                     // 18
    virtual bool bOuvreTamponSimple(std::span<const uint8_t> octets, CXError& erreur) {  // 19
        return bOuvreTampon(octets, erreur, {}, nullptr);
    }
    virtual bool bEnregistreFichierSimple(CXError& erreur, std::u16string_view chemin) {  // 20
        return bEnregistreFichier(erreur, chemin, {});
    }
    virtual Ref<IPaquetDocx> pclCloneSimple(CXError& erreur) const { return pclClone(erreur, nullptr); }  // 21
    /// Becomes a blank document; stays empty when it cannot.
    virtual bool bNouveau(CXError& erreur) = 0;  // 22
    /// Of the file that was opened or last saved.
    virtual CXString GetNomFichier() const = 0;  // 23
    /// Lets the file go and forgets its name; the content stays.
    virtual void Ferme() = 0;  // 24
    /// Whether the file was asked for writing, and could only be read.
    virtual bool bLectureSeule() const = 0;  // 25
    /// A text or a date and time; empty when the document lacks the property.
    virtual CValeurVM GetPropriete(EProprieteDocument propriete) const = 0;                        // 26
    virtual Ref<IPaquetDocx> pclClone(CXError& erreur, IObservateurClone* observateur) const = 0;  // 27
    /// Of the body, with "\r\n" between paragraphs.
    virtual CXString GetTexteBrut() = 0;                                       // 28
    virtual bool bEnregistreTamponSimple(CXBuffer& octets, CXError& erreur) {  // 29
        return bEnregistreTampon(octets, erreur, {});
    }
    /// Null when the document has no lists; the styles and the font table may be missing too.
    virtual CPartieDocx_numbering* piGetNumerotations() const = 0;  // 30
    virtual CPartieDocx_numbering* piGetOuCreeNumerotations() = 0;  // 31
    virtual CPartieDocx_styles* piGetStyles() const = 0;            // 32
    /// Null when the document has none.
    virtual ITheme* piGetTheme() const = 0;                                  // 33
    virtual CPaquetDocx* pclGetPaquetDocx() { return pclGetObjetPaquet(); }  // 34
    /// Answers the former theme. Does nothing for null, for the present theme, or for another package's.
    virtual Ref<ITheme> piRemplaceTheme(ITheme* theme) = 0;                                // 35
    virtual bool bSuiviRevisions() const = 0;                                              // 36
    virtual bool SetPropriete(EProprieteDocument propriete, const CValeurVM& valeur) = 0;  // 37
    virtual bool bEntetesPairesImpaires() const = 0;                                       // 38
    virtual void SetEntetesPairesImpaires(bool bActif) = 0;                                // 39
    /// Objects that live as long as the package.
    virtual std::vector<Ref<IObjetRefCompte>>& pclGetObjetsAttaches() = 0;        // 40
    virtual Ref<IObjetRefCompte> pclGetReferenceVide() const { return nullptr; }  // 41
    virtual bool bADocument() const = 0;                                          // 42
    virtual CPartieDocx_fontTable* piGetTablePolices() const = 0;                 // 43
    /// `fournisseur`, when there is one, is asked for the file first. With `bEcriture`, the file stays open.
    virtual bool bOuvreFichier(IFournisseurFichiers* fournisseur, std::u16string_view chemin, bool bEcriture,
                               CXError& erreur, std::u16string_view motDePasse, EStatutOuverture* statut) = 0;  // 44
    virtual bool bOuvreTampon(std::span<const uint8_t> octets, CXError& erreur, std::u16string_view motDePasse,
                              EStatutOuverture* statut) = 0;  // 45
    /// Without a path, to the package's own file. Without a password, with the one that it was opened or saved with.
    virtual bool bEnregistreFichier(CXError& erreur, std::u16string_view chemin,
                                    std::u16string_view motDePasse) = 0;                                    // 46
    virtual bool bEnregistreTampon(CXBuffer& octets, CXError& erreur, std::u16string_view motDePasse) = 0;  // 47
    virtual void SetCouleurFond(uint32_t couleur) = 0;                                                      // 48

    /// A save without a password uses the one that the package was last opened or saved with, until this is called.
    virtual void OublieMotDePasse() = 0;

protected:
    ~IPaquetDocx() = default;
};

}  // namespace zo
