// bench/runtime/text_comparison_bench.cpp: sorting texts through the host's comparison without case.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bench/support/bench.h"
#include "runtime/text/locale_text.h"
#include "runtime/text/number_text.h"

namespace zo::bench {
namespace {

constexpr int32_t kTexts = 20'000;

/// Names as a planning's categories hold them: a few hundred, each written in every one of several cases, with and
/// without accents, so that a sort meets many texts alike but for case. Six names in a row share their number: were
/// the number taken from the position alone, each would come in a single form, and texts alike but for case would
/// never meet.
std::vector<std::u16string> names() {
    constexpr std::array<std::u16string_view, 6> kForms = {u"salle ",      u"SALLE ",      u"Salle ",
                                                           u"\u00c9lise ", u"\u00e9lise ", u"ELISE "};
    std::vector<std::u16string> texts;
    texts.reserve(kTexts);
    for (int32_t i = 0; i < kTexts; ++i)
        texts.push_back(std::u16string(kForms[i % kForms.size()]) +
                        sEntierVersTexte(i / static_cast<int32_t>(kForms.size()) * 7919 % 300));
    return texts;
}

double sorting(uint32_t flags) {
    const std::vector<std::u16string> texts = names();
    // Each sort lasts a few milliseconds: the shortest of more of them is steadier on a busy machine.
    constexpr int kRuns = 7;
    return seconds(
        [&] {
            std::vector<std::u16string> sorted = texts;
            std::ranges::sort(sorted, [&](const auto& a, const auto& b) { return nConvertitViaHote(a, b, flags) < 0; });
            keep(sorted);
        },
        kRuns);
}

const Benchmark kCaseless("20,000 names sorted without case / without case or accents", 1.6, [] {
    return Times{sorting(kCompareSansCasse), sorting(kCompareSouple)};
});

}  // namespace
}  // namespace zo::bench
