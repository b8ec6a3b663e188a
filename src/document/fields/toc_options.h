// document/fields/toc_options.h: what the switches of a table of contents ask for.
#pragma once

#include <string>
#include <vector>

#include "runtime/containers/text_tables.h"

#include "document/fields/switches.h"

namespace zo {

inline constexpr int32_t kNbNiveauxTOC = 9;

struct STOptionsTOC {
    /// The level of each paragraph style that makes an entry, by the style's name in any case, in the order in which
    /// the switches name them. A file may give any number, and a name given again takes its later level.
    CEnsembleChaines niveaux;
    bool bNumerosPage = true;
    bool bTabulationAvantNumero = true;
    /// False for a table that lists captions, the entries of fields (a table of figures, say) or the headings of a
    /// bookmark's part only, which its update cannot make, and leaves as it stands rather than list every heading in
    /// their place.
    bool bDesTitres = true;
};

/// Without any style named, the nine heading styles make the entries.
STOptionsTOC LitOptionsTOC(const STParametresChamp& parametres);

/// The name of the built-in heading style of a level.
std::u16string sStyleTitre(int32_t niveau);

/// The pieces between any of the separators, the empty ones too.
std::vector<std::u16string_view> DecoupeSurSeparateurs(std::u16string_view texte, std::u16string_view separateurs);

struct STPaireStyle {
    std::u16string_view nom;
    std::u16string_view niveau;  ///< As the switch spells it.
};

/// The names of the style switch's argument, each with the text of its level; a last name without one is none.
std::vector<STPaireStyle> PairesStyles(std::u16string_view liste);

}  // namespace zo
