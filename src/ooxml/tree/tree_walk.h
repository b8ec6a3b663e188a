// ooxml/tree/tree_walk.h: shows every element of a tree to a function.
#pragma once

#include "ooxml/tree/element.h"
#include "ooxml/tree/visitors.h"

namespace zo {

/// `visite(element)` answers an `EVisite`. It meets the root first, and properties too. With `bToutesBranches`, it
/// meets every branch of an alternate content, and not only the one that the document shows.
template <class Visite>
EVisite VisiteArbre(CElementOOXML& racine, const Visite& visite, bool bToutesBranches = false) {
    struct CVisiteur final : IVisiteurDOM {
        CVisiteur(const Visite& saFonction, bool bToutes) : fonction(saFonction), bToutesBranches(bToutes) {}
        EVisite nVisite(CElementOOXML& element) override { return fonction(element); }
        bool bVisiteToutesBranches() const override { return bToutesBranches; }

        const Visite& fonction;
        const bool bToutesBranches;
    } visiteur(visite, bToutesBranches);
    return racine.vnAccepteVisiteur(visiteur);
}

}  // namespace zo
