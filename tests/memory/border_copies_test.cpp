// tests/memory/border_copies_test.cpp: a paragraph's borders that take a frame when memory runs out take all of it, or
// stay as they were and say so.
#include <gtest/gtest.h>

#include <optional>

#include "document/formats/paragraph_layouts.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "host/vm/machine.h"
#include "module/frame_object.h"
#include "ooxml/wordml/body/paragraph.h"
#include "runtime/errors/error.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/old_or_new.h"

namespace zo::test {
namespace {

TEST(BorderCopies, TakeTheWholeFrameOrStayAsTheyWereWithTheError) {
    const auto source = Cree<CCadreVM>(&host::machine());
    for (const ECoteCadre side : {ECoteCadre::Gauche, ECoteCadre::Haut}) {
        source->vpiGetTrait(side)->vSetStyle(2);
        source->vpiGetTrait(side)->vSetEpaisseur(1.5);
        source->vpiGetTrait(side)->vSetCouleur(0xFF, ICouleurVM::kOpaque);
    }
    std::optional<Document> doc;
    Ref<CBordureDocVM> borders;
    CXError error;
    std::optional<bool> taken;
    const auto fresh = [&] {
        doc.emplace("<p>{x}</p>");
        borders = Cree<CBordureDocVM>(&host::machine(),
                                      Cree<CMiseEnPageDoc>(CCibleFormat(doc->get(), &doc->nth<CElementW_p>())));
        borders->Relit();
        error.Reinitialise();
        taken.reset();
    };
    const auto copy = [&] { taken = borders->Remplace(*source, {&host::machine(), error}); };
    fresh();
    const std::string before = doc->shown();
    copy();
    ASSERT_EQ(taken, true);
    const std::string after = doc->shown();
    ASSERT_NE(before, after);
    checkAfterEachFailure(fresh, copy, [&] {
        const std::string now = doc->shown();
        EXPECT_TRUE(now == before || now == after) << now;
        if (!taken) return;  // Memory ran out outside the copy.
        EXPECT_EQ(*taken, now == after) << now;
        EXPECT_EQ(error.bEnErreur(), !*taken);
    });
}

}  // namespace
}  // namespace zo::test
