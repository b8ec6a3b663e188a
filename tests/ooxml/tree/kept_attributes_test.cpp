// tests/ooxml/tree/kept_attributes_test.cpp: the attributes that a list takes from another, short or long, and after
// it has changed.
#include "ooxml/tree/kept_attributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zo::test {
namespace {

struct Attribute {
    STNomLu name;
    std::string value;
};

CAttributsConserves listOf(const std::vector<Attribute>& attributes) {
    CAttributsConserves list;
    for (const Attribute& a : attributes) list.AjouteAttributInconnu(a.name, a.value);
    return list;
}

std::string textOf(const CAttributsConserves& list) {
    std::string text;
    list.PourChaque([&](const STAttributXML& a) {
        text.append(a.nom.espace == EEspaceNoms::Autre ? std::string(a.nom.uri) + "|" : "")
            .append(a.nom.local)
            .append("=")
            .append(a.valeur)
            .append(" ");
    });
    return text;
}

STNomLu inOther(std::string_view local, std::string_view prefix, std::string_view uri) {
    return {{EEspaceNoms::Autre, local}, prefix, uri};
}

// The list's own attribute stands where both have one; a name in a namespace that the model does not know is told by
// its URI. A list long enough to be indexed takes the same as a short one.
TEST(KeptAttributes, TakeThoseMissingFromAnother) {
    const STNomLu a{{EEspaceNoms::W, "a"}}, b{{EEspaceNoms::W, "b"}}, wId{{EEspaceNoms::W, "id"}},
        rId{{EEspaceNoms::R, "id"}};
    const struct {
        const char* what;
        std::vector<Attribute> own, others;
        std::string taken;
    } cases[] = {
        {"the first stands", {{a, "1"}}, {{a, "2"}, {b, "3"}}, "a=1 b=3 "},
        {"the same local name in another namespace", {{wId, "1"}}, {{rId, "2"}}, "id=1 id=2 "},
        {"a namespace told by its URI",
         {{inOther("n", "x", "urn:u"), "1"}},
         {{inOther("n", "y", "urn:u"), "2"}, {inOther("n", "x", "urn:v"), "3"}},
         "urn:u|n=1 urn:v|n=3 "},
        {"a name that the other gives twice", {}, {{b, "1"}, {b, "2"}, {a, "3"}}, "b=1 a=3 "},
        {"nothing to take", {{a, "1"}}, {}, "a=1 "},
    };
    const Attribute padding{{{EEspaceNoms::W, "pad"}}, std::string(400, 'p')};
    for (const auto& c : cases) {
        for (const bool bLong : {false, true}) {
            std::vector<Attribute> own = c.own;
            if (bLong) own.insert(own.begin(), padding);
            CAttributsConserves list = listOf(own);
            list.AjouteManquants(listOf(c.others));
            EXPECT_EQ(textOf(list), (bLong ? "pad=" + padding.value + " " : "") + c.taken)
                << c.what << (bLong ? ", long" : "");
        }
    }
}

// An attribute given a value is one of its name, last; one taken away leaves those of its local name in another
// namespace. A name twice would make the element unreadable.
TEST(KeptAttributes, HoldEachNameOnceAsTheyChange) {
    const STNomLu a{{EEspaceNoms::W, "a"}}, b{{EEspaceNoms::W, "b"}}, rB{{EEspaceNoms::R, "b"}};
    const struct {
        const char* what;
        void (*change)(CAttributsConserves&);
        std::string left;
    } cases[] = {
        {"one given a value", [](CAttributsConserves& list) { list.Definit("w:a", "9"); }, "b=2 b=3 a=9 "},
        {"a new one given a value", [](CAttributsConserves& list) { list.Definit("w:c", "9"); }, "a=1 b=2 b=3 c=9 "},
        {"one removed", [](CAttributsConserves& list) { list.Retire("w:b"); }, "a=1 b=3 "},
        {"one absent removed", [](CAttributsConserves& list) { list.Retire("w:c"); }, "a=1 b=2 b=3 "},
    };
    for (const auto& c : cases) {
        CAttributsConserves list = listOf({{a, "1"}, {b, "2"}, {rB, "3"}});
        c.change(list);
        EXPECT_EQ(textOf(list), c.left) << c.what;
    }
}

// A long list that has taken attributes, then changes in any other way, goes on taking exactly those that it lacks.
TEST(KeptAttributes, TakeThoseMissingAfterAnyOtherChange) {
    const STNomLu pad{{EEspaceNoms::W, "pad"}}, a{{EEspaceNoms::W, "a"}}, b{{EEspaceNoms::W, "b"}};
    const std::string longValue(400, 'p');
    const struct {
        const char* what;
        void (*change)(CAttributsConserves&);
        std::string taken;
    } cases[] = {
        {"one removed", [](CAttributsConserves& list) { list.Retire("w:a"); }, "pad a=2 b=2 "},
        {"one given a value", [](CAttributsConserves& list) { list.Definit("w:b", "9"); }, "pad a=1 b=9 "},
        {"one added",
         [](CAttributsConserves& list) {
             list.AjouteAttributInconnu({{EEspaceNoms::W, "b"}}, "8");
         },
         "pad a=1 b=8 "},
        {"emptied", [](CAttributsConserves& list) { list.VideListeAttributs(); }, "a=2 b=2 "},
        {"copied", [](CAttributsConserves& list) { list = CAttributsConserves(list); }, "pad a=1 b=2 "},
        {"copied over",
         [](CAttributsConserves& list) {
             const CAttributsConserves other = listOf({{{{EEspaceNoms::W, "b"}}, "7"}});
             list = other;
         },
         "b=7 a=2 "},
    };
    for (const auto& c : cases) {
        CAttributsConserves list = listOf({{pad, longValue}});
        list.AjouteManquants(listOf({{a, "1"}}));
        c.change(list);
        list.AjouteManquants(listOf({{a, "2"}, {b, "2"}}));
        std::string text = textOf(list);
        if (text.starts_with("pad=" + longValue)) text.replace(0, 4 + longValue.size(), "pad");
        EXPECT_EQ(text, c.taken) << c.what;
    }
}

}  // namespace
}  // namespace zo::test
