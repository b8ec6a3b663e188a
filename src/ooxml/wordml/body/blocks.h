// ooxml/wordml/body/blocks.h: what may stand wherever paragraphs do.
#pragma once

#include "ooxml/tree/schema.h"

namespace zo {

/// Paragraphs, tables, content controls and bookmark marks: `Famille(kBlocs)` in a table of children.
extern const FamilleEnfants kBlocs;

/// Ends the children of a cell, a header, a footer or a text box, which the file must give a block, with an empty
/// paragraph when none of them is written as one: a table whose rows or cells have all gone is not written, a content
/// control or another wrapper that holds no block is none, and the marks of bookmarks, comments, permissions or
/// proofing errors alone are no block that a reader accepts there.
void EcritParagrapheSiAucunBloc(const CElementOOXML& conteneur, CContexteEcritureXML& contexte);

/// Whether a cell, a header, a footer or a text box writes a block of its own, so that `EcritParagrapheSiAucunBloc`
/// writes none.
bool bAUnBloc(const CElementOOXML& conteneur);
/// Whether the last block that a cell, a header or a text box writes is a paragraph, or a block that the model keeps as
/// it read it; a table is none, nor is a content control or custom XML whose last block is a table. An edit or a copy
/// that leaves a cell otherwise gives it a paragraph, as saving it does.
bool bFinitParUnParagraphe(const CElementOOXML& conteneur);
/// Ends a cell's children with an empty paragraph unless the last block that it writes is one, as readers ask of a
/// cell: the mark that ends the cell stands in its last paragraph. A table is no such block, nor is a content control
/// whose last block is a table.
void EcritParagrapheSiFinSansParagraphe(const CElementOOXML& cellule, CContexteEcritureXML& contexte);

}  // namespace zo
