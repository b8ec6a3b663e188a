// document/html/html_export.h: a document's body as one HTML page, in UTF-8. The caller holds the read lock.
#pragma once

#include <cstdint>
#include <string_view>

namespace zo {

class CDocument;
class CFluxMemoire;
class CXStringA;
class CXError;

/// Other bits are ignored.
enum EOptionHTML : uint32_t {
    kHTMLImagesEnFichiers = 4,  ///< Rather than as data inside the page.
    kHTMLStylesEnLigne = 8,     ///< Rather than as classes.
};

// Neither writes anything when `erreur` is already set. A picture that cannot be loaded is left out. So is one that
// cannot be written, or whose folder cannot be made, which is an error, although the page is still written. Picture
// files are written once the page is saved: a page that cannot be leaves the previous one whole, and its pictures too.

/// Picture files go into a folder named like the page, without its extension.
bool ExporteHTMLFichier(CDocument& document, std::u16string_view chemin, uint32_t options, CXError& erreur);
/// Picture files go into a new folder inside the temporary one.
bool ExporteHTMLFlux(CDocument& document, CFluxMemoire& flux, uint32_t options, CXError& erreur);
/// The same into a text, which holds the page before its pictures take their names: memory that runs out for the text
/// leaves no pictures. A page that fails, as one that leaves out a picture does, gives no text and leaves no picture.
bool ExporteHTMLTexte(CDocument& document, CXStringA& texte, uint32_t options, CXError& erreur);

}  // namespace zo
