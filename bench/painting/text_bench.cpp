// bench/painting/text_bench.cpp: measuring a long document's words the way layout does, with a new font for each.
#include <random>

#include "bench/support/bench.h"
#include "graphics/fonts/font_descriptor.h"
#include "graphics/painting/painter_access.h"
#include "host/services/services.h"

namespace zo::bench {
namespace {

constexpr size_t kWords = 300'000, kVocabulary = 20'000;

std::vector<std::u16string> vocabulary() {
    std::mt19937 random;
    std::vector<std::u16string> words(kVocabulary);
    for (auto& word : words) {
        for (size_t n = 2 + random() % 9; n > 0; --n) word += char16_t(u'a' + random() % 26);
    }
    return words;
}

const Benchmark kMeasuring("measure 300,000 words / one second", 0.5, [] {
    host::services();
    const auto words = vocabulary();
    const auto painter = piCreePeintreMesure();
    const CDescPolice description{.nom = u"Calibri", .taille = 14.67};
    const auto measureAll = [&] {
        for (size_t i = 0; i < kWords; ++i) {
            const auto font = painter->vpclCreePolice();
            DecritPolice(*font, description);
            keep(font->GetMetriques(nullptr));
            keep(painter->vpiAnalyseDessinTexte(*font, words[i % kVocabulary], kAnalyseTexteCourant)->GetTaille());
        }
    };
    // One run, so that opening the font and filling the cache are counted.
    return Times{seconds(measureAll, 1), 1.0};
});

}  // namespace
}  // namespace zo::bench
