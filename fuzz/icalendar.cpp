// fuzz/icalendar.cpp: the iCalendar reader, the rules that it makes, and the writer on what it has read; then, as a
// planning control imports the events, their occurrences in a month.
#include <algorithm>

#include "fuzz/support/target.h"
#include "planning/ical/reader.h"
#include "planning/ical/writer.h"
#include "planning/model/planning_model.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo::fuzz {
namespace {

constexpr STDateHeurePlanning kMonthStart = STDateHeure::De(2024, 3, 1), kMonthEnd = STDateHeure::De(2024, 3, 31, 23);

/// The occurrences that the export of a period finds; they are written as the events are.
void listOccurrences(const std::vector<Ref<CRendezVous>>& events) {
    CModelePlanning planning;
    for (const Ref<CRendezVous>& event : events) planning.nAjouteRendezVousObjet(*event, std::nullopt, 0, nullptr);
    CTableauRendezVous found;
    planning.RechercheRendezVousPeriode({}, kMonthStart, kMonthEnd, found, kRechercheDeveloppeRepetitions);
}

std::vector<Ref<CRendezVous>> import(std::string_view text) {
    std::vector<Ref<CRendezVous>> events;
    bImporteICalendar(text, events);
    return events;
}

/// A text as a calendar can hold it: any line break as LF, as a break is written in one form whichever was read, and
/// no control character but a tab, as a calendar's text has no room for one.
std::u16string asWritten(std::u16string_view text) {
    std::u16string kept = sRemplaceTout(sRemplaceTout(text, u"\r\n", u"\n"), u"\r", u"\n");
    std::erase_if(kept, [](char16_t c) { return (c < u' ' && c != u'\t' && c != u'\n') || c == 0x7F; });
    return kept;
}

/// The categories of an appointment's text, which keeps the backslashes before a comma as they were read: an odd
/// run keeps the comma within its category, and each pair stands for one backslash.
std::vector<std::u16string> categoriesOf(std::u16string_view text) {
    std::vector<std::u16string> categories{u""};
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = std::min(text.find_first_not_of(u'\\', i), text.size());
        if (end > i && end < text.size() && text[end] == u',') {
            categories.back().append((end - i) / 2, u'\\');
            if ((end - i) % 2 == 1)
                categories.back() += u',';
            else
                categories.emplace_back();
            i = end;
        } else if (text[i] == u',') {
            categories.emplace_back();
        } else {
            categories.back() += text[i];
        }
    }
    for (std::u16string& category : categories) category = asWritten(category);
    // Nothing to hold writes no line.
    if (categories.size() == 1 && categories[0].empty()) categories.clear();
    return categories;
}

/// The people of an attendees or organizer text, one a line, each its name and address (after a tab, when named).
/// An empty name names nobody, and an entry that holds nothing is no one.
std::vector<std::u16string> peopleOf(std::u16string_view people) {
    std::vector<std::u16string> found;
    for (const std::u16string_view entry : DecoupeChamps(people, u"\r\n")) {
        std::u16string person = asWritten(entry);
        if (person.starts_with(u'\t')) person.erase(0, 1);
        if (!person.empty()) found.push_back(std::move(person));
    }
    return found;
}

/// What the writer wrote of an event is read back: the title, the categories, and each person with the name, the
/// address and the role (attendee or organizer) that were read.
void requireSameTexts(const CRendezVous& read, const CRendezVous& again) {
    require(asWritten(read.pszGetTitre()) == asWritten(again.pszGetTitre()), "a title survives");
    require(categoriesOf(read.pszGetCategories()) == categoriesOf(again.pszGetCategories()), "the categories survive");
    require(peopleOf(read.pszGetParticipants()) == peopleOf(again.pszGetParticipants()), "the attendees survive");
    require(peopleOf(read.pszGetOrganisateur()) == peopleOf(again.pszGetOrganisateur()), "the organizer survives");
}

Bytes calendar(std::string_view version, std::string_view lines) {
    return bytesOf(EnOctets(sConcatene({"BEGIN:VCALENDAR\r\nVERSION:", version, "\r\nBEGIN:VEVENT\r\n", lines,
                                        "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"})));
}

}  // namespace

std::vector<Bytes> seeds() {
    return {
        calendar("2.0", "DTSTART:20240305\nDTEND:20240306\nSUMMARY:a\\, b\\n\\\\\n  é😀\nRRULE:FREQ=WEEKLY;BYDAY=MO,FR"),
        calendar("2.0", "DTSTART;TZID=X:20240109T100000Z\nRRULE:FREQ=MONTHLY;INTERVAL=3;BYDAY=2TU;UNTIL=20250101"),
        calendar("2.0", "DTSTART:20240229T100000\nRRULE:FREQ=YEARLY;COUNT=3;BYHOUR=9-17/2;BYMINUTE=0,30;BYMONTH=mai"),
        calendar("2.0", "ATTENDEE;CN=\"a;^'b\";X=1,2:mailto:a@b\nBEGIN:VALARM\nUID:x\nEND:VALARM\nPRIORITY:-1"),
        calendar("1.0", "ORGANIZER; CN = \"a\" :b\nDESCRIPTION:\\\"\\;\nLOCATION:l\nCATEGORIES:a,b\nCOMMENT:c"),
        calendar("2.0",
                 "ATTENDEE;CN=Ann^nLee:mailto:a@b\nATTENDEE:urn:uuid:1\nATTENDEE;CN=\"C\\1,\":tel:+1\n"
                 "ORGANIZER;CN=B:MAILTO:b\nCATEGORIES:x\\\\,y\\,z,C:\\new\\"),
        calendar("2.0", "DURATION:+P1W2DT3H4M5S\nDTSTART;VALUE=DATE:20240305\nDTSTAMP:20240101T000000Z"),
    };
}

void run(Input input) {
    const auto events = import(EnTexte(input));
    const auto again = import(EcritCalendrierICS(events));
    require(again.size() == events.size(), "events keep their number");
    for (size_t i = 0; i < events.size(); ++i) {
        const CEnregistrementRendezVous& event = events[i]->Enregistrement();
        event.pGetDebutNormalise();
        if (event.debut.bDateValide()) require(again[i]->GetDebut() == event.debut.DateHeure(), "a start survives");
        // Whole days end at the end of their last day, whatever time was read, but on the same day.
        if (event.fin.bDateValide())
            require(again[i]->GetFin().nMotDate() == event.fin.nMotDate(), "an end's day survives");
        requireSameTexts(*events[i], *again[i]);
    }
    // A date that is no date gives no line, and only the form of a date says that the event lasts whole days: one
    // without a start or an end that is a date has nothing to say it with.
    const bool wholeDaysAreDated = std::ranges::all_of(events, [](const Ref<CRendezVous>& event) {
        const CEnregistrementRendezVous& record = event->Enregistrement();
        return !event->bGetJourneeEntiere() || record.debut.bDateValide() || record.fin.bDateValide();
    });
    if (wholeDaysAreDated) {
        require(EcritCalendrierICS(again).Vue() == EcritCalendrierICS(events).Vue(),
                "a calendar written again is the same");
    }
    listOccurrences(events);
}

}  // namespace zo::fuzz
