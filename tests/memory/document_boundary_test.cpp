// tests/memory/document_boundary_test.cpp: memory that runs out in an operation of a document that the host got from
// the document factory, or of what the document lends it, reaches the host as the operation's error, or as false or
// nothing, and never as an exception; the document is then as it was, or whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "document/document.h"
#include "document/guarded_document.h"
#include "document/layout_interface.h"
#include "document/rich_text_interface.h"
#include "document/tables/table_operations.h"
#include "entry/document_factory.h"
#include "graphics/painting/painter_access.h"
#include "host/vm/machine.h"
#include "ooxml/package/package_interface.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "runtime/vm_object.h"
#include "tests/memory/heap.h"
#include "tests/memory/host_shortages.h"
#include "tests/memory/old_or_new.h"
#include "tests/ooxml/support/docx_fixture.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

Ref<IModeleDocument> documentFromTheFactory() {
    return Cree<CFabriqueDocument>()->piCreeDocument();
}

/// Two paragraphs of text, a field, a table and a picture, which the HTML page carries inside it.
const CXBuffer& twoParagraphs() {
    static const CXBuffer bytes = [] {
        CXBuffer png;
        piGetImagePeripherique(*piCreePeripheriqueDessin({3, 2}, EGenrePeripherique::Image))
            ->vbEncode({}, png, nullptr);
        return test::Docx(R"(<w:p><w:r><w:t>hello world</w:t></w:r></w:p>)"
                          R"(<w:p><w:r><w:t>and a second paragraph</w:t></w:r></w:p>)"
                          R"(<w:p><w:fldSimple w:instr=" FILENAME "><w:r><w:t>name</w:t></w:r>)"
                          R"(</w:fldSimple></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p>)"
                          R"(</w:tc></w:tr></w:tbl><w:p><w:r><w:drawing><wp:inline><wp:extent cx="720000" )"
                          R"(cy="540000"/><a:graphic><a:graphicData )"
                          R"(uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
                          R"(<pic:blipFill><a:blip r:embed="p"/></pic:blipFill></pic:pic></a:graphicData>)"
                          R"(</a:graphic></wp:inline></w:drawing></w:r></w:p>)")
            .entry("word/media/p.png", EnTexte(png), "image/png")
            .relate("word/document.xml", "image", "media/p.png", "p")
            .bytes();
    }();
    return bytes;
}

/// The HTML page of that document, with memory to spare.
const std::string& wholePage() {
    static const std::string page = [] {
        const Ref<IModeleDocument> document = Cree<CFabriqueDocument>()->piCreeDocument();
        CXError error;
        document->bCharge(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"", EModeOuverture::Lecture, 0, error);
        return std::string(document->sGetTexteHTML().Vue());
    }();
    return page;
}

/// What the host sees of a document, read through the library's own, which a shortage cannot reach.
std::string contentOf(IModeleDocument& document) {
    CDocument& own = *pDocumentPropre(&document);
    CXError error;
    return std::to_string(own.bAContenu()) + '|' +
           std::to_string(static_cast<uint32_t>(own.nGetGenreHistoireActive())) + '|' +
           std::to_string(own.nGetEtatModification()) + '|' + std::to_string(own.Annulation().nGetNbAnnulations()) +
           '|' + sVersUTF8(own.sGetMotDePasse()) + '|' +
           sVersUTF8(own.pclGetPaquet()->GetPropriete(EProprieteDocument::Titre).sEnChaine()) + '|' +
           sVersUTF8(own.sGetTexteBrut());
}

/// Listens, and does nothing.
template <class... Event>
struct Listener final : CObjetRefCompte<IEcouteurDocument<Event...>> {
    void vNotifie(Event...) override {}
};

TEST(DocumentBoundary, MemoryThatRunsOutInAnOperationReachesTheHostAsAnError) {
    // The host holds only what the factory hands it.
    Ref<IModeleDocument> document;
    CXError error;
    Ref<IObjetRefCompte> held;
    Ref<IPlageDocument> range;
    IPaquetDocx* package = nullptr;
    ITexteRiche* text = nullptr;
    Ref<IOperationsTableau> table;
    test::TemporaryFolder folder;
    // Where a page with its pictures apart puts them: an operation that fails leaves nothing there.
    const test::SystemTemporaryFolder temporary;
    const std::u16string saved = sDepuisUTF8((folder / "saved.docx").string());
    std::optional<bool> savedAnswer;  ///< What the save answered, once it has answered.
    const CValeurVM title = CValeurVM::Texte(u"a title long enough to be a text");
    // A text that the value owns, whose copy takes memory.
    const CValeurVM ownTitle = CValeurVM::Texte(u"a title that the value holds as its own text", ETypeVM::Texte);
    const auto repaint = Cree<Listener<const STZoneRedessin*>>();
    const auto plain = Cree<Listener<>>();
    const auto selection = Cree<Listener<ISuiviSelection&>>();
    const auto activeStory = Cree<Listener<const STEvenementHistoireActive&>>();
    const auto subscribed = [&](JetonAbonnement token) {
        held = std::move(token);
        return held != nullptr;
    };
    const auto kept = [&](auto answer) {
        held = std::move(answer);
        return held != nullptr;
    };
    const struct {
        const char* what;
        std::function<bool()> operation;
    } operations[] = {
        {"read the text", [&] { return !document->sGetTexteBrut().empty(); }},
        {"read the text of a range", [&] { return !document->sGetTexteBrutPlage(*range).empty(); }},
        // A page without its picture is no success.
        {"write HTML", [&] { return document->sGetTexteHTML().Vue() == wholePage(); }},
        {"write HTML with pictures apart", [&] { return !document->sGetTexteHTMLImages().empty(); }},
        {"search", [&] { return document->nRecherche(u"second", 0, false).size() == 1; }},
        {"set the password",
         [&] {
             document->SetMotDePasse(u"a password long enough to be a text of its own");
             return true;
         }},
        {"make a range", [&] { return kept(document->pclCreePlage(2, 5)); }},
        {"take the selection as a fragment", [&] { return kept(document->pclGetFragmentSelection()); }},
        {"take the sections of the selection", [&] { return kept(document->pclGetSectionsSelection()); }},
        {"sum up the formatting", [&] { return kept(document->pclGetResumeMiseEnForme()); }},
        {"sum up the paragraphs", [&] { return kept(document->pclGetResumeParagraphe()); }},
        {"listen for repaints", [&] { return subscribed(document->AjouteEcouteur(repaint.get())); }},
        {"listen for invocations", [&] { return subscribed(document->AjouteEcouteurInvocation(plain.get())); }},
        {"listen to the selection", [&] { return subscribed(document->AjouteEcouteurPremiereListe(selection.get())); }},
        {"listen to the history", [&] { return subscribed(document->AjouteEcouteurAnnulation(plain.get())); }},
        {"listen to the styles", [&] { return subscribed(document->AjouteEcouteurListe7(plain.get())); }},
        {"listen to the active story",
         [&] { return subscribed(document->AjouteEcouteurHistoireActive(activeStory.get())); }},
        {"listen for discards", [&] { return subscribed(document->AjouteEcouteurAbandon(plain.get())); }},
        {"listen for refreshes", [&] { return subscribed(document->AjouteEcouteurRafraichissement(plain.get())); }},
        {"lend its layout engine", [&] { return document->pclGetMoteurMiseEnPage() != nullptr; }},
        {"clone it", [&] { return kept(document->pclClone()); }},
        {"save it", [&] { return *(savedAnswer = document->bEnregistreFichier(error, saved)); }},
        {"set a property of its package", [&] { return package->SetPropriete(EProprieteDocument::Titre, title); }},
        {"set a property from a text of its own",
         [&] { return package->SetPropriete(EProprieteDocument::Titre, ownTitle); }},
        {"add a row to a table", [&] { return table->InsereLigneApres(); }},
        {"type",
         [&] {
             text->SaisitTexte(u"typed, long enough to be a text of its own");
             return true;
         }},
    };
    // The document of a language's Document, as a control that shows it is given it, is guarded the same way.
    Ref<CDocumentVM> language;
    for (const bool fromALanguageDocument : {false, true}) {
        SCOPED_TRACE(fromALanguageDocument ? "lent by a language's Document" : "from the factory");
        for (const auto& [what, operation] : operations) {
            const auto prepare = [&] {
                for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
                    std::filesystem::remove(entry.path());
                }
                temporary.empty();
                savedAnswer.reset();
                held = nullptr;
                language = fromALanguageDocument ? Cree<CDocumentVM>() : nullptr;
                document = language ? Ref<IModeleDocument>::Adopte(language->vpiGetModeleDocument())
                                    : documentFromTheFactory();
                ASSERT_TRUE(document->bCharge(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"",
                                              EModeOuverture::Lecture, 0, error));
                range = document->pclCreePlage(0, 7);
                package = document->pclGetPaquet();
                text = document->piGetTexteRicheActif();
                table = text->pclGetOperationsTableau(document->nRecherche(u"cell", 0, false).at(0));
                error = CXError();
            };
            // A save answers whether the file was written, whatever its file-name fields could do after.
            const auto state = [&] {
                if (savedAnswer) {
                    const bool answer = *std::exchange(savedAnswer, std::nullopt);
                    EXPECT_EQ(answer, std::filesystem::exists(folder / "saved.docx")) << "the answer of the save";
                }
                // A save that did not finish leaves nothing beside the file, written or not.
                for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
                    EXPECT_EQ(entry.path().filename().string(), "saved.docx") << "left by " << what;
                }
                return contentOf(*document) + '|' + temporary.contents();
            };
            test::expectShortageKeptFromTheHost(what, operation, prepare, state, error);
        }
    }
}

/// A load empties the document first, so a failed one cannot leave it as it was; it must say why it failed. A load
/// that succeeds has read the content as what it is: an RTF text that the reader ran short for is not plain text.
TEST(DocumentBoundary, AContentThatMemoryRunsOutForIsAShortage) {
    // Texts that the value owns, which the load copies.
    const std::pair<CValeurVM, std::u16string_view> contents[] = {
        {CValeurVM::Texte(u"a content long enough to be a text of its own", ETypeVM::Texte),
         u"a content long enough to be a text of its own"},
        {CValeurVM::Texte(uR"({\rtf1 a content {\b long} enough to be a text of its own})", ETypeVM::Texte),
         u"a content long enough to be a text of its own"},
    };
    for (const auto& [content, text] : contents) {
        Ref<IModeleDocument> document;
        CXError error;
        bool loaded = false, escaped = false;
        const auto prepare = [&] {
            document = documentFromTheFactory();
            error = CXError();
            loaded = escaped = false;
        };
        const auto load = [&] {
            try {
                loaded = document->bCharge(nullptr, content, u"", EModeOuverture::Lecture, 0, error);
            } catch (...) {
                escaped = true;
            }
        };
        const auto check = [&](size_t allowed) {
            EXPECT_FALSE(escaped) << allowed;
            if (!loaded && !escaped) {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
            }
            if (loaded) {
                EXPECT_EQ(document->sGetTexteBrut(), text) << allowed;
            }
        };
        // Each refused alone too, so that what follows a refusal has memory to take the text for another.
        const size_t refused =
            test::failEachAllocationInTurn(prepare, load, check) + test::failOneAllocationInTurn(prepare, load, check);
        EXPECT_GT(refused, 0u);
        prepare();
        load();
        ASSERT_TRUE(loaded);
    }
}

/// A file that a refused allocation keeps from being read is no invalid file: the load says that memory ran out, from
/// the file's bytes as from its name, where the archive's bytes are read into memory of their own.
TEST(DocumentBoundary, AFileThatMemoryRunsOutForIsAShortage) {
    test::TemporaryFolder folder;
    test::writeFile(folder / "two.docx", EnTexte(twoParagraphs()));
    const std::pair<const char*, CValeurVM> sources[] = {
        {"bytes", CValeurVM::BufferPartage(twoParagraphs())},
        {"name", CValeurVM::Texte(sDepuisUTF8((folder / "two.docx").string()))},
    };
    for (const auto& [what, file] : sources) {
        Ref<IModeleDocument> document;
        CXError error;
        bool loaded = false;
        const size_t refused = test::failOneAllocationInTurn(
            [&] {
                document = documentFromTheFactory();
                error = CXError();
                loaded = false;
            },
            [&] { loaded = document->bCharge(nullptr, file, u"", EModeOuverture::Lecture, 0, error); },
            [&](size_t allowed) {
                if (!loaded) {
                    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << what << " " << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

TEST(DocumentBoundary, WhatTheDocumentLendsTheHostIsGuardedAndTheLibraryFindsItsOwn) {
    const Ref<IModeleDocument> document = documentFromTheFactory();
    CXError error;
    ASSERT_TRUE(
        document->bCharge(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"", EModeOuverture::Lecture, 0, error));
    CDocument* own = pDocumentPropre(document.get());
    ASSERT_TRUE(own);
    EXPECT_NE(static_cast<IModeleDocument*>(own), document.get());
    // A face that is lent again is the same one.
    IPaquetDocx* package = document->pclGetPaquet();
    EXPECT_EQ(package->pclGetObjetPaquet(), own->pclGetPaquet());
    EXPECT_NE(package, static_cast<IPaquetDocx*>(own->pclGetPaquet()));
    EXPECT_EQ(document->pclGetPaquet(), package);
    EXPECT_NE(document->pclGetMoteurMiseEnPage(), own->pclGetMoteurMiseEnPage());
    EXPECT_EQ(document->pclGetMoteurMiseEnPage(), document->pclGetMoteurMiseEnPage());
    EXPECT_NE(document->piGetTexteRicheActif(), own->piGetTexteRicheActif());
    EXPECT_NE(document->pclGetSuiviSelectionActive(), own->pclGetSuiviSelectionActive());
    EXPECT_NE(&document->pclGetSuiviSelectionActive()->Curseur(), &own->pclGetSuiviSelectionActive()->Curseur());
    // A listener of the selection is handed the face too.
    struct Seen final : CObjetRefCompte<IEcouteurDocument<ISuiviSelection&>> {
        void vNotifie(ISuiviSelection& selection) override { seen = &selection; }
        ISuiviSelection* seen = nullptr;
    };
    const auto listener = Cree<Seen>();
    const JetonAbonnement token = document->AjouteEcouteurPremiereListe(listener.get());
    document->pclGetSuiviSelectionActive()->SetPlage(3, 2);
    EXPECT_EQ(listener->seen, document->pclGetSuiviSelectionActive());
    // So are the ranges that it makes, and that its caret gives, which the library reads through.
    const Ref<IPlageDocument> caret = document->pclGetSuiviSelectionActive()->Curseur().pclGetPlage();
    for (const Ref<IPlageDocument>& range : {document->pclCreePlage(6, 5), caret}) {
        ASSERT_TRUE(range);
        EXPECT_FALSE(dynamic_cast<CPlageDocument*>(range.get()));
    }
    EXPECT_EQ(document->sGetTexteBrutPlage(*caret), u"lo");
    // A clone is guarded too, and the language's Document takes the document itself.
    const Ref<IModeleDocument> clone = document->pclClone();
    ASSERT_TRUE(clone);
    EXPECT_NE(pDocumentPropre(clone.get()), own);
    EXPECT_NE(static_cast<IModeleDocument*>(pDocumentPropre(clone.get())), clone.get());
    const Ref<IElementVM> language = Cree<CFabriqueDocument>()->piCreeObjetDocument(document.get());
    ASSERT_TRUE(language);
    EXPECT_EQ(&pclObjetDe<CDocumentVM>(language.get())->Document(), own);
    EXPECT_FALSE(Cree<CFabriqueDocument>()->piCreeObjetDocument(static_cast<IModeleDocument*>(nullptr)) == nullptr);
}

/// Marking a range has its marks drawn again, which a shortage in the layout's queue of work must not take to the host.
TEST(DocumentBoundary, ARangeThatIsMarkedWhenMemoryRunsOutTellsTheHost) {
    Ref<IModeleDocument> document;
    Ref<IPlageDocument> range;
    CXError error;
    test::expectShortageKeptFromTheHost(
        "mark a range",
        [&] {
            range->SetMarque({EGenreMarque::Surlignage});
            return true;
        },
        [&] {
            document = documentFromTheFactory();
            ASSERT_TRUE(document->bCharge(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"",
                                          EModeOuverture::Lecture, 0, error));
            document->pclGetMoteurMiseEnPage()->vMetEnPageToutEtAttend();
            range = document->pclCreePlage(0, 7);
        },
        [&] {
            return contentOf(*document) + '|' +
                   std::to_string(static_cast<uint32_t>(pPlagePropre(range.get())->Marque().genre));
        },
        error);
}

/// The faces of a story's selection and text go with the story, which a load lets go.
TEST(DocumentBoundary, TheFacesOfWhatTheDocumentLetsGoGoToo) {
    const Ref<IModeleDocument> document = documentFromTheFactory();
    CXError error;
    const CValeurVM content = CValeurVM::BufferPartage(twoParagraphs());
    ASSERT_TRUE(document->bCharge(nullptr, content, u"", EModeOuverture::Lecture, 0, error));
    ASSERT_TRUE(document->ChangeHistoireActive({.genre = EGenreHistoire::Entete, .page = 0}, 0));
    ASSERT_TRUE(document->pclGetSuiviSelectionActive() && document->piGetTexteRicheActif());
    const Poignee<CSuiviSelection> header(pDocumentPropre(document.get())->pclGetSuiviSelectionActive());
    ASSERT_TRUE(header);
    ASSERT_TRUE(document->bCharge(nullptr, content, u"", EModeOuverture::Lecture, 0, error));
    ASSERT_TRUE(document->pclGetSuiviSelectionActive() && document->piGetTexteRicheActif());
    EXPECT_FALSE(header) << "the selection of the header that the load let go is kept by its face";
}

/// A control that shows the language's Document asks it for its document, behind which the library finds the one that
/// the Document holds at the time.
TEST(DocumentBoundary, ALanguageDocumentLendsTheDocumentThatItHolds) {
    const Ref<CDocumentVM> language = Cree<CDocumentVM>();
    const auto document = Ref<IModeleDocument>::Adopte(language->vpiGetModeleDocument());
    ASSERT_TRUE(document);
    EXPECT_NE(document.get(), static_cast<IModeleDocument*>(&language->Document()));
    EXPECT_EQ(pDocumentPropre(document.get()), &language->Document());
    CXError error;
    language->SetDocument(error);
    EXPECT_NE(pDocumentPropre(document.get()), &language->Document());
    EXPECT_EQ(pDocumentPropre(Ref<IModeleDocument>::Adopte(language->vpiGetModeleDocument()).get()),
              &language->Document());
}

TEST(DocumentBoundary, ALoadOrAResetThatRunsOutLeavesTheDocumentWholeOrEmpty) {
    // Its moved text holds marks that the part drops once read, as their twins stand where the text went, and a
    // proofing error that goes with it; the ends of the move's range among the blocks go too.
    const std::string moved =
        R"(<w:commentRangeStart w:id="1"/><w:proofErr w:type="spellStart"/><w:r><w:t>moved</w:t></w:r>)"
        R"(<w:proofErr w:type="spellEnd"/><w:commentRangeEnd w:id="1"/>)"
        R"(<w:r><w:commentReference w:id="1"/></w:r>)";
    // Its alternate content's changes are accepted in the branch.
    const std::string runs = R"(<w:r><w:t>the content of another file</w:t></w:r><mc:AlternateContent><mc:Fallback>)"
                             R"(<w:ins><w:r><w:t>inserted</w:t></w:r></w:ins></mc:Fallback></mc:AlternateContent>)";
    const CXBuffer other =
        test::Docx(R"(<w:moveFromRangeStart w:id="9"/><w:p><w:moveFrom>)" + moved + "</w:moveFrom>" + runs +
                   "<w:moveTo>" + moved + R"(</w:moveTo></w:p><w:moveFromRangeEnd w:id="9"/>)")
            .bytes();
    const Ref<IModeleDocument> source = documentFromTheFactory();
    CXError error;
    ASSERT_TRUE(source->bCharge(nullptr, CValeurVM::BufferPartage(other), u"", EModeOuverture::Lecture, 0, error));
    const auto language = Cree<CFabriqueDocument>()->piCreeObjetDocument(source.get());
    const CValeurVM text = CValeurVM::Texte(u"no file has a name such as this one");
    const CValeurVM rtf = CValeurVM::Buffer(EnOctets(R"({\rtf1 one\par two {\b three}\par})"));
    // The same contents by the name of their files.
    const test::TemporaryFolder folder;
    test::writeFile(folder / "other.docx", EnTexte(other));
    test::writeFile(folder / "other.RTF", EnTexte(rtf.EnBuffer()));
    const CValeurVM docxFile = CValeurVM::Texte(sDepuisUTF8((folder / "other.docx").string()));
    const CValeurVM rtfFile = CValeurVM::Texte(sDepuisUTF8((folder / "other.RTF").string()));
    const struct {
        const char* what;
        std::function<bool(IModeleDocument&, CXError&)> operation;
    } operations[] = {
        {"open bytes",
         [&](IModeleDocument& document, CXError& error) {
             return document.bCharge(nullptr, CValeurVM::BufferPartage(other), u"", EModeOuverture::Lecture, 0, error);
         }},
        {"open bytes to save with a password",
         [&](IModeleDocument& document, CXError& error) {
             return document.bCharge(nullptr, CValeurVM::BufferPartage(other), u"a password long enough to be a text",
                                     EModeOuverture::Lecture, 0, error);
         }},
        {"open rtf bytes",
         [&](IModeleDocument& document, CXError& error) {
             return document.bCharge(nullptr, rtf, u"", EModeOuverture::Lecture, 0, error);
         }},
        {"open a file",
         [&](IModeleDocument& document, CXError& error) {
             return document.bCharge(nullptr, docxFile, u"", EModeOuverture::Lecture, 0, error);
         }},
        {"open an rtf file",
         [&](IModeleDocument& document, CXError& error) {
             return document.bCharge(nullptr, rtfFile, u"", EModeOuverture::Lecture, 0, error);
         }},
        {"take plain text",
         [&](IModeleDocument& document, CXError& error) {
             return document.bCharge(nullptr, text, u"", EModeOuverture::Lecture, 0, error);
         }},
        {"copy a Document",
         [&](IModeleDocument& document, CXError& error) {
             return document.bCharge(nullptr, CValeurVM::Objet(language.get()), u"", EModeOuverture::Lecture, 0, error);
         }},
        {"reset",
         [](IModeleDocument& document, CXError&) {
             document.Reinitialise();
             return true;
         }},
        // The package that the document lends the host takes a load of its own.
        {"open bytes in the package",
         [&](IModeleDocument& document, CXError& error) {
             return document.pclGetPaquet()->bOuvreTampon(other, error, {}, nullptr);
         }},
    };
    for (const auto& [what, operation] : operations) {
        Ref<IModeleDocument> document;
        std::string before, after;
        const auto prepare = [&] {
            document = documentFromTheFactory();
            ASSERT_TRUE(document->bCharge(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"",
                                          EModeOuverture::Lecture, 0, error));
            // The face of the package is made before memory runs short.
            ASSERT_NE(document->pclGetPaquet(), nullptr);
            error = CXError();
        };
        prepare();
        before = contentOf(*document);
        ASSERT_TRUE(operation(*document, error)) << what;
        after = contentOf(*document);
        bool done = false;
        const size_t refused = test::failEachHostCallInTurn(
            prepare, [&] { done = operation(*document, error); },
            [&](size_t allowed, bool escaped) {
                EXPECT_FALSE(escaped) << what << ' ' << allowed << ": an exception reached the host";
                if (escaped) return;
                const std::string now = contentOf(*document);
                if (done) {
                    EXPECT_EQ(now, after) << what << ' ' << allowed;
                    return;
                }
                // A load starts by emptying the document, so what it had may be gone, and the plain text may not have
                // come into the empty paragraph made for it.
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << what << ' ' << allowed;
                EXPECT_TRUE(now == before || now == "0|1|0|0|||" || now == "1|1|0|0|||")
                    << what << ' ' << allowed << ": " << now;
                CXBuffer bytes;
                EXPECT_TRUE(
                    document->bCharge(nullptr, CValeurVM::BufferPartage(other), u"", EModeOuverture::Lecture, 0, error))
                    << what << ' ' << allowed << ": the document takes no content after the shortage";
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

TEST(DocumentBoundary, EnteringAHeaderThatRunsOutLeavesTheStoryThatWasActiveAndNoHeader) {
    Ref<IModeleDocument> document;
    CXError error;
    const auto prepare = [&] {
        document = documentFromTheFactory();
        ASSERT_TRUE(document->bCharge(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"", EModeOuverture::Lecture,
                                      0, error));
    };
    const STHistoireActive header{.genre = EGenreHistoire::Entete, .page = 0};
    prepare();
    const std::string before = contentOf(*document);
    ASSERT_TRUE(document->ChangeHistoireActive(header, 0));
    const std::string after = contentOf(*document);
    bool changed = false;
    const size_t refused = test::failEachHostCallInTurn(
        prepare, [&] { changed = document->ChangeHistoireActive(header, 0); },
        [&](size_t allowed, bool escaped) {
            EXPECT_FALSE(escaped) << allowed << ": an exception reached the host";
            const std::string now = contentOf(*document);
            EXPECT_EQ(now, changed ? after : before) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

TEST(DocumentBoundary, TheLastReleaseOfADocumentTakesNoExceptionOutOfItsEnd) {
    Ref<IModeleDocument> document;
    std::vector<Ref<IObjetRefCompte>> listening;
    const size_t refused = test::failEachHostCallInTurn(
        [&] {
            document = documentFromTheFactory();
            CXError error;
            ASSERT_TRUE(document->bCharge(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"",
                                          EModeOuverture::Lecture, 0, error));
            document->pclGetMoteurMiseEnPage();
            document->piGetTexteRicheActif()->SaisitTexte(u"typed");
            ASSERT_TRUE(document->ChangeHistoireActive({.genre = EGenreHistoire::Entete, .page = 0}, 0));
        },
        [&] { document = nullptr; }, [&](size_t allowed, bool escaped) { EXPECT_FALSE(escaped) << allowed; });
    EXPECT_GT(refused, 0u);
}

TEST(LanguageDocument, AResetThatRunsOutKeepsTheDocumentThatItHad) {
    Ref<CDocumentVM> language;
    CXError error;
    const auto seen = [&] {
        CDocument& document = language->Document();
        return std::to_string(document.bAContenu()) + '|' + sVersUTF8(document.sGetTexteBrut());
    };
    test::expectOldOrNewAfterEachFailure(
        [&] {
            language = Cree<CDocumentVM>();
            ASSERT_TRUE(language->bOuvre(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"", 0, error));
        },
        [&] { language->SetDocument(error); }, seen,
        std::string("1|hello world\r\nand a second paragraph\r\nname\r\ncell\r\n"), std::string("1|"));
}

/// A background colour taken before a reset stands for the document that it was taken from, whether the reset ran out
/// or not: it changes that one's background, and never the one that the reset made.
TEST(LanguageDocument, AResetThatRunsOutLeavesATakenBackgroundWithItsDocument) {
    Ref<CDocumentVM> language;
    Ref<CDocument> former;
    Ref<IElementVM> colour;
    CXError error;
    const auto background = [](CDocument& document) {
        const CVerrouLectureDocument verrou(document);
        return document.pclGetPaquet()->nGetCouleurFond();
    };
    test::checkAfterEachFailure(
        [&] {
            language = Cree<CDocumentVM>();
            ASSERT_TRUE(language->bOuvre(nullptr, CValeurVM::BufferPartage(twoParagraphs()), u"", 0, error));
            former = Ref(&language->Document());
            colour = language->pclGetCouleurFond({&host::machine(), error});
            ASSERT_TRUE(colour);
        },
        [&] { language->SetDocument(error); },
        [&] {
            const uint32_t before = background(*former);
            const uint32_t current = background(language->Document());
            piModeleDe<ICouleurVM>(colour.get())->vSetCouleur(0x112233, ICouleurVM::kOpaque);
            EXPECT_NE(background(*former), before) << "the colour no longer reaches its document";
            if (&language->Document() != former.get()) {
                EXPECT_EQ(background(language->Document()), current) << "the colour changed the new document";
            }
        });
}

}  // namespace
}  // namespace zo
