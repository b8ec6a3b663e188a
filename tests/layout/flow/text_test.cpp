// tests/layout/flow/text_test.cpp: cutting text into pieces, and the fonts that measure them.
#include "document/layout/drawing/draw_command.h"
#include "document/layout/text/characters.h"
#include "document/layout/text/segment_collector.h"
#include "graphics/painting/painting_visitor.h"
#include "ooxml/wordml/formatting/character_format_value.h"
#include "tests/layout/flow/paged.h"

namespace zo::test {
namespace {

TEST(Segmentation, CutsAtBlanksScriptsAndFaces) {
    // The longest piece has 256 code units, and a mark goes with its letter beyond.
    const std::u16string longest = std::u16string(255, u'a') + u"e\u0301", longestThenF = longest + u"f";
    const std::u16string longestPieces = u"[" + longest + u"][f]";
    const struct {
        std::u16string_view text, complexFace, pieces;
    } cases[] = {
        {u"", u"A", u""},
        {u"a  b\tc", u"A", u"[a][ ][ ][b][\t][c]"},
        {u"d\u00E9j\u00E0,1", u"A", u"[d\u00E9j\u00E0,1]"},
        {u"a1\u03B1", u"A", u"[a1][\u03B1]"},
        {u"1\u060C", u"A", u"[1\u060C]"},
        {u"1\u060C", u"B", u"[1][\u060C]"},
        {u"\u0627\u0301b", u"B", u"[\u0627\u0301][b]"},
        {longestThenF, u"A", longestPieces},
    };
    for (const auto& c : cases) {
        CMiseEnFormeCaractere format;
        format.SetPoliceAscii(CXString(u"A"));
        format.SetPoliceCs(CXString(c.complexFace));
        std::u16string pieces;
        CServicesUnicode().bDecoupeTexte(c.text, format, 0, [&](const STMorceauTexte& piece) {
            pieces += u"[" + std::u16string(piece.texte) + u"]";
            return true;
        });
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(Segmentation, GivesEachScriptItsFace) {
    using enum EClasseEcriture;
    const struct {
        std::u16string_view highAnsi, eastAsian, complex;
        std::array<std::u16string_view, 4> faces;  // of the classes Ascii, AsieEst, Complexe and Autre
    } cases[] = {
        {u"H", u"E", u"C", {u"A", u"E", u"C", u"H"}},
        {u"H", u"", u"", {u"A", u"H", u"H", u"H"}},
        {u"", u"", u"", {u"A", u"A", u"A", u"A"}},
    };
    for (const auto& c : cases) {
        CMiseEnFormeCaractere format;
        format.SetPoliceAscii(CXString(u"A"));
        format.SetPoliceHAnsi(CXString(c.highAnsi));
        format.SetPoliceAsieEst(CXString(c.eastAsian));
        format.SetPoliceCs(CXString(c.complex));
        const EClasseEcriture classes[] = {Ascii, AsieEst, Complexe, Autre};
        for (size_t i = 0; i < std::size(classes); ++i)
            EXPECT_EQ(sPoliceEcriture(format, classes[i]), c.faces[i])
                << i << " " << testing::PrintToString(c.highAnsi);
    }

    // Latin letters mixed with others take the high-ANSI face, whichever comes last.
    CMiseEnFormeCaractere format;
    format.SetPoliceAscii(CXString(u"A"));
    for (const auto& [text, classe] : {std::pair{u"a1", Ascii}, {u"\u00E91", Autre}, {u"1\u00E9", Autre}}) {
        CServicesUnicode().bDecoupeTexte(text, format, 0, [&](const STMorceauTexte& piece) {
            EXPECT_EQ(piece.classe, classe) << testing::PrintToString(std::u16string(text));
            return true;
        });
    }
}

// The letters of flags pair from the start of their run: after an odd number of them, the next one ends a flag. A walk
// of the text answers as each position asked alone does, from wherever it starts.
TEST(Characters, PairTheLettersOfFlagsFromTheStartOfTheirRun) {
    const std::u16string longRun = [] {
        std::u16string run;
        for (int i = 0; i < 20001; ++i) run += u"\U0001F1EB";
        return run;
    }();
    const struct {
        std::u16string text;
        std::vector<size_t> cuts;
    } cases[] = {
        {u"\U0001F1EB\U0001F1F7\U0001F1E9", {1, 2, 3, 5}},
        {u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", {1, 2, 3, 5, 6, 7}},
        {u"a\U0001F1EB\U0001F1F7b\U0001F1E9\U0001F1EA\U0001F1EB", {2, 3, 4, 7, 8, 9, 11}},
        {u"\U0001F1EB\u0301\U0001F1F7", {1, 2, 4}},
    };
    for (const auto& c : cases) {
        std::vector<size_t> cuts;
        for (size_t at = 0; at <= c.text.size(); ++at) {
            if (bCoupeUnCaractere(c.text, at)) cuts.push_back(at);
        }
        EXPECT_EQ(cuts, c.cuts) << testing::PrintToString(c.text);
        for (size_t from = 0; from <= c.text.size(); ++from) {
            CCoupesCaracteres walk(c.text);
            for (size_t at = from; at <= c.text.size(); ++at) {
                EXPECT_EQ(walk.bCoupe(at), bCoupeUnCaractere(c.text, at)) << from << " " << at;
            }
        }
    }
    CCoupesCaracteres walk(longRun);
    size_t cuts = 0, lastCut = 0;
    for (size_t at = 0; at <= longRun.size(); ++at) {
        if (walk.bCoupe(at)) ++cuts, lastCut = at;
    }
    // Every low half, and the second letter of each of the 10000 flags; the last letter stands alone.
    EXPECT_EQ(cuts, 20001u + 10000u);
    EXPECT_EQ(lastCut, longRun.size() - 1);
    EXPECT_TRUE(bCoupeUnCaractere(longRun, longRun.size() - 4));
    EXPECT_FALSE(bCoupeUnCaractere(longRun, longRun.size() - 2));
}

TEST(Segmentation, FitsTheLongestStartAndKeepsPairsWhole) {
    CCachePolices fonts(Cree<RecordingPainter>());
    CMiseEnFormeCaractere format;
    format.SetTaille(15);
    CCollecteurSegments collector(fonts, nullptr, format, EPortee::Effective);
    const auto fitted = [&](std::u16string_view word, double width) {
        return collector.pclAjusteSegment({.texte = word, .longueur = uint32_t(word.size())}, width).segment.longueur;
    };
    EXPECT_EQ(fitted(u"abcdefg", 35), 3u);
    EXPECT_EQ(fitted(u"abcdefg", 70), 7u);
    EXPECT_EQ(fitted(u"abcdefg", 1), 1u);
    EXPECT_EQ(fitted(u"a\U0001F600b", 25), 1u);
    EXPECT_EQ(fitted(u"\U0001F600b", 1), 2u);
}

// A run in capitals is measured, and cut to its line, on its capitalised copy.
TEST(Segmentation, MeasuresARunInCapitalsAsItIsShown) {
    const Paged paged(para("<r><rPr><caps/></rPr><t>word abcdefghijklmnopqrstuvwxy</t></r>{z}"));
    EXPECT_EQ(paged.words(), "WORD/ABCDEFGHIJKLMNOPQRST/UVWXY z");
}

TEST(MeasuringFonts, AreSharedReducedAndReplacedWhenMissing) {
    CCachePolices fonts(Cree<RecordingPainter>());
    CMiseEnFormeCaractere format;
    const auto font = [&] {
        return &fonts.pclCreePoliceMesure(nullptr, format, EPortee::Effective, EClasseEcriture::Ascii);
    };
    format.SetTaille(18);
    EXPECT_EQ(font()->Mesure(u"word").dessin, font()->Mesure(u"word").dessin);
    format.SetPositionVerticale(EPositionVerticale::Exposant);
    EXPECT_DOUBLE_EQ(font()->Metriques().taille, 16);
    format.SetPoliceAscii(CXString(u"Missing"));
    EXPECT_DOUBLE_EQ(font()->Metriques().taille, 16);
}

// A run is measured, and so drawn, in the weight and slant of its format.
TEST(MeasuringFonts, TakeTheWeightAndSlantOfTheRun) {
    const Paged paged(para("<r><rPr><b/></rPr><t>bold</t></r><r><rPr><i/></rPr><t>slanted</t></r>"));
    const auto painter = Cree<RecordingPainter>();
    CVisiteurDessinPeintre context(painter);
    CCommandeDessin command(context);
    paged.pages.at(0).boite->vnAccepte(command, EModeParcours::Document);
    std::vector<std::tuple<std::u16string, int32_t, bool>> drawn;
    for (const PaintCall& call : painter->all("text"))
        drawn.emplace_back(call.text, call.font.graisse, call.font.italique);
    EXPECT_THAT(drawn, testing::ElementsAre(std::tuple(u"bold", 700, false), std::tuple(u"slanted", 400, true)));
}

// Each piece of a run is measured, and drawn, in the face of its script.
TEST(MeasuringFonts, TakeTheFaceOfEachScript) {
    const Paged paged(
        para("<r><rPr><rFonts w:ascii=\"A\" w:hAnsi=\"H\" w:cs=\"C\"/></rPr>"
             "<t>ab \u0627\u0628 \u00E9</t></r>"));
    const auto painter = Cree<RecordingPainter>();
    CVisiteurDessinPeintre context(painter);
    CCommandeDessin command(context);
    paged.pages.at(0).boite->vnAccepte(command, EModeParcours::Document);
    std::vector<std::pair<std::u16string, std::u16string>> drawn;
    for (const PaintCall& call : painter->all("text"))
        if (call.text.find_first_not_of(u' ') != std::u16string::npos) drawn.emplace_back(call.text, call.font.nom);
    EXPECT_THAT(drawn, testing::ElementsAre(std::pair(u"ab", u"A"), std::pair(u"\u0627\u0628", u"C"),
                                            std::pair(u"\u00E9", u"H")));
}

}  // namespace
}  // namespace zo::test
