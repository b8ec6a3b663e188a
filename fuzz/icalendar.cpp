// fuzz/icalendar.cpp: the iCalendar reader, the rules that it makes, and the writer on what it has read; then, as a
// planning control imports the events, their occurrences in a month.
#include "fuzz/support/target.h"
#include "planning/ical/reader.h"
#include "planning/ical/writer.h"
#include "planning/model/planning_model.h"
#include "runtime/text/encoding.h"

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
        // A lone CR comes back as CR LF.
        if (event.titre.nChercheDans(u"\r") < 0) require(event.titre == again[i]->pszGetTitre(), "a title survives");
    }
    listOccurrences(events);
}

}  // namespace zo::fuzz
