// tests/ooxml/package/properties_test.cpp: the document's properties, as values and as XML.
#include "ooxml/package/content_types.h"
#include "ooxml/package/relationships.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

using enum EProprieteDocument;
using testing::HasSubstr;

constexpr STDateHeure kDate = STDateHeure::De(2024, 1, 31, 10, 20, 30);

TEST(Properties, AreReadAsTextsAndDates) {
    const auto package =
        Docx()
            .with(ETypeElement::PartieCore,
                  R"(<dc:title xml:lang="fr-FR">é &amp; a</dc:title><cp:lastPrinted>never</cp:lastPrinted>)"
                  "<dcterms:created>2024-01-31T11:20:30+01:00</dcterms:created>")
            .open();
    EXPECT_EQ(package->GetPropriete(Titre).sEnChaine(), u"é & a");
    EXPECT_EQ(package->GetPropriete(Creation).EnDateHeure(), kDate);
    EXPECT_EQ(package->GetPropriete(DerniereImpression).EnDateHeure(), STDateHeure());
    for (const auto absent : {Sujet, Societe, EProprieteDocument{13}, EProprieteDocument{-1}}) {
        EXPECT_TRUE(package->GetPropriete(absent).bEstVide());
    }
    EXPECT_FALSE(package->SetPropriete(EProprieteDocument{13}, CValeurVM::Texte(u"x")));
    EXPECT_THAT(Saved(*package)["docProps/core.xml"], HasSubstr(R"(<dc:title xml:lang="fr-FR">é &amp; a<)"));
}

// A document that was never dated, or dated with an empty text, is dated as it is opened; one that was keeps its date.
TEST(Properties, GiveADocumentOpenedWithoutACreationDateOne) {
    const CHorlogeFixee clock(kDate.VersSystemTime());
    const struct {
        const char* core;
        STDateHeure created;
    } cases[] = {
        {"<dc:title>t</dc:title>", kDate},
        {R"(<dcterms:created xsi:type="dcterms:W3CDTF"></dcterms:created>)", kDate},
        {"<dcterms:created>2001-02-03T00:00:00Z</dcterms:created>", STDateHeure::De(2001, 2, 3)},
    };
    for (const auto& c : cases) {
        const auto package = Docx().with(ETypeElement::PartieCore, c.core).open();
        EXPECT_EQ(package->GetPropriete(Creation).EnDateHeure(), c.created) << c.core;
    }
}

TEST(Properties, KeepTheKeywordsOfEachLanguageUntilSet) {
    constexpr std::string_view kKeywords = R"(<cp:keywords>a<cp:value xml:lang="fr">b</cp:value></cp:keywords>)";
    const auto package = Docx().with(ETypeElement::PartieCore, kKeywords).open();
    EXPECT_EQ(package->GetPropriete(MotsCles).sEnChaine(), u"a");
    EXPECT_THAT(Saved(*package)["docProps/core.xml"], HasSubstr(kKeywords));

    EXPECT_TRUE(package->SetPropriete(MotsCles, CValeurVM::Texte(u"c")));
    EXPECT_THAT(Saved(*package)["docProps/core.xml"], HasSubstr("<cp:keywords>c</cp:keywords>"));
}

TEST(Properties, AreWrittenIntoPartsMadeOnDemand) {
    const CHorlogeFixee clock(kDate.VersSystemTime());
    const auto package = Docx().open();
    constexpr STDateHeure kPrinted = STDateHeure::De(2001, 2, 3, 4, 5, 6, 7);
    EXPECT_TRUE(package->SetPropriete(DerniereImpression, CValeurVM::DateHeure(kPrinted)));
    EXPECT_FALSE(package->SetPropriete(DerniereImpression, CValeurVM::Texte(u"not a date")));
    EXPECT_TRUE(package->SetPropriete(Societe, CValeurVM::Entier(42)));

    const Saved saved(*package);
    EXPECT_THAT(saved["docProps/core.xml"],
                HasSubstr(R"(><dcterms:created xsi:type="dcterms:W3CDTF">2024-01-31T10:20:30.000Z</dcterms:created>)"
                          "<cp:lastPrinted>2001-02-03T04:05:06.007Z</cp:lastPrinted>"
                          R"(<dcterms:modified xsi:type="dcterms:W3CDTF">2024-01-31T10:20:30.000Z</dcterms:modified>)"
                          "<cp:revision>1</cp:revision></"));
    EXPECT_EQ(saved.reopen()->GetPropriete(Societe).sEnChaine(), u"42");
    EXPECT_EQ(saved.reopen()->GetPropriete(DerniereImpression).EnDateHeure(), kPrinted);
}

// A value that a property refuses changes nothing in the package: it adds no part for the property either.
TEST(Properties, ARefusedValueAddsNoPart) {
    const struct {
        EProprieteDocument propriete;
        CValeurVM valeur;
    } cases[] = {
        {Societe, CValeurVM::Objet(nullptr)},
        {DerniereImpression, CValeurVM::Texte(u"not a date")},
    };
    for (const auto& c : cases) {
        const auto package = Docx().open();
        const auto before = Saved(*package).entries;
        EXPECT_FALSE(package->SetPropriete(c.propriete, c.valeur));
        auto after = Saved(*package).entries;
        // Each save dates the package anew.
        after["docProps/core.xml"] = before.at("docProps/core.xml");
        EXPECT_EQ(after, before);
    }
}

// The part that the first property of a package without properties makes holds the date of its creation, which a
// property of that date then sets: there is one of it.
TEST(Properties, TheFirstSetsTheirPartsOwnCreation) {
    const auto package = newPackage();
    const CPartieOOXML* core = package->pclGetPartie(ETypeElement::PartieCore);
    for (CElementOPC_Relationship* relation : package->pclGetTypesContenu()->AssureRelations().Relations()) {
        if (relation->pclGetCible() == core) relation->pclDetache();
    }
    ASSERT_FALSE(package->pclGetPartie(ETypeElement::PartieCore));
    EXPECT_TRUE(package->SetPropriete(Creation, CValeurVM::DateHeure(kDate)));
    EXPECT_EQ(package->GetPropriete(Creation).EnDateHeure(), kDate);
    const std::string saved = Saved(*package)["docProps/core.xml"];
    EXPECT_EQ(saved.find("<dcterms:created"), saved.rfind("<dcterms:created"));
}

// An empty text is no date that the file can hold: an empty date takes the property away.
TEST(Properties, AnEmptyDateClearsTheProperty) {
    const auto package =
        Docx().with(ETypeElement::PartieCore, "<cp:lastPrinted>2001-02-03T00:00:00Z</cp:lastPrinted>").open();
    EXPECT_TRUE(package->SetPropriete(DerniereImpression, CValeurVM::DateHeure(STDateHeure())));
    EXPECT_EQ(package->GetPropriete(DerniereImpression).EnDateHeure().value_or(kDate), STDateHeure());
    const Saved saved(*package);
    EXPECT_THAT(saved["docProps/core.xml"], testing::Not(HasSubstr("lastPrinted")));
    EXPECT_EQ(saved.reopen()->GetPropriete(DerniereImpression).EnDateHeure().value_or(kDate), STDateHeure());
}

// The written part can hold no NUL, nor what XML cannot hold: a text property ends at its first NUL when set, goes
// without the others, and reads the same once saved.
TEST(Properties, KeepOfATextWhatAFileHolds) {
    using namespace std::string_view_literals;
    const auto package = newPackage();
    EXPECT_TRUE(package->SetPropriete(Titre, CValeurVM::Texte(u"é\x01té\xD800\0 and what follows"sv)));
    const Saved saved(*package);
    EXPECT_EQ(package->GetPropriete(Titre).sEnChaine(), u"été");
    EXPECT_EQ(saved.reopen()->GetPropriete(Titre).sEnChaine(), u"été");
}

TEST(Properties, CountRevisionsThatAreNumbers) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"", u"1"},
        {u" 41 ", u"42"},
        {u"\n  41\n", u"42"},
        {u"\t41\r\n", u"42"},
        {u"abc", u"abc"},
        {u"1.2", u"1.2"},
        {u"5000000000", u"5000000001"},
        {u"-2147483649", u"-2147483648"},
        {u"99999999999999999999", u"99999999999999999999"},
    };
    for (const auto& [before, after] : cases) {
        const auto package = newPackage();
        package->SetPropriete(Revision, CValeurVM::Texte(before));
        EXPECT_EQ(Saved(*package).reopen()->GetPropriete(Revision).sEnChaine(), after);
    }
}

}  // namespace
}  // namespace zo::test
