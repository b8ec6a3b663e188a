// tests/memory/kept_attributes_test.cpp: an attribute that memory runs out for as it is given a value leaves the list
// as it was.
#include <gtest/gtest.h>

#include <string>

#include "ooxml/tree/kept_attributes.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

TEST(KeptAttributes, ChangeWholeOrNotAtAll) {
    // A value longer than the list, so that the list cannot take it without growing.
    const auto set = [](CAttributsConserves& attributes) { attributes.Definit("r:id", std::string(200, 'x')); };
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
    CAttributsConserves attributes = kept();
    const std::string before = listOf(attributes);
    set(attributes);
    const std::string after = listOf(attributes);
    ASSERT_NE(after, before);

    attributes = kept();
    const size_t refused = failEachAllocationInTurn([&] { set(attributes); },
                                                    [&] {
                                                        const std::string now = listOf(attributes);
                                                        EXPECT_TRUE(now == before || now == after) << now;
                                                        attributes = kept();
                                                    });
    EXPECT_GT(refused, 0u);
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
