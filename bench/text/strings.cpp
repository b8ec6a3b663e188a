// bench/text/strings.cpp: appending to the module's strings, against the standard one.
#include "bench/support/bench.h"
#include "runtime/text/host_string.h"
#include "runtime/text/wide_string.h"

namespace zo::bench {
namespace {

// Times ten million appends of one character, cycling from a to z, to a string that starts empty.
// Both benchmarks pass through the same template with std::u16string as the reference, so only the
// string type and its append call differ. The string lives inside the timed work, so growing and
// freeing its storage count.
constexpr int kAppends = 10'000'000;

template <class String, class Append>
double appending(Append append) {
    return seconds([&] {
        String text;
        for (int i = 0; i < kAppends; ++i) append(text, static_cast<char16_t>(u'a' + i % 26));
        keep(text);
    });
}

double appendingToStandard() {
    return appending<std::u16string>([](auto& text, char16_t c) { text.push_back(c); });
}

const Benchmark kHostString("ten million appends to a host string", 3.0, [] {
    return Times{appending<CXString>([](auto& text, char16_t c) { text.nAjouteCaractere(c); }), appendingToStandard()};
});

const Benchmark kWideString("ten million appends to a wide string", 3.0, [] {
    return Times{appending<CChaineW>([](auto& text, char16_t c) { text.AjouteCaractere(c); }), appendingToStandard()};
});

}  // namespace
}  // namespace zo::bench
