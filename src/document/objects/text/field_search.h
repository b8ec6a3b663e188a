// document/objects/text/field_search.h: the whole of a field, from one of its elements or from a position inside it.
#pragma once

#include <optional>

#include "document/story.h"
#include "document/visitors/position_records.h"
#include "ooxml/wordml/inline/field.h"

namespace zo {

/// It borrows its elements, and holds until the story changes.
struct STChampSitue {
    /// The begin character of a complex field, or the simple field.
    CElementChamp* debut = nullptr;
    /// The pieces of a complex field's own instruction.
    std::vector<IInstructionChamp*> morceaux = {};
    STEtendue etendue = {};  ///< With its end character.
    /// The texts, drawings, links and fields of its result.
    std::vector<STFormatSegment> resultat = {};

    CXString sGetInstruction() const;
    bool bEstTableDesMatieres() const;
};

// The caller holds the lock.

/// The field that an element is, begins, or is part of the instruction of.
std::optional<STChampSitue> ChampDe(const IDocument& histoire, const CElementOOXML& element);
/// The first table of contents to end that a span overlaps, or touches at its start; else the first that it touches at
/// its end.
std::optional<STChampSitue> TableDesMatieresDans(const IDocument& histoire, STEtendue etendue);
/// Gives a field a whole new instruction, as one undoable step. The caller holds the write lock.
bool bEnregistreInstruction(IDocument& histoire, const STChampSitue& champ, std::u16string_view instruction);

}  // namespace zo
