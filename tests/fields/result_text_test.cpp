// tests/fields/result_text_test.cpp: what the switches make of a number, a date or a text.
#include "document/fields/result_text.h"

#include <gtest/gtest.h>

#include "document/fields/date_picture.h"
#include "document/fields/numeric_picture.h"
#include "runtime/text/encoding.h"
#include "runtime/time/date_time.h"
#include "tests/support/replaced_component.h"

namespace zo::test {
namespace {

/// "failed" when the field would keep its old result.
std::string shown(std::u16string_view switches, const auto& compute, std::u16string_view language = u"en-GB") {
    STParametresChamp parameters;
    CServicesLangues services;
    CFormatResultat format(parameters, language, services);
    const ResultatChamp result = bLitParametresChamp(switches, parameters) ? compute(format) : std::nullopt;
    return result ? sVersUTF8(sTexteDe(*result)) : "failed";
}

TEST(FieldResult, Numbers) {
    const std::tuple<const char16_t*, int64_t, const char*> cases[] = {
        {u"", 12, "12"},
        {uR"(\* roman)", 4, "iv"},
        {uR"(\* ROMAN \* Caps)", 14, "Xiv"},
        {uR"(\* roman \* Upper)", 4, "IV"},
        {uR"(\* ROMAN \* Lower)", 4, "iv"},
        {uR"(\* ALPHABETIC \* FirstCap)", 28, "Bb"},
        {uR"(\* alphabetic)", 27, "aa"},
        {uR"(\* roman)", 0, " "},
        {uR"(\* roman)", 40000, "failed"},
        {uR"(\* Roman)", 4, "failed"},
        {uR"(\* ALPHABETIC)", 28, "BB"},
        {uR"(\* ALPHABETIC)", 2000000000, "failed"},
        {uR"(\* Ordinal)", 22, "22nd"},
        {uR"(\* Ordinal)", -1, "failed"},
        {uR"(\* OrdText)", int64_t{INT32_MAX} + 1, "failed"},
        {uR"(\* CardText \* Upper)", 3, "THREE"},
        {uR"(\# 000)", 7, "007"},
        {uR"(\# "#.##0,00")", 1234, "1,234.00"},
        {uR"(\# 000 \* Arabic)", 7, "7"},
    };
    for (const auto& [switches, value, expected] : cases)
        EXPECT_EQ(shown(switches, [&](CFormatResultat& f) { return f.bValeurVersTexte(value); }), expected);
}

TEST(FieldResult, NumericPictures) {
    const std::tuple<const char16_t*, const char16_t*, const char*> cases[] = {
        {u"1234.567", u"# ##0,00", "1 234,57"},
        {u"0.5", u"0", "1"},
        {u"99.96", u"0,0", "100,0"},
        {u"-5", u"0;(0)", "(5)"},
        {u"0", u"0;(0);'nil'", "nil0"},
        {u"12345", u"x#", "45"},
        {u"-123", u"+'a;'0", "-a;123"},
        {u"1.5", u"##,x#x", " 1,5 "},
        {u"-5", u"0;", "-5"},
        {u"12", u"0'ab'0", "1ab2"},
        // A group separator before the first place stays between the digits that it did not take and those it did.
        {u"123", u".#", "12.3"},
        {u"123", u"'a'.#", "a12.3"},
        {u"123", u".x", ".3"},
        {u"5", u"0 'o''clock'", "5 o'clock"},
        {u"12", u"0''", "12'"},
        {u"-5", u"0;'a'';'0", "a';5"},
    };
    const auto separators = [] { return std::optional(STSeparateursNombre{u",", u"."}); };
    for (const auto& [number, picture, expected] : cases)
        EXPECT_EQ(sVersUTF8(sAppliqueImageNumerique(number, picture, separators).value_or(u"failed")), expected);
}

TEST(FieldResult, OnlyAPictureNeedsTheHostsSeparators) {
    const ReplacedComponent<IGestionnaireUnicode> none(nullptr);
    const std::tuple<const char16_t*, int, const char*> cases[] = {
        {uR"x(\# "0;")x", -5, "-5"},    {uR"x(\# "0;(0);")x", 0, "0"},      {uR"x(\# "")x", -5, "-5"},
        {uR"x(\# "0;")x", 5, "failed"}, {uR"x(\# "0;(0)")x", -5, "failed"},
    };
    for (const auto& [switches, value, expected] : cases)
        EXPECT_EQ(shown(switches, [&](CFormatResultat& f) { return f.bValeurVersTexte(value); }), expected) << value;
}

TEST(FieldResult, Dates) {
    const std::tuple<const char16_t*, int, const char*> cases[] = {
        {u"", 9, "03/02/2005"},
        {uR"(\@ "dddd d MMMM yy")", 9, "Thursday 3 February 05"},
        {uR"(\@ "'the' ddd MMMmm" \* Upper)", 9, "THE THU FEB15"},
        {uR"(\@ "hh:mm AM/PM" \* Upper)", 0, "12:15 AM"},
        {uR"(\@ "h H:ss am/pm" \* Upper)", 12, "12 12:04 PM"},
        {uR"(\@ "dddd MMM am/pm" \* Lower)", 9, "thursday feb am"},
        {uR"(\@ "ddd 'of' MMMM am/pm" \* Caps)", 9, "Thu Of February Am"},
        {uR"(\@ "Le d")", 9, "failed"},
        {uR"(\@ "d 'open")", 9, "failed"},
        {u"\\@ \"d\u0E1B\"", 9, "3\u0E1B"},
        {u"\\@ \"d\u0E1B\u0E1B\"", 9, "failed"},
        {u"\\@ \"d \U00010428\" \\* Upper", 9, "3 \U00010400"},
        {u"\\@ \"\U00010428 'of' MMMM\" \\* FirstCap", 9, "\U00010400 of February"},
        // A first capital once, after a name or a number too; the language gives the names their case.
        {uR"(\@ "MMMM 'of' yyyy" \* FirstCap)", 9, "February of 2005"},
        {uR"(\@ "d 'de' MMMM" \* FirstCap)", 9, "3 de February"},
        {uR"(\@ "'the' dddd 'the' d" \* FirstCap)", 9, "The Thursday the 3"},
        // A no-break space is no blank between switches: it stays in the picture.
        {u"\\@ d\u00A0MMMM", 9, "3\u00A0February"},
        {u"\\@ d\u202FMMM\u2007yy", 9, "3\u202FFeb\u200705"},
        {u"\\@ d\u2003MMMM", 9, "3"},
        // Two quotes stand for one, within a quoted text or outside one.
        {uR"(\@ "h 'o''clock'")", 9, "9 o'clock"},
        {uR"(\@ "d MMM ''yy")", 9, "3 Feb '05"},
        {uR"(\@ "'''d'''")", 9, "'d'"},
        {uR"(\@ "d 'it''s")", 9, "failed"},
    };
    for (const auto& [switches, hour, expected] : cases) {
        const auto moment = STDateHeure::De(2005, 2, 3, hour, 15, 4);
        EXPECT_EQ(shown(switches, [&](CFormatResultat& f) { return f.bAppliqueImageDate(moment, true, false); }),
                  expected);
    }
    const auto both = [](CFormatResultat& f) {
        return f.bAppliqueImageDate(STDateHeure::De(2005, 2, 3, 13), true, true);
    };
    EXPECT_EQ(shown(u"", both, u"de-DE"), "03.02.2005, 13:00:00");
}

// Each number of a date by each of its tokens: a doubled letter pads to two digits, a single one does not.
TEST(FieldResult, DatePictureNumbers) {
    const std::tuple<int, const char*> cases[] = {
        {9, "2005 2005 05 05 02 2 03 03 3 3 09 9 09 9 05 5 07 07 7 7"},
        {13, "2005 2005 05 05 02 2 03 03 3 3 13 13 01 1 05 5 07 07 7 7"},
        {0, "2005 2005 05 05 02 2 03 03 3 3 00 0 12 12 05 5 07 07 7 7"},
    };
    for (const auto& [hour, expected] : cases) {
        const auto date = [hour](CFormatResultat& f) {
            return f.bAppliqueImageDate(STDateHeure::De(2005, 2, 3, hour, 5, 7), true, false);
        };
        EXPECT_EQ(shown(uR"(\@ "YYYY yyyy YY yy MM M DD dd D d HH H hh h mm m SS ss S s")", date), expected) << hour;
    }
}

// The tokens of other calendars, eras and clocks are recognised but not supported: a picture that holds one unquoted
// keeps the old result, rather than show the letters as text. Quoted, each is text; a letter that begins no such token
// alone, such as the first of "BB" or "pm/am", is text too. The year has at least four digits.
TEST(FieldResult, DatePicturesRefuseTheTokensThatTheyDoNotSupport) {
    const std::u16string_view refused[] = {
        u"\u0E27", u"\u0E21", u"\u0E1B\u0E1B", u"\u0E19", u"\u0E17", u"\u0E14", u"RR", u"rr",
        u"R",      u"r",      u"pm/am",        u"P/A",    u"p/a",    u"O",      u"nn", u"n",
        u"I",      u"ggg",    u"GG",           u"gg",     u"G",      u"g",      u"EE", u"ee",
        u"E",      u"e",      u"BB",           u"bb",     u"aaa",    u"a/p",    u"A"};
    const auto date = [](CFormatResultat& f) {
        return f.bAppliqueImageDate(STDateHeure::De(812, 2, 3, 9), true, false);
    };
    for (const std::u16string_view token : refused) {
        const std::string name = sVersUTF8(token);
        EXPECT_EQ(shown(u"\\@ \"d " + std::u16string(token) + u"\"", date), "failed") << name;
        EXPECT_EQ(shown(u"\\@ \"d '" + std::u16string(token) + u"'\"", date), "3 " + name) << name;
    }
    EXPECT_EQ(shown(uR"(\@ "B b p P a YYYY yy")", date), "B b p P a 0812 12");
}

/// A language whose only text is its pattern of a date and a time, such as "h 'o''clock' a", where two quotes stand
/// for one.
struct QuotingLanguage final : CObjetRefCompte<IGestionnaireUnicode, IFormateurLangue> {
    explicit QuotingLanguage(std::u16string_view pattern = u"h 'o''clock' a") : pattern(pattern) {}

    TexteHote sGetNomJour(uint32_t, bool, ECasseLangue) override { return CXString(); }
    TexteHote sGetNomMois(uint32_t, bool, ECasseLangue) override { return CXString(); }
    TexteHote sGetSeparateurDecimal() override { return CXString(); }
    TexteHote sGetSeparateurMilliers() override { return CXString(); }
    TexteHote sGetTexteNombre(int64_t, EGenreNombre, ECasseLangue) override { return CXString(); }
    TexteHote sGetTexteDemiJournee(bool bMatin, ECasseLangue) override { return CXString(bMatin ? u"am" : u"pm"); }
    TexteHote sGetMotifDateHeure(EStyleDateHeure, EStyleDateHeure) override { return CXString(pattern); }

    uint32_t nGetValeurCaractere(char16_t) override { return 0; }
    std::optional<uint32_t> nGetIdLangue(std::string_view, std::string_view, std::string_view) override { return 0; }
    Ref<IServiceCasse> piGetServiceCasse(std::string_view) override { return nullptr; }
    Ref<IFormateurLangue> piGetFormateurLangue(std::string_view) override { return Ref<IFormateurLangue>(this); }

    const std::u16string pattern;
};

TEST(FieldResult, TheLanguagesPatternKeepsItsQuotes) {
    const ReplacedComponent<IGestionnaireUnicode> quoting(Cree<QuotingLanguage>());
    const auto time = [](CFormatResultat& f) {
        return f.bAppliqueImageDate(STDateHeure::De(2005, 2, 3, 21), false, true);
    };
    EXPECT_EQ(shown(u"", time), "9 o'clock pm");
}

// The language's pattern becomes a picture: names of days and runs of years take the picture's tokens, a half-day is
// am/pm, and the letters that no token stands for (eras, zones, weeks, quarters, other hours) go.
TEST(FieldResult, TheLanguagesPatternBecomesAPicture) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"EEEE, d MMMM y", u"DDDD, d MMMM YYYY"},
        {u"EEE EEEEE E", u"DDD DDD DDD"},
        {u"dd/MM/yy yYy", u"dd/MM/YYYY YYYY"},
        {u"h:mm:ss aaaa", u"h:mm:ss am/pm"},
        {u"H:m (G)(z)(Q)(w)(k)(K)(S)(L)", u"H:m ()()()()()()()()"},
        {u"y\u5E74M\u6708d\u65E5", u"YYYY\u5E74M\u6708d\u65E5"},
        {u"d 'de' MMMM 'unclosed", u"d 'de' MMMM 'unclosed"},
    };
    for (const auto& [pattern, picture] : cases) {
        const auto language = Cree<QuotingLanguage>(pattern);
        EXPECT_EQ(sVersUTF8(ImageDateParDefaut(*language, true, true)), sVersUTF8(picture)) << sVersUTF8(pattern);
    }
}

// Words and what lies between them, which an update looks for in the old result's runs; a letter outside the basic
// plane is part of its word.
TEST(FieldResult, ATextIsCutIntoWordsAndWhatLiesBetween) {
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"the big  day", "the[ ]big[  ]day"},
        {u"\U00020BB7\u7530 Taro", "\U00020BB7\u7530[ ]Taro"},
        {u"a\U0001D400b, c", "a\U0001D400b[, ]c"},
        {u"\U0001F600 ok", "[\U0001F600 ]ok"},
    };
    for (const auto& [text, expected] : cases) {
        STParametresChamp parameters;
        CServicesLangues services;
        const ResultatChamp pieces = CFormatResultat(parameters, u"en-GB", services).bTexteVersMorceaux(text);
        ASSERT_TRUE(pieces);
        std::string shown;
        for (const STMorceauResultat& piece : *pieces)
            shown += piece.bSeparateur ? "[" + sVersUTF8(piece.texte) + "]" : sVersUTF8(piece.texte);
        EXPECT_EQ(shown, expected) << sVersUTF8(text);
    }
}

TEST(FieldResult, CasesNeedTheHostsComponent) {
    const auto title = [](CFormatResultat& f) { return f.bTexteVersMorceaux(u"the big day"); };
    EXPECT_EQ(shown(uR"(\* FirstCap)", title), "The big day");
    EXPECT_EQ(shown(uR"(\* Caps)", title), "The Big Day");
    const ReplacedComponent<IGestionnaireUnicode> none(nullptr);
    EXPECT_EQ(shown(uR"(\* Caps)", title), "failed");
    EXPECT_EQ(shown(u"", title), "the big day");
}

}  // namespace
}  // namespace zo::test
