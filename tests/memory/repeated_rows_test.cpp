// tests/memory/repeated_rows_test.cpp: a table's header row that memory runs short for as it is copied for a later page
// leaves nothing behind, and a copy that is made shows all of the row.
#include <memory>
#include <string>

#include "document/layout/boxes/attached_items.h"
#include "tests/layout/boxes/hand_built_page.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

using RepeatedRows = HandBuiltPage;

/// The positions of the boxes that a copy walks, with the key of each label and the links of each box.
struct Shown final : ICommandeMiseEnPage {
    std::string seen;

    ESuiteVisite note(const CBoite& box, const std::string& more = {}) {
        seen += std::to_string(box.vnGetPosition()) + more + "/" + std::to_string(box.Attaches().size()) + " ";
        return ESuiteVisite::Continue;
    }
    ESuiteVisite nVisiteParagraphe(CBoiteParagraphe& box) override { return note(box); }
    ESuiteVisite nVisiteObjet(CBoiteFlottante& box) override { return note(box); }
    ESuiteVisite nVisiteLibelle(CBoiteLibelleNumerotation& box) override {
        return note(box, "L" + std::to_string(box.cle.numerotation));
    }
    ESuiteVisite nVisiteConteneur(CBoiteConteneur& box, EPhaseVisite phase) override {
        if (phase == EPhaseVisite::Entree) return note(box, box.bRepetition ? "r" : "");
        seen += ") ";
        return ESuiteVisite::Continue;
    }
};

std::string shown(CBoite& box) {
    Shown walk;
    box.vnAccepte(walk, EModeParcours::Document);
    return walk.seen;
}

TEST_F(RepeatedRows, ACopyThatRunsShortLeavesNothingBehind) {
    CBoiteConteneur row(*resources, ERoleConteneur::Ligne);
    const std::array<Ref<IElementAttache>, 1> link{Cree<CLienAttache>(u"https://example.com/", u"", u"")};
    CBoiteConteneur& cell = container(row, ERoleConteneur::Cellule, {0, 0, 100, 30}, 1);
    cell.Insere(body.Detache(text(body, {}, 2, u"ab", link)));
    picture(cell, {0, 20, 20, 10}, 4, ECouche::EnLigne);
    cell.Insere(body.Detache(label({}, 5, u"1.", {7, 0})));
    picture(container(cell, ERoleConteneur::ZoneTexte, {}, 6), {}, 7, ECouche::EnLigne);

    const std::string whole = shown(*row.pclCopieRepetition());
    ASSERT_EQ(whole, "1r/0 2/1 4/0 5L7/0 6r/0 7/0 ) ) ");
    std::unique_ptr<CBoiteConteneur> copy;
    size_t live = 0;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            copy.reset();
            live = liveAllocations();
        },
        [&] { copy = row.pclCopieRepetition(); },
        [&](size_t allowed) {
            if (copy) {
                EXPECT_EQ(shown(*copy), whole) << allowed;
            } else {
                EXPECT_EQ(liveAllocations(), live) << allowed;
            }
        });
    EXPECT_GT(refused, 3u);
}

}  // namespace
}  // namespace zo::test
