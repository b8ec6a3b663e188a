// ooxml/tree/visitors.h: what may be shown the elements of a tree, apart from the document's events.
#pragma once

#include <cstdint>

namespace zo {

class CElementOOXML;
class CPaquetDocx;
class CPartieOOXML;
class ICanevasDessin;
class IFormeTexte;
class IGroupeFormes;
class IImageDessin;

/// How a visitor steers a walk.
enum class EVisite : uint32_t {
    Entre = 0,     ///< Walk the element's children.
    Continue = 1,  ///< Go on after the element. An end event still follows.
    Arrete = 2,    ///< Stop the whole walk; no end event follows.
};

/// Meets every element, properties included.
class IVisiteurDOM {
public:
    virtual EVisite nVisite(CElementOOXML& element) = 0;
    /// True for a visitor that adds or removes elements: each list is then walked as it stood, less what is destroyed.
    virtual bool bCopieEnfants() const { return false; }
    /// True for a visitor that must meet every branch of an alternate content, and not only the one that the document
    /// shows: one that keeps something up to date in whatever the part holds and writes.
    virtual bool bVisiteToutesBranches() const { return false; }

protected:
    ~IVisiteurDOM() = default;
};

/// Meets what a drawing object holds.
class IVisiteurGraphique {
public:
    virtual EVisite nImage(IImageDessin&) { return EVisite::Continue; }
    virtual EVisite nForme(IFormeTexte&) { return EVisite::Continue; }
    virtual EVisite nZoneDessin(ICanevasDessin&) { return EVisite::Continue; }
    virtual EVisite nGroupeFormes(IGroupeFormes&) { return EVisite::Continue; }

protected:
    ~IVisiteurGraphique() = default;
};

/// Follows a copy, and may leave things out of it by answering false.
class IObservateurClone {
public:
    virtual bool bAvantClonePaquet(const CPaquetDocx& /*source*/) { return true; }
    virtual void ApresClonePaquet(const CPaquetDocx& /*source*/, CPaquetDocx& /*copie*/) {}
    virtual bool bAvantCloneElement(CElementOOXML* /*parent*/, const CElementOOXML& /*source*/) { return true; }
    /// The copy is whole, and not yet attached to `parent`.
    virtual void ApresCloneElement(CElementOOXML* /*parent*/, const CElementOOXML& /*source*/,
                                   CElementOOXML& /*copie*/) {}
    virtual bool bAvantClonePartie(const CPartieOOXML& /*source*/) { return true; }
    virtual void ApresClonePartie(const CPartieOOXML& /*source*/, CPartieOOXML& /*copie*/) {}

protected:
    ~IObservateurClone() = default;
};

}  // namespace zo
