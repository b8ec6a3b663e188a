// runtime/time/period.cpp: comparing periods by their texts.
#include "runtime/time/period.h"

#include <algorithm>

#include "runtime/text/locale_text.h"

namespace zo {
namespace {

// Orders planning periods, tests whether a time falls in one, and searches sorted lists of them.
// Bounds are compared as text, which follows time because the digits run from year to millisecond
// at fixed widths. Both searches rely on a list already sorted by `nComparePeriodes`.
constexpr std::u16string_view kDateVide = u"00000000";

bool bEstHeureSeule(std::u16string_view texte) {
    // Eight zeros of date and at least five digits of time; a shorter text is compared whole, as a
    // dated one.
    constexpr size_t kLongueurMin = 13;
    return texte.size() >= kLongueurMin && texte.starts_with(kDateVide);
}

}  // namespace

bool CPeriode::bSansDate() const {
    return bEstHeureSeule(debut) && bEstHeureSeule(fin);
}

bool CPeriode::bContient(std::u16string_view dateHeure) const {
    if (!bSansDate()) return debut <= dateHeure && dateHeure <= fin;
    // A text with nothing after its date has no time of day to compare.
    if (dateHeure.size() <= kDateVide.size()) return false;
    const auto heure = [](std::u16string_view texte) { return texte.substr(kDateVide.size()); };
    return heure(debut) <= heure(dateHeure) && heure(dateHeure) <= heure(fin);
}

int32_t nComparePeriodesParCategorie(const CPeriode& a, const CPeriode& b) {
    return nConvertitViaHote(a.categorie, b.categorie, kCompareSansCasse);
}

int32_t nComparePeriodes(const CPeriode& a, const CPeriode& b) {
    if (const int32_t ordre = nComparePeriodesParCategorie(a, b)) return ordre;
    // `compare` may answer any magnitude, so it is cut to -1, 0 or 1. The end is not compared:
    // periods that differ only there are equal.
    return std::clamp(a.debut.compare(b.debut), -1, 1);
}

int32_t nIndexInsertionPeriode(std::span<const CPeriode> liste, const CPeriode& periode) {
    const auto nOrdre = [&](int32_t index) { return nComparePeriodes(periode, liste[index]); };
    if (liste.size() < 2) return !liste.empty() && nOrdre(0) < 0 ? 0 : -1;

    int32_t bas = 0, haut = static_cast<int32_t>(liste.size()) - 1;
    while (haut > bas + 1) {
        const int32_t milieu = bas + (haut - bas) / 2;
        const int32_t ordre = nOrdre(milieu);
        // An equal period gives its own index, so the new one would go in front of it.
        if (ordre == 0) return milieu;
        (ordre < 0 ? haut : bas) = milieu;
    }
    // The halving never tests the list's two ends, so both remaining neighbours are compared here.
    if (nOrdre(bas) < 0) return bas;
    return nOrdre(haut) > 0 ? haut + 1 : haut;
}

int32_t nChercheIndexPeriode(std::span<const CPeriode> liste, std::u16string_view debut, std::u16string_view fin,
                             std::u16string_view categorie) {
    const CPeriode cle(debut, fin, categorie);
    const auto place =
        std::ranges::partition_point(liste, [&](const CPeriode& p) { return nComparePeriodes(p, cle) < 0; });
    // The partition point is only the first period not before the key, so equality must still be
    // checked.
    return place != liste.end() && nComparePeriodes(*place, cle) == 0 ? static_cast<int32_t>(place - liste.begin())
                                                                      : -1;
}

}  // namespace zo
