// tests/ical/writer_test.cpp: what is written, and that it is read back.
#include <ranges>

#include "platform/unicode.h"
#include "tests/ical/calendars.h"

namespace zo::test {
namespace {

using testing::HasSubstr;

TEST(Writer, WritesEveryPropertyInItsOrder) {
    const CFuseauFixe utc({});
    EXPECT_EQ(EcritCalendrierICS({}).Vue(), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR");
    const auto event = eventOf(
        "ORGANIZER;CN=Ann:mailto:ann@a.org\nATTENDEE;CN=Bob:mailto:bob@a.org\nATTENDEE:mailto:eve@a.org\nPRIORITY:5th\n"
        "COMMENT:c\nCATEGORIES:x,y\nLOCATION:l\nSUMMARY:s\nDESCRIPTION:d\\; e\nUID:u\nRRULE:FREQ=DAILY\nSTATUS:X\n"
        "DTEND:20240305T103000\nDTSTART:20240305T090000Z\n");
    EXPECT_EQ(sRemplaceTout(exported(event), "\r\n", "|"),
              "BEGIN:VCALENDAR|VERSION:2.0|BEGIN:VEVENT|DTSTART:20240305T090000|DTEND:20240305T103000|RRULE:FREQ=DAILY|"
              "UID:u|DESCRIPTION:d; e|SUMMARY:s|LOCATION:l|CATEGORIES:x,y|COMMENT:c|PRIORITY:5|"
              "ATTENDEE;CN=Bob:mailto:bob@a.org|ATTENDEE:mailto:eve@a.org|ORGANIZER;CN=Ann:mailto:ann@a.org|END:VEVENT|"
              "END:VCALENDAR");
}

TEST(Writer, LeavesOutWhatIsNotSet) {
    const auto event = Cree<CRendezVous>();
    event->SetIdentifiant(u"7");
    // A control character is left out of the line, and a value of nothing else gives none.
    event->SetCommentaire(u"\x06\x7F");
    event->SetOrganisateur(u"\x01");
    EXPECT_THAT(exported(event), HasSubstr("BEGIN:VEVENT\r\nUID:7\r\nPRIORITY:0\r\nEND:VEVENT"));
}

// The host may give a time of day past the end of its day: it is written as that moment of a later day, never as an
// hour 24 that readers refuse, or read back as the midnight that opens the first day.
TEST(Writer, WritesATimePastItsDayOnTheDayItReaches) {
    const auto at = [](int32_t day, uint32_t milliseconds) {
        STDateHeure moment = STDateHeure::De(2024, 3, day);
        moment.millisecondes = milliseconds;
        return moment;
    };
    const auto event = Cree<CRendezVous>();
    event->SetDebut(at(5, kMsParJour));
    event->SetFin(at(5, 2 * kMsParJour + 90 * kMsParMinute));
    const std::string text = exported(event);
    EXPECT_THAT(text, HasSubstr("\r\nDTSTART:20240306T000000\r\nDTEND:20240307T013000\r\n"));
    EXPECT_EQ(import(text).at(0)->GetDebut(), at(6, 0));

    // Past the calendar's last day it is that day's last second, where the reader ends what would run past it.
    STDateHeure last = STDateHeure::De(9999, 12, 31);
    last.millisecondes = kMsParJour + kMsParHeure;
    event->SetDebut(STDateHeure::De(9999, 12, 31, 10));
    event->SetFin(last);
    EXPECT_THAT(exported(event), HasSubstr("\r\nDTSTART:99991231T100000\r\nDTEND:99991231T235959\r\n"));
}

TEST(Writer, WritesAPriorityOutsideTheCalendarsAsNone) {
    for (const int32_t priority : {-1, 10, 42}) {
        const auto event = Cree<CRendezVous>();
        event->SetPriorite(priority);
        EXPECT_THAT(exported(event), HasSubstr("\r\nPRIORITY:0\r\n")) << priority;
    }
    const auto event = Cree<CRendezVous>();
    event->SetPriorite(9);
    EXPECT_THAT(exported(event), HasSubstr("\r\nPRIORITY:9\r\n"));
}

TEST(Writer, AWholeDayWithAwkwardTextsComesBack) {
    const std::u16string title = u"2^3; C:\\new\\, \"é\"\r\nnext\\";
    const std::u16string people = u"Doe; \"J\": ^n, \\\tj@a.org\r\nbob@a.org";
    const auto event = Cree<CRendezVous>();
    event->SetDebut(STDateHeure::De(2024, 3, 5));
    event->SetFin(STDateHeure::De(2024, 3, 5, 23, 59, 59));
    event->SetJourneeEntiere(true);
    event->SetTitre(title);
    event->SetParticipants(people);
    event->SetLieu(u"a\nSUMMARY:forged\rb");
    event->SetOrganisateur(u"x\nUID:forged\ta@a.org\tignored");

    const std::string text = exported(event);
    EXPECT_THAT(text, HasSubstr("DTSTART;VALUE=DATE:20240305\r\nDTEND;VALUE=DATE:20240306\r\n"));
    const auto back = import(text).at(0);
    EXPECT_EQ(back->GetFin(), event->GetFin());
    EXPECT_EQ(back->pszGetTitre(), title);
    EXPECT_EQ(back->pszGetParticipants(), people);
    EXPECT_EQ(sVersUTF8(back->pszGetLieu()), "a\r\nSUMMARY:forged\r\nb");
    EXPECT_EQ(sVersUTF8(back->pszGetOrganisateur()), "x\nUID:forged\ta@a.org");
}

TEST(Writer, GivesBackABreakOrASeparatorInEveryText) {
    const struct {
        const char* name;
        void (IEvenement::*write)(const CXString&);
        const char16_t* (IEvenement::*read)() const;
    } properties[] = {
        {"UID", &IEvenement::SetUID, &IEvenement::pszGetUID},
        {"DESCRIPTION", &IEvenement::SetDescription, &IEvenement::pszGetDescription},
        {"SUMMARY", &IEvenement::SetTitre, &IEvenement::pszGetTitre},
        {"LOCATION", &IEvenement::SetLieu, &IEvenement::pszGetLieu},
        {"CATEGORIES", &IEvenement::SetCategories, &IEvenement::pszGetCategories},
        {"COMMENT", &IEvenement::SetCommentaire, &IEvenement::pszGetCommentaire},
    };
    // A break of any form comes back as CR LF, the one form that the texts of an event hold.
    const struct {
        std::u16string text;
        std::string back;
    } texts[] = {{u"a\r\nEND:VEVENT", "a\r\nEND:VEVENT"},
                 {u"\nb\r", "\r\nb\r\n"},
                 {u"a;b:c\\nd", "a;b:c\\nd"},
                 {u"\r\n\r\n", "\r\n\r\n"}};
    for (const auto& property : properties) {
        for (const auto& c : texts) {
            const auto event = Cree<CRendezVous>();
            (*event.*property.write)(CXString(c.text));
            const std::string text = exported(event);
            const auto back = import(text).at(0);
            EXPECT_EQ(sVersUTF8((*back.*property.read)()), c.back) << property.name << ": " << text;
            EXPECT_EQ(exported(back), text) << property.name;
        }
    }
}

TEST(Writer, KeepsTheEndOfAWholeDayThatEndsBeforeItStarts) {
    const auto event = eventOf("DTSTART:20240610\nDTEND:20240306\n");
    const std::string text = exported(event);
    EXPECT_THAT(text, HasSubstr("\r\nDTEND;VALUE=DATE:20240306\r\n"));
    EXPECT_EQ(exported(import(text).at(0)), text);
}

/// The day after 31 December 9999 has no date, so that no DTEND can follow such a last day: the length in days says
/// where the event ends, and the event comes back with the same days. Read elsewhere, whole days of a DURATION end as
/// those of a DTEND do.
TEST(Writer, KeepsTheDaysOfAWholeDayThatEndsOnTheCalendarsLastDay) {
    const struct {
        const char* what;
        std::string dates;
        std::string written;
    } cases[] = {
        {"one day", "DTSTART;VALUE=DATE:99991231\nDURATION:P1D\n", "DURATION:P1D"},
        {"three days", "DTSTART;VALUE=DATE:99991229\nDURATION:P3D\n", "DURATION:P3D"},
        {"one day more than a year", "DTSTART;VALUE=DATE:99981231\nDURATION:P366D\n", "DURATION:P366D"},
    };
    for (const auto& c : cases) {
        const auto event = eventOf(c.dates);
        EXPECT_EQ(event->GetFin(), STDateHeure::De(9999, 12, 31, 23, 59, 59)) << c.what;
        const std::string text = exported(event);
        EXPECT_THAT(text, HasSubstr("\r\n" + c.written + "\r\n")) << c.what;
        EXPECT_THAT(text, testing::Not(HasSubstr("DTEND"))) << c.what;
        const auto back = import(text).at(0);
        EXPECT_EQ(back->GetDebut(), event->GetDebut()) << c.what;
        EXPECT_EQ(back->GetFin(), event->GetFin()) << c.what;
        EXPECT_EQ(exported(back), text) << c.what;
    }
    const auto elsewhere = eventOf("DTSTART;VALUE=DATE:20240305\nDURATION:P2D\n");
    EXPECT_EQ(elsewhere->GetFin(), eventOf("DTSTART;VALUE=DATE:20240305\nDTEND;VALUE=DATE:20240307\n")->GetFin());
    EXPECT_THAT(exported(elsewhere), HasSubstr("\r\nDTEND;VALUE=DATE:20240307\r\n"));

    // Without a start there are no days to count: the end is written with its time, and comes back the same, timed,
    // rather than a day short. One day before, the day after is there to be written.
    const struct {
        STDateHeure end;
        const char* written;
    } startless[] = {
        {STDateHeure::De(9999, 12, 31, 23, 59, 59), "DTEND:99991231T235959"},
        {STDateHeure::De(9999, 12, 31), "DTEND:99991231T000000"},
    };
    for (const auto& c : startless) {
        const auto event = Cree<CRendezVous>();
        event->SetFin(c.end);
        event->SetJourneeEntiere(true);
        const std::string text = exported(event);
        EXPECT_THAT(text, HasSubstr("\r\n" + std::string(c.written) + "\r\n"));
        const auto back = import(text).at(0);
        EXPECT_EQ(back->GetFin(), c.end) << c.written;
        EXPECT_EQ(exported(back), text);
    }
    const auto dayBefore = Cree<CRendezVous>();
    dayBefore->SetFin(STDateHeure::De(9999, 12, 30, 23, 59, 59));
    dayBefore->SetJourneeEntiere(true);
    EXPECT_THAT(exported(dayBefore), HasSubstr("\r\nDTEND;VALUE=DATE:99991231\r\n"));
    EXPECT_EQ(import(exported(dayBefore)).at(0)->GetFin(), dayBefore->GetFin());
}

TEST(Writer, KeepsAWholeDayWhoseStartIsNoDate) {
    // Without a DTSTART, the date alone of DTEND says that the event lasts whole days.
    const auto event = Cree<CRendezVous>();
    event->SetFin(STDateHeure::De(2024, 3, 5, 23, 59, 59));
    event->SetJourneeEntiere(true);
    const std::string text = exported(event);
    EXPECT_THAT(text, HasSubstr("\r\nDTEND;VALUE=DATE:20240306\r\n"));
    const auto back = import(text).at(0);
    EXPECT_TRUE(back->bGetJourneeEntiere());
    EXPECT_EQ(back->GetFin(), event->GetFin());
    EXPECT_EQ(exported(back), text);
    // Read back without a start, an end gets its day taken off, however late in the year the start that is no date.
    const auto late = eventOf("DTSTART;VALUE=DATE:20241340\nDTEND;VALUE=DATE:20230501\n");
    const auto lateBack = import(exported(late)).at(0);
    EXPECT_EQ(lateBack->GetFin().nMotDate(), late->GetFin().nMotDate());
    EXPECT_EQ(exported(lateBack), exported(late));
    // A DTSTART that is no date still says what the event is, and so does a DTEND with a time.
    EXPECT_FALSE(eventOf("DTSTART:2024T1000\nDTEND:20240306\n")->bGetJourneeEntiere());
    EXPECT_FALSE(eventOf("DTEND:20240306T100000\n")->bGetJourneeEntiere());
}

TEST(Writer, KeepsABreakInANameWithinItsPerson) {
    const auto event = Cree<CRendezVous>();
    event->SetParticipants(u"Ann\nLee\tann@a.org\r\nBob\rKay\tbob@a.org\r\nEve");
    event->SetOrganisateur(u"Zoe\r\nAnn\tz@a.org");
    const std::string text = exported(event);
    EXPECT_THAT(text, HasSubstr("ATTENDEE;CN=Ann^nLee:mailto:ann@a.org\r\nATTENDEE;CN=Bob^nKay:mailto:bob@a.org\r\n"
                                "ATTENDEE:mailto:Eve\r\nORGANIZER;CN=Zoe^nAnn:mailto:z@a.org\r\n"));
    const auto back = import(text).at(0);
    EXPECT_EQ(sVersUTF8(back->pszGetParticipants()), "Ann\nLee\tann@a.org\r\nBob\nKay\tbob@a.org\r\nEve");
    EXPECT_EQ(sVersUTF8(back->pszGetOrganisateur()), "Zoe\nAnn\tz@a.org");
}

/// Reads the line, writes the event and reads it again: the file written must be the line, and read back it must be
/// the same event, written the same.
void expectWrittenBack(const std::string& line, const std::string& written,
                       const char16_t* (IEvenement::*read)() const) {
    const auto event = eventOf(line + '\n');
    const std::string text = exported(event);
    EXPECT_THAT(text, HasSubstr("\r\n" + written + "\r\n")) << line;
    const auto back = import(text).at(0);
    EXPECT_EQ(sVersUTF8((*back.*read)()), sVersUTF8((*event.*read)())) << line;
    EXPECT_EQ(exported(back), text) << line;
}

TEST(Writer, WritesAPersonBackAsItWasRead) {
    // The reader takes "mailto:" off, the writer puts it back, unless the address names a scheme of its own.
    const struct {
        std::string line, written;
    } cases[] = {
        {"ORGANIZER:mailto:ann@a.org", "ORGANIZER:mailto:ann@a.org"},
        {"ORGANIZER:MAILTO:ann@a.org", "ORGANIZER:mailto:ann@a.org"},
        {"ATTENDEE:mailto:bob@a.org", "ATTENDEE:mailto:bob@a.org"},
        {"ATTENDEE:mailto:root", "ATTENDEE:mailto:root"},
        {"ATTENDEE;CN=Root:mailto:root", "ATTENDEE;CN=Root:mailto:root"},
        {"ATTENDEE;CN=Bob:urn:uuid:42", "ATTENDEE;CN=Bob:urn:uuid:42"},
        {"ATTENDEE:urn:uuid:42", "ATTENDEE:urn:uuid:42"},
        {"ATTENDEE:tel:+1-555-0100", "ATTENDEE:tel:+1-555-0100"},
        {"ATTENDEE;CN=Eve:http://a.org/eve", "ATTENDEE;CN=Eve:http://a.org/eve"},
        {"ATTENDEE:eve@a.org:8080", "ATTENDEE:mailto:eve@a.org:8080"},
        {"ATTENDEE:Eve Day", "ATTENDEE:Eve Day"},
        // An address that the reader would take a "mailto:" off keeps it under another.
        {"ATTENDEE:mailto:mailto:a@b", "ATTENDEE:mailto:mailto:a@b"},
        {"ORGANIZER;CN=Ann:MAILTO:Mailto:a@b", "ORGANIZER;CN=Ann:mailto:Mailto:a@b"},
        {"ATTENDEE:mailto: mailto:Eve Day", "ATTENDEE:mailto: mailto:Eve Day"},
        // Other calendars take no escape in a parameter: a backslash that the reader keeps is written once.
        {"ATTENDEE;CN=CORP\\jo:mailto:jo@a.org", "ATTENDEE;CN=CORP\\jo:mailto:jo@a.org"},
        {"ATTENDEE;CN=\"C:\\\\new 2\\1\":mailto:c@a.org", "ATTENDEE;CN=\"C:\\\\new 2\\1\":mailto:c@a.org"},
        {"ATTENDEE;CN=\"Ann ^'Q^' Lee\":mailto:q@a.org", "ATTENDEE;CN=Ann ^'Q^' Lee:mailto:q@a.org"},
        {"ATTENDEE;CN=\"Co:lon;Se,mi\":mailto:c@a.org", "ATTENDEE;CN=\"Co:lon;Se,mi\":mailto:c@a.org"},
        {"ATTENDEE;CN=\"Bob\\nKay\":mailto:bob@a.org", "ATTENDEE;CN=Bob^nKay:mailto:bob@a.org"},
    };
    for (const auto& c : cases) {
        const bool organizer = c.line.starts_with("ORGANIZER");
        expectWrittenBack(c.line, c.written,
                          organizer ? &IEvenement::pszGetOrganisateur : &IEvenement::pszGetParticipants);
    }
}

TEST(Writer, WritesAnAddressAsTheReaderWillSeeIt) {
    // The control characters that the line leaves out do not hide a "mailto:" from the reader.
    const auto event = Cree<CRendezVous>();
    event->SetParticipants(u"\x01 mailto:Eve Day\r\nAnn\tmai\x7Flto:a@b");
    EXPECT_EQ(sVersUTF8(import(exported(event)).at(0)->pszGetParticipants()), " mailto:Eve Day\r\nAnn\tmailto:a@b");
    // Nor do they make a name: the reader sees none, and a second writing must be the same.
    for (const char16_t* organizer : {u"\x02\tb@a.org", u"\tb@a.org"}) {
        event->SetOrganisateur(organizer);
        const std::string text = exported(event);
        EXPECT_THAT(text, HasSubstr("\r\nORGANIZER:mailto:b@a.org\r\n")) << sVersUTF8(organizer);
        EXPECT_EQ(exported(import(text).at(0)), text);
    }
    // Nor do they stand between a backslash of a name and the letter that it is written once before, as other
    // calendars read it and the reader keeps it.
    event->SetOrganisateur(u"CORP\\\x01jo\tjo@a.org");
    const std::string text = exported(event);
    EXPECT_THAT(text, HasSubstr("\r\nORGANIZER;CN=CORP\\jo:mailto:jo@a.org\r\n"));
    EXPECT_EQ(exported(import(text).at(0)), text);
}

TEST(Writer, KeepsEachCategoryAsItWasRead) {
    // The backslashes before a comma stay as they stand: one keeps the comma within its category, two end a category
    // with a backslash.
    const struct {
        std::string line, kept, written;
    } cases[] = {
        {"CATEGORIES:Meeting\\, John,Work\\, Sarah,Project", "Meeting\\, John,Work\\, Sarah,Project",
         "CATEGORIES:Meeting\\, John,Work\\, Sarah,Project"},
        {"CATEGORIES:x\\\\,y", "x\\\\,y", "CATEGORIES:x\\\\,y"},
        {"CATEGORIES:x\\\\\\,y", "x\\\\\\,y", "CATEGORIES:x\\\\\\,y"},
        {"CATEGORIES:a\\\\b,c\\\\", "a\\b,c\\", "CATEGORIES:a\\\\b,c\\\\"},
        {"CATEGORIES:a\\,b\\;c,d", "a\\,b;c,d", "CATEGORIES:a\\,b;c,d"},
        {"CATEGORIES:x\\;y\\nz", "x;y\r\nz", "CATEGORIES:x;y\\nz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sVersUTF8(eventOf(c.line + '\n')->pszGetCategories()), c.kept) << c.line;
        expectWrittenBack(c.line, c.written, &IEvenement::pszGetCategories);
    }
    // vCalendar 1.0 parts them with semicolons.
    const struct {
        std::string line, kept;
    } version1[] = {
        {"CATEGORIES:MEETING;PHONE CALL", "MEETING,PHONE CALL"},
        {"CATEGORIES:a\\;b;c,d;e\\\\", "a;b,c\\,d,e\\"},
        {"CATEGORIES:x\\\\;y\\\\,z", "x\\\\,y\\\\\\,z"},
    };
    for (const auto& c : version1) {
        const auto event = eventOf(c.line + '\n', "1.0");
        EXPECT_EQ(sVersUTF8(event->pszGetCategories()), c.kept) << c.line;
        EXPECT_EQ(sVersUTF8(import(exported(event)).at(0)->pszGetCategories()), c.kept) << c.line;
    }
    // Elsewhere a backslash before a comma is text, and is doubled.
    EXPECT_THAT(exported(eventOf("SUMMARY:a\\\\,b\n")), HasSubstr("SUMMARY:a\\\\,b\r\n"));
}

TEST(Writer, GivesBackThePeopleAndCategoriesThatItWrites) {
    const auto event = Cree<CRendezVous>();
    const std::u16string people =
        u"Ann \"Q\" Lee\tq@a.org\r\nCo:lon;Se,mi\tc@a.org\r\nA\\nB \\1\\\\\ta@a.org\r\nroot\r\nurn:uuid:42\r\n"
        u"Eve Day\r\nZed\\\ttel:+1";
    const std::u16string categories = u"x\\\\,y\\,z,C:\\new\\";
    event->SetParticipants(people);
    event->SetCategories(categories);
    const auto back = import(exported(event)).at(0);
    EXPECT_EQ(back->pszGetParticipants(), people);
    EXPECT_EQ(back->pszGetCategories(), categories);
}

/// Every text of up to `longest` characters of `alphabet`, the empty one included.
std::vector<std::u16string> textsOf(std::u16string_view alphabet, size_t longest) {
    std::vector<std::u16string> texts{u""};
    for (size_t begin = 0, length = 1; length <= longest; ++length) {
        const size_t end = texts.size();
        for (size_t i = begin; i < end; ++i) {
            for (const char16_t c : alphabet) texts.push_back(texts[i] + c);
        }
        begin = end;
    }
    return texts;
}

/// The categories of a CATEGORIES line, as other calendars part and unescape them.
std::vector<std::string> categoriesOf(std::string_view written) {
    const size_t start = written.find("\r\nCATEGORIES:");
    if (start == std::string_view::npos) return {};
    std::string_view value = written.substr(start + 13);
    value = value.substr(0, value.find("\r\n"));
    std::vector<std::string> categories{""};
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == ',') {
            categories.emplace_back();
        } else if (value[i] != '\\') {
            categories.back() += value[i];
        } else if (i + 1 == value.size()) {
            // A backslash at the end escapes nothing, and is dropped.
        } else if (const char next = value[++i]; next == 'n' || next == 'N') {
            categories.back() += "\r\n";
        } else {
            // The reader keeps a backslash that escapes nothing.
            if (bEstLettreASCII(next) || bEstChiffreASCII(next)) categories.back() += '\\';
            categories.back() += next;
        }
    }
    // A value that holds nothing writes no line.
    if (categories.size() == 1 && categories[0].empty()) return {};
    return categories;
}

// The escapes of a list, of a parameter and of the carets, wherever they stand: what is written is read back as it
// was, and a file read and written again holds the same categories.
TEST(Writer, GivesBackEveryShortText) {
    for (const std::u16string& text : textsOf(u"a\\,;n", 5)) {
        const auto event = Cree<CRendezVous>();
        event->SetCategories(text);
        EXPECT_EQ(sVersUTF8(import(exported(event)).at(0)->pszGetCategories()), sVersUTF8(text));
        const std::string line = "\r\nCATEGORIES:" + sVersUTF8(text) + "\r\n";
        EXPECT_EQ(categoriesOf(exported(eventOf(line.substr(2)))), categoriesOf(line)) << line;
    }
    // A name that is empty gives a CN that is empty, which names nobody.
    for (const std::u16string& name : textsOf(u"\\n1\":^,\n", 4) | std::views::drop(1)) {
        const auto event = Cree<CRendezVous>();
        event->SetParticipants(name + u"\ta@a.org");
        EXPECT_EQ(sVersUTF8(import(exported(event)).at(0)->pszGetParticipants()), sVersUTF8(name + u"\ta@a.org"));
        const auto read = eventOf("ATTENDEE;CN=" + sVersUTF8(name) + ":mailto:a@a.org\n");
        EXPECT_EQ(sVersUTF8(import(exported(read)).at(0)->pszGetParticipants()), sVersUTF8(read->pszGetParticipants()))
            << sVersUTF8(name);
    }
}

// A control character that the line leaves out is written as if it were not there: it neither parts a backslash of
// the categories from its comma, which would make a comma within a category end it, nor a CR from its LF, which would
// make one line break two.
TEST(Writer, WritesATextAsIfItsControlCharactersWereNotThere) {
    const auto withoutControls = [](std::u16string text) {
        std::erase_if(text, [](char16_t c) { return c == u'\x01'; });
        return text;
    };
    const auto written = [](void (IEvenement::*set)(const CXString&), std::u16string_view text) {
        const auto event = Cree<CRendezVous>();
        ((*event).*set)(CXString(text));
        return exported(event);
    };
    for (const std::u16string& text : textsOf(u"a\\,n\x01\r\n", 4)) {
        for (const auto set : {&IEvenement::SetCategories, &IEvenement::SetTitre})
            EXPECT_EQ(written(set, text), written(set, withoutControls(text))) << sVersUTF8(text);
    }
    EXPECT_EQ(sVersUTF8(import(written(&IEvenement::SetCategories, u"a\\\x01,b")).at(0)->pszGetCategories()), "a\\,b");
    // In a name, where a break is a caret and an n.
    EXPECT_EQ(written(&IEvenement::SetParticipants, u"Ann\r\x01\x02\nLee\ta@a.org"),
              written(&IEvenement::SetParticipants, u"Ann\nLee\ta@a.org"));
}

TEST(Writer, FoldsBetweenCharacters) {
    const auto x = [](size_t n) { return std::string(n, 'x'); };
    const struct {
        std::string title, written;
    } cases[] = {
        {x(66) + "é", x(66) + "é"},
        {x(142), x(67) + "\r\n " + x(75)},
        {x(143), x(67) + "\r\n " + x(75) + "\r\n x"},
        {x(65) + "😀x", x(65) + "😀\r\n x"},
        {x(66) + "😀", x(66) + "\r\n 😀"},
        {x(66) + "\\\\", x(66) + "\r\n \\\\"},
    };
    for (const auto& c : cases) {
        const auto event = eventOf("SUMMARY:" + c.title + '\n');
        EXPECT_THAT(exported(event), HasSubstr("SUMMARY:" + c.written + "\r\nPRIORITY"));
    }
}

// Plain text is copied several characters at a time: what needs an escape must be seen at any place among them. A
// control character other than a tab has no place in a calendar's text, nor an escape, and is left out.
TEST(Writer, EscapesWhereverTheCharacterStands) {
    const struct {
        std::u16string character;
        std::string written;
    } cases[] = {{u"\\", "\\\\"}, {u"\n", "\\n"}, {u"\r", "\\n"}, {u"\t", "\t"}, {u"é", "é"},
                 {u"\x7F", ""},   {u"\x01", ""},  {u"\x0B", ""},  {u"\x1F", ""}};
    for (const auto& c : cases) {
        for (size_t position = 0; position <= 9; ++position) {
            std::u16string title = u"abcdefghi";
            title.insert(position, c.character);
            const auto event = Cree<CRendezVous>();
            event->SetTitre(title);
            std::string written = "abcdefghi";
            written.insert(position, c.written);
            EXPECT_THAT(exported(event), HasSubstr("\r\nSUMMARY:" + written + "\r\n")) << c.written << position;
        }
    }
}

}  // namespace
}  // namespace zo::test
