// tests/ooxml/wordml/formatting/format_values_test.cpp: the character and paragraph formats that belong to no document.
#include <gtest/gtest.h>

#include "ooxml/wordml/formatting/character_format_value.h"
#include "ooxml/wordml/formatting/paragraph_format_value.h"

namespace zo::test {
namespace {

// Exercises the character and paragraph format values on plain objects, with no package opened.
// Both hold values beside flags that tell whether a value was set, so the tests check the two
// apart: a default can be read while its flag is down, and a flag can differ while the value is
// the same. Each test starts from fresh objects and follows them through setters, and in two of
// them through a comparison or a copy.
TEST(CharacterFormatValue, StartsWithTheDefaults) {
    const CMiseEnFormeCaractere format;
    EXPECT_EQ(format.GetPoliceAsieEst(), u"Times New Roman");
    EXPECT_FALSE(format.bPoliceAsieEstDefinie());
    EXPECT_EQ(format.dGetTaille(), 10);
    EXPECT_EQ(format.nGetSoulignement(), ESoulignement::Aucun);
    EXPECT_EQ(format.GetCouleur(), kCouleurNoire);
    EXPECT_EQ(format.GetCouleurSoulignement(), kCouleurAutomatique);
    EXPECT_EQ(format.GetSurlignage(), kCouleurAucune);
    // A size below 1 is raised to 1, so 0.5 gives 1, while 12.3 passes through unrounded.
    EXPECT_EQ(format.dNormaliseTaille(0.5), 1);
    EXPECT_EQ(format.dNormaliseTaille(12.3), 12.3);
}

TEST(CharacterFormatValue, EveryChangeIsComparedAndCopied) {
    using enum EProprieteCaractere;
    const std::pair<EProprieteCaractere, ValeurCaractere> changes[] = {
        {PoliceHAnsi, CXString(u"Times New Roman")},  // Only its flag changes.
        {PoliceCs, CXString(u"C")},
        {Taille, 10.1},
        {PetitesMajuscules, true},
        {Surlignage, CouleurRVB(1, 2, 3)},
        {Langue, CXString(u"de")},
        {Style, CXString(u"S")},
    };
    for (const auto& [property, value] : changes) {
        SCOPED_TRACE(static_cast<int>(property));
        // A new pair for each property, so that one left out of the comparison or the copy fails
        // alone, under its traced number.
        CMiseEnFormeCaractere changed, other;
        changed.SetValeurCaractere(property, value);
        EXPECT_FALSE(other.bEgalFormatEffectif(changed));
        other.CopieDepuisFormatEffectif(changed);
        EXPECT_TRUE(other.bEgalFormatEffectif(changed));
        EXPECT_EQ(other.GetValeurCaractere(property), value);
        // No entry sets the ASCII font, so its flag must stay down even when another font slot is
        // set and copied.
        EXPECT_FALSE(other.bPoliceAsciiDefinie());
    }
}

TEST(ParagraphFormatValue, SettersRaiseOnlyTheFlagOfTheirGroup) {
    CFormatParagraphe format;
    EXPECT_EQ(format.nGetRegleInterligne(), ERegleInterligne::Proportionnelle);
    EXPECT_EQ(format.fGetInterligneMultiple(), 1);
    // Line spacing stays outside the spacing group's flag, which only the space after raises here.
    format.SetInterligne(5000);
    EXPECT_FALSE(format.bEspacementDefini());
    format.SetEspaceApres(1);
    EXPECT_TRUE(format.bEspacementDefini());
    EXPECT_FALSE(format.bRetraitDefini() || format.bAlignementDefini());
    format.SetRetraitPremiereLigne(-7);
    format.SetAlignement(EAlignementParagraphe::Centre);
    EXPECT_TRUE(format.bRetraitDefini() && format.bAlignementDefini());
    EXPECT_EQ(format.nGetRetraitPremiereLigne(), -7);
}

TEST(ParagraphFormatValue, ACopyTakesEverythingAndRaisesNoFlag) {
    CFormatParagraphe source, copy;
    source.SetRegleInterligne(ERegleInterligne::Exacte);
    source.SetInterligne(5000);
    source.SetInterligneMultiple(1.5f);
    source.SetRetraitGauche(3);
    // Lowers the flag but leaves the indent of 3, so the copy must carry the value without raising
    // the flag again.
    source.SetRetraitDefini(false);
    source.SetStyleParagraphe(u"S");
    source.piCreeOmbrage()->SetRemplissage(kCouleurBlanche);
    // The shadings must differ before the copy, or their equality after it would prove nothing.
    EXPECT_FALSE(bTramesEgales(copy.piGetOmbrage(), source.piGetOmbrage()));

    copy.CopieDepuis(source);
    EXPECT_EQ(copy.nGetInterligne(), 5000);
    EXPECT_EQ(copy.fGetInterligneMultiple(), 1.5f);
    EXPECT_EQ(copy.nGetRetraitGauche(), 3);
    EXPECT_FALSE(copy.bRetraitDefini());
    EXPECT_EQ(copy.GetStyleParagraphe(), u"S");
    EXPECT_TRUE(bTramesEgales(copy.piGetOmbrage(), source.piGetOmbrage()));
}

}  // namespace
}  // namespace zo::test
