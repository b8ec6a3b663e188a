// document/layout/flow/pages/section_geometry.h: the pages and columns of a section, as a view mode shows them.
#pragma once

#include "document/layout/flow/paginator.h"
#include "ooxml/wordml/sections/section_interface.h"

namespace zo {

struct STColonne {
    double gauche = 0;
    double droite = 0;
};

struct STDescriptionSection {
    STFormatPage format;
    EDebutSection debut = EDebutSection::PageSuivante;
    /// None when the count goes on; 0 is a number like any other.
    std::optional<uint32_t> numeroDepart;
    /// What a page notes of its section, and where its header and footer come from; null in a view sized to the
    /// window, where there are none.
    const ISectionDocument* section = nullptr;
    /// Null when there are none.
    const IColonnesSection* colonnes = nullptr;
    bool bEntetesPieds = true;  ///< A draft shows no header or footer.

    /// At least one, across a body of that width.
    std::vector<STColonne> Colonnes(double largeur) const;
};

/// The least room that the margins leave the text across the page, and down it, and that a header and a footer leave
/// the body, in micrometres, unless the page itself is smaller.
inline constexpr int64_t kPlaceTexteMin = 10000;

/// The margin of a page that is sized to the view, and the top margin of a draft page; in micrometres.
inline constexpr int32_t kMargeVue = 5000;
inline constexpr int32_t kMargeBrouillon = 1000;

/// The size of the section's pages, each side that it says nothing of a new document's; in micrometres.
STTaillePage TailleLue(const ISectionDocument& lue);

/// A body without a section has the pages of a new document.
STDescriptionSection LitSection(const ISectionDocument* section, const STReglagesMiseEnPage& reglages);

/// The margins that the text of the section is laid out between, in micrometres: those of the view in a view sized
/// to the window, else the section's with the gutter on its side, either narrowed where they would leave the text too
/// little room. A draft takes those of the section, which it then shows in its own way above and below.
STRectangleMarges MargesDuTexte(const ISectionDocument* section, const STReglagesMiseEnPage& reglages);

}  // namespace zo
