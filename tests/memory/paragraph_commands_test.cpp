// tests/memory/paragraph_commands_test.cpp: the commands that change a paragraph rather than its text (a list level,
// the indents, a break that follows a list or a style, the paragraph's format and tab stops), when memory runs out:
// the document as it was with no step, or as the command leaves it with one step that takes it back.
#include <gtest/gtest.h>

#include <optional>

#include "document/document.h"
#include "document/editing/language_command.h"
#include "document/editing/rich_text.h"
#include "document/formats/paragraph_layouts.h"
#include "document/formats/paragraph_numbering.h"
#include "document/formats/style_commands.h"
#include "document/formats/tab_stops.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/body/paragraph.h"
#include "runtime/errors/error.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

/// A list item, an empty one, an indented paragraph and one whose style names the style that follows it and gives it
/// two tab stops.
const std::string kBody =
    "<p><pPr><numPr><ilvl val=\"0\"/><numId val=\"1\"/></numPr></pPr>{two}</p>"
    "<p><pPr><numPr><ilvl val=\"1\"/><numId val=\"1\"/></numPr></pPr></p>"
    "<p><pPr><ind left=\"720\" firstLine=\"360\"/></pPr>{ind}</p>"
    "<p><pPr><pStyle val=\"H\"/></pPr>{head}</p>";

void complete(Docx& docx) {
    docx.with(ETypeElement::PartieNumbering,
              R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:lvlText w:val="%1."/></w:lvl>)"
              R"(<w:lvl w:ilvl="1"><w:lvlText w:val="%2."/></w:lvl></w:abstractNum>)"
              R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)");
    docx.with(ETypeElement::PartieStyles,
              R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="H"><w:name w:val="Head"/><w:next w:val="Normal"/>)"
              R"(<w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/><w:tab w:val="left" w:pos="1440"/></w:tabs></w:pPr>)"
              R"(</w:style>)");
}

/// Every part but the properties that each save changes.
std::map<std::string, std::string> partsOf(const Document& doc) {
    std::map<std::string, std::string> parts;
    for (auto& [name, content] : Saved(*doc->pclGetPaquet()).entries) {
        if (!name.starts_with("docProps/")) parts[name] = std::move(content);
    }
    return parts;
}

/// Fails each allocation of `command` in turn, on a fresh document with the caret at `caret`.
void expectOldOrNewWithItsStep(uint32_t caret, const std::function<void(const Document&)>& command) {
    std::optional<Document> doc;
    const auto fresh = [&] {
        doc.emplace(kBody, complete);
        doc->selection().Place(caret);
    };
    fresh();
    const auto before = partsOf(*doc);
    command(*doc);
    const auto after = partsOf(*doc);
    ASSERT_NE(after, before);
    ASSERT_EQ(doc->history().nGetNbAnnulations(), 1u);

    const size_t refused = failEachAllocationInTurn(
        fresh, [&] { command(*doc); },
        [&](size_t allowed) {
            CGestionnaireAnnulation& history = doc->history();
            if (history.nGetNbAnnulations() == 0) {
                EXPECT_EQ(partsOf(*doc), before) << allowed << " allocations: a change without its step";
                return;
            }
            EXPECT_EQ(history.nGetNbAnnulations(), 1u) << allowed;
            EXPECT_EQ(partsOf(*doc), after) << allowed << " allocations: a step without its whole change";
            doc->undo();
            EXPECT_EQ(partsOf(*doc), before) << allowed << " allocations: the step undoes something else";
            doc->redo();
            EXPECT_EQ(partsOf(*doc), after) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

TEST(ParagraphCommands, KeysLeaveTheParagraphAsItWasOrChangedWithTheStepThatUndoesIt) {
    const struct {
        const char* what;
        uint32_t caret;
        void (*key)(CTexteRiche&);
    } cases[] = {
        {"a list item one level in", 1, [](CTexteRiche& t) { t.Tabulation(1); }},
        {"a list item out of its list", 1, [](CTexteRiche& t) { t.EffaceArriere(1); }},
        {"the indents cleared", 7, [](CTexteRiche& t) { t.EffaceArriere(1); }},
        {"an empty list item one level out", 6, [](CTexteRiche& t) { t.InsereParagraphe(6); }},
        {"a break before a list label", 0, [](CTexteRiche& t) { t.InsereParagraphe(0); }},
        {"a break after a style that names the next", 15, [](CTexteRiche& t) { t.InsereParagraphe(15); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectOldOrNewWithItsStep(c.caret, [&](const Document& doc) { c.key(TexteRicheDe(*doc)); });
    }
}

TEST(ParagraphCommands, FormatsLeaveTheParagraphAsItWasOrChangedWithTheStepThatUndoesIt) {
    using Code = EValeurParagraphe;
    const auto layout = [](const Document& doc, size_t n) {
        return Cree<CMiseEnPageDoc>(CCibleFormat(doc.get(), &doc.nth<CElementW_p>(n)));
    };
    const auto stops = [](const Document& doc, size_t n) {
        return CTabulationsDoc(CCibleFormat(doc.get(), &doc.nth<CElementW_p>(n)));
    };
    const std::pair<const char*, std::function<void(const Document&)>> cases[] = {
        {"a left indent", [&](const Document& d) { layout(d, 3)->SetLongueur(Code::RetraitGauche, 5000); }},
        {"an indent replaced", [&](const Document& d) { layout(d, 2)->SetLongueur(Code::RetraitPremiereLigne, -900); }},
        {"the line spacing", [&](const Document& d) { layout(d, 0)->SetLongueur(Code::Interligne, 1500); }},
        {"the alignment", [&](const Document& d) { layout(d, 3)->vSetAlignement(EAlignementParagraphe::Droite); }},
        {"the shading", [&](const Document& d) { layout(d, 2)->SetCouleurOmbrage(0x123456); }},
        {"a copied format",
         [&](const Document& d) {
             CXError error;
             layout(d, 3)->bCopieDepuis(*layout(d, 2), error);
         }},
        {"a tab stop", [&](const Document& d) { stops(d, 2).bAjoute({.position = 20000}); }},
        // The paragraph takes copies of its style's stops, and a stop that clears the one that it moves or removes.
        {"a style's stop moved",
         [&](const Document& d) {
             const CTabulationsDoc copies = stops(d, 3);
             copies.bRemplace(*copies.Identite(1), {.position = 30000});
         }},
        {"a style's stop removed", [&](const Document& d) { stops(d, 3).bSupprime(0); }},
        {"a style over two whole paragraphs",
         [](const Document& d) {
             bEnregistre<CCommandeStyleFragment>(*d, STEtendue{7, 16}, u"Head");
         }},
        {"a language over two paragraphs",
         [](const Document& d) { bEnregistre<CCommandeLangueFragment>(*d.range(8, 5), u"de-DE"); }},
        {"another list",
         [](const Document& d) {
             bEnregistreAction(CCommandeNumerotationParagraphe::PourNumerotation(
                 CLienNumerotationParagraphe(*d, d.nth<CElementW_p>(3)), 1));
         }},
    };
    for (const auto& [what, command] : cases) {
        SCOPED_TRACE(what);
        expectOldOrNewWithItsStep(0, command);
    }
}

}  // namespace
}  // namespace zo::test
