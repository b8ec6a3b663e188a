// tests/system/events_test.cpp: appointments, timeline events, tasks and links, free-standing and in a model.
#include "abi/planning/events.h"

#include <limits>

#include "graphics/images/image_holder.h"
#include "host/controls/planning_control.h"
#include "host/vm/client/event_ids.h"
#include "runtime/text/encoding.h"
#include "tests/support/recording_planning.h"
#include "tests/system/system.h"
#include "tests/system/unchecked_editor.h"

namespace zo::host {
namespace {

using namespace ids;
using enum ETypeModele;
using testing::ElementsAre;
using testing::IsEmpty;

// 8 March 2024 is a Friday, here at 08:00, so that two working days cross a weekend: a Gantt task
// of two days that starts here ends on Monday the 11th.
const STDateHeure kFriday = STDateHeure::De(2024, 3, 8, 8);

/// An event that shares its record with the control's model, and whose changes are written down.
template <class Control>
struct Attached {
    // Declared before the control, so it is destroyed after it, and the model has a live listener
    // for as long as it exists. The event is declared last for the same reason: it goes before the
    // model that it is attached to.
    test::RecordingPlanningListener heard;
    Control control{*library().proxy()};
    const Value event;

    // Creates the event free-standing, then ties it to a record of the control's model. From then
    // on a test can write through the event and read the same content from the model's record.
    explicit Attached(ETypeModele type) : event(library().create(type)) {
        const auto model = event.model<IEvenement>();
        // The inner call runs first: it adds the event's content with kAjoutPartage, so the list
        // shares it instead of holding a copy, and the index that it returns goes to Attache.
        model->Attache(&control.model(), control.model().nAjouteRendezVousObjet(*model, {}, kAjoutPartage, nullptr));
        // Listening starts after the addition, so the addition itself is not among what a test
        // hears.
        heard.listenTo(control.model());
    }
};

// One step of expectKeptAndTold: the value to write and the one notification it must cause. Two
// members may expect the same name, as kUid and kAllDay do, and a name may carry a number, as in
// "TacheModifiee 700".
struct Setting {
    uint32_t member;
    Value value;
    const char* notification;
};

/// Each value must be told once, and still be there when all the others have been set.
void expectKeptAndTold(const Value& object, test::RecordingPlanningListener& heard,
                       const std::vector<Setting>& settings) {
    // take() also empties what was heard, so a comparison covers a single change, and a
    // notification told twice or under another name fails at the member that caused it. Nothing
    // may be waiting on entry, or the first setting fails.
    for (const Setting& s : settings) {
        object.set(s.member, s.value).check();
        EXPECT_THAT(heard.take(), ElementsAre(s.notification)) << s.member;
    }
    // Both sides are compared as UTF-8 text, so that one loop serves texts, numbers, booleans and
    // dates.
    for (const Setting& s : settings) EXPECT_EQ(object.get(s.member).utf8(), s.value.utf8()) << s.member;
}

TEST(Event, AnAppointmentTellsItsModelOfEachMember) {
    using namespace appointment;
    Attached<PlanningControl> a(RendezVous);
    expectKeptAndTold(a.event, a.heard,
                      {{kTitle, "title", "TitreModifie"},
                       {kColour, 255, "CouleurModifiee"},
                       {kStart, CValeurVM::DateHeure(kFriday), "DebutModifie"},
                       {kEnd, CValeurVM::DateHeure(STDateHeure::De(2024, 3, 9)), "FinModifiee"},
                       {kDescription, "description", "DescriptionModifiee"},
                       {kOrganizer, "organizer", "OrganisateurModifie"},
                       {kLocation, "location", "LieuModifie"},
                       {kAttendees, "attendees", "ParticipantsModifies"},
                       {kCategories, "categories", "CategoriesModifiees"},
                       {kPriority, 3, "PrioriteModifiee"},
                       {kComment, "comment", "CommentaireModifie"},
                       {kRepeats, true, "RepeteeModifiee"},
                       {kUid, "uid", "UIDOuJourneeModifie"},
                       {kText2, "text", "Texte2Modifie"},
                       {kResource, "room", "RessourceModifiee"},
                       {kAllDay, true, "UIDOuJourneeModifie"},
                       {kNumber2, 9, "RessourceModifiee"}});
    // Read from the model's record instead of the event, which shows that the two share their
    // content.
    EXPECT_EQ(a.control.model().pclGetRendezVous(0)->lieu, u"location");
    // This member accepts a value without an error but does not keep it, and tells nothing: the
    // empty list expected after the reset covers this call too.
    a.event.set(kUnusedText, "lost").check();
    EXPECT_EQ(a.event.get(kUnusedText).utf8(), "");
    a.event.reset().check();
    EXPECT_THAT(a.heard.take(), IsEmpty());
    // A whole copy replaces many members at once and is still told as one change, under the name
    // of the title.
    a.event.assign(library().create(RendezVous)).check();
    EXPECT_THAT(a.heard.take(), ElementsAre("TitreModifie"));
}

TEST(Event, ARepetitionTellsTheModelWhileItsAppointmentIsListed) {
    using namespace repetition;
    Attached<PlanningControl> a(RendezVous);
    // This is a live view of the appointment's rule, not a copy: what is set on it reaches the
    // model's listener.
    const Value rule = a.event.get(appointment::kRepetition);
    // The five members that hold a pattern share one notification, MotifModifie, while the others
    // have a name of their own.
    expectKeptAndTold(rule, a.heard,
                      {{kEndMode, 2, "ModeFinModifie"},
                       {kEndDate, "20241231", "DateFinModifiee"},
                       {kCount, 4, "NbOccurrencesModifie"},
                       {kHours, "8", "MotifModifie"},
                       {kWeekdays, "lundi", "MotifModifie"},
                       {kMonthDays, "1-7", "MotifModifie"},
                       {kMinutes, "30", "MotifModifie"},
                       {kMonths, "*/2", "MotifModifie"},
                       {kEitherDay, false, "ModeJoursModifie"},
                       {kFrequency, 1, "FrequenceModifiee"}});
    // Values outside a member's range are refused and the former value stays. For the frequency, 1
    // is taken while 4 and -1 are not; for the end mode, 2 is taken while 3 and -1 are not.
    EXPECT_EQ(rule.set(kFrequency, 4).errorCode(), 700001u);
    EXPECT_EQ(rule.set(kFrequency, -1).errorCode(), 700001u);
    for (const int mode : {-1, 3}) EXPECT_EQ(rule.set(kEndMode, mode).errorCode(), 700001u) << mode;
    EXPECT_EQ(rule.get(kEndMode).integer(), 2);
    EXPECT_EQ(rule.set(kCount, -1).errorCode(), 700001u) << "a count has no sign in a saved calendar";
    EXPECT_EQ(rule.get(kCount).integer(), 4);
    // A pattern is refused with a code of its own, 700002, unlike a number out of range, which
    // gives 700001.
    EXPECT_EQ(rule.set(kHours, "25").errorCode(), 700002u);
    // The member is already false, so this succeeds without being told. The empty list expected
    // below covers this call and all the refusals before it.
    rule.set(kEitherDay, false).check();
    EXPECT_EQ(a.event.get(appointment::kRepetition).get(kFrequency).integer(), 1);
    EXPECT_THAT(a.heard.take(), IsEmpty());

    // The rule outlives its appointment's place in the list. It can still be changed, but there is
    // no listed appointment left to tell about; the take() that follows drops what the deletion
    // itself told.
    a.control.model().SupprimeTousRendezVous();
    a.heard.take();
    rule.set(kCount, 5).check();
    EXPECT_THAT(a.heard.take(), IsEmpty());
}

TEST(Event, TakesARuleWithoutItsActiveFlagAndKeepsItsObjectsThroughAReset) {
    using namespace appointment;
    const Value event = library().create(RendezVous), rule = library().create(Repetition);
    // Taken before the rule is assigned, so that the later reads through it show whether the
    // appointment kept its rule object or exchanged it.
    const Value view = event.get(kRepetition);
    rule.set(repetition::kCount, 7).check();
    // The flag must be set before the rule is given: the assignment then has something to
    // overwrite, and the check below shows that it leaves the flag alone.
    event.set(kRepeats, true).check();
    event.set(kRepetition, rule).check();
    EXPECT_TRUE(event.get(kRepeats).boolean());
    EXPECT_EQ(view.get(repetition::kCount).integer(), 7);
    const Value calendar = event.get(kCalendar);
    calendar.set(calendar::kText4, "work").check();
    event.reset().check();
    EXPECT_EQ(view.get(repetition::kCount).integer(), 0) << "the rule stays the same object";
    EXPECT_EQ(calendar.get(calendar::kText4).utf8(), "") << "the calendar is reset";
    calendar.set(calendar::kText4, "home").check();
    EXPECT_EQ(event.get(kCalendar).get(calendar::kText4).utf8(), "home") << "and stays the same object";
}

TEST(Event, ACopyOwnsItsContentUnlessTheSourceIsShared) {
    using namespace appointment;
    const Value source = library().create(RendezVous), copy = library().create(RendezVous);
    const auto image = Cree<CImage>();
    image->SetNom(u"logo.png");
    source.set(kTitle, "one").check();
    source.set(kImage, CValeurVM::Objet(image.get(), ETypeVM::Image)).check();
    source.get(kCalendar).set(calendar::kText4, "work").check();
    source.get(kReminders).addNew().set(reminder::kValue1, 15).check();
    source.model<IEvenement>()->SetIdentifiant(u"id");
    // The name is changed after the image was given to the source but before the copy is made. The
    // copy still reads "logo.png", so the event took the image's content when it was set.
    image->SetNom(u"changed afterwards");

    // Copying an event onto itself must leave it whole. An implementation that cleared the target
    // before reading the source would lose everything checked below.
    source.model<IEvenement>()->CopieEvenement(*source.model<IEvenement>());
    copy.assign(source).check();
    // Changing and then resetting the source shows that the copy's reminders, calendar and image
    // are its own: its reminder still reads 15, not 1.
    source.get(kReminders).at(0).set(reminder::kValue1, 1).check();
    source.reset().check();
    EXPECT_EQ(copy.get(kTitle).utf8(), "one");
    EXPECT_EQ(copy.get(kImage).scalar().pObjet<CImage>()->sGetNom(), u"logo.png");
    EXPECT_EQ(copy.get(kCalendar).get(calendar::kText4).utf8(), "work");
    EXPECT_EQ(copy.get(kReminders).at(0).get(reminder::kValue1).integer(), 15);
    EXPECT_EQ(copy.get(kUid).utf8(), "id");
    // The identifier survives a reset, unlike the title, the reminders and the calendar's text.
    EXPECT_EQ(source.get(kUid).utf8(), "id");
    EXPECT_EQ(source.get(kReminders).size(), 0u);
    EXPECT_EQ(source.get(kCalendar).get(calendar::kNumber).integer(), -72'498'978);

    // Assigning an empty appointment replaces the content and merges nothing: the reminder and the
    // calendar's text that the copy had are gone.
    copy.assign(library().create(RendezVous)).check();
    EXPECT_EQ(copy.get(kReminders).size(), 0u);
    EXPECT_EQ(copy.get(kCalendar).get(calendar::kText4).utf8(), "");

    // Once the source is marked as shared, the same assignment makes both values refer to one
    // content, so a title set on the source later shows in the copy.
    source.model<IEvenement>()->SetPartage(true);
    copy.assign(source).check();
    source.set(kTitle, "two").check();
    EXPECT_EQ(copy.get(kTitle).utf8(), "two");
}

TEST(Event, ItsRemindersRefuseWhatIsWrongAndOutliveIt) {
    // The appointment is a temporary that is gone at the end of this statement; the list of
    // reminders has to stay usable without it.
    const Value reminders = library().create(RendezVous).get(appointment::kReminders);
    reminders.add(library().create(Rappel)).check();
    EXPECT_FALSE(reminders.add(library().create(Toast)).ok());
    // The editor is called directly, with positions past the single reminder: 1 for an exchange
    // and 5 for a move. Both must report a failure and leave the list as it was.
    EXPECT_NE(uncheckedEditor(reminders)->veEchange(0, 1), EStatutVM::Succes);
    EXPECT_NE(uncheckedEditor(reminders)->veDeplace(5, 0), EStatutVM::Succes);
    EXPECT_EQ(reminders.size(), 1u);
}

TEST(Event, ANumericBoundWaitsForAModelsAxis) {
    using namespace timeline_event;
    const Value event = library().create(EvenementTimeline);
    event.set(kStart, "2024030808").check();
    // Without a model, a text that is no date is accepted without an error and ignored. On a
    // model's axis of dates the same text is refused, as shown further down.
    event.set(kStart, "no date").check();
    EXPECT_EQ(event.get(kStart).scalar().EnDateHeure(), kFriday);
    // A date marked absent carries a date-time of its own, which is no start.
    event.set(kStart, CValeurVM::Absente(ETypeVM::DateHeure)).check();
    EXPECT_EQ(event.get(kStart).scalar().EnDateHeure(), kFriday);
    // With no axis to place it on, a number is kept as it is, and it takes the place of the date:
    // GetDebut() becomes empty.
    event.set(kStart, 5).check();
    EXPECT_EQ(event.get(kStart).integer(), 5);
    EXPECT_TRUE(event.model<IEvenement>()->GetDebut().bEstVide());

    Attached<TimelineControl> a(EvenementTimeline);
    a.control.resources().SetEchelle(EEchelle::Secondes, kFriday, 0);
    IModelePlanning& model = a.control.model();
    // Added with no flags, so the model places the number on its own axis: 5 on a scale of seconds
    // becomes 5000 milliseconds.
    const int32_t index = model.nAjouteRendezVousObjet(*event.model<IEvenement>(), {}, 0, nullptr);
    EXPECT_EQ(model.pclGetRendezVous(index)->debut.millisecondes, 5000u);

    a.heard.take();
    expectKeptAndTold(a.event, a.heard, {{kStart, 7, "DebutModifie"}, {kEnd, 9, "FinModifiee"}});
    EXPECT_EQ(model.pclGetRendezVous(0)->fin.millisecondes, 9000u);

    // No scale is set on this second control, so its axis counts in dates and a bound must be one.
    Attached<TimelineControl> dated(EvenementTimeline);
    EXPECT_EQ(dated.event.set(kEnd, "no date").errorCode(), 700034u);
    EXPECT_THAT(dated.heard.take(), IsEmpty());
    // A date marked absent is no date on a model's axis either: refused as that text is, and the start stays.
    dated.event.set(kStart, CValeurVM::DateHeure(kFriday)).check();
    dated.heard.take();
    EXPECT_EQ(dated.event.set(kStart, CValeurVM::Absente(ETypeVM::DateHeure)).errorCode(), 700034u);
    EXPECT_THAT(dated.heard.take(), IsEmpty());
    EXPECT_EQ(dated.event.get(kStart).scalar().EnDateHeure(), kFriday);
}

TEST(Task, WithoutAModelADayHasTwentyFourHours) {
    using namespace task;
    const Value job = library().create(TacheGantt);
    EXPECT_EQ(job.get(kHours).real(), 0);
    EXPECT_EQ(job.get(kResource).integer(), 1);
    EXPECT_EQ(job.get(kColour2).integer(), -1);
    // A day counts as 24 hours here: 2.5 days give 60 hours, and the 90 minutes set below give 1.5
    // / 24 of a day.
    job.set(kDays, 2.5).check();
    EXPECT_EQ(job.get(kHours).real(), 60);
    job.set(kHours, CValeurVM::Duree(90 * kMsParMinute)).check();
    EXPECT_EQ(job.get(kDays).real(), 1.5 / 24);
    // The end is not stored by the test but follows from start and duration: 08:00 plus 1.5 hours
    // is 09:30.
    job.set(kStart, CValeurVM::DateHeure(kFriday)).check();
    EXPECT_EQ(job.get(kEnd).scalar().EnDateHeure(), STDateHeure::De(2024, 3, 8, 9, 30));
    // A number of hours past every date is refused, and the duration stays as it was.
    EXPECT_EQ(job.set(kHours, 1e300).errorCode(), 700001u);
    EXPECT_EQ(job.get(kHours).real(), 1.5);
}

TEST(Task, InAModelItFollowsTheWorkingCalendar) {
    using namespace task;
    Attached<GanttControl> a(TacheGantt);
    expectKeptAndTold(a.event, a.heard,
                      {{kStart, CValeurVM::DateHeure(kFriday), "DebutModifie"},
                       {kGanttNumber, 40, "TacheModifiee 700"},
                       {kGanttText, "text", "TacheModifiee 701"},
                       {kDays, 2.0, "TacheModifiee 703"},
                       {kResource, 3, "TacheModifiee 704"},
                       {kMilestone, false, "TacheModifiee 705"},
                       {kGanttFlag, true, "TacheModifiee 706"},
                       {kColour2, -1, "TacheModifiee 707"}});
    // The resource number 3 is held in the record as the text "2", one less. The colour -1 becomes
    // the automatic colour there.
    EXPECT_EQ(a.control.model().pclGetRendezVous(0)->ressource, u"2");
    EXPECT_EQ(a.control.model().pclGetRendezVous(0)->couleur2, kCouleurAutomatique);
    // The model's working day runs from 08:00 to 20:00, so two days are 24 hours of work instead
    // of 48. They fall on Friday and Monday, the weekend being skipped, which gives the end on the
    // 11th at 20:00.
    EXPECT_EQ(a.event.get(kHours).real(), 24);
    EXPECT_EQ(a.event.get(kEnd).scalar().EnDateHeure(), STDateHeure::De(2024, 3, 11, 20));
}

/// A numeric axis counts in 32-bit numbers: a bound past them is none of its numbers, and is refused as a value that is
/// no number, rather than taken as the remainder that the conversion wraps it to.
TEST(Event, ANumericBoundPastThirtyTwoBitsIsRefused) {
    using namespace timeline_event;
    Attached<TimelineControl> a(EvenementTimeline);
    a.control.resources().SetEchelle(EEchelle::Secondes, kFriday, 0);
    a.event.set(kStart, 7).check();
    a.heard.take();
    // 2^32 + 5 would wrap to 5, a believable start, and the least 32-bit number minus 1 would wrap
    // to the greatest. The start is 7 beforehand, so a wrapped value that got through would show.
    for (const Value& refused : Value::List{(int64_t{1} << 32) + 5, int64_t{INT32_MIN} - 1, 1e10, -1e10}) {
        for (const uint32_t bound : {kStart, kEnd}) {
            EXPECT_EQ(a.event.set(bound, refused).errorCode(), 700035u) << refused.utf8();
            EXPECT_THAT(a.heard.take(), IsEmpty()) << refused.utf8();
        }
        EXPECT_EQ(a.event.get(kStart).integer(), 7) << refused.utf8();
        EXPECT_EQ(a.control.model().pclGetRendezVous(0)->debut.millisecondes, 7000u) << refused.utf8();
    }
    // A number of 64 bits that a 32-bit one holds is still one, as is a real that converts to one.
    a.event.set(kEnd, int64_t{100000}).check();
    EXPECT_EQ(a.event.get(kEnd).integer(), 100000);
    // The conversion drops the fraction: 8.5 reads back as 8.
    a.event.set(kStart, 8.5).check();
    EXPECT_EQ(a.event.get(kStart).integer(), 8);
}

TEST(Task, ItsResourceNumberIsOneAboveWhatItsTextHolds) {
    using namespace task;
    Attached<GanttControl> a(TacheGantt);
    a.event.set(kResource, 3).check();
    a.heard.take();
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min(), kGreatest = std::numeric_limits<int32_t>::max();
    // A text that holds a number below 0 reads as 0: such a number would not read back as it was written.
    for (const int32_t refused : {kLeast, -5, -1}) {
        EXPECT_EQ(a.event.set(kResource, refused).errorCode(), 700001u) << refused;
        EXPECT_THAT(a.heard.take(), IsEmpty()) << refused;
        EXPECT_EQ(a.control.model().pclGetRendezVous(0)->ressource, u"2") << refused;
    }
    // 0 is the smallest number accepted, and it still reads back as 0.
    a.event.set(kResource, 0).check();
    EXPECT_EQ(a.event.get(kResource).integer(), 0);
    a.event.set(kResource, kGreatest).check();
    EXPECT_EQ(a.event.get(kResource).integer(), kGreatest);
    // The greatest number has none above it: a text that holds it, or more, reads as that number, not as the least.
    for (const char16_t* text : {u"2147483647", u"99999999999"}) {
        // Written straight into the record, past the setter, since the setter could not produce a
        // text this great. Adding 1 to 2147483647 would overflow, so the reading stops at the
        // greatest number.
        a.control.model().pclGetRendezVous(0)->ressource = text;
        EXPECT_EQ(a.event.get(kResource).integer(), kGreatest) << sVersUTF8(text);
    }
}

TEST(TaskLink, ChangesTheModelsOwnLinkWhichIsStillFound) {
    using namespace task_link;
    test::RecordingPlanningListener heard;
    GanttControl control(*library().proxy());
    IModeleGantt& gantt = control.gantt();
    // These links are made before listening starts, so they are not heard. Three of them share the
    // predecessor "a", so that "a" keeps links once the first one is changed.
    for (const auto* successor : {u"b", u"c", u"d"}) gantt.bAjouteLienFinDebut(u"a", successor, nullptr);
    heard.listenTo(control.model());

    // The value wraps the model's own link, not a copy, so a change of its successor must also
    // move it in what the model looks up.
    const Value link(gantt.pclGetLien(u"a", u"b").get());
    expectKeptAndTold(link, heard, {{kSuccessor, "z", "LiensAjoutes"}, {kKind, 3, "LiensAjoutes"}});
    // A kind of 4 is accepted without an error but not taken: the link, now looked up under its
    // new successor "z", still has kind 3.
    link.set(kKind, 4).check();
    EXPECT_EQ(Value(gantt.pclGetLien(u"a", u"z").get()).get(kKind).integer(), 3);
    heard.take();

    // A copy changes the model's link as the setters do, and tells it so, as the copy of an event does.
    const Value other = library().create(LienGantt);
    other.set(kPredecessor, "x").check();
    other.set(kSuccessor, "a").check();
    // The link from "a" to "z" becomes one from "x" to "a". Both ends change, yet a single
    // notification is expected, and "z" must no longer be found among the links.
    link.assign(other).check();
    EXPECT_THAT(heard.take(), ElementsAre("LiensAjoutes"));
    EXPECT_TRUE(gantt.bALiens(u"a"));
    EXPECT_FALSE(gantt.bALiens(u"z"));
}

}  // namespace
}  // namespace zo::host
