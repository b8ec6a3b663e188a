// tests/engine/caret_format_test.cpp: the format chosen on a caret while the worker rewrites a page number before it.
#include <chrono>

#include "document/editing/rich_text.h"
#include "document/objects/formats/character_format_object.h"
#include "tests/engine/editor.h"
#include "tests/support/bounded_wait.h"

namespace zo::test {
namespace {

/// After "x", which a page number of two digits moves on by one.
constexpr uint32_t kBefore = 3, kAfter = 4;

/// The page reference's result, "2", stands in two texts, which the worker removes from the first to the last when it
/// writes "10" in their place.
Editor pageReferenceBeforeACaret() {
    return Editor(
        "<p><r><fldChar w:fldCharType='begin'/></r><r><instrText>PAGEREF b</instrText></r>"
        "<r><fldChar w:fldCharType='separate'/></r>{2}<r><t/></r><r><fldChar w:fldCharType='end'/></r>{x}</p>" +
        numberedParagraphs(8) + "<p><bookmarkStart w:id='1' w:name='b'/>{here}<bookmarkEnd w:id='1'/></p>");
}

/// Nine breaks before the bookmark take it to page 10. Their undo takes the new number back with them.
void moveTheBookmark(const Editor& editor) {
    editor.text().RemplaceTexte(u"\f\f\f\f\f\f\f\f\f", 30, 0, 0);
}

/// The worker moves the format with the caret, and neither reads nor drops it, while the host reads it.
TEST(Threads, TheWorkerMovesAFormatChosenOnACaretAndLeavesItToTheHost) {
    const Editor editor = pageReferenceBeforeACaret();
    ASSERT_TRUE(editor.drawnText(0).starts_with(u"2xline0"));
    CTexteRiche& text = TexteRicheDe(*editor.document);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        editor.engine().SetSuspendu(true);
        moveTheBookmark(editor);
        editor.document.selection().Place(kBefore);
        text.pclGetFormatCaractere(kBefore, CMiseEnFormeCaractere()).SetGras(true);
        editor.engine().SetSuspendu(false);
        // Read, and do nothing that would wait for the worker or hear from it, so that a touch of the worker's on the
        // format would meet these reads unordered; until the worker has moved it from where it was chosen.
        const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
        for (const CMiseEnFormeCaractere* chosen; (chosen = text.pclGetFormatEnAttente(kBefore));) {
            EXPECT_TRUE(chosen->bGetGras());
            if (std::chrono::steady_clock::now() > giveUp) break;
        }
        EXPECT_TRUE(editor.drawnText(0).starts_with(u"10x"));
        const CMiseEnFormeCaractere* chosen = text.pclGetFormatEnAttente(kAfter);
        EXPECT_TRUE(chosen && chosen->bGetGras());
        editor.document.undo();
        ASSERT_TRUE(editor.drawnText(0).starts_with(u"2x"));
    }
}

/// Through the language, the format reads as it was chosen at every moment: the caret and its format, which the worker
/// moves one after the other, are never seen apart, and a new choice adds to the former one.
TEST(Threads, TheLanguageSeesAFormatChosenOnACaretWhereTheWorkerMovesIt) {
    const Editor editor = pageReferenceBeforeACaret();
    ASSERT_TRUE(editor.drawnText(0).starts_with(u"2xline0"));
    const auto read = [](const CDocMiseEnFormeVM& format, EProprieteCaractere property) {
        return format.GetValeur(property).nEnEntier();
    };
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        editor.engine().SetSuspendu(true);
        moveTheBookmark(editor);
        const auto caret = pclCreeDocMiseEnFormeVM(editor.document.range(kBefore, 0));
        caret->SetValeur(EProprieteCaractere::Italique, CValeurVM::Entier(1));
        editor.engine().SetSuspendu(false);
        int otherwise = 0;
        for (int turn = 0; turn < 200; ++turn) {
            caret->SetValeur(EProprieteCaractere::Gras, CValeurVM::Entier(1));
            if (read(*caret, EProprieteCaractere::Gras) != 1 || read(*caret, EProprieteCaractere::Italique) != 1)
                ++otherwise;
        }
        EXPECT_EQ(otherwise, 0);
        EXPECT_TRUE(editor.drawnText(0).starts_with(u"10x"));
        EXPECT_EQ(read(*caret, EProprieteCaractere::Gras), 1);
        EXPECT_EQ(read(*caret, EProprieteCaractere::Italique), 1);
        editor.document.undo();
        ASSERT_TRUE(editor.drawnText(0).starts_with(u"2x"));
    }
}

}  // namespace
}  // namespace zo::test
