// tests/host/services/unicode_test.cpp: the Unicode component, as the library obtains it.
#include <gtest/gtest.h>

#include "abi/host_unicode.h"
#include "module/components.h"
#include "runtime/text/host_string.h"
#include "runtime/text/language_tag.h"

namespace zo {
namespace {

using enum ECasseLangue;

Ref<IGestionnaireUnicode> unicode() {
    return piComposant<IGestionnaireUnicode>();
}

Ref<IFormateurLangue> formatter(std::u16string_view tag) {
    return unicode()->piGetFormateurLangue(sEtiquetteLangueHote(tag));
}

TEST(Unicode, TellsScriptsApartAndLeavesNeutralCharactersToTheirNeighbours) {
    const auto value = [](char16_t c) { return unicode()->nGetValeurCaractere(c); };
    EXPECT_NE(value(u'a'), 0u);
    EXPECT_EQ(value(u'a'), value(u'é'));
    EXPECT_NE(value(u'a'), value(u'α'));
    for (const char16_t neutral : {u' ', u'7', u',', u'\u0301', char16_t{0xD83D}}) EXPECT_EQ(value(neutral), 0u);
}

TEST(Unicode, KnowsLanguageTags) {
    EXPECT_EQ(unicode()->nGetIdLangue("fr", "FR", ""), 1036u);
    EXPECT_EQ(unicode()->nGetIdLangue("EN", "gb", ""), 2057u);
    EXPECT_NE(unicode()->nGetIdLangue("de", "", ""), 0u);
    EXPECT_NE(unicode()->nGetIdLangue("sr", "Latn", "RS"), 0u);
    for (const auto& [language, region] : {std::pair{"", ""}, {"qq", "FR"}, {"fr", "QQ"}, {"not a tag", ""}}) {
        EXPECT_EQ(unicode()->nGetIdLangue(language, region, ""), 0u) << language << '-' << region;
    }
}

TEST(Unicode, WritesNumbersInWords) {
    using enum EGenreNombre;
    EXPECT_EQ(formatter(u"en-US")->sGetTexteNombre(22, Ordinal, Minuscules), u"22nd");
    EXPECT_EQ(formatter(u"en-US")->sGetTexteNombre(21, CardinalEnLettres, Initiale), u"Twenty-one");
    EXPECT_EQ(formatter(u"en-US")->sGetTexteNombre(3, OrdinalEnLettres, Majuscules), u"THIRD");
    EXPECT_EQ(formatter(u"fr-FR")->sGetTexteNombre(1, OrdinalEnLettres, Usuelle), u"premier");
    EXPECT_EQ(formatter(u"de-DE")->sGetTexteNombre(21, CardinalEnLettres, Usuelle), u"einundzwanzig");
    EXPECT_EQ(formatter(u"x-none")->sGetNomMois(8, false, Usuelle), formatter(u"")->sGetNomMois(8, false, Usuelle));
}

TEST(Unicode, GivesTheNamesAndPatternsOfDates) {
    const auto french = formatter(u"fr-FR");
    EXPECT_EQ(french->sGetNomJour(1, false, Usuelle), u"dimanche");
    EXPECT_EQ(french->sGetNomMois(8, false, Majuscules), u"AOÛT");
    EXPECT_EQ(french->sGetNomMois(0, false, Usuelle), u"");
    EXPECT_EQ(french->sGetNomJour(8, true, Usuelle), u"");
    EXPECT_EQ(french->sGetSeparateurDecimal(), u",");
    EXPECT_EQ(french->sGetMotifDateHeure(EStyleDateHeure::Court, EStyleDateHeure::Aucun), u"dd/MM/y");
    EXPECT_EQ(french->sGetMotifDateHeure(EStyleDateHeure::Aucun, EStyleDateHeure::Moyen), u"HH:mm:ss");
    const auto english = formatter(u"en-US");
    EXPECT_EQ(english->sGetNomMois(12, true, Usuelle), u"Dec");
    EXPECT_EQ(english->sGetSeparateurMilliers(), u",");
    EXPECT_EQ(english->sGetTexteDemiJournee(false, Minuscules), u"pm");
}

TEST(Unicode, ChangesCaseByTheRulesOfTheLanguage) {
    CXString text(u"istanbul ve izmir");
    EXPECT_TRUE(unicode()->piGetServiceCasse("tr\tTR")->bEnTitre(text, EModeTitre::PremiereLettre));
    EXPECT_EQ(text, u"İstanbul ve izmir");

    const auto german = unicode()->piGetServiceCasse("de\tDE");
    text = CXString(u"eine straße");
    EXPECT_TRUE(german->bEnTitre(text, EModeTitre::ChaqueMot));
    EXPECT_EQ(text, u"Eine Straße");
    EXPECT_TRUE(german->bEnMajuscules(text));
    EXPECT_EQ(text, u"EINE STRASSE");
    EXPECT_TRUE(german->bEnMinuscules(text));
    EXPECT_EQ(text, u"eine strasse");
}

}  // namespace
}  // namespace zo
