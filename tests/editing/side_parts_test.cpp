// tests/editing/side_parts_test.cpp: edits that make a part, a definition, a style or a relationship beside what they
// change take it out again on undo, and redo gives it back.
#include <algorithm>
#include <regex>
#include <set>

#include "document/drawings/drawing_holder.h"
#include "document/editing/link_properties.h"
#include "document/formats/free_numbering.h"
#include "document/formats/list_definitions.h"
#include "document/formats/style_sheet.h"
#include "document/objects/document_settings.h"
#include "document/stories/header_commands.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "tests/editing/editing_fixture.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"

namespace zo::test {
namespace {

/// A floating picture, at 0 in its paragraph.
constexpr std::string_view kFloating =
    R"(<r><drawing><wp:anchor relativeHeight="4"><wp:extent cx="3600" cy="3600"/><wp:wrapSquare/>)"
    R"(<wp:docPr id="2" name="picture"/><a:graphic><a:graphicData uri="u"><pic:pic><pic:blipFill>)"
    R"(<a:blip r:embed="old"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:anchor></drawing></r>)";

/// The same in a paragraph, declaring each prefix where it is used.
constexpr std::string_view kLocallyDeclared =
    R"(<w:p><w:r><w:drawing><wp:anchor xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( relativeHeight="4"><wp:extent cx="3600" cy="3600"/><wp:wrapSquare/><wp:docPr id="2" name="picture"/>)"
    R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData uri="u">)"
    R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:blipFill>)"
    R"(<a:blip xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" r:embed="old"/>)"
    R"(</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>)";

// The header part is made for both header and headerPicture; headerPicture also puts a drawing and
// its image in that part. floatingPicture works on the body alone, so no value combines the two
// pictures.
enum class Extra { none, floatingPicture, header, headerPicture };

/// Styles without those of headers, footers or tables; list 4 names a definition that the file lacks, lists 1 and 2
/// share one; no settings; an internal link. On demand, a floating picture that the file declares by its name, or a
/// header that has no relationships and declares no prefix but its own, around a link of its own.
Edited sideless(Extra extra = Extra::none) {
    // The text starts as "ab", so an edit at position 1 falls between the two letters, inside a
    // run.
    std::string body = "<p>{ab}</p><p>" + link("{cd}") + "</p>";
    // The picture's paragraph goes in front, because the edit that swaps its image looks for the
    // drawing at 0 to 1. It moves "ab" and the link further on.
    if (extra == Extra::floatingPicture) body = "<p>" + std::string(kFloating) + "</p>" + body;
    // Section properties stand last in a body, hence the append. The id "h" must match the
    // relationship added to word/document.xml below, or the reference leads nowhere.
    if (extra == Extra::header || extra == Extra::headerPicture)
        body += R"(<sectPr><headerReference type="default" r:id="h"/></sectPr>)";
    return Edited(body, [extra](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="paragraph" default="1" styleId="Normal"><name val="Normal"/></style>)"));
        docx.with(ETypeElement::PartieNumbering,
                  fromShort(R"(<abstractNum abstractNumId="1"><lvl ilvl="0"><lvlText val="%1."/></lvl></abstractNum>)"
                            R"(<num numId="1"><abstractNumId val="1"/></num>)"
                            R"(<num numId="2"><abstractNumId val="1"/></num>)"
                            R"(<num numId="4"><abstractNumId val="7"/></num>)"));
        if (extra == Extra::header || extra == Extra::headerPicture) {
            // The table of part kinds gives both strings that the header needs: its content type
            // for the entry and its relationship type for the link from the body.
            const STGenrePartie& header = *pclGenreParType(ETypeElement::PartieHeader);
            // This XML is stored as written, without fromShort, so it needs full names and its own
            // declaration of w. A drawing placed here brings wp, a, pic and r itself, since the
            // root declares none of them.
            docx.entry("word/header1.xml",
                       R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                           std::string(extra == Extra::headerPicture ? kLocallyDeclared : "") +
                           R"(<w:p><w:hyperlink w:anchor="top"><w:r><w:t>head</w:t></w:r></w:hyperlink></w:p></w:hdr>)",
                       header.typeContenu);
            // The target is relative to the folder of the source part: header1.xml here means
            // word/header1.xml.
            docx.relate("word/document.xml", header.typeRelation, "header1.xml", "h");
            // A relationship id is looked up in the part that uses it, so the image is related
            // from header1.xml and not from the body. With Extra::header this block is skipped,
            // and an edit there starts from a header without any relationship.
            if (extra == Extra::headerPicture) {
                docx.entry("word/media/old.png", "old", "image/png");
                docx.relate("word/header1.xml", "image", "media/old.png", "old");
            }
        }
        // Both header variants are complete by now; what follows ties the image to the body, where
        // kFloating refers to it by the id "old".
        if (extra != Extra::floatingPicture) return;
        docx.entry("word/media/old.png", "old", "image/png");
        docx.relate("word/document.xml", "image", "media/old.png", "old");
    });
}

/// Every entry of a save, byte for byte, but for the properties, which tell when it was made.
std::map<std::string, std::string> savedOf(CPaquetDocx& package) {
    auto entries = Saved(package).entries;
    std::erase_if(entries, [](const auto& entry) { return entry.first.starts_with("docProps/"); });
    return entries;
}

std::map<std::string, std::string> savedOf(const Edited& doc) {
    return savedOf(*doc->pclGetPaquet());
}

/// The entries that differ, each with the first place where it does: "name@offset: ...ours... / ...theirs...".
std::string differences(const std::map<std::string, std::string>& ours,
                        const std::map<std::string, std::string>& theirs) {
    // The union of both key sets: an entry that only one save has is reported too, and one that
    // both have is looked at once, in sorted order.
    std::set<std::string> names;
    for (const auto* entries : {&ours, &theirs}) {
        for (const auto& entry : *entries) names.insert(entry.first);
    }
    // Returns a copy, with a placeholder for an absent entry so that the message shows which side
    // lacks it.
    const auto at = [](const auto& entries, const std::string& name) {
        const auto found = entries.find(name);
        return found == entries.end() ? std::string("(none)") : found->second;
    };
    std::string shown;
    for (const std::string& name : names) {
        const std::string a = at(ours, name), b = at(theirs, name);
        if (a == b) continue;
        // The search stops at the end of the shorter text, so when one is the beginning of the
        // other the offset is the shorter length: "abc" against "abcd" gives 3.
        const size_t from = std::ranges::mismatch(a, b).in1 - a.begin();
        // Up to 40 characters of context come before the difference: an offset of 100 shows
        // characters 60 to 179. The test against 40 keeps the unsigned subtraction from wrapping
        // round.
        const size_t start = from < 40 ? 0 : from - 40;
        // substr throws when its start is past the end, but gives an empty text when the start is
        // the end itself.
        shown += name + "@" + std::to_string(from) + ": " + a.substr(std::min(start, a.size()), 120) + " / " +
                 b.substr(std::min(start, b.size()), 120) + "\n";
    }
    // Equal saves give an empty text. The tests compare with "" rather than compare the maps, so
    // that a failure prints the places instead of whole parts.
    return shown;
}

// The text "(%1)" differs from the "%1." of the file's definition, so applying these levels has
// something to change. Each call makes a new model, which no two edits share.
Ref<CTableNiveaux> levels() {
    auto model = Cree<CTableNiveaux>();
    model->pclGetNiveau(0)->EchangeTexteNiveau(u"(%1)");
    return model;
}

/// A drawing's id is taken for good: one that a redo copies anew gets the next free id, which nothing refers to.
std::map<std::string, std::string> withoutDrawingIds(std::map<std::string, std::string> entries) {
    // Compiled once for all calls. It matches only where id is the first attribute of the element,
    // so any other difference in a drawing still shows.
    static const std::regex id(R"(<wp:docPr id="\d+")");
    for (auto& entry : entries) entry.second = std::regex_replace(entry.second, id, R"(<wp:docPr id="#")");
    return entries;
}

// Searches depth first, the element itself before its children, and so finds the first link in
// document order. The tree keeps ownership of the result, which is null when there is no link.
CElementW_hyperlink* firstLink(CElementOOXML& element) {
    if (auto* found = element.pclEn<CElementW_hyperlink>()) return found;
    for (const ElementPossede& child : element.Enfants()) {
        if (auto* found = firstLink(*child)) return found;
    }
    return nullptr;
}

bool makeHeader(const Edited& doc, bool header) {
    return ModifieEntetePied(*doc, doc.nth<CElementW_sectPr>(), EGenrePage::Impaire, header, true);
}

// One row of the table below. The edit answers whether it succeeded, and must record exactly one
// step in the history.
struct SideEdit {
    const char* what;
    std::function<bool(const Edited&)> edit;
    Extra extra = Extra::none;
};

// Each edit goes through the same cycle on a document of its own: save, edit, save, undo, redo,
// with the saves after the undo and the redo compared to the first two.
TEST(SideParts, GoWithTheUndoOfTheirEditAndComeBackWithItsRedo) {
    // The lambdas below hold this by reference, so it has to be declared before the table and
    // outlive the loop.
    const Edited source = richSource();
    const SideEdit edits[] = {
        {"levels of a list without its definition", [](auto& doc) { return bRemplaceNumerotation(doc, 4, levels()); }},
        {"levels of a list that shares its definition",
         [](auto& doc) { return bRemplaceNumerotation(doc, 2, levels()); }},
        {"a new list", [](auto& doc) { return AjouteNumerotation(doc, levels()).has_value(); }},
        {"a header", [](auto& doc) { return makeHeader(doc, true); }},
        {"a footer", [](auto& doc) { return makeHeader(doc, false); }},
        {"a table", [](auto& doc) { return doc.api().EnregistreCommandeTableau(1, 2, 2) != nullptr; }},
        {"a picture", [](auto& doc) { return doc.api().pclInsereImage(*picture(), 1) != nullptr; }},
        {"another picture in a drawing",
         [](auto& doc) {
             CProprietesObjetFlottant(doc.get(), {0, 1})
                 .SetPropriete(EProprieteObjet::Image, CValeurVM::BufferPartage(pngBytes()));
             // The setter's outcome is not looked at here. The step count and the changed save,
             // checked in the loop, show that the image was replaced.
             return true;
         },
         Extra::floatingPicture},
        {"a picture in a header",
         [](auto& doc) { return TexteRicheDe(doc.header()).pclInsereImage(*picture(), 0) != nullptr; }, Extra::header},
        {"a link of a header made external",
         [](auto& doc) {
             // The command goes to the header's own story, yet the loop counts it through
             // doc.history(), which the stories share. The link is dereferenced unchecked:
             // Extra::header guarantees one.
             IDocument& header = doc.header();
             return bEnregistre<CCommandeProprieteLien>(header, *firstLink(header.piGetRacineHistoire()->Blocs()),
                                                        EProprieteLien::Externe, CValeurVM::Entier(1));
         },
         Extra::header},
        {"another picture in a header's drawing",
         [](auto& doc) {
             // The drawing's paragraph comes before the one with "head", so the picture is at 0 in
             // the header too.
             CProprietesObjetFlottant(&doc.header(), {0, 1})
                 .SetPropriete(EProprieteObjet::Image, CValeurVM::BufferPartage(pngBytes()));
             return true;
         },
         Extra::headerPicture},
        {"even pages of their own", [](auto& doc) { return bEnregistre<CActionPagesPairesImpaires>(*doc, true); }},
        {"a link made external",
         [](auto& doc) {
             // The word template is required because doc has a deduced type in a generic lambda;
             // without it the compiler would read the bracket as a less-than sign.
             return bEnregistre<CCommandeProprieteLien>(*doc, doc.template nth<CElementW_hyperlink>(),
                                                        EProprieteLien::Externe, CValeurVM::Entier(1));
         }},
        {"a style with those it is based on",
         [&](auto& doc) {
             auto* head = source->pclGetPaquet()->piGetStyles()->pclChercheStyle("Head");
             return AjouteStyle(doc, CCibleFormat(source.get(), head)).has_value();
         }},
        {"the theme of another document",
         [&](auto& doc) {
             // This document is destroyed when the lambda returns, before the undo and the redo.
             // The recorded step therefore has to work without it.
             Document themed;
             CXError error;
             return themed->bNouveau(error) && bCopieTheme(doc, themed);
         }},
        {"content of another document",
         [&](auto& doc) { return doc.api().pclInsereContenu(source->pclGetRacine(), 1) != nullptr; }},
    };
    for (const auto& [what, edit, extra] : edits) {
        SCOPED_TRACE(what);
        const Edited doc = sideless(extra);
        const auto before = savedOf(doc);
        // Counted rather than taken as zero, so the check holds whatever preparing the document
        // has recorded.
        const size_t steps = doc.history().nGetNbAnnulations();
        ASSERT_TRUE(edit(doc));
        // Exactly one step, because a single undo follows: a side part recorded as a second step
        // would stay behind.
        ASSERT_EQ(doc.history().nGetNbAnnulations(), steps + 1);
        const auto after = savedOf(doc);
        // Without this, an edit that did nothing would pass both comparisons below.
        ASSERT_NE(after, before);
        doc.undo();
        // Drawing ids are not masked here: the undo has to give back the very bytes of the first
        // save.
        EXPECT_EQ(differences(savedOf(doc), before), "") << "after the undo";
        doc.redo();
        // Both sides are masked, so a picture saved with id 3 after the edit and id 4 after the
        // redo compares equal. Everything else must match.
        EXPECT_EQ(differences(withoutDrawingIds(savedOf(doc)), withoutDrawingIds(after)), "") << "after the redo";
    }
}

/// What an edit would leave out once it is undone is kept when the file had it: an empty list of relationships, a
/// Default that no part takes its type from, and one that a new picture also uses until it is undone.
TEST(SideParts, ThatTheFileHadStayOnAPlainSaveAndAfterAnUndo) {
    constexpr std::string_view kGif = R"(<Default Extension="gif" ContentType="image/gif"/>)";
    constexpr std::string_view kPng = R"(<Default Extension="png" ContentType="image/png"/>)";
    constexpr std::string_view kEmpty =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)";
    Docx docx;
    docx.with(ETypeElement::PartieStyles, "");
    docx.entry("word/_rels/styles.xml.rels", kEmpty);
    // The package is saved and taken apart so that its content types can be edited as text, then
    // zipped again below.
    auto entries = Saved(docx.bytes()).entries;
    std::string& types = entries.at("[Content_Types].xml");
    // The entries go in ahead of the first Override. types refers into the map, so the zip made
    // from it has the change; were there no Override, insert would throw.
    types.insert(types.find("<Override"), std::string(kGif) + std::string(kPng));
    const Edited doc(zipOf(entries));

    // The plain save is checked on its own first, since the copy and the undo are both measured
    // against it.
    const auto read = savedOf(doc);
    // Fatal, because a relationship list has no meaning without the part that it belongs to.
    ASSERT_TRUE(read.contains("word/styles.xml"));
    EXPECT_TRUE(read.contains("word/_rels/styles.xml.rels"));
    for (const std::string_view wanted : {kGif, kPng})
        EXPECT_NE(read.at("[Content_Types].xml").find(wanted), std::string::npos) << wanted;

    CXError error;
    const Ref<IPaquetDocx> copy = doc->pclGetPaquet()->pclClone(error, nullptr);
    ASSERT_TRUE(copy);
    // savedOf takes the concrete class while the clone comes back as its interface. The cast is
    // not checked at run time and relies on a package cloning to its own class.
    EXPECT_EQ(differences(savedOf(static_cast<CPaquetDocx&>(*copy)), read), "") << "a copy of the package";

    ASSERT_NE(doc.api().pclInsereImage(*picture(), 0), nullptr);
    doc.undo();
    // Compared with the save made before the picture, so a png Default removed along with the
    // picture would show here.
    EXPECT_EQ(differences(savedOf(doc), read), "") << "after the undo of a picture";
}

}  // namespace
}  // namespace zo::test
