// tests/document/stories/stories_test.cpp: holders, their locks, and the active story.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "document/guarded_document.h"
#include "document/rich_text_interface.h"
#include "document/stories/header_commands.h"
#include "document/visitors/section_queries.h"
#include "module/thread_flags.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "ooxml/wordml/sections/section.h"
#include "runtime/errors/error.h"
#include "runtime/handle.h"
#include "tests/document/support/block_commands.h"
#include "tests/document/support/fake_pages.h"

namespace zo::test {
namespace {

using enum ECategorieHistoire;

struct Stories : testing::Test {
    IDocument& box() const { return *doc->piGetPorteurDe(doc.nth<CElementW_txbxContent>()); }
    std::vector<ECategorieHistoire> entered() { return std::exchange(events, {}); }
    using Events = std::vector<ECategorieHistoire>;

    ReplacedServices keep;
    Events events;
    Document doc{"<p>{body}</p>" + textBoxParagraph("{in}<bookmarkStart id='1' name='mark'/>{side}")};
    CAbonnement on = doc->Centre().histoireActive.Abonne([this](const auto& e) { events.push_back(e.categorie); });
};

TEST_F(Stories, EachHasOneHolderThatMayOutliveIt) {
    const Ref<IDocument> footer(&doc.footer()), shape(&box());
    EXPECT_EQ(footer, &doc.footer());
    EXPECT_EQ(footer, doc->piGetPorteurDe(footer->pclGetRacine()));
    EXPECT_EQ(footer->nGetGenreHistoire(), EGenreHistoire::Pied);
    EXPECT_EQ(footer->pclGetSuiviSelection()->eGetZone(), EZonePage::Pied);
    EXPECT_EQ(shape->nGetGenreHistoire(), EGenreHistoire::ZoneTexte);
    EXPECT_EQ(shape->pclGetVerrou(), doc->pclGetVerrou());
    EXPECT_EQ(shape->pclGetSuiviSelection()->nGetElement(), shape->nGetIdentiteHistoire());
    EXPECT_EQ(footer->pclGetSuiviSelection()->nGetElement(), 0u);

    doc = Document();
    for (const Ref<IDocument>& holder : {footer, shape}) {
        EXPECT_EQ(holder->pclGetDocument(), nullptr);
        EXPECT_FALSE(prependParagraph(*holder, u"lost"));
    }
}

// Each of the six kinds of header and footer of a section has a holder of its own, which tells its kind.
TEST_F(Stories, AHeaderOrFooterHolderTellsItsKind) {
    using enum EGenreHistoire;
    const std::map<std::pair<bool, ETypeReference>, EGenreHistoire> kinds = {
        {{true, ETypeReference::Premiere}, EntetePremiere}, {{true, ETypeReference::Paire}, EntetePaire},
        {{true, ETypeReference::Defaut}, Entete},           {{false, ETypeReference::Premiere}, PiedPremiere},
        {{false, ETypeReference::Paire}, PiedPaire},        {{false, ETypeReference::Defaut}, Pied},
    };
    const CVerrouEcritureDocument lock(doc.get());
    auto& section = *pclSectionAPosition(doc->pclGetRacine(), 0)->pclGetElement()->pclEn<CElementW_sectPr>();
    for (const bool header : {true, false}) {
        for (const EGenrePage page : {EGenrePage::PremiereImpaire, EGenrePage::Paire, EGenrePage::Impaire})
            ASSERT_TRUE(ModifieEntetePied(*doc, section, page, header, true));
    }
    std::set<IDocument*> holders;
    for (IReferenceEntetePied* reference : ReferencesEntetesPieds(*doc)) {
        CPorteurEntetePied* holder = doc->pclGetPorteurEntetePied(reference);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder, doc->pclGetPorteurEntetePied(reference));
        EXPECT_EQ(holder->nGetGenreHistoire(), kinds.at({reference->bEstEntete(), reference->type}));
        EXPECT_EQ(holder->bEstEntete(), reference->bEstEntete());
        holders.insert(holder);
    }
    EXPECT_EQ(holders.size(), 6u);
}

TEST_F(Stories, NewContentHasNewHoldersWithLaterNumbers) {
    IDocument& before = doc.header();
    before.nSetNumeroPage(4);
    const uint64_t serial = before.nGetIdentiteHistoire();
    const Document other;
    EXPECT_GT(other.header().nGetIdentiteHistoire(), serial);
    CXError error;
    ASSERT_TRUE(doc->bNouveau(error));
    IDocument& after = doc.header();
    EXPECT_GT(after.nGetIdentiteHistoire(), other.header().nGetIdentiteHistoire());
    EXPECT_EQ(after.nSetNumeroPage(1), -1);
}

// A reset lets go of every holder that it had made, and tells of each as it ends; those asked for after it are new.
TEST_F(Stories, AResetLetsGoOfEveryHolder) {
    std::vector<IDocument*> ended;
    const CAbonnement onEnd = doc->Centre().finPorteur.Abonne([&](IDocument& holder) { ended.push_back(&holder); });
    IDocument* header = &doc.header();
    IDocument* shape = &box();
    const Poignee<IDocument> headerHandle(header), shapeHandle(shape);
    doc->Reinitialise();
    EXPECT_EQ(headerHandle.get(), nullptr);
    EXPECT_EQ(shapeHandle.get(), nullptr);
    EXPECT_THAT(ended, testing::UnorderedElementsAre(header, shape));
}

TEST_F(Stories, ASubDocumentLeadsToItsPartUntilItsStoryIsGone) {
    const auto node = Cree<CNoeudRenvoiHistoire>(doc.nth<CElementW_txbxContent>());
    EXPECT_EQ(node->pclGetPartie(), doc->pclGetPaquet()->pclGetPartieDocument());
    CXError error;
    ASSERT_TRUE(doc->bNouveau(error));
    EXPECT_EQ(node->pclGetHistoire(), nullptr);
    EXPECT_EQ(node->pclGetPartie(), nullptr);
}

TEST_F(Stories, AHeaderIsCreatedOnEntryAndLeftWhenThatIsUndone) {
    static std::vector<int32_t> updatedFor;
    updatedFor.clear();
    ServicesDocument().metAJourChamps = [](IDocument& story, uint32_t, bool) {
        STPageDocument page;
        story.bGetPageDePosition(0, page);
        updatedFor.push_back(page.numero);
    };
    FakePages::of(*doc);
    EXPECT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 0));
    EXPECT_FALSE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 0));
    EXPECT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 1, 2}, 0));
    EXPECT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::EntetePaire, 0, 3}, 0));
    EXPECT_EQ(&doc->HistoireActive(), &doc.header());
    EXPECT_EQ(updatedFor, (std::vector{3, 4}));
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1);

    doc.undo();
    EXPECT_EQ(&doc->HistoireActive(), doc.get());
    EXPECT_EQ(entered(), (Events{Entete, Entete, Entete, Corps}));
}

// A reader of the active story, under the read lock or through the host's guard, while another thread enters the
// header and lets the content go: the holder that it asks is not let go meanwhile.
TEST_F(Stories, TheActiveStoryIsReadWhileAnotherThreadLetsTheContentGo) {
    const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
    std::atomic<bool> done = false;
    std::atomic<int> enteredHeader = 0;
    std::jthread reader([&] {
        while (!done) {
            {
                const CVerrouLectureDocument lock(doc.get());
                EXPECT_NE(doc->pclGetSuiviSelectionActive(), nullptr);
                EXPECT_NE(doc->piGetTexteRicheActif(), nullptr);
            }
            EXPECT_NE(host->pclGetSuiviSelectionActive(), nullptr);
            EXPECT_NE(host->piGetTexteRicheActif(), nullptr);
        }
    });
    for (int round = 0; round < 500; ++round) {
        doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 0);
        if (doc->bHistoireActiveHorsCorps()) ++enteredHeader;
        CXError error;
        ASSERT_TRUE(doc->bNouveau(error));
    }
    done = true;
    reader.join();
    EXPECT_EQ(enteredHeader, 500);
}

// A reader that holds the read lock while another thread loads: the active story that it reads, and the holders that
// it finds, stay as they were until it lets go. Each reader waits until the load waits for the write lock.
TEST_F(Stories, AReaderUnderTheReadLockKeepsWhatItReadWhileAnotherThreadLoads) {
    const auto readUntilTheLoadWaits = [this](const std::function<void()>& before, const std::function<void()>& after) {
        std::atomic<bool> holding = false;
        std::jthread reader([&holding, before, after, this] {
            const CVerrouLectureDocument lock(doc.get());
            before();
            holding = true;
            while (!lock.bEcritureDemandeeParAutreThread()) std::this_thread::yield();
            after();
        });
        while (!holding) std::this_thread::yield();
        return reader;
    };
    CXError error;

    // Two reads of the active story within one hold are of one story: the header's holder, then its selection.
    ASSERT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 0));
    IDocument* active = nullptr;
    bool sameStory = false;
    std::jthread reader =
        readUntilTheLoadWaits([&] { active = &doc->HistoireActive(); },
                              [&] { sameStory = doc->pclGetSuiviSelectionActive() == active->pclGetSuiviSelection(); });
    ASSERT_TRUE(doc->bNouveau(error));
    reader.join();
    EXPECT_NE(active, doc.get());
    EXPECT_TRUE(sameStory);

    // A holder that is not the active one, found once the active story has gone back to the body.
    Poignee<IDocument> found;
    const CRacineHistoire headerRoot = doc.header().pclGetRacine();
    bool kept = false;
    const CAbonnement onLettingGo = doc->Centre().suppression.Abonne([&] {
        if (found) return;
        reader = readUntilTheLoadWaits([&] { found = doc->piGetPorteurDe(headerRoot); },
                                       [&] { kept = found.get() != nullptr; });
    });
    ASSERT_TRUE(doc->bNouveau(error));
    reader.join();
    EXPECT_TRUE(kept);
}

TEST_F(Stories, AHeaderWhosePageFieldsCouldNotBeUpdatedIsUpdatedOnTheNextEntry) {
    static int failures;
    static std::vector<int32_t> updatedFor;
    failures = 1, updatedFor.clear();
    ServicesDocument().metAJourChamps = [](IDocument& story, uint32_t, bool) {
        if (failures-- > 0) throw std::bad_alloc();
        STPageDocument page;
        story.bGetPageDePosition(0, page);
        updatedFor.push_back(page.numero);
    };
    FakePages::of(*doc);
    EXPECT_THROW(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 0), std::bad_alloc);
    doc->AllerAHistoire(Corps);
    EXPECT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 0));
    EXPECT_EQ(updatedFor, std::vector{3});
}

// New content starts in the body as a new document does, with no page or position left from the story entered before.
TEST_F(Stories, NewContentStartsInTheBodyOfANewDocument) {
    ASSERT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::Pied, 4, 2}, 0));
    CXError error;
    ASSERT_TRUE(doc->bNouveau(error));
    STPlageOrdonnee selection;
    EXPECT_EQ(doc->GetHistoireActive(selection, false), STHistoireActive{});
    entered();
    EXPECT_FALSE(doc->ChangeHistoireActive({}, 0));
    EXPECT_EQ(entered(), Events{});
}

// Another thread enters the header while a load or a reset lets the old content go: once its stories are let go, or
// once the old package is emptied. The document is left in its body, where what is typed goes.
TEST_F(Stories, AStoryEnteredWhileTheContentGoesGoesWithIt) {
    const struct {
        const char* name;
        CListeRappels<>* during;
        bool load;
    } cases[] = {
        {"reset", &doc->Centre().suppression, false},
        {"load, stories let go", &doc->Centre().suppression, true},
        {"load, package emptied", &doc->Centre().invocation, true},
    };
    for (const auto& [name, during, load] : cases) {
        SCOPED_TRACE(name);
        bool entering = true;
        const CAbonnement onList = during->Abonne([&] {
            if (!std::exchange(entering, false)) return;
            std::jthread([&] { doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 0); }).join();
        });
        CXError error;
        if (load) {
            ASSERT_TRUE(doc->bNouveau(error));
        } else {
            doc->Reinitialise();
        }
        ASSERT_FALSE(entering);
        STPlageOrdonnee selection;
        EXPECT_EQ(doc->GetHistoireActive(selection, false), STHistoireActive{});
        EXPECT_EQ(&doc->HistoireActive(), doc.get());
        if (!load) {
            ASSERT_TRUE(doc->bNouveau(error));
        }
        doc->piGetTexteRicheActif()->RemplaceTexte(u"typed", 0, 0, 0);
        EXPECT_EQ(textOf(doc), "typed\n");
    }
}

TEST_F(Stories, GoingToTheFooterOfTheCaretsPageNeedsTheLayout) {
    doc->AllerAHistoire(Pied);
    doc->AllerAHistoire(Corps);
    EXPECT_FALSE(doc->ActiveHistoire(doc.header()));
    EXPECT_EQ(entered(), Events{});

    FakePages::of(*doc);
    doc.selection().Place(12);
    doc->AllerAHistoire(Pied), doc->AllerAHistoire(Pied);
    EXPECT_TRUE(doc->bEstHistoireActive(EGenreHistoire::PiedPaire, 0, 1));
    EXPECT_TRUE(doc->ActiveHistoire(doc.header()));
    EXPECT_TRUE(doc->bEstHistoireActive(EGenreHistoire::Entete, 0, 2));
    doc->AllerAHistoire(Corps);
    EXPECT_EQ(entered(), (Events{Pied, Entete, Corps}));
}

// Each announcement carries the flag of whoever asked for the change; the document's own ways into a story give 1.
TEST_F(Stories, TellTheFlagOfWhoAskedForTheChange) {
    std::vector<STEvenementHistoireActive> told;
    const CAbonnement listening = doc->Centre().histoireActive.Abonne([&](const auto& e) { told.push_back(e); });
    FakePages::of(*doc);
    ASSERT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 2}, 7));
    doc->AllerAHistoire(Corps);
    ASSERT_TRUE(doc->ActiveHistoire(box()));
    ASSERT_TRUE(doc->ChangeHistoireActive({.genre = EGenreHistoire::Inchange}, 9));
    EXPECT_EQ(told, (std::vector<STEvenementHistoireActive>{
                        {Entete, 7}, {Corps, 1}, {Corps, 1}, {ZoneTexte, 1}, {Aucune, 9}}));
}

// With even and odd headers, a section's first page shows the one of its number's parity, unless the first page has its
// own; a page index below 0 stands for the first page.
TEST_F(Stories, TheHeaderEnteredIsTheOneThatItsPageShows) {
    FakePages::of(*doc);
    doc->pclGetPaquet()->SetEntetesPairesImpaires(true);
    IDocument& odd = doc.header();
    IDocument* even = nullptr;
    {
        const CVerrouEcritureDocument lock(doc.get());
        auto& section = *pclSectionAPosition(doc->pclGetRacine(), 0)->pclGetElement()->pclEn<CElementW_sectPr>();
        even = doc->pclGetPorteurEntetePied(pclGetEntetePied(*doc, section, true, EGenrePage::Paire));
    }
    ASSERT_NE(even, nullptr);
    ASSERT_NE(even, &odd);
    const struct {
        EGenreHistoire kind;
        int32_t page;
        IDocument* entered;
    } cases[] = {
        {EGenreHistoire::EntetePremiere, 0, &odd},  {EGenreHistoire::EntetePremiere, 1, even},
        {EGenreHistoire::EntetePremiere, -1, &odd}, {EGenreHistoire::EntetePaire, 2, even},
        {EGenreHistoire::Entete, 1, &odd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<uint32_t>(c.kind) << " from page " << c.page);
        doc->AllerAHistoire(Corps);
        ASSERT_TRUE(doc->ChangeHistoireActive({c.kind, 0, c.page}, 0));
        EXPECT_EQ(&doc->HistoireActive(), c.entered);
        EXPECT_TRUE(doc->bEstHistoireActive(c.kind, 0, c.page));
        EXPECT_FALSE(doc->bEstHistoireActive(c.kind, 0, c.page + 1)) << "the same kind of header on another page";
    }
}

// The story asked for is the active one already when the kind, page and position are those of the record and, unless
// no object is asked for, the object is too; the body is the same on every page. Going to the header while a header is
// shown stays on its page, and entering a story again keeps its caret unless it is asked to be reset.
TEST_F(Stories, ComparesTheStoryAskedForWithTheOneThatIsActive) {
    FakePages::of(*doc);
    ASSERT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 3}, 0));
    EXPECT_FALSE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 3, Aucune, 5}, 0)) << "no object asked for";
    doc->AllerAHistoire(Entete);
    EXPECT_TRUE(doc->bEstHistoireActive(EGenreHistoire::Entete, 0, 3)) << "the header's page, not the caret's";

    doc.header().pclGetSuiviSelection()->Place(3);
    doc->RafraichitHistoireActive();
    EXPECT_EQ(&doc->HistoireActive(), &doc.header());
    EXPECT_EQ(doc.header().pclGetSuiviSelection()->nGetDebut(), 3u) << "entered again, its caret is kept";

    // Past the last page, the header is that of the last page's number.
    ASSERT_TRUE(doc->ChangeHistoireActive({EGenreHistoire::Entete, 0, 7}, 0));
    EXPECT_EQ(doc.header().nSetNumeroPage(5), 5);
    EXPECT_EQ(doc.header().pclGetSuiviSelection()->nGetDebut(), 0u) << "a change resets the caret";

    doc->AllerAHistoire(Corps);
    EXPECT_TRUE(doc->bEstHistoireActive(EGenreHistoire::Corps, 0, 0));
    EXPECT_TRUE(doc->bEstHistoireActive(EGenreHistoire::Corps, 0, -1));
    EXPECT_EQ(entered(), (Events{Entete, Entete, Entete, Corps})) << "entering again is told too";
}

// A section's first page with an even number has no header or footer of its own to go to.
TEST_F(Stories, GoingToTheHeaderOfAFirstPageWithAnEvenNumberDoesNothing) {
    struct EvenFirstPage : FakePages {
        std::optional<STPageSituee> PageDePosition(uint32_t position) const override {
            return STPageSituee{position, 1, EGenrePage::PremierePaire};
        }
    };
    ServicesDocument().creeMoteurMiseEnPage = [](CDocument&) -> Ref<IPagesDocument> { return Cree<EvenFirstPage>(); };
    ASSERT_NE(doc->piAssurePages(), nullptr);
    doc->AllerAHistoire(Entete);
    doc->AllerAHistoire(Pied);
    EXPECT_EQ(&doc->HistoireActive(), doc.get());
    EXPECT_EQ(entered(), Events{});
}

// Another object of the same kind at the same place is another story: the change leaves the box for it.
TEST_F(Stories, AnotherTextBoxAtTheSamePlaceIsEntered) {
    const Document two("<p>{body}</p>" + textBoxParagraph("{one}") + textBoxParagraph("{two}"));
    IDocument& first = *two->piGetPorteurDe(two.nth<CElementW_txbxContent>(0));
    IDocument& second = *two->piGetPorteurDe(two.nth<CElementW_txbxContent>(1));
    const auto into = [](const IDocument& box) {
        return STHistoireActive{EGenreHistoire::Corps, 0, -1, ZoneTexte, box.nGetIdentiteHistoire()};
    };
    ASSERT_TRUE(two->ChangeHistoireActive(into(first), 0));
    ASSERT_EQ(&two->HistoireActive(), &first);
    EXPECT_FALSE(two->ChangeHistoireActive(into(first), 0));
    EXPECT_TRUE(two->ChangeHistoireActive(into(second), 0));
    EXPECT_EQ(&two->HistoireActive(), &second);
}

// From a text box, the header or footer entered is that of the page where the box was entered, not that of the body's
// caret, which may have been left on any other page.
TEST_F(Stories, TheHeaderOfATextBoxsPageIsEnteredFromTheBox) {
    FakePages::of(*doc);
    doc.selection().Place(12);
    ASSERT_TRUE(doc->ActiveHistoire(box()));
    ASSERT_EQ(&doc->HistoireActive(), &box());
    doc->AllerAHistoire(Entete);
    EXPECT_TRUE(doc->bEstHistoireActive(EGenreHistoire::Entete, 0, 2));
    EXPECT_EQ(&doc->HistoireActive(), &doc.header());
}

TEST_F(Stories, ABookmarkLeadsIntoItsTextBox) {
    EXPECT_FALSE(doc->bAllerASignet(u"none"));
    EXPECT_TRUE(doc->bAllerASignet(u"MARK")) << "a name in another case is the same name";
    EXPECT_TRUE(doc->bAllerASignet(u"mark"));
    EXPECT_EQ(&doc->HistoireActive(), &box());
    EXPECT_EQ(box().pclGetSuiviSelection()->nGetDebut(), 2);
    EXPECT_EQ(box().pclGetSuiviSelection()->nGetEtendue(), 0) << "a caret at the bookmark's start";
    EXPECT_EQ(entered().back(), ZoneTexte);

    EXPECT_TRUE(doc->ChangeHistoireActive({.genre = EGenreHistoire::Inchange}, 0));
    EXPECT_EQ(&doc->HistoireActive(), doc.get());
    EXPECT_EQ(entered(), Events{Aucune});
}

TEST_F(Stories, EachHasOneSpellingCheckerWhileThatIsOn) {
    static int running;
    struct Checker final : CObjetRefCompte<ICorrecteurDocument> {
        Checker() { ++running; }
        void Detache() override { --running; }
        bool bDemandeFin() override { return true; }
        std::optional<STMotDocument> nMotA(uint32_t position) override { return STMotDocument{.premier = position}; }
    };
    ServicesDocument().creeCorrecteur = [](IDocument&) -> Ref<ICorrecteurDocument> { return Cree<Checker>(); };
    const FakePages& pages = FakePages::of(*doc);
    doc.header();
    EXPECT_FALSE(doc->nMotA(1));
    doc->ActiveCorrection(true), doc->ActiveCorrection(true);
    box();
    EXPECT_EQ(running, 3);
    doc->Reinitialise();
    EXPECT_EQ(running, 1);
    EXPECT_TRUE(doc->nMotA(1));
    doc->ActiveCorrection(false), doc->ActiveCorrection(false);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(pages.overlayRefreshes, 1);
}

// Ended at once, it could wait for a worker that waits for the edit's lock.
TEST_F(Stories, TheCheckerOfAStoryThatIsGoneEndsOnceItsWorkerHasStopped) {
    static int running;
    running = 0;
    struct Checker final : CObjetRefCompte<ICorrecteurDocument> {
        Checker() { ++running; }
        void Detache() override { --running; }
        bool bDemandeFin() override { return std::exchange(asked, true); }
        std::optional<STMotDocument> nMotA(uint32_t) override { return std::nullopt; }
        bool asked = false;
    };
    ServicesDocument().creeCorrecteur = [](IDocument&) -> Ref<ICorrecteurDocument> { return Cree<Checker>(); };
    doc->ActiveCorrection(true);
    box();
    ASSERT_EQ(running, 2);
    ASSERT_TRUE(bEnregistre<RemoveBlock>(*doc, 5));
    // The text box is destroyed with the step that kept it.
    doc.history().OublieHistorique();
    ASSERT_TRUE(prependParagraph(*doc, u"a"));
    EXPECT_EQ(running, 2);
    ASSERT_TRUE(prependParagraph(*doc, u"b"));
    EXPECT_EQ(running, 1);
    doc->ActiveCorrection(false);
    EXPECT_EQ(running, 0);
}

TEST_F(Stories, AHeaderEditWaitsForTheReadersOfTheBodyUnlessItIsTheLayouts) {
    IDocument& header = doc.header();
    std::jthread editor;
    const CVerrouLectureDocument reading(doc.get());
    std::jthread([&] {
        const CDrapeauxThread layout(EDrapeauThread::MiseEnPage), unrecorded(EDrapeauThread::SansAnnulation);
        prependParagraph(header, u"1");
    }).join();

    editor = std::jthread([&] { prependParagraph(header, u"2"); });
    while (!reading.bEcritureDemandeeParAutreThread()) std::this_thread::yield();
    EXPECT_EQ(textOf(header), "1\n\n");
}

// The layout writes a header's page numbers under the header's own lock while it only reads the document: a reader of
// that header gives way to it as to any other writer.
TEST_F(Stories, AReaderOfAHeaderGivesWayToTheLayoutWritingIt) {
    IDocument& header = doc.header();
    std::atomic<bool> written = false;
    std::jthread layout;
    const CVerrouLectureDocument reading(header);
    EXPECT_FALSE(reading.bEcritureDemandeeParAutreThread());
    layout = std::jthread([&] {
        const CDrapeauxThread laying(EDrapeauThread::MiseEnPage);
        const CVerrouEcritureDocument writing(header);
        written = true;
    });
    while (!header.pclGetVerrou()->bEcritureDemandeeParAutreThread()) std::this_thread::yield();
    EXPECT_FALSE(doc->pclGetVerrou()->bEcritureDemandeeParAutreThread()) << "the layout only reads the document";
    EXPECT_TRUE(reading.bEcritureDemandeeParAutreThread());
    EXPECT_FALSE(written);
}

}  // namespace
}  // namespace zo::test
