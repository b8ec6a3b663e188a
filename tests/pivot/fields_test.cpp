// tests/pivot/fields_test.cpp: definition paths, date groupings and display texts.
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <string>

#include <sqlite3.h>

#include "pivot/computation/cell_tree.h"
#include "pivot/fields/date_grouping.h"
#include "pivot/fields/measure.h"
#include "pivot/fields/source_kinds.h"
#include "pivot/guarded_fields.h"
#include "runtime/errors/messages.h"
#include "runtime/streams/block.h"
#include "runtime/text/number_text.h"
#include "runtime/time/date_time.h"
#include "tests/pivot/pivot_fixture.h"
#include "tests/pivot/short_database.h"

namespace zo::test {
namespace {

using enum ENiveauDate;

/// A hierarchy made from its text, which it must take.
Ref<CHierarchieTCD> hierarchyOf(std::u16string_view text) {
    auto made = Cree<CHierarchieTCD>();
    CXError error;
    EXPECT_TRUE(made->bDefinitTexte(text, nullptr, error)) << sVersUTF8(text);
    return made;
}

TEST(PivotPaths, NameAnItemWithItsTypeItsIndexAndItsCaption) {
    const auto parsed = [](std::u16string_view path) {
        const auto d = CDescriptionChampTCD::pclCreeDescriptionChamp(path);
        return d ? sVersUTF8(sFormate(u"%s|%s|%u|%d|%s", d->source, d->rubrique, static_cast<uint32_t>(d->type),
                                      d->indice, d->libelle))
                 : "";
    };
    EXPECT_EQ(parsed(u"T.Qte:8[2].L"), "T|Qte|8|2|Qte:8[2]");
    EXPECT_EQ(parsed(u"T.Qte[2]:8.L.K.Label"), "T|Qte|0|2|Label");
    EXPECT_EQ(parsed(u":Client;a.b;"), ":Client|a.b|0|-1|a.b");
    EXPECT_EQ(parsed(u".Nom."), "");
    // A type is looked for from the item's second character on.
    EXPECT_EQ(parsed(u"T.:8.L"), "T|:8|0|-1|:8");
    // Only the digits behind a mark make its number: no sign, blank or exponent.
    EXPECT_EQ(parsed(u"T.Qte[-2].L"), "T|Qte|0|0|Qte[-2]");
    EXPECT_EQ(parsed(u"T.Qte: 8[ 3].L"), "T|Qte|0|0|Qte: 8[ 3]");
    EXPECT_EQ(parsed(u"T.Qte:+8[12x].L"), "T|Qte|0|12|Qte:+8[12x]");
}

// An older record lacks the fields of later versions, and a newer one's fields past those known are skipped.
TEST(PivotPaths, ADescriptionReadsTheRecordsOfOtherVersions) {
    const auto record = [](int32_t version, bool bWithExtra) {
        CFluxMemoire stream;
        stream.Ecrit<int32_t>(version);
        {
            const CEcritureBloc block(stream);
            for (const auto text : {u"T", u"Qte"}) stream.EcritChaine(text);
            stream.Ecrit<int32_t>(2);
            for (const auto text : {u"K", u"L"}) stream.EcritChaine(text);
            stream.EcritEntier(8);
            stream.EcritEntier(0);
            for (const auto text : {u"Quantity", u"999"}) stream.EcritChaine(text);
            for (const auto& bound : {CValeurVM::Entier(1), CValeurVM::Entier(9)}) bound.EcritDansFlux(stream);
            stream.EcritChaine(u"");
            CAppelProcedure key, selection;
            key.AffecteNom(u"KeyOf");
            key.Ecrit(stream);
            selection.Ecrit(stream);
            if (version >= 205) stream.EcritEntier(0);
            if (version >= 206) CAppelProcedure().Ecrit(stream);
            if (version >= 207) stream.EcritEntier(3);
            if (bWithExtra) stream.EcritChaine(u"what a later version adds");
        }
        stream.EcritEntier(0xC0FFEE);
        stream.Rembobine();
        return stream;
    };
    const auto read = [](CFluxMemoire stream) {
        CDescriptionChampTCD description;
        if (!description.bLit(stream)) return std::string("refused");
        return sVersUTF8(sFormate(u"%s|%s|%d|%s|%s|%u|%s|%s|%s|%d|%u|%s|", description.source, description.rubrique,
                                  description.indice, description.rubriqueCle, description.rubriqueLiaison,
                                  static_cast<uint32_t>(description.type), description.libelle, description.masque,
                                  description.procedureCle.sGetNom().Vue(), description.bCroissant, description.option,
                                  description.borneSuperieure.sEnChaine().Vue())) +
               (stream.nLitEntier() == 0xC0FFEE ? "end" : "lost");
    };
    EXPECT_EQ(read(record(204, false)), "T|Qte|2|K|L|8|Quantity|999|KeyOf|1|0|9|end");
    EXPECT_EQ(read(record(207, false)), "T|Qte|2|K|L|8|Quantity|999|KeyOf|0|3|9|end");
    EXPECT_EQ(read(record(250, true)), "T|Qte|2|K|L|8|Quantity|999|KeyOf|0|3|9|end");
    EXPECT_EQ(read(record(201, false)), "refused");
    EXPECT_EQ(read(record(300, false)), "refused");
}

// A grouping's record of an older version reads what that version had; one of before its own ascending flag takes its
// description's. The oldest form is the level alone.
TEST(PivotPaths, AGroupingReadsTheRecordsOfOtherVersions) {
    const auto record = [](int32_t version, int32_t level, bool bWithExtra) {
        CFluxMemoire stream;
        stream.Ecrit<int32_t>(version);
        if (version >= 300) {
            const CEcritureBloc block(stream);
            stream.Ecrit<int32_t>(level);
            stream.EcritChaine(u"Q9");
            if (version >= 301) {
                for (const auto& bound : {CValeurVM::TexteA("2020T1"), CValeurVM::TexteA("2024T4")})
                    bound.EcritDansFlux(stream);
                stream.EcritChaine(u"");
            }
            if (version >= 302) {
                CAppelProcedure display;
                display.AffecteNom(u"Shown");
                display.Ecrit(stream);
            }
            if (version >= 303) stream.EcritEntier(1);
            if (version >= 304) stream.EcritEntier(5);
            if (bWithExtra) stream.EcritChaine(u"what a later version adds");
        }
        stream.EcritEntier(0xC0FFEE);
        stream.Rembobine();
        return stream;
    };
    const auto read = [](CFluxMemoire stream) {
        CDescriptionChampTCD description;
        description.bCroissant = false;
        CRegroupementDateTCD grouping(description, Annee);
        if (!grouping.bLit(stream)) return std::string("refused");
        return sVersUTF8(sFormate(u"%d|%s|%s|%s|%d|%u|", static_cast<int32_t>(grouping.eNiveauDate()), grouping.masque,
                                  grouping.borneSuperieure.sEnChaine().Vue(),
                                  grouping.procedureAffichage.sGetNom().Vue(), grouping.bCroissant, grouping.option)) +
               (stream.nLitEntier() == 0xC0FFEE ? "end" : "lost");
    };
    EXPECT_EQ(read(record(300, 2, false)), "2|Q9|||0|0|end");
    EXPECT_EQ(read(record(302, 2, false)), "2|Q9|2024T4|Shown|0|0|end");
    EXPECT_EQ(read(record(303, 2, false)), "2|Q9|2024T4|Shown|1|0|end");
    EXPECT_EQ(read(record(304, 2, false)), "2|Q9|2024T4|Shown|1|5|end");
    EXPECT_EQ(read(record(350, 2, true)), "2|Q9|2024T4|Shown|1|5|end");
    EXPECT_EQ(read(record(3, 0, false)), "3||||1|0|end");
    for (const auto& [version, level] : {std::pair{299, 2}, {400, 2}, {6, 0}, {304, 8}})
        EXPECT_EQ(read(record(version, level, false)), "refused") << version << ' ' << level;
}

// A hierarchy stored with its day level as a grouping: the keys of that level still name their month and year, as a
// coarser level of the same dates converts them.
TEST(PivotPaths, ADayGroupingReadFromARecordStartsOnItsOwnDay) {
    CDescriptionChampTCD description;
    CFluxMemoire stream;
    stream.Ecrit<int32_t>(static_cast<int32_t>(Jour));
    stream.Rembobine();
    CRegroupementDateTCD day(description, Annee);
    ASSERT_TRUE(day.bLit(stream));
    ASSERT_EQ(day.eNiveauDate(), Jour);
    EXPECT_EQ(day.DateDebutRegroupement(u"20240817"), u"20240817");
    for (const auto& [level, key] : {std::pair{Annee, "2024"}, {Trimestre, "2024T3"}, {Mois, "202408"}}) {
        CValeurVM value = CValeurVM::Texte(day.DateDebutRegroupement(u"20240817"), ETypeVM::Texte);
        CRegroupementDateTCD(description, level).CalculeCle(value);
        EXPECT_EQ(sVersUTF8(value.sEnChaine()), key) << static_cast<int32_t>(level);
    }
}

/// Texts whose order the glimpses and the bytes past them must give as the VM's order does, and values of other kinds.
std::vector<CValeurVM> valuesToOrder() {
    using namespace std::string_view_literals;
    std::vector<CValeurVM> membres;
    for (const std::string_view texte :
         {""sv, "a"sv, "A"sv, "ab"sv, "abc"sv, "abcdefgh"sv, "abcdefghi"sv, "abcdefgi"sv, "abcdefgh\x01"sv,
          "C0000001"sv, "C0000002"sv, " a"sv, "a "sv, "2019"sv, "2020"sv, "\xC3\xA9t\xC3\xA9"sv, "e\xFF"sv,
          // Eight bytes or more with a zero or a byte past ASCII among the first eight.
          "abc\0efghi"sv, "\x80uros"sv, "\x80uros et plus"sv, "\xE9taient1"sv, "abcdefg\x80"sv, "abcdefg\xE9"sv})
        membres.push_back(CValeurVM::TexteA(texte));
    // A counted 8-bit text keeps a zero byte, which no glimpse holds: one at each of the first eight places
    // of texts of seven, eight and nine bytes, beside every prefix of them and the same texts with a byte past ASCII.
    const std::string_view lettres = "abcdefghi"sv;
    for (size_t taille = 0; taille <= lettres.size(); ++taille)
        membres.push_back(CValeurVM::TexteA(lettres.substr(0, taille), ETypeVM::ChaineA));
    for (const size_t taille : {7, 8, 9}) {
        for (size_t place = 0; place < std::min<size_t>(taille, STApercuTexte::kOctets); ++place) {
            for (const char octet : {'\0', '\x80', '\xFF'}) {
                std::string texte(lettres.substr(0, taille));
                texte[place] = octet;
                membres.push_back(CValeurVM::TexteA(texte, ETypeVM::ChaineA));
            }
        }
    }
    // Long texts that begin alike, which part past their first eight bytes, at an ASCII byte or a byte past it.
    for (const std::string_view texte :
         {"Produit 001"sv, "Produit 002"sv, "Produit 0010"sv, "Produit "sv, "Produit"sv, "Produit 001\0"sv,
          "Produit \xE9t\xE9"sv, "Produit \xC3\xA9t\xC3\xA9"sv, "Produit 00\x80"sv, "Produit 00\xFF"sv})
        membres.push_back(CValeurVM::TexteA(texte, ETypeVM::ChaineA));
    membres.push_back(CValeurVM::TexteA("20190101", ETypeVM::DateA));
    membres.push_back(CValeurVM::Texte(u"abc"));
    membres.push_back(CValeurVM::Entier(3));
    return membres;
}

TEST(PivotMembers, TheFirstBytesOfTwoTextsOrderThemAsTheirBytesDo) {
    const std::vector<CValeurVM> membres = valuesToOrder();
    size_t nbDecides = 0;
    for (const CValeurVM& a : membres) {
        for (const CValeurVM& b : membres) {
            const auto ordre = nCompareApercus(STApercuTexte::De(a), STApercuTexte::De(b));
            if (!ordre) continue;
            ++nbDecides;
            EXPECT_EQ(*ordre, nCompareGenerique(a, b))
                << sVersUTF8(a.sEnChaine().Vue()) << " / " << sVersUTF8(b.sEnChaine().Vue());
        }
    }
    // Short ASCII texts are all told apart, or found equal, without their texts.
    EXPECT_GT(nbDecides, 150u);
    EXPECT_FALSE(nCompareApercus(STApercuTexte::De(CValeurVM::TexteA("abcdefghi")),
                                 STApercuTexte::De(CValeurVM::TexteA("abcdefghj"))));
    EXPECT_FALSE(nCompareApercus(STApercuTexte::De(CValeurVM::Texte(u"a")), STApercuTexte::De(CValeurVM::TexteA("b"))));
}

// Texts that part at an ASCII byte, at a zero byte or where one of them ends are ordered from their bytes as the VM
// orders them: a text comes before the same text followed by a zero, and the order of texts that begin alike holds.
TEST(PivotMembers, TextsThatPartAtAZeroByteOrAnEndAreOrderedAsTheVMOrdersThem) {
    using namespace std::string_view_literals;
    const std::string_view texts[] = {
        ""sv,      "\0"sv,  "ab"sv,          "ab\0"sv,          "ab\0\0"sv,         "ab\0c"sv,
        "ab\0d"sv, "abc"sv, "Produit 001"sv, "Produit 001\0"sv, "Produit 001\0x"sv, "Produit 0010"sv};
    for (const std::string_view a : texts) {
        for (const std::string_view b : texts) {
            const CValeurVM x = CValeurVM::TexteA(a, ETypeVM::ChaineA), y = CValeurVM::TexteA(b, ETypeVM::ChaineA);
            int32_t expected = 0;
            ASSERT_FALSE(bEstEchecValeur(CValeurVM::nCompare(x, y, expected)));
            EXPECT_EQ(nCompareGenerique(x, y), (expected > 0) - (expected < 0))
                << testing::PrintToString(std::string(a)) << " / " << testing::PrintToString(std::string(b));
        }
    }
}

// A value copied in place is the copy that a new value would be, whatever the place held: its flags and its payload
// go, and a real's bits, a negative zero's or a NaN's among them, come whole.
TEST(PivotMembers, AValueCopiedInPlaceIsTheCopyThatANewValueWouldBe) {
    const auto flagged = [](CValeurVM value, uint16_t flags) {
        value.SetDrapeaux(flags);
        return value;
    };
    const CValeurVM sources[] = {CValeurVM::Reel(1.5),
                                 CValeurVM::Reel(-0.0),
                                 CValeurVM::Reel(std::numeric_limits<double>::quiet_NaN()),
                                 CValeurVM::Entier64((int64_t{1} << 53) + 1),
                                 flagged(CValeurVM::Reel(2), kDrapeauValeurAbsente),
                                 CValeurVM::TexteA("a text longer than its glimpse")};
    const auto places = [&] {
        return std::vector<CValeurVM>{CValeurVM(),
                                      CValeurVM::Absente(),
                                      CValeurVM::Absente(ETypeVM::Reel64),
                                      flagged(CValeurVM::Reel(7), kDrapeauValeurAbsente),
                                      CValeurVM::Entier64(-1),
                                      CValeurVM::TexteA("a text that the copy lets go")};
    };
    for (const CValeurVM& source : sources) {
        const CValeurVM expected = CopieValeur(source);
        for (CValeurVM& place : places()) {
            CopieValeurVers(source, place);
            EXPECT_EQ(place.nMotType(), expected.nMotType()) << sVersUTF8(source.sEnChaine().Vue());
            EXPECT_TRUE(std::ranges::equal(place.Octets(), expected.Octets())) << sVersUTF8(source.sEnChaine().Vue());
        }
    }
}

// Members kept by a level read the bytes of their long texts past the glimpses without asking their values, where the
// glimpses begin alike: the order is still the VM's, and a byte past ASCII where they part is still left to it.
TEST(PivotMembers, LongMembersThatBeginAlikeAreOrderedByTheirBytesAsTheVMOrdersThem) {
    std::vector<CValeurVM> values = valuesToOrder();
    const std::vector<CValeurVM> copies = values;
    CMembresTCD level;
    std::vector<const STMembreTCD*> members;
    for (CValeurVM& value : values) members.push_back(&level.Interne(std::move(value)));
    size_t decided = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        for (size_t j = 0; j < members.size(); ++j) {
            const STMembreTCD &a = *members[i], &b = *members[j];
            const auto order = nCompareSuites(a, a.apercu, b, b.apercu);
            if (!order) continue;
            ++decided;
            EXPECT_EQ(*order, nCompareGenerique(copies[i], copies[j]))
                << sVersUTF8(copies[i].sEnChaine().Vue()) << " / " << sVersUTF8(copies[j].sEnChaine().Vue());
        }
    }
    EXPECT_GT(decided, 50u);
    const auto order = [&](std::string_view a, std::string_view b) {
        const STMembreTCD& memberA = level.Interne(CValeurVM::TexteA(a, ETypeVM::ChaineA));
        const STMembreTCD& memberB = level.Interne(CValeurVM::TexteA(b, ETypeVM::ChaineA));
        return nCompareSuites(memberA, memberA.apercu, memberB, memberB.apercu);
    };
    EXPECT_EQ(order("Produit 001", "Produit 002"), -1);
    EXPECT_EQ(order("Produit 0010", "Produit 001"), 1);
    EXPECT_EQ(order("Produit ", "Produit 001"), -1);
    EXPECT_EQ(order("Produit 002", "Produit 002"), 0);
    EXPECT_EQ(order("Produit 00\x80", "Produit 001"), std::nullopt);
    // Glimpses that differ, or that are not texts', are for the glimpses to order.
    EXPECT_EQ(order("Produit 001", "Prodult 001"), std::nullopt);
}

TEST_F(PivotTest, ADateHasAKeyAndATextAtEachLevel) {
    const struct {
        const char16_t* date;
        ENiveauDate level;
        const char16_t *mask, *key, *text;
    } cases[] = {
        {u"20240817", Annee, u"", u"2024", u"2024"},
        {u"20240817", Semestre, u"", u"2024S2", u"S2"},
        {u"20240817", Trimestre, u"", u"2024T3", u"Q3"},
        {u"20240817", Trimestre, u"9: MM/YYYY", u"2024T3", u"3: 07/2024"},
        {u"20240817", Mois, u"", u"202408", u"Aug."},
        {u"20240817", Quinzaine, u"a;b", u"202408Q2", u"b"},
        // A mask formats the first day of the group, its 9 standing for the group's number; a day's, the day itself.
        {u"20240317", Semestre, u"9 DD/MM/YYYY", u"2024S1", u"1 01/01/2024"},
        {u"20240817", Semestre, u"9 DD/MM/YYYY", u"2024S2", u"2 01/07/2024"},
        {u"20240815", Quinzaine, u"9 DD/MM", u"202408Q1", u"1 01/08"},
        {u"20240817", Quinzaine, u"9 DD/MM", u"202408Q2", u"2 16/08"},
        {u"20240817", Annee, u"DD/MM/YYYY", u"2024", u"01/01/2024"},
        {u"20240817", Mois, u"DD/MM/YYYY", u"202408", u"01/08/2024"},
        {u"20240817", Jour, u"DD/MM/YYYY", u"20240817", u"17/08/2024"},
        {u"20240817", Semaine, u"", u"2024_33", u"33"},
        {u"20240226", Semaine, u"W99 (9)", u"2024_09", u"W09 (9)"},
        {u"20220101", Semaine, u"", u"2022_00", u"52"},
        {u"20220102", Semaine, u"W99 (9)", u"2022_00", u"W52 (52)"},
        {u"20210101", Semaine, u"", u"2021_53", u"53"},
        // The last days of a December in the next year's first week are not the first days of their own year.
        {u"20241230", Semaine, u"", u"2024_53", u"01"},
        {u"20241231", Semaine, u"W99", u"2024_53", u"W01"},
        {u"20240101", Semaine, u"", u"2024_01", u"01"},
        {u"20201231", Semaine, u"W99", u"2020_53", u"W53"},
        {u"20261231", Semaine, u"", u"2026_53", u"53"},
        // The last and the first day of each half-year, trimester and half-month.
        {u"20240630", Semestre, u"", u"2024S1", u"S1"},
        {u"20240701", Semestre, u"", u"2024S2", u"S2"},
        {u"20240331", Trimestre, u"", u"2024T1", u"Q1"},
        {u"20240401", Trimestre, u"", u"2024T2", u"Q2"},
        {u"20241001", Trimestre, u"", u"2024T4", u"Q4"},
        {u"20240815", Quinzaine, u"", u"202408Q1", u"Q1"},
        {u"20240816", Quinzaine, u"", u"202408Q2", u"Q2"},
        {u"20240817", Jour, u"", u"20240817", u"2024-08-17"},
        // A custom grouping without its groups falls back on the year, and has no text of its own.
        {u"20240817", Personnalise, u"", u"2024", u""},
        {u"20240817", Personnalise, u"MM", u"2024", u""},
        {u"2024", Trimestre, u"", u"####T1", u"Q1"},
        {u"", Semaine, u"", u"####_00", u"52"},
    };
    host::PivotFormats formats(nullptr);
    for (const auto& c : cases) {
        const auto field = control().field(u"sales.day.", c.level);
        field->SetMasque(c.mask);
        CValeurVM member = CValeurVM::Texte(c.date);
        field->bCalculeCle(nullptr, member, error);
        EXPECT_EQ(member.sEnChaine(), c.key);
        EXPECT_EQ(field->FormateValeur(member, &formats), c.text);
    }
}

// What a level learnt of the database goes when another level's record is read into it, and comes again from the
// database only for what the new record names.
TEST_F(PivotTest, ALevelReadAgainForgetsWhatTheDatabaseToldOfTheOldOne) {
    auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.shop.billed\tcustomers.name..id", &*database, error));
    const auto linkType = [&] { return static_cast<uint32_t>(hierarchy->bGetLiaison(1)->type); };
    ASSERT_NE(linkType(), 0u);

    auto other = Cree<CHierarchieTCD>();
    ASSERT_TRUE(other->bDefinitTexte(u"sales.shop.", &*database, error));
    hierarchy->pclCreeChamp(0)->CopieNiveau(*other->pclCreeChamp(0));
    ASSERT_TRUE(hierarchy->bValideNiveau(0, nullptr, EModeValidation::Souple, error));
    EXPECT_EQ(linkType(), 0u);
}

// A hierarchy stored before weeks existed gets its week level once read back, before its half months; a field made over
// a stored level keeps that level. One stored since is read as it was.
TEST(PivotPaths, AHierarchyStoredBeforeWeeksGetsItsWeekLevel) {
    const auto levelsOf = [](const CHierarchieTCD& hierarchy) {
        std::string levels;
        for (uint32_t i = 0; i < hierarchy.nGetNbNiveaux(); ++i)
            levels += std::to_string(static_cast<int32_t>(hierarchy.pclNiveau(i)->eNiveauDate())) + " ";
        return levels;
    };
    CXError error;
    auto stored = Cree<CHierarchieTCD>();
    ASSERT_TRUE(stored->bDefinitTexte(u"Cde.DateCde:14.", nullptr, error));
    stored->SupprimeNiveau(*stored->pclNiveau(1)->pclCommeRegroupement());
    ASSERT_EQ(levelsOf(*stored), "5 4 3 2 1 0 ");
    for (const uint32_t version : {1u, 2u}) {
        CFluxMemoire flux;
        stored->Sauve(flux);
        std::vector<uint8_t> bytes(flux.GetOctets().begin(), flux.GetOctets().end());
        std::memcpy(bytes.data(), &version, sizeof version);
        CFluxMemoire old(std::move(bytes));
        auto read = Cree<CHierarchieTCD>();
        ASSERT_TRUE(read->bCharge(old)) << version;
        const auto halfMonth = read->pclCreeChamp(1);
        read->MiseAJourVersion();
        EXPECT_EQ(levelsOf(*read), version == 1 ? "5 6 4 3 2 1 0 " : "5 4 3 2 1 0 ") << version;
        EXPECT_EQ(halfMonth->nGetNiveauDate(), Quinzaine) << version;
        read->MiseAJourVersion();
        EXPECT_EQ(read->nGetNbNiveaux(), version == 1 ? 7u : 6u) << version;
    }
}

// A text stops at its first path that lacks a source or one of the two parts after it; the levels before stay. A
// hierarchy that has levels takes no second definition.
TEST(PivotPaths, ATextStopsAtItsFirstBadPathAndKeepsTheLevelsBefore) {
    const struct {
        std::u16string_view text;
        bool bDefined;
        uint32_t levels;
    } cases[] = {
        {u"Client.Nom", false, 0},
        {u"Client.Nom.", true, 1},
        {u"A.x..\tB.y\tC.z..", false, 1},
        {u"A.x..\t.y..", false, 1},
        {u"", true, 0},
    };
    for (const auto& c : cases) {
        CXError error;
        auto hierarchy = Cree<CHierarchieTCD>();
        EXPECT_EQ(hierarchy->bDefinitTexte(c.text, nullptr, error), c.bDefined) << sVersUTF8(c.text);
        EXPECT_EQ(hierarchy->nGetNbNiveaux(), c.levels) << sVersUTF8(c.text);
        EXPECT_EQ(error.eGetCode(), c.bDefined ? EErreur::Aucune : EErreur::CheminChampInvalide) << sVersUTF8(c.text);
    }
    CXError error;
    auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinit(u"A.x..", nullptr, error));
    EXPECT_FALSE(hierarchy->bDefinit(u"B.y..\tC.z..", nullptr, error));
    EXPECT_EQ(hierarchy->sGetTexte(), u"A.x..");
    EXPECT_EQ(hierarchy->nGetNbNiveaux(), 1u);
}

// A stored hierarchy of a version past 101, or whose level of an unknown kind or whose grouping comes before any
// description, is refused.
TEST(PivotPaths, AStoredHierarchyOfAnUnknownVersionOrLevelIsRefused) {
    const auto stored = [](uint32_t version, std::initializer_list<uint32_t> kinds) {
        CFluxMemoire stream;
        stream.EcritEntier(version);
        stream.EcritChaine(u"Cde.DateCde:14.");
        stream.EcritEntier(kinds.size());
        CDescriptionChampTCD description;
        description.source = u"Cde";
        description.type = ETypeRubrique::Date;
        for (const uint32_t kind : kinds) {
            stream.EcritEntier(kind);
            if (kind == 2) {
                CRegroupementDateTCD(description, Annee).Ecrit(stream);
            } else {
                description.Ecrit(stream);
            }
        }
        stream.Rembobine();
        return Cree<CHierarchieTCD>()->bCharge(stream);
    };
    EXPECT_TRUE(stored(101, {1, 2}));
    EXPECT_TRUE(stored(1, {1}));
    EXPECT_FALSE(stored(102, {1, 2}));
    EXPECT_FALSE(stored(2, {2, 1}));
    EXPECT_FALSE(stored(2, {1, 3}));
}

TEST(PivotPaths, HierarchiesAreOrderedNestedAndJoinedAsTheirLevelsSay) {
    const auto date = hierarchyOf(u"Cde.DateCde:14.");
    const auto deep = hierarchyOf(u"A.a..\tB.b..\tC.c..\tD.d..\tE.e..\tF.f..\tG.g..\tH.h..");
    const auto two = hierarchyOf(u"A.x..\tB.y..");
    const auto one = hierarchyOf(u"A.x.."), other = hierarchyOf(u"B.x..");

    // Dates first, even with fewer levels; then the deeper; then by text.
    EXPECT_EQ(date->nGetNbNiveaux(), 7u);
    EXPECT_LT(nCompareHierarchies(date.get(), deep.get()), 0);
    // Only the last description counts: a date followed by a quantity is no date hierarchy.
    EXPECT_GT(nCompareHierarchies(hierarchyOf(u"Cde.DateCde:14.\tLigne.Qte..").get(), deep.get()), 0);
    EXPECT_LT(nCompareHierarchies(two.get(), one.get()), 0);
    EXPECT_LT(nCompareHierarchies(one.get(), other.get()), 0);
    EXPECT_LT(nCompareHierarchies(other.get(), nullptr), 0);
    EXPECT_EQ(nCompareHierarchies(nullptr, nullptr), 0);

    EXPECT_TRUE(two->pclCreeChamp(1)->bEstNiveauSuivantDe(*two->pclCreeChamp(0)));
    EXPECT_FALSE(two->pclCreeChamp(1)->bEstNiveauSuivantDe(*one->pclCreeChamp(0))) << "of another hierarchy";
    EXPECT_TRUE(one->bEstPrefixeDe(*two));
    EXPECT_FALSE(two->bEstPrefixeDe(*one));
    EXPECT_FALSE(Cree<CHierarchieTCD>()->bEstPrefixeDe(*Cree<CHierarchieTCD>())) << "of a hierarchy without levels";
    const auto descending = hierarchyOf(u"A.x..");
    descending->pclCreeChamp(0)->SetOrdre(false);
    EXPECT_FALSE(descending->bEstPrefixeDe(*two)) << "a level that sorts the other way";
    EXPECT_FALSE(hierarchyOf(u"A.x[2]..")->bEstPrefixeDe(*two)) << "another index";
    EXPECT_FALSE(hierarchyOf(u"A.x..k")->bEstPrefixeDe(*two)) << "another key item";
    EXPECT_FALSE(hierarchyOf(u"A.x.l.")->bEstPrefixeDe(*two)) << "another link item";
    EXPECT_TRUE(hierarchyOf(u"A.x...Caption")->bEstPrefixeDe(*two)) << "a caption is no part of a level's identity";

    // The way back from the facts stops at the source named, whatever its case.
    const auto joined = hierarchyOf(u"Cde.Client.CliRef.CdeRef\tClient.Nom..CliRef");
    EXPECT_EQ(joined->ConstruitChemin(u"cde"), u"Client:CliRef.Cde");
    EXPECT_EQ(joined->ConstruitChemin(u"Other"), u"Client:CliRef.Cde:CdeRef");

    // A date level is looked for among the groupings only, which end at the next description.
    const auto dated = hierarchyOf(u"Cde.DateCde:14.\tLigne.Qte..");
    dated->SupprimeNiveau(*dated->pclCreeChampNiveauDate(Annee)->pGetObjet().pclNiveau()->pclCommeRegroupement());
    EXPECT_EQ(dated->pclCreeChampNiveauDate(Annee), nullptr);
    EXPECT_EQ(dated->nGetNbNiveaux(), 7u);

    // A stored hierarchy of version 0 is refused.
    CFluxMemoire stored;
    one->Sauve(stored);
    std::vector<uint8_t> bytes(stored.GetOctets().begin(), stored.GetOctets().end());
    std::memset(bytes.data(), 0, sizeof(uint32_t));
    CFluxMemoire zero(std::move(bytes));
    EXPECT_FALSE(Cree<CHierarchieTCD>()->bCharge(zero));
}

// A field names its hierarchy's first item, follows only the level right before it, reads an empty text where there is
// no value to read, and takes a key's first eight characters for its first day.
TEST(PivotPaths, AFieldAnswersForItsLevelWithinItsHierarchy) {
    CXError error;
    auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"A.x..\tB.y..\tC.z..", nullptr, error));
    const auto first = hierarchy->pclCreeChamp(0), second = hierarchy->pclCreeChamp(1),
               third = hierarchy->pclCreeChamp(2);
    EXPECT_EQ(third->pszGetNomDimension(), u"x");
    EXPECT_TRUE(second->bEstNiveauSuivantDe(*first));
    EXPECT_FALSE(third->bEstNiveauSuivantDe(*first));
    EXPECT_FALSE(first->bEstNiveauSuivantDe(*second));

    CValeurVM value = CValeurVM::Entier(3);
    second->CalculeValeur(value);
    EXPECT_EQ(value.Type(), ETypeVM::Texte);
    EXPECT_EQ(value.sEnChaine(), u"");

    auto dated = Cree<CHierarchieTCD>();
    ASSERT_TRUE(dated->bDefinitTexte(u"Cde.DateCde:14.", nullptr, error));
    EXPECT_EQ(dated->pclCreeChamp(0)->pGetObjet().DateDebutCle(u"20240817093000"), u"20240817");

    // Each name is set on the description; a grouping reads its description's, but does not change them.
    using Set = void (IChampTCD::*)(IChampTCD::Texte);
    using Get = IChampTCD::Texte (IChampTCD::*)() const;
    const std::pair<Set, Get> names[] = {
        {&IChampTCD::SetSource, &IChampTCD::pszGetSource},
        {&IChampTCD::SetRubrique, &IChampTCD::pszGetRubrique},
        {&IChampTCD::SetRubriqueLiaison, &IChampTCD::pszGetRubriqueLiaison},
        {&IChampTCD::SetRubriqueCle, &IChampTCD::pszGetRubriqueCle},
        {&IChampTCD::SetLibelle, &IChampTCD::pszGetLibelle},
    };
    const auto day = dated->pclCreeChamp(0), year = dated->pclCreeChampNiveauDate(Annee);
    for (const auto& [set, get] : names) {
        ((*year).*set)(u"from the year");
        EXPECT_NE(((*day).*get)(), u"from the year");
        ((*day).*set)(u"new");
        EXPECT_EQ(((*day).*get)(), u"new");
        EXPECT_EQ(((*year).*get)(), u"new");
        for (const auto& [other, otherGet] : names) {
            if (other != set) {
                EXPECT_NE(((*day).*otherGet)(), u"new");
            }
            ((*day).*other)(u"");
        }
    }
}

// Fields are equal as their hierarchies' texts and their levels are; two date fields may be asked to be equal as
// levels of one description, whatever their level.
TEST(PivotPaths, FieldsAreEqualAsTheirTextsLevelsOrDescriptionsAre) {
    const auto dated = hierarchyOf(u"Cde.DateCde:14."), same = hierarchyOf(u"Cde.DateCde:14.");
    const auto year = dated->pclCreeChampNiveauDate(Annee), month = dated->pclCreeChampNiveauDate(Mois),
               otherYear = same->pclCreeChampNiveauDate(Annee);
    const auto alone = hierarchyOf(u"A.x..")->pclCreeChamp(0), followed = hierarchyOf(u"A.x..\tB.y..")->pclCreeChamp(0);
    const struct {
        const char* what;
        const Ref<IChampTCD>&a, &b;
        EEgaliteChamps egalite;
        bool bEqual;
    } cases[] = {
        {"one level of equal texts", year, otherYear, EEgaliteChamps::Stricte, true},
        {"two levels of one date", year, month, EEgaliteChamps::Stricte, false},
        {"two levels of one date, as a date", year, month, EEgaliteChamps::MemeDate, true},
        {"one level of two dates, as a date", year, otherYear, EEgaliteChamps::MemeDate, false},
        {"equal levels of other texts", alone, followed, EEgaliteChamps::Stricte, false},
        {"equal levels of other texts, without the texts", alone, followed, EEgaliteChamps::SansTexte, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a->pGetObjet().bMemeChamp(c.b->pGetObjet(), c.egalite), c.bEqual) << c.what;
}

// A path of the language's source is not looked for in the database, even after one that is. A level that names no item
// fails only a validation that requires one; an item that a view lacks passes only one that lets such a source go
// unchecked, and is then compared as a plain value.
TEST_F(PivotTest, ALevelIsCheckedAgainstTheDatabaseAsItsValidationAsks) {
    auto mixed = Cree<CHierarchieTCD>();
    EXPECT_TRUE(mixed->bDefinitTexte(u"sales.shop.\t:Client;Nom;", &*database, error));
    EXPECT_EQ(mixed->nGetNbNiveaux(), 2u);

    const struct {
        std::u16string_view text;
        EModeValidation mode;
        EErreur code;
    } cases[] = {
        {u"sales...", EModeValidation::Souple, EErreur::Aucune},
        {u"sales...", EModeValidation::RubriqueRequise, EErreur::RubriqueManquante},
        {u"sales_view.nothing..", EModeValidation::RubriqueLibre, EErreur::Aucune},
        {u"sales_view.nothing..", EModeValidation::Souple, EErreur::RubriqueInconnue},
        {u"sales.nothing..", EModeValidation::RubriqueLibre, EErreur::RubriqueInconnue},
    };
    for (const auto& c : cases) {
        error.Reinitialise();
        auto hierarchy = Cree<CHierarchieTCD>();
        ASSERT_TRUE(hierarchy->bDefinitTexte(c.text, nullptr, error));
        hierarchy->SetAcces(&*database);
        EXPECT_EQ(hierarchy->bValideNiveau(0, nullptr, c.mode, error), c.code == EErreur::Aucune)
            << sVersUTF8(c.text) << static_cast<int>(c.mode);
        EXPECT_EQ(error.eGetCode(), c.code) << sVersUTF8(c.text) << static_cast<int>(c.mode);
        if (c.code == EErreur::Aucune) {
            EXPECT_FALSE(hierarchy->pclCreeChamp(0)->pGetObjet().bComparaisonBase());
        }
    }
}

// The database orders the values of an item only when the item is a key of a file that sorts them otherwise than as
// plain values, and is no number, date or time.
TEST_F(PivotTest, OnlyAKeyThatItsFileSortsItsOwnWayIsComparedByTheDatabase) {
    struct File final : CObjetRefCompte<IFichierHote> {
        bool bIgnores = true;
        bool vbIgnoreCasse() const override { return false; }
        bool vbIgnoreAccents() const override { return bIgnores; }
        bool vbIgnorePonctuation() const override { return false; }
    };
    const struct {
        const char16_t* path;
        bool bKeys, bIgnores, bByDatabase;
    } cases[] = {
        {u"customers.name..", true, true, true},   {u"customers.name..", false, true, false},
        {u"customers.name..", true, false, false}, {u"sales.amount..", true, true, false},
        {u"customers.id..", true, true, false},    {u"sales.day..", true, true, false},
    };
    for (const auto& c : cases) {
        OtherDatabase other(*database, c.bKeys);
        const auto file = Cree<File>();
        file->bIgnores = c.bIgnores;
        other.file = file;
        auto hierarchy = Cree<CHierarchieTCD>();
        ASSERT_TRUE(hierarchy->bDefinitTexte(c.path, &other, error)) << sVersUTF8(c.path);
        EXPECT_EQ(hierarchy->pclCreeChamp(0)->pGetObjet().bComparaisonBase(), c.bByDatabase)
            << sVersUTF8(c.path) << c.bKeys << c.bIgnores;
    }
}

// A field that takes another level's record shows its members as that record says, not as the texts it had made.
TEST_F(PivotTest, ALevelReadAgainShowsItsMembersAnew) {
    host::PivotFormats formats(nullptr);
    const auto week = control().field(u"sales.day.", Semaine);
    const auto other = control().field(u"sales.day.", Semaine);
    other->SetMasque(u"W99 (9)");
    CValeurVM member = CValeurVM::Texte(u"20220102");
    week->bCalculeCle(nullptr, member, error);
    ASSERT_EQ(week->FormateValeur(member, &formats), u"52");
    week->CopieNiveau(*other);
    EXPECT_EQ(week->pszGetMasque(), u"W99 (9)");
    EXPECT_EQ(week->FormateValeur(member, &formats), u"W52 (52)");
}

// A caption that the database finds no memory to read is no caption that it lacks: it is read at the next asking,
// instead of the member's own text being kept for it.
TEST_F(PivotTest, ACaptionThatCannotBeReadIsReadAtTheNextAsking) {
    host::PivotFormats formats(&*database);
    auto pivot = control();
    const auto customer = pivot.field(u"customers.id...name");
    const sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1);
    EXPECT_THROW(customer->pGetObjet().FormateValeur(CValeurVM::Entier(1), &formats), std::bad_alloc);
    sqlite3_hard_heap_limit64(limit);
    EXPECT_EQ(customer->FormateValeur(CValeurVM::Entier(1), &formats), u"O'Brien");
}

// So is a caption item that the database finds no memory to describe, though it then finds the member's record, and a
// search whose record the database finds no memory to tell found or not: that is no member without a record, whose
// caption would be "###" for good.
TEST_F(PivotTest, ACaptionItemThatCannotBeDescribedIsDescribedAtTheNextAsking) {
    for (const auto question :
         {ShortOfOneQuestion::Question::DecritRubrique, ShortOfOneQuestion::Question::EstTrouve}) {
        ShortOfOneQuestion shortOf(*database, question, u"customers");
        host::PivotFormats formats(&shortOf);
        const auto customer = control().field(u"customers.id...name");
        shortOf.armed = true;
        EXPECT_THROW(customer->pGetObjet().FormateValeur(CValeurVM::Entier(1), &formats), std::bad_alloc)
            << static_cast<int>(question);
        shortOf.armed = false;
        EXPECT_EQ(customer->FormateValeur(CValeurVM::Entier(1), &formats), u"O'Brien") << static_cast<int>(question);
    }
}

TEST_F(PivotTest, ATextComesFromItsCaptionItemOrOnceFromAProcedure) {
    host::PivotFormats formats(&*database);
    auto pivot = control();
    const auto customer = pivot.field(u"customers.id...name");
    EXPECT_EQ(customer->FormateValeur(CValeurVM::Entier(1), &formats), u"O'Brien");
    EXPECT_EQ(customer->FormateValeur(CValeurVM::Entier(8), &formats), u"###");

    int calls = 0;
    defineProcedure(u"Show", [&](auto) { return CValeurVM::Entier(++calls); });
    const auto shop = pivot.field(u"sales.shop.");
    shop->pGetProcedureAffichage()->SetNom(u"Show");
    pivot.addRow(*shop);
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.compute();
    const auto result = pivot.layOut(0);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(result->pclAxeLignes().TexteEntete(0, 0, &formats), u"1");
    // The procedure makes the text without the format service: another one, or none, does not call it again.
    EXPECT_EQ(result->pclAxeLignes().TexteEntete(0, 0, nullptr), u"1");
    shop->SetMasque(u"9");
    EXPECT_EQ(result->pclAxeLignes().TexteEntete(0, 0, &formats), u"2");

    // Another procedure, or none, makes the texts anew, for the field renamed through and for another on its level.
    defineProcedure(u"Tag", [](auto) { return CValeurVM::Texte(u"tag"); });
    const auto sameLevel = shop->pClone();
    sameLevel->FormateValeur(CValeurVM::Texte(u"north"), &formats);
    sameLevel->pGetProcedureAffichage()->SetNom(u"Tag");
    EXPECT_EQ(pivot.layOut(0)->pclAxeLignes().TexteEntete(0, 0, &formats), u"tag");
    EXPECT_EQ(sameLevel->FormateValeur(CValeurVM::Texte(u"north"), &formats), u"tag");
    EXPECT_EQ(shop->FormateValeur(CValeurVM::Texte(u"north"), &formats), u"tag");
    shop->pGetProcedureAffichage()->SetNom(u"");
    EXPECT_EQ(shop->FormateValeur(CValeurVM::Texte(u"north"), &formats), u"north");
    // So does a caption item or a mask that another field over the level changed.
    const auto sameCustomer = customer->pClone();
    sameCustomer->SetLibelle(u"");
    EXPECT_EQ(customer->FormateValeur(CValeurVM::Entier(1), &formats), u"1");
    sameCustomer->SetMasque(u"00");
    EXPECT_EQ(customer->FormateValeur(CValeurVM::Entier(1), &formats), u"01");
    // And another format service, or none: each answers the text that it makes, not the one made before it.
    EXPECT_EQ(customer->FormateValeur(CValeurVM::Entier(1), nullptr), u"1");
    EXPECT_EQ(customer->FormateValeur(CValeurVM::Entier(1), &formats), u"01");
}

// The name that the host resolved at a validation is the source's as it was then named: a level given another source
// looks in that one, for its captions and for the parameter of a selection, before it is validated again.
TEST_F(PivotTest, ALevelGivenAnotherSourceForgetsTheNameThatTheFormerResolvedTo) {
    struct Files final : IContexteHote {
        Ref<IDescriptionFichier> vpiChercheFichier(std::u16string_view) override { return nullptr; }
    } files;
    run("CREATE TABLE people AS SELECT id, 'P' || name AS name FROM customers");
    host::PivotFormats formats(&*database);
    const auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"customers.id...name", &*database, error));
    const auto field = hierarchy->pclCreeChamp(0);
    const auto validate = [&] { return hierarchy->bValideNiveau(0, &files, EModeValidation::Souple, error); };
    ASSERT_TRUE(validate());
    EXPECT_EQ(field->FormateValeur(CValeurVM::Entier(1), &formats), u"O'Brien");
    field->SetSource(u"people");
    EXPECT_EQ(field->FormateValeur(CValeurVM::Entier(1), &formats), u"PO'Brien");
    field->InitProcedureSelection(u"Pick");
    ASSERT_EQ(field->pGetProcedureSelection()->Parametres().size(), 1u);
    EXPECT_EQ(field->pGetProcedureSelection()->Parametres()[0]->vsGetTexte(), u"people.id");
    ASSERT_TRUE(validate());
    EXPECT_EQ(field->FormateValeur(CValeurVM::Entier(1), &formats), u"PO'Brien");
}

// A level bound to an item reads it no more once it names another source: neither after the change, nor when the
// new source lacks the item.
TEST_F(PivotTest, ALevelGivenAnotherSourceLetsGoOfTheItemOfTheFormer) {
    const auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"customers.name..", &*database, error));
    const auto field = hierarchy->pclCreeChamp(0);
    const auto validate = [&] { return hierarchy->bValideNiveau(0, nullptr, EModeValidation::Souple, error); };
    const auto item = [](CHierarchieTCD& of) { return of.pclNiveau(0)->pclCommeDescription()->piRubrique(); };
    ASSERT_TRUE(validate());
    ASSERT_TRUE(item(*hierarchy));
    field->SetSource(u"customers");
    EXPECT_TRUE(item(*hierarchy)) << "the same source is no other";
    field->SetSource(u"sales");
    EXPECT_FALSE(item(*hierarchy));
    EXPECT_FALSE(validate());
    EXPECT_FALSE(item(*hierarchy));
    field->SetSource(u"customers");
    ASSERT_TRUE(validate());
    // Validated, then looked for in a source that lacks it.
    const auto other = Cree<CHierarchieTCD>();
    ASSERT_TRUE(other->bDefinitTexte(u"customers.country..", &*database, error));
    ASSERT_TRUE(other->bValideNiveau(0, nullptr, EModeValidation::Souple, error));
    struct Sales final : CObjetRefCompte<IDescriptionFichier> {
        std::u16string vsGetNomResolu() const override { return u"sales"; }
    };
    struct Elsewhere final : IContexteHote {
        Ref<IDescriptionFichier> vpiChercheFichier(std::u16string_view) override { return Cree<Sales>(); }
    } elsewhere;
    EXPECT_FALSE(other->bValideNiveau(0, &elsewhere, EModeValidation::Souple, error));
    EXPECT_FALSE(item(*other));
}

// A level validated by one database reads its items no more once the pivot is bound to another: the former's item
// would go on reading where that database's cursor stands, while the facts come from the new one, and an item that
// compares its values itself is never looked for again.
TEST_F(PivotTest, ALevelBoundToAnotherDatabaseLetsGoOfTheItemsOfTheFormer) {
    host::Database copy(folder / "shop.sqlite");
    OtherDatabase first(*database), second(copy);
    const auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.shop..", &first, error));
    // Held, so that the item that replaces it cannot take its address.
    const Ref<IRubriqueHote> before(hierarchy->pclNiveau(0)->pclCommeDescription()->piRubrique());
    ASSERT_TRUE(before);
    hierarchy->SetAcces(&second);
    ASSERT_TRUE(hierarchy->bValideNiveau(0, nullptr, EModeValidation::Souple, error));
    EXPECT_NE(hierarchy->pclNiveau(0)->pclCommeDescription()->piRubrique(), before.get());

    // The same through a pivot, whose facts are read from the database that it was last given.
    auto pivot = PivotTest::control();
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addColumn(*pivot.field(u"sales.client."));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.model().bInitContexte(&first, nullptr);
    const Cells expected = groupBy("shop", "client", "sum(amount)");
    EXPECT_EQ(computed(pivot), expected);
    pivot.model().bInitContexte(&second, nullptr);
    EXPECT_EQ(computed(pivot), expected);

    // And through a state that is read back over another database: the fields that it takes are bound to that one.
    pivot.model().bInitContexte(&first, nullptr);
    EXPECT_EQ(computed(pivot), expected);
    CXBuffer state;
    ASSERT_TRUE(pivot.model().bEnregistre(state, 0, pivot.definition(), error));
    Ref<IDefinitionTCD> loaded;
    uint32_t flags = 0;
    ASSERT_TRUE(pivot.model().bCharge(state.Vue(), &second, &pivot.definition(), loaded, flags, error));
    EXPECT_EQ(computed(pivot), expected);
}

// A level that takes another's record keeps the procedures that its names were found as: a result already laid out
// goes on showing their texts, and the facts computed again go on being keyed by them.
TEST_F(PivotTest, ALevelReadAgainKeepsTheProceduresOfItsNames) {
    host::PivotFormats formats(&*database);
    defineProcedure(u"Show", [](std::span<const CValeurVM> arguments) {
        return CValeurVM::Texte(u"<" + std::u16string(arguments[0].sEnChaine()) + u">");
    });
    defineProcedure(u"Initial", [](std::span<const CValeurVM> arguments) {
        return CValeurVM::Texte(std::u16string(arguments[0].sEnChaine()).substr(0, 1));
    });
    auto pivot = control();
    const auto shop = pivot.field(u"sales.shop.");
    shop->pGetProcedureAffichage()->SetNom(u"Show");
    shop->pGetProcedureCle()->SetNom(u"Initial");
    shop->pGetProcedureCle()->piAjouteParametre()->vbSetTexte(u"sales.shop");
    pivot.addRow(*shop);
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.compute();
    const auto result = pivot.layOut(0);
    const std::string before = headersOf(result->pclAxeLignes());
    ASSERT_EQ(result->pclAxeLignes().TexteEntete(0, 0, &formats).substr(0, 1), u"<");

    auto other = Cree<CHierarchieTCD>();
    ASSERT_TRUE(other->bDefinitTexte(u"sales.shop.", &*database, error));
    const auto model = other->pclCreeChamp(0);
    model->pGetProcedureAffichage()->SetNom(u"Show");
    model->pGetProcedureCle()->SetNom(u"Initial");
    model->pGetProcedureCle()->piAjouteParametre()->vbSetTexte(u"sales.shop");
    shop->CopieNiveau(*model);
    const IAxeTCD& rows = result->pclAxeLignes();
    ASSERT_GT(rows.nNbPositions(), 1u);
    for (uint32_t i = 1; i < rows.nNbPositions(); ++i) EXPECT_EQ(rows.TexteEntete(0, i, &formats).substr(0, 1), u"<");
    ASSERT_TRUE(pivot.model().bCalcule(error)) << static_cast<int>(error.eGetCode());
    EXPECT_EQ(headersOf(pivot.layOut(0)->pclAxeLignes()), before);
}

TEST_F(PivotTest, DateLevelsComeAndGoWithoutDisturbingTheOthers) {
    struct Decades : CObjetRefCompte<IRegroupementPersonnalise> {
        int32_t vnGroupe(const CValeurVM& date) override { return date.EnDateHeure()->annee / 10; }
        std::u16string vsLibelle(int32_t group) override { return sFormate(u"%d0s", group); }
    };
    auto pivot = shopsByYear();
    const auto columns = pivot.definition().pclListeColonnes();
    const auto year = columns->pclChamp(0), month = pivot.field(u"sales.day.", Mois);
    const auto decade = pivot.model().pclAjouteChampDate(*month, Cree<Decades>());
    // It takes the place of the level that it was made beside, which comes right after it.
    EXPECT_TRUE(month->bEstNiveauSuivantDe(*decade));
    columns->AjouteALaPlace(*decade);
    columns->AjouteALaPlace(*year->pClone());
    pivot.compute();
    EXPECT_EQ(headersOf(pivot.layOut(0)->pclAxeColonnes()), "2022/202 2024/202");
    EXPECT_EQ(pivot.layOut(0)->pclAxeColonnes().TexteEntete(1, 0, nullptr), u"2020s");

    pivot.model().SupprimeChampDate(*month);
    EXPECT_EQ(month->nGetNiveauDate(), Aucun);
    // It keeps its hierarchy, which can give it back.
    ASSERT_EQ(month->pGetHierarchie().get(), year->pGetHierarchie().get());
    EXPECT_EQ(month->pGetHierarchie()->pclCreeChampNiveauDate(Mois)->nGetNiveauDate(), Mois);
    EXPECT_EQ(year->nGetNiveauDate(), Annee);
    const auto again = pivot.field(u"sales.day.", Mois);
    EXPECT_TRUE(pivot.field(u"sales.day.", Trimestre)->bEstNiveauSuivantDe(*again));
    EXPECT_EQ(again->ConvertitCle(*year, u"202403").sEnChaine(), u"2024");
}

// A clone of a hierarchy, and a level that takes a custom level's record, group as the host's grouping does: that
// grouping is no part of the stored form through which both are made, and nothing could give it back.
TEST_F(PivotTest, ACopiedCustomLevelKeepsItsGrouping) {
    struct Decades : CObjetRefCompte<IRegroupementPersonnalise> {
        int32_t vnGroupe(const CValeurVM& date) override { return date.EnDateHeure()->annee / 10; }
        std::u16string vsLibelle(int32_t group) override { return sFormate(u"%d0s", group); }
    };
    auto pivot = shopsByYear();
    const auto decade = pivot.model().pclAjouteChampDate(*pivot.field(u"sales.day.", Mois), Cree<Decades>());
    const auto clone = decade->pGetHierarchie()->pClone();
    ASSERT_TRUE(clone);
    const auto week = control().field(u"sales.day.", Semaine);
    week->CopieNiveau(*decade);
    for (const auto& copy : {clone->pGetObjet().pclCreeChamp(decade->pGetObjet().nIndice()), week}) {
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->nGetNiveauDate(), ENiveauDate::Personnalise);
        CValeurVM key = CValeurVM::Texte(u"20240115");
        ASSERT_TRUE(copy->bCalculeCle(nullptr, key, error));
        EXPECT_EQ(key.sEnChaine(), u"202");
        EXPECT_EQ(copy->FormateValeur(key, nullptr), u"2020s");
    }
}

// Likewise the join mode, which the stored form has no place for: a clone, and a level that takes another's record,
// join as their source does and not as the database says.
TEST_F(PivotTest, ACopiedLevelKeepsItsJoinMode) {
    const std::u16string text = u"sales.client.\tcustomers.name..id";
    auto hierarchy = Cree<CHierarchieTCD>(), other = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(text, &*database, error));
    ASSERT_TRUE(other->bDefinitTexte(text, &*database, error));
    const auto source = hierarchy->pclCreeChamp(1), copy = other->pclCreeChamp(1);
    for (const auto& [mode, before] :
         {std::pair(EJointure::Externe, EJointure::Interne), std::pair(EJointure::Interne, EJointure::Automatique)}) {
        source->SetJointure(mode);
        const auto clone = hierarchy->pClone();
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->pclCreeChamp(1)->nGetJointure(), mode);
        copy->SetJointure(before);
        copy->CopieNiveau(*source);
        EXPECT_EQ(copy->nGetJointure(), mode);
    }
}

// Over years of every kind: a week's key holds the days of one ISO week within one calendar year, follows the
// calendar, and shows that week's number. Only the January days of the last year's week 53 keep that number in their
// key, and so come after their own year's last week.
TEST_F(PivotTest, AWeekKeyHoldsOneWeekOfItsYearInCalendarOrder) {
    host::PivotFormats formats(nullptr);
    const auto field = control().field(u"sales.day.", Semaine);
    std::u16string previous;
    std::map<std::u16string, int32_t> weeks;
    for (STDateHeure day = STDateHeure::De(2014, 1, 1); day.annee < 2034; day.bAjouteJours(1)) {
        const std::u16string digits = day.VersTexte().substr(0, STDateHeure::kChiffresDate);
        CValeurVM member = CValeurVM::Texte(digits);
        field->bCalculeCle(nullptr, member, error);
        const std::u16string key(member.sEnChaine().Vue());
        const int32_t week = day.SemaineISO();
        EXPECT_EQ(key.substr(0, 4), digits.substr(0, 4)) << sVersUTF8(digits);
        EXPECT_EQ(nTexteVersEntier(field->FormateValeur(member, &formats)), week) << sVersUTF8(digits);
        EXPECT_EQ(weeks.try_emplace(key, week).first->second, week) << sVersUTF8(digits);
        if (!(day.mois == 1 && week == 53)) {
            EXPECT_GE(key, previous) << sVersUTF8(digits);
            previous = key;
        }
    }
}

TEST_F(PivotTest, TheNextGroupOfADateStartsWhereItsLevelSays) {
    const struct {
        ENiveauDate level;
        STDateHeure from, next;
    } cases[] = {
        {Annee, STDateHeure::De(2024, 2, 29), STDateHeure::De(2025, 2, 28)},
        {Semestre, STDateHeure::De(2024, 8, 31), STDateHeure::De(2025, 2, 28)},
        {Trimestre, STDateHeure::De(2024, 11, 30), STDateHeure::De(2025, 2, 28)},
        {Mois, STDateHeure::De(2024, 1, 31), STDateHeure::De(2024, 2, 29)},
        {Quinzaine, STDateHeure::De(2024, 3, 1), STDateHeure::De(2024, 3, 16)},
        {Quinzaine, STDateHeure::De(2024, 3, 16), STDateHeure::De(2024, 4, 1)},
        {Quinzaine, STDateHeure::De(2024, 12, 16), STDateHeure::De(2025, 1, 1)},
        {Semaine, STDateHeure::De(2024, 12, 30), STDateHeure::De(2025, 1, 6)},
        {Jour, STDateHeure::De(2024, 2, 28), STDateHeure::De(2024, 2, 29)},
    };
    for (const auto& c : cases) {
        STDateHeure date = c.from;
        EXPECT_TRUE(control().field(u"sales.day.", c.level)->pGetObjet().bDateSuivante(date));
        EXPECT_EQ(date.nMotDate(), c.next.nMotDate())
            << static_cast<int>(c.level) << " " << sVersUTF8(c.from.VersTexte());
    }
}

// An upper bound that names only a year or a month lets the whole of it through; a lower one is used as it stands.
TEST_F(PivotTest, ADateFieldsUpperBoundReachesTheEndOfWhatItNames) {
    const auto field = control().field(u"sales.day.");
    CDescriptionChampTCD& description = *field->pGetObjet().pclDescription();
    CValeurVM bound;
    EXPECT_FALSE(field->bGetBorneFiltre(bound, EBorne::Superieure));
    EXPECT_FALSE(field->pGetObjet().bRestreint());

    for (const auto& [stored, read] :
         {std::pair{u"2024", u"20249999"}, {u"202403", u"20240399"}, {u"20240317", u"20240317"}}) {
        description.borneSuperieure = CValeurVM::Texte(stored);
        description.borneInferieure = CValeurVM::Texte(stored);
        ASSERT_TRUE(field->bGetBorneFiltre(bound, EBorne::Superieure));
        EXPECT_EQ(bound.sEnChaine(), read);
        ASSERT_TRUE(field->bGetBorneFiltre(bound, EBorne::Inferieure));
        EXPECT_EQ(bound.sEnChaine(), stored);
        EXPECT_EQ(field->GetBorne(EBorne::Superieure).sEnChaine(), stored);
    }
    // The host asks for the lower bound with any word but 0.
    description.borneInferieure = CValeurVM::Texte(u"2022");
    description.borneSuperieure = CValeurVM::Texte(u"2024");
    for (const uint32_t lower : {1u, 2u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(field->bGetBorneFiltre(bound, static_cast<EBorne>(lower)));
        EXPECT_EQ(bound.sEnChaine(), u"2022") << lower;
        EXPECT_EQ(field->GetBorne(static_cast<EBorne>(lower)).sEnChaine(), u"2022") << lower;
    }
    AnyDate anyDate;
    field->pGetObjet().filtreDates = &anyDate;
    ASSERT_TRUE(field->bGetBorneFiltre(bound, static_cast<EBorne>(2)));
    EXPECT_EQ(bound.EnDateHeure()->annee, 2000);
    field->pGetObjet().filtreDates = nullptr;
    EXPECT_TRUE(field->pGetObjet().bRestreint());
    // Only a date is padded.
    const auto shop = control().field(u"sales.shop.");
    shop->pGetObjet().pclDescription()->borneSuperieure = CValeurVM::Texte(u"B");
    ASSERT_TRUE(shop->bGetBorneFiltre(bound, EBorne::Superieure));
    EXPECT_EQ(bound.sEnChaine(), u"B");
}

// Collapsing and expanding a member undo each other: the member goes back to its default state, which is no state.
TEST_F(PivotTest, CollapsingAndExpandingAMemberUndoEachOther) {
    const Ref<CChampTCD> shop(&control().field(u"sales.shop.")->pGetObjet());
    const Dimensions dimensions{shop};
    const CValeurVM a = CValeurVM::Texte(u"A"), b = CValeurVM::Texte(u"B");
    const CleMembres keyA{&a}, keyB{&b};

    shop->ReplieMembre(keyA, dimensions);
    shop->ReplieMembre(keyA, dimensions);
    shop->ReplieMembre(keyB, dimensions);
    EXPECT_EQ(shop->etat->replies.size(), 2u);
    EXPECT_TRUE(shop->bMembreReplie(keyA, dimensions));
    shop->DeploieMembre(keyA, dimensions);
    EXPECT_FALSE(shop->bMembreReplie(keyA, dimensions));
    EXPECT_TRUE(shop->bMembreReplie(keyB, dimensions));
    EXPECT_TRUE(shop->etat->deplies.empty());
    shop->DeploieMembre(keyB, dimensions);
    EXPECT_TRUE(shop->etat->bEstVide());

    // Expanded first, then collapsed: the same.
    shop->DeploieMembre(keyA, dimensions);
    EXPECT_EQ(shop->etat->deplies.size(), 1u);
    shop->ReplieMembre(keyA, dimensions);
    EXPECT_TRUE(shop->etat->bEstVide());

    // A computation that ignores the state sees no member collapsed, and neither does one that filters the field.
    shop->ReplieMembre(keyA, dimensions);
    AnyDate anyDate;
    shop->filtreDates = &anyDate;
    EXPECT_FALSE(shop->bMembreReplie(keyA, dimensions));
    shop->filtreDates = nullptr;
    EXPECT_TRUE(shop->bMembreReplie(keyA, dimensions));
    shop->bIgnoreEtat = true;
    EXPECT_FALSE(shop->bMembreReplie(keyA, dimensions));
}

// A level joins the one before it by an outer join when its mode says so, unless it is the first or bounded. A mode
// that no query knows leaves the one set before.
TEST_F(PivotTest, ALevelIsJoinedByAnOuterJoinOnlyWhereItsModeAndBoundsLetIt) {
    auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.client.\tcustomers.name..id", &*database, error));
    const auto first = hierarchy->pclCreeChamp(0), second = hierarchy->pclCreeChamp(1);
    const struct {
        EJointure mode;
        bool bBounded, outerFirst, outerSecond;
    } cases[] = {
        {EJointure::Externe, false, false, true},
        {static_cast<EJointure>(3), false, false, true},
        {EJointure::Interne, false, false, false},
        {EJointure::Externe, true, false, false},
    };
    for (const auto& c : cases) {
        for (const auto& field : {first, second}) {
            field->SetJointure(c.mode);
            field->pGetObjet().pclDescription()->borneInferieure = c.bBounded ? CValeurVM::Texte(u"A") : CValeurVM();
        }
        EXPECT_EQ(first->pGetObjet().bJointureExterne(), c.outerFirst) << static_cast<int>(c.mode) << c.bBounded;
        EXPECT_EQ(second->pGetObjet().bJointureExterne(), c.outerSecond) << static_cast<int>(c.mode) << c.bBounded;
    }
}

// In the automatic mode the database tells: a link that may lack its record, or one that it does not declare, is
// joined by an outer join; one that must find its record is not. A question that fails is not taken for an undeclared
// link: a file that another program locks makes no outer join, and a shortage fails the computation.
TEST_F(PivotTest, AnAutomaticJoinAsksTheDatabaseAndTellsAFailureFromNoLink) {
    const struct {
        const char* text;
        bool locked, outer;
    } cases[] = {
        {"customers.id.id\tsales.amount..billed", false, false},
        {"customers.id.id\tsales.amount..shipped", false, true},
        {"sales.shipped.shipped\tcustomers.name..id", false, true},
        {"customers.id.id\tsales.amount..billed", true, false},
        {"sales.shipped.shipped\tcustomers.name..id", true, false},
    };
    for (const auto& c : cases) {
        auto hierarchy = Cree<CHierarchieTCD>();
        ASSERT_TRUE(hierarchy->bDefinitTexte(sDepuisUTF8(c.text), &*database, error)) << c.text;
        const auto field = hierarchy->pclCreeChamp(1);
        ASSERT_EQ(field->nGetJointure(), EJointure::Automatique);
        if (c.locked) run("BEGIN EXCLUSIVE");
        EXPECT_EQ(field->pGetObjet().bJointureExterne(), c.outer) << c.text << ' ' << c.locked;
        if (c.locked) run("COMMIT");
    }

    auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.shipped.shipped\tcustomers.name..id", &*database, error));
    const auto field = hierarchy->pclCreeChamp(1);
    const sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1);
    EXPECT_THROW(field->pGetObjet().bJointureExterne(), std::bad_alloc);
    sqlite3_hard_heap_limit64(limit);
    EXPECT_TRUE(field->pGetObjet().bJointureExterne());
}

// A link that the database finds no memory to follow is a shortage, not a fact that has no record at its end, whose
// value is the empty member: the computation fails rather than count the fact there. The first sale is shipped to a
// customer, the last to none.
TEST_F(PivotTest, ALinkThatCannotBeFollowedIsNoFactWithoutItsRecord) {
    const auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.shipped.shipped\tcustomers.name.id", &*database, error));
    const auto field = hierarchy->pclCreeChamp(1);
    ASSERT_TRUE(database->vbOuvre(u"sales") && database->vbLitPremier(u"sales", u""));
    CValeurVM value;
    const sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1);
    EXPECT_THROW(field->pGetObjet().CalculeValeur(value), std::bad_alloc);
    sqlite3_hard_heap_limit64(limit);
    field->CalculeValeur(value);
    EXPECT_EQ(value.nEnEntier(), 2);
    ASSERT_TRUE(database->vbLitDernier(u"sales", u""));
    field->CalculeValeur(value);
    EXPECT_EQ(value.sEnChaine().Vue(), u"");
}

// A level validated once whose item compares its values itself is not looked for again; another is, at each validation.
TEST_F(PivotTest, OnlyALevelWhoseItemComparesItselfIsNotLookedForAgain) {
    for (const bool bComparesItself : {true, false}) {
        ShortOfOneQuestion shortOf(*database, ShortOfOneQuestion::Question::DecritRubrique);
        OtherDatabase other(shortOf);
        IAccesDonneesHote& access = bComparesItself ? static_cast<IAccesDonneesHote&>(other) : shortOf;
        auto hierarchy = Cree<CHierarchieTCD>();
        ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.shop..", &access, error));
        shortOf.armed = true;
        if (bComparesItself) {
            EXPECT_TRUE(hierarchy->bValideNiveau(0, nullptr, EModeValidation::Souple, error));
        } else {
            EXPECT_THROW(hierarchy->bValideNiveau(0, nullptr, EModeValidation::Souple, error), std::bad_alloc);
        }
    }
}

// A level whose key item is the link item of the level before, in the same source whatever its case, is read from the
// record at hand: there is nothing to look for.
TEST_F(PivotTest, ALevelOfTheSameRecordIsReadWithoutASearch) {
    const auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.client.here\tSALES.shop..here", &*database, error));
    ASSERT_TRUE(database->vbOuvre(u"sales") && database->vbLitPremier(u"sales", u""));
    CValeurVM value;
    hierarchy->pclCreeChamp(1)->CalculeValeur(value);
    EXPECT_EQ(value.nEnEntier(), 1);
}

// A view is a kind of source that the database does not check. One that the database finds no memory to look for is a
// shortage, not a source of no kind, which it would check.
TEST_F(PivotTest, ASourceWhoseKindCannotBeLookedForIsNoSourceOfNoKind) {
    const sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1);
    EXPECT_THROW(bSourceSansControle(*database, u"sales_view"), std::bad_alloc);
    sqlite3_hard_heap_limit64(limit);
    EXPECT_TRUE(bSourceSansControle(*database, u"sales_view"));
    EXPECT_FALSE(bSourceSansControle(*database, u"sales"));
}

// An item that the database finds no memory to look for is a shortage, not an unknown item; memory back, it is found.
TEST_F(PivotTest, AnItemThatCannotBeLookedForIsNoUnknownItem) {
    const sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1);
    EXPECT_THROW(Cree<CHierarchieTCD>()->bDefinitTexte(u"customers.name..", &*database, error), std::bad_alloc);
    sqlite3_hard_heap_limit64(limit);
    error.Reinitialise();
    EXPECT_TRUE(Cree<CHierarchieTCD>()->bDefinitTexte(u"customers.name..", &*database, error));
    EXPECT_FALSE(Cree<CHierarchieTCD>()->bDefinitTexte(u"customers.nothing..", &*database, error));
    EXPECT_EQ(error.eGetCode(), EErreur::RubriqueInconnue);
}

// A link item that the database finds no memory to look for is a shortage too, not a link without a type: its type
// decides whether the query leaves out the facts whose link is empty. Here the item is at hand, its rows read, and
// only the link's column must still be read.
TEST_F(PivotTest, ALinkItemThatCannotBeLookedForIsNoLinkWithoutAType) {
    constexpr std::u16string_view kPath = u"sales.shop.client\tcustomers.name..id";
    ASSERT_TRUE(database->vpiDecritRubrique(u"sales", u"shop"));
    ASSERT_TRUE(database->vpiDecritRubrique(u"customers", u"name"));
    ASSERT_TRUE(database->vbOuvre(u"sales") && database->vbLitPremier(u"sales", u"shop"));
    const sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1);
    EXPECT_THROW(Cree<CHierarchieTCD>()->bDefinitTexte(kPath, &*database, error), std::bad_alloc);
    sqlite3_hard_heap_limit64(limit);

    const auto hierarchy = Cree<CHierarchieTCD>();
    ASSERT_TRUE(hierarchy->bDefinitTexte(kPath, &*database, error));
    EXPECT_EQ(hierarchy->bGetLiaison(1)->type, database->vpiDecritRubrique(u"sales", u"client")->veGetType());
    EXPECT_NE(hierarchy->bGetLiaison(1)->type, ETypeRubrique::Inconnu);
}

// In the tree, dates ascend whatever their field's order; shown, they follow it.
TEST_F(PivotTest, DatesAscendInTheTreeAndFollowTheirOrderWhenShown) {
    const CValeurVM earlier = CValeurVM::Texte(u"2022"), later = CValeurVM::Texte(u"2024");
    for (const std::optional<ENiveauDate> level : {std::optional(Annee), std::optional<ENiveauDate>()}) {
        const auto field = control().field(u"sales.day.", level);
        field->SetOrdre(false);
        EXPECT_LT(field->nCompareValeurs(earlier, later, EModeComparaison::Arbre), 0);
        EXPECT_GT(field->nCompareValeurs(earlier, later, EModeComparaison::Affichage), 0);
    }
    const auto shop = control().field(u"sales.shop.");
    shop->SetOrdre(false);
    EXPECT_GT(shop->nCompareValeurs(CValeurVM::Texte(u"A"), CValeurVM::Texte(u"B"), EModeComparaison::Arbre), 0);
}

TEST(PivotMeasures, ADerivedMeasureIsCaptionedAfterItsBase) {
    const auto base = Cree<CMesureTCD>();
    base->SetLibelle(u"Sales");
    base->SetTexte1(u"All columns");
    const std::u16string change = sFormateMessage(EMessage::LibelleMesureDerivee, u"Sales");
    EXPECT_EQ(Cree<CMesureDeriveeTCD>(EDerivation::Ecart, *base)->pszGetLibelle(), change);
    const auto share = Cree<CMesureDeriveeTCD>(EDerivation::Pourcentage, *base);
    EXPECT_EQ(share->pszGetLibelle(), change + u" %");
    EXPECT_EQ(share->pszGetTexte1(), u"All columns");
    base->pGetAgregation().SetGenre(EAgregation::Maximum);
    EXPECT_EQ(share->pGetAgregationBase().eGetGenre(), EAgregation::Maximum);

    std::u16string bare = sFormateMessage(EMessage::LibelleMesureDerivee, u"");
    while (!bare.empty() && bare.back() == u' ') bare.pop_back();
    EXPECT_EQ(Cree<CMesureDeriveeTCD>(EDerivation::Pourcentage, *Cree<CMesureTCD>())->pszGetLibelle(), bare + u" %");
}

// A count, a measure computed by a procedure and one without a name take no item from the facts.
TEST(PivotMeasures, OnlyAMeasureOfAnItemTakesOneFromTheFacts) {
    const struct {
        const char16_t *name, *procedure;
        EAgregation kind;
        bool bWithoutItem;
    } cases[] = {
        {u"amount", u"", EAgregation::Somme, false},
        {u"amount", u"", EAgregation::Compte, true},
        {u"amount", u"Value", EAgregation::Somme, true},
        {u"", u"", EAgregation::Maximum, true},
    };
    for (const auto& c : cases) {
        const auto measure = Cree<CMesureTCD>();
        measure->SetNom(c.name);
        measure->pGetProcedureValeur().AffecteNom(c.procedure);
        measure->pGetAgregation().SetGenre(c.kind);
        EXPECT_EQ(measure->bMesureSansRubrique(), c.bWithoutItem)
            << sVersUTF8(c.name) << sVersUTF8(c.procedure) << static_cast<int>(c.kind);
    }
}

// A measure of a kind that no computation knows would be summed as nothing and shown as 0: the host cannot give it
// one, and a stored one is refused.
TEST(PivotMeasures, AnAggregationThatNoComputationKnowsIsRefused) {
    const auto stored = [](uint32_t version, uint32_t kind) {
        CFluxMemoire stream;
        stream.EcritEntier(version);
        stream.EcritChaine(u"amount");
        stream.EcritChaine(u"");
        stream.EcritEntier(kind);
        {
            const CEcritureBloc block(stream);
            CAppelProcedure().Ecrit(stream);
            stream.EcritChaine(u"");
            stream.EcritChaine(u"");
            stream.EcritEntier(1);
        }
        stream.Rembobine();
        return CMesureTCD().bLitMesure(stream);
    };
    for (const auto& [kind, known] : {std::pair{7u, true}, {8u, false}, {0xFFFFFFFFu, false}}) {
        EXPECT_EQ(stored(106, kind), known) << kind;
        EXPECT_EQ(stored(100, kind), known) << kind;

        const auto measure = Cree<CMesureTCD>();
        measure->pGetAgregation().SetGenre(EAgregation::Maximum);
        pclGardeMesure(measure.get())->pGetAgregation().SetGenre(static_cast<EAgregation>(kind));
        EXPECT_EQ(measure->pGetAgregation().eGetGenre(), known ? EAgregation::MoyenneNonNuls : EAgregation::Maximum);
    }
}

}  // namespace
}  // namespace zo::test
