// ooxml/wordml/definition_parts.h: what the parts that a story refers to (styles, lists, settings) have in common.
#pragma once

#include "ooxml/package/package.h"

namespace zo {

/// Declares what a new part starts with: the main namespace and that of relationships.
void DeclareEspacesNomsUsuels(CPartieOOXML& partie);

/// A list label takes a character position, so a change of styles or of lists may change the length of any paragraph.
/// Makes the stories forget their lengths, if `partie` is in force in its package.
void OublieLongueursDesHistoires(const CPartieOOXML& partie);

/// The part of a class that holds `element`, or else the one that is in force in its package.
template <class Partie>
Partie* pclPartieEnVigueur(const CElementOOXML& element) {
    CPartieOOXML* englobante = element.pclGetPartieEnglobante();
    if (!englobante) return nullptr;
    if (auto* partie = englobante->pclEn<Partie>()) return partie;
    const CPaquetDocx* paquet = englobante->pclGetPaquet();
    return paquet ? paquet->pclGetPartie<Partie>() : nullptr;
}

}  // namespace zo
