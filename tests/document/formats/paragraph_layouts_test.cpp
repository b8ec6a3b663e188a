// tests/document/formats/paragraph_layouts_test.cpp: indents, spacing, borders, shading and tab stops.
#include <cmath>
#include <thread>

#include "abi/model_types.h"
#include "document/formats/range_formats.h"
#include "document/formats/tab_stops.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/objects/formats/tab_objects.h"
#include "host/vm/machine.h"
#include "module/frame_object.h"
#include "module/object_creation.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/tables/cell.h"
#include "runtime/errors/error.h"
#include "tests/document/formats/formats_fixture.h"

namespace zo::test {
namespace {

using enum EValeurParagraphe;
using testing::HasSubstr;
using testing::Not;

TEST(ParagraphLayout, ChangesOnlyItsParagraph) {
    Styled doc("<p>{x}</p>" + std::string(kTitled));
    const auto layout = Cree<CMiseEnPageDoc>(doc.paragraph(1));
    layout->SetLongueur(RetraitGauche, 0);
    EXPECT_EQ(doc.steps(), 0u);
    layout->SetLongueur(RetraitGauche, 10000);
    EXPECT_EQ(changesOf(doc), "2+3:0/0");

    const std::string styles = xmlOf(doc.styles());
    expectOneExactStep(*doc, [&] { layout->SetLongueur(RetraitPremiereLigne, -5000); });
    expectOneExactStep(*doc, [&] { layout->vSetAlignement(EAlignementParagraphe::Centre); });
    expectOneExactStep(*doc, [&] { layout->SetEspacementBordure(ECoteBordure::Haut, 2000); });
    expectOneExactStep(*doc, [&] { layout->SetCouleurOmbrage(0x0000FF); });
    layout->SetEspacementBordure(ECoteBordure::Bas, 2000);
    EXPECT_EQ(doc.steps(), 5u) << "a side without a border takes no spacing";
    EXPECT_THAT(doc.shown(), HasSubstr(R"(hanging="283")"));
    EXPECT_EQ(doc.nth<CElementW_p>(1).piGetOmbrage()->nGetMotif(), EMotifTrame::Transparent);
    EXPECT_EQ(xmlOf(doc.styles()), styles);
}

// Lengths are kept in twips: one that comes to the twips that the paragraph has is the one it has, though it reads back
// a little apart, and records nothing.
TEST(ParagraphLayout, RecordsNoLengthThatRoundsToTheOneThatTheParagraphHas) {
    Styled doc("<p>{x}</p>" + std::string(kTitled));
    const auto layout = Cree<CMiseEnPageDoc>(doc.paragraph(1));
    for (const auto code : {RetraitGauche, RetraitPremiereLigne, RetraitDroit, EspaceAvant, EspaceApres, Interligne}) {
        for (const int32_t length : {10010, -10010}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(code)) + " " + std::to_string(length));
            layout->SetLongueur(code, length);
            // Of the same size as the one before, a length of the other sign is a change; a space is never negative.
            const bool bSpace = code == EspaceAvant || code == EspaceApres;
            EXPECT_NEAR(layout->nGetLongueur(code), bSpace ? std::max(length, 0) : length, 18);
            const size_t steps = doc.steps();
            layout->SetLongueur(code, length);
            layout->SetLongueur(code, layout->nGetLongueur(code));
            EXPECT_EQ(doc.steps(), steps);
        }
    }
}

// A multiple of lines is kept in 240ths of a line, and a border's distance from the text in points: a value that comes
// to what the paragraph has records nothing either.
TEST(ParagraphLayout, RecordsNoLineMultipleOrBorderSpacingThatRoundsToTheOneThatItHas) {
    Styled doc(R"(<p>{x}</p><p><pPr><pBdr><top val="single" sz="4" space="1"/></pBdr></pPr>{ab}</p>)");
    const auto plain = Cree<CMiseEnPageDoc>(doc.paragraph(0));
    const auto bordered = Cree<CMiseEnPageDoc>(doc.paragraph(1));
    const struct {
        const char* what;
        std::function<void(int32_t)> set;
        std::function<int32_t()> get;
        int32_t value, kept;
    } cases[] = {
        {"1.501 lines", [&](int32_t v) { plain->SetLongueur(Interligne, v); },
         [&] { return plain->nGetLongueur(Interligne); }, 1501, 1500},
        {"2 mm from the text", [&](int32_t v) { bordered->SetEspacementBordure(ECoteBordure::Haut, v); },
         [&] { return static_cast<int32_t>(bordered->nGetEspacementBordure(ECoteBordure::Haut)); }, 2000, 1763},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectOneExactStep(*doc, [&] { c.set(c.value); });
        EXPECT_EQ(c.get(), c.kept);
        const size_t steps = doc.steps();
        c.set(c.value);
        c.set(c.get());
        EXPECT_EQ(doc.steps(), steps);
    }
}

TEST(ParagraphLayout, LineSpacingGoesWithItsRule) {
    Styled doc("<p/>" + std::string(kTitled));
    const auto plain = Cree<CMiseEnPageDoc>(doc.paragraph(0));
    for (const int32_t thousandths : {1500, 1150}) {
        plain->SetLongueur(Interligne, thousandths);
        EXPECT_EQ(plain->nGetLongueur(Interligne), thousandths);
    }
    const auto exact = Cree<CMiseEnPageDoc>(doc.paragraph(1));
    exact->SetLongueur(Interligne, 20000);
    EXPECT_EQ(exact->nGetRegleInterligne(), ERegleInterligne::Exacte);
    doc.undo();
    exact->SetRegleInterligne(ERegleInterligne::AuMoins);
    EXPECT_EQ(exact->nGetRegleInterligne(), ERegleInterligne::AuMoins);
    EXPECT_EQ(exact->nGetLongueur(Interligne), 10000);
}

TEST(ParagraphLayout, BordersGoThroughAFrame) {
    Styled doc(kTitled);
    const auto layout = Cree<CMiseEnPageDoc>(doc.paragraph());
    const auto frame = Cree<CCadreVM>(&host::machine());
    frame->vpiGetTrait(ECoteCadre::Gauche)->vSetStyle(2);
    layout->vLitBordures(*frame);
    EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Haut)->vnGetStyle(), 5u);
    EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Haut)->vpiGetCouleur()->vnGetCouleur(), 0u);

    expectOneExactStep(*doc, [&] { layout->vSetBordures(BorduresDe(*frame)); });
    for (const char* side : {R"(<top val="thick")", R"(<left val="dashed")", R"(<bottom val="nil")", R"(sz="8")"})
        EXPECT_THAT(doc.shown(), HasSubstr(side));
    // A line's width goes to the nearest whole micrometre.
    for (const auto& [millimetres, micrometres] : {std::pair{1.2345, 1235u}, {0.0004, 0u}, {0.0005, 1u}}) {
        frame->vpiGetTrait(ECoteCadre::Droite)->vSetEpaisseur(millimetres);
        EXPECT_EQ(BorduresDe(*frame)[static_cast<size_t>(ECoteCadre::Droite)]->epaisseur, micrometres) << millimetres;
    }
}

// The frame has no words for most styles, for automatic or for a theme colour: a side that it shows as it read it keeps
// them, and a changed side keeps those of its values that did not change.
TEST(ParagraphLayout, AFrameLeavesWhatItDidNotChange) {
    Styled doc(R"(<p><pPr><pBdr><top val="thinThickSmallGap" color="4472C4" themeColor="accent1" sz="12"/>)"
               R"(<left val="wave" color="auto" sz="6"/></pBdr></pPr></p>)");
    const auto layout = Cree<CMiseEnPageDoc>(doc.paragraph());
    const auto frame = Cree<CCadreVM>(&host::machine());
    layout->vLitBordures(*frame);
    frame->vpiGetTrait(ECoteCadre::Gauche)->vSetEpaisseur(1.0);
    expectOneExactStep(*doc, [&] { layout->SetBorduresDuCadre(*frame); });
    EXPECT_THAT(doc.shown(),
                HasSubstr(R"(<top val="thinThickSmallGap" color="4472C4" themeColor="accent1" sz="12"/>)"));
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<left val="wave" color="auto" sz="23"/>)"));

    frame->vpiGetTrait(ECoteCadre::Haut)->vSetCouleur(0xFF, ICouleurVM::kOpaque);
    layout->SetBorduresDuCadre(*frame);
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<top val="thinThickSmallGap" color="FF0000" sz="12"/>)"));
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<left val="wave" color="auto" sz="23"/>)"));
}

// A cell's side that shows its table's inner border, and that a frame gives back as it read it, takes that border
// whole.
TEST(ParagraphLayout, ACellFrameKeepsTheTableBorders) {
    Styled doc(R"(<tbl><tblPr><tblBorders><insideH val="dotted" sz="4" space="2" color="4472C4" themeColor="accent1"/>)"
               R"(<insideV val="dotted" sz="4" space="2" color="4472C4" themeColor="accent1"/></tblBorders></tblPr>)"
               R"(<tr><tc><p/></tc></tr></tbl><p/>)");
    const auto layout = Cree<CMiseEnPageDocCellule>(CCibleFormat(doc.get(), &doc.nth<CElementW_tc>()));
    const auto frame = Cree<CCadreVM>(&host::machine());
    layout->vLitBordures(*frame);
    frame->vpiGetTrait(ECoteCadre::Gauche)->vSetEpaisseur(1.0);
    expectOneExactStep(*doc, [&] { layout->SetBorduresDuCadre(*frame); });
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<top val="dotted" color="4472C4" themeColor="accent1" sz="4" space="2"/>)"));
    EXPECT_THAT(doc.shown(),
                HasSubstr(R"(<left val="dotted" color="4472C4" themeColor="accent1" sz="23" space="2"/>)"));
}

TEST(ParagraphLayout, EveryBorderStyleHasItsLine) {
    using enum EStyleBordure;
    const struct {
        EStyleBordure style;
        uint32_t line;
    } read[] = {
        {Nul, ITraitVM::kSansTrait},
        {Aucun, 0},
        {Simple, 1},
        {Epais, 5},
        {Double, 7},
        {Pointille, 3},
        {Tirets, 2},
        {PointTiret, 4},
        {PointPointTiret, 4},
        {Triple, 5},
        {FinEpaisPetitEcart, 3},
        {FinEpaisFinGrandEcart, 3},
        {Vague, 1},
        {DoubleVague, 1},
        {TiretsSerres, 2},
        {TiretPointBarre, 4},
        {Relief, 1},
        {PremierMotif, 1},
        {Personnalise, 1},
    };
    Document doc(R"(<p><pPr><pBdr><left val="single"/></pBdr></pPr></p>)");
    CElementW_p& paragraph = doc.nth<CElementW_p>();
    const auto frame = Cree<CCadreVM>(&host::machine());
    for (const auto& c : read) {
        paragraph.piGetBordure(ECoteBordure::Gauche)->SetStyle(c.style);
        LitBordures(paragraph, *frame);
        EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Gauche)->vnGetStyle(), c.line) << static_cast<int>(c.style);
    }

    const struct {
        uint32_t line;
        EStyleBordure style;
    } written[] = {
        {ITraitVM::kSansTrait, Nul},
        {0, Aucun},
        {1, Simple},
        {2, Tirets},
        {3, Pointille},
        {4, PointTiret},
        {5, Epais},
        {6, Simple},
        {7, Double},
        {8, Simple},
    };
    for (const auto& c : written) {
        frame->vpiGetTrait(ECoteCadre::Droite)->vSetStyle(c.line);
        EXPECT_EQ(BorduresDe(*frame)[static_cast<size_t>(ECoteCadre::Droite)]->style, c.style) << c.line;
    }
}

TEST(ParagraphLayout, PatternsGoThroughABackground) {
    using enum EMotifTrame;
    const struct {
        EMotifTrame read;
        EGenreFond kind;
        uint32_t hatch;
        uint8_t opacity;
        EMotifTrame written;
    } cases[] = {
        {Nul, EGenreFond::Aucun, 6, 255, Transparent},
        {Plein, EGenreFond::Uni, 6, 255, Plein},
        {RayuresH, EGenreFond::Hachure, 4, 255, RayuresH},
        {RayuresV, EGenreFond::Hachure, 5, 255, RayuresV},
        {DiagonalesInversees, EGenreFond::Hachure, 1, 255, DiagonalesInversees},
        {Quadrillage, EGenreFond::Hachure, 2, 255, Quadrillage},
        {RayuresVFines, EGenreFond::Hachure, 5, 255, RayuresV},
        {DiagonalesFines, EGenreFond::Hachure, 0, 255, Diagonales},
        {CroisillonsFins, EGenreFond::Hachure, 3, 255, Croisillons},
        {Pct5, EGenreFond::Uni, 6, 13, Pct5},
        {Pct25, EGenreFond::Uni, 6, 64, Pct25},
        {Pct37, EGenreFond::Uni, 6, 96, Pct37},
        {Pct95, EGenreFond::Uni, 6, 242, Pct95},
    };
    const auto background = piCreeModele<IFondVM>(&host::machine(), kDescripteurFond);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.read));
        LitFond(STMotifFond{c.read, 0xFF}, *background);
        EXPECT_EQ(background->veGetGenre(), c.kind);
        EXPECT_EQ(background->veGetHachure(), EHachure{c.hatch});
        EXPECT_EQ(background->vpiGetCouleur()->vnGetOpacite(), c.opacity);
        EXPECT_EQ(FondDe(*background), (STMotifFond{c.written, 0xFF}));
    }
    background->vSetCouleur(0, 0);
    EXPECT_EQ(FondDe(*background)->motif, Nul);
    background->vSetCouleur(0, 255);
    background->vSetGenre(EGenreFond{3});
    EXPECT_EQ(FondDe(*background)->motif, Nul) << "a kind of fill without a pattern";
}

// Each density pattern reads as a plain fill of the opacity of its percentage, rounded. A plain fill is written as the
// pattern whose band holds its whole percentage, from the opacity: every opacity, so that each band ends where it
// should.
TEST(ParagraphLayout, APlainFillGoesWithThePatternOfItsPercentage) {
    using enum EMotifTrame;
    constexpr double kPercentages[] = {5,  10, 12.5, 15, 20, 25, 30, 35, 37.5, 40, 45, 50,
                                       55, 60, 62.5, 65, 70, 75, 80, 85, 87.5, 90, 95};
    const auto background = piCreeModele<IFondVM>(&host::machine(), kDescripteurFond);
    for (size_t i = 0; i < std::size(kPercentages); ++i) {
        const auto pattern = static_cast<EMotifTrame>(static_cast<size_t>(Pct5) + i);
        LitFond(STMotifFond{pattern, 0xFF}, *background);
        EXPECT_EQ(background->veGetGenre(), EGenreFond::Uni) << kPercentages[i];
        EXPECT_EQ(background->vpiGetCouleur()->vnGetOpacite(), std::floor(kPercentages[i] * 255 / 100 + 0.5))
            << kPercentages[i];
    }

    const struct {
        int highest;
        EMotifTrame pattern;
    } bands[] = {
        {0, Nul},    {7, Pct5},   {11, Pct10}, {13, Pct12},  {17, Pct15}, {22, Pct20}, {27, Pct25},
        {32, Pct30}, {35, Pct35}, {37, Pct37}, {42, Pct40},  {47, Pct45}, {52, Pct50}, {57, Pct55},
        {61, Pct60}, {63, Pct62}, {67, Pct65}, {72, Pct70},  {77, Pct75}, {82, Pct80}, {85, Pct85},
        {88, Pct87}, {92, Pct90}, {99, Pct95}, {100, Plein},
    };
    background->vSetGenre(EGenreFond::Uni);
    for (int opacity = 0; opacity <= 255; ++opacity) {
        const int percentage = opacity * 100 / 255;
        const auto band = std::ranges::find_if(bands, [&](const auto& b) { return percentage <= b.highest; });
        background->vSetCouleur(0xFF, static_cast<uint8_t>(opacity));
        EXPECT_EQ(FondDe(*background), (STMotifFond{band->pattern, 0xFF})) << "opacity " << opacity;
    }
}

/// A frame or a background that the language changes while a step is under way shows again what the paragraph keeps.
TEST(ParagraphLayout, AFrameOrBackgroundChangedWhileAStepIsUnderWayShowsWhatTheParagraphKeeps) {
    Styled doc(R"(<p><pPr><pBdr><left val="single" sz="4"/></pBdr><shd val="clear" fill="FFFF00"/></pPr>{a}</p>)");
    const Ref<CDocMiseEnPageVM> layout = pclCreeDocMiseEnPageVM(doc.paragraph());
    CXError error;
    const STAppel call{&host::machine(), error};
    const Ref<CBordureDocVM> frame = layout->pclGetBordure(call);
    const Ref<IFondVM> background = layout->piGetFond(call);
    const auto style = [&] { return frame->vpiGetTrait(ECoteCadre::Gauche)->vnGetStyle(); };
    const auto colour = [&] { return background->vpiGetCouleur()->vnGetCouleur(); };
    const auto styleBefore = style();
    const auto colourBefore = colour();
    bool bAsked = false;
    const CAbonnement listening =
        doc->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
            if (std::exchange(bAsked, true)) return;
            frame->vpiGetTrait(ECoteCadre::Gauche)->vSetStyle(2);
            background->vSetCouleur(0xFF, ICouleurVM::kOpaque);
        });
    Cree<CMiseEnPageDoc>(doc.paragraph())->SetLongueur(EValeurParagraphe::RetraitGauche, 1000);
    ASSERT_TRUE(bAsked);
    EXPECT_EQ(doc.steps(), 1u);
    EXPECT_EQ(style(), styleBefore);
    EXPECT_EQ(colour(), colourBefore);
}

/// No file holds a border of a negative width, or of none at all: whether a line of the frame is changed or the frame
/// is given another, the frame shows the border again, and the border stays as it was.
TEST(ParagraphLayout, AFrameRefusesALineWidthThatNoFileHolds) {
    for (const double width : {-0.5, std::numeric_limits<double>::quiet_NaN()}) {
        for (const bool bGiven : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << (bGiven ? " given" : " changed"));
            Styled doc(R"(<p><pPr><pBdr><left val="single" sz="4"/></pBdr></pPr>{a}</p>)");
            const std::string before = doc.shown();
            const Ref<CDocMiseEnPageVM> layout = pclCreeDocMiseEnPageVM(doc.paragraph());
            CXError error;
            const STAppel call{&host::machine(), error};
            const Ref<CBordureDocVM> frame = layout->pclGetBordure(call);
            const double widthBefore = frame->vpiGetTrait(ECoteCadre::Gauche)->vdGetEpaisseur();
            if (bGiven) {
                const auto other = Cree<CCadreVM>(&host::machine());
                ASSERT_TRUE(other->bCopieDepuis(*frame, call));
                other->vpiGetTrait(ECoteCadre::Gauche)->vSetEpaisseur(width);
                layout->SetBordure(other.get(), call);
                EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide);
            } else {
                frame->vpiGetTrait(ECoteCadre::Gauche)->vSetEpaisseur(width);
            }
            EXPECT_EQ(doc.shown(), before);
            EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Gauche)->vdGetEpaisseur(), widthBefore);
        }
    }
}

/// A frame given whole is held to the borders that it is written over: the width that the file holds past what a
/// border keeps, given back while a listener of the frame changes that side through another frame, is refused.
TEST(ParagraphLayout, AFrameGivenBackIsHeldToTheBordersThatItIsWrittenOver) {
    Styled doc(R"(<p><pPr><pBdr><top val="single" sz="120"/></pBdr></pPr>{a}</p>)");
    CXError error;
    const STAppel call{&host::machine(), error};
    const auto frameOf = [&] { return pclCreeDocMiseEnPageVM(doc.paragraph())->pclGetBordure(call); };
    const Ref<CDocMiseEnPageVM> layout = pclCreeDocMiseEnPageVM(doc.paragraph());
    const Ref<CBordureDocVM> frame = layout->pclGetBordure(call);
    const auto read = Cree<CCadreVM>(&host::machine());
    ASSERT_TRUE(read->bCopieDepuis(*frame, call));
    read->vpiGetTrait(ECoteCadre::Bas)->vSetStyle(1);
    read->vpiGetTrait(ECoteCadre::Bas)->vSetEpaisseur(0.5);

    struct ThinsTheTop final : CObjetRefCompte<IEcouteurValeur> {
        void vValeurModifiee(IValeurEcoutee&) override {
            if (other) std::exchange(other, nullptr)->vpiGetTrait(ECoteCadre::Haut)->vSetEpaisseur(0.5);
        }
        Ref<CBordureDocVM> other;
    };
    const auto listener = Cree<ThinsTheTop>();
    listener->other = frameOf();
    frame->vAjouteEcouteur(listener);
    layout->SetBordure(read.get(), call);
    ASSERT_FALSE(listener->other) << "the listener was not told";
    EXPECT_EQ(error.eGetCode(), EErreur::ValeurInvalide);
    EXPECT_NEAR(frameOf()->vpiGetTrait(ECoteCadre::Haut)->vdGetEpaisseur(), 0.5, 0.05);
    EXPECT_NEAR(frame->vpiGetTrait(ECoteCadre::Haut)->vdGetEpaisseur(), 0.5, 0.05) << "the frame shows the paragraph";
}

TEST(ParagraphLayout, ABackgroundLeavesWhatItDidNotChange) {
    Styled doc(R"(<p><pPr><shd val="thinDiagStripe" color="4472C4" themeColor="accent1" fill="FFFF00"/></pPr></p>)");
    const auto layout = Cree<CMiseEnPageDoc>(doc.paragraph());
    const auto background = piCreeModele<IFondVM>(&host::machine(), kDescripteurFond);
    layout->vLitFond(*background);
    layout->SetFondMontre(*background);
    EXPECT_THAT(doc.shown(),
                HasSubstr(R"(<shd val="thinDiagStripe" color="4472C4" themeColor="accent1" fill="FFFF00"/>)"));
    background->vSetCouleur(0xFF, background->vpiGetCouleur()->vnGetOpacite());
    layout->SetFondMontre(*background);
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<shd val="thinDiagStripe" color="FF0000" fill="FFFF00"/>)"));
    background->vSetHachure(EHachure{4});
    layout->SetFondMontre(*background);
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<shd val="horzStripe" color="FF0000" fill="FFFF00"/>)"));
}

// A shading under the pattern "nil" shows no fill on a paragraph without a border: setting the colour that it holds
// gives it the pattern "clear", as any other colour does, on a paragraph as on the runs of a range; on a paragraph that
// shows it already, it is no change.
TEST(ParagraphLayout, ShowsAShadingColourThatItHoldsUnderNoPattern) {
    for (const std::string pattern : {"nil", "clear"}) {
        Styled doc(R"(<p><pPr><shd val=")" + pattern + R"(" fill="FF0000"/></pPr>{ab}</p>)" +
                   R"(<p><r><rPr><shd val=")" + pattern + R"(" fill="FF0000"/></rPr><t>cde</t></r></p>)");
        const auto paragraph = Cree<CMiseEnPageDoc>(doc.paragraph(0));
        const CCouleur fill = paragraph->vGetCouleurOmbrage();
        if (pattern == "nil") {
            expectOneExactStep(*doc, [&] { paragraph->SetCouleurOmbrage(fill); });
        } else {
            const size_t steps = doc.steps();
            paragraph->SetCouleurOmbrage(fill);
            EXPECT_EQ(doc.steps(), steps);
        }
        Cree<CMiseEnPageDocPlage>(doc.range(3, 2))->SetCouleurOmbrage(fill);
        EXPECT_THAT(doc.shown(), Not(HasSubstr(R"(<shd val="nil" color="auto" fill="FF0000"/></rPr><t>cd<)")))
            << pattern;
        EXPECT_THAT(doc.shown(), Not(HasSubstr(R"(<pPr><shd val="nil")"))) << pattern;
    }
}

TEST(ParagraphLayout, OfARangeIsTheShadingOfItsRuns) {
    Document doc(R"(<p>{ab}<r><rPr><shd val="pct25" fill="00FF00"/></rPr><t>cd</t></r></p>)");
    // Runs that differ read as no colour, which the language refuses to give back: automatic would be written over the
    // fill of every run; so does no run at all. Runs without a shading read as automatic, which leaves them without.
    EXPECT_EQ(Cree<CMiseEnPageDocPlage>(doc.range(0, 2))->vGetCouleurOmbrage(), kCouleurAutomatique);
    EXPECT_EQ(Cree<CMiseEnPageDocPlage>(doc.range(90, 2))->vGetCouleurOmbrage(), kCouleurAucune) << "no piece";
    const auto layout = Cree<CMiseEnPageDocPlage>(doc.range(1, 2));
    EXPECT_EQ(layout->vGetCouleurOmbrage(), kCouleurAucune);
    expectOneExactStep(*doc, [&] { layout->SetCouleurOmbrage(0x00FF00); });
    EXPECT_EQ(layout->vGetCouleurOmbrage(), 0x00FF00u);
    expectOneExactStep(*doc, [&] { layout->SetFond(STMotifFond{EMotifTrame::Plein, 0xFF}); });
    EXPECT_EQ(layout->vGetAlignement(), std::nullopt);

    // Read into a background, runs whose shadings differ leave it as it was; runs without one give it none.
    const auto background = piCreeModele<IFondVM>(&host::machine(), kDescripteurFond);
    LitFond(STMotifFond{EMotifTrame::RayuresH, 0x0000FF}, *background);
    Document mixed(R"(<p>{ab}<r><rPr><shd val="pct25" fill="00FF00"/></rPr><t>cd</t></r></p>)");
    Cree<CMiseEnPageDocPlage>(mixed.range(1, 2))->vLitFond(*background);
    EXPECT_EQ(FondDe(*background), (STMotifFond{EMotifTrame::RayuresH, 0x0000FF}));
    Cree<CMiseEnPageDocPlage>(mixed.range(0, 2))->vLitFond(*background);
    EXPECT_EQ(background->veGetGenre(), EGenreFond::Aucun);
}

// A colour that every run of a range shows already cuts none of them, and makes no step; one that a run lacks is set.
TEST(ParagraphLayout, SetsOnARangeNoShadingColourThatItsRunsShow) {
    Document doc(R"(<p><r><rPr><shd val="clear" fill="00FF00"/></rPr><t>abc</t></r>)"
                 R"(<r><rPr><shd val="clear" fill="00FF00"/></rPr><t>def</t></r></p>)");
    const std::string before = doc.shown();
    const size_t steps = doc.history().nGetNbAnnulations();
    Cree<CMiseEnPageDocPlage>(doc.range(2, 3))->SetCouleurOmbrage(0x00FF00);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps);
    EXPECT_EQ(doc.shown(), before);
    expectOneExactStep(*doc, [&] { Cree<CMiseEnPageDocPlage>(doc.range(2, 3))->SetCouleurOmbrage(0x0000FF); });
}

// A paragraph or a run whose style gives it a shading takes that shading whole before its fill changes: the pattern,
// its colour and that colour's theme stay, and the style keeps its own.
TEST(ParagraphLayout, AShadingColourKeepsTheInheritedPattern) {
    const std::string styles = R"(<docDefaults/><style type="paragraph" styleId="P"><name val="P"/><pPr>)"
                               R"(<shd val="pct25" color="FF0000" fill="00FF00"/></pPr></style>)"
                               R"(<style type="character" styleId="C"><name val="C"/><rPr>)"
                               R"(<shd val="pct25" color="4472C4" themeColor="accent1" fill="00FF00"/></rPr></style>)";
    Document doc(R"(<p><pPr><pStyle val="P"/></pPr>{ab}<r><rPr><rStyle val="C"/></rPr><t>cd</t></r></p>)",
                 [&](Docx& docx) { docx.with(ETypeElement::PartieStyles, fromShort(styles)); });
    const std::string before = xmlOf(*doc->pclGetPaquet()->piGetStyles());
    const auto paragraph = Cree<CMiseEnPageDoc>(CCibleFormat(doc.get(), &doc.nth<CElementW_p>()));
    expectOneExactStep(*doc, [&] { paragraph->SetCouleurOmbrage(0x0000FF); });
    expectOneExactStep(*doc, [&] { Cree<CMiseEnPageDocPlage>(doc.range(2, 2))->SetCouleurOmbrage(0x0000FF); });
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<pStyle val="P"/><shd val="pct25" color="FF0000" fill="FF0000"/>)"));
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<shd val="pct25" color="4472C4" themeColor="accent1" fill="FF0000"/>)"));
    EXPECT_EQ(xmlOf(*doc->pclGetPaquet()->piGetStyles()), before);

    // So does a cell whose table's style gives it one.
    Document table(R"(<tbl><tblPr><tblStyle val="T"/></tblPr><tr><tc><p/></tc></tr></tbl><p/>)", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="table" styleId="T"><name val="T"/>)"
                            R"(<tcPr><shd val="pct25" color="FF0000" fill="00FF00"/></tcPr>)"
                            R"(</style>)"));
    });
    const auto cell = Cree<CMiseEnPageDocCellule>(CCibleFormat(table.get(), &table.nth<CElementW_tc>()));
    expectOneExactStep(*table, [&] { cell->SetCouleurOmbrage(0x0000FF); });
    EXPECT_THAT(table.shown(), HasSubstr(R"(<tcPr><shd val="pct25" color="FF0000" fill="FF0000"/></tcPr>)"));
}

TEST(ParagraphLayout, UndoGivesEachRunOfARangeItsOwnShading) {
    const char* const body = R"(<p>{ab}<r><rPr><shd val="pct25" fill="00FF00"/></rPr><t>cd</t></r>)"
                             R"(<r><rPr><shd val="solid" color="0000FF" fill="FF0000"/></rPr><t>ef</t></r></p>)";
    Document doc(body);
    const std::string before = doc.shown();
    const auto layout = Cree<CMiseEnPageDocPlage>(doc.range(1, 4));
    expectOneExactStep(*doc, [&] { layout->SetFond(STMotifFond{EMotifTrame::Plein, 0xFF}); });
    EXPECT_THAT(doc.shown(), HasSubstr(R"(<shd val="solid" color="FF0000" fill="00FF00"/></rPr><t>cd<)"));
    doc.undo();
    EXPECT_EQ(doc.shown(), Document(body).shown());
    expectOneExactStep(*doc, [&] { layout->SetCouleurOmbrage(0x123456); });
    EXPECT_EQ(layout->vGetCouleurOmbrage(), 0x123456u);
    doc.undo();
    EXPECT_EQ(doc.shown(), before);
}

TEST(ParagraphLayout, OfACell) {
    Styled doc(R"(<tbl><tblPr><tblBorders><insideV val="dotted" sz="4"/></tblBorders></tblPr>)"
               R"(<tr><tc><p/><p><pPr><jc val="right"/></pPr></p></tc></tr></tbl><p/>)");
    const auto layout = Cree<CMiseEnPageDocCellule>(CCibleFormat(doc.get(), &doc.nth<CElementW_tc>()));
    EXPECT_EQ(layout->vGetAlignement(), std::nullopt);
    expectOneExactStep(*doc, [&] { layout->vSetAlignement(EAlignementParagraphe::Centre); });
    EXPECT_EQ(layout->vGetAlignement(), EAlignementParagraphe::Centre);

    const auto frame = Cree<CCadreVM>(&host::machine());
    layout->vLitBordures(*frame);
    EXPECT_EQ(frame->vpiGetTrait(ECoteCadre::Droite)->vnGetStyle(), 3u);
    expectOneExactStep(*doc, [&] { layout->vSetBordures(BorduresDe(*frame)); });
    expectOneExactStep(*doc, [&] { layout->SetCouleurOmbrage(0xFF); });
    EXPECT_EQ(layout->vGetCouleurOmbrage(), 0xFFu);
    layout->SetLongueur(RetraitGauche, 1000);
    EXPECT_EQ(doc.steps(), 3u);
}

TEST(ParagraphLayout, CopyTakesTheValuesInOneStep) {
    Styled doc("<p/>" + std::string(kTitled));
    const auto source = Cree<CMiseEnPageDoc>(doc.paragraph(1));
    source->SetLongueur(EspaceApres, 10000);
    source->SetCouleurOmbrage(0xFF);
    source->SetEspacementBordure(ECoteBordure::Haut, 4000);
    const auto target = Cree<CMiseEnPageDoc>(doc.paragraph(0));
    expectOneExactStep(*doc, [&] {
        CXError error;
        EXPECT_TRUE(target->bCopieDepuis(*source, error));
    });
    EXPECT_NE(source->nGetEspacementBordure(ECoteBordure::Haut), 0u);
    EXPECT_EQ(target->nGetEspacementBordure(ECoteBordure::Haut), source->nGetEspacementBordure(ECoteBordure::Haut));
    EXPECT_EQ(target->nGetLongueur(EspaceApres), 10000);
    EXPECT_EQ(target->nGetLongueur(Interligne), 10000);
    EXPECT_EQ(target->vGetCouleurOmbrage(), 0xFFu);
    EXPECT_EQ(doc.nth<CElementW_p>().piGetBordure(ECoteBordure::Haut)->nGetStyle(), EStyleBordure::Triple);
}

/// A range whose runs share a pattern but not a fill has no fill to copy: the target keeps its own.
TEST(ParagraphLayout, ACopyKeepsTheFillWhereTheRunsOfItsSourceDiffer) {
    Styled doc(R"(<p><r><rPr><shd val="clear" color="auto" fill="FF0000"/></rPr><t>a</t></r>)"
               R"(<r><rPr><shd val="clear" color="auto" fill="0000FF"/></rPr><t>b</t></r></p>)"
               R"(<p><pPr><shd val="clear" color="auto" fill="00FF00"/></pPr>{c}</p>)");
    const auto source = Cree<CMiseEnPageDocPlage>(doc.range(0, 2));
    const auto target = Cree<CMiseEnPageDoc>(doc.paragraph(1));
    CXError error;
    EXPECT_TRUE(target->bCopieDepuis(*source, error));
    EXPECT_EQ(target->vGetCouleurOmbrage(), 0x00FF00u);
    EXPECT_EQ(doc.nth<CElementW_p>(1).piGetOmbrage()->nGetMotif(), EMotifTrame::Transparent);
}

/// A file may give a length as a number of lines or of characters, or the spacing as automatic, which readers take
/// before the twips: a length written drops them, and undo puts them back.
TEST(ParagraphLayout, ALengthWrittenIsTheOneInForce) {
    Styled doc(R"(<p><pPr><spacing before="0" beforeLines="50" beforeAutospacing="1" after="0" afterLines="30" )"
               R"(afterAutospacing="1"/><ind leftChars="200" startChars="200" left="420" rightChars="100" )"
               R"(endChars="100" right="210" hangingChars="150" hanging="315"/></pPr>{a}</p>)");
    const std::string before = doc.shown();
    const auto layout = Cree<CMiseEnPageDoc>(doc.paragraph());
    for (const EValeurParagraphe code : {EspaceAvant, EspaceApres, RetraitGauche, RetraitDroit, RetraitPremiereLigne})
        layout->SetLongueur(code, 5000);
    const IFormatParagraphe& format = doc.nth<CElementW_p>();
    EXPECT_FALSE(format.bEspaceAvantAuto());
    EXPECT_FALSE(format.bEspaceApresAuto());
    for (const char* hidden : {"Lines=", "Chars=", R"(Autospacing="1")"})
        EXPECT_THAT(doc.shown(), testing::Not(HasSubstr(hidden))) << hidden;
    EXPECT_THAT(doc.shown(), HasSubstr(R"(before="283")"));
    for (size_t i = 0; i < 5; ++i) doc.undo();
    EXPECT_EQ(doc.shown(), before);
}

/// The twips may already hold the length given while a number of lines or of characters, or the automatic spacing,
/// hides them: the length is then written all the same, as it is not the one in force.
TEST(ParagraphLayout, ALengthEqualToTheHiddenTwipsIsWritten) {
    Styled doc(R"(<p><pPr><spacing before="0" beforeLines="50" after="0" afterAutospacing="1"/>)"
               R"(<ind left="0" leftChars="200" right="0" rightChars="100" firstLine="0" firstLineChars="100"/>)"
               R"(</pPr>{a}</p>)");
    const std::string before = doc.shown();
    const auto layout = Cree<CMiseEnPageDoc>(doc.paragraph());
    for (const EValeurParagraphe code : {EspaceAvant, EspaceApres, RetraitGauche, RetraitDroit, RetraitPremiereLigne})
        layout->SetLongueur(code, 0);
    EXPECT_FALSE(doc.nth<CElementW_p>().bEspaceApresAuto());
    for (const char* hidden : {"Lines=", "Chars=", R"(Autospacing="1")"})
        EXPECT_THAT(doc.shown(), testing::Not(HasSubstr(hidden))) << hidden;
    for (size_t i = 0; i < 5; ++i) doc.undo();
    EXPECT_EQ(doc.shown(), before);
    // Without a hidden form, a length that the paragraph has is no step.
    Styled plain(R"(<p><pPr><spacing before="0"/></pPr>{a}</p>)");
    const size_t steps = plain.steps();
    Cree<CMiseEnPageDoc>(plain.paragraph())->SetLongueur(EspaceAvant, 0);
    EXPECT_EQ(plain.steps(), steps);
}

/// The language reads a multiple of lines in thousandths, which do not fall on every 240th of a line that a file holds:
/// a copy, or a value read on one paragraph and given to another, gives the other the same 240th.
TEST(ParagraphLayout, AMultipleOfLinesGoesToAnotherParagraphAsItIs) {
    for (const bool bCopie : {true, false}) {
        for (const int32_t line : {241, 239, 276, 263}) {
            SCOPED_TRACE(std::to_string(line) + (bCopie ? " copied" : " given"));
            Styled doc("<p><pPr><spacing line=\"" + std::to_string(line) +
                       "\" lineRule=\"auto\"/></pPr>{a}</p><p>{b}</p>");
            const auto source = Cree<CMiseEnPageDoc>(doc.paragraph(0));
            const auto target = Cree<CMiseEnPageDoc>(doc.paragraph(1));
            if (bCopie) {
                CXError error;
                EXPECT_TRUE(target->bCopieDepuis(*source, error));
            } else {
                target->SetLongueur(Interligne, source->nGetLongueur(Interligne));
            }
            EXPECT_EQ(doc.nth<CElementW_p>(1).fGetInterligneMultiple(),
                      doc.nth<CElementW_p>(0).fGetInterligneMultiple());
            EXPECT_THAT(xmlOf(doc.nth<CElementW_p>(1)), HasSubstr("w:line=\"" + std::to_string(line) + "\""));
        }
    }
}

/// The line rule and the line spacing of a free style or level reach the document that it is copied into, as a space
/// does: the copy writes only the groups that the free format says it sets.
TEST(ParagraphLayout, TheLineSpacingOfAFreeStyleOrLevelReachesTheDocument) {
    const struct {
        const char* what;
        ERegleInterligne rule;
        int32_t spacing;
    } cases[] = {
        {"exactly", ERegleInterligne::Exacte, nTwipsVersMicrons(400)},
        {"at least", ERegleInterligne::AuMoins, nTwipsVersMicrons(510)},
        {"a multiple of lines", ERegleInterligne::Proportionnelle, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Styled doc;
        const auto style = Cree<CStyleDoc>();
        style->pclSetIdentifiant(u"Spaced");
        const auto level = Cree<CNiveauNumerotation>();
        for (const CCibleFormat& free : {CCibleFormat(style), CCibleFormat::Niveau(nullptr, 1, 0, level)}) {
            const auto layout = Cree<CMiseEnPageDoc>(free);
            layout->SetRegleInterligne(c.rule);
            layout->SetLongueur(Interligne, c.spacing);
        }
        ASSERT_TRUE(doc.styles().piAjouteCopieStyle(*style));
        CopieNiveau(*doc.lists().pclChercheNum(1)->pclGetNiveauNum(0), *level);
        for (const CCibleFormat& copy :
             {doc.style("Spaced"), CCibleFormat::Niveau(doc.get(), 1, 0, Cree<CNiveauNumerotation>())}) {
            const auto layout = Cree<CMiseEnPageDoc>(copy);
            EXPECT_EQ(layout->nGetRegleInterligne(), c.rule);
            EXPECT_EQ(layout->nGetLongueur(Interligne), c.spacing);
        }
    }
}

/// A list level that does not set a group of values writes even the value in force, as it then sets that group and so
/// hides what the paragraph's style has: one step.
TEST(ParagraphLayout, AListLevelWritesTheValueInForceOfAGroupThatItDoesNotSet) {
    Styled doc;
    const CCibleFormat level = CCibleFormat::Niveau(doc.get(), 1, 0, Cree<CNiveauNumerotation>());
    const auto layout = Cree<CMiseEnPageDoc>(level);
    const struct {
        const char* what;
        bool (IFormatParagraphe::*set)() const;
        std::function<void()> write;
    } cases[] = {
        {"the space after", &IFormatParagraphe::bEspacementDefini,
         [&] { layout->SetLongueur(EspaceApres, layout->nGetLongueur(EspaceApres)); }},
        {"the alignment", &IFormatParagraphe::bAlignementDefini,
         [&] { layout->vSetAlignement(*layout->vGetAlignement()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(level.Lit<IFormatParagraphe>(c.set));
        const size_t steps = doc.steps();
        c.write();
        EXPECT_EQ(doc.steps(), steps + 1);
        EXPECT_TRUE(level.Lit<IFormatParagraphe>(c.set));
        doc.undo();
        EXPECT_FALSE(level.Lit<IFormatParagraphe>(c.set));
    }
}

TEST(ParagraphLayout, EveryPropertyOfEveryOwnerIsReadChangedAndUndone) {
    // The paragraph and the style have a top border, so that it can take a spacing.
    const std::string kBordered =
        R"(<p><pPr><pBdr><top val="single"/></pBdr></pPr></p><tbl><tr><tc><p/></tc></tr></tbl>)";
    enum Group : unsigned { Paragraph = 1, Spacing = 2, Alignment = 4, Decoration = 8 };
    using Owner = std::function<Ref<CMiseEnPageDoc>(const Styled&)>;
    const struct {
        const char* name;
        Owner make;
        unsigned groups;  ///< Those that it can change.
    } owners[] = {
        {"paragraph", [](const Styled& doc) { return Cree<CMiseEnPageDoc>(doc.paragraph()); },
         Paragraph | Spacing | Alignment | Decoration},
        {"style", [](const Styled& doc) { return Cree<CMiseEnPageDoc>(doc.style("Title")); },
         Paragraph | Spacing | Alignment | Decoration},
        {"list level",
         [](const Styled& doc) {
             return Cree<CMiseEnPageDoc>(CCibleFormat::Niveau(doc.get(), 1, 1, Cree<CNiveauNumerotation>()));
         },
         Paragraph | Alignment},
        {"cell",
         [](const Styled& doc) {
             return Cree<CMiseEnPageDocCellule>(CCibleFormat(doc.get(), &doc.nth<CElementW_tc>()));
         },
         Alignment | Decoration},
    };
    using Read = std::function<std::string(const CMiseEnPageDoc&)>;
    using Write = std::function<void(CMiseEnPageDoc&)>;
    const auto length = [](EValeurParagraphe code, int32_t value) {
        return std::pair<Read, Write>{[=](const CMiseEnPageDoc& l) { return std::to_string(l.nGetLongueur(code)); },
                                      [=](CMiseEnPageDoc& l) { l.SetLongueur(code, value); }};
    };
    const struct {
        const char* name;
        std::pair<Read, Write> access;
        Group group;
    } properties[] = {
        {"left indent", length(RetraitGauche, 7000), Paragraph},
        {"first-line indent", length(RetraitPremiereLigne, -3000), Paragraph},
        {"right indent", length(RetraitDroit, 2000), Paragraph},
        {"space before", length(EspaceAvant, 4000), Paragraph},
        {"space after", length(EspaceApres, 5000), Paragraph},
        {"line spacing", length(Interligne, 30000), Paragraph},
        {"line rule",
         {[](const CMiseEnPageDoc& l) { return std::to_string(static_cast<int>(l.nGetRegleInterligne())); },
          [](CMiseEnPageDoc& l) { l.SetRegleInterligne(ERegleInterligne::AuMoins); }},
         Paragraph},
        {"alignment",
         {[](const CMiseEnPageDoc& l) { return std::to_string(static_cast<int>(*l.vGetAlignement())); },
          [](CMiseEnPageDoc& l) { l.vSetAlignement(EAlignementParagraphe::Droite); }},
         Alignment},
        {"border spacing",
         {[](const CMiseEnPageDoc& l) { return std::to_string(l.nGetEspacementBordure(ECoteBordure::Haut)); },
          [](CMiseEnPageDoc& l) { l.SetEspacementBordure(ECoteBordure::Haut, 3000); }},
         Spacing},
        {"borders",
         {[](const CMiseEnPageDoc& l) {
              const auto frame = Cree<CCadreVM>(&host::machine());
              l.vLitBordures(*frame);
              return std::to_string(frame->vpiGetTrait(ECoteCadre::Gauche)->vnGetStyle());
          },
          [](CMiseEnPageDoc& l) {
              STBordures sides;
              sides[static_cast<size_t>(ECoteCadre::Gauche)] = STBordureCote{EStyleBordure::Double, 0xFF, 500};
              l.vSetBordures(sides);
          }},
         Decoration},
        {"shading colour",
         {[](const CMiseEnPageDoc& l) { return std::to_string(l.vGetCouleurOmbrage()); },
          [](CMiseEnPageDoc& l) { l.SetCouleurOmbrage(0x00FF00); }},
         Decoration},
        {"background",
         {[](const CMiseEnPageDoc& l) {
              const auto background = piCreeModele<IFondVM>(&host::machine(), kDescripteurFond);
              l.vLitFond(*background);
              return std::to_string(static_cast<int>(background->veGetGenre()));
          },
          [](CMiseEnPageDoc& l) {
              l.SetFond(STMotifFond{EMotifTrame::Plein, 0xFF});
          }},
         Decoration},
    };
    // In the second round every owner holds other values of each group already, so that an undo cannot pass by taking
    // away the properties that the change made: it must give back each value, and the file must read as before.
    const auto hold = [](CMiseEnPageDoc& layout) {
        layout.SetRegleInterligne(ERegleInterligne::Exacte);
        for (const auto& [code, value] : {std::pair{RetraitGauche, 1000},
                                          {RetraitPremiereLigne, 500},
                                          {RetraitDroit, 600},
                                          {EspaceAvant, 700},
                                          {EspaceApres, 800},
                                          {Interligne, 20000}})
            layout.SetLongueur(code, value);
        layout.vSetAlignement(EAlignementParagraphe::Centre);
        STBordures sides;
        for (auto& side : sides) side = STBordureCote{EStyleBordure::Simple, 0x00FF00, 250};
        layout.vSetBordures(sides);
        layout.SetEspacementBordure(ECoteBordure::Haut, 1000);
        layout.SetFond(STMotifFond{EMotifTrame::RayuresH, 0xFF0000});
        layout.SetCouleurOmbrage(0x0000FF);
    };
    const auto whole = [](const Styled& doc) { return xmlOf(doc.styles()) + xmlOf(doc.lists()) + bodyXml(*doc); };
    for (const bool holding : {false, true}) {
        for (const auto& owner : owners) {
            for (const auto& property : properties) {
                SCOPED_TRACE(testing::Message()
                             << owner.name << ", " << property.name << (holding ? ", over values held" : ""));
                Styled doc(kBordered);
                for (const auto& other : owners) {
                    if (holding) hold(*other.make(doc));
                }
                const size_t steps = doc.steps();
                const std::string untouched = whole(doc);
                const Ref<CMiseEnPageDoc> layout = owner.make(doc);
                const auto& [read, write] = property.access;
                const std::string before = read(*layout);
                write(*layout);
                if (!(owner.groups & property.group)) {
                    EXPECT_EQ(doc.steps(), steps);
                    EXPECT_EQ(whole(doc), untouched);
                    continue;
                }
                const std::string after = read(*layout);
                const std::string changed = whole(doc);
                EXPECT_NE(after, before);
                ASSERT_EQ(doc.steps(), steps + 1);
                doc.undo();
                EXPECT_EQ(read(*layout), before);
                EXPECT_TRUE(!holding || whole(doc) == untouched) << whole(doc);
                doc.redo();
                EXPECT_EQ(read(*layout), after);
                EXPECT_TRUE(!holding || whole(doc) == changed) << whole(doc);
            }
        }
    }
}

TEST(TabStops, NeverChangeTheStyleThatTheyComeFrom) {
    Styled doc(kTitled);
    const std::string styles = xmlOf(doc.styles());
    const CTabulationsDoc tabs(doc.paragraph());
    const auto inForce = [&] {
        std::vector<int32_t> positions;
        for (const ITabulation* tab : doc.nth<CElementW_p>().pclGetTabulationsEffectives())
            positions.push_back(tab->nGetPosition());
        return positions;
    };
    expectOneExactStep(*doc, [&] { tabs.bAjoute({.position = 30000}); });
    EXPECT_EQ(inForce(), (std::vector{10000, 30000}));
    expectOneExactStep(
        *doc, [&] { tabs.bRemplace(*tabs.Identite(0), {.pointille = EPointille::Points, .position = 20000}); });
    EXPECT_EQ(inForce(), (std::vector{20000, 30000}));
    expectOneExactStep(*doc, [&] { tabs.bSupprime(1); });
    EXPECT_EQ(inForce(), (std::vector{20000}));
    EXPECT_FALSE(tabs.bSupprime(7));
    EXPECT_EQ(xmlOf(doc.styles()), styles);
}

// A stop's object reads what it changes under the document's write lock: a change made while another thread undoes a
// step neither writes back into the stop, nor remembers, what the undo took from it.
TEST(TabStops, KeepWhatAnUndoOnAnotherThreadTookBack) {
    Styled doc(R"(<p><pPr><tabs><tab val="left" pos="567"/></tabs></pPr>{ab}</p>)");
    const CTabulationsDoc tabs(doc.paragraph());
    const auto tab = pclCreeAttache<CDocTabulationVM>(doc.get(), STPlaceTabulation{tabs, *tabs.Identite(0)});
    CXError refused;
    tab->SetAlignement(static_cast<int32_t>(EGenreTabulation::Centre), refused);
    ASSERT_EQ(doc.steps(), 1u);
    std::thread writer;
    {
        // The change waits for the lock to write, while this thread reads, then undoes.
        const CVerrouLectureDocument reading(doc.get());
        writer = std::thread([&] { tab->SetPosition(20, refused); });
        while (!doc->pclGetVerrou()->bEcritureDemandeeParAutreThread()) std::this_thread::yield();
        doc.undo();
    }
    writer.join();
    ASSERT_EQ(doc.steps(), 1u);
    EXPECT_EQ(tabs.Lit(*tabs.Identite(0))->genre, EGenreTabulation::Gauche) << "undone";
    EXPECT_EQ(tabs.Lit(*tabs.Identite(0))->position, 20000);
    CXError error;
    ASSERT_TRUE(doc->bNouveau(error));
    EXPECT_EQ(tab->nGetAlignement(), static_cast<int32_t>(EGenreTabulation::Gauche)) << "undone, once the stop is gone";
    EXPECT_DOUBLE_EQ(tab->dGetPosition(), 20);
}

/// A style's stop written at 12.5 mm keeps those micrometres, and the file holds it at 709 twips, where it also holds a
/// paragraph's own stop read at 12.504 mm: the two are at one place, so that the paragraph's clears the style's, and
/// the paragraph's removed leaves a stop that goes on clearing it.
TEST(TabStops, AreAtOnePlaceWhenTheFileHoldsThemAtTheSameTwips) {
    const struct {
        const char* name;
        const char* paragraphStop;
        bool removed;
    } cases[] = {{"a clearing stop", "clear", false}, {"a stop that is removed", "left", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Styled doc(std::string(R"(<p><pPr><pStyle val="Title"/><tabs><tab val=")") + c.paragraphStop +
                   R"(" pos="709"/></tabs></pPr>{ab}</p>)");
        const CTabulationsDoc style(doc.style("Title"));
        ASSERT_TRUE(style.bRemplace(*style.Identite(0), {.genre = EGenreTabulation::Droite, .position = 12500}));
        ASSERT_EQ(style.Lit(*style.Identite(0))->position, 12500);
        const CTabulationsDoc paragraph(doc.paragraph());
        ASSERT_EQ(paragraph.Lit(*paragraph.Identite(0))->position, 12504);
        if (c.removed) {
            ASSERT_TRUE(paragraph.bSupprime(0));
        }
        std::vector<EGenreTabulation> inForce;
        for (const ITabulation* tab : doc.nth<CElementW_p>().pclGetTabulationsEffectives())
            inForce.push_back(tab->nGetGenre());
        EXPECT_THAT(inForce, testing::IsEmpty());
    }
}

}  // namespace
}  // namespace zo::test
