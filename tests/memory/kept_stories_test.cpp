// tests/memory/kept_stories_test.cpp: when memory runs out, the holders of a document's stories and its live ranges
// stay whole.
#include <gtest/gtest.h>

#include "document/document.h"
#include "document/stories/header_commands.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/section_queries.h"
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

/// A checker that only learns what its story is, and no layout, which the end of spell checking would make.
struct QuietServices {
    QuietServices() {
        ServicesDocument().creeMoteurMiseEnPage = nullptr;
        ServicesDocument().creeCorrecteur = [](IDocument& story) -> Ref<ICorrecteurDocument> {
            return Cree<Checker>(story.nGetGenreHistoire());
        };
    }
    ~QuietServices() { ServicesDocument() = saved; }

    struct Checker final : CObjetRefCompte<ICorrecteurDocument> {
        explicit Checker(EGenreHistoire kind) : kind(kind) {}
        void Detache() override {}
        std::optional<STMotDocument> nMotA(uint32_t) override { return std::nullopt; }
        const EGenreHistoire kind;
    };

    STServicesDocument saved = ServicesDocument();
};

/// Redoing a header that was undone brings back its reference and its relationship together, or neither.
TEST(KeptStories, AHeaderComesBackWithItsRelationship) {
    const QuietServices services;
    Ref<CDocument> document;
    size_t relationships = 0;
    const auto count = [&] {
        return document->pclGetPaquet()->pclGetPartieDocument()->AssureRelations().Relations().size();
    };
    const auto prepare = [&] {
        document = pclCreeDocumentModele();
        CXError error;
        ASSERT_TRUE(document->bNouveau(error));
        ISectionDocument* section = pclSectionAPosition(document->pclGetRacine(), 0);
        ASSERT_TRUE(section);
        relationships = count();
        ASSERT_TRUE(ModifieEntetePied(*document, *section->pclGetElement()->pclEn<CElementW_sectPr>(),
                                      EGenrePage::Impaire, true, true));
        pclGestionnaireDe(document.get())->Annule();
        ASSERT_EQ(count(), relationships);
    };
    const auto check = [&](size_t allowed) {
        const size_t headers = ReferencesEntetesPieds(*document).size();
        EXPECT_LE(headers, 1u) << allowed;
        EXPECT_EQ(count(), relationships + headers) << allowed << " allocations";
    };
    EXPECT_GT(test::failEachAllocationInTurn(
                  prepare, [&] { pclGestionnaireDe(document.get())->Refait(); }, check),
              0u);
}

TEST(KeptStories, AHolderIsInTheTableWholeOrNotAtAll) {
    const QuietServices services;
    Ref<CDocument> document;
    IReferenceEntetePied* header = nullptr;
    const auto prepare = [&] {
        document = pclCreeDocumentModele();
        CXError error;
        ASSERT_TRUE(document->bNouveau(error));
        ISectionDocument* section = pclSectionAPosition(document->pclGetRacine(), 0);
        ASSERT_TRUE(section);
        header = pclGetEntetePied(*document, *section->pclGetElement()->pclEn<CElementW_sectPr>(), true,
                                  EGenrePage::Impaire);
        ASSERT_TRUE(header);
    };
    const auto check = [&](size_t allowed) {
        // Spell checking walks every holder of the table.
        document->ActiveCorrection(true);
        CPorteurEntetePied* holder = document->pclGetPorteurEntetePied(header);
        ASSERT_TRUE(holder) << allowed << " allocations";
        EXPECT_EQ(holder, document->pclGetPorteurEntetePied(header));
        EXPECT_TRUE(document->bCorrectionActive());
        document->ActiveCorrection(false);
    };
    EXPECT_GT(test::failEachAllocationInTurn(
                  prepare, [&] { document->pclGetPorteurEntetePied(header); }, check),
              0u);
}

TEST(KeptStories, LiveRangesStayInTheTreeThatMovesThem) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CSuiviSelection& selection = *document->pclGetSuiviSelection();
    struct Ranges {
        Ref<CPlageDocument> across, within, after;
    };
    const auto fresh = [&] {
        return Ranges{pclCreePlageDocument(document.get(), 10, 5), pclCreePlageDocument(document.get(), 12, 5),
                      pclCreePlageDocument(document.get(), 40, 5)};
    };
    Ranges ranges = fresh();
    // The removal of two characters meets the first two ranges.
    const auto edit = [&] { selection.NotifieModification({11, 2, -2}); };
    const auto check = [&] {
        const uint32_t within = ranges.within->nGetDebut(), after = ranges.after->nGetDebut();
        ranges.across = nullptr;
        selection.NotifieModification({0, 0, 10});
        EXPECT_EQ(ranges.within->nGetDebut(), within + 10);
        EXPECT_EQ(ranges.after->nGetDebut(), after + 10);
        ranges = fresh();
    };
    EXPECT_GT(test::failEachAllocationInTurn(edit, check), 0u);
}

}  // namespace
}  // namespace zo
