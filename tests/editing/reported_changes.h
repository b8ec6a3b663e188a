// tests/editing/reported_changes.h: whether the change entries that an edit reports cover all that it changed in a
// story, as the incremental layout needs them to.
#pragma once

#include <sstream>

#include "document/editing/cell_position.h"
#include "document/story.h"
#include "tests/editing/editing_fixture.h"

namespace zo::test {

/// What stands at each position of a story: its character, as `textOf` shows it, and whether it lies in a table.
inline std::vector<std::string> placesOf(IDocument& story) {
    const std::u16string text = sDepuisPageCode(textOf(story), kPageCodeUTF8);
    const CVerrouLectureDocument lock(story);
    const CRacineHistoire root = story.pclGetRacine();
    std::vector<std::string> places;
    for (uint32_t position = 0; position < root.nGetLongueur();) {
        // The positions of a paragraph are all in a cell, or none.
        const std::optional<STPositionParagraphe> at = ChercheParagraphe(root, position);
        const uint32_t end = at ? std::max(at->etendue.fin, position + 1) : position + 1;
        for (; position < end && position < root.nGetLongueur(); ++position)
            places.push_back(sVersUTF8(position < text.size() ? text.substr(position, 1) : u"") +
                             (at && at->cellule ? " in a cell" : ""));
    }
    return places;
}

/// Empty when, wherever the change entries of the story say that nothing changed, `after` holds what `before` held
/// there, and the entries give the story its new length; otherwise the first place where they do not, with the
/// entries. Each entry is read in the positions that the entries before it left, and says that `longueur` characters
/// have become `longueur + delta`.
inline std::string uncoveredChanges(const std::vector<std::string>& before, const std::vector<std::string>& after,
                                    const CTableauModifications& changes, const IDocument& story) {
    std::vector<std::string> kept = before;
    std::ostringstream entries;
    bool toTheEnd = false;
    bool unsound = false;
    for (const STModification& change : changes) {
        if (piHistoireDe(change) != &story) continue;
        entries << " (" << change.debut << ", " << static_cast<int64_t>(change.longueur) << ", " << change.delta << ")";
        const auto start = static_cast<ptrdiff_t>(std::min<size_t>(change.debut, kept.size()));
        if (change.longueur == kLongueurJusquALaFin) {
            kept.resize(static_cast<size_t>(start));
            toTheEnd = true;
            continue;
        }
        // No entry can take away more than it covers.
        unsound = unsound || int64_t{change.longueur} + change.delta < 0;
        const auto end = std::min<ptrdiff_t>(start + change.longueur, static_cast<ptrdiff_t>(kept.size()));
        kept.erase(kept.begin() + start, kept.begin() + end);
        kept.insert(kept.begin() + start, static_cast<size_t>(std::max<int64_t>(end - start + change.delta, 0)), "?");
    }
    std::ostringstream fault;
    if (unsound) fault << "an entry takes away more than it covers; ";
    if (!toTheEnd && kept.size() != after.size())
        fault << "the entries give " << kept.size() << " positions for " << after.size();
    for (size_t i = 0; fault.tellp() == 0 && i < std::min(kept.size(), after.size()); ++i) {
        if (kept[i] != "?" && kept[i] != after[i])
            fault << "at " << i << ", '" << kept[i] << "' became '" << after[i] << "'";
    }
    if (fault.tellp() == 0) return {};
    return fault.str() + "; entries:" + entries.str();
}

}  // namespace zo::test
