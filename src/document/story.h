// document/story.h: a text holder, through which everything works on any story: the body, a header, a text box.
#pragma once

#include <cstdint>

#include "abi/ref.h"
#include "document/visitors/story_root.h"
#include "runtime/handle.h"
#include "runtime/modification.h"

namespace zo {

class CCentreNotificationDocument;
class CDocument;
class CSuiviSelection;
class CVerrouLectureEcriture;
class ITexteRiche;

enum class EGenreHistoire : uint32_t {
    Corps = 1,
    EntetePremiere = 2,
    EntetePaire = 4,
    Entete = 8,
    PiedPremiere = 16,
    PiedPaire = 32,
    Pied = 64,
    Canevas = 128,
    ZoneTexte = 256,
    Groupe = 512,
    Inchange = 0xFFFFFFFF,  ///< Only as a request.
};

enum class ECategorieHistoire : uint32_t {
    Entete = 1,
    Corps = 2,
    Pied = 3,
    Canevas = 4,
    ZoneTexte = 5,
    Aucune = 6,
    Groupe = 7,
};

constexpr ECategorieHistoire eCategorieDe(EGenreHistoire genre) {
    using enum EGenreHistoire;
    switch (genre) {
        case Corps: return ECategorieHistoire::Corps;
        case EntetePremiere:
        case EntetePaire:
        case Entete: return ECategorieHistoire::Entete;
        case PiedPremiere:
        case PiedPaire:
        case Pied: return ECategorieHistoire::Pied;
        case Canevas: return ECategorieHistoire::Canevas;
        case ZoneTexte: return ECategorieHistoire::ZoneTexte;
        case Groupe: return ECategorieHistoire::Groupe;
        default: return ECategorieHistoire::Aucune;
    }
}

struct STPageDocument {
    int32_t indice = -1;
    /// As it is printed; -1 for none. A page goes on counting from the largest first number that a section can give.
    int64_t numero = -1;
};

/// The document owns its holders, and through its history every command. What the document can reach therefore keeps a
/// `Poignee<IDocument>`, never a `Ref`. A holder may outlive its story, or even its document: its root then leads
/// nowhere, and what belongs to the document is null.
class IDocument : public IObjetRefCompte, public CCiblePoignee {
public:
    /// The document's; never null.
    virtual CCentreNotificationDocument* pclGetCentreNotification() const = 0;  // 2
    /// Null once the story is gone.
    virtual IConteneurHistoire* piGetRacineHistoire() const = 0;  // 3
    virtual ITexteRiche* piGetTexteRiche() = 0;                   // 4
    virtual CSuiviSelection* pclGetSuiviSelection() = 0;          // 5
    virtual CDocument* pclGetDocument() = 0;                      // 6
    virtual CDocument* pclGetDocumentPrincipal() = 0;             // 7
    /// The pages laid out so far; false while there is none, or when memory runs short to read them.
    virtual bool bGetNombrePages(uint32_t& nombre) = 0;                            // 8
    virtual bool bGetPageDePosition(uint32_t position, STPageDocument& page) = 0;  // 9
    virtual CPaquetDocx* pclGetPaquet() = 0;                                       // 10
    virtual bool bEstEntetePied() const = 0;                                       // 11
    /// The page for which a header or footer is shown. Answers the former one; -1 for any other story.
    virtual int64_t nSetNumeroPage(int64_t numero) = 0;  // 12
    /// To be taken through the guards of document/locks.h.
    virtual CVerrouLectureEcriture* pclGetVerrou() = 0;    // 13
    virtual CRacineHistoire pclGetRacine() const = 0;      // 14
    virtual EGenreHistoire nGetGenreHistoire() const = 0;  // 15
    virtual uint64_t nGetIdentiteHistoire() const = 0;     // 16
    /// The body, header or footer that this story is, or lies in.
    virtual IDocument* piGetPorteurPrincipal() = 0;  // 17

protected:
    ~IDocument() = default;
};

inline IDocument* piHistoireDe(const STModification& modification) {
    return static_cast<IDocument*>(modification.element);
}

}  // namespace zo
