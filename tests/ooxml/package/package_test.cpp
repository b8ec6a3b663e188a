// tests/ooxml/package/package_test.cpp: what a package keeps, refuses and writes.
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/content_types.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/part_paths.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/alternate_content.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "runtime/errors/error.h"
#include "runtime/files/path.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/ooxml/support/docx_fixture.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo::test {
namespace {

using enum ETypeElement;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr char kDocument[] = "word/document.xml";
constexpr char kTypes[] = "[Content_Types].xml";
constexpr char kEquation[] = "<m:oMath><m:r><m:t>a&lt;b</m:t></m:r></m:oMath>";

size_t occurrences(const std::string& text, std::string_view word) {
    return DecoupeChamps(text, word).size() - 1;
}

/// "id target" for each relationship of a part.
std::vector<std::string> linksOf(const CPartieOOXML& part) {
    std::vector<std::string> links;
    for (const auto* link : part.pclGetRelations()->Relations())
        links.push_back(link->id + " " + sVersUTF8(link->cible));
    return links;
}

/// Everything that is only kept as bytes, with a cycle and a part that is related twice.
Docx withOpaqueParts() {
    Docx file(sFormate("<w:p>%s</w:p>", kEquation));
    file.with(PartieStyles, R"(<w:style w:type="paragraph" w:styleId="Main"/>)");
    file.entry("word/comments.xml", "<comments />", "comments").relate(kDocument, "comments", "comments.xml");
    file.entry("word/charts/chart1.xml", "<chart />", "chart").relate(kDocument, "chart", "charts/chart1.xml");
    file.entry("word/sheet.xlsx", "cells", "sheet").relate("word/charts/chart1.xml", "package", "../sheet.xlsx");
    file.entry("word/footnotes.xml", "<notes >  </notes>", "notes").relate(kDocument, "footnotes", "footnotes.xml");
    file.entry("word/glossary/document.xml", "<g/>", "glossary").relate(kDocument, "glossary", "glossary/document.xml");
    file.entry("word/glossary/styles.xml", "<other />", pclGenreParType(PartieStyles)->typeContenu);
    file.relate("word/glossary/document.xml", "styles", "styles.xml");
    file.entry("word/vbaProject.bin", std::string("\0\1", 2), "vba").relate(kDocument, "vba", "vbaProject.bin");
    file.entry("word/vbaData.xml", "<data/>", "vbaData").relate("word/vbaProject.bin", "data", "vbaData.xml");
    file.relate("word/vbaData.xml", "back", "vbaProject.bin").relate("word/vbaData.xml", "back", "/word/document.xml");
    file.entry("media/a b.png", "picture", "image/png").relate(kDocument, "image", "../media/a%20b.png", "rId1");
    file.relate("word/footnotes.xml", "image", "/MEDIA/./a b.png");
    return file;
}

TEST(Package, IsBornWithTheEightEntriesOfABlankDocument) {
    const Ref<CPaquetDocx> package = withOpaqueParts().open();
    CXError error;
    ASSERT_TRUE(package->bNouveau(error));

    const Saved saved(*package);
    EXPECT_THAT(saved.names,
                ElementsAre("word/styles.xml", "word/theme/theme1.xml", "word/settings.xml",
                            "word/_rels/document.xml.rels", kDocument, "docProps/core.xml", "_rels/.rels", kTypes));
    EXPECT_EQ(occurrences(saved[kTypes], "<Default "), 2u);
    EXPECT_THAT(saved[kTypes], HasSubstr(sFormate(R"(<Default Extension="rels" ContentType="%s"/>)"
                                                  R"(<Default Extension="xml" ContentType="application/xml"/>)",
                                                  kContenuRelations)));
    EXPECT_EQ(occurrences(saved[kTypes], "<Override "), 5u);
    EXPECT_THAT(linksOf(*saved.reopen()->pclGetPartieDocument()),
                ElementsAre("rId1 styles.xml", "rId2 theme/theme1.xml", "rId3 settings.xml"));
}

TEST(Package, KeepsOpaquePartsOnceAndUntouched) {
    const Saved original(withOpaqueParts().bytes());
    const Ref<CPaquetDocx> package = original.reopen();
    EXPECT_EQ(package->pclGetPartie(PartieStyles)->sGetChemin(), u"word\\styles.xml");

    CXError error;
    const Ref<IPaquetDocx> copy = package->pclCloneSimple(error);
    package->Reinitialise();
    for (const Saved& saved : {Saved(*original.reopen()), Saved(*copy->pclGetObjetPaquet())}) {
        for (const char* name : {"word/footnotes.xml", "word/glossary/document.xml", "word/glossary/styles.xml",
                                 "word/comments.xml", "word/charts/chart1.xml", "word/sheet.xlsx",
                                 "word/vbaProject.bin", "word/vbaData.xml", "media/a b.png"}) {
            EXPECT_EQ(saved[name], original[name]) << name;
        }
        EXPECT_THAT(saved["word/styles.xml"], HasSubstr("Main"));
        EXPECT_THAT(saved[kDocument], HasSubstr(kEquation));
        // With the settings and the properties that it lacked.
        EXPECT_EQ(saved.names.size(), original.names.size() + 2);
        EXPECT_EQ(saved.entries.size(), saved.names.size());
    }
}

// A copy writes each list of relationships as the package does: with what the file held beside the relationships.
TEST(Package, CopiesTheRelationshipsOfAPartWhole) {
    constexpr char kLinks[] = "word/_rels/document.xml.rels";
    const std::string links =
        sFormate(R"(<Relationships xmlns="%s" xmlns:x="urn:x" x:kept="1"><x:note x:a="2"/>)"
                 R"(<Relationship Id="rId7" Type="urn:y" Target="http://a.example/" TargetMode="External"/>)"
                 R"(<x:after/></Relationships>)",
                 sUriEspaceNoms(EEspaceNoms::Pr));
    const Ref<CPaquetDocx> package = Docx().entry(kLinks, links).open();
    CXError error;
    const Ref<IPaquetDocx> copy = package->pclCloneSimple(error);
    ASSERT_TRUE(copy);
    const std::string saved = Saved(*package)[kLinks];
    EXPECT_THAT(saved, HasSubstr(R"(x:kept="1")"));
    EXPECT_THAT(saved, ContainsRegex(R"(<x:note x:a="2"/><Relationship Id="rId7".*<x:after/>)"));
    EXPECT_EQ(Saved(*copy->pclGetObjetPaquet())[kLinks], saved);
}

// A package may have one part of each of these kinds. One kept as bytes, as its declared type is unknown, still takes
// the place: neither an open and save nor a property set relates a second, which would make the package invalid.
TEST(Package, RelatesNoSecondPartOfAKindThatItKeepsAsBytes) {
    constexpr char kCore[] = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
    const std::string core = "<cp:coreProperties/>", settings = "<w:settings/>", lists = "<w:numbering/>";
    Docx file;
    file.entry("docProps/core.xml", core, "invalid-core").relate("", kCore, "docProps/core.xml");
    file.entry("word/settings.xml", settings, "invalid-settings").relate(kDocument, "settings", "settings.xml");
    file.entry("word/numbering.xml", lists, "invalid-numbering").relate(kDocument, "numbering", "numbering.xml");
    const Ref<CPaquetDocx> package = file.open();
    EXPECT_FALSE(package->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"title")));
    package->SetEntetesPairesImpaires(true);
    EXPECT_EQ(pclAjoutePartie(*package, PartieSettings), nullptr);
    EXPECT_EQ(pclAjoutePartie(*package, PartieNumbering), nullptr);

    const Saved saved(*package);
    EXPECT_EQ(occurrences(saved["_rels/.rels"], kCore), 1u) << saved["_rels/.rels"];
    EXPECT_EQ(occurrences(saved["word/_rels/document.xml.rels"], "/settings\""), 1u)
        << saved["word/_rels/document.xml.rels"];
    EXPECT_EQ(saved["docProps/core.xml"], core);
    EXPECT_EQ(saved["word/settings.xml"], settings);
    EXPECT_EQ(occurrences(saved["word/_rels/document.xml.rels"], "/numbering\""), 1u);
    EXPECT_EQ(saved.entries.size(), Saved(file.bytes()).entries.size());
}

// Nor does taking styles, lists or a theme from another document, when the package keeps its own as bytes.
TEST(Package, TakesNoSecondPartOfAKindThatItKeepsAsBytes) {
    const std::string styles = "<w:styles/>", lists = "<w:numbering/>", theme = "<a:theme/>";
    Docx file;
    file.entry("word/styles.xml", styles, "invalid-styles").relate(kDocument, "styles", "styles.xml");
    file.entry("word/numbering.xml", lists, "invalid-numbering").relate(kDocument, "numbering", "numbering.xml");
    file.entry("word/theme/theme1.xml", theme, "invalid-theme").relate(kDocument, "theme", "theme/theme1.xml");
    const Ref<CPaquetDocx> package = file.open();
    const Ref<CPaquetDocx> other = newPackage();
    ASSERT_NE(other->pclAssurePartie(PartieNumbering), nullptr);

    EXPECT_EQ(pclCreeAnnulationInsertion(*package, *other->pclGetPartie(PartieStyles)), nullptr);
    EXPECT_EQ(pclImporteNumerotation(*package, *other->pclGetPartie(PartieNumbering)), nullptr);
    EXPECT_EQ(pclRemplaceTheme(*package, *other->pclGetPartie(PartieTheme)->pclClonePartie(*package)), nullptr);
    package->pclRemplaceTheme(*other->pclGetPartie(PartieTheme)->pclClonePartie(*package));
    EXPECT_EQ(package->pclGetPartie(PartieTheme), nullptr);

    const Saved saved(*package);
    const std::string& relationships = saved["word/_rels/document.xml.rels"];
    for (const char* type : {"/styles\"", "/numbering\"", "/theme\""})
        EXPECT_EQ(occurrences(relationships, type), 1u) << type << relationships;
    EXPECT_EQ(saved["word/styles.xml"], styles);
    EXPECT_EQ(saved["word/numbering.xml"], lists);
    EXPECT_EQ(saved["word/theme/theme1.xml"], theme);
    EXPECT_EQ(saved.names.size(), Saved(*file.open()).names.size());
}

TEST(Package, ChangesOnlyItsPropertiesAtASecondSave) {
    Saved first(*withOpaqueParts().open());
    Saved second(*first.reopen());
    first.entries.erase("docProps/core.xml");
    second.entries.erase("docProps/core.xml");
    EXPECT_EQ(first.entries, second.entries);
}

TEST(Package, RefusesABadFileAndIsLeftEmpty) {
    const auto document = [](const std::string& xml) { return Docx().entry(kDocument, xml).bytes(); };
    std::string deep;
    for (int i = 0; i < 100'000; ++i) deep += "<a>";
    const struct {
        const char* what;
        CXBuffer file;
        EErreur code;
    } cases[] = {
        {"no archive", EnOctets("plain text"), EErreur::DocumentInvalide},
        {"no content types", zipOf({{"a", "b"}}), EErreur::PartieIntrouvable},
        {"no document type", Docx().entry(kTypes, "<Types/>").bytes(), EErreur::DocumentInvalide},
        {"no document", Docx().entry("_rels/.rels", "<Relationships/>").bytes(), EErreur::DocumentInvalide},
        {"missing part", Docx().relate(kDocument, "image", "media/gone.png").bytes(), EErreur::PartieIntrouvable},
        {"wrong root", document("<body/>"), EErreur::RacineInattendue},
        {"ill-formed", document("<document><a></document>"), EErreur::DocumentInvalide},
        {"entity", document(R"(<!DOCTYPE d [<!ENTITY e SYSTEM "/etc/passwd">]><document>&e;</document>)"),
         EErreur::DocumentInvalide},
        {"too deep", document("<document>" + deep), EErreur::DocumentInvalide},
        {"bomb", document("<document>" + std::string(60 << 20, ' ') + "</document>"), EErreur::DocumentInvalide},
    };
    for (const auto& c : cases) {
        const Ref<CPaquetDocx> package = newPackage();
        CXError error;
        EXPECT_FALSE(package->bOuvreTamponSimple(c.file, error)) << c.what;
        EXPECT_EQ(error.eGetCode(), c.code) << c.what;
        EXPECT_EQ(error.eGetNiveau(), ENiveauErreur::Avertissement) << c.what;
        EXPECT_FALSE(package->bADocument()) << c.what;
        if (c.code == EErreur::DocumentInvalide) {
            // The user is told about the file once, by its name; the part's path is only for the trace.
            const std::string message = sVersUTF8(error.sGetMessage());
            EXPECT_THAT(message, StartsWith("The file 'Buffer' is not a valid DOCX document.")) << c.what;
            EXPECT_EQ(message.find("valid DOCX"), message.rfind("valid DOCX")) << c.what << ": " << message;
        }

        CXBuffer bytes;
        EXPECT_FALSE(package->bEnregistreTamponSimple(bytes, error));
        EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible);
    }
}

TEST(Package, TracesThePartWhoseXmlIsIllFormed) {
    const Ref<CPaquetDocx> package = newPackage();
    CXError error;
    ASSERT_FALSE(package->bOuvreTamponSimple(Docx().entry(kDocument, "<document><a></document>").bytes(), error));
    EXPECT_THAT(sVersUTF8(error.sGetTexteDebug()), HasSubstr("document.xml"));
}

TEST(Package, KeepsTheTypeOfADocumentWithMacros) {
    constexpr char kMacros[] = "application/vnd.ms-word.document.macroEnabled.main+xml";
    Docx file;
    file.entry(kTypes,
               sFormate(R"(<Types xmlns="%s"><Override PartName="/word/document.xml" ContentType="%s"/></Types>)",
                        sUriEspaceNoms(EEspaceNoms::Ct), kMacros));
    EXPECT_THAT(Saved(*file.open())[kTypes],
                HasSubstr(sFormate(R"(<Override PartName="/word/document.xml" ContentType="%s"/>)", kMacros)));
}

// Declared as mere bytes, a part that the file gave no type would be kept as such by the next open: a header would
// show no more, and the settings would be lost on the model.
TEST(Package, DeclaresAPartThatTheFileGaveNoTypeAsItsRelationshipMakesIt) {
    Docx file;
    file.with(PartieHeader, "<w:p/>", "h").with(PartieSettings, "<w:evenAndOddHeaders/>", "s");
    file.entry(kTypes, sFormate(R"(<Types xmlns="%s"><Default Extension="rels" ContentType="%s"/>)"
                                R"(<Override PartName="/word/document.xml" ContentType="%s"/></Types>)",
                                sUriEspaceNoms(EEspaceNoms::Ct), kContenuRelations,
                                pclGenreParType(PartieDocument)->typeContenu));
    const Saved saved(*file.open());
    const Ref<CPaquetDocx> reopened = saved.reopen();
    for (const auto& [id, kind] : {std::pair{"h", PartieHeader}, std::pair{"s", PartieSettings}}) {
        EXPECT_THAT(saved[kTypes], HasSubstr(sFormate(R"(ContentType="%s")", pclGenreParType(kind)->typeContenu)));
        EXPECT_EQ(reopened->pclGetPartieDocument()->pclChercheRelationParId(id)->pclGetCible()->nGetTypeElement(),
                  kind);
    }
}

TEST(Package, MatchesOverridesWhosePartNamesAreEscaped) {
    const std::string documentOverride = R"(<Override PartName="/word/docu%6Dent.xml" ContentType=")"
                                         "application/vnd.ms-word.document.macroEnabled.main+xml\"/>";
    const std::string dataOverride = R"(<Override PartName="/word/a%20b.bin" ContentType="application/x-data"/>)";
    Docx file;
    file.entry("word/a b.bin", "data").relate(kDocument, "data", "a%20b.bin");
    file.entry("word/c d%41.bin", "data").relate(kDocument, "data", "c%20d%2541.bin");
    file.entry(kTypes, sConcatene({R"(<Types xmlns=")", sUriEspaceNoms(EEspaceNoms::Ct), R"(">)",
                                   R"(<Default Extension="xml" ContentType="application/xml"/>)", documentOverride,
                                   dataOverride, "</Types>"}));
    const Ref<CPaquetDocx> package = file.open();
    EXPECT_EQ(package->Parties().pclCherche(u"word\\document.xml")->sGetTypeContenu(),
              "application/vnd.ms-word.document.macroEnabled.main+xml");
    EXPECT_EQ(package->Parties().pclCherche(u"word\\a b.bin")->sGetTypeContenu(), "application/x-data");

    // Each is written back as it was read, and no second Override is made for the same part.
    const std::string types = Saved(*package)[kTypes];
    EXPECT_THAT(types, HasSubstr(documentOverride));
    EXPECT_THAT(types, HasSubstr(dataOverride));
    // One that a part had no Override for is given one that reads back as the part's name.
    EXPECT_THAT(types,
                HasSubstr(R"(<Override PartName="/word/c%20d%2541.bin" ContentType="application/octet-stream"/>)"));
    EXPECT_THAT(types, Not(HasSubstr("/word/document.xml")));
    EXPECT_THAT(types, Not(HasSubstr("/word/a b.bin")));
    EXPECT_EQ(Saved(*package).reopen()->Parties().pclCherche(u"word\\c d%41.bin")->sGetTypeContenu(),
              "application/octet-stream");
}

// A part name is one name whatever its escapes. The Override whose name decodes to a part's is that part's, in
// whichever order the Overrides stand; one that spells the name unescaped serves the part only while no other part
// has its decoded name. A save writes at most one Override for a part, and the types read back as they were read.
TEST(Package, GivesEachPartTheOverrideThatDecodesToItsName) {
    const std::string literal = R"(<Override PartName="/word/a%2520b.bin" ContentType="literal"/>)";
    const std::string spaced = R"(<Override PartName="/word/a%20b.bin" ContentType="spaced"/>)";
    const struct {
        const char* what;
        std::string overrides;
        bool bSpacedPart;  ///< Whether "word/a b.bin" is there beside "word/a%20b.bin".
        const char *literalType, *spacedType;
    } cases[] = {
        {"escaped first", literal + spaced, false, "literal", ""},
        {"unescaped first", spaced + literal, false, "literal", ""},
        {"both parts, escaped first", literal + spaced, true, "literal", "spaced"},
        {"both parts, unescaped first", spaced + literal, true, "literal", "spaced"},
        {"only the unescaped one", spaced, false, "spaced", ""},
        {"only the unescaped one, both parts", spaced, true, "", "spaced"},
    };
    const std::u16string literalPath = u"word\\a%20b.bin", spacedPath = u"word\\a b.bin";
    for (const auto& c : cases) {
        Docx file;
        file.entry("word/a%20b.bin", "literal").relate(kDocument, "data", "a%2520b.bin");
        if (c.bSpacedPart) file.entry("word/a b.bin", "spaced").relate(kDocument, "data", "a%20b.bin");
        file.entry(kTypes,
                   sConcatene({R"(<Types xmlns=")", sUriEspaceNoms(EEspaceNoms::Ct), R"(">)",
                               R"(<Default Extension="xml" ContentType="application/xml"/>)",
                               R"(<Override PartName="/word/document.xml" ContentType=")",
                               pclGenreParType(PartieDocument)->typeContenu, R"("/>)", c.overrides, "</Types>"}));
        const Ref<CPaquetDocx> package = file.open();
        const auto typeOf = [](CPaquetDocx& of, const std::u16string& path) {
            return std::string(of.Parties().pclCherche(path)->sGetTypeContenu());
        };
        EXPECT_EQ(typeOf(*package, literalPath), c.literalType) << c.what;
        if (c.bSpacedPart) {
            EXPECT_EQ(typeOf(*package, spacedPath), c.spacedType) << c.what;
        }

        const Saved saved(*package);
        std::map<std::u16string, int> overridesOf;
        const std::string types = saved[kTypes];
        const std::vector<std::string_view> pieces = DecoupeChamps(types, R"(PartName=")");
        for (const std::string_view piece : std::span(pieces).subspan(1)) {
            const std::string_view name = piece.substr(0, piece.find('"'));
            ++overridesOf[sCleDePartie(sDecodeEchappements(sDepuisUTF8(name)))];
        }
        for (const auto& [name, count] : overridesOf) EXPECT_EQ(count, 1) << c.what << ": " << sVersUTF8(name);
        // An unescaped one that served its part alone stays so; otherwise each part has its own.
        if (c.overrides != spaced || c.bSpacedPart) {
            EXPECT_EQ(overridesOf.count(u"/word/a%20b.bin"), 1u) << c.what << ": " << types;
            EXPECT_EQ(overridesOf.count(u"/word/a b.bin"), c.bSpacedPart ? 1u : 0u) << c.what << ": " << types;
        }
        // One that the part was found by is written as it was read.
        if (*c.literalType) {
            EXPECT_THAT(types, HasSubstr(std::string_view(c.literalType) == "literal" ? literal : spaced)) << c.what;
        }

        const Ref<CPaquetDocx> reopened = saved.reopen();
        EXPECT_EQ(typeOf(*reopened, literalPath), *c.literalType ? c.literalType : "application/octet-stream")
            << c.what;
        if (c.bSpacedPart) {
            EXPECT_EQ(typeOf(*reopened, spacedPath), c.spacedType) << c.what;
        }
    }
}

// Two Overrides of one part, spelled with and without escapes: the first gives the type, and a new type replaces
// both, in the package as in the saved file.
TEST(Package, ReplacesEveryOverrideOfAPart) {
    Docx file;
    file.entry("word/data.bin", "data").relate(kDocument, "data", "data.bin");
    file.entry(kTypes, sConcatene({R"(<Types xmlns=")", sUriEspaceNoms(EEspaceNoms::Ct), R"(">)",
                                   R"(<Default Extension="xml" ContentType="application/xml"/>)",
                                   R"(<Override PartName="/word/document.xml" ContentType=")",
                                   pclGenreParType(PartieDocument)->typeContenu, R"("/>)",
                                   R"(<Override PartName="/word/d%61ta.bin" ContentType="first"/>)",
                                   R"(<Override PartName="/word/data.bin" ContentType="second"/>)", "</Types>"}));
    const Ref<CPaquetDocx> package = file.open();
    CPartieOOXML& data = *package->Parties().pclCherche(u"word\\data.bin");
    EXPECT_EQ(data.sGetTypeContenu(), "first");

    data.SetTypeContenu("third");
    package->pclGetTypesContenu()->AjouteOverrideTypeContenu(data.sGetChemin(), "third");
    CPartieDocx_ContentTypes& types = *package->pclGetTypesContenu();
    EXPECT_EQ(types.sTypeContenuDe(u"word\\data.bin"), "third");
    // None of the old ones is left behind, for a copy of the types to find first.
    EXPECT_EQ(std::ranges::count_if(types.ListeEnfantsParType<CElementCT_Entree>(),
                                    [](const CElementCT_Entree* entry) {
                                        return sCleDePartie(sDecodeEchappements(entry->nom)) == u"/word/data.bin";
                                    }),
              1);
    EXPECT_EQ(Transtype<CPartieDocx_ContentTypes>(types.pclClone(nullptr))->sTypeContenuDe(u"word\\data.bin"), "third");
    const Saved saved(*package);
    EXPECT_EQ(occurrences(saved[kTypes], "ta.bin\""), 1u) << saved[kTypes];
    EXPECT_EQ(saved.reopen()->Parties().pclCherche(u"word\\data.bin")->sGetTypeContenu(), "third");
}

TEST(Package, SurvivesALongChainOfParts) {
    Docx file;
    file.relate(kDocument, "next", "/0");
    for (int i = 0; i < 3000; ++i) {
        file.entry(std::to_string(i), "x").relate(std::to_string(i), "next", std::to_string((i + 1) % 3000));
    }
    EXPECT_EQ(Saved(*file.open()).entries.count("2999"), 1u);
}

TEST(Relationships, FillTheGapsInIdsAndNames) {
    const Ref<CPaquetDocx> package = Docx().with(PartieSettings, "", "rId3").relate(kDocument, "", "").open();
    CPartieOOXML& document = *package->pclGetPartieDocument();
    for (int i = 0; i < 3; ++i) package->AjoutePartie(PartieHeader);
    EXPECT_THAT(linksOf(document),
                ElementsAre("rId3 settings.xml", "rId1 header1.xml", "rId2 header2.xml", "rId4 header3.xml"));

    document.AssureRelations().pclRetireRelation("rId1");
    ElementPossede keptForUndo = document.AssureRelations().pclRetireRelation("rId2");
    EXPECT_THAT(Saved(*package)[kTypes], Not(ContainsRegex("header[12]")));
    package->AjoutePartie(PartieHeader);
    package->AjoutePartie(PartieHeader);
    EXPECT_THAT(linksOf(document),
                ElementsAre("rId3 settings.xml", "rId4 header3.xml", "rId1 header1.xml", "rId2 header4.xml"));
}

// A new relationship names a part in its source's folder from that folder, whatever the case of the folder's name.
TEST(Relationships, NameAPartBesideTheirSourceRelativelyInAnyCase) {
    const Ref<CPaquetDocx> package = Docx()
                                         .entry("WORD/media/a.png", "picture", "image/png")
                                         .relate(kDocument, "image", "media/a.png", "rId9")
                                         .open();
    CPartieOOXML& document = *package->pclGetPartieDocument();
    CPartieOOXML* picture = document.pclChercheRelationParId("rId9")->pclGetCible();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->sGetChemin(), u"WORD\\media\\a.png");
    EXPECT_EQ(document.AjouteRelation(*picture, "urn:second").cible, u"media/a.png");
}

// A file may give two relationships one id. Once the first goes, the id still leads to the other, and no new
// relationship takes it; put back where it was, as undo does, the first is found by it again, as a reading finds it.
TEST(Relationships, FindTheSecondOfTwoWithOneIdOnceTheFirstGoes) {
    const Ref<CPaquetDocx> package = Docx()
                                         .relate(kDocument, "hyperlink", "https://a.example/", "rId1", true)
                                         .relate(kDocument, "hyperlink", "https://b.example/", "rId1", true)
                                         .open();
    CPartieDocx_Relations& links = package->pclGetPartieDocument()->AssureRelations();
    const auto target = [&] { return sVersUTF8(links.pclChercheRelationParId("rId1")->cible); };
    CJournalEdition removal;
    removal.Retire(*links.pclChercheRelationParId("rId1"));
    EXPECT_EQ(target(), "https://b.example/");
    EXPECT_NE(package->AjoutePartie(PartieHeader).id, "rId1");
    removal.pclRestauration()->Restaure();
    EXPECT_EQ(target(), "https://a.example/");
    EXPECT_EQ(target(),
              sVersUTF8(Saved(*package).reopen()->pclGetPartieDocument()->pclChercheRelationParId("rId1")->cible));
}

/// Content may name a relationship that the file lacks, or whose empty target made it go: a new relationship, such as
/// the settings that an open adds, or one brought from another package, takes another id, or the link or picture
/// would lead to it. So does one added to a copy.
TEST(Relationships, TakeNoIdThatTheContentNamesWithoutOne) {
    const struct {
        const char* where;
        std::string body;
        bool emptyTarget;
    } cases[] = {
        {"a link", R"(<w:p><w:hyperlink r:id="rId1"><w:r><w:t>a</w:t></w:r></w:hyperlink></w:p>)", false},
        {"kept XML", R"(<w:altChunk r:id="rId1"/><w:p/>)", true},
        {"a picture", R"(<w:p><w:r><w:pict><v:shape><v:imagedata r:id="rId1"/></v:shape></w:pict></w:r></w:p>)", true},
        {"a picture's id in no namespace",
         R"(<w:p><w:r><w:drawing><wp:inline><a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip embed="rId1"/>)"
         "</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>",
         false},
        {"a picture's old id",
         R"(<w:p><w:r><w:pict><v:shape><v:imagedata o:relid="rId1"/></v:shape></w:pict></w:r></w:p>)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Docx file(c.body);
        if (c.emptyTarget) file.relate(kDocument, "image", "", "rId1");
        const Ref<CPaquetDocx> package = file.open();
        CPartieOOXML& document = *package->pclGetPartieDocument();
        package->AjoutePartie(PartieHeader);
        const Ref<CPaquetDocx> other =
            Docx().relate(kDocument, "hyperlink", "https://example.com", "rId1", true).open();
        document.AssureRelations().ImporteRelation(*other->pclGetPartieDocument()->pclChercheRelationParId("rId1"));
        EXPECT_THAT(linksOf(document),
                    ElementsAre("rId2 settings.xml", "rId3 header1.xml", "rId4 https://example.com"));
        EXPECT_FALSE(Saved(*package).reopen()->pclGetPartieDocument()->pclChercheRelationParId("rId1"));

        CXError error;
        const Ref<IPaquetDocx> copy = package->pclClone(error, nullptr);
        ASSERT_TRUE(copy);
        auto& copied = static_cast<CPaquetDocx&>(*copy);
        copied.pclGetPartieDocument()->AssureRelations().pclRetireRelation("rId4");
        EXPECT_EQ(copied.AjoutePartie(PartieHeader).id, "rId4");
    }
}

TEST(Relationships, LeaveTheRelationshipsOfAPartToThatPart) {
    Docx file;
    file.relate(kDocument, "custom", "_rels/document.xml.rels", "odd");
    const Ref<CPaquetDocx> package = file.open();
    package->AjoutePartie(PartieHeader);
    EXPECT_THAT(linksOf(*Saved(*package).reopen()->pclGetPartieDocument()),
                ElementsAre("odd _rels/document.xml.rels", "rId1 settings.xml", "rId2 header1.xml"));

    // The relationships of no part of the package are no one's to write: they are kept as they were read.
    constexpr char kAlone[] = "word/_rels/gone.xml.rels";
    const std::string alone = sFormate(R"(<Relationships xmlns="%s"/>)", sUriEspaceNoms(EEspaceNoms::Pr));
    const Saved saved(*Docx().entry(kAlone, alone).relate(kDocument, "custom", "_rels/gone.xml.rels", "odd").open());
    ASSERT_TRUE(saved.entries.contains(kAlone));
    EXPECT_EQ(saved[kAlone], alone);
    EXPECT_THAT(linksOf(*saved.reopen()->pclGetPartieDocument()),
                ElementsAre("odd _rels/gone.xml.rels", "rId1 settings.xml"));
}

TEST(Relationships, DeclareTheTypeOfANewPicture) {
    const Ref<CPaquetDocx> package = newPackage();
    for (const char16_t* extension : {u".PNG", u".png", u".emf"}) {
        package->pclGetPartieDocument()->AjouteRelation(*Cree<CPartieDocx_image>(EnOctets("x"), extension),
                                                        kRelationImage);
    }
    const Saved saved(*package);
    EXPECT_THAT(saved.names,
                testing::IsSupersetOf({"word/media/image1.PNG", "word/media/image2.png", "word/media/image1.emf"}));
    EXPECT_EQ(occurrences(saved[kTypes], R"(<Default Extension="png" ContentType="image/png"/>)"), 1u);
    EXPECT_THAT(saved[kTypes], HasSubstr(R"(<Override PartName="/word/media/image1.emf")"));
}

TEST(Relationships, DeclareThePictureThatAFileLeftWithoutAType) {
    Docx file;
    file.entry("word/media/a.png", "x").relate(kDocument, "image", "media/a.png");
    const Saved saved(*file.open());
    EXPECT_THAT(saved[kTypes], HasSubstr(R"(<Default Extension="png" ContentType="image/png"/>)"));
    EXPECT_THAT(saved[kTypes], Not(HasSubstr("/word/media/a.png")));
}

// An extension is the same in any case of its letters: the Default that a file gives it in capitals declares its
// pictures, which get no second Default, nor an Override, of their own.
TEST(Relationships, DeclareThePictureByTheDefaultOfItsExtensionInAnyCase) {
    Docx file;
    file.entry("word/media/a.png", "x").relate(kDocument, "image", "media/a.png");
    file.entry(kTypes, sFormate(R"(<Types xmlns="%s"><Default Extension="rels" ContentType="%s"/>)"
                                R"(<Default Extension="xml" ContentType="application/xml"/>)"
                                R"(<Default Extension="PNG" ContentType="image/png"/>)"
                                R"(<Override PartName="/word/document.xml" ContentType="%s"/></Types>)",
                                sUriEspaceNoms(EEspaceNoms::Ct), kContenuRelations,
                                pclGenreParType(PartieDocument)->typeContenu));
    const Saved saved(*file.open());
    EXPECT_THAT(saved[kTypes], HasSubstr(R"(<Default Extension="PNG" ContentType="image/png"/>)"));
    EXPECT_THAT(saved[kTypes], Not(HasSubstr(R"(Extension="png")")));
    EXPECT_THAT(saved[kTypes], Not(HasSubstr("/word/media/a.png")));
}

TEST(Relationships, NeedATargetUnlessTheyAreExternal) {
    Docx file;
    file.relate(kDocument, "hyperlink", "", "link", true).relate(kDocument, "image", "", "picture");
    EXPECT_THAT(linksOf(*Saved(*file.open()).reopen()->pclGetPartieDocument()),
                ElementsAre("link ", "rId1 settings.xml"));
}

// Two relationships are alike when their id, type, target (as written, case included) and mode are.
TEST(Relationships, AreAlikeOnlyInIdTypeTargetAndMode) {
    const auto link = [](std::string id, std::string type, std::u16string target, bool external) {
        CElementOPC_Relationship made;
        made.id = std::move(id);
        made.type = std::move(type);
        made.cible = std::move(target);
        made.bExterne = external;
        return made;
    };
    const CElementOPC_Relationship base = link("rId1", "urn:t", u"a.xml", false);
    EXPECT_TRUE(base.bEgal(link("rId1", "urn:t", u"a.xml", false)));
    for (const CElementOPC_Relationship& other :
         {link("rId2", "urn:t", u"a.xml", false), link("rId1", "urn:u", u"a.xml", false),
          link("rId1", "urn:t", u"A.xml", false), link("rId1", "urn:t", u"a.xml", true)}) {
        EXPECT_FALSE(base.bEgal(other)) << other.id << " " << other.type << " " << sVersUTF8(other.cible);
    }
}

// Only the mode "External", as written, makes a relationship external; any other leads to a part of the package.
TEST(Relationships, AreExternalOnlyInTheModeSpeltExactly) {
    for (const auto& [mode, external] :
         {std::pair("External", true), {"external", false}, {"EXTERNAL", false}, {"Internal", false}, {"", false}}) {
        const Ref<CPaquetDocx> package =
            Docx()
                .entry(
                    "word/_rels/document.xml.rels",
                    sFormate(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                             R"(<Relationship Id="rId9" Type="%s" Target="media/x.bin" TargetMode="%s"/>)"
                             "</Relationships>",
                             kRelationHyperlien, mode))
                .entry("word/media/x.bin", "abc")
                .open();
        const CElementOPC_Relationship* link = package->pclGetPartieDocument()->pclChercheRelationParId("rId9");
        ASSERT_NE(link, nullptr) << mode;
        EXPECT_EQ(link->bExterne, external) << mode;
        EXPECT_EQ(link->pclGetCible() != nullptr, !external) << mode;
    }
}

// An address with a scheme, a network path, or a link's relative path that no entry has, names no part, whatever mode
// its producer gave the relationship: a link left internal keeps its address, the file opens, and the relationship is
// written back as it was read.
TEST(Relationships, TakeNoAddressForAPart) {
    const std::string transitional(kRelationHyperlien);
    const std::string strict = "http://purl.oclc.org/ooxml/officeDocument/relationships/hyperlink";
    const std::pair<const char*, const std::string&> cases[] = {
        {"http://a.example/x%20y", transitional},
        {"mailto:a@b.example", transitional},
        {"//server/share/a%20b.docx", transitional},
        {R"(\\server\share\a.docx)", transitional},
        {"other.docx", transitional},
        {"../up/a%20b.docx", transitional},
        {"other.docx", strict},
    };
    for (const auto& [address, type] : cases) {
        const Ref<CPaquetDocx> package =
            Docx(R"(<w:p><w:hyperlink r:id="rId5"><w:r><w:t>a</w:t></w:r></w:hyperlink></w:p>)")
                .relate(kDocument, type, address, "rId5")
                .open();
        const auto* link = findNamed(*package->pclGetPartieDocument(), "hyperlink")->pclEn<CElementW_hyperlink>();
        ASSERT_NE(link, nullptr) << address;
        EXPECT_EQ(sVersUTF8(link->GetCible().Vue()), address);
        const Saved saved(*package);
        EXPECT_THAT(saved["word/_rels/document.xml.rels"],
                    HasSubstr(sFormate(R"(<Relationship Id="rId5" Type="%s" Target="%s"/>)", type, address)));
        EXPECT_THAT(saved.names, testing::Each(Not(testing::AnyOf(HasSubstr(":"), HasSubstr(".docx")))))
            << "no part was made for " << address;
        EXPECT_TRUE(saved.reopen()->pclGetPartieDocument()->pclChercheRelationParId("rId5")) << address;
    }
}

TEST(Relationships, TellAUriFromAPath) {
    const struct {
        std::u16string given, stored;
        bool path;                 ///< Found again by the look-up of a local file.
        std::u16string read = {};  ///< What that look-up gives, when it is not what was given.
    } cases[] = {
        {u"https://a.example/x y", u"https://a.example/x y", false},
        {u"mailto:a@b.example", u"mailto:a@b.example", false},
        {u"C:\\my files\\é.png", u"file:///C:\\my%20files\\é.png", true},
        {u"/tmp/a b.png", u"file:///tmp/a%20b.png", true},
        {u"\\tmp\\a.png", u"file://\\tmp\\a.png", true},
        {u"\\\\server\\a.png", u"file:///\\\\server\\a.png", true},
        // Without a file of its own, the package has no folder that a relative path could be found in.
        {u"a b.png", u"file:///a%20b.png", true, u"/a b.png"},
        {u"C:\\100%41 %.png", u"file:///C:\\100%2541%20%25.png", true},
        {u"a\tb\nc\x7f#d?e.png", u"file:///a%09b%0Ac%7F#d?e.png", true, u"/a\tb\nc\x7f#d?e.png"},
        // A host names the machine whose share holds the file, unless it is this one.
        {u"file://server/share/a%20b.png", u"file://server/share/a%20b.png", true, u"\\\\server\\share\\a b.png"},
        {u"file://LocalHost/tmp/a.png", u"file://LocalHost/tmp/a.png", true, u"/tmp/a.png"},
        // After this machine's name the path is read as after an empty host: a drive stays a drive.
        {u"file://LOCALHOST/C:/a%20b.png", u"file://LOCALHOST/C:/a%20b.png", true, u"C:\\a b.png"},
        {u"file://localhost\\C:\\a.png", u"file://localhost\\C:\\a.png", true, u"C:\\a.png"},
        {u"file://local%68ost/tmp/a.png", u"file://local%68ost/tmp/a.png", true, u"/tmp/a.png"},
        {u"file:///", u"file:///", true, u"/"},
        // The scheme's name is read without regard to case, and the colon of a drive may come escaped.
        {u"FILE:///C:/a.png", u"FILE:///C:/a.png", true, u"C:\\a.png"},
        {u"File://server/share/a.png", u"File://server/share/a.png", true, u"\\\\server\\share\\a.png"},
        {u"file:///C%3a/a.png", u"file:///C%3a/a.png", true, u"C:\\a.png"},
        // Four slashes are what older files wrote for an absolute path; a host holds the machine and its port.
        {u"file:////tmp/a.png", u"file:////tmp/a.png", true, u"/tmp/a.png"},
        {u"file://server:445/share/a.png", u"file://server:445/share/a.png", true, u"\\\\server:445\\share\\a.png"},
        // Older files write a drive where the host stands; without a host, the path follows the scheme's colon.
        {u"file://C:/a%20b.png", u"file://C:/a%20b.png", true, u"C:\\a b.png"},
        {u"file://c%3A\\a.png", u"file://c%3A\\a.png", true, u"c:\\a.png"},
        {u"file://c:8080/share/a.png", u"file://c:8080/share/a.png", true, u"\\\\c:8080\\share\\a.png"},
        {u"file:/tmp/a%20b.png", u"file:/tmp/a%20b.png", true, u"/tmp/a b.png"},
        {u"File:/C:/a.png", u"File:/C:/a.png", true, u"C:\\a.png"},
        {u"file:C:/a.png", u"file:C:/a.png", true, u"C:\\a.png"},
        {u"file:\\\\server\\share\\a.png", u"file:\\\\server\\share\\a.png", true, u"\\\\server\\share\\a.png"},
        {u"file:\\tmp\\a.png", u"file:\\tmp\\a.png", true, u"\\tmp\\a.png"},
        {u"file:a%20b.png", u"file:a%20b.png", true, u"a b.png"},
        // The oldest files write a bar for a drive's colon, wherever the drive stands.
        {u"file://C|/a%20b.png", u"file://C|/a%20b.png", true, u"C:\\a b.png"},
        {u"file:///c|/a.png", u"file:///c|/a.png", true, u"c:\\a.png"},
        {u"file:///C%7c/a.png", u"file:///C%7c/a.png", true, u"C:\\a.png"},
        {u"file:C|\\a.png", u"file:C|\\a.png", true, u"C:\\a.png"},
        {u"file://C|x/share/a.png", u"file://C|x/share/a.png", true, u"\\\\C|x\\share\\a.png"},
        // A scheme opens with a letter: a path whose first folder is digits and a colon is a path.
        {u"12:b.png", u"file:///12:b.png", true, u"/12:b.png"},
        // A path is a path though "://" stands in it: raw, its "%41" would be read back as "A" and its blank is no URI.
        {u"/tmp/a%41 b://c.png", u"file:///tmp/a%2541%20b://c.png", true},
        {u"C:\\x://y.png", u"file:///C:\\x://y.png", true},
    };
    const Ref<CPaquetDocx> package = newPackage();
    CPartieOOXML& document = *package->pclGetPartieDocument();
    std::vector<std::string> ids;
    for (const auto& [given, stored, path, read] : cases) {
        const CElementOPC_Relationship& link = document.AjouteRelationExterne(given, kRelationHyperlien);
        ids.push_back(link.id);
        EXPECT_EQ(link.cible, stored);
        if (path) {
            EXPECT_TRUE(bCheminsEgaux(link.CheminCibleRelation(), read.empty() ? given : read))
                << sVersUTF8(given) << " read as " << sVersUTF8(link.CheminCibleRelation());
        }
    }

    // Read and written again, each target is as it was stored.
    const Ref<CPaquetDocx> reopened = Saved(*Saved(*package).reopen()).reopen();
    for (const std::string& id : ids) {
        const CElementOPC_Relationship* link = reopened->pclGetPartieDocument()->pclChercheRelationParId(id);
        ASSERT_NE(link, nullptr) << id;
        EXPECT_TRUE(link->bEgal(*document.pclChercheRelationParId(id))) << sVersUTF8(link->cible);
    }
    EXPECT_EQ(reopened->pclGetPartieDocument()->pclChercheRelationParId("rId6")->CheminCibleRelation(),
              u"C:\\my files\\é.png");
}

TEST(Relationships, BringTheirTargetsFromAnotherPackage) {
    const auto withChart = [](const char* bytes) {
        Docx file;
        file.entry("word/charts/chart1.xml", bytes, "chart").relate(kDocument, "chart", "charts/chart1.xml", "rId1");
        return file.entry("word/data1.bin", bytes, "sheet")
            .relate("word/charts/chart1.xml", "data", "../data1.bin")
            .open();
    };
    const Ref<CPaquetDocx> package = withChart("ours");
    CPartieDocx_Relations& links = package->pclGetPartieDocument()->AssureRelations();
    const auto& imported =
        links.ImporteRelation(*withChart("theirs")->pclGetPartieDocument()->pclChercheRelationParId("rId1"));
    EXPECT_EQ(imported.id, "rId3");
    EXPECT_EQ(imported.cible, u"charts/chart2.xml");

    const Saved saved(*package);
    EXPECT_EQ(saved["word/data1.bin"], "ours");
    EXPECT_EQ(saved["word/data2.bin"], "theirs");
    EXPECT_THAT(saved["word/charts/_rels/chart2.xml.rels"], HasSubstr(R"(Target="/word/data2.bin")"));
    EXPECT_THAT(saved[kTypes], HasSubstr(R"(<Override PartName="/word/data2.bin" ContentType="sheet"/>)"));
}

// A target that names a part anew is a URI as the part's Override is: what its name holds that a URI would read
// otherwise is escaped, and a reader that decodes it finds the part's entry. One that was read is written back as it
// was, also when the entry's own name holds what looks like an escape.
TEST(Relationships, EscapeTheTargetsThatTheyGiveAPartAnew) {
    const auto withData = [](const char* bytes) {
        return Docx()
            .entry("word/a b%#.bin", bytes)
            .relate(kDocument, "data", "a%20b%25%23.bin", "rId1")
            .entry("word/c%41.bin", bytes)
            .relate(kDocument, "data", "c%2541.bin", "rId2")
            .open();
    };
    const Ref<CPaquetDocx> package = withData("ours");
    const auto& imported = package->pclGetPartieDocument()->AssureRelations().ImporteRelation(
        *withData("theirs")->pclGetPartieDocument()->pclChercheRelationParId("rId1"));
    EXPECT_EQ(imported.cible, u"a%20b%25%231.bin");

    const Saved saved(*package);
    EXPECT_EQ(saved["word/a b%#1.bin"], "theirs");
    EXPECT_THAT(saved["word/_rels/document.xml.rels"],
                testing::AllOf(HasSubstr(R"(Target="a%20b%25%23.bin")"), HasSubstr(R"(Target="a%20b%25%231.bin")"),
                               HasSubstr(R"(Target="c%2541.bin")")));
    EXPECT_THAT(saved[kTypes], HasSubstr(R"(<Override PartName="/word/a%20b%25%231.bin")"));
    const Ref<CPaquetDocx> reopened = saved.reopen();
    EXPECT_EQ(reopened->pclGetPartieDocument()->pclChercheRelationParId(imported.id)->pclGetCible(),
              reopened->Parties().pclCherche(u"word\\a b%#1.bin"));
}

// A target is decoded before it is sought as written: where one part's name is another's escaped, each relationship
// leads to its own, as read and after one is brought from another package, also one that its producer left unescaped.
TEST(Relationships, LeadToTheirOwnPartsWhenOneNameIsAnotherEscaped) {
    const struct {
        const char *ours, *ourTarget, *theirs, *theirTarget;
    } cases[] = {{"a%20b.bin", "a%2520b.bin", "a b.bin", "a%20b.bin"}, {"cA.bin", "cA.bin", "c%41.bin", "c%41.bin"}};
    for (const auto& c : cases) {
        const auto withData = [](std::string_view name, const char* bytes, const char* target) {
            return Docx().entry(sConcatene({"word/", name}), bytes).relate(kDocument, "data", target, "rId1").open();
        };
        const Ref<CPaquetDocx> package = withData(c.ours, "ours", c.ourTarget);
        const auto& imported = package->pclGetPartieDocument()->AssureRelations().ImporteRelation(
            *withData(c.theirs, "theirs", c.theirTarget)->pclGetPartieDocument()->pclChercheRelationParId("rId1"));

        const Saved saved(*package);
        EXPECT_EQ(saved[sConcatene({"word/", c.ours})], "ours") << c.ours;
        EXPECT_EQ(saved[sConcatene({"word/", c.theirs})], "theirs") << c.theirs;
        const Ref<CPaquetDocx> reopened = saved.reopen();
        const CPartieOOXML& document = *reopened->pclGetPartieDocument();
        const auto partNamed = [&](std::string_view name) {
            return reopened->Parties().pclCherche(sDepuisUTF8(sConcatene({"word\\", name})));
        };
        EXPECT_EQ(document.pclChercheRelationParId("rId1")->pclGetCible(), partNamed(c.ours)) << c.ours;
        ASSERT_NE(partNamed(c.theirs), nullptr) << c.theirs;
        EXPECT_EQ(document.pclChercheRelationParId(imported.id)->pclGetCible(), partNamed(c.theirs)) << c.theirs;
    }
}

// The archive finds an entry whatever the case of the target that reaches it; the part keeps the entry's own name,
// and the relationship its own target, so that a save writes back both as they were.
TEST(Relationships, LeaveTheEntryItsOwnCase) {
    const Ref<CPaquetDocx> package =
        Docx().entry("word/media/image1.png", "bytes").relate(kDocument, "image", "Media/Image1.png", "rId9").open();
    const Saved saved(*package);
    EXPECT_THAT(saved.names, testing::Not(testing::Contains("word/Media/Image1.png")));
    ASSERT_THAT(saved.names, testing::Contains("word/media/image1.png"));
    EXPECT_EQ(saved["word/media/image1.png"], "bytes");
    EXPECT_THAT(saved["word/_rels/document.xml.rels"], HasSubstr(R"(Target="Media/Image1.png")"));
    EXPECT_EQ(package->pclGetPartieDocument()->pclChercheRelationParId("rId9")->pclGetCible()->sGetChemin(),
              u"word\\media\\image1.png");
}

// A blank at either end of a name is part of it: entries that differ only by one are two parts, each kept and each
// reached by its own relationship.
TEST(Relationships, LeadToPartsWhoseNamesDifferOnlyByABlank) {
    const struct {
        const char *source, *plain, *blank, *blankTarget;
    } cases[] = {{kDocument, "word/a.bin", "word/a.bin ", "a.bin%20"}, {"", "a.bin", " a.bin", "%20a.bin"}};
    for (const auto& c : cases) {
        const Ref<CPaquetDocx> package = Docx()
                                             .entry(c.plain, "plain")
                                             .entry(c.blank, "blank")
                                             .relate(c.source, "data", "a.bin", "rIdPlain")
                                             .relate(c.source, "data", c.blankTarget, "rIdBlank")
                                             .open();
        const Saved saved(*package);
        EXPECT_EQ(saved[c.plain], "plain") << c.blank;
        ASSERT_TRUE(saved.entries.contains(c.blank)) << '"' << c.blank << "\" was dropped";
        EXPECT_EQ(saved[c.blank], "blank") << c.blank;

        const Ref<CPaquetDocx> reopened = saved.reopen();
        const CPartieOOXML& source = c.source[0] ? *reopened->pclGetPartieDocument() : *reopened->pclGetTypesContenu();
        for (const auto& [id, name] : {std::pair("rIdPlain", c.plain), std::pair("rIdBlank", c.blank)}) {
            const CPartieOOXML* target = source.pclChercheRelationParId(id)->pclGetCible();
            ASSERT_NE(target, nullptr) << id;
            EXPECT_EQ(sVersUTF8(sRemplaceTout(target->sGetChemin(), u"\\", u"/")), name) << id;
        }
    }
}

// Each way a target can name its part: read, saved and read again, it leads to the part. Brought into a package that
// has a part of that name, either way round, the part is renamed and given a target that a reader decoding it as a
// URI finds it by.
TEST(Relationships, LeadToTheirPartsByEveryFormOfTarget) {
    const struct {
        const char *entry, *target, *renamed;
    } cases[] = {
        {"word/a b.bin", "a%20b.bin", "a%20b1.bin"},
        {"word/a#b.bin", "a%23b.bin", "a%23b1.bin"},
        {"word/a#b.bin", "a#b.bin", "a%23b1.bin"},
        {"word/a?b.bin", "a%3Fb.bin", "a%3Fb1.bin"},
        {"word/a?b.bin", "a?b.bin", "a%3Fb1.bin"},
        {"word/a%b.bin", "a%25b.bin", "a%25b1.bin"},
        {"word/a\tb\x7f.bin", "a%09b%7F.bin", "a%09b%7F1.bin"},
        {"word/a b.bin", "/word/a%20b.bin", "a%20b1.bin"},
        {"media/a b.bin", "../media/a%20b.bin", "/media/a%20b1.bin"},
        {"word/\xc3\xa9.bin", "%C3%A9.bin",
         "\xc3\xa9"
         "1.bin"},
    };
    const auto partOf = [](const CPaquetDocx& package, const std::string& id) {
        return package.pclGetPartieDocument()->pclChercheRelationParId(id)->pclGetCible();
    };
    for (const auto& c : cases) {
        const auto withData = [&](const char* bytes) {
            return Docx().entry(c.entry, bytes).relate(kDocument, "data", c.target, "rId1").open();
        };
        const std::u16string path = sRemplaceTout(sDepuisUTF8(c.entry), u"/", u"\\");
        const Ref<CPaquetDocx> ours = withData("ours");
        ASSERT_TRUE(ours) << c.target;
        EXPECT_EQ(partOf(*ours, "rId1"), ours->Parties().pclCherche(path)) << c.target;
        const Saved saved(*ours);
        EXPECT_EQ(saved[c.entry], "ours") << c.target;
        EXPECT_THAT(saved["word/_rels/document.xml.rels"], HasSubstr(sFormate(R"(Target="%s")", c.target)));
        EXPECT_EQ(partOf(*saved.reopen(), "rId1")->sGetChemin(), path) << c.target;

        for (const bool intoOurs : {true, false}) {
            const Ref<CPaquetDocx> into = intoOurs ? saved.reopen() : withData("theirs");
            const Ref<CPaquetDocx> from = intoOurs ? withData("theirs") : saved.reopen();
            const CElementOPC_Relationship& imported = into->pclGetPartieDocument()->AssureRelations().ImporteRelation(
                *from->pclGetPartieDocument()->pclChercheRelationParId("rId1"));
            EXPECT_EQ(sVersUTF8(imported.cible), c.renamed) << c.target;
            const std::u16string renamed = partOf(*into, imported.id)->sGetChemin();
            const Saved again(*into);
            EXPECT_EQ(again[sVersUTF8(sRemplaceTout(renamed, u"\\", u"/"))], intoOurs ? "theirs" : "ours") << c.target;
            const Ref<CPaquetDocx> reopened = again.reopen();
            EXPECT_EQ(partOf(*reopened, imported.id)->sGetChemin(), renamed) << c.target;
            EXPECT_EQ(partOf(*reopened, "rId1")->sGetChemin(), path) << c.target;
        }
    }
}

// A walk of the package's tree goes through the styles, then the document, and one that stops in the styles stops.
TEST(Package, WalksItsStylesThenItsDocument) {
    struct Visitor final : IVisiteurDOM {
        std::vector<std::string> parts;
        bool bStop = false;
        EVisite nVisite(CElementOOXML& element) override {
            if (!element.bEstPartie()) return EVisite::Continue;
            parts.emplace_back(sVersUTF8(static_cast<CPartieOOXML&>(element).sGetChemin()));
            return bStop ? EVisite::Arrete : EVisite::Continue;
        }
    };
    const Ref<CPaquetDocx> package = newPackage();
    for (const bool stop : {false, true}) {
        Visitor visitor;
        visitor.bStop = stop;
        EXPECT_EQ(package->nAccepteVisiteurDOM(visitor), stop ? EVisite::Arrete : EVisite::Continue);
        const std::vector<std::string> expected =
            stop ? std::vector<std::string>{"word\\styles.xml"}
                 : std::vector<std::string>{"word\\styles.xml", "word\\document.xml"};
        EXPECT_EQ(visitor.parts, expected);
    }
}

TEST(Package, SwapsItsThemeAndBack) {
    const Ref<CPaquetDocx> package = newPackage();
    const Ref<CPaquetDocx> other = newPackage();
    EXPECT_EQ(package->pclRemplaceTheme(*other->pclGetPartie(PartieTheme)), nullptr);

    const Ref<CPartieOOXML> theme = other->pclGetPartie(PartieTheme)->pclClonePartie(*package);
    const Ref<CPartieOOXML> former = package->pclRemplaceTheme(*theme);
    EXPECT_EQ(theme, package->pclGetPartie(PartieTheme));
    EXPECT_THAT(Saved(*package)[kTypes], testing::AllOf(HasSubstr("theme2.xml"), Not(HasSubstr("theme1.xml"))));
    EXPECT_EQ(package->pclRemplaceTheme(*former), theme);
    EXPECT_EQ(Saved(*package).reopen()->pclGetPartie(PartieTheme)->sGetChemin(), u"word\\theme\\theme1.xml");
}

TEST(Package, KeepsDrawingIdsUniqueInItsCopy) {
    const Ref<CPaquetDocx> package = newPackage();
    EXPECT_TRUE(package->IdentifiantsDessin().bReserve(1));
    for (const uint32_t id : {0u, 1u, 0x80000000u}) EXPECT_FALSE(package->IdentifiantsDessin().bReserve(id));
    CXError error;
    EXPECT_EQ(package->pclCloneSimple(error)->pclGetObjetPaquet()->IdentifiantsDessin().NouvelIdentifiantDessin(), 2u);
}

// A package that opens another file forgets the drawing ids of the one before, which would otherwise renumber the
// drawings of the new one on a plain open and save.
TEST(Package, OpeningAnotherFileForgetsTheDrawingIdsInUse) {
    const CXBuffer file = Docx(R"(<w:p><w:r><w:drawing><wp:inline><wp:docPr id="7" name="n"/><a:graphic>)"
                               R"(<a:graphicData uri="u"/></a:graphic></wp:inline></w:drawing></w:r></w:p>)")
                              .bytes();
    const Ref<CPaquetDocx> package = newPackage();
    CXError error;
    for (int open = 0; open < 2; ++open) ASSERT_TRUE(package->bOuvreTamponSimple(file, error)) << open;
    EXPECT_THAT(Saved(*package)[kDocument], HasSubstr(R"(<wp:docPr id="7")"));
}

TEST(Namespaces, OfAStrictFileStayStrictInWhatIsAdded) {
    const std::string w(sUriEspaceNoms(EEspaceNoms::W, true));
    const Ref<CPaquetDocx> package =
        Docx().entry(kDocument, R"(<document xmlns=")" + w + R"("><body><p/></body></document>)").open();
    package->pclGetPartieDocument()->AttributsConserves().Definit("r:id", "x");

    const Saved saved(*package);
    EXPECT_THAT(saved[kDocument], HasSubstr(sFormate(R"(<document xmlns="%s" xmlns:r="%s" r:id="x"><body><p/>)", w,
                                                     sUriEspaceNoms(EEspaceNoms::R, true))));
    EXPECT_THAT(saved["word/settings.xml"], testing::AllOf(HasSubstr(w), Not(HasSubstr("openxmlformats"))));
    EXPECT_THAT(saved["word/_rels/document.xml.rels"],
                HasSubstr("purl.oclc.org/ooxml/officeDocument/relationships/settings"));
}

TEST(Package, WritesAStrictFileInTheStrictSpellings) {
    const auto table = [](const std::string& content) {
        return "<w:tbl><w:tblPr>" + content + "</w:tblPr><w:tblGrid/><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
    };
    const auto paragraph = [](const std::string& content) { return "<w:p><w:pPr>" + content + "</w:pPr></w:p>"; };
    // DrawingML's percentages, which a Strict file gives with their sign.
    const auto picture = [](const std::string& fill, const std::string& colour) {
        return sFormate(
            R"(<w:p><w:r><w:drawing><wp:inline xmlns:wp="%s"><a:graphic xmlns:a="%s"><a:graphicData uri="">)"
            R"(<pic:pic xmlns:pic="%s"><pic:blipFill>%s</pic:blipFill><pic:spPr><a:solidFill>%s)"
            "</a:solidFill></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>",
            sUriEspaceNoms(EEspaceNoms::Wp, true), sUriEspaceNoms(EEspaceNoms::A, true),
            sUriEspaceNoms(EEspaceNoms::Pic, true), fill, colour);
    };
    const struct {
        std::string in;
        std::string out = in;
    } cases[] = {
        {paragraph(R"(<w:tabs><w:tab w:pos="9" w:val="end"/></w:tabs><w:ind w:start="1" w:end="2"/>)"
                   R"(<w:jc w:val="start"/><w:rPr><w:w w:val="150%"/></w:rPr>)")},
        {paragraph(R"(<w:pBdr><w:left w:val="nil" w:color="auto"/></w:pBdr>)")},
        {R"(<w:p><m:jc xmlns:m="other" m:val="left"/></w:p>)", R"(<m:jc m:val="left"/>)"},
        // An element that binds the prefix of the format anew is of another namespace, and so is what it holds.
        {R"(<w:p><w:pPr><w:jc w:val="left"/></w:pPr><w:jc xmlns:w="other" w:val="left"><w:ind w:left="1"/></w:jc></w:p>)",
         R"(<w:pPr><w:jc w:val="start"/></w:pPr><w:jc xmlns:w="other" w:val="left"><w:ind w:left="1"/></w:jc>)"},
        {paragraph(R"(<w:ind w:leftChars="1" w:startChars="2" w:rightChars="3"/><w:textDirection w:val="btLr"/>)"),
         paragraph(R"(<w:ind w:startChars="2" w:endChars="3"/><w:textDirection w:val="lr"/>)")},
        {table(R"(<w:tblW w:w="467.55pt" w:type="dxa"/><w:tblLook w:firstRow="1"/>)")},
        {table(R"(<w:tblW w:w="2500" w:type="pct"/><w:tblCellMar><w:left w:w="108"/></w:tblCellMar>)"),
         table(
             R"(<w:tblW w:w="50.00%" w:type="pct"/><w:tblCellMar><w:start w:w="5.40pt" w:type="dxa"/></w:tblCellMar>)")},
        {picture(R"(<a:srcRect l="12.5%"/><a:tile sx="50%"/>)", R"(<a:srgbClr val="FF0000"><a:alpha val="33.33%"/>)"
                                                                "</a:srgbClr>"),
         R"(<a:srcRect l="12.5%"/><a:tile sx="50%"/></pic:blipFill><pic:spPr><a:solidFill><a:srgbClr val="FF0000">)"
         R"(<a:alpha val="33.33%"/>)"},
        // A value that a file gives with three decimals is written back as it was read, as long as nothing changed it.
        {picture("", R"(<a:srgbClr val="FF0000"><a:alpha val="33.333%"/><a:shade val="12.345%"/></a:srgbClr>)"),
         R"(<a:srgbClr val="FF0000"><a:alpha val="33.333%"/><a:shade val="12.345%"/></a:srgbClr>)"},
    };
    for (const auto& c : cases) {
        const std::string xml = sFormate(R"(<w:document xmlns:w="%s"><w:body>%s</w:body></w:document>)",
                                         sUriEspaceNoms(EEspaceNoms::W, true), c.in);
        EXPECT_THAT(Saved(*Docx().entry(kDocument, xml).open())[kDocument], HasSubstr(c.out));
    }
}

// Alternate content that a paragraph, a run or the body keeps is written back with the attributes that it was read
// with, those of other namespaces and the compatibility ones included.
TEST(Package, KeepsTheAttributesOfAlternateContent) {
    const std::string alternatives =
        R"(<mc:AlternateContent mc:Ignorable="w14" w14:paraId="1A2B" plain="x&amp;y">)"
        R"(<mc:Choice Requires="wps"><w:t>new</w:t></mc:Choice><mc:Fallback><w:t>old</w:t></mc:Fallback>)"
        "</mc:AlternateContent>";
    const std::string places[] = {
        "<w:p><w:r>" + alternatives + "</w:r></w:p>",
        "<w:p>" + alternatives + "</w:p>",
        alternatives,
    };
    for (const std::string& body : places) {
        const std::string xml = sFormate(
            R"(<w:document xmlns:w="%s" xmlns:mc="%s" xmlns:wps="%s" xmlns:w14="urn:w14"><w:body>%s</w:body></w:document>)",
            sUriEspaceNoms(EEspaceNoms::W), sUriEspaceNoms(EEspaceNoms::Mc), sUriEspaceNoms(EEspaceNoms::Wps), body);
        const std::string saved = Saved(*Docx().entry(kDocument, xml).open())[kDocument];
        EXPECT_THAT(saved, HasSubstr(R"(<mc:AlternateContent mc:Ignorable="w14" w14:paraId="1A2B" plain="x&amp;y">)"))
            << saved;
    }
}

TEST(Namespaces, KeepTheirMeaningWhenPrefixesAreRebound) {
    // A prefix bound anew stays as the file spelled it, so that a value naming it still means that namespace.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<q:a xmlns:q="one"><q:b xmlns:q="two" xmlns:mc="%s" mc:Ignorable="q" q:c="1"/>&lt;<q:d/></q:a>)",
         R"(<q:a><q:b xmlns:q="two" mc:Ignorable="q" q:c="1"/>&lt;<q:d/></q:a>)"},
        {R"(<q:a xmlns:q="one"><q:b xmlns:q="two" xmlns:p="one" p:c="1"><q:e xmlns:q="one"/></q:b><q:d/></q:a>)",
         R"(<q:a><q:b xmlns:q="two" p:c="1"><p:e/></q:b><q:d/></q:a>)"},
        // The tag already spells its name with the prefix that the attribute would bind anew.
        {R"(<q:a xmlns:q="one" xmlns:p="one"><p:b xmlns:q="two" q:c="1"/></q:a>)",
         R"(<q:a><q:b xmlns:ns3="two" ns3:c="1"/></q:a>)"},
        {R"(<a xmlns="one" b="1"><c xmlns=""><d/></c></a>)",
         R"(<ns1:a xmlns:ns1="one" b="1"><c xmlns=""><d/></c></ns1:a>)"},
    };
    for (const auto& [in, out] : cases) {
        const std::string xml = sFormate(R"(<document xmlns="%s">%s</document>)", sUriEspaceNoms(EEspaceNoms::W),
                                         sFormate(in, sUriEspaceNoms(EEspaceNoms::Mc)));
        EXPECT_THAT(Saved(*Docx().entry(kDocument, xml).open())[kDocument], HasSubstr(out));
    }
}

// A document whose root stands in a namespace that the model does not know, or in none, is read as if the root stood
// in its own, with all that shares the root's namespace, and saved so that it reads the same.
TEST(Namespaces, OfARootThatTheModelDoesNotKnowAreTakenForItsOwn) {
    for (const char* xml : {
             R"(<w:document xmlns:w="urn:draft"><w:body><w:p><w:r><w:t>hi</w:t></w:r></w:p></w:body></w:document>)",
             "<document><body><p><r><t>hi</t></r></p></body></document>",
         }) {
        const Ref<CPaquetDocx> package = Docx().entry(kDocument, xml).open();
        EXPECT_EQ(sVersUTF8(package->GetTexteBrut()), "hi") << xml;
        const std::string saved = Saved(*package)[kDocument];
        EXPECT_EQ(sVersUTF8(Docx().entry(kDocument, saved).open()->GetTexteBrut()), "hi") << saved;
    }
}

// The default namespace reaches no attribute: one of the namespace that a file declares only as its default is written
// with a prefix, bound where it is needed.
TEST(Namespaces, GiveAnAttributeOfTheDefaultNamespaceAPrefix) {
    const std::string xml =
        sFormate(R"(<document xmlns="%s"><body><p><pPr><jc val="center"/></pPr></p></body></document>)",
                 sUriEspaceNoms(EEspaceNoms::W));
    const std::string saved = Saved(*Docx().entry(kDocument, xml).open())[kDocument];
    EXPECT_THAT(saved, HasSubstr(sFormate(R"(<jc xmlns:w="%s" w:val="center"/>)", sUriEspaceNoms(EEspaceNoms::W))))
        << saved;
}

// An alternate content is one of the compatibility namespace, whatever its prefix. An element of another namespace that
// has its local name is kept as it was read, with all it holds, wherever it stands.
TEST(Namespaces, TellAnAlternateContentByItsNamespace) {
    const std::string foreign =
        R"(<q:AlternateContent q:a="1"><q:Choice Requires="wps">x<q:b/></q:Choice></q:AlternateContent>)";
    const struct {
        const char* body;
        std::string saved;
        const char* text;
    } cases[] = {
        {"<w:p><w:r><w:t>a</w:t></w:r>%s</w:p>", foreign, "a"},
        {"<w:p><w:kept>%s</w:kept></w:p>", foreign, ""},
        {"<w:p><w:r><w:t>a</w:t></w:r><w:customXml w:element=\"c\">%s</w:customXml></w:p>", foreign, "a"},
        {"<w:p><w:r><m2:AlternateContent><m2:Choice Requires=\"wps\"><w:t>new</w:t></m2:Choice>"
         "<m2:Fallback><w:t>old</w:t></m2:Fallback></m2:AlternateContent></w:r></w:p>",
         "<m2:Choice Requires=\"wps\"><w:t>new</w:t></m2:Choice><m2:Fallback><w:t>old</w:t></m2:Fallback>", "new"},
        // What a choice requires is its attribute of no namespace: one of another namespace is only kept.
        {"<w:p><w:r><m2:AlternateContent><m2:Choice Requires=\"wps\" q:Requires=\"zz\"><w:t>new</w:t></m2:Choice>"
         "<m2:Fallback><w:t>old</w:t></m2:Fallback></m2:AlternateContent></w:r></w:p>",
         "<m2:Choice Requires=\"wps\" q:Requires=\"zz\"><w:t>new</w:t></m2:Choice>", "new"},
    };
    for (const auto& c : cases) {
        const std::string xml =
            sFormate(R"(<w:document xmlns:w="%s" xmlns:m2="%s" xmlns:wps="%s" xmlns:q="urn:q"><w:body>%s</w:body>)"
                     "</w:document>",
                     sUriEspaceNoms(EEspaceNoms::W), sUriEspaceNoms(EEspaceNoms::Mc), sUriEspaceNoms(EEspaceNoms::Wps),
                     sFormate(c.body, foreign));
        const Ref<CPaquetDocx> package = Docx().entry(kDocument, xml).open();
        EXPECT_EQ(sVersUTF8(package->GetTexteBrut()), c.text) << c.body;
        EXPECT_THAT(Saved(*package)[kDocument], HasSubstr(c.saved)) << c.body;
    }
}

// A text box's content is one of the word-processing namespace: an element of another namespace with its local name is
// kept as it was read, not written back as a content of the text box.
TEST(Namespaces, TellATextBoxContentByItsNamespace) {
    const std::string xml = sFormate(
        R"(<w:document xmlns:w="%s" xmlns:v="%s" xmlns:q="urn:q"><w:body><w:p><w:r><w:pict><v:shape><v:textbox>)"
        R"(<q:txbxContent q:a="1"><q:p>y</q:p></q:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p></w:body>)"
        "</w:document>",
        sUriEspaceNoms(EEspaceNoms::W), sUriEspaceNoms(EEspaceNoms::V));
    const std::string saved = Saved(*Docx().entry(kDocument, xml).open())[kDocument];
    EXPECT_THAT(saved, HasSubstr(R"(<q:txbxContent q:a="1"><q:p>y</q:p></q:txbxContent>)")) << saved;
}

// However many namespaces a root declares, those that its compatibility attributes name stay declared on it, so that
// the saved root names no prefix that only an element further down declares.
TEST(Namespaces, NamedByTheCompatibilityAttributesStayOnTheRoot) {
    std::string declarations;
    for (int i = 0; i < 200; ++i) declarations += sFormate(R"( xmlns:n%d="urn:n%d")", i, i);
    const std::string xml =
        sFormate(R"(<w:document xmlns:w="%s" xmlns:mc="%s"%s mc:Ignorable="n3 n150" mc:ProcessContent="n199:x">)"
                 R"(<w:body><w:p><n150:a/><n199:x/></w:p></w:body></w:document>)",
                 sUriEspaceNoms(EEspaceNoms::W), sUriEspaceNoms(EEspaceNoms::Mc), declarations);
    const std::string saved = Saved(*Docx().entry(kDocument, xml).open())[kDocument];
    const std::string root = saved.substr(0, saved.find("<w:body>"));
    for (const char* prefix : {"n3", "n150", "n199"}) {
        EXPECT_THAT(root, HasSubstr(sFormate(R"(xmlns:%s="urn:%s")", prefix, prefix))) << prefix;
    }
    EXPECT_THAT(root, HasSubstr(R"(mc:Ignorable="n3 n150")"));
    EXPECT_THAT(saved, HasSubstr("<n150:a/><n199:x/>"));
}

// The prefixes that a Choice requires are named by an attribute without a namespace: the Choice is understood as
// with fewer declarations, and they stay on the root too, where the saved Choice finds them.
TEST(Namespaces, RequiredByAChoiceStayOnTheRoot) {
    std::string declarations;
    for (int i = 0; i < 200; ++i) declarations += sFormate(R"( xmlns:n%d="urn:n%d")", i, i);
    const std::string xml = sFormate(
        R"(<w:document xmlns:w="%s" xmlns:mc="%s"%s xmlns:wps="%s"><w:body><w:p><w:r>)"
        R"(<mc:AlternateContent><mc:Choice Requires="wps"><w:t>new</w:t></mc:Choice><mc:Fallback><w:t>old</w:t>)"
        R"(</mc:Fallback></mc:AlternateContent></w:r></w:p></w:body></w:document>)",
        sUriEspaceNoms(EEspaceNoms::W), sUriEspaceNoms(EEspaceNoms::Mc), declarations,
        "http://schemas.microsoft.com/office/word/2010/wordprocessingShape");
    const Ref<CPaquetDocx> package = Docx().entry(kDocument, xml).open();
    const CConteneurOOXML* taken = Story(package).nth<CElementMc_AlternateContent>().pclGetBranche();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->nGetTypeElement(), ETypeElement::Mc_Choice);
    const std::string saved = Saved(*package)[kDocument];
    EXPECT_THAT(saved.substr(0, saved.find("<w:body>")), HasSubstr("xmlns:wps="));
}

// A media type is the same whatever the case of its letters: such a file is opened by other readers, and its parts are
// what their types say.
TEST(Package, TakesContentTypesInAnyCase) {
    const std::string document = "Application/VND.openxmlformats-officedocument.wordprocessingml.document.Main+XML";
    const std::string styles = "application/vnd.openxmlformats-officedocument.wordprocessingml.STYLES+xml";
    Docx file;
    file.with(PartieStyles, R"(<w:style w:type="paragraph" w:styleId="Main"/>)");
    file.entry(kTypes, sFormate(R"(<Types xmlns="%s"><Default Extension="rels" ContentType="%s"/>)"
                                R"(<Override PartName="/word/document.xml" ContentType="%s"/>)"
                                R"(<Override PartName="/word/styles.xml" ContentType="%s"/></Types>)",
                                sUriEspaceNoms(EEspaceNoms::Ct), kContenuRelations, document, styles));
    const Ref<CPaquetDocx> package = file.open();
    EXPECT_NE(package->pclGetPartie(PartieStyles), nullptr);
    // Written back as they were read.
    const Saved saved(*package);
    EXPECT_THAT(saved[kTypes], HasSubstr(sFormate(R"(ContentType="%s")", document)));
    EXPECT_THAT(saved[kTypes], HasSubstr(sFormate(R"(ContentType="%s")", styles)));
    EXPECT_NE(saved.reopen()->pclGetPartie(PartieStyles), nullptr);
}

}  // namespace
}  // namespace zo::test
