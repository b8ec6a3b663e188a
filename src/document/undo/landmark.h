// document/undo/landmark.h: how a command finds its target again after the history has destroyed and remade it.
#pragma once

#include <vector>

#include "ooxml/tree/element.h"

namespace zo {

/// A handle that also remembers the way from the element's part down to it. Undoing an insertion destroys the element
/// and redoing it makes another; the commands that follow then meet the tree as they first did, so the same way leads
/// to its successor. That holds only within the history: anything else keeps a plain `Poignee`.
class CRepereElement {
public:
    CRepereElement() = default;
    /// To be made on the tree that the command is about to change, under the lock.
    explicit CRepereElement(CElementOOXML* element);

    /// Null when the element is gone and nothing of its type has taken its place.
    CElementOOXML* pclRetrouve();

private:
    struct STEtape {
        ETypeElement type;
        bool bDansLaListe;
        uint32_t rang;  ///< In the list, or among the fields that hold that type.
    };

    static STEtape EtapeVers(const CElementOOXML& enfant);
    static CElementOOXML* pclSuit(CElementOOXML& parent, const STEtape& etape);

    Poignee<CElementOOXML> m_element;
    Poignee<CElementOOXML> m_racine;
    std::vector<STEtape> m_etapes;  ///< From the element up.
};

/// The same for a class of elements.
template <class T>
class TRepere {
public:
    TRepere() = default;
    TRepere(T* element) : m_repere(element) {}
    TRepere(T& element) : m_repere(&element) {}

    T* get() { return static_cast<T*>(m_repere.pclRetrouve()); }

private:
    CRepereElement m_repere;
};

}  // namespace zo
