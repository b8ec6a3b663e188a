// tests/memory/value_changes_test.cpp: a value of any type that memory runs out for as it changes keeps what it held
// or takes the whole of its new content, and never a part of either.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "runtime/values/value_behaviour.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

constexpr std::u16string_view kLongText = u"a text that no payload holds in itself: 32";

/// The type word and the bytes that the value stands for.
std::string seen(const CValeurVM& value) {
    const auto bytes = value.Octets();
    return std::to_string(value.nMotType()) + ":" + std::string(bytes.begin(), bytes.end());
}

/// A value of `type` whose content differs from the type's initial one, where the type can hold a text.
CValeurVM sample(ETypeVM type) {
    CValeurVM value(type);
    value.Comportement().vnSetTexte(value.Charge(), kLongText.substr(0, 32));
    return value;
}

/// Runs `change` on what `make` gives with each allocation refused in turn, and `alsoCheck` after each run; answers how
/// many runs were refused.
size_t expectOldOrNew(
    const std::string& what, const std::function<CValeurVM()>& make, const std::function<void(CValeurVM&)>& change,
    const std::function<void()>& alsoCheck = [] {}) {
    CValeurVM value = make();
    const std::string before = seen(value);
    change(value);
    const std::string after = seen(value);
    std::optional<CValeurVM> changed;
    return failEachAllocationInTurn([&] { changed = make(); }, [&] { change(*changed); },
                                    [&](size_t allowed) {
                                        const std::string now = seen(*changed);
                                        EXPECT_TRUE(now == before || now == after)
                                            << what << ", " << allowed << " allocations allowed: " << now;
                                        alsoCheck();
                                        changed.reset();
                                    });
}

TEST(ValueChanges, KeepTheOldContentOrTakeTheWholeNewOne) {
    const std::pair<const char*, std::function<CValeurVM()>> owners[] = {
        {"an owned text", [] { return CValeurVM::Texte(kLongText, ETypeVM::TexteA); }},
        {"a host text", [] { return CValeurVM::Texte(kLongText, ETypeVM::Chaine); }},
    };
    size_t refused = 0;
    for (const STTypeVM& description : kTypesVM) {
        const ETypeVM type = description.type;
        const std::string code = " to type " + std::to_string(static_cast<int>(type));
        const CValeurVM source = sample(type);
        CFluxMemoire stored, older;
        source.EcritDansFlux(stored);
        // The older form: the type word, a length and the bytes, here a text and its terminator.
        const std::string_view olderBytes("an older record's text: 32 bytes\0", 34);
        older.Ecrit<uint16_t>(static_cast<uint16_t>(type));
        older.EcritEntier(static_cast<uint32_t>(olderBytes.size()));
        older.Ecrit(EnOctets(olderBytes));
        for (const auto& [owner, make] : owners) {
            refused += expectOldOrNew(std::string(owner) + ", its type set" + code, make,
                                      [&](CValeurVM& value) { value.SetType(type); });
            refused += expectOldOrNew(std::string(owner) + ", assigned" + code, make,
                                      [&](CValeurVM& value) { value = source; });
            const std::pair<const char*, CFluxMemoire*> forms[] = {{"current", &stored}, {"older", &older}};
            for (const auto& [form, stream] : forms) {
                // A shortage ends the read with an exception: when it answers, it answers as with memory to spare.
                std::optional<bool> expected, answer;
                const std::string read = std::string(owner) + ", read from the " + form + " form" + code;
                refused += expectOldOrNew(
                    read, make,
                    [&, stream = stream](CValeurVM& value) {
                        stream->Rembobine();
                        answer.reset();
                        answer = value.LitDepuisFlux(*stream);
                        if (!expected) expected = answer;
                    },
                    [&] {
                        if (answer) {
                            EXPECT_EQ(answer, expected) << read << ": a shortage read as a bad record";
                        }
                    });
            }
            refused += expectOldOrNew(std::string(owner) + ", converted" + code, make,
                                      [&](CValeurVM& value) { value.nConvertit(type); });
        }
        const std::pair<const char*, std::function<void(CValeurVM&)>> setters[] = {
            {"a wide text set", [](CValeurVM& v) { v.Comportement().vnSetTexte(v.Charge(), kLongText); }},
            {"an 8-bit text set", [](CValeurVM& v) { v.Comportement().vnSetTexteA(v.Charge(), "an 8-bit text: 32"); }},
            {"raw bytes set", [](CValeurVM& v) { v.Comportement().vnSetOctetsBruts(v.Charge(), EnOctets(kLongText)); }},
            {"characters set",
             [](CValeurVM& v) { v.Comportement().vnSetCaracteres(v.Charge(), kLongText.data(), 20); }},
            {"a sum taken", [](CValeurVM& v) { CValeurVM::nAdditionne(v, CValeurVM::Texte(kLongText), v); }},
        };
        for (const auto& [setter, set] : setters)
            refused += expectOldOrNew(
                setter + code, [&] { return sample(type); }, set);
    }
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
