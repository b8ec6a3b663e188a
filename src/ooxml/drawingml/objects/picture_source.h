// ooxml/drawingml/objects/picture_source.h: between a picture as a VM value and the relationships of a part.
//
// A value that holds bytes is the picture itself; any other is the name of a file.
#pragma once

#include <string>

#include "abi/painting/image.h"
#include "ooxml/package/relationships.h"
#include "runtime/values/value.h"

namespace zo {

class IPeripheriqueDessin;

bool bEstImageEnMemoire(const CValeurVM& image);

/// Null when it cannot be loaded. A document chooses the names of its linked pictures, so only a regular, local file of
/// a sensible size is read.
Ref<IImagePNT> ChargeImageDessin(const CValeurVM& image, IPeripheriqueDessin* peripherique = nullptr);

struct STFormatImage {
    std::u16string_view extension;  ///< With its dot; empty for a format that a document does not embed.
    CXSize taille;                  ///< In micrometres.
};

/// All empty when the picture cannot be loaded.
STFormatImage ChargeImageBlip(const CValeurVM& image);

// These work on the part that holds `element`.

const CElementOPC_Relationship* pclChercheRelationImage(const CElementOOXML& element, std::string_view id);
/// The bytes of the relationship's part, or of the file that it names.
CXBuffer LitImageIncorporee(const CElementOOXML& element, std::string_view id);
/// Embeds or links the picture, and answers the new id; none for bytes without an extension, or outside a package.
std::string sAjouteRelationImage(CElementOOXML& element, const CValeurVM& image, std::u16string_view extension);

}  // namespace zo
