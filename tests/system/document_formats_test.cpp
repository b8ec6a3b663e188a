// tests/system/document_formats_test.cpp: formats, lists and styles as the language sees them.
#include <cmath>
#include <functional>

#include "abi/drawing_values.h"
#include "host/vm/call.h"
#include "host/vm/client/format_ids.h"
#include "tests/ooxml/support/docx_fixture.h"
#include "tests/system/opened_document.h"

namespace zo::host {
namespace {

namespace chars = ids::character_format;
namespace layout = ids::paragraph_layout;
namespace tab = ids::tab_stop;
namespace membership = ids::paragraph_numbering;
namespace list = ids::numbering;
namespace level = ids::numbering_level;
namespace style = ids::style;

Value create(ETypeModele type) {
    return library().create(type);
}

/// A document of one paragraph.
class DocumentFormats : public testing::Test {
protected:
    DocumentFormats() { library().call(ids::function::kAppend, {document, "abcdef"}).check(); }

    Value paragraph() const { return document.get(ids::document::kParagraphs).at(0); }
    Value paragraphLayout() const { return paragraph().get(ids::paragraph::kLayout); }
    /// Counted from 1.
    Value fragment(int32_t start, int32_t length) const {
        return library().create(ETypeModele::DocFragment, {document, start, length});
    }
    Value styles() const { return document.get(ids::document::kStyles); }
    Value lists() const { return document.get(ids::document::kLists); }
    int32_t steps() const { return library().call(ids::function::kUndoCount, {document}).integer(); }
    void undo() const { library().call(ids::function::kUndo, {document}).check(); }
    void redo() const { library().call(ids::function::kRedo, {document}).check(); }

    /// Adds a list of two levels, and answers its identifier.
    Value addList() const {
        const Value model = create(ETypeModele::DocNumerotation);
        for (const char* text : {"%1.", "%1.%2."}) {
            const Value next = create(ETypeModele::DocNiveauNumerotation);
            next.set(level::kText, text).check();
            model.get(list::kLevels).add(next).check();
        }
        return lists().add(model).check();
    }

    struct Setting {
        uint32_t member;
        Value value;
    };
    /// Each value must be read back, as one step that undo takes back.
    void expectUndoable(const Value& object, const std::vector<Setting>& settings) const {
        for (const auto& [member, value] : settings) {
            SCOPED_TRACE(member);
            const std::string before = object.get(member).utf8();
            const int32_t stepsBefore = steps();
            object.set(member, value).check();
            if (value.scalar().Type() == ETypeVM::Reel64) {
                EXPECT_NEAR(object.get(member).real(), value.real(), 0.02);
            } else {
                EXPECT_EQ(object.get(member).utf8(), value.utf8());
            }
            ASSERT_EQ(steps(), stepsBefore + 1);
            undo();
            EXPECT_EQ(object.get(member).utf8(), before);
        }
    }
    void expectCharacterMembers(const Value& format) const {
        expectUndoable(format, {{chars::kBold, 1},
                                {chars::kFont, "Serif"},
                                {chars::kSize, 14.5},
                                {chars::kItalic, 1},
                                {chars::kColour, 0x123456},
                                {chars::kUnderline, 7},
                                {chars::kUnderlineColour, 0xFF},
                                {chars::kHighlight, 0x00FFFF},
                                {chars::kVerticalPosition, 2},
                                {chars::kStrike, 1}});
    }
    void expectLayoutMembers(const Value& object) const {
        expectUndoable(object, {{layout::kLeftIndent, 10.0},
                                {layout::kFirstLineIndent, -5.0},
                                {layout::kRightIndent, 7.0},
                                {layout::kSpaceBefore, 3.0},
                                {layout::kSpaceAfter, 4.0},
                                {layout::kLineRule, 0},
                                {layout::kLineSpacing, 1.5},
                                {layout::kAlignment, 1}});
    }

    /// In millimetres, to a tenth.
    static double positionOf(const Value& stop) { return std::round(stop.get(tab::kPosition).real() * 10) / 10; }
    /// Stops at 10, 20 and 30 are given to `owner`, and the paragraph's first stop is then removed.
    void expectTheSecondStopFollowed(const Value& owner) const {
        const Value tabs = paragraphLayout().get(layout::kTabStops);
        for (const double position : {10.0, 20.0, 30.0}) {
            const Value model = create(ETypeModele::DocTabulation);
            model.set(tab::kPosition, position).check();
            owner.add(model).check();
        }
        const Value second = tabs.at(1);
        tabs.remove(0).check();
        EXPECT_EQ(positionOf(second), 20.0);
        second.set(tab::kPosition, 25.0).check();
        EXPECT_EQ(positionOf(tabs.at(0)), 25.0);
        EXPECT_EQ(positionOf(tabs.at(1)), 30.0);
        undo();
        undo();
        EXPECT_EQ(positionOf(second), 20.0) << "back in its place";
        redo();
        EXPECT_EQ(positionOf(second), 20.0) << "removed before it again";
        redo();
        EXPECT_EQ(positionOf(second), 25.0);
        EXPECT_EQ(positionOf(tabs.at(0)), 25.0);
        undo();
        undo();
        second.set(tab::kKind, 3).check();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(tabs.at(i).get(tab::kKind).integer(), i == 1 ? 3 : 1) << i;
    }

    const Value document = create(ETypeModele::Document);
};

TEST(FreeFormats, HoldWhatTheyAreGiven) {
    const Value format = create(ETypeModele::DocMiseEnForme);
    EXPECT_EQ(format.get(chars::kBold).integer(), 2);
    EXPECT_EQ(format.get(chars::kColour).integer(), static_cast<int32_t>(0xFBADC0DE));
    EXPECT_EQ(format.get(chars::kUnderline).integer(), 0);
    const struct {
        uint32_t member;
        int32_t written, read;
    } cases[] = {
        {chars::kBold, 5, 1}, {chars::kUnderline, 13, 0}, {chars::kUnderline, 9, 9}, {chars::kHighlight, -1, -1}};
    for (const auto& c : cases) {
        format.set(c.member, c.written).check();
        EXPECT_EQ(format.get(c.member).integer(), c.read) << c.member;
    }
    EXPECT_EQ(format.set(chars::kHighlight, 0x123456).errorCode(), 700072u);
    EXPECT_EQ(format.set(chars::kVerticalPosition, 3).errorCode(), 700073u);
    format.reset().check();
    EXPECT_EQ(format.get(chars::kBold).integer(), 2);

    const Value free = create(ETypeModele::DocNiveauNumerotation);
    EXPECT_EQ(free.get(level::kNumberFormat).integer(), 1);
    EXPECT_EQ(free.get(level::kRestart).integer(), -1);
    free.get(level::kLayout).set(layout::kLeftIndent, 1.2345).check();
    EXPECT_EQ(free.get(level::kLayout).get(layout::kLeftIndent).real(), 1.235);
}

/// A file may hold a size that the member does not take: it reads as the nearest that the member takes, which can be
/// given back.
TEST(FileFormats, ASizeOutsideWhatTheMemberTakesReadsAsTheNearestThatItTakes) {
    const OpenedDocument document(
        R"(<p><r><rPr><sz val="5000"/></rPr><t>a</t></r><r><rPr><sz val="1"/></rPr><t>b</t></r></p>)");
    const struct {
        int32_t position;
        double read;
    } cases[] = {{1, 1638}, {2, 1}};
    for (const auto& c : cases) {
        const Value format = fragmentOf(document, c.position, 1).get(ids::fragment::kFormat);
        EXPECT_EQ(format.get(chars::kSize).real(), c.read) << c.position;
        EXPECT_TRUE(format.set(chars::kSize, format.get(chars::kSize)).ok()) << c.position;
    }
}

TEST_F(DocumentFormats, EveryOwnerTakesEveryMember) {
    const Value normal = styles().at("Normal");
    const Value first = lists().at(addList()).get(list::kLevels).at(0);
    for (const Value& format : {fragment(2, 3).get(ids::fragment::kFormat), paragraph().get(ids::paragraph::kFormat),
                                normal.get(style::kFormat), first.get(level::kFormat)}) {
        expectCharacterMembers(format);
    }
    for (const Value& object : {paragraphLayout(), normal.get(style::kLayout), first.get(level::kLayout)})
        expectLayoutMembers(object);
    expectUndoable(paragraphLayout(), {{layout::kShadingColour, 0xFF}});
    expectUndoable(fragment(2, 3).get(ids::fragment::kLayout), {{layout::kShadingColour, 0xFF}});
    expectUndoable(normal, {{style::kId, "Été"},
                            {style::kType, 2},
                            {style::kName, "Name"},
                            {style::kAliases, "a,b"},
                            {style::kBasedOn, "B"},
                            {style::kLink, "L"},
                            {style::kPriority, 9},
                            {style::kHidden, true},
                            {style::kUnhideWhenUsed, true},
                            {style::kDefault, false},
                            {style::kNext, "N"}});
    expectUndoable(first, {{level::kStart, 3},
                           {level::kRestart, 0},
                           {level::kAlignment, 2},
                           {level::kText, "(%1)"},
                           {level::kNumberFormat, 4},
                           {level::kSuffix, 1},
                           {level::kLegal, true},
                           {level::kTemplate, "0409000F"}});
    expectUndoable(lists().at(1), {{list::kName, "Mine"}, {list::kTemplate, "12AB34CD"}});
}

TEST_F(DocumentFormats, BoldInTheMiddleOfARunMakesThree) {
    const Value format = create(ETypeModele::DocMiseEnForme);
    format.set(chars::kBold, 1).check();
    format.set(chars::kSize, 20.0).check();
    const int32_t before = steps();
    fragment(3, 2).set(ids::fragment::kFormat, format).check();
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(paragraph().get(ids::paragraph::kElements).size(), 3u);
    EXPECT_EQ(fragment(3, 2).get(ids::fragment::kFormat).get(chars::kBold).integer(), 1);
    EXPECT_EQ(fragment(2, 3).get(ids::fragment::kFormat).get(chars::kBold).integer(), 2);
    EXPECT_EQ(fragment(2, 3).get(ids::fragment::kFormat).get(chars::kItalic).integer(), 0)
        << "what was not set is not copied";
}

/// Once the document holds other content, a fragment's format and layout have no piece and read as pieces that differ,
/// while a paragraph's have no owner; none of them writes anything, nor takes anything from a copy.
TEST_F(DocumentFormats, AFormatReadsAsMixedOnceItsFragmentsDocumentIsReloaded) {
    constexpr int32_t kMixed = 2, kAutomatic = static_cast<int32_t>(0xFF000001);
    const Value range = fragment(2, 3).get(ids::fragment::kFormat), caret = fragment(2, 0).get(ids::fragment::kFormat);
    const Value mark = paragraph().get(ids::paragraph::kFormat);
    const Value rangeLayout = fragment(2, 3).get(ids::fragment::kLayout);
    const Value caretLayout = fragment(2, 0).get(ids::fragment::kLayout), paragraphLayout = this->paragraphLayout();
    const auto layoutOf = [](const Value& layout) {
        return std::pair(layout.get(layout::kAlignment).integer(), layout.get(layout::kShadingColour).integer());
    };
    EXPECT_EQ(layoutOf(rangeLayout), std::pair(-1, kAutomatic));
    // Over no piece, no alignment and no shading colour are in common.
    const std::pair kRangeReads(-1, static_cast<int32_t>(0xFF000000));
    const Value bold = create(ETypeModele::DocMiseEnForme);
    bold.set(chars::kBold, 1).check();
    document.set(ids::document::kValue, "other").check();
    const int32_t before = steps();
    for (const Value& layout : {rangeLayout, caretLayout}) {
        EXPECT_EQ(layoutOf(layout), kRangeReads) << "a fragment's layout reads as one over no piece";
        layout.set(layout::kAlignment, 2).check();
        layout.set(layout::kShadingColour, 0xFF).check();
        EXPECT_EQ(layoutOf(layout), kRangeReads);
        EXPECT_EQ(layout.set(layout::kBorders, this->paragraphLayout().get(layout::kBorders)).errorCode(), 700086u);
        layout.assign(this->paragraphLayout()).check();
        EXPECT_EQ(layoutOf(layout), kRangeReads);
    }
    EXPECT_EQ(layoutOf(paragraphLayout), std::pair(0, static_cast<int32_t>(0xFF000000)));
    for (const Value& format : {range, caret}) {
        for (const uint32_t member : {chars::kBold, chars::kItalic, chars::kStrike})
            EXPECT_EQ(format.get(member).integer(), kMixed) << member;
        EXPECT_EQ(format.get(chars::kColour).integer(), kAutomatic);
        EXPECT_EQ(format.get(chars::kSize).real(), 0.0);
        EXPECT_EQ(format.get(chars::kFont).utf8(), "");
        format.set(chars::kBold, 1).check();
        EXPECT_EQ(format.get(chars::kBold).integer(), kMixed);
        format.assign(bold).check();
        EXPECT_EQ(format.get(chars::kBold).integer(), kMixed);
    }
    mark.assign(bold).check();
    EXPECT_EQ(mark.get(chars::kBold).integer(), 0);
    EXPECT_EQ(mark.get(chars::kColour).integer(), 0);
    // Copied from, it has nothing to give: a free-standing format keeps what it holds.
    bold.assign(range).check();
    EXPECT_EQ(bold.get(chars::kBold).integer(), 1);
    // Reset, it is a free-standing format, which holds what it is given and touches no document.
    range.reset().check();
    range.set(chars::kBold, 1).check();
    EXPECT_EQ(range.get(chars::kBold).integer(), 1);
    EXPECT_EQ(range.get(chars::kItalic).integer(), kMixed);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(library().call(ids::function::kToText, {document}).utf8(), "other");
}

TEST_F(DocumentFormats, ACaretFormatsWhatIsTypedNext) {
    const int32_t before = steps();
    const Value caret = fragment(7, 0).get(ids::fragment::kFormat);
    caret.set(chars::kBold, 1).check();
    EXPECT_EQ(caret.get(chars::kBold).integer(), 1);
    EXPECT_EQ(steps(), before);
    library().call(ids::function::kAppend, {document, "gh"}).check();
    EXPECT_EQ(fragment(7, 2).get(ids::fragment::kFormat).get(chars::kBold).integer(), 1);
    EXPECT_EQ(fragment(1, 6).get(ids::fragment::kFormat).get(chars::kBold).integer(), 0);
}

TEST_F(DocumentFormats, AFrameActsOnItsParagraph) {
    const Value frame = paragraphLayout().get(layout::kBorders);
    const int32_t before = steps();
    frame.model<ICadreVM>()->vSetStyle(7);
    EXPECT_EQ(steps(), before + 1);
    const auto style = [&] { return paragraphLayout().get(layout::kBorders).model<ICadreVM>()->vGetValeurs().style; };
    EXPECT_EQ(style(), 7u);
    expectUndoable(paragraphLayout(), {{layout::kLeftBorderSpace, 1.058},
                                       {layout::kRightBorderSpace, 1.058},
                                       {layout::kTopBorderSpace, 1.058},
                                       {layout::kBottomBorderSpace, 1.058}});

    EXPECT_EQ(fragment(1, 2).get(ids::fragment::kLayout).set(layout::kBorders, frame).errorCode(), 700086u);
    undo();
    EXPECT_EQ(style(), ITraitVM::kSansTrait);
    paragraphLayout().set(layout::kBorders, frame).check();
    EXPECT_EQ(style(), 7u);

    // A null frame says nothing of the borders: it is refused, where it was taken in silence.
    const int32_t set = steps();
    EXPECT_EQ(paragraphLayout().set(layout::kBorders, static_cast<IElementVM*>(nullptr)).errorCode(), 700001u);
    EXPECT_EQ(std::pair(style(), steps()), std::pair(7u, set));
}

TEST_F(DocumentFormats, TheFrameOfAFragmentRefusesChanges) {
    const Value frame = fragment(1, 2).get(ids::fragment::kLayout).get(layout::kBorders).check();
    const int32_t before = steps();
    Call call;
    frame.model<ICadreVM>()->vpiGetTrait(ECoteCadre::Haut)->vSetStyle(7);
    EXPECT_EQ(call.error().eGetCode(), EErreur::BordureSurFragment);
    EXPECT_EQ(steps(), before);
}

TEST_F(DocumentFormats, ABackgroundActsOnItsOwner) {
    for (const auto& owner : std::vector<std::function<Value()>>{
             [&] { return paragraphLayout(); }, [&] { return fragment(2, 2).get(ids::fragment::kLayout); }}) {
        const auto background = owner().get(layout::kBackground).model<IFondVM>();
        const int32_t before = steps();
        background->vDebutMiseAJour();
        background->vSetGenre(EGenreFond::Uni);
        background->vSetCouleur(0xFF, 66);
        background->vFinMiseAJour();
        const auto read = owner().get(layout::kBackground).model<IFondVM>();
        EXPECT_EQ(read->vpiGetCouleur()->vnGetOpacite(), 64) << "a quarter";
        EXPECT_EQ(steps(), before + 1);
    }
}

/// A file holds red, green and blue, or automatic: another colour would be saved as some other one.
TEST_F(DocumentFormats, RefusesBorderAndBackgroundColoursThatNoFileHolds) {
    const auto background = paragraphLayout().get(layout::kBackground).model<IFondVM>();
    background->vSetGenre(EGenreFond::Uni);
    background->vSetCouleur(0x112233, 255);
    const auto borders = paragraphLayout().get(layout::kBorders).model<ICadreVM>();
    ITraitVM* side = borders->vpiGetTrait(ECoteCadre::Haut);
    side->vSetStyle(1);
    side->vSetCouleur(0x112233, 255);
    const Value fragmentFrame = fragment(1, 2).get(ids::fragment::kLayout).get(layout::kBorders);
    const int32_t stepsBefore = steps();
    // None, as well: the file writes it as automatic.
    for (const uint32_t colour : {0x80112233u, 0x01000000u, 0xFFFFFFFFu, 0xFF000000u}) {
        for (IValeurColoree* part : std::initializer_list<IValeurColoree*>{background.get(), side}) {
            Call call;
            part->vpiGetCouleur()->vSetCouleur(colour, 255);
            EXPECT_EQ(static_cast<uint32_t>(call.error().eGetCode()), 700001u) << std::hex << colour;
            EXPECT_EQ(part->vpiGetCouleur()->vnGetCouleur(), 0x112233u) << std::hex << colour;
        }
        // A fragment's frame keeps what it is given, which a paragraph does not take either.
        fragmentFrame.model<ICadreVM>()->vpiGetTrait(ECoteCadre::Bas)->vSetCouleur(colour, 255);
        EXPECT_EQ(paragraphLayout().set(layout::kBorders, fragmentFrame).errorCode(), 700001u) << std::hex << colour;
    }
    EXPECT_EQ(steps(), stepsBefore);
    const Value read = paragraphLayout();
    EXPECT_EQ(read.get(layout::kBackground).model<IFondVM>()->vpiGetCouleur()->vnGetCouleur(), 0x112233u);
    const auto frame = read.get(layout::kBorders).model<ICadreVM>();
    EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Haut)->vpiGetCouleur()->vnGetCouleur(), 0x112233u);
    EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Bas)->vnGetStyle(), ITraitVM::kSansTrait);
}

/// A paragraph or a fragment without shading reads as automatic, and a paragraph takes that back as no change; only an
/// object over nothing reads as none.
TEST_F(DocumentFormats, AnOwnerWithoutShadingReadsAsAutomatic) {
    constexpr auto kAutomatic = static_cast<int32_t>(0xFF000001), kNone = static_cast<int32_t>(0xFF000000);
    for (const auto& owner : std::vector<std::function<Value()>>{
             [&] { return paragraphLayout(); }, [&] { return fragment(2, 2).get(ids::fragment::kLayout); }}) {
        EXPECT_EQ(owner().get(layout::kShadingColour).integer(), kAutomatic);
        owner().set(layout::kShadingColour, 0xFF).check();
        undo();
        EXPECT_EQ(owner().get(layout::kShadingColour).integer(), kAutomatic);
    }
    const int32_t before = steps();
    paragraphLayout().set(layout::kShadingColour, kAutomatic).check();
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(create(ETypeModele::DocMiseEnPage).get(layout::kShadingColour).integer(), kNone);
}

/// A highlight is one of the sixteen colours that a file names, none (-1, or 0xFF000000) or automatic, which a run
/// holds as none; any other colour is refused and leaves the highlight as it was.
TEST_F(DocumentFormats, AHighlightIsOneOfTheColoursThatAFileNames) {
    constexpr auto kNone = static_cast<int32_t>(0xFF000000), kAutomatic = static_cast<int32_t>(0xFF000001);
    const Value format = paragraph().get(ids::paragraph::kFormat);
    const Value free = create(ETypeModele::DocMiseEnForme);
    for (const uint32_t colour :
         {0x000000u, 0xFF0000u, 0xFFFF00u, 0x00FF00u, 0xFF00FFu, 0x0000FFu, 0x00FFFFu, 0xFFFFFFu, 0x800000u, 0x808000u,
          0x008000u, 0x800080u, 0x000080u, 0x008080u, 0x808080u, 0xC0C0C0u}) {
        format.set(chars::kHighlight, static_cast<int32_t>(colour)).check();
        EXPECT_EQ(format.get(chars::kHighlight).integer(), static_cast<int32_t>(colour)) << std::hex << colour;
    }
    const struct {
        int32_t written;
        uint32_t error;
        int32_t read, freeRead;
    } cases[] = {
        {-1, 0, -1, -1},
        {0x00FFFF, 0, 0x00FFFF, 0x00FFFF},
        {kNone, 0, -1, -1},
        {0x00FFFF, 0, 0x00FFFF, 0x00FFFF},
        {kAutomatic, 0, -1, kAutomatic},
        {0x00FFFF, 0, 0x00FFFF, 0x00FFFF},
        {0x123456, 700072, 0x00FFFF, 0x00FFFF},
        {0xFFFFFE, 700072, 0x00FFFF, 0x00FFFF},
        {static_cast<int32_t>(0xFF000002), 700072, 0x00FFFF, 0x00FFFF},
        {static_cast<int32_t>(0xFFFFFFFE), 700072, 0x00FFFF, 0x00FFFF},
    };
    for (const auto& c : cases) {
        const int32_t before = steps();
        EXPECT_EQ(format.set(chars::kHighlight, c.written).errorCode(), c.error) << std::hex << c.written;
        EXPECT_EQ(format.get(chars::kHighlight).integer(), c.read) << std::hex << c.written;
        if (c.error != 0) {
            EXPECT_EQ(steps(), before) << std::hex << c.written;
        }
        EXPECT_EQ(free.set(chars::kHighlight, c.written).errorCode(), c.error) << std::hex << c.written;
        EXPECT_EQ(free.get(chars::kHighlight).integer(), c.freeRead) << std::hex << c.written;
    }
}

/// -1, which a layout of differing paragraphs reads, leaves the alignment as it is; any other code that names none
/// writes left.
TEST_F(DocumentFormats, AnAlignmentOutsideItsCodesWritesLeft) {
    const struct {
        int32_t written, read;
    } cases[] = {{2, 2}, {-1, 2}, {4, 0}, {3, 3}, {-2, 0}, {1, 1}, {0x7FFFFFFF, 0}};
    for (const auto& c : cases) {
        paragraphLayout().set(layout::kAlignment, c.written).check();
        EXPECT_EQ(paragraphLayout().get(layout::kAlignment).integer(), c.read) << c.written;
    }
}

TEST_F(DocumentFormats, TabStopsAreAnArray) {
    const Value model = create(ETypeModele::DocTabulation);
    model.set(tab::kPosition, 20.0).check();
    model.set(tab::kLeader, "-").check();
    // The last kind, the list tab, goes into the paragraph as the others do.
    model.set(tab::kKind, 6).check();
    const Value tabs = paragraphLayout().get(layout::kTabStops);
    EXPECT_EQ(tabs.add(model).integer(), 0);
    EXPECT_EQ(tabs.at(0).get(tab::kLeader).utf8(), "");
    EXPECT_EQ(tabs.at(0).get(tab::kKind).integer(), 6);
    expectUndoable(tabs.at(0), {{tab::kKind, 3}, {tab::kLeader, "·"}, {tab::kPosition, 12.5}});
    tabs.remove(0).check();
    EXPECT_EQ(tabs.size(), 0u);
    EXPECT_FALSE(create(ETypeModele::DocMiseEnPage).get(layout::kTabStops).add(model).ok());
}

/// A position reads back as the whole micrometres that it was written to, from the object that wrote it and from any
/// other, through undo and redo. The file keeps twips: once reopened, a stop reads the micrometres of its twips.
TEST_F(DocumentFormats, ATabStopReadsBackThePositionWrittenUntilTheFileIsReopened) {
    const struct {
        double written, read, reopened;
    } cases[] = {{12.5, 12.5, 12.504}, {12.3456, 12.346, 12.346}, {0.001, 0.001, 0.0}, {-7.25, -7.25, -7.249}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const Value tabs = paragraphLayout().get(layout::kTabStops);
        const Value model = create(ETypeModele::DocTabulation);
        model.set(tab::kPosition, 10.0).check();
        tabs.add(model).check();
        const Value bound = tabs.at(0);
        bound.set(tab::kPosition, c.written).check();
        EXPECT_EQ(bound.get(tab::kPosition).real(), c.read);
        EXPECT_EQ(tabs.at(0).get(tab::kPosition).real(), c.read);
        undo();
        EXPECT_EQ(bound.get(tab::kPosition).real(), 10.0);
        redo();
        EXPECT_EQ(bound.get(tab::kPosition).real(), c.read);
        EXPECT_EQ(tabs.at(0).get(tab::kPosition).real(), c.read);

        const Value saved = document.get(ids::document::kValue);
        const Value reopened =
            library().call(ids::function::kOpen, {Value::buffer(saved.scalar().EnBuffer().Vue())}).check();
        const Value stop =
            reopened.get(ids::document::kParagraphs).at(0).get(ids::paragraph::kLayout).get(layout::kTabStops).at(0);
        EXPECT_EQ(stop.get(tab::kPosition).real(), c.reopened);
        tabs.remove(0).check();
    }
}

/// A tab stop's object remembers what it was given, and answers that once its stop is gone: what undo took back from
/// the stop, it takes back from the object too, and redo gives it again to both.
TEST_F(DocumentFormats, ATabStopRemembersWhatItsHistoryLeftIt) {
    const struct {
        const char* where;
        bool redone;
        int32_t kind;
        double position;
    } cases[] = {{"undone", false, 1, 0.0}, {"undone and redone", true, 3, 12.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Value tabs = paragraphLayout().get(layout::kTabStops);
        tabs.add(create(ETypeModele::DocTabulation)).check();
        const Value bound = tabs.at(0);
        bound.set(tab::kKind, 3).check();
        bound.set(tab::kPosition, 12.5).check();
        undo();
        undo();
        if (c.redone) {
            library().call(ids::function::kRedo, {document}).check();
            library().call(ids::function::kRedo, {document}).check();
        }
        tabs.remove(0).check();
        ASSERT_EQ(tabs.size(), 0u);
        EXPECT_EQ(bound.get(tab::kKind).integer(), c.kind);
        EXPECT_EQ(bound.get(tab::kPosition).real(), c.position);
        // What it adds is what it answers.
        tabs.add(bound).check();
        EXPECT_EQ(tabs.at(0).get(tab::kKind).integer(), c.kind);
        EXPECT_NEAR(tabs.at(0).get(tab::kPosition).real(), c.position, 0.01);
        tabs.remove(0).check();
    }
}

/// Once reset, a tab stop's object remembers nothing that it was given before: an undo or a redo of those steps leaves
/// it answering the defaults once its stop is gone.
TEST_F(DocumentFormats, AResetTabStopKeepsNothingOfItsHistory) {
    for (const bool redone : {false, true}) {
        SCOPED_TRACE(redone ? "undone and redone" : "undone");
        const Value tabs = paragraphLayout().get(layout::kTabStops);
        tabs.add(create(ETypeModele::DocTabulation)).check();
        const Value bound = tabs.at(0);
        bound.set(tab::kKind, 3).check();
        bound.set(tab::kPosition, 12.5).check();
        bound.reset().check();
        undo();
        if (redone) library().call(ids::function::kRedo, {document}).check();
        tabs.remove(0).check();
        ASSERT_EQ(tabs.size(), 0u);
        EXPECT_EQ(bound.get(tab::kKind).integer(), 1);
        EXPECT_EQ(bound.get(tab::kPosition).real(), 0.0);
    }
}

/// A tab stop's object stands for its stop, not for a place in the list: with stops at 10, 20 and 30, the object of the
/// second goes on answering and changing the stop at 20 once the first is gone, and when undo and redo take that back
/// and make it again.
TEST_F(DocumentFormats, ATabStopFollowsItsStopThroughTheList) {
    expectTheSecondStopFollowed(paragraphLayout().get(layout::kTabStops));
}

/// Stops that the paragraph has from its style are copied into it when one of them is removed; the object then stands
/// for the copy, and the style keeps its own.
TEST_F(DocumentFormats, ATabStopFollowsTheCopyThatAParagraphTakesOfItsStylesStop) {
    const Value fromStyle = styles().at("Normal").get(style::kLayout).get(layout::kTabStops);
    expectTheSecondStopFollowed(fromStyle);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(positionOf(fromStyle.at(i)), 10.0 * (i + 1)) << i;
}

/// The stop that redo adds again is the one that undo took away: its object stands for it again.
TEST_F(DocumentFormats, ATabStopAddedAgainByRedoHasItsObjectBack) {
    const Value tabs = paragraphLayout().get(layout::kTabStops);
    for (const double position : {10.0, 20.0}) {
        const Value model = create(ETypeModele::DocTabulation);
        model.set(tab::kPosition, position).check();
        tabs.add(model).check();
    }
    const Value added = tabs.at(1);
    undo();
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(positionOf(added), 0.0) << "it was given nothing";
    redo();
    EXPECT_EQ(positionOf(added), 20.0);
    added.set(tab::kPosition, 25.0).check();
    EXPECT_EQ(positionOf(tabs.at(1)), 25.0);
}

/// Removing a stop that the paragraph has from its style leaves a stop that clears it; redo makes that one again too.
TEST_F(DocumentFormats, AClearingTabStopMadeAgainByRedoHasItsObjectBack) {
    const Value model = create(ETypeModele::DocTabulation);
    model.set(tab::kPosition, 10.0).check();
    styles().at("Normal").get(style::kLayout).get(layout::kTabStops).add(model).check();
    const Value tabs = paragraphLayout().get(layout::kTabStops);
    tabs.remove(0).check();
    const Value clearing = tabs.at(0);
    ASSERT_EQ(clearing.get(tab::kKind).integer(), 0);
    undo();
    redo();
    EXPECT_EQ(clearing.get(tab::kKind).integer(), 0);
    EXPECT_EQ(positionOf(clearing), 10.0);
}

/// A border's distance from the text past what a new border may keep is refused, but the one that a file holds is
/// given back as it was read, changing nothing.
TEST(FileFormats, ABorderSpacingThatTheFileHoldsIsGivenBack) {
    const OpenedDocument document(R"(<p><pPr><pBdr><top val="single" space="40"/></pBdr></pPr>{a}</p>)");
    const Value layoutOf = document.get(ids::document::kParagraphs).at(0).get(ids::paragraph::kLayout);
    const Value held = layoutOf.get(layout::kTopBorderSpace);
    const int32_t before = document.steps();
    EXPECT_EQ(layoutOf.set(layout::kTopBorderSpace, held).errorCode(), 0u);
    EXPECT_EQ(layoutOf.set(layout::kTopBorderSpace, held.real() + 1).errorCode(), 700001u);
    EXPECT_EQ(layoutOf.get(layout::kTopBorderSpace).real(), held.real());
    EXPECT_EQ(document.steps(), before);
}

/// A border's width past what the file allows its style, 96 eighths of a point for a line and 31 points for an art
/// border, is refused through the frame's side and through a frame given whole; the width that a file holds past that
/// is given back as it was read, and is saved as it was.
TEST(FileFormats, ABorderWidthPastWhatTheFileHoldsIsRefusedButTheOneReadIsGivenBack) {
    const OpenedDocument document(R"(<p><pPr><pBdr><top val="single" sz="120"/><left val="apples" sz="40"/>)"
                                  R"(<bottom val="single" sz="8"/></pBdr></pPr>{a}</p>)");
    const auto layoutOf = [&] { return document.get(ids::document::kParagraphs).at(0).get(ids::paragraph::kLayout); };
    const auto sideOf = [](const Value& frame, ECoteCadre side) { return frame.model<ICadreVM>()->vpiGetTrait(side); };
    const auto widthOf = [&](ECoteCadre side) {
        return sideOf(layoutOf().get(layout::kBorders), side)->vdGetEpaisseur();
    };
    const struct {
        const char* what;
        ECoteCadre side;
        double width;
        uint32_t code;
    } cases[] = {
        {"a line's 12 points", ECoteCadre::Bas, 4.233, 0},
        {"past a line's 12 points", ECoteCadre::Bas, 4.26, 700001},
        {"5 mm, saved as 113 eighths", ECoteCadre::Bas, 5, 700001},
        {"the line's width that the file holds", ECoteCadre::Haut, widthOf(ECoteCadre::Haut), 0},
        {"past the line's width that the file holds", ECoteCadre::Haut, widthOf(ECoteCadre::Haut) + 1, 700001},
        {"the art border's width that the file holds", ECoteCadre::Gauche, widthOf(ECoteCadre::Gauche), 0},
        {"an art border's 31 points", ECoteCadre::Gauche, 10.934, 0},
        {"past an art border's 31 points", ECoteCadre::Gauche, 11.29, 700001},
    };
    for (const auto& c : cases) {
        const double before = widthOf(c.side);
        const int32_t steps = document.steps();
        {
            Call call;
            sideOf(layoutOf().get(layout::kBorders), c.side)->vSetEpaisseur(c.width);
            EXPECT_EQ(static_cast<uint32_t>(call.error().eGetCode()), c.code) << c.what;
        }
        const bool changes = c.code == 0 && std::abs(c.width - before) > 0.001;
        EXPECT_NEAR(widthOf(c.side), changes ? c.width : before, 0.001) << c.what;
        EXPECT_EQ(document.steps(), steps + (changes ? 1 : 0)) << c.what;
        if (changes) document.undo();
    }
    // A frame given whole is held to the same widths: a fragment's keeps what it is given.
    const Value frame = fragmentOf(document, 1, 1).get(ids::fragment::kLayout).get(layout::kBorders);
    const int32_t steps = document.steps();
    sideOf(frame, ECoteCadre::Droite)->vSetStyle(1);
    sideOf(frame, ECoteCadre::Droite)->vSetEpaisseur(5);
    EXPECT_EQ(layoutOf().set(layout::kBorders, frame).errorCode(), 700001u);
    EXPECT_EQ(document.steps(), steps);
    const std::string saved = test::Saved(document.get(ids::document::kValue).scalar().EnBuffer())["word/document.xml"];
    EXPECT_THAT(saved, testing::AllOf(testing::HasSubstr(R"(w:val="single" w:color="auto" w:sz="120")"),
                                      testing::HasSubstr(R"(w:val="apples" w:color="auto" w:sz="40")")));
}

/// A layout copied whole gives another paragraph only the widths and distances that a border keeps: those past it that
/// a file gave the source stay the source's, unless the paragraph holds them too.
TEST(FileFormats, ALayoutCopiedGivesNoBorderWhatNoFileHolds) {
    const struct {
        const char* what;
        const char* source;
        const char* target;
        uint32_t code;
    } cases[] = {
        {"a distance that a border keeps", R"(space="31")", R"(space="4")", 0},
        {"a distance past it", R"(space="40")", R"(space="4")", 700001},
        {"a distance past it that the paragraph holds", R"(space="40")", R"(space="40")", 0},
        {"a width past a line's 12 points", R"(sz="120")", R"(sz="8")", 700001},
        {"a width past it that the paragraph holds", R"(sz="120")", R"(sz="120")", 0},
    };
    for (const auto& c : cases) {
        const OpenedDocument document(std::string(R"(<p><pPr><pBdr><top val="single" )") + c.source +
                                      R"(/></pBdr></pPr>{a}</p><p><pPr><pBdr><top val="double" )" + c.target +
                                      R"(/></pBdr></pPr>{b}</p>)");
        const Value paragraphs = document.get(ids::document::kParagraphs);
        const auto saved = [&] {
            return test::Saved(document.get(ids::document::kValue).scalar().EnBuffer())["word/document.xml"];
        };
        const std::string before = saved();
        const Value copied = paragraphs.at(0).get(ids::paragraph::kLayout);
        EXPECT_EQ(paragraphs.at(1).get(ids::paragraph::kLayout).assign(copied).errorCode(), c.code) << c.what;
        if (c.code == 0) {
            EXPECT_EQ(document.steps(), 1) << c.what;
            EXPECT_THAT(saved(), testing::Not(testing::HasSubstr(R"(w:val="double")"))) << c.what;
        } else {
            EXPECT_EQ(document.steps(), 0) << c.what;
            EXPECT_EQ(saved(), before) << c.what;
        }
    }
}

/// A heavy leader reads as dots: given back, or copied to another stop, it stays heavy, where it became dots. Dots
/// copied from a dotted stop are dots.
TEST(FileFormats, AHeavyLeaderGivenBackOrCopiedStaysHeavy) {
    const OpenedDocument document(R"(<p><pPr><tabs><tab val="left" leader="heavy" pos="1134"/></tabs></pPr>{a}</p>)"
                                  R"(<p><pPr><tabs><tab val="left" leader="dot" pos="567"/></tabs></pPr>{b}</p>)"
                                  R"(<p><pPr><tabs><tab val="left" leader="hyphen" pos="567"/></tabs></pPr>{c}</p>)");
    const auto stop = [&](size_t paragraph) {
        return document.get(ids::document::kParagraphs)
            .at(paragraph)
            .get(ids::paragraph::kLayout)
            .get(layout::kTabStops)
            .at(0);
    };
    const auto leaders = [&] {
        const std::string body =
            test::Saved(document.get(ids::document::kValue).scalar().EnBuffer())["word/document.xml"];
        std::vector<std::string> found;
        for (size_t at = body.find("w:leader=\""); at != std::string::npos; at = body.find("w:leader=\"", at + 1))
            found.push_back(body.substr(at + 10, body.find('"', at + 10) - at - 10));
        return found;
    };
    const int32_t before = document.steps();
    stop(0).set(tab::kLeader, stop(0).get(tab::kLeader)).check();
    EXPECT_EQ(document.steps(), before);
    stop(2).assign(stop(0)).check();
    EXPECT_EQ(leaders(), (std::vector<std::string>{"heavy", "dot", "heavy"}));
    stop(0).assign(stop(1)).check();
    EXPECT_EQ(leaders(), (std::vector<std::string>{"dot", "dot", "heavy"}));
    EXPECT_EQ(document.steps(), before + 2);
}

/// An edit that takes the paragraph away takes its stops with it: the object answers what it was given, which is
/// nothing, until undo brings the paragraph back, and it then stands for its stop again.
TEST_F(DocumentFormats, ATabStopFollowsItsStopOutOfAnEditAndBack) {
    library().call(ids::function::kAppend, {document, "\r\nghi"}).check();
    const Value tabs =
        document.get(ids::document::kParagraphs).at(1).get(ids::paragraph::kLayout).get(layout::kTabStops);
    for (const double position : {10.0, 20.0, 30.0}) {
        const Value model = create(ETypeModele::DocTabulation);
        model.set(tab::kPosition, position).check();
        tabs.add(model).check();
    }
    const Value second = tabs.at(1);
    tabs.remove(0).check();
    fragment(4, 10).set(ids::fragment::kText, "").check();
    ASSERT_EQ(document.get(ids::document::kParagraphs).size(), 1u);
    EXPECT_EQ(positionOf(second), 0.0);
    undo();
    EXPECT_EQ(positionOf(second), 20.0);
    redo();
    EXPECT_EQ(positionOf(second), 0.0);
    undo();
    second.set(tab::kPosition, 25.0).check();
    EXPECT_EQ(positionOf(tabs.at(0)), 25.0);
    EXPECT_EQ(positionOf(tabs.at(1)), 30.0);
}

/// A level of a free-standing list that takes a document's level takes its values, and stands for it from then on:
/// what is written through it, and undone, is the document's, and leaves the free-standing list as the copy made it.
TEST_F(DocumentFormats, ALevelCopiedFromADocumentLeavesItsFormerListAlone) {
    const Value held = lists().at(addList()).get(list::kLevels).at(0);
    const Value model = create(ETypeModele::DocNumerotation);
    model.get(list::kLevels).add(create(ETypeModele::DocNiveauNumerotation)).check();
    const Value mine = model.get(list::kLevels).at(0);
    mine.assign(held).check();
    EXPECT_EQ(model.get(list::kLevels).at(0).get(level::kText).utf8(), "%1.");
    mine.set(level::kText, "(%1)").check();
    EXPECT_EQ(held.get(level::kText).utf8(), "(%1)");
    EXPECT_EQ(model.get(list::kLevels).at(0).get(level::kText).utf8(), "%1.") << "written";
    undo();
    EXPECT_EQ(mine.get(level::kText).utf8(), "%1.");
    library().call(ids::function::kRedo, {document}).check();
    EXPECT_EQ(model.get(list::kLevels).at(0).get(level::kText).utf8(), "%1.") << "redone";
}

/// A copy of a level takes what the level shows, though another object over the same level of the document changed
/// it: a level of a free-standing list given it, that list once added, and a free level once the list has left the
/// document, all read the change.
TEST_F(DocumentFormats, ALevelCopiedTakesWhatItShows) {
    const Value id = addList();
    const Value changed = lists().at(id).get(list::kLevels).at(0);
    const Value shown = lists().at(id).get(list::kLevels).at(0);
    changed.set(level::kStart, 7).check();
    ASSERT_EQ(shown.get(level::kStart).integer(), 7);

    const Value model = create(ETypeModele::DocNumerotation);
    model.get(list::kLevels).at(0).assign(shown).check();
    EXPECT_EQ(model.get(list::kLevels).at(0).get(level::kStart).integer(), 7) << "in the free-standing list";
    const Value added = lists().add(model).check();
    EXPECT_EQ(lists().at(added).get(list::kLevels).at(0).get(level::kStart).integer(), 7) << "added";

    const Value free = create(ETypeModele::DocNiveauNumerotation);
    free.assign(shown).check();
    lists().remove(id).check();
    EXPECT_EQ(free.get(level::kStart).integer(), 7) << "once the list has left the document";
}

TEST_F(DocumentFormats, ListsInUseStay) {
    const Value used = addList(), unused = addList();
    const Value numbering = paragraph().get(ids::paragraph::kNumbering);
    EXPECT_EQ(numbering.get(membership::kList).integer(), -1);
    numbering.set(membership::kList, used).check();
    expectUndoable(numbering, {{membership::kLevel, 2}, {membership::kList, unused}});
    const int32_t before = steps();
    numbering.assign(create(ETypeModele::DocParagrapheNumerotation)).check();
    EXPECT_EQ(steps(), before + 1) << "list and level in one step";
    EXPECT_EQ(numbering.get(membership::kLevel).integer(), 0);
    undo();
    EXPECT_EQ(numbering.get(membership::kList).integer(), used.integer());

    const Value other = create(ETypeModele::DocNumerotation);
    other.get(list::kLevels).add(create(ETypeModele::DocNiveauNumerotation)).check();
    lists().replace(unused, other).check();
    EXPECT_EQ(lists().at(unused).get(list::kLevels).size(), 1u);

    EXPECT_EQ(lists().remove(used).errorCode(), 700077u);
    // A list that the document lacks is no error to remove, and its removal is no step.
    const int32_t kept = steps();
    lists().remove(used.integer() + unused.integer() + 1).check();
    EXPECT_EQ(steps(), kept);
    lists().clear().check();
    EXPECT_FALSE(lists().has(unused));
    ASSERT_EQ(lists().items().size(), 1u);
    EXPECT_EQ(lists().at(used).get(list::kLevels).at(1).get(level::kText).utf8(), "%1.%2.");
}

/// A key that no 32-bit identifier holds names no list, though it wraps round to one: it neither finds, replaces nor
/// removes that list.
TEST_F(DocumentFormats, AKeyPastThirtyTwoBitsNamesNoList) {
    const Value id = addList();
    const Value other = create(ETypeModele::DocNumerotation);
    other.get(list::kLevels).add(create(ETypeModele::DocNiveauNumerotation)).check();
    const int32_t before = steps();
    for (const Value& past : Value::List{(int64_t{1} << 32) + id.integer(), 4294967296.0 + id.integer()}) {
        EXPECT_FALSE(lists().has(past)) << past.utf8();
        EXPECT_EQ(lists().at(past).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << past.utf8();
        EXPECT_EQ(lists().replace(past, other).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << past.utf8();
        EXPECT_EQ(lists().remove(past).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << past.utf8();
    }
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(lists().at(id).get(list::kLevels).size(), 2u);
}

TEST_F(DocumentFormats, StylesAreAddedAppliedAndDeleted) {
    const Value model = create(ETypeModele::DocStyle);
    model.set(style::kId, "Loud").check();
    model.set(style::kName, "Loud").check();
    model.get(style::kFormat).set(chars::kBold, 1).check();
    EXPECT_EQ(styles().add(model).utf8(), "Loud");
    EXPECT_EQ(styles().add(model).errorCode(), 700079u);
    EXPECT_EQ(styles().remove("Normal").errorCode(), 700078u);
    EXPECT_TRUE(styles().at("Missing").isNull());

    const Value loud = styles().at("Loud");
    paragraph().set(ids::paragraph::kStyle, "Loud").check();
    EXPECT_EQ(paragraph().get(ids::paragraph::kFormat).get(chars::kBold).integer(), 1);
    EXPECT_EQ(styles().remove("Loud").errorCode(), 700078u);
    undo();
    styles().remove("Loud").check();
    EXPECT_EQ(loud.set(style::kName, "Gone").errorCode(), 700073u);
    EXPECT_EQ(loud.get(style::kType).integer(), -1);
    for (const uint32_t flag : {style::kHidden, style::kUnhideWhenUsed, style::kDefault})
        EXPECT_FALSE(loud.get(flag).boolean()) << flag;
    EXPECT_EQ(loud.assign(model).errorCode(), 700073u) << "a copy is a change";
    EXPECT_EQ(model.assign(loud).errorCode(), 700073u) << "nothing to copy";
    EXPECT_EQ(model.get(style::kName).utf8(), "Loud");

    // Emptying the sheet is no step, and leaves none that would give the removed style back into an empty sheet.
    ASSERT_GT(steps(), 0);
    styles().remove("<InternalDeleteAllStyleID>").check();
    EXPECT_TRUE(styles().keys().empty());
    EXPECT_EQ(steps(), 0);
    undo();
    EXPECT_TRUE(styles().keys().empty());
}

/// The sheet and this collection find a style by its identifier: one that another style has, or none at all, would
/// leave a style that no key reaches, and a file with two styles under one name.
TEST_F(DocumentFormats, AStyleTakesNoIdentifierThatAnotherHasOrNone) {
    const Value model = create(ETypeModele::DocStyle);
    model.set(style::kName, "Loud").check();
    EXPECT_EQ(styles().add(model).errorCode(), 700001u) << "a new style without an identifier";
    model.set(style::kId, "Loud").check();
    styles().add(model).check();
    const int32_t before = steps();

    const Value loud = styles().at("Loud");
    EXPECT_EQ(loud.set(style::kId, "Normal").errorCode(), 700079u);
    EXPECT_EQ(loud.set(style::kId, "").errorCode(), 700001u);
    // A copy takes every other value.
    const Value unnamed = create(ETypeModele::DocStyle);
    unnamed.set(style::kName, "Quiet").check();
    loud.assign(unnamed).check();
    EXPECT_EQ(loud.get(style::kId).utf8(), "Loud");
    EXPECT_EQ(loud.get(style::kName).utf8(), "Quiet");
    EXPECT_EQ(steps(), before + 1);
    std::vector<std::string> keys;
    for (const Value& key : styles().keys()) keys.push_back(key.utf8());
    EXPECT_EQ(std::ranges::count(keys, "Normal"), 1);
    EXPECT_EQ(std::ranges::count(keys, ""), 0);

    loud.set(style::kId, "Louder").check();
    EXPECT_TRUE(styles().has("Louder"));
}

TEST_F(DocumentFormats, ACopiedListHasADefinitionOfItsOwn) {
    const Value source = create(ETypeModele::DocNumerotation);
    source.set(list::kName, "Source").check();
    const Value copy = create(ETypeModele::DocNumerotation);
    copy.assign(source).check();
    EXPECT_EQ(copy.get(list::kName).utf8(), "Source");
    copy.set(list::kName, "Copy").check();
    EXPECT_EQ(source.get(list::kName).utf8(), "Source");
}

/// A list and its levels keep a copy of their own, which answers once the document has no such list: the changes that
/// undo and redo take back and make again in the document, they take back and make again in that copy too.
TEST_F(DocumentFormats, AListThatLeavesTheDocumentKeepsWhatItsHistoryLeftIt) {
    const struct {
        const char* where;
        bool redone;
        const char* name;
        const char* text;
    } cases[] = {{"undone", false, "", "%1."}, {"undone and redone", true, "Renamed", "(%1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Value id = addList();
        const Value bound = lists().at(id);
        const Value first = bound.get(list::kLevels).at(0);
        bound.set(list::kName, "Renamed").check();
        first.set(level::kText, "(%1)").check();
        undo();
        undo();
        if (c.redone) {
            library().call(ids::function::kRedo, {document}).check();
            library().call(ids::function::kRedo, {document}).check();
        }
        EXPECT_EQ(first.get(level::kText).utf8(), c.text);
        lists().remove(id).check();
        ASSERT_FALSE(lists().has(id));
        EXPECT_EQ(bound.get(list::kName).utf8(), c.name);
        EXPECT_EQ(first.get(level::kText).utf8(), c.text);
        EXPECT_EQ(bound.get(list::kLevels).at(0).get(level::kText).utf8(), c.text);
    }
}

/// A reset level stands for no level of the document: it starts from a new free-standing level, whose changes are no
/// steps of the history and leave the document's levels as they were, also those of a list that the file numbers -1,
/// the number of a level that no list holds.
TEST(FileFormats, AResetLevelLeavesTheDocumentsLevelsAlone) {
    test::Docx file(test::fromShort(R"(<p><pPr><numPr><ilvl val="0"/><numId val="-1"/></numPr></pPr>{a}</p>)"));
    file.with(ETypeElement::PartieNumbering,
              test::fromShort(R"(<abstractNum abstractNumId="1"><lvl ilvl="0"><start val="3"/><lvlText val="%1."/>)"
                              R"(</lvl></abstractNum><num numId="-1"><abstractNumId val="1"/></num>)"));
    const OpenedDocument document(file);
    const Value lists = document.get(ids::document::kLists);
    const Value first = lists.at(-1).get(list::kLevels).at(0);
    ASSERT_EQ(first.get(level::kStart).integer(), 3);
    first.reset().check();
    const Value fresh = create(ETypeModele::DocNiveauNumerotation);
    for (const uint32_t member : {level::kStart, level::kText})
        EXPECT_EQ(first.get(member).utf8(), fresh.get(member).utf8()) << member;
    const int32_t before = document.steps();
    first.set(level::kStart, 5).check();
    first.set(level::kText, "(%1)").check();
    EXPECT_EQ(first.get(level::kStart).integer(), 5);
    EXPECT_EQ(first.get(level::kText).utf8(), "(%1)");
    EXPECT_EQ(document.steps(), before);
    const Value kept = lists.at(-1).get(list::kLevels).at(0);
    EXPECT_EQ(kept.get(level::kStart).integer(), 3);
    EXPECT_EQ(kept.get(level::kText).utf8(), "%1.");
}

/// The numbering part keeps a list's name and a level's template as attributes: a tab outlives a save, and a character
/// that XML cannot hold is refused before it reaches the model or the undo history.
/// A free-standing list makes the level that it is asked for; one that the document holds has only the levels that it
/// has there, and takes none of its own that would show once it leaves the document.
TEST_F(DocumentFormats, AListOfTheDocumentHasOnlyItsLevels) {
    const Value free = create(ETypeModele::DocNumerotation);
    free.get(list::kLevels).at(2).set(level::kStart, 4).check();
    EXPECT_EQ(free.get(list::kLevels).size(), 3u);

    const Value id = addList();
    const Value bound = lists().at(id);
    EXPECT_FALSE(bound.get(list::kLevels).at(5).ok());
    EXPECT_FALSE(bound.get(list::kLevels).add(create(ETypeModele::DocNiveauNumerotation)).ok());
    EXPECT_EQ(bound.get(list::kLevels).size(), 2u);
    // A level of it that takes another's values leaves the list, and the list as it was.
    const Value given = create(ETypeModele::DocNiveauNumerotation);
    given.set(level::kText, "(%1)").check();
    const int32_t before = steps();
    bound.get(list::kLevels).at(0).assign(given).check();
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(bound.get(list::kLevels).at(0).get(level::kText).utf8(), "%1.");
    lists().remove(id).check();
    ASSERT_FALSE(lists().has(id));
    EXPECT_EQ(bound.get(list::kLevels).size(), 2u);
    EXPECT_EQ(bound.get(list::kLevels).at(0).get(level::kText).utf8(), "%1.");

    // One of a free-standing list gives the list those values.
    free.get(list::kLevels).at(0).assign(given).check();
    EXPECT_EQ(free.get(list::kLevels).at(0).get(level::kText).utf8(), "(%1)");
}

TEST_F(DocumentFormats, ListTextsHoldWhatTheFileKeeps) {
    const Value id = addList();
    const auto texts = [&](const Value& doc) {
        const Value list = doc.get(ids::document::kLists).at(id);
        return std::vector<std::pair<Value, uint32_t>>{{list, list::kName},
                                                       {list.get(list::kLevels).at(1), level::kText}};
    };
    const int32_t before = steps();
    for (const auto& [object, member] : texts(document)) {
        SCOPED_TRACE(member);
        const std::string was = object.get(member).utf8();
        for (const char* refused : {"a\x01", "a\x0B", "\x1F"})
            EXPECT_EQ(object.set(member, refused).errorCode(), 700001u);
        EXPECT_EQ(object.get(member).utf8(), was);
        object.set(member, "%1\t%2\n%3\r\n").check();
    }
    EXPECT_EQ(steps(), before + 2);
    const Value saved = document.get(ids::document::kValue);
    const Value reopened =
        library().call(ids::function::kOpen, {Value::buffer(saved.scalar().EnBuffer().Vue())}).check();
    for (const auto& [object, member] : texts(reopened))
        EXPECT_EQ(object.get(member).utf8(), "%1\t%2\n%3\r\n") << member;
}

/// A level that sets no suffix is drawn with a tab after its label, and reads so: given back what it reads, it still
/// sets none, where it was written "nothing" and the label lost its tab.
TEST_F(DocumentFormats, ALevelWithoutASuffixReadsAsTheTabThatFollowsItsLabel) {
    const Value first = lists().at(addList()).get(list::kLevels).at(0);
    const auto numbering = [&] {
        return test::Saved(document.get(ids::document::kValue).scalar().EnBuffer())["word/numbering.xml"];
    };
    EXPECT_EQ(create(ETypeModele::DocNiveauNumerotation).get(level::kSuffix).integer(), 2);
    EXPECT_EQ(first.get(level::kSuffix).integer(), 2);
    const int32_t before = steps();
    first.set(level::kSuffix, first.get(level::kSuffix)).check();
    EXPECT_EQ(steps(), before);
    EXPECT_THAT(numbering(), testing::Not(testing::HasSubstr("<w:suff")));
    const struct {
        int32_t written, read;
        const char* saved;
    } cases[] = {{1, 1, "space"}, {2, 2, "tab"}, {0, 3, "nothing"}, {2, 2, "tab"}};
    for (const auto& c : cases) {
        first.set(level::kSuffix, c.written).check();
        EXPECT_EQ(first.get(level::kSuffix).integer(), c.read) << c.written;
        EXPECT_THAT(numbering(), testing::HasSubstr(std::string("<w:suff w:val=\"") + c.saved + "\"/>")) << c.written;
    }
}

/// A format that the language has no code for reads 0; given back, it stays, where the level was left without a format
/// and counted in decimal: a level of "none" showed numbers. 0 given to a level of a known format still clears it.
TEST(FileFormats, ALevelGivenBackTheFormatThatItReadsKeepsIt) {
    test::Docx file(test::fromShort(R"(<p><pPr><numPr><ilvl val="0"/><numId val="1"/></numPr></pPr>{a}</p>)"));
    file.with(
        ETypeElement::PartieNumbering,
        test::fromShort(R"(<abstractNum abstractNumId="1"><lvl ilvl="0"><numFmt val="none"/></lvl>)"
                        R"(<lvl ilvl="1"><numFmt val="decimalZero"/></lvl><lvl ilvl="2"><numFmt val="upperLetter"/>)"
                        R"(</lvl></abstractNum><num numId="1"><abstractNumId val="1"/></num>)"));
    const OpenedDocument document(file);
    const Value levels = document.get(ids::document::kLists).at(1).get(list::kLevels);
    const int32_t before = document.steps();
    for (size_t i = 0; i < 3; ++i)
        levels.at(i).set(level::kNumberFormat, levels.at(i).get(level::kNumberFormat)).check();
    EXPECT_EQ(document.steps(), before);
    const auto numbering = [&] {
        return test::Saved(document.get(ids::document::kValue).scalar().EnBuffer())["word/numbering.xml"];
    };
    for (const char* kept : {"none", "decimalZero", "upperLetter"})
        EXPECT_THAT(numbering(), testing::HasSubstr(std::string("<w:numFmt w:val=\"") + kept + "\"/>"));
    levels.at(2).set(level::kNumberFormat, 0).check();
    EXPECT_THAT(numbering(), testing::Not(testing::HasSubstr("upperLetter")));
    EXPECT_EQ(document.steps(), before + 1);
}

/// Each of the language's codes of a number format and of an alignment stands for one word of the file; a code that
/// stands for none writes no format, which counts in decimal as the file's default does, and no alignment of the
/// level's own.
TEST_F(DocumentFormats, ALevelsCodesAreTheWordsThatTheFileSaves) {
    const Value first = lists().at(addList()).get(list::kLevels).at(0);
    const auto saved = [&](const std::string& element) {
        const std::string numbering =
            test::Saved(document.get(ids::document::kValue).scalar().EnBuffer())["word/numbering.xml"];
        const size_t start = numbering.find("<w:lvl w:ilvl=\"0\"");
        const std::string lvl = numbering.substr(start, numbering.find("</w:lvl>", start) - start);
        const size_t at = lvl.find("<w:" + element + " w:val=\"");
        if (at == std::string::npos) return std::string();
        const size_t word = at + element.size() + 11;
        return lvl.substr(word, lvl.find('"', word) - word);
    };
    const struct {
        int32_t written, read;
        const char* word;
    } formats[] = {{2, 2, "upperRoman"},  {1, 1, "decimal"}, {3, 3, "lowerRoman"},   {4, 4, "upperLetter"},
                   {5, 5, "lowerLetter"}, {6, 6, "ordinal"}, {7, 7, "cardinalText"}, {8, 8, "ordinalText"},
                   {9, 9, "bullet"},      {10, 1, ""},       {9, 9, "bullet"},       {-1, 1, ""},
                   {2, 2, "upperRoman"},  {0, 1, ""}};
    for (const auto& c : formats) {
        first.set(level::kNumberFormat, c.written).check();
        EXPECT_EQ(first.get(level::kNumberFormat).integer(), c.read) << c.written;
        EXPECT_EQ(saved("numFmt"), c.word) << c.written;
    }
    const struct {
        int32_t written, read;
        const char* word;
    } alignments[] = {
        {0, 0, "left"},       {1, 1, "center"}, {2, 2, "right"},       {3, 3, "both"},       {4, 4, "mediumKashida"},
        {5, 5, "distribute"}, {6, 6, "numTab"}, {7, 7, "highKashida"}, {8, 8, "lowKashida"}, {9, 9, "thaiDistribute"},
        {-1, -1, ""},         {1, 1, "center"}, {-2, -1, ""},          {1, 1, "center"},     {10, -1, ""},
        {1, 1, "center"},     {-3, -1, ""}};
    for (const auto& c : alignments) {
        first.set(level::kAlignment, c.written).check();
        EXPECT_EQ(first.get(level::kAlignment).integer(), c.read) << c.written;
        EXPECT_EQ(saved("lvlJc"), c.word) << c.written;
    }
}

TEST_F(DocumentFormats, AStyleRefusesAKindThatItCannotBe) {
    const Value normal = styles().at("Normal");
    const int32_t before = steps();
    EXPECT_EQ(normal.set(style::kType, 7).errorCode(), 700001u);
    EXPECT_EQ(normal.get(style::kType).integer(), 0);
    EXPECT_EQ(steps(), before);
}

TEST_F(DocumentFormats, AStyleRefusesTheIdentifierOfAnother) {
    const Value model = create(ETypeModele::DocStyle);
    model.set(style::kId, "Loud").check();
    styles().add(model).check();
    const Value normal = styles().at("Normal");
    const int32_t before = steps();
    EXPECT_EQ(normal.set(style::kId, "Loud").errorCode(), 700079u);
    EXPECT_EQ(normal.get(style::kId).utf8(), "Normal");
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(styles().at("Loud").get(style::kName).utf8(), "");
}

/// The sheet adds no style whose name another has, and a style of the sheet takes none by a change either: names are
/// compared exactly, and an empty one names no style.
TEST_F(DocumentFormats, AStyleRefusesTheNameOfAnother) {
    const Value model = create(ETypeModele::DocStyle);
    model.set(style::kId, "Loud").check();
    model.set(style::kName, "Loud name").check();
    styles().add(model).check();
    const Value loud = styles().at("Loud");
    const struct {
        const char* name;
        uint32_t error;
    } cases[] = {{"Normal", 700079}, {"normal", 0}, {"", 0}, {"Loud name", 0}, {"Louder", 0}};
    for (const auto& c : cases) {
        const std::string was = loud.get(style::kName).utf8();
        const int32_t before = steps();
        EXPECT_EQ(loud.set(style::kName, c.name).errorCode(), c.error) << c.name;
        EXPECT_EQ(loud.get(style::kName).utf8(), c.error ? was : c.name) << c.name;
        EXPECT_EQ(steps(), before + (!c.error && was != c.name)) << c.name;
    }
    EXPECT_EQ(styles().at("Normal").get(style::kName).utf8(), "Normal");

    // A copy onto a style of the sheet takes every other value, as it does with a taken identifier.
    const Value other = create(ETypeModele::DocStyle);
    other.set(style::kName, "Normal").check();
    other.set(style::kPriority, 7).check();
    loud.assign(other).check();
    EXPECT_EQ(loud.get(style::kName).utf8(), "Louder");
    EXPECT_EQ(loud.get(style::kPriority).integer(), 7);

    // Styles without a name are not named alike.
    for (const char* id : {"First unnamed", "Second unnamed"}) {
        const Value unnamed = create(ETypeModele::DocStyle);
        unnamed.set(style::kId, id).check();
        EXPECT_EQ(styles().add(unnamed).utf8(), id);
    }
}

TEST_F(DocumentFormats, AResetStyleOfTheDocumentIsANewOneWhoseChangesAreStepsOfItsHistory) {
    const Value normal = styles().at("Normal");
    normal.reset().check();
    EXPECT_EQ(normal.get(style::kName).utf8(), "");
    const int32_t before = steps();
    normal.set(style::kName, "Plain").check();
    EXPECT_EQ(normal.get(style::kName).utf8(), "Plain");
    EXPECT_EQ(styles().at("Normal").get(style::kName).utf8(), "Normal") << "the document's style is left alone";
    EXPECT_EQ(steps(), before + 1);
    normal.set(style::kName, "Plain").check();
    EXPECT_EQ(steps(), before + 1) << "writing what it holds is no step";
    undo();
    EXPECT_EQ(normal.get(style::kName).utf8(), "");
    library().call(ids::function::kRedo, {document}).check();
    EXPECT_EQ(normal.get(style::kName).utf8(), "Plain");
    EXPECT_EQ(styles().at("Normal").get(style::kName).utf8(), "Normal");

    const Value free = create(ETypeModele::DocStyle);
    free.set(style::kName, "Mine").check();
    free.reset().check();
    EXPECT_EQ(free.get(style::kName).utf8(), "") << "a free-standing style starts again";
}

/// A reset style's values are its own: once the document holds other content, it keeps them, and takes changes without
/// a step, as a new one does, also through the format and layout that it gave before. The document's own style, by
/// then gone, reads as none and refuses them, as do its format and layout.
TEST_F(DocumentFormats, AResetStyleKeepsItsOwnValuesOnceTheDocumentIsReloaded) {
    const Value own = styles().at("Normal"), documents = styles().at("Normal");
    const Value documentsFormat = documents.get(style::kFormat);
    own.reset().check();
    own.set(style::kName, "Plain").check();
    own.set(style::kPriority, 7).check();
    const Value format = own.get(style::kFormat), layout = own.get(style::kLayout);
    format.set(chars::kItalic, 1).check();
    layout.set(layout::kAlignment, 2).check();
    document.set(ids::document::kValue, "other").check();
    const int32_t before = steps();
    EXPECT_EQ(own.get(style::kName).utf8(), "Plain");
    EXPECT_EQ(own.get(style::kPriority).integer(), 7);
    own.set(style::kName, "Again").check();
    EXPECT_EQ(own.get(style::kName).utf8(), "Again");
    EXPECT_EQ(format.get(chars::kItalic).integer(), 1) << "a format given before the reload";
    EXPECT_EQ(layout.get(layout::kAlignment).integer(), 2);
    format.set(chars::kBold, 1).check();
    layout.set(layout::kAlignment, 1).check();
    EXPECT_EQ(own.get(style::kFormat).get(chars::kBold).integer(), 1);
    EXPECT_EQ(own.get(style::kLayout).get(layout::kAlignment).integer(), 1);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(documents.get(style::kName).utf8(), "");
    EXPECT_EQ(documents.set(style::kName, "Gone").errorCode(), 700073u);
    documentsFormat.set(chars::kBold, 1).check();
    EXPECT_EQ(documentsFormat.get(chars::kBold).integer(), 0);
    EXPECT_EQ(steps(), before);
}

/// What the layout of a reset style handed out before the reload, such as its background, goes on with the style's own
/// values as the layout does, and makes no step of the content that the document holds since.
TEST_F(DocumentFormats, TheBackgroundOfAResetStyleFollowsItsOwnValuesOnceTheDocumentIsReloaded) {
    const Value own = styles().at("Normal");
    own.reset().check();
    const Value background = own.get(style::kLayout).get(layout::kBackground);
    document.set(ids::document::kValue, "other").check();
    const int32_t before = steps();
    background.model<IFondVM>()->vSetCouleur(0x123456, 255);
    EXPECT_EQ(steps(), before);
    const Value layout = own.get(style::kLayout), again = layout.get(layout::kBackground);
    const ICouleurVM* colour = again.model<IFondVM>()->vpiGetCouleur();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->vnGetCouleur(), 0x123456u);
}

/// So does a list level: its format and layout, taken before the document holds other content, go on with the level's
/// own values as the level does.
TEST_F(DocumentFormats, ALevelsFormatKeepsItsOwnValuesOnceTheDocumentIsReloaded) {
    const Value first = lists().at(addList()).get(list::kLevels).at(0);
    const Value format = first.get(level::kFormat), layout = first.get(level::kLayout);
    format.set(chars::kItalic, 1).check();
    layout.set(layout::kAlignment, 2).check();
    document.set(ids::document::kValue, "other").check();
    EXPECT_EQ(format.get(chars::kItalic).integer(), 1);
    EXPECT_EQ(layout.get(layout::kAlignment).integer(), 2);
    format.set(chars::kBold, 1).check();
    EXPECT_EQ(first.get(level::kFormat).get(chars::kBold).integer(), 1);
}

/// A format bound to the document's text, a paragraph or a style keeps its owner through a reset: what it is given
/// afterwards reaches the owner as one step of the document's history.
TEST_F(DocumentFormats, AResetFormatOfTheDocumentStaysBoundToIt) {
    const std::function<Value()> owners[] = {
        [&] { return fragment(2, 3).get(ids::fragment::kFormat); },
        [&] { return paragraph().get(ids::paragraph::kFormat); },
        [&] { return styles().at("Normal").get(style::kFormat); },
    };
    for (const auto& owner : owners) {
        const Value format = owner();
        const double was = format.get(chars::kSize).real();
        format.reset().check();
        const int32_t before = steps();
        format.set(chars::kSize, 17.0).check();
        EXPECT_EQ(steps(), before + 1);
        EXPECT_EQ(owner().get(chars::kSize).real(), 17.0);
        undo();
        EXPECT_EQ(owner().get(chars::kSize).real(), was);
    }
}

/// So does one of an owner that is in no document yet: new content, a style or a list level made by the language.
TEST(FreeFormats, AResetFormatOfAnOwnerStaysBoundToIt) {
    const auto content = [](int32_t kind, uint32_t object, uint32_t format) {
        const Value piece = create(ETypeModele::DocElement);
        piece.set(ids::element::kKind, kind).check();
        return std::function<Value()>([=] { return piece.get(object).get(format); });
    };
    const auto own = [](ETypeModele type, uint32_t format) {
        const Value owner = create(type);
        return std::function<Value()>([=] { return owner.get(format); });
    };
    const struct {
        const char* what;
        std::function<Value()> format;
    } owners[] = {
        {"a run", content(0, ids::element::kText, ids::run::kFormat)},
        {"a field", content(4, ids::element::kField, ids::field::kFormat)},
        {"a style", own(ETypeModele::DocStyle, style::kFormat)},
        {"a list level", own(ETypeModele::DocNiveauNumerotation, level::kFormat)},
    };
    for (const auto& owner : owners) {
        const Value format = owner.format();
        format.reset().check();
        format.set(chars::kItalic, 1).check();
        EXPECT_EQ(owner.format().get(chars::kItalic).integer(), 1) << owner.what;
    }
}

TEST_F(DocumentFormats, AThemeIsAssignedFromAnotherDocument) {
    const Value other = create(ETypeModele::Document);
    library().call(ids::function::kAppend, {other, "x"}).check();
    const int32_t before = steps();
    document.get(ids::document::kTheme).assign(document.get(ids::document::kTheme)).check();
    document.get(ids::document::kTheme).assign(other.get(ids::document::kTheme)).check();
    EXPECT_EQ(steps(), before + 1);
}

/// A document one of whose parts the package keeps as bytes, as its declared type is unknown.
test::Docx keptAsBytes(const char* part, const char* xml, const char* relation) {
    test::Docx file(test::fromShort("<p/>"));
    file.entry(std::string("word/") + part, xml, std::string("invalid-") + relation)
        .relate("word/document.xml", relation, part);
    return file;
}

/// What a refusal leaves: no step, and the document as unmodified as it was.
void expectUnchanged(const OpenedDocument& document, int32_t stepsBefore) {
    EXPECT_EQ(document.steps(), stepsBefore);
    EXPECT_FALSE(document.get(ids::document::kModified).boolean());
}

// A theme part that the package keeps as bytes, as its declared type is unknown, takes the place of the one that
// would be copied in: the copy is refused rather than dropped without a word.
TEST(DocumentFormatsKeptAsBytes, RefuseATheme) {
    const OpenedDocument document(keptAsBytes("theme/theme1.xml", "<a:theme/>", "theme"));
    const Value other = create(ETypeModele::Document);
    const int32_t before = document.steps();
    EXPECT_EQ(document.get(ids::document::kTheme).assign(other.get(ids::document::kTheme)).errorCode(), 700073u);
    expectUnchanged(document, before);
}

// Nor does a document whose settings are kept as bytes take the setting of distinct even and odd headers.
TEST(DocumentFormatsKeptAsBytes, RefuseEvenAndOddHeaders) {
    const OpenedDocument document(keptAsBytes("settings.xml", "<w:settings/>", "settings"));
    const int32_t before = document.steps();
    EXPECT_EQ(document.set(ids::document::kOddAndEven, 1).errorCode(), 700001u);
    EXPECT_EQ(document.get(ids::document::kOddAndEven).integer(), 0);
    expectUnchanged(document, before);
}

// Nor does one whose lists are kept as bytes take a list: the addition is refused, not answered as a missing key.
TEST(DocumentFormatsKeptAsBytes, RefuseAList) {
    const OpenedDocument document(keptAsBytes("numbering.xml", "<w:numbering/>", "numbering"));
    const Value model = create(ETypeModele::DocNumerotation);
    model.get(list::kLevels).add(create(ETypeModele::DocNiveauNumerotation)).check();
    const Value lists = document.get(ids::document::kLists);
    const int32_t before = document.steps();
    EXPECT_EQ(lists.add(model).errorCode(), 700073u);
    EXPECT_TRUE(lists.items().empty());
    expectUnchanged(document, before);
}

// Nor does one whose styles are kept as bytes take a style: the refusal says why, as for a list.
TEST(DocumentFormatsKeptAsBytes, RefuseAStyle) {
    const OpenedDocument document(keptAsBytes("styles.xml", "<w:styles/>", "styles"));
    const Value model = create(ETypeModele::DocStyle);
    model.set(style::kId, "Loud").check();
    model.set(style::kName, "Loud").check();
    const Value styles = document.get(ids::document::kStyles);
    const int32_t before = document.steps();
    EXPECT_EQ(styles.add(model).errorCode(), 700073u);
    expectUnchanged(document, before);
}

}  // namespace
}  // namespace zo::host
