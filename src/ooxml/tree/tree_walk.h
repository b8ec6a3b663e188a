// ooxml/tree/tree_walk.h: shows every element of a tree to a function.
#pragma once

#include "ooxml/tree/element.h"
#include "ooxml/tree/visitors.h"

namespace zo {

/// `visite(element)` answers an `EVisite`. It meets the root first, and properties too.
template <class Visite>
EVisite VisiteArbre(CElementOOXML& racine, const Visite& visite) {
    struct CVisiteur final : IVisiteurDOM {
        explicit CVisiteur(const Visite& saFonction) : fonction(saFonction) {}
        EVisite nVisite(CElementOOXML& element) override { return fonction(element); }

        const Visite& fonction;
    } visiteur(visite);
    return racine.vnAccepteVisiteur(visiteur);
}

}  // namespace zo
