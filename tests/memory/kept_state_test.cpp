// tests/memory/kept_state_test.cpp: when an allocation fails halfway, what a value owns and what a lock counts stay
// whole.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/values/value.h"
#include "runtime/values/value_behaviour.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const CValeurVM& value) {
    return {value.Octets().begin(), value.Octets().end()};
}

// Long enough that a block given back to the heap no longer reads as the same text.
constexpr std::u16string_view kHeld = u"the text that the value held first";
constexpr std::u16string_view kReplacement = u"a longer text, which takes a new block of its own";
constexpr std::string_view kReplacementA = "a longer text, which takes a new block of its own";

TEST(KeptState, ATextThatCannotBeReplacedStaysAsItWas) {
    using Replace = void (*)(CValeurVM & value, const CValeurVM& source);
    const std::pair<const char*, Replace> routes[] = {
        {"wide text",
         [](CValeurVM& value, const CValeurVM&) { value.Comportement().vnSetTexte(value.Charge(), kReplacement); }},
        {"8-bit text",
         [](CValeurVM& value, const CValeurVM&) { value.Comportement().vnSetTexteA(value.Charge(), kReplacementA); }},
        {"data", [](CValeurVM& value,
                    const CValeurVM& source) { value.Comportement().vnSetDonnees(value.Charge(), source.Octets()); }},
        {"native form", [](CValeurVM& value, const CValeurVM& source) { value.nSetNatif(source.Charge().mots); }},
    };
    for (const ETypeVM type : {ETypeVM::Texte, ETypeVM::TexteA}) {
        const CValeurVM held = CValeurVM::Texte(kHeld, type), source = CValeurVM::Texte(kReplacement, type);
        const Bytes before = bytesOf(held), after = bytesOf(source);
        for (const auto& [route, replace] : routes) {
            SCOPED_TRACE(testing::Message() << route << ", type " << static_cast<int>(type));
            auto value = std::make_unique<CValeurVM>(held);
            const size_t refused = test::failEachAllocationInTurn([&] { replace(*value, source); },
                                                                  [&] {
                                                                      const Bytes now = bytesOf(*value);
                                                                      EXPECT_TRUE(now == before || now == after);
                                                                      // A block freed twice shows here.
                                                                      value = std::make_unique<CValeurVM>(held);
                                                                  });
            EXPECT_GT(refused, 0u);
        }
    }
}

}  // namespace
}  // namespace zo
