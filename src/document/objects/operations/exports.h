// document/objects/operations/exports.h: a document as HTML, and one of its pages as a picture.
#pragma once

#include <string_view>

#include "abi/ref.h"
#include "runtime/text/host_string.h"

namespace zo {

class CDocument;
class CXError;
class IImagePNT;

// Each waits for the whole layout, which gives the fields their page numbers, so it is not to be called under the
// document's lock. No formatting mark shows.

/// With `kHTMLStylesEnLigne`, the only option, the page needs no other file. False for a document without content.
bool bExporteHTML(CDocument& document, std::u16string_view chemin, uint32_t options, CXError& erreur);
/// With its pictures inside it. Empty for a document without content, which is no failure, and on failure, which
/// `erreur` then holds.
CXBuffer ExporteHTML(CDocument& document, uint32_t options, CXError& erreur);

/// At 96 dots an inch. Pages count from 1; null when there is no such page.
Ref<IImagePNT> piImageDePage(CDocument& document, int32_t page);

}  // namespace zo
