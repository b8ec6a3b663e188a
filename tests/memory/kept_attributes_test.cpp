// tests/memory/kept_attributes_test.cpp: a list of attributes that memory runs out for as it is changed stays as it
// was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ooxml/tree/kept_attributes.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

// Changes a list of attributes, or adds to an empty one, while allocations are refused, and checks
// that the list is then as before or fully changed. Each change is first made with memory to
// spare, which gives the two texts that are allowed afterwards. Lists are compared as flat text,
// and a last addition to the list checks that it still knows which names it holds.
TEST(KeptAttributes, ChangeWholeOrNotAtAll) {
    // Values longer than the list, so that the list cannot take them without growing, each time again.
    const std::string longValue(200, 'x');
    // No other value holds a run of 300 of this letter, so finding it counts the attributes that
    // came from `more`.
    const std::string moreValue(300, 'w');
    CAttributsConserves others, more, fewer;
    size_t size = longValue.size();
    for (const char* local : {"id", "other", "more"}) {
        // The size is multiplied before use, so the three values have 1000, 5000 and 25000
        // letters.
        others.AjouteAttributInconnu({{EEspaceNoms::R, local}}, std::string(size *= 5, 'y'));
        more.AjouteAttributInconnu({{EEspaceNoms::W, local}}, moreValue);
    }
    // Short enough for the lists to be searched rather than indexed.
    fewer.AjouteAttributInconnu({{EEspaceNoms::W, "note"}}, std::string(120, 'z'));
    using Change = std::function<void(CAttributsConserves&)>;
    // `prepare` may be empty; it runs with memory to spare, before the change under test.
    const struct {
        const char* what;
        Change prepare, change;
    } cases[] = {
        {"a value given", {}, [&](CAttributsConserves& attributes) { attributes.Definit("r:id", longValue); }},
        {"those missing taken from others",
         {},
         [&](CAttributsConserves& attributes) { attributes.AjouteManquants(others); }},
        {"those missing taken from a short list",
         {},
         [&](CAttributsConserves& attributes) { attributes.AjouteManquants(fewer); }},
        {"more taken after some", [&](CAttributsConserves& attributes) { attributes.AjouteManquants(others); },
         [&](CAttributsConserves& attributes) { attributes.AjouteManquants(more); }},
    };
    // The namespace is left out, so "id" of R and "id" of W read alike here; their values tell
    // them apart.
    const auto listOf = [](const CAttributsConserves& attributes) {
        std::string list;
        attributes.PourChaque([&](const STAttributXML& attribute) {
            list.append(attribute.nom.local).append("=").append(attribute.valeur).append(" ");
        });
        return list;
    };
    const auto kept = [] {
        CAttributsConserves attributes;
        for (const char* local : {"id", "a rather long name, which a string holds outside itself", "embed"}) {
            attributes.AjouteAttributInconnu({{EEspaceNoms::R, local}}, "rId1");
        }
        return attributes;
    };
    for (const auto& c : cases) {
        CAttributsConserves attributes;
        const auto prepare = [&] {
            attributes = kept();
            // Calling an empty std::function would throw, hence the test.
            if (c.prepare) c.prepare(attributes);
        };
        prepare();
        const std::string before = listOf(attributes);
        c.change(attributes);
        const std::string after = listOf(attributes);
        // If the change did nothing, old and new would be the same text and the check below would
        // prove little.
        ASSERT_NE(after, before) << c.what;

        const size_t refused = failEachAllocationInTurn(
            prepare, [&] { c.change(attributes); },
            [&](size_t) {
                const std::string now = listOf(attributes);
                EXPECT_TRUE(now == before || now == after) << c.what;
                // Whatever memory allowed, it takes each name once after.
                attributes.AjouteManquants(more);
                const std::string all = listOf(attributes);
                size_t count = 0;
                // Moving on by one is enough: a value is exactly 300 letters long and followed by
                // a space, so it matches once.
                for (size_t at = all.find(moreValue); at != std::string::npos; at = all.find(moreValue, at + 1)) {
                    ++count;
                }
                // `more` has three names. A name taken twice would give more than 3, and one
                // wrongly believed present would give fewer, including where the change had
                // already taken them.
                EXPECT_EQ(count, 3u) << c.what;
            });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

TEST(KeptAttributes, AreAddedWholeOrNotAtAll) {
    CAttributsConserves attributes;
    // The name, prefix and namespace are texts of the attribute's own, which the list has to keep
    // along with the value.
    const STNomLu name{{EEspaceNoms::Autre, "a name longer than the list holds"}, "x", "urn:a namespace of its own"};
    const size_t refused = failEachAllocationInTurn([&] { attributes.AjouteAttributInconnu(name, "value"); },
                                                    [&] {
                                                        size_t count = 0;
                                                        attributes.PourChaque([&](const STAttributXML& attribute) {
                                                            EXPECT_EQ(attribute.nom.uri, name.uri);
                                                            EXPECT_EQ(attribute.valeur, "value");
                                                            ++count;
                                                        });
                                                        // No attribute or one whole attribute may be there;
                                                        // a partly filled one fails the comparisons above.
                                                        EXPECT_LE(count, 1u);
                                                        // There is no preparation step, so the check empties
                                                        // the list for the next attempt.
                                                        attributes.VideListeAttributs();
                                                    });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
