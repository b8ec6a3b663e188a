// document/visitors/position_records.h: the plain records that describe a place in a story.
//
// They borrow the elements that they name, and hold until the story changes. Whoever keeps an element for longer takes
// a `Poignee` to it, or finds it again by position.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "abi/ref.h"
#include "ooxml/tree/node.h"

namespace zo {

class CElementChamp;
class IConteneurHistoire;

constexpr uint32_t kSansPosition = UINT32_MAX;

/// The positions from `debut` up to `fin`, which is excluded.
struct STEtendue {
    uint32_t debut = 0;
    uint32_t fin = 0;

    /// A negative length counts backwards from `debut`, as far as the story's start.
    static constexpr STEtendue De(uint32_t debut, int64_t longueur) {
        const auto autre = static_cast<uint32_t>(std::clamp<int64_t>(debut + longueur, 0, kSansPosition));
        return {std::min(debut, autre), std::max(debut, autre)};
    }

    constexpr uint32_t nLongueur() const { return fin - debut; }
    constexpr bool bVide() const { return debut == fin; }
    /// An empty span overlaps another only when it lies strictly inside.
    constexpr bool bChevauche(STEtendue autre) const { return debut < autre.fin && autre.debut < fin; }
    /// The same holds for being contained, unless the two are equal.
    constexpr bool bContient(STEtendue autre) const {
        return autre == *this || (bChevauche(autre) && debut <= autre.debut && autre.fin <= fin);
    }

    bool operator==(const STEtendue&) const = default;
};

/// What encloses a place.
struct STContextePosition {
    IParagrapheDocument* paragraphe = nullptr;
    uint32_t debutParagraphe = kSansPosition;
    uint32_t finParagraphe = kSansPosition;  ///< After its mark.
    int64_t indiceParagraphe = -1;           ///< Among those of the story. In a segment, the tables count too.

    ITableauDocument* tableau = nullptr;  ///< The innermost.
    uint32_t debutTableau = kSansPosition;
    uint32_t finTableau = kSansPosition;
    ICelluleDocument* cellule = nullptr;
    ILigneDocument* ligne = nullptr;  ///< Null in a segment.
    int64_t indiceLigne = -1;
    int64_t indiceCellule = -1;  ///< The column of the grid where the cell starts.

    IHyperlienDocument* lien = nullptr;
    uint32_t debutLien = kSansPosition;
    uint32_t finLien = kSansPosition;  ///< Before its end mark.

    /// Enters a table that covers `etendue` and is the `indiceBloc`-th block, before any of its cells.
    void EntreDansTableau(ITableauDocument& table, STEtendue etendue, int64_t indiceBloc) {
        tableau = &table;
        debutTableau = etendue.debut;
        finTableau = etendue.fin;
        cellule = nullptr;
        indiceLigne = indiceCellule = -1;
        indiceParagraphe = indiceBloc;
    }

    bool operator==(const STContextePosition&) const = default;
};

/// Which part of a field's result a span is.
enum class EPlaceDansChamp : uint32_t { Debut = 1, Fin = 2, Entier = 3, Milieu = 4, HorsChamp = 8 };

/// A node of a tree of spans: a text, a drawing, a bookmark mark, an instruction, or a link or field with its content.
struct STFormatSegment {
    /// The characters of the field that it is or lies in. A simple field is its own beginning and end.
    CElementChamp* debutChamp = nullptr;
    CElementChamp* separateurChamp = nullptr;
    CElementChamp* finChamp = nullptr;
    /// Null for a paragraph mark; the begin character for a complex field.
    INoeudDocument* element = nullptr;
    EPlaceDansChamp place = EPlaceDansChamp::HorsChamp;
    uint32_t debut = 0;
    uint32_t fin = 0;
    Ref<IObjetRefCompte> objet;  ///< Whatever its user keeps with the span.
    std::vector<STFormatSegment> instruction;
    std::vector<STFormatSegment> contenu;

    bool operator==(const STFormatSegment&) const = default;
};

/// One piece of a range, with what encloses it.
struct STSegmentTexte : STContextePosition {
    IConteneurHistoire* histoire = nullptr;
    bool bParagrapheEntier = false;  ///< For a paragraph mark: the range also covers all that precedes it there.
    STFormatSegment format;          ///< The whole piece. That of a paragraph mark spans its paragraph.
    /// The part of the piece that is in the range; none for a paragraph mark, a table, and what follows the range.
    uint32_t decalage = kSansPosition;
    uint32_t longueur = kSansPosition;

    bool operator==(const STSegmentTexte&) const = default;
};

}  // namespace zo
