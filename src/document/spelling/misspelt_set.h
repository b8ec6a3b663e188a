// document/spelling/misspelt_set.h: the misspelt words of a story, as marked ranges that follow the edits.
#pragma once

#include <unordered_map>
#include <vector>

#include "document/stories/range.h"

namespace zo {

inline constexpr STMarquePlage kMarqueFaute{EGenreMarque::Ondulation, 0x0000FF, 255};

/// A pass over a span puts the marks there in doubt, confirms or makes one for each misspelt word, in order, and ends
/// by dropping the others. A mark has itself drawn again when it comes or goes, so one that is confirmed costs nothing.
class CEnsembleFautes {
public:
    /// The story stays locked until the pass ends.
    void CommencePasse(IDocument& histoire, STEtendue etendue);
    void AjouteFaute(IDocument& histoire, STEtendue mot);
    /// The marks that reach beyond `position` have not been looked at, and stay.
    void TerminePasse(uint32_t position);
    /// Ends a pass that could not go on: every mark stays.
    void AbandonnePasse() { m_douteuses.clear(); }

    void Vide();

private:
    void RetireDouteuse();

    std::unordered_map<uint64_t, Ref<CPlageDocument>> m_parIdentite;
    std::vector<CPlageDocument*> m_douteuses;  ///< The first of the story comes last.
};

}  // namespace zo
