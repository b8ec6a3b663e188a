// tests/pivot/definition_test.cpp: a definition's clones and its derived measures.
#include "tests/pivot/pivot_fixture.h"

namespace zo::test {
namespace {

using Fields = std::vector<IChampTCD*>;

Fields fieldsOf(IListeChampsTCD& list) {
    Fields fields;
    for (uint32_t i = 0; i < list.nNbChamps(); ++i) fields.push_back(list.pclChamp(i).get());
    return fields;
}

std::vector<IMesureTCD*> measuresOf(const IDefinitionTCD& definition) {
    std::vector<IMesureTCD*> measures;
    const auto list = definition.pclListeMesures();
    for (uint32_t i = 0; i < list->nNbMesures(); ++i) measures.push_back(list->pclMesure(i).get());
    return measures;
}

/// Every text that a definition stores, one a line.
std::string textsOf(const IDefinitionTCD& definition) {
    std::u16string seen = sConcatene({definition.GetSource(), u"\n"});
    for (const auto& list : {definition.pclListeLignes(), definition.pclListeColonnes()}) {
        for (IChampTCD* field : fieldsOf(*list)) {
            for (const auto text : {std::u16string_view(field->pGetObjet().pclHierarchie()->sGetTexte()),
                                    field->pszGetNom(), field->pszGetSource(), field->pszGetRubrique(),
                                    field->pszGetLibelle(), field->pszGetMasque(), field->pszGetProcedureSelection()})
                seen += sConcatene({text, u"\n"});
        }
    }
    for (IMesureTCD* measure : measuresOf(definition)) {
        for (const auto text :
             {measure->pszGetNom(), measure->pszGetLibelle(), measure->pszGetTexte1(), measure->pszGetTexte2()})
            seen += sConcatene({text, u"\n"});
    }
    return sVersUTF8(seen);
}

// A name that the host sets is held whole, so that one holding a NUL names nothing; a text that is only shown ends at
// its first NUL, as its stored form ends it, and reads back as it was held.
TEST(PivotTexts, ADefinitionHoldsItsNamesWholeAndItsShownTextsAsItReadsThemBack) {
    using namespace std::string_view_literals;
    CXError error;
    const auto definition = Cree<CDefinitionTCD>();
    definition->SetSource(u"sales\0x"sv);
    ASSERT_TRUE(definition->pclListeLignes()->bAjouteChemin(nullptr, u"sales.shop.\0x"sv, error));
    ASSERT_TRUE(definition->pclListeColonnes()->bAjouteChemin(nullptr, u"sales.client.."sv, error));
    const auto field = definition->pclListeColonnes()->pclChamp(0);
    field->SetNom(u"a name\0x"sv);
    field->SetSource(u"customers\0x"sv);
    field->SetRubrique(u"id\0x"sv);
    field->SetLibelle(u"a caption\0 and what follows"sv);
    field->SetMasque(u"999\0 and what follows"sv);
    field->InitProcedureSelection(u"chosen\0x"sv);
    const auto measure = definition->pclListeMesures()->pclNouvelleMesure();
    measure->SetNom(u"amount\0x"sv);
    measure->SetLibelle(u"a caption\0 and what follows"sv);
    measure->SetTexte1(u"a text\0 and what follows"sv);
    measure->SetTexte2(u"another\0 and what follows"sv);
    EXPECT_EQ(textsOf(*definition),
              "sales\0x\nsales.shop.\0x\n\nsales\nshop\nshop\n\n\nsales.client..\na name\0x\ncustomers\0x\nid\0x\n"
              "a caption\n999\nchosen\0x\namount\0x\na caption\na text\nanother\n"sv);

    // Without the names, what is shown reads back as it is held.
    const auto shown = Cree<CDefinitionTCD>();
    ASSERT_TRUE(shown->pclListeColonnes()->bAjouteChemin(nullptr, u"sales.client.."sv, error));
    shown->pclListeColonnes()->pclChamp(0)->SetLibelle(u"a caption\0 and what follows"sv);
    shown->pclListeColonnes()->pclChamp(0)->SetMasque(u"999\0 and what follows"sv);
    shown->pclListeMesures()->Ajoute(*measure);
    measure->SetNom(u"amount");
    CXBuffer bytes;
    ASSERT_TRUE(shown->bEnregistre(bytes, error));
    const auto readBack = Cree<CDefinitionTCD>();
    ASSERT_TRUE(readBack->bCharge(bytes));
    const auto shownOf = [](const IDefinitionTCD& held) {
        const auto& field = *held.pclListeColonnes()->pclChamp(0);
        const auto& measure = *measuresOf(held).front();
        return std::vector<std::u16string>{std::u16string(field.pszGetLibelle()), std::u16string(field.pszGetMasque()),
                                           std::u16string(measure.pszGetLibelle()),
                                           std::u16string(measure.pszGetTexte1()),
                                           std::u16string(measure.pszGetTexte2())};
    };
    EXPECT_EQ(shownOf(*readBack), shownOf(*shown));
}

// The stored form ends a text at its first NUL, so a name holding one would read back as the name before it: "chosen"
// for a selection procedure "chosen\0x" that names nothing. Every save refuses it with the name and leaves what it was
// to write into as it was; a clone of the hierarchy or a copy of the level, which go through that form, are not made.
TEST_F(PivotTest, ASaveRefusesANameThatItsStoredFormWouldCut) {
    using namespace std::string_view_literals;
    // What holds the name: the definition itself, a list of fields, or the level of a field.
    enum class Where { Definition, Rows, Level };
    const struct {
        const char* what;
        std::function<void(IDefinitionTCD&, IChampTCD&)> name;
        Where where;
    } cases[] = {
        {"the source", [](auto& d, auto&) { d.SetSource(u"sales\0x"sv); }, Where::Definition},
        {"a measure's name", [](auto& d, auto&) { d.pclListeMesures()->pclMesure(0)->SetNom(u"amount\0x"sv); },
         Where::Definition},
        {"a field's name", [](auto&, auto& f) { f.SetNom(u"shop\0x"sv); }, Where::Rows},
        {"a path",
         [](auto& d, auto&) {
             CXError ignored;
             d.pclListeLignes()->bAjouteChemin(nullptr, u"sales.shop.\0x"sv, ignored);
         },
         Where::Level},
        {"a level's source", [](auto&, auto& f) { f.SetSource(u"sales\0x"sv); }, Where::Level},
        {"a level's item", [](auto&, auto& f) { f.SetRubrique(u"shop\0x"sv); }, Where::Level},
        {"a level's key item", [](auto&, auto& f) { f.SetRubriqueCle(u"id\0x"sv); }, Where::Level},
        {"a level's link item", [](auto&, auto& f) { f.SetRubriqueLiaison(u"client\0x"sv); }, Where::Level},
        {"a procedure's name", [](auto&, auto& f) { f.InitProcedureSelection(u"chosen\0x"sv); }, Where::Level},
        {"a procedure's parameter",
         [](auto&, auto& f) {
             f.InitProcedureSelection(u"chosen"sv);
             f.pGetProcedureSelection()->piGetParametre(0)->vbSetTexte(u"sales.shop\0x"sv);
         },
         Where::Level},
    };
    const CXBuffer before(std::vector<uint8_t>{1, 2, 3});
    for (const auto& c : cases) {
        auto pivot = shopsByYear();
        pivot.compute();
        IDefinitionTCD& definition = pivot.definition();
        const auto rows = definition.pclListeLignes();
        c.name(definition, *rows->pclChamp(0));

        using Save = std::function<bool(CXBuffer&, CXError&)>;
        std::vector<std::pair<const char*, Save>> saves = {
            {"the definition", [&](auto& bytes, auto& e) { return definition.bEnregistre(bytes, e); }},
            {"its container",
             [&](auto& bytes, auto& e) { return definition.pclCreeConteneur()->bEnregistre(bytes, e); }},
            {"with its members",
             [&](auto& bytes, auto& e) { return pivot.model().bEnregistreDefinition(definition, bytes, e); }},
            {"with the computation",
             [&](auto& bytes, auto& e) {
                 return pivot.model().bEnregistre(bytes, IModeleTCD::kAvecDefinition, definition, e);
             }},
        };
        if (c.where != Where::Definition)
            saves.emplace_back("the rows", [&](auto& bytes, auto& e) { return rows->bEnregistre(bytes, e); });
        for (const auto& [save, store] : saves) {
            CXBuffer bytes = before;
            CXError refusal;
            EXPECT_FALSE(store(bytes, refusal)) << c.what << ", " << save;
            EXPECT_EQ(refusal.eGetCode(), EErreur::ValeurInvalide) << c.what << ", " << save;
            EXPECT_EQ(bytes, before) << c.what << ", " << save;
        }
        if (c.where != Where::Level) continue;
        const auto held = rows->pclChamp(rows->nNbChamps() - 1);
        EXPECT_EQ(held->pGetHierarchie()->pClone(), nullptr) << c.what;
        const auto other = pivot.field(u"sales.client.");
        other->CopieNiveau(*held);
        EXPECT_EQ(other->pszGetRubrique(), u"client") << c.what;
        EXPECT_EQ(other->pszGetProcedureSelection(), u"") << c.what;
    }
}

// A path whose source or item holds a NUL names an unknown one, where the name ending at the NUL was the sales' shop.
TEST_F(PivotTest, APathThatHoldsANulNamesNothing) {
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view path;
        uint32_t code;
    } paths[] = {
        {u"sales.shop.", 0},       {u"sales.nosuch.", 700017},    {u"sales.shop\0x."sv, 700017},
        {u"nosuch.shop.", 700017}, {u"sales\0x.shop."sv, 700017},
    };
    for (const auto& p : paths) {
        auto pivot = control();
        EXPECT_EQ(codeOf([&] { pivot.field(std::u16string(p.path)); }), p.code) << p.path.size();
    }
}

// A text whose second path names an unknown item fails, but the list has the fields of the levels made before it
// stopped, the failing one's among them, as the hierarchy keeps them.
TEST_F(PivotTest, APathThatFailsAddsTheFieldsOfTheLevelsMadeBeforeIt) {
    const auto list = Cree<CListeChampsTCD>();
    EXPECT_FALSE(list->bAjouteChemin(&*database, u"sales.shop.\tsales.no such item.\tsales.client.", error));
    EXPECT_EQ(error.eGetCode(), EErreur::RubriqueInconnue);
    std::u16string text;
    list->Texte(text);
    EXPECT_EQ(list->nNbChamps(), 2u);
    EXPECT_EQ(sVersUTF8(text), "sales.shop.\tsales.no such item.\tsales.client.");
}

TEST_F(PivotTest, ACloneLeavesOutTheListsItIsToldAndSharesTheRest) {
    auto pivot = shopsByYear();
    pivot.addFilter(*pivot.field(u"sales.client."));
    pivot.addMeasure({}, EAgregation::Compte);
    IDefinitionTCD& source = pivot.definition();
    const Fields rows = fieldsOf(*source.pclListeLignes()), columns = fieldsOf(*source.pclListeColonnes()),
                 filters = fieldsOf(*source.pclListeFiltres());

    using D = IDefinitionTCD;
    for (const uint32_t without :
         {0u, D::kSansLignes, D::kSansColonnes, D::kSansFiltres, D::kSansLignes | D::kSansColonnes | D::kSansFiltres}) {
        const auto clone = source.pclClone(without);
        EXPECT_EQ(fieldsOf(*clone->pclListeLignes()), without & D::kSansLignes ? Fields{} : rows) << without;
        EXPECT_EQ(fieldsOf(*clone->pclListeColonnes()), without & D::kSansColonnes ? Fields{} : columns) << without;
        EXPECT_EQ(fieldsOf(*clone->pclListeFiltres()), without & D::kSansFiltres ? Fields{} : filters) << without;
        EXPECT_EQ(measuresOf(*clone), measuresOf(source)) << without;
        EXPECT_EQ(clone->GetSource(), u"sales") << without;

        // Its lists are its own.
        clone->pclListeLignes()->Vide();
        clone->pclListeColonnes()->Insere(0, *rows.front());
        clone->pclListeMesures()->Supprime(0);
        clone->SetSource(u"other");
        EXPECT_EQ(fieldsOf(*source.pclListeLignes()), rows) << without;
        EXPECT_EQ(fieldsOf(*source.pclListeColonnes()), columns) << without;
        EXPECT_EQ(source.pclListeMesures()->nNbMesures(), 2u) << without;
        EXPECT_EQ(source.GetSource(), u"sales") << without;
    }
}

// A filter field equal to a field of an axis is the same dimension of the model, which holds it once.
TEST_F(PivotTest, AModelHoldsAFilterEqualToAnAxisFieldOnce) {
    auto pivot = shopsByYear();
    pivot.addFilter(*pivot.field(u"sales.shop."));
    pivot.addFilter(*pivot.field(u"sales.client."));
    std::vector<std::u16string> items;
    for (const auto& field : pivot.model().pGetObjet().Champs()) items.emplace_back(field->pszGetRubrique());
    EXPECT_EQ(std::ranges::count(items, u"shop"), 1);
    EXPECT_EQ(std::ranges::count(items, u"client"), 1);
}

// A date field goes among the date fields from the coarsest level to the finest, weeks before days, past the fields
// that are no dates; one of a level that the list already shows is not added.
TEST_F(PivotTest, ADateFieldTakesThePlaceOfItsLevel) {
    using enum ENiveauDate;
    auto pivot = control();
    IListeChampsTCD& columns = *pivot.definition().pclListeColonnes();
    columns.Insere(0, *pivot.field(u"sales.shop."));
    for (const ENiveauDate level : {Jour, Annee, Mois, Semaine, Trimestre, Mois})
        columns.AjouteALaPlace(*pivot.field(u"sales.day.", level));
    std::vector<ENiveauDate> levels;
    for (IChampTCD* field : fieldsOf(columns)) levels.push_back(field->nGetNiveauDate());
    EXPECT_EQ(levels, (std::vector{Aucun, Annee, Trimestre, Mois, Semaine, Jour}));
}

TEST_F(PivotTest, RemovingTheDerivedMeasuresKeepsTheBasesInTheirOrder) {
    auto pivot = shopsByYear();
    const auto sum = pivot.definition().pclListeMesures()->pclMesure(0);
    const auto count = pivot.addMeasure({}, EAgregation::Compte);
    const auto least = pivot.addMeasure(u"amount", EAgregation::Minimum);
    IDefinitionTCD& definition = pivot.definition();
    // Each goes right after its base, or after the one derived measure that already follows it.
    const auto change = definition.pclAjouteMesureDerivee(*sum, EDerivation::Ecart);
    const auto share = definition.pclAjouteMesureDerivee(*sum, EDerivation::Pourcentage);
    const auto lower = definition.pclAjouteMesureDerivee(*least, EDerivation::Ecart);
    // A kind that no computation knows makes no measure.
    EXPECT_EQ(definition.pclAjouteMesureDerivee(*sum, static_cast<EDerivation>(2)), nullptr);
    std::vector<CMesureTCD*> placed;
    for (IMesureTCD* measure : measuresOf(definition)) placed.push_back(&measure->pGetObjet());
    ASSERT_EQ(placed, (std::vector{&sum->pGetObjet(), &change->pGetObjet(), &share->pGetObjet(), &count->pGetObjet(),
                                   &least->pGetObjet(), &lower->pGetObjet()}));

    definition.SupprimeMesuresDerivees();
    EXPECT_EQ(measuresOf(definition), (std::vector<IMesureTCD*>{sum.get(), count.get(), least.get()}));
    definition.SupprimeMesuresDerivees();
    EXPECT_EQ(measuresOf(definition).size(), 3u);
}

// A derived measure stored with its definition comes back as the same derivation of the same base, captioned as it
// was, and shows the same cells; a base that is itself derived or stands after it is found all the same.
TEST_F(PivotTest, ADerivedMeasureComesBackAsItWasStored) {
    auto pivot = shopsByYear();
    const auto sum = pivot.definition().pclListeMesures()->pclMesure(0);
    const auto count = pivot.addMeasure({}, EAgregation::Compte);
    IDefinitionTCD& definition = pivot.definition();
    definition.pclAjouteMesureDerivee(*sum, EDerivation::Ecart)->SetLibelle(u"change");
    const auto growth = definition.pclAjouteMesureDerivee(*count, EDerivation::Pourcentage);
    definition.pclAjouteMesureDerivee(*growth, EDerivation::Ecart);
    // The share of the count moves before its base.
    definition.pclListeMesures()->Supprime(3);
    definition.pclListeMesures()->Insere(0, *growth);
    const auto before = measuresOf(definition);
    const std::string texts = textsOf(definition);

    CXBuffer bytes;
    definition.bEnregistre(bytes, error);
    auto reloaded = control();
    ASSERT_TRUE(reloaded.definition().bCharge(bytes));
    const auto after = measuresOf(reloaded.definition());
    ASSERT_EQ(after.size(), before.size());
    const auto placeOf = [](const std::vector<IMesureTCD*>& measures, const CMesureTCD* measure) {
        return std::ranges::find(measures, measure, [](IMesureTCD* m) { return &m->pGetObjet(); }) - measures.begin();
    };
    for (size_t i = 0; i < before.size(); ++i) {
        const CMesureDeriveeTCD* stored = before[i]->pGetObjet().pclCommeDerivee();
        const CMesureDeriveeTCD* read = after[i]->pGetObjet().pclCommeDerivee();
        ASSERT_EQ(read != nullptr, stored != nullptr) << i;
        if (!stored) continue;
        EXPECT_EQ(read->genre, stored->genre) << i;
        EXPECT_EQ(placeOf(after, read->base.get()), placeOf(before, stored->base.get())) << i;
    }
    EXPECT_EQ(textsOf(reloaded.definition()), texts);
    CXBuffer again;
    reloaded.definition().bEnregistre(again, error);
    EXPECT_EQ(again, bytes);
    const uint32_t options = IParcoursTCD::kVariations | IParcoursTCD::kColonneTotal;
    EXPECT_EQ(computed(reloaded, options), computed(pivot, options));
}

}  // namespace
}  // namespace zo::test
