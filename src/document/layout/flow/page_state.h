// document/layout/flow/page_state.h: all that a page needs to know of the pages before it.
#pragma once

#include <cstdint>

#include "ooxml/wordml/numbering/counters.h"

namespace zo {

/// Why a page starts.
enum class ERaisonPage : uint8_t {
    Debordement,
    Section,
    Explicite,
    ApresPageBlanche,  ///< A section that had to wait for an even or an odd page.
};

/// The complex fields that are open at a place.
struct STChampsOuverts {
    uint32_t profondeur = 0;
    uint32_t classes = 0;

    bool operator==(const STChampsOuverts&) const = default;
};

/// Refers to no element, so it survives edits; its owner moves `position` with the text. The default is the first
/// page's. The same state over the same content gives the same page.
struct CEtatDebutPage {
    uint32_t position = 0;
    uint32_t indice = 0;
    uint32_t numero = 1;  ///< Unless the page starts a section that has a first number of its own.
    ERaisonPage raison = ERaisonPage::Section;
    STChampsOuverts champs = {};
    /// Within a table, those of the table's start.
    CCompteursNumerotation compteurs = {};

    bool operator==(const CEtatDebutPage&) const = default;
};

}  // namespace zo
