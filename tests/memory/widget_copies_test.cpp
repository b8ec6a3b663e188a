// tests/memory/widget_copies_test.cpp: a widget that takes a copy when memory runs out keeps what it had, or takes
// all of the source.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/errors/error.h"
#include "tests/memory/heap.h"
#include "widgets/toast.h"

namespace zo::test {
namespace {

/// The toast's text and its buttons' texts, as the host reads them.
std::u16string shown(const CToastVM& toast) {
    std::u16string seen = toast.vpszGetTexte1();
    for (uint32_t i = 0; i < toast.vnCompteBoutons(); ++i) seen += u"|" + std::u16string(toast.vpszGetTexteBouton(i));
    return seen + u"|" + static_cast<char16_t>(u'0' + toast.vnGetNombreDuTableau());
}

Ref<CToastVM> toastWith(std::u16string_view text, std::initializer_list<std::u16string_view> buttons, uint32_t number) {
    auto toast = Cree<CToastVM>();
    toast->texte1 = text;
    CTableauBoutonToastVM& array = toast->GetBoutons();
    array.nombre = number;
    for (const auto button : buttons) array.liste->boutons.emplace_back(Cree<CBoutonToastVM>())->texte = button;
    return toast;
}

TEST(ShortageInACopy, AToastKeepsItsButtonsOrTakesAllTheNewOnes) {
    const auto source = toastWith(u"new", {u"x", u"y", u"z"}, 2);
    const std::u16string before = u"old|a|b|0", after = shown(*source);
    ASSERT_EQ(after, u"new|x|y|z|2");
    auto copy = toastWith(u"old", {u"a", u"b"}, 0);
    ASSERT_EQ(shown(*copy), before);
    CXError error;
    const size_t refused = failEachAllocationInTurn([&] { copy->vCopieDepuis(*source, {nullptr, error}); },
                                                    [&] {
                                                        const std::u16string now = shown(*copy);
                                                        EXPECT_TRUE(now == before || now == after) << sVersUTF8(now);
                                                        copy = toastWith(u"old", {u"a", u"b"}, 0);
                                                    });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
