// tests/memory/calendar_import_test.cpp: an import of iCalendar text that memory lets finish gives each event whole,
// and one that it stops ends in the shortage, never with a person or a text quietly left out.
#include <gtest/gtest.h>

#include "planning/ical/reader.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

TEST(CalendarImport, AnImportThatFinishesLosesNoPerson) {
    constexpr std::string_view kText =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Review\r\nATTENDEE;CN=Ann:mailto:ann@a.org\r\n"
        "ATTENDEE:mailto:bob@a.org\r\nATTENDEE;CN=\"Kay, Eve\":mailto:eve@a.org\r\nEND:VEVENT\r\nEND:VCALENDAR";
    constexpr std::string_view kPeople = "Ann\tann@a.org\r\nbob@a.org\r\nKay, Eve\teve@a.org";
    std::vector<Ref<CRendezVous>> events;
    bool finished = false;
    const size_t shortages = test::failEachAllocationInTurn(
        [&] {
            events.clear();
            finished = false;
        },
        [&] {
            bImporteICalendar(kText, events);
            finished = true;
        },
        [&](size_t allowed) {
            if (!finished) return;
            ASSERT_EQ(events.size(), 1u) << allowed;
            EXPECT_EQ(sVersUTF8(events[0]->pszGetParticipants()), kPeople) << allowed;
            EXPECT_EQ(sVersUTF8(events[0]->pszGetTitre()), "Review") << allowed;
        });
    EXPECT_GT(shortages, 0u);
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace zo
