// tests/memory/kept_attributes_test.cpp: a list of attributes that memory runs out for as it is changed stays as it
// was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ooxml/tree/kept_attributes.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

TEST(KeptAttributes, ChangeWholeOrNotAtAll) {
    // Values longer than the list, so that the list cannot take them without growing, each time again.
    const std::string longValue(200, 'x');
    CAttributsConserves others;
    size_t size = longValue.size();
    for (const char* local : {"id", "other", "more"}) {
        others.AjouteAttributInconnu({{EEspaceNoms::R, local}}, std::string(size *= 5, 'y'));
    }
    const struct {
        const char* what;
        std::function<void(CAttributsConserves&)> change;
    } cases[] = {
        {"a value given", [&](CAttributsConserves& attributes) { attributes.Definit("r:id", longValue); }},
        {"those missing taken from others",
         [&](CAttributsConserves& attributes) { attributes.AjouteManquants(others); }},
    };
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
        CAttributsConserves attributes = kept();
        const std::string before = listOf(attributes);
        c.change(attributes);
        const std::string after = listOf(attributes);
        ASSERT_NE(after, before) << c.what;

        attributes = kept();
        const size_t refused = failEachAllocationInTurn([&] { c.change(attributes); },
                                                        [&] {
                                                            const std::string now = listOf(attributes);
                                                            EXPECT_TRUE(now == before || now == after) << c.what;
                                                            attributes = kept();
                                                        });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

TEST(KeptAttributes, AreAddedWholeOrNotAtAll) {
    CAttributsConserves attributes;
    const STNomLu name{{EEspaceNoms::Autre, "a name longer than the list holds"}, "x", "urn:a namespace of its own"};
    const size_t refused = failEachAllocationInTurn([&] { attributes.AjouteAttributInconnu(name, "value"); },
                                                    [&] {
                                                        size_t count = 0;
                                                        attributes.PourChaque([&](const STAttributXML& attribute) {
                                                            EXPECT_EQ(attribute.nom.uri, name.uri);
                                                            EXPECT_EQ(attribute.valeur, "value");
                                                            ++count;
                                                        });
                                                        EXPECT_LE(count, 1u);
                                                        attributes.VideListeAttributs();
                                                    });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
