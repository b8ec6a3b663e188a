// tests/engine/stacking_test.cpp: the neighbours of a floating object are those that it overlaps on its page.
#include "document/drawings/stacking.h"

#include "tests/engine/editor.h"

namespace zo::test {
namespace {

/// A square of 40 px, `x` px from the margin.
std::string square(int x, int order) {
    constexpr int kEmuPerPixel = 9525;
    return "<r><drawing><wp:anchor relativeHeight='" + std::to_string(order) +
           "'><wp:extent cx='381000' cy='381000'/><wp:positionH relativeFrom='margin'><wp:posOffset>" +
           std::to_string(x * kEmuPerPixel) +
           "</wp:posOffset></wp:positionH><wp:positionV relativeFrom='margin'><wp:posOffset>0</wp:posOffset>"
           "</wp:positionV><wp:wrapNone/><a:graphic><a:graphicData><wps:wsp><wps:spPr/><wps:bodyPr/></wps:wsp>"
           "</a:graphicData></a:graphic></wp:anchor></drawing></r>";
}

TEST(Stacking, PassesOnlyTheObjectsThatOverlapOnThePage) {
    using enum EChangementOrdre;
    // The first two overlap, the third stands apart, and the last is at their place on the next page.
    const std::string body = "<p>" + square(0, 10) + square(20, 40) + square(100, 20) + "<r><br w:type='page'/></r>" +
                             square(0, 30) + "</p>";
    const std::array<uint32_t, 4> positions{0, 1, 2, 4};
    const struct {
        uint32_t position;
        EChangementOrdre change;
        std::vector<int64_t> orders;
    } cases[] = {
        {0, Avance, {40, 10, 20, 30}},
        {1, Recule, {40, 10, 20, 30}},
        {2, Avance, {10, 40, 20, 30}},
        {4, Recule, {10, 40, 20, 30}},
    };
    for (const auto& c : cases) {
        const Editor editor(body);
        ASSERT_EQ(editor.pages().size(), 2u);
        const auto objectAt = [&](uint32_t at) { return CProprietesObjetFlottant(*editor.document.range(at, 1)); };
        const CVerrouEcritureDocument lock(*objectAt(0).piGetDocument());
        ChangeOrdre(objectAt(c.position), c.change);
        std::vector<int64_t> orders;
        for (const uint32_t at : positions) orders.push_back(objectAt(at).piGetObjet()->nGetOrdreZ());
        EXPECT_EQ(orders, c.orders) << "the object at " << c.position;
    }
}

}  // namespace
}  // namespace zo::test
