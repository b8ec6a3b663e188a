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

TEST_F(PivotTest, RemovingTheDerivedMeasuresKeepsTheBasesInTheirOrder) {
    auto pivot = shopsByYear();
    const auto sum = pivot.definition().pclListeMesures()->pclMesure(0);
    const auto count = pivot.addMeasure({}, EAgregation::Compte);
    const auto least = pivot.addMeasure(u"amount", EAgregation::Minimum);
    IDefinitionTCD& definition = pivot.definition();
    definition.pclAjouteMesureDerivee(*sum, EDerivation::Ecart);
    definition.pclAjouteMesureDerivee(*sum, EDerivation::Pourcentage);
    definition.pclAjouteMesureDerivee(*least, EDerivation::Ecart);
    ASSERT_EQ(measuresOf(definition).size(), 6u);

    definition.SupprimeMesuresDerivees();
    EXPECT_EQ(measuresOf(definition), (std::vector<IMesureTCD*>{sum.get(), count.get(), least.get()}));
    definition.SupprimeMesuresDerivees();
    EXPECT_EQ(measuresOf(definition).size(), 3u);
}

}  // namespace
}  // namespace zo::test
