// tests/memory/kept_alternatives_test.cpp: run properties that keep an alternate content, edited or copied when memory
// runs out, are the old ones or the new ones, every branch with them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/formats/range_formats.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "tests/document/support/undo_checks.h"
#include "tests/memory/old_or_new.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo::test {
namespace {

// The branch taken gives the size and the bold; the other offers a size of its own.
const std::string kAlternatives = R"(<mc:AlternateContent><mc:Choice Requires="w99"><sz val="40"/></mc:Choice>)"
                                  R"(<mc:Fallback><b/><sz val="30"/></mc:Fallback></mc:AlternateContent>)";

TEST(KeptAlternatives, AnEditOfAValueTheyGiveIsWholeAndUndoneOrAbsent) {
    // Alone, and within the branch taken of another, which offers a size too.
    const struct {
        std::string read, edited;
    } cases[] = {
        {kAlternatives,
         R"(<mc:Choice Requires="w99"><w:sz w:val="24"/></mc:Choice><mc:Fallback><w:b/><w:sz w:val="24"/>)"},
        {R"(<mc:AlternateContent><mc:Choice Requires="w99"><sz val="50"/></mc:Choice><mc:Fallback>)" + kAlternatives +
             "</mc:Fallback></mc:AlternateContent>",
         R"(<mc:Choice Requires="w99"><w:sz w:val="24"/></mc:Choice><mc:Fallback><mc:AlternateContent>)"
         R"(<mc:Choice Requires="w99"><w:sz w:val="24"/></mc:Choice><mc:Fallback><w:b/><w:sz w:val="24"/>)"},
    };
    for (const auto& c : cases) {
        std::optional<Document> doc;
        const auto fresh = [&] { doc.emplace("<p><r><rPr>" + c.read + "</rPr><t>abcd</t></r></p>"); };
        const auto edit = [&] {
            Cree<CMiseEnFormeDocPlage>((*doc).range(1, 2))->vModifie(EProprieteCaractere::Taille, 12.0);
        };
        const auto seen = [&] { return bodyXml(**doc); };
        fresh();
        const std::string before = seen();
        edit();
        const std::string after = seen();
        ASSERT_NE(after.find(c.edited), std::string::npos) << after;
        expectOldOrNewAfterEachFailure(fresh, edit, seen, before, after);
        checkAfterEachFailure(fresh, edit, [&] {
            if (seen() == before) return;
            doc->undo();
            EXPECT_EQ(seen(), before);
        });
    }
}

TEST(KeptAlternatives, ACopyIsWholeOrAbsentAndLeavesItsSourceAsItWas) {
    const Parsed<CElementW_rPr> source(
        R"(<w:rPr><mc:AlternateContent><mc:Choice Requires="w99"><w:sz w:val="40"/></mc:Choice><mc:Fallback><w:b/>)"
        R"(<w:sz w:val="30"/></mc:Fallback></mc:AlternateContent></w:rPr>)");
    source->taille = 24;
    const std::string read = source.xml();
    std::string copied;
    const size_t refused = failEachAllocationInTurn([&] { copied = source.xmlOfClone(); },
                                                    [&] {
                                                        EXPECT_EQ(source.xml(), read);
                                                        EXPECT_TRUE(copied.empty() || copied == read) << copied;
                                                        copied.clear();
                                                    });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
