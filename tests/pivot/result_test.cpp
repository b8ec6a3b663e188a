// tests/pivot/result_test.cpp: axes, member states, added positions and variations.
#include <sqlite3.h>

#include <set>

#include "pivot/result/position.h"
#include "runtime/time/date_time.h"
#include "tests/pivot/pivot_fixture.h"

namespace zo::test {
namespace {

using enum ENiveauDate;

/// Names members by the item and the date level of their field.
struct Members : IRechercheMembre, ILecteurValeurMembre {
    std::map<std::pair<std::u16string_view, ENiveauDate>, CValeurVM> values;

    ElementMembre vpChercheElement(IChampTCD& field) override {
        const auto found = values.find({field.pszGetRubrique(), field.nGetNiveauDate()});
        return found == values.end() ? nullptr : &found->second;
    }
    const CValeurVM* vpGetValeur(ElementMembre element) override { return static_cast<const CValeurVM*>(element); }
};

TEST_F(PivotTest, TwoMeasuresTakeTwoPositionsForEachKey) {
    auto pivot = shopsByYear();
    const auto least = pivot.addMeasure(u"amount", EAgregation::Minimum);
    pivot.compute();
    EXPECT_EQ(headersOf(pivot.layOut(kTotals)->pclAxeColonnes()), "2022 2022 2024 2024 * *");

    least->SetLibelle(u"least");
    least->SetTexte2(u"Lowest");
    const auto result = pivot.layOut(kTotals | IParcoursTCD::kMesuresEnLignes);
    const IAxeTCD& rows = result->pclAxeLignes();
    EXPECT_EQ(headersOf(rows), "1/ 1/least 2/ 2/least */ */least");
    EXPECT_EQ(cellsOf(*result).at("1/least|2022"), "0");
    EXPECT_EQ(rows.nPremierTotal(), 4);
    EXPECT_EQ(rows.TexteEntete(0, 4, nullptr), u"Total");
    EXPECT_EQ(rows.TexteEntete(0, 5, nullptr), u"Lowest");
    EXPECT_EQ(rows.TexteEntete(1, 5, nullptr), u"Lowest") << "a total's text on the measures' level";
    EXPECT_EQ(rows.TexteEntete(1, 3, nullptr), u"least");
    // A total's value is the text "*" of the host's kind; a measure's caption is a string.
    const CValeurVM star = rows.ValeurEntete(0, 4), caption = rows.ValeurEntete(1, 3);
    EXPECT_TRUE(star.Type() == ETypeVM::Texte && star.sEnChaine().Vue() == u"*");
    EXPECT_TRUE(caption.Type() == ETypeVM::Chaine && caption.sEnChaine().Vue() == u"least");
    EXPECT_TRUE(rows.bCommeAvant(0, 1) && !rows.bCommeAvant(0, 2) && !rows.bCommeAvant(1, 1) && rows.bNiveauMesures(1));
    // Total positions merge only where they show the same text.
    EXPECT_FALSE(rows.bCommeAvant(0, 5));
    pivot.definition().pclListeMesures()->pclMesure(0)->SetTexte2(u"Lowest");
    const auto same = pivot.layOut(kTotals | IParcoursTCD::kMesuresEnLignes);
    EXPECT_TRUE(same->pclAxeLignes().bCommeAvant(0, 5));
    EXPECT_FALSE(same->pclAxeLignes().bCommeAvant(0, 4)) << "the first total merges with no position before it";
    EXPECT_FALSE(same->pclAxeLignes().bCommeAvant(1, 5)) << "nothing merges on the measures' level";
    EXPECT_TRUE(cellsOf(*pivot.layOut(kTotals | IParcoursTCD::kEntetesSeuls)).empty());

    for (uint32_t i = 0; i < 2; ++i) pivot.definition().pclListeMesures()->pclMesure(i)->SetOption(0);
    EXPECT_EQ(codeOf([&] { pivot.layOut(0); }), 700108u);
}

// Without a text of its own, a total position names the kind of its measure; it is a total from the second level on.
TEST_F(PivotTest, ATotalPositionNamesTheKindOfItsMeasure) {
    using enum EAgregation;
    const std::pair<EAgregation, std::u16string_view> cases[] = {
        {Somme, u"Total"},     {Moyenne, u"Average"},     {Compte, u"Total"},          {Minimum, u"Minimum"},
        {Maximum, u"Maximum"}, {CompteNonNuls, u"Total"}, {MoyenneNonNuls, u"Average"}};
    for (const auto& [kind, text] : cases) {
        auto pivot = control();
        pivot.addRow(*pivot.field(u"sales.shop."));
        pivot.addRow(*pivot.field(u"sales.billed."));
        pivot.addMeasure(u"amount", kind);
        pivot.compute();
        const auto result = pivot.layOut(IParcoursTCD::kLigneTotal);
        const IAxeTCD& rows = result->pclAxeLignes();
        const auto total = static_cast<uint32_t>(rows.nPremierTotal());
        ASSERT_TRUE(rows.bPositionTotal(total)) << static_cast<int>(kind);
        EXPECT_EQ(rows.TexteEntete(0, total, nullptr), text) << static_cast<int>(kind);
        EXPECT_TRUE(!rows.bTotal(0, total) && rows.bTotal(1, total)) << static_cast<int>(kind);
    }
}

TEST_F(PivotTest, ALimitTruncatesTheResultWhichOutlivesItsModel) {
    Ref<IParcoursTCD> result;
    {
        auto pivot = control();
        pivot.addRow(*pivot.field(u"sales.client."));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.compute();
        result = pivot.model().pclCreeParcours(pivot.definition(), nullptr, {.lignes = 2}, kTotals, error);
    }
    EXPECT_EQ(error.eGetCode(), EErreur::TropDeLignes);
    EXPECT_EQ(cellsOf(*result), (Cells{{"|", "2.5"}, {"O'Brien|", "5"}, {"*|", "20.5"}}));
}

TEST_F(PivotTest, MembersAreCollapsedHiddenExcludedAndFiltered) {
    auto pivot = control();
    const auto shop = pivot.field(u"sales.shop."), billed = pivot.field(u"sales.billed."),
               year = pivot.field(u"sales.day.", Annee);
    pivot.addRow(*shop);
    pivot.addRow(*billed);
    pivot.addFilter(*year);
    pivot.addMeasure(u"amount", EAgregation::Somme);
    const Cells all = computed(pivot, IParcoursTCD::kLigneTotal);
    const auto shown = [&] { return cellsOf(*pivot.layOut(IParcoursTCD::kLigneTotal)); };

    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 1);
    const auto folded = pivot.layOut(0);
    IAxeTCD& rows = folded->pclAxeLignes();
    EXPECT_EQ(cellsOf(*folded), (Cells{{"1/*|", "22"}, {"2/2|", "-4"}, {"2/3|", "2.5"}}));
    EXPECT_TRUE(rows.nEtatRepli(0, 0) == EEtatRepli::Replie && rows.nEtatRepli(0, 1) == EEtatRepli::Deplie &&
                rows.bTotal(1, 0));
    EXPECT_EQ(rows.nEtatRepli(1, 1), EEtatRepli::Aucun) << "the last level has nothing to fold";
    rows.DeploiePosition(0, 0);
    EXPECT_EQ(shown(), all);
    EXPECT_TRUE(billed->pGetObjet().etat->bEstVide());

    // A path marked twice is held once.
    for (int twice = 0; twice < 2; ++twice) {
        rows.MarqueChemin(1, 2);
        rows.MarqueChampChemin(0, 0);
    }
    EXPECT_EQ(billed->pGetObjet().etat->masques.size(), 1u);
    EXPECT_EQ(shop->pGetObjet().exclus.size(), 1u);
    EXPECT_EQ(shown(), (Cells{{"1/1|", "15"}, {"1/2|", "7"}, {"2/2|", "-4"}, {"*/*|", "20.5"}}));
    EXPECT_EQ(computed(pivot, IParcoursTCD::kLigneTotal), (Cells{{"2/2|", "-4"}, {"*/*|", "-1.5"}}));

    shop->VideFiltreMembres();
    billed->VideEtatsAutres();
    pivot.definition().bFixeValeurChamp(*year, CValeurVM::TexteA("2024"));
    EXPECT_EQ(computed(pivot, IParcoursTCD::kLigneTotal), (Cells{{"1/1|", "10"}, {"2/2|", "-4"}, {"*/*|", "6"}}));
}

// The two positions that two measures give a collapsed key show the same member above the fold, but the total below
// it is no member, and so never the same as the one before it.
TEST_F(PivotTest, AnEmptyMemberIsNeverTheSameAsTheOneBeforeIt) {
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addRow(*pivot.field(u"sales.billed."));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.addMeasure(u"amount", EAgregation::Minimum)->SetLibelle(u"least");
    pivot.compute();
    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    const auto result = pivot.layOut(IParcoursTCD::kMesuresEnLignes);
    const IAxeTCD& rows = result->pclAxeLignes();
    ASSERT_EQ(headersOf(rows), "1/*/ 1/*/least 2/2/ 2/2/least 2/3/ 2/3/least");
    EXPECT_TRUE(rows.bCommeAvant(0, 1));
    EXPECT_FALSE(rows.bCommeAvant(1, 1));
    EXPECT_TRUE(rows.bTotal(1, 1));
}

// A hidden member is left out of the detail, but the total that a collapse puts in its parent's place still shows, and
// still counts it.
TEST_F(PivotTest, AHiddenMemberLeavesTheTotalOfItsCollapsedParent) {
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addRow(*pivot.field(u"sales.billed."));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    EXPECT_EQ(computed(pivot, 0), (Cells{{"1/1|", "15"}, {"1/2|", "7"}, {"2/2|", "-4"}, {"2/3|", "2.5"}}));
    pivot.layOut(0)->pclAxeLignes().MarqueChemin(1, 1);
    EXPECT_EQ(cellsOf(*pivot.layOut(0)), (Cells{{"1/1|", "15"}, {"2/2|", "-4"}, {"2/3|", "2.5"}}));
    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    EXPECT_EQ(cellsOf(*pivot.layOut(0)), (Cells{{"1/*|", "22"}, {"2/2|", "-4"}, {"2/3|", "2.5"}}));
}

// A field restricted to one member keeps showing it under a collapsed member: it is neither collapsed itself nor
// folded into the total of a field before it.
TEST_F(PivotTest, AFieldRestrictedToOneMemberKeepsItUnderACollapsedMember) {
    const auto restricted = [&](const std::vector<std::u16string>& paths, const CValeurVM& member) {
        auto pivot = control();
        for (const auto& path : paths) pivot.addRow(*pivot.field(path));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.definition().bFixeValeurChamp(*pivot.definition().pclListeLignes()->pclChamp(paths.size() - 1), member);
        return pivot;
    };
    auto billed = restricted({u"sales.shop.", u"sales.billed."}, CValeurVM::Entier(2));
    EXPECT_EQ(computed(billed, 0), (Cells{{"1/2|", "7"}, {"2/2|", "-4"}}));
    billed.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    EXPECT_EQ(cellsOf(*billed.layOut(0)), (Cells{{"1/2|", "7"}, {"2/2|", "-4"}}));

    auto client = restricted({u"sales.shop.", u"sales.billed.", u"sales.client."}, CValeurVM::TexteA("O'Brien"));
    EXPECT_EQ(computed(client, 0), (Cells{{"1/1/O'Brien|", "5"}}));
    client.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    EXPECT_EQ(cellsOf(*client.layOut(0)), (Cells{{"1/*/O'Brien|", "5"}}));
}

// The members that a field hides on an axis stay in its state when it moves to the filters, where it shows only its
// single member and hides nothing.
TEST_F(PivotTest, AFieldMovedToTheFiltersHidesNoneOfItsHiddenMembers) {
    auto pivot = control();
    const auto shop = pivot.field(u"sales.shop."), billed = pivot.field(u"sales.billed.");
    pivot.addRow(*shop);
    pivot.addRow(*billed);
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.definition().bFixeValeurChamp(*billed, CValeurVM::Entier(2));
    EXPECT_EQ(computed(pivot, 0), (Cells{{"1/2|", "7"}, {"2/2|", "-4"}}));
    pivot.layOut(0)->pclAxeLignes().MarqueChemin(1, 1);
    EXPECT_EQ(cellsOf(*pivot.layOut(0)), (Cells{{"1/2|", "7"}}));

    pivot.definition().pclListeLignes()->Supprime(1);
    pivot.addFilter(*billed);
    EXPECT_FALSE(billed->pGetObjet().etat->masques.empty());
    EXPECT_EQ(computed(pivot, IParcoursTCD::kLigneTotal), (Cells{{"1|", "7"}, {"2|", "-4"}, {"*|", "3"}}));
}

// A field that the lists hold twice, or two equal ones, make a level each time, with the totals and the folds of
// that level: each level reads its own dimension of the tree, not the first that is equal to it.
TEST_F(PivotTest, AFieldHeldTwiceIsALevelEachTime) {
    auto both = control();
    const auto shop = both.field(u"sales.shop.");
    both.addRow(*shop);
    both.addColumn(*shop);
    both.addMeasure(u"amount", EAgregation::Somme);
    EXPECT_EQ(computed(both), groupBy("shop", "shop", "total(amount)"));

    auto twice = control();
    twice.addRow(*twice.field(u"sales.shop."));
    twice.addRow(*twice.field(u"sales.shop."));
    twice.addMeasure(u"amount", EAgregation::Somme);
    twice.compute();
    twice.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    const auto folded = twice.layOut(0);
    EXPECT_EQ(folded->pclAxeLignes().nEtatRepli(0, 0), EEtatRepli::Replie);
    EXPECT_EQ(cellsOf(*folded), (Cells{{"1/*|", "22"}, {"2/2|", "-1.5"}}));
}

// A filter over an axis field's member takes part in that axis's totals, which still come on the total position.
TEST_F(PivotTest, AFilterOverAnAxisFieldLeavesItsTotalsOnTheTotalPosition) {
    for (const bool inRows : {true, false}) {
        auto pivot = control();
        const auto shop = pivot.field(u"sales.shop.");
        inRows ? pivot.addRow(*shop) : pivot.addColumn(*shop);
        pivot.addFilter(*shop);
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.definition().bFixeValeurChamp(*shop, CValeurVM::Entier(1));
        EXPECT_EQ(computed(pivot, inRows ? IParcoursTCD::kLigneTotal : IParcoursTCD::kColonneTotal),
                  inRows ? (Cells{{"1|", "22"}, {"*|", "22"}}) : (Cells{{"|1", "22"}, {"|*", "22"}}))
            << inRows;
    }
}

TEST_F(PivotTest, CollapsedMembersFollowTheFieldsIntoAnotherModel) {
    auto pivot = control();
    for (const auto* text : {u"sales.shop.", u"sales.shipped."}) pivot.addRow(*pivot.field(text));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.compute();
    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 0);

    pivot.addFilter(*pivot.field(u"sales.day."));
    pivot.model().ReporteEtats(pivot.definition());
    const auto model = pivot.definition().pclCreeModele({.acces = &*database}, error);
    ASSERT_TRUE(model->bCalcule(error));
    EXPECT_EQ(headersOf(model->pclCreeParcours(pivot.definition(), nullptr, {}, 0, error)->pclAxeLignes()),
              "1/* 2/0 2/1 2/3");
}

// The new order is the one that the model's own source gives, whatever source the definition names: over another, the
// day that the facts are browsed by would not be among the fields, and the keys would lose their places.
TEST_F(PivotTest, CollapsedMembersFollowTheFieldsInTheOrderOfTheModelsSource) {
    auto pivot = shopsByYear();
    pivot.addRow(*pivot.field(u"sales.billed."));
    pivot.compute();
    const std::string before = headersOf(pivot.layOut(0)->pclAxeLignes());
    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    const std::string folded = headersOf(pivot.layOut(0)->pclAxeLignes());
    ASSERT_NE(folded, before);

    const auto elsewhere = pivot.definition().pclClone(0);
    elsewhere->SetSource(u":elsewhere");
    pivot.model().ReporteEtats(*elsewhere);
    const auto model = pivot.definition().pclCreeModele({.acces = &*database}, error);
    ASSERT_TRUE(model->bCalcule(error));
    EXPECT_EQ(headersOf(model->pclCreeParcours(pivot.definition(), nullptr, {}, 0, error)->pclAxeLignes()), folded);
}

// A key keeps the member of each of two equal fields where it goes.
TEST_F(PivotTest, CollapsedMembersFollowEachOfTwoEqualFields) {
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addColumn(*pivot.field(u"sales.shop."));
    pivot.addColumn(*pivot.field(u"sales.billed."));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.compute();
    pivot.layOut(0)->pclAxeColonnes().RepliePosition(0, 0);
    const std::string folded = headersOf(pivot.layOut(0)->pclAxeColonnes());
    ASSERT_EQ(folded, "1/* 2/2 2/3");

    pivot.model().ReporteEtats(pivot.definition());
    const auto model = pivot.definition().pclCreeModele({.acces = &*database}, error);
    ASSERT_TRUE(model->bCalcule(error));
    EXPECT_EQ(headersOf(model->pclCreeParcours(pivot.definition(), nullptr, {}, 0, error)->pclAxeColonnes()), folded);
}

// Keys that differed only by a field left out of the new order are kept once, so that one expansion is enough to undo
// them.
TEST_F(PivotTest, CollapsedMembersMadeAlikeByAnotherModelAreExpandedAtOnce) {
    auto pivot = control();
    for (const auto* text : {u"sales.shop.", u"sales.billed.", u"sales.shipped."}) pivot.addRow(*pivot.field(text));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.compute();
    ASSERT_EQ(headersOf(pivot.layOut(0)->pclAxeLignes()), "1/1/1 1/1/2 1/1/9 1/2/2 2/2/1 2/2/3 2/3/0");
    // Shop 1 with billed 1, then shop 1 with billed 2: positions 0 and 3 at the billed level.
    pivot.layOut(0)->pclAxeLignes().RepliePosition(1, 3);
    pivot.layOut(0)->pclAxeLignes().RepliePosition(1, 0);
    ASSERT_EQ(headersOf(pivot.layOut(0)->pclAxeLignes()), "1/1/* 1/2/* 2/2/1 2/2/3 2/3/0");

    const auto other = pivot.definition().pclClone(0);
    other->pclListeLignes()->Supprime(1);
    pivot.model().ReporteEtats(*other);
    const auto model = other->pclCreeModele({.acces = &*database}, error);
    ASSERT_TRUE(model->bCalcule(error));
    const auto rows = [&] { return headersOf(model->pclCreeParcours(*other, nullptr, {}, 0, error)->pclAxeLignes()); };
    ASSERT_EQ(rows(), "1/* 2/0 2/1 2/3");
    model->pclCreeParcours(*other, nullptr, {}, 0, error)->pclAxeLignes().DeploiePosition(0, 0);
    EXPECT_EQ(rows(), "1/1 1/2 1/9 2/0 2/1 2/3");
}

// Hidden and excluded members follow their fields into another model too, where the day that a filter brings is read
// first.
TEST_F(PivotTest, HiddenAndExcludedMembersFollowTheFieldsIntoAnotherModel) {
    auto pivot = shopsAndBilled();
    pivot.compute();
    const auto result = pivot.layOut(0);
    ASSERT_EQ(headersOf(result->pclAxeLignes()), "1/1 1/2 2/2 2/3");
    result->pclAxeLignes().MarqueChemin(1, 1);
    result->pclAxeLignes().MarqueChampChemin(0, 2);

    pivot.addFilter(*pivot.field(u"sales.day."));
    pivot.model().ReporteEtats(pivot.definition());
    const auto model = pivot.definition().pclCreeModele({.acces = &*database}, error);
    ASSERT_TRUE(model->bCalcule(error));
    EXPECT_EQ(cellsOf(*model->pclCreeParcours(pivot.definition(), nullptr, {}, 0, error)), (Cells{{"1/1|", "15"}}));
}

// A key of the fields that a model leaves out altogether is dropped, rather than kept with no member, which would
// collapse every member.
TEST_F(PivotTest, ACollapseOverFieldsThatAllGoIsDropped) {
    auto pivot = shopsAndBilled();
    pivot.compute();
    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 0);

    const auto other = pivot.definition().pclClone(0);
    other->pclListeLignes()->Supprime(0);
    pivot.model().ReporteEtats(*other);
    const auto model = other->pclCreeModele({.acces = &*database}, error);
    ASSERT_TRUE(model->bCalcule(error));
    EXPECT_EQ(headersOf(model->pclCreeParcours(*other, nullptr, {}, 0, error)->pclAxeLignes()), "1 2 3");
}

// Restricting a field to one member lifts all that was done to its members before: collapsed and hidden ones show
// again. Clearing its state lifts the restriction too.
TEST_F(PivotTest, AFieldGivenOneMemberForgetsItsOtherStates) {
    auto pivot = shopsAndBilled();
    const auto billed = pivot.definition().pclListeLignes()->pclChamp(1);
    const Cells all = computed(pivot, 0);
    const auto result = pivot.layOut(0);
    IAxeTCD& rows = result->pclAxeLignes();
    rows.RepliePosition(0, 0);
    rows.MarqueChemin(1, 2);
    ASSERT_EQ(cellsOf(*pivot.layOut(0)), (Cells{{"1/*|", "22"}, {"2/3|", "2.5"}}));

    pivot.definition().bFixeValeurChamp(*billed, CValeurVM::Entier(2));
    EXPECT_EQ(cellsOf(*pivot.layOut(0)), (Cells{{"1/2|", "7"}, {"2/2|", "-4"}}));
    pivot.definition().bEffaceEtatChamp(*billed);
    EXPECT_EQ(cellsOf(*pivot.layOut(0)), all);
}

// An axis finds the field of its own that equals one given, and hands out its own; a field that it lacks is not found.
TEST_F(PivotTest, AnAxisFindsItsOwnFieldEqualToOneGiven) {
    auto pivot = shopsByYear();
    pivot.compute();
    const auto result = pivot.layOut(kTotals);
    const auto shop = pivot.field(u"sales.shop.");
    Ref<IChampTCD> found = shop;
    ASSERT_TRUE(result->pclAxeLignes().bChercheChamp(*shop, found));
    EXPECT_EQ(&found->pGetObjet(), &result->pclAxeLignes().pclChamp(0)->pGetObjet());
    EXPECT_NE(&found->pGetObjet(), &shop->pGetObjet());
    EXPECT_FALSE(result->pclAxeColonnes().bChercheChamp(*shop, found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(result->pclAxeColonnes().bChercheChamp(*pivot.field(u"sales.day.", Annee), found));

    // The field of the level before a level's own, only when the model holds it: the day that the facts are read by
    // comes before the week, but not the half-year before the year.
    EXPECT_FALSE(result->pclAxeColonnes().pclChampParent(0));
    EXPECT_FALSE(result->pclAxeLignes().pclChampParent(0));
    auto weeks = control();
    weeks.addColumn(*weeks.field(u"sales.day.", Semaine));
    weeks.addMeasure(u"amount", EAgregation::Somme);
    weeks.compute();
    const auto parent = weeks.layOut(0)->pclAxeColonnes().pclChampParent(0);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->nGetNiveauDate(), Jour);
}

TEST_F(PivotTest, CellsAndPositionsAreFoundByTheirMembers) {
    auto pivot = shopsByYear();
    pivot.addColumn(*pivot.field(u"sales.day.", Mois));
    pivot.compute();
    Members members;
    members.values[{u"day", Mois}] = CValeurVM::TexteA("202408");
    EXPECT_EQ(pivot.layOut(0)->pclAxeColonnes().nChercheChemin(members, members), 3) << "a month names its year";
    EXPECT_EQ(pivot.layOut(kTotals)->pclAxeLignes().nChercheChemin(members, members), 2);
    EXPECT_EQ(pivot.model().pclValeurCellule(members, members, 0)->dEnReel(), 6);
    members.values[{u"shop", Aucun}] = CValeurVM::Entier(9);
    EXPECT_FALSE(pivot.model().pclValeurCellule(members, members, 0));
    EXPECT_EQ(pivot.layOut(0)->pclAxeLignes().nChercheChemin(members, members), IAxeTCD::kAucun);

    struct Names : CObjetRefCompte<INommeurChamps>, IRecepteurPositions {
        std::string seen;
        ElementMembre vpChercheNom(std::u16string_view) override { return this; }
        std::u16string vsGetNom(IChampTCD& field) override { return std::u16string(field.pszGetRubrique()); }
        void vRecoit(IPositionTCD& position, uint32_t second, uint32_t extra) override {
            seen += sFormate("%d %u %u;", position.pclValeur(u"SHOP")->nEnEntier(), second, extra);
        }
    } names;
    pivot.definition().AjouteEntreeMembre(pivot.model(), members, members, 4, 5);
    // An entry whose extra value says that it has none is not handed out.
    pivot.definition().AjouteEntreeMembre(pivot.model(), members, members, 6, 0xFFFFFFFF);
    pivot.definition().AjouteEntreeMembre(pivot.model(), members, members, 7, 0xFFFFFFFE);
    pivot.layOut(0)->pclAxeLignes().FixeEtatMembre(0, 80);
    pivot.definition().EnumereEntreesMembres(pivot.model(), names, names);
    EXPECT_EQ(names.seen, "9 4 5;9 7 4294967294;");
    // Those of cells are kept apart from the axes' own, as the stored table tells them.
    std::vector<std::pair<EGenreAxe, uint32_t>> kinds;
    for (const auto& [key, entry] : pivot.definition().pGetObjet().membres) kinds.emplace_back(key.axe, key.secondeCle);
    EXPECT_EQ(kinds,
              (std::vector<std::pair<EGenreAxe, uint32_t>>{
                  {EGenreAxe::Cellule, 4}, {EGenreAxe::Cellule, 6}, {EGenreAxe::Cellule, 7}, {EGenreAxe::Lignes, 0}}));
}

// A position of a control takes only the names that the control knows, by a copy too: a copy that brings another
// fails with that name, and the position keeps what it had.
TEST(PivotPositions, ACopyIntoAControlsPositionTakesOnlyTheNamesThatTheControlKnows) {
    struct Names : CObjetRefCompte<IValidateurNoms> {
        ElementMembre vpChercheNom(std::u16string_view name) override { return name == u"shop" ? this : nullptr; }
    };
    const auto shown = [](const CPositionTCD& position) {
        std::string seen = std::to_string(position.drapeau);
        for (const char16_t* name : {u"shop", u"month"}) {
            const CValeurVM* value = position.pclValeur(name);
            seen += "|" + (value ? sVersUTF8(value->sEnChaine().Vue()) : "-");
        }
        return seen;
    };
    const auto known = Cree<CPositionTCD>(), unknown = Cree<CPositionTCD>();
    const CValeurVM one = CValeurVM::Entier(1), two = CValeurVM::Entier(2), nine = CValeurVM::Entier(9);
    // A header that stands for all members has no member to give, whatever it holds.
    known->pclFixe(u"shop", &two, true);
    EXPECT_EQ(shown(*known), "0|-|-");
    known->pclFixe(u"shop", &one, false);
    unknown->pclFixe(u"shop", &two, false);
    unknown->pclFixe(u"month", &two, false);
    known->drapeau = unknown->drapeau = true;

    const auto names = Cree<Names>();
    const auto target = Cree<CPositionTCD>(names.get());
    target->pclFixe(u"shop", &nine, false);
    CXError copying;
    target->vCopieDepuis(*unknown, {nullptr, copying});
    EXPECT_EQ(copying.eGetCode(), EErreur::EnteteInconnu);
    EXPECT_EQ(shown(*target), "0|9|-");

    CXError clean;
    target->vCopieDepuis(*known, {nullptr, clean});
    EXPECT_FALSE(clean.bEnErreur());
    EXPECT_EQ(shown(*target), "1|1|-");
}

// A source of the language may give a member no type at all: it is a member like any other, which the axes and the
// cells find by its value, apart from the total that no value names.
TEST(PivotMembers, AnUntypedMemberIsFoundLikeAnyOther) {
    struct Source final : CObjetRefCompte<ISourceLangage, IIterateurSource, ISourcesLangage> {
        int row = 0;
        struct Column final : CObjetRefCompte<IColonneSource> {
            Column(const int& at, bool key) : row(at), key(key) {}
            bool vbLit(IObjetRefCompte&, CValeurVM& value, CXError&) override {
                value = !key ? CValeurVM::Entier(10 + row) : row == 1 ? CValeurVM() : CValeurVM::Entier(row);
                return true;
            }
            const int& row;
            const bool key;
        };
        Ref<IColonneSource> vpiLieColonne(std::u16string_view name, CXError&) override {
            return Cree<Column>(row, name == u"k");
        }
        Ref<IIterateurSource> vpiGetIterateur() override { return Ref<IIterateurSource>(this); }
        EIterationSource vePremier(Ref<IObjetRefCompte>& at) override { return arrive(0, at); }
        EIterationSource veSuivant(Ref<IObjetRefCompte>& at) override { return arrive(row + 1, at); }
        EIterationSource arrive(int next, Ref<IObjetRefCompte>& at) {
            row = next;
            at = Ref<ISourceLangage>(this);
            return row < 3 ? EIterationSource::Ligne : EIterationSource::Fin;
        }
        Ref<ISourceLangage> vpiChercheSource(std::u16string_view) override { return Ref<ISourceLangage>(this); }
    };
    struct Member : IRechercheMembre, ILecteurValeurMembre {
        std::optional<CValeurVM> value;
        ElementMembre vpChercheElement(IChampTCD&) override { return value ? &*value : nullptr; }
        const CValeurVM* vpGetValeur(ElementMembre element) override { return static_cast<const CValeurVM*>(element); }
    };
    const auto source = Cree<Source>();
    host::PivotControl pivot(*Cree<CFabriqueElementsTCD>(), {.langage = source.get()}, u":t");
    pivot.addRow(*pivot.field(u":t;k;"));
    pivot.addMeasure(u"v", EAgregation::Somme);
    pivot.compute();
    // Computed, but from a source of the language, which a computed state cannot stand for.
    CXError asked;
    EXPECT_FALSE(pivot.model().bEstCalcule(asked));
    EXPECT_FALSE(asked.bEnErreur());
    const auto result = pivot.layOut(kTotals);
    IAxeTCD& rows = result->pclAxeLignes();
    ASSERT_TRUE(rows.ValeurEntete(0, 0).bEstVide());

    const struct {
        std::optional<CValeurVM> member;
        int32_t position;
        double cell;
    } cases[] = {{CValeurVM(), 0, 11}, {CValeurVM::Entier(2), 2, 12}, {std::nullopt, 3, 33}};
    for (const auto& c : cases) {
        Member member;
        member.value = c.member;
        EXPECT_EQ(rows.nChercheChemin(member, member), c.position) << c.cell;
        const CValeurVM* cell = pivot.model().pclValeurCellule(member, member, 0);
        ASSERT_TRUE(cell) << c.cell;
        EXPECT_EQ(cell->dEnReel(), c.cell);
    }
}

TEST_F(PivotTest, AllMembersOfALevelMayShow) {
    auto pivot = shopsByYear();
    const auto semester = pivot.field(u"sales.day.", Semestre), billed = pivot.field(u"sales.billed.");
    pivot.addColumn(*semester);
    pivot.addRow(*billed);
    run("DELETE FROM sales WHERE day = '2022-03-05'");
    pivot.compute();
    for (const auto& field : {semester, billed, pivot.field(u"sales.day.", Annee)}) field->SetOptionNiveau(1);
    const auto result = pivot.layOut(0);
    EXPECT_EQ(headersOf(result->pclAxeColonnes()), "2022/2022S1 2022/2022S2 2023/* 2024/2024S1 2024/2024S2");
    EXPECT_EQ(headersOf(result->pclAxeLignes()), "1/1 1/2 1/3 2/1 2/2 2/3");
    EXPECT_EQ(cellsOf(*result).at("1/1|2023/*"), "0");
    EXPECT_FALSE(pivot.model().pclCreeParcours(pivot.definition(), nullptr, {.colonnes = 5}, 0, error));
    EXPECT_EQ(error.eGetCode(), EErreur::TropDeColonnes);
}

// The years that come between the others are whole numbers, whatever the members are made of: the key that a
// procedure gives, or the year's own key.
TEST_F(PivotTest, AllYearsAreTheNumbersBetweenTheFirstAndTheLast) {
    defineProcedure(u"Countdown", [](auto day) {
        return CValeurVM::TexteA(std::to_string(3000 - std::stoi(sVersUTF8(day[0].sEnChaine().Vue().substr(0, 4)))));
    });
    for (const bool procedure : {true, false}) {
        auto pivot = shopsByYear();
        const auto year = pivot.field(u"sales.day.", Annee);
        if (procedure) {
            CAppelProcedure& key = *year->pGetProcedureCle();
            key.SetNom(u"Countdown");
            key.piAjouteParametre()->vbSetTexte(u"sales.day");
        }
        pivot.compute();
        year->SetOptionNiveau(1);
        const auto result = pivot.layOut(0);
        const IAxeTCD& columns = result->pclAxeColonnes();
        EXPECT_EQ(headersOf(columns), procedure ? "976 977 978" : "2022 2023 2024") << procedure;
        ASSERT_EQ(columns.nNbPositions(), 3u);
        EXPECT_EQ(columns.ValeurEntete(0, 1).Type(), ETypeVM::Entier32) << procedure;
    }
    // A whole number past 32 bits is no year, and sets no end of the run: cut to its last 32 bits, 2^32 + 2024 would
    // read as 2024.
    defineProcedure(u"Wide", [](auto day) {
        const int64_t year = std::stoi(sVersUTF8(day[0].sEnChaine().Vue().substr(0, 4)));
        return CValeurVM::Entier64(year == 2024 ? (int64_t{1} << 32) + year : year);
    });
    auto pivot = shopsByYear();
    const auto year = pivot.field(u"sales.day.", Annee);
    year->pGetProcedureCle()->SetNom(u"Wide");
    year->pGetProcedureCle()->piAjouteParametre()->vbSetTexte(u"sales.day");
    pivot.compute();
    year->SetOptionNiveau(1);
    EXPECT_EQ(headersOf(pivot.layOut(0)->pclAxeColonnes()), "2022 4294969320");
}

/// The periods of the last year, quarter or month that a date can have run to its last day, which has no next one.
TEST_F(PivotTest, AllMembersOfTheLastPeriodRunToItsEnd) {
    run("CREATE TABLE t (j DATE, v INTEGER); INSERT INTO t VALUES ('9999-01-05', 1), ('9999-12-30', 2)");
    const struct {
        ENiveauDate parent, child;
        const char* headers;
    } cases[] = {
        {ENiveauDate::Annee, ENiveauDate::Trimestre, "9999/9999T1 9999/9999T2 9999/9999T3 9999/9999T4"},
        {ENiveauDate::Trimestre, ENiveauDate::Mois,
         "9999T1/999901 9999T1/999902 9999T1/999903 9999T4/999910 9999T4/999911 9999T4/999912"},
    };
    for (const auto& c : cases) {
        auto pivot = control(u"t");
        const auto parent = pivot.field(u"t.j.", c.parent), child = pivot.field(u"t.j.", c.child);
        pivot.addColumn(*parent);
        pivot.addColumn(*child);
        pivot.addMeasure(u"v", EAgregation::Somme);
        pivot.compute();
        child->SetOptionNiveau(1);
        EXPECT_EQ(headersOf(pivot.layOut(0)->pclAxeColonnes()), c.headers) << c.headers;
    }
}

TEST_F(PivotTest, ADateFilterRestrictsTheFactsAndShowsItsPeriods) {
    struct : IFiltreDatesTCD {
        STDateHeure vGetDebut() const override { return STDateHeure::De(2022, 11, 20); }
        STDateHeure vGetFin() const override { return STDateHeure::De(2025, 1, 1); }
        bool vbAccepte(const STDateHeure& date) const override { return date.mois != 8; }
        ENiveauDate veGetNiveau() const override { return Annee; }
        bool vbGetDate(uint32_t rank, STDateHeure& date) const override {
            return (date = STDateHeure::De(2022 + rank, 1, 1)).annee <= 2025;
        }
        CXBuffer vEnregistre() const override { return std::vector<uint8_t>{1, 2, 3}; }
    } filter;
    auto pivot = shopsByYear();
    pivot.model().SetFiltreDates(&filter);
    EXPECT_EQ(computed(pivot, 0),
              (Cells{{"1|2022", "7"}, {"2|2022", "2.5"}, {"2|2024", "0"}, {"1|2023", "0"}, {"1|2025", "0"}}));

    CXBuffer state, block;
    pivot.model().bEnregistre(state, 0, pivot.definition(), error);
    EXPECT_TRUE(pivot.model().bExtraitBlocSource(state, block, error));
    EXPECT_EQ(block, filter.vEnregistre());
    const auto filtered = [&] {
        return std::ranges::count_if(pivot.model().pGetObjet().Champs(), &CChampTCD::bAFiltreMembres);
    };
    EXPECT_EQ(filtered(), 1);
    // No field keeps a filter that the control may free.
    pivot.model().SetFiltreDates(nullptr);
    EXPECT_EQ(filtered(), 0);
    EXPECT_EQ(computed(pivot).at("*|*"), "20.5");
}

// A date filter sets the periods that show, so the levels of its date are not folded while it is there, unless it
// groups the dates in a way of its own.
TEST_F(PivotTest, ADateFilterKeepsTheLevelsOfItsDateUnfolded) {
    struct Filter : IFiltreDatesTCD {
        ENiveauDate level = Annee;
        STDateHeure vGetDebut() const override { return STDateHeure::De(2022, 1, 1); }
        STDateHeure vGetFin() const override { return STDateHeure::De(2025, 1, 1); }
        bool vbAccepte(const STDateHeure&) const override { return true; }
        ENiveauDate veGetNiveau() const override { return level; }
        bool vbGetDate(uint32_t, STDateHeure&) const override { return false; }
        CXBuffer vEnregistre() const override { return {}; }
    } filter;
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.day.", Annee));
    pivot.addRow(*pivot.field(u"sales.day.", Mois));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    const Cells detail = computed(pivot, 0);
    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    const Cells folded = cellsOf(*pivot.layOut(0));
    EXPECT_EQ(folded.at("2022/*|"), "14.5");
    for (const auto level : {Annee, Personnalise}) {
        filter.level = level;
        pivot.model().SetFiltreDates(&filter);
        EXPECT_EQ(computed(pivot, 0), level == Personnalise ? folded : detail) << static_cast<int>(level);
    }
    pivot.model().SetFiltreDates(nullptr);
    EXPECT_EQ(computed(pivot, 0), folded);
}

// The periods of a date filter come without members below them, and so begin the run of their year: a run that begins
// without a member at a level is not completed there, even when others of that year have one; the others are.
TEST_F(PivotTest, ARunThatBeginsWithoutAMemberGetsNoOthers) {
    struct : IFiltreDatesTCD {
        STDateHeure vGetDebut() const override { return STDateHeure::De(2022, 1, 1); }
        STDateHeure vGetFin() const override { return STDateHeure::De(2025, 1, 1); }
        bool vbAccepte(const STDateHeure&) const override { return true; }
        ENiveauDate veGetNiveau() const override { return Annee; }
        bool vbGetDate(uint32_t rank, STDateHeure& date) const override {
            return (date = STDateHeure::De(2022 + rank, 1, 1)).annee <= 2023;
        }
        CXBuffer vEnregistre() const override { return {}; }
    } filter;
    run("DELETE FROM sales WHERE (day = '2022-11-20' AND shop = 2) OR (day = '2024-08-17' AND shop = 1)");
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.client."));
    pivot.addColumn(*pivot.field(u"sales.day.", Annee));
    const auto shop = pivot.field(u"sales.shop.");
    pivot.addColumn(*shop);
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.model().SetFiltreDates(&filter);
    pivot.compute();
    EXPECT_EQ(headersOf(pivot.layOut(0)->pclAxeColonnes()), "2022/* 2022/1 2023/* 2024/2");
    shop->SetOptionNiveau(1);
    EXPECT_EQ(headersOf(pivot.layOut(0)->pclAxeColonnes()), "2022/* 2022/1 2023/* 2024/1 2024/2");
}

TEST_F(PivotTest, EachDerivedMeasureFollowsItsOwnBase) {
    auto pivot = shopsByYear();
    const auto sum = pivot.definition().pclListeMesures()->pclMesure(0);
    const auto count = pivot.addMeasure({}, EAgregation::Compte);
    count->SetLibelle(u"n");
    sum->SetOption(0);
    pivot.definition().pclAjouteMesureDerivee(*sum, EDerivation::Ecart)->SetLibelle(u"change");
    const auto growth = pivot.definition().pclAjouteMesureDerivee(*count, EDerivation::Pourcentage);
    EXPECT_TRUE(growth->pszGetLibelle().ends_with(u"n %"));
    growth->SetLibelle(u"growth");

    const Cells ascending = computed(pivot, IParcoursTCD::kVariations | IParcoursTCD::kColonneTotal);
    EXPECT_EQ(ascending, (Cells{{"1|2022/n", "3"},
                                {"1|2024/n", "1"},
                                {"1|*/n", "4"},
                                {"1|2024/change", "-2"},
                                {"1|2024/growth", "-0.6666666666666666"},
                                {"2|2022/n", "1"},
                                {"2|2024/n", "2"},
                                {"2|*/n", "3"},
                                {"2|2024/change", "-6.5"},
                                {"2|2024/growth", "1"}}));
    pivot.field(u"sales.day.", Annee)->SetOrdre(false);
    const auto descending = pivot.layOut(IParcoursTCD::kVariations | IParcoursTCD::kColonneTotal);
    EXPECT_EQ(descending->pclAxeColonnes().ValeurEntete(0, 0).sEnChaine(), u"2024");
    EXPECT_EQ(cellsOf(*descending), ascending);
}

// The periods lie on the rows when any row field is a date, the first or not.
TEST_F(PivotTest, TheVariationsRunAlongTheRowsThatHoldADateBelowAnotherField) {
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addRow(*pivot.field(u"sales.day.", Annee));
    pivot.addMeasure(u"amount", EAgregation::Somme)->SetLibelle(u"sum");
    const auto sum = pivot.definition().pclListeMesures()->pclMesure(0);
    pivot.definition().pclAjouteMesureDerivee(*sum, EDerivation::Ecart)->SetLibelle(u"change");
    const Cells cells = computed(pivot, IParcoursTCD::kVariations);
    EXPECT_EQ(cells.at("1/2024|change"), "-2");
    EXPECT_EQ(cells.at("2/2024|change"), "-6.5");
}

// A collapsed member's total comes once for each piece of its detail; its variation is that of the one cell it shows,
// whichever way the years sort, and when a year is collapsed too.
TEST_F(PivotTest, ACollapsedMemberHasTheVariationOfItsTotal) {
    const auto collapse = [](IAxeTCD& axis, std::u16string_view member) {
        for (uint32_t position = 0; position < axis.nNbPositions(); ++position) {
            if (axis.ValeurEntete(0, position).sEnChaine() == member) return axis.RepliePosition(0, position);
        }
        FAIL() << sVersUTF8(std::u16string(member));
    };
    const uint32_t options = IParcoursTCD::kVariations | IParcoursTCD::kColonneTotal;
    // With months, the period before a collapsed 2024 is November 2022 (only while the years sort ascending).
    for (const auto& [ascending, months] : {std::pair(true, false), std::pair(false, false), std::pair(true, true)}) {
        auto pivot = control();
        pivot.addRow(*pivot.field(u"sales.shop."));
        pivot.addRow(*pivot.field(u"sales.shipped."));
        const auto year = pivot.field(u"sales.day.", Annee);
        pivot.addColumn(*year);
        if (months) pivot.addColumn(*pivot.field(u"sales.day.", Mois));
        year->SetOrdre(ascending);
        const auto sum = pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.definition().pclAjouteMesureDerivee(*sum, EDerivation::Ecart)->SetLibelle(u"change");
        pivot.compute();
        // Shop 1 shipped thrice in 2022 and once in 2024; shop 2 once in 2022 and twice in 2024, in January and August.
        for (const auto* shop : {u"1", u"2"}) collapse(pivot.layOut(0)->pclAxeLignes(), shop);
        if (months) collapse(pivot.layOut(0)->pclAxeColonnes(), u"2024");
        const Cells cells = cellsOf(*pivot.layOut(options));
        for (const auto& [shop, change] : {std::pair("1", months ? "3" : "-2"), std::pair("2", "-6.5")}) {
            const std::string cell = shop + std::string(months ? "/*|2024/*/change" : "/*|2024/change");
            ASSERT_TRUE(cells.contains(cell)) << cell << ' ' << ascending;
            EXPECT_EQ(cells.at(cell), change) << cell << ' ' << ascending;
        }
    }
}

TEST_F(PivotTest, ManyKeysComingOutOfOrderAreLaidOutInOrder) {
    // The clients of each shop come again in each colour, mostly out of order; some share their first bytes.
    run("CREATE TABLE t (g TEXT, k TEXT, c TEXT, v INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO t SELECT "
        "CASE WHEN i % 2 = 0 THEN 'x' ELSE 'y' END, CASE WHEN i % 3 = 0 THEN 'shared-prefix-' || (i * 31 % 700) "
        "ELSE 'k' || (i * 7919 % 1200) END, 'c' || (i % 5), i FROM n");
    for (const bool up : {true, false}) {
        auto pivot = control(u"t");
        const auto shop = pivot.field(u"t.g."), client = pivot.field(u"t.k.");
        shop->SetOrdre(up);
        client->SetOrdre(up);
        pivot.addRow(*shop);
        pivot.addRow(*client);
        pivot.addColumn(*pivot.field(u"t.c."));
        pivot.addMeasure(u"v", EAgregation::Somme);
        pivot.compute();
        const auto result = pivot.layOut(0);

        std::string expected;
        const char* order = up ? "ASC" : "DESC";
        const auto keys =
            host::prepare(writer, sFormate("SELECT DISTINCT g || '/' || k FROM t ORDER BY g %s, k %s", order, order));
        while (sqlite3_step(keys.get()) == SQLITE_ROW)
            expected.append(expected.empty() ? "" : " ")
                .append(reinterpret_cast<const char*>(sqlite3_column_text(keys.get(), 0)));
        EXPECT_EQ(headersOf(result->pclAxeLignes()), expected) << up;
    }
}

TEST_F(PivotTest, KeysThatOnlyTheirFieldFindsEqualMakeOneRowAndLeaveTheOthersTheirMembers) {
    // A null and an empty text are one member, in years of their own; keys come before, between and after them.
    run("CREATE TABLE t (k TEXT, j DATE, v INTEGER); INSERT INTO t VALUES (NULL, '2021-03-04', 1), "
        "('b', '2021-04-01', 2), ('', '2022-05-06', 4), ('c', '2022-01-01', 8), ('é', '2022-02-02', 16), "
        "('a', '2023-01-01', 32), ('', '2023-02-02', 64), ('d', '2023-03-03', 128)");
    for (const bool up : {true, false}) {
        auto pivot = control(u"t");
        const auto key = pivot.field(u"t.k.");
        key->SetOrdre(up);
        pivot.addRow(*key);
        pivot.addColumn(*pivot.field(u"t.j.", ENiveauDate::Annee));
        pivot.addMeasure(u"v", EAgregation::Somme);
        EXPECT_EQ(computed(pivot), groupBy("k", "substr(j, 1, 4)", "total(v)", "t")) << up;
        EXPECT_EQ(headersOf(pivot.layOut(kTotals)->pclAxeLignes()), up ? " a b c d \xc3\xa9 *" : "\xc3\xa9 d c b a  *")
            << up;
        // A key that comes again counts once against the limit: one more row than the keys is room enough.
        const auto limited = pivot.model().pclCreeParcours(pivot.definition(), nullptr, {.lignes = 7}, kTotals, error);
        EXPECT_EQ(error.eGetCode(), EErreur::Aucune) << up;
        EXPECT_EQ(cellsOf(*limited), computed(pivot)) << up;
    }
}

TEST_F(PivotTest, RowsOfManyMembersCutByALimitKeepTheirTotals) {
    // Texts of ASCII characters, one row field: the rows that a limit lets in are found again for their totals.
    run("CREATE TABLE t (k TEXT, j DATE, v INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO t SELECT "
        "'k' || (i * 7919 % 600), date('2021-01-01', '+' || (i * 13 % 1000) || ' days'), i FROM n");
    auto pivot = control(u"t");
    pivot.addRow(*pivot.field(u"t.k."));
    pivot.addColumn(*pivot.field(u"t.j.", Annee));
    pivot.addMeasure(u"v", EAgregation::Somme);
    const Cells all = computed(pivot);
    ASSERT_EQ(all, groupBy("k", "substr(j, 1, 4)", "total(v)", "t"));

    const auto limited = pivot.model().pclCreeParcours(pivot.definition(), nullptr, {.lignes = 100}, kTotals, error);
    EXPECT_EQ(error.eGetCode(), EErreur::TropDeLignes);
    size_t rows = 0, totals = 0;
    for (const auto& [key, value] : cellsOf(*limited)) {
        EXPECT_EQ(all.at(key), value) << key;
        if (key.starts_with("k")) ++(key.ends_with("|*") ? totals : rows);
    }
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(totals, limited->pclAxeLignes().nNbPositions() - 1) << "each row but the total has its own";
}

TEST_F(PivotTest, RowsOfManyMembersAreOneRowEachWhicheverWayTheyCome) {
    // Texts of ASCII characters, an empty one among them, ordered byte by byte: each row is found again by its totals,
    // by a second layout, by the members that a level shows all of, and after a save.
    run("CREATE TABLE t (k TEXT, m TEXT, j DATE, v INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) INSERT INTO t SELECT "
        "CASE i % 97 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'k' || (i * 7919 % 400) END, 'm' || (i % 3), "
        "date('2021-01-01', '+' || (i * 13 % 1000) || ' days'), i FROM n");
    const Cells byYear = groupBy("k", "substr(j, 1, 4)", "total(v)", "t");
    const struct {
        const char* what;
        std::u16string column;
        std::optional<ENiveauDate> level;
        uint32_t options;
        Cells expected;
    } cases[] = {
        {"by year, with totals", u"t.j.", Annee, kTotals, byYear},
        {"by year, with the row total alone", u"t.j.", Annee, IParcoursTCD::kLigneTotal,
         [&] {
             Cells cells = byYear;
             std::erase_if(cells, [](const auto& cell) { return cell.first.ends_with("|*"); });
             return cells;
         }()},
        {"by a text, with totals", u"t.m.", std::nullopt, kTotals, groupBy("k", "m", "total(v)", "t")},
        {"two fields by year, with the column total", u"t.j.", Annee, IParcoursTCD::kColonneTotal,
         [&] {
             Cells cells = groupBy("ifnull(k, '') || '/' || m", "substr(j, 1, 4)", "total(v)", "t");
             std::erase_if(cells, [](const auto& cell) { return cell.first.starts_with("*|"); });
             return cells;
         }()},
        {"columns of two fields, with the row total", u"t.j.", Annee, IParcoursTCD::kLigneTotal,
         [&] {
             Cells cells = groupBy("k", "substr(j, 1, 4) || '/' || m", "total(v)", "t");
             std::erase_if(cells, [](const auto& cell) { return cell.first.ends_with("|*"); });
             return cells;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool both = std::string_view(c.what).starts_with("two");
        const bool columns = std::string_view(c.what).starts_with("columns");
        auto pivot = control(u"t");
        pivot.addRow(*pivot.field(u"t.k."));
        const auto second = pivot.field(u"t.m.");
        if (both) pivot.addRow(*second);
        const auto column = pivot.field(c.column, c.level);
        pivot.addColumn(*column);
        if (columns) pivot.addColumn(*second);
        pivot.addMeasure(u"v", EAgregation::Somme);
        pivot.compute();
        const Cells first = cellsOf(*pivot.layOut(c.options));
        EXPECT_EQ(first, c.expected);
        const auto again = pivot.layOut(c.options);
        EXPECT_EQ(cellsOf(*again), first);
        // One row for each member: none twice.
        std::set<std::string> rows;
        for (const auto& cell : c.expected) rows.insert(cell.first.substr(0, cell.first.find('|')));
        EXPECT_EQ(again->pclAxeLignes().nNbPositions(), rows.size());

        // Of two fields, every row has each of the second's members; a year column has every year.
        const auto all = both ? second : column;
        all->SetOptionNiveau(1);
        const auto completed = pivot.layOut(c.options);
        const Cells shown = cellsOf(*completed);
        for (const auto& [key, value] : first) EXPECT_EQ(shown.at(key), value) << key;
        if (both) {
            std::set<std::string> firsts;
            for (const std::string& row : rows) firsts.insert(row.substr(0, row.find('/')));
            EXPECT_EQ(completed->pclAxeLignes().nNbPositions(), 3 * firsts.size());
        }
        all->SetOptionNiveau(0);

        CXBuffer state;
        ASSERT_TRUE(pivot.model().bEnregistre(state, IModeleTCD::kAvecMembres | IModeleTCD::kAvecDefinition,
                                              pivot.definition(), error));
        auto loaded = control(u"t");
        loaded.addRow(*loaded.field(u"t.k."));
        if (both) loaded.addRow(*loaded.field(u"t.m."));
        loaded.addColumn(*loaded.field(c.column, c.level));
        if (columns) loaded.addColumn(*loaded.field(u"t.m."));
        loaded.addMeasure(u"v", EAgregation::Somme);
        Ref<IDefinitionTCD> definition;
        uint32_t flags = 0;
        ASSERT_TRUE(loaded.model().bCharge(state, &*database, &loaded.definition(), definition, flags, error));
        EXPECT_EQ(cellsOf(*loaded.layOut(c.options)), first);
    }
}

TEST_F(PivotTest, ARowOfOneFieldIsItsMemberUnlessACollapseEmptiesIt) {
    // Shop 1 is collapsed on the shipping field, which is then left alone in the rows: under shop 1 each shipped
    // member is the row total, under shop 2 the same members are rows of their own.
    auto pivot = control();
    const auto shop = pivot.field(u"sales.shop."), shipped = pivot.field(u"sales.shipped.");
    pivot.addRow(*shop);
    pivot.addRow(*shipped);
    pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.compute();
    pivot.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    pivot.definition().pclListeLignes()->Supprime(0);
    pivot.addColumn(*shop);
    EXPECT_EQ(cellsOf(*pivot.layOut(kTotals)),
              (Cells{{"*|*", "20.5"}, {"*|1", "22"}, {"*|2", "-1.5"}, {"0|2", "2.5"}, {"1|2", "-4"}, {"3|2", "0"}}));
}

}  // namespace
}  // namespace zo::test
