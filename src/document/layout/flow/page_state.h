// document/layout/flow/page_state.h: all that a page needs to know of the pages before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ooxml/wordml/numbering/counters.h"

namespace zo {

/// Why a page starts.
enum class ERaisonPage : uint8_t {
    Debordement,
    Section,
    Explicite,
    ApresPageBlanche,  ///< A section that had to wait for an even or an odd page.
};

/// A complex field that is open at a place.
struct STChampOuvert {
    /// Its pieces read so far, which are read together: a page that starts within the instruction reads it whole.
    std::u16string instruction = {};
    uint32_t classe = 0;     ///< That the instruction read so far names.
    uint32_t contenues = 0;  ///< The classes of the fields that it holds and that have ended.
    bool bLue = false;       ///< Its separator has been met since its last piece, and its kind noted.

    bool operator==(const STChampOuvert&) const = default;
};

/// The complex fields that are open at a place, the outermost first. They share one state, whose classes are all
/// theirs.
struct STChampsOuverts {
    std::vector<STChampOuvert> champs;

    uint32_t nGetClasses() const {
        uint32_t classes = 0;
        for (const STChampOuvert& champ : champs) classes |= champ.classe | champ.contenues;
        return classes;
    }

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
