// ooxml/tree/node.h: the base of the interfaces through which the document model sees an element.
#pragma once

namespace zo {

class CElementOOXML;
class CElementW_fldChar;
class CElementW_fldSimple;
class CElementW_hyperlink;
class CElementW_instrText;
class CElementW_p;
class CElementW_tbl;
class CElementW_tc;
class CElementW_tr;
class ICanevasDessin;
class IFormeTexte;
class IGroupeFormes;
class INoeudTexte;
class IObjetDessin;
class ISignetTexte;

// What only one class of elements can be is that class, under the name that the model gives it.
using ICaractereChamp = CElementW_fldChar;
using ICelluleDocument = CElementW_tc;
using IChampSimple = CElementW_fldSimple;
using IHyperlienDocument = CElementW_hyperlink;
using IInstructionChamp = CElementW_instrText;
using ILigneDocument = CElementW_tr;
using IParagrapheDocument = CElementW_p;
using ITableauDocument = CElementW_tbl;

/// A node is a base class of its element and lives as long as it does. Each cast answers null unless the node is of
/// that kind.
class INoeudDocument {
public:
    /// `CElementDecrit` implements it.
    virtual CElementOOXML* pclGetElement() = 0;

    virtual INoeudTexte* pclEnTexte() { return nullptr; }
    virtual IObjetDessin* pclEnObjetDessin() { return nullptr; }
    virtual IHyperlienDocument* pclEnHyperlien() { return nullptr; }
    virtual ICaractereChamp* pclEnCaractereChamp() { return nullptr; }
    virtual IInstructionChamp* pclEnInstructionChamp() { return nullptr; }
    virtual ISignetTexte* pclEnDebutSignet() { return nullptr; }
    virtual ISignetTexte* pclEnFinSignet() { return nullptr; }
    virtual ICanevasDessin* pclEnCanevas() { return nullptr; }
    virtual IFormeTexte* pclEnFormeTexte() { return nullptr; }
    virtual IGroupeFormes* pclEnGroupeFormes() { return nullptr; }

    /// Either mark of a bookmark.
    ISignetTexte* pclEnSignet() {
        ISignetTexte* debut = pclEnDebutSignet();
        return debut ? debut : pclEnFinSignet();
    }

protected:
    ~INoeudDocument() = default;
};

}  // namespace zo
