// tests/memory/border_copies_test.cpp: a paragraph's borders that take a frame when memory runs out take all of it, or
// stay as they were and say so.
#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "document/formats/paragraph_layouts.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "host/vm/machine.h"
#include "module/frame_object.h"
#include "ooxml/wordml/body/paragraph.h"
#include "runtime/errors/error.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/failing_listener.h"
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

/// A copy or a reading that memory cut short leaves the borders acting on their paragraph: what the frame is given
/// next is kept.
TEST(BorderCopies, StillActAfterACopyOrAReadingThatRanOutOfMemory) {
    std::optional<Document> doc;
    Ref<CBordureDocVM> borders;
    const auto fresh = [&](IVMHote* machine, const char* paragraph) {
        doc.emplace(paragraph);
        borders =
            Cree<CBordureDocVM>(machine, Cree<CMiseEnPageDoc>(CCibleFormat(doc->get(), &doc->nth<CElementW_p>())));
        borders->Relit();
    };
    const auto stillActs = [&](const char* what) {
        const std::string before = doc->shown();
        borders->vSetStyle(3);
        borders->vSetEpaisseur(2);
        EXPECT_NE(doc->shown(), before) << what << ": the borders no longer hear their frame";
    };

    // A frame made without a machine has no parts: its copy takes the values at once and tells the listeners, one of
    // which runs out of memory. It writes no sides, but makes the paragraph's properties.
    fresh(nullptr, "<p>{x}</p>");
    const auto source = Cree<CCadreVM>(nullptr);
    source->vSetStyle(2);
    source->vSetEpaisseur(1.5);
    const auto listener = Cree<ShortOfMemory>();
    borders->vAjouteEcouteur(listener);
    listener->armed = true;
    CXError error;
    EXPECT_THROW(borders->Remplace(*source, {nullptr, error}), std::bad_alloc);
    stillActs("copy");

    // A reading makes the colours that the sides lack.
    size_t cut = 0;
    checkAfterEachFailure(
        [&] {
            fresh(&host::machine(), R"(<p><pPr><pBdr><top val="single" color="FF0000"/></pBdr></pPr>{x}</p>)");
            for (const ECoteCadre side : {ECoteCadre::Haut, ECoteCadre::Gauche, ECoteCadre::Bas, ECoteCadre::Droite})
                borders->vpiGetTrait(side)->vEffaceCouleur();
        },
        [&] { borders->Relit(); },
        [&] {
            ++cut;
            stillActs("reading");
        });
    EXPECT_GT(cut, 0u);
}

}  // namespace
}  // namespace zo::test
