// tests/document/document_test.cpp: loading, saving, copying, and the document's listeners.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "abi/vm_host.h"
#include "document/guarded_document.h"
#include "document/objects/document_settings.h"
#include "document/objects/document_vm.h"
#include "document/objects/text/paragraph.h"
#include "document/rich_text_interface.h"
#include "document/stories/header_commands.h"
#include "document/visitors/section_queries.h"
#include "module/thread_flags.h"
#include "ooxml/package/guarded_package.h"
#include "ooxml/package/relationships.h"
#include "runtime/byte_reader.h"
#include "runtime/errors/error.h"
#include "runtime/streams/block.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/streams/stream_adaptor.h"
#include "runtime/text/encoding.h"
#include "runtime/threads/read_write_lock.h"
#include "runtime/values/value.h"
#include "tests/document/support/block_commands.h"
#include "tests/document/support/fake_pages.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

/// The bytes that a document of this body saves, locked with the password when one is given.
CXBuffer savedBytes(const char* body, std::u16string_view password = {}) {
    const Document other(body);
    if (!password.empty()) other->SetMotDePasse(password);
    CXBuffer bytes;
    CXError error;
    EXPECT_TRUE(other->bEnregistreTampon(bytes, error));
    return bytes;
}

struct Loading : testing::Test {
    bool load(const CValeurVM& source, std::u16string_view password = {}, uint32_t flags = 0) {
        error.Reinitialise();
        return doc->bCharge(nullptr, source, password, EModeOuverture::Lecture, flags, error);
    }
    std::u16string path(const char* name) const { return (folder / name).u16string(); }
    CValeurVM file(const char* name, std::string_view bytes) const {
        writeFile(folder / name, bytes);
        return CValeurVM::Texte(path(name));
    }
    CValeurVM saved() {
        CXBuffer bytes;
        EXPECT_TRUE(doc->bEnregistreTampon(bytes, error));
        return CValeurVM::BufferPartage(bytes);
    }

    TemporaryFolder folder;
    CXError error;
    Document doc{"<p>{old}</p>"};
};

TEST_F(Loading, ReadsRtf) {
    const std::pair<std::string_view, const char*> cases[] = {
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\*\generator x;}a\par\par b\par})", "<p>{a}</p><p/><p>{b}</p>"},
        {R"({\RTF1 \'e9\{\u8364?\uc2\u-3\'3f?.})", "<p>{é{€}{\uFFFD.}</p>"},
        {R"({\rtf1\ansicpg1251\'c4{\pict\bin2 }}}})", "<p>{Д}</p>"},
        {R"({\rtf1{\b a}b})", "<p><r><rPr><b val=\"1\"/></rPr><t>a</t></r>{b}</p>"},
        {R"({\rtf1 a\tab b})", "<p><r><t>a</t><tab/><t>b</t></r></p>"},
        // What a saved file cannot hold is not kept: it would be gone once the document is saved and read again.
        {R"({\rtf1 a\u-1?b\u-2?\u-10179?c\u-10179?\u-8704?\u-8704?})", "<p>{abc\U0001F600}</p>"},
    };
    for (const auto& [rtf, body] : cases) {
        for (const CValeurVM& source :
             {CValeurVM::Buffer(EnOctets(rtf)), CValeurVM::Texte(sDepuisUTF8(rtf)), file("a.docx.RTF", rtf)}) {
            ASSERT_TRUE(load(source)) << rtf;
            EXPECT_EQ(doc.shown().substr(0, doc.shown().find("<sectPr")), body);
        }
    }
}

/// A source that is refused leaves the document as it was: its content, its history, its password and its listeners,
/// and the caret types on where it was.
TEST_F(Loading, RefusesWithAnErrorAndKeepsWhatItHad) {
    prependParagraph(doc, u"new");
    doc->SetMotDePasse(u"kept");
    const CXBuffer locked = savedBytes("<p>{other}</p>", u"secret");
    const std::string noMainPart(EnTexte(zipOf({{"[Content_Types].xml", "<Types/>"}, {"a.txt", "a"}})));
    std::string order;
    std::vector<CAbonnement> listening;
    CCentreNotificationDocument& centre = doc->Centre();
    for (auto* list :
         {&centre.rafraichissement, &centre.chargement, &centre.invocation, &centre.suppression, &centre.abandon})
        listening.push_back(list->Abonne([&order] { order += '!'; }));
    // Only the file's own name has an extension.
    std::filesystem::create_directory(folder / "dir.rtf");
    const struct {
        const char* what;
        CValeurVM source;
        std::u16string_view password = {};
        uint32_t flags = 0;
        bool reported = true;
    } cases[] = {
        {"an rtf file that is not rtf", file("a.rtf", "plain")},
        {"a docx file that is no archive", file("a.rtf.docx", "{\\rtf1 a}")},
        {"a file without extension that is rtf", file("dir.rtf/a", "{\\rtf1 a}")},
        {"an archive without main part", file("none.docx", noMainPart)},
        {"the same archive's bytes", CValeurVM::Buffer(EnOctets(noMainPart))},
        {"rtf cut short", CValeurVM::Buffer(EnOctets("{\\rtf1 cut short"))},
        {"bytes that are no archive", CValeurVM::Buffer(EnOctets("junk"))},
        {"encrypted, without the password", CValeurVM::BufferPartage(locked)},
        {"encrypted, with another password", CValeurVM::BufferPartage(locked), u"wrong"},
        {"a missing file, not taken as text", CValeurVM::Texte(path("missing.docx")), {}, kChargeSansRepliTexte},
        {"a source of another type", CValeurVM::Entier(3), {}, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(load(c.source, c.password, c.flags)) << c.what;
        EXPECT_EQ(error.bEnErreur(), c.reported) << c.what;
        EXPECT_EQ(textOf(doc), "new\nold\n") << c.what;
        EXPECT_EQ(doc.history().nGetNbAnnulations(), 1u) << c.what;
        EXPECT_EQ(doc->nGetEtatModification(), 1u) << c.what;
        EXPECT_EQ(doc->sGetMotDePasse(), u"kept") << c.what;
    }
    EXPECT_EQ(order, "");
    doc.selection().Place(4);
    doc->piGetTexteRicheActif()->SaisitTexte(u"typed ");
    EXPECT_EQ(textOf(doc), "new\ntyped old\n");
    doc.undo();
    doc.undo();
    EXPECT_EQ(textOf(doc), "old\n");
}

// The reason that the file gives comes after the name of the document that could not be read.
TEST_F(Loading, AnRtfFileThatCannotBeReadIsAWarningThatNamesIt) {
    // A name is shown as it is, even one that reads like the message's own inserts.
    const std::u16string missing = path("missing %1 %2 %%.rtf");
    EXPECT_FALSE(load(CValeurVM::Texte(missing), {}, kChargeSansRepliTexte));
    EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Avertissement);
    EXPECT_THAT(sVersUTF8(error.sGetMessage()),
                testing::StartsWith("The document '" + sVersUTF8(missing) + "' could not be read."));
    EXPECT_EQ(textOf(doc), "old\n");
}

TEST_F(Loading, ATextThatNamesNoFileIsTheContent) {
    // Neither RTF nor a package, it is plain text, whatever it begins with.
    for (const auto& [text, content] :
         {std::pair(u"", "\n"), {u"word", "word\n"}, {u"{\\RTF1 cut short", "{\\RTF1 cut short\n"}}) {
        EXPECT_TRUE(load(CValeurVM::Texte(text)));
        EXPECT_FALSE(error.bEnErreur()) << "the file that it does not name is no failure";
        EXPECT_EQ(textOf(doc), content);
        EXPECT_EQ(doc.history().nGetNbAnnulations() + doc->nGetEtatModification(), 0);
    }
}

// RTF given as text is read as the bytes of the host's code page, as those of an RTF file are: a letter written as
// itself is that letter, not the bytes that spell it in UTF-8.
TEST_F(Loading, AnRtfTextIsReadInTheHostsCodePage) {
    ASSERT_TRUE(load(CValeurVM::Texte(u"{\\rtf1 caf\u00e9 cr\u00e8me}")));
    EXPECT_EQ(textOf(doc), "caf\u00e9 cr\u00e8me\n");
}

// The refresh after a load records nothing, and leaves the thread's flags as it found them, set or not.
TEST_F(Loading, LeavesTheThreadsFlagsAsItFoundThem) {
    for (const bool set : {false, true}) {
        {
            const CDrapeauxThread flag(EDrapeauThread::SansAnnulation, set);
            ASSERT_TRUE(load(CValeurVM::Texte(u"word")));
            EXPECT_EQ(CDrapeauxThread::bEstActif(EDrapeauThread::SansAnnulation), set);
            EXPECT_FALSE(CDrapeauxThread::bEstActif(EDrapeauThread::Chargement));
            EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
        }
        EXPECT_FALSE(CDrapeauxThread::bEstActif(EDrapeauThread::SansAnnulation));
    }
}

TEST_F(Loading, TellsTheListenersInOrderAndForgetsTheHistory) {
    prependParagraph(doc, u"new");
    std::string order;
    std::vector<CAbonnement> listening;
    CCentreNotificationDocument& centre = doc->Centre();
    for (const auto& [list, letter] : {std::pair(&centre.rafraichissement, 'r'),
                                       {&centre.chargement, 'c'},
                                       {&centre.invocation, 'i'},
                                       {&centre.suppression, 's'},
                                       {&centre.abandon, 'a'}})
        listening.push_back(list->Abonne([&order, letter] { order += letter; }));
    const CValeurVM bytes = saved();
    EXPECT_TRUE(load(bytes));
    EXPECT_EQ(order, "asicr");
    EXPECT_EQ(doc.history().nGetNbAnnulations() + doc->nGetEtatModification(), 0);
    EXPECT_EQ(doc->nRecherche(u"old", 0, true), std::vector{4U});
    // A refused source tells no one, and the next load discards the content that it kept.
    order.clear();
    EXPECT_FALSE(load(CValeurVM::Entier(1)));
    EXPECT_TRUE(load(bytes));
    EXPECT_EQ(order, "asicr");
}

// A listener that throws once the content is replaced, or a repaint that runs out of memory: the load throws it, but
// only once the new content is refreshed and the load listeners, which start the layout, are told.
TEST_F(Loading, AListenerThatThrowsAsTheContentGoesLeavesTheNewContentRefreshed) {
    const CValeurVM bytes = saved();
    prependParagraph(doc, u"new");
    CCentreNotificationDocument& centre = doc->Centre();
    std::string order;
    std::vector<CAbonnement> listening;
    listening.push_back(centre.chargement.Abonne([&order] { order += 'c'; }));
    listening.push_back(centre.redessin.Abonne([&order](const STZoneRedessin*) { order += 'd'; }));
    for (const auto& [list, thrower] : {std::pair(&centre.invocation, 'i'), {nullptr, 'd'}}) {
        SCOPED_TRACE(thrower);
        bool throwing = true;
        const auto fail = [&] {
            order += thrower;
            if (std::exchange(throwing, false)) throw std::bad_alloc();
        };
        const CAbonnement failing =
            list ? list->Abonne(fail) : centre.redessin.Abonne([&](const STZoneRedessin*) { fail(); });
        order.clear();
        EXPECT_THROW(load(bytes), std::bad_alloc);
        EXPECT_NE(order.find('c'), std::string::npos) << order;
        EXPECT_NE(order.find('d'), std::string::npos) << order;
        EXPECT_EQ(doc.history().nGetNbAnnulations() + doc->nGetEtatModification(), 0);
        EXPECT_EQ(textOf(*doc), "old\n");
        prependParagraph(doc, u"new");
    }
}

// Of a listener that throws as the content goes and another that throws as the new one is told, the first failure is
// the one that the caller gets, from a load as from a replacement in place.
TEST_F(Loading, TheFirstFailureOfAChangeOfContentIsTheOneThatReachesTheCaller) {
    const CValeurVM bytes = saved();
    CCentreNotificationDocument& centre = doc->Centre();
    bool throwing = false;
    std::vector<CAbonnement> listening;
    listening.push_back(centre.invocation.Abonne([&] {
        if (throwing) throw std::bad_alloc();
    }));
    listening.push_back(centre.chargement.Abonne([&] {
        if (std::exchange(throwing, false)) throw std::runtime_error("loaded");
    }));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a load", [&] { load(bytes); }},
        {"a replacement in place", [&] { doc->bRemplaceContenu(*doc->pclGetPaquet(), [] {}); }},
    };
    for (const auto& [what, change] : changes) {
        throwing = true;
        EXPECT_THROW(change(), std::bad_alloc) << what;
        EXPECT_FALSE(throwing) << what << ": the new content is told of";
    }
}

TEST_F(Loading, KeepsThePasswordUntilItIsCleared) {
    doc->SetMotDePasse(u"secret");
    const CValeurVM locked = saved();
    EXPECT_FALSE(load(locked));
    ASSERT_TRUE(load(locked, u"secret"));
    EXPECT_EQ(doc->sGetMotDePasse(), u"secret");
    doc->SetMotDePasse({});
    EXPECT_TRUE(load(saved()));
}

TEST_F(Loading, SavesIntoAStreamWithItsPassword) {
    doc->SetMotDePasse(u"secret");
    CFluxAdaptateur stream;
    ASSERT_TRUE(stream.bCree() && doc->bEnregistreFlux(stream));
    const CValeurVM bytes = CValeurVM::Buffer(stream.GetOctets());
    EXPECT_FALSE(load(bytes));
    ASSERT_TRUE(load(bytes, u"secret"));
    EXPECT_EQ(textOf(doc), "old\n");
}

TEST_F(Loading, OnlyASaveThatSucceedsClearsTheModifiedTag) {
    prependParagraph(doc, u"new");
    EXPECT_FALSE(doc->bEnregistreFichier(error, path("missing/a.docx")));
    EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Avertissement);
    EXPECT_EQ(doc->nGetEtatModification(), 1);
    error.Reinitialise();
    EXPECT_TRUE(doc->bEnregistreFichier(error, path("a.docx")));
    EXPECT_EQ(doc->nGetEtatModification(), 0);
    EXPECT_EQ(doc->sGetNomFichier(), path("a.docx"));

    // The fields that show the file's name take it in a step of their own, after which the document is the one saved.
    const ReplacedServices keep;
    static uint32_t classes;
    ServicesDocument().metAJourChamps = [](IDocument& story, uint32_t asked, bool) {
        classes = asked;
        prependParagraph(story, u"name");
    };
    EXPECT_TRUE(doc->bEnregistreFichier(error, path("b.docx")));
    EXPECT_EQ(classes, kChampNomFichier);
    EXPECT_EQ(doc->nGetEtatModification(), 0);
    doc.undo();
    EXPECT_EQ(doc->nGetEtatModification(), 1);
}

/// The file is written before its file-name fields take its name: when they cannot, the save still says that the file
/// is written, and warns of the fields, which are as the file holds them.
TEST_F(Loading, ASaveWhoseFileNameFieldsFailIsStillASave) {
    prependParagraph(doc, u"new");
    {
        const ReplacedServices keep;
        ServicesDocument().metAJourChamps = [](IDocument& story, uint32_t, bool) {
            prependParagraph(story, u"name");
            throw std::bad_alloc();
        };
        EXPECT_TRUE(doc->bEnregistreFichier(error, path("a.docx")));
    }
    EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Avertissement);
    EXPECT_EQ(textOf(doc), "new\nold\n");
    EXPECT_EQ(doc->nGetEtatModification(), 0);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1u);
    ASSERT_TRUE(load(CValeurVM::Texte(path("a.docx"))));
    EXPECT_EQ(textOf(doc), "new\nold\n");
}

TEST_F(Loading, CopiesAnotherDocumentButNotItself) {
    struct Source final : CObjetRefCompte<>, ISourceDocument {
        CDocument* vpclGetDocumentSource() const override { return document; }
        CDocument* document = nullptr;
    } source;
    const Document other("<p>{other}</p>");
    const std::pair<CDocument*, const char*> cases[] = {
        {doc.get(), "old\n"}, {other.get(), "other\n"}, {nullptr, "\n"}};
    for (const auto& [document, text] : cases) {
        source.document = document;
        EXPECT_TRUE(load(CValeurVM::Objet(&source)));
        EXPECT_EQ(textOf(doc), text);
    }
    // An error that the caller holds already says nothing of the copy, which is made, and leaves that error as it is.
    source.document = other.get();
    error.SetErreur(EErreur::OperationImpossible);
    EXPECT_TRUE(doc->bCharge(nullptr, CValeurVM::Objet(&source), {}, EModeOuverture::Lecture, 0, error));
    EXPECT_EQ(textOf(doc), "other\n");
    EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible);
}

/// A copy of an encrypted document holds what the password guards: it is saved encrypted too, until its own password
/// is cleared.
TEST_F(Loading, ACopyOrACloneKeepsThePassword) {
    struct Source final : CObjetRefCompte<>, ISourceDocument {
        CDocument* vpclGetDocumentSource() const override { return document; }
        CDocument* document = nullptr;
    } source;
    source.document = doc.get();
    doc->SetMotDePasse(u"secret");
    const Document copy;
    ASSERT_TRUE(copy->bCharge(nullptr, CValeurVM::Objet(&source), {}, EModeOuverture::Lecture, 0, error));
    doc.selection().SetPlage(0, 3);
    const Ref<IModeleDocument> clone = doc->pclClone();
    for (CDocument* each : {copy.get(), dynamic_cast<CDocument*>(clone.get())}) {
        ASSERT_NE(each, nullptr);
        EXPECT_EQ(each->sGetMotDePasse(), u"secret");
        CXBuffer bytes;
        ASSERT_TRUE(each->bEnregistreTampon(bytes, error));
        EXPECT_FALSE(load(CValeurVM::BufferPartage(bytes)));
        ASSERT_TRUE(load(CValeurVM::BufferPartage(bytes), u"secret"));
        EXPECT_EQ(textOf(doc), "old\n");
    }
    // The copy of a document without one has none either, whatever the former content of the copy had.
    copy->SetMotDePasse(u"other");
    doc->SetMotDePasse({});
    ASSERT_TRUE(copy->bCharge(nullptr, CValeurVM::Objet(&source), {}, EModeOuverture::Lecture, 0, error));
    EXPECT_EQ(copy->sGetMotDePasse(), u"");
}

TEST(Documents, ACloneHoldsTheSelection) {
    const Document doc("<p>{one two three}</p>");
    doc.selection().SetPlage(7, -3);
    EXPECT_EQ(textOf(*doc->pclClone()->piGetIDocument()), "two\n");
    // A pair at 1 and 2: a selection that ends between its halves takes it whole, as a copy of a range does.
    const Document pair(
        "<p>{a\xF0\x9F\x98\x80"
        "b}</p>");
    pair.selection().SetPlage(0, 2);
    EXPECT_EQ(textOf(*pair->pclClone()->piGetIDocument()), "a\xF0\x9F\x98\x80\n");
    pair.selection().SetPlage(2, 2);
    EXPECT_EQ(textOf(*pair->pclClone()->piGetIDocument()),
              "\xF0\x9F\x98\x80"
              "b\n");
}

// A document that goes has no caller left to hand a failure to: a host's listener that throws lets it go all the same,
// and those after it are still told.
TEST(Documents, GoesWhateverItsListenersThrow) {
    struct Listener final : CObjetRefCompte<IEcouteurDocument<>> {
        void vNotifie() override {
            ++told;
            throw std::runtime_error("refused");
        }
        int told = 0;
    } leaving, alsoLeaving, invoked, alsoInvoked;
    JetonAbonnement onLeaving, onAlsoLeaving, onInvoked, onAlsoInvoked;
    {
        const Document doc;
        onLeaving = doc->AjouteEcouteurAbandon(&leaving);
        onAlsoLeaving = doc->AjouteEcouteurAbandon(&alsoLeaving);
        onInvoked = doc->AjouteEcouteurInvocation(&invoked);
        onAlsoInvoked = doc->AjouteEcouteurInvocation(&alsoInvoked);
    }
    // A listener after one that threw, of the same event, is told too: it would keep a document that is gone.
    EXPECT_EQ(std::tuple(leaving.told, alsoLeaving.told, invoked.told, alsoInvoked.told), std::tuple(1, 1, 1, 1));
}

/// What holds a header's story, as its language objects do, does not keep the document: a listener that a write to the
/// header tells may let go of the document's last reference. The document then ends once the write lets go of its
/// lock, and not under it, while the write still works in its content.
TEST(Documents, EndsOnlyOnceTheWriteThatLetItGoIsOver) {
    struct Listener final : CObjetRefCompte<IEcouteurDocument<>> {
        void vNotifie() override { ended = true; }
        bool ended = false;
    } leaving;
    Ref<CDocument> doc = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(doc->bChargeSimple(nullptr, CValeurVM::BufferPartage(savedBytes("<p>{body}</p>")), {},
                                   EModeOuverture::Lecture, error));
    const JetonAbonnement onLeaving = doc->AjouteEcouteurAbandon(&leaving);
    Ref<IDocument> header;
    {
        const CVerrouEcritureDocument lock(doc.get());
        auto& section = *pclSectionAPosition(doc->pclGetRacine(), 0)->pclGetElement()->pclEn<CElementW_sectPr>();
        header =
            Ref<IDocument>(doc->pclGetPorteurEntetePied(pclGetEntetePied(*doc, section, true, EGenrePage::Impaire)));
    }
    ASSERT_TRUE(header);
    {
        const CVerrouEcritureDocument write(header.get());
        doc = nullptr;
        EXPECT_FALSE(leaving.ended) << "under the write";
        EXPECT_EQ(textOf(*header), "\n");
    }
    EXPECT_TRUE(leaving.ended);
}

/// A thread that the document runs, its layout or its spell checking, holds no reference to it as it writes: the
/// document stops that thread as it ends, which the thread would otherwise wait for itself to do.
TEST(Documents, AWriteOnAThreadThatTheDocumentRunsDoesNotHoldIt) {
    const Ref<CDocument> doc = pclCreeDocumentModele();
    ASSERT_FALSE(doc->bEstPartage());
    {
        const CVerrouEcritureDocument write(doc.get());
        EXPECT_TRUE(doc->bEstPartage()) << "a write elsewhere holds the document";
    }
    {
        const CDrapeauxThread own(EDrapeauThread::FilDuDocument);
        const CVerrouEcritureDocument write(doc.get());
        EXPECT_FALSE(doc->bEstPartage());
    }
}

TEST(Documents, ABatchMergesTheRepaintsOfEachPage) {
    struct Listener final : CObjetRefCompte<IEcouteurDocument<const STZoneRedessin*>> {
        void vNotifie(const STZoneRedessin* zone) override { zones.push_back(zone ? *zone : STZoneRedessin{99}); }
        std::vector<STZoneRedessin> zones;
    } listener;
    const Document doc;
    const FakePages& pages = FakePages::of(*doc);
    EXPECT_FALSE(doc->AjouteEcouteur(nullptr));

    doc->LotModifications(ELot::Debut), doc->LotModifications(ELot::Debut);
    JetonAbonnement token = doc->AjouteEcouteur(&listener);
    doc->AjouteEcouteur(&listener);  // A token that is let go at once ends only its own subscription.
    // A rectangle without size, but at a place, is no whole page, even merged with another one. A whole page, before
    // or after a part of it, covers that part.
    for (const STZoneRedessin& zone : {STZoneRedessin{1, {0, 0, 2, 2}},
                                       {2, {}},
                                       {1, {4, 4, 1, 1}},
                                       {2, {1, 1, 1, 1}},
                                       {3, {5, 5, 0, 0}},
                                       {3, {7, 7, 0, 0}},
                                       {1, {9, 9, 0, 0}},
                                       {4, {1, 1, 1, 1}},
                                       {4, {}}})
        doc->Centre().DemandeRedessin(&zone);
    doc->LotModifications(ELot::Fin);
    EXPECT_TRUE(pages.suspended && listener.zones.empty());
    doc->LotModifications(ELot::Fin);
    EXPECT_FALSE(pages.suspended);
    EXPECT_EQ(std::exchange(listener.zones, {}),
              (std::vector<STZoneRedessin>{{1, {0, 0, 5, 5}}, {2, {}}, {3, {5, 5, 0, 0}}, {4, {}}}));

    doc->LotModifications(ELot::Debut);
    const STZoneRedessin page{1};
    doc->Centre().DemandeRedessin(&page), doc->Centre().DemandeRedessin();
    doc->LotModifications(ELot::Fin);
    token = nullptr;
    doc->Centre().DemandeRedessin(&page);
    EXPECT_EQ(listener.zones, std::vector{STZoneRedessin{99}});
}

TEST(Documents, UndoingABackgroundColourGivesBackWhatTheFileHad) {
    const struct {
        const char* what;
        std::string_view ahead;
    } cases[] = {
        {"no background", ""},
        {"a tinted theme colour", R"(<w:background w:color="FBD4B4" w:themeColor="accent6" w:themeTint="66"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc(Docx("<w:p/>", c.ahead).bytes());
        // What the saved document holds ahead of its body.
        const auto ahead = [&] {
            const std::string xml = Saved(*doc->pclGetPaquet())["word/document.xml"];
            const size_t start = xml.find('>', xml.find("<w:document")) + 1;
            return xml.substr(start, xml.find("<w:body>") - start);
        };
        ASSERT_EQ(ahead(), c.ahead);
        ASSERT_TRUE(bEnregistre<CActionCouleurFond>(*doc, 0x112233u));
        EXPECT_EQ(ahead(), R"(<w:background w:color="332211"/>)");
        doc.undo();
        EXPECT_EQ(ahead(), c.ahead);
        doc.redo();
        EXPECT_EQ(doc->pclGetPaquet()->nGetCouleurFond(), 0x112233u);
        EXPECT_FALSE(bEnregistre<CActionCouleurFond>(*doc, 0x112233u)) << "the same colour again";
    }
}

TEST(Documents, UndoingEvenAndOddPagesGivesBackTheSettingsThatTheFileHad) {
    const struct {
        const char* what;
        std::optional<std::string_view> settings;
        bool distinct;
    } cases[] = {
        {"no settings part", std::nullopt, true},
        {"none of the setting", R"(<w:defaultTabStop w:val="708"/>)", true},
        {"the setting turned off", R"(<w:defaultTabStop w:val="708"/><w:evenAndOddHeaders w:val="0"/>)", true},
        {"the setting twice", R"(<w:evenAndOddHeaders/><w:evenAndOddHeaders w:val="0"/>)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Docx file("<w:p/>");
        if (c.settings) file.with(ETypeElement::PartieSettings, *c.settings);
        const Document doc(file.bytes());
        if (!c.settings) {
            // Opening gives a file without settings an empty part: this package is left without one.
            CPaquetDocx& package = *doc->pclGetPaquet();
            const CPartieOOXML* part = package.pclGetPartie(ETypeElement::PartieSettings);
            for (CElementOPC_Relationship* relation : package.pclGetPartieDocument()->AssureRelations().Relations()) {
                if (relation->pclGetCible() == part) relation->pclDetache();
            }
            ASSERT_FALSE(package.pclGetPartie(ETypeElement::PartieSettings));
        }
        // Every entry but the properties, which each save dates anew.
        const auto settings = [&] {
            std::map<std::string, std::string> entries = Saved(*doc->pclGetPaquet()).entries;
            std::erase_if(entries, [](const auto& entry) { return entry.first.starts_with("docProps/"); });
            return entries;
        };
        const auto before = settings();
        ASSERT_TRUE(bEnregistre<CActionPagesPairesImpaires>(*doc, c.distinct));
        EXPECT_EQ(doc->pclGetPaquet()->bEntetesPairesImpaires(), c.distinct);
        const auto after = settings();
        doc.undo();
        EXPECT_EQ(settings(), before);
        doc.redo();
        EXPECT_EQ(doc->pclGetPaquet()->bEntetesPairesImpaires(), c.distinct);
        EXPECT_EQ(settings(), after);
        // A later edit of the same settings, over the part that the first may have added: both are undone and
        // redone in turn.
        ASSERT_TRUE(bEnregistre<CActionPagesPairesImpaires>(*doc, !c.distinct));
        const auto both = settings();
        doc.undo();
        EXPECT_EQ(settings(), after);
        doc.undo();
        EXPECT_EQ(settings(), before);
        doc.redo();
        doc.redo();
        EXPECT_EQ(doc->pclGetPaquet()->bEntetesPairesImpaires(), !c.distinct);
        EXPECT_EQ(settings(), both);
    }
}

// Undo and redo each give back the password that the other replaced, one that the host set meanwhile too.
TEST(Documents, UndoingAPasswordSwapsItWithTheOneThatTheDocumentHas) {
    const Document doc;
    doc->SetMotDePasse(u"first");
    ASSERT_TRUE(bEnregistre<CActionMotDePasse>(*doc, CXString(u"second")));
    EXPECT_EQ(doc->sGetMotDePasse().Vue(), u"second");
    doc->SetMotDePasse(u"the host's");
    doc.undo();
    EXPECT_EQ(doc->sGetMotDePasse().Vue(), u"first");
    doc.redo();
    EXPECT_EQ(doc->sGetMotDePasse().Vue(), u"the host's");
    doc.undo();
    EXPECT_EQ(doc->sGetMotDePasse().Vue(), u"first");

    // The password that the document has already is no change.
    doc->SetEtatModification(0);
    const size_t steps = doc.history().nGetNbAnnulations();
    EXPECT_FALSE(bEnregistre<CActionMotDePasse>(*doc, CXString(u"first")));
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps);
    EXPECT_EQ(doc->nGetEtatModification(), 0u);
}

/// The host's side of a serial form, binary unless told otherwise.
class SerialForm final : public IContexteSerialisation {
public:
    uint32_t nGetGenre() const override { return kind_; }
    void PrendOctets(std::span<const uint8_t> bytes) override { bytes_.assign(bytes.begin(), bytes.end()); }
    std::span<const uint8_t> GetOctets() const override { return bytes_; }
    IVMHote* piGetFournisseurFichiers() const override { return nullptr; }

    std::vector<uint8_t> bytes_;
    uint32_t kind_ = kGenreBinaire;
};

// The value of a language document is a picture of its content as it stood when the value was read, whether or not
// the document has a file: an edit made later shows neither in the value nor in a document loaded back from it.
TEST(Documents, ALanguageDocumentsValueKeepsTheContentThatItWasReadFrom) {
    TemporaryFolder folder;
    writeFile(folder / "named.docx", EnTexte(savedBytes("<p>{kept}</p>")));
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named);
        const Document doc("<p>{kept}</p>");
        if (named) {
            CXError error;
            ASSERT_TRUE(doc->bCharge(nullptr, CValeurVM::Texte((folder / "named.docx").u16string()), {},
                                     EModeOuverture::Lecture, 0, error));
        }
        const auto object = Cree<CDocumentVM>(Ref<CDocument>(doc.get()));
        const CValeurVM value = object->GetValeur();
        ASSERT_TRUE(prependParagraph(doc, u"later"));
        const Document reopened(value.EnBuffer());
        EXPECT_EQ(textOf(*reopened), "kept\n");
        // The picture is a source of a load as its bytes are.
        const Document taken;
        CXError error;
        ASSERT_TRUE(taken->bCharge(nullptr, value, {}, EModeOuverture::Lecture, 0, error));
        EXPECT_EQ(textOf(*taken), "kept\n");
    }
}

// The form: version 1, the size of the rest, the password (one zero byte for none), and the package's bytes. A password
// that the form cannot spell whole is refused: the package, locked with it, could not be opened again.
TEST(Documents, ALanguageDocumentSavesAndRestoresItsSerialForm) {
    const struct {
        std::u16string_view password;
        bool saves;
    } cases[] = {{u"", true}, {u"s\u00e9same", true}, {std::u16string_view(u"ab\0cd", 5), false}};
    for (const auto& [password, saves] : cases) {
        SCOPED_TRACE(sVersUTF8(password));
        const Document written("<p>{kept}</p>");
        written->SetMotDePasse(password);
        const auto source = Cree<CDocumentVM>(Ref<CDocument>(written.get()));
        SerialForm form;
        CXError error;
        ASSERT_EQ(source->vbEcritDansFlux(form, error), saves);
        if (!saves) {
            EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide);
            continue;
        }
        CLecteurOctets reader(form.bytes_);
        EXPECT_EQ(reader.Lit<uint32_t>(), 1u);
        EXPECT_EQ(reader.Lit<uint32_t>(), form.bytes_.size() - 4);
        if (password.empty()) {
            EXPECT_EQ(reader.Lit<uint8_t>(), 0) << "no password";
        }

        const auto restored = Cree<CDocumentVM>();
        ASSERT_TRUE(restored->vbLitDepuisFlux(form, error));
        EXPECT_EQ(textOf(restored->Document()), "kept\n");
        EXPECT_EQ(restored->Document().sGetMotDePasse().Vue(), password);

        form.bytes_[0] = 0;
        EXPECT_FALSE(restored->vbLitDepuisFlux(form, error)) << "version 0";
    }

    // A form of another kind is none of a document's: it writes nothing, reads nothing, and succeeds.
    const Document kept("<p>{kept}</p>");
    const auto object = Cree<CDocumentVM>(Ref<CDocument>(kept.get()));
    SerialForm other;
    other.kind_ = 1;
    CXError error;
    EXPECT_TRUE(object->vbEcritDansFlux(other, error));
    EXPECT_TRUE(other.bytes_.empty());
    other.bytes_ = {1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(object->vbLitDepuisFlux(other, error));
    EXPECT_EQ(textOf(*kept), "kept\n");
    EXPECT_FALSE(error.bEnErreur());
}

// A form written before passwords were tagged holds the password as zero-terminated text in code page 1252.
TEST(Documents, ALanguageDocumentRestoresTheOlderFormOfThePassword) {
    const CXBuffer locked = savedBytes("<p>{kept}</p>", u"s\u00e9same");
    CFluxMemoire flux;
    flux.EcritEntier(1);
    {
        const CEcritureBloc bloc(flux);
        flux.Ecrit(EnOctets(std::string_view("s\xE9same")));
        flux.Ecrit<uint8_t>(0);
        flux.EcritEntier(static_cast<uint32_t>(locked.size()));
        flux.Ecrit(locked.Vue());
    }
    SerialForm form;
    form.PrendOctets(flux.GetOctets());
    const auto restored = Cree<CDocumentVM>();
    CXError error;
    ASSERT_TRUE(restored->vbLitDepuisFlux(form, error));
    EXPECT_EQ(textOf(restored->Document()), "kept\n");
    EXPECT_EQ(restored->Document().sGetMotDePasse().Vue(), u"s\u00e9same");
}

TEST(Documents, TheHostsOwnChangesOfItsPackageDropTheHistoryTheyInvalidate) {
    const struct {
        const char* what;
        std::function<void(IPaquetDocx&)> change;
        bool bHistoryStays;
    } cases[] = {
        // Undoing the even pages would take out the setting that the host has deleted already.
        {"even and odd pages", [](IPaquetDocx& package) { package.SetEntetesPairesImpaires(false); }, false},
        {"a background", [](IPaquetDocx& package) { package.SetCouleurFond(0x445566u); }, false},
        // No step holds the properties: the steps stay, but the document is no longer the one in its file.
        {"a property",
         [](IPaquetDocx& package) { package.SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"T")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc;
        doc->Annulation().MarqueEnregistre();
        ASSERT_TRUE(bEnregistre<CActionPagesPairesImpaires>(*doc, true));
        ASSERT_TRUE(bEnregistre<CActionCouleurFond>(*doc, 0x112233u));
        doc.undo();
        doc.redo();
        const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
        c.change(*host->pclGetPaquet());
        const size_t steps = c.bHistoryStays ? 2u : 0u;
        EXPECT_EQ(doc->Annulation().nGetNbAnnulations(), steps);
        if (doc->Annulation().nGetNbAnnulations() != steps) continue;
        // Nothing that is left to undo leads back to the file.
        doc.undo();
        doc.undo();
        EXPECT_NE(doc->Annulation().nGetEtat(), 0u);
    }
}

/// A load or a new document that the host makes in the package itself replaces the content that the stories, the
/// selection and the language's objects pointed into: the document goes on with the new content, as after its own load.
TEST(Documents, TheHostsOwnLoadInItsPackageLeavesNothingPointingIntoTheOldContent) {
    TemporaryFolder folder;
    const CXBuffer fresh = savedBytes("<p>{fresh}</p>");
    writeFile(folder / "fresh.docx", EnTexte(fresh));
    const std::u16string path = (folder / "fresh.docx").u16string();
    const struct {
        const char* what;
        std::function<void(IPaquetDocx&)> change;
        const char* text;
    } cases[] = {
        // Holds no body at all, as after the document's own reset.
        {"a reset", [](IPaquetDocx& package) { package.Reinitialise(); }, nullptr},
        {"a new document",
         [](IPaquetDocx& package) {
             CXError error;
             EXPECT_TRUE(package.bNouveau(error));
         },
         ""},
        {"a file",
         [&](IPaquetDocx& package) {
             CXError error;
             EXPECT_TRUE(package.bOuvreFichier(nullptr, path, false, error, {}, nullptr));
         },
         "fresh"},
        {"bytes",
         [&](IPaquetDocx& package) {
             CXError error;
             EXPECT_TRUE(package.bOuvreTampon(fresh, error, {}, nullptr));
         },
         "fresh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc("<p>{old body}</p><tbl><tr><tc><p>{old cell}</p></tc></tr></tbl>" +
                           textBoxParagraph("{old box}"));
        prependParagraph(doc.header(), u"old header");
        FakePages::of(*doc);
        const auto paragraph = pclCreeAttache<CDocParagrapheVM>(doc.get(), STPlaceParagraphe{&doc.nth<CElementW_p>()});
        ASSERT_EQ(paragraph->nGetDebut(), 1);
        const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
        ASSERT_TRUE(host->ChangeHistoireActive({EGenreHistoire::Entete, 0, 1}, 0));
        host->pclGetSuiviSelectionActive()->SetPlage(0, 3);
        ASSERT_TRUE(bEnregistre<CActionCouleurFond>(*doc, 0x112233u));
        struct Listener final : CObjetRefCompte<IEcouteurDocument<const STZoneRedessin*>> {
            void vNotifie(const STZoneRedessin* zone) override { wholeRepaints += zone == nullptr; }
            int wholeRepaints = 0;
        } listener;
        const JetonAbonnement token = host->AjouteEcouteur(&listener);

        c.change(*host->pclGetPaquet());

        // Whatever showed the former content is drawn again.
        EXPECT_EQ(listener.wholeRepaints, 1);

        // No step of the former content is left, and the new content is that of its file, as after a load.
        EXPECT_EQ(doc->Annulation().nGetNbAnnulations(), 0u);
        EXPECT_EQ(doc->Annulation().nGetEtat(), 0u);
        EXPECT_EQ(host->nGetGenreHistoireActive(), EGenreHistoire::Corps);
        EXPECT_EQ(paragraph->nGetDebut(), 0);
        if (!c.text) {
            EXPECT_EQ(textOf(*doc), "");
            continue;
        }
        EXPECT_EQ(textOf(*doc), std::string(c.text) + "\n");
        host->pclGetSuiviSelectionActive()->SetPlage(0, 0);
        host->piGetTexteRicheActif()->RemplaceTexte(u"new ", 0, 0, 0);
        EXPECT_EQ(textOf(*doc), "new " + std::string(c.text) + "\n");
        CXError error;
        CXBuffer saved;
        EXPECT_TRUE(doc->bEnregistreTampon(saved, error));
        const Document reopened(saved);
        EXPECT_EQ(textOf(*reopened), "new " + std::string(c.text) + "\n");
        EXPECT_EQ(paragraph->nGetDebut(), 0);
        doc.undo();
        EXPECT_EQ(textOf(*doc), std::string(c.text) + "\n");
    }
}

/// A package that the host kept after the document took another content is the document's no longer: what the host
/// does in it leaves the document's stories, history and password alone.
TEST(Documents, APackageThatTheDocumentLetGoOfLeavesTheDocumentAlone) {
    const CXBuffer fresh = savedBytes("<p>{fresh}</p>");
    const struct {
        const char* what;
        std::function<void(IPaquetDocx&)> change;
    } cases[] = {
        {"a reset", [](IPaquetDocx& package) { package.Reinitialise(); }},
        {"bytes",
         [&](IPaquetDocx& package) {
             CXError error;
             EXPECT_TRUE(package.bOuvreTampon(fresh, error, {}, nullptr));
         }},
        {"a background", [](IPaquetDocx& package) { package.SetCouleurFond(0x445566u); }},
        {"a property",
         [](IPaquetDocx& package) { package.SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"T")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc("<p>{old}</p>");
        const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
        const Ref<IPaquetDocx> former(host->pclGetPaquet());
        CXError error;
        ASSERT_TRUE(doc->bNouveau(error));
        doc->SetMotDePasse(u"secret");
        host->piGetTexteRicheActif()->RemplaceTexte(u"kept", 0, 0, 0);
        doc->Annulation().MarqueEnregistre();

        c.change(*former);

        EXPECT_EQ(textOf(*doc), "kept\n");
        EXPECT_EQ(doc->sGetMotDePasse(), u"secret");
        EXPECT_EQ(doc->Annulation().nGetNbAnnulations(), 1u);
        EXPECT_EQ(doc->Annulation().nGetEtat(), 0u);
        doc.undo();
        EXPECT_EQ(textOf(*doc), "\n");
    }
}

/// The host's load in its package and a load of the document's own on another thread come one after the other: the
/// package cannot stop being the document's between the check that it is and its replacement, which would then drop
/// the history and the selection of the content that the document took meanwhile.
TEST(Documents, TheHostsLoadInItsPackageLeavesAContentThatTheDocumentTookMeanwhileAlone) {
    const CXBuffer fresh = savedBytes("<p>{fresh}</p>");
    const Document doc("<p>{old}</p>");
    const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
    IPaquetDocx& former = *host->pclGetPaquet();
    std::atomic<bool> loaded = false;
    std::jthread other;
    // Told on the host's load once the package has been found to be the document's: the other thread loads then,
    // and the host's load goes on once that load is over, or waits for the host's.
    struct Listener final : CObjetRefCompte<IEcouteurDocument<>> {
        explicit Listener(std::function<void()> told) : told_(std::move(told)) {}
        void vNotifie() override {
            if (!std::exchange(first_, false)) return;
            told_();
        }
        std::function<void()> told_;
        bool first_ = true;
    } listener([&] {
        other = std::jthread([&] {
            CXError error;
            EXPECT_TRUE(doc->bNouveau(error));
            host->piGetTexteRicheActif()->RemplaceTexte(u"kept", 0, 0, 0);
            loaded = true;
        });
        while (!loaded && !doc->bRemplacementDemandeParAutreThread()) std::this_thread::yield();
    });
    const JetonAbonnement token = host->AjouteEcouteurAbandon(&listener);
    CXError error;
    EXPECT_TRUE(former.bOuvreTampon(fresh, error, {}, nullptr));
    other.join();

    EXPECT_EQ(textOf(*doc), "kept\n");
    EXPECT_EQ(doc->Annulation().nGetNbAnnulations(), 1u);
    doc.undo();
    EXPECT_EQ(textOf(*doc), "\n");
}

/// The history is dropped while the write still holds the document, so that no step of another thread is replayed
/// on what the write changed.
TEST(Documents, TheHistoryOfAHostsWriteIsDroppedBeforeOtherThreadsGoOn) {
    const Document doc;
    CVerrouLectureEcriture& lock = *doc->pclGetVerrou();
    std::optional<bool> heldWhenTold;
    const Ref<IPaquetDocx> package = pclGardePaquet(Ref(doc->pclGetPaquet()), [&](bool) {
        heldWhenTold = std::async(std::launch::async, [&] { return lock.bEcritureDemandeeParAutreThread(); }).get();
        return std::function<void()>();
    });
    package->SetCouleurFond(0x445566u);
    EXPECT_EQ(heldWhenTold, true);
}

/// What the host changes in the package waits for the document's readers, such as its layout, to let go.
TEST(Documents, TheHostsWritesInItsPackageWaitForTheDocumentsReaders) {
    const struct {
        const char* what;
        std::function<void(IPaquetDocx&)> change;
        std::function<bool(CPaquetDocx&)> changed;
    } cases[] = {
        {"a background", [](IPaquetDocx& package) { package.SetCouleurFond(0x445566u); },
         [](CPaquetDocx& package) { return package.nGetCouleurFond() == 0x445566u; }},
        {"even and odd pages", [](IPaquetDocx& package) { package.SetEntetesPairesImpaires(true); },
         [](CPaquetDocx& package) { return package.bEntetesPairesImpaires(); }},
        {"a property",
         [](IPaquetDocx& package) { package.SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"T")); },
         [](CPaquetDocx& package) { return package.GetPropriete(EProprieteDocument::Titre).sEnChaine() == u"T"; }},
        // A save dates the package and counts its revisions.
        {"a save",
         [](IPaquetDocx& package) {
             CXError error;
             CXBuffer bytes;
             EXPECT_TRUE(package.bEnregistreTampon(bytes, error, {}));
         },
         [](CPaquetDocx& package) { return !package.GetPropriete(EProprieteDocument::Revision).sEnChaine().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc;
        const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
        IPaquetDocx& package = *host->pclGetPaquet();
        CVerrouLectureEcriture& lock = *doc->pclGetVerrou();
        std::atomic<bool> done = false;
        std::thread writer;
        {
            const CVerrouLecture reading(&lock);
            writer = std::thread([&] {
                c.change(package);
                done = true;
            });
            while (!done && !lock.bEcritureDemandeeParAutreThread()) std::this_thread::yield();
            EXPECT_FALSE(done);
            EXPECT_FALSE(c.changed(*doc->pclGetPaquet()));
        }
        writer.join();
        EXPECT_TRUE(c.changed(*doc->pclGetPaquet()));
    }
}

/// What the host reads in the package waits for a write of another thread to end: it reads what that write left.
TEST(Documents, TheHostsReadsInItsPackageWaitForTheDocumentsWriters) {
    struct Walk final : IVisiteurDocument {
        EVisite nDebutParagraphe(IParagrapheDocument&) override {
            ++paragraphs;
            return EVisite::Entre;
        }
        int paragraphs = 0;
    };
    const struct {
        const char* what;
        std::function<std::string(IPaquetDocx&)> read;
        std::string before, after;
    } cases[] = {
        {"the plain text", [](IPaquetDocx& package) { return sVersUTF8(package.GetTexteBrut().Vue()); }, "a", "b\r\na"},
        {"the walk",
         [](IPaquetDocx& package) {
             Walk walk;
             package.nAccepteVisiteurDocument(&walk);
             return std::to_string(walk.paragraphs);
         },
         "1", "2"},
        {"a property",
         [](IPaquetDocx& package) { return sVersUTF8(package.GetPropriete(EProprieteDocument::Titre).sEnChaine()); },
         "", "T"},
        {"the background", [](IPaquetDocx& package) { return std::to_string(package.nGetCouleurFond()); },
         std::to_string(0xFF000001u), std::to_string(0x445566u)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc("<p>{a}</p>");
        const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
        IPaquetDocx& package = *host->pclGetPaquet();
        ASSERT_EQ(c.read(package), c.before);
        std::atomic<bool> done = false;
        std::string read;
        std::thread reader;
        {
            const CVerrouEcritureDocument writing(doc.get());
            reader = std::thread([&] {
                read = c.read(package);
                done = true;
            });
            // Long enough for a read that takes no lock to be over.
            for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_FALSE(done);
            prependParagraph(doc, u"b");
            doc->pclGetPaquet()->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"T"));
            doc->pclGetPaquet()->SetCouleurFond(0x445566u);
        }
        reader.join();
        EXPECT_EQ(read, c.after);
    }
}

/// A document that takes another content lets go of its former package while the host may be reading it on another
/// thread, which asks the package for the lock that it waits on: the two meet on the package's handle to that lock.
TEST(Documents, TheHostReadsItsPackageWhileTheDocumentLetsItGo) {
    const Document doc("<p>{a}</p>");
    const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
    for (int i = 0; i < 20; ++i) {
        const Ref<IPaquetDocx> former(host->pclGetPaquet());
        std::atomic<bool> started = false, done = false;
        std::thread reader([&] {
            started = true;
            while (!done.load(std::memory_order_relaxed)) (void)former->nGetCouleurFond();
        });
        while (!started) std::this_thread::yield();
        CXError error;
        EXPECT_TRUE(doc->bNouveau(error));
        done.store(true, std::memory_order_relaxed);
        reader.join();
    }
}

/// The host asks for the document's package on one thread while the document takes another content on another: the
/// package that it is handed is one that the document held, and held still when the host got hold of it.
TEST(Documents, TheHostAsksForItsPackageWhileTheDocumentTakesAnother) {
    const Document doc("<p>{a}</p>");
    const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
    std::atomic<bool> done = false;
    std::thread asker([&] {
        while (!done.load(std::memory_order_relaxed)) EXPECT_NE(host->pclGetPaquet(), nullptr);
    });
    for (int i = 0; i < 50; ++i) {
        CXError error;
        EXPECT_TRUE(doc->bNouveau(error));
    }
    done.store(true, std::memory_order_relaxed);
    asker.join();
}

/// The host may let a document go on one thread while another of its threads works in the package that it keeps of it:
/// that thread may be waiting on the document's locks, or loading into the package, as the document ends. It is left
/// neither a lock nor a document that is gone, and the package is then free, emptied as the document let it go.
TEST(Documents, TheHostWorksInItsPackageWhileItLetsTheDocumentGo) {
    const CXBuffer fresh = savedBytes("<p>{fresh}</p>");
    const struct {
        const char* what;
        std::function<void(IPaquetDocx&)> work;
    } cases[] = {
        {"a read", [](IPaquetDocx& package) { (void)package.nGetCouleurFond(); }},
        {"a change", [](IPaquetDocx& package) { package.SetCouleurFond(0x445566u); }},
        {"a load",
         [&](IPaquetDocx& package) {
             CXError error;
             EXPECT_TRUE(package.bOuvreTampon(fresh, error, {}, nullptr));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 20; ++i) {
            Ref<CDocument> doc = pclCreeDocumentModele();
            CXError error;
            ASSERT_TRUE(doc->bNouveau(error));
            Ref<IModeleDocument> host = pclGardeDocument(doc);
            const Ref<IPaquetDocx> package(host->pclGetPaquet());
            std::atomic<bool> started = false, done = false;
            std::thread worker([&] {
                started = true;
                while (!done.load(std::memory_order_relaxed)) c.work(*package);
            });
            while (!started) std::this_thread::yield();
            host = nullptr;
            doc = nullptr;
            done.store(true, std::memory_order_relaxed);
            worker.join();
            // Free: what is done in it now is no document's.
            EXPECT_TRUE(package->bNouveau(error));
            EXPECT_EQ(sVersUTF8(package->GetTexteBrut().Vue()), "");
        }
    }
}

/// Once the document has let its package go as it ends, a change that the host makes there is no longer the
/// document's, though the document is still telling its listeners that it ends: it stays unchanged.
TEST(Documents, AChangeInThePackageThatTheDocumentLetGoAsItEndsTellsItNothing) {
    Ref<CDocument> doc = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(doc->bNouveau(error));
    Ref<IModeleDocument> host = pclGardeDocument(doc);
    const Ref<IPaquetDocx> package(host->pclGetPaquet());
    CDocument* const ending = doc.get();
    std::optional<uint32_t> state;
    const CAbonnement listening = doc->Centre().finPorteur.Abonne([&](IDocument&) {
        package->SetCouleurFond(0x445566u);
        state = ending->Annulation().nGetEtat();
    });
    host = nullptr;
    doc = nullptr;
    EXPECT_EQ(state, 0u);
}

/// A listener that throws as a holder ends neither ends the program nor keeps the listeners after it from hearing.
TEST(Documents, EveryListenerHearsOfAHolderThatEndsThoughOneThrows) {
    Ref<CDocument> doc = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(doc->bNouveau(error));
    IDocument* const ending = doc.get();
    IDocument* heard = nullptr;
    const CAbonnement throwing =
        doc->Centre().finPorteur.Abonne([](IDocument&) { throw std::runtime_error("a listener that fails"); });
    const CAbonnement listening = doc->Centre().finPorteur.Abonne([&](IDocument& holder) { heard = &holder; });
    doc = nullptr;
    EXPECT_EQ(heard, ending);
}

/// Once a reset has begun to let go of the content, a listener that throws neither keeps those after it from letting
/// go too nor leaves the content half there: the reset is made, and the failure is the caller's.
TEST(Documents, EveryListenerLetsGoOfTheContentOfAResetThoughOneThrows) {
    const Document doc("<p>{old}</p>");
    int heard = 0;
    const CAbonnement throwing =
        doc->Centre().suppression.Abonne([] { throw std::runtime_error("a listener that fails"); });
    const CAbonnement listening = doc->Centre().suppression.Abonne([&] { ++heard; });
    EXPECT_THROW(doc->Reinitialise(), std::runtime_error);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(textOf(doc), "");
}

/// The password that the host opens the package with, or saves it with, is the one that the document reads and
/// saves with: the language's copy of it, given that password back, opens again.
TEST(Documents, ThePasswordOfTheHostsOpenOrSaveInItsPackageIsTheDocuments) {
    TemporaryFolder folder;
    const CXBuffer locked = savedBytes("<p>{locked}</p>", u"secret");
    writeFile(folder / "locked.docx", EnTexte(locked));
    const std::u16string path = (folder / "locked.docx").u16string();
    const struct {
        const char* what;
        std::function<bool(IPaquetDocx&, CXError&)> change;
    } cases[] = {
        {"a file",
         [&](IPaquetDocx& package, CXError& error) {
             return package.bOuvreFichier(nullptr, path, false, error, u"secret", nullptr);
         }},
        {"bytes",
         [&](IPaquetDocx& package, CXError& error) { return package.bOuvreTampon(locked, error, u"secret", nullptr); }},
        {"a save",
         [](IPaquetDocx& package, CXError& error) {
             CXBuffer bytes;
             return package.bEnregistreTampon(bytes, error, u"secret");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc("<p>{locked}</p>");
        const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
        CXError error;
        ASSERT_TRUE(c.change(*host->pclGetPaquet(), error));
        EXPECT_EQ(doc->sGetMotDePasse(), u"secret");
        CXBuffer saved;
        ASSERT_TRUE(doc->bEnregistreTampon(saved, error));
        const Document copy;
        EXPECT_TRUE(copy->bCharge(nullptr, CValeurVM::BufferPartage(saved), doc->sGetMotDePasse(),
                                  EModeOuverture::Lecture, 0, error));
        EXPECT_EQ(textOf(*copy), "locked\n");
        // Cleared, it saves in the clear.
        doc->SetMotDePasse({});
        EXPECT_EQ(doc->sGetMotDePasse(), u"");
        ASSERT_TRUE(doc->bEnregistreTampon(saved, error));
        EXPECT_TRUE(EnTexte(saved.Vue()).starts_with("PK"));
    }
}

TEST(Documents, OnlyTheHostsBatchesHoldTheLayoutBack) {
    struct Failing final : CObjetRefCompte<IEcouteurDocument<const STZoneRedessin*>> {
        void vNotifie(const STZoneRedessin*) override { throw std::bad_alloc(); }
    } listener;
    const Document doc;
    const FakePages& pages = FakePages::of(*doc);
    const JetonAbonnement token = doc->AjouteEcouteur(&listener);

    // A render job's batch, which the host's batch ends within.
    doc->LotModifications(ELot::Debut);
    doc->Centre().DebutLot();
    doc->LotModifications(ELot::Fin);
    EXPECT_FALSE(pages.suspended);
    doc->Centre().DemandeRedessin();
    EXPECT_THROW(doc->Centre().bFinLot(), std::bad_alloc);

    // A repaint that cannot be delivered.
    doc->LotModifications(ELot::Debut);
    doc->Centre().DemandeRedessin();
    EXPECT_THROW(doc->LotModifications(ELot::Fin), std::bad_alloc);
    EXPECT_FALSE(pages.suspended);
}

}  // namespace
}  // namespace zo::test
