// tests/runtime/time/date_time_test.cpp: dates: arithmetic, weeks and texts.
#include "runtime/time/date_time.h"

#include <gtest/gtest.h>
#include <time.h>
#include <cstring>
#include <tuple>

#include "runtime/streams/memory_stream.h"
#include "runtime/text/format.h"

namespace zo {

// Checks dates against the C library day by day, then by tables of cases for arithmetic, setters,
// digits, ISO 8601 and storage. Most tables build their dates with `at`, change or read one, and
// compare the whole value, so a field altered by mistake shows too. Many cases pin what a refused
// call leaves behind, which differs: arithmetic may still move a date without a year, a date
// setter stores what it refuses, a time setter does not. GoogleTest finds this printer by the
// namespace of its argument, which is why it stands outside the unnamed one.
void PrintTo(const STDateHeure& date, std::ostream* out) {
    *out << sFormate("%s", date.VersTexte());
}

namespace {

// Takes as many fields as a case needs, from the year down to the milliseconds; those left out are
// zero.
constexpr auto at = [](auto... fields) { return STDateHeure::De(fields...); };

TEST(DateTime, AgreesWithTheCLibraryOnEveryDayOfFourCenturies) {
    // The day numbered 0, so `number` below is also the count of days added.
    STDateHeure date = at(1799, 12, 31);
    // tm counts months from 0 and years from 1900: 11 is December and -101 is 1799.
    tm expected{.tm_mday = 31, .tm_mon = 11, .tm_year = -101};
    for (int32_t number = 0; date.annee < 2202; ++number, ++expected.tm_mday, date.bAjouteJours(1)) {
        // Brings a day past the month's end back into range, 32 December becoming 1 January, and
        // fills the weekday and day of the year that strftime needs.
        timegm(&expected);
        char week[16];
        strftime(week, sizeof week, "%G %V %u", &expected);
        int32_t isoYear, isoWeek, isoDay;
        date.SemaineISO(isoYear, isoWeek, isoDay);
        ASSERT_EQ(date, at(expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday));
        ASSERT_EQ(date.nNumeroJour(), number);
        ASSERT_EQ(date.nJourJulien(), 2378496 + number);
        ASSERT_EQ(date.nJourSemaine(), expected.tm_wday);
        ASSERT_EQ(sFormate("%d %02d %d", isoYear, isoWeek, isoDay), week);
    }
}

TEST(DateTime, DayNumbersGiveADateUpToTheFirstDayAfter9999) {
    // The last number that gives a date is that of the day after 31 December 9999, which the dates then refuse.
    int32_t day = 0, month = 0, year = 0;
    ASSERT_TRUE(bDateDepuisNumeroJour(2994989, day, month, year));
    EXPECT_EQ(std::tuple(day, month, year), std::tuple(1, 1, 10000));
    EXPECT_EQ(at(9999, 12, 31).nNumeroJour(), 2994988);
    EXPECT_FALSE(bDateDepuisNumeroJour(2994990, day, month, year));
    // 1 January of year 1 is the lowest date, so the number before it is refused.
    EXPECT_FALSE(bDateDepuisNumeroJour(at(1, 1, 1).nNumeroJour() - 1, day, month, year));
}

TEST(DateTime, JulianDaysCrossTheReform) {
    EXPECT_EQ(at(1582, 10, 4).nJourJulien(), 2299160);
    // 4 October 1582 was followed by the 15th. A day in the gap, such as the 9th, gets the number
    // of the 15th.
    EXPECT_EQ(at(1582, 10, 9).nJourJulien(), 2299161);
    EXPECT_EQ(at(1582, 10, 15).nJourJulien(), 2299161);
    // 1500 is a leap year by the Julian rule of every fourth year; 1700, after the reform, is not,
    // as a century not divisible by 400.
    EXPECT_TRUE(at(1500, 2, 29).bDateValide());
    EXPECT_FALSE(at(1700, 2, 29).bDateValide());
}

TEST(DateTime, Adds) {
    enum Unit { years, months, days, ms };
    const struct {
        STDateHeure from;
        Unit unit;
        // The 65536 years in the table would leave the low 16 bits of the year unchanged, so 2024
        // would seem to be a good answer: the sum has to be checked before it is stored.
        int32_t count;
        bool ok;
        // What the date holds afterwards, refused or not. Without a year, adding months returns
        // false yet still moves: month 12 plus 2 gives 2, and 31 January plus 1 gives 29 February.
        // Hours without a date go round the clock and succeed: 23 h plus 2 h gives 1 h.
        STDateHeure to;
    } cases[] = {
        {at(2024, 1, 31), months, 1, true, at(2024, 2, 29)},
        {at(2024, 1, 31), months, 13, true, at(2025, 2, 28)},
        {at(2020, 3, 15), months, -13, true, at(2019, 2, 15)},
        {at(0, 12, 0), months, 2, false, at(0, 2, 0)},
        {at(0, 5, 31), months, 1, false, at(0, 6, 30)},
        {at(0, 1, 31), months, 1, false, at(0, 2, 29)},
        {at(9999, 12, 15), months, 1, false, at(9999, 12, 15)},
        {at(1, 1, 15), months, -1, false, at(1, 1, 15)},
        {at(2024, 2, 29), years, 1, true, at(2025, 2, 28)},
        {at(2024, 2, 29), years, 65536, false, at(2024, 2, 29)},
        {at(9999, 12, 31), days, 1, false, at(9999, 12, 31)},
        {at(1, 1, 1), days, -1, false, at(1, 1, 1)},
        {at(2023, 2, 30), days, 1, false, at(2023, 2, 30)},
        {at(2024, 3, 1), ms, -1, true, at(2024, 2, 29, 23, 59, 59, 999)},
        {at(2024, 3, 1, 23), ms, 25 * kMsParHeure, true, at(2024, 3, 3)},
        {at(0, 0, 0, 23), ms, 2 * kMsParHeure, true, at(0, 0, 0, 1)},
        {at(9999, 12, 31, 23), ms, 2 * kMsParHeure, false, at(9999, 12, 31, 23)},
        {at(1, 1, 1, 1), ms, -2 * kMsParHeure, false, at(1, 1, 1, 1)},
        {at(2023, 2, 30, 10), ms, kMsParHeure, false, at(2023, 2, 30, 10)},
    };
    // Bound by copy, since the additions change the date in place.
    for (auto [date, unit, count, ok, expected] : cases) {
        EXPECT_EQ(unit == years    ? date.bAjouteAnnees(count)
                  : unit == months ? date.bAjouteMois(count)
                  : unit == days   ? date.bAjouteJours(count)
                                   : date.bAjouteMillisecondes(count),
                  ok)
            << count;
        EXPECT_EQ(date, expected);
    }
}

TEST(DateTime, SettersStoreARefusedDateButNotARefusedTime) {
    STDateHeure date = at(2024, 3, 31, 10, 20, 30, 40);
    // Each setter holds the day to the new month's length: 31 March becomes 29 February in 2024,
    // then 28 February in 2023.
    EXPECT_TRUE(date.bSetMois(2) && date.bSetAnnee(2023) && date.bSetHeure(7) && date.bSetSeconde(59));
    EXPECT_FALSE(date.bSetHeure(24) || date.bSetMinute(-1) || date.bSetMilliseconde(1000));
    EXPECT_EQ(date, at(2023, 2, 28, 7, 20, 59, 40));

    int64_t difference = 0;
    EXPECT_EQ(date.nDifference(at(2023, 3, 1, 7, 21), difference), 0);
    // The argument is subtracted from the date: 28 February 07:20:59.040 less 1 March 07:21:00.000
    // is one day and 960 ms below zero.
    EXPECT_EQ(difference, -kMsParJour - 960);
    EXPECT_FALSE(date.bSetMois(13));
    // The month is refused yet stored, which makes the date invalid; nDifference then returns 110
    // whichever side it is on.
    EXPECT_EQ(date.mois, 13);
    EXPECT_EQ(date.nDifference(at(2023, 3, 1), difference), 110);
    EXPECT_EQ(at(2023, 3, 1).nDifference(date, difference), 110);

    // Without a year, no month has a length that a day could be held to.
    STDateHeure yearless;
    EXPECT_TRUE(yearless.bSetMois(2) && yearless.bSetJour(31));
    EXPECT_EQ(yearless.jour, 31);
}

TEST(DateTime, ReadsDigits) {
    // Digits after the seconds are a decimal fraction, not a count of milliseconds: a lone 6 is
    // 600 ms and 67 is 670 ms. Those past the third are not in these texts.
    const std::pair<const char*, STDateHeure> accepted[] = {
        {"20240229", at(2024, 2, 29)},
        {"202402291230", at(2024, 2, 29, 12, 30)},
        {"202402291230456", at(2024, 2, 29, 12, 30, 45, 600)},
        {"2024022912304567Z", at(2024, 2, 29, 12, 30, 45, 670)},
        {"202402291230456789", at(2024, 2, 29, 12, 30, 45, 678)},
    };
    for (const auto& [text, expected] : accepted) {
        // Starts with an hour set, so that a text of eight digits must also clear the time.
        STDateHeure date = at(1, 1, 1, 1);
        EXPECT_EQ(date.nDepuisTexteDate(text), 0) << text;
        EXPECT_EQ(date, expected);
    }
    for (const char* text : {"20240230", "2024022", "2024-2-9", ""})
        EXPECT_EQ(STDateHeure().nDepuisTexteDate(text), 110) << text;
    // An odd number of digits, a value out of range or a separator gives 111, the code for a time,
    // where a bad date gives 110.
    for (const char* text : {"12300", "1", "24", "1260", "12:30:45"})
        EXPECT_EQ(STDateHeure().nDepuisTexteHeure(text), 111) << text;
    EXPECT_EQ(at(812, 3, 4, 5, 6, 7, 8).VersTexte(), u"08120304050607008");
}

/// Where a field is wider than its place, the full text keeps its digits; it is the 17 digits otherwise.
TEST(DateTime, ItsFullTextCutsNoField) {
    STDateHeure late = at(2024, 6, 1);
    // The time is held as milliseconds from midnight, so this is hour 100: three digits where two
    // are usual, hence 18 digits in all.
    late.millisecondes = 100 * kMsParHeure + 5;
    const std::pair<STDateHeure, std::u16string_view> cases[] = {
        {at(812, 3, 4, 5, 6, 7, 8), u"08120304050607008"},
        {at(12345, 6, 1), u"123450601000000000"},
        {late, u"202406011000000005"},
        {at(2024, 200, 1), u"202420001000000000"},
    };
    for (const auto& [date, text] : cases) EXPECT_EQ(date.VersTexteComplet(), text);
}

TEST(DateTime, ReadsANumberFromPartOfAText) {
    const struct {
        const char* text;
        size_t position, n;
        // With pad, missing digits count as zeros on the right: one digit of "12" from position 1,
        // for a width of 3, reads 200. Without it, a range that runs past the end gives 0.
        bool pad;
        int32_t value;
    } cases[] = {
        {"2024", 0, 4, false, 2024}, {"x12y", 1, 2, false, 12}, {"12", 1, 3, false, 0}, {"12", 1, 3, true, 200},
        {"5", 0, 3, true, 500},      {"12", 2, 2, true, 0},     {"12", 3, 1, true, 0},  {"1a3", 0, 3, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nSubstringAEnEntier(c.text, c.position, c.n, c.pad), c.value) << c.text << ' ' << c.position;
        const std::u16string wide(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(nSubstringEnEntier(wide, c.position, c.n, c.pad), c.value) << c.text << ' ' << c.position;
    }
}

TEST(DateTime, ReadsIso8601AsUtc) {
    const std::pair<const char16_t*, STDateHeure> cases[] = {
        {u"2024-06-01T10:30:00+02:00", at(2024, 6, 1, 8, 30)},
        {u"2024-06-01T23:30:00.5-01:00", at(2024, 6, 2, 0, 30, 0, 500)},
        {u"2024-06-01T10:30:00.123456Z", at(2024, 6, 1, 10, 30, 0, 123)},
        {u"2024-06-01T10:30+05:30", at(2024, 6, 1, 5)},
        {u"2024-06-01T10:30:00+0530", at(2024, 6, 1, 5)},
        {u"2024-06-01", at(2024, 6, 1)},
        {u"nonsense", {}},
    };
    for (const auto& [text, expected] : cases) {
        STDateHeureISO iso;
        // Even "nonsense" returns 0; only the empty date tells that nothing was read.
        EXPECT_EQ(STDateHeure::nDepuisISO8601(iso, text), 0);
        EXPECT_EQ(iso.date, expected);
        // In these cases only texts without a time give midnight, so a zero time can stand for the
        // expected flag.
        EXPECT_EQ(iso.dateSeule, expected.millisecondes == 0);
    }
}

TEST(DateTime, WritesIso8601) {
    constexpr STDateHeure date = at(2024, 6, 1, 8, 5, 3, 20);
    // The offset is what must be added to reach UTC, so its sign is the reverse of the text's: -1
    // is written +01:00, and 3 with 30 is written -03:30.
    const std::pair<STDateHeureISO, const char16_t*> cases[] = {
        {{date, -1, 0, true}, u"2024-06-01Z"},
        {{date, -1}, u"2024-06-01T08:05:03.020+01:00"},
        {{date, 3, 30}, u"2024-06-01T08:05:03.020-03:30"},
        {{date, 13, -60}, u"2024-06-01T08:05:03.020Z"},
    };
    for (const auto& [iso, expected] : cases) {
        // Old content, to show that the text is replaced and not added to.
        std::u16string text = u"old";
        STDateHeure::nVersISO8601(iso, text);
        EXPECT_EQ(text, expected);
    }
    // Refused fields are kept, and written back whole rather than as another date; one too large for its field is
    // kept as the field's largest value, never as its low bits, which could make another date.
    const std::pair<const char16_t*, const char16_t*> refused[] = {
        {u"12345-13-40", u"12345-13-40Z"},
        {u"65537-01-01", u"65535-01-01Z"},
        {u"2024-257-01", u"2024-255-01Z"},
        {u"2024-01-257", u"2024-01-255Z"},
    };
    for (const auto& [given, written] : refused) {
        STDateHeureISO iso;
        STDateHeure::nDepuisISO8601(iso, given);
        EXPECT_FALSE(iso.date.bDateValide()) << sFormate("%s", given);
        std::u16string text;
        STDateHeure::nVersISO8601(iso, text);
        EXPECT_EQ(text, written);
    }
    STDateHeure parts = at(2024, 5, 6);
    // Cut to their fields, -255 and -65535 would all become 1 and make a valid date.
    EXPECT_FALSE(parts.bSetMois(-255) || parts.bSetJour(-255) || parts.bSetAnnee(-65535));
    EXPECT_FALSE(parts.bDateValide());
}

TEST(DateTime, IsStoredAsTwoWords) {
    CFluxMemoire stream;
    stream.EcritDateHeure(at(2024, 6, 1, 0, 0, 1));
    stream.Rembobine();
    // The first word holds the year in its high half, then a byte each for month and day: 0x07E8
    // is 2024, then 06 and 01.
    EXPECT_EQ(stream.nLitEntier(), 0x07E80601u);
    stream.Rembobine();
    EXPECT_EQ(stream.LitDateHeure(), at(2024, 6, 1, 0, 0, 1));
}

TEST(DateTime, NormalisesABrokenDownTime) {
    STTempsDecompose time = at(2024, 0, 0, 12, 0, 0, 7).VersStructTm();
    // A month and day of 0 come out as 1 January. Sixty days more make it 61 January, and 61 - 31
    // - 29 = 1, so 1 March in a leap year.
    time.tm_mday += 60;
    time = NormaliseStructTm(time);
    EXPECT_EQ(std::tuple(time.tm_mon, time.tm_mday, time.tm_wday, time.tm_yday, time.millisecondes),
              std::tuple(2, 1, 5, 60, 7));
}

}  // namespace
}  // namespace zo
