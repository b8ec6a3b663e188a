// document/fields/toc_styles.h: the paragraph styles of the entries of a table of contents.
#pragma once

#include <array>
#include <bitset>

#include "document/fields/toc_options.h"
#include "document/formats/free_style.h"

namespace zo {

class IDocument;

/// Bit 0 is level 1.
using NiveauxTOC = std::bitset<kNbNiveauxTOC>;

/// The identifier of a level's style; levels count from 1.
std::u16string NomStyleTOC(int32_t niveau);
/// Its name, which documents made elsewhere give it too, under another identifier.
std::u16string sNomAfficheStyleTOC(int32_t niveau);

/// The style that each level has in a document that defines none.
class CListeStylesTOC {
public:
    CListeStylesTOC();

    /// Adds, undoably, those of these levels whose identifier the document lacks.
    void AjouteLesManquants(IDocument& document, NiveauxTOC niveaux) const;

private:
    std::array<Ref<CStyleDoc>, kNbNiveauxTOC> m_styles;
};

}  // namespace zo
