// tests/editing/elements_test.cpp: pictures, links, fields, bookmarks, languages and tables.
#include <functional>
#include <regex>
#include <utility>

#include "document/editing/field_commands.h"
#include "document/editing/language_command.h"
#include "document/editing/link_properties.h"
#include "document/editing/node_commands.h"
#include "document/formats/range_formats.h"
#include "document/objects/bookmark_collection.h"
#include "document/objects/contents_object.h"
#include "document/objects/document_vm.h"
#include "document/objects/drawings/image_object.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/objects/formats/style_objects.h"
#include "document/objects/formats/tab_objects.h"
#include "document/objects/operations/field_operations.h"
#include "document/objects/operations/insertions.h"
#include "document/objects/sections/column_objects.h"
#include "document/objects/sections/section_object.h"
#include "document/objects/tables/row_column_objects.h"
#include "document/objects/text/element.h"
#include "document/objects/text/element_arrays.h"
#include "document/objects/text/field_search.h"
#include "document/objects/text/formula.h"
#include "document/objects/text/link.h"
#include "document/objects/text/named_fragment.h"
#include "document/objects/text/paragraph.h"
#include "document/objects/text/paragraph_arrays.h"
#include "document/objects/text/text_run.h"
#include "document/visitors/bookmarks.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"
#include "tests/editing/editing_fixture.h"
#include "tests/support/occurrences.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(Elements, AreCopiedFromOneDocumentToAnother) {
    Edited source("<p>" + bold("B") + link("{l}") + field("PAGE", "{1}") + "</p>");
    source.api().pclInsereImage(*picture(), -1);
    Edited doc("<p>{ab}</p>");
    const auto segments = RecupereElementsPlage(source->pclGetRacine(), 0, 6);
    ASSERT_EQ(segments.size(), 4u);
    const ReplacedServices keep;
    ServicesDocument().metAJourChampsPlage = nullptr;
    uint32_t position = 1;
    for (const STSegmentTexte& segment : segments) {
        const auto inserted = doc.api().pclInsereElement(*pclDetacheContenu(segment.format), position);
        position = inserted->nGetDebut() + inserted->nGetLongueur();
    }
    for (int i = 0; i < 4; ++i) doc.undo();
    EXPECT_EQ(doc.shown(), "<p>{ab}</p>");
    for (int i = 0; i < 4; ++i) doc.redo();
    EXPECT_EQ(doc.text(), "aBl*1**b\n");
    EXPECT_TRUE(doc.nth<CElementW_t>(1).bGetGras());
    EXPECT_EQ(doc.nth<CElementW_hyperlink>().ancre, "top");
    EXPECT_EQ(doc.nth<CElementW_instrText>().GetTexte(), u"PAGE");
    EXPECT_EQ(doc.nth<CElementWp_anchor>().nGetLargeur(), 265);
    EXPECT_TRUE(CDescriptionImage(doc.nth<CElementWp_anchor>()).image.Octets().size() > 0);
}

// Each copy of a drawing, alone or in the result of a field or a link, gives its fallback and the drawings of its text
// an id of their own, as it does the drawing itself, and leaves the ids of other programs to the original.
TEST(Elements, EachCopyOfADrawingGivesEveryBranchAnIdOfItsOwn) {
    const std::string begin = R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>REF x</w:instrText>)"
                              R"(</w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)";
    const std::string end = R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";
    const auto drawing = [](const Edited& doc) -> CElementOOXML& {
        return *findNamed(doc.nth<CElementW_p>(), "inline");
    };
    const auto fieldStart = [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_fldChar>(); };
    const auto link = [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_hyperlink>(); };
    const struct {
        std::string paragraph;
        std::function<CElementOOXML&(const Edited&)> copied;
    } cases[] = {
        {"<w:p>" + alternateDrawing() + "</w:p>", drawing},
        {"<w:p>" + begin + alternateDrawing() + end + "</w:p>", fieldStart},
        {R"(<w:p><w:hyperlink w:anchor="top">)" + alternateDrawing() + "</w:hyperlink></w:p>", link},
    };
    const std::string anchorId = R"(wp14:anchorId="0F0F0F0F")";
    for (auto c : cases) {
        c.paragraph.replace(c.paragraph.find("<wp:inline>"), 11,
                            R"(<wp:inline xmlns:wp14="http://schemas.microsoft.com/office/word/2010/)"
                            R"(wordprocessingDrawing" )" +
                                anchorId + ">");
        Edited doc(Docx(c.paragraph).bytes());
        const auto copy = pclCreeDocElementVM(*doc, &c.copied(doc))->pclGetContenu();
        ASSERT_TRUE(copy) << c.paragraph;
        for (int pasted = 0; pasted < 2; ++pasted) doc.api().pclInsereElement(*copy, 0);
        const std::vector<std::string> ids = savedDrawingIds(*doc);
        EXPECT_EQ(ids.size(), 9u) << c.paragraph;
        EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size()) << testing::PrintToString(ids);
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        EXPECT_EQ(saved.find(anchorId), saved.rfind(anchorId)) << saved;
        EXPECT_NE(saved.find(anchorId), std::string::npos);
    }
}

// A copy of the text box that begins a chain begins one of its own; a copy of one that continues a chain is a text box
// of its own, as the text that it shows stays with its chain.
TEST(Elements, ACopyOfALinkedTextBoxLeavesItsChainToTheOriginal) {
    const std::string chain = "<w:p>" + chainHead("head", 1) + "</w:p><w:p>" + chainFollower("next", 1, 1) + "</w:p>";
    for (const auto& [copied, saved] : {std::pair{"head", std::vector<std::string>{"H2", "H1", "F1.1"}},
                                        std::pair{"next", std::vector<std::string>{"B", "H1", "F1.1"}}}) {
        Edited doc(Docx(chain).bytes());
        CElementOOXML* drawing = nullptr;
        constexpr bool kEveryBranch = true;
        VisiteArbre(
            *doc->pclGetPaquet()->pclGetPartieDocument(),
            [&](CElementOOXML& element) {
                const auto* anchor = element.pclEn<CElementWp_anchor>();
                if (anchor && anchor->identite && anchor->identite->nom == copied) drawing = &element;
                return EVisite::Entre;
            },
            kEveryBranch);
        ASSERT_TRUE(drawing);
        const auto copy = pclCreeDocElementVM(*doc, drawing)->pclGetContenu();
        ASSERT_TRUE(copy);
        doc.api().pclInsereElement(*copy, 0);
        EXPECT_EQ(savedChains(*doc), saved) << copied;
    }
}

// The drawings of a link are copied one by one, and the copy of a VML text box that begins a chain begins one of its
// own, as a DrawingML one does: it leaves the rest of the chain to its original.
TEST(Elements, ACopyOfAVmlTextBoxLeavesItsChainToTheOriginal) {
    Edited doc(Docx(R"(<w:p><w:hyperlink w:anchor="top">)" + vmlChainHead() + vmlChainNext() + "</w:hyperlink></w:p>")
                   .bytes());
    const auto copy = pclCreeDocElementVM(*doc, &doc.nth<CElementW_hyperlink>())->pclGetContenu();
    ASSERT_TRUE(copy);
    doc.api().pclInsereElement(*copy, 0);
    const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
    const std::vector<std::string> shapes = allMatches(saved, R"re(<v:shape id="([^"]+)")re");
    ASSERT_EQ(shapes.size(), 4u) << saved;
    EXPECT_EQ(std::set(shapes.begin(), shapes.end()).size(), 4u) << saved;
    EXPECT_EQ(allMatches(saved, R"re(mso-next-textbox:#([^";]+))re"), std::vector<std::string>{"b"});
}

// A drawing that the text model does not see, such as a VML group, has no place among a link's or a field's
// characters; a copy of its link or field that left it out would show less than its original, so none is made. The
// insertion copies the span of the story that the link or the field covers instead, which holds the drawing.
TEST(Elements, ALinkOrFieldWhoseResultHoldsADrawingKeptAsReadIsCopiedWithIt) {
    const std::string group = R"(<w:r><w:pict><v:group id="g1" coordsize="100,50"><v:shape id="_x0000_s1030" )"
                              R"(style="width:9pt;height:9pt"/></v:group></w:pict></w:r>)";
    const std::string shows = "<w:r><w:t>a</w:t></w:r>" + group + "<w:r><w:t>b</w:t></w:r>";
    const std::string begin = R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>REF x</w:instrText>)"
                              R"(</w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)";
    const std::string end = R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";
    const struct {
        const char* what;
        std::string paragraph;
        std::function<CElementOOXML&(const Edited&)> copied;
    } cases[] = {
        {"link", R"(<w:p><w:hyperlink w:anchor="top">)" + shows + "</w:hyperlink></w:p>",
         [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_hyperlink>(); }},
        {"simple field", R"(<w:p><w:fldSimple w:instr="SEQ x">)" + shows + "</w:fldSimple></w:p>",
         [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_fldSimple>(); }},
        {"complex field", "<w:p>" + begin + shows + end + "</w:p>",
         [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_fldChar>(); }},
        {"complex field holding one", "<w:p>" + begin + begin + shows + end + end + "</w:p>",
         [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_fldChar>(); }},
    };
    for (const auto& c : cases) {
        Edited doc(Docx(c.paragraph).bytes());
        const std::string before = Saved(*doc->pclGetPaquet())["word/document.xml"];
        const auto element = pclCreeDocElementVM(*doc, &c.copied(doc));
        EXPECT_FALSE(element->pclGetContenu()) << c.what;
        const std::string text = doc.text();
        CXError error;
        const auto inserted = pclInsereA(*doc, 1, InsertionDElement(*element), error);
        ASSERT_TRUE(inserted) << c.what;
        EXPECT_EQ(doc.text(), text.substr(0, text.size() - 1) + text) << c.what;
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        EXPECT_EQ(allMatches(saved, R"re(<v:group id="([^"]+)")re").size(), 2u) << c.what << saved;
        // The copy is a link, or a field, as its original is.
        const std::string wrapper = R"re(<w:(hyperlink|fldSimple|fldChar w:fldCharType="begin"))re";
        EXPECT_EQ(allMatches(saved, wrapper).size(), 2 * allMatches(before, wrapper).size()) << c.what << saved;
        doc.undo();
        EXPECT_EQ(Saved(*doc->pclGetPaquet())["word/document.xml"], before) << c.what;
    }
    // What follows the field's end is not its result.
    Edited doc(Docx("<w:p>" + begin + "<w:r><w:t>a</w:t></w:r>" + end + group + "</w:p>").bytes());
    EXPECT_TRUE(pclCreeDocElementVM(*doc, &doc.nth<CElementW_fldChar>())->pclGetContenu());
}

TEST(Elements, ATextBoxIsEditedAgainAfterRedoHasRemadeIt) {
    Edited doc;
    doc.api().pclInsereElement(*CDescriptionObjetDessin::pclCreeZoneTexte(), 0);
    const auto box = [&]() -> IDocument& { return *doc->piGetPorteurDe(doc.nth<CElementW_p>(1)); };
    TexteRicheDe(box()).RemplaceTexte(u"inside", 0, 0, 0);
    for (int i = 0; i < 2; ++i) doc.undo();
    for (int i = 0; i < 2; ++i) doc.redo();
    EXPECT_EQ(textOf(box()), "inside\n");
}

TEST(Elements, AreRewrittenAndRemovedWithRangesFollowing) {
    Edited doc("<p>{ab}" + link("{cd}") + "{e}</p>");
    const auto last = doc.range(5, 1);
    expectOneExactStep(*doc, [&] { bEnregistre<CCommandeTexteRun>(*doc, doc.nth<CElementW_t>(), u"x"); });
    expectOneExactStep(*doc, [&] { doc.api().bEnregistreCommande(doc.nth<CElementW_hyperlink>(), 1, 3); });
    EXPECT_EQ(doc.text(), "xe\n");
    EXPECT_EQ(last->nGetDebut(), 1u);
}

TEST(Links, TakeOnlyThePropertiesOfTheirKind) {
    Edited doc("<p>" + link("{a}") + "</p>");
    auto& live = doc.nth<CElementW_hyperlink>();
    CChampDocument detached(CopieProprietesLien(live));
    const auto set = [&](EProprieteLien property, const CValeurVM& value) {
        EcritProprieteLien(detached, property, value);
        return bEnregistre<CCommandeProprieteLien>(*doc, live, property, value);
    };
    EXPECT_FALSE(set(EProprieteLien::Signet, CValeurVM::Texte(u"top")));
    EXPECT_FALSE(set(EProprieteLien::Adresse, CValeurVM::Texte(u"https://a/")));
    EXPECT_FALSE(set(EProprieteLien::Externe, CValeurVM::Entier(2)));
    EXPECT_TRUE(set(EProprieteLien::Externe, CValeurVM::Entier(1)));
    EXPECT_TRUE(set(EProprieteLien::Adresse, CValeurVM::Texte(u"https://a/")));
    EXPECT_EQ(live.GetCible(), u"https://a/");
    EXPECT_EQ(detached.sGetTexteGenre0(), u"https://a/");
    EXPECT_EQ(detached.sGetTexteGenre1(), u"");
    doc.undo();
    EXPECT_NE(live.GetCible(), u"https://a/");
    doc.undo();
    EXPECT_EQ(live.ancre, "top");
}

// Each text reads under its own kind only; a change of kind keeps the text.
TEST(Links, DetachedReadTheirTextUnderItsKind) {
    CChampDocument detached;
    const auto texts = [&] {
        return std::pair(std::u16string(detached.sGetTexteGenre0().Vue()),
                         std::u16string(detached.sGetTexteGenre1().Vue()));
    };
    detached.SetTexteGenre1(u"top");
    EXPECT_EQ(texts(), std::pair(std::u16string(), std::u16string(u"top")));
    detached.SetGenre0();
    EXPECT_EQ(texts(), std::pair(std::u16string(u"top"), std::u16string()));
    detached.SetGenre1();
    EXPECT_EQ(texts(), std::pair(std::u16string(), std::u16string(u"top")));
    detached.SetTexteGenre0(u"https://a/");
    EXPECT_EQ(texts(), std::pair(std::u16string(u"https://a/"), std::u16string()));
}

// The link's characters are reported, for its write and for its undo, so that they are laid out again.
TEST(Links, AWrittenPropertyReportsTheLinksCharacters) {
    Edited doc("<p>{ab}" + link("{l}") + "</p>");
    auto& live = doc.nth<CElementW_hyperlink>();
    const STModification link{&static_cast<IDocument&>(doc), 2, live.nGetLongueur(), 0,
                              ENatureModification::Remplacement};
    doc.changes();
    ASSERT_TRUE(bEnregistre<CCommandeProprieteLien>(*doc, live, EProprieteLien::Infobulle, CValeurVM::Texte(u"tip")));
    EXPECT_THAT(doc.changes(), ElementsAre(link));
    doc.undo();
    EXPECT_THAT(doc.changes(), ElementsAre(link));
}

// The written document can hold no NUL, so a link's texts end at their first one when set, and read the same once
// saved, in a story or detached from one.
// Their texts are written as attributes, which hold no NUL, nor what XML cannot hold: each ends at its first NUL and
// goes without the others.
TEST(Links, KeepOfTheirTextsWhatAFileHolds) {
    using namespace std::string_view_literals;
    Edited doc("<p>" + link("{a}") + link("{b}") + "</p>");
    auto& internal = doc.nth<CElementW_hyperlink>(0);
    auto& external = doc.nth<CElementW_hyperlink>(1);
    CChampDocument detached(CopieProprietesLien(external));
    const auto set = [&](IHyperlienDocument& live, EProprieteLien property, const CValeurVM& value) {
        if (&live == &external) EcritProprieteLien(detached, property, value);
        return bEnregistre<CCommandeProprieteLien>(*doc, live, property, value);
    };
    ASSERT_TRUE(set(internal, EProprieteLien::Signet, CValeurVM::Texte(u"ma\x01rk\0 and more"sv)));
    EXPECT_FALSE(set(internal, EProprieteLien::Signet, CValeurVM::Texte(u"mark\0 and other"sv))) << "no change";
    ASSERT_TRUE(set(external, EProprieteLien::Externe, CValeurVM::Entier(1)));
    ASSERT_TRUE(set(external, EProprieteLien::Adresse, CValeurVM::Texte(u"https://a/\uFFFE\0b"sv)));
    ASSERT_TRUE(set(external, EProprieteLien::Infobulle, CValeurVM::Texte(u"t\x02ip\0 and more"sv)));
    EXPECT_EQ(detached.sGetTexteGenre0(), u"https://a/");
    EXPECT_EQ(detached.sGetInstruction(), u"tip");

    const Edited saved(Saved(*doc->pclGetPaquet()).bytes);
    for (const Edited* held : {static_cast<const Edited*>(&doc), &saved}) {
        EXPECT_EQ(held->nth<CElementW_hyperlink>(0).GetAncre(), u"mark");
        EXPECT_EQ(held->nth<CElementW_hyperlink>(1).GetCible(), u"https://a/");
        EXPECT_EQ(held->nth<CElementW_hyperlink>(1).GetInfobulle(), u"tip");
    }
}

TEST(Links, KeepWhatTheyWereReadWithWhenCopied) {
    const auto other = R"( tgtFrame="_blank" docLocation="there" history="0">)";
    Edited source("<p><hyperlink r:id=\"site\" anchor=\"part\"" + std::string(other) + "{a}</hyperlink>" +
                      "<hyperlink anchor=\"top\"" + other + "{b}</hyperlink>" +
                      "<hyperlink r:id=\"gone\" anchor=\"part\"" + other + "{c}</hyperlink></p>",
                  [](Docx& docx) { docx.relate("word/document.xml", "hyperlink", "https://a.b/", "site", true); });
    Edited doc;
    for (const size_t n : {2u, 1u, 0u}) {
        STFormatSegment segment;
        segment.element = &source.nth<CElementW_hyperlink>(n);
        doc.api().pclInsereElement(*pclDetacheContenu(segment), 0);
    }
    const Edited saved(Saved(*doc->pclGetPaquet()).bytes);
    EXPECT_EQ(saved.text(), source.text());
    // An address that the copy cannot have leaves it no place within it either, which would make it a bookmark's.
    const char* const anchors[] = {"part", "top", ""};
    for (const size_t n : {0u, 1u, 2u}) {
        const auto& copy = saved.nth<CElementW_hyperlink>(n);
        EXPECT_EQ(copy.ancre, anchors[n]) << n;
        EXPECT_EQ(copy.cadreCible, "_blank") << n;
        EXPECT_EQ(copy.emplacement, "there") << n;
        EXPECT_EQ(copy.historique, false) << n;
    }
    EXPECT_EQ(saved.nth<CElementW_hyperlink>().GetCible(), u"https://a.b/");

    // As in a story, a new address keeps the place within its target, and a change of kind drops it.
    CChampDocument detached(CopieProprietesLien(source.nth<CElementW_hyperlink>()));
    EcritProprieteLien(detached, EProprieteLien::Adresse, CValeurVM::Texte(u"https://c.d/"));
    EXPECT_EQ(detached.Lien().gardes.ancre, "part");
    EcritProprieteLien(detached, EProprieteLien::Externe, CValeurVM::Entier(0));
    EXPECT_EQ(detached.Lien().gardes.ancre, "");
    EXPECT_EQ(detached.Lien().gardes.cadreCible, "_blank");
}

TEST(Links, ACopyShowsTheTextsOfItsOriginal) {
    Edited source("<p>{x}" + link(bold("ab") + "{c}") + "</p>");
    const auto segments = RecupereElementsPlage(source->pclGetRacine(), 0, 5);
    const auto folded = std::ranges::find_if(segments, [](const STSegmentTexte& segment) {
        return segment.format.element && segment.format.element->pclEnHyperlien();
    });
    ASSERT_NE(folded, segments.end());
    const std::pair<const char*, Ref<CContenuDetache>> copies[] = {
        {"from a range", pclDetacheContenu(folded->format)},
        {"from its element", pclCreeDocElementVM(*source, &source.nth<CElementW_hyperlink>())->pclGetContenu()},
    };
    for (const auto& [what, copy] : copies) {
        ASSERT_TRUE(copy) << what;
        Edited doc("<p>{xy}</p>");
        EXPECT_EQ(doc.api().pclInsereElement(*copy, 1)->nGetLongueur(), 4u) << what;
        const Edited saved(Saved(*doc->pclGetPaquet()).bytes);
        EXPECT_EQ(saved.text(), "xabc*y\n") << what;
        EXPECT_EQ(saved.nth<CElementW_hyperlink>().ancre, "top") << what;
        EXPECT_TRUE(saved.nth<CElementW_t>(1).bGetGras()) << what;
        EXPECT_FALSE(saved.nth<CElementW_t>(2).bGetGras()) << what;
        doc.undo();
        EXPECT_EQ(doc.shown(), Edited("<p>{xy}</p>").shown()) << what;
    }
}

// A link or a field pasted where the paragraph's style gives what its original did not have keeps its original's look,
// as a plain text does: copied without bold and at the default size, it stays so in a large bold heading.
TEST(Elements, ACopyOfALinkOrAFieldKeepsWhatItsOriginalSetBackToTheDefault) {
    Edited source("<p>{pq}" + link("{ab}") + field("REF x", "{cd}") + "</p>");
    const auto segments = RecupereElementsPlage(source->pclGetRacine(), 0, 8);
    std::vector<Ref<CContenuDetache>> copies;
    for (const STSegmentTexte& segment : segments) {
        if (segment.format.element) copies.push_back(pclDetacheContenu(segment.format));
    }
    ASSERT_EQ(copies.size(), 3u);
    const ReplacedServices keep;
    ServicesDocument().metAJourChampsPlage = nullptr;
    for (size_t n = 0; n < copies.size(); ++n) {
        ASSERT_TRUE(copies[n]);
        Edited doc("<p><pPr><pStyle val=\"Loud\"/></pPr>{xy}</p>", [](Docx& docx) {
            docx.with(ETypeElement::PartieStyles,
                      fromShort(R"(<style type="paragraph" styleId="Loud"><rPr><b/><sz val="32"/></rPr></style>)"));
        });
        doc.api().pclInsereElement(*copies[n], 1);
        const Edited saved(Saved(*doc->pclGetPaquet()).bytes);
        const CElementW_t& pasted = saved.nth<CElementW_t>(1);
        EXPECT_TRUE(saved.nth<CElementW_t>(0).bGetGras()) << n;
        EXPECT_FALSE(pasted.bGetGras()) << n;
        EXPECT_EQ(std::get<double>(pasted.GetValeurCaractere(EProprieteCaractere::Taille)), 10.0) << n;
        // The instruction, whose format a new result takes, says so too.
        if (n == 2) {
            EXPECT_FALSE(saved.nth<CElementW_instrText>().bGetGras());
        }
    }
}

TEST(Links, AreNotNested) {
    Edited doc("<p>" + link("{ab}") + "</p>");
    EXPECT_EQ(doc.api().pclInsereElement(CChampDocument(), 1)->nGetDebut(), 3u);
    EXPECT_EQ(doc.nth<CElementW_hyperlink>(1).pclGetParent(), doc.nth<CElementW_hyperlink>(0).pclGetParent());
}

TEST(Fields, ANewOneAloneIsUpdatedInTheSameStep) {
    Edited doc("<p>{ab}</p>");
    const ReplacedServices keep;
    ServicesDocument().metAJourChampsPlage = [](IDocument& story, uint32_t classes, STEtendue span) {
        EXPECT_FALSE(classes & kChampTableDesMatieres);
        EXPECT_EQ(span, (STEtendue{1, 2}));
        TexteRicheDe(story).InsereChampTexte(Story(Ref(story.pclGetPaquet())).nth<CElementW_fldChar>(1), u"12");
    };
    expectOneExactStep(*doc,
                       [&] { EXPECT_EQ(doc.api().pclInsereElement(CCodeChamp(u"PAGE"), 1)->nGetLongueur(), 3u); });
    EXPECT_EQ(doc.text(), "a12*b\n");
}

// A field's instruction is written as an element's text, which holds no NUL, nor what XML cannot hold: a new field's
// ends at its first NUL and goes without the others, and so does a free field's.
TEST(Fields, ANewOneKeepsOfItsInstructionWhatAFileHolds) {
    using namespace std::string_view_literals;
    const std::u16string_view given = u"PA\x01GE \uFFFF\0 and more"sv;
    Edited doc("<p>{ab}</p>");
    doc.api().pclInsereElement(CCodeChamp(given), 1);
    EXPECT_EQ(doc.nth<CElementW_instrText>().GetTexte(), u"PAGE ");
    const auto free = pclCreeAttache<CDocElementFormuleVM>(nullptr, STPlaceFormule{.libre = Cree<CCodeChamp>()});
    CXError error;
    free->SetFormule(CXString(given), error);
    EXPECT_EQ(free->sGetFormule(), u"PAGE ");
}

TEST(Fields, ACopyShowsTheResultOfItsOriginal) {
    // Fields that no update computes: their copy has only the result that it was copied with to show.
    Edited source("<p>" + field("REF x", bold("ab") + "{c}") + "<fldSimple instr=\"SEQ y\">{d}</fldSimple></p>");
    ASSERT_EQ(source.text(), "abc*d*\n");
    const auto segments = RecupereElementsPlage(source->pclGetRacine(), 0, 6);
    std::vector<std::pair<std::string, Ref<CContenuDetache>>> copies;
    for (const STSegmentTexte& segment : segments) {
        if (segment.format.element) copies.emplace_back("from a range", pclDetacheContenu(segment.format));
    }
    ASSERT_EQ(copies.size(), 2u);
    copies.emplace_back("complex, from its element",
                        pclCreeDocElementVM(*source, &source.nth<CElementW_fldChar>())->pclGetContenu());
    copies.emplace_back("simple, from its element",
                        pclCreeDocElementVM(*source, &source.nth<CElementW_fldSimple>())->pclGetContenu());
    // A table of contents, whose result its own update builds again as paragraphs, is copied without it.
    Edited contents("<p>" + field("TOC \\o", "{e}") + "</p>");
    copies.emplace_back("table of contents",
                        pclCreeDocElementVM(*contents, &contents.nth<CElementW_fldChar>())->pclGetContenu());
    const char* const shown[] = {"xabc*y\n", "xd*y\n", "xabc*y\n", "xd*y\n", "x*y\n"};
    for (size_t n = 0; n < copies.size(); ++n) {
        const auto& [what, copy] = copies[n];
        ASSERT_TRUE(copy) << what;
        Edited doc("<p>{xy}</p>");
        doc.api().pclInsereElement(*copy, 1);
        const Edited saved(Saved(*doc->pclGetPaquet()).bytes);
        EXPECT_EQ(saved.text(), shown[n]) << what;
        if (n < 4) {
            EXPECT_EQ(saved.nth<CElementW_fldChar>(1).genre, EGenreCaractereChamp::Separateur) << what;
            EXPECT_EQ(saved.nth<CElementW_t>(1).bGetGras(), n % 2 == 0) << what;
        }
        doc.undo();
        EXPECT_EQ(doc.shown(), Edited("<p>{xy}</p>").shown()) << what;
    }
}

/// What a result shows besides its texts, a tab, a break, a symbol or a picture, goes with the copy of a field or a
/// link, in its place: no update would make it again.
TEST(Fields, ACopyKeepsAllThatItsResultShows) {
    const std::string shows =
        "{a}<r><tab/></r><r><rPr><b/></rPr><br/></r><r><sym font=\"Symbol\" char=\"F0B7\"/></r>{b}";
    Edited source("<p>" + field("REF x", shows) + "<fldSimple instr=\"SEQ y\">" + shows + "</fldSimple>" + link(shows) +
                  "</p>");
    ASSERT_EQ(source.text(), "a***b*a***b*a***b*\n");
    for (const uint32_t position : {13, 7, 1}) source.api().pclInsereImage(*picture(), position);
    const struct {
        const char* what;
        CElementOOXML& element;
        size_t start, length;
    } cases[] = {
        {"complex field", source.nth<CElementW_fldChar>(), 0, 7},
        {"simple field", source.nth<CElementW_fldSimple>(), 7, 7},
        {"link", source.nth<CElementW_hyperlink>(), 14, 7},
    };
    const auto holds = [](const Edited& doc, auto kind) {
        try {
            doc.nth<typename decltype(kind)::type>();
            return true;
        } catch (const std::out_of_range&) {
            return false;
        }
    };
    for (const auto& c : cases) {
        const auto copy = pclCreeDocElementVM(*source, &c.element)->pclGetContenu();
        ASSERT_TRUE(copy) << c.what;
        Edited doc("<p>{xy}</p>");
        doc.api().pclInsereElement(*copy, 1);
        const Edited saved(Saved(*doc->pclGetPaquet()).bytes);
        EXPECT_EQ(saved.text(), "x" + source.text().substr(c.start, c.length) + "y\n") << c.what;
        ASSERT_TRUE(holds(saved, std::type_identity<CElementW_tabCaractere>()) &&
                    holds(saved, std::type_identity<CElementW_sym>()) &&
                    holds(saved, std::type_identity<CElementWp_anchor>()))
            << c.what;
        EXPECT_TRUE(saved.nth<CElementW_br>().bGetGras()) << c.what;
        EXPECT_EQ(saved.nth<CElementW_sym>().caractere, 0xF0B7) << c.what;
        EXPECT_FALSE(CDescriptionImage(saved.nth<CElementWp_anchor>()).image.Octets().empty()) << c.what;
        doc.undo();
        EXPECT_EQ(doc.shown(), Edited("<p>{xy}</p>").shown()) << c.what;
    }
}

TEST(Fields, AnEntryOfAContentsTableIsBuiltAgainByRedo) {
    Edited doc("<p>" + field("X", link("")) + "</p>");
    expectOneExactStep(*doc, [&] {
        const CPorteeGroupe group(*doc);
        auto& entry = doc.nth<CElementW_hyperlink>();
        doc.api().InsereChampCode(entry, u"Title");
        bEnregistre<CCommandeInsereChampCode>(*doc, entry, u"", EGenreTexte::Tabulation);
        bEnregistre<CCommandeMarqueTexteTdm>(*doc, doc.nth<CElementW_tabCaractere>(), Cree<CCodeChamp>(u"PAGEREF a"));
        bEnregistre<CCommandeResultatLien>(*doc, entry);
    });
    EXPECT_EQ(doc.text(), "Title***\n*\n");
}

// The new characters go before the end of the link or of the field, and what follows moves past them.
TEST(Fields, TextAddedToALinkOrAResultIsReportedWhereItGoes) {
    const auto inserts = [](bool intoLink, Edited& doc) {
        if (intoLink) return doc.api().InsereChampCode(doc.nth<CElementW_hyperlink>(), u"xy") != nullptr;
        return doc.api().InsereChampTexte(doc.nth<CElementW_fldChar>(2), u"xy") != nullptr;
    };
    for (const bool intoLink : {true, false}) {
        Edited doc("<p>{a}" + (intoLink ? link("{b}") : field("X", "{b}")) + "{c}</p>");
        const std::string before = doc.text();
        const auto end = static_cast<uint32_t>(before.find('c') - 1);
        const auto following = doc.range(end + 1, 1);
        doc.selection().SetPlage(end, 0);
        doc.changes();
        ASSERT_TRUE(inserts(intoLink, doc)) << intoLink;
        EXPECT_THAT(doc.changes(), ElementsAre(STModification{&static_cast<IDocument&>(doc), end, 0, 2,
                                                              ENatureModification::Insertion}))
            << intoLink;
        EXPECT_EQ(doc.text(), before.substr(0, end) + "xy" + before.substr(end)) << intoLink;
        EXPECT_EQ(following->nGetDebut(), end + 3) << intoLink;
        EXPECT_EQ(doc.selection().nGetDebut(), end + 2) << intoLink;
        doc.undo();
        EXPECT_EQ(doc.text(), before) << intoLink;
        EXPECT_EQ(following->nGetDebut(), end + 1) << intoLink;
    }
}

TEST(Fields, AnInstructionInPiecesIsReplacedWhole) {
    Edited doc("<p>" + field("A</instrText></r><r><instrText>B", "{1}") + "<fldSimple instr=\"C\"/></p>");
    static int updates;
    updates = 0;
    const ReplacedServices keep;
    ServicesDocument().metAJourChamps = [](IDocument&, uint32_t, bool) { ++updates; };
    IInstructionChamp* const pieces[] = {&doc.nth<CElementW_instrText>(0), &doc.nth<CElementW_instrText>(1)};
    expectOneExactStep(*doc, [&] { bEnregistre<CCommandeCodeChamp>(*doc, pieces, u"D"); });
    EXPECT_EQ(updates, 0) << "the results are its caller's to update, as steps of their own";
    expectOneExactStep(*doc, [&] { bEnregistre<CCommandeCodeChamp>(*doc, doc.nth<CElementW_fldSimple>(), u"E"); });
    EXPECT_EQ(doc.shown(), Edited("<p>" + field("D", "{1}") + "<fldSimple instr=\"E\"/></p>").shown());
}

TEST(Bookmarks, HaveOneNameEachAndTakeNoCharacterWithThem) {
    Edited doc("<p>{abcd}<bookmarkStart id=\"4\" name=\"old\"/><bookmarkEnd id=\"4\"/></p>");
    const auto spanOf = [&](std::u16string name) {
        CVisiteurSignets bookmarks(doc->pclGetRacine(), name);
        bookmarks.Execute();
        return bookmarks.Signets().at(0).etendue;
    };
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(doc.api().bAjouteSignet(u"new", *doc.range(1, 2))); });
    EXPECT_EQ(doc.nth<CElementW_bookmarkStart>().id, 5);
    EXPECT_EQ(spanOf(u"new"), (STEtendue{1, 3}));
    EXPECT_FALSE(doc.api().bAjouteSignet(u"new", *doc.range(0, 0)));
    expectOneExactStep(*doc, [&] { doc.api().bPlaceSignet(u"new", *doc.range(2, 99)); });
    EXPECT_EQ(spanOf(u"new"), (STEtendue{2, 4}));
    // Nothing follows the story's last mark: a caret past it stands before it, and a move there keeps the bookmark.
    expectOneExactStep(*doc, [&] { doc.api().bPlaceSignet(u"new", *doc.range(5, 0)); });
    EXPECT_EQ(spanOf(u"new"), (STEtendue{4, 4}));

    doc.api().bSupprimeSignet(u"old");
    doc.api().bAjouteSignet(u"other", *doc.range(0, 0));
    for (int i = 0; i < 2; ++i) doc.undo();
    EXPECT_FALSE(doc.api().bAjouteSignet(u"old", *doc.range(0, 0)));
    EXPECT_TRUE(doc.api().bAjouteSignet(u"other", *doc.range(0, 0)));
}

using Setters = std::vector<std::pair<const char*, std::function<void(CXError&)>>>;

/// What each of `setters` answers, by name, when a listener of the document's changes asks it while the step of a
/// typed character is under way; the document holds that step afterwards.
std::vector<std::pair<std::string, EErreur>> AnswersWhileAStepIsUnderWay(Edited& doc, const Setters& setters) {
    std::vector<std::pair<std::string, EErreur>> answers;
    bool asked = false;
    const CAbonnement listening =
        doc->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
            if (std::exchange(asked, true)) return;
            for (const auto& [name, set] : setters) {
                CXError error;
                set(error);
                answers.emplace_back(name, error.eGetCode());
            }
        });
    doc.api().Remplace(u"x", 0, 0, 0);
    return answers;
}

/// Adding or moving a bookmark that is refused for another reason than its name, here a change asked for while the
/// listeners hear of another, answers that the change is refused, not that the name is taken, whether or not a bookmark
/// has the name: moving one that is there is no clash of names. A name that is taken, by a bookmark or by a mark that
/// the document keeps only as XML, is what a refused addition says, and a refused move there.
TEST(Bookmarks, RefusedForAnotherReasonThanTheirNameSaySo) {
    Edited doc(
        "<p>{abcd}<bookmarkStart id=\"4\" name=\"old\"/><bookmarkEnd id=\"4\"/><zz>"
        "<bookmarkStart id=\"5\" name=\"xml\"/><bookmarkEnd id=\"5\"/></zz></p>");
    const auto bookmarks = Cree<CCollectionSignets>(Ref(doc.get()));
    const Ref<CDocFragmentVM> fragment = pclCreeDocFragmentVM(doc.get(), 1, 2);
    const CValeurVM value = CValeurVM::Objet(static_cast<IElementVM*>(fragment.get()));
    using Change = EStatutVM (CCollectionSignets::*)(const CValeurVM&, const CValeurVM&, const STAppel&);
    const auto change = [&](Change change, std::u16string_view name) {
        return [&, change, name](CXError& error) {
            EXPECT_EQ((bookmarks.get()->*change)(CValeurVM::Texte(name), value, STAppel{nullptr, error}),
                      EStatutVM::Refuse);
        };
    };
    // Given another fragment, the fragment of the bookmark moves it.
    const auto movedByFragment = [&](std::u16string_view name) {
        return [&, name](CXError& error) {
            Cree<CDocFragmentNommeVM>(doc.get(), std::u16string(name), nullptr)
                ->vCopieDepuis(*fragment, STAppel{nullptr, error});
        };
    };
    const auto codeOf = [&](Change set, std::u16string_view name) {
        CXError error;
        change(set, name)(error);
        return error.eGetCode();
    };
    const std::vector<std::string> before = savedMarks(*doc);
    const Setters asked = {
        {"new added", change(&CCollectionSignets::veAjoute, u"new")},
        {"new set", change(&CCollectionSignets::veSet, u"new")},
        {"new moved", movedByFragment(u"new")},
        {"old added", change(&CCollectionSignets::veAjoute, u"old")},
        {"old set", change(&CCollectionSignets::veSet, u"old")},
        {"old moved", movedByFragment(u"old")},
        {"OLD added", change(&CCollectionSignets::veAjoute, u"OLD")},
        {"OLD set", change(&CCollectionSignets::veSet, u"OLD")},
        {"OLD moved", movedByFragment(u"OLD")},
    };
    const std::vector<std::pair<std::string, EErreur>> answers = AnswersWhileAStepIsUnderWay(doc, asked);
    ASSERT_EQ(answers.size(), asked.size());
    for (size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ(answers[i], std::pair(std::string(asked[i].first), EErreur::OperationImpossible));
    EXPECT_EQ(savedMarks(*doc), before);

    std::vector<EErreur> codes;
    for (const std::u16string_view name : {u"old", u"XML"})
        codes.push_back(codeOf(&CCollectionSignets::veAjoute, name));
    codes.push_back(codeOf(&CCollectionSignets::veSet, u"xml"));
    CXError moved;
    movedByFragment(u"Xml")(moved);
    codes.push_back(moved.eGetCode());
    EXPECT_EQ(codes, std::vector<EErreur>(4, EErreur::SignetExistant));
    EXPECT_EQ(savedMarks(*doc), before);
}

/// While a step is under way, removing a bookmark that the document lacks, or all of a document that has none, asks for
/// no change: none is refused.
TEST(Bookmarks, NoneToRemoveIsNoChangeToRefuse) {
    Edited doc("<p>{abcd}</p>");
    const auto bookmarks = Cree<CCollectionSignets>(Ref(doc.get()));
    std::vector<EStatutVM> statuses;
    const Setters asked = {
        {"removed",
         [&](CXError& e) {
             statuses.push_back(bookmarks->veSupprime(CValeurVM::Texte(u"none"), {nullptr, e}));
         }},
        {"emptied",
         [&](CXError& e) {
             statuses.push_back(bookmarks->veSupprimeTout({nullptr, e}));
         }},
    };
    EXPECT_THAT(AnswersWhileAStepIsUnderWay(doc, asked),
                ElementsAre(std::pair("removed", EErreur::Aucune), std::pair("emptied", EErreur::Aucune)));
    EXPECT_EQ(statuses, std::vector(2, EStatutVM::Succes));
}

/// The setters of the language that a step's listeners call while it is under way change nothing, record nothing, and
/// say that the change is refused.
TEST(LanguageSetters, SayThatAChangeAskedForWhileAStepIsUnderWayIsRefused) {
    Edited doc(
        R"(<p>{abcd}<hyperlink anchor="top">{e}</hyperlink><bookmarkStart id="4" name="mark"/>)"
        R"(<bookmarkEnd id="4"/></p><p><r><fldChar fldCharType="begin"/></r><r><instrText>TOC \o</instrText></r>)"
        R"(<r><fldChar fldCharType="separate"/></r>{old}<r><fldChar fldCharType="end"/></r></p>)",
        [](Docx& docx) {
            docx.with(ETypeElement::PartieStyles,
                      fromShort(R"(<style type="character" styleId="Strong"><name val="Strong"/></style>)"));
        });
    const auto document = Cree<CDocumentVM>(Ref(doc.get()));
    const Ref<CDocFragmentVM> fragment = pclCreeDocFragmentVM(doc.get(), 1, 2);
    const auto paragraph = pclCreeAttache<CDocParagrapheVM>(doc.get(), STPlaceParagraphe{&doc.nth<CElementW_p>()});
    const auto run = pclCreeAttache<CDocElementTexteVM>(doc.get(), STPlaceTexte{.texte = &doc.nth<CElementW_t>()});
    const auto link =
        pclCreeAttache<CDocElementLienVM>(doc.get(), STPlaceLien{.lien = &doc.nth<CElementW_hyperlink>()});
    const Ref<CDocMiseEnFormeVM> format = pclCreeDocMiseEnFormeVM(doc.range(1, 2));
    const auto bookmarks = Cree<CCollectionSignets>(Ref(doc.get()));
    CXError none;
    // Reset, the settings of a table of contents are its own until the next write, which is refused.
    const Ref<IElementVM> contentsElement =
        pclCreeDocElementVM(*doc, &doc.nth<CElementW_fldChar>())->pclGetTableDesMatieres(none);
    auto& contents = *pclObjetDe<CDocTableDesMatieresVM>(contentsElement.get());
    contents.vReinitialise(STAppel{nullptr, none});
    const auto freeContents = Cree<CDocTableDesMatieresVM>();
    freeContents->SetNumerosPage(true, none);
    const Setters setters{
        {"even and odd pages", [&](CXError& e) { document->SetPagesPairesImpaires(true, e); }},
        {"password", [&](CXError& e) { document->SetMotDePasse(u"secret", e); }},
        {"fragment style", [&](CXError& e) { fragment->SetStyle(u"Normal", e); }},
        {"fragment language", [&](CXError& e) { fragment->SetLangue(u"fr-FR", e); }},
        {"paragraph style", [&](CXError& e) { paragraph->SetStyle(u"Normal", e); }},
        {"run text", [&](CXError& e) { run->SetTexte(u"wxyz", &e); }},
        {"run style", [&](CXError& e) { run->SetStyle(u"Strong", e); }},
        {"link destination", [&](CXError& e) { link->SetDestination(u"bottom", e); }},
        {"field instruction",
         [&](CXError& e) {
             pclCreeAttache<CDocElementFormuleVM>(doc.get(), STPlaceFormule{.champ = &doc.nth<CElementW_fldChar>()})
                 ->SetFormule(u"TOC \\o \"1-2\"", e);
         }},
        {"fragment bold", [&](CXError& e) { format->SetValeur(EProprieteCaractere::Gras, CValeurVM::Entier(1), &e); }},
        {"fragment underlined", [&](CXError& e) { format->SetSoulignement(1, e); }},
        {"bookmark removed",
         [&](CXError& e) {
             bookmarks->veSupprime(CValeurVM::Texte(u"MARK"), STAppel{nullptr, e});
         }},
        {"bookmarks removed",
         [&](CXError& e) {
             bookmarks->veSupprimeTout(STAppel{nullptr, e});
         }},
        {"link removed", [&](CXError& e) { pclCreeDocElementVM(*doc, &doc.nth<CElementW_hyperlink>())->Supprime(e); }},
        {"table of contents removed", [&](CXError& e) { SupprimeTableDesMatieres(*doc.range(8, 0), e); }},
        {"table of contents with page numbers", [&](CXError& e) { contents.SetNumerosPage(true, e); }},
        {"table of contents levels", [&](CXError& e) { contents.SetNiveaux({CXString(u"Other")}, e); }},
        {"table of contents copied",
         [&](CXError& e) {
             contents.vCopieDepuis(*freeContents, STAppel{nullptr, e});
         }},
    };
    // A value that is in force already asks for no change, and none is refused.
    Setters asked = setters;
    asked.emplace_back("fragment not italic",
                       [&](CXError& e) { format->SetValeur(EProprieteCaractere::Italique, CValeurVM::Entier(0), &e); });
    const std::string before = Saved(*doc->pclGetPaquet()).entries.at("word/document.xml");
    const std::vector<std::pair<std::string, EErreur>> answers = AnswersWhileAStepIsUnderWay(doc, asked);
    ASSERT_EQ(answers.size(), setters.size() + 1);
    for (size_t i = 0; i < setters.size(); ++i)
        EXPECT_EQ(answers[i], std::pair(std::string(setters[i].first), EErreur::OperationImpossible));
    EXPECT_EQ(answers.back(), std::pair(std::string("fragment not italic"), EErreur::Aucune));
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1u);
    doc.undo();
    EXPECT_EQ(Saved(*doc->pclGetPaquet()).entries.at("word/document.xml"), before);
    EXPECT_FALSE(document->bPagesPairesImpaires());
    EXPECT_EQ(document->sGetMotDePasse().Vue(), u"");
    EXPECT_FALSE(contents.bGetNumerosPage());
    EXPECT_EQ(contents.Niveaux(), CTableauCXString(9));
}

/// A field's format reads the first run of its instruction and writes them all: refused while a step is under way, a
/// value that the first run has already but another lacks is a change refused all the same.
TEST(LanguageSetters, SayThatAFormatRefusedOnAnyRunOfAFieldIsRefused) {
    Edited doc(R"(<p><r><fldChar fldCharType="begin"/></r><r><rPr><b/></rPr><instrText>PA</instrText></r>)"
               R"(<r><instrText>GE</instrText></r><r><fldChar fldCharType="separate"/></r>{1})"
               R"(<r><fldChar fldCharType="end"/></r></p>)");
    const Ref<IElementVM> format =
        pclCreeAttache<CDocElementFormuleVM>(doc.get(), STPlaceFormule{.champ = &doc.nth<CElementW_fldChar>()})
            ->pclGetMiseEnForme();
    auto& object = *pclObjetDe<CDocMiseEnFormeVM>(format.get());
    ASSERT_EQ(object.GetValeur(EProprieteCaractere::Gras).nEnEntier(), 1);
    const auto bold = [&](int32_t value) {
        return [&, value](CXError& e) { object.SetValeur(EProprieteCaractere::Gras, CValeurVM::Entier(value), &e); };
    };
    const std::string before = doc.shown();
    EXPECT_THAT(AnswersWhileAStepIsUnderWay(doc, {{"bold", bold(1)}, {"not bold", bold(0)}}),
                ElementsAre(std::pair("bold", EErreur::OperationImpossible),
                            std::pair("not bold", EErreur::OperationImpossible)));
    doc.undo();
    EXPECT_EQ(doc.shown(), before);
}

/// So do those of drawings, paragraph layouts, tab stops, sections and their columns, a paragraph's section break, and
/// table rows and columns.
TEST(LanguageSetters, OfLayoutsSectionsTablesAndDrawingsSayThatAChangeAskedForWhileAStepIsUnderWayIsRefused) {
    Edited doc(std::string(R"(<p><pPr><tabs><tab val="left" pos="567"/></tabs></pPr>{abcd}</p>)") +
               R"(<tbl><tblGrid><gridCol w="2000"/></tblGrid><tr><tc><p>{e}</p></tc></tr></tbl>)" + "<p>" +
               field(R"(TOC \o "1-3")", "{g}") + "</p><sectPr/>");
    ASSERT_NE(doc.api().pclInsereImage(*picture(), 1), nullptr);
    const auto image = Cree<CDocElementImageVM>();
    image->Attache(doc.get(), doc.nth<CElementWp_anchor>());
    const Ref<CDocMiseEnPageVM> layout = pclCreeDocMiseEnPageVM(CCibleFormat(doc.get(), &doc.nth<CElementW_p>()));
    const Ref<CDocMiseEnPageVM> fragmentLayout = pclCreeDocMiseEnPageVM(doc.range(2, 2));
    const CTabulationsDoc tabs(CCibleFormat(doc.get(), &doc.nth<CElementW_p>()));
    const auto tab = pclCreeAttache<CDocTabulationVM>(doc.get(), STPlaceTabulation{tabs, *tabs.Identite(0)});
    const auto section = Cree<CDocSectionVM>();
    section->Attache(doc.get(), doc.nth<CElementW_sectPr>());
    const Ref<CDocFormatMulticolonneVM> columns = section->pclGetMulticolonne();
    const auto row = pclCreeAttache<CDocLigneVM>(doc.get(), Poignee<CElementW_tr>(&doc.nth<CElementW_tr>()));
    const auto column = pclCreeAttache<CDocColonneVM>(doc.get(), STPlaceColonne{&doc.nth<CElementW_tbl>(), 0});
    const auto contents = pclCreeAttache<CDocTableDesMatieresVM>(
        doc.get(), *TableDesMatieresDans(*doc.get(), {0, doc->pclGetRacine().nGetLongueur()}));
    Document themed;
    CXError made;
    ASSERT_TRUE(themed->bNouveau(made));
    const auto theme = Cree<CDocThemeVM>(doc.get());
    using enum EProprieteObjet;
    const Setters setters{
        {"picture width", [&](CXError& e) { image->SetLongueur(Largeur, 30, e); }},
        {"picture wrapping", [&](CXError& e) { image->SetHabillage(4, e); }},
        {"picture order", [&](CXError& e) { image->SetEntier(OrdrePile, 7, e); }},
        {"picture file", [&](CXError& e) { image->SetFichier(u"other.png", e); }},
        {"indent", [&](CXError& e) { layout->SetLongueur(EValeurParagraphe::RetraitGauche, 5, e); }},
        {"alignment", [&](CXError& e) { layout->SetAlignement(1, e); }},
        {"shading", [&](CXError& e) { layout->SetCouleurOmbrage(CCouleur(0x00FF00), e); }},
        {"fragment shading", [&](CXError& e) { fragmentLayout->SetCouleurOmbrage(CCouleur(0x0000FF), e); }},
        {"line spacing rule", [&](CXError& e) { layout->SetRegleInterligne(0, e); }},
        {"tab position", [&](CXError& e) { tab->SetPosition(20, e); }},
        {"tab alignment", [&](CXError& e) { tab->SetAlignement(static_cast<int32_t>(EGenreTabulation::Centre), e); }},
        {"orientation", [&](CXError& e) { section->SetOrientation(1, e); }},
        {"top margin", [&](CXError& e) { section->SetLongueur(ELongueurSection::Haut, 10, e); }},
        {"section start", [&](CXError& e) { section->SetTypeDebut(3, e); }},
        {"section break",
         [&](CXError& e) {
             pclCreeAttache<CDocParagrapheVM>(doc.get(), STPlaceParagraphe{&doc.nth<CElementW_p>(2)})
                 ->SetSautSection(EVoisinage::Apres, static_cast<uint32_t>(ETypeSautSection::Continu), e);
         }},
        {"first page", [&](CXError& e) { section->SetPremierePageDistincte(true, e); }},
        {"column count", [&](CXError& e) { columns->SetNombre(2, e); }},
        {"column separator", [&](CXError& e) { columns->SetLigneSeparation(true, e); }},
        {"row height", [&](CXError& e) { row->SetHauteur(20, e); }},
        {"row height rule", [&](CXError& e) { row->SetRegleHauteur(static_cast<int32_t>(ERegleHauteur::Exacte), e); }},
        {"column width", [&](CXError& e) { column->SetLargeur(30, e); }},
        {"contents page numbers", [&](CXError& e) { contents->SetNumerosPage(false, e); }},
        {"theme",
         [&](CXError& e) {
             theme->vCopieDepuis(*Cree<CDocThemeVM>(themed.get()), STAppel{nullptr, e});
         }},
    };
    const uint32_t steps = doc.history().nGetNbAnnulations();
    const std::string before = Saved(*doc->pclGetPaquet()).entries.at("word/document.xml");
    const std::vector<std::pair<std::string, EErreur>> answers = AnswersWhileAStepIsUnderWay(doc, setters);
    ASSERT_EQ(answers.size(), setters.size());
    for (size_t i = 0; i < setters.size(); ++i)
        EXPECT_EQ(answers[i], std::pair(std::string(setters[i].first), EErreur::OperationImpossible));
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps + 1);
    doc.undo();
    EXPECT_EQ(Saved(*doc->pclGetPaquet()).entries.at("word/document.xml"), before);
    // Each is a change that is taken once no step is under way.
    for (const auto& [name, set] : setters) {
        const uint32_t made = doc.history().nGetNbAnnulations();
        CXError error;
        set(error);
        EXPECT_EQ(error.eGetCode(), EErreur::Aucune) << name;
        EXPECT_EQ(doc.history().nGetNbAnnulations(), made + 1) << name;
    }
}

/// A paragraph's mark and a style take no font that differs from theirs only by blanks at its ends, where a run writes
/// it as given: refused while a step is under way, only a font that would have been written says so.
TEST(LanguageSetters, SayThatAFontIsRefusedOnlyWhereItWouldBeWritten) {
    Edited doc(
        R"(<p><pPr><rPr><rFonts ascii="Arial"/></rPr></pPr><r><rPr><rFonts ascii="Arial"/></rPr><t>ab</t></r></p>)",
        [](Docx& docx) {
            docx.with(ETypeElement::PartieStyles,
                      fromShort(R"(<style type="character" styleId="Plain"><name val="Plain"/>)"
                                R"(<rPr><rFonts ascii="Arial"/></rPr></style>)"));
        });
    CXError none;
    const Ref<IElementVM> mark = pclCreeAttache<CDocParagrapheVM>(doc.get(), STPlaceParagraphe{&doc.nth<CElementW_p>()})
                                     ->pclGetMiseEnForme(none);
    const Ref<IElementVM> run =
        pclCreeAttache<CDocElementTexteVM>(doc.get(), STPlaceTexte{.texte = &doc.nth<CElementW_t>()})
            ->pclGetMiseEnForme();
    const Ref<CDocMiseEnFormeVM> style =
        Cree<CDocStyleVM>(*doc, *doc->pclGetPaquet()->piGetStyles()->pclChercheStyle("Plain"))->pclGetMiseEnForme(none);
    const std::pair<const char*, CDocMiseEnFormeVM*> owners[] = {
        {"mark", pclObjetDe<CDocMiseEnFormeVM>(mark.get())},
        {"run", pclObjetDe<CDocMiseEnFormeVM>(run.get())},
        {"style", style.get()},
    };
    const std::pair<std::string, std::u16string_view> fonts[] = {
        {"Arial", u"Arial"}, {"' Arial '", u" Arial "}, {"Arial Black", u"Arial Black"}};
    std::vector<std::string> names;  // Of the setters, which keep pointers to them.
    names.reserve(std::size(owners) * std::size(fonts));
    Setters asked;
    for (const auto& [owner, format] : owners) {
        for (const auto& [name, font] : fonts) {
            asked.emplace_back(names.emplace_back(std::string(owner) + " " + name).c_str(), [=](CXError& e) {
                format->SetValeur(EProprieteCaractere::PoliceAscii, CValeurVM::Texte(font), &e);
            });
        }
    }
    const std::string before = doc.shown();
    const EErreur refused = EErreur::OperationImpossible, kept = EErreur::Aucune;
    using Answer = std::pair<std::string, EErreur>;
    EXPECT_THAT(
        AnswersWhileAStepIsUnderWay(doc, asked),
        ElementsAre(Answer("mark Arial", kept), Answer("mark ' Arial '", kept), Answer("mark Arial Black", refused),
                    Answer("run Arial", kept), Answer("run ' Arial '", refused), Answer("run Arial Black", refused),
                    Answer("style Arial", kept), Answer("style ' Arial '", kept),
                    Answer("style Arial Black", refused)));
    doc.undo();
    EXPECT_EQ(doc.shown(), before);
    // Outside a step, the run writes the font as given, and the mark keeps its own.
    for (const auto& [owner, format] : owners)
        format->SetValeur(EProprieteCaractere::PoliceAscii, CValeurVM::Texte(u" Arial "), &none);
    const auto font = [](CDocMiseEnFormeVM* format) {
        return std::u16string(format->GetValeur(EProprieteCaractere::PoliceAscii).sEnChaine().Vue());
    };
    EXPECT_EQ(font(owners[0].second), u"Arial");
    EXPECT_EQ(font(owners[1].second), u" Arial ");
    EXPECT_EQ(font(owners[2].second), u"Arial");
}

// A stop added before those that a paragraph has is the one at the index that the addition answers.
TEST(Arrays, OfTabStopsAnswerTheIndexOfTheAddedStop) {
    Edited doc(R"(<p><pPr><tabs><tab val="left" pos="2835"/></tabs></pPr>{abcd}</p><sectPr/>)");
    const auto tabs = Cree<CTableauVMTabulations>(CCibleFormat(doc.get(), &doc.nth<CElementW_p>()));
    const auto stop = Cree<CDocTabulationVM>();
    CXError none;
    stop->SetPosition(10, none);
    uint32_t index = 99;
    ASSERT_EQ(tabs->veAjoute(*stop, index, STAppel{nullptr, none}), EStatutVM::Succes);
    ASSERT_EQ(tabs->vnGetNombre(), 2);
    const Ref<IElementVM> added = tabs->vpiGetItem(index, STAppel{nullptr, none});
    ASSERT_TRUE(added);
    EXPECT_NEAR(pclObjetDe<CDocTabulationVM>(added.get())->dGetPosition(), 10, 0.01);
}

/// The tab stops of a paragraph, added to or removed from while a step is under way, say that the change is refused
/// rather than that the stop names nothing; once no step is under way, each is made.
TEST(LanguageSetters, OfTabStopListsSayThatAChangeAskedForWhileAStepIsUnderWayIsRefused) {
    Edited doc(R"(<p><pPr><tabs><tab val="left" pos="567"/></tabs></pPr>{abcd}</p><sectPr/>)");
    const auto tabs = Cree<CTableauVMTabulations>(CCibleFormat(doc.get(), &doc.nth<CElementW_p>()));
    const auto stop = Cree<CDocTabulationVM>();
    CXError made;
    stop->SetPosition(40, made);
    std::vector<EStatutVM> statuses;
    const auto add = [&](CXError& error) {
        uint32_t position = 0;
        statuses.push_back(tabs->veAjoute(*stop, position, STAppel{nullptr, error}));
    };
    const auto remove = [&](uint32_t position) {
        return [&, position](CXError& error) {
            statuses.push_back(tabs->veSupprime(position, STAppel{nullptr, error}));
        };
    };
    const uint32_t steps = doc.history().nGetNbAnnulations();
    const EErreur refused = EErreur::OperationImpossible;
    EXPECT_THAT(
        AnswersWhileAStepIsUnderWay(doc, {{"added", add}, {"first removed", remove(0)}, {"none removed", remove(5)}}),
        ElementsAre(std::pair("added", refused), std::pair("first removed", refused),
                    std::pair("none removed", EErreur::Aucune)));
    EXPECT_EQ(statuses, (std::vector{EStatutVM::Refuse, EStatutVM::Refuse, EStatutVM::Introuvable}));
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps + 1);
    EXPECT_EQ(tabs->vnGetNombre(), 1);
    statuses.clear();
    CXError none;
    add(none);
    EXPECT_EQ(tabs->vnGetNombre(), 2);
    remove(0)(none);
    EXPECT_EQ(tabs->vnGetNombre(), 1);
    EXPECT_EQ(statuses, std::vector(2, EStatutVM::Succes));
    EXPECT_EQ(none.eGetCode(), EErreur::Aucune);
}

/// A story lists each paragraph and, after its own, each table; a range's fragments are its texts cut to it, without
/// the marks that take no character; its elements are its pieces, the marks among them. Past the last item is none.
TEST(Arrays, ListParagraphsTablesFragmentsAndElements) {
    Edited doc("<p>{a}</p>" + table({"<p>{b}</p>", "<p>{c}</p>"}) + "<p>{d}" + bold("ef") +
               "<bookmarkStart id=\"1\" name=\"m\"/><bookmarkEnd id=\"1\"/>{gh}</p>");
    const auto paragraphs = Cree<CTableauVMDocument>(doc.get());
    ASSERT_EQ(paragraphs->vnGetNombre(), 5);
    CXError none;
    const STAppel call{nullptr, none};
    EXPECT_FALSE(paragraphs->vpiGetItem(5, call));
    EXPECT_FALSE(paragraphs->vpiGetItem(-1, call));
    for (int64_t i = 0; i < 5; ++i) EXPECT_TRUE(paragraphs->vpiGetItem(i, call)) << i;

    // "d", "ef", the marks and "gh" start at 6: the range takes "d", "ef" and "g".
    const Ref<CPlageDocument> range = doc.range(6, 4);
    const auto fragments = Cree<CTableauVMFragmentsPlage>(range);
    std::vector<std::u16string> texts;
    for (int64_t i = 0; i < fragments->vnGetNombre(); ++i)
        texts.push_back(pclObjetDe<CDocFragmentVM>(fragments->vpiGetItem(i, call).get())->sGetTexte());
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"d", u"ef", u"g"}));
    EXPECT_FALSE(fragments->vpiGetItem(3, call));
    const auto inside = Cree<CTableauVMFragmentsPlage>(doc.range(8, 3));
    ASSERT_EQ(inside->vnGetNombre(), 2);
    EXPECT_EQ(pclObjetDe<CDocFragmentVM>(inside->vpiGetItem(0, call).get())->sGetTexte(), u"f");

    const auto elements = Cree<CTableauVMElementsPlage>(range);
    ASSERT_EQ(elements->vnGetNombre(), 5);
    EXPECT_TRUE(elements->vpiGetItem(4, call));
    EXPECT_FALSE(elements->vpiGetItem(5, call));
}

/// So do the paragraph lists of a story and of a range: a deletion that the history refuses removes nothing, and says
/// so rather than answer success.
TEST(LanguageSetters, OfParagraphListsSayThatADeletionAskedForWhileAStepIsUnderWayIsRefused) {
    Edited doc(R"(<p>{abcd}</p><p>{ef}</p><p>{gh}</p><sectPr/>)");
    const Ref<CCollectionIndexeeVM> lists[] = {Cree<CTableauVMDocument>(doc.get()),
                                               Cree<CTableauVMParagraphesPlage>(doc.range(5, 1))};
    struct Answer {
        EStatutVM statut;
        EErreur code;
        bool operator==(const Answer&) const = default;
    };
    const auto remove = [&](CCollectionIndexeeVM& list) {
        CXError error;
        const EStatutVM statut = list.veSupprime(0, STAppel{nullptr, error});
        return Answer{statut, error.eGetCode()};
    };
    std::vector<Answer> answers;
    const CAbonnement listening =
        doc->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
            if (answers.empty())
                for (const Ref<CCollectionIndexeeVM>& list : lists) answers.push_back(remove(*list));
        });
    const uint32_t steps = doc.history().nGetNbAnnulations();
    doc.api().Remplace(u"x", 0, 0, 0);
    EXPECT_EQ(answers, std::vector(2, Answer{EStatutVM::Refuse, EErreur::OperationImpossible}));
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps + 1);
    EXPECT_EQ(doc.shown(), "<p>{xabcd}</p><p>{ef}</p><p>{gh}</p><sectPr/>");
    // Outside a step, the first list removes the first paragraph, and the range's list the first that it touches.
    for (const Ref<CCollectionIndexeeVM>& list : lists)
        EXPECT_EQ(remove(*list), (Answer{EStatutVM::Succes, EErreur::Aucune}));
    EXPECT_EQ(doc.shown(), "<p>{gh}</p><sectPr/>");
}

/// A bookmark over a range that cuts a surrogate pair takes the pair whole, at its start as at its end; one at a caret
/// between the halves stands after the pair, where typing there would go.
TEST(Bookmarks, TakeWholeTheSurrogatePairThatTheirRangeCuts) {
    const struct {
        const char* where;
        uint32_t start, length;
        STEtendue marked;
    } cases[] = {
        {"the start", 2, 2, {1, 4}},
        {"the end", 0, 2, {0, 3}},
        {"both ends", 2, 3, {1, 6}},
        {"a caret", 2, 0, {3, 3}},
    };
    for (const auto& c : cases) {
        // a, a pair at 1 and 2, b, another pair at 4 and 5, c.
        Edited doc(
            "<p>{a\xF0\x9F\x98\x80"
            "b\xF0\x9F\x98\x81"
            "c}</p>");
        EXPECT_TRUE(doc.api().bAjouteSignet(u"m", *doc.range(c.start, c.length))) << c.where;
        CVisiteurSignets bookmarks(doc->pclGetRacine(), u"m");
        bookmarks.Execute();
        EXPECT_EQ(bookmarks.Signets().at(0).etendue, c.marked) << c.where;
    }
}

/// Past the largest id that a file holds, a new bookmark takes the smallest that none has: one above the highest would
/// be negative, and would be given again after a save, where the marks of the two would pair.
TEST(Bookmarks, TakeAnIdThatNoneHasPastTheLargest) {
    const auto ids = [](const Edited& doc) {
        std::vector<int32_t> found;
        for (size_t i = 0; i < 4; ++i) found.push_back(doc.nth<CElementW_bookmarkStart>(i).id);
        std::ranges::sort(found);
        return found;
    };
    Edited doc(
        "<p>{ab}<bookmarkStart id=\"0\" name=\"low\"/>{c}<bookmarkEnd id=\"0\"/>"
        "<bookmarkStart id=\"2147483647\" name=\"top\"/>{d}<bookmarkEnd id=\"2147483647\"/></p>");
    EXPECT_TRUE(doc.api().bAjouteSignet(u"one", *doc.range(0, 1)));
    doc.api().bPlaceSignet(u"top", *doc.range(3, 1));
    EXPECT_TRUE(doc.api().bAjouteSignet(u"two", *doc.range(1, 0)));
    EXPECT_EQ(ids(doc), (std::vector<int32_t>{0, 1, 2, 3}));

    Edited saved(
        "<p>{ab}</p><p><bookmarkStart id=\"2147483647\" name=\"top\"/>{d}<bookmarkEnd id=\"2147483647\"/></p>");
    EXPECT_TRUE(saved.api().bAjouteSignet(u"one", *saved.range(0, 1)));
    CXBuffer bytes;
    CXError error;
    ASSERT_TRUE(saved->bEnregistreTampon(bytes, error));
    Edited again(bytes);
    EXPECT_TRUE(again.api().bAjouteSignet(u"two", *again.range(1, 0)));
    EXPECT_TRUE(again.api().bAjouteSignet(u"three", *again.range(3, 1)));
    CVisiteurSignets all(again->pclGetRacine());
    all.Execute();
    std::vector<std::pair<std::string, STEtendue>> spans;
    for (const STSignet& bookmark : all.Signets()) spans.emplace_back(sVersUTF8(bookmark.nom), bookmark.etendue);
    EXPECT_THAT(spans, testing::UnorderedElementsAre(
                           testing::Pair("one", STEtendue{0, 1}), testing::Pair("two", STEtendue{1, 1}),
                           testing::Pair("three", STEtendue{3, 4}), testing::Pair("top", STEtendue{3, 4})));
}

/// A branch of an alternate content that the document does not show is saved with it: a new bookmark takes neither
/// the id nor the name of a bookmark in its text box, which the file would then hold twice.
TEST(Bookmarks, TakeNoIdOrNameThatABranchNotShownHolds) {
    Edited doc(
        R"(<p><r><mc:AlternateContent><mc:Choice Requires="wps"><drawing><wp:inline><wp:docPr id="1" name="n"/>)"
        R"(<a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx><txbxContent><p>{t}</p></txbxContent></wps:txbx>)"
        "</wps:wsp></a:graphicData></a:graphic></wp:inline></drawing></mc:Choice><mc:Fallback><pict><v:shape>"
        R"(<v:textbox><txbxContent><p><bookmarkStart id="0" name="f"/>{t}<bookmarkEnd id="0"/></p></txbxContent>)"
        "</v:textbox></v:shape></pict></mc:Fallback></mc:AlternateContent></r>{x}</p>");
    EXPECT_FALSE(doc.api().bAjouteSignet(u"F", *doc.range(1, 1)));
    EXPECT_TRUE(doc.api().bAjouteSignet(u"n", *doc.range(1, 1)));
    EXPECT_THAT(savedMarks(*doc), ElementsAre("Start0f", "End0", "Start1n", "End1"));
}

/// A mark that the document keeps only as XML, below an element that it does not know, is saved, and so is one in a
/// branch of an alternate content that it does not show: neither a new bookmark nor a pasted one takes its id, whose
/// marks would then pair with the new one's, and no new bookmark takes its name.
TEST(Bookmarks, TakeNoIdOrNameThatAMarkSavedButNotShownHolds) {
    const std::string kept = "<bookmarkStart id=\"0\" name=\"kept\"/><bookmarkEnd id=\"0\"/>";
    const auto behindAShape = [](const std::string& shown, const std::string& fallback) {
        return "<mc:AlternateContent><mc:Choice Requires=\"wps\">" + shown + "</mc:Choice><mc:Fallback>" + fallback +
               "</mc:Fallback></mc:AlternateContent>";
    };
    // Below an unknown element, in the properties of a paragraph's mark, beside custom XML, whose wrapper the model
    // does not know either, and in the fallback of content that the document shows, among runs or among blocks.
    for (const std::string& body :
         {"<p>{ab}<zz>" + kept + "</zz>{c}</p>", "<p><pPr><rPr>" + kept + "</rPr></pPr>{abc}</p>",
          "<p>{ab}<customXml><zz>" + kept + "</zz>{c}</customXml></p>",
          "<p>{ab}" + behindAShape("<r><t>y</t></r>", kept) + "{c}</p>",
          behindAShape("<p>{y}</p>", "<p>" + kept + "</p>") + "<p>{abc}</p>"}) {
        Edited doc(body);
        EXPECT_FALSE(doc.api().bAjouteSignet(u"Kept", *doc.range(1, 1))) << "a second bookmark of its name: " << body;
        EXPECT_TRUE(doc.api().bAjouteSignet(u"n", *doc.range(1, 1)));
        EXPECT_THAT(savedMarks(*doc), UnorderedElementsAre("Start1n", "End1", "Start0kept", "End0")) << body;
        // Set over a range, the name stays the file's once: a mark that the model reads moves, one kept as XML stays,
        // and so does the text.
        const std::string text = doc.text();
        doc.api().bPlaceSignet(u"Kept", *doc.range(0, 1));
        const std::vector<std::string> marks = savedMarks(*doc);
        EXPECT_EQ(std::ranges::count_if(marks, [](const std::string& mark) { return mark.ends_with("ept"); }), 1)
            << body;
        EXPECT_EQ(doc.text(), text) << body;
    }
    // A bookmark that the model reads under the name in another case is not moved either: it stays where it was, and
    // the refused set leaves no step.
    Edited both("<p>{a}<bookmarkStart id=\"1\" name=\"KEPT\"/>{b}<bookmarkEnd id=\"1\"/><zz>" + kept + "</zz>{c}</p>");
    const std::vector<std::string> before = savedMarks(*both);
    const size_t steps = both->Annulation().nGetNbAnnulations();
    EXPECT_FALSE(both.api().bPlaceSignet(u"Kept", *both.range(2, 1)));
    EXPECT_EQ(savedMarks(*both), before);
    EXPECT_EQ(both->Annulation().nGetNbAnnulations(), steps);

    Edited pasted("<p>{ab}<zz>" + kept + "</zz>{c}</p>");
    const Edited source("<p>{x}<bookmarkStart id=\"0\" name=\"p\"/>{y}<bookmarkEnd id=\"0\"/></p>");
    ASSERT_TRUE(pasted.api().pclInsereContenu(source->pclGetRacine(), 3));
    EXPECT_THAT(savedMarks(*pasted), ElementsAre("Start0kept", "End0", "Start1p", "End1"));
}

/// So does a header's: a new bookmark there, or a pasted one, would pair in the header's part with the mark that it
/// keeps, and one in the body would be the file's second of its id or name.
TEST(Bookmarks, InAHeaderTakeNoIdThatAMarkSavedButNotShownThereHolds) {
    const std::string kept = R"(<w:zz><w:bookmarkStart w:id="0" w:name="kept"/><w:bookmarkEnd w:id="0"/></w:zz>)";
    const auto withHeader = [&] {
        return Edited(R"(<p>{ab}</p><sectPr><headerReference type="default" r:id="h"/></sectPr>)", [&](Docx& docx) {
            const STGenrePartie& header = *pclGenreParType(ETypeElement::PartieHeader);
            docx.entry("word/header1.xml",
                       R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                       R"(<w:p><w:r><w:t>head</w:t></w:r>)" +
                           kept + "</w:p></w:hdr>",
                       header.typeContenu);
            docx.relate("word/document.xml", header.typeRelation, "header1.xml", "h");
        });
    };
    const auto headerMarks = [](const Edited& doc) {
        const std::string saved = Saved(*doc->pclGetPaquet())["word/header1.xml"];
        std::vector<std::string> marks;
        const std::regex mark(R"re(<w:bookmark(Start|End) w:id="(\d+)"( w:name="(\w+)")?)re");
        for (auto it = std::sregex_iterator(saved.begin(), saved.end(), mark); it != std::sregex_iterator(); ++it)
            marks.push_back((*it)[1].str() + (*it)[2].str() + (*it)[4].str());
        return marks;
    };
    const Edited doc = withHeader();
    ASSERT_TRUE(doc.api().bAjouteSignet(u"n", *pclCreePlageDocument(&doc.header(), 1, 2)));
    EXPECT_THAT(headerMarks(doc), UnorderedElementsAre("Start1n", "End1", "Start0kept", "End0"));
    // The ids and names are the whole document's: one in the body takes neither.
    const Edited inBody = withHeader();
    EXPECT_FALSE(inBody.api().bAjouteSignet(u"Kept", *inBody.range(1, 1)));
    ASSERT_TRUE(inBody.api().bAjouteSignet(u"b", *inBody.range(1, 1)));
    EXPECT_THAT(savedMarks(*inBody), ElementsAre("Start1b", "End1"));
}

/// A text box that an edit has removed is kept by its undo, out of the document: a bookmark set there would leave the
/// file, and the one that it was to move with it. Adding or setting one there is refused, and the old one stays.
TEST(Bookmarks, TakeNoPlaceInARemovedTextBox) {
    Edited doc("<p>{ab}</p>");
    ASSERT_TRUE(doc.api().bAjouteSignet(u"m", *doc.range(0, 1)));
    doc.api().pclInsereElement(*CDescriptionObjetDessin::pclCreeZoneTexte(), 1);
    const Ref<IDocument> box(doc->piGetPorteurDe(doc.nth<CElementW_p>(1)));
    TexteRicheDe(*box).RemplaceTexte(u"inside", 0, 0, 0);
    const Ref<CPlageDocument> inBox = pclCreePlageDocument(box.get(), 1, 2);
    ASSERT_TRUE(doc.api().bAjouteSignet(u"placed", *inBox)) << "a text box in place takes one";
    doc.undo();
    doc.api().RemplaceTexte(u"", 1, 1, 0);
    ASSERT_EQ(doc.text(), "ab\n");
    const size_t steps = doc->Annulation().nGetNbAnnulations();
    EXPECT_FALSE(doc.api().bAjouteSignet(u"new", *inBox));
    // The name that a bookmark has is not why: the move is refused as an addition there is.
    bool taken = true;
    EXPECT_FALSE(doc.api().bPlaceSignet(u"m", *inBox, &taken));
    EXPECT_FALSE(taken);
    taken = true;
    EXPECT_FALSE(doc.api().bAjouteSignet(u"m", *inBox, &taken));
    EXPECT_FALSE(taken);
    EXPECT_THAT(savedMarks(*doc), ElementsAre("Start0m", "End0"));
    EXPECT_EQ(doc->Annulation().nGetNbAnnulations(), steps);
}

/// Marks that a pasted piece keeps only as XML come with it under ids that the document leaves free, the same to both
/// marks of one id, so that they pair with no bookmark of the document.
TEST(Bookmarks, MarksKeptAsXmlArePastedUnderFreeIds) {
    const std::string kept = "<zz><bookmarkStart id=\"0\" name=\"kept\"/></zz>{c}<zz><bookmarkEnd id=\"0\"/></zz>";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"<p>{ab}" + kept + "</p>", {"Start0d", "Start1kept", "End1", "End0"}},
        // Nor the id that a pasted bookmark keeps.
        {"<p>{a}<bookmarkStart id=\"1\" name=\"m\"/>{b}<bookmarkEnd id=\"1\"/>" + kept + "</p>",
         {"Start0d", "Start1m", "End1", "Start2kept", "End2", "End0"}},
    };
    for (const auto& [source, marks] : cases) {
        Edited pasted("<p>{x}<bookmarkStart id=\"0\" name=\"d\"/>{y}<bookmarkEnd id=\"0\"/></p>");
        ASSERT_TRUE(pasted.api().pclInsereContenu(Edited(source)->pclGetRacine(), 1));
        EXPECT_THAT(savedMarks(*pasted), testing::ElementsAreArray(marks)) << source;
    }
}

/// The list of bookmarks and the page references take two names that differ only by case for one, so no new bookmark
/// gets a name in use in another case, and setting one moves every bookmark that has its name in any case.
TEST(Bookmarks, TakeNoNameThatIsInUseInAnotherCase) {
    Edited doc(
        "<p>{a}<bookmarkStart id=\"1\" name=\"Intro\"/>{bc}<bookmarkEnd id=\"1\"/>"
        "<bookmarkStart id=\"2\" name=\"INTRO\"/>{d}<bookmarkEnd id=\"2\"/></p>");
    const auto bookmarks = [&] {
        CVisiteurSignets all(doc->pclGetRacine());
        all.Execute();
        std::vector<std::pair<std::string, STEtendue>> found;
        for (const STSignet& bookmark : all.Signets()) found.emplace_back(sVersUTF8(bookmark.nom), bookmark.etendue);
        return found;
    };
    using Found = std::vector<std::pair<std::string, STEtendue>>;
    EXPECT_FALSE(doc.api().bAjouteSignet(u"intro", *doc.range(0, 1)));
    EXPECT_TRUE(doc.api().bAjouteSignet(u"Intro2", *doc.range(0, 1)));
    expectOneExactStep(*doc, [&] { doc.api().bPlaceSignet(u"iNtRo", *doc.range(3, 1)); });
    EXPECT_EQ(bookmarks(), (Found{{"Intro2", {0, 1}}, {"iNtRo", {3, 4}}}));
    const auto has = [&](std::u16string name) {
        CVisiteurSignets one(doc->pclGetRacine(), name);
        one.Execute();
        return one.pclGetPremier() != nullptr;
    };
    doc.undo();
    EXPECT_EQ(bookmarks(), (Found{{"Intro2", {0, 1}}, {"Intro", {1, 3}}}));
    EXPECT_TRUE(has(u"INTRO"));
    // Removing by name stays exact, as a lookup by name is.
    doc.api().bSupprimeSignet(u"INTRO");
    EXPECT_FALSE(has(u"INTRO"));
    EXPECT_TRUE(has(u"Intro"));
}

TEST(Language, IsGivenToExactlyTheRange) {
    Edited doc("<p>{abc}</p><p>{d}</p>");
    const auto set = [&](uint32_t start, uint32_t length, std::u16string_view tag) {
        return bEnregistre<CCommandeLangueFragment>(*doc.range(start, length), tag);
    };
    const auto languages = [&] {
        std::vector<std::string> tags;
        for (size_t i = 0; i < 4; ++i) tags.push_back(sVersUTF8(doc.nth<CElementW_t>(i).GetLangue()));
        return tags;
    };
    EXPECT_FALSE(set(1, 1, u"zz-ZZ"));
    expectOneExactStep(*doc, [&] { set(1, 1, u"de-DE"); });
    EXPECT_FALSE(set(1, 1, u"de-DE"));
    expectOneExactStep(*doc, [&] { set(4, 2, u"it-IT"); });
    EXPECT_THAT(languages(), ElementsAre("", "de-DE", "", "it-IT"));
    EXPECT_TRUE(set(0, 3, u""));
    EXPECT_THAT(languages(), ElementsAre("", "", "", "it-IT"));

    // A run that has the tag already, spelt with blanks around it or in other capitals, is neither split nor
    // rewritten; a run of another tag beside it still is.
    Edited spelt(R"(<p><r><rPr><lang val=" de-DE "/></rPr><t>ab</t></r><r><rPr><lang val="DE-de"/></rPr><t>cd</t></r>)"
                 R"(<r><rPr><lang val="fr-FR"/></rPr><t>ef</t></r></p>)");
    const std::string before = spelt.shown();
    EXPECT_FALSE(bEnregistre<CCommandeLangueFragment>(*spelt.range(1, 3), u"de-DE"));
    EXPECT_EQ(spelt.shown(), before);
    ASSERT_TRUE(bEnregistre<CCommandeLangueFragment>(*spelt.range(1, 5), u"de-DE"));
    EXPECT_EQ(sVersUTF8(spelt.nth<CElementW_t>(0).GetLangue()), " de-DE ");
    EXPECT_EQ(sVersUTF8(spelt.nth<CElementW_t>(1).GetLangue()), "DE-de");
    EXPECT_EQ(sVersUTF8(spelt.nth<CElementW_t>(2).GetLangue()), "de-DE");
}

/// A format or a language given to a range that cuts a surrogate pair takes the pair whole, as a replacement does:
/// split between two runs, each half would be saved as a replacement character.
TEST(Language, AndFormatsTakeASurrogatePairWhole) {
    const std::u16string text = u"a\U0001F600b\U0001F600c";
    const struct {
        const char* what;
        std::function<bool(const Edited&, uint32_t, uint32_t)> apply;
    } commands[] = {
        {"language",
         [](const Edited& doc, uint32_t start, uint32_t length) {
             return bEnregistre<CCommandeLangueFragment>(*doc.range(start, length), u"de-DE");
         }},
        {"bold",
         [](const Edited& doc, uint32_t start, uint32_t length) {
             Cree<CMiseEnFormeDocPlage>(doc.range(start, length))->vModifie(EProprieteCaractere::Gras, true);
             return doc.history().nGetNbAnnulations() == 1;
         }},
    };
    // Each pair takes two positions: 1 and 2 for the first, 4 and 5 for the second.
    const struct {
        const char* where;
        uint32_t start, length;
        std::u16string_view inside;
    } ranges[] = {
        {"its start", 2, 2, u"\U0001F600b"},
        {"its end", 3, 2, u"b\U0001F600"},
        {"both ends", 2, 3, u"\U0001F600b\U0001F600"},
    };
    for (const auto& command : commands) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(std::string(command.what) + " cutting " + range.where);
            Edited doc("<p>{" + sVersUTF8(text) + "}</p>");
            ASSERT_TRUE(command.apply(doc, range.start, range.length));
            EXPECT_EQ(sVersUTF8(doc.nth<CElementW_t>(1).GetTexte().Vue()), sVersUTF8(range.inside));
            CXBuffer bytes;
            CXError error;
            ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
            EXPECT_EQ(Edited(bytes).api().sGetTexteBrut(0, kLongueurJusquALaFin), text);
            doc.undo();
            EXPECT_EQ(doc.shown(), Edited("<p>{" + sVersUTF8(text) + "}</p>").shown());
        }
    }
}

TEST(Tables, FillTheWidthAvailable) {
    Edited doc("<p>{ab}</p><sectPr><pgSz w=\"7938\" h=\"9000\"/><pgMar left=\"1134\" right=\"1134\"/></sectPr>");
    const auto tail = doc.range(2, 1);
    expectOneExactStep(*doc, [&] {
        EXPECT_EQ(doc.api().EnregistreCommandeTableau(1, 2, 3)->Etendue(), (STEtendue{2, 8}));
    });
    EXPECT_EQ(doc.text(), "a\n\n\n\n\n\n\nb\n");
    EXPECT_EQ(doc.api().EnregistreCommandeTableau(0, 1, 1)->Etendue(), (STEtendue{0, 1}));
    doc.undo();
    EXPECT_EQ(tail->nGetDebut(), 9u);
    EXPECT_EQ(doc.nth<CElementW_tbl>().nGetLargeurColonne(1), 50000);

    auto& cell = doc.nth<CElementW_tc>();
    for (const auto side : {ECoteBordure::Gauche, ECoteBordure::Droite}) cell.SetMarge(side, 5000);
    doc.api().EnregistreCommandeTableau(2, 2, 0);
    EXPECT_NEAR(doc.nth<CElementW_tbl>(1).nGetLargeurColonne(0), 20000, 18);
}

// In a section of several columns of text, a new table is as wide as the narrowest of them; equal columns share the
// text's width.
TEST(Tables, FillTheNarrowestColumnOfTheSection) {
    const struct {
        const char* columns;
        int32_t width;  // of each of the table's two columns
    } cases[] = {
        {"<cols num=\"2\"/>", 25000},
        {"<cols num=\"4\" equalWidth=\"1\"/>", 12500},
        {"<cols num=\"2\" equalWidth=\"0\"><col w=\"3402\"/><col w=\"1701\"/></cols>", 15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        Edited doc(
            std::string("<p>{ab}</p><sectPr><pgSz w=\"7938\" h=\"9000\"/><pgMar left=\"1134\" right=\"1134\"/>") +
            c.columns + "</sectPr>");
        ASSERT_TRUE(doc.api().EnregistreCommandeTableau(1, 2, 1));
        for (const size_t column : {0u, 1u})
            EXPECT_NEAR(doc.nth<CElementW_tbl>().nGetLargeurColonne(column), c.width, 18);
        EXPECT_NEAR(doc.nth<CElementW_tc>(1).nGetLargeurCellule(), c.width, 18);
    }
}

TEST(Tables, OneTooWideOrTooLargeForTheModelIsNotInserted) {
    Edited doc("<p>{ab}</p>");
    const std::string before = bodyXml(*doc);
    for (const auto& [columns, rows] : {std::pair{4097, 1}, {4096, 257}, {1, (1 << 20) + 1}, {-1, INT32_MAX}}) {
        ASSERT_FALSE(doc.api().EnregistreCommandeTableau(1, columns, rows)) << columns << " x " << rows;
        EXPECT_EQ(doc->Annulation().nGetNbAnnulations(), 0u);
        EXPECT_EQ(bodyXml(*doc), before);
    }
}

TEST(Tables, ADragIsOneStepThatUndoFollowsExactly) {
    Edited doc(table({"<p>{a}</p>", "<p>{b}</p>"}) + "<p/>");
    EXPECT_FALSE(doc.api().pclGetPoigneeColonne(4, 0));
    const auto handle = doc.api().pclGetPoigneeColonne(0, 0);
    expectOneExactStep(*doc, [&] {
        handle->Deplace(0, 0, -90000, 0);
        EXPECT_NEAR(doc.nth<CElementW_tbl>().nGetLargeurColonne(0), 2500, 18);
        handle->Deplace(0, 0, 10000, 0);
    });
    EXPECT_NEAR(doc.nth<CElementW_tc>(0).nGetLargeurCellule(), 12500, 18);
    EXPECT_NEAR(doc.nth<CElementW_tc>(1).nGetLargeurCellule(), 87500, 18);
    expectOneExactStep(*doc, [&] { handle->Deplace(0, 0, 0, 10000); });
    handle->Termine();
    expectOneExactStep(*doc, [&] { handle->Deplace(0, 0, 0, 10000); });
    EXPECT_EQ(doc.nth<CElementW_tr>().nGetHauteur(), 20000);
}

// No column becomes narrower than 2.5 mm: the border between two columns keeps the sum of their widths, and the last
// border moves alone.
TEST(Tables, ADragStopsEachColumnAtItsLeast) {
    const struct {
        uint32_t position;
        int32_t delta;
        int32_t first, second;
    } cases[] = {
        {0, -90000, 2500, 97500},
        {0, 90000, 97500, 2500},
        {2, 5000, 50000, 55000},
        {2, -90000, 50000, 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " by " + std::to_string(c.delta));
        Edited doc(table({"<p>{a}</p>", "<p>{b}</p>"}) + "<p/>");
        doc.api().pclGetPoigneeColonne(c.position, 0)->Deplace(0, 0, c.delta, 0);
        const auto& grid = doc.nth<CElementW_tbl>();
        EXPECT_NEAR(grid.nGetLargeurColonne(0), c.first, 18);
        EXPECT_NEAR(grid.nGetLargeurColonne(1), c.second, 18);
        EXPECT_NEAR(doc.nth<CElementW_tc>(1).nGetLargeurCellule(), c.second, 18);
    }
}

// A row's border moves from where the row shows it: as laid out when its height is automatic, or at least its height
// and shown taller; else from its height.
TEST(Tables, ARowDragStartsFromTheHeightTheRowShows) {
    const struct {
        const char* rule;
        int32_t shown;
        int32_t expected;
        int32_t delta = 1000;
    } cases[] = {
        {"auto", 30000, 31000},
        {"atLeast", 30000, 31000},
        {"atLeast", 5000, 11000},
        {"atLeast", 0, 11000},
        {"exact", 30000, 11000},
        // No row becomes lower than 2.5 mm.
        {"exact", 0, 2500, -9000},
        {"auto", 3000, 2500, -2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " shown " + std::to_string(c.shown) + " by " + std::to_string(c.delta));
        Edited doc("<tbl><tblGrid><gridCol w='1000'/></tblGrid><tr><trPr><trHeight val='567' hRule='" +
                   std::string(c.rule) + "'/></trPr><tc><p>{a}</p></tc></tr></tbl><p/>");
        const std::string before = doc.shown();
        doc.api().pclGetPoigneeColonne(0, uint64_t{static_cast<uint32_t>(c.shown)} << 32)->Deplace(0, 0, 0, c.delta);
        EXPECT_EQ(doc.nth<CElementW_tr>().nGetRegleHauteur(), ERegleHauteur::Exacte);
        EXPECT_NEAR(doc.nth<CElementW_tr>().nGetHauteur(), c.expected, 18);
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
    }
}

// The border dragged is that of the second column, whatever the row leaves empty or a content control holds before it;
// every cell of that column and of the next takes its width.
TEST(Tables, ADragMovesTheColumnsUnderTheCell) {
    const auto cell = [](const char* text) {
        return "<tc><tcPr><tcW w='1000' type='dxa'/></tcPr><p>{" + std::string(text) + "}</p></tc>";
    };
    const std::string grid = "<tblGrid><gridCol w='1000'/><gridCol w='1000'/><gridCol w='1000'/></tblGrid>";
    const std::string startsIn = "<tbl>" + grid + "<tr>" + cell("a") + cell("b") + cell("c") +
                                 "</tr><tr><trPr><gridBefore val='1'/></trPr>" + cell("d") + cell("e") +
                                 "</tr></tbl><p/>";
    const std::string controlled = "<tbl>" + grid + "<tr>" + cell("a") + "<sdt><sdtContent>" + cell("b") +
                                   "</sdtContent></sdt>" + cell("c") + "</tr><tr>" + cell("d") + cell("e") + cell("f") +
                                   "</tr></tbl><p/>";
    const struct {
        const char* what;
        const std::string& body;
        uint32_t position;
        std::vector<size_t> columns;  ///< Of each cell.
    } cases[] = {
        {"a row that starts a column in", startsIn, 6, {0, 1, 2, 1, 2}},
        {"a cell that a control holds", controlled, 2, {0, 1, 2, 0, 1, 2}},
        {"below a row whose control holds a cell", controlled, 8, {0, 1, 2, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.body);
        const auto& table = doc.nth<CElementW_tbl>();
        const int32_t column = table.nGetLargeurColonne(0);
        doc.api().pclGetPoigneeColonne(c.position, 0)->Deplace(0, 0, 5000, 0);
        EXPECT_EQ(table.nGetLargeurColonne(0), column);
        EXPECT_NEAR(table.nGetLargeurColonne(1), column + 5000, 18);
        EXPECT_NEAR(table.nGetLargeurColonne(2), column - 5000, 18);
        for (size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(doc.nth<CElementW_tc>(i).nGetLargeurCellule(), table.nGetLargeurColonne(c.columns[i])) << i;
    }
}

// A row that leaves columns empty before or after its cells gives them a width of its own: a dragged border changes
// it with the width of the column that it leaves empty, and that of no other.
TEST(Tables, ADragChangesTheWidthThatARowGivesTheColumnsItLeavesEmpty) {
    const auto cell = [](const char* text) {
        return "<tc><tcPr><tcW w='1000' type='dxa'/></tcPr><p>{" + std::string(text) + "}</p></tc>";
    };
    const std::string body = "<tbl><tblGrid><gridCol w='1000'/><gridCol w='1000'/><gridCol w='1000'/></tblGrid><tr>" +
                             cell("a") + cell("b") + cell("c") +
                             "</tr><tr><trPr><gridBefore val='1'/><gridAfter val='1'/><wBefore w='1000' type='dxa'/>"
                             "<wAfter w='1000' type='dxa'/></trPr>" +
                             cell("d") + "</tr></tbl><p/>";
    for (const uint32_t position : {0u, 2u}) {
        SCOPED_TRACE(position);
        Edited doc(body);
        const auto& table = doc.nth<CElementW_tbl>();
        const std::string before = doc.shown();
        doc.api().pclGetPoigneeColonne(position, 0)->Deplace(0, 0, 5000, 0);
        const CElementW_trPr& shape = *table.pclGetLigne(1)->proprietes;
        EXPECT_EQ(shape.largeurAvant->valeur.nombre, table.grille->largeurs[0]);
        EXPECT_EQ(shape.largeurApres->valeur.nombre, table.grille->largeurs[2]);
        EXPECT_NE(table.grille->largeurs[position / 2], 1000u);
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
    }
}

// The column to the right of a dragged border is that of the next cell, which a content control may hold; the cell
// after it, three times as wide, gives that column no width.
TEST(Tables, ADragTakesFromTheColumnOfTheNextCellThatAControlHolds) {
    Edited doc(
        "<tbl><tblGrid><gridCol w='1000'/><gridCol w='1000'/><gridCol w='3000'/></tblGrid><tr>"
        "<tc><tcPr><tcW w='1000' type='dxa'/></tcPr><p>{a}</p></tc><sdt><sdtContent><tc><p>{b}</p></tc>"
        "</sdtContent></sdt><tc><tcPr><tcW w='3000' type='dxa'/></tcPr><p>{c}</p></tc></tr></tbl><p/>");
    const auto& table = doc.nth<CElementW_tbl>();
    const int32_t first = table.nGetLargeurColonne(0), second = table.nGetLargeurColonne(1);
    doc.api().pclGetPoigneeColonne(0, 0)->Deplace(0, 0, 5000, 0);
    EXPECT_NEAR(table.nGetLargeurColonne(0), first + 5000, 18);
    EXPECT_NEAR(table.nGetLargeurColonne(1), second - 5000, 18);
}

// A row may hold more columns than the grid has, which the drag does not add to the grid: a cell past its end takes
// the width alone, and one whose border lies past it has nothing to move.
TEST(Tables, ADragAddsNoColumnToTheGrid) {
    const std::string grid = "<tblGrid><gridCol w='1000'/><gridCol w='1000'/></tblGrid>";
    const std::string cell = "<tc><tcPr><tcW w='1000' type='dxa'/></tcPr><p>{x}</p></tc>";
    const struct {
        const char* what;
        std::string row;
        uint32_t position;
        size_t cell;  ///< The one that takes the width, if any.
    } cases[] = {
        {"a cell that spans past the grid", "<tc><tcPr><gridSpan val='5'/></tcPr><p>{a}</p></tc>", 0, SIZE_MAX},
        {"a cell past the grid", cell + cell + cell, 4, 2},
        {"a cell whose neighbour is past the grid", cell + cell + cell, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc("<tbl>" + grid + "<tr>" + c.row + "</tr></tbl><p/>");
        const std::string before = doc.shown();
        const auto& table = doc.nth<CElementW_tbl>();
        const auto width = [&] { return doc.nth<CElementW_tc>(c.cell == SIZE_MAX ? 0 : c.cell).nGetLargeurCellule(); };
        const int32_t widthBefore = width();
        doc.api().pclGetPoigneeColonne(c.position, 0)->Deplace(0, 0, 5000, 0);
        EXPECT_EQ(table.nGetNbColonnesGrille(), 2u);
        if (c.cell == SIZE_MAX) {
            EXPECT_EQ(doc->Annulation().nGetNbAnnulations(), 0u);
            EXPECT_EQ(doc.shown(), before);
            continue;
        }
        EXPECT_NE(width(), widthBefore);
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
    }
}

TEST(Tables, ARowIsResizedAgainAfterRedoHasRemadeIt) {
    Edited doc;
    doc.api().EnregistreCommandeTableau(0, 1, 1);
    doc.api().pclGetPoigneeColonne(0, 0)->Deplace(0, 0, 0, 10000);
    const std::string after = doc.shown();
    for (int i = 0; i < 2; ++i) doc.undo();
    for (int i = 0; i < 2; ++i) doc.redo();
    EXPECT_EQ(doc.shown(), after);
}

}  // namespace
/// A header or footer saves its bookmarks whether or not a section shows it, and whether or not the document reads
/// its marks: a new bookmark does not take the name or the id of one of them.
TEST(Bookmarks, TakeNoNameThatAHeaderSaves) {
    const struct {
        const char* where;
        bool referenced;
        const char* marks;
    } cases[] = {
        {"a header that no section shows", false,
         R"(<w:bookmarkStart w:id="0" w:name="Dup"/><w:bookmarkEnd w:id="0"/>)"},
        {"XML that a shown header keeps", true,
         R"(<w:zzz><w:bookmarkStart w:id="0" w:name="Dup"/><w:bookmarkEnd w:id="0"/></w:zzz>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::string body = "<p>{abcd}</p>";
        if (c.referenced) body += R"(<sectPr><headerReference type="default" r:id="h"/></sectPr>)";
        Edited doc(body, [&](Docx& docx) {
            const STGenrePartie& header = *pclGenreParType(ETypeElement::PartieHeader);
            docx.entry("word/header1.xml",
                       R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p>)" +
                           std::string(c.marks) + R"(<w:r><w:t>head</w:t></w:r></w:p></w:hdr>)",
                       header.typeContenu);
            docx.relate("word/document.xml", header.typeRelation, "header1.xml", "h");
        });
        EXPECT_FALSE(doc.api().bAjouteSignet(u"dup", *doc.range(1, 2)));
        ASSERT_TRUE(doc.api().bAjouteSignet(u"other", *doc.range(1, 2)));
        EXPECT_NE(doc.nth<CElementW_bookmarkStart>().id, 0) << "the header's mark would pair with it";
    }
}

}  // namespace zo::test

namespace zo::test {
namespace {

// The bookmarks of a text box come with a copy of its drawing as those of a paste do: renumbered, or left out when the
// document has their names.
TEST(Elements, ACopyOfADrawingBringsNoBookmarkThatTheDocumentHas) {
    const auto box = [](const std::string& name) {
        return R"(<w:p><w:r><w:drawing><wp:inline><wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u">)"
               R"(<wps:wsp><wps:txbx><w:txbxContent><w:p><w:bookmarkStart w:id="0" w:name=")" +
               name + R"("/><w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p></w:txbxContent></wps:txbx>)" +
               "</wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    };
    const auto copyInto = [](Edited& doc, const Edited& from) {
        const auto copy = pclCreeDocElementVM(*from, findNamed(from.nth<CElementW_p>(), "inline"))->pclGetContenu();
        ASSERT_TRUE(copy);
        doc.api().pclInsereElement(*copy, 0);
    };
    Edited doc(Docx(box("m")).bytes());
    copyInto(doc, doc);
    EXPECT_THAT(savedMarks(*doc), ElementsAre("Start0m", "End0"));

    const Edited other(Docx(box("z")).bytes());
    copyInto(doc, other);
    const std::vector<std::string> after = savedMarks(*doc);
    EXPECT_THAT(after, ElementsAre("Start1z", "End1", "Start0m", "End0"));
    doc.undo();
    EXPECT_THAT(savedMarks(*doc), ElementsAre("Start0m", "End0"));
    doc.redo();
    EXPECT_EQ(savedMarks(*doc), after);
}

}  // namespace
}  // namespace zo::test

namespace zo::test {
namespace {

// A copy of a drawing names no comment or note of its text boxes, as a paste does not: its original names them already,
// and one comment or note in two places is one that other programs refuse or show twice. Its ranges of permission
// take ids of their own.
TEST(Elements, ACopyOfADrawingNamesNoCommentOrNoteOfItsOriginal) {
    const std::string box =
        R"(<w:p><w:r><w:drawing><wp:inline><wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u">)"
        R"(<wps:wsp><wps:txbx><w:txbxContent><w:p><w:commentRangeStart w:id="0"/><w:r><w:t>t</w:t></w:r>)"
        R"(<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r>)"
        R"(<w:r><w:footnoteReference w:id="1"/></w:r><w:permStart w:id="7"/><w:permEnd w:id="7"/></w:p>)"
        R"(</w:txbxContent></wps:txbx>)"
        "</wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    Docx docx(box);
    const std::string w = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
    const std::string kinds = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    docx.entry("word/comments.xml", "<w:comments" + w + R"(><w:comment w:id="0"><w:p/></w:comment></w:comments>)",
               kinds + "comments+xml");
    docx.relate("word/document.xml", "comments", "comments.xml");
    docx.entry("word/footnotes.xml", "<w:footnotes" + w + R"(><w:footnote w:id="1"><w:p/></w:footnote></w:footnotes>)",
               kinds + "footnotes+xml");
    docx.relate("word/document.xml", "footnotes", "footnotes.xml");
    Edited doc(docx.bytes());
    const std::string before = Saved(*doc->pclGetPaquet())["word/document.xml"];
    const auto copy = pclCreeDocElementVM(*doc, findNamed(doc.nth<CElementW_p>(), "inline"))->pclGetContenu();
    ASSERT_TRUE(copy);
    ASSERT_TRUE(doc.api().pclInsereElement(*copy, 0));
    const std::string after = Saved(*doc->pclGetPaquet())["word/document.xml"];
    const auto count = [&](const std::string& what) { return nOccurrences(after, what); };
    EXPECT_EQ(count("<wp:inline"), 2u);
    for (const std::string name : {"commentRangeStart", "commentRangeEnd", "commentReference", "footnoteReference"})
        EXPECT_EQ(count("<w:" + name + " "), 1u) << name << " in " << after;
    EXPECT_EQ(count(R"(<w:permStart w:id="7"/><w:permEnd w:id="7"/>)"), 1u) << after;
    EXPECT_EQ(count(R"(<w:permStart w:id="0"/><w:permEnd w:id="0"/>)"), 1u) << after;
    doc.undo();
    EXPECT_EQ(Saved(*doc->pclGetPaquet())["word/document.xml"], before);
}

// The copy of a drawing whose text box shows a group of VML shapes, which is kept as XML, gives the group's shapes ids
// of their own, and the rules of its connector name them; an embedded object there takes an ObjectID of its own.
TEST(Elements, ACopyOfAGroupOfShapesGivesThemIdsOfTheirOwn) {
    const std::string group = R"(<w:r><w:pict><v:group id="g1" coordsize="100,50"><v:shape id="_x0000_s1030"/>)"
                              R"(<v:shape id="_x0000_s1032"/><o:rules><o:r id="V:Rule1" idref="#_x0000_s1032">)"
                              R"(<o:proxy idref="#_x0000_s1030"/></o:r></o:rules></v:group></w:pict></w:r>)"
                              R"(<w:r><w:object><o:OLEObject ProgID="Package" ObjectID="_5"/></w:object></w:r>)";
    Edited doc(Docx(R"(<w:p><w:r><w:drawing><wp:inline><wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u">)"
                    R"(<wps:wsp><wps:txbx><w:txbxContent><w:p>)" +
                    group +
                    "</w:p></w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></"
                    "w:r></w:p>")
                   .bytes());
    const auto copy = pclCreeDocElementVM(*doc, findNamed(doc.nth<CElementW_p>(), "inline"))->pclGetContenu();
    ASSERT_TRUE(copy);
    ASSERT_TRUE(doc.api().pclInsereElement(*copy, 0));
    const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
    const auto count = [&](const std::string& what) { return nOccurrences(saved, what); };
    ASSERT_EQ(count("<v:group "), 2u) << saved;
    for (const std::string id : {"g1", "_x0000_s1030", "_x0000_s1032"}) EXPECT_EQ(count("id=\"" + id + "\""), 1u) << id;
    // So does an embedded object.
    EXPECT_EQ(count(R"(ObjectID="_5")"), 1u);
    EXPECT_EQ(count(R"(ObjectID="_6")"), 1u);
    const std::smatch ids = [&] {
        std::smatch found;
        std::regex_search(saved, found,
                          std::regex(R"re(<v:shape id="([^"]*)"/><v:shape id="([^"]*)"/><o:rules><o:r id="V:Rule1" )re"
                                     R"re(idref="#([^"]*)"><o:proxy idref="#([^"]*)"/>)re"));
        return found;
    }();
    ASSERT_EQ(ids.size(), 5u) << saved;
    EXPECT_NE(ids[1], "_x0000_s1030");
    EXPECT_EQ(ids[3], ids[2]);
    EXPECT_EQ(ids[4], ids[1]);
}

// Marks that a text box keeps only as XML come with a copy of its drawing under ids of their own.
TEST(Elements, ACopyOfADrawingGivesTheMarksThatItKeepsAsXmlFreeIds) {
    const std::string box =
        R"(<w:p><w:r><w:drawing><wp:inline><wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u">)"
        R"(<wps:wsp><wps:txbx><w:txbxContent><w:p><w:zz><w:bookmarkStart w:id="0" w:name="k"/></w:zz>)"
        R"(<w:r><w:t>t</w:t></w:r><w:zz><w:bookmarkEnd w:id="0"/></w:zz></w:p></w:txbxContent></wps:txbx>)"
        "</wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    Edited doc(Docx(box).bytes());
    const auto copy = pclCreeDocElementVM(*doc, findNamed(doc.nth<CElementW_p>(), "inline"))->pclGetContenu();
    ASSERT_TRUE(copy);
    doc.api().pclInsereElement(*copy, 0);
    EXPECT_THAT(savedMarks(*doc), ElementsAre("Start1k", "End1", "Start0k", "End0"));
    EXPECT_TRUE(doc.api().bAjouteSignet(u"n", *doc.range(0, 1)));
    EXPECT_THAT(savedMarks(*doc), UnorderedElementsAre("Start1k", "End1", "Start0k", "End0", "Start2n", "End2"));
}

}  // namespace
}  // namespace zo::test
