// document/objects/operations/exports.h: a document as HTML, and one of its pages as a picture.
#pragma once

#include <string_view>

#include "abi/ref.h"
#include "runtime/text/host_string.h"

namespace zo {

class CDocument;
class CXError;
class IImagePNT;

/// With `kHTMLStylesEnLigne`, the only option, the page needs no other file. False for a document without content.
bool bExporteHTML(CDocument& document, std::u16string_view chemin, uint32_t options, CXError& erreur);
/// With its pictures inside it. Empty on failure.
CXBuffer ExporteHTML(CDocument& document, uint32_t options);

/// At 96 dots an inch. Pages count from 1; null when there is no such page. No formatting mark shows. It waits for
/// the whole layout, so it is not to be called under the document's lock.
Ref<IImagePNT> piImageDePage(CDocument& document, int32_t page);

}  // namespace zo
