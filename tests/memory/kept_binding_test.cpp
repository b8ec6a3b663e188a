// tests/memory/kept_binding_test.cpp: when memory runs out while an object of the language is bound to a document, it
// keeps the binding that it had, or takes the new one whole, with the reset that lets it go.
#include <gtest/gtest.h>

#include "document/document.h"
#include "document/objects/binding.h"
#include "document/objects/text/text_run.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

TEST(KeptBinding, IsTheOldOneOrTheNewOneThatAResetUnbinds) {
    const Ref<CDocument> first = pclCreeDocumentModele(), second = pclCreeDocumentModele();
    TLiaison<int> binding(first.get(), 1);
    const auto rebind = [&] { binding.Attache(second.get(), 2); };
    const auto check = [&] {
        const bool moved = binding.piGetHistoire() == second.get();
        EXPECT_EQ(binding.piGetHistoire(), moved ? second.get() : first.get());
        EXPECT_EQ(*binding, moved ? 2 : 1);
        (moved ? second : first)->Reinitialise();
        EXPECT_EQ(binding.piGetHistoire(), nullptr) << "still bound to a document that was reset";
        EXPECT_EQ(*binding, 0);
        binding.Attache(first.get(), 1);
    };
    EXPECT_GT(test::failEachAllocationInTurn(rebind, check), 0u);
}

TEST(KeptBinding, ACopyOfNewContentKeepsItsOwnOrTakesAWholeCopy) {
    const auto freeRun = [](const char16_t* text) {
        const auto run = Cree<CDocElementTexteVM>();
        run->Attache(nullptr, {.libre = Cree<CContenuTexte>()});
        run->SetTexte(text);
        return run;
    };
    const Ref<CDocElementTexteVM> source = freeRun(u"first"), copy = freeRun(u"old");
    CXError error;
    const auto assign = [&] { copy->vCopieDepuis(*source, {nullptr, error}); };
    const auto check = [&] {
        const CXString text = copy->sGetTexte();
        EXPECT_TRUE(text == u"old" || text == u"first");
        copy->SetTexte(u"second");
        EXPECT_EQ(source->sGetTexte(), u"first");
        copy->Attache(nullptr, {.libre = Cree<CContenuTexte>()});
        copy->SetTexte(u"old");
    };
    EXPECT_GT(test::failEachAllocationInTurn(assign, check), 0u);
}

}  // namespace
}  // namespace zo
