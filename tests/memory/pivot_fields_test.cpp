// tests/memory/pivot_fields_test.cpp: a pivot's fields and hierarchies that memory fails while they change are left as
// they were, or changed whole.
#include <gtest/gtest.h>

#include <ranges>

#include "host/vm/objects/procedures.h"
#include "pivot/guarded_fields.h"
#include "pivot/model.h"
#include "runtime/errors/error.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"

namespace zo::test {
namespace {

struct Halves final : CObjetRefCompte<IRegroupementPersonnalise> {
    int32_t vnGroupe(const CValeurVM&) override { return 1; }
    std::u16string vsLibelle(int32_t) override { return u"half"; }
};

TEST(ShortageInAPivot, ADateLevelComesWithItsFieldOrNotAtAll) {
    const Ref<IRegroupementPersonnalise> halves = Cree<Halves>();
    Ref<CModeleTCD> model;
    Ref<CHierarchieTCD> dates;
    Ref<IChampTCD> day, made;
    // The lambdas capture by reference, so this table can be built while model, dates and day are
    // still null. Both entries store their result in made, which is how the check below learns
    // whether the call delivered a field.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a custom level of the model's", [&] { made = model->pclAjouteChampDate(*day, halves); }},
        {"a level that the hierarchy lacks", [&] { made = dates->pclCreeChampNiveauDate(ENiveauDate::Personnalise); }},
    };
    for (const auto& [what, add] : cases) {
        // Builds a new model and hierarchy for each attempt, so that a level added in one round
        // cannot be counted in the next. ASSERT_TRUE returns from the lambda alone and compiles
        // here because the lambda returns void.
        const auto fresh = [&] {
            model = Cree<CModeleTCD>();
            dates = Cree<CHierarchieTCD>();
            CXError error;
            ASSERT_TRUE(dates->bDefinitTexte(u"orders.day:14..", nullptr, error));
            day = dates->pclCreeChamp(0);
            // Needed because an add that throws never assigns made: a field left from an earlier
            // success would then raise the expected level count by one for a hierarchy that gained
            // nothing.
            made = nullptr;
        };
        fresh();
        const uint32_t levels = dates->nGetNbNiveaux();
        const size_t refused = failEachAllocationInTurn(add, [&] {
            // The count and the returned field must agree. The path orders.day:14.. gives 7
            // levels, so 7 is right when made is null and 8 when it is set; 8 levels with no field
            // would be a level left behind by a failed call.
            EXPECT_EQ(dates->nGetNbNiveaux(), levels + bool(made)) << what;
            fresh();
        });
        // Without a single refused allocation the check above would not have seen a failure, and
        // the test would pass having proved nothing.
        EXPECT_GT(refused, 0u) << what;
    }
}

// The host may define a hierarchy only while it has no level: one that memory fails is left without any, to be defined
// again, and not with the levels made before the failure.
TEST(ShortageInAPivot, AHierarchyIsDefinedWholeOrNotAtAll) {
    const Ref<IFabriqueElementsTCD> factory = Cree<CFabriqueElementsTCD>();
    // The date path stands for 7 levels and the path after the tab for 1. The second name is too
    // long for the inline buffer of a std::u16string, so a string that holds a copy of it has to
    // allocate.
    constexpr std::u16string_view kText = u"orders.day:14..\tcustomers.a name long enough to be a text of its own..";
    Ref<IHierarchieTCD> hierarchy;
    CXError error;
    // Count and text are compared as one pair, so a hierarchy that has its levels but not its
    // text, or the reverse, matches neither permitted state.
    const auto seen = [&] { return std::pair(hierarchy->nGetNbNiveaux(), hierarchy->pGetObjet().sGetTexte()); };
    const auto fresh = [&] { hierarchy = factory->pclCreeDescriptionChamps(); };
    // The only states accepted are no level with an empty text, and 7 + 1 = 8 levels with the full
    // text. What bDefinit returns is ignored, since the state it leaves is what counts.
    expectOldOrNewAfterEachFailure(
        fresh, [&] { hierarchy->bDefinit(kText, nullptr, error); }, seen, std::pair(0u, std::u16string()),
        std::pair(8u, std::u16string(kText)));
}

/// Every key that the fields keep, in their order, as "member/member" with "*" for a total.
std::string keysOf(const Dimensions& fields) {
    std::string seen;
    // Writes one key after another, each followed by a space, and closes the collection with a
    // bar. The members of a key are joined directly: a shop followed by a null member gives the
    // shop's text, then "*". An empty collection still leaves its bar.
    const auto show = [&](const CTableauTrieCles& keys) {
        for (size_t i = 0; i < keys.size(); ++i) {
            for (const CValeurVM* member : VueDe(keys[i])) seen += member ? sVersUTF8(member->sEnChaine().Vue()) : "*";
            seen += " ";
        }
        seen += "| ";
    };
    for (const auto& field : fields) {
        show(field->exclus);
        // A field may have no etat. It then prints one section instead of two, so gaining or
        // losing that object shows in the string even when it holds no folded key.
        if (field->etat) show(field->etat->replies);
    }
    return seen;
}

TEST(ShortageInAPivot, APathGivesAllItsFieldsOrNone) {
    auto list = Cree<CListeChampsTCD>();
    CXError error;
    ASSERT_TRUE(list->bAjouteChemin(nullptr, u"sales.shop..", error));
    // The list is not rebuilt between attempts; the second lambda checks it and then trims it back
    // to the single shop field.
    const size_t refused = failEachAllocationInTurn([&] { list->bAjouteChemin(nullptr, u"orders.day:14..", error); },
                                                    [&] {
                                                        // The list starts with 1 field and the date path
                                                        // adds 7, so 1 and 8 are the whole outcomes. A count
                                                        // from 2 to 7 would mean that the path was added in
                                                        // part.
                                                        EXPECT_TRUE(list->nNbChamps() == 1 || list->nNbChamps() == 8)
                                                            << list->nNbChamps();
                                                        while (list->nNbChamps() > 1) list->Supprime(1);
                                                    });
    EXPECT_GT(refused, 0u);
}

TEST(ShortageInAPivot, MemberSettingsFollowANewOrderOfTheFieldsAllOrNone) {
    CXError error;
    // Checks with EXPECT_TRUE because the lambda returns the definition: the ASSERT macros expand
    // to a plain return, which compiles only in a function returning void.
    const auto definitionOf = [&](std::initializer_list<std::u16string_view> paths) {
        auto definition = Cree<CDefinitionTCD>();
        definition->SetSource(u"sales");
        for (const auto path : paths) EXPECT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, path, error));
        return definition;
    };
    Ref<CDefinitionTCD> definition, swapped;
    Ref<CModeleTCD> model;
    // Rebuilds all three objects together: ReporteEtats changes the model, and the swapped
    // definition has to be made from the same rows as the model it is applied to.
    const auto fresh = [&] {
        definition = definitionOf({u"sales.shop..", u"sales.client.."});
        model = CModeleTCD::pclDepuis(*definition, {}, error);
        // The keys made below have two members, one for each field, so a model with another number
        // of fields would make them meaningless.
        ASSERT_EQ(model->Champs().size(), 2u);
        swapped = Cree<CDefinitionTCD>();
        swapped->SetSource(u"sales");
        // Walks the rows backwards, client before shop, and asks for position 9 each time, which
        // is beyond the one field at most that the new list holds by then.
        for (const auto& field : definition->Lignes() | std::views::reverse)
            swapped->pclListeLignes()->Insere(9, *field);
        const CValeurVM shop = CValeurVM::Texte(u"a shop with a name long enough to be a text of its own"),
                        client = CValeurVM::Texte(u"a client with a name long enough to be a text of its own");
        for (const auto& field : model->Champs()) {
            // Each field gets a folded key with both members and an excluded key whose second
            // member is null, a total. Both collections that keysOf prints thus have content that
            // depends on the order of the fields.
            field->ReplieMembre({&shop, &client}, model->Champs());
            field->exclus.Insere(CleMembres{&shop, nullptr}, ComparateurMembres(model->Champs()));
        }
    };
    fresh();
    // A first run without refused allocations supplies the two permitted texts. They must differ,
    // or a call that did nothing and one that did everything would look the same and the later
    // check could not fail.
    const std::string before = keysOf(model->Champs());
    model->ReporteEtats(*swapped);
    const std::string after = keysOf(model->Champs());
    ASSERT_NE(before, after);

    // The trial run has already carried the settings over, so the model must be rebuilt; otherwise
    // the attempts would start from the new state.
    fresh();
    const size_t refused = failEachAllocationInTurn([&] { model->ReporteEtats(*swapped); },
                                                    [&] {
                                                        const std::string now = keysOf(model->Champs());
                                                        EXPECT_TRUE(now == before || now == after) << now;
                                                        fresh();
                                                    });
    EXPECT_GT(refused, 0u);
}

TEST(ShortageInAPivot, StoredMemberSettingsReplaceADefinitionsAllOrNone) {
    CXError error;
    const CValeurVM shop = CValeurVM::Texte(u"a shop with a name long enough to be a text of its own");
    // Folds the given member in both row fields and adds one entry to membres under the given
    // mark. Stored and target definitions use different members and marks, 1 and 2, so what
    // remains of either can be told apart.
    const auto definitionWith = [&](const CValeurVM& member, uint32_t mark) {
        auto definition = Cree<CDefinitionTCD>();
        EXPECT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, u"sales.shop..", error));
        EXPECT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, u"sales.client..", error));
        for (const auto& field : definition->Lignes()) field->ReplieMembre({&member, &member}, definition->Lignes());
        // The index operator creates the entry, whose key combines the row axis, a single member
        // and the mark. Setting etat gives the entry a setting to be stored.
        definition->membres[{EGenreAxe::Lignes, CTableauValeursVM(CleMembres{&member}), mark}].etat = 1;
        return definition;
    };
    // Appends the mark of each entry to the folded and excluded keys, so both kinds of settings
    // are compared at once. The target starts with "2 " at the end; an old entry kept beside a
    // loaded one would show two marks.
    const auto shown = [&](const CDefinitionTCD& definition) {
        std::string seen = keysOf(definition.Lignes());
        for (const auto& [key, entry] : definition.membres) seen += std::to_string(key.secondeCle) + " ";
        return seen;
    };
    // This model is given no fields: it serves here for its calls that store and load a definition
    // passed to them.
    const auto model = Cree<CModeleTCD>();
    CXBuffer stored;
    model->bEnregistreDefinition(*definitionWith(shop, 1), stored, error);
    const CValeurVM other = CValeurVM::Texte(u"another shop with a name long enough to be a text of its own");
    auto target = definitionWith(other, 2);
    const std::string before = shown(*target);
    ASSERT_TRUE(model->bChargeDefinition(stored, *target));
    const std::string after = shown(*target);
    ASSERT_NE(before, after);

    // The trial load has overwritten the target, so it is built again with mark 2 before
    // allocations are refused.
    target = definitionWith(other, 2);
    const size_t refused = failEachAllocationInTurn([&] { model->bChargeDefinition(stored, *target); },
                                                    [&] {
                                                        const std::string now = shown(*target);
                                                        EXPECT_TRUE(now == before || now == after) << now;
                                                        target = definitionWith(other, 2);
                                                    });
    EXPECT_GT(refused, 0u);
}

/// A definition's lists, measures and source, as "rows | columns | filters | measures | source".
std::string shownDefinition(const CDefinitionTCD& definition) {
    std::string seen;
    for (const auto* list :
         {definition.pclListeLignes().get(), definition.pclListeColonnes().get(), definition.pclListeFiltres().get()}) {
        std::u16string text;
        list->Texte(text);
        // The bar is written for an empty list too, which keeps the positions fixed: a definition
        // without columns shows two spaces between its first two bars, and a path that strayed
        // into another list would be noticed.
        seen += sVersUTF8(text) + " | ";
    }
    for (const auto& measure : definition.GetMesures()) seen += sVersUTF8(measure->pszGetNom()) + " ";
    return seen + "| " + sVersUTF8(definition.GetSource());
}

// What is read again from stored bytes replaces what was there whole, or leaves it as it was when memory runs out.
TEST(ShortageInAPivot, WhatIsReadAgainReplacesAllOrNothing) {
    CXError error;
    // Makes one row, one filter and two measures, and leaves the columns empty. The second measure
    // and the source are the same for each caller, so old and new definitions differ in the row,
    // the filter and the first measure.
    const auto definitionOf = [&](std::u16string_view row, std::u16string_view filter, std::u16string_view measure) {
        auto definition = Cree<CDefinitionTCD>();
        EXPECT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, row, error));
        EXPECT_TRUE(definition->pclListeFiltres()->bAjouteChemin(nullptr, filter, error));
        definition->pclListeMesures()->pclNouvelleMesure()->SetNom(measure);
        definition->pclListeMesures()->pclNouvelleMesure()->SetNom(u"a second measure with a long enough name");
        definition->SetSource(u"a source with a name long enough to be a text of its own");
        return definition;
    };
    const auto hierarchyOf = [&](std::u16string_view text) {
        auto hierarchy = Cree<CHierarchieTCD>();
        EXPECT_TRUE(hierarchy->bDefinitTexte(text, nullptr, error));
        return hierarchy;
    };
    constexpr std::u16string_view kDays = u"orders.day:14..", kShops = u"sales.a shop with a long enough name..";
    // Called on the spot, so the definition behind the bytes is gone before the cases run and the
    // bytes are all that a load can draw on. The list below is stored in the same way.
    const auto storedDefinition = [&] {
        CXBuffer bytes;
        definitionOf(kDays, kShops, u"a measure with a name long enough to be apart")->bEnregistre(bytes, error);
        return bytes;
    }();
    const auto storedList = [&] {
        const auto list = Cree<CListeChampsTCD>();
        EXPECT_TRUE(list->bAjouteChemin(nullptr, kShops, error));
        EXPECT_TRUE(list->bAjouteChemin(nullptr, kDays, error));
        CXBuffer bytes;
        list->bEnregistre(bytes, error);
        return bytes;
    }();
    CFluxMemoire storedHierarchy;
    // The tab separates the two paths of the hierarchy, which give 7 + 1 = 8 levels when read
    // back.
    hierarchyOf(sConcatene({kDays, u"\t", kShops}))->Sauve(storedHierarchy);
    const auto hierarchyBytes = storedHierarchy.GetOctets();
    // With a derived measure, whose base comes after it.
    CFluxMemoire storedMeasures;
    {
        const auto source = definitionOf(kDays, kShops, u"a measure with a name long enough to be apart");
        const auto change = source->pclAjouteMesureDerivee(*source->GetMesures()[1], EDerivation::Ecart);
        // With A and B as the named measures and D derived from B, the list goes from A, B, D to
        // D, A, B, D by the insertion, and removing position 3 leaves D, A, B. The reader
        // therefore meets D at position 0 before its base at position 2.
        source->pclListeMesures()->Insere(0, *change);
        source->pclListeMesures()->Supprime(3);
        EcritMesures(source->GetMesures(), storedMeasures);
    }
    const auto measureBytes = storedMeasures.GetOctets();

    // Declared outside the table because the lambdas of each case share them by reference: fresh
    // fills the object, work reads over it and seen prints it.
    Ref<CDefinitionTCD> definition;
    Ref<CListeChampsTCD> list;
    Ref<CHierarchieTCD> hierarchy;
    Mesures measures;
    const auto listed = [&] {
        std::u16string text;
        list->Texte(text);
        return std::to_string(list->nNbChamps()) + " " + sVersUTF8(text);
    };
    // Each case gives a way to build the old object, the read to be tried, and a printer. The
    // texts before and after are written out instead of being taken from a trial run, so they also
    // fix what a complete read must produce.
    const struct {
        const char* what;
        std::function<void()> fresh, work;
        std::function<std::string()> seen;
        std::string before, after;
    } cases[] = {
        {"a definition",
         [&] { definition = definitionOf(u"sales.client..", u"sales.city..", u"an old measure with a long name"); },
         [&] { definition->bCharge(storedDefinition); }, [&] { return shownDefinition(*definition); },
         "sales.client.. |  | sales.city.. | an old measure with a long name a second measure with a long enough name "
         "| a source with a name long enough to be a text of its own",
         "orders.day:14.. |  | sales.a shop with a long enough name.. | a measure with a name long enough to be apart "
         "a second measure with a long enough name | a source with a name long enough to be a text of its own"},
        {"a list of fields",
         [&] {
             // The old list has 1 field. The stored one has the shop path first and then the 7
             // date fields, hence the 8 in the expected text.
             list = Cree<CListeChampsTCD>();
             EXPECT_TRUE(list->bAjouteChemin(nullptr, u"sales.client..", error));
         },
         [&] { list->bCharge(storedList); }, listed, "1 sales.client..",
         "8 sales.a shop with a long enough name..;orders.day:14.."},
        {"a hierarchy", [&] { hierarchy = hierarchyOf(u"sales.client.."); },
         [&] {
             // A new stream over the same bytes for each attempt, so that reading begins at the
             // first byte again and not where a failed attempt stopped. The measures below are
             // read in the same way.
             CFluxMemoire stream(hierarchyBytes);
             hierarchy->bCharge(stream);
         },
         [&] { return std::to_string(hierarchy->nGetNbNiveaux()) + " " + sVersUTF8(hierarchy->sGetTexte()); },
         "1 sales.client..", "8 orders.day:14..\tsales.a shop with a long enough name.."},
        {"measures", [&] { measures = definitionOf(kDays, kShops, u"an old measure with a long name")->GetMesures(); },
         [&] {
             CFluxMemoire stream(measureBytes);
             bLitMesures(measures, stream);
         },
         [&] {
             std::string seen;
             for (const auto& measure : measures) {
                 // pclCommeDerivee gives null for a plain measure, which is printed by its own
                 // name. A derived one is printed by the name of its base, which shows whether the
                 // reference to a later measure was tied to the right one.
                 const CMesureDeriveeTCD* derived = measure->pclCommeDerivee();
                 seen += derived ? "change of " + sVersUTF8(derived->base->pszGetNom()) + ", "
                                 : sVersUTF8(measure->pszGetNom()) + ", ";
             }
             return seen;
         },
         "an old measure with a long name, a second measure with a long enough name, ",
         "change of a second measure with a long enough name, a measure with a name long enough to be apart, a "
         "second measure with a long enough name, "},
    };
    for (const auto& test : cases) {
        // The comparisons are made inside a shared helper, so the trace is what tells which case a
        // failure belongs to.
        SCOPED_TRACE(test.what);
        expectOldOrNewAfterEachFailure(test.fresh, test.work, test.seen, test.before, test.after);
    }
}

TEST(ShortageInAPivot, ASelectionProcedureIsNamedWithItsParameterOrNotAtAll) {
    auto hierarchy = Cree<CHierarchieTCD>();
    CXError error;
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"a source with a long name.an item with a long name..", nullptr, error));
    const auto field = hierarchy->pclCreeChamp(0);
    // Puts a bar before each parameter, so the half-done states stay visible: a name alone has no
    // bar, and a parameter without a name begins with one. Neither equals the empty text or the
    // complete one.
    const auto shown = [&] {
        const CAppelProcedure& procedure = *field->pGetProcedureSelection();
        std::string seen = sVersUTF8(procedure.sGetNom().Vue());
        for (const auto& parameter : procedure.Parametres()) seen += "|" + sVersUTF8(parameter->vsGetTexte());
        return seen;
    };
    // Confirms that the field starts with neither name nor parameter, the state that counts as
    // unchanged below.
    EXPECT_EQ(shown(), "");
    const size_t refused =
        failEachAllocationInTurn([&] { field->InitProcedureSelection(u"KeepsTheFact"); },
                                 [&] {
                                     const std::string now = shown();
                                     EXPECT_TRUE(now.empty() || now ==
                                                                    "KeepsTheFact|a source with a long "
                                                                    "name.an item with a long name")
                                         << now;
                                     // The same field is used for each attempt, so both the name
                                     // and the parameters are cleared; a parameter left over would
                                     // appear in the next result.
                                     field->pGetProcedureSelection()->SetNom(u"");
                                     field->pGetProcedureSelection()->VideParametres();
                                 });
    EXPECT_GT(refused, 0u);
}

// A level copied from another field's takes all that the other stores, or keeps all of its own.
TEST(ShortageInAPivot, ACopiedLevelIsWholeOrLeftAsItWas) {
    CXError error;
    const auto fieldOf = [&](std::u16string_view path, size_t level) {
        auto hierarchy = Cree<CHierarchieTCD>();
        EXPECT_TRUE(hierarchy->bDefinitTexte(path, nullptr, error));
        auto field = hierarchy->pclCreeChamp(level);
        // Source and target both get this mask, so it is not what tells them apart: the path does,
        // together with the bound and the procedure name that the source alone receives below.
        field->SetMasque(u"a mask that is long enough to be a text of its own");
        return field;
    };
    // Compares levels by the bytes they write, which covers whatever Ecrit stores without naming
    // each member. The bytes are copied into a vector because the stream ends with the lambda.
    const auto stored = [](IChampTCD& field) {
        CFluxMemoire stream;
        field.pGetObjet().pclNiveau()->Ecrit(stream);
        const auto bytes = stream.GetOctets();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    // The level index applies to source and target alike. The single-level paths use 0; the date
    // paths give 7 levels, of which index 3 is the fourth.
    const struct {
        const char* what;
        std::u16string_view target, source;
        size_t level;
    } cases[] = {
        {"a description", u"sales.shop..",
         u"a source with a long name.an item with a long name[2].a link with a long name.a key with a long name", 0},
        {"a date grouping", u"sales.day:14..", u"orders.day:14..", 3},
    };
    for (const auto& test : cases) {
        Ref<IChampTCD> target;
        const Ref<IChampTCD> source = fieldOf(test.source, test.level);
        // Set after fieldOf and on the source only, so the copy has to bring over a bound and a
        // procedure name that the target lacks.
        source->pGetObjet().pclNiveau()->borneInferieure =
            CValeurVM::Texte(u"a bound that is long enough to be held apart");
        source->pGetObjet().pclNiveau()->procedureAffichage.AffecteNom(u"AProcedureWithALongEnoughName");
        const auto fresh = [&] { target = fieldOf(test.target, test.level); };
        fresh();
        // The copy is first made undisturbed to learn the bytes of both permitted states, and the
        // target is then rebuilt because that copy has changed it.
        const auto before = stored(*target);
        target->CopieNiveau(*source);
        const auto after = stored(*target);
        ASSERT_NE(before, after) << test.what;
        fresh();
        const size_t refused = failEachAllocationInTurn([&] { target->CopieNiveau(*source); },
                                                        [&] {
                                                            const auto now = stored(*target);
                                                            EXPECT_TRUE(now == before || now == after) << test.what;
                                                            fresh();
                                                        });
        EXPECT_GT(refused, 0u) << test.what;
    }
}

TEST(ShortageInAPivot, AMembersTextIsKeptWholeOrNotAtAll) {
    auto hierarchy = Cree<CHierarchieTCD>();
    CXError error;
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.shop..", nullptr, error));
    Ref<IChampTCD> field;
    const CValeurVM member = CValeurVM::Texte(u"a shop with a name long enough to be a text of its own");
    // The field is created anew for each attempt, so no text from an earlier round can answer. The
    // last lambda formats the same member again: had the failed call left a cut or empty text in
    // the field, it would come back here.
    const size_t refused = failEachAllocationInTurn(
        [&] { field = hierarchy->pclCreeChamp(0); }, [&] { field->FormateValeur(member, nullptr); },
        [&](size_t) { EXPECT_EQ(field->FormateValeur(member, nullptr), member.sEnChaine().Vue()); });
    EXPECT_GT(refused, 0u);
}

/// A display procedure that memory runs out for gives no text, which the field must not keep as the member's.
TEST(ShortageInAPivot, AMembersDisplayTextIsNotTheNoneThatMemoryRanOutFor) {
    host::Procedures procedures;
    // Builds its result from the first argument, so the procedure itself needs memory and can be
    // the place where an allocation is refused.
    procedures.define(u"Shown", [](std::span<const CValeurVM> arguments) {
        return CValeurVM::Texte(u"shown as " + std::u16string(arguments[0].sEnChaine().Vue()));
    });
    auto hierarchy = Cree<CHierarchieTCD>();
    CXError error;
    ASSERT_TRUE(hierarchy->bDefinitTexte(u"sales.shop..", nullptr, error));
    Ref<IChampTCD> field;
    const CValeurVM member = CValeurVM::Texte(u"a shop with a name long enough to be a text of its own");
    const std::u16string shown = u"shown as " + std::u16string(member.sEnChaine().Vue());
    const size_t refused = failEachAllocationInTurn(
        [&] {
            // The new field has no text from an earlier round. The procedure is named before
            // bResout, which has to find that name among the procedures defined above.
            field = hierarchy->pclCreeChamp(0);
            CAppelProcedure& display = *field->pGetProcedureAffichage();
            display.SetNom(u"Shown");
            ASSERT_TRUE(display.bResout(procedures, nullptr, error));
        },
        [&] {
            // The attempt may throw or return; either is accepted. What is tested is the next
            // call, which must give the procedure's full text and not an empty one remembered from
            // the failure.
            try {
                field->FormateValeur(member, nullptr);
            } catch (const std::bad_alloc&) {
            }
        },
        [&](size_t allowed) { EXPECT_EQ(field->FormateValeur(member, nullptr), shown) << allowed; });
    EXPECT_GT(refused, 0u);
}

// A list's text that memory runs out for is not given in part, which would read back as another list.
TEST(ShortageInAPivot, AListsTextIsGivenWholeOrNotAtAll) {
    CXError error;
    const auto list = Cree<CListeChampsTCD>();
    ASSERT_TRUE(list->bAjouteChemin(nullptr, u"sales.a shop with a name long enough to be apart..", error));
    ASSERT_TRUE(list->bAjouteChemin(nullptr, u"orders.a day with a name long enough to be apart:14..", error));
    // The text is asked for through the guarded list and not from the list itself, so the promise
    // tested is the one made to users of the wrapper.
    const Ref<IListeChampsTCD> guarded = pclGardeListeChamps(list);
    // The buffer starts with content, so that a failed call that cleared it or wrote a part into
    // it can be told from one that left it alone.
    const std::u16string before = u"what the buffer held";
    // The expected text is made from the same starting content as each attempt, so the comparison
    // holds whether Texte replaces what the buffer has or adds to it.
    std::u16string whole = before;
    guarded->Texte(whole);
    ASSERT_NE(whole, before);
    std::u16string text;
    // The buffer is reset before each attempt, and afterwards only the old content or the complete
    // text of both paths passes.
    const size_t refused =
        failEachAllocationInTurn([&] { text = before; }, [&] { guarded->Texte(text); },
                                 [&](size_t) { EXPECT_TRUE(text == before || text == whole) << sVersUTF8(text); });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
