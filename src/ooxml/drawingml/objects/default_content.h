// ooxml/drawingml/objects/default_content.h: building the elements of a new drawing.
#pragma once

#include "ooxml/tree/part.h"

namespace zo {

/// The child in a field; one that has to be made gets its default content.
template <class T>
T& AssureAvecContenu(CElementOOXML& parent, CEnfant<T>& emplacement) {
    if (!emplacement) parent.Assure(emplacement).vCreeContenuParDefaut();
    return *emplacement;
}

/// A new last child, with its default content.
template <class T>
T& AjouteAvecContenu(CConteneurOOXML& parent) {
    T& enfant = parent.AjouteEnFin(std::make_unique<T>());
    enfant.vCreeContenuParDefaut();
    return enfant;
}

/// Declares the element's own namespace on the root of its part, if it has one.
inline void DeclareSonEspaceNoms(const CElementOOXML& element) {
    if (CPartieOOXML* partie = element.pclGetPartieEnglobante()) {
        partie->AjouteDeclarationEspaceNoms(element.eGetEspaceNoms());
    }
}

}  // namespace zo
