// tests/pivot/saved_state_test.cpp: computations and definitions as bytes: whole, old and damaged.
#include "pivot/computation/saved_state.h"
#include "runtime/streams/block.h"
#include "tests/pivot/pivot_fixture.h"

namespace zo::test {
namespace {

constexpr uint32_t kEverything = IModeleTCD::kAvecMembres | IModeleTCD::kAvecDefinition;

struct SavedPivot : PivotTest {
    host::PivotControl nested() {
        auto pivot = shopsByYear();
        pivot.addRow(*pivot.field(u"sales.client."));
        pivot.addMeasure(u"amount", EAgregation::Moyenne)->SetLibelle(u"mean");
        return pivot;
    }

    bool load(host::PivotControl& pivot, std::span<const uint8_t> bytes) {
        error.Reinitialise();
        return pivot.model().bCharge(bytes, &*database, &pivot.definition(), loaded, flags, error);
    }

    void SetUp() override {
        original.compute();
        original.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
        original.layOut(0)->pclAxeColonnes().FixeEtatMembre(2, 120);
        original.model().bEnregistre(state, kEverything, original.definition(), error);
    }

    host::PivotControl original = nested();
    CXBuffer state;
    Ref<IDefinitionTCD> loaded;
    uint32_t flags = 0;
};

TEST_F(SavedPivot, ComesBackWithoutItsFacts) {
    run("DELETE FROM sales");
    auto pivot = nested();
    ASSERT_TRUE(load(pivot, state));
    EXPECT_EQ(flags, kEverything);
    EXPECT_EQ(loaded->GetSource(), u"sales");
    const auto result = pivot.layOut(kTotals);
    EXPECT_EQ(cellsOf(*result), cellsOf(*original.layOut(kTotals)));
    EXPECT_EQ(result->pclAxeLignes().nEtatRepli(0, 0), EEtatRepli::Replie);
    EXPECT_EQ(result->pclAxeColonnes().nEtatMembre(3), 120);
    CXBuffer again;
    pivot.model().bEnregistre(again, kEverything, pivot.definition(), error);
    EXPECT_EQ(again, state);

    pivot.compute();
    pivot.model().bEnregistre(again, 0, pivot.definition(), error);
    EXPECT_FALSE(load(pivot, again) || error.bEnErreur()) << "an empty state does not load";
    auto other = shopsByYear();
    EXPECT_FALSE(load(other, state));
    EXPECT_EQ(error.eGetCode(), EErreur::CalculSauveIncompatible);

    // A measure is known by its name whatever its case, but an accent makes another name.
    for (const auto& [name, loads] : {std::pair{u"AMOUNT", true}, {u"amóunt", false}}) {
        auto renamed = nested();
        renamed.definition().pclListeMesures()->pclMesure(1)->SetNom(name);
        EXPECT_EQ(load(renamed, state), loads) << sVersUTF8(name);
    }
    // Nor is a measure of the same name that aggregates otherwise, whose cells the state does not hold.
    auto greatest = nested();
    greatest.definition().pclListeMesures()->pclMesure(1)->pGetAgregation().SetGenre(EAgregation::Maximum);
    EXPECT_FALSE(load(greatest, state));
    EXPECT_EQ(error.eGetCode(), EErreur::CalculSauveIncompatible);
}

// A state that holds its definition loads only into a pivot that shows its fields on the same axes, with as many active
// measures; one without loads into any pivot of the same fields. Either refusal is the same error.
TEST_F(SavedPivot, FitsOnlyTheLayoutThatItWasSavedWith) {
    auto swapped = shopsByYear();
    swapped.addColumn(*swapped.field(u"sales.client."));
    swapped.addMeasure(u"amount", EAgregation::Moyenne)->SetLibelle(u"mean");
    auto inactive = nested();
    inactive.definition().pclListeMesures()->pclMesure(1)->SetOption(0);
    CXBuffer alone, members;
    original.model().bEnregistre(alone, 0, original.definition(), error);
    original.model().bEnregistre(members, IModeleTCD::kAvecMembres, original.definition(), error);
    auto fewer = shopsByYear(), other = shopsByYear(), filtered = shopsByYear();
    other.addRow(*other.field(u"sales.billed."));
    auto more = nested();
    more.addRow(*more.field(u"sales.billed."));
    // A field held twice is two dimensions, which two fields of the pivot cannot both stand for when one differs.
    auto twice = shopsByYear(), besideOnce = shopsByYear();
    twice.addColumn(*twice.field(u"sales.shop."));
    twice.compute();
    CXBuffer twiceAlone;
    twice.model().bEnregistre(twiceAlone, 0, twice.definition(), error);
    besideOnce.addColumn(*besideOnce.field(u"sales.client."));
    filtered.addFilter(*filtered.field(u"sales.client."));
    const struct {
        const char* what;
        host::PivotControl& pivot;
        std::span<const uint8_t> bytes;
        bool loads;
    } cases[] = {
        {"a field on another axis", swapped, state, false},
        {"an inactive measure", inactive, state, false},
        {"without its definition, on another axis", swapped, alone, true},
        {"without its definition, fewer fields", fewer, alone, false},
        {"without its definition, another field", other, alone, false},
        {"without its definition, one more field", more, alone, false},
        {"without its definition, a field held twice", besideOnce, twiceAlone, false},
        {"without its definition, the same field twice", twice, twiceAlone, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.pivot, c.bytes), c.loads) << c.what;
        EXPECT_EQ(error.eGetCode(), c.loads ? EErreur::Aucune : EErreur::CalculSauveIncompatible) << c.what;
    }
    // The members of fewer fields than were saved on the axes would be taken for those of others.
    EXPECT_TRUE(load(filtered, alone));
    EXPECT_FALSE(load(filtered, members));
    EXPECT_EQ(error.eGetCode(), EErreur::CalculSauveIllisible);
}

// A field held twice is two dimensions, each of which needs a field of its own: beside a field that differs from it
// only in its texts, the second one would find none but the field that the first took, and the other field would show
// its total alone. So it does not load, as a field alone that finds none of its texts does not.
TEST_F(SavedPivot, EachDimensionOfAStateTakesAFieldOfItsOwn) {
    auto twice = shopsByYear(), alone = shopsByYear();
    twice.addColumn(*twice.field(u"sales.shop."));
    twice.compute();
    alone.compute();
    CXBuffer twiceBytes, aloneBytes;
    twice.model().bEnregistre(twiceBytes, 0, twice.definition(), error);
    alone.model().bEnregistre(aloneBytes, 0, alone.definition(), error);
    auto captioned = shopsByYear(), captionedAlone = sumByYear("sales", "shop...Boutique", "day", u"amount");
    captioned.addColumn(*captioned.field(u"sales.shop...Boutique"));
    for (auto [pivot, bytes] : {std::pair{&captioned, &twiceBytes}, {&captionedAlone, &aloneBytes}}) {
        EXPECT_FALSE(load(*pivot, *bytes));
        EXPECT_EQ(error.eGetCode(), EErreur::CalculSauveIllisible);
    }
    EXPECT_TRUE(load(twice, twiceBytes));
}

// The member settings, read word by word as the stored layout has them: the extra value only where the flags say so,
// and the size from its own field to the end.
TEST_F(SavedPivot, StoresItsMemberSettingsInTheirLayout) {
    CDefinitionTCD& definition = original.definition().pGetObjet();
    definition.membres.begin()->second = {.etat = 5, .drapeaux = 2, .supplement = 9};
    definition.membres[{EGenreAxe::Lignes, CTableauValeursVM{std::nullopt, std::nullopt}, 4}] = {.etat = 6};
    CFluxMemoire written;
    definition.EcritMembres(written);
    CFluxMemoire stream(written.GetOctets());
    const auto key = [&stream](uint32_t count) {
        std::string flags;
        for (uint32_t i = 0; i < count && stream.bOk(); ++i) {
            flags += std::to_string(stream.nLitEntier());
            if (flags.back() == '0') CValeurVM().LitDepuisFlux(stream);
        }
        return flags;
    };
    EXPECT_EQ(stream.nLitEntier(), 21u);
    EXPECT_EQ(stream.nLitEntier(), written.GetOctets().size() - 4) << "the size counts itself";
    ASSERT_EQ(stream.nLitEntier(), 2u);
    std::vector<std::string> entries;
    for (int entry = 0; entry < 2; ++entry) {
        const uint32_t count = stream.nLitEntier();
        const int32_t axis = stream.Lit<int32_t>();
        const std::string members = key(count);
        const uint32_t second = stream.nLitEntier(), state = stream.nLitEntier(), flags = stream.nLitEntier();
        const uint32_t extra = flags & 2 ? stream.nLitEntier() : 0;
        entries.push_back(sFormate("%d %s %u %u %u %u", axis, members.c_str(), second, state, flags, extra));
    }
    EXPECT_THAT(entries, testing::ElementsAre("0 11 4 6 0 0", "1 0 0 5 2 9"));
    ASSERT_EQ(stream.nLitEntier(), 3u) << "the axis fields";
    std::vector<std::string> states;
    for (int field = 0; field < 3; ++field) {
        std::string keys;
        for (uint32_t n = stream.nLitEntier(); n > 0 && stream.bOk(); --n) {
            keys += std::to_string(stream.nLitEntier()) + ":";
            keys += key(stream.nLitEntier()) + " ";
        }
        states.push_back(keys);
    }
    EXPECT_THAT(states, testing::ElementsAre("", testing::MatchesRegex("1:[01]+ "), "")) << "one collapsed key";
    EXPECT_TRUE(stream.bOk());
    EXPECT_EQ(stream.nPosition(), written.GetOctets().size());
}

TEST_F(SavedPivot, EachMeasureFindsItsOwnValuesWhateverItsPlace) {
    const auto reordered = [&] {
        auto pivot = nested();
        const auto measures = pivot.definition().pclListeMesures();
        measures->Ajoute(*measures->pclMesure(0));
        measures->Supprime(0);
        return pivot;
    };
    auto pivot = reordered(), rebuilt = reordered();
    original.model().bEnregistre(state, 0, original.definition(), error);
    ASSERT_TRUE(load(pivot, state));
    EXPECT_EQ(cellsOf(*pivot.layOut(kTotals)), computed(rebuilt));
}

TEST_F(SavedPivot, NodesThatMakeNoTreeAreRefused) {
    original.model().bEnregistre(state, 0, original.definition(), error);
    CFluxMemoire stream(state.Vue());
    STEnteteCalculTCD head;
    ASSERT_TRUE(bLitEnteteCalculTCD(stream, head, error));
    // The count of accumulators that ends the head, the count of nodes and the root, then the root's record: last,
    // index, children, the first member and its node.
    const size_t count = stream.nPosition();
    const uint32_t nodes = stream.nLitEntier();
    stream.Positionne(16, EOrigine::Courante);
    CValeurVM().LitDepuisFlux(stream);
    const size_t child = stream.nPosition();

    const std::tuple<const char*, size_t, uint32_t> cases[] = {
        {"accumulators of other measures", count - 4, 1},
        {"endless nodes", count, 0x7FFFFFFF},
        {"a missing record", count, nodes + 1},
        {"a root outside", count + 4, nodes},
        {"a root that is a leaf's node", count + 4, 2},
        {"endless children", count + 16, 0x7FFFFFFF},
        {"a child outside", child, nodes},
        {"a cycle", child, 0},
    };
    auto pivot = nested();
    ASSERT_TRUE(load(pivot, state));
    for (const auto& [damage, offset, value] : cases) {
        CFluxMemoire damaged(state.Vue());
        damaged.Positionne(offset);
        damaged.EcritEntier(value);
        EXPECT_FALSE(load(pivot, damaged.GetOctets())) << damage;
        EXPECT_EQ(error.eGetCode(), EErreur::CalculSauveIllisible) << damage;
    }
}

// The node records, read word by word: each is numbered by its place in a walk from the root, its children and its
// total after it, and says whether it is of the last level.
TEST_F(SavedPivot, StoresItsNodesInTheOrderOfAWalk) {
    original.model().bEnregistre(state, 0, original.definition(), error);
    CFluxMemoire stream(state.Vue());
    STEnteteCalculTCD head;
    ASSERT_TRUE(bLitEnteteCalculTCD(stream, head, error));
    const size_t accumulators = CAccumulateursTCD(head.mesures).nTaille();
    const uint32_t nodes = stream.nLitEntier();
    ASSERT_EQ(stream.nLitEntier(), 0u) << "the root comes first";
    std::string lasts;
    // The total of a single member is that member's own node, written once.
    size_t shared = 0;
    for (uint32_t record = 0; record < nodes && stream.bOk(); ++record) {
        const bool last = stream.nLitEntier() != 0;
        lasts += last ? '1' : '0';
        EXPECT_EQ(stream.nLitEntier(), record);
        std::vector<uint32_t> below;
        const auto following = [&] {
            if (!last) {
                below.push_back(stream.nLitEntier());
                EXPECT_LT(below.back(), nodes);
                return;
            }
            for (size_t i = 0; i < accumulators; ++i) CValeurVM().LitDepuisFlux(stream);
        };
        const uint32_t children = stream.nLitEntier();
        for (uint32_t child = children; child > 0 && stream.bOk(); --child) {
            CValeurVM().LitDepuisFlux(stream);
            following();
        }
        following();
        if (!last && children == 1) {
            EXPECT_EQ(below.back(), below.front()) << "node " << record;
            ++shared;
        }
    }
    EXPECT_GT(shared, 0u);
    const size_t levels = head.dimensions.size();
    EXPECT_EQ(lasts.substr(0, levels), std::string(levels - 1, '0') + '1') << "walked depth first";
    EXPECT_TRUE(stream.bOk());
    EXPECT_EQ(stream.nPosition(), state.size());
}

TEST_F(SavedPivot, DamageIsRefusedOrHarmless) {
    auto pivot = nested();
    // A load that fails leaves no computation, not even the one that the model had.
    pivot.compute();
    for (size_t size = 0; size < state.size(); size += 7) {
        EXPECT_FALSE(load(pivot, state.Vue().first(size)));
        EXPECT_EQ(error.eGetCode(), EErreur::CalculSauveIllisible) << size;
        EXPECT_FALSE(pivot.model().bEstCalcule(error));
    }
    for (size_t offset = 0; offset < state.size(); offset += 3) {
        std::vector<uint8_t> damaged(state.begin(), state.end());
        damaged[offset] = offset % 2 ? 0xFF : !damaged[offset];
        if (load(pivot, damaged)) cellsOf(*pivot.layOut(kTotals));
    }
}

TEST_F(SavedPivot, ADefinitionTravelsAloneWithItsMembers) {
    CXBuffer bytes;
    original.definition().pclCreeConteneur()->bEnregistre(bytes, error);
    const auto container = original.model().pclCreeConteneurDefinition();
    ASSERT_TRUE(container->bCharge(bytes));
    const auto definition = container->pclDefinitionCompatible(original.model());
    ASSERT_TRUE(definition);
    EXPECT_EQ(cellsOf(*original.model().pclCreeParcours(*definition, nullptr, {}, 0, error)),
              cellsOf(*original.layOut(0)));
    std::u16string text;
    definition->pclListeLignes()->Texte(text);
    EXPECT_EQ(text, u"sales.shop.;sales.client.");
    auto other = shopsByYear(), twice = shopsByYear();
    other.compute();
    EXPECT_FALSE(container->pclDefinitionCompatible(other.model()));
    // Nor is one whose shops stand twice where the definition has its clients.
    twice.addRow(*twice.field(u"sales.shop."));
    twice.addMeasure(u"amount", EAgregation::Moyenne)->SetLibelle(u"mean");
    twice.compute();
    EXPECT_FALSE(container->pclDefinitionCompatible(twice.model()));

    // A version that it does not know leaves the definition that it holds; past the version, what it reads replaces it,
    // as far as it could be read.
    std::vector<uint8_t> unknown(bytes.Vue().begin(), bytes.Vue().end());
    unknown[2] = 0x7F;
    EXPECT_FALSE(container->bCharge(unknown));
    EXPECT_TRUE(container->pclDefinitionCompatible(original.model()));
    EXPECT_FALSE(container->bCharge(bytes.Vue().first(12)));
    EXPECT_FALSE(container->pclDefinitionCompatible(original.model()));

    auto fresh = nested();
    original.model().bEnregistreDefinition(original.definition(), bytes, error);
    ASSERT_TRUE(fresh.model().bChargeDefinition(bytes, fresh.definition()));
    EXPECT_EQ(computed(fresh), cellsOf(*original.layOut(kTotals)));
}

// What was folded among the dates is not taken over from a stored definition: it was about other periods.
TEST_F(PivotTest, AStoredDefinitionLeavesTheFoldedDatesAlone) {
    const auto byMonths = [&] {
        auto pivot = shopsByYear();
        pivot.addColumn(*pivot.field(u"sales.day.", ENiveauDate::Mois));
        pivot.compute();
        return pivot;
    };
    auto original = byMonths();
    const std::string unfolded = headersOf(original.layOut(0)->pclAxeColonnes());
    original.layOut(0)->pclAxeColonnes().RepliePosition(0, 0);
    ASSERT_NE(headersOf(original.layOut(0)->pclAxeColonnes()), unfolded);
    CXBuffer bytes;
    ASSERT_TRUE(original.model().bEnregistreDefinition(original.definition(), bytes, error));
    // Read back, the year and the month share their hierarchy again.
    const auto read = Cree<CDefinitionTCD>();
    ASSERT_TRUE(read->bCharge(bytes));
    EXPECT_EQ(read->Colonnes().at(0)->pclHierarchie(), read->Colonnes().at(1)->pclHierarchie());

    auto fresh = byMonths();
    ASSERT_TRUE(fresh.model().bChargeDefinition(bytes, fresh.definition()));
    EXPECT_EQ(headersOf(fresh.layOut(0)->pclAxeColonnes()), unfolded);
}

// A field takes the member states of the stored one at its place only when the two are equal.
TEST_F(PivotTest, AStoredDefinitionGivesItsMemberStatesOnlyToEqualFields) {
    const auto byShop = [&](const char16_t* second) {
        auto pivot = control();
        pivot.addRow(*pivot.field(u"sales.shop."));
        pivot.addRow(*pivot.field(second));
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.compute();
        return pivot;
    };
    auto original = byShop(u"sales.billed.");
    original.layOut(0)->pclAxeLignes().RepliePosition(0, 0);
    const std::string folded = headersOf(original.layOut(0)->pclAxeLignes());
    CXBuffer bytes;
    ASSERT_TRUE(original.model().bEnregistreDefinition(original.definition(), bytes, error));

    auto same = byShop(u"sales.billed."), other = byShop(u"sales.client.");
    const std::string unfolded = headersOf(other.layOut(0)->pclAxeLignes());
    ASSERT_NE(folded, headersOf(same.layOut(0)->pclAxeLignes()));
    ASSERT_TRUE(same.model().bChargeDefinition(bytes, same.definition()));
    EXPECT_EQ(headersOf(same.layOut(0)->pclAxeLignes()), folded);
    ASSERT_TRUE(other.model().bChargeDefinition(bytes, other.definition()));
    EXPECT_EQ(headersOf(other.layOut(0)->pclAxeLignes()), unfolded);
}

TEST_F(PivotTest, ARemovedLevelNeverLeavesBytesThatDoNotReadBack) {
    auto pivot = shopsByYear();
    const auto columns = pivot.definition().pclListeColonnes();
    const auto month = pivot.field(u"sales.day.", ENiveauDate::Mois);
    columns->Insere(1, *month);
    pivot.model().SupprimeChampDate(*month);

    CXBuffer bytes;
    pivot.definition().pclCreeConteneur()->bEnregistre(bytes, error);
    const auto container = pivot.model().pclCreeConteneurDefinition();
    EXPECT_TRUE(container->bCharge(bytes));
    pivot.model().bEnregistreDefinition(pivot.definition(), bytes, error);
    auto fresh = shopsByYear();
    EXPECT_TRUE(fresh.model().bChargeDefinition(bytes, fresh.definition()));

    pivot.compute();
    const Cells cells = cellsOf(*pivot.layOut(kTotals));
    pivot.model().bEnregistre(bytes, kEverything, pivot.definition(), error);
    Ref<IDefinitionTCD> loaded;
    uint32_t flags = 0;
    EXPECT_TRUE(pivot.model().bCharge(bytes, &*database, &pivot.definition(), loaded, flags, error))
        << static_cast<uint32_t>(error.eGetCode());
    EXPECT_EQ(cellsOf(*pivot.layOut(kTotals)), cells);

    // A computation over the removed level could not come back: it is not saved.
    auto computed = shopsByYear();
    const auto semester = computed.field(u"sales.day.", ENiveauDate::Semestre);
    computed.definition().pclListeColonnes()->Insere(1, *semester);
    computed.compute();
    computed.model().SupprimeChampDate(*semester);
    const CXBuffer kept = bytes;
    EXPECT_FALSE(computed.model().bEnregistre(bytes, kEverything, computed.definition(), error));
    EXPECT_EQ(bytes, kept);
}

// Members whose texts are longer than their first bytes, and begin alike, keep their order and their facts through a
// refresh, a save and a load, and a refresh of what was loaded.
TEST_F(PivotTest, LongMembersThatBeginAlikeLastThroughARefreshAndAReload) {
    run("UPDATE sales SET client = 'a client named ' || client WHERE client IS NOT NULL");
    const auto pivotOfClients = [&] {
        auto pivot = shopsByYear();
        pivot.definition().pclListeLignes()->AjouteALaPlace(*pivot.field(u"sales.client."));
        pivot.definition().pclListeColonnes()->AjouteALaPlace(*pivot.field(u"sales.day.", ENiveauDate::Mois));
        return pivot;
    };
    auto pivot = pivotOfClients();
    pivot.compute();
    run("INSERT INTO sales SELECT 'a client named Zoe', 1, max(day), 3, 1, 1 FROM sales UNION "
        "SELECT 'a client named O''Brien', 1, max(day), 4, 1, 1 FROM sales");
    const CValeurVM from = CValeurVM::TexteA("20240817");
    ASSERT_TRUE(pivot.model().bActualise(&from, error)) << sVersUTF8(error.sGetMessage());
    const Cells refreshed = cellsOf(*pivot.layOut(kTotals));
    EXPECT_EQ(refreshed, computed(pivot));

    CXBuffer bytes;
    ASSERT_TRUE(pivot.model().bEnregistre(bytes, kEverything, pivot.definition(), error));
    auto reloaded = pivotOfClients();
    Ref<IDefinitionTCD> loaded;
    uint32_t flags = 0;
    ASSERT_TRUE(reloaded.model().bCharge(bytes, &*database, &reloaded.definition(), loaded, flags, error));
    EXPECT_EQ(cellsOf(*reloaded.layOut(kTotals)), refreshed);
    run("UPDATE sales SET amount = amount + 1 WHERE day >= '2024-08'");
    ASSERT_TRUE(reloaded.model().bActualise(&from, error)) << sVersUTF8(error.sGetMessage());
    const Cells again = cellsOf(*reloaded.layOut(kTotals));
    EXPECT_NE(again, refreshed);
    EXPECT_EQ(again, computed(reloaded));
}

TEST_F(PivotTest, AxesOfOneFieldFindTheMembersOfAStateReadBack) {
    // Each shop has clients of its own, which a level that comes back from bytes numbers among all of its members.
    for (const bool clientsInRows : {false, true}) {
        const auto arranged = [&] {
            auto pivot = control();
            const auto shop = pivot.field(u"sales.shop."), client = pivot.field(u"sales.client.");
            pivot.addRow(clientsInRows ? *client : *shop);
            pivot.addColumn(clientsInRows ? *shop : *client);
            pivot.addMeasure(u"amount", EAgregation::Somme);
            return pivot;
        };
        auto original = arranged(), pivot = arranged();
        original.compute();
        CXBuffer state;
        ASSERT_TRUE(original.model().bEnregistre(state, 0, original.definition(), error));
        Ref<IDefinitionTCD> loaded;
        uint32_t flags = 0;
        ASSERT_TRUE(pivot.model().bCharge(state, &*database, &pivot.definition(), loaded, flags, error));
        EXPECT_EQ(cellsOf(*pivot.layOut(kTotals)),
                  groupBy(clientsInRows ? "client" : "shop", clientsInRows ? "shop" : "client", "total(amount)"))
            << clientsInRows;
    }
}

// Each of two equal fields reads its own dimension of a state read back, as of one just computed.
TEST_F(PivotTest, EqualFieldsFindTheirOwnMembersInAStateReadBack) {
    const auto arranged = [&] {
        auto pivot = control();
        const auto rows = pivot.field(u"sales.shop."), columns = pivot.field(u"sales.shop.");
        rows->SetNom(u"rows");
        columns->SetNom(u"columns");
        pivot.addRow(*rows);
        pivot.addColumn(*columns);
        pivot.addMeasure(u"amount", EAgregation::Somme);
        return pivot;
    };
    struct : IRechercheMembre, ILecteurValeurMembre {
        std::map<std::u16string, CValeurVM, std::less<>> values;
        ElementMembre vpChercheElement(IChampTCD& field) override {
            const auto found = values.find(field.pszGetNom());
            return found == values.end() ? nullptr : &found->second;
        }
        const CValeurVM* vpGetValeur(ElementMembre element) override { return static_cast<const CValeurVM*>(element); }
    } members;
    members.values = {{u"rows", CValeurVM::Entier(1)}, {u"columns", CValeurVM::Entier(2)}};

    auto original = arranged(), pivot = arranged();
    original.compute();
    EXPECT_FALSE(original.model().pclValeurCellule(members, members, 0)) << "no sale of shop 1 is one of shop 2";
    CXBuffer state;
    ASSERT_TRUE(original.model().bEnregistre(state, 0, original.definition(), error));
    Ref<IDefinitionTCD> loaded;
    uint32_t flags = 0;
    ASSERT_TRUE(pivot.model().bCharge(state, &*database, &pivot.definition(), loaded, flags, error));
    EXPECT_FALSE(pivot.model().pclValeurCellule(members, members, 0));
    members.values.erase(u"columns");
    ASSERT_TRUE(pivot.model().pclValeurCellule(members, members, 0));
    EXPECT_EQ(pivot.model().pclValeurCellule(members, members, 0)->dEnReel(), 22);
}

TEST_F(PivotTest, AFilterOverAnAxisFieldsTextSharesItsHierarchyOnceReadBack) {
    auto pivot = shopsByYear();
    pivot.addFilter(*pivot.field(u"sales.billed."));
    pivot.addFilter(*pivot.field(u"sales.day."));
    CXBuffer bytes;
    pivot.definition().bEnregistre(bytes, error);

    const auto read = Cree<CFabriqueElementsTCD>()->pclCreeDefinition();
    ASSERT_TRUE(read->bCharge(bytes));
    const auto year = read->pclListeColonnes()->pclChamp(0), billed = read->pclListeFiltres()->pclChamp(0),
               day = read->pclListeFiltres()->pclChamp(1);
    EXPECT_EQ(day->pGetHierarchie().get(), year->pGetHierarchie().get());
    EXPECT_EQ(day->nGetNiveauDate(), ENiveauDate::Jour);
    EXPECT_NE(billed->pGetHierarchie().get(), read->pclListeLignes()->pclChamp(0)->pGetHierarchie().get());
}

TEST_F(SavedPivot, EachRecordTakesTheVersionsItKnows) {
    const auto patched = [](std::span<const uint8_t> bytes, size_t offset, uint32_t version) {
        CFluxMemoire stream(bytes);
        stream.Positionne(offset);
        stream.EcritEntier(version);
        return std::vector<uint8_t>(stream.GetOctets().begin(), stream.GetOctets().end());
    };
    for (const auto& [version, loads] : {std::pair{1u, false}, {2u, true}, {101u, true}, {102u, false}}) {
        auto pivot = nested();
        // Version 1 has no flags, so the rest of this state cannot be read as one.
        EXPECT_EQ(load(pivot, patched(state, 4, version)), loads) << version;
        if (!loads) {
            EXPECT_EQ(error.eGetCode(), EErreur::CalculSauveIllisible) << version;
        }
    }

    CXBuffer alone, withMembers;
    original.definition().bEnregistre(alone, error);
    original.model().bEnregistreDefinition(original.definition(), withMembers, error);
    for (const auto& [version, loads] : {std::pair{1899u, false}, {1999u, true}, {2000u, false}}) {
        auto fresh = nested();
        EXPECT_EQ(fresh.model().bChargeDefinition(patched(withMembers, 0, version), fresh.definition()), loads)
            << version;
    }

    // The member table follows the definition. Entries of version 20 meant something else; its field states apply.
    for (const auto& [version, entries] : {std::pair{20u, 0u}, {21u, 1u}, {120u, 1u}}) {
        auto fresh = nested();
        ASSERT_TRUE(fresh.model().bChargeDefinition(patched(withMembers, alone.size(), version), fresh.definition()));
        const CDefinitionTCD& definition = fresh.definition().pGetObjet();
        EXPECT_EQ(definition.membres.size(), entries) << version;
        ASSERT_TRUE(definition.Lignes()[1]->etat) << version;
        EXPECT_EQ(definition.Lignes()[1]->etat->replies.size(), 1u) << version;
    }
    auto fresh = nested();
    EXPECT_FALSE(fresh.model().bChargeDefinition(patched(withMembers, alone.size(), 121), fresh.definition()));
    // A member table read past the end of its block is refused.
    EXPECT_FALSE(fresh.model().bChargeDefinition(patched(withMembers, alone.size() + 4, 8), fresh.definition()));

    CXBuffer contained;
    original.definition().pclCreeConteneur()->bEnregistre(contained, error);
    for (const auto& [version, loads] : {std::pair{270300u, false}, {270301u, true}, {270401u, true}, {270402u, false}})
        EXPECT_EQ(original.model().pclCreeConteneurDefinition()->bCharge(patched(contained, 0, version)), loads)
            << version;
}

// A measure record reads what its version had: the oldest has no version word, 100 adds the aggregation, 101 a block,
// 103 the texts, 104 the option; a caption of 101 to 105 is dropped.
TEST(OldPivotRecords, AMeasureKeepsWhatItsVersionHad) {
    const auto read = [](uint32_t version) {
        CFluxMemoire stream;
        if (version >= 100) stream.EcritEntier(version);
        stream.EcritChaine(u"amount");
        stream.EcritChaine(u"Sales");
        if (version >= 100) stream.Ecrit<EAgregation>(EAgregation::Minimum);
        if (version >= 101) {
            const CEcritureBloc block(stream);
            if (version >= 102) CAppelProcedure().Ecrit(stream);
            if (version >= 103) {
                stream.EcritChaine(u"Rows");
                stream.EcritChaine(u"Columns");
            }
            if (version >= 104) stream.EcritEntier(0);
        }
        stream.EcritEntier(0xC0FFEE);
        stream.Rembobine();
        CMesureTCD measure;
        if (!measure.bLitMesure(stream)) return std::string("refused");
        return sVersUTF8(sFormate(u"%s|%s|%u|%s|%s|%u|", measure.pszGetNom(), measure.pszGetLibelle(),
                                  static_cast<uint32_t>(measure.pGetAgregation().eGetGenre()), measure.pszGetTexte1(),
                                  measure.pszGetTexte2(), measure.nGetOption())) +
               (stream.nLitEntier() == 0xC0FFEE ? "end" : "lost");
    };
    EXPECT_EQ(read(99), "amount|Sales|0|||1|end");
    EXPECT_EQ(read(100), "amount|Sales|3|||1|end");
    EXPECT_EQ(read(101), "amount||3|||1|end");
    EXPECT_EQ(read(103), "amount||3|Rows|Columns|1|end");
    EXPECT_EQ(read(104), "amount||3|Rows|Columns|0|end");
    EXPECT_EQ(read(105), "amount||3|Rows|Columns|0|end");
    EXPECT_EQ(read(106), "amount|Sales|3|Rows|Columns|0|end");
}

// A derived measure's base is found by its place in the list; a place past the list, a chain of bases that comes back
// on itself or a kind that no computation knows is damage. A base that the list did not hold is one of its own.
TEST(PivotRecords, ADerivedMeasureNeedsABaseThatMakesAChain) {
    constexpr uint32_t kOutside = STDerivationStockee::kHorsListe;
    const auto base = Cree<CMesureTCD>();
    const struct {
        const char* what;
        EDerivation kind;
        std::vector<uint32_t> bases;
        bool loads;
    } cases[] = {
        {"a base outside the list", EDerivation::Ecart, {kOutside}, true},
        {"a base past the list", EDerivation::Ecart, {1}, false},
        {"its own base", EDerivation::Ecart, {0}, false},
        {"two that are each other's base", EDerivation::Pourcentage, {1, 0}, false},
        {"an unknown kind", static_cast<EDerivation>(2), {kOutside}, false},
    };
    for (const auto& c : cases) {
        const auto derived = Cree<CMesureDeriveeTCD>(c.kind, *base);
        derived->SetLibelle(u"stored caption");
        CFluxMemoire stream;
        stream.EcritEntier(c.bases.size());
        for (const uint32_t at : c.bases) derived->Ecrit(stream, at);
        stream.Rembobine();
        Mesures measures;
        EXPECT_EQ(bLitMesures(measures, stream), c.loads) << c.what;
        if (!c.loads) continue;
        const CMesureDeriveeTCD* read = measures[0]->pclCommeDerivee();
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->genre, c.kind) << c.what;
        EXPECT_FALSE(read->base->pclCommeDerivee()) << c.what;
        EXPECT_EQ(read->pszGetLibelle(), u"stored caption") << c.what;
    }
}

// Every kind of measure, plain or derived of either kind, reads back as it was written, and is written again as the
// same bytes.
TEST(PivotRecords, EveryKindOfMeasureComesBackAsItWasWritten) {
    Mesures written;
    for (uint32_t kind = 0; kind <= static_cast<uint32_t>(EAgregation::MoyenneNonNuls); ++kind) {
        const auto measure = Cree<CMesureTCD>();
        const std::u16string name = u"m" + std::u16string(1, static_cast<char16_t>(u'0' + kind));
        measure->SetNom(name);
        measure->SetLibelle(name + u" caption");
        measure->SetTexte1(name + u" columns");
        measure->SetTexte2(name + u" rows");
        measure->SetOption(kind % 2);
        measure->pGetAgregation().SetGenre(static_cast<EAgregation>(kind));
        if (kind == static_cast<uint32_t>(EAgregation::Procedure))
            measure->pGetAgregation().GetProcedure().SetNom(u"Fold");
        if (kind % 3 == 0) measure->pGetProcedureValeur().SetNom(name + u"Value");
        written.push_back(measure);
        // A derived measure has fields of its own, which its base's may hide.
        const auto derived =
            Cree<CMesureDeriveeTCD>(kind % 2 ? EDerivation::Pourcentage : EDerivation::Ecart, *measure);
        derived->SetNom(name + u" change");
        derived->SetLibelle(name + u" change caption");
        derived->SetOption(1 - kind % 2);
        derived->pGetAgregation().SetGenre(static_cast<EAgregation>(7 - kind));
        written.push_back(derived);
    }
    CFluxMemoire stream;
    EcritMesures(written, stream);
    stream.Rembobine();
    Mesures read;
    ASSERT_TRUE(bLitMesures(read, stream));
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const CMesureTCD &was = *written[i], &is = *read[i];
        EXPECT_EQ(is.pszGetNom(), was.pszGetNom()) << i;
        EXPECT_EQ(is.pszGetLibelle(), was.pszGetLibelle()) << i;
        EXPECT_EQ(is.pszGetTexte1(), was.pszGetTexte1()) << i;
        EXPECT_EQ(is.pszGetTexte2(), was.pszGetTexte2()) << i;
        EXPECT_EQ(is.nGetOption(), was.nGetOption()) << i;
        EXPECT_EQ(read[i]->pGetAgregation().eGetGenre(), written[i]->pGetAgregation().eGetGenre()) << i;
        EXPECT_EQ(read[i]->pGetAgregationBase().eGetGenre(), written[i]->pGetAgregationBase().eGetGenre()) << i;
        EXPECT_EQ(read[i]->pGetAgregationBase().GetProcedure().sGetNom().Vue(),
                  written[i]->pGetAgregationBase().GetProcedure().sGetNom().Vue())
            << i;
        EXPECT_EQ(read[i]->pGetProcedureValeur().sGetNom().Vue(), written[i]->pGetProcedureValeur().sGetNom().Vue())
            << i;
        ASSERT_EQ(is.pclCommeDerivee() != nullptr, was.pclCommeDerivee() != nullptr) << i;
        if (!was.pclCommeDerivee()) continue;
        EXPECT_EQ(is.pclCommeDerivee()->genre, was.pclCommeDerivee()->genre) << i;
        EXPECT_EQ(is.pclCommeDerivee()->base, read[i - 1]) << i;
    }
    CFluxMemoire again;
    EcritMesures(read, again);
    EXPECT_TRUE(std::ranges::equal(again.GetOctets(), stream.GetOctets()));
}

TEST(OldPivotRecords, AHierarchyOfVersion1GainsItsWeeks) {
    CFluxMemoire stream;
    for (const uint32_t word : {1, 1, 1, 1}) stream.EcritEntier(word);  // a list of one field, over a new hierarchy
    stream.EcritChaine(u"T.d.");
    for (const uint32_t word : {3, 1, 202}) stream.EcritEntier(word);
    {
        const CEcritureBloc description(stream);
        for (const auto* text : {u"T", u"d"}) stream.EcritChaine(text);
        stream.Ecrit<int32_t>(-1);
        stream.Ecrit<uint16_t>(0);  // no key, no link
        for (const uint32_t word : {14, 1}) stream.EcritEntier(word);
        stream.Ecrit<uint16_t>(0);  // no caption, no mask
    }
    for (const uint32_t word : {2, 4, 2, 3, 2})
        stream.EcritEntier(word);  // half-months, months; the field is on the latter
    stream.EcritChaine(u"month");

    CListeChampsTCD list;
    ASSERT_TRUE(list.bCharge(stream.GetOctets()));
    EXPECT_EQ(list.champs[0]->nGetNiveauDate(), ENiveauDate::Mois);
    EXPECT_EQ(list.champs[0]->pclHierarchie()->pclNiveau(1)->eNiveauDate(), ENiveauDate::Semaine);
}

}  // namespace
}  // namespace zo::test
