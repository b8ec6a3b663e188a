// tests/editing/reported_changes.h: whether the change entries that an edit reports cover all that it changed in a
// story, as the incremental layout needs them to.
#pragma once

#include <optional>
#include <sstream>

#include "document/story.h"
#include "document/visitors/base_visitor.h"
#include "tests/editing/editing_fixture.h"

namespace zo::test {

/// What stands at a position of a story: its character, as `textOf` shows it, and whether it lies in a table.
struct Place {
    char16_t character = 0;
    bool inACell = false;

    bool operator==(const Place&) const = default;
};
using Places = std::vector<Place>;

inline std::string shown(const Place& place) {
    return sVersUTF8(std::u16string(1, place.character)) + (place.inACell ? " in a cell" : "");
}

inline void PrintTo(const Place& place, std::ostream* out) {
    *out << shown(place);
}

/// Where each paragraph of a story lies, and whether it is in a cell, in one walk.
class ParagraphsInCells final : public CVisiteurDocument {
public:
    std::vector<std::pair<STEtendue, bool>> paragraphs;

private:
    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override {
        paragraphs.emplace_back(STEtendue::De(nGetPosition(), paragraphe.nGetLongueur()), cells_ > 0);
        return CVisiteurDocument::vDebutParagraphe(paragraphe);
    }
    EVisite vDebutCellule(ICelluleDocument& cellule) override {
        ++cells_;
        return CVisiteurDocument::vDebutCellule(cellule);
    }
    EVisite vFinCellule(ICelluleDocument& cellule) override {
        --cells_;
        return CVisiteurDocument::vFinCellule(cellule);
    }

    int cells_ = 0;
};

/// What stands at each position of a story: one walk gives the text, another where each paragraph lies.
inline Places placesOf(IDocument& story) {
    const std::u16string text = sDepuisPageCode(textOf(story), kPageCodeUTF8);
    const CVerrouLectureDocument lock(story);
    const CRacineHistoire root = story.pclGetRacine();
    Places places(root.nGetLongueur());
    for (size_t position = 0; position < places.size() && position < text.size(); ++position)
        places[position].character = text[position];
    ParagraphsInCells walk;
    walk.nParcourt(root);
    for (const auto& [extent, inACell] : walk.paragraphs)
        for (uint32_t position = extent.debut; inACell && position < std::min<size_t>(extent.fin, places.size());
             ++position)
            places[position].inACell = true;
    return places;
}

/// Empty when, wherever the change entries of the story say that nothing changed, `after` holds what `before` held
/// there, and the entries give the story its new length; otherwise the first place where they do not, with the
/// entries. Each entry is read in the positions that the entries before it left, and says that `longueur` characters
/// have become `longueur + delta`.
inline std::string uncoveredChanges(const Places& before, const Places& after, const CTableauModifications& changes,
                                    const IDocument& story) {
    // What is left of what stood there, or nothing where an entry says that it changed.
    std::vector<std::optional<Place>> kept(before.begin(), before.end());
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
        kept.insert(kept.begin() + start, static_cast<size_t>(std::max<int64_t>(end - start + change.delta, 0)),
                    std::nullopt);
    }
    std::ostringstream fault;
    if (unsound) fault << "an entry takes away more than it covers; ";
    if (!toTheEnd && kept.size() != after.size())
        fault << "the entries give " << kept.size() << " positions for " << after.size();
    for (size_t i = 0; fault.tellp() == 0 && i < std::min(kept.size(), after.size()); ++i) {
        if (kept[i] && *kept[i] != after[i])
            fault << "at " << i << ", '" << shown(*kept[i]) << "' became '" << shown(after[i]) << "'";
    }
    if (fault.tellp() == 0) return {};
    return fault.str() + "; entries:" + entries.str();
}

}  // namespace zo::test
