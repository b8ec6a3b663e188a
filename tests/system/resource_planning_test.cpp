// tests/system/resource_planning_test.cpp: the functions of the resource planning and timeline controls.
#include "host/services/allocator/allocator.h"
#include "planning/resources/resource_record.h"
#include "tests/system/scheduler.h"

namespace zo::host {
namespace {

using namespace ids;
using testing::ElementsAre;
using testing::IsEmpty;

using ResourcePlanning = ControlTest<ResourceControl>;
using Timeline = ControlTest<TimelineControl>;

TEST_F(ResourcePlanning, AddsAndDeletesResources) {
    const auto image = Cree<CImage>();
    EXPECT_EQ(call(planning::kAddResource, {"Ann"}).integer(), 1);
    EXPECT_EQ(call(planning::kAddResource, {"Bob", CValeurVM::Objet(image.get(), ETypeVM::Image)}).integer(), 2);
    // The language counts resources from 1 and the model counts rows from 0, so Bob, answered as
    // 2, is row 1 here.
    EXPECT_EQ(control.resources().pclGetRessource(1)->image, image);

    // Names are compared without regard to case, so "ANN" is a duplicate of "Ann". The refusal
    // still carries a result, -1.
    const Value again = call(planning::kAddResource, {"ANN"});
    EXPECT_EQ(again.errorCode(), 700011u);
    EXPECT_EQ(again.despiteError().integer(), -1);

    EXPECT_EQ(call(timeline::kAddTrack, {"Cid"}).errorCode(), 700009u) << "a timeline's own";
    EXPECT_TRUE(call(planning::kDeleteResource, {"ann"}).boolean());
    // Ann was deleted just above, so the second deletion finds no such name.
    EXPECT_EQ(call(planning::kDeleteResource, {"ann"}).errorCode(), 700012u);
    EXPECT_THAT(control.rows(), ElementsAre(u"Bob"));
    // The timeline's deletion is this very function under another id.
    EXPECT_EQ(call(timeline::kDeleteTrack, {"ann"}).errorCode(), 700012u);
    EXPECT_TRUE(call(timeline::kDeleteTrack, {"BOB"}).boolean());
    EXPECT_THAT(control.rows(), IsEmpty());
}

/// Moves each new row to the top, as a control that keeps its rows in order might, or takes it out.
struct Reorder final : CObjetRefCompte<IEcouteurRessourcesPlanning> {
    // Not owned. It must be set before the listener is attached, because the callback uses it
    // without a check.
    IRessourcesPlanning* resources = nullptr;
    // Chooses between the two reactions: true removes the new row, false moves it to the top.
    bool out = false;

    void RessourceAjoutee(CEnregistrementRessource&, int32_t row) override {
        // This runs while the add is still in progress, so the row that the adding function first
        // had may be wrong by the time it answers.
        out ? resources->SupprimeRessource(row) : resources->DeplaceRessource(row, 0);
    }
};

TEST_F(ResourcePlanning, AnAddedResourceIsNumberedWhereTheControlPutsIt) {
    // Added before the listener is attached, so Ann is not moved by it and is simply pushed down
    // when Bob goes to the top.
    call(planning::kAddResource, {"Ann"}).check();
    const auto listener = Cree<Reorder>();
    listener->resources = &control.resources();
    control.resources().AjouteEcouteurRessources(*listener);
    const auto image = Cree<CImage>();
    // Bob is appended as the second row and the listener moves him to the top, so the answer is 1
    // and not 2.
    EXPECT_EQ(call(planning::kAddResource, {"Bob", CValeurVM::Objet(image.get(), ETypeVM::Image)}).integer(), 1);
    listener->out = true;
    // The listener removes Cy at once. No row is left to number, hence -1.
    EXPECT_EQ(call(planning::kAddResource, {"Cy"}).integer(), -1);
    // The listener is a local reference and the control outlives it, so it is detached before the
    // test ends.
    control.resources().RetireEcouteurRessources(*listener);
    EXPECT_THAT(control.rows(), ElementsAre(u"Bob", u"Ann"));
    // The picture has to follow Bob to row 0. Set by the row he was first given, it would have
    // landed on Ann.
    EXPECT_EQ(control.resources().pclGetRessource(0)->image, image);
}

TEST_F(ResourcePlanning, ListsByResource) {
    call(planning::kAdd, {"Ann", "A", march(4, 9)}).check();
    call(planning::kAdd, {"Bob", "B", march(4, 9), march(6, 9)}).check();
    call(planning::kAdd, {"Ann", "C", march(6, 9)}).check();
    // Text that is no date at all has an error of its own, unlike the impossible dates below,
    // which give 700001.
    EXPECT_EQ(call(planning::kAdd, {"Ann", "D", "no date"}).errorCode(), 700034u);
    // A date that no calendar has, as start or end, adds nothing, and is refused in the words of the members of an
    // event; a start is refused so before an end an hour later is sought, which a year 0 has not either.
    const Value event = library().create(ETypeModele::RendezVous);
    // The cases are 30 February, an end whose time is a whole day of milliseconds and so one past
    // the last, the year 10000, and the year 0. Three arguments put the bad date at the start,
    // four at the end.
    for (const Value::List& outside : {Value::List{"Ann", "D", withoutACalendar(2024, 2, 30)},
                                       {"Ann", "D", march(4, 9), withoutACalendar(2024, 3, 4, kMsParJour)},
                                       {"Ann", "D", withoutACalendar(10000, 1, 1)},
                                       {"Ann", "D", CValeurVM::Texte(u"00000101", ETypeVM::Date)}}) {
        const Value refused = call(planning::kAdd, outside);
        // Sets the same bad value on the matching member of an event, to get the message that the
        // function must repeat word for word.
        const Value byMember = event.set(outside.size() == 3 ? appointment::kStart : appointment::kEnd, outside.back());
        // Stops the test if the member accepted the value, since its error is dereferenced just
        // below.
        ASSERT_EQ(byMember.errorCode(), 700001u) << outside.size();
        EXPECT_EQ(refused.errorCode(), 700001u) << outside.size();
        EXPECT_STREQ(refused.error()->what(), byMember.error()->what());
        EXPECT_EQ(refused.despiteError().integer(), -1);
    }

    // Without an end an event lasts an hour. The start is itself a valid date, but 23:30 on 31
    // December 9999 plus an hour falls in the year 10000.
    const Value last = call(planning::kAdd, {"Ann", "D", CValeurVM::DateHeure(STDateHeure::De(9999, 12, 31, 23, 30))});
    EXPECT_EQ(last.errorCode(), 700001u) << "an hour later leaves the calendar";
    EXPECT_EQ(last.despiteError().integer(), -1);

    // Runs the titles of the listed events together, so that a single comparison checks which were
    // found and in what order.
    const auto titles = [&](const Value::List& filter) {
        return joined(call(planning::kList, filter), appointment::kTitle);
    };
    // No "D" appears, so none of the refused calls left an event behind.
    EXPECT_EQ(titles({}), "ABC");
    EXPECT_EQ(titles({"Ann"}), "AC");
    // A first date without a last one leaves the range open: A, on the 4th, is out and C, on the
    // 6th, is in.
    EXPECT_EQ(titles({"Ann", march(5)}), "C");
    // An empty name means any resource. B runs from the 4th to the 6th and is listed because it
    // overlaps the range, though it ends after it.
    EXPECT_EQ(titles({"", march(4), march(5)}), "AB");
    EXPECT_EQ(call(planning::kList, {"Ann", "no date"}).errorCode(), 700034u);

    call(planning::kClear).check();
    EXPECT_EQ(titles({}), "");
    // Clearing takes the resources away with the events. They had come with the events, as this
    // test never added them itself.
    EXPECT_THAT(control.rows(), IsEmpty());
}

TEST_F(ResourcePlanning, ChangesItsScaleAroundTheSelectedDate) {
    // `read` is the code that the control reports afterwards, which need not be the one set: 151
    // reads back as 104. `days` is the number of days shown, with a default when no count is
    // given, such as 7 for 101.
    const struct {
        Value::List arguments;
        int32_t read, days;
    } cases[] = {{{100}, 100, 1}, {{101, 5}, 101, 5}, {{101}, 101, 7}, {{104, 12}, 104, 12},
                 {{103}, 103, 1}, {{151}, 104, 1},    {{102}, 102, 29}};
    // Scale 102 takes its length from the month of this date: 29 days, as 2024 is a leap year.
    control.selectDate(STDateHeure::De(2024, 2, 14, 10));
    for (const auto& c : cases) {
        call(planning::kSetScale, c.arguments).check();
        EXPECT_EQ(std::pair(call(planning::kScale).integer(), control.resources().nGetNbJoursEchelle()),
                  std::pair(c.read, c.days));
    }
    // The refusal names the value that the code does not take, or else the code.
    for (const auto& [refused, named] : {std::pair{Value::List{100, 3}, "3"}, {{101, 6}, "6"}, {{105}, "105"}}) {
        // The scale must stay as the last accepted row, 102, left it; the date read after the loop
        // depends on that.
        const Value error = call(planning::kSetScale, refused);
        EXPECT_EQ(error.errorCode(), 700001u) << named;
        // The trailing space makes the match end with the number, so "value 3 " is not found in a
        // message about 30.
        EXPECT_THAT(error.error()->what(), testing::HasSubstr(std::string("value ") + named + " "));
    }
    // Scale 102 shows the month of the selected date, so the first date shown is 1 February.
    // Argument 4 asks for the selected date itself, with its time of 10:00.
    EXPECT_EQ(call(planning::kDate).utf8(), "20240201");
    EXPECT_EQ(call(planning::kDate, {4}).utf8(), "20240214100000000");

    // With nothing selected, the scale has to settle on another date to keep in view.
    control.selectDate(std::nullopt);
    call(planning::kDate, {"20240520"}).check();
    call(planning::kSetScale, {100}).check();
    // 20 May was the first date shown, so its month is kept.
    EXPECT_EQ(call(planning::kDate).utf8(), "20240501") << "the first date that was shown";
}

TEST_F(ResourcePlanning, RefusesACountOfDaysOrANumericMaximumBelowZero) {
    // The saved settings hold both as unsigned numbers; -1 leaves the value out.
    const auto kept = [&] {
        // The pair is filled as a whole, but only its second number, the maximum, goes into the
        // comparison.
        int32_t first = 0, second = 0;
        control.resources().GetPaireNumerique(first, second);
        return std::tuple(control.resources().nGetEchelle(), control.resources().nGetNbJoursPersonnalise(), second);
    };
    call(planning::kSetScale, {104, 12}).check();
    call(planning::kSetScale, {150, 600}).check();
    // Code 151 with -1 gives no value, so it is accepted, and the 600 set just before must stay.
    call(planning::kSetScale, {151, -1}).check();
    const auto before = kept();
    // Three codes that take a number, each given a negative one. INT32_MIN is the lowest value
    // that an int32_t holds.
    for (const Value::List& refused : {Value::List{104, -2}, {150, -2}, {152, INT32_MIN}}) {
        EXPECT_EQ(call(planning::kSetScale, refused).errorCode(), 700001u) << refused.at(1).utf8();
        // Compares the scale as well as both numbers: a refused call must not switch the code and
        // then fail on the value.
        EXPECT_EQ(kept(), before) << refused.at(1).utf8();
    }
    // Confirms that the setup did store 12 and 600, and that the later scales left them alone.
    // Otherwise the comparisons above could hold between two wrong states.
    EXPECT_EQ(std::get<1>(before), 12);
    EXPECT_EQ(std::get<2>(before), 600);
}

TEST_F(ResourcePlanning, GivesAResourceItsOwnHoursAndColours) {
    for (const char* name : {"Ann", "Bob"}) call(planning::kAddResource, {name}).check();
    // These hours are the control's own. They apply to a resource on the days for which it has
    // none of its own.
    call(planning::kSetWorkingHours, {"10", "16"}).check();
    // Two ranges for Bob, 06 to 08 and 20 to 22. The final 1 limits them to a weekday, Monday,
    // which 4 March 2024 is.
    call(planning::kSetResourceHours, {"Bob", "06", "08", "20", "22", 1}).check();
    EXPECT_EQ(call(planning::kSetResourceHours, {"Eve", "06", "08"}).errorCode(), 700012u);
    const auto works = [&](int32_t row, int day, int hour) {
        return control.model().bEstHeureTravail(STDateHeure::De(2024, 3, day, hour), row);
    };
    // Ann follows the control: 9 is out, 11 is in. On Monday Bob's own hours replace the
    // control's, so 11 is out and 21 is in. On Tuesday the 5th he has none, and 11 is in again.
    EXPECT_THAT((std::array{works(0, 4, 9), works(0, 4, 11), works(1, 4, 11), works(1, 4, 21), works(1, 5, 11)}),
                ElementsAre(false, true, false, true, true));
    // A resource is named by its name, apart from its caption, not by its whole text.
    call(planning::kAddResource, {"Cyd \x1BKc1\x1BKdesk"}).check();
    call(planning::kSetResourceHours, {"c1", "06", "08"}).check();
    EXPECT_EQ(call(planning::kSetResourceHours, {"Cyd \x1BKc1\x1BKdesk", "09", "10"}).errorCode(), 700012u);
    // The hours 06 to 08 reached the third row through the name "c1". Hour 9 is still free, so the
    // refused 09 to 10 changed nothing.
    EXPECT_THAT((std::array{works(2, 4, 7), works(2, 4, 9)}), ElementsAre(true, false));

    call(planning::kColourPeriod, {"20240305", "20240306", "Bob", 0xFF}).check();
    const auto finder = control.model().pclRecherchePeriodes();
    // The colour was given for Bob, so the search has to be narrowed to him before asking for a
    // value.
    finder->SelectionneCategorie(u"Bob");
    EXPECT_EQ(finder->nValeur(u"202403050900"), 0xFFu);

    // With a second argument the function sets whether the day is worked; with the date alone, as
    // on the next line, it reads it.
    call(planning::kWorkedDay, {"20240305", false}).check();
    EXPECT_FALSE(call(planning::kWorkedDay, {"20240305"}).boolean());
    EXPECT_FALSE(control.model().bEstJourTravaille(STDateHeure::De(2024, 3, 5)));
}

TEST_F(ResourcePlanning, RefusesHoursOutOfOrderAndKeepsThoseItHad) {
    call(planning::kAddResource, {"Bob"}).check();
    call(planning::kSetWorkingHours, {"10", "16"}).check();
    call(planning::kSetResourceHours, {"Bob", "06", "08", "20", "22", 1}).check();
    // Samples eight answers for Monday 4 March: four hours for the control itself, then the same
    // four for Bob. Beforehand the control works at 11 alone, and Bob at 7 and 21. Hours 9 and 11
    // fall within the valid first range of the refused calls, so applying just that part would
    // show.
    const auto hours = [&] {
        std::vector<bool> works;
        for (const int32_t row : {kSansRessource, 0})
            for (const int hour : {7, 9, 11, 21})
                works.push_back(control.model().bEstHeureTravail(STDateHeure::De(2024, 3, 4, hour), row));
        return works;
    };
    const auto before = hours();
    // Each names the bound that is out of place: an end before its start, a second range that starts before the
    // first ends, or one that ends before it starts.
    const std::pair<Value::List, std::string> refused[] = {
        {{"12", "09"}, "09"}, {{"09", "12", "11", "18"}, "11"}, {{"09", "12", "18", "13"}, "13"}};
    for (const auto& [range, bound] : refused) {
        // The function for one resource takes its name first, then the same bounds as the others.
        Value::List ofBob = range;
        ofBob.insert(ofBob.begin(), "Bob");
        // The same range goes through three functions, including the scheduler's own, which must
        // all refuse it alike.
        const std::pair<uint32_t, Value::List> calls[] = {{planning::kSetWorkingHours, range},
                                                          {planning::kSetResourceHours, ofBob},
                                                          {scheduler::kSetWorkingHours, range}};
        for (const auto& [function, arguments] : calls) {
            const Value answer = call(function, arguments);
            EXPECT_EQ(answer.errorCode(), 700001u) << function << " " << bound;
            // The check above does not stop the test, so the error may be absent here and must not
            // be dereferenced unseen.
            if (answer.error()) {
                EXPECT_NE(std::string(answer.error()->what()).find(bound), std::string::npos) << answer.error()->what();
            }
            // Compared after each call and not once at the end, so that a failure names the
            // function that changed the hours.
            EXPECT_EQ(hours(), before) << function << " " << bound;
        }
    }
}

TEST_F(Timeline, HoldsEventsOnANumericAxis) {
    call(timeline::kSetScale, {150, 600}).check();
    EXPECT_EQ(control.resources().nGetMaximumNumerique(), 600);
    EXPECT_EQ(call(timeline::kAddTrack, {"Sound"}).integer(), 1);
    call(timeline::kAdd, {"Sound", "A", 10}).check();
    // An end before its start has an error of its own, 700006, while a value that cannot be placed
    // gives 700001.
    EXPECT_EQ(call(timeline::kAdd, {"Sound", "X", 30, 20}).errorCode(), 700006u);
    EXPECT_EQ(call(timeline::kAdd, {"Sound", "X", withoutACalendar(2023, 2, 29)}).errorCode(), 700001u);
    // Without an end, an event on this axis ends one number after its start, and INT32_MAX has no
    // next number.
    EXPECT_EQ(call(timeline::kAdd, {"Sound", "X", INT32_MAX}).errorCode(), 700001u) << "no number follows";

    const Value event = library().create(ETypeModele::EvenementTimeline);
    event.set(timeline_event::kTitle, "B").check();
    event.set(timeline_event::kStart, 100).check();
    event.set(timeline_event::kEnd, 130).check();
    // The answer 2 also shows that the three refused events were not kept: only A came before.
    EXPECT_EQ(call(timeline::kAdd, {event}).integer(), 2);

    const Value early = call(timeline::kList, {"", 0, 50});
    // Stops the test unless there is exactly one event, as the next line takes the first.
    ASSERT_EQ(early.size(), 1u);
    // A was added at 10 without an end, so it ends at 11.
    EXPECT_EQ(early.at(0).get(timeline_event::kEnd).integer(), 11);
    // B runs from 100 to 130 and is listed although it starts before 120: it is enough that it
    // reaches into the range.
    EXPECT_EQ(joined(call(timeline::kList, {"", 120}), timeline_event::kTitle), "B");

    call(timeline::kDelete, {early.at(0)}).check();
    EXPECT_EQ(joined(call(timeline::kList), timeline_event::kTitle), "B");
    call(timeline::kClear).check();
    // Clearing took the track away along with its event, so its name is no longer known.
    EXPECT_EQ(call(timeline::kDeleteTrack, {"Sound"}).errorCode(), 700012u);
}

// Allocations still granted before the heap refuses. It lives outside the test because the
// rationing lambda captures nothing.
std::atomic<int> allocationsLeft{0};

// The refusal of a start that has no end after it names that start: a heap that has no room for its text makes the
// call's error a shortage, not a refusal that leaves the start out.
TEST_F(Timeline, AShortageInRefusingAStartWithoutAnEndIsTheCallsError) {
    call(timeline::kSetScale, {150, 600}).check();
    call(timeline::kAddTrack, {"Sound"}).check();
    // Built before rationing starts, so that the allowance is spent by the call alone.
    const Value::List arguments{"Sound", "X", INT32_MAX};
    bool shortOfMemory = true;
    // Runs the same call with 0, 1, 2 and so on allocations allowed, which puts the shortage at
    // each allocation in turn, and ends with the first run that has enough.
    for (int allowed = 0; shortOfMemory; ++allowed) {
        allocationsLeft = allowed;
        // The count is tested before it is lowered. With 2 allowed, two requests are granted, and
        // a third is refused and takes the count to -1.
        Allocator::setRationing([] { return allocationsLeft-- > 0; });
        const Value refused = call(timeline::kAdd, arguments);
        // Lifted before anything is checked, since reading the error and printing a failure may
        // need memory themselves.
        Allocator::setRationing(nullptr);
        // Below zero means that at least one request was refused. A call that uses its allowance
        // exactly leaves 0 and ends the loop.
        shortOfMemory = allocationsLeft < 0;
        ASSERT_TRUE(refused.error()) << allowed;
        // 700019 is the shortage. An error with another code must be the complete refusal, naming
        // the start 2147483647: one with the start missing from its text is what this test rules
        // out.
        if (refused.errorCode() != 700019u) {
            EXPECT_EQ(refused.errorCode(), 700001u) << allowed;
            EXPECT_THAT(refused.error()->what(), testing::HasSubstr("2147483647")) << allowed;
            EXPECT_EQ(refused.despiteError().integer(), -1) << allowed;
        }
    }
    // Checked after all the runs: neither a shortage nor a refusal left an event in the model.
    EXPECT_EQ(control.model().nGetNbRendezVous(), 0);
}

}  // namespace
}  // namespace zo::host
