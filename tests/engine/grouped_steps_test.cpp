// tests/engine/grouped_steps_test.cpp: a change that is one step of several holds the document against the other
// threads from its first change to its last, so that no step of theirs joins it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "document/formats/style_sheet.h"
#include "document/locks.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/objects/operations/insertions.h"
#include "document/objects/text/paragraph.h"
#include "document/rich_text_interface.h"
#include "document/sections/section_doc.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/sections/section.h"
#include "tests/document/support/document_fixture.h"
#include "tests/support/bounded_wait.h"

namespace zo::test {
namespace {

// The other thread reads the document until the change waits for it, and then types: what it typed is a step of its
// own, which the undo of the change leaves.
TEST(Threads, AnEditOfAnotherThreadIsNoPartOfAGroupedChange) {
    CXError error;
    const struct {
        const char* what;
        const char* body;
        std::function<void(const Document&)> change;
    } cases[] = {
        {"the first-page setting", "<p>{body}</p><sectPr/>",
         [](const Document& doc) {
             EXPECT_TRUE(CSectionDoc(*doc, doc.nth<CElementW_sectPr>()).SetPremierePageDistincte(true));
         }},
        {"a header made", "<p>{body}</p><sectPr/>",
         [](const Document& doc) {
             EXPECT_TRUE(
                 CSectionDoc(*doc, doc.nth<CElementW_sectPr>()).ModifieEntetePied(true, true, EGenrePage::Paire));
         }},
        {"a paragraph's layout copied",
         R"(<p><pPr><spacing before="120" after="240"/><ind left="567"/><jc val="center"/></pPr>{a}</p><p>{b}</p>)",
         [&](const Document& doc) {
             const auto source = pclCreeDocMiseEnPageVM(CCibleFormat(doc.get(), &doc.nth<CElementW_p>(0)));
             pclCreeDocMiseEnPageVM(CCibleFormat(doc.get(), &doc.nth<CElementW_p>(1)))
                 ->vCopieDepuis(*source, {nullptr, error});
         }},
        {"a character format copied", R"(<p><r><rPr><b/><i/><sz val="28"/></rPr><t>a</t></r>{bc}</p>)",
         [&](const Document& doc) {
             const auto source = pclCreeDocMiseEnFormeVM(doc.range(0, 1));
             pclCreeDocMiseEnFormeVM(doc.range(1, 2))->vCopieDepuis(*source, {nullptr, error});
         }},
        {"a format of several runs set", R"(<p><r><t>a</t></r><r><t>b</t></r><r><t>c</t></r></p>)",
         [&](const Document& doc) {
             pclCreeDocMiseEnFormeVM(doc.get(), {&doc.nth<CElementW_r>(0), &doc.nth<CElementW_r>(1)})
                 ->SetValeur(EProprieteCaractere::Gras, CValeurVM::Booleen(true));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc(c.body);
        const std::string original = textOf(doc);
        std::latch reading(1);
        std::thread other([&] {
            const CVerrouLectureDocument held(doc.get());
            reading.count_down();
            while (!held.bEcritureDemandeeParAutreThread()) std::this_thread::yield();
            doc->piGetTexteRiche()->RemplaceTexte(u"x", 0, 0, 0);
        });
        reading.wait();
        const size_t before = doc.history().nGetNbAnnulations();
        c.change(doc);
        other.join();
        EXPECT_EQ(doc.history().nGetNbAnnulations(), before + 2);
        doc.undo();
        EXPECT_EQ(textOf(doc), "x" + original) << "what the other thread typed went with the change";
    }
}

// A copy from another document reads it before it holds its own: a thread that holds the other document may be
// waiting to read this one, as its own copy the other way would.
TEST(Threads, ACopyFromAnotherDocumentWaitsForItWithoutHoldingItsOwn) {
    const struct {
        const char* what;
        std::function<void(const Document& from, const Document& to)> copy;
        const char* text = "b\n";
    } cases[] = {
        {"a paragraph's layout",
         [](const Document& from, const Document& to) {
             CXError error;
             const auto source = pclCreeDocMiseEnPageVM(CCibleFormat(from.get(), &from.nth<CElementW_p>()));
             pclCreeDocMiseEnPageVM(CCibleFormat(to.get(), &to.nth<CElementW_p>()))
                 ->vCopieDepuis(*source, {nullptr, error});
         }},
        {"a character format",
         [](const Document& from, const Document& to) {
             CXError error;
             const auto source = pclCreeDocMiseEnFormeVM(from.range(0, 1));
             pclCreeDocMiseEnFormeVM(to.range(0, 1))->vCopieDepuis(*source, {nullptr, error});
         }},
        {"a theme",
         [](const Document& from, const Document& to) {
             EXPECT_TRUE(bCopieTheme(to, from));
             EXPECT_EQ(to->pclGetPaquet()->piGetTheme()->nom, "Other");
         }},
        {"a document inserted",
         [](const Document& from, const Document& to) {
             CXError error;
             pclInsereA(to, 0, InsertionDeDocument(*from), error);
         },
         "ba\n"},
        {"a paragraph inserted",
         [](const Document& from, const Document& to) {
             const auto source =
                 pclCreeAttache<CDocParagrapheVM>(from.get(), STPlaceParagraphe{&from.nth<CElementW_p>()});
             CXError error;
             pclInsereA(to, 0, InsertionDeParagraphe(*source), error);
         },
         "ba\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by the work, which a fault leaves waiting for good.
        const auto themed = [](Docx& file) { file.with(ETypeElement::PartieTheme, "<a:themeElements/>"); };
        const auto from = std::make_shared<Document>(
            R"(<p><pPr><spacing before="120"/><jc val="center"/></pPr><r><rPr><b/></rPr><t>a</t></r></p>)", themed);
        from->get()->pclGetPaquet()->piGetTheme()->nom = "Other";
        const auto to = std::make_shared<Document>("<p>{b}</p>", themed);
        const auto copy = c.copy;
        const bool ended = endsInTime([from, to, copy] {
            std::latch holding(1);
            std::thread other([&] {
                const CVerrouEcritureDocument source(from->get());
                {
                    const CVerrouLectureDocument target(to->get());
                    holding.count_down();
                    // Until the copy asks to write its own document, or has had time to.
                    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
                    while (!target.bEcritureDemandeeParAutreThread() && std::chrono::steady_clock::now() < until)
                        std::this_thread::yield();
                }
                const CVerrouLectureDocument again(to->get());
            });
            holding.wait();
            copy(*from, *to);
            other.join();
        });
        // Left waiting, the copy holds its document: nothing more can read it.
        if (!ended) {
            ADD_FAILURE() << "the copy held its document while it waited for the other";
            continue;
        }
        EXPECT_EQ(textOf(*to), c.text);
    }
}

}  // namespace
}  // namespace zo::test
