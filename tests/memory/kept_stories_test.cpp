// tests/memory/kept_stories_test.cpp: when memory runs out, the holders of a document's stories and its live ranges
// stay whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/sections/section_break.h"
#include "document/stories/header_commands.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/section_queries.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"
#include "tests/document/support/block_commands.h"
#include "tests/document/support/document_fixture.h"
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
        explicit Checker(EGenreHistoire kind) : kind(kind) { ++live; }
        ~Checker() override { --live; }
        void Detache() override {}
        bool bDemandeFin() override { return true; }
        std::optional<STMotDocument> nMotA(uint32_t) override { return std::nullopt; }
        const EGenreHistoire kind;
        static inline int live = 0;
    };

    STServicesDocument saved = ServicesDocument();
};

/// Makes `document` a new one and gives the properties of its first section, or null.
CElementW_sectPr* newDocumentsFirstSection(Ref<CDocument>& document) {
    document = pclCreeDocumentModele();
    CXError error;
    if (!document->bNouveau(error)) return nullptr;
    ISectionDocument* section = pclSectionAPosition(document->pclGetRacine(), 0);
    return section ? section->pclGetElement()->pclEn<CElementW_sectPr>() : nullptr;
}

/// Makes `document` a new one whose first section has a header, and gives the header's reference, or null.
IReferenceEntetePied* newDocumentsHeader(Ref<CDocument>& document) {
    CElementW_sectPr* section = newDocumentsFirstSection(document);
    return section ? pclGetEntetePied(*document, *section, true, EGenrePage::Impaire) : nullptr;
}

/// A header is made, or redone once it was undone, with its reference, its relationship and the style of its paragraph
/// together, or none of them.
TEST(KeptStories, AHeaderComesWithItsRelationshipAndStyle) {
    const QuietServices services;
    Ref<CDocument> document;
    CElementW_sectPr* section = nullptr;
    size_t relationships = 0;
    const auto count = [&] {
        return document->pclGetPaquet()->pclGetPartieDocument()->AssureRelations().Relations().size();
    };
    const auto check = [&](size_t allowed) {
        const size_t headers = ReferencesEntetesPieds(*document).size();
        EXPECT_LE(headers, 1u) << allowed;
        EXPECT_EQ(count(), relationships + headers) << allowed << " allocations, " << headers << " headers";
        const CPartieDocx_styles* styles = document->pclGetPaquet()->piGetStyles();
        const auto named = [](const CElementW_style* style) { return style->nom == "header"; };
        EXPECT_EQ(std::ranges::count_if(styles->pclEnumereStyles(), named), static_cast<ptrdiff_t>(headers))
            << allowed << " allocations, " << headers << " headers";
        // A header that was made is a step to undo.
        if (headers > 0) {
            EXPECT_EQ(pclGestionnaireDe(document.get())->nGetNbAnnulations(), 1u) << allowed;
        }
    };
    const auto prepare = [&] {
        section = newDocumentsFirstSection(document);
        ASSERT_TRUE(section);
        relationships = count();
    };
    EXPECT_GT(test::failEachAllocationInTurn(
                  prepare, [&] { ModifieEntetePied(*document, *section, EGenrePage::Impaire, true, true); }, check),
              0u);
    const auto prepareUndone = [&] {
        prepare();
        ASSERT_TRUE(ModifieEntetePied(*document, *section, EGenrePage::Impaire, true, true));
        pclGestionnaireDe(document.get())->Annule();
        ASSERT_EQ(count(), relationships);
    };
    EXPECT_GT(test::failEachAllocationInTurn(
                  prepareUndone, [&] { pclGestionnaireDe(document.get())->Refait(); }, check),
              0u);
}

/// Redone on a section that undo destroyed and redo made anew, whose list of children has no room for the reference
/// yet, the header comes back with its relationship or neither does, and a redo that memory ran out for can be tried
/// again.
TEST(KeptStories, AHeaderRedoneOnAMadeAgainSectionComesWithItsRelationship) {
    const QuietServices services;
    std::unique_ptr<test::Document> doc;
    size_t relationships = 0;
    const auto count = [&] {
        return (*doc)->pclGetPaquet()->pclGetPartieDocument()->AssureRelations().Relations().size();
    };
    const auto prepare = [&] {
        doc = std::make_unique<test::Document>("<p>{a}</p><p>{b}</p>");
        relationships = count();
        ASSERT_TRUE(bInsereSautSection(**doc, doc->nth<CElementW_p>(0), EVoisinage::Apres, ETypeSautSection::Continu));
        ASSERT_TRUE(ModifieEntetePied(**doc, doc->nth<CElementW_sectPr>(0), EGenrePage::Impaire, true, true));
        doc->undo();
        doc->undo();
        // The first section is made anew.
        doc->redo();
        ASSERT_EQ(count(), relationships);
    };
    const auto check = [&](size_t allowed) {
        const size_t headers = ReferencesEntetesPieds(**doc).size();
        EXPECT_EQ(count(), relationships + headers) << allowed << " allocations, " << headers << " headers";
        if (headers > 0 || doc->history().nGetNbRetablissements() == 0) return;
        doc->redo();
        EXPECT_EQ(ReferencesEntetesPieds(**doc).size(), 1u) << allowed;
        EXPECT_EQ(count(), relationships + 1) << allowed;
    };
    EXPECT_GT(test::failEachAllocationInTurn(
                  prepare, [&] { doc->redo(); }, check),
              0u);
}

/// Asks for the holder of a new document's header, failing each allocation in turn; `ahead` runs once the header is
/// made, and `check` once memory is back. Answers how many runs were refused.
size_t askForAHeadersHolder(const std::function<void(CDocument&)>& ahead,
                            const std::function<void(CDocument&, IReferenceEntetePied*, size_t allowed)>& check) {
    Ref<CDocument> document;
    IReferenceEntetePied* header = nullptr;
    const auto prepare = [&] {
        header = newDocumentsHeader(document);
        ASSERT_TRUE(header);
        ahead(*document);
    };
    return test::failEachAllocationInTurn(
        prepare, [&] { document->pclGetPorteurEntetePied(header); },
        [&](size_t allowed) { check(*document, header, allowed); });
}

/// The story that the host edits is the one that it was told of: an entry into a header that memory runs out for
/// leaves the body active, and one that is made is announced.
TEST(KeptStories, AHeaderIsEnteredAndAnnouncedOrNotAtAll) {
    const QuietServices services;
    // The update of the header's page numbers, which needs memory.
    ServicesDocument().metAJourChamps = [](IDocument&, uint32_t, bool) {
        [[maybe_unused]] const std::vector<int> walk(16);
    };
    std::optional<test::Document> doc;
    std::vector<ECategorieHistoire> told;
    CAbonnement listening;
    const auto prepare = [&] {
        doc.emplace("<p>{body}</p>");
        TexteRicheDe(doc->header()).RemplaceTexte(u"top", 0, 0, 0);
        told.clear();
        told.reserve(4);  // The listener needs no memory of its own.
        listening = (*doc)->Centre().histoireActive.Abonne([&](const auto& e) { told.push_back(e.categorie); });
    };
    const auto enter = [&] { (*doc)->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 0); };
    const auto check = [&](size_t allowed) {
        const bool inHeader = &(*doc)->HistoireActive() != doc->get();
        EXPECT_EQ(inHeader, !told.empty()) << allowed;
        EXPECT_EQ((*doc)->bHistoireActiveHorsCorps(), inHeader) << allowed;
        if (inHeader) {
            EXPECT_EQ(told, std::vector{ECategorieHistoire::Entete}) << allowed;
        }
    };
    EXPECT_GT(test::failEachAllocationInTurn(prepare, enter, check), 0u);

    // Looked up again, as a change of the section's first page asks, it stays the one that the host was told of.
    const auto entered = [&] {
        prepare();
        enter();
        ASSERT_TRUE((*doc)->bHistoireActiveHorsCorps());
        told.clear();
    };
    const auto stays = [&](size_t allowed) {
        EXPECT_TRUE((*doc)->bHistoireActiveHorsCorps()) << allowed;
        EXPECT_EQ(&(*doc)->HistoireActive(), &doc->header()) << allowed;
    };
    EXPECT_GT(test::failEachAllocationInTurn(
                  entered, [&] { (*doc)->RafraichitHistoireActive(); }, stays),
              0u);
}

TEST(KeptStories, AHolderIsInTheTableWholeOrNotAtAll) {
    const QuietServices services;
    const auto check = [](CDocument& document, IReferenceEntetePied* header, size_t allowed) {
        // Spell checking walks every holder of the table.
        document.ActiveCorrection(true);
        CPorteurEntetePied* holder = document.pclGetPorteurEntetePied(header);
        ASSERT_TRUE(holder) << allowed << " allocations";
        EXPECT_EQ(holder, document.pclGetPorteurEntetePied(header));
        EXPECT_TRUE(document.bCorrectionActive());
        document.ActiveCorrection(false);
    };
    EXPECT_GT(askForAHeadersHolder([](CDocument&) {}, check), 0u);
}

// Spell checking that memory ran out for as it started is not on for some stories only: started again, it reaches
// every one of them.
TEST(KeptStories, SpellCheckingStartsOnEveryStoryOrOnNone) {
    const QuietServices services;
    Ref<CDocument> document;
    const auto prepare = [&] {
        IReferenceEntetePied* header = newDocumentsHeader(document);
        ASSERT_TRUE(header);
        ASSERT_TRUE(document->pclGetPorteurEntetePied(header));
    };
    const auto check = [&](size_t allowed) {
        document->ActiveCorrection(true);
        EXPECT_EQ(QuietServices::Checker::live, 2) << allowed << " allocations";
        document->ActiveCorrection(false);
        EXPECT_EQ(QuietServices::Checker::live, 0) << allowed << " allocations";
    };
    EXPECT_GT(test::failEachAllocationInTurn(
                  prepare, [&] { document->ActiveCorrection(true); }, check),
              0u);
}

// Emptying the document ends the checkers of the other stories without wanting memory: a shortage there would leave
// the content that the services have already let go of.
TEST(KeptStories, AnEmptiedDocumentEndsTheOtherStoriesCheckers) {
    const QuietServices services;
    Ref<CDocument> document;
    const auto prepare = [&] {
        IReferenceEntetePied* header = newDocumentsHeader(document);
        ASSERT_TRUE(header);
        ASSERT_TRUE(document->pclGetPorteurEntetePied(header));
        document->ActiveCorrection(true);
        ASSERT_EQ(QuietServices::Checker::live, 2);
    };
    bool failed = false;
    const auto reset = [&] {
        try {
            document->Reinitialise();
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    const auto check = [&](size_t allowed) {
        EXPECT_FALSE(std::exchange(failed, false)) << allowed << " allocations";
        EXPECT_FALSE(document->bAContenu()) << allowed << " allocations";
        EXPECT_EQ(QuietServices::Checker::live, 1) << allowed << " allocations";
    };
    EXPECT_GT(test::failEachAllocationInTurn(prepare, reset, check), 0u);
}

// A header's holder made while spell checking is on is kept only with its checker: found again, it has one.
TEST(KeptStories, AHolderMadeWhileSpellCheckingIsOnComesWithItsChecker) {
    const QuietServices services;
    const auto ahead = [](CDocument& document) {
        document.ActiveCorrection(true);
        ASSERT_EQ(QuietServices::Checker::live, 1);
    };
    const auto check = [](CDocument& document, IReferenceEntetePied* header, size_t allowed) {
        ASSERT_TRUE(document.pclGetPorteurEntetePied(header)) << allowed << " allocations";
        EXPECT_EQ(QuietServices::Checker::live, 2) << allowed << " allocations";
        document.ActiveCorrection(false);
        EXPECT_EQ(QuietServices::Checker::live, 0) << allowed << " allocations";
    };
    EXPECT_GT(askForAHeadersHolder(ahead, check), 0u);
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

/// An undo that memory runs out for leaves the live ranges where the text that it leaves puts them: a range beyond
/// the edit keeps its characters, whatever part of the edit the undo could put back.
TEST(KeptStories, AnUndoPutsTheLiveRangesBackWithItsText) {
    const std::pair<std::u16string_view, STEtendue> kEdits[] = {
        {u"XYZ", {2, 4}},
        {u"XYZ", {2, 14}},
        {u"X\rY", {2, 3}},
    };
    for (const auto& [inserted, replaced] : kEdits) {
        std::optional<test::Document> doc;
        Ref<CPlageDocument> across, after;
        const auto prepare = [&] {
            across = after = nullptr;
            doc.emplace("<p>{hello world}</p><p>{one}</p><p>{second}</p>");
            across = doc->range(1, 4);
            after = doc->range(16, 6);
            TexteRicheDe(**doc).RemplaceTexte(inserted, static_cast<int32_t>(replaced.debut),
                                              static_cast<int32_t>(replaced.nLongueur()), 0);
            ASSERT_EQ(doc->history().nGetNbAnnulations(), 1u);
        };
        const auto check = [&](size_t allowed) {
            const std::string text = test::textOf(**doc);
            EXPECT_EQ(text.substr(after->nGetDebut(), after->nGetLongueur()), "second")
                << allowed << " allocations: " << text;
        };
        EXPECT_GT(test::failEachAllocationInTurn(
                      prepare, [&] { doc->undo(); }, check),
                  0u);
    }
}

/// Putting back the ranges that an edit moved needs no memory, so that an undo never stops between its text and them.
TEST(KeptStories, TheRangesOfAnEditComeBackWithoutMemory) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CSuiviSelection& selection = *document->pclGetSuiviSelection();
    const Ref<CPlageDocument> across = pclCreePlageDocument(document.get(), 10, 5),
                              after = pclCreePlageDocument(document.get(), 40, 5);
    const CModificationTexte edits[] = {{11, 2, -2}, {11, 0, 3}};
    for (const CModificationTexte& edit : edits) {
        const Ref<IRestauration> record = selection.NotifieModification(edit);
        ASSERT_TRUE(record);
        {
            const test::MemoryShortage shortage(0);
            EXPECT_NO_THROW(record->Restaure()) << edit.delta;
            EXPECT_FALSE(shortage.felt()) << edit.delta;
        }
        EXPECT_EQ(std::pair(across->nGetDebut(), across->nGetLongueur()), std::pair(10u, 5u)) << edit.delta;
        EXPECT_EQ(after->nGetDebut(), 40u) << edit.delta;
    }
}

/// An undo in a text box finds the box's story again without memory, whether the box is the one that was edited, one
/// that a redo has made anew, or one that a removal took out and its undo put back: the undo is whole, or refused with
/// the history as it was. Between the last step and the undo nothing but the document makes a holder, so the undo
/// finds the one that the document kept, or has to make one.
TEST(KeptStories, AnUndoInATextBoxFindsItsStoryWithoutMemory) {
    const auto box = [](const test::Document& doc) -> IDocument& {
        return *doc->piGetPorteurDe(doc.nth<CElementW_txbxContent>());
    };
    // The holder that the document has for the first box, without making one.
    const auto keptBox = [](const test::Document& doc) -> IDocument* {
        auto* shape = doc.nth<CElementW_txbxContent>().pclChercheAncetre<IFormeTexte>();
        return shape ? doc->pclChercheEnveloppe(*shape->pclGetElement()) : nullptr;
    };
    const std::pair<const char*, std::function<void(const test::Document&)>> cases[] = {
        {"the box edited", [&](const test::Document& doc) { test::prependParagraph(box(doc), u"new"); }},
        {"the box made anew",
         [&](const test::Document& doc) {
             // A box ahead of the one in the file, which undoing its insertion destroys and redoing it makes anew.
             bEnregistre<test::PrependBlock>(
                 doc, [] { return test::Story(test::textBoxParagraph("{in}")).nth<CElementW_p>().pclClone(nullptr); });
             test::prependParagraph(box(doc), u"new");
             doc.undo(), doc.undo(), doc.redo(), doc.redo();
         }},
        {"the box put back",
         [&](const test::Document& doc) {
             test::prependParagraph(box(doc), u"new");
             TexteRicheDe(*doc).RemplaceTexte(u"", 0, 7, 0);
             ASSERT_EQ(test::textOf(*doc), "end\n");
             doc.undo();
         }},
    };
    for (const auto& [what, prepareBox] : cases) {
        std::unique_ptr<test::Document> doc;
        IDocument* kept = nullptr;
        size_t undos = 0;
        const auto prepare = [&] {
            doc = std::make_unique<test::Document>("<p>{body}</p>" + test::textBoxParagraph("{in}") + "<p>{end}</p>");
            prepareBox(*doc);
            kept = keptBox(*doc);
            ASSERT_TRUE(kept) << what << ": the document has let the box's holder go";
            ASSERT_EQ(test::textOf(*kept), "new\nin\n") << what;
            undos = doc->history().nGetNbAnnulations();
        };
        const size_t refused = test::failEachAllocationInTurn(
            prepare, [&] { doc->undo(); },
            [&](size_t allowed) {
                EXPECT_EQ(keptBox(*doc), kept) << what << ", " << allowed << " allocations: another holder";
                const std::string text = test::textOf(box(*doc));
                const bool undone = text == "in\n";
                EXPECT_EQ(doc->history().nGetNbAnnulations(), undos - (undone ? 1 : 0))
                    << what << ", " << allowed << " allocations, " << (undone ? "undone" : "refused");
                if (!undone) {
                    EXPECT_EQ(text, "new\nin\n") << what << ", " << allowed << " allocations: undone in part";
                }
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

}  // namespace
}  // namespace zo
