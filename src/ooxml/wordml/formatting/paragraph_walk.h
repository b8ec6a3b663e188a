// ooxml/wordml/formatting/paragraph_walk.h: finds where an element's paragraph properties come from.
#pragma once

#include "ooxml/wordml/properties/paragraph_properties.h"

namespace zo {

/// The nearest w:pPr that defines a property, or null. Only `EProprieteParagraphe::Propre` changes the tree.
CElementW_pPr* pclChercheProprietesParagraphe(CElementOOXML& depart, EProprieteParagraphe propriete);
/// All those that define it, nearest first.
std::vector<CElementW_pPr*> ListeProprietesParagraphe(const CElementOOXML& depart, EProprieteParagraphe propriete);

}  // namespace zo
