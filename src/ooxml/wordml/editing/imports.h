// ooxml/wordml/editing/imports.h: brings into a package what content copied from another one refers to.
//
// Each operation answers the record that undoes it, or null when there was nothing to bring.
#pragma once

#include "ooxml/tree/element_type.h"
#include "runtime/restore_list.h"

namespace zo {

class CConteneurOOXML;
class CElementOOXML;
class CElementW_style;
class CPaquetDocx;
class CPartieDocx_ContentTypes;
class CPartieDocx_Relations;
class CPartieDocx_styles;
class CPartieOOXML;

/// A package without a numbering part gets a copy of `source`, with its relationship and its content type; none when
/// one kept as bytes takes its place (`CPaquetDocx::bPlacePrise`).
Ref<IRestauration> pclImporteNumerotation(CPaquetDocx& paquet, const CPartieOOXML& source);
/// The same for a styles part.
Ref<IRestauration> pclCreeAnnulationInsertion(CPaquetDocx& paquet, const CPartieOOXML& source);
/// A package without a part of `type` gets a new one with the content that it has in a new document, with its
/// relationship and its content type; none when one kept as bytes takes its place (`CPaquetDocx::bPlacePrise`).
Ref<IRestauration> pclAjoutePartie(CPaquetDocx& paquet, ETypeElement type);
/// Makes `theme`, a part of no package or of this one, the document's, and resolves the colours anew. Its undo takes
/// no memory. None when the document's theme is kept as bytes.
Ref<IRestauration> pclRemplaceTheme(CPaquetDocx& paquet, CPartieOOXML& theme);
/// Adds a copy of a style whose identifier is free.
Ref<IRestauration> pclCreeAnnulationAjoutStyle(CPartieDocx_styles& styles, const CElementW_style& style);
/// Adds a copy of a definition (a `w:num`, say) to the part that holds such, after the last of its kind.
Ref<IRestauration> pclAjouteCopie(CConteneurOOXML& definitions, const CElementOOXML& definition);

/// Declares the picture extensions for which `source` has a Default.
Ref<IRestauration> pclDeclareExtensions(CPartieDocx_ContentTypes& types, const CPartieDocx_ContentTypes& source);
/// A part without relationships gets copies of all those of `source`, under the same ids.
Ref<IRestauration> pclCopieRelationsPartie(CPartieOOXML& partie, const CPartieDocx_Relations& source);
/// Declares the namespaces of `source` that the part lacks.
Ref<IRestauration> pclFusionneDeclarations(CPartieOOXML& partie, const CPartieOOXML& source);

}  // namespace zo
