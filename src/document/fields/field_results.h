// document/fields/field_results.h: the fields that can be updated, and how each finds its result.
#pragma once

#include <unordered_map>

#include "document/fields/result_text.h"
#include "document/story.h"
#include "ooxml/wordml/inline/bookmark.h"

namespace zo {

class IChampsMiseEnPage;

/// What the fields of one update share.
class CContexteChamps {
public:
    explicit CContexteChamps(CDocument& sonDocument) : document(sonDocument) {}

    CDocument& document;
    CServicesLangues langues;

    /// In the body, whatever the case of its name. Bookmarks that are added after the first call are not seen.
    std::optional<uint32_t> PositionDuSignet(std::u16string_view nom);

private:
    std::optional<std::unordered_map<std::u16string, Poignee<ISignetTexte>>> m_signets;
};

struct STCalculChamp {
    CContexteChamps& contexte;
    IDocument& histoire;
    uint32_t position;
    const STParametresChamp& parametres;
    CFormatResultat format;
};

struct STDefinitionChamp {
    std::u16string_view nom;
    uint32_t classe;                           ///< An `EClasseChamp`.
    ResultatChamp (*calcule)(STCalculChamp&);  ///< Null for the table of contents, whose result is no text.
};

/// Null for an unknown field, whose name's case counts, and for switches that cannot be read. `parametres` borrows
/// from the instruction.
const STDefinitionChamp* AnalyseInstructionChamp(std::u16string_view instruction, STParametresChamp& parametres);

IChampsMiseEnPage& ChampsMiseEnPage();

}  // namespace zo
