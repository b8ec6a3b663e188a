// tests/memory/number_masks_test.cpp: a mask that runs out of memory while it changes keeps what it had.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "abi/ref.h"
#include "runtime/numbers/number_mask.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

// Its unusual separators make a source that was only half taken up visible in the formatted
// number.
struct Source : CObjetRefCompte<ISourceLocale> {
    std::optional<STReglagesNombre> GetReglagesNombre() const override { return STReglagesNombre{3, u":", u"'", 1}; }
    std::optional<STReglagesMonnaie> GetReglagesMonnaie() const override {
        // At twenty characters the name is too long for a string's built-in buffer, so copying it
        // needs an allocation that can be refused.
        return STReglagesMonnaie{2, u":", u"'", 0, 1, u"a long currency name"};
    }
    bool bEspaceInsecable() const override { return false; }
    std::u16string sGetUnitesTailleDisque() const override { return {}; }
};

TEST(NumberMasks, KeepTheirMaskAndSettingsWhenMemoryRunsShort) {
    const std::u16string text = u"+9 999 999,99 $;(9 999 999,99 $) and a long text that does not fit in place";
    const struct {
        const char* what;
        std::u16string before;
        std::function<void(CMasqueNumerique&)> change;
    } changes[] = {
        {"a keyword", text, [](CMasqueNumerique& m) { m.SetMasque(u"MoneySystemMask$"); }},
        {"a source", u"MoneySystemMask$",
         [](CMasqueNumerique& m) { m.SetSourceLocale(Cree<Source>(), CMasqueNumerique::kSourceMonnaie); }},
    };
    for (const auto& [what, before, change] : changes) {
        CMasqueNumerique mask;
        std::u16string masked, shown;
        bool done = false;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                // A former run may have changed the mask, so each one starts from a new mask, and
                // the expected texts are read from it instead of being written out.
                mask = CMasqueNumerique(before);
                masked = mask.sGetMasque();
                shown = mask.sFormateNombre(u"-1234.5");
            },
            [&] {
                change(mask);
                // Reached only if the change did not throw; a completed change has no former state
                // to be compared with.
                done = true;
            },
            [&](size_t allowed) {
                if (!done) {
                    EXPECT_EQ(mask.sGetMasque(), masked) << what << ' ' << allowed;
                    // The mask's text can stay the same while the settings behind it change, so a
                    // formatted number is compared as well.
                    EXPECT_EQ(mask.sFormateNombre(u"-1234.5"), shown) << what << ' ' << allowed;
                }
                // The preparation does not reset this flag; left set, it would skip the checks of
                // a later run that fails.
                done = false;
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

}  // namespace
}  // namespace zo::test
