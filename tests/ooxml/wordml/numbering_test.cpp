// tests/ooxml/wordml/numbering_test.cpp: lists: their levels, their creation and removal, and the labels that they give
// to paragraphs.
#include "ooxml/values/units.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/label.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/numbering/numerals.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/streams/memory_stream.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

using std::to_string;
using testing::HasSubstr;
using testing::Not;

std::string value(const std::string& name, const std::string& text) {
    return "<w:" + name + " w:val=\"" + text + "\"/>";
}

std::string level(int index, const std::string& text, const std::string& format = "decimal",
                  const std::string& more = "") {
    return "<w:lvl w:ilvl=\"" + to_string(index) + "\">" + value("start", "1") + value("numFmt", format) +
           value("lvlText", text) + more + "</w:lvl>";
}

std::string definition(int id, const std::string& content) {
    return "<w:abstractNum w:abstractNumId=\"" + to_string(id) + "\">" + content + "</w:abstractNum>";
}

std::string list(int id, int definitionId, const std::string& overrides = "") {
    return "<w:num w:numId=\"" + to_string(id) + "\">" + value("abstractNumId", to_string(definitionId)) + overrides +
           "</w:num>";
}

std::string overriding(int index, const std::string& content) {
    return "<w:lvlOverride w:ilvl=\"" + to_string(index) + "\">" + content + "</w:lvlOverride>";
}

std::string reference(int id, int index) {
    return "<w:numPr>" + value("ilvl", to_string(index)) + value("numId", to_string(id)) + "</w:numPr>";
}

std::string listStyle(const std::string& name, int id) {
    return "<w:style w:styleId=\"" + name + "\"><w:pPr>" + reference(id, 0) + "</w:pPr></w:style>";
}

/// Each item is a list and a level.
using Items = std::vector<std::pair<int, int>>;

Ref<CPaquetDocx> documentWith(const std::string& numbering, const Items& items = {{0, 0}},
                              const std::string& styles = "") {
    std::string body;
    for (const auto& [id, index] : items) {
        body += "<w:p><w:pPr>" + reference(id, index) + "<w:rPr>" + value("lang", "en-US") + "</w:rPr></w:pPr></w:p>";
    }
    return Docx(body).with(ETypeElement::PartieNumbering, numbering).with(ETypeElement::PartieStyles, styles).open();
}

CElementW_body& bodyOf(CPaquetDocx& package) {
    return *package.pclGetPartie<CPartieDocx_document>()->pclGetCorps();
}

std::string labels(CPaquetDocx& package, CCompteursNumerotation& counters) {
    std::string text;
    for (CElementW_p* paragraph : bodyOf(package).ListeEnfantsParType<CElementW_p>()) {
        const auto label = CompteEtEtiquette(*paragraph, counters);
        text += (label ? sVersUTF8(label->texte) : "-") + "|";
    }
    return text;
}

const std::string kThreeLevels = level(0, "%1.") + level(1, "%1.%2.") + level(2, "(%3)", "lowerLetter");

TEST(Levels, WriteWhatTheyReadInSchemaOrder) {
    const std::string whole =
        R"(<w:lvl w:ilvl="3" w:tplc="040C0001" w:tentative="1"><w:start w:val="0"/><w:numFmt w:val="custom" w:format="001"/>)"
        R"(<w:lvlRestart w:val="0"/><w:pStyle w:val="S"/><w:isLgl w:val="1"/><w:suff w:val="space"/>)"
        R"(<w:lvlText w:val="%4"/><w:lvlPicBulletId w:val="0"/><w:legacy w:legacy="1" w:legacySpace="0" w:legacyIndent="-5"/>)"
        R"(<w:lvlJc w:val="right"/><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:sz w:val="24"/></w:rPr></w:lvl>)";
    EXPECT_EQ(rewritten<CElementW_lvl>(whole), whole);
    const std::string inUnits =
        R"(<w:lvl w:ilvl="0"><w:legacy w:legacySpace="0.1in" w:legacyIndent="-0.25cm"/></w:lvl>)";
    EXPECT_EQ(rewritten<CElementW_lvl>(inUnits), inUnits);
    EXPECT_EQ(rewritten<CElementW_lvl>(
                  R"(<w:lvl><w:numFmt w:val="Decimal"/><w:suff w:val="x"/><w:lvlText w:val=""/></w:lvl>)"),
              R"(<w:lvl w:ilvl="0"><w:lvlText w:val=""/></w:lvl>)");
    EXPECT_EQ(rewritten<CElementW_lvl>(R"(<w:lvl><w:lvlText w:val="" w:null="1"/><w:isLgl/></w:lvl>)"),
              R"(<w:lvl w:ilvl="0"><w:isLgl w:val="1"/><w:lvlText w:val="" w:null="1"/></w:lvl>)");
    EXPECT_EQ(rewritten<CElementW_lvl>(R"(<w:lvl><w:lvlText w:null="1"/></w:lvl>)"),
              R"(<w:lvl w:ilvl="0"><w:lvlText w:null="1"/></w:lvl>)");
}

// A level or an override whose index is no number stands for no level, and a list, a definition or a picture bullet
// whose identifier is none for none, so that each takes the place of no other; each goes back as the file wrote it. A
// paragraph's reference without a readable level is at the first one, and writes back the level that it read.
TEST(Levels, WhoseIndexIsNoNumberStandForNone) {
    const std::string unreadable =
        R"(<w:lvl w:ilvl="y">)" + value("start", "3") + value("lvlText", "(%1)") + "</w:lvl>";
    const std::string lost = R"(<w:lvlOverride w:ilvl="z">)" + value("startOverride", "4") + "</w:lvlOverride>";
    const std::string numbering = R"(<w:numPicBullet w:numPicBulletId="p"/><w:abstractNum w:abstractNumId="q">)" +
                                  level(0, "[%1]") + "</w:abstractNum>" + definition(0, unreadable + level(0, "%1.")) +
                                  R"(<w:num w:numId="r">)" + value("abstractNumId", "0") + "</w:num>" +
                                  list(1, 0, lost);
    const auto package = Docx(R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="x"/><w:numId w:val="1"/></w:numPr></w:pPr></w:p>)")
                             .with(ETypeElement::PartieNumbering, numbering)
                             .open();
    CCompteursNumerotation counters;
    EXPECT_EQ(labels(*package, counters), "1.|");
    const auto* part = package->piGetNumerotations();
    EXPECT_EQ(part->pclChercheNum(0), nullptr);
    EXPECT_EQ(part->pclCherchePuceImage(0), nullptr);
    const Saved saved(*package);
    EXPECT_THAT(saved["word/numbering.xml"], HasSubstr(numbering));
    EXPECT_THAT(saved["word/document.xml"], HasSubstr(R"(<w:numPr><w:ilvl w:val="x"/><w:numId w:val="1"/></w:numPr>)"));
}

// An index or an identifier that only begins with a number is no number either: it takes the place of no other, and
// goes back as the file wrote it. A reference that names one, from a paragraph, a list or a level, names nothing, and
// goes back as it was read until it is given a value.
TEST(Levels, WhoseIndexOnlyBeginsWithANumberStandForNone) {
    const std::string numbering =
        R"(<w:numPicBullet w:numPicBulletId="0x"/><w:abstractNum w:abstractNumId="1x">)" +
        level(0, "[%1]", "bullet", value("lvlPicBulletId", "0x")) + "</w:abstractNum>" +
        definition(1, R"(<w:lvl w:ilvl="0.5">)" + value("lvlText", "{%1}") + "</w:lvl>" + level(0, "%1.")) +
        R"(<w:num w:numId="2x">)" + value("abstractNumId", "1x") + "</w:num>" +
        list(2, 1, R"(<w:lvlOverride w:ilvl="0z">)" + value("startOverride", "4") + "</w:lvlOverride>");
    const auto package =
        Docx(R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="2"/></w:numPr></w:pPr></w:p>)"
             R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="1y"/><w:numId w:val="2x"/></w:numPr></w:pPr></w:p>)")
            .with(ETypeElement::PartieNumbering, numbering)
            .open();
    CCompteursNumerotation counters;
    EXPECT_EQ(labels(*package, counters), "1.|-|");
    const auto* part = package->piGetNumerotations();
    EXPECT_EQ(part->pclCherchePuceImage(0), nullptr);
    const Saved saved(*package);
    EXPECT_THAT(saved["word/numbering.xml"], HasSubstr(numbering));
    EXPECT_THAT(saved["word/document.xml"],
                HasSubstr(R"(<w:numPr><w:ilvl w:val="1y"/><w:numId w:val="2x"/></w:numPr>)"));

    // Put in a list, the paragraph names it alone.
    CElementW_p& unlisted = *bodyOf(*package).ListeEnfantsParType<CElementW_p>()[1];
    unlisted.proprietes->SetNumerotationParagraphe(true, 2, 0);
    counters = {};
    EXPECT_EQ(labels(*package, counters), "1.|2.|");
    const std::string listed = Saved(*package)["word/document.xml"];
    EXPECT_THAT(listed, Not(HasSubstr("2x")));
    EXPECT_THAT(listed, Not(HasSubstr("1y")));
}

// A producer offers a custom format beside the plain one that older readers take: both come back from a plain open
// and save, the level counts with the one that it takes, and a new format replaces both, so that every reader gets it.
TEST(Levels, KeepAFormatOfferedBesideAnother) {
    const std::string read =
        R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><mc:AlternateContent><mc:Choice Requires="w14">)"
        R"(<w:numFmt w:val="custom" w:format="001, 002, 003, ..."/></mc:Choice><mc:Fallback><w:numFmt w:val="decimal"/>)"
        R"(</mc:Fallback></mc:AlternateContent><w:lvlText w:val="%1."/><w:lvlJc w:val="left"/></w:lvl>)";
    EXPECT_EQ(rewritten<CElementW_lvl>(read), read);
    const Parsed<CElementW_lvl> parsed(read);
    EXPECT_EQ(parsed->nGetFormat(), EFormatNumero::Decimal);
    parsed->nSetFormat(EFormatNumero::RomainMinuscule);
    EXPECT_THAT(parsed.xml(), HasSubstr(R"(<mc:Choice Requires="w14"><w:numFmt w:val="lowerRoman"/></mc:Choice>)"
                                        R"(<mc:Fallback><w:numFmt w:val="lowerRoman"/></mc:Fallback>)"
                                        R"(</mc:AlternateContent><w:lvlText)"));
    EXPECT_THAT(parsed.xml(), testing::Not(HasSubstr("decimal")));
}

// An override holds an alternate content as a level does: both start values come back, the list starts with the one
// that it takes, and a new start replaces that one only.
TEST(Lists, KeepAnOverrideOfferedBesideAnother) {
    const std::string read =
        R"(<w:lvlOverride w:ilvl="0"><mc:AlternateContent><mc:Choice Requires="w14"><w:startOverride w:val="7"/>)"
        R"(</mc:Choice><mc:Fallback><w:startOverride w:val="3"/></mc:Fallback></mc:AlternateContent></w:lvlOverride>)";
    EXPECT_EQ(rewritten<CElementW_lvlOverride>(read), read);
    const Parsed<CElementW_lvlOverride> parsed(read);
    EXPECT_EQ(parsed->debut, 3);
    parsed->debut = 4;
    // A changed start is written in every branch that offers one, so that a reader of either gets the change.
    EXPECT_THAT(parsed.xml(), HasSubstr(R"(<mc:Choice Requires="w14"><w:startOverride w:val="4"/></mc:Choice>)"
                                        R"(<mc:Fallback><w:startOverride w:val="4"/></mc:Fallback>)"));
    EXPECT_THAT(parsed.xml(), testing::Not(HasSubstr(R"(w:val="3")")));
}

// A list whose overrides are offered in two branches keeps both, and takes those of the branch that it reads. Once it
// changes or takes out one of them, it writes what it holds in their place, once, as if the branch were its own, and
// what it does not know of that branch with them.
TEST(Lists, KeepOverridesOfferedBesideOthers) {
    const std::string unknown = R"(<w14:x w14:val="1"/>)";
    const std::string offered =
        R"(<mc:AlternateContent><mc:Choice Requires="w14">)" + overriding(0, value("startOverride", "5")) +
        "</mc:Choice><mc:Fallback>" + overriding(0, value("startOverride", "2")) +
        overriding(1, value("startOverride", "3")) + unknown + "</mc:Fallback></mc:AlternateContent>";
    const std::string read = list(1, 0, offered);
    for (const bool removed : {false, true}) {
        const auto package = documentWith(definition(0, kThreeLevels) + read, {{1, 0}, {1, 1}});
        CPartieDocx_numbering& part = *package->piGetNumerotations();
        EXPECT_THAT(xmlOf(part), HasSubstr(read));
        CElementW_num& taken = *part.pclChercheNum(1);
        CCompteursNumerotation counters;
        EXPECT_EQ(labels(*package, counters), "2.|2.3.|");

        const std::vector<CElementW_lvlOverride*> overrides = taken.ListeEnfantsParType<CElementW_lvlOverride>();
        ASSERT_EQ(overrides.size(), 2u);
        if (removed) {
            taken.RetireElementTableau(taken.nIndiceElementTableau(overrides[0]));
        } else {
            overrides[0]->debut = 4;
        }
        const std::string kept = removed ? "" : overriding(0, value("startOverride", "4"));
        EXPECT_THAT(xmlOf(part), HasSubstr(list(1, 0, kept + overriding(1, value("startOverride", "3")) + unknown)))
            << removed;
    }
}

// A definition held outside any part, as the copy that an import keeps, finds the copies of its branch's levels again
// by what they write where it is written, and so gives back both branches.
TEST(Lists, KeepLevelsOfferedBesideOthersOutsideAnyPart) {
    const std::string read =
        definition(0, R"(<mc:AlternateContent><mc:Choice Requires="w14">)" + level(0, "%1)") +
                          "</mc:Choice><mc:Fallback>" + level(0, "%1.") + "</mc:Fallback></mc:AlternateContent>");
    const Parsed<CElementW_abstractNum> parsed(read);
    EXPECT_EQ(parsed.xml(), read);
    const ElementPossede kept = parsed->pclClone(nullptr);
    EXPECT_EQ(xmlOf(*kept), read);
    EXPECT_EQ(kept->pclEn<CElementW_abstractNum>()->pclChercheNiveau(0)->GetTexteNiveau(), u"%1.");

    // So does one whose levels are offered by an alternate content within a branch of another.
    const std::string nested =
        definition(0, R"(<mc:AlternateContent><mc:Choice Requires="w14">)" + level(0, "%1)") +
                          R"(</mc:Choice><mc:Fallback><mc:AlternateContent><mc:Choice Requires="w14">)" +
                          level(0, "(%1)") + "</mc:Choice><mc:Fallback>" + level(0, "%1.") + level(1, "%2.") +
                          "</mc:Fallback></mc:AlternateContent></mc:Fallback></mc:AlternateContent>");
    const Parsed<CElementW_abstractNum> inner(nested);
    EXPECT_EQ(inner.xml(), nested);
    EXPECT_EQ(inner->pclChercheNiveau(1)->GetTexteNiveau(), u"%2.");
    const ElementPossede innerKept = inner->pclClone(nullptr);
    EXPECT_EQ(xmlOf(*innerKept), nested);
}

TEST(Levels, NumberTheirFormatsInAlphabeticalOrder) {
    static_assert(kFormatsNumero.mots.size() == 63);
    EXPECT_TRUE(std::ranges::is_sorted(kFormatsNumero.mots, {}, &STMot<EFormatNumero>::texte));
    for (const auto& [word, code] : kFormatsNumero.mots) {
        const Parsed<CElementW_lvl> parsed(level(0, "x", std::string(word)));
        EXPECT_EQ(parsed->nGetFormat(), code);
        EXPECT_EQ(parsed.xml(), level(0, "x", std::string(word)));
    }
}

TEST(Levels, FindTheShapeOfTheirPictureBullet) {
    // Producers offer the picture as the fallback of a newer drawing, too.
    const std::string picture =
        R"(<w:numPicBullet w:numPicBulletId="4"><w:pict><v:shapetype/><v:shape/></w:pict></w:numPicBullet>)"
        R"(<w:numPicBullet w:numPicBulletId="6"><mc:AlternateContent><mc:Choice Requires="w14"><w:drawing/>)"
        R"(</mc:Choice><mc:Fallback><w:pict><v:shape/></w:pict></mc:Fallback></mc:AlternateContent></w:numPicBullet>)"
        // A drawing in a branch that is understood, and so chosen, is no picture that a bullet shows: the fallback's
        // is.
        R"(<w:numPicBullet w:numPicBulletId="7"><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing/>)"
        R"(</mc:Choice><mc:Fallback><w:pict><v:shape/></w:pict></mc:Fallback></mc:AlternateContent></w:numPicBullet>)"
        // Or within an alternate content that a branch holds.
        R"(<w:numPicBullet w:numPicBulletId="8"><mc:AlternateContent><mc:Choice Requires="w14"><w:drawing/>)"
        R"(</mc:Choice><mc:Fallback><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing/></mc:Choice>)"
        R"(<mc:Fallback><w:pict><v:shape/></w:pict></mc:Fallback></mc:AlternateContent></mc:Fallback>)"
        R"(</mc:AlternateContent></w:numPicBullet>)";
    const std::string levels =
        level(0, "o", "bullet", value("lvlPicBulletId", "4")) + level(1, "o", "bullet", value("lvlPicBulletId", "5")) +
        level(2, "o", "bullet", value("lvlPicBulletId", "6")) + level(3, "o", "bullet", value("lvlPicBulletId", "7")) +
        level(4, "o", "bullet", value("lvlPicBulletId", "8"));
    const auto package =
        Docx().with(ETypeElement::PartieNumbering, picture + definition(0, levels) + list(1, 0)).open();
    CElementW_num& bullets = *package->piGetNumerotations()->pclChercheNum(1);

    const CElementOOXML* shape = bullets.piGetNiveau(0)->piGetPuceImage();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->nGetTypeElement(), ETypeElement::V_shape);
    EXPECT_EQ(bullets.piGetNiveau(1)->piGetPuceImage(), nullptr);
    for (const int32_t offeredIn : {2, 3, 4}) {
        const CElementOOXML* offered = bullets.piGetNiveau(offeredIn)->piGetPuceImage();
        ASSERT_NE(offered, nullptr) << offeredIn;
        EXPECT_EQ(offered->nGetTypeElement(), ETypeElement::V_shape) << offeredIn;
    }
    EXPECT_THAT(Saved(*package)["word/numbering.xml"], HasSubstr("<mc:Fallback><w:pict>"));
}

TEST(Labels, ShowTheirPictureOnceACharacterOfTheirTextAndAtMost16Times) {
    for (const auto& [length, shown] : {std::pair<size_t, size_t>{0, 1}, {3, 3}, {16, 16}, {1'000'000, 16}}) {
        STEtiquetteListe label;
        label.texte.assign(length, u'x');
        EXPECT_EQ(label.nLongueurImage(), shown) << length;
    }
}

TEST(Levels, SettersAnswerWhatTheyReplace) {
    const std::string original =
        R"(<w:lvl w:ilvl="0" w:tplc="0409000F"><w:start w:val="3"/><w:numFmt w:val="decimal"/>)"
        R"(<w:isLgl w:val="1"/><w:suff w:val="space"/><w:lvlText w:val="%1."/>)"
        R"(<w:lvlJc w:val="left"/></w:lvl>)";
    const Parsed<CElementW_lvl> parsed(original);
    INiveauNumerotation& level = *parsed;
    EXPECT_EQ(level.nSetDebut(7), 3);
    EXPECT_EQ(level.nSetRedemarrage(0), INiveauNumerotation::kRedemarrageParDefaut);
    EXPECT_EQ(level.EchangeTexteNiveau(u"(%1)"), u"%1.");
    EXPECT_EQ(level.nSetFormat(EFormatNumero::RomainMajuscule), EFormatNumero::Decimal);
    EXPECT_TRUE(level.bSetLegal(false));
    EXPECT_EQ(level.nSetSuffixe(ESuffixe::Rien), ESuffixe::Espace);
    EXPECT_EQ(level.nSetAlignementEtiquette(EJustification::Droite), EJustification::Gauche);
    EXPECT_EQ(level.EchangeTplc(u"ABCDEF0123"), u"0409000F");
    EXPECT_EQ(parsed.xml(), R"(<w:lvl w:ilvl="0" w:tplc="ABCDEF01"><w:start w:val="7"/><w:numFmt w:val="upperRoman"/>)"
                            R"x(<w:lvlRestart w:val="0"/><w:suff w:val="nothing"/><w:lvlText w:val="(%1)"/>)x"
                            R"(<w:lvlJc w:val="right"/></w:lvl>)");

    level.nSetDebut(3);
    level.nSetRedemarrage(INiveauNumerotation::kRedemarrageParDefaut);
    level.EchangeTexteNiveau(u"%1.");
    level.nSetFormat(EFormatNumero::Decimal);
    level.bSetLegal(true);
    level.nSetSuffixe(ESuffixe::Espace);
    level.nSetAlignementEtiquette(EJustification::Gauche);
    level.EchangeTplc(u"0409000F");
    EXPECT_EQ(parsed.xml(), original);

    // A level marked as having no text loses the mark with a text, lest readers show no label.
    const Parsed<CElementW_lvl> empty(R"(<w:lvl w:ilvl="0"><w:lvlText w:val="" w:null="1"/></w:lvl>)");
    EXPECT_EQ(empty->EchangeTexteNiveau(u"%1"), u"");
    EXPECT_EQ(empty.xml(), R"(<w:lvl w:ilvl="0"><w:lvlText w:val="%1"/></w:lvl>)");
}

TEST(Levels, AreCopiedWhole) {
    const Parsed<CElementW_lvl> source(
        R"(<w:lvl w:ilvl="1" w:tplc="0409000F"><w:start w:val="3"/><w:numFmt w:val="lowerRoman"/>)"
        R"(<w:lvlRestart w:val="0"/><w:pStyle w:val="P"/><w:isLgl w:val="1"/><w:suff w:val="space"/>)"
        R"(<w:lvlText w:val="%2."/><w:lvlJc w:val="right"/><w:pPr><w:ind w:left="720"/></w:pPr>)"
        R"(<w:rPr><w:b w:val="1"/></w:rPr></w:lvl>)");
    const Parsed<CElementW_lvl> copy(R"(<w:lvl w:ilvl="1"/>)");
    CopieNiveau(*copy, *source);
    EXPECT_EQ(copy.xml(), source.xml());
}

TEST(Lists, ExchangeTheNameAndTemplateOfTheirDefinition) {
    const auto package =
        documentWith(definition(0, value("name", "N") + value("tmpl", "0A0B0C0D")) + list(1, 0) + list(2, 9));
    CElementW_num& list = *package->piGetNumerotations()->pclChercheNum(1);
    EXPECT_EQ(list.EchangeNomNumerotation(u"M"), u"N");
    EXPECT_EQ(list.EchangeModele(u"123456789"), u"0A0B0C0D");
    EXPECT_EQ(list.GetNomNumerotation(), u"M");
    EXPECT_EQ(list.GetModele(), u"12345678");
    // A list made after a source whose template is longer takes it cut.
    list.pclGetDefinition()->modele = "ABCDEF0123";
    EXPECT_EQ(package->piGetNumerotations()->CreeNum(list).GetModele(), u"ABCDEF01");

    CElementW_num& orphan = *package->piGetNumerotations()->pclChercheNum(2);
    EXPECT_EQ(orphan.EchangeNomNumerotation(u"X"), u"");
    EXPECT_EQ(orphan.GetNomNumerotation(), u"");
}

TEST(Lists, FindALevelInAnOverrideADefinitionOrALinkedStyle) {
    const auto package =
        documentWith(definition(0, kThreeLevels + level(3, "deep")) + definition(1, value("numStyleLink", "Linked")) +
                         definition(2, value("numStyleLink", "Loop")) + list(1, 0, overriding(2, level(2, "own"))) +
                         list(1, 9) + list(2, 1) + list(3, 2) + list(4, 9) +
                         list(5, 9, overriding(6, level(6, "first")) + overriding(6, level(6, "second"))) +
                         list(6, 1, overriding(5, level(2, "tie"))),
                     {{0, 0}}, listStyle("Linked", 1) + listStyle("Loop", 3));
    const struct {
        int id, index;
        const char* text;
    } cases[] = {
        {1, 1, "%1.%2."},
        {1, 2, "own"},
        {1, 3, "deep"},
        {1, 8, "own"},
        {2, 0, "%1."},
        {2, 2, "own"},
        {3, 0, "none"},
        {4, 0, "none"},
        // Of overrides for the same greater index, the first stands in; where the level found through the style has
        // the index of the override's, the override's stands.
        {5, 7, "first"},
        {6, 7, "tie"},
    };
    for (const auto& c : cases) {
        const CElementW_lvl* found = package->piGetNumerotations()->pclChercheNum(c.id)->pclGetNiveauNum(c.index);
        EXPECT_EQ(found ? sVersUTF8(found->GetTexteNiveau()) : "none", c.text) << c.id << ' ' << c.index;
    }

    // A list counts the levels that it finds through a style, so that a copy takes them; a loop counts none.
    CPartieDocx_numbering& lists = *package->piGetNumerotations();
    EXPECT_EQ(lists.pclChercheNum(2)->nGetNbNiveaux(), 4);
    EXPECT_EQ(lists.pclChercheNum(3)->nGetNbNiveaux(), 0);
    CElementW_num& copy = lists.CreeNum(*lists.pclChercheNum(2));
    ASSERT_EQ(copy.nGetNbNiveaux(), 4);
    EXPECT_EQ(copy.piGetNiveau(3)->GetTexteNiveau(), u"deep");
}

// Put in a list, a paragraph takes the index of the level that it gets, which for an index past the list's levels is
// another; a list or a level that is not there leaves it in no list, even one that it was in.
TEST(Lists, GiveAParagraphPutInThemTheLevelThatItGets) {
    const auto package = documentWith(definition(0, kThreeLevels) + list(1, 0, overriding(2, level(2, "own"))) +
                                      list(2, 9) + list(3, 0));
    CElementW_pPr& properties = *bodyOf(*package).ListeEnfantsParType<CElementW_p>()[0]->proprietes;
    const struct {
        int id, index;
        const char* reference;
    } cases[] = {
        {3, 1, R"(<w:numPr><w:ilvl w:val="1"/><w:numId w:val="3"/></w:numPr>)"},
        {1, 8, R"(<w:numPr><w:ilvl w:val="2"/><w:numId w:val="1"/></w:numPr>)"},
        {5, 0, ""},
        {2, 0, ""},
    };
    for (const auto& c : cases) {
        properties.SetNumerotationParagraphe(true, 3, 0);
        ASSERT_TRUE(properties.numerotation);
        properties.SetNumerotationParagraphe(true, c.id, c.index);
        EXPECT_EQ(properties.numerotation ? xmlOf(*properties.numerotation) : "", c.reference)
            << c.id << ' ' << c.index;
    }
    properties.SetNumerotationParagraphe(false, 3, 0);
    EXPECT_FALSE(properties.numerotation);
}

// A list that names no definition, or one that cannot be read, takes none: not the definition 0, now or once saved,
// where the name that cannot be read comes back as it was, in a copy too.
TEST(Lists, ThatNameNoDefinitionTakeNone) {
    const std::string lists = "<w:num w:numId=\"1\"/>" + list(2, 0) +
                              "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"x\"/></w:num><w:num w:numId=\"4\"/>";
    const auto package = documentWith(definition(0, kThreeLevels) + lists, {{1, 0}, {2, 0}, {3, 0}});
    CPartieDocx_numbering& part = *package->piGetNumerotations();
    for (const int id : {1, 3}) {
        CElementW_num& orphan = *part.pclChercheNum(id);
        EXPECT_EQ(orphan.pclGetDefinition(), nullptr) << id;
        EXPECT_EQ(orphan.pclGetNiveauNum(0), nullptr) << id;
        EXPECT_EQ(orphan.nGetNbNiveaux(), 0) << id;
    }
    CCompteursNumerotation counters;
    EXPECT_EQ(labels(*package, counters), "-|1.|-|");
    for (CElementW_p* paragraph : bodyOf(*package).ListeEnfantsParType<CElementW_p>()) {
        const IReferenceNumerotation* reference = paragraph->piGetNumerotation();
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->nGetIdNumerotationAbstraite(), 0);
    }
    const Saved saved(*package);
    EXPECT_THAT(saved["word/numbering.xml"],
                HasSubstr("</w:abstractNum><w:num w:numId=\"1\"/>" + list(2, 0) +
                          "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"x\"/></w:num><w:num w:numId=\"4\"/>"));
    EXPECT_EQ(xmlOf(*part.pclChercheNum(3)->pclClone(&part)),
              R"(<w:num w:numId="3"><w:abstractNumId w:val="x"/></w:num>)");
    EXPECT_EQ(saved.reopen()->piGetNumerotations()->pclChercheNum(3)->pclGetDefinition(), nullptr);

    // Neither shares a definition with the other, and taking one out leaves the definition 0 to the list that has it.
    EXPECT_FALSE(part.bDefinitionPartagee(*part.pclChercheNum(4)));
    part.pclChercheNum(1)->SetNiveaux(*part.pclChercheNum(2));
    EXPECT_EQ(part.pclChercheNum(1)->piGetNiveau(1)->GetTexteNiveau(), u"%1.%2.");
    EXPECT_EQ(part.pclChercheNum(1)->pclGetDefinition(), nullptr);
    EXPECT_TRUE(part.SupprimeNum(3));
    EXPECT_NE(part.pclChercheAbstractNum(0), nullptr);
}

// Every number that a file can write names a list or a definition, the greatest too; a reference without a list's
// number names none, not the list of the greatest.
TEST(Lists, ThatNameTheGreatestNumbersFindThem) {
    constexpr int kGreatest = 2147483647;
    const auto package = documentWith(definition(kGreatest, kThreeLevels) + list(kGreatest, kGreatest),
                                      {{kGreatest, 0}, {kGreatest, 1}, {kGreatest, 0}});
    CPartieDocx_numbering& part = *package->piGetNumerotations();
    EXPECT_EQ(part.pclChercheNum(kGreatest)->pclGetDefinition(), part.pclChercheAbstractNum(kGreatest));
    EXPECT_TRUE(part.pclChercheNum(kGreatest)->bRemplitDefinition());
    const std::vector<CElementW_p*> paragraphs = bodyOf(*package).ListeEnfantsParType<CElementW_p>();
    const IReferenceNumerotation* reference = paragraphs[0]->piGetNumerotation();
    EXPECT_EQ(reference->nGetIdNumerotation(), kGreatest);
    EXPECT_EQ(reference->nGetIdNumerotationAbstraite(), kGreatest);
    paragraphs[2]->proprietes->numerotation->idNumerotation.reset();
    EXPECT_EQ(paragraphs[2]->piGetNumerotation()->nGetIdNumerotation(), std::nullopt);
    CCompteursNumerotation counters;
    EXPECT_EQ(labels(*package, counters), "1.|1.1.|-|");
    EXPECT_THAT(Saved(*package)["word/numbering.xml"], HasSubstr(list(kGreatest, kGreatest)));
}

TEST(Lists, AreCreatedWithFreeIdentifiersAndWrittenKindByKind) {
    const auto package = documentWith(definition(4, value("name", "N") + kThreeLevels) + list(1, 4) + list(7, 4) +
                                      list(2, 4) + value("numIdMacAtCleanup", "1"));
    CPartieDocx_numbering& lists = *package->piGetNumerotations();
    CElementW_num& created = lists.CreeNum(*lists.pclChercheNum(1));
    EXPECT_EQ(created.identifiant, 8);
    EXPECT_EQ(created.abstractNumId, 5);
    EXPECT_EQ(created.GetNomNumerotation(), u"N");
    EXPECT_EQ(created.piGetNiveau(2)->nGetFormat(), EFormatNumero::LettreMinuscule);
    EXPECT_THAT(xmlOf(lists), HasSubstr("</w:abstractNum>" + list(1, 4) + list(7, 4) + list(2, 4) + list(8, 5) +
                                        value("numIdMacAtCleanup", "1")));

    const auto blank = newPackage();
    EXPECT_EQ(blank->piGetNumerotations(), nullptr);
    EXPECT_EQ(blank->piGetOuCreeNumerotations()->CreeNum(created).identifiant, 1);
    EXPECT_EQ(Saved(*blank).reopen()->piGetNumerotations()->pclChercheNum(1)->nGetNbNiveaux(), 3);

    // Below 1, the identifiers that are there leave the new ones at 1.
    const auto negative = documentWith(definition(-2, kThreeLevels) + list(-3, -2));
    CPartieDocx_numbering& few = *negative->piGetNumerotations();
    CElementW_num& first = few.CreeNum(*few.pclChercheNum(-3));
    EXPECT_EQ(first.identifiant, 1);
    EXPECT_EQ(first.abstractNumId, 1);
}

TEST(Lists, AreWalkedInTheOrderOfTheFile) {
    const auto package = documentWith(list(3, 0) + definition(0, kThreeLevels) + list(1, 0) + list(2, 0) +
                                      value("numIdMacAtCleanup", "1") + list(5, 0));
    const CPartieDocx_numbering& lists = *package->piGetNumerotations();
    std::vector<int32_t> walked;
    size_t cursor = 0;
    while (const CElementW_num* list = lists.piNumSuivante(cursor)) walked.push_back(list->identifiant);
    EXPECT_THAT(walked, testing::ElementsAre(3, 1, 2, 5));
    EXPECT_EQ(lists.piNumSuivante(cursor), nullptr);
}

TEST(Lists, TakeTheirDefinitionWithThemOnlyWhenLastAndComeBack) {
    const auto package = documentWith(definition(0, kThreeLevels) + definition(1, "") + list(1, 0) + list(2, 0));
    CPartieDocx_numbering& lists = *package->piGetNumerotations();
    const std::string before = xmlOf(lists);
    const auto first = lists.SupprimeNum(1);
    EXPECT_NE(lists.pclChercheAbstractNum(0), nullptr);
    const auto second = lists.SupprimeNum(2);
    EXPECT_EQ(lists.pclChercheAbstractNum(0), nullptr);
    EXPECT_FALSE(lists.SupprimeNum(2));
    second->Restaure();
    first->Restaure();
    EXPECT_EQ(xmlOf(lists), before);
    EXPECT_EQ(lists.pclChercheNum(1)->nGetNbNiveaux(), 3);
}

// A list whose identifier is no number still names its definition, and goes back to the file with it: the definition
// is shared, so that taking the other list out keeps it, and giving the other list levels leaves it as it was.
TEST(Lists, ShareTheirDefinitionWithAListWhoseIdentifierIsNoNumber) {
    const std::string unreadable = R"(<w:num w:numId="x">)" + value("abstractNumId", "0") + "</w:num>";
    const auto package =
        documentWith(definition(0, kThreeLevels) + definition(1, level(0, "a")) + unreadable + list(1, 0) + list(2, 1));
    CPartieDocx_numbering& lists = *package->piGetNumerotations();
    const std::string shared = xmlOf(*lists.pclChercheAbstractNum(0));
    EXPECT_TRUE(lists.bDefinitionPartagee(*lists.pclChercheNum(1)));

    lists.pclChercheNum(1)->SetNiveaux(*lists.pclChercheNum(2));
    EXPECT_EQ(lists.pclChercheNum(1)->piGetNiveau(0)->GetTexteNiveau(), u"a");
    EXPECT_EQ(xmlOf(*lists.pclChercheAbstractNum(0)), shared);

    EXPECT_TRUE(lists.SupprimeNum(1));
    EXPECT_THAT(Saved(*package)["word/numbering.xml"], HasSubstr(shared));

    // Nor does a new list take a definition that such a list names though none has it: it would share it at once.
    const auto lone = documentWith(R"(<w:num w:numId="x">)" + value("abstractNumId", "1") + "</w:num>");
    CPartieDocx_numbering& part = *lone->piGetNumerotations();
    CElementW_num& created = part.CreeNum(*lists.pclChercheNum(2));
    EXPECT_EQ(created.abstractNumId, 2);
    EXPECT_FALSE(part.bDefinitionPartagee(created));
}

TEST(Lists, TakeLevelsWithoutChangingAnotherList) {
    const auto package = documentWith(definition(0, kThreeLevels) + definition(1, level(0, "a")) + list(1, 0) +
                                      list(2, 0, overriding(1, value("startOverride", "5"))) +
                                      list(3, 1, overriding(1, level(1, "b")) + overriding(2, level(2, "c"))) +
                                      list(4, 9) + list(5, 0, overriding(0, value("startOverride", "2"))));
    const auto num = [&](int id) { return package->piGetNumerotations()->pclChercheNum(id); };
    const std::string shared = xmlOf(*num(1)->pclGetDefinition());

    num(2)->SetNiveaux(*num(3));  // Through its overrides, list 3 answers a level for any index.
    EXPECT_EQ(num(2)->piGetNiveau(0)->GetTexteNiveau(), u"a");
    EXPECT_EQ(num(2)->piGetNiveau(1)->GetTexteNiveau(), u"b");
    EXPECT_EQ(num(2)->DebutForce(1), 5);
    EXPECT_EQ(xmlOf(*num(1)->pclGetDefinition()), shared);

    // The overrides that were missing come in at the place of their index, each with a level of that index.
    const auto indices = [&](int id) {
        std::string text;
        for (const CElementW_lvlOverride* over : num(id)->ListeEnfantsParType<CElementW_lvlOverride>())
            text += std::to_string(*over->ilvl) + "/" + std::to_string(over->niveau->ilvl) + " ";
        return text;
    };
    EXPECT_EQ(indices(2), "0/0 1/1 ");
    num(5)->SetNiveaux(*num(3));
    EXPECT_EQ(indices(5), "0/0 1/1 ");

    num(4)->SetNiveaux(*num(1));
    EXPECT_TRUE(num(4)->Enfants().empty());
    EXPECT_EQ(num(4)->piGetNiveau(2)->GetTexteNiveau(), u"(%3)");

    // A list alone on its definition refills it: the former levels go.
    num(4)->SetNiveaux(*num(3));
    EXPECT_EQ(num(4)->pclGetDefinition()->nGetNbNiveaux(), 2);
    EXPECT_EQ(num(4)->piGetNiveau(1)->GetTexteNiveau(), u"b");
    EXPECT_EQ(num(4)->piGetNiveau(2), nullptr);
}

TEST(Lists, AndStylesThatChangeMoveThePositionsThatLabelsTake) {
    const auto package = Docx("<w:p><w:pPr>" + value("pStyle", "Item") + "</w:pPr></w:p>")
                             .with(ETypeElement::PartieNumbering, definition(0, kThreeLevels) + list(1, 0))
                             .with(ETypeElement::PartieStyles, listStyle("Base", 1) + "<w:style w:styleId=\"Item\">" +
                                                                   value("basedOn", "Base") + "</w:style>")
                             .open();
    const auto length = [&] { return bodyOf(*package).nGetLongueur(); };
    const uint32_t numbered = length();
    CPartieDocx_styles& styles = *package->piGetStyles();

    const auto expectUnnumberedUntil = [&](const Ref<IRestauration>& record) {
        EXPECT_EQ(length(), numbered - 1);
        record->Restaure();
        EXPECT_EQ(length(), numbered);
    };
    expectUnnumberedUntil(package->piGetNumerotations()->SupprimeNum(1));
    expectUnnumberedUntil(styles.pclChercheStyle("Item")->pclSetBaseSur(u""));
    expectUnnumberedUntil(CreeRestauration(
        [&, item = styles.piRetireStyle(u"Item")]() mutable { styles.bAjouteStyle(std::move(item)); }));
}

// A file that demotes an item of the list that its style names gives the item its level alone.
TEST(Lists, GoOnFromTheStyleOfAParagraphThatNamesOnlyALevel) {
    const auto indented = [](int index, const std::string& text, int twips) {
        return level(index, text, "decimal", "<w:pPr><w:ind w:left=\"" + to_string(twips) + "\"/></w:pPr>");
    };
    const auto paragraph = [](const std::string& style, const std::string& numbering = "") {
        return "<w:p><w:pPr>" + value("pStyle", style) + numbering + "</w:pPr></w:p>";
    };
    const std::string onlyLevel = "<w:numPr>" + value("ilvl", "1") + "</w:numPr>";
    const auto package =
        Docx(paragraph("Base") + paragraph("Item", onlyLevel) + paragraph("Plain", onlyLevel) +
             paragraph("Item", reference(0, 1)))
            .with(ETypeElement::PartieNumbering,
                  definition(0, indented(0, "%1.", 720) + indented(1, "%1.%2.", 1440)) + list(1, 0))
            .with(ETypeElement::PartieStyles, listStyle("Base", 1) + "<w:style w:styleId=\"Item\">" +
                                                  value("basedOn", "Base") + "</w:style><w:style w:styleId=\"Plain\"/>")
            .open();
    CCompteursNumerotation counters;
    EXPECT_EQ(labels(*package, counters), "1.|1.1.|-|-|");
    const std::vector<CElementW_p*> paragraphs = bodyOf(*package).ListeEnfantsParType<CElementW_p>();
    EXPECT_TRUE(paragraphs[1]->bEstNumerote());
    EXPECT_EQ(paragraphs[1]->nGetRetraitGauche(), nTwipsVersMicrons(1440));
    EXPECT_EQ(paragraphs[3]->nGetRetraitGauche(), 0);
    // Both labels leave with the list and come back with it.
    const uint32_t numbered = bodyOf(*package).nGetLongueur();
    const auto removal = package->piGetNumerotations()->SupprimeNum(1);
    EXPECT_EQ(bodyOf(*package).nGetLongueur(), numbered - 2);
    removal->Restaure();
    EXPECT_EQ(bodyOf(*package).nGetLongueur(), numbered);
}

// A text box that a file offers beside a fallback stands in an alternate content, as most text boxes do.
TEST(Lists, MoveThePositionsOfATextBoxThatStandsInAChoice) {
    const std::string box = "<w:txbxContent><w:p><w:pPr>" + reference(1, 0) + "</w:pPr></w:p></w:txbxContent>";
    const auto package =
        Docx(R"(<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:inline>)"
             R"(<wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx>)" +
             box + "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></mc:Choice>" +
             "</mc:AlternateContent></w:r></w:p>")
            .with(ETypeElement::PartieNumbering, definition(0, kThreeLevels) + list(1, 0))
            .open();
    const CElementOOXML* story = findNamed(bodyOf(*package), "txbxContent");
    ASSERT_NE(story, nullptr);
    const uint32_t numbered = story->nGetLongueur();
    const auto removal = package->piGetNumerotations()->SupprimeNum(1);
    EXPECT_EQ(story->nGetLongueur(), numbered - 1);
    removal->Restaure();
    EXPECT_EQ(story->nGetLongueur(), numbered);
}

TEST(Labels, FollowTheCountersAndTheTemplate) {
    const auto one = [](const std::string& levels) { return definition(0, levels) + list(1, 0); };
    const struct {
        const char* what;
        std::string numbering;
        Items items;
        const char* labels;
    } cases[] = {
        {"nesting",
         one(kThreeLevels),
         {{1, 1}, {1, 2}, {1, 2}, {1, 0}, {0, 0}, {1, 2}, {1, 1}, {9, 0}, {1, 5}},
         "1.1.|(a)|(b)|2.|-|(a)|2.2.|-|-|"},
        {"placeholders", one(level(0, "%0%1.%2.100%%99999999999999999999x")), {{1, 0}}, "1..100%x|"},
        {"legal",
         one(level(0, "%1", "upperRoman") + level(1, "%1.%2", "upperLetter", "<w:isLgl/>")),
         {{1, 0}, {1, 1}},
         "I|1.1|"},
        {"no restart",
         one(level(0, "%1") + level(1, "%2", "upperLetter", value("lvlRestart", "0"))),
         {{1, 1}, {1, 0}, {1, 1}},
         "A|2|B|"},
        {"restart after the first only",
         one(level(0, "%1") + level(1, "%2") + level(2, "%3", "lowerRoman", value("lvlRestart", "1"))),
         {{1, 2}, {1, 1}, {1, 2}, {1, 0}, {1, 2}},
         "i|2|ii|2|i|"},
        {"a shared definition",
         one(kThreeLevels) + list(2, 0) + list(3, 0, overriding(0, value("startOverride", "7"))),
         {{1, 0}, {2, 0}, {3, 0}, {3, 0}, {1, 0}},
         "1.|2.|7.|8.|9.|"},
        {"an override that applies once, and a restart from the level's own start",
         one(kThreeLevels) + list(2, 0, overriding(1, value("startOverride", "5"))),
         {{2, 0}, {2, 1}, {2, 1}, {2, 0}, {2, 1}},
         "1.|1.5.|1.6.|2.|2.1.|"},
        {"words",
         one(level(0, "%1", "cardinalText") + level(1, "%2", "ordinal") + level(2, "%3", "ordinalText")),
         {{1, 0}, {1, 1}, {1, 2}, {1, 2}},
         "one|1st|first|second|"},
        {"a level without a format, which counts in decimal",
         one("<w:lvl w:ilvl=\"0\">" + value("start", "1") + value("lvlText", "%1.") + "</w:lvl>" +
             level(1, "%1.%2", "upperLetter")),
         {{1, 0}, {1, 1}, {1, 0}},
         "1.|1.A|2.|"},
        {"bullets and other formats",
         one(level(0, "%1", "bullet") + level(1, "[%2]", "none")),
         {{1, 0}, {1, 1}},
         "%1|[]|"},
        {"lists that name no definition, each on its own",
         one(kThreeLevels) + "<w:num w:numId=\"2\">" + overriding(0, level(0, "%1.")) + "</w:num>" +
             "<w:num w:numId=\"3\">" + overriding(0, level(0, "%1.")) + "</w:num>",
         {{2, 0}, {2, 0}, {3, 0}, {1, 0}, {3, 0}},
         "1.|2.|1.|1.|2.|"},
        {"absurd levels",
         definition(0, "") + list(1, 0, overriding(0, level(0, "x"))),
         {{1, 2000000000}, {1, -5}},
         "x|x|"},
    };
    for (const auto& c : cases) {
        CCompteursNumerotation counters;
        EXPECT_EQ(labels(*documentWith(c.numbering, c.items), counters), c.labels) << c.what;
    }
}

TEST(Labels, GoOnFromASnapshotUnlessItIsDamaged) {
    const auto package = documentWith(
        definition(0, kThreeLevels) + list(1, 0, overriding(0, value("startOverride", "3"))), {{1, 0}, {1, 1}});
    CCompteursNumerotation counters;
    EXPECT_EQ(labels(*package, counters), "3.|3.1.|");
    CFluxMemoire snapshot;
    counters.Ecrit(snapshot);

    CCompteursNumerotation restored;
    CFluxMemoire cut(snapshot.GetOctets().first(snapshot.nGetTaille() - 1));
    EXPECT_FALSE(restored.bLit(cut));
    EXPECT_EQ(restored, CCompteursNumerotation());
    snapshot.Rembobine();
    ASSERT_TRUE(restored.bLit(snapshot));
    EXPECT_EQ(labels(*package, restored), "4.|4.1.|");
}

TEST(Numerals, AreWrittenInThreeCases) {
    using enum ECasseNumero;
    const struct {
        int64_t number;
        ECasseNumero letterCase;
        std::u16string letters, roman;
    } cases[] = {
        {4, Minuscules, u"d", u"iv"},
        {26, Minuscules, u"z", u"xxvi"},
        {27, Initiale, u"Aa", u"Xxvii"},
        {28, Majuscules, u"BB", u"XXVIII"},
        {0, Majuscules, u" ", u" "},
        {-1, Majuscules, u"", u""},
        {2000000000, Minuscules, u"", u""},
        {32768, Majuscules, u"", u""},
        {32767, Minuscules, std::u16string(1261, u'g'), std::u16string(32, u'm') + u"dcclxvii"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sNombreEnLettres(c.number, c.letterCase), c.letters) << c.number;
        EXPECT_EQ(sNombreEnChiffresRomains(c.number, c.letterCase), c.roman) << c.number;
    }
    EXPECT_EQ(sNombreEnChiffresRomains(1990, Initiale), u"Mcmxc");
    EXPECT_EQ(sNombreEnChiffresRomains(3444, Majuscules), u"MMMCDXLIV");
    EXPECT_EQ(sNombreEnChiffresRomains(3000, Initiale), u"Mmm");
}

}  // namespace
}  // namespace zo::test
