// tests/memory/document_edits_test.cpp: a command that memory runs out for leaves the document as it was, and a
// history that undoes nothing it did not do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>

#include "document/drawings/drawing_commands.h"
#include "document/drawings/drawing_holder.h"
#include "document/drawings/stacking.h"
#include "document/editing/detached_content.h"
#include "document/editing/language_command.h"
#include "document/editing/link_properties.h"
#include "document/editing/rich_text.h"
#include "document/formats/free_style.h"
#include "document/formats/list_definitions.h"
#include "document/formats/paragraph_numbering.h"
#include "document/formats/style_commands.h"
#include "document/formats/style_properties.h"
#include "document/formats/style_sheet.h"
#include "document/objects/document_settings.h"
#include "document/objects/operations/insertions.h"
#include "document/objects/text/paragraph.h"
#include "document/sections/section_doc.h"
#include "document/stories/header_commands.h"
#include "document/undo/property_command.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/range_visitor.h"
#include "graphics/painting/painter_access.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/numbering/numbering_interfaces.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/document/support/document_fixture.h"
#include "tests/document/support/undo_checks.h"
#include "tests/memory/heap.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"

namespace zo::test {
namespace {

/// A picture with the lowest order, and a shape whose extent is no whole number of micrometres.
constexpr std::string_view kPicture =
    R"(<w:r><w:drawing><wp:anchor relativeHeight="2"><wp:extent cx="3600" cy="3600"/><wp:wrapSquare/>)"
    R"(<wp:docPr id="2" name="picture"/><a:graphic><a:graphicData uri="u"><pic:pic><pic:blipFill>)"
    R"(<a:blip r:embed="old"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>)";
constexpr std::string_view kShape =
    R"(<w:r><w:drawing><wp:anchor relativeHeight="5"><wp:extent cx="360007" cy="720035"/><wp:wrapSquare/>)"
    R"(<wp:docPr id="1" name="shape"/><a:graphic><a:graphicData uri="u"><wps:wsp><wps:spPr><a:xfrm>)"
    R"(<a:ext cx="360007" cy="720035"/></a:xfrm><a:prstGeom prst="rect"/></wps:spPr></wps:wsp></a:graphicData>)"
    R"(</a:graphic></wp:anchor></w:drawing></w:r>)";
/// The picture, alone at 0, and the shape, the next object.
constexpr STEtendue kAPicture{0, 1}, kAShape{1, 30};

/// The drawings, links of both kinds, a field, a numbered paragraph, a list with a picture bullet, and a list whose
/// definition is missing.
const CXBuffer& file() {
    static const CXBuffer bytes = [] {
        Docx docx(
            "<w:p>" + std::string(kPicture) + "</w:p>" +
            R"(<w:p><w:hyperlink w:anchor="mark" w:tooltip="old"><w:r><w:t>in</w:t></w:r></w:hyperlink>)"
            R"(<w:hyperlink r:id="l1"><w:r><w:t>out</w:t></w:r></w:hyperlink><w:r><w:t>ab</w:t></w:r>)" +
            std::string(kShape) +
            R"(</w:p><w:p><w:r><w:rPr><w:i/></w:rPr><w:t>one</w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
            R"(<w:r><w:instrText> PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
            R"(<w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p><w:p><w:pPr>)"
            R"(<w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>two</w:t></w:r></w:p>)"
            R"(<w:sectPr><w:pgMar w:top="1417" w:right="1417" w:bottom="1417" w:left="1417" w:header="708")"
            R"( w:footer="708" w:gutter="0"/></w:sectPr>)");
        docx.with(ETypeElement::PartieStyles,
                  R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
                  R"(<w:style w:type="paragraph" w:styleId="P"><w:name w:val="Plain"/><w:link w:val="C"/></w:style>)"
                  R"(<w:style w:type="character" w:styleId="C"><w:name w:val="Plain Char"/><w:link w:val="P"/>)"
                  R"(</w:style>)");
        docx.with(ETypeElement::PartieSettings, R"(<w:defaultTabStop w:val="708"/>)");
        docx.with(ETypeElement::PartieNumbering,
                  R"(<w:numPicBullet w:numPicBulletId="0"><w:pict><v:shape><v:imagedata r:id="pic"/></v:shape>)"
                  R"(</w:pict></w:numPicBullet>)"
                  R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:lvlText w:val="%1."/></w:lvl>)"
                  R"(</w:abstractNum><w:abstractNum w:abstractNumId="2"><w:lvl w:ilvl="0">)"
                  R"(<w:lvlPicBulletId w:val="0"/></w:lvl></w:abstractNum>)"
                  R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)"
                  R"(<w:num w:numId="2"><w:abstractNumId w:val="2"/></w:num>)"
                  R"(<w:num w:numId="3"><w:abstractNumId w:val="5"/></w:num>)");
        const CXBuffer png = pngBytes();
        docx.entry("word/media/old.png", {reinterpret_cast<const char*>(png.Vue().data()), png.Vue().size()},
                   "image/png")
            .relate("word/document.xml", "image", "media/old.png", "old")
            .relate("word/document.xml", "hyperlink", "http://a.b/", "l1", true)
            .relate("word/numbering.xml", "image", "media/old.png", "pic");
        return docx.bytes();
    }();
    return bytes;
}

/// A document, with a style and a list level that belong to none but whose changes are steps of its history.
struct Subject {
    Subject() {
        for (const int32_t id : {1, 2})
            lists.push_back(pclCopieNumerotation(CCibleFormat::Liste(document.get(), id, Cree<CTableNiveaux>())));
        bulleted = pclCopieNumerotation(CCibleFormat::Liste(other.get(), 2, Cree<CTableNiveaux>()));
        level->EchangeTexteNiveau(u"%1.");
        extent = CProprietesObjetFlottant(document.get(), kAShape)
                     .piGetObjet()
                     ->pclGetElement()
                     ->pclEn<CElementWp_anchor>()
                     ->etendue.get();
    }

    const CElementOOXML* currentExtent() const {
        return CProprietesObjetFlottant(document.get(), kAShape)
            .piGetObjet()
            ->pclGetElement()
            ->pclEn<CElementWp_anchor>()
            ->etendue.get();
    }

    Document document{file()};
    /// Copies of both lists, made with memory to spare.
    std::vector<Ref<CTableNiveaux>> lists;
    /// Another document's, whose picture bullet the document lacks.
    Document other{file()};
    Ref<CTableNiveaux> bulleted;
    Ref<CStyleDoc> style = Cree<CStyleDoc>();
    Ref<CNiveauNumerotation> level = Cree<CNiveauNumerotation>();
    /// The shape's own, which undo puts back rather than a copy of it.
    const CElementOOXML* extent = nullptr;
};

/// What an edit may change. Every part but the properties that each save changes.
struct Snapshot {
    explicit Snapshot(const Subject& s) : alias(s.style->pszGetAlias()), extent(s.currentExtent()) {
        for (auto& [name, content] : Saved(*s.document->pclGetPaquet()).entries) {
            if (!name.starts_with("docProps/")) parts[name] = std::move(content);
        }
    }
    bool operator==(const Snapshot&) const = default;

    std::map<std::string, std::string> parts;
    std::string alias;
    const CElementOOXML* extent;
};

void PrintTo(const Snapshot& snapshot, std::ostream* out) {
    *out << testing::PrintToString(snapshot.parts) << " alias " << snapshot.alias << " extent " << snapshot.extent;
}

/// Another picture than the document's.
CXBuffer otherPicture() {
    CXBuffer bytes;
    piGetImagePeripherique(*piCreePeripheriqueDessin({20, 10}, EGenrePeripherique::Image))
        ->vbEncode({.resolution = 96}, bytes, nullptr);
    return bytes;
}

/// A document whose theme has a name of its own.
Document& otherTheme() {
    static Document source;
    static const bool made = [] {
        CXError error;
        if (!source->bNouveau(error)) return false;
        source->pclGetPaquet()->piGetTheme()->nom = "Other";
        return true;
    }();
    EXPECT_TRUE(made);
    return source;
}

CCibleFormat styleP(const Subject& s) {
    return {s.document.get(), s.document->pclGetPaquet()->piGetStyles()->pclChercheStyle("P")};
}

using Edit = std::function<void(const Subject&)>;

Ref<CSectionDoc> section(const Subject& s) {
    return Cree<CSectionDoc>(*s.document, s.document.nth<CElementW_sectPr>());
}

Edit link(EProprieteLien property, CValeurVM value, size_t n = 1) {
    return [=](const Subject& s) {
        bEnregistre<CCommandeProprieteLien>(*s.document, s.document.nth<CElementW_hyperlink>(n), property, value);
    };
}

Edit drawing(STEtendue at, EProprieteObjet property, CValeurVM value) {
    return [=](const Subject& s) { CProprietesObjetFlottant(s.document.get(), at).SetPropriete(property, value); };
}

TEST(DocumentEdits, LeaveTheDocumentAsItWasAndAHistoryThatFitsIt) {
    const std::pair<const char*, Edit> edits[] = {
        {"link address", link(EProprieteLien::Adresse, CValeurVM::Texte(u"http://c.d/e/f/g/h/i"))},
        {"link tooltip", link(EProprieteLien::Infobulle, CValeurVM::Texte(u"a tooltip long enough"))},
        {"internal link", link(EProprieteLien::Externe, CValeurVM::Entier(0))},
        {"external link", link(EProprieteLien::Externe, CValeurVM::Entier(1), 0)},
        {"style name",
         [](const Subject& s) { bModifieStyle(styleP(s), EProprieteStyle::Nom, CValeurVM::Texte(u"Other name")); }},
        {"free style",
         [](const Subject& s) {
             bModifieStyle(CCibleFormat(s.document.get(), s.style), EProprieteStyle::Alias,
                           CValeurVM::Texte(u"an alias long enough"));
         }},
        {"list", [](const Subject& s) { AjouteNumerotation(*s.document, s.lists.at(0)); }},
        {"list replaced", [](const Subject& s) { bRemplaceNumerotation(*s.document, 1, s.lists.at(1)); }},
        {"list without its definition replaced",
         [](const Subject& s) { bRemplaceNumerotation(*s.document, 3, s.lists.at(0)); }},
        {"list removal", [](const Subject& s) { eSupprimeNumerotationInutilisee(*s.document, 2); }},
        {"list with a picture bullet of another document",
         [](const Subject& s) { AjouteNumerotation(*s.document, s.bulleted); }},
        {"list replaced by one with a picture bullet of another document",
         [](const Subject& s) { bRemplaceNumerotation(*s.document, 1, s.bulleted); }},
        {"level text",
         [](const Subject& s) {
             bEchange(CCibleFormat::Niveau(s.document.get(), 1, 0, s.level), &INiveauNumerotation::EchangeTexteNiveau,
                      std::u16string(u"(%1) and more"));
         }},
        {"paragraph list",
         [](const Subject& s) {
             bEnregistre<CCommandeNumerotationParagraphe>(
                 CLienNumerotationParagraphe(*s.document, s.document.nth<CElementW_p>(2)), 2, 1);
         }},
        {"shape width", drawing(kAShape, EProprieteObjet::Largeur, CValeurVM::Entier(30000))},
        {"shape offset", drawing(kAShape, EProprieteObjet::DecalageH, CValeurVM::Entier(3000))},
        {"shape name", drawing(kAShape, EProprieteObjet::Nom, CValeurVM::Texte(u"a name long enough"))},
        {"shape behind the text", drawing(kAShape, EProprieteObjet::Habillage, CValeurVM::Entier(5))},
        {"shape in line", drawing(kAShape, EProprieteObjet::Habillage, CValeurVM::Entier(0))},
        {"picture to the front",
         [](const Subject& s) {
             ChangeOrdre(CProprietesObjetFlottant(s.document.get(), kAPicture), EChangementOrdre::PremierPlan);
         }},
        {"shape to the back",
         [](const Subject& s) {
             ChangeOrdre(CProprietesObjetFlottant(s.document.get(), kAShape), EChangementOrdre::ArrierePlan);
         }},
        {"orientation", [](const Subject& s) { section(s)->SetOrientation(EOrientation::Paysage); }},
        {"column count", [](const Subject& s) { section(s)->SetNombreColonnes(3); }},
        {"columns of their own", [](const Subject& s) { section(s)->SetModeColonnes(EModeColonnes::Individuelles); }},
        {"section start", [](const Subject& s) { section(s)->SetTypeDebut(EDebutSection::PagePaire); }},
        {"first page", [](const Subject& s) { section(s)->SetPremierePageDistincte(true); }},
        {"picture", drawing(kAPicture, EProprieteObjet::Image, CValeurVM::BufferPartage(otherPicture()))},
        {"shape frame",
         [](const Subject& s) {
             IObjetDessin& shape = *CProprietesObjetFlottant(s.document.get(), kAShape).piGetObjet();
             bEnregistre<CModifCadreObjetFlottant>(*s.document, shape, STCadreObjet{1000, 2000, 30000, 40000});
         }},
        {"field result",
         [](const Subject& s) {
             TexteRicheDe(*s.document)
                 .InsereChampTexte(s.document.nth<CElementW_fldChar>(2), u"result", &s.document.nth<CElementW_t>(2));
         }},
        {"copied field",
         [](const Subject& s) {
             CCodeChamp copy(u"REF a-bookmark-long-enough");
             copy.resultat.push_back({CXString(u"a result long enough"), CMiseEnFormeCaractere()});
             copy.resultat.push_back({CXString(u"and a second one"), CMiseEnFormeCaractere()});
             TexteRicheDe(*s.document).pclInsereElement(copy, 14);
         }},
        {"copied link",
         [](const Subject& s) {
             CChampDocument copy(
                 STDescriptionLien{.bExterne = false, .destination = CXString(u"a-bookmark-long-enough")},
                 {{CXString(u"a text long enough"), CMiseEnFormeCaractere()},
                  {CXString(u"and a second one"), CMiseEnFormeCaractere()}});
             TexteRicheDe(*s.document).pclInsereElement(copy, 14);
         }},
        {"table", [](const Subject& s) { TexteRicheDe(*s.document).EnregistreCommandeTableau(14, 2, 2); }},
        {"margins",
         [](const Subject& s) {
             bEnregistre<CCommandePropriete>(
                 s.document.get(), STPorteePropriete::Section(true),
                 EcritureSur(s.document.nth<CElementW_sectPr>(), &CElementW_sectPr::GetMarges,
                             &CElementW_sectPr::SetMarges, STMargesPage{20000, 20000, 20000, 20000, 9000, 9000, 0}));
         }},
        {"even and odd pages", [](const Subject& s) { bEnregistre<CActionPagesPairesImpaires>(*s.document, true); }},
        {"header and its style",
         [](const Subject& s) {
             ModifieEntetePied(*s.document, s.document.nth<CElementW_sectPr>(), EGenrePage::Impaire, true, true);
         }},
        {"typing", [](const Subject& s) { TexteRicheDe(*s.document).RemplaceTexte(u"XY", 14, 0, 0); }},
        {"typing in the caret's format",
         [](const Subject& s) {
             s.document.selection().Place(14);
             TexteRicheDe(*s.document).pclGetFormatCaractere(14, CMiseEnFormeCaractere()).SetGras(true);
             TexteRicheDe(*s.document).SaisitTexte(u"XY");
         }},
        {"picture inserted",
         [](const Subject& s) {
             const Ref<IImagePNT> image = piCreeImage();
             ASSERT_TRUE(image->vbChargeMemoire(pngBytes(), nullptr));
             TexteRicheDe(*s.document).InsereImage(*image, 14);
         }},
        {"fragment style",
         [](const Subject& s) {
             bEnregistre<CCommandeStyleFragment>(*s.document, STEtendue{6, 16}, u"C");
         }},
        {"unused styles removed", [](const Subject& s) { bSupprimeStylesInutilises(*s.document); }},
        {"fragment language",
         [](const Subject& s) { bEnregistre<CCommandeLangueFragment>(*s.document.range(6, 10), u"de-DE"); }},
    };
    for (const auto& [name, edit] : edits) {
        std::optional<Subject> subject;
        std::optional<Snapshot> before;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                subject.emplace();
                before.emplace(*subject);
            },
            [&] { edit(*subject); },
            [&](size_t allowed) {
                CGestionnaireAnnulation& history = subject->document.history();
                // A command that went through is undone; one that memory ran out for is undone already, and has left
                // nothing to undo that it did not do.
                EXPECT_LE(history.nGetNbAnnulations(), 1u) << name << ", " << allowed;
                if (history.nGetNbAnnulations() == 1) history.Annule();
                EXPECT_EQ(Snapshot(*subject), *before) << name << ", " << allowed << " allocations";
                // The level's own copy changes in the step that changes the document's level, and is given back
                // with it, whole.
                EXPECT_EQ(subject->level->GetTexteNiveau(), u"%1.") << name << ", " << allowed;
            });
        EXPECT_GT(refused, 0u) << name;
    }
}

/// Typing that memory runs out for before the caret has moved leaves the format chosen on the caret, for the next try.
TEST(DocumentEdits, KeepTheCaretsFormatWhenTypingRunsShortBeforeItStarts) {
    std::optional<Document> document;
    CAbonnement moves;
    bool moved = false;
    size_t kept = 0;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            moves = {};
            document.emplace("<p><r><t>ab</t></r></p>");
            document->selection().Place(1);
            TexteRicheDe(**document).pclGetFormatCaractere(1, CMiseEnFormeCaractere()).SetGras(true);
            moved = false;
            moves = (*document)->pclGetCentreNotification()->selection.Abonne([&](CSuiviSelection&) { moved = true; });
        },
        [&] { TexteRicheDe(**document).SaisitTexte(u"X"); },
        [&](size_t allowed) {
            if ((*document)->Annulation().nGetNbAnnulations() != 0 || moved) return;
            EXPECT_NE(TexteRicheDe(**document).pclGetFormatEnAttente(1), nullptr) << allowed;
            ++kept;
        });
    EXPECT_GT(refused, 0u);
    EXPECT_GT(kept, 0u);
}

/// A text that memory runs out for as a command reads it is no empty text that the command writes in its place: the
/// step that is kept wrote the text it was given. Only one allocation fails, so that a failure that is taken for an
/// empty text is not hidden by the next allocation's.
TEST(DocumentEdits, WriteTheTextTheyAreGivenOrNothing) {
    // A text of the library's own, and a number whose text the host makes.
    const std::pair<CValeurVM, std::string> values[] = {
        {CValeurVM::Texte(u"a-text-long-enough-for-a-block-of-its-own"), "a-text-long-enough-for-a-block-of-its-own"},
        {CValeurVM::Entier(-123456789), "-123456789"},
    };
    for (const auto& [value, text] : values) {
        const std::pair<const char*, Edit> edits[] = {
            {"link address", link(EProprieteLien::Adresse, value)},
            {"link bookmark", link(EProprieteLien::Signet, value, 0)},
            {"link tooltip", link(EProprieteLien::Infobulle, value)},
            {"style name", [&](const Subject& s) { bModifieStyle(styleP(s), EProprieteStyle::Nom, value); }},
            {"shape name", drawing(kAShape, EProprieteObjet::Nom, value)},
        };
        for (const auto& [name, edit] : edits) {
            size_t refused = 0;
            for (size_t allowed = 0;; ++allowed) {
                Subject subject;
                oneAllocationFailed();
                failOneAllocationLater(allowed);
                try {
                    edit(subject);
                } catch (const std::bad_alloc&) {
                }
                failAllocationsLater(0, 0);
                if (!oneAllocationFailed()) break;
                ++refused;
                if (subject.document.history().nGetNbAnnulations() == 0) continue;
                const Snapshot after(subject);
                EXPECT_TRUE(std::ranges::any_of(
                    after.parts, [&](const auto& part) { return part.second.find(text) != std::string::npos; }))
                    << name << " " << text << ", " << allowed << " allocations: a step that wrote another text";
            }
            EXPECT_GT(refused, 0u) << name << " " << text;
        }
    }
}

/// A link that is in no document yet takes a new destination, and a change of kind, whole or not at all.
TEST(DocumentEdits, ChangeADetachedLinkWholeOrNotAtAll) {
    const STDescriptionLien start{false, u"a-bookmark-long-enough-for-a-block-of-its-own", u"tip", {.cadreCible = "_"}};
    const auto shown = [](const CChampDocument& link) {
        const STDescriptionLien& l = link.Lien();
        return std::to_string(l.bExterne) + "|" + sVersUTF8(l.destination.Vue()) + "|" + sVersUTF8(l.infobulle.Vue()) +
               "|" + l.gardes.cadreCible;
    };
    const std::pair<EProprieteLien, CValeurVM> edits[] = {
        {EProprieteLien::Externe, CValeurVM::Entier(1)},
        {EProprieteLien::Signet, CValeurVM::Texte(u"another-bookmark-long-enough-for-a-block")},
    };
    for (const auto& [property, value] : edits) {
        CChampDocument done(start);
        EcritProprieteLien(done, property, value);
        const std::string before = shown(CChampDocument(start)), after = shown(done);
        ASSERT_NE(after, before);
        std::optional<CChampDocument> link;
        const size_t refused = failEachAllocationInTurn(
            [&] { link.emplace(start); }, [&] { EcritProprieteLien(*link, property, value); },
            [&](size_t allowed) {
                const std::string now = shown(*link);
                EXPECT_TRUE(now == before || now == after) << allowed << " allocations: " << now;
            });
        EXPECT_GT(refused, 0u) << after;
    }
}

/// A replacement of a field that spans two paragraphs, which joins them, or that holds a table, whose last paragraph
/// goes or joins the first, is made whole or undone whole.
TEST(DocumentEdits, ReplaceAFieldAcrossParagraphsWholeOrNotAtAll) {
    const std::string begin = R"(<r><fldChar fldCharType="begin"/></r><r><instrText>X</instrText></r>)"
                              R"(<r><fldChar fldCharType="separate"/></r>)";
    const std::string end = R"(<r><fldChar fldCharType="end"/></r>)";
    const struct {
        std::string body;
        int32_t start, length;
        std::string after;
    } cases[] = {
        {"<p>{a}" + begin + "{c}</p><p>{de}" + end + "{g}</p>", 1, 5, "aXg"},
        {"<p>" + begin + "{c}</p><tbl><tblPr/><tr><tc><p>{t}</p></tc></tr></tbl><p>{de}" + end + "</p><p>{z}</p>", 0, 7,
         "X\r\nt\r\nz"},
        {"<p>" + begin + "{c}</p><tbl><tblPr/><tr><tc><p>{t}</p></tc></tr></tbl><p>{de}" + end + "{gh}</p><p>{z}</p>",
         0, 8, "Xh\r\nt\r\nz"},
    };
    for (const auto& c : cases) {
        std::optional<Document> document;
        std::string before;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                document.emplace(c.body);
                before = bodyXml(**document);
            },
            [&] { TexteRicheDe(**document).RemplaceTexte(u"X", c.start, c.length, 0); },
            [&](size_t allowed) {
                CGestionnaireAnnulation& history = document->history();
                EXPECT_LE(history.nGetNbAnnulations(), 1u) << allowed;
                if (history.nGetNbAnnulations() == 1) {
                    EXPECT_EQ(sVersUTF8((*document)->sGetTexteBrut().Vue()), c.after) << allowed;
                    history.Annule();
                }
                EXPECT_EQ(bodyXml(**document), before) << allowed;
            });
        EXPECT_GT(refused, 0u);
    }
}

/// A field whose instruction lies in several runs is detached with all of its instruction, or not at all.
TEST(DocumentEdits, DetachAFieldWithItsWholeInstruction) {
    const Document source(R"(<p><r><fldChar fldCharType="begin"/></r><r><instrText>PAGE </instrText></r>)"
                          R"(<r><instrText>\* MERGEFORMAT</instrText></r><r><fldChar fldCharType="separate"/></r>)"
                          R"(<r><t>7</t></r><r><fldChar fldCharType="end"/></r></p>)");
    const auto segments = RecupereElementsPlage(source->pclGetRacine(), 0, 3);
    const auto field = std::ranges::find_if(segments, [](const STSegmentTexte& s) { return s.format.element; });
    ASSERT_NE(field, segments.end());
    Ref<CContenuDetache> copy;
    const size_t refused = failOneAllocationInTurn(
        [&] { copy = nullptr; }, [&] { copy = pclDetacheContenu(field->format); },
        [&](size_t allowed) {
            const auto* code = dynamic_cast<const CCodeChamp*>(copy.get());
            if (code) {
                EXPECT_EQ(sVersUTF8(code->instruction.Vue()), "PAGE \\* MERGEFORMAT") << allowed;
            }
        });
    EXPECT_GT(refused, 0u);
    ASSERT_TRUE(dynamic_cast<const CCodeChamp*>(copy.get()));
}

/// The texts of runs and of field instructions are read whole, or the document is not: a piece that memory runs out for
/// would be lost, and a save would write the rest as if it were all.
TEST(DocumentEdits, ReadTheTextsOfRunsAndInstructionsWhole) {
    constexpr std::string_view kInstruction = "PAGE \\* MERGEFORMAT";
    constexpr std::string_view kText = "a run's text, long enough to take a block of its own";
    const std::string body = std::string(R"(<p><r><fldChar fldCharType="begin"/></r><r><instrText>)") +
                             std::string(kInstruction) + R"(</instrText></r><r><fldChar fldCharType="separate"/></r>)" +
                             "<r><t>" + std::string(kText) + R"(</t></r><r><fldChar fldCharType="end"/></r></p>)";
    std::optional<Document> read;
    const size_t refused = failOneAllocationInTurn(
        [&] { read.reset(); },
        [&] {
            try {
                read.emplace(body);
            } catch (const std::runtime_error&) {
                // The file was refused as it was read.
            }
        },
        [&](size_t allowed) {
            if (!read) return;
            EXPECT_EQ(sVersUTF8(read->nth<CElementW_instrText>().GetTexte().Vue()), kInstruction) << allowed;
            EXPECT_EQ(sVersUTF8(read->nth<CElementW_t>().GetTexte().Vue()), kText) << allowed;
        });
    EXPECT_GT(refused, 0u);
    ASSERT_TRUE(read);
}

/// A paste whose ids the document gives, that memory runs out for at any point, leaves each id of a VML shape or an
/// embedded object once in the file, each range of permission with its two ends, and no bookmark that a note names.
TEST(DocumentEdits, PasteIdsOfTheirOwnOrNothing) {
    const auto body = [](const std::string& bookmark) {
        return R"(<w:p><w:r><w:pict><v:group id="g" style="width:90pt;height:50pt" coordsize="100,50">)"
               R"(<v:shape id="_x0000_s1" style="width:10pt"/></v:group></w:pict></w:r>)"
               R"(<w:r><w:pict><v:shape id="a" style="width:9pt;height:9pt"/></w:pict></w:r>)"
               R"(<w:r><w:object><o:OLEObject ProgID="P" ObjectID="_5"/></w:object></w:r>)"
               R"(<w:permStart w:id="5"/><w:r><w:t>x</w:t></w:r><w:permEnd w:id="5"/><w:bookmarkStart w:id="0" w:name=")" +
               bookmark + R"("/><w:r><w:t>y</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p>)";
    };
    // The pasted bookmark's name is that of a footnote's.
    const Document source(Docx(body("g")).bytes());
    Docx file(body("f"));
    file.entry("word/footnotes.xml",
               R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
               R"(<w:footnote w:id="1"><w:p><w:bookmarkStart w:id="7" w:name="g"/><w:bookmarkEnd w:id="7"/>)"
               "</w:p></w:footnote></w:footnotes>",
               "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml");
    file.relate("word/document.xml", "footnotes", "footnotes.xml");
    const CXBuffer bytes = file.bytes();
    std::optional<Document> document;
    const auto all = [](const std::string& text, const std::regex& pattern) {
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
            found.push_back((*it)[1].str());
        return found;
    };
    const size_t refused = failEachAllocationInTurn(
        [&] { document.emplace(bytes); }, [&] { TexteRicheDe(**document).pclInsereContenu(source->pclGetRacine(), 0); },
        [&](size_t allowed) {
            const std::string saved = Saved(*(*document)->pclGetPaquet())["word/document.xml"];
            static const std::regex vml(R"re(<v:(?:shape|group) id="([^"]*)")re"), object(R"re(ObjectID="([^"]*)")re"),
                permission(R"re(<w:perm(?:Start|End) w:id="([^"]*)")re"),
                bookmark(R"re(<w:bookmarkStart [^>]*w:name="([^"]*)")re");
            for (const std::regex* unique : {&vml, &object}) {
                const std::vector<std::string> ids = all(saved, *unique);
                EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << allowed << ": " << saved;
            }
            std::map<std::string, int> ends;
            for (const std::string& id : all(saved, permission)) ++ends[id];
            for (const auto& [id, count] : ends) EXPECT_EQ(count, 2) << id << ", " << allowed << ": " << saved;
            for (const std::string& name : all(saved, bookmark)) EXPECT_NE(name, "g") << allowed;
        });
    EXPECT_GT(refused, 0u);
}

/// An import that memory runs out for leaves none of the relationships that its copy carried, and takes each back once:
/// a journal that could not keep the record of their removal has taken them back already.
TEST(DocumentEdits, ImportTheRelationshipsOfItsCopyOrNone) {
    const Document source(R"(<p><hyperlink r:id="l1">{out}</hyperlink></p>)",
                          [](Docx& file) { file.relate("word/document.xml", "hyperlink", "http://a.b/", "l1", true); });
    std::optional<Document> document;
    const size_t refused = failEachAllocationInTurn(
        [&] { document.emplace("<p>{one two}</p>"); },
        [&] { TexteRicheDe(**document).pclInsereContenu(source->pclGetRacine(), 4); },
        [&](size_t allowed) {
            Saved saved(*(*document)->pclGetPaquet());
            const auto rels = saved.entries.find("word/_rels/document.xml.rels");
            const bool copied = saved["word/document.xml"].find("<w:hyperlink") != std::string::npos;
            EXPECT_EQ(rels != saved.entries.end() && rels->second.find("http://a.b/") != std::string::npos, copied)
                << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

/// A fragment of another document, or that whole document, that memory runs out for while it is copied is a shortage
/// that reaches the caller: it is never taken for a source with nothing in it, inserted as no text.
TEST(DocumentEdits, InsertAnotherDocumentsContentOrReportTheShortage) {
    const Document source("<p>{from there}</p>");
    const struct {
        const char* what;
        std::function<Insertion()> insertion;
        std::u16string inserted;
    } cases[] = {
        {"a fragment", [&] { return InsertionDePlage(*source.range(0, 4)); }, u"from"},
        {"the document", [&] { return InsertionDeDocument(*source); }, u"from there"},
        {"a paragraph",
         [&] {
             return InsertionDeParagraphe(
                 *pclCreeAttache<CDocParagrapheVM>(source.get(), STPlaceParagraphe{&source.nth<CElementW_p>()}));
         },
         u"from there"},
    };
    for (const auto& c : cases) {
        std::optional<Document> document;
        std::optional<std::u16string> answered;
        const auto prepare = [&] {
            document.emplace("<p>{one two}</p>");
            answered.reset();
        };
        const auto insert = [&] {
            CXError error;
            answered = pclInsereA(**document, 5, c.insertion(), error)->sGetTexte();
        };
        const auto check = [&](size_t allowed) {
            if (answered) {
                EXPECT_EQ(sVersUTF8(*answered), sVersUTF8(c.inserted)) << c.what << ", " << allowed << " allocations";
            }
        };
        EXPECT_GT(failEachAllocationInTurn(prepare, insert, check), 0u) << c.what;
        EXPECT_GT(failOneAllocationInTurn(prepare, insert, check), 0u) << c.what;
    }
}

/// A copy of a drawing that memory runs out for comes with its text box's bookmark renumbered, or does not come: it
/// never brings the id of one of the document's.
TEST(DocumentEdits, CopyADrawingWithItsBookmarksRenumberedOrNotAtAll) {
    const auto box = [](const std::string& name) {
        return R"(<w:p><w:r><w:drawing><wp:inline><wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u">)"
               R"(<wps:wsp><wps:txbx><w:txbxContent><w:p><w:bookmarkStart w:id="0" w:name=")" +
               name + R"("/><w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p></w:txbxContent></wps:txbx>)" +
               "</wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    };
    const Document source(Docx(box("z")).bytes());
    const Ref<CDescriptionObjetDessin> copy =
        CDescriptionObjetDessin::pclCopieDe(*source.nth<CElementW_drawing>().objet);
    ASSERT_TRUE(copy);
    const CXBuffer file = Docx(box("a")).bytes();
    std::optional<Document> document;
    const size_t refused = failEachAllocationInTurn(
        [&] { document.emplace(file); }, [&] { TexteRicheDe(**document).pclInsereElement(*copy, 0); },
        [&](size_t allowed) {
            const std::string body = Saved(*(*document)->pclGetPaquet())["word/document.xml"];
            const bool copied = body.find(R"(w:name="z")") != std::string::npos;
            EXPECT_EQ(body.find(R"(<w:bookmarkStart w:id="1" w:name="z"/>)") != std::string::npos, copied)
                << allowed << " allocations";
            EXPECT_EQ(body.find(R"(<w:bookmarkStart w:id="0")"), body.rfind(R"(<w:bookmarkStart w:id="0")"))
                << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

/// A redo of an import that memory runs out for may leave the paragraph that it split, but brings back the declaration
/// and the relationship that the copy carried only with the copy.
TEST(DocumentEdits, RedoAnImportWithWhatItCarriesOrWithoutIt) {
    const Document source(R"(<p><hyperlink r:id="l1">{out}</hyperlink></p>)",
                          [](Docx& file) { file.relate("word/document.xml", "hyperlink", "http://a.b/", "l1", true); });
    source->pclGetPaquet()->pclGetPartieDocument()->DeclareEspaceNoms({"x1", "urn:one", EEspaceNoms::Autre});
    std::optional<Document> document;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            document.emplace("<p>{one two}</p>");
            TexteRicheDe(**document).pclInsereContenu(source->pclGetRacine(), 4);
            document->undo();
        },
        [&] { document->redo(); },
        [&](size_t allowed) {
            Saved saved(*(*document)->pclGetPaquet());
            const std::string& body = saved["word/document.xml"];
            const auto rels = saved.entries.find("word/_rels/document.xml.rels");
            const bool copied = body.find("<w:hyperlink") != std::string::npos;
            EXPECT_EQ(body.find("urn:one") != std::string::npos, copied) << allowed << " allocations";
            EXPECT_EQ(rels != saved.entries.end() && rels->second.find("http://a.b/") != std::string::npos, copied)
                << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

/// The swap of a theme, which the package makes in several allocations, runs out of memory before or after it: the
/// history never holds steps over a theme that none of them put there.
TEST(ThemeSwap, LeavesNoThemeOutsideTheHistory) {
    Document& source = otherTheme();
    std::optional<Document> document;
    const ITheme* former = nullptr;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            document.emplace();
            CXError error;
            ASSERT_TRUE((*document)->bNouveau(error));
            former = (*document)->pclGetPaquet()->piGetTheme();
            TexteRicheDe(**document).RemplaceTexte(u"one", 0, 0, 0);
        },
        [&] { bCopieTheme(**document, source); },
        [&](size_t allowed) {
            CGestionnaireAnnulation& history = document->history();
            const size_t steps = history.nGetNbAnnulations();
            if ((*document)->pclGetPaquet()->piGetTheme() == former) {
                EXPECT_LE(steps, 1u) << allowed;
                return;
            }
            // The new theme: its own step, over the typing, or no history at all.
            EXPECT_TRUE(steps == 2 || steps == 0) << steps << " steps, " << allowed << " allocations";
            if (steps != 2) return;
            history.Annule();
            EXPECT_EQ((*document)->pclGetPaquet()->piGetTheme(), former) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

/// Emptying the style sheet is no step, and drops the history, whose steps would give back styles into a sheet that
/// they no longer fit: memory that runs out after the styles went must not leave the history there.
TEST(StyleSheet, EmptiedOutsideTheHistoryLeavesNoHistory) {
    std::optional<Subject> subject;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            subject.emplace();
            ASSERT_TRUE(bSupprimeStyleInutilise(*subject->document, u"P"));
        },
        [&] { VideStyles(*subject->document); },
        [&](size_t allowed) {
            const CPartieDocx_styles& styles = *subject->document->pclGetPaquet()->piGetStyles();
            if (styles.pclChercheStyle("Normal")) return;
            EXPECT_EQ(subject->document.history().nGetNbAnnulations(), 0u) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
