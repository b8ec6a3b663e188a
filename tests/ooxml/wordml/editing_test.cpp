// tests/ooxml/wordml/editing_test.cpp: each structural edit gives the expected story, and its record undoes it.
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/package/content_types.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/editing/section_edits.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/formatting/character_format_value.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo::test {
namespace {

using Undo = Ref<IRestauration>;

// The story under test, with short access to its elements by position. A test reads positions
// again after each edit, since an insertion or removal shifts the ones that follow it.
struct Subject : Story {
    using Story::Story;

    // Counts in document order and goes into tables, content controls and text boxes. In a story
    // of one paragraph followed by a one-cell table, `p(1)` is the paragraph in the cell.
    CElementW_p& p(size_t n = 0) const { return nth<CElementW_p>(n); }
    INoeudParagraphe node(size_t n = 0) const { return p(n).pclGetNoeud(); }
    CElementW_t* t(size_t n = 0) const { return &nth<CElementW_t>(n); }
    CElementW_fldChar& character(size_t n) const { return nth<CElementW_fldChar>(n); }
    // Null while the package has no styles part, which the import test relies on after its undo.
    CPartieDocx_styles* styles() const { return package().pclGetPartie<CPartieDocx_styles>(); }

    /// Each paragraph is in the section that the next `w:sectPr` ends, and the cached lengths are right.
    void expectConsistent() const {
        CElementW_sectPr* section = nullptr;
        size_t sections = 0;
        // Goes backwards because a `w:sectPr` stands at the end of its section: by the time a
        // block is reached, the section it belongs to has been met. Blocks after the last
        // `w:sectPr` are expected to have a null section.
        for (size_t i = body().nGetNombreEnfants(); i-- > 0;) {
            CElementOOXML& block = body().Enfant(i);
            const std::vector<CElementW_sectPr*> ended = SectionsClosesPar(block);
            sections += ended.size();
            // A block can end several sections, as a content control with two section-ending
            // paragraphs does. The block itself counts as part of the last of them.
            if (!ended.empty()) section = ended.back();
            // A block without length is not asked for its section, though any section it ends is
            // still counted.
            if (block.nGetLongueur() > 0) {
                EXPECT_EQ(pclSectionDe(block), section) << "block " << i;
            }
            // The blocks ahead belong to the first section that this block ends. With a paragraph,
            // then a control that ends sections 1 and 2, the control is checked against 2 and the
            // paragraph before it against 1.
            if (!ended.empty()) section = ended.front();
        }
        // The body keeps one marker for each section end, so an edit that adds, moves or drops a
        // `w:sectPr` has to keep the markers in step.
        EXPECT_EQ(body().MarquesSection().size(), sections);
        // The left side is the length the body keeps up to date through edits, the right side is
        // counted afresh from the tree. They differ if an edit changes content without passing the
        // change in length upwards.
        EXPECT_EQ(body().nGetLongueur(), walkedLength(body()));
    }
};

// One row of a table of cases: `apply` turns the story `before` into `after` and returns the
// record that undoes it. A null record means that the edit was refused.
struct Edit {
    const char* what;
    // In the fixture's shorthand, where `{a}` is a run without properties that holds the one text
    // `a`.
    std::string before;
    std::function<Undo(const Subject&)> apply;
    // Compared as text with what the story writes, so order and spelling have to be the writer's,
    // such as header references ahead of footer references.
    std::string after;  ///< Empty when the edit is refused.
};

// Runs each row on a fresh story, so rows do not affect one another. `complete` can add parts such
// as styles to the file before it is opened.
void check(std::initializer_list<Edit> edits, const std::function<void(Docx&)>& complete = nullptr) {
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        const Subject subject(edit.before, complete);
        // Taken from the loaded story and not from `edit.before`, so a row may write its input in
        // another order than the writer would.
        const std::string original = subject.shown();
        const std::string events = eventsOf(subject.body());
        // Held to show that undo puts back the very same paragraph object and not an equal copy,
        // since other code may still point to it. The handle turns null if the paragraph is
        // destroyed.
        const Poignee<CElementW_p> first(&subject.p());
        // Checked before the edit as well, so that a later failure can be put down to the edit or
        // its undo.
        subject.expectConsistent();

        const Undo undo = edit.apply(subject);
        // A refused edit must return no record. It skips the block below but still goes through
        // the comparisons after it, which show that the refusal changed nothing.
        EXPECT_EQ(static_cast<bool>(undo), !edit.after.empty());
        if (undo) {
            EXPECT_EQ(subject.shown(), edit.after);
            subject.expectConsistent();
            undo->Restaure();
        }
        EXPECT_EQ(subject.shown(), original);
        // The event sequence is checked beside the written form: it is what a walk over the body
        // meets, and it could go wrong while the markup looks right.
        EXPECT_EQ(eventsOf(subject.body()), events);
        EXPECT_EQ(first, &subject.p());
        subject.expectConsistent();
    }
}

// Writes a `pPr` in every case, so a paragraph without properties has to be spelled out as `<p>`.
// One with empty properties is also written by hand, as `<pPr/>`, because `p("")` would give an
// opening and a closing tag.
std::string p(const std::string& properties, const std::string& content = "") {
    return "<p><pPr>" + properties + "</pPr>" + content + "</p>";
}
std::string r(const std::string& properties, const std::string& content) {
    return "<r><rPr>" + properties + "</rPr>" + content + "</r>";
}
std::string table(const std::string& cell) {
    return "<tbl><tblPr/><tblGrid/><tr><tc>" + cell + "</tc></tr></tbl>";
}
std::string control(const std::string& blocks) {
    return "<sdt><sdtContent>" + blocks + "</sdtContent></sdt>";
}
// The name goes into an attribute that plays no part in the edits, so that the expected text shows
// which of several sections survived or moved.
std::string section(const std::string& name) {
    return "<sectPr rsidR=\"" + name + "\"/>";
}
std::string character(const std::string& kind) {
    return "<r><fldChar fldCharType=\"" + kind + "\"/></r>";
}

// Spelled as the story writes them, with an explicit `val`, because the same constants stand in
// the expected text.
const std::string kLeft = R"(<jc val="left"/>)", kRight = R"(<jc val="right"/>)", kBold = R"(<b val="1"/>)";
const std::string kBegin = character("begin"), kSeparate = character("separate"), kEnd = character("end");
// Both carry id 1 and so form a pair. Many rows use `kMark` by itself, as something that stands
// between blocks or runs and is not text.
const std::string kMark = R"(<bookmarkEnd id="1"/>)", kStart = R"(<bookmarkStart id="1" name="m"/>)";

TEST(StoryEdits, InsertBlocks) {
    // Takes the source first and the anchor second, the other way round from the function it
    // calls: `copyOf(0, 1)` puts a copy of paragraph 0 after paragraph 1.
    const auto copyOf = [](size_t source, size_t anchor) {
        return [=](const Subject& s) { return pclInsereCopieApres(s.p(anchor), s.p(source)).restauration; };
    };
    // A new paragraph and a copy treat a section's end differently. The new one goes in ahead of
    // the break: it takes over the `w:sectPr`, and the anchor keeps only its alignment. A copy
    // goes in behind the break and so falls into the next section. A copy of a section-ending
    // paragraph ends a section too, except in a cell, where the `w:sectPr` is left out and the
    // other properties stay.
    check({
        {"a new paragraph takes the section's end", p(kLeft + section("1"), "{a}") + "<p/>",
         [](auto& s) { return pclInsereParagrapheApres(s.p()).restauration; },
         p(kLeft, "{a}") + p(kLeft + section("1")) + "<p/>"},
        {"a copy after a section's end is in the next section", p(section("1")) + "<p>{a}</p>", copyOf(1, 0),
         p(section("1")) + "<p>{a}</p><p>{a}</p>"},
        {"a copied section end gets a marker", p(section("1")) + "<p>{a}</p><p/>", copyOf(0, 1),
         p(section("1")) + "<p>{a}</p>" + p(section("1")) + "<p/>"},
        {"a cell cannot end a section", p(kLeft + section("1")) + table("<p/>"), copyOf(0, 1),
         p(kLeft + section("1")) + table("<p/>" + p(kLeft))},
        {"a mark among the blocks", "<p/><p/>",
         [](auto& s) {
             // Describes only the end of a bookmark, which may stand directly between paragraphs,
             // so no paragraph is made to hold it.
             return s.node().pclInsereBlocApres(STDescriptionSignet{EGenreSignet::Fin, 1}).restauration;
         },
         "<p/>" + kMark + "<p/>"},
    });
}

TEST(StoryEdits, InsertTablesOnEitherSideAndDestroyThemOnUndo) {
    const Subject story(p(section("1"), "{a}") + "<p>{b}</p>");
    // Two rows of one column. The table lands ahead of a paragraph that ends section 1 and so
    // belongs to that section.
    const auto before = pclInsereTableauAvant(story.p(), 2, 1);
    // The first table brought two cells with a paragraph each, so `{a}` is now paragraph 2. This
    // table of one row and three columns comes after the section's end and opens the next section,
    // which is why its three empty paragraphs follow the second `#`.
    const auto after = pclInsereTableauApres(story.p(2), 1, 3);
    EXPECT_EQ(eventsOf(story.body()), "# ( ) ( ) ( a ) # ( ) ( ) ( ) ( b )");
    EXPECT_EQ(before.element->ListeEnfantsParType<CElementW_tr>().size(), 2u);

    // A plain pointer could not tell whether the table still exists. The handle shows that undoing
    // an insertion destroys the table, even while `before` still holds the record.
    const Poignee<CElementW_tbl> handle(before.element);
    // The later edit is undone first, so that each record finds the story as its own edit left it.
    after.restauration->Restaure();
    before.restauration->Restaure();
    EXPECT_EQ(eventsOf(story.body()), "# ( a ) # ( b )");
    EXPECT_FALSE(handle);
}

TEST(StoryEdits, JoinParagraphs) {
    const auto join = [](bool keep) {
        // `keep` chooses whose paragraph properties the joined text has: the first paragraph's if
        // true, the second's if false. The section end is not part of that choice, as it comes
        // from the second paragraph either way.
        return [=](const Subject& s) { return pclFusionneParagrapheSuivant(s.p(), keep); };
    };
    // Works on the first paragraph's node and pulls the next one's content into it, so the text
    // stays where the first paragraph is. With `join`, a second paragraph in a cell or control
    // draws the text in there.
    const auto absorb = [](const Subject& s) { return s.node().pclAbsorbeParagraphe(s.p(1)); };
    const std::string kOtherStart = R"(<bookmarkStart id="2" name="n"/>)";
    // The two paragraphs differ in alignment, section and text, so each part of a result can be
    // traced to its source. Joined with `keep` the result is left-aligned and ends section 2;
    // without it, right-aligned and ending section 2.
    const std::string twoSections = p(kLeft + section("1"), "{a}") + kMark + p(kRight + section("2"), "{b}") + "<p/>";
    // When the join leads into a cell or a control, the first paragraph disappears from its old
    // place, and so does the break it carried. Marks in between travel with the text and keep
    // their order, while an `altChunk` stays put. Absorbing leaves a mark in between behind the
    // text, and a cell whose only paragraph is absorbed keeps an empty one, because a cell must
    // hold a paragraph.
    check({
        {"keeping the properties", twoSections, join(true), p(kLeft + section("2"), "{a}" + kMark + "{b}") + "<p/>"},
        {"taking the other's", twoSections, join(false), p(kRight + section("2"), "{a}" + kMark + "{b}") + "<p/>"},
        {"into the last section", p(kLeft + section("1"), "{a}") + "<p>{b}</p>", join(false), "<p>{a}{b}</p>"},
        {"into a nested cell", p(section("1"), "{a}") + table(table("<p>{b}</p>") + "<p/>") + "<p/>", join(false),
         table(table("<p>{a}{b}</p>") + "<p/>") + "<p/>"},
        {"into a content control, not over it", p(section("1"), "{a}") + control(p(section("2"), "{b}")) + "<p>{c}</p>",
         join(true), control(p(section("2"), "{a}{b}")) + "<p>{c}</p>"},
        {"with nothing after", "<p>{a}</p>" + kMark, join(true), ""},
        // A mark between the two would otherwise be left after the joined text, and a start could follow its end.
        {"with the marks between them", "<p>{a}</p>" + kStart + "<p>{b}" + kMark + "</p>", join(true),
         "<p>{a}" + kStart + "{b}" + kMark + "</p>"},
        {"with the marks on the way into a cell, not what else stands there",
         "<p>" + kStart + "{a}</p>" + kMark + "<altChunk/>" + table(kOtherStart + "<p>{b}</p>") + "<p/>", join(false),
         "<altChunk/>" + table("<p>" + kStart + "{a}" + kMark + kOtherStart + "{b}</p>") + "<p/>"},
        {"absorbing", twoSections, absorb, p(kRight + section("2"), "{a}{b}") + kMark + "<p/>"},
        {"absorbing a cell's only paragraph", p(kLeft, "{a}") + table("<p>{b}</p>"), absorb,
         p(kLeft, "{a}{b}") + table("<p/>")},
    });
}

TEST(StoryEdits, BreakAndRemoveSections) {
    const std::string header = R"(<headerReference r:id="h" type="default"/>)";
    const std::string footer = R"(<footerReference r:id="f" type="default"/>)";
    const std::string odd = R"(<type val="oddPage"/>)";
    const std::string first = R"(<footerReference r:id="g" type="first"/>)";
    // Fills the same slot as `footer`, the default one. When the break between them is removed,
    // the later section therefore keeps `k` and `f` is lost, whereas the default header and the
    // first-page footer fill slots it lacks and are handed on.
    const std::string otherFooter = R"(<footerReference r:id="k" type="default"/>)";
    // A section without a reference of its own uses that of the section before it. On a break the
    // references can therefore move to the first half, and the second still shows the same
    // headers. The start type works the other way: `oddPage` says how the old section begins and
    // stays with the first half, and the second half gets the type of the new break.
    check({
        {"the first half takes the references", "<p>{a}</p><p>{b}</p><sectPr>" + footer + header + odd + "</sectPr>",
         [](auto& s) { return pclSautSectionAvant(s.p(1), ETypeSautSection::Continu); },
         p("<sectPr>" + header + footer + odd + "</sectPr>", "{a}") +
             R"(<p>{b}</p><sectPr><type val="continuous"/></sectPr>)"},
        {"a second break only changes the start", p(section("1")) + "<p/>",
         [](auto& s) { return pclSautSection(s.p(), ETypeSautSection::PageImpaire); },
         p(section("1")) + "<p/><sectPr>" + odd + "</sectPr>"},
        {"in a cell", table("<p/>"), [](auto& s) { return pclSautSection(s.p(), ETypeSautSection::Continu); }, ""},
        {"a removed break hands on the headers that the next section lacks",
         p("<sectPr>" + header + footer + first + "</sectPr>", "{a}") + "<p>{b}</p><sectPr>" + otherFooter +
             "</sectPr>",
         [](auto& s) { return pclFusionneParagrapheSuivant(s.p(), true); },
         "<p><pPr/>{a}{b}</p><sectPr>" + header + first + otherFooter + "</sectPr>"},
        {"an absorbed paragraph's section keeps its own and takes the lost one's",
         p("<sectPr>" + header + "</sectPr>", "{a}") + p("<sectPr>" + otherFooter + "</sectPr>", "{b}") + "<p/>",
         [](auto& s) { return s.p().pclGetNoeud().pclAbsorbeParagraphe(s.p(1)); },
         p("<sectPr>" + header + otherFooter + "</sectPr>", "{a}{b}") + "<p/>"},
        {"a removed block takes its sections along",
         "<p/><sdt><sdtContent>" + p(section("1")) + p(section("2")) + "</sdtContent></sdt><p>{a}</p>",
         [](auto& s) { return pclSupprimeBloc(*s.p(1).pclGetParent()->pclGetParent()); }, "<p/><p>{a}</p>"},
    });
}

TEST(StoryEdits, StartTheSectionAfterABreakAsItsTypeSays) {
    const struct {
        ETypeSautSection type;
        std::string start;  ///< As the next section writes it; a new page is the default, which it leaves unsaid.
    } cases[] = {
        {ETypeSautSection::Aucun, ""},
        {ETypeSautSection::PageSuivante, ""},
        {ETypeSautSection::PagePaire, R"(<type val="evenPage"/>)"},
        {ETypeSautSection::PageImpaire, R"(<type val="oddPage"/>)"},
        {ETypeSautSection::Continu, R"(<type val="continuous"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // With nothing to say about its start, the last section gets no `w:sectPr` at all, not an
        // empty one. Both `Aucun` and `PageSuivante` come out this way.
        const std::string next = c.start.empty() ? "" : "<sectPr>" + c.start + "</sectPr>";
        // The paragraph before the break gets an empty `w:sectPr` whatever the type is, since the
        // type is written in the section that follows.
        check({{"a break", "<p>{a}</p><p>{b}</p>", [&](auto& s) { return pclSautSection(s.p(), c.type); },
                p("<sectPr/>", "{a}") + "<p>{b}</p>" + next}});
    }
}

TEST(StoryEdits, RemoveNodes) {
    const auto text = [](const Subject& s) { return pclSupprimeNoeud(*s.t()); };
    // The index counts field characters of every kind through the whole story, those of nested
    // fields included.
    const auto field = [](size_t n) { return [=](const Subject& s) { return pclSupprimeNoeud(s.character(n)); }; };
    // The characters number as follows: 0 begins the outer field, 1 begins the inner one, 2 ends
    // the inner one, 3 separates and 4 ends the outer one. So `field(3)` takes out everything
    // between `{a}` and `{b}`, and `field(2)` only the inner field with its `{x}`.
    const std::string nested = "<p>{a}" + kBegin + kBegin + "{x}" + kEnd + kSeparate + "{y}" + kEnd + "{b}</p>";
    // Any character of a complete field stands for the whole field. In the row over several
    // paragraphs, the first two go because nothing is left in them, the third stays empty for its
    // section end, the fourth stays for its mark, and the last stays as an empty paragraph.
    // Bookmark ends are different: removing one leaves the other in place.
    check({
        {"the only text takes its run", "<p>" + r(kBold, "<t>a</t>") + "{b}</p>", text, "<p>{b}</p>"},
        {"one of two leaves it", "<p><r><t>a</t><tab/></r></p>", text, "<p><r><tab/></r></p>"},
        {"a link", "<p><hyperlink>{a}</hyperlink></p>",
         [](const Subject& s) { return pclSupprimeNoeud(s.nth<CElementW_hyperlink>()); }, "<p/>"},
        {"a paragraph is no such node", "<p/>", [](auto& s) { return pclSupprimeNoeud(s.p()); }, ""},
        {"a bookmark's start", "<p>{a}" + kStart + kMark + "</p>",
         [](const Subject& s) { return pclSupprimeNoeud(s.nth<CElementW_bookmarkStart>()); },
         "<p>{a}" + kMark + "</p>"},
        {"its end", "<p>" + kStart + "{a}" + kMark + "</p>",
         [](const Subject& s) { return pclSupprimeNoeud(s.nth<CElementW_bookmarkEnd>()); }, "<p>" + kStart + "{a}</p>"},
        {"a field, from its beginning", nested, field(0), "<p>{a}{b}</p>"},
        {"from its separator", nested, field(3), "<p>{a}{b}</p>"},
        {"the inner one, from its end", nested, field(2), "<p>{a}" + kBegin + kSeparate + "{y}" + kEnd + "{b}</p>"},
        {"over several paragraphs",
         "<p>" + kBegin + "</p><p><hyperlink>{x}</hyperlink></p>" + p(section("1"), "{y}") + "<p>{z}" + kMark +
             "</p><p>" + kEnd + "</p>",
         field(0), p(section("1")) + "<p>" + kMark + "</p><p/>"},
        {"one that begins in a content control and ends after it",
         control("<p>{a}" + kBegin + kSeparate + "{x}</p><p>{y}</p>") + "<p>" + kEnd + "{b}</p>", field(2),
         control("<p>{a}</p><p/>") + "<p>{b}</p>"},
        // A table or a content control in its result stays whole, with its empty paragraphs and its fields.
        {"with a table in its result",
         "<p>{a}" + kBegin + "</p>" + table("<p/><p>{x}" + kBegin + kEnd + "</p>") + "<p>" + kEnd + "{b}</p>", field(0),
         "<p>{a}</p>" + table("<p/><p>{x}" + kBegin + kEnd + "</p>") + "<p>{b}</p>"},
        {"with a content control in its result",
         "<p>{a}" + kBegin + "</p>" + control("<p/><p>{x}</p>") + "<p>{y}</p><p>" + kEnd + "{b}</p>", field(0),
         "<p>{a}</p>" + control("<p/><p>{x}</p>") + "<p>{b}</p>"},
        {"a character without its end goes alone", "<p>" + kBegin + "{a}</p><p>{b}</p>", field(0),
         "<p>{a}</p><p>{b}</p>"},
    });
}

TEST(StoryEdits, RefuseANodeThatIsGone) {
    const Subject story("<p>{a}" + kBegin + kEnd + "</p>");
    // Fetched before the removals, since afterwards neither could be found by position.
    CElementW_t& text = *story.t();
    CElementW_fldChar& end = story.character(1);
    // The records are kept to the end of the test because they hold what was removed, so `text`
    // and `end` can still be used below. Removing the end character takes its begin along, which
    // leaves the paragraph empty.
    const Undo removals[] = {pclSupprimeNoeud(text), pclSupprimeNoeud(end)};

    EXPECT_FALSE(pclSupprimeNoeud(text));
    EXPECT_FALSE(pclSupprimeNoeud(end));
    // A node outside the story has no place to split or to insert beside, so these calls return an
    // empty result rather than act on the detached node.
    EXPECT_FALSE(text.pclScindeTexte(0));
    EXPECT_FALSE(story.node().pclInsereTabulationApres(&text));
    EXPECT_FALSE(story.node().pclScindeApres(&text));
    EXPECT_EQ(story.shown(), "<p/>");
}

TEST(ParagraphEdits, InsertBesideANode) {
    // Both texts share one run, so whatever goes between them has to split it.
    const std::string two = "<p>" + r(kBold, "<t>a</t><t>b</t>") + "</p>";
    // The expected split: both halves keep the bold of the run they came from, and what is
    // inserted stands between them with only the properties it was given.
    const auto between = [](const std::string& inserted) {
        return "<p>" + r(kBold, "<t>a</t>") + inserted + r(kBold, "<t>b</t>") + "</p>";
    };
    const auto content = [](DescriptionContenu description) {
        return [=](const Subject& s) { return s.node().pclInsereContenuApres(s.t(), description).restauration; };
    };
    // A run is split only when the place is between two of its children. At its edge the new run
    // goes beside it, so no empty half is left, and in a link it stays within the link. A null
    // node with an `Avant` call means the start of the paragraph, behind its properties. A
    // separator goes directly ahead of the end character, and into the same run if the end shares
    // one with the begin.
    check({
        {"inside a run", two, [](auto& s) { return s.node().pclInsereTabulationApres(s.t()).restauration; },
         between("<r><tab/></r>")},
        {"before its second child", two, [](auto& s) { return s.node().pclInsereSautPageAvant(s.t(1)).restauration; },
         between(R"(<r><br type="page"/></r>)")},
        {"at the end of a run in a link", "<p><hyperlink>{a}</hyperlink></p>",
         [](auto& s) { return s.node().pclInsereSautColonneApres(s.t()).restauration; },
         R"(<p><hyperlink>{a}<r><br type="column"/></r></hyperlink></p>)"},
        {"beside a mark in a link", "<p><hyperlink>" + kMark + "</hyperlink>{a}</p>",
         [](const Subject& s) { return s.node().pclInsereSautLigneAvant(&s.nth<ISignetTexte>()).restauration; },
         "<p><hyperlink><r><br/></r>" + kMark + "</hyperlink>{a}</p>"},
        {"before the first child of a run, which is not split", "<p>" + r(kBold, "<t>a</t>") + "</p>",
         [](auto& s) { return s.node().pclInsereTexteAvantFormat(s.t(), false).restauration; },
         "<p><r><t/></r>" + r(kBold, "<t>a</t>") + "</p>"},
        {"without a node, after the properties", p(kLeft, "{a}"),
         [](auto& s) { return s.node().pclInsereTexteAvantFormat(nullptr, false).restauration; },
         p(kLeft, "<r><t/></r>{a}")},
        {"at the end of a link", "<p><hyperlink>{a}</hyperlink></p>",
         [](const Subject& s) {
             return s.node().pclAjouteRunTexte(s.nth<CElementW_hyperlink>(), EGenreTexte::Tabulation).restauration;
         },
         "<p><hyperlink>{a}<r><tab/></r></hyperlink></p>"},
        {"at the end of a link, only a text or a tab", "<p><hyperlink>{a}</hyperlink></p>",
         [](const Subject& s) {
             return s.node().pclAjouteRunTexte(s.nth<CElementW_hyperlink>(), EGenreTexte::Saut).restauration;
         },
         ""},
        {"a field", two, content(STDescriptionChamp{u"PAGE"}),
         between(kBegin + "<r><instrText>PAGE</instrText></r>" + kEnd)},
        {"a field whose instruction has a format", two,
         [](auto& s) {
             // This format lives only until the lambda returns, and the story is compared after
             // that, so the instruction's run must have taken its properties during the call.
             CMiseEnFormeCaractere italic(s.p());
             italic.SetItalique(true);
             return s.node().pclInsereContenuApres(s.t(), STDescriptionChamp{u"PAGE", &italic}).restauration;
         },
         between(kBegin + r("<i val=\"1\"/>", "<instrText>PAGE</instrText>") + kEnd)},
        {"an empty bookmark", two, content(STDescriptionSignet{EGenreSignet::LesDeux, 1, u"n"}),
         between(R"(<bookmarkStart id="1" name="n"/>)" + kMark)},
        {"a link", two, content(STDescriptionLien{false, u"n", u"tip"}),
         between(R"(<hyperlink tooltip="tip" anchor="n"><r><t/></r></hyperlink>)")},
        {"nothing", two, content({}), ""},
        {"a separator", "<p>" + kBegin + kEnd + "</p>",
         [](auto& s) { return s.character(1).pclInsereSeparateur(&s.character(0)); },
         "<p>" + kBegin + kSeparate + kEnd + "</p>"},
        {"a separator in the run of the begin, where the end stands too",
         R"(<p><r><fldChar fldCharType="begin"/><instrText>PAGE</instrText><fldChar fldCharType="end"/></r></p>)",
         [](auto& s) { return s.character(1).pclInsereSeparateur(&s.character(0)); },
         R"(<p><r><fldChar fldCharType="begin"/><instrText>PAGE</instrText><fldChar fldCharType="separate"/>)"
         R"(<fldChar fldCharType="end"/></r></p>)"},
    });
}

TEST(ParagraphEdits, GivePropertiesOnlyWhereThereAreNone) {
    const auto own = [](const Subject& s) { return s.node().pclAssureProprietes(); };
    // The mark's properties are an `rPr` inside the paragraph's `pPr`, so a paragraph without a
    // `pPr` gets both in one edit, and one undo takes both away.
    const auto mark = [](const Subject& s) { return s.node().pclAssureProprietesMarque(); };
    const auto run = [](const Subject& s) { return s.t()->pclAssureProprietesRun(); };
    // Unlike the calls around it, this one does not create properties: a run without an `rPr` is
    // refused. In an existing `rPr` the style is put ahead of the bold.
    const auto style = [](const Subject& s) { return s.t()->pclSetStyleCaractereRun(u"C"); };
    // Reaches the runs inside the field, gives an empty `rPr` to those without one and leaves the
    // others alone. It is refused only when no run lacks one.
    const auto field = [](const Subject& s) { return s.nth<CElementW_fldSimple>().pclAssureProprietesRun(); };
    const std::string bold = r(kBold, "<t>a</t>");
    check({
        {"a paragraph", "<p>{a}</p>", own, "<p><pPr/>{a}</p>"},
        {"a paragraph that has them", p(kLeft), own, ""},
        {"a mark", "<p/>", mark, p("<rPr/>")},
        {"a mark in properties that exist", p(kLeft), mark, p(kLeft + "<rPr/>")},
        {"a mark that has them", p("<rPr>" + kBold + "</rPr>"), mark, ""},
        {"a run", "<p>{a}</p>", run, "<p><r><rPr/><t>a</t></r></p>"},
        {"a run that has them", "<p>" + bold + "</p>", run, ""},
        {"a run's style", "<p>" + bold + "</p>", style, "<p>" + r(R"(<rStyle val="C"/>)" + kBold, "<t>a</t>") + "</p>"},
        {"no style for a run without properties", "<p>{a}</p>", style, ""},
        {"the runs of a simple field", R"(<p><fldSimple instr="PAGE">{1})" + bold + "</fldSimple></p>", field,
         R"(<p><fldSimple instr="PAGE"><r><rPr/><t>1</t></r>)" + bold + "</fldSimple></p>"},
        {"a simple field whose runs have them", R"(<p><fldSimple instr="PAGE">)" + bold + "</fldSimple></p>", field,
         ""},
    });
}

TEST(ParagraphEdits, GiveANewTextTheFormatOfTheMark) {
    const Subject story(p("<rPr>" + kBold + "</rPr>"));
    // `Directe` asks only for what the text's own run sets. The bold must have been copied from
    // the mark, as there is no style here that could supply it.
    EXPECT_TRUE(story.node().pclInsereTexteApres(nullptr).element->bGetGras(EPortee::Directe));

    // What the paragraph's style gives the mark, the new text takes from the style too, not as its own.
    const Subject styled(p(R"(<pStyle val="Big"/><rPr>)" + kBold + "</rPr>"), [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="paragraph" styleId="Big"><rPr><sz val="32"/></rPr></style>)"));
    });
    const CElementW_t* text = styled.node().pclInsereTexteApres(nullptr).element;
    EXPECT_TRUE(text->bGetGras(EPortee::Directe));
    // The size comes from the style `Big`. A copy in the run would hide a later change of that
    // style.
    EXPECT_FALSE(text->bEstDefini(EProprieteCaractere::Taille, EPortee::Directe));
    // `w:sz` counts half-points, so 32 reads as 16 points.
    EXPECT_EQ(std::get<double>(text->GetValeurCaractere(EProprieteCaractere::Taille)), 16.0);

    // Nor does a text that takes all from its paragraph get properties of its own that set nothing.
    const Subject plain(p(R"(<pStyle val="Big"/>)"), [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="paragraph" styleId="Big"><rPr><sz val="32"/></rPr></style>)"));
    });
    const CElementW_t* bare = plain.node().pclInsereTexteApres(nullptr).element;
    // Not even an empty `rPr` is made, since the mark has nothing of its own to pass on.
    EXPECT_FALSE(bare->pclChercheAncetre<CElementW_r>()->proprietes);
    EXPECT_EQ(std::get<double>(bare->GetValeurCaractere(EProprieteCaractere::Taille)), 16.0);

    // What the mark turns off of its paragraph's style stays off in the new text, which says so itself; where nothing
    // turns it on, the text says nothing of it.
    for (const auto& [style, own] : {std::pair{R"(<b/><caps/><sz val="32"/>)", true}, {"<i/>", false}}) {
        // The mark turns bold and capitals off and sets 20 half-points. Against the first style
        // each of these differs and has to be copied. Against the second, which only sets italic,
        // each equals what the text would have without them.
        const Subject off(
            p(R"(<pStyle val="Loud"/><rPr><b val="0"/><caps val="0"/><sz val="20"/></rPr>)"), [&](Docx& docx) {
                docx.with(ETypeElement::PartieStyles, fromShort(R"(<style type="paragraph" styleId="Loud"><rPr>)" +
                                                                std::string(style) + "</rPr></style>"));
            });
        const CElementW_t* typed = off.node().pclInsereTexteApres(nullptr).element;
        EXPECT_FALSE(typed->bGetGras()) << style;
        EXPECT_FALSE(typed->bGetMajuscules()) << style;
        // Holds for both styles: 20 half-points are 10 points, which is also the size a text has
        // here when nothing sets one.
        EXPECT_EQ(std::get<double>(typed->GetValeurCaractere(EProprieteCaractere::Taille)), 10.0) << style;
        // Seen from outside, both cases look alike, so the run's own properties are asked as well:
        // they must hold the setting for the first style and not for the second.
        EXPECT_EQ(typed->bEstDefini(EProprieteCaractere::Gras, EPortee::Directe), own) << style;
        EXPECT_EQ(typed->bEstDefini(EProprieteCaractere::Taille, EPortee::Directe), own) << style;
    }
}

TEST(ParagraphEdits, UndoAnExternalLinkWithItsRelationship) {
    const Subject story("<p/>");
    const auto inserted = story.node().pclInsereContenuAvant(nullptr, STDescriptionLien{true, u"http://a.b"});
    // Copied out, because the undo below takes the link element away.
    const std::string id = inserted.element->pclEnHyperlien()->idRelation;
    EXPECT_EQ(inserted.element->pclEnHyperlien()->GetCible(), u"http://a.b");
    inserted.restauration->Restaure();
    // The link only holds an id, and its address is in a relationship of the document part. Undo
    // must drop that too, or the package would keep a relationship that nothing uses.
    EXPECT_EQ(story.package().pclGetPartieDocument()->pclChercheRelationParId(id), nullptr);
}

TEST(ParagraphEdits, StartABookmarkOnlyUnderAFreeName) {
    const Subject story("<p/>");
    // Stands for the caller's search: it gives the id to use for a free name, and nothing for a
    // name already taken.
    const auto search = [](std::u16string_view name) { return name == u"taken" ? std::nullopt : std::optional(7); };
    CXString taken = u"taken", free = u"free";

    EXPECT_FALSE(story.node().pclInsereDebutSignet(search, nullptr, taken));
    // On refusal the caller's string is emptied, so the name must not be read again after a failed
    // call.
    EXPECT_TRUE(taken.empty());
    const auto start = story.node().pclInsereDebutSignet(search, nullptr, free);
    // The end takes its id from the start that was just made, which is what pairs them. Both come
    // out as 7, the number the search gave.
    story.node().pclInsereFinSignet(start.element, start.element->id);
    EXPECT_EQ(story.shown(), R"(<p><bookmarkStart id="7" name="free"/><bookmarkEnd id="7"/></p>)");
}

TEST(ParagraphEdits, SplitAndMove) {
    // The text box holds a paragraph of its own, so positions go into it: text 0 is `a`, texts 1
    // and 2 are `x` and `y` inside the box, and paragraph 1 is the one in the box.
    const std::string boxed =
        "<r><t>a</t><pict><v:shape><v:textbox><txbxContent><p><r><t>x</t><t>y</t></r></p></txbxContent></v:textbox>"
        "</v:shape></pict></r>";
    // A split text gets a run of its own with the same format, and what followed it in the old run
    // moves to a third. Splitting `abcd` at 2 ahead of a tab gives `ab`, `cd` and the tab, all
    // bold. An offset past the end gives an empty text. Sent to another paragraph, the second part
    // is added at the end without the bold.
    check({
        {"a text, ahead of the rest of its run", "<p>" + r(kBold, "<t>abcd</t><tab/>") + "</p>",
         [](auto& s) { return s.t()->pclScindeTexte(2).restauration; },
         "<p>" + r(kBold, "<t>ab</t>") + r(kBold, "<t>cd</t>") + r(kBold, "<tab/>") + "</p>"},
        {"a text, past its end", "<p>{ab}</p>", [](auto& s) { return s.t()->pclScindeTexte(9).restauration; },
         "<p>{ab}<r><t/></r></p>"},
        {"a text, into another paragraph", "<p>" + r(kBold, "<t>ab</t>") + "</p><p>{c}</p>",
         [](auto& s) { return s.t()->pclScindeTexte(1, &s.p(1)).restauration; },
         "<p>" + r(kBold, "<t>a</t>") + "</p><p>{c}{b}</p>"},
        {"a paragraph, inside a run", p(kLeft + section("1"), "<r><t>a</t><t>b</t></r>{c}") + "<p/>",
         [](auto& s) {
             const STScission split = s.node().pclScindeAvant(s.t(1));
             EXPECT_FALSE(split.bACote);
             // Compares addresses: `b` is moved into the second paragraph and not copied, so a
             // caret that points to it stays valid.
             EXPECT_EQ(split.premierTexte, s.t(1)) << "the first text of the second half, not a later one";
             return split.restauration;
         },
         p(kLeft, "{a}") + p(kLeft + section("1"), "{b}{c}") + "<p/>"},
        {"a paragraph, around a link", "<p><hyperlink>{a}{b}</hyperlink>{c}</p>",
         [](auto& s) {
             // A link is not cut in two. Asked to split after `{a}`, the edit goes on to the end
             // of the link, so `{b}` stays in the first half and the second starts with `{c}`,
             // which is text 2.
             const STScission split = s.node().pclScindeApres(s.t());
             EXPECT_EQ(split.premierTexte, s.t(2));
             EXPECT_TRUE(split.bACote) << "the split fell beside the link, not at its text";
             return split.restauration;
         },
         "<p><hyperlink>{a}{b}</hyperlink></p><p>{c}</p>"},
        {"a paragraph, after a run whose text box holds the node", "<p>" + boxed + "{c}</p>",
         [](auto& s) { return s.node().pclScindeApres(s.t(1)).restauration; }, "<p>" + boxed + "</p><p>{c}</p>"},
        {"a paragraph, before everything", p(kLeft, "{a}"),
         [](auto& s) { return s.node().pclScindeAvant(nullptr).restauration; }, p(kLeft) + p(kLeft, "{a}")},
        {"a mark, to the next paragraph", "<p>" + kMark + "</p>" + p(kLeft, "{a}"),
         [](const Subject& s) { return s.node().pclDeplaceVersParagrapheSuivant(s.nth<ISignetTexte>()); },
         "<p/>" + p(kLeft, kMark + "{a}")},
        {"a text, to a run of its own", "<p><r><t>a</t><t>b</t></r></p>",
         [](auto& s) { return s.node().pclAjouteObjet(*s.t()); }, "<p>{b}{a}</p>"},
        // What the content leaves empty goes with it: no caret could reach it.
        {"the whole of a run, to a run of its own", "<p>{a}{b}</p>",
         [](auto& s) { return s.node().pclAjouteObjet(*s.t()); }, "<p>{b}{a}</p>"},
        {"the whole of a content control", "<p>" + control("{a}") + "{b}</p>",
         [](auto& s) { return s.node().pclDeplaceDansNouveauRun(*s.t()); }, "<p>{b}{a}</p>"},
        {"the whole of a run, to the next paragraph", "<p>{a}</p><p>{b}</p>",
         [](const Subject& s) { return s.node().pclDeplaceVersParagrapheSuivant(*s.t()); }, "<p/><p>{a}{b}</p>"},
        // Moved into its own text box, the drawing would hold the paragraph that holds it, and leave the story.
        {"a drawing, not into its own text box", "<p>" + boxed + "{c}</p>",
         [](const Subject& s) {
             // `node(1)` is the paragraph within the shape's own text box, so the target lies
             // inside the object to be moved.
             return s.node(1).pclDeplaceObjetApres(nullptr, *s.nth<CElementV_shape>().pclGetInterfaceModele());
         },
         ""},
    });
}

TEST(ParagraphEdits, BuildCopyMoveAndRemovePictures) {
    // Runs the same steps for both ways to write a picture, DrawingML and VML.
    for (const bool vml : {false, true}) {
        const Subject story("<p><r><t>a</t><t>b</t></r></p><p>{c}</p>");
        const std::string original = story.shown();
        CListeRestauration undo;
        // Adds the record to the list, then checks the order of the content and the cached
        // lengths. Each step starts from the result of the one before it.
        const auto expectAfter = [&](Undo step, const char* events) {
            undo.Ajoute(std::move(step));
            EXPECT_EQ(eventsOf(story.body()), events) << "vml: " << vml;
            story.expectConsistent();
        };
        // Set by the callback that fills in the new picture. It must be the object that the
        // insertion returns, not one that is copied afterwards.
        IObjetDessin* described = nullptr;
        const auto built = story.node().pclInsereContenuApres(
            story.t(),
            STImageAConstruire{vml, [&](IParagrapheDocument&, IObjetDessin& object) { described = &object; }});
        ASSERT_TRUE(built);
        ASSERT_EQ(built.element, described);
        EXPECT_EQ(described->bEstFormeVML(), vml);
        expectAfter(built.restauration, "# ( a image b ) ( c )");

        const auto copy = story.node(1).pclInsereContenuAvant(nullptr, STImageExistante{*described});
        // Two DrawingML objects with one identifier would clash in the document, so the copy needs
        // its own. The check is made for that form only.
        if (!vml) {
            EXPECT_NE(copy.element->pclEnObjetDessin()->sGetIdentifiant(), described->sGetIdentifiant());
        }
        expectAfter(copy.restauration, "# ( a image b ) ( image c )");
        // Text 2 is `{c}`. The picture leaves the first paragraph and goes behind `{c}`, while the
        // copy in front of it stays.
        expectAfter(story.node(1).pclDeplaceObjetApres(story.t(2), *described), "# ( a b ) ( image c image )");
        expectAfter(pclSupprimeNoeud(*copy.element), "# ( a b ) ( c image )");
        // The events do not show runs, so they are counted: `a` and `b` in the first paragraph,
        // `{c}` and the picture in the second. A run left behind by the move or by the removed
        // copy would make it more than 4.
        EXPECT_EQ(story.p(0).nGetNombreEnfants() + story.p(1).nGetNombreEnfants(), 4u) << "an empty run was left";
        // One call takes back all four steps, the moved picture and the removed copy included.
        undo.Restaure();
        EXPECT_EQ(story.shown(), original);
    }
}

TEST(ParagraphEdits, ToggleATextWithEachRestore) {
    const Subject story("<p>{old}</p>");
    const Undo undo = story.t()->pclSetTexte(u"newer");
    // A text's record swaps the old and the new value, so it serves for undo and redo alike: the
    // first call brings back `old`, the second `newer`. The lengths differ, so the cached length
    // has to follow each time.
    for (const char* expected : {"<p>{old}</p>", "<p>{newer}</p>"}) {
        undo->Restaure();
        EXPECT_EQ(story.shown(), expected);
        story.expectConsistent();
    }
}

// One style for each case that the code treats differently: the default paragraph style, another
// paragraph style, a character style, a table style, and a character style linked to `P`.
void withStyles(Docx& file) {
    file.with(ETypeElement::PartieStyles,
              fromShort(R"(<style type="paragraph" default="1" styleId="Normal"/><style type="paragraph" styleId="P"/>)"
                        R"(<style type="character" styleId="C"/><style type="table" styleId="T"/>)"
                        R"(<style type="character" styleId="Linked"><link val="P"/></style>)"));
}

TEST(ParagraphEdits, ApplyStylesAndLanguages) {
    const auto style = [](std::u16string id, bool all = false) {
        // `all` decides whether runs that have a character style of their own lose it, together
        // with their direct format.
        return [=](const Subject& s) mutable { return s.node().pclAppliqueStyle(s.styles(), id, all); };
    };
    const std::string ofP = R"(<pStyle val="P"/>)", ofC = R"(<rStyle val="C"/>)",
                      up = R"(<vertAlign val="superscript"/>)";
    // What a paragraph style leaves of a run: the bold goes, but the superscript stays, since it
    // belongs to the text rather than to its look.
    const std::string plain = r(kBold + up, "<t>a</t>"), cleared = r(up, "<t>a</t>");
    const auto styled = [&](const std::string& properties) {
        return "<hyperlink>" + r(properties + up, "<t>b</t>") + "</hyperlink>";
    };
    // One run without a character style and one with `C` inside a link, so a row shows both how
    // the two are treated and that runs within links are reached.
    const std::string runs = plain + styled(ofC + kBold);
    // Going back to the default style removes `pStyle` rather than naming `Normal`, and it clears
    // styled runs even without `all`. A character style on the paragraph goes to the runs and the
    // mark and takes the place of the paragraph style. A language is written once at the mark for
    // all three scripts, and the runs lose their own. Table styles, unknown ids and styles already
    // in force are refused.
    check(
        {
            {"a paragraph style spares styled runs", "<p>" + runs + "</p>", style(u"P"),
             p(ofP, cleared + styled(ofC + kBold))},
            {"unless told not to; a linked style stands for its paragraph style", "<p>" + runs + "</p>",
             style(u"Linked", true), p(ofP, cleared + styled(""))},
            {"a character style", p(ofP, "{a}"), style(u"C"), p("<rPr>" + ofC + "</rPr>", r(ofC, "<t>a</t>"))},
            {"the default style is none", p(ofP + kLeft, runs), style(u"Normal"), p(kLeft, cleared + styled(""))},
            {"a style that is in force", p(ofP, "{a}"), style(u"P"), ""},
            {"no style where there is none", "<p>{a}</p>", style(u""), ""},
            {"a paragraph style takes the mark's character style away", p("<rPr>" + ofC + "</rPr>", "{a}"), style(u"P"),
             p(ofP + "<rPr/>", "{a}")},
            {"a table style", "<p/>", style(u"T"), ""},
            {"an unknown style", "<p/>", style(u"None"), ""},
            {"a language", "<p>" + r(kBold + R"(<lang val="de-DE"/>)", "<t>a</t>") + "</p>",
             [](auto& s) { return s.node().pclSetLangue(u"fr-FR"); },
             p(R"(<rPr><lang val="fr-FR" eastAsia="fr-FR" bidi="fr-FR"/></rPr>)", r(kBold, "<t>a</t>"))},
            {"a language over the mark's own, which undo gives back",
             p(R"(<rPr>)" + kBold + R"(<lang val="de-DE"/></rPr>)", "{a}"),
             [](auto& s) { return s.node().pclSetLangue(u"fr-FR"); },
             p(R"(<rPr>)" + kBold + R"(<lang val="fr-FR" eastAsia="fr-FR" bidi="fr-FR"/></rPr>)", "{a}")},
        },
        withStyles);
}

TEST(Imports, BringPartsThatASaveKeepsAndUndoDrops) {
    const Subject source("<p/>", [](Docx& file) {
        withStyles(file);
        file.with(ETypeElement::PartieNumbering,
                  fromShort(R"(<abstractNum abstractNumId="0"><lvl ilvl="0"/></abstractNum>)"
                            R"(<num numId="1"><abstractNumId val="0"/></num>)"));
    });
    // Refers to numbering 1 before the package has a numbering part, so for now the paragraph has
    // no number.
    const Subject target(p(R"(<numPr><numId val="1"/></numPr>)"));
    const CPartieOOXML& numbering = *source.package().pclGetPartie(ETypeElement::PartieNumbering);
    EXPECT_EQ(target.body().nGetLongueur(), 1u);

    CListeRestauration undo;
    undo.Ajoute(pclImporteNumerotation(target.package(), numbering));
    // The number counts as one position. The paragraph's length goes from 1 to 2 without an edit
    // to the paragraph itself, so the import has to refresh the cached lengths.
    EXPECT_EQ(target.body().nGetLongueur(), 2u);
    // The call itself brings the part into the package, and what it returns takes it out again.
    undo.Ajoute(pclCreeAnnulationInsertion(target.package(), *source.styles()));
    // Refused because the target now has a numbering part, and a second one must not replace it.
    EXPECT_FALSE(pclImporteNumerotation(target.package(), numbering));
    // Saving and reading back shows that the parts are properly tied into the package and are not
    // just held in memory.
    const Ref<CPaquetDocx> reopened = Saved(target.package()).reopen();
    EXPECT_NE(reopened->pclGetPartie(ETypeElement::PartieNumbering), nullptr);
    EXPECT_NE(reopened->pclGetPartie(ETypeElement::PartieStyles), nullptr);

    undo.Restaure();
    EXPECT_EQ(target.body().nGetLongueur(), 1u);
    EXPECT_EQ(target.styles(), nullptr);
    // The part's content type is declared apart from the part, so undo has to withdraw it as well.
    // It is looked up here with a backslash, whereas the saved entry has a forward slash.
    EXPECT_EQ(target.package().pclGetTypesContenu()->pclChercheOverride(u"word\\numbering.xml"), nullptr);
    EXPECT_FALSE(Saved(target.package()).entries.contains("word/numbering.xml"));
}

TEST(Imports, AddWhatIsMissingAndUndoIt) {
    const Subject source("<p/>", [](Docx& file) {
        withStyles(file);
        file.relate("word/document.xml", "hyperlink", "http://a.b", "link", true);
    });
    source.package().pclGetTypesContenu()->AjouteDefautImage(u".png");
    const CPartieOOXML& document = *source.package().pclGetPartieDocument();
    const Ref<CPaquetDocx> target = newPackage();
    auto& styles = *target->pclGetPartie<CPartieDocx_styles>();
    CPartieDocx_ContentTypes& types = *target->pclGetTypesContenu();
    // Counted before the merge, since a new styles part already has some namespace declarations of
    // its own.
    const size_t declarations = styles.Declarations().size();

    CListeRestauration undo;
    // Adds the style and returns the record for it. The next three calls likewise add only what
    // the target lacks: file extensions, relationships and namespace declarations.
    undo.Ajoute(pclCreeAnnulationAjoutStyle(styles, *source.styles()->pclChercheStyle("P")));
    undo.Ajoute(pclDeclareExtensions(types, *source.package().pclGetTypesContenu()));
    undo.Ajoute(pclCopieRelationsPartie(styles, *document.pclGetRelations()));
    undo.Ajoute(pclFusionneDeclarations(styles, document));
    // Everything asked for is present by now, so these calls return no record, and a repeated
    // import leaves no empty undo step.
    EXPECT_FALSE(pclCreeAnnulationAjoutStyle(styles, *source.styles()->pclChercheStyle("P")));
    EXPECT_FALSE(pclCopieRelationsPartie(styles, *document.pclGetRelations()));
    EXPECT_FALSE(pclFusionneDeclarations(styles, document)) << "nothing is left to merge";
    // Looks everything up again on each call, so the same four questions can be put before and
    // after the undo. Testing each value shows that no single addition is missing or left behind.
    const auto state = [&] {
        return std::array{styles.pclChercheStyle("P") != nullptr, types.sTypeContenuDe(u"a.png") == "image/png",
                          styles.pclChercheRelationParId("link") != nullptr,
                          styles.Declarations().size() > declarations};
    };
    EXPECT_THAT(state(), testing::Each(true));
    undo.Restaure();
    EXPECT_THAT(state(), testing::Each(false));
}

}  // namespace
}  // namespace zo::test
