// ooxml/tree/namespaces.cpp: the URIs of the known namespaces.
#include "ooxml/tree/namespaces.h"

namespace zo {
namespace {

// One namespace's two spellings. Both mean the same `EEspaceNoms`, so the rest of the model never
// compares URIs of known namespaces.
struct STUris {
    std::string_view courant;
    std::string_view strict;  ///< Empty when Strict files use the same.
};

// Indexed by `EEspaceNoms`, so the rows follow its order, from `Aucun` to `Xml`. A missing last
// row would still compile, as an empty one.
constexpr STUris kUris[kNombreEspacesNoms] = {
    {""},
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
     "http://purl.oclc.org/ooxml/wordprocessingml/main"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
     "http://purl.oclc.org/ooxml/officeDocument/relationships"},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", "http://purl.oclc.org/ooxml/drawingml/main"},
    {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
     "http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing"},
    {"http://schemas.openxmlformats.org/drawingml/2006/picture", "http://purl.oclc.org/ooxml/drawingml/picture"},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingShape"},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas"},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006"},
    {"urn:schemas-microsoft-com:vml"},
    {"urn:schemas-microsoft-com:office:word"},
    {"urn:schemas-microsoft-com:office:office"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/math", "http://purl.oclc.org/ooxml/officeDocument/math"},
    {"http://schemas.microsoft.com/office/word/2010/wordml"},
    {"http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
    {"http://purl.org/dc/elements/1.1/"},
    {"http://purl.org/dc/terms/"},
    {"http://www.w3.org/2001/XMLSchema-instance"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
     "http://purl.oclc.org/ooxml/officeDocument/extendedProperties"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes",
     "http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes"},
    {"http://schemas.openxmlformats.org/package/2006/content-types"},
    {"http://schemas.openxmlformats.org/package/2006/relationships"},
    {"http://www.w3.org/XML/1998/namespace"},
};

}  // namespace

std::string_view sUriEspaceNoms(EEspaceNoms espace, bool bStrict) {
    // `Autre` equals the number of rows, so it has none to index; its URI travels with the name.
    if (espace == EEspaceNoms::Autre) return {};
    const STUris& uris = kUris[static_cast<size_t>(espace)];
    // With `bStrict`, `W` gives its Strict URI, while `V`, which has only one, still gives that.
    return bStrict && !uris.strict.empty() ? uris.strict : uris.courant;
}

EEspaceNoms eEspaceNomsDepuisUri(std::string_view uri) {
    for (size_t i = 0; i < kNombreEspacesNoms; ++i) {
        // An empty URI stops at row 0 and gives `Aucun`, before it can match the empty `strict` of
        // a later row.
        if (uri == kUris[i].courant || uri == kUris[i].strict) return static_cast<EEspaceNoms>(i);
    }
    return EEspaceNoms::Autre;
}

void RangeTexte(std::string_view texte, std::string& reserve) {
    reserve.append(texte).push_back('\0');
}

std::string_view RepriseTexte(std::string_view& reserve) {
    // The length comes from the zero byte, not from the view's size, so `reserve` must start at a
    // text that was stored whole. The result views the store and lasts only as long as its bytes
    // stay put.
    const std::string_view texte(reserve.data());
    reserve.remove_prefix(texte.size() + 1);
    return texte;
}

void RangeNom(const STNomLu& nom, std::string& reserve) {
    // One byte holds any namespace. "w:val" is stored as the byte 1, then "val" and a zero: five
    // bytes.
    reserve.push_back(static_cast<char>(nom.espace));
    RangeTexte(nom.local, reserve);
    if (nom.espace != EEspaceNoms::Autre) return;
    RangeTexte(nom.prefixe, reserve);
    RangeTexte(nom.uri, reserve);
}

STNomLu RepriseNom(std::string_view& reserve) {
    STNomLu nom;
    // Read as a byte, not as text, since `Aucun` is itself a zero. The store must not be empty.
    nom.espace = static_cast<EEspaceNoms>(reserve.front());
    reserve.remove_prefix(1);
    nom.local = RepriseTexte(reserve);
    // The same test as in `RangeNom`: reading these two for a known namespace would swallow the
    // value that follows the name.
    if (nom.espace == EEspaceNoms::Autre) {
        nom.prefixe = RepriseTexte(reserve);
        nom.uri = RepriseTexte(reserve);
    }
    return nom;
}

}  // namespace zo
