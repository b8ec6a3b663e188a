// runtime/time/period.h: the periods of the planning models, and the searches of their sorted lists.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "abi/painting/colour.h"

namespace zo {

/// Its bounds are texts of date and time digits, as `STDateHeure::VersTexte` writes them.
struct CPeriode {
    CPeriode(std::u16string_view debut, std::u16string_view fin, std::u16string_view categorie)
        : debut(debut), fin(fin), categorie(categorie) {}

    /// Whether both bounds are times of day behind the date "00000000": the period then comes back every day.
    bool bSansDate() const;
    /// Both bounds are included.
    bool bContient(std::u16string_view dateHeure) const;

    CCouleur couleur = kCouleurNonDefinie;
    std::u16string debut, fin, categorie;
};

// Comparisons answer -1, 0 or 1.
/// Ignores case alone: a category with an accent, a letter of full width or a ligature is another category, as
/// "Élise" is not "Elise". A row's category is the name of its resource, and resources are told apart by their accents:
/// ignoring accents here too would colour the row of "Elise" with the periods of "Élise", and setting a period of one
/// at the start of one of the other would change that one instead.
int32_t nComparePeriodesParCategorie(const CPeriode& a, const CPeriode& b);
/// By category, then by start.
int32_t nComparePeriodes(const CPeriode& a, const CPeriode& b);

// In a list that is in the order of `nComparePeriodes`.
/// Where to insert a period; -1 means at the end, as the list's size does.
int32_t nIndexInsertionPeriode(std::span<const CPeriode> liste, const CPeriode& periode);
/// A period of that start and category, whatever its end; -1 when there is none.
int32_t nChercheIndexPeriode(std::span<const CPeriode> liste, std::u16string_view debut, std::u16string_view fin,
                             std::u16string_view categorie);

}  // namespace zo
