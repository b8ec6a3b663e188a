// document/guarded_document.h: a document as the host is given it, whose operations never let an exception reach the
// host.
#pragma once

#include "document/document_interface.h"

namespace zo {

class CDocument;
class CPlageDocument;
class IPlageDocument;

/// Passes each operation on to `document` through `SansException`: memory that runs out becomes the error of an
/// operation that takes one, and otherwise the code that the host is told, with the answer false, zero or nothing. What
/// it lends the host to work on, its package, layout engine, rich-text APIs, selections and ranges, is guarded in the
/// same way, and so is a clone. Its `IDocument` is lent as it is, because the library takes it back as the holder of
/// the body: what that reaches (the package, the rich-text API, the selection) is the library's own, with neither the
/// guard nor the locks of the faces that this document answers, which are what the host works through. Nothing for
/// nothing.
Ref<IModeleDocument> pclGardeDocument(Ref<CDocument> document);

/// The document itself of an object that the host hands back, guarded or not; nothing when it is no document.
CDocument* pDocumentPropre(IObjetRefCompte* document);

/// The range itself of one that the host hands back, guarded or not; nothing when it is none of the library's.
CPlageDocument* pPlagePropre(IPlageDocument* plage);

}  // namespace zo
