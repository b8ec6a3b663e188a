// tests/pivot/computation_test.cpp: the three readers and every aggregation, against SQLite's own answers.
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>

#include "host/services/services.h"
#include "host/vm/client/value.h"
#include "pivot/computation/cell_tree.h"
#include "pivot/facts/direct_reader.h"
#include "pivot/facts/language_reader.h"
#include "pivot/facts/member_ranks.h"
#include "pivot/facts/query_reader.h"
#include "platform/clock.h"
#include "runtime/scope_exit.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value_callbacks.h"
#include "tests/pivot/pivot_fixture.h"
#include "tests/pivot/short_database.h"
#include "tests/support/replaced_component.h"

namespace zo::test {
namespace {

using testing::HasSubstr;
using enum ENiveauDate;

const std::string kYear = "substr(day, 1, 4)";
const std::u16string kBilled = u"customers.name.id\tsales.billed..billed";
const std::u16string kShipped = u"customers.name.id\tsales.shipped..shipped";

// A leaf holds one value in place and more in an array of its own: either way a move leaves nothing behind to release
// twice, and the leaf that was moved from is empty and can be filled again.
TEST(PivotLeaf, AMovedFromLeafIsEmptyAndServesAgain) {
    const auto blocks = host::services().allocator.liveBlocks();
    const std::u16string_view text = u"a text long enough to be held in a block of its own";
    for (const size_t size : {size_t{1}, size_t{3}}) {
        CFeuilleTCD source(size);
        for (CValeurVM& value : source) value = CValeurVM::Texte(text, ETypeVM::Texte);
        CFeuilleTCD moved(std::move(source));
        CFeuilleTCD assigned;
        assigned = std::move(moved);
        for (CFeuilleTCD* left : {&source, &moved}) {
            EXPECT_TRUE(left->empty()) << size;
            left->resize(size + 1);
            EXPECT_TRUE(std::ranges::all_of(*left, &CValeurVM::bEstVide)) << size;
            (*left)[0] = assigned[0];
        }
        ASSERT_EQ(assigned.size(), size);
        EXPECT_TRUE(std::ranges::all_of(assigned, [&](const CValeurVM& value) { return value.VueTexte() == text; }));
        EXPECT_EQ(moved[0].VueTexte(), text);
    }
    EXPECT_EQ(host::services().allocator.liveBlocks(), blocks);
}

// A member new to its level is taken from the fact that brought it, but it must be what a copy would have made, since a
// save writes its type word: a string variant becomes a plain string, and no flag stays but those of a value.
TEST(PivotMembers, ANewMemberIsWhatACopyOfItsFactsValueWouldBe) {
    const auto blocks = host::services().allocator.liveBlocks();
    // Made anew for each use, since a copy would already be what the member must be.
    const auto flagged = [](CValeurVM value, uint16_t flags) {
        value.SetDrapeaux(flags, 0xFF00);
        return value;
    };
    const struct {
        const char* what;
        std::function<CValeurVM()> make;
    } cases[] = {
        {"an 8-bit text", [] { return CValeurVM::TexteA("C0001234", ETypeVM::ChaineA); }},
        {"a null text", [&] { return flagged(CValeurVM::TexteA("", ETypeVM::ChaineA), kDrapeauValeurNulle); }},
        {"a string variant", [] { return CValeurVM::Texte(u"abc", ETypeVM::Chaine148); }},
        {"a text with the high bits of an older form",
         [&] { return flagged(CValeurVM::TexteA("abc", ETypeVM::ChaineA), 0x2400); }},
        {"a real", [] { return CValeurVM::Reel(12.5); }},
    };
    {
        CMembresTCD members;
        for (const auto& c : cases) {
            const CValeurVM made = c.make();
            const CValeurVM copy(made);
            const STMembreTCD& member = members.Interne(c.make());
            EXPECT_EQ(member.valeur.nMotType(), copy.nMotType()) << c.what;
            EXPECT_TRUE(std::ranges::equal(member.valeur.Octets(), copy.Octets())) << c.what;
        }
    }
    EXPECT_EQ(host::services().allocator.liveBlocks(), blocks);
}
TEST_F(PivotTest, EveryReaderAndAggregationAgreesWithGroupBy) {
    const std::pair<EAgregation, const char*> aggregations[] = {
        {EAgregation::Somme, "total(amount)"},       {EAgregation::Moyenne, "total(amount) / count(*)"},
        {EAgregation::Compte, "count(*)"},           {EAgregation::Minimum, "min(amount)"},
        {EAgregation::Maximum, "max(amount)"},       {EAgregation::CompteNonNuls, "count(amount)"},
        {EAgregation::MoyenneNonNuls, "avg(amount)"}};
    const struct {
        std::u16string source, client, day, filter;
        std::u16string_view queryStart;
    } readers[] = {
        {u"sales", u"sales.client.", u"sales.day.", {}, u"sales"},
        {u"sales_view", u"sales_view.client.", u"sales_view.day.", {}, u"sales_view"},
        {u"sales", u"sales.client.", u"sales.day.", kBilled, u"SELECT "},
        {u":sales", u":sales;client;", u":sales;day:14;;;day", {}, u":sales"},
    };
    for (const auto& reader : readers) {
        for (const auto& [aggregation, sql] : aggregations) {
            auto pivot = control(reader.source);
            pivot.addRow(*pivot.field(reader.client));
            pivot.addColumn(*pivot.field(reader.day, Annee));
            if (!reader.filter.empty()) pivot.addFilter(*pivot.field(reader.filter));
            pivot.addMeasure(u"amount", aggregation);
            EXPECT_TRUE(queryOf(pivot).starts_with(reader.queryStart));
            EXPECT_EQ(computed(pivot), groupBy("client", kYear, sql)) << sql << ' ' << sVersUTF8(reader.source);
        }
    }
}

TEST_F(PivotTest, ASumOfDatesAddsTheirDigits) {
    // A date is a text of digits: the sum starts as that number, and is not the first date that came.
    for (const std::u16string source : {u"sales", u":sales"}) {
        auto pivot = control(source);
        const bool language = source.front() == u':';
        pivot.addRow(*pivot.field(language ? u":sales;shop;" : u"sales.shop."));
        pivot.addColumn(*pivot.field(language ? u":sales;client;" : u"sales.client."));
        pivot.addMeasure(u"day", EAgregation::Somme);
        EXPECT_EQ(computed(pivot), groupBy("shop", "client", "total(replace(day, '-', ''))")) << sVersUTF8(source);
    }
}

// A fact's measure value is read where it lies, unless its copy would change it: every kind must still end where laying
// the value out and folding it in do, for values whose copy keeps them and for those whose copy does not.
TEST(PivotSums, AFactsValueReadInPlaceFoldsAsItsCopyWould) {
    const auto blocks = host::services().allocator.liveBlocks();
    {
        const auto flagged = [](CValeurVM value, uint16_t flags, uint16_t mask) {
            value.SetDrapeaux(flags, mask);
            return value;
        };
        const CValeurVM values[] = {CValeurVM::Reel(1.5),
                                    CValeurVM::Reel(-2.25),
                                    CValeurVM(),
                                    flagged(CValeurVM::Reel(4), kDrapeauValeurNulle, 0xFF00),
                                    flagged(CValeurVM::Reel(8), kDrapeauValeurAbsente, 0xFF00),
                                    flagged(CValeurVM::TexteA("7", ETypeVM::ChaineA), 0x2400, 0xFF00),
                                    CValeurVM::Texte(u"12", ETypeVM::Chaine148),
                                    CValeurVM::Entier(3),
                                    CValeurVM::TexteA("20240817")};
        // A sum's real is copied from its number alone: the bytes past it are clear in a copy, whatever the source
        // held.
        CValeurVM stray = CValeurVM::Reel(2.5);
        stray.Charge().mots[6] = u'x';
        for (const CValeurVM* value :
             std::initializer_list<const CValeurVM*>{&stray, &values[0], &values[3], &values[7]}) {
            const CValeurVM copy(*value);
            EXPECT_TRUE(bMemeRepresentation(CopieValeur(*value), copy)) << sVersUTF8(value->sEnChaine().Vue());
        }
        for (const EAgregation kind :
             {EAgregation::Somme, EAgregation::Moyenne, EAgregation::Compte, EAgregation::Minimum, EAgregation::Maximum,
              EAgregation::CompteNonNuls, EAgregation::MoyenneNonNuls}) {
            auto measure = Cree<CMesureTCD>();
            measure->pGetAgregation().SetGenre(kind);
            const CAccumulateursTCD accumulators({measure});
            const CAgregationMesureTCD& aggregation = measure->pGetAgregation();
            for (const CValeurVM& first : values) {
                for (const CValeurVM& next : values) {
                    CXError error;
                    CFeuilleTCD expected = accumulators.FeuilleInitiale(), contribution;
                    CFeuilleTCD leaf = accumulators.FeuilleInitiale(), scratch;
                    for (const CValeurVM* value : {&first, &next}) {
                        contribution.resize(accumulators.nTaille());
                        aggregation.Prepare(*value, &contribution[0]);
                        ASSERT_TRUE(accumulators.bAccumule(expected, contribution, error));
                        ASSERT_TRUE(accumulators.bAccumuleFait(leaf, std::span(value, 1), scratch, error));
                    }
                    const std::string pair = std::to_string(static_cast<int>(kind)) + ": " +
                                             sVersUTF8(first.sEnChaine().Vue()) + ", " +
                                             sVersUTF8(next.sEnChaine().Vue());
                    // A new leaf is begun from its first fact.
                    CFeuilleTCD begun;
                    ASSERT_TRUE(accumulators.bCommenceFeuille(begun, std::span(&first, 1), scratch, error));
                    ASSERT_TRUE(accumulators.bAccumuleFait(begun, std::span(&next, 1), scratch, error));
                    for (const CFeuilleTCD* made : {&leaf, &begun}) {
                        ASSERT_EQ(made->size(), expected.size()) << pair;
                        for (size_t i = 0; i < made->size(); ++i) {
                            EXPECT_EQ((*made)[i].nMotType(), expected[i].nMotType()) << pair;
                            EXPECT_EQ((*made)[i].sEnChaine().Vue(), expected[i].sEnChaine().Vue()) << pair;
                        }
                    }
                    const auto final = accumulators.ValeurFinale(leaf, 0);
                    const auto finalExpected = accumulators.ValeurFinale(expected, 0);
                    ASSERT_TRUE(final && finalExpected) << pair;
                    EXPECT_EQ(final->nMotType(), finalExpected->nMotType()) << pair;
                    EXPECT_EQ(final->sEnChaine().Vue(), finalExpected->sEnChaine().Vue()) << pair;
                }
            }
        }
    }
    EXPECT_EQ(host::services().allocator.liveBlocks(), blocks);
}

// Each measure of a fact folds its own value into its own accumulators, whether the leaf is begun from the fact or
// already holds others, and a new leaf of sums alone keeps each real where its measure lies.
TEST(PivotSums, SeveralMeasuresOfAFactFoldEachItsOwnValue) {
    const auto blocks = host::services().allocator.liveBlocks();
    {
        using enum EAgregation;
        const std::vector<std::vector<EAgregation>> kindSets = {
            {Somme, Somme}, {Somme, Somme, Somme}, {Moyenne, Somme}, {Somme, Compte}, {Minimum, Maximum, Somme}};
        const std::vector<std::vector<CValeurVM>> facts = {
            {CValeurVM::Reel(1.5), CValeurVM::Reel(-2.25), CValeurVM::Reel(40)},
            {CValeurVM::Reel(4), CValeurVM::Entier(3), CValeurVM::Reel(0.5)},
            {CValeurVM(), CValeurVM::Reel(8), CValeurVM::TexteA("7")},
        };
        for (const auto& kinds : kindSets) {
            Mesures measures;
            for (const EAgregation kind : kinds) {
                auto measure = Cree<CMesureTCD>();
                measure->pGetAgregation().SetGenre(kind);
                measures.push_back(measure);
            }
            const CAccumulateursTCD accumulators(measures);
            for (const auto& first : facts) {
                for (const auto& next : facts) {
                    const auto firstValues = std::span(first).first(kinds.size());
                    const auto nextValues = std::span(next).first(kinds.size());
                    CXError error;
                    CFeuilleTCD expected = accumulators.FeuilleInitiale(), contribution;
                    for (const auto values : {firstValues, nextValues}) {
                        accumulators.Prepare(values, contribution);
                        ASSERT_TRUE(accumulators.bAccumule(expected, contribution, error));
                    }
                    CFeuilleTCD begun, scratch;
                    ASSERT_TRUE(accumulators.bCommenceFeuille(begun, firstValues, scratch, error));
                    CFeuilleTCD onlyFirst = begun;
                    ASSERT_TRUE(accumulators.bAccumuleFait(begun, nextValues, scratch, error));
                    CFeuilleTCD expectedFirst = accumulators.FeuilleInitiale();
                    accumulators.Prepare(firstValues, contribution);
                    ASSERT_TRUE(accumulators.bAccumule(expectedFirst, contribution, error));
                    for (const auto& [made, wanted] : {std::pair{&begun, &expected}, {&onlyFirst, &expectedFirst}}) {
                        ASSERT_EQ(made->size(), wanted->size());
                        for (size_t i = 0; i < made->size(); ++i) {
                            EXPECT_EQ((*made)[i].nMotType(), (*wanted)[i].nMotType()) << i;
                            EXPECT_EQ((*made)[i].sEnChaine().Vue(), (*wanted)[i].sEnChaine().Vue()) << i;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(host::services().allocator.liveBlocks(), blocks);
}

// A sum, and the sum of an average, become a decimal at a first value that is a text, a character, a date or a time,
// so that the values after it add up as numbers; any other first value keeps its type.
TEST(PivotSums, AFirstTextDateOrTimeMakesTheSumADecimal) {
    using enum ETypeVM;
    const struct {
        const char* what;
        CValeurVM first;
        ETypeVM type;
    } cases[] = {
        {"a text", CValeurVM::Texte(u"12"), Decimal},
        {"an 8-bit text", CValeurVM::TexteA("12", ChaineA), Decimal},
        {"a wide text", CValeurVM::Texte(u"12", Texte), Decimal},
        {"a character", CValeurVM::Texte(u"7", Caractere), Decimal},
        {"an 8-bit character", CValeurVM::TexteA("7", CaractereA), Decimal},
        {"a date", CValeurVM::Texte(u"20240817", Date), Decimal},
        {"a time", CValeurVM::Texte(u"134500000", Heure), Decimal},
        {"an 8-bit date", CValeurVM::TexteA("20240817", DateA), Decimal},
        {"an 8-bit time", CValeurVM::TexteA("134500000", HeureA), Decimal},
        {"an integer", CValeurVM::Entier(3), Entier32},
        {"a real", CValeurVM::Reel(2.5), Reel64},
        {"a date and time", CValeurVM::DateHeure(STDateHeure::De(2024, 8, 17)), DateHeure},
        {"a duration", CValeurVM::Duree(1000), Duree},
    };
    for (const EAgregation kind : {EAgregation::Somme, EAgregation::Moyenne, EAgregation::MoyenneNonNuls}) {
        auto measure = Cree<CMesureTCD>();
        measure->pGetAgregation().SetGenre(kind);
        const CAccumulateursTCD accumulators({measure});
        for (const auto& c : cases) {
            CXError error;
            CFeuilleTCD leaf = accumulators.FeuilleInitiale(), scratch;
            ASSERT_TRUE(accumulators.bAccumuleFait(leaf, std::span(&c.first, 1), scratch, error)) << c.what;
            EXPECT_EQ(leaf[0].Type(), c.type) << c.what << ' ' << static_cast<int>(kind);
        }
        // Two dates add their digits, as two texts of digits do.
        const CValeurVM days[] = {CValeurVM::Texte(u"20240817", Date), CValeurVM::Texte(u"20220305", Date)};
        CXError error;
        CFeuilleTCD leaf = accumulators.FeuilleInitiale(), scratch;
        for (const CValeurVM& day : days)
            ASSERT_TRUE(accumulators.bAccumuleFait(leaf, std::span(&day, 1), scratch, error));
        EXPECT_EQ(leaf[0].Type(), Decimal) << static_cast<int>(kind);
        EXPECT_EQ(leaf[0].sEnChaine().Vue(), u"40461122") << static_cast<int>(kind);
        EXPECT_EQ(accumulators.ValeurFinale(leaf, 0)->sEnChaine().Vue(),
                  kind == EAgregation::Somme ? u"40461122" : u"20230561")
            << static_cast<int>(kind);
    }
}

// An average over no value at all, or over none that is not null where nulls do not count, is empty, not its sum.
TEST(PivotSums, AnAverageOfNoValueIsEmpty) {
    CValeurVM null = CValeurVM::Reel(0);
    null.SetDrapeaux(kDrapeauValeurNulle);
    const struct {
        const char* what;
        EAgregation kind;
        std::vector<CValeurVM> facts;
        std::optional<double> average;
    } cases[] = {
        {"no fact", EAgregation::Moyenne, {}, std::nullopt},
        {"no fact, nulls aside", EAgregation::MoyenneNonNuls, {}, std::nullopt},
        {"only nulls, which do not count", EAgregation::MoyenneNonNuls, {null, null}, std::nullopt},
        {"a null and a value", EAgregation::MoyenneNonNuls, {null, CValeurVM::Reel(8)}, 8},
        {"two values", EAgregation::Moyenne, {CValeurVM::Reel(1.5), CValeurVM::Reel(2.5)}, 2},
        {"two integers, divided as reals", EAgregation::Moyenne, {CValeurVM::Entier(1), CValeurVM::Entier(2)}, 1.5},
    };
    for (const auto& c : cases) {
        auto measure = Cree<CMesureTCD>();
        measure->pGetAgregation().SetGenre(c.kind);
        const CAccumulateursTCD accumulators({measure});
        CXError error;
        CFeuilleTCD leaf = accumulators.FeuilleInitiale(), scratch;
        for (const CValeurVM& fact : c.facts)
            ASSERT_TRUE(accumulators.bAccumuleFait(leaf, std::span(&fact, 1), scratch, error)) << c.what;
        const auto average = accumulators.ValeurFinale(leaf, 0);
        ASSERT_TRUE(average) << c.what;
        EXPECT_EQ(average->bEstVide(), !c.average) << c.what;
        if (c.average) {
            EXPECT_EQ(average->dEnReel(), *c.average) << c.what;
        }
    }
}

// A count past what 32 bits hold, as a total over billions of facts has, divides as it stands.
TEST(PivotSums, AnAverageDividesByItsWholeCount) {
    auto measure = Cree<CMesureTCD>();
    measure->pGetAgregation().SetGenre(EAgregation::Moyenne);
    const CAccumulateursTCD accumulators({measure});
    CXError error;
    CFeuilleTCD leaf = accumulators.FeuilleInitiale(), many(2);
    many[0] = CValeurVM::Reel(3 * 0x1p32 + 3);
    many[1] = CValeurVM::Entier64(int64_t{1} << 32 | 1);
    ASSERT_TRUE(accumulators.bAccumule(leaf, many, error));
    EXPECT_EQ(accumulators.ValeurFinale(leaf, 0)->dEnReel(), 3);
}

TEST(PivotSums, AfterTheFirstValueEachAddsAsTheHostAddsItFlagsAndAll) {
    // Two reals without flags take a shorter way, which must end where the host's addition does.
    const auto flagged = [](CValeurVM value, uint16_t flags) {
        value.SetDrapeaux(flags);
        return value;
    };
    const CValeurVM values[] = {CValeurVM::Reel(1.5),
                                CValeurVM::Reel(-2.25),
                                CValeurVM::Reel(1e308),
                                flagged(CValeurVM::Reel(4), kDrapeauValeurAbsente),
                                flagged(CValeurVM::Reel(8), kDrapeauValeurNulle),
                                CValeurVM::Entier(INT32_MAX),
                                CValeurVM::TexteA("20240817")};
    CAgregationMesureTCD sum;
    CXError error;
    for (const CValeurVM& first : values) {
        for (const CValeurVM& next : values) {
            CValeurVM accumulator, contribution;
            sum.Initialise(&accumulator);
            sum.Prepare(first, &contribution);
            ASSERT_TRUE(sum.bAccumule(&accumulator, &contribution, error));
            CValeurVM expected = accumulator;
            expected.nAjoute(next);
            sum.Prepare(next, &contribution);
            ASSERT_TRUE(sum.bAccumule(&accumulator, &contribution, error));
            const std::string pair = sVersUTF8(first.sEnChaine().Vue()) + " + " + sVersUTF8(next.sEnChaine().Vue());
            EXPECT_EQ(accumulator.nMotType(), expected.nMotType()) << pair;
            EXPECT_EQ(accumulator.sEnChaine().Vue(), expected.sEnChaine().Vue()) << pair;
        }
    }
}

TEST_F(PivotTest, ACellPrintsAsTheVmWritesItsValue) {
    // Reals take a shorter way to their text; it must end where the VM's own conversion does.
    const auto flagged = [](CValeurVM value, uint16_t flags) {
        value.SetDrapeaux(flags);
        return value;
    };
    const double kInfinity = std::numeric_limits<double>::infinity();
    const CValeurVM values[] = {CValeurVM::Reel(0.0),
                                CValeurVM::Reel(-0.0),
                                CValeurVM::Reel(0.1 + 0.2),
                                CValeurVM::Reel(-2.25),
                                CValeurVM::Reel(1e15),
                                CValeurVM::Reel(1e21),
                                CValeurVM::Reel(-1e308),
                                CValeurVM::Reel(1e-7),
                                CValeurVM::Reel(5e-324),
                                CValeurVM::Reel(kInfinity),
                                CValeurVM::Reel(-kInfinity),
                                CValeurVM::Reel(std::numeric_limits<double>::quiet_NaN()),
                                flagged(CValeurVM::Reel(4), kDrapeauValeurNulle),
                                CValeurVM::DepuisNatif(ETypeVM::Reel32, 0.1f),
                                CValeurVM::Entier(-7),
                                CValeurVM::TexteA("caf\xe9")};
    for (const CValeurVM& value : values) {
        const std::string expected = sVersUTF8(value.sEnChaine().Vue());
        EXPECT_EQ(host::utf8Of(value), expected) << expected;
    }
    // Sums of amounts, most of them whole hundredths and some a rounding away from one, up to the largest
    // hundredths written without a search for their digits and past them.
    std::vector<double> reals = {0.01, -0.01, 0.05, 0.1, 0.5, -0.5, 1, 10, 466.63, 100.2, -7.07, 0.29, 1.15, 2.675};
    // Past them, a real may read back from two texts of hundredths, of which the VM writes the shorter: 1e15 + 0.125
    // reads back from "1000000000000000.16" and from "1000000000000000.1".
    for (const double large : {1e-3, 0.015, 1e13, -1e13, 1e13 - 0.01, 99999999999.99, 1234567890123.45, 0x1p52 + 0.5,
                               1e15 + 0.125, -1e15 - 0.125, 1e14 + 0.125, -0.0, 0.005, -0.005, 1e-7, 0.01 - 1e-17,
                               std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        reals.push_back(large);
    std::mt19937_64 generator(26);
    std::uniform_int_distribution<int> cents(0, 100000);
    for (int i = 0; i < 20000; ++i) {
        double sum = 0;
        for (int k = i % 7; k >= 0; --k) sum += cents(generator) / 100.0;
        reals.push_back(i % 2 ? sum : -sum * 1e5);
    }
    for (const double real : reals) {
        const CValeurVM value = CValeurVM::Reel(real);
        const std::string expected = sVersUTF8(value.sEnChaine().Vue());
        ASSERT_EQ(host::utf8Of(value), expected) << expected;
    }
}

// A total over many nodes of a level of a few members, as products under days, merges them by the ranks of the
// level's members when they are all texts that begin with ASCII, and by the members otherwise: in the field's order
// either way, with the facts of each text added up, for texts that part within their glimpses, past them, at a byte
// past ASCII, or by a zero byte.
TEST_F(PivotTest, TotalsOverManyNodesKeepTheFieldsOrderWhetherTheMembersAreRankedOrNot) {
    using namespace std::literals;
    const std::vector<std::string_view> ascii = {
        "b"sv, "a"sv, "prefix-long-0002"sv, "prefix-long-0001"sv, "prefix-long-0001\0"sv, "abcdefgh"sv, "abcdefghi"sv,
        ""sv,  "Z"sv};
    std::vector<std::string_view> accented = ascii;
    accented.insert(accented.end(), {"prefix-long-000\xE9"sv, "\xE9t\xE9"sv});
    for (const auto& texts : {ascii, accented}) {
        for (const bool ascending : {true, false}) {
            auto pivot = control();
            const auto shop = pivot.field(u"sales.shop.");
            const auto client = pivot.field(u"sales.client.");
            client->SetOrdre(ascending);
            CChampTCD& champ = client->pGetObjet();
            const auto amount = pivot.addMeasure(u"amount", EAgregation::Somme);
            CArbreCellulesTCD tree({Ref(&shop->pGetObjet()), Ref(&champ)}, {Ref(&amount->pGetObjet())});
            const std::vector<CValeurVM> amounts = {CValeurVM::Reel(1)};
            std::map<std::string, int> expected;
            CXError error;
            for (int node = 0; node < 40; ++node) {
                // A different few of the members under each node, in the field's order, each made anew, and of
                // another type under every other node: the same text in two types is two members of one rank.
                std::vector<CValeurVM> members;
                for (size_t i = 0; i < texts.size(); ++i) {
                    if ((node + i) % 3 != 0)
                        members.push_back(CValeurVM::TexteA(texts[i], node % 2 ? ETypeVM::ChaineA : ETypeVM::TexteA));
                }
                std::ranges::stable_sort(members, [&](const CValeurVM& a, const CValeurVM& b) {
                    return champ.nCompareValeurs(a, b, EModeComparaison::Arbre) < 0;
                });
                for (CValeurVM& member : members) {
                    ++expected[std::string(*member.VueTexteA())];
                    std::vector<CValeurVM> fact = {CValeurVM::Entier(node), std::move(member)};
                    ASSERT_TRUE(tree.bAjouteFait(fact, amounts, error));
                }
            }
            ASSERT_TRUE(tree.bTermine(error));
            const auto& links = tree.pclRacine()->total->enfant->liens;
            ASSERT_EQ(links.size(), texts.size());
            for (size_t i = 0; i < links.size(); ++i) {
                const std::string text(*links[i].membre->valeur.VueTexteA());
                EXPECT_EQ(host::utf8Of(links[i].feuille[0]), std::to_string(expected[text])) << text;
                if (i > 0) {
                    EXPECT_LT(champ.nCompareValeurs(links[i - 1].membre->valeur, links[i].membre->valeur,
                                                    EModeComparaison::Arbre),
                              0)
                        << ascending << ' ' << text;
                }
            }
        }
    }
}

// A tree emptied and filled again after its field's order turned merges its same members in the new order.
TEST_F(PivotTest, TotalsFollowAnOrderThatTurnedOverTheSameMembers) {
    auto pivot = control();
    const auto shop = pivot.field(u"sales.shop.");
    const auto client = pivot.field(u"sales.client.");
    CChampTCD& champ = client->pGetObjet();
    const auto amount = pivot.addMeasure(u"amount", EAgregation::Somme);
    CArbreCellulesTCD tree({Ref(&shop->pGetObjet()), Ref(&champ)}, {Ref(&amount->pGetObjet())});
    const std::vector<CValeurVM> amounts = {CValeurVM::Reel(1)};
    CXError error;
    for (const bool ascending : {true, false}) {
        client->SetOrdre(ascending);
        tree.SupprimeAPartirDe(0, CValeurVM::Entier(0));
        std::vector<std::string_view> texts = {"a", "b", "c", "d"};
        if (!ascending) std::ranges::reverse(texts);
        for (int node = 0; node < 20; ++node) {
            for (const auto& text : texts) {
                std::vector<CValeurVM> fact = {CValeurVM::Entier(node), CValeurVM::TexteA(text)};
                ASSERT_TRUE(tree.bAjouteFait(fact, amounts, error));
            }
        }
        ASSERT_TRUE(tree.bTermine(error));
        const auto& links = tree.pclRacine()->total->enfant->liens;
        ASSERT_EQ(links.size(), texts.size()) << ascending;
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].membre->valeur.VueTexteA(), texts[i]) << ascending;
            EXPECT_EQ(host::utf8Of(links[i].feuille[0]), "20") << ascending;
        }
    }
}

// Facts must come grouped by their members: a member that comes back once others have followed it, at any level, makes
// an inconsistent tree rather than a second link of its own. Members that come in another order under a node that is
// still open are put in the field's order.
TEST_F(PivotTest, AMemberThatComesBackAfterAnotherIsRefused) {
    auto pivot = control();
    const auto shop = pivot.field(u"sales.shop."), client = pivot.field(u"sales.client.");
    const auto amount = pivot.addMeasure(u"amount", EAgregation::Somme);
    const struct {
        const char* what;
        std::vector<std::pair<int32_t, const char*>> facts;
        bool refused;
    } cases[] = {
        {"at the last level", {{1, "a"}, {1, "b"}, {1, "a"}}, true},
        {"at the first level", {{1, "a"}, {2, "a"}, {1, "b"}}, true},
        {"with the same members", {{1, "a"}, {2, "a"}, {1, "a"}}, true},
        {"in another order under an open node", {{1, "b"}, {1, "a"}, {1, "a"}, {2, "a"}}, false},
    };
    for (const auto& c : cases) {
        CArbreCellulesTCD tree({Ref(&shop->pGetObjet()), Ref(&client->pGetObjet())}, {Ref(&amount->pGetObjet())});
        const std::vector<CValeurVM> amounts = {CValeurVM::Reel(1)};
        CXError error;
        bool built = true;
        for (const auto& [node, text] : c.facts) {
            std::vector<CValeurVM> fact = {CValeurVM::Entier(node), CValeurVM::TexteA(text)};
            built = built && tree.bAjouteFait(fact, amounts, error);
        }
        built = built && tree.bTermine(error);
        EXPECT_EQ(built, !c.refused) << c.what;
        if (c.refused) {
            EXPECT_EQ(error.eGetCode(), EErreur::CalculIncoherent) << c.what;
            EXPECT_EQ(std::u16string_view(error.sGetTexteDebug()), u"_bInsereCelluleDansNoeud") << c.what;
            continue;
        }
        const auto& links = tree.pclRacine()->liens.front().enfant->liens;
        ASSERT_EQ(links.size(), 2u) << c.what;
        EXPECT_EQ(links[0].membre->valeur.VueTexteA(), "a");
        EXPECT_EQ(host::utf8Of(links[0].feuille[0]), "2");
        EXPECT_EQ(host::utf8Of(tree.pclRacine()->total->enfant->liens[0].feuille[0]), "3");
    }
}

// Facts of one member whose text is longer than its glimpse come together under one link, even when each holds a text
// of its own; members that part past their glimpse, at an ASCII byte or one past it, have links of their own.
TEST_F(PivotTest, FactsOfOneLongMemberShareItsLinkWhateverHoldsTheirTexts) {
    auto pivot = control();
    const auto client = pivot.field(u"sales.client.");
    const auto amount = pivot.addMeasure(u"amount", EAgregation::Somme);
    CArbreCellulesTCD tree({Ref(&client->pGetObjet())}, {Ref(&amount->pGetObjet())});
    const std::vector<CValeurVM> amounts = {CValeurVM::Reel(1)};
    CXError error;
    using namespace std::literals;
    for (const std::string_view text :
         {"prefix-long-0001"sv, "prefix-long-0001"sv, "prefix-long-0001\0"sv, "prefix-long-0002"sv,
          "prefix-long-0002"sv, "prefix-long-0002"sv, "prefix-long-000\xE9"sv, "prefix-long-000\xE9"sv}) {
        // Made anew for each fact, so that no two facts share the bytes of their text.
        std::vector<CValeurVM> members = {CValeurVM::TexteA(text, ETypeVM::ChaineA)};
        ASSERT_TRUE(tree.bAjouteFait(members, amounts, error)) << text;
    }
    ASSERT_TRUE(tree.bTermine(error));
    std::vector<std::string> links;
    for (const CLienTCD& link : tree.pclRacine()->liens)
        links.push_back(std::string(*link.membre->valeur.VueTexteA()) + "=" + host::utf8Of(link.feuille[0]));
    EXPECT_THAT(links, testing::ElementsAre("prefix-long-0001=2", "prefix-long-0001\0=1"s, "prefix-long-0002=3",
                                            "prefix-long-000\xE9=2"));
}

// The ranks of a batch follow the field's order, rising or falling: those of members that the field remembers, and
// those of a batch of new ones that is sorted by itself.
TEST_F(PivotTest, TheRanksOfABatchFollowTheFieldsOrderEitherWay) {
    const auto batchOf = [](std::initializer_list<std::string_view> texts) {
        std::vector<CValeurVM> members;
        for (const std::string_view text : texts) members.push_back(CValeurVM::TexteA(text));
        return members;
    };
    // Short texts that their first bytes order, long ones that they do not, and some past ASCII. Then many members,
    // which the ranks remember, and the same again in the other order, some of them as texts of another type: they are
    // ranked by those remembered.
    std::vector<CValeurVM> many, manyAgain;
    for (int i = 0; i < 300; ++i) {
        const std::string text = (i % 3 ? "m" : "member-longer-than-eight-") + std::to_string(i * 7 % 300);
        many.push_back(CValeurVM::TexteA(text));
        manyAgain.insert(manyAgain.begin(), CValeurVM::TexteA(text, i % 10 ? ETypeVM::TexteA : ETypeVM::ChaineA));
    }
    const std::vector<std::vector<CValeurVM>> sequences[] = {
        {batchOf({"b", "a", "abcdefghij", "abcdefghi", "c", "a", "\xE9t\xE9", "e"}),
         batchOf({"m", "k", "kk", "k", "klmnopqrst", "klmnopqrsu", "z\xE9", "l", "abc"})},
        {many, manyAgain},
        // Numbers of other types whose bytes are the same: a real and the integer of its bits are two members.
        {{CValeurVM::Reel(1), CValeurVM::Entier64(0x3FF0000000000000), CValeurVM::Entier(3)},
         {CValeurVM::Entier64(0x3FF0000000000000), CValeurVM::Naturel(3), CValeurVM::Reel(1)}},
    };
    for (const bool ascending : {true, false}) {
        const auto field = control().field(u"sales.client.");
        field->SetOrdre(ascending);
        const CChampTCD& champ = field->pGetObjet();
        for (const auto& batches : sequences) {
            CRangsMembresTCD ranks(champ);
            for (const auto& batch : batches) {
                const std::vector<uint32_t> ranked = ranks.Rangs(batch, 1);
                ASSERT_EQ(ranked.size(), batch.size());
                for (size_t a = 0; a < batch.size(); ++a) {
                    for (size_t b = 0; b < batch.size(); ++b) {
                        const int32_t order = champ.nCompareValeurs(batch[a], batch[b], EModeComparaison::Arbre);
                        EXPECT_EQ((ranked[a] > ranked[b]) - (ranked[a] < ranked[b]), order)
                            << ascending << ' ' << sVersUTF8(batch[a].sEnChaine().Vue()) << " / "
                            << sVersUTF8(batch[b].sEnChaine().Vue());
                    }
                }
            }
        }
    }
}

TEST_F(PivotTest, ManyMembersAndNullKeysAgreeWithGroupBy) {
    // Thousands of clients, a few of them null, others not ASCII, and dates over ten years.
    run("CREATE TABLE faits (client TEXT, jour DATE, montant REAL);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) INSERT INTO faits SELECT "
        "CASE WHEN i % 97 = 0 THEN NULL WHEN i % 89 = 0 THEN 'é' || (i * 7919 % 500) ELSE 'c' || (i * 7919 % 9000) "
        "END, date('2015-01-01', '+' || (i * 31 % 3652) || ' days'), CASE WHEN i % 13 = 0 THEN NULL ELSE (i % 1000) / "
        "4.0 END FROM n");
    for (const std::u16string source : {u"faits", u":faits"}) {
        const bool language = source.front() == u':';
        const auto pivotOf = [&](bool twoMeasures) {
            auto pivot = control(source);
            pivot.addRow(*pivot.field(language ? u":faits;client;" : u"faits.client."));
            pivot.addColumn(*pivot.field(language ? u":faits;jour:14;;;jour" : u"faits.jour.", Annee));
            pivot.addMeasure(u"montant", EAgregation::Somme);
            if (twoMeasures) pivot.addMeasure(u"montant", EAgregation::CompteNonNuls)->SetLibelle(u"n");
            return pivot;
        };
        auto pivot = pivotOf(false);
        const Cells cells = computed(pivot);
        EXPECT_GT(cells.size(), 9000u);
        EXPECT_EQ(cells, groupBy("client", "substr(jour, 1, 4)", "total(montant)", "faits")) << sVersUTF8(source);

        // With a second measure, each cell holds two values side by side.
        auto both = pivotOf(true);
        Cells sums, counts;
        for (const auto& [key, value] : computed(both)) {
            const bool count = key.ends_with("/n");
            (count ? counts : sums)[key.substr(0, key.size() - (count ? 2 : 1))] = value;
        }
        EXPECT_EQ(sums, cells) << sVersUTF8(source);
        EXPECT_EQ(counts, groupBy("client", "substr(jour, 1, 4)", "count(montant)", "faits")) << sVersUTF8(source);
    }
}

// A column of no type whose cells are numbers and texts both is read as texts: ordered so, the number 9 and the text
// "9" are one member, and each member's total adds up its cells, as the VM's order of numbers and texts would not let
// them ("10" before "9" before 9.5 before "10").
TEST_F(PivotTest, AColumnOfNumbersAndTextsGroupsItsMembersAsTexts) {
    run("CREATE TABLE mixed (k, jour DATE, montant REAL); INSERT INTO mixed VALUES ('10', '2020-01-01', 1), "
        "('9', '2020-01-01', 2), (9.5, '2021-01-01', 4), (10, '2020-01-01', 8), (9, '2022-01-01', 16), "
        "('abc', '2020-01-01', 32), (NULL, '2020-01-01', 64), ('', '2021-01-01', 128), (-3, '2022-01-01', 256), "
        "('+1', '2021-01-01', 512), (0.25, '2020-01-01', 1024)");
    auto pivot = sumByYear("mixed", "k", "jour", u"montant");
    EXPECT_EQ(computed(pivot), groupBy("CAST(k AS TEXT)", "substr(jour, 1, 4)", "total(montant)", "mixed"));
    EXPECT_EQ(headersOf(pivot.layOut(kTotals)->pclAxeLignes()), " +1 -3 0.25 10 9 9.5 abc *");
}

// A mark without a digit that stands for no value, which comes before every number, leaves a column of numbers one of
// numbers: its members come in their order.
TEST_F(PivotTest, AColumnOfNumbersAndAMarkForNoValueKeepsTheOrderOfItsNumbers) {
    run("CREATE TABLE marked (k, jour DATE, montant REAL); INSERT INTO marked VALUES (10, '2020-01-01', 1), "
        "(2, '2020-01-01', 2), ('-', '2021-01-01', 4), (-3, '2020-01-01', 8), (10, '2022-01-01', 16)");
    auto pivot = sumByYear("marked", "k", "jour", u"montant");
    EXPECT_EQ(computed(pivot), groupBy("CAST(k AS TEXT)", "substr(jour, 1, 4)", "total(montant)", "marked"));
    EXPECT_EQ(headersOf(pivot.layOut(kTotals)->pclAxeLignes()), "- -3 2 10 *");
}

// The VM reads a number past any white space, a tab or a no-break space as well as a blank: texts that begin so read
// as numbers too, and make the column one of texts.
TEST_F(PivotTest, TextsOfNumbersPastOtherWhiteSpaceGroupAsTexts) {
    int tables = 0;
    for (const char* space : {"char(9)", "char(10)", "char(160)", "char(12288)"}) {
        const std::string table = sFormate("spaced%d", tables++);
        run(
            sFormate("CREATE TABLE %s (k, jour DATE, montant REAL); INSERT INTO %s VALUES (%s || '10', '2020-01-01', "
                     "1), (%s || '9', '2020-01-01', 2), (9.5, '2021-01-01', 4), (10, '2020-01-01', 8), "
                     "(9, '2022-01-01', 16)",
                     table.c_str(), table.c_str(), space, space));
        auto pivot = sumByYear(table, "k", "jour", u"montant");
        EXPECT_EQ(computed(pivot), groupBy("CAST(k AS TEXT)", "substr(jour, 1, 4)", "total(montant)", table)) << space;
    }
}

// Members as many as a walk reads ahead, give or take one, and none or one: their cells are GROUP BY's, whether the
// members are texts, which are read ahead twice, or a null among them.
TEST_F(PivotTest, FewMembersAroundTheWalksReadsAheadAgreeWithGroupBy) {
    for (const int clients : {0, 1, 3, 4, 5, 8, 9, 13}) {
        const std::string table = "f" + std::to_string(clients);
        run("CREATE TABLE " + table +
            " (client TEXT, jour DATE, montant REAL);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3 * " +
            std::to_string(clients) + ") INSERT INTO " + table +
            " SELECT CASE WHEN i % 11 = 0 THEN NULL ELSE 'c' || (i % " + std::to_string(std::max(clients, 1)) +
            ") END, date('2019-01-01', '+' || (i * 137 % 1500) || ' days'), i / 2.0 FROM n WHERE " +
            std::to_string(clients) + " > 0");
        auto pivot = sumByYear(table, "client", "jour", u"montant");
        EXPECT_EQ(computed(pivot), groupBy("client", "substr(jour, 1, 4)", "total(montant)", table)) << clients;
    }
}

// More clients than the database finds one by one as it reads (32,768), each cell then waiting a few rows for its
// value to be found: texts and reals that come again a few facts later or long after, and nulls.
TEST_F(PivotTest, MoreMembersThanTheDatabaseFindsAtOnceAgreeWithGroupBy) {
    run("CREATE TABLE faits (client TEXT, jour DATE, montant REAL);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) INSERT INTO faits SELECT "
        "CASE WHEN i % 97 = 0 THEN NULL WHEN i % 11 = 0 THEN 'c' || ((i - 3) * 7919 % 38000) "
        "WHEN i % 5 = 0 THEN 'd' || (i * 7919 % 38000) ELSE 'c' || (i * 7919 % 38000) END, "
        "date('2015-01-01', '+' || (i * 31 % 3652) || ' days'), CASE WHEN i % 13 = 0 THEN NULL "
        "WHEN i % 7 = 0 THEN (i - 2) / 8.0 ELSE i / 8.0 END FROM n");
    auto pivot = sumByYear("faits", "client", "jour", u"montant");
    const Cells cells = computed(pivot);
    EXPECT_GT(cells.size(), 35000u);
    EXPECT_EQ(cells, groupBy("client", "substr(jour, 1, 4)", "total(montant)", "faits"));
}

// A total adds the sums of its parts in the order of the days, whatever members the days share: 1 + 1e16 - 1e16 is
// 0 that way round, and 1 the other. A few days merge one way, many days another.
TEST_F(PivotTest, ATotalAddsItsPartsInTheOrderOfTheDays) {
    for (const int days : {4, 20}) {
        std::string sql =
            "DROP TABLE IF EXISTS t; CREATE TABLE t (client TEXT, jour DATE, montant REAL);"
            "INSERT INTO t VALUES ('a', '2020-01-01', 1), ('b', '2020-01-01', 2), "
            "('a', '2020-01-02', 1e16), ('c', '2020-01-02', 3), ('b', '2020-01-03', 4), "
            "('a', '2020-01-03', -1e16), ('c', '2020-01-04', 5)";
        for (int day = 5; day <= days; ++day)
            sql += ", ('d', '2020-01-" + std::to_string(100 + day).substr(1) + "', 0)";
        run(sql);
        for (const std::u16string source : {u"t", u":t"}) {
            const bool language = source.front() == u':';
            for (const bool byYear : {false, true}) {
                auto pivot = control(source);
                pivot.addRow(*pivot.field(language ? u":t;client;" : u"t.client."));
                if (byYear)
                    pivot.addColumn(*pivot.field(language ? u":t;jour:14;;;jour" : u"t.jour.", Annee));
                else
                    pivot.addColumn(*pivot.field(language ? u":t;jour;" : u"t.jour."));
                pivot.addMeasure(u"montant", EAgregation::Somme);
                const Cells cells = computed(pivot);
                for (const auto& [cell, expected] :
                     {std::pair("a|*", "0"), std::pair("b|*", "6"), std::pair("c|*", "8")}) {
                    ASSERT_TRUE(cells.contains(cell)) << cell;
                    EXPECT_EQ(cells.at(cell), expected)
                        << cell << ' ' << days << ' ' << byYear << ' ' << sVersUTF8(source);
                }
            }
        }
    }
}

TEST_F(PivotTest, AwkwardKeysAndTwoPathsToOneTable) {
    auto pivot = control();
    pivot.addRow(*pivot.field(kBilled));
    pivot.addColumn(*pivot.field(kShipped));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    EXPECT_EQ(sVersUTF8(queryOf(pivot)),
              "SELECT customers.name,ALIAS_customers_1.name AS ALIAS_name_1,sales.amount FROM customers, "
              "sales LEFT OUTER JOIN customers AS ALIAS_customers_1 ON (sales.shipped=ALIAS_customers_1.id) "
              "WHERE sales.billed=customers.id AND name=0");
    EXPECT_EQ(computed(pivot),
              groupBy("b.name", "s.name", "total(amount)",
                      "sales JOIN customers b ON b.id = billed LEFT JOIN customers s ON s.id = shipped"));
}

// An empty text in a link names no record, so a link to a key of texts keeps only the facts whose link is not empty;
// a key of numbers or of dates has no empty text to leave out, and a fact whose link is null must stay. A date key
// ends its hierarchy although its groupings follow it, so the facts are browsed on it.
TEST_F(PivotTest, OnlyALinkToAKeyOfTextsLeavesOutTheEmptyLinks) {
    const struct {
        const char* type;
        const char* value;
        bool tested;
    } cases[] = {
        {"TEXT", "'a'", true}, {"INTEGER", "1", false}, {"REAL", "1.5", false}, {"DATE", "'2024-01-02'", false}};
    for (const auto& c : cases) {
        // Tables of their own for each type, whose columns the database has not described before.
        run(
            sFormate("CREATE TABLE links_%s (l %s, amount REAL); CREATE TABLE labels_%s (k %s, name TEXT);"
                     "INSERT INTO links_%s VALUES (%s, 3); INSERT INTO labels_%s VALUES (%s, 'A');",
                     c.type, c.type, c.type, c.type, c.type, c.value, c.type, c.value));
        const std::u16string type = sDepuisUTF8(c.type);
        auto pivot = control(u"links_" + type);
        pivot.addRow(*pivot.field(sFormate(u"labels_%s.name.k\tlinks_%s.l..l", type, type)));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        const std::string query = sVersUTF8(queryOf(pivot));
        const std::string links = sFormate("links_%s.l", c.type);
        EXPECT_THAT(query, HasSubstr(sFormate("%s=labels_%s.k", links, c.type))) << c.type;
        EXPECT_EQ(query.find(links + "<>''") != query.npos, c.tested) << query;
        EXPECT_EQ(computed(pivot), (Cells{{"*|", "3"}, {"A|", "3"}})) << c.type;
    }
}

// A name that a later use of another name takes as its alias leads the alias on: the result holds one column, and the
// query one table, under each alias.
TEST_F(PivotTest, AnAliasNeverNamesAnotherColumnOrTable) {
    run("CREATE TABLE facts AS SELECT billed, shipped, amount * 100 AS ALIAS_name_1 FROM sales;"
        "CREATE TABLE ALIAS_customers_1 AS SELECT id, upper(name) AS label FROM customers");
    const std::string join = " JOIN customers b ON b.id = billed LEFT JOIN customers s ON s.id = shipped";
    auto columns = control(u"facts");
    columns.addRow(*columns.field(u"customers.name.id\tfacts.billed..billed"));
    columns.addColumn(*columns.field(u"customers.name.id\tfacts.shipped..shipped"));
    columns.addMeasure(u"ALIAS_name_1", EAgregation::Somme);
    EXPECT_EQ(computed(columns), groupBy("b.name", "s.name", "total(ALIAS_name_1)", "facts" + join))
        << sVersUTF8(queryOf(columns));

    auto tables = control();
    tables.addRow(*tables.field(kBilled));
    tables.addColumn(*tables.field(kShipped));
    tables.addFilter(*tables.field(u"ALIAS_customers_1.label.id\tsales.billed..billed"));
    tables.addMeasure(u"amount", EAgregation::Somme);
    EXPECT_EQ(computed(tables), groupBy("b.name", "s.name", "total(amount)", "sales" + join))
        << sVersUTF8(queryOf(tables));
}

// A table named like the alias of a second way to another table, and listed after it, takes an alias of its own; an
// extra column that names it is read from it, not from the table that goes by its name.
TEST_F(PivotTest, AnExtraColumnIsReadFromTheTableThatItNames) {
    // "0c" sorts before "ALIAS_0c_1", so that its second way takes that alias first.
    run("CREATE TABLE \"0c\" AS SELECT * FROM customers;"
        "CREATE TABLE ALIAS_0c_1 AS SELECT id, upper(name) AS name, upper(name) AS label FROM customers");
    struct Watcher : IRappelLigneTCD, IRecepteurLigneTCD {
        std::multiset<std::u16string> values;
        IRecepteurLigneTCD* vpiGetRecepteur() override { return this; }
        bool vbAffecte(const CValeurVM& value, CXError&) override { return values.emplace(value.sEnChaine()), true; }
        bool vbAccepte(uint32_t, CXError&) override { return true; }
    };
    // The label of the customer billed for each sale.
    const std::multiset<std::u16string> billed{u"O'BRIEN", u"O'BRIEN", u"O'BRIEN",     u"A\\B",
                                               u"A\\B",    u"A\\B",    u"X' OR 1=1 --"};
    for (const auto* extra : {u"ALIAS_0c_1.name", u"ALIAS_0c_1.label", u"alias_0C_1.label"}) {
        Watcher watcher;
        auto pivot = control();
        pivot.addRow(*pivot.field(u"0c.name.id\tsales.billed..billed"));
        pivot.addColumn(*pivot.field(u"0c.name.id\tsales.shipped..shipped"));
        pivot.addFilter(*pivot.field(u"ALIAS_0c_1.label.id\tsales.billed..billed"));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.model().SetCorrespondances(extra);
        pivot.model().SetRappelLigne(&watcher);
        EXPECT_EQ(computed(pivot), groupBy("b.name", "s.name", "total(amount)",
                                           "sales JOIN customers b ON b.id = billed "
                                           "LEFT JOIN customers s ON s.id = shipped"))
            << sVersUTF8(queryOf(pivot));
        EXPECT_EQ(watcher.values, billed) << sVersUTF8(extra) << ' ' << sVersUTF8(queryOf(pivot));
    }
}

TEST_F(PivotTest, AwkwardTextsKeepOneOrderBothWaysInEveryReader) {
    // Cases, accents, digits, a leading blank, a character beyond 16 bits, and long texts that differ only at their
    // end, which their first bytes cannot order, and texts of eight bytes and just past; a null and an empty text make
    // one member.
    run("CREATE TABLE awk (k TEXT, j DATE, v INTEGER);"
        "INSERT INTO awk VALUES ('abcdefgh', '2021-01-01', 3), ('abcdefghj', '2021-01-01', 5), "
        "('abcdefghi', '2022-01-01', 7), ('abcdefghi', '2021-01-01', 9), ('abcdefgh', '2023-01-01', 11), "
        "(NULL, '2021-03-04', 1), ('', '2021-05-06', 2), ('a', '2022-01-01', 4), "
        "('A', '2022-02-01', 8), ('b', '2023-07-07', 16), ('é', '2020-01-01', 32), ('e', '2020-12-31', 64), "
        "('E', '2024-06-06', 128), ('ab', '2021-01-01', 256), ('prefix-long-common-text-0002', '2021-01-01', 512), "
        "('prefix-long-common-text-0001', '2021-01-02', 1024), ('prefix-long-common-text-00010', '2021-01-03', 2048), "
        "('10', '2022-02-02', 4096), ('9', '2022-02-03', 8192), (' a', '2022-02-04', 16384), "
        "('Z', '2022-03-03', 32768), ('ü', '2023-03-03', 65536), ('😀', '2023-04-04', 131072), "
        "('aB', '2024-01-02', 262144), ('a', '2022-01-09', 524288), ('', '2021-05-06', 1048576)");
    const std::vector<std::string> ascending = {"",
                                                " a",
                                                "10",
                                                "9",
                                                "A",
                                                "E",
                                                "Z",
                                                "a",
                                                "aB",
                                                "ab",
                                                "abcdefgh",
                                                "abcdefghi",
                                                "abcdefghj",
                                                "b",
                                                "e",
                                                "prefix-long-common-text-0001",
                                                "prefix-long-common-text-00010",
                                                "prefix-long-common-text-0002",
                                                "é",
                                                "ü",
                                                "😀"};
    for (const std::u16string source : {u"awk", u":awk"}) {
        for (const bool up : {true, false}) {
            const bool language = source.front() == u':';
            auto pivot = control(source);
            const auto key = pivot.field(language ? u":awk;k;" : u"awk.k.");
            key->SetOrdre(up);
            pivot.addRow(*key);
            pivot.addColumn(*pivot.field(language ? u":awk;j:14;;;j" : u"awk.j.", Annee));
            pivot.addMeasure(u"v", EAgregation::Somme);
            EXPECT_EQ(computed(pivot), groupBy("k", "substr(j, 1, 4)", "total(v)", "awk")) << sVersUTF8(source);

            const auto result = pivot.layOut(kTotals);
            const IAxeTCD& rows = result->pclAxeLignes();
            std::vector<std::string> members;
            for (uint32_t position = 0; position < rows.nNbPositions(); ++position)
                members.push_back(host::Value(rows.ValeurEntete(0, position)).utf8());
            ASSERT_FALSE(members.empty());
            EXPECT_EQ(members.back(), "*");
            members.pop_back();
            if (!up) std::ranges::reverse(members);
            EXPECT_EQ(members, ascending) << sVersUTF8(source) << ' ' << up;
        }
    }
}

TEST_F(PivotTest, ChainedOuterJoinsKeepEveryFactAndNullKeysToo) {
    auto pivot = control();
    pivot.addRow(*pivot.field(u"countries.name.id\tcustomers.name.id.country\tsales.shipped..shipped"));
    pivot.addColumn(*pivot.field(u"sales.client."));
    pivot.addMeasure(u"amount", EAgregation::Compte);
    // A text link that is empty names no record, so the facts without a customer go.
    EXPECT_EQ(computed(pivot),
              groupBy("k.name", "client", "count(*)",
                      "sales JOIN customers c ON c.id = shipped LEFT JOIN countries k ON k.id = c.country"));

    auto byClient = control();
    byClient.addRow(*byClient.field(u"sales.client."));
    byClient.addColumn(*byClient.field(kShipped));
    byClient.addMeasure(u"amount", EAgregation::Compte);
    EXPECT_EQ(computed(byClient), groupBy("client", "name", "count(*)", "sales LEFT JOIN customers ON id = shipped"));

    // The joined table leaves the list also when it comes first there.
    auto byCustomer = control();
    byCustomer.addRow(*byCustomer.field(kShipped));
    byCustomer.addColumn(*byCustomer.field(u"sales.client."));
    byCustomer.addMeasure(u"amount", EAgregation::Compte);
    EXPECT_THAT(sVersUTF8(queryOf(byCustomer)), HasSubstr(" FROM sales LEFT OUTER JOIN customers ON "));
    EXPECT_EQ(computed(byCustomer), groupBy("name", "client", "count(*)", "sales LEFT JOIN customers ON id = shipped"));
}

TEST_F(PivotTest, AViewReachesLinkedTables) {
    auto pivot = control(u"sales_view");
    pivot.addRow(*pivot.field(u"sales_view.shop."));
    pivot.addColumn(*pivot.field(u"customers.name.id\tsales_view.billed..billed"));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    EXPECT_EQ(computed(pivot), groupBy("shop", "name", "total(amount)", "sales JOIN customers ON id = billed"));
}

TEST_F(PivotTest, EveryKeyFindsItsFactsThroughAQuery) {
    run("CREATE TABLE t (rate REAL, at DATETIME, billed INTEGER); INSERT INTO t VALUES (1.0 / 3, NULL, 1), "
        "(0.1 + 0.2, '2023-05-06 07:08:09.5', 2), (0.3, '2023-05-06', 1), (1e-9, '2024-01-01', 2), (-1e20, NULL, 3), "
        "(9e999, NULL, 1), (-9e999, NULL, 2), (1.7976931348623157e308, NULL, 2);"
        "CREATE TABLE u (big INTEGER, billed INTEGER); INSERT INTO u VALUES (9223372036854775807, 1), "
        "(-9223372036854775808, 2), (9007199254740993, 1), (9007199254740992, 2)");
    for (const auto* key : {u"t.rate.", u"t.at."}) {
        auto pivot = control(u"t");
        pivot.addRow(*pivot.field(key));
        pivot.addFilter(*pivot.field(u"customers.name.id\tt.billed..billed"));
        pivot.addMeasure({}, EAgregation::Compte);
        EXPECT_EQ(computed(pivot).at("*|"), "8") << sVersUTF8(queryOf(pivot));
        if (pivot.field(key)->pGetObjet().bEstDate()) {
            EXPECT_EQ(pivot.model().nAnneeDateMin(), 2023);
        }
    }
    // Integers that a real cannot hold each keep their own facts.
    auto big = control(u"u");
    big.addRow(*big.field(u"u.big."));
    big.addFilter(*big.field(u"customers.name.id\tu.billed..billed"));
    big.addMeasure({}, EAgregation::Compte);
    EXPECT_EQ(computed(big).at("*|"), "4") << sVersUTF8(queryOf(big));
}

// The rows let go after a computation are loaded again by the next read, in either order, through the same items;
// a cursor or a saved position of before reads nothing stale, and a query keeps the rows that it selected.
TEST_F(PivotTest, RowsLetGoAreReadAgainByTheNextRead) {
    run("CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES ('z', 3), ('x', 1), ('y', 2)");
    const Ref<IRubriqueHote> a = database->vpiDecritRubrique(u"t", u"a");
    ASSERT_TRUE(a);
    const auto read = [&](std::u16string_view source, const Ref<IRubriqueHote>& item, std::u16string_view key) {
        std::u16string all;
        for (bool more = database->vbLitPremier(source, key); more && !database->vbEstEnDehors(source);
             more = database->vbLitSuivant(source, key, EOptionLecture::Simple)) {
            CValeurVM value;
            EXPECT_TRUE(item->vbLitValeur(value));
            all += value.sEnChaine().Vue();
        }
        return all;
    };
    ASSERT_TRUE(database->vbExecuteRequete(u"q", u"SELECT t.a AS v, t.b AS n FROM t WHERE n>1"));
    const Ref<IRubriqueHote> v = database->vpiDecritRubrique(u"q", u"v");
    ASSERT_TRUE(v);
    EXPECT_EQ(read(u"q", v, {}), u"zy");

    ASSERT_TRUE(database->vbLitPremier(u"t", u"b"));
    const std::optional<int32_t> saved = database->vnSauvePosition(u"t", u"b");
    ASSERT_TRUE(saved);
    database->unloadRows();
    CValeurVM value;
    EXPECT_FALSE(a->vbLitValeur(value)) << "a cursor of before";
    EXPECT_TRUE(database->vbEstEnDehors(u"t"));
    database->vRetourPosition(*saved, ERetourPosition::Restaure);
    EXPECT_FALSE(a->vbLitValeur(value)) << "a position of before";

    EXPECT_EQ(read(u"t", a, u"b"), u"xyz");
    database->unloadRows();
    EXPECT_EQ(read(u"t", a, {}), u"zxy");
    EXPECT_EQ(read(u"q", v, {}), u"zy");

    // A computation after them reads every fact again.
    auto pivot = control(u"t");
    pivot.addRow(*pivot.field(u"t.a."));
    pivot.addMeasure(u"b", EAgregation::Somme);
    const Cells before = computed(pivot);
    database->unloadRows();
    EXPECT_EQ(computed(pivot), before);
    EXPECT_EQ(before.at("*|"), "6");
}

// A table's rows are read for the columns that its items and keys have named: one named after them is read then, in
// the rows' order, and the columns and cursors read before go on as they were. A file that has changed since cannot
// give it rows of the same order, so it is refused, and the next opening reads every column again.
TEST_F(PivotTest, AColumnNamedAfterTheRowsWereReadIsReadInTheirOrder) {
    run("CREATE TABLE t (a TEXT, b INTEGER, c TEXT, d TEXT);"
        "INSERT INTO t VALUES ('z', 3, 'p', 'm'), ('x', 1, 'q', 'n'), ('y', 2, 'r', 'o')");
    const auto read = [&](const Ref<IRubriqueHote>& item, std::u16string_view key) {
        std::u16string all;
        for (bool more = database->vbLitPremier(u"t", key); more && !database->vbEstEnDehors(u"t");
             more = database->vbLitSuivant(u"t", key, EOptionLecture::Simple)) {
            CValeurVM value;
            EXPECT_TRUE(item->vbLitValeur(value));
            all += value.sEnChaine().Vue();
        }
        return all;
    };
    ASSERT_TRUE(database->vbOuvre(u"t"));
    const Ref<IRubriqueHote> a = database->vpiDecritRubrique(u"t", u"a");
    ASSERT_TRUE(a);
    EXPECT_EQ(read(a, {}), u"zxy");

    ASSERT_TRUE(database->vbLitPremier(u"t", u"a"));
    const Ref<IRubriqueHote> c = database->vpiDecritRubrique(u"t", u"c");
    ASSERT_TRUE(c);
    CValeurVM value;
    ASSERT_TRUE(a->vbLitValeur(value) && c->vbLitValeur(value));
    EXPECT_EQ(value.sEnChaine().Vue(), u"q") << "the cursor on a key read before";
    EXPECT_EQ(read(c, u"b"), u"qrp") << "a key named after the rows";
    EXPECT_EQ(read(a, u"c"), u"zxy");

    run("INSERT INTO t VALUES ('w', 0, 's', 'l')");
    EXPECT_FALSE(database->vpiDecritRubrique(u"t", u"d"));
    EXPECT_THAT(sVersUTF8(database->GetErreur().sGetMessage()), HasSubstr("changed"));
    EXPECT_EQ(read(a, {}), u"zxy") << "the rows read before";
    ASSERT_TRUE(database->vbOuvre(u"t"));
    const Ref<IRubriqueHote> d = database->vpiDecritRubrique(u"t", u"d");
    ASSERT_TRUE(d);
    EXPECT_EQ(read(d, u"a"), u"lnom");
}
// A time is read as it is written, whatever its zone: the digits of an offset are not those of its seconds.
TEST_F(PivotTest, ADatesZoneIsNoPartOfItsTime) {
    run("CREATE TABLE z (at DATETIME, day DATE); INSERT INTO z VALUES ('2021-01-01 01:30+02:00', '2021-01-01+02:00'), "
        "('2023-12-31T23:59:59-05:00', '2023-12-31-05:00'), ('2024-02-29 23:30:00.5Z', '2024-02-29Z'), "
        "('2024-08-17T10:20:30.123456+0530', '2024-08-17T10:20'), ('2024-08-17', '20240817')");
    const auto read = [&](std::u16string_view column) {
        const Ref<IRubriqueHote> item = database->vpiDecritRubrique(u"z", column);
        std::string all;
        for (bool more = item && database->vbLitPremier(u"z", {}); more && !database->vbEstEnDehors(u"z");
             more = database->vbLitSuivant(u"z", {}, EOptionLecture::Simple)) {
            CValeurVM value;
            EXPECT_TRUE(item->vbLitValeur(value));
            all += sVersUTF8(value.sEnChaine().Vue()) + ' ';
        }
        return all;
    };
    EXPECT_EQ(read(u"at"),
              "20210101013000000 20231231235959000 20240229233000500 20240817102030123 20240817000000000 ");
    EXPECT_EQ(read(u"day"), "20210101 20231231 20240229 20240817 20240817 ");
}

TEST_F(PivotTest, AQueryReleasedAndRunAgainUnderItsNameReadsItsNewRows) {
    run("CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES ('x', 1), ('y', 2)");
    for (const auto& [sql, expected] : {std::pair(u"SELECT t.a AS v, t.b AS n FROM t WHERE n=1", u"x"),
                                        std::pair(u"SELECT t.a AS v, t.b AS n FROM t WHERE n=2", u"y")}) {
        ASSERT_TRUE(database->vbExecuteRequete(u"q", sql));
        const Ref<IRubriqueHote> item = database->vpiDecritRubrique(u"q", u"v");
        ASSERT_TRUE(item && database->vbLitPremier(u"q", {}));
        CValeurVM value;
        ASSERT_TRUE(item->vbLitValeur(value));
        EXPECT_EQ(value.sEnChaine().Vue(), expected);
        database->vLibereRequete(u"q");
        EXPECT_TRUE(database->vbEstEnDehors(u"q"));
    }
}

// Names are told apart exactly first: a query released and run again beside one whose name differs only in case reads
// its own rows, and the other keeps its own.
TEST_F(PivotTest, QueriesWhoseNamesDifferInCaseKeepTheirOwnRows) {
    run("CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES ('x', 1), ('y', 2), ('z', 3)");
    const auto first = [&](std::u16string_view name) {
        CValeurVM value;
        const Ref<IRubriqueHote> item = database->vpiDecritRubrique(name, u"v");
        if (!item || !database->vbLitPremier(name, {}) || !item->vbLitValeur(value)) return std::u16string(u"?");
        return std::u16string(value.sEnChaine().Vue());
    };
    ASSERT_TRUE(database->vbExecuteRequete(u"Q", u"SELECT t.a AS v, t.b AS n FROM t WHERE n=1"));
    ASSERT_TRUE(database->vbExecuteRequete(u"q", u"SELECT t.a AS v, t.b AS n FROM t WHERE n=2"));
    EXPECT_EQ(first(u"q"), u"y");
    EXPECT_EQ(first(u"Q"), u"x");
    database->vLibereRequete(u"q");
    EXPECT_EQ(first(u"q"), u"x") << "the other name, found without its case";
    ASSERT_TRUE(database->vbExecuteRequete(u"q", u"SELECT t.a AS v, t.b AS n FROM t WHERE n=3"));
    EXPECT_EQ(first(u"q"), u"z");
    EXPECT_EQ(first(u"Q"), u"x");
    database->vLibereRequete(u"Q");
    EXPECT_EQ(first(u"q"), u"z");
}

TEST_F(PivotTest, NamesThatNeedItAreQuotedEverywhere) {
    run(R"(CREATE TABLE "order" ("a b" TEXT, "x"" AS y" INTEGER); INSERT INTO "order" VALUES ('one', 1), ('two', 2), ('3', 3))");
    for (const bool bHostNames : {true, false}) {
        // Without the host's word on names, a name that is not plain is quoted all the same.
        std::optional<ReplacedComponent<ISqlAnalyse>> absent;
        if (!bHostNames) absent.emplace(nullptr);
        auto pivot = control();
        pivot.addRow(*pivot.field(u"order.a b.x\" AS y\tsales.billed..billed"));
        pivot.addColumn(*pivot.field(u"order.a b.x\" AS y\tsales.shop..shop"));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        EXPECT_THAT(sVersUTF8(queryOf(pivot)), HasSubstr(R"(."a b")")) << bHostNames;
        EXPECT_EQ(computed(pivot),
                  groupBy(R"(b."a b")", R"(s."a b")", "total(amount)",
                          R"(sales JOIN "order" b ON b."x"" AS y" = billed JOIN "order" s ON s."x"" AS y" = shop)"))
            << bHostNames;
    }
}

// Two levels of one record are one, however the case of their names differs: the database joins nothing for them.
TEST_F(PivotTest, TwoLevelsOfOneRecordAreOneWhateverTheirCase) {
    for (const std::u16string_view shop :
         {u"sales.shop.client\tsales.client..client", u"sales.shop.client\tSALES.client..CLIENT"}) {
        auto pivot = control();
        pivot.addRow(*pivot.field(kShipped));
        pivot.addColumn(*pivot.field(std::u16string(shop)));
        pivot.addMeasure({}, EAgregation::Compte);
        EXPECT_EQ(computed(pivot),
                  groupBy("c.name", "shop", "count(*)", "sales LEFT JOIN customers c ON c.id = shipped"))
            << sVersUTF8(queryOf(pivot));
    }
}

// The database names a table whatever the case of its letters: a table that levels spell in two ways is listed and
// joined once, and an outer join takes it out of the plain list however the list spells it.
TEST_F(PivotTest, ATableSpeltInTwoCasesIsListedAndJoinedOnce) {
    // Its links name no table, so that the database may lack their records and both take outer joins.
    run(R"(CREATE TABLE "Who AS w, x ON" ("i d" INTEGER, "n""m" TEXT);)"
        R"(INSERT INTO "Who AS w, x ON" SELECT id, name FROM customers)");
    const std::string shipped = "sales LEFT JOIN customers s ON s.id = shipped";
    const std::string who = R"(sales LEFT JOIN "Who AS w, x ON" b ON b."i d" = billed )"
                            R"(LEFT JOIN "Who AS w, x ON" s ON s."i d" = shipped)";
    const struct {
        std::u16string_view row, column;
        const char *rowSql, *columnSql;
        std::string from;
    } cases[] = {
        {u"customers.name.id\tSALES.shipped..shipped", u"sales.client.", "s.name", "client", shipped},
        {u"sales.client.", u"CUSTOMERS.name.id\tSales.shipped..shipped", "client", "s.name", shipped},
        {u"Who AS w, x ON.n\"m.i d\tsales.billed..billed", u"who as w, x on.n\"m.I D\tSALES.shipped..shipped",
         R"(b."n""m")", R"(s."n""m")", who},
    };
    for (const auto& test : cases) {
        auto pivot = control();
        pivot.addRow(*pivot.field(std::u16string(test.row)));
        pivot.addColumn(*pivot.field(std::u16string(test.column)));
        pivot.addMeasure({}, EAgregation::Compte);
        EXPECT_EQ(computed(pivot), groupBy(test.rowSql, test.columnSql, "count(*)", test.from))
            << sVersUTF8(queryOf(pivot));
    }
}

// A table's second alias, however a level spells the table, lists it once and joins it once.
TEST_F(PivotTest, ATableUnderItsSecondAliasIsJoinedOnceWhateverItsCase) {
    std::vector<std::string> queries;
    for (const std::u16string_view country :
         {u"customers.country.id\tsales.shipped..shipped", u"CUSTOMERS.country.id\tSALES.shipped..shipped"}) {
        auto pivot = control();
        pivot.addRow(*pivot.field(kBilled));
        pivot.addRow(*pivot.field(std::u16string(country)));
        pivot.addColumn(*pivot.field(kShipped));
        pivot.addMeasure({}, EAgregation::Compte);
        std::string query = sVersUTF8(queryOf(pivot));
        std::ranges::transform(query, query.begin(), [](unsigned char c) { return std::tolower(c); });
        queries.push_back(query);
    }
    EXPECT_EQ(queries[1], queries[0]);
    EXPECT_THAT(queries[0], HasSubstr(" from customers, sales left outer join customers as alias_customers_1 on "));
}

// A table that an outer join takes over leaves the plain list, and no other name that merely holds its text loses it.
TEST_F(PivotTest, ANameHoldingAnOuterJoinedTableStaysWhole) {
    // Nor does a name that holds the words that give a table its alias.
    for (const std::u16string table : {u"x sales,y", u"sales AS y"}) {
        const std::string name = sVersUTF8(table);
        run(sFormate(R"(CREATE TABLE "%s" (a TEXT); INSERT INTO "%s" VALUES ('p'), ('q'))", name, name));
        auto pivot = control();
        pivot.addRow(*pivot.field(table + u".a."));
        pivot.addColumn(*pivot.field(kShipped));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        const std::string query = sVersUTF8(queryOf(pivot));
        EXPECT_THAT(query, HasSubstr(sFormate(R"(FROM "%s", sales LEFT OUTER JOIN customers ON)", name))) << query;
        EXPECT_EQ(computed(pivot), groupBy("x.a", "c.name", "total(amount)",
                                           sFormate(R"("%s" x, sales LEFT JOIN customers c ON c.id = shipped)", name)))
            << query;
    }
}

// A line of the columns that the row callback receives names its source up to its first full stop, and its item after.
TEST_F(PivotTest, AnExtraColumnIsCutAtItsFirstFullStop) {
    auto pivot = control();
    pivot.addRow(*pivot.field(kBilled));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.model().SetCorrespondances(u"sales.day.of.sale");
    EXPECT_THAT(sVersUTF8(queryOf(pivot)), HasSubstr(R"(,sales."day.of.sale" FROM )"));
}

// A source, an extra column or a measure whose name holds a NUL names nothing, as an unknown name: the computation
// fails, or the control is given no value, where the name ending at the NUL would read the sales, their shops or their
// amounts.
TEST_F(PivotTest, ASourceOrAnExtraColumnThatHoldsANulNamesNothing) {
    using namespace std::string_view_literals;
    struct Watcher : IRappelLigneTCD, IRecepteurLigneTCD {
        size_t values = 0;
        IRecepteurLigneTCD* vpiGetRecepteur() override { return this; }
        bool vbAffecte(const CValeurVM& value, CXError&) override { return values += !value.bEstVide(), true; }
        bool vbAccepte(uint32_t, CXError&) override { return true; }
    };
    const struct {
        const char* what;
        std::u16string_view source, columns;
        uint32_t code;
        bool read;
        std::u16string_view measure = u"amount";
    } cases[] = {
        {"plain names", u"sales", u"sales.shop", 0, true},
        {"an unknown source", u"nosuch", u"", 700024, false},
        {"a source", u"sales\0 and what follows"sv, u"", 700024, false},
        {"an unknown source of the language", u":nosuch", u"", 700064, false},
        {"a source of the language", u":sales\0x"sv, u"", 700064, false},
        {"an unknown extra column", u"sales", u"sales.nosuch", 0, false},
        {"an extra column", u"sales", u"sales.shop\0x"sv, 0, false},
        {"an unknown extra column's source", u"sales", u"nosuch.shop"sv, 0, false},
        {"an extra column's source", u"sales", u"sales\0x.shop"sv, 0, false},
        {"an unknown measure", u"sales", u"", 700026, false, u"nosuch"},
        {"a measure", u"sales", u"", 700026, false, u"amount\0x"sv},
    };
    // The definition is given the source, and the model that it makes either takes it or is given it again.
    for (const bool toModel : {false, true}) {
        for (const auto& c : cases) {
            Watcher watcher;
            auto pivot = control(c.source);
            pivot.addRow(*pivot.field(kBilled));
            pivot.addMeasure(c.measure, EAgregation::Somme);
            if (toModel) pivot.model().SetSource(c.source);
            pivot.model().SetCorrespondances(c.columns);
            pivot.model().SetRappelLigne(&watcher);
            EXPECT_EQ(codeOf([&] { pivot.compute(); }), c.code) << c.what << toModel;
            EXPECT_EQ(watcher.values > 0, c.read) << c.what << toModel;
        }
    }
}

TEST_F(PivotTest, BoundsRestrictTheBrowsedFieldAndTheOthers) {
    auto pivot = shopsByYear();
    const auto customer = pivot.field(kBilled);
    pivot.addFilter(*customer);
    auto& day = *pivot.field(u"sales.day.")->pGetObjet().pclDescription();
    day.borneInferieure = CValeurVM::DateHeure(STDateHeure::De(2022, 11, 20, 8));
    day.borneSuperieure = CValeurVM::Texte(u"202401");
    customer->pGetObjet().pclDescription()->borneSuperieure = CValeurVM::Texte(u"a\\b");
    // The browsed field's own bounds are left to the browse, whose equality ends the conditions.
    EXPECT_THAT(sVersUTF8(queryOf(pivot)),
                testing::EndsWith(R"( WHERE sales.billed=customers.id AND name<='a\\b' AND day=0)"));
    EXPECT_EQ(computed(pivot), groupBy("shop", kYear, "total(amount)",
                                       "sales WHERE day BETWEEN '2022-11-20' AND '2024-02' AND billed < 3"));
    EXPECT_EQ(pivot.model().nAnneeDateMin(), 2022);

    // A quote in a bound ends nothing: the bound stays one literal.
    auto hostile = shopsByYear();
    const auto billed = hostile.field(kBilled);
    hostile.addFilter(*billed);
    billed->pGetObjet().pclDescription()->borneInferieure = CValeurVM::Texte(u"x' OR 1=1 --");
    // A bound of its own makes the day the browse field, so that the customer's goes into the query.
    hostile.field(u"sales.day.")->pGetObjet().pclDescription()->borneInferieure = CValeurVM::Texte(u"2000");
    EXPECT_THAT(sVersUTF8(queryOf(hostile)), HasSubstr(R"(name>='x\' OR 1=1 --')"));
    EXPECT_EQ(computed(hostile), groupBy("shop", kYear, "total(amount)", "sales WHERE billed = 3"));

    // A view has no key that its file could be narrowed by, so a bound of the field's own is refused, with a date
    // filter too, which does not stand for it.
    AnyDate dates;
    for (IFiltreDatesTCD* filter : {static_cast<IFiltreDatesTCD*>(nullptr), static_cast<IFiltreDatesTCD*>(&dates)}) {
        auto view = control(u"sales_view");
        view.addRow(*view.field(u"sales_view.shop."));
        view.field(u"sales_view.shop.")->pGetObjet().pclDescription()->borneInferieure = CValeurVM::Entier(2);
        view.addMeasure(u"amount", EAgregation::Somme);
        view.model().SetFiltreDates(filter);
        EXPECT_EQ(codeOf([&] { view.compute(); }), 700046u) << (filter != nullptr);
    }
}

TEST_F(PivotTest, ProceduresSelectGroupMeasureAndAggregate) {
    defineProcedure(u"NotZoe", [](auto client) { return CValeurVM::Booleen(client[0].sEnChaine() != u"Zoé"); });
    defineProcedure(u"Tens", [](auto shop) { return CValeurVM::Entier(shop[0].nEnEntier() * 10); });
    defineProcedure(u"Length", [](auto name) { return CValeurVM::Entier(name[0].sEnChaine().size()); });
    defineProcedure(u"Add", [](auto terms) { return CValeurVM::Entier(terms[0].nEnEntier() + terms[1].nEnEntier()); });
    // The fact file is named whatever the case of its name.
    for (const std::u16string_view parameter : {u"sales.client", u"SALES.client", u"sales.billed\tcustomers.id.name"}) {
        auto pivot = control();
        const auto client = pivot.field(u"sales.client."), shop = pivot.field(u"sales.shop.");
        pivot.addRow(*client);
        pivot.addColumn(*shop);
        client->InitProcedureSelection(u"NotZoe");
        shop->pGetProcedureCle()->SetNom(u"Tens");
        shop->pGetProcedureCle()->piAjouteParametre();
        const auto measure = pivot.addMeasure({}, EAgregation::Procedure);
        measure->pGetAgregation().GetProcedure().SetNom(u"Add");
        measure->pGetProcedureValeur().SetNom(u"Length");
        measure->pGetProcedureValeur().piAjouteParametre()->vbSetTexte(parameter);
        EXPECT_EQ(computed(pivot),
                  groupBy("client", "shop * 10",
                          parameter.ends_with(u".client") ? "total(length(client))" : "sum(length(name))",
                          "sales JOIN customers ON id = billed WHERE client IS NOT 'Zoé'"));
    }
}

// A selection procedure keeps its facts on whichever dimension it is, the one that the facts are read by or another, in
// every reader.
TEST_F(PivotTest, ASelectionProcedureKeepsTheFactsOfAnyDimension) {
    defineProcedure(u"NotZoe", [](auto client) { return CValeurVM::Booleen(client[0].sEnChaine() != u"Zoé"); });
    defineProcedure(u"NotTwo", [](auto shop) { return CValeurVM::Booleen(shop[0].nEnEntier() != 2); });
    const struct {
        std::u16string source, client, shop;
    } readers[] = {
        {u"sales", u"sales.client.", u"sales.shop."},
        {u"sales_view", u"sales_view.client.", u"sales_view.shop."},
        {u":sales", u":sales;client;", u":sales;shop;"},
    };
    for (const auto& reader : readers) {
        for (const bool onShop : {false, true}) {
            auto pivot = control(reader.source);
            const auto client = pivot.field(reader.client), shop = pivot.field(reader.shop);
            pivot.addRow(*client);
            pivot.addColumn(*shop);
            (onShop ? shop : client)->InitProcedureSelection(onShop ? u"NotTwo" : u"NotZoe");
            pivot.addMeasure(u"amount", EAgregation::Somme);
            EXPECT_EQ(computed(pivot),
                      groupBy("client", "shop", "total(amount)",
                              onShop ? "sales WHERE shop IS NOT 2" : "sales WHERE client IS NOT 'Zoé'"))
                << sVersUTF8(reader.source) << ' ' << onShop;
        }
    }
}

// A member of a language source may hold a full stop: the parameter that a selection procedure is given reads that
// member, not the one named by what comes before the full stop.
TEST_F(PivotTest, ASelectionProcedureReadsAMemberOfALanguageSourceThatHoldsAFullStop) {
    run("CREATE TABLE dotted (k INTEGER PRIMARY KEY, \"a.b\" TEXT, a TEXT, v INTEGER);"
        "INSERT INTO dotted VALUES (1, 'x', 'p', 1), (2, 'y', 'q', 2), (3, 'x', 'q', 4);");
    defineProcedure(u"NotX", [](auto member) { return CValeurVM::Booleen(member[0].sEnChaine() != u"x"); });
    auto pivot = control(u":dotted");
    const auto member = pivot.field(u":dotted;a.b;");
    pivot.addRow(*member);
    pivot.addMeasure(u"v", EAgregation::Somme);
    member->InitProcedureSelection(u"NotX");
    EXPECT_EQ(computed(pivot), (Cells{{"*|", "2"}, {"y|", "2"}}));
}

// A measure of a language source names its member, alone or after the source and a full stop. One that names none is
// refused with its caption, unless it counts, which reads no member.
TEST_F(PivotTest, ALanguageSourcesMeasureNamesItsMemberUnlessItCounts) {
    const struct {
        std::u16string_view name;
        EAgregation aggregation;
        const char* sql;  ///< Null for a refusal.
    } cases[] = {
        {u"amount", EAgregation::Somme, "total(amount)"},
        {u":sales.amount", EAgregation::Somme, "total(amount)"},
        {u"", EAgregation::Compte, "count(*)"},
        {u"", EAgregation::Somme, nullptr},
    };
    for (const auto& c : cases) {
        auto pivot = control(u":sales");
        pivot.addRow(*pivot.field(u":sales;client;"));
        pivot.addColumn(*pivot.field(u":sales;day:14;;;day", Annee));
        pivot.addMeasure(c.name, c.aggregation)->SetLibelle(u"takings");
        if (c.sql) {
            EXPECT_EQ(computed(pivot), groupBy("client", kYear, c.sql)) << sVersUTF8(c.name);
            continue;
        }
        const Failure failure = failureOf([&] { pivot.compute(); });
        EXPECT_EQ(failure.code, 700066u);
        EXPECT_THAT(failure.message, HasSubstr("'takings'"));
    }
}

// A database item renamed to a name that holds a full stop is read whole by the selection's parameter, and so is a
// source that holds one: in the reader of the file and in the query's, on the dimension browsed and on another.
TEST_F(PivotTest, ASelectionProcedureReadsADatabaseItemThatHoldsAFullStop) {
    run("CREATE TABLE dotted (k INTEGER PRIMARY KEY, \"a.b\" TEXT, a TEXT, v INTEGER);"
        "INSERT INTO dotted VALUES (1, 'x', 'p', 1), (2, 'y', 'q', 2), (3, 'x', 'q', 4);"
        "CREATE VIEW dotted_view AS SELECT * FROM dotted; CREATE VIEW \"d.v\" AS SELECT * FROM dotted;");
    defineProcedure(u"NotX", [](auto member) { return CValeurVM::Booleen(member[0].sEnChaine() != u"x"); });
    for (const std::u16string_view source : {u"dotted", u"dotted_view", u"d.v"}) {
        for (const bool bBrowsed : {true, false}) {
            auto pivot = control(source);
            const auto member = pivot.field(u"dotted.a.");
            member->SetSource(source);
            member->SetRubrique(u"a.b");
            if (!bBrowsed) {
                const auto key = pivot.field(u"dotted.k.");
                key->SetSource(source);
                pivot.addRow(*key);
            }
            pivot.addColumn(*member);
            pivot.addMeasure(u"v", EAgregation::Somme);
            member->InitProcedureSelection(u"NotX");
            const Cells kept = bBrowsed ? Cells{{"|*", "2"}, {"|y", "2"}}
                                        : Cells{{"*|*", "2"}, {"*|y", "2"}, {"2|*", "2"}, {"2|y", "2"}};
            EXPECT_EQ(computed(pivot), kept) << sVersUTF8(source) << ' ' << bBrowsed;
        }
    }
}

// A selection procedure's whole number keeps the fact when it is not 0, however wide: one past 32 bits is not read as
// the 32 bits that it ends with.
TEST_F(PivotTest, ASelectionProcedureKeepsAFactForAnyWholeNumberButZero) {
    for (const CValeurVM& keep : {CValeurVM::Entier64(int64_t{1} << 32), CValeurVM::Entier64(int64_t{-1} << 40),
                                  CValeurVM::DepuisNatif(ETypeVM::Naturel64, uint64_t{1} << 63)}) {
        defineProcedure(u"NotZoe",
                        [&](auto client) { return client[0].sEnChaine() != u"Zoé" ? keep : CValeurVM::Entier64(0); });
        auto pivot = control(u"sales");
        const auto client = pivot.field(u"sales.client.");
        pivot.addRow(*client);
        pivot.addColumn(*pivot.field(u"sales.shop."));
        client->InitProcedureSelection(u"NotZoe");
        pivot.addMeasure(u"amount", EAgregation::Somme);
        EXPECT_EQ(computed(pivot), groupBy("client", "shop", "total(amount)", "sales WHERE client IS NOT 'Zoé'"))
            << keep.nEnEntier64();
    }
}

// A record of the browse field is kept when its member filter and its selection procedure both accept it; the filter
// asks first, so that the procedure is not run, nor fails, on a record that the filter drops.
TEST_F(PivotTest, TheBrowseFieldsMemberFilterAsksBeforeItsSelectionProcedure) {
    struct Since2024 : AnyDate {
        bool vbAccepte(const STDateHeure& date) const override { return date.annee >= 2024; }
    } dates;
    int older = 0;
    defineProcedure(u"Recent", [&older](auto day) {
        const auto date = day[0].EnDateHeure();
        if (!date || date->annee < 2024) ++older;
        return date && date->annee >= 2024 ? CValeurVM::Booleen(true) : CValeurVM();
    });
    auto pivot = control();
    const auto day = pivot.field(u"sales.day.");
    pivot.addRow(*day);
    pivot.addColumn(*pivot.field(u"sales.shop."));
    day->InitProcedureSelection(u"Recent");
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.model().SetFiltreDates(&dates);
    EXPECT_EQ(computed(pivot),
              groupBy("replace(day, '-', '')", "shop", "total(amount)", "sales WHERE " + kYear + " >= '2024'"));
    EXPECT_EQ(older, 0) << "the procedure was run on records that the filter drops";
}

// Members are those that the level's comparison tells apart, not their bits: a negative zero is the member 0, and a NaN
// is one member whatever its payload, on either axis and through each reader. A column without a type keeps the sign
// of a zero, where SQLite turns a REAL column's negative zero into 0.
TEST_F(PivotTest, MembersAreTheValuesThatTheirLevelTellsApartWhateverTheirBits) {
    run("CREATE TABLE t (k INTEGER, c INTEGER, v INTEGER, z);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO t SELECT "
        "i * 7 % 5, i % 300, 1, CASE WHEN i % 3 = 0 THEN 0.0 ELSE -0.0 END FROM n");
    defineProcedure(u"Odd", [](auto k) {
        const double values[] = {0.0, -0.0, std::bit_cast<double>(uint64_t{0x7FF8000000000001}),
                                 std::bit_cast<double>(uint64_t{0x7FF8000000000002}), 1.0};
        return CValeurVM::Reel(values[k[0].nEnEntier()]);
    });
    for (const std::u16string source : {u"t", u":t"}) {
        const std::u16string separator = source == u"t" ? u"." : u";";
        const auto item = [&](const char16_t* name) { return sConcatene({source, separator, name, separator}); };
        for (const bool inRows : {true, false}) {
            const std::string where = sVersUTF8(source) + (inRows ? " in rows" : " in columns");
            auto pivot = control(source);
            const auto odd = pivot.field(item(u"k")), other = pivot.field(item(u"c"));
            odd->pGetProcedureCle()->SetNom(u"Odd");
            odd->pGetProcedureCle()->piAjouteParametre();
            pivot.addRow(inRows ? *odd : *other);
            pivot.addColumn(inRows ? *other : *odd);
            pivot.addMeasure(u"v", EAgregation::Somme);
            const Cells cells = computed(pivot);
            const auto result = pivot.layOut(kTotals);
            EXPECT_EQ(headersOf(inRows ? result->pclAxeLignes() : result->pclAxeColonnes()), "0 1 nan *") << where;
            for (const auto& [member, sum] : {std::pair("0", "1200"), {"1", "600"}, {"nan", "1200"}}) {
                const std::string total = inRows ? member + std::string("|*") : "*|" + std::string(member);
                EXPECT_EQ(cells.at(total), sum) << where << ' ' << member;
            }
        }
        auto zeros = control(source);
        zeros.addRow(*zeros.field(item(u"z")));
        zeros.addMeasure(u"v", EAgregation::Somme);
        EXPECT_EQ(computed(zeros), (Cells{{"0|", "3000"}, {"*|", "3000"}})) << sVersUTF8(source);
    }
    ASSERT_TRUE(database->vbOuvre(u"t") && database->vbLitPremier(u"t", {}));
    CValeurVM zero;
    ASSERT_TRUE(database->vpiDecritRubrique(u"t", u"z")->vbLitValeur(zero));
    EXPECT_TRUE(std::signbit(zero.dEnReel()));
}

// Texts whose bytes are no UTF-8 are members as SQL groups them: two that differ only in their bad bytes are two, and
// neither is the text that holds the replacement character, in either reader, among many members that are UTF-8.
TEST_F(PivotTest, TextsThatAreNoUTF8AreMembersByTheirBytes) {
    run("CREATE TABLE t (k TEXT, c TEXT, v INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO t SELECT "
        "CASE i % 9 WHEN 0 THEN CAST(x'61ff' AS TEXT) WHEN 1 THEN CAST(x'61fe' AS TEXT) WHEN 2 THEN 'a' || char(65533) "
        "WHEN 3 THEN CAST(x'61c3' AS TEXT) WHEN 4 THEN CAST(x'c0af' AS TEXT) WHEN 5 THEN CAST(x'eda08062' AS TEXT) "
        "WHEN 6 THEN 'é' || (i % 50) ELSE 'k' || (i * 7919 % 300) END, 'c' || (i % 3), i FROM n");
    for (const std::u16string source : {u"t", u":t"}) {
        const std::u16string separator = source == u"t" ? u"." : u";";
        auto pivot = control(source);
        pivot.addRow(*pivot.field(sConcatene({source, separator, u"k", separator})));
        pivot.addColumn(*pivot.field(sConcatene({source, separator, u"c", separator})));
        pivot.addMeasure(u"v", EAgregation::Somme);
        EXPECT_EQ(computed(pivot), groupBy("k", "c", "total(v)", "t")) << sVersUTF8(source);
    }
}

// A date's key that a procedure makes may read other items of the record: facts that share their date but not those
// items each get their own key, though the source hands out the same date for them. A reader that browses the date's
// index meets a key again in a later date, and still gives it one cell.
TEST_F(PivotTest, AKeyProcedureOfADateReadsEachFactsOtherItems) {
    defineProcedure(u"YearPlusShop", [](auto item) {
        const int32_t year = std::stoi(sVersUTF8(item[0].sEnChaine().Vue().substr(0, 4)));
        return CValeurVM::TexteA(std::to_string(year + item[1].nEnEntier()));
    });
    const std::pair<std::u16string, std::u16string_view> readers[] = {
        {u"sales_view", {}}, {u"sales", {}}, {u"sales", kBilled}};
    for (const auto& [source, filter] : readers) {
        auto pivot = control(source);
        if (!filter.empty()) pivot.addFilter(*pivot.field(std::u16string(filter)));
        pivot.addRow(*pivot.field(source + u".client."));
        const auto day = pivot.field(source + u".day.", Annee);
        pivot.addColumn(*day);
        day->pGetProcedureCle()->SetNom(u"YearPlusShop");
        day->pGetProcedureCle()->piAjouteParametre()->vbSetTexte(source + u".day");
        day->pGetProcedureCle()->piAjouteParametre()->vbSetTexte(source + u".shop");
        pivot.addMeasure(u"amount", EAgregation::Somme);
        EXPECT_EQ(queryOf(pivot).starts_with(u"SELECT "), !filter.empty());
        EXPECT_EQ(computed(pivot), groupBy("client", "CAST(" + kYear + " AS INTEGER) + shop", "total(amount)"))
            << sVersUTF8(queryOf(pivot));
    }
}

// A parameter's links start from a table that the query lists already; a single link adds no table of its own, which
// would join to nothing and count every fact once for each of its records.
TEST_F(PivotTest, AParametersLinksStartFromATableThatTheQueryLists) {
    defineProcedure(u"Length", [](auto text) { return CValeurVM::Entier(text[0].sEnChaine().size()); });
    const std::u16string byCountry = u"countries.name.id\tcustomers.name.id.country\tsales.billed..billed";
    const std::string viaCustomers = "sales JOIN customers c ON c.id = billed";
    const std::string viaCountries = viaCustomers + " LEFT JOIN countries k ON k.id = c.country WHERE c.country <> ''";
    const struct {
        std::u16string_view row, parameter;
        const char *rowSql, *value;
        std::string from;
    } cases[] = {
        {kBilled, u"customers.country", "c.name", "total(length(c.country))", viaCustomers},
        {kBilled, u"sales.client", "c.name", "total(length(client))", viaCustomers},
        // A chain that starts from a table that the query does not list reads its last table as the query has it.
        {kBilled, u"countries.id\tcustomers.country.name", "c.name", "total(length(c.name))", viaCustomers},
        // Reached only through the row's links, a table keeps the one alias that those links give it.
        {byCountry, u"customers.name", "k.name", "total(length(c.name))", viaCountries},
        {byCountry, u"customers.country\tcountries.id.name", "k.name", "total(length(k2.name))",
         viaCustomers + " LEFT JOIN countries k ON k.id = c.country JOIN countries k2 ON k2.id = c.country"},
    };
    const auto pivotOf = [&](std::u16string_view row, std::u16string_view parameter) {
        auto pivot = control();
        pivot.addRow(*pivot.field(std::u16string(row)));
        pivot.addColumn(*pivot.field(u"sales.shop."));
        const auto measure = pivot.addMeasure({}, EAgregation::Somme);
        measure->pGetProcedureValeur().SetNom(u"Length");
        measure->pGetProcedureValeur().piAjouteParametre()->vbSetTexte(parameter);
        return pivot;
    };
    for (const auto& test : cases) {
        auto pivot = pivotOf(test.row, test.parameter);
        const std::string query = sVersUTF8(queryOf(pivot));
        EXPECT_THAT(query, testing::Not(HasSubstr("ALIAS_customers"))) << query;
        EXPECT_EQ(computed(pivot), groupBy(test.rowSql, "shop", test.value, test.from)) << query;
    }

    // Links that start from no table of the query list none of theirs, which would join to nothing: the database
    // refuses a column of a table that the query does not list.
    const std::pair<std::u16string_view, std::u16string_view> unlisted[] = {
        {kBilled, u"countries.name"},
        {u"sales.client.", u"customers.country\tcountries.id.name"},
    };
    for (const auto& [row, parameter] : unlisted) {
        auto pivot = pivotOf(row, parameter);
        const std::string query = sVersUTF8(queryOf(pivot));
        const size_t from = query.find(" FROM ");
        EXPECT_THAT(query.substr(from, query.find(" WHERE ") - from), testing::Not(HasSubstr("countries"))) << query;
        try {
            pivot.compute();
            ADD_FAILURE() << "computed over a table that the query does not list: " << query;
        } catch (const host::Error& failure) {
            EXPECT_THAT(failure.what(), HasSubstr("no such column: ")) << query;
        }
    }
}

// A field's parameter reads a table that two fields reach as its own field's links reach it, whether by one link, by a
// chain that starts from that table or by one that ends there.
TEST_F(PivotTest, AFieldsParameterReadsATableAsItsOwnFieldReachesIt) {
    defineProcedure(u"Length", [](auto text) { return CValeurVM::Entier(text[0].sEnChaine().size()); });
    const std::string both = "sales LEFT JOIN customers s ON s.id = shipped JOIN customers b ON b.id = billed ";
    // Either field may be the one that the query lists first.
    const struct {
        std::u16string_view row, column, parameter;
        const char *rowSql, *value;
        std::string from;
    } cases[] = {
        {kShipped, u"countries.name.id\tcustomers.name.id.country\tsales.billed..billed", u"customers.name", "s.name",
         "length(b.name)", both + "LEFT JOIN countries k ON k.id = b.country WHERE b.country <> ''"},
        {kShipped, kBilled, u"customers.country\tcountries.id.name", "s.name", "length(k.name)",
         both + "JOIN countries k ON k.id = b.country"},
        {kBilled, kShipped, u"customers.country\tcountries.id.name", "b.name", "length(k.name)",
         both + "JOIN countries k ON k.id = s.country"},
        // A chain that starts from a table that the query does not list reads its last table as the field reaches it.
        {kBilled, kShipped, u"countries.id\tcustomers.country.name", "b.name", "length(ifnull(s.name, ''))", both},
    };
    for (const auto& test : cases) {
        auto pivot = control();
        pivot.addRow(*pivot.field(std::u16string(test.row)));
        const auto column = pivot.field(std::u16string(test.column));
        pivot.addColumn(*column);
        column->pGetProcedureCle()->SetNom(u"Length");
        column->pGetProcedureCle()->piAjouteParametre()->vbSetTexte(test.parameter);
        pivot.addMeasure(u"amount", EAgregation::Compte);
        EXPECT_EQ(computed(pivot), groupBy(test.rowSql, test.value, "count(*)", test.from))
            << sVersUTF8(queryOf(pivot));
    }
}

// An integer 0 that a fact brings is a value like any other: the next one does not replace it as though there were
// none.
TEST_F(PivotTest, AnExtremumKeepsTheZeroOfAFact) {
    run("CREATE TABLE z (a TEXT, b TEXT, v INTEGER);"
        "INSERT INTO z VALUES ('x', 'p', 0), ('x', 'p', 5), ('y', 'p', 5), ('y', 'q', 0), ('y', 'q', -2)");
    defineProcedure(u"Int32", [](auto v) { return CValeurVM::Entier(static_cast<int32_t>(v[0].nEnEntier())); });
    for (const auto& [aggregation, sql] :
         {std::pair(EAgregation::Minimum, "min(v)"), std::pair(EAgregation::Maximum, "max(v)")}) {
        auto pivot = control(u"z");
        pivot.addRow(*pivot.field(u"z.a."));
        pivot.addColumn(*pivot.field(u"z.b."));
        // The values come as 32-bit integers.
        const auto measure = pivot.addMeasure({}, aggregation);
        measure->pGetProcedureValeur().SetNom(u"Int32");
        measure->pGetProcedureValeur().piAjouteParametre()->vbSetTexte(u"z.v");
        EXPECT_EQ(computed(pivot), groupBy("a", "b", sql, "z")) << sql;
    }
}

// A procedure folds each leaf into a total as it folds each fact into a leaf, even when the total has a single leaf.
TEST_F(PivotTest, AProcedureTotalOverOneLeafFoldsThatLeaf) {
    run("CREATE TABLE t (a TEXT, b TEXT, v INTEGER);"
        "INSERT INTO t VALUES ('x', 'p', 5), ('x', 'p', 5), ('y', 'p', 5), ('y', 'q', 5)");
    defineProcedure(u"Tally", [](auto terms) { return CValeurVM::Entier(terms[0].nEnEntier() + 1); });
    auto pivot = control(u"t");
    pivot.addRow(*pivot.field(u"t.a."));
    pivot.addColumn(*pivot.field(u"t.b."));
    const auto measure = pivot.addMeasure(u"v", EAgregation::Procedure);
    measure->pGetAgregation().GetProcedure().SetNom(u"Tally");
    const Cells cells = computed(pivot);
    // Leaves count their facts; totals count the leaves that they fold.
    for (const auto& [cell, expected] : {std::pair("x|p", "2"), std::pair("y|q", "1"), std::pair("x|*", "1"),
                                         std::pair("y|*", "2"), std::pair("*|p", "2"), std::pair("*|q", "1")}) {
        ASSERT_TRUE(cells.contains(cell)) << cell;
        EXPECT_EQ(cells.at(cell), expected) << cell;
    }
}

// A sum that cannot hold what it is given is refused with the module's error, not answered as a wrong total: a first
// text that no decimal holds would have the next texts joined to it, and the others would stay as they were.
TEST(PivotSums, AValueThatCannotBeAddedRefusesTheSum) {
    const auto moment = CValeurVM::DateHeure(STDateHeure::De(2024, 8, 17, 8));
    const struct {
        const char* what;
        CValeurVM first, next;
    } cases[] = {
        {"a first text beyond a decimal", CValeurVM::Texte(u"1e18"), CValeurVM::Texte(u"5")},
        {"a duration past its range", CValeurVM::Duree(std::numeric_limits<int64_t>::max()), CValeurVM::Duree(1)},
        {"two moments", moment, moment},
    };
    for (const EAgregation kind : {EAgregation::Somme, EAgregation::Moyenne}) {
        CAgregationMesureTCD sum;
        sum.SetGenre(kind);
        for (const auto& c : cases) {
            CValeurVM accumulators[2];
            sum.Initialise(accumulators);
            CXError error;
            const bool added =
                sum.bAccumuleValeur(accumulators, c.first, error) && sum.bAccumuleValeur(accumulators, c.next, error);
            EXPECT_FALSE(added) << c.what << ": " << sVersUTF8(accumulators[0].sEnChaine().Vue());
            EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide) << c.what;
        }
    }
    // The edge of what a decimal holds is still a decimal.
    CAgregationMesureTCD sum;
    CValeurVM accumulator;
    sum.Initialise(&accumulator);
    CXError error;
    ASSERT_TRUE(sum.bAccumuleValeur(&accumulator, CValeurVM::Texte(u"600000000000000000"), error));
    ASSERT_TRUE(sum.bAccumuleValeur(&accumulator, CValeurVM::Texte(u"0.5"), error));
    EXPECT_EQ(accumulator.sEnChaine().Vue(), u"600000000000000000.5");
}

// Two reals are added in place: a host that names the real type in an answer that failed leaves the sum as it was, and
// the value is refused, not a payload that the host never wrote taken as the total.
TEST(PivotSums, ARealThatTheHostFailsToAddRefusesTheSum) {
    const STRappelsValeurs installed = RappelsValeurs();
    const CValeurTemporaire callbacks(RappelsValeurs(), installed);
    static FonctionCalcul* hostAddition;
    hostAddition = installed.addition;
    // Counts are still added by the host.
    RappelsValeurs().addition = [](const STChargeValeur* a, uint16_t typeA, const STChargeValeur* b, uint16_t typeB,
                                   STChargeValeur* result, uint16_t* type, uint32_t flags, void* context) {
        constexpr auto kReel = static_cast<uint16_t>(ETypeVM::Reel64);
        if (typeA != kReel || typeB != kReel) return hostAddition(a, typeA, b, typeB, result, type, flags, context);
        result->Ecrit(-1.0);
        *type = kReel;
        return resultat_valeur::kMauvaisType;
    };
    for (const EAgregation kind : {EAgregation::Somme, EAgregation::Moyenne}) {
        CAgregationMesureTCD sum;
        sum.SetGenre(kind);
        CValeurVM accumulators[2];
        sum.Initialise(accumulators);
        CXError error;
        EXPECT_TRUE(sum.bAccumuleValeur(accumulators, CValeurVM::Reel(2.5), error));
        EXPECT_FALSE(sum.bAccumuleValeur(accumulators, CValeurVM::Reel(4), error));
        EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide);
        EXPECT_EQ(accumulators[0].dEnReel(), 2.5);
    }
}

// Leaves and cells whose values own nothing give their memory back unread; any other value is still released.
TEST_F(PivotTest, LeavesAndCellsThatHoldObjectsReleaseThemAtTheEnd) {
    struct Token : CObjetRefCompte<> {};
    const auto token = Cree<Token>();
    defineProcedure(u"Hold", [&token](auto) { return CValeurVM::Objet(token.get()); });
    {
        auto pivot = control();
        pivot.addRow(*pivot.field(u"sales.client."));
        pivot.addColumn(*pivot.field(u"sales.shop."));
        pivot.addMeasure(u"amount", EAgregation::Procedure)->pGetAgregation().GetProcedure().SetNom(u"Hold");
        pivot.compute();
        const auto result = pivot.layOut(kTotals);
        ASSERT_TRUE(result);
        EXPECT_TRUE(token->bEstPartage());
    }
    EXPECT_FALSE(token->bEstPartage());
}

// Leaves and cells of texts and dates, alone or beside a real, from each reader: all that they took is given back.
// The texts of a database's rows are shared with its loaded table, so a reference kept to them shows only to the leak
// checker; the blocks counted here are those that the computation makes.
TEST_F(PivotTest, LeavesAndCellsOfTextsAndDatesGiveBackWhatTheyHold) {
    const std::pair<const char16_t*, EAgregation> measures[][2] = {
        {{u"client", EAgregation::Minimum}, {u"client", EAgregation::Maximum}},
        {{u"day", EAgregation::Maximum}, {u"day", EAgregation::Somme}},
        {{u"client", EAgregation::Maximum}, {u"amount", EAgregation::Somme}},
        {{u"amount", EAgregation::Somme}, {u"amount", EAgregation::Compte}},
    };
    for (const std::u16string source : {u"sales", u"sales_view", u":sales"}) {
        const bool language = source.front() == u':';
        const auto compute = [&](std::span<const std::pair<const char16_t*, EAgregation>> chosen) {
            auto pivot = control(source);
            pivot.addRow(*pivot.field(language ? u":sales;shop;" : source + u".shop."));
            pivot.addColumn(*pivot.field(language ? u":sales;client;" : source + u".client."));
            for (const auto& [item, aggregation] : chosen) pivot.addMeasure(item, aggregation);
            pivot.compute();
            return pivot.layOut(kTotals) != nullptr;
        };
        // The first computation over a source opens it, and keeps it open.
        ASSERT_TRUE(compute(measures[0]));
        for (const auto& pair : measures) {
            for (const size_t count : {size_t{1}, size_t{2}}) {
                const size_t blocks = host::services().allocator.liveBlocks();
                EXPECT_TRUE(compute(std::span(pair).first(count)));
                EXPECT_EQ(host::services().allocator.liveBlocks(), blocks)
                    << sVersUTF8(source) << ' ' << sVersUTF8(pair[0].first) << ' ' << count;
            }
        }
    }
}

TEST_F(PivotTest, AFailureNamesItsCauseAndKeepsTheLastComputation) {
    defineProcedure(u"Nothing", [](auto) { return CValeurVM(); });
    defineProcedure(u"Text", [](auto) { return CValeurVM::Texte(u"yes"); });
    defineProcedure(u"Half", [](auto) { return CValeurVM::Reel(0.5); });
    defineProcedure(u"Moment", [](auto) { return CValeurVM::DateHeure(STDateHeure::De(2024, 8, 17, 8)); });
    using Change = std::function<void(IChampTCD & shop, IChampTCD & year, IMesureTCD & sum)>;
    const std::pair<uint32_t, Change> cases[] = {
        {700017, [](auto& shop, auto&, auto&) { shop.SetRubrique(u"none"); }},
        {700026, [](auto&, auto&, auto& sum) { sum.SetNom(u"none"); }},
        {700039, [](auto& shop, auto&, auto&) { shop.pGetProcedureCle()->SetNom(u"Nothing"); }},
        {700040, [](auto& shop, auto&, auto&) { shop.InitProcedureSelection(u"Nothing"); }},
        {700043, [](auto&, auto& year, auto&) { year.InitProcedureSelection(u"Text"); }},
        // Only whole numbers and truth values keep or leave out a fact.
        {700043, [](auto& shop, auto&, auto&) { shop.InitProcedureSelection(u"Half"); }},
        // Moments have no sum.
        {700001, [](auto&, auto&, auto& sum) { sum.pGetProcedureValeur().SetNom(u"Moment"); }},
    };
    for (const auto& [code, change] : cases) {
        auto pivot = shopsByYear();
        pivot.compute();
        change(*pivot.field(u"sales.shop."), *pivot.field(u"sales.day.", Annee),
               *pivot.definition().pclListeMesures()->pclMesure(0));
        if (code == 700040) pivot.field(u"sales.day.")->InitProcedureSelection(u"Nothing");
        EXPECT_EQ(codeOf([&] { pivot.compute(); }), code);
        EXPECT_TRUE(pivot.model().bEstCalcule(error));
    }
    EXPECT_EQ(codeOf([&] { control().compute(); }), 700018u);
    // Facts of a file that the database does not hold, browsed by a field of one that it does: the error names the file
    // that it refused.
    auto nowhere = control(u"nowhere");
    nowhere.addRow(*nowhere.field(u"sales.shop."));
    nowhere.addMeasure(u"amount", EAgregation::Somme);
    const Failure failure = failureOf([&] { nowhere.compute(); });
    EXPECT_EQ(failure.code, 700024u);
    EXPECT_THAT(failure.message, HasSubstr("'nowhere' is not"));
    EXPECT_EQ(codeOf([&] { control().field(u"sales.shop"); }), 700016u);
    auto unknown = control(u":none");
    unknown.addRow(*unknown.field(u":none;a;"));
    EXPECT_EQ(codeOf([&] { unknown.compute(); }), 700064u);
}

// A measure whose item the file lacks is named with its place among the measures, from 1, and with the file.
TEST_F(PivotTest, AMeasureThatTheFileLacksIsNamedWithItsPlace) {
    auto pivot = shopsByYear();
    pivot.addMeasure(u"none", EAgregation::Somme);
    const Failure failure = failureOf([&] { pivot.compute(); });
    EXPECT_EQ(failure.code, 700026u);
    EXPECT_THAT(failure.message, HasSubstr("'none' of value 2 does not exist in 'sales'"));
}

// Of two levels of one hierarchy that either reader could browse on, the date is taken, though it comes after the
// other: its batches are days. The day is known for a date only once the database describes it. Of two levels that are
// no dates, the first is taken, but by the query's reader, for which a level after it may lack its record.
TEST_F(PivotTest, OfTwoLevelsOfOneHierarchyTheDateOrElseTheFirstIsBrowsed) {
    const CLecteurTableFaitQB direct(*database, u"sales");
    const CLecteurTableFaitRequete query(*database, u"sales");
    const struct {
        std::u16string_view text;
        size_t direct, query;
    } cases[] = {{u"sales.shop.\tsales.day..", 1, 1}, {u"sales.shop.\tsales.client..", 0, 1}};
    for (const auto& c : cases) {
        const auto hierarchy = Cree<CHierarchieTCD>();
        ASSERT_TRUE(hierarchy->bDefinitTexte(c.text, nullptr, error));
        ASSERT_EQ(hierarchy->nGetNbNiveaux(), 2u);
        hierarchy->SetAcces(&*database);
        Dimensions fields;
        for (uint32_t level = 0; level < 2; ++level) {
            ASSERT_TRUE(hierarchy->bValideNiveau(level, nullptr, EModeValidation::RubriqueRequise, error));
            fields.push_back(Cree<CChampTCD>(*hierarchy, *hierarchy->pclNiveau(level)));
        }
        for (const auto& [reader, browsed] :
             {std::pair<const CLecteurFichierTCD*, size_t>{&direct, c.direct}, {&query, c.query}}) {
            for (const Dimensions& dimensions : {fields, Dimensions{fields[1], fields[0]}})
                EXPECT_EQ(reader->pclChoisitChampParcours(dimensions, CLecteurFichierTCD::ECle::Requise),
                          fields[browsed].get())
                    << sVersUTF8(c.text) << (reader == &direct ? " directly" : " by a query");
        }
    }
}

// A field that narrows the facts is browsed on before one whose hierarchy comes first, and is never given up for one
// that does not; over a source that the database does not check, a later field of the source's first key, whatever the
// case the database names it in, replaces one that is not, and is read in that key's order. The browsed hierarchy then
// comes first, from its browse field's end: from its first level down, or, browsed on its last level, which is no
// date, from that level up; the other hierarchies follow in their own order.
TEST_F(PivotTest, TheBrowseFieldNarrowsTheFactsAndItsHierarchyRunsFromIt) {
    const auto fieldsOf = [&](std::u16string_view text) {
        const auto hierarchy = Cree<CHierarchieTCD>();
        EXPECT_TRUE(hierarchy->bDefinitTexte(text, nullptr, error));
        hierarchy->SetAcces(&*database);
        Dimensions fields;
        for (uint32_t level = 0; level < hierarchy->nGetNbNiveaux(); ++level) {
            EXPECT_TRUE(hierarchy->bValideNiveau(level, nullptr, EModeValidation::RubriqueRequise, error));
            fields.push_back(Cree<CChampTCD>(*hierarchy, *hierarchy->pclNiveau(level)));
        }
        return fields;
    };
    const auto bound = [](CChampTCD& field, bool set) {
        field.pclDescription()->borneInferieure = set ? CValeurVM::Entier(1) : CValeurVM();
    };
    // Of two fields that neither narrows, the client's hierarchy comes first.
    const Dimensions client = fieldsOf(u"sales.client."), shop = fieldsOf(u"sales.shop.");
    for (const bool bounded : {false, true}) {
        bound(*shop[0], bounded);
        for (const Dimensions& dimensions : {Dimensions{client[0], shop[0]}, Dimensions{shop[0], client[0]}}) {
            CLecteurTableFaitQB reader(*database, u"sales");
            Dimensions sorted = dimensions;
            ASSERT_TRUE(reader.bChoisitChampParcours(sorted, error));
            EXPECT_EQ(reader.pGetChampParcours(), (bounded ? shop : client)[0].get()) << bounded;
        }
    }
    bound(*shop[0], false);
    OtherDatabase unchecked(*database);
    unchecked.kinds = {{u"sales", 65}};
    unchecked.firstKey = u"Shop";
    OtherDatabase checked(*database);
    checked.firstKey = u"Shop";
    for (const auto& [access, browsed] : {std::pair{&unchecked, shop[0].get()}, {&checked, client[0].get()}}) {
        const char* const kind = access == &unchecked ? "unchecked" : "checked";
        CLecteurTableFaitQB reader(*access, u"sales");
        Dimensions dimensions{client[0], shop[0]};
        ASSERT_TRUE(reader.bChoisitChampParcours(dimensions, error)) << kind;
        EXPECT_EQ(reader.pGetChampParcours(), browsed) << kind;
        ASSERT_TRUE(reader.bInit(dimensions, {}, error)) << kind;
        EXPECT_TRUE(reader.bParcoursParCle()) << kind;
    }

    const Dimensions levels = fieldsOf(u"sales.shop.\tsales.client..\tsales.billed.."), day = fieldsOf(u"sales.day.");
    const struct {
        size_t bounded;
        std::vector<CChampTCD*> order;
    } cases[] = {
        {0, {levels[0].get(), levels[1].get(), levels[2].get(), day[0].get()}},
        {2, {levels[2].get(), levels[1].get(), levels[0].get(), day[0].get()}},
    };
    for (const auto& c : cases) {
        bound(*levels[c.bounded], true);
        CLecteurTableFaitQB reader(*database, u"sales");
        Dimensions sorted{day[0], levels[2], levels[0], levels[1]};
        ASSERT_TRUE(reader.bChoisitChampParcours(sorted, error));
        EXPECT_EQ(reader.pGetChampParcours(), levels[c.bounded].get());
        std::vector<CChampTCD*> order;
        for (const auto& field : sorted) order.push_back(field.get());
        EXPECT_EQ(order, c.order) << "browsed on level " << c.bounded;
        bound(*levels[c.bounded], false);
    }
}

// Read directly, two levels of one record are one however the case of their names differs, as a query takes them:
// the later level's value is the record's own, and the file is not searched for it.
TEST_F(PivotTest, TwoLevelsOfOneRecordReadDirectlyAreOneWhateverTheirCase) {
    OtherDatabase files(*database);
    files.dataFiles = true;
    for (const std::u16string_view text :
         {u"sales.shop.client\tsales.client..client", u"sales.shop.client\tSALES.client..CLIENT"}) {
        host::PivotControl pivot{*Cree<CFabriqueElementsTCD>(), {}, u"sales"};
        const auto hierarchy = Cree<CFabriqueElementsTCD>()->pclCreeDescriptionChamps();
        ASSERT_TRUE(hierarchy->bDefinit(std::u16string(text), nullptr, error));
        pivot.addRow(*hierarchy->pclCreeChamp(0));
        pivot.addColumn(*hierarchy->pclCreeChamp(1));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.model().bInitContexte(&files, nullptr);
        EXPECT_EQ(queryOf(pivot), u"sales") << sVersUTF8(text);
        EXPECT_EQ(computed(pivot), groupBy("shop", "client", "sum(amount)")) << sVersUTF8(text);
    }
}

// Whether two levels are of one record is decided again once either of their names is changed: a level renamed after
// a computation is read as its new names say, whichever of the two was renamed and whichever way the answer turns.
TEST_F(PivotTest, TwoLevelsOfOneRecordAreDecidedAgainAfterARename) {
    OtherDatabase files(*database);
    files.dataFiles = true;
    struct Pivot {
        std::unique_ptr<host::PivotControl> control;
        Ref<IChampTCD> row, column;
    };
    const auto pivotOf = [&](std::u16string_view text) {
        Pivot pivot{std::make_unique<host::PivotControl>(*Cree<CFabriqueElementsTCD>(), STContexteTCD{}, u"sales")};
        const auto hierarchy = Cree<CFabriqueElementsTCD>()->pclCreeDescriptionChamps();
        EXPECT_TRUE(hierarchy->bDefinit(std::u16string(text), nullptr, error));
        pivot.row = hierarchy->pclCreeChamp(0);
        pivot.column = hierarchy->pclCreeChamp(1);
        pivot.control->addRow(*pivot.row);
        pivot.control->addColumn(*pivot.column);
        pivot.control->addMeasure(u"amount", EAgregation::Somme);
        pivot.control->model().bInitContexte(&files, nullptr);
        return pivot;
    };
    const struct {
        std::u16string_view before;
        Ref<IChampTCD> Pivot::*renamed;
        void (IChampTCD::*setter)(std::u16string_view);
        std::u16string_view name, after;
    } cases[] = {
        {u"sales.shop.client\tsales.client..client", &Pivot::column, &IChampTCD::SetRubriqueCle, u"shop",
         u"sales.shop.client\tsales.client..shop"},
        {u"sales.shop.client\tsales.client..client", &Pivot::row, &IChampTCD::SetRubriqueLiaison, u"shop",
         u"sales.shop.shop\tsales.client..client"},
        {u"sales.shop.client\tsales.client..shop", &Pivot::column, &IChampTCD::SetRubriqueCle, u"CLIENT",
         u"sales.shop.client\tsales.client..CLIENT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sVersUTF8(c.after));
        const Pivot pivot = pivotOf(c.before);
        const Cells before = computed(*pivot.control);
        ((*(pivot.*c.renamed)).*c.setter)(c.name);
        const Cells expected = computed(*pivotOf(c.after).control);
        ASSERT_NE(before, expected);
        EXPECT_EQ(computed(*pivot.control), expected);
    }
}

// A date that only the database tells to be one has no groupings, and may then be browsed below a level that is no
// date: its facts still reach the tree in the tree's order.
TEST_F(PivotTest, ADateBelowAnotherLevelThatOnlyTheDatabaseTellsIsComputed) {
    host::PivotControl pivot{*Cree<CFabriqueElementsTCD>(), {}, u"sales"};
    const auto hierarchy = Cree<CFabriqueElementsTCD>()->pclCreeDescriptionChamps();
    ASSERT_TRUE(hierarchy->bDefinit(u"sales.shop.\tsales.day..", nullptr, error));
    pivot.addRow(*hierarchy->pclCreeChamp(0));
    pivot.addColumn(*hierarchy->pclCreeChamp(1));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.model().bInitContexte(&*database, nullptr);
    EXPECT_EQ(computed(pivot), groupBy("shop", "replace(day, '-', '')", "sum(amount)"));
}

// Over a database whose items are no keys, no field of a table can be browsed on: the error names one that would serve
// but for its key. A view needs none, since the database does not vouch for its keys.
TEST_F(PivotTest, NoFieldToBrowseOnNamesOneThatWouldServeButForItsKey) {
    OtherDatabase noKeys(*database, false);
    for (const bool view : {false, true}) {
        auto pivot = sumByYear(view ? "sales_view" : "sales", "shop", "day", u"amount");
        pivot.model().bInitContexte(&noKeys, nullptr);
        try {
            pivot.compute();
            EXPECT_TRUE(view) << "computed without a key to browse on";
        } catch (const host::Error& failure) {
            EXPECT_FALSE(view) << failure.what();
            EXPECT_EQ(failure.code(), 700044u);
            EXPECT_THAT(failure.what(), HasSubstr("must be a key of 'sales'"));
        }
    }
}

// A query joins the tables of one database only: the first table of another database is named, with the database of
// the tables listed before it. A table on another server is browsed only by a key that has a text.
TEST_F(PivotTest, AQueryOverTablesOfTwoDatabasesOrByAKeyWithoutTextIsRefused) {
    OtherDatabase twoBases(*database), remote(*database);
    twoBases.connections = {{u"sales", u"connection main"}, {u"customers", u"connection far"}};
    remote.kinds = {{u"sales", 51}, {u"customers", 79}};
    remote.keyTexts = false;
    const struct {
        IAccesDonneesHote* database;
        uint32_t code;
        const char* message;
    } cases[] = {{&twoBases, 700041, "'sales' is not in the database 'far'"},
                 {&remote, 700042, "key of the source 'customers'"}};
    for (const auto& c : cases) {
        auto pivot = control();
        pivot.addRow(*pivot.field(u"sales.shop."));
        pivot.addRow(*pivot.field(kBilled));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.model().bInitContexte(c.database, nullptr);
        const Failure failure = failureOf([&] { pivot.compute(); });
        EXPECT_EQ(failure.code, c.code) << failure.message;
        EXPECT_THAT(failure.message, HasSubstr(c.message));
    }
}

// A database that reads on past a key one record at a time, rather than past the rest of the key, still has the query's
// reader fetch the facts of each key once: the records of the key just fetched are passed over.
TEST_F(PivotTest, AQueryFetchesEachKeyOnceHoweverTheDatabaseReadsOn) {
    OtherDatabase oneByOne(*database);
    oneByOne.recordByRecord = true;
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.client."));
    pivot.addColumn(*pivot.field(u"sales.day.", Annee));
    pivot.addFilter(*pivot.field(kBilled));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.model().bInitContexte(&oneByOne, nullptr);
    EXPECT_TRUE(queryOf(pivot).starts_with(u"SELECT "));
    EXPECT_EQ(computed(pivot), groupBy("client", kYear, "total(amount)"));
}

// A procedure's parameter that names another file than the one that the facts are read from directly is refused, and
// the trace names both.
TEST_F(PivotTest, AParameterOfAnotherFileThanTheDirectReadersIsRefused) {
    CLecteurTableFaitQB reader(*database, u"sales");
    const auto parameter = Cree<CParametreProcedure>();
    parameter->AffecteTexte(u"customers.name");
    CValeurVM value;
    EXPECT_FALSE(reader.vbGetValParamFoncQK(*parameter, value, error));
    EXPECT_EQ(error.eGetCode(), EErreur::CalculIncoherent);
    EXPECT_THAT(sVersUTF8(error.sGetTexteDebug()), HasSubstr("<customers> != <sales>"));
}

// The language's reader takes the rows in the variable's order, which no key gives: its key is the integer 0 and its
// range the integers 0 to 100.
TEST(PivotLanguageReader, ItsKeyAndRangeAreFixedNumbers) {
    CLecteurTableFaitVM reader(nullptr, u"sales");
    EXPECT_FALSE(reader.bParcoursParCle());
    const auto integer = [](const CValeurVM& value, int32_t n) {
        return value.Type() == ETypeVM::Entier32 && value.nEnEntier() == n;
    };
    EXPECT_TRUE(integer(reader.GetValeurCle(), 0));
    const STBornesProgression bounds = reader.GetBornesProgression();
    EXPECT_TRUE(integer(bounds.min, 0) && integer(bounds.max, 100));
    EXPECT_EQ(bounds.type, ETypeRubrique::Inconnu);
}

// A procedure's parameter asked of the language's reader before it has found its variable, or when there is no
// language to find it in, is refused: there is no column to read it from.
TEST(PivotLanguageReader, AParameterWithoutAVariableIsRefused) {
    CLecteurTableFaitVM reader(nullptr, u"sales");
    const auto parameter = Cree<CParametreProcedure>();
    parameter->AffecteTexte(u"sales.client");
    CValeurVM value;
    CXError error;
    EXPECT_FALSE(reader.vbGetValParamFoncQK(*parameter, value, error));
    EXPECT_EQ(error.eGetCode(), EErreur::CalculIncoherent);
}

// A question of the reader that finds no memory fails the computation with the shortage: not as a source that the
// database refuses, a measure, a browse item or an item that travels with the facts that it lacks, nor as the end of
// the facts, which would give a result that lacks them, nor as a source of no kind or sources of one database when
// their kinds or connections could not be read. Each reader asks whether it is out of its rows: the file's reader of
// its file, the query's of the query's rows.
TEST_F(PivotTest, AReadersQuestionThatFindsNoMemoryFailsTheComputation) {
    using enum ShortOfOneQuestion::Question;
    const struct {
        ShortOfOneQuestion::Question question;
        std::u16string filter, only, item;
        std::optional<EProprieteSource> property;
    } cases[] = {{Accepte},
                 {RubriqueExiste},
                 {DecritRubrique},
                 {DecritRubrique, {}, u"sales", u"amount"},
                 {DecritRubrique, {}, u"sales", u"client"},
                 {EstEnDehors},
                 {EstEnDehors, kBilled},
                 {EstEnDehors, kBilled, u"ZV_REQ_OLAP_temp"},
                 {LitPropriete},
                 {LitPropriete, kBilled, {}, {}, EProprieteSource::Connexion},
                 {LitPropriete, kBilled, {}, {}, EProprieteSource::Base}};
    for (const auto& [question, filter, only, item, property] : cases) {
        ShortOfOneQuestion shortOf(*database, question, only, item);
        shortOf.property = property;
        host::PivotControl pivot(*Cree<CFabriqueElementsTCD>(), {.acces = &shortOf}, u"sales");
        pivot.addRow(*pivot.field(u"sales.shop."));
        if (!filter.empty()) pivot.addFilter(*pivot.field(filter));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.model().SetCorrespondances(u"sales.client");
        // A reader reads its file's kind as it is made, before it opens a source.
        if (question == LitPropriete) shortOf.armed = true;
        EXPECT_EQ(codeOf([&] { pivot.compute(); }), static_cast<uint32_t>(EErreur::MemoireInsuffisante))
            << static_cast<int>(question) << ' ' << sVersUTF8(only) << ' ' << sVersUTF8(item) << ' '
            << static_cast<int>(property.value_or(EProprieteSource::Genre));
    }
}

// A computation over a source without facts has no tree: nothing counts as computed, and there is nothing to refresh.
TEST_F(PivotTest, AComputationWithoutFactsIsNoneToRefresh) {
    run("CREATE TABLE unsold (shop INTEGER, day DATE, amount REAL)");
    auto pivot = sumByYear("unsold", "shop", "day", u"amount");
    pivot.compute();
    EXPECT_FALSE(pivot.model().bEstCalcule(error));
    EXPECT_EQ(error.eGetCode(), EErreur::TableauNonCalcule);
    error.Reinitialise();
    EXPECT_FALSE(pivot.model().bActualise(nullptr, error));
    EXPECT_EQ(error.eGetCode(), EErreur::TableauNonCalcule);
}

TEST_F(PivotTest, ARefreshEqualsARebuild) {
    for (const std::u16string source : {u"sales", u":sales"}) {
        auto pivot = control(source);
        const bool language = source.front() == u':';
        pivot.addRow(*pivot.field(language ? u":sales;shop;" : u"sales.shop."));
        for (const auto level : {Annee, Mois})
            pivot.addColumn(*pivot.field(language ? u":sales;day:14;;;day" : u"sales.day.", level));
        pivot.addMeasure(u"amount", EAgregation::MoyenneNonNuls);
        EXPECT_FALSE(pivot.model().bActualise(nullptr, error));
        EXPECT_EQ(error.eGetCode(), EErreur::TableauNonCalcule);
        Cells before = computed(pivot);

        const CValeurVM from = CValeurVM::TexteA(language ? "202211" : "20221120");
        for (const CValeurVM* start : {static_cast<const CValeurVM*>(nullptr), &from}) {
            run(start ? "UPDATE sales SET amount = amount + 1 WHERE day >= '2022-11'"
                      : "INSERT INTO sales SELECT 'new', 3, max(day), 1, 1, 1 FROM sales UNION SELECT 'new', 1, "
                        "date(max(day), '+1 year'), 2, 1, 1 FROM sales");
            ASSERT_TRUE(pivot.model().bActualise(start, error));
            const Cells refreshed = cellsOf(*pivot.layOut(kTotals));
            EXPECT_NE(refreshed, std::exchange(before, refreshed));
            EXPECT_EQ(refreshed, computed(pivot));
        }
    }
    // The error names the field that is no date.
    auto undated = control();
    const auto shop = undated.field(u"sales.shop.");
    shop->SetNom(u"shops");
    undated.addRow(*shop);
    undated.compute();
    EXPECT_FALSE(undated.model().bActualise(nullptr, error));
    EXPECT_EQ(error.eGetCode(), EErreur::ActualisationSansDate);
    EXPECT_THAT(sVersUTF8(error.sGetTexteDebug()), HasSubstr("shops"));
}

// A view has no key to read from a start on. Under a date filter, whose period its member filter applies, a refresh
// reads the view whole and keeps what it takes; without one, it is refused, as a bound would be.
TEST_F(PivotTest, ARefreshOverAViewEqualsARebuildUnderADateFilter) {
    AnyDate dates;
    for (const bool dated : {false, true}) {
        auto pivot = control(u"sales_view");
        pivot.addRow(*pivot.field(u"sales_view.shop."));
        for (const auto level : {Annee, Mois}) pivot.addColumn(*pivot.field(u"sales_view.day.", level));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        if (dated) pivot.model().SetFiltreDates(&dates);
        const Cells before = computed(pivot);
        run("INSERT INTO sales SELECT 'new', 3, max(day), 1, 1, 1 FROM sales");
        EXPECT_EQ(pivot.model().bActualise(nullptr, error), dated);
        if (dated) {
            const Cells refreshed = cellsOf(*pivot.layOut(kTotals));
            EXPECT_NE(refreshed, before);
            EXPECT_EQ(refreshed, computed(pivot));
        } else {
            EXPECT_EQ(static_cast<uint32_t>(error.eGetCode()), 700046u);
        }
        run("DELETE FROM sales WHERE client = 'new'");
    }
}

// A refresh drops the last periods of a copy of the tree: one that fails after that leaves the computation that it
// started from whole, totals and all.
TEST_F(PivotTest, ARefreshThatFailsKeepsTheComputationWhole) {
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.shop."));
    for (const auto level : {Annee, Mois}) pivot.addColumn(*pivot.field(u"sales.day.", level));
    const auto sum = pivot.addMeasure(u"amount", EAgregation::Somme);
    const Cells before = computed(pivot);
    run("INSERT INTO sales VALUES ('new', 1, '2024-08-18', 1, 1, 1)");
    sum->SetNom(u"none");
    EXPECT_FALSE(pivot.model().bActualise(nullptr, error));
    EXPECT_EQ(static_cast<uint32_t>(error.eGetCode()), 700026u);
    EXPECT_EQ(cellsOf(*pivot.layOut(kTotals)), before);
    sum->SetNom(u"amount");
    ASSERT_TRUE(pivot.model().bActualise(nullptr, error));
    EXPECT_EQ(cellsOf(*pivot.layOut(kTotals)), computed(pivot));
}

// A key procedure of the date, or a grouping of the platform's, orders its periods otherwise than its days: the last
// paths of the tree are then not the last days, a period may come back in an earlier year, and its members are not
// values that the source could be read from.
TEST_F(PivotTest, ARefreshOverPeriodsOutOfTheDaysOrderEqualsARebuild) {
    defineProcedure(u"Countdown", [](auto day) {
        return CValeurVM::TexteA(std::to_string(3000 - std::stoi(sVersUTF8(day[0].sEnChaine().Vue().substr(0, 4)))));
    });
    struct Parity : CObjetRefCompte<IRegroupementPersonnalise> {
        int32_t vnGroupe(const CValeurVM& date) override { return date.EnDateHeure()->mois % 2; }
        std::u16string vsLibelle(int32_t group) override { return sFormate(u"%d", group); }
    };
    for (const bool procedure : {true, false}) {
        for (const std::u16string source : {u"sales", u":sales"}) {
            auto pivot = control(source);
            const bool language = source.front() == u':';
            const std::u16string day = language ? u":sales;day:14;;;day" : u"sales.day.";
            pivot.addRow(*pivot.field(language ? u":sales;shop;" : u"sales.shop."));
            const auto columns = pivot.definition().pclListeColonnes();
            columns->AjouteALaPlace(*pivot.field(day, Annee));
            if (procedure) {
                columns->AjouteALaPlace(*pivot.field(day, Mois));
                CAppelProcedure& key = *pivot.field(day, Annee)->pGetProcedureCle();
                key.SetNom(u"Countdown");
                key.piAjouteParametre()->vbSetTexte(language ? u":sales.day" : u"sales.day");
            } else {
                columns->AjouteALaPlace(*pivot.model().pclAjouteChampDate(*pivot.field(day, Mois), Cree<Parity>()));
            }
            pivot.addMeasure(u"amount", EAgregation::Somme);
            pivot.compute();
            run("UPDATE sales SET amount = amount + 1 WHERE day >= '2022-11'");
            ASSERT_TRUE(pivot.model().bActualise(nullptr, error)) << sVersUTF8(error.sGetMessage());
            const Cells refreshed = cellsOf(*pivot.layOut(kTotals));
            EXPECT_EQ(refreshed, computed(pivot)) << procedure << sVersUTF8(source);
            run("UPDATE sales SET amount = amount - 1 WHERE day >= '2022-11'");
        }
    }
}

// A custom date level is made only over a date that begins its hierarchy.
TEST_F(PivotTest, ACustomDateLevelGoesOnlyIntoAHierarchyThatBeginsWithItsDate) {
    struct Halves : CObjetRefCompte<IRegroupementPersonnalise> {
        int32_t vnGroupe(const CValeurVM& date) override { return date.EnDateHeure()->mois > 6; }
        std::u16string vsLibelle(int32_t group) override { return sFormate(u"%d", group); }
    };
    auto pivot = control();
    const auto path = Cree<CListeChampsTCD>();
    ASSERT_TRUE(path->bAjouteChemin(&*database, u"sales.shop.\tsales.day.", error));
    const auto dayAfterShop = path->pclChamp(1);
    ASSERT_TRUE(dayAfterShop->pGetObjet().bEstDate());
    EXPECT_FALSE(pivot.model().pclAjouteChampDate(*dayAfterShop, Cree<Halves>()));
    EXPECT_FALSE(pivot.model().pclAjouteChampDate(*pivot.field(u"sales.shop."), Cree<Halves>()));
    EXPECT_TRUE(pivot.model().pclAjouteChampDate(*pivot.field(u"sales.day.", Mois), Cree<Halves>()));
}

TEST_F(PivotTest, TheControlSeesEachFactsOwnColumnsAndMayCancel) {
    struct Control : IRappelLigneTCD, IRecepteurLigneTCD, IProgressionTCD {
        CHorlogeFixee clock{{.annee = 2024, .mois = 1, .jour = 1}};
        CValeurVM amount;
        std::vector<int32_t> reports;
        size_t patience = 100;

        IRecepteurLigneTCD* vpiGetRecepteur() override { return this; }
        bool vbAffecte(const CValeurVM& value, CXError&) override { return !(amount = value).bEstVide(); }
        bool vbAccepte(uint32_t, CXError&) override {
            clock.Avance(100);
            return amount.dEnReel() > 0;
        }
        bool vbSignale(int32_t percent) override {
            reports.push_back(percent);
            return reports.size() < patience;
        }
    } watcher;
    auto pivot = shopsByYear();
    pivot.model().SetCorrespondances(u"sales.amount\r\n\r\nignored.line");
    pivot.model().SetRappelLigne(&watcher);
    pivot.model().SetProgression(&watcher);
    EXPECT_EQ(computed(pivot), groupBy("shop", kYear, "total(amount)", "sales WHERE amount > 0"));
    EXPECT_THAT(watcher.reports, testing::ElementsAre(29, 76, 76, 76));
    // The fact file is named whatever the case of its name.
    pivot.model().SetCorrespondances(u"SALES.amount");
    EXPECT_EQ(computed(pivot), groupBy("shop", kYear, "total(amount)", "sales WHERE amount > 0"));
    watcher.reports.clear();

    // The first fact is taken whatever the limit.
    for (const int64_t limit : {0, -5, 1}) {
        pivot.model().SetNbLignesMax(limit);
        EXPECT_EQ(computed(pivot, 0), (Cells{{"1|2022", "5"}})) << limit;
    }
    watcher.patience = 0;
    EXPECT_EQ(codeOf([&] { pivot.compute(); }), 700023u);
    pivot.model().SetCorrespondances(u"customers.name");
    EXPECT_EQ(codeOf([&] { pivot.compute(); }), 700036u);

    // A computation that reads in the order of a real key tells how far along the key's range it has come.
    auto byAmount = control();
    byAmount.addRow(*byAmount.field(u"sales.amount."));
    byAmount.addMeasure(u"amount", EAgregation::Compte);
    byAmount.model().SetCorrespondances(u"sales.amount");
    byAmount.model().SetRappelLigne(&watcher);
    byAmount.model().SetProgression(&watcher);
    watcher.reports.clear();
    watcher.patience = 100;
    byAmount.compute();
    EXPECT_THAT(watcher.reports, testing::ElementsAre(64, 78, 99, 99));
}

// A key procedure of the browsed field makes the whole source one batch, read before the first fact reaches the tree:
// the control hears how far along the keys it has come after each of them, and may stop the read there.
TEST_F(PivotTest, AReadInOneBatchTellsHowFarAlongItsKeysItHasCome) {
    struct Watcher : IProgressionTCD {
        CHorlogeFixee clock{{.annee = 2024, .mois = 1, .jour = 1}};
        std::vector<int32_t> reports;
        size_t patience = 100;
        bool vbSignale(int32_t percent) override {
            reports.push_back(percent);
            return reports.size() < patience;
        }
    } watcher;
    size_t keys = 0;
    defineProcedure(u"SlowYear", [&](auto day) {
        ++keys;
        watcher.clock.Avance(100);
        return CValeurVM::TexteA(sVersUTF8(day[0].sEnChaine().Vue().substr(0, 4)));
    });
    auto pivot = shopsByYear();
    CAppelProcedure& key = *pivot.field(u"sales.day.", Annee)->pGetProcedureCle();
    key.SetNom(u"SlowYear");
    key.piAjouteParametre()->vbSetTexte(u"sales.day");
    pivot.model().SetProgression(&watcher);
    EXPECT_EQ(computed(pivot), groupBy("shop", kYear, "total(amount)"));
    EXPECT_THAT(watcher.reports, testing::ElementsAre(29, 76, 99, 99));
    const size_t everyKey = std::exchange(keys, 0);
    watcher.patience = 0;
    EXPECT_EQ(codeOf([&] { pivot.compute(); }), 700023u);
    EXPECT_LT(keys, everyKey);
}

}  // namespace
}  // namespace zo::test
