// ooxml/package/part_paths.h: the paths of parts, which use backslashes and have no leading one.
#pragma once

#include <string>
#include <string_view>

namespace zo {

inline constexpr std::u16string_view kCheminTypesContenu = u"[Content_Types].xml";

/// With its final backslash; empty at the root.
std::u16string_view sDossierDePartie(std::u16string_view chemin);
/// With its dot; empty when there is none.
std::u16string_view sExtensionDePartie(std::u16string_view chemin);
/// Where the relationships of a part are. Those of the content types are the package's own.
std::u16string CheminRelations(std::u16string_view chemin);
/// Whether a path is where the relationships of some part are kept.
bool bEstCheminRelations(std::u16string_view chemin);
/// `/word/document.xml`
std::u16string sNomDePartie(std::u16string_view chemin);
/// The same for all the spellings of a path or of a part name. A blank at either end is part of the name, as it is of
/// the entry in the archive.
std::u16string sCleDePartie(std::u16string_view chemin);

/// The path that the target of a relationship of the part `source` leads to. It never leaves the package.
std::u16string sResoutCible(std::u16string_view source, std::u16string_view cible);
/// The target by which `source` names the part at `chemin`.
std::u16string sCibleVers(std::u16string_view source, std::u16string_view chemin);
/// Replaces each "%XX" of a URI by what it stands for in UTF-8.
std::u16string sDecodeEchappements(std::u16string_view uri);
/// A part's path or name as a URI writes it: a space or a control character cannot stand in one, a "%" would be read
/// back as an escape, and a "#" or a "?" as the end of the path, unless `gardes` holds it. Decoding gives the text
/// back.
std::u16string sEchappePourURI(std::u16string_view texte, std::u16string_view gardes = {});

}  // namespace zo
