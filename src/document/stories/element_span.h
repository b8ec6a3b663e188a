// document/stories/element_span.h: where an element stands in the story of a holder.
#pragma once

#include <optional>

#include "document/story.h"
#include "document/visitors/position_records.h"

namespace zo {

/// The element of a handle for as long as it is in the story, which may be null. The caller holds the lock.
template <class Element>
Element* pclSiDansHistoire(const IDocument* histoire, const Poignee<Element>& element) {
    const IConteneurHistoire* racine = histoire && element ? histoire->piGetRacineHistoire() : nullptr;
    return racine && racine->nIndiceDuBloc(*element) != CConteneurOOXML::kAucun ? element.get() : nullptr;
}

/// Nothing when the element is not in that story, as after its removal. The caller holds the lock.
inline std::optional<STEtendue> EtendueDe(const IDocument& histoire, const CElementOOXML& element) {
    const IConteneurHistoire* racine = histoire.piGetRacineHistoire();
    const std::optional<uint32_t> debut = racine ? racine->PositionDe(element) : std::nullopt;
    if (!debut) return std::nullopt;
    return STEtendue{*debut, *debut + element.nGetLongueur()};
}

}  // namespace zo
