// tests/engine/concurrency_test.cpp: a writer, two readers, the layout and the spelling checker on one document.
//
// It is short, unless ZO_STRESS_SECONDS asks it to go on; the ThreadSanitizer build runs it for a minute as the test
// engine_for_a_minute.
#include <chrono>
#include <latch>
#include <random>
#include <thread>

#include "document/spelling/spell_checker.h"
#include "tests/engine/editor.h"

namespace zo::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kParagraphs = 30;
constexpr std::string_view kLine = "some wrods that wrap over a line";
constexpr int kRoundsAtLeast = 15;

Clock::time_point deadline() {
    const char* seconds = std::getenv("ZO_STRESS_SECONDS");
    return Clock::now() + std::chrono::seconds(seconds ? std::atoi(seconds) : 0);
}

/// Types at the start of a paragraph and takes it all back, so that the document keeps its size however long this runs.
void editAndUndo(const Editor& editor, uint32_t paragraph, const std::string& original) {
    editor.document.selection().Place(paragraph * (kLine.size() + 1));
    for (const char16_t c : std::u16string_view(u"a tpyo ")) editor.control->type({&c, 1});
    editor.control->press(host::Key::Enter);
    editor.control->press(host::Key::Backspace);
    editor.control->press(host::Key::Down);
    for (int step = 0; step < 10 && textOf(editor.document) != original; ++step) editor.document.undo();
}

TEST(Threads, AWriterTwoReadersLayoutAndSpellingShareADocument) {
    const Editor editor(repeated("<p>{" + std::string(kLine) + "}</p>", kParagraphs), "<p>{a footr}</p>");
    const auto checker = Cree<CCorrecteurDocument>(editor.document);
    const std::string text = textOf(editor.document), layout = editor.layout();
    {
        std::latch started(2);
        // A reader rests between its turns, as a view does; the writer would otherwise spend its time waiting.
        const auto reader = [&](auto read) {
            return std::jthread([&started, read](const std::stop_token& stop) {
                started.count_down();
                for (uint32_t turn = 0; !stop.stop_requested(); ++turn) {
                    read(turn);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        };
        const std::jthread view = reader([&](uint32_t turn) {
            editor.control->draw(turn % 10, *Cree<RecordingPainter>(), true);
            editor.engine().vCreeTravailTestPosition(turn % 10, {50, 50}, 0);
        });
        const std::jthread search = reader([&](uint32_t) {
            EXPECT_EQ(editor.document->nRecherche(u"wrods", 0, 0).size(), kParagraphs);
            EXPECT_THAT(sVersUTF8(editor.document->sGetTexteBrut()), testing::HasSubstr(kLine));
            EXPECT_FALSE(editor.document->sGetTexteHTML().Vue().empty());
        });
        started.wait();

        std::minstd_rand random;
        const Clock::time_point end = deadline();
        for (int round = 0; round < kRoundsAtLeast || Clock::now() < end; ++round) {
            editAndUndo(editor, random() % kParagraphs, text);
            ASSERT_EQ(textOf(editor.document), text) << "round " << round;
        }
    }
    checker->AttendFin();
    size_t waves = 0;
    for (uint32_t page = 0; page < editor.control->pageCount(); ++page)
        waves += editor.overlays(page, EStyleSurimpression::Contour).size();
    EXPECT_EQ(waves, kParagraphs);
    EXPECT_EQ(editor.layout(), layout);
}

}  // namespace
}  // namespace zo::test
