// tests/planning/records/appointment_test.cpp: the bounds, the copies and the resource of an appointment record.
#include "planning/events/appointment_record.h"
#include "tests/planning/records/moments.h"

namespace zo::test {
namespace {

using Record = CEnregistrementRendezVous;

Ref<Record> record(const char* start, const char* end) {
    auto result = Cree<Record>();
    result->debut = moment(start);
    result->fin = moment(end);
    return result;
}

// Normalise writes to local moments, so the record's own debut and fin stay as they were and one
// record can be asked repeatedly. Without a calendar it gets a null pointer.
std::string bounds(const Record& item, const ICalendrierTravail* calendar = nullptr) {
    STDateHeurePlanning start, end;
    item.Normalise(start, end, calendar);
    return digits(start) + " - " + digits(end);
}

/// Work on resource n takes n days more.
struct SlowCalendar : ICalendrierTravail {
    void CalculeFin(const STDateHeurePlanning& start, int64_t duration, EUniteDuree, int32_t resource,
                    STDateHeurePlanning& end) const override {
        // The unit is ignored: 90 minutes from the 4th at 23:00 for resource 2 end on the 7th at
        // 00:30. The cast makes the product of resource and day 64 bits wide.
        end = start;
        end.bAjouteMillisecondes(duration + int64_t{resource} * kMsParJour);
    }
    void CalculeDuree(const STDateHeurePlanning&, const STDateHeurePlanning&, EUniteDuree, int32_t,
                      int64_t&) const override {}
    void ProchainDebutTravail(int32_t, STDateHeurePlanning&) const override {}
};

TEST(AppointmentRecord, NormalisesItsBounds) {
    // An end before the start is raised to the start, which gives an empty span and not a negative
    // one.
    EXPECT_EQ(bounds(*record("20240304 10", "20240303 09")), "20240304 1000 - 20240304 1000");

    const auto item = record("20240304 23", "20240306 09");
    item->journeeEntiere = true;
    EXPECT_EQ(bounds(*item), "20240304 0000 - 20240306 235959");
    // Both flags are now set, and the milestone wins: the raw start comes back as both bounds,
    // without the widening to whole days.
    item->jalon = true;
    EXPECT_EQ(bounds(*item), "20240304 2300 - 20240304 2300");

    const SlowCalendar calendar;
    item->journeeEntiere = item->jalon = false;
    // A length takes precedence over fin, which still says the 6th at 09:00.
    item->duree = 90 * kMsParMinute;
    item->SetNumeroTexte(2);
    item->uniteDuree = EUniteDuree::TempsEcoule;
    EXPECT_EQ(bounds(*item, &calendar), "20240304 2300 - 20240305 0030");
    // Working hours go through the calendar, which adds two days for resource 2; elapsed time,
    // just above, did not consult it.
    item->uniteDuree = EUniteDuree::HeuresOuvrees;
    EXPECT_EQ(bounds(*item, &calendar), "20240304 2300 - 20240307 0030");
    // A piece ends 90 minutes after its start even with the calendar passed, so the two extra days
    // do not apply to it.
    EXPECT_EQ(bounds(*item->pclCreeMorceau(item->debut, item->fin), &calendar), "20240304 2300 - 20240305 0030");
    // The earliest end pushes the computed end of the 5th at 00:30 on to the 6th at 00:00. The
    // clone below does not take it over and falls back to the 5th.
    item->finAuPlusTot = moment("20240306");
    EXPECT_EQ(bounds(*item), "20240304 2300 - 20240306 0000");
    EXPECT_EQ(bounds(*item->pclClone()), "20240304 2300 - 20240305 0030");

    // A reset record is a new one, but for its serial number: the last scheduling's earliest end goes too.
    item->Reinitialise();
    item->debut = moment("20240304 23");
    item->duree = 90 * kMsParMinute;
    item->uniteDuree = EUniteDuree::TempsEcoule;
    EXPECT_EQ(bounds(*item), "20240304 2300 - 20240305 0030");
}

// A length that would take the end past the calendar ends it on the last day: at the time of day that it would have
// had, or at the last second when that is not after the start. It is not made one of no length.
TEST(AppointmentRecord, ALengthPastTheCalendarEndsOnItsLastDay) {
    // Three days from the 30th at 10:00 would reach 2 January, so the end keeps 10:00 on the 31st.
    // One day from the 31st at 10:00 would give that same moment, not after the start, hence
    // 23:59:59. The last case fits and is left alone.
    const struct {
        const char* start;
        int64_t length;
        const char* bounds;
    } cases[] = {
        {"99991230 10", 3 * kMsParJour, "99991230 1000 - 99991231 1000"},
        {"99991231 10", kMsParJour, "99991231 1000 - 99991231 235959"},
        {"99991231 10", 30 * kMsParMinute, "99991231 1000 - 99991231 1030"},
    };
    for (const auto& c : cases) {
        const auto item = record(c.start, c.start);
        item->uniteDuree = EUniteDuree::TempsEcoule;
        item->duree = c.length;
        EXPECT_EQ(bounds(*item), c.bounds) << c.start << " + " << c.length;
    }
}

TEST(AppointmentRecord, APatternMovesItButNotItsOccurrences) {
    const auto item = record("20240305 10", "20240305 1130");
    CRegleRepetition& rule = item->Regle();
    rule.active = true;
    rule.genre = EGenreRepetition::Motif;
    rule.joursSemaine = u"friday";
    // The pattern is compiled once its kind and weekday are set. 5 March 2024 is a Tuesday, so the
    // record moves to Friday the 8th and keeps its hour and a half.
    rule.bCompileMotif(nullptr);
    EXPECT_EQ(bounds(*item), "20240308 1000 - 20240308 1130");
    EXPECT_EQ(bounds(*item->pclCreeCopieOccurrence(item->debut, item->fin)), "20240305 1000 - 20240305 1130");
    // With fin before debut, the moved record has no length: it starts and ends on the Friday at
    // 10:00.
    item->fin = moment("20240301");
    EXPECT_EQ(bounds(*item), "20240308 1000 - 20240308 1000");
}

TEST(AppointmentRecord, OverlapsByRawOrNormalisedBounds) {
    const auto item = record("20240304 10", "20240304 12");
    item->journeeEntiere = true;
    // The raw bounds are 10:00 to 12:00, the normalised ones the whole 4th. Touching counts as
    // overlap, as the first two rows show. Flags 36 are 4 and 32 together: the raw start still
    // excludes a period ending at 09:00, but one beginning at 13:00 overlaps.
    const struct {
        const char *start, *end;
        bool normalised, raw, rawStart;
    } cases[] = {
        {"20240304 12", "20240305", true, true, true},  {"20240301", "20240304 10", true, true, true},
        {"20240304 13", "20240305", true, false, true}, {"20240301", "20240304 09", true, false, false},
        {"20240305", "20240306", false, false, false},
    };
    for (const auto& c : cases) {
        const auto overlaps = [&](uint32_t flags) {
            return item->bChevauchePeriode(moment(c.start), moment(c.end), flags);
        };
        EXPECT_EQ(std::tuple(overlaps(0), overlaps(4), overlaps(36)), std::tuple(c.normalised, c.raw, c.rawStart))
            << c.start << " to " << c.end;
    }
    // An empty start is not read as an open one: the answer is no, although the period's end lies
    // after the record.
    EXPECT_FALSE(item->bChevauchePeriode({}, moment("20250101"), 0));
}

TEST(AppointmentRecord, ItsLengthCarriesAndBorrowsNanoseconds) {
    const auto item = record("20240304", "20240304");
    // The length is 1,400 microseconds: 2 ms less 0 ms, with 300 less 900 microseconds borrowing
    // one millisecond. Added to 100 it gives 1,500 without a carry; added to 800 it gives 2,200,
    // where 800 and 400 carry.
    item->debut.SetHeureMicrosecondes(900);
    item->fin.SetHeureMicrosecondes(2'300);
    for (const int64_t microseconds : {100, 800}) {
        STDateHeurePlanning value = item->debut, expected = item->debut;
        value.SetHeureMicrosecondes(microseconds);
        expected.SetHeureMicrosecondes(microseconds + 1'400);
        item->AjouteDuree(value);
        EXPECT_EQ(value, expected);
    }
}

TEST(AppointmentRecord, ATimeInMillisecondsDropsTheNanosecondsAndStaysInTheDay) {
    const STDateHeurePlanning day = record("20240304", "20240304")->debut;
    // A negative time is clamped to midnight, and a full day of 86,400,000 ms to the day's last
    // millisecond, so the date does not change.
    const struct {
        int32_t ms;
        uint32_t kept;
    } cases[] = {{37'230'250, 37'230'250}, {-5, 0}, {86'400'000, 86'399'999}, {0, 0}};
    for (const auto& c : cases) {
        STDateHeurePlanning value = day;
        // This leaves 500,000 nanoseconds beyond the whole millisecond, so that the next call has
        // something to drop.
        value.SetHeureMicrosecondes(1'500);
        value.SetHeureMillisecondes(c.ms);
        EXPECT_EQ(value, day.AvecHeureDe(STDateHeurePlanning(STDateHeure::DepuisMots(0, c.kept), 0))) << c.ms;
        EXPECT_EQ(value.nanosecondes, 0u);
    }
}

TEST(AppointmentRecord, AnOccurrenceKeepsItsSourceAlive) {
    auto source = record("20240304 10", "20240304 12");
    source->titre = u"Lunch";
    source->Regle().active = true;
    // Looking from the source's end on the 4th at 12:00, the active rule gives the 5th at the same
    // hours. The occurrence shares the serial number but has a rule object of its own.
    const auto occurrence = source->pclCreeOccurrence(nullptr, source->fin, moment("20250101"), 1);
    EXPECT_EQ(bounds(*occurrence), "20240305 1000 - 20240305 1200");
    EXPECT_EQ(occurrence->nGetNumeroSerie(), source->nGetNumeroSerie());
    EXPECT_NE(occurrence->pclGetRegle(), source->pclGetRegle());
    EXPECT_TRUE(source->bEstPartage());
    // The occurrence now holds the reference that keeps the source alive, and its title must still
    // be readable through it.
    source = nullptr;
    EXPECT_EQ(occurrence->pclGetSource()->titre, u"Lunch");

    // Cloning an occurrence gives an independent record with a new serial number.
    const auto clone = occurrence->pclClone();
    EXPECT_FALSE(clone->bEstOccurrence());
    EXPECT_NE(clone->nGetNumeroSerie(), occurrence->nGetNumeroSerie());
}

TEST(AppointmentRecord, KnowsItsResourceByNameOrByNumber) {
    Record item;
    EXPECT_EQ(item.nGetNumeroTexte(), 0);
    // Leading digits make the number and the rest is ignored; without a digit in front the answer
    // is -1, while an empty resource gave 0. The slash and the colon are the characters just
    // before 0 and just after 9, and a leading space is not skipped.
    const struct {
        const char16_t* text;
        int32_t number;
    } numbers[] = {{u"12b", 12}, {u"9", 9}, {u"0", 0}, {u"/1", -1}, {u":1", -1}, {u" 1", -1}};
    for (const auto& n : numbers) {
        item.ressource = n.text;
        EXPECT_EQ(item.nGetNumeroTexte(), n.number) << sVersUTF8(n.text);
    }
    // The name is what stands between the two escape-K marks, outside the tags. In it, backslash-n
    // is a line break, a doubled backslash a single one, and backslash-zero ends the name.
    item.ressource = u"<b>\x1BKRoom\\n\\\\1\\0 ignored\x1BK</b>";
    EXPECT_EQ(item.nGetNumeroTexte(), -1);
    EXPECT_TRUE(item.bEstDeRessource(u"ROOM\n\\1"));
    EXPECT_TRUE(item.bEstDeRessource(u"\x1BKroom\\n\\1\x1BK"));
    // Without the closing mark the text is not taken as a marked name, so it does not match.
    EXPECT_FALSE(item.bEstDeRessource(u"\x1BKRoom\n\\1"));
    item.ressource = u"\x1BK\u00C9lise\x1BK";
    EXPECT_TRUE(item.bEstDeRessource(u"\u00E9LISE"));
    EXPECT_FALSE(item.bEstDeRessource(u"Elise")) << "accents tell two resources apart";
    item.ressource = u"K\u0131rk";
    EXPECT_TRUE(item.bEstDeRessource(u"k\u0131rk"));
    EXPECT_FALSE(item.bEstDeRessource(u"KIRK")) << "a dotless i is no i, though its capital is";
}

TEST(IndexedKey, TellsItsWitnessOfEveryRealChange) {
    const auto first = Cree<CTemoinIndex>(), second = Cree<CTemoinIndex>();
    Record item;
    item.uid = u"a";
    item.uid.Surveille(first);
    // Assigning an equal value is no change, and the clone's key does not report to the original's
    // witness, so the flag stays down.
    item.uid = u"a";
    item.pclClone()->uid = u"b";
    EXPECT_FALSE(first->perime);
    // Copying an empty record over this one changes the key from "a" to nothing. The exchange also
    // lowers the flag, so the last check can see it raised anew.
    item.Copie({});
    EXPECT_TRUE(std::exchange(first->perime, false));
    item.uid.Surveille(second);
    EXPECT_TRUE(first->perime) << "it will hear no more";
}

}  // namespace
}  // namespace zo::test
