// tests/engine/spelling_test.cpp: the words of a story, and the marks that the worker keeps under the misspelt ones.
#include <atomic>
#include <chrono>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>

#include "document/locks.h"
#include "document/spelling/language_ids.h"
#include "document/spelling/spell_checker.h"
#include "document/spelling/word_visitor.h"
#include "document/stories/range_registry.h"
#include "host/services/spelling/spelling_service.h"
#include "module/components.h"
#include "module/thread_flags.h"
#include "ooxml/drawingml/objects/text_box.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"
#include "tests/document/support/block_commands.h"
#include "tests/engine/editor.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Words = std::vector<std::string>;

std::string inLanguage(std::string_view tag, std::string_view text) {
    return "<r><rPr><lang w:val='" + std::string(tag) + "'/></rPr><t xml:space='preserve'>" + std::string(text) +
           "</t></r>";
}

Words markedWords(CCorrecteurDocument& checker, IDocument& story) {
    checker.AttendFin();
    const std::string text = textOf(story);
    Words words;
    story.pclGetSuiviSelection()->Plages().Visite({0, kSansPosition}, [&](CPlageDocument& range) {
        if (range.Marque() == kMarqueFaute) words.push_back(text.substr(range.nGetDebut(), range.nGetLongueur()));
        return true;
    });
    return words;
}

TEST(Words, AreCutAtWhateverIsNotAlphabetic) {
    struct Collector final : CVisiteurOrthographe {
        Collector() : CVisiteurOrthographe({0, kSansPosition}, nullptr) {}
        bool bRecoitMots(std::vector<STMotLu> found) override {
            for (const STMotLu& word : found) words.push_back(sVersUTF8(word.texte));
            return true;
        }
        Words words;
    };
    const std::pair<std::string, Words> cases[] = {
        {"{abc123déf, it's}", {"abc", "déf", "it", "s"}},
        {"{ab}{cd}<r><softHyphen/></r>{ef}<r><tab/></r>{gh}<r><cr/></r>{ij}", {"abcdef", "gh", "ij"}},
        {"{ab}<hyperlink w:anchor='x'>{cd}</hyperlink>{ef}</p><p>{gh}", {"ab", "cd", "ef", "gh"}},
        {"{see HTTPS://site.org}", {"see", "site", "org"}},
        // Only where a word may start: the same letters inside a word are part of it.
        {"{ahttp://b.c}", {"ahttp", "b", "c"}},
        {"{\u0939\u093F\u0928\u094D\u0926\u0940 cafe\u0301, \u0301ab}",
         {"\u0939\u093F\u0928\u094D\u0926\u0940", "cafe\u0301", "ab"}},
        {inLanguage("en-US", "one") + inLanguage("fr-FR", "deux"), {"one", "deux"}},
        {"{\U0001D400\U0001D401 x\U0001F600y\u00A0z}", {"\U0001D400\U0001D401", "x", "y", "z"}},
        // A soft hyphen, a word joiner or a joiner in the text goes on with the word, and only the joiners are part of
        // its text; a zero width space parts words.
        {"{hyph\u00ADen\u2060ation\u00AD \u00ADab }{c\u200D}{d zw\u200Bsp "
         "\u0645\u06CC\u200C\u062E\u0648\u0627\u0645\u200C}",
         {"hyphenation", "ab", "c\u200Dd", "zw", "sp", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0645"}},
        // Arabic-Indic and full-width digits and Roman numerals are alphabetic; the digits 0 to 9 are not.
        {"{ab\u0663cd \u2160\u2161 \uFF11x 4y}", {"ab\u0663cd", "\u2160\u2161", "\uFF11x", "y"}},
    };
    for (const auto& [content, expected] : cases) {
        const Document document("<p>" + content + "</p>");
        Collector collector;
        collector.Execute(document->pclGetRacine());
        EXPECT_EQ(collector.words, expected) << content;
    }
}

TEST(Words, WebAddressesStartWithEitherSlash) {
    const std::pair<std::u16string_view, size_t> cases[] = {
        {u"HTTP://a", 7}, {u"http:\\\\a", 7}, {u"Https://a", 8}, {u"HTTPS:\\\\", 8},
        {u"http:/a", 0},  {u"https//a", 0},   {u"ftp://a", 0},   {u" http://a", 0},
    };
    for (const auto& [text, expected] : cases) {
        size_t length = 0;
        EXPECT_EQ(bPrefixeURL(text, length), expected != 0) << sVersUTF8(text);
        EXPECT_EQ(length, expected) << sVersUTF8(text);
    }
}

TEST(Languages, AreKnownByTheHostOrElseByThePlatformsTable) {
    EXPECT_EQ(nIdLangueDe(u"af-ZA", piComposant<IGestionnaireUnicode>().get()), 1078u);
    EXPECT_EQ(nIdLangueDe(u"pt-BR", nullptr), 1046u);
    EXPECT_EQ(nIdLangueDe(u"af-ZA", nullptr), 0u);
    EXPECT_EQ(nIdLangueDe(u"pt-br", nullptr), 0u) << "the platform's table knows a tag only as it spells it";
    CXError error;
    EXPECT_TRUE(bVerifieCodeLangue(u"fr-FR", &error));
    // A tag with an empty part is none, though the host would know it once that part was left out.
    for (const std::u16string_view tag : {u"qq-QQ-x", u"fr--FR", u"fr-", u"fr-FR-", u"-fr"}) {
        error = CXError();
        EXPECT_FALSE(bVerifieCodeLangue(tag, &error)) << sVersUTF8(tag);
        EXPECT_EQ(error.eGetCode(), EErreur::LangueInconnue) << sVersUTF8(tag);
    }
}

/// Runs out of memory for every tag it is asked.
struct ShortOfTags final : CObjetRefCompte<IGestionnaireUnicode> {
    uint32_t nGetValeurCaractere(char16_t) override { return 0; }
    std::optional<uint32_t> nGetIdLangue(std::string_view, std::string_view, std::string_view) override { return {}; }
    Ref<IServiceCasse> piGetServiceCasse(std::string_view) override { return nullptr; }
    Ref<IFormateurLangue> piGetFormateurLangue(std::string_view) override { return nullptr; }
};

TEST(Languages, ThatTheHostRunsShortForAreAShortageNotUnknown) {
    const Ref<ShortOfTags> unicode = Cree<ShortOfTags>();
    const ReplacedComponent<IGestionnaireUnicode> replaced(unicode);
    CXError error;
    EXPECT_THROW(bVerifieCodeLangue(u"fr-FR", &error), std::bad_alloc);
    EXPECT_THROW(nIdLangueDe(u"fr-FR", unicode.get()), std::bad_alloc);
}

TEST(Spelling, MarksFollowTheEditsAndGoWithTheMistake) {
    const auto dictionaries = Cree<host::SpellingService>();
    const ReplacedComponent<ICorrecteurOrtho> untaught(dictionaries);
    const Editor editor("<p>{the quik fox isn't 'here'}</p><p>" + inLanguage("fr-FR", "l'eau est froyde") +
                        inLanguage("de-DE", " xqz") + "</p>");
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    const auto marked = [&] { return markedWords(*checker, editor.document); };
    const auto waves = [&] { return editor.overlays(0, EStyleSurimpression::Contour); };
    EXPECT_THAT(marked(), ElementsAre("quik", "froyde"));
    ASSERT_THAT(waves(), SizeIs(2));
    const double left = waves()[0].x;

    editor.text().RemplaceTexte(u"a ", 0, 3, 0);
    EXPECT_THAT(marked(), ElementsAre("quik", "froyde"));
    EXPECT_NEAR(waves().at(0).x, left - 8, 0.1);
    editor.text().RemplaceTexte({}, 7, 1, 0);
    EXPECT_THAT(marked(), ElementsAre("quikfox", "froyde"));
    editor.text().RemplaceTexte(u"ck ", 6, 1, 0);
    EXPECT_THAT(marked(), ElementsAre("froyde"));
    EXPECT_THAT(waves(), SizeIs(1));
    editor.document.undo();
    editor.text().InsereParagraphe(7);
    EXPECT_THAT(marked(), ElementsAre("quik", "froyde"));
    editor.text().RemplaceTexte({}, 0, 8, 0);
    EXPECT_THAT(marked(), ElementsAre("froyde"));

    dictionaries->learn(1036, u"froyde");
    EXPECT_THAT(marked(), IsEmpty());
    EXPECT_THAT(waves(), IsEmpty());
}

// An edit beside a mistake checks it again and keeps its mark, which is not drawn again; a blank typed inside a
// mistake checks both words that it leaves.
TEST(Spelling, AMistakeCheckedAgainKeepsItsMarkAndOneCutInTwoMarksBothWords) {
    const auto dictionaries = Cree<host::SpellingService>();
    const ReplacedComponent<ICorrecteurOrtho> untaught(dictionaries);
    const Editor editor("<p>{the quik  fox quikquik}</p>");
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    const auto marks = [&] {
        checker->AttendFin();
        std::vector<uint64_t> ids;
        editor.document->pclGetSuiviSelection()->Plages().Visite({0, kSansPosition}, [&](CPlageDocument& range) {
            if (range.Marque() == kMarqueFaute) ids.push_back(range.nGetIdentite());
            return true;
        });
        return ids;
    };
    ASSERT_THAT(markedWords(*checker, editor.document), ElementsAre("quik", "quikquik"));
    const uint64_t quik = marks().at(0);
    editor.text().RemplaceTexte({}, 8, 1, 0);
    EXPECT_THAT(markedWords(*checker, editor.document), ElementsAre("quik", "quikquik"));
    EXPECT_EQ(marks().at(0), quik);

    editor.text().RemplaceTexte(u" ", 17, 0, 0);
    EXPECT_THAT(markedWords(*checker, editor.document), ElementsAre("quik", "quik", "quik"));
}

// A checker whose component the host finds no memory to start is a shortage, and no document left without spelling
// for good: once memory is back, a new checker marks the mistakes.
TEST(Spelling, ACheckerThatTheHostRunsShortToStartIsAShortage) {
    const auto dictionaries = Cree<host::SpellingService>();
    bool shortOfMemory = true;
    const ReplacedComponent<ICorrecteurOrtho> restored(dictionaries);  // puts the host's own back at the end
    host::ComponentRegistry& registry = host::services().components;
    registry.offer(ICorrecteurOrtho::kIdentite, [&]() -> Ref<IComposantHote> {
        if (shortOfMemory) throw std::bad_alloc();
        return dictionaries;
    });
    const Editor editor("<p>{the quik fox}</p>");
    EXPECT_THROW(Cree<CCorrecteurDocument>(editor.document), std::bad_alloc);
    shortOfMemory = false;
    EXPECT_THAT(markedWords(*Cree<CCorrecteurDocument>(editor.document), editor.document), ElementsAre("quik"));
}

// A host's checker that throws, against its contract, costs the pass that it throws in, and not the worker: the next
// edit is checked.
TEST(Spelling, ACheckerThatThrowsLeavesItsRangeToTheNextEdit) {
    struct Throwing final : CObjetRefCompte<ICorrecteurOrtho> {
        bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
        std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override {
            if (word == u"boom" && !thrown.exchange(true)) throw std::runtime_error("no dictionary");
            return word != u"wrng";
        }
        bool bAjouteEcouteur(IEcouteurCorrecteur&) override { return true; }
        void RetireEcouteur(IEcouteurCorrecteur&) override {}
        std::atomic<bool> thrown = false;
    };
    const ReplacedComponent<ICorrecteurOrtho> throwing(Cree<Throwing>());
    const Editor editor("<p>{boom wrng}</p>");
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    EXPECT_THAT(markedWords(*checker, editor.document), IsEmpty());
    editor.text().RemplaceTexte(u"x ", 0, 0, 0);
    EXPECT_THAT(markedWords(*checker, editor.document), ElementsAre("wrng"));
}

// A checker that takes the signs of a web address into its words makes a word of one that follows a comma, where no
// word starts after a blank: such a word is never checked, and one beside it is.
TEST(Spelling, AWordThatIsAWebAddressIsNotChecked) {
    struct Addresses final : CObjetRefCompte<ICorrecteurOrtho> {
        bool bEstCaractereMot(uint32_t, char16_t c) override { return c == u':' || c == u'/' || c == u'.'; }
        std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override { return word == u"ok"; }
        bool bAjouteEcouteur(IEcouteurCorrecteur&) override { return true; }
        void RetireEcouteur(IEcouteurCorrecteur&) override {}
    };
    const ReplacedComponent<ICorrecteurOrtho> addresses(Cree<Addresses>());
    const Editor editor("<p>{ok,http://site.org,HTTPS://b.c,ftp://d.e}</p>");
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    EXPECT_THAT(markedWords(*checker, editor.document), ElementsAre("ftp://d.e"));
}

// The checker's worker is a thread that the document runs and stops as it ends: a write on it holds no reference to the
// document, which would otherwise end on the very thread that it stops and waits for.
TEST(Spelling, TheWorkerIsAThreadThatTheDocumentRuns) {
    struct Asking final : CObjetRefCompte<ICorrecteurOrtho> {
        bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
        std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override {
            (CDrapeauxThread::bEstActif(EDrapeauThread::FilDuDocument) ? marked : unmarked) += 1;
            return word != u"wrng";
        }
        bool bAjouteEcouteur(IEcouteurCorrecteur&) override { return true; }
        void RetireEcouteur(IEcouteurCorrecteur&) override {}
        std::atomic<int> marked = 0;
        std::atomic<int> unmarked = 0;
    };
    const auto component = Cree<Asking>();
    const ReplacedComponent<ICorrecteurOrtho> replaced(component);
    const Editor editor("<p>{one wrng}</p>");
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    EXPECT_THAT(markedWords(*checker, editor.document), ElementsAre("wrng"));
    EXPECT_GT(component->marked, 0);
    EXPECT_EQ(component->unmarked, 0);
}

// A checker whose component cannot take it as a listener is never made. Switching spelling on makes it under the
// write lock: it must not leave a worker waiting for that lock, nor registrations that an edit would still call.
TEST(Spelling, ACheckerThatItsComponentCannotListenToLeavesNothingBehind) {
    struct Refusing final : CObjetRefCompte<ICorrecteurOrtho> {
        bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
        std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override { return word != u"wrng"; }
        bool bAjouteEcouteur(IEcouteurCorrecteur&) override {
            // Leaves a worker, had one been started, the time to reach the document's lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return !refusing;
        }
        void RetireEcouteur(IEcouteurCorrecteur&) override {}
        std::atomic<bool> refusing = true;
    };
    const auto component = Cree<Refusing>();
    const ReplacedComponent<ICorrecteurOrtho> replaced(component);
    const Editor editor("<p>{one wrng}</p>");
    EXPECT_THROW(editor.document->ActiveCorrection(true), std::bad_alloc);
    EXPECT_TRUE(editor.document->pclGetCentreNotification()->finPorteur.bEstVide());
    editor.text().RemplaceTexte(u"a ", 0, 0, 0);

    component->refusing = false;
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    EXPECT_THAT(markedWords(*checker, editor.document), ElementsAre("wrng"));
}

// The new content of a document is checked, though a listener of the host's that is told of it first throws: the
// worker that the former content stopped starts again.
TEST(Spelling, NewContentIsCheckedThoughAListenerOfItsLoadThrows) {
    struct Throwing final : CObjetRefCompte<IEcouteurDocument<>> {
        void vNotifie() override { throw std::runtime_error("a listener that fails"); }
    };
    const auto dictionaries = Cree<host::SpellingService>();
    const ReplacedComponent<ICorrecteurOrtho> untaught(dictionaries);
    const Editor editor("<p>{the quik fox}</p>");
    static ICorrecteurDocument* lastChecker;
    const ReplacedServices keep;
    ServicesDocument().creeCorrecteur = [](IDocument& story) -> Ref<ICorrecteurDocument> {
        return Ref(lastChecker = Cree<CCorrecteurDocument>(story).get());
    };
    const JetonAbonnement first = editor.document->AjouteEcouteurRafraichissement(Cree<Throwing>().get());
    editor.document->ActiveCorrection(true);
    auto& checker = static_cast<CCorrecteurDocument&>(*lastChecker);
    ASSERT_THAT(markedWords(checker, editor.document), ElementsAre("quik"));

    CXError error;
    // The failure is the caller's, and the content loaded all the same.
    EXPECT_THROW(
        editor.document->bCharge(nullptr, CValeurVM::Texte(u"a slow brwn dog"), {}, EModeOuverture::Lecture, 0, error),
        std::runtime_error);
    ASSERT_EQ(textOf(editor.document), "a slow brwn dog\n");
    EXPECT_THAT(markedWords(checker, editor.document), ElementsAre("brwn"));
}

TEST(Spelling, FindsTheWordAtAPositionAndCanBeSwitchedOff) {
    const Editor editor("<p>" + inLanguage("fr-FR", "un mott ici") + "</p>");
    static ICorrecteurDocument* lastChecker;
    const ReplacedServices keep;
    ServicesDocument().creeCorrecteur = [](IDocument& story) -> Ref<ICorrecteurDocument> {
        return Ref(lastChecker = Cree<CCorrecteurDocument>(story).get());
    };
    EXPECT_FALSE(editor.document->nMotA(4));
    editor.document->ActiveCorrection(true);
    const STMotDocument word = editor.document->nMotA(4).value();
    EXPECT_EQ(std::tuple(sVersUTF8(word.texte), word.premier, word.dernier, word.langue),
              std::tuple("mott", 3u, 6u, 1036u));
    EXPECT_FALSE(editor.document->nMotA(3));
    EXPECT_FALSE(editor.document->nMotA(7));

    static_cast<CCorrecteurDocument&>(*lastChecker).AttendFin();
    EXPECT_THAT(editor.overlays(0, EStyleSurimpression::Contour), SizeIs(1));
    editor.document->ActiveCorrection(false);
    EXPECT_THAT(editor.overlays(0, EStyleSurimpression::Contour), IsEmpty());
}

// Its worker is asked to stop by the edit that finds the text box gone, and the checker is ended by a later one (the
// edit holds the lock that a worker may be waiting for), or with the document while its worker may still be stopping.
TEST(Threads, TheCheckerOfARemovedTextBoxEndsWithItsWorker) {
    for (const bool byALaterEdit : {true, false}) {
        // Put back after the layout has stopped, which reads them.
        const ReplacedServices keep;
        std::optional<Editor> editor(std::in_place, "<p>{body}</p>" + textBoxParagraph("{a boks}") + "<p>{end}</p>");
        static std::vector<Ref<CCorrecteurDocument>> made;
        made.clear();
        ServicesDocument().creeCorrecteur = [](IDocument& story) -> Ref<ICorrecteurDocument> {
            return Ref<ICorrecteurDocument>(made.emplace_back(Cree<CCorrecteurDocument>(story)).get());
        };
        editor->document->ActiveCorrection(true);
        ASSERT_TRUE(editor->document->piGetPorteurDe(editor->document.nth<CElementW_txbxContent>()));
        ASSERT_THAT(made, SizeIs(2));
        const Ref<CCorrecteurDocument> box = made.back();
        made.clear();
        box->AttendFin();
        EXPECT_TRUE(box->nMotA(2));

        editor->text().RemplaceTexte({}, 5, 2, 0);
        editor->document.history().OublieHistorique();
        editor->text().RemplaceTexte(u"a", 0, 0, 0);
        if (byALaterEdit) {
            while (!box->bDemandeFin()) std::this_thread::yield();
            editor->text().RemplaceTexte(u"b", 0, 0, 0);
        } else {
            editor.reset();
        }
        EXPECT_FALSE(box->nMotA(2)) << "still attached to the story of a text box that is gone, " << byALaterEdit;
        EXPECT_TRUE(box->bDemandeFin()) << "its worker still runs, " << byALaterEdit;
    }
}

/// Digits are no part of words. The first that it is asked about holds the worker until an edit waits for it.
class HeldUntilAnEditWaits final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    explicit HeldUntilAnEditWaits(IDocument& story) : story_(story) {}

    std::atomic<size_t> asked = 0;

    bool bEstCaractereMot(uint32_t, char16_t) override {
        if (asked++ > 0) return false;
        while (!story_.pclGetVerrou()->bEcritureDemandeeParAutreThread()) std::this_thread::yield();
        return false;
    }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view) override { return true; }
    bool bAjouteEcouteur(IEcouteurCorrecteur&) override { return true; }
    void RetireEcouteur(IEcouteurCorrecteur&) override {}

private:
    IDocument& story_;
};

TEST(Threads, TheWorkerGivesWayToAnEditWhereThereAreNoWordsToCheck) {
    // Many paragraphs of figures, one paragraph of many texts of figures, or a table of figures.
    for (const std::string& story : {repeated("<p>{123}</p>", 50), "<p>" + repeated("{123}<r><tab/></r>", 50) + "</p>",
                                     "<tbl><tblGrid><gridCol w:w='900'/></tblGrid>" +
                                         repeated("<tr><tc><p>{123}</p></tc></tr>", 50) + "</tbl><p/>"}) {
        SCOPED_TRACE(story.substr(0, 40));
        const Document document(story);
        const auto component = Cree<HeldUntilAnEditWaits>(document);
        const ReplacedComponent<ICorrecteurOrtho> replaced(component);
        const auto checker = Cree<CCorrecteurDocument>(document);
        while (component->asked == 0) std::this_thread::yield();
        size_t askedBeforeTheEdit = 0;
        {
            const CVerrouEcritureDocument writing(document.get());
            askedBeforeTheEdit = component->asked;
        }
        EXPECT_LT(askedBeforeTheEdit, 50u * 3) << "the edit waited for the whole story to be read";
        checker->AttendFin();
        EXPECT_GE(component->asked, 50u * 3) << "the rest of the story was left unchecked";
    }
}

/// Digits are no part of words. Holds the worker at its fifth digit and at its sixth until an edit waits for it, and
/// counts the digits that it asks about and the words that it checks.
class HeldTwice final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    explicit HeldTwice(IDocument& story) : story_(story) {}

    std::atomic<size_t> asked = 0, holding = 0, checked = 0;

    bool bEstCaractereMot(uint32_t, char16_t) override {
        if (const size_t n = asked++; n == 4 || n == 5) {
            ++holding;
            holding.notify_all();
            while (!story_.pclGetVerrou()->bEcritureDemandeeParAutreThread()) std::this_thread::yield();
        }
        return false;
    }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view) override {
        ++checked;
        return true;
    }
    bool bAjouteEcouteur(IEcouteurCorrecteur&) override { return true; }
    void RetireEcouteur(IEcouteurCorrecteur&) override {}

private:
    IDocument& story_;
};

// A pass that gave way goes on from the start of the block where it stopped: a table's first row, or a paragraph's
// first text. What comes before the place where it stopped gives way too, at once, and the pass goes on from that
// place again, not from further back, which it would check again.
TEST(Threads, TheWorkerGivesWayAgainBeforeThePlaceWhereItHadStopped) {
    const std::pair<std::string, size_t> cases[] = {
        {"<tbl><tblGrid><gridCol w:w='900'/></tblGrid>" + repeated("<tr><tc><p>{1 ab}</p></tc></tr>", 50) +
             "</tbl><p/>",
         50},
        {"<p>" + repeated("{1}<r><tab/></r>", 50) + "</p>", 0},
    };
    for (const auto& [story, words] : cases) {
        SCOPED_TRACE(story.substr(0, 40));
        const Document document(story);
        const auto component = Cree<HeldTwice>(document);
        const ReplacedComponent<ICorrecteurOrtho> replaced(component);
        const auto checker = Cree<CCorrecteurDocument>(document);
        size_t askedBeforeTheEdit = 0;
        for (size_t edit = 0; edit < 2; ++edit) {
            component->holding.wait(edit);
            const CVerrouEcritureDocument writing(document.get());
            askedBeforeTheEdit = component->asked;
        }
        EXPECT_EQ(askedBeforeTheEdit, 6u) << "the second edit waited for more than the first digit after the first";
        checker->AttendFin();
        EXPECT_EQ(component->checked, words) << "words checked again, or left unchecked";
    }
}

/// Knows two wrong words, and learns one of them. Once told to, it holds the worker on that word until an edit waits.
class LearnsOne final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    explicit LearnsOne(IDocument& story) : story_(story) {}

    std::atomic<bool> learnt = false, holding = false;
    IEcouteurCorrecteur* listener = nullptr;

    bool bEstCaractereMot(uint32_t, char16_t) override { return false; }
    std::optional<bool> bVerifieMot(uint32_t, std::u16string_view word) override {
        if (word != u"teh") return word != u"wrld";
        if (!learnt) return false;
        holding = true;
        holding.notify_all();
        while (!story_.pclGetVerrou()->bEcritureDemandeeParAutreThread()) std::this_thread::yield();
        return true;
    }
    bool bAjouteEcouteur(IEcouteurCorrecteur& added) override {
        listener = &added;
        return true;
    }
    void RetireEcouteur(IEcouteurCorrecteur&) override { listener = nullptr; }

private:
    IDocument& story_;
};

// A pass that gives way at a word has looked at every mark that ends where that word begins: one whose word has become
// right goes then, for the rest of the pass, which starts at that word, no longer meets it.
TEST(Threads, AMarkThatEndsWhereAPassGaveWayGoesWhenItsWordIsRight) {
    const Document document("<p>{teh}<hyperlink w:anchor='x'>{wrld}</hyperlink></p>");
    const auto component = Cree<LearnsOne>(document);
    const ReplacedComponent<ICorrecteurOrtho> replaced(component);
    const auto checker = Cree<CCorrecteurDocument>(document);
    ASSERT_THAT(markedWords(*checker, document), ElementsAre("teh", "wrld"));

    component->learnt = true;
    component->listener->Reverifie();
    component->holding.wait(false);
    // An edit that waits for the worker makes the pass give way at the next word.
    { const CVerrouEcritureDocument writing(document.get()); }
    EXPECT_THAT(markedWords(*checker, document), ElementsAre("wrld"));
}

TEST(Threads, TheWordOfAFooterIsReadUnderTheFootersLock) {
    const Editor editor("<p>{body}</p>", "<p>{a footr}</p>");
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    ASSERT_TRUE(editor.document->ChangeHistoireActive({EGenreHistoire::Pied, 0, 1}, 0));
    ASSERT_EQ(&editor.document->HistoireActive(), &editor.document.footer());
    std::atomic<bool> found = false;
    std::optional<std::jthread> asking;
    {
        // As the layout does when it updates the fields of a footer.
        const CDrapeauxThread layout(EDrapeauThread::MiseEnPage);
        const CVerrouEcritureDocument writing(editor.document.footer());
        asking.emplace([&] { found = checker->nMotA(4).has_value(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(found) << "read while the footer was being written";
    }
    asking.reset();
    EXPECT_TRUE(found);
}

TEST(Threads, TypeDrawAndCheckTogether) {
    const Editor editor(repeated("<p>{some wrods that wrap over a line}</p>", 40), "<p>{a footr}</p>");
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    const auto footerChecker = Cree<CCorrecteurDocument>(editor.document.footer());
    {
        const std::jthread view([&](const std::stop_token& stop) {
            for (int32_t i = 0; !stop.stop_requested(); ++i) {
                editor.control->draw(i % 12, *Cree<RecordingPainter>(), true);
                editor.engine().vCreeTravailTestPosition(i % 12, {50, 50}, 0);
                editor.engine().vGetPlageEntrePositions(i % 12, i % 12 + 1);
                editor.engine().vClignote(i % 255);
            }
        });
        for (uint32_t i = 0; i < 30; ++i) {
            editor.document.selection().Place(33 * (39 - i));
            for (const char16_t c : std::u16string_view(u"the tpyo ")) editor.control->type({&c, 1});
            if (i % 3 == 0) editor.control->press(host::Key::Enter);
            if (i % 10 == 0) editor.control->press(host::Key::Down);
        }
    }
    const Words words = markedWords(*checker, editor.document);
    EXPECT_EQ(std::ranges::count(words, "tpyo"), 30);
    EXPECT_THAT(words, SizeIs(70));
    EXPECT_THAT(markedWords(*footerChecker, editor.document.footer()), ElementsAre("footr"));

    size_t waves = 0;
    for (uint32_t page = 0; page < editor.control->pageCount(); ++page)
        waves += editor.overlays(page, EStyleSurimpression::Contour).size();
    EXPECT_EQ(waves, 70u);
    const std::string incremental = editor.layout();
    editor.engine().vMetEnPageToutEtAttend();
    EXPECT_EQ(incremental, editor.layout());
}

}  // namespace
}  // namespace zo::test
