// ooxml/package/part_kinds.h: the kinds of part that the model knows, and how a package declares and names each.
#pragma once

#include <string>
#include <string_view>

#include "ooxml/tree/part.h"

namespace zo {

inline constexpr std::string_view kRelationImage =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr std::string_view kRelationHyperlien =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr std::string_view kContenuRelations = "application/vnd.openxmlformats-package.relationships+xml";

/// What relates to a part of a kind.
enum class ESourcePartie { Paquet, Document };

struct STGenrePartie {
    ETypeElement type;
    Ref<CPartieOOXML> (*cree)();
    ESourcePartie source;
    std::string_view typeRelation;
    std::string_view typeContenu;  ///< Empty for a picture, whose extension tells it.
    std::u16string_view base;      ///< Of the path of a new part, from the folder of its source.
    bool bNumerotee = false;       ///< Such a path has a number, even when it would be free without.
    bool bUnique = true;           ///< A document has one, which its package notes.
};

/// Each is null for a part that is only kept as bytes.
const STGenrePartie* pclGenreParType(ETypeElement type);
const STGenrePartie* pclGenreParTypeContenu(std::string_view typeContenu);
const STGenrePartie* pclGenreParTypeRelation(std::string_view typeRelation);

/// A relationship type as Transitional or as Strict files write it.
std::string sTypeRelation(std::string_view type, bool bStrict);

/// From an extension with its dot; empty for one that is not known.
std::string_view ImageExtensionToMime(std::u16string_view extension);

}  // namespace zo
