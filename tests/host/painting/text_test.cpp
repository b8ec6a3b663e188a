// tests/host/painting/text_test.cpp: measuring, laying out and drawing text in the installed fonts.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <tuple>

#include "graphics/css/css_writer.h"
#include "graphics/fonts/font_descriptor.h"
#include "host/services/painting/text/styled_text.h"
#include "platform/code_pages.h"
#include "runtime/text/text_utils.h"
#include "tests/support/bitmap_canvas.h"

namespace zo {
namespace {

// Measures, shapes and draws text, and reads rich text into styled spans. fontOf() makes a font
// from a description and shaped() lays out one line with it; tests compare the sizes and positions
// it gives with known figures, or draw it on a BitmapCanvas and look at the ink. Rich text mostly
// stops at the spans that host::readHtml() returns, and one test goes on to lay it out and draw
// it. The figures hold only where the installed fonts give the named faces the same widths and
// heights.
Ref<IPolice> fontOf(const CDescPolice& description) {
    auto font = piCreePeintreMesure()->vpclCreePolice();
    font->SetDescription(description, nullptr);
    return font;
}

// The painter and the font are temporaries of this call, so the analysis handed back must be
// usable without the caller holding either.
Ref<IAnalyseDessinTexte> shaped(std::u16string_view text, const CDescPolice& description,
                                uint32_t options = kAnalyseTexteCourant) {
    return piCreePeintreMesure()->vpiAnalyseDessinTexte(*fontOf(description), text, options);
}

CDescPolice arial() {
    return {.nom = u"Arial", .taille = 20};
}

TEST(Text, UsualFacesHaveTheirOwnFractionalAdvancesAndLineHeights) {
    const struct {
        const char16_t* face;
        int32_t weight;
        // The advance of an "n" and the height of a line, as fractions of the font size: Calibri
        // at 11 gives 110 * 0.5254 = 57.8 for ten letters. Advances rounded to whole pixels would
        // give 60 and fail.
        double n, line;
    } cases[] = {
        {u"Calibri", 400, 0.5254, 1.2207}, {u"Cambria", 400, 0.558, 1.172},       {u"arial", 400, 0.5562, 1.149},
        {u"Arial", 700, 0.6108, 1.149},    {u"Times New Roman", 400, 0.5, 1.149}, {u"Courier New", 400, 0.6001, 1.1328},
    };
    for (const auto& c : cases) {
        const CDescPolice font{.nom = c.face, .taille = 11, .graisse = c.weight};
        const CSizeF size = shaped(u"nnnnnnnnnn", font)->GetTaille();
        EXPECT_NEAR(size.largeur, 110 * c.n, 0.1) << &c - cases;
        EXPECT_NEAR(size.hauteur, 11 * c.line, 0.3) << &c - cases;
        // A size of 0 here would mean that the face was not found, as the next test shows.
        EXPECT_DOUBLE_EQ(fontOf(font)->GetMetriques(nullptr).taille, 11);
    }
    // The usual options draw A and V closer together; with options 0 they keep their full
    // advances.
    EXPECT_LT(shaped(u"AV", arial())->GetTaille().largeur, shaped(u"AV", arial(), 0)->GetTaille().largeur);
}

TEST(Text, AMissingFaceSaysSoAndStillMeasures) {
    EXPECT_EQ(fontOf({.nom = u"No Such Face", .taille = 10})->GetMetriques(nullptr).taille, 0);
    EXPECT_GT(shaped(u"¶", {.nom = u"No Such Face", .taille = 10})->GetTaille().largeur, 0);

    const auto font =
        fontOf({.nom = u"No Such Face", .secondNom = u"Arial", .taille = 12, .unite = EUniteTaillePolice::Points});
    font->SetResolution(192);
    // The second name is found, so the size is no longer 0: 12 points at 192 dots an inch are 12 *
    // 192 / 72 = 32 pixels. The size in points does not follow the resolution.
    EXPECT_EQ(font->GetMetriques(nullptr).taille, 32);
    EXPECT_EQ(font->dGetTaillePoints(), 12);
}

/// Every family that fontconfig lists, whatever the format of its files.
std::set<std::u16string> installedFamilies() {
    FcPattern* any = FcPatternCreate();
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    // The empty pattern matches any font, and the object set asks for the family names alone.
    FcFontSet* fonts = FcFontList(nullptr, any, family);
    std::set<std::u16string> families;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        // The name belongs to the pattern, so it is copied into the set before the font set is
        // destroyed. Only the first name of each font is taken, and fonts that share it count
        // once.
        FcChar8* name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            families.insert(sDepuisUTF8(reinterpret_cast<const char*>(name)));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(family);
    FcPatternDestroy(any);
    return families;
}

TEST(Text, EveryInstalledFamilyLeavesInkAsWideAsItMeasuresAndSlantsInItalics) {
    // Some families are installed as PostScript Type 1 files too, which cannot be shaped; some have no italics.
    const auto drawn = [](std::u16string_view text, const std::u16string& family, bool bold, bool italic) {
        const test::BitmapCanvas canvas(CXSize{200, 40});
        const auto line = shaped(text, {.nom = CXString(family),
                                        .taille = 20,
                                        .graisse = bold ? kGraisseGrasse : kGraisseNormale,
                                        .italique = italic});
        canvas.painter->vDessineTexteAnalyse(*line, {}, {10, 30});
        return std::pair(canvas.ink(), line->GetTaille().largeur);
    };
    for (const std::u16string& family : installedFamilies()) {
        for (bool bold : {false, true}) {
            const auto [ink, width] = drawn(u"Hamburg", family, bold, false);
            // Half the measured width is a loose bound that holds for faces of very different
            // shapes, yet fails when letters are measured but not drawn.
            EXPECT_GT(ink.droite - ink.gauche, width / 2) << sVersUTF8(family) << (bold ? " bold" : "");
        }
    }
    const std::u16string withoutBoldOrItalics = u"Droid Sans Fallback";
    const auto plain = drawn(u"中文", withoutBoldOrItalics, false, false);
    // The face has neither style of its own, so a slant or a bolder stroke has to be made up for
    // it. Box and width are compared together: a change in either is enough.
    EXPECT_NE(drawn(u"中文", withoutBoldOrItalics, false, true), plain);
    EXPECT_NE(drawn(u"中文", withoutBoldOrItalics, true, false), plain);
}

TEST(Text, TheSymbolFaceShowsItsOwnLettersForItsPrivateCharacters) {
    const CDescPolice symbol{.nom = u"Symbol", .taille = 20};
    EXPECT_EQ(fontOf(symbol)->GetMetriques(nullptr).taille, 20);
    const auto inkOf = [](std::u16string_view text, const CDescPolice& font) {
        const test::BitmapCanvas canvas(CXSize{40, 40});
        canvas.painter->vDessineTexteAnalyse(*shaped(text, font), {}, {10, 30});
        return canvas.ink();
    };
    const CXRect sigma = inkOf(u"s", symbol);
    EXPECT_NE(sigma, inkOf(u"s", {.nom = u"Times New Roman", .taille = 20}));
    // U+F073 is 0xF000 plus 0x73, the code of "s", and must give the same glyph. The comparison
    // with Times New Roman above shows that "s" itself was drawn in Symbol's own shapes.
    EXPECT_EQ(inkOf(u"\uF073", symbol), sigma);
    EXPECT_EQ(shaped(u"\uF073", symbol)->GetTaille(), shaped(u"s", symbol)->GetTaille());
    // Blocks are laid out through another call than single lines, so the same mapping is checked
    // there too.
    const auto blockOf = [&](std::u16string_view text) {
        return piCreePeintreMesure()->vpiAgenceTexte(text, *fontOf(symbol), nullptr, nullptr)->vGetTaille();
    };
    EXPECT_EQ(blockOf(u"\uF073\uF074"), blockOf(u"st"));
}

TEST(Text, IndexesAreUtf16UnitsAndNeverSplitACharacter) {
    const auto text = shaped(u"a\U0001D538e\u0301fi", {.nom = u"Calibri", .taille = 20});
    ASSERT_EQ(text->nGetNombreCaracteres(), 7u);
    // The places where a caret may stand. The text has 7 units: "a" is 0, the surrogate pair 1 and
    // 2, "e" with its accent 3 and 4, "f" 5, "i" 6. Carets at 2 or 4 would split a character; the
    // one at 6 stays, whether or not the face joins "f" and "i".
    const uint32_t carets[] = {0, 1, 3, 5, 6, 7};
    for (size_t i = 0; i + 1 < std::size(carets); ++i) {
        const double left = text->dGetPositionX(carets[i]), right = text->dGetPositionX(carets[i + 1]);
        EXPECT_EQ(text->nGetIndexDepuisX(left + 1), (STIndexTexte{carets[i], false}));
        // Near its right edge, a character answers its last unit and true: for the pair from 1 to
        // 3, that is 2.
        EXPECT_EQ(text->nGetIndexDepuisX(right - 1), (STIndexTexte{carets[i + 1] - 1, true}));
    }
    EXPECT_EQ(text->dGetPositionX(99), text->GetTaille().largeur);
    // Beyond the end, the last unit is answered with its far side, and a position past the last
    // index, such as 99 above, is the full width.
    EXPECT_EQ(text->nGetIndexDepuisX(1000), (STIndexTexte{6, true}));
    EXPECT_EQ(shaped(u"", arial())->nGetIndexDepuisX(5), STIndexTexte());

    const auto hebrew = shaped(u"אבג", arial());
    // Hebrew starts at the right, so index 0 stands at the full width. The leftmost letter is the
    // last, 2, and its left side is its far one, hence true.
    EXPECT_EQ(hebrew->dGetPositionX(0), hebrew->GetTaille().largeur);
    EXPECT_EQ(hebrew->nGetIndexDepuisX(1), (STIndexTexte{2, true}));
    EXPECT_EQ(shaped(u"\uF0B7", arial())->GetTaille(), shaped(u"•", arial())->GetTaille());
}

TEST(Text, NumbersReadLeftToRightInRightToLeftText) {
    const struct {
        const char16_t* text;
        // In the last case the digits come first in the text yet stand at the right: they set no
        // direction, so the line takes that of its Hebrew letters, while 1 and 2 still read left
        // to right.
        std::vector<uint32_t> leftToRight;  ///< Indexes of characters, from the left.
    } cases[] = {
        {u"\u0662\u0660\u0662\u0661", {0, 1, 2, 3}},     // 2021 in Arabic-Indic digits
        {u"\u05D0\u05D1\u05D2123", {3, 4, 5, 2, 1, 0}},  // letters, then a number
        {u"\u05D0\u05D11,5\u05D2", {5, 2, 3, 4, 1, 0}},  // a number within, with its separator
        {u"ab\u05D0\u05D112", {0, 1, 4, 5, 3, 2}},       // after left-to-right text
        {u"12 \u05D0\u05D1", {4, 3, 2, 0, 1}},           // a line that starts with its number
    };
    for (const auto& c : cases) {
        const auto text = shaped(c.text, arial());
        std::vector<uint32_t> order;
        // Walks across the line a pixel at a time and notes each change of character, which finds
        // them all as long as none is narrower than a step.
        for (double x = 0.5; x < text->GetTaille().largeur; x += 1) {
            const uint32_t under = text->nGetIndexDepuisX(x).index;
            if (order.empty() || order.back() != under) order.push_back(under);
        }
        EXPECT_EQ(order, c.leftToRight) << sVersUTF8(c.text);
    }
}

TEST(Text, StandsOnItsBaselineWhateverWasDrawnBefore) {
    const test::BitmapCanvas canvas(CXSize{60, 40});
    // Far too large for the canvas, this letter must leave no ink and must not disturb the line
    // drawn next.
    canvas.painter->vDessineTexteAnalyse(*shaped(u"H", {.nom = u"Arial", .taille = 1e9}), {}, {});
    canvas.painter->vDessineTexteAnalyse(*shaped(u"HH", arial()), CBrosse(0x0000FF), {10, 30});
    // An H has nothing below the baseline, so the ink ends exactly at y = 30, the height given for
    // drawing. The pixel checked next lies in the first stem.
    EXPECT_EQ(canvas.ink(), (CXRect{11, 16, 38, 30}));
    EXPECT_EQ(canvas.at(12, 20), 0x0000FFu);
}

TEST(Text, IsMeasuredAndDrawnOnSeveralThreadsAtOnce) {
    const CDescPolice font{.nom = u"Cambria", .taille = 14, .italique = true};
    std::array<double, 4> totals{};
    {
        // The threads are joined when this vector leaves its block, before the totals are read.
        std::vector<std::jthread> threads;
        for (double& total : totals) {
            // Each thread has its own canvas and adds to its own element of the array, so only
            // what lies behind the calls is shared.
            threads.emplace_back([&] {
                const test::BitmapCanvas canvas(CXSize{60, 20});
                for (char16_t c = u'!'; c < 0x180; ++c) {
                    const auto text = shaped(std::u16string{u'a', c, u'⇓'}, font);
                    canvas.painter->vDessineTexteAnalyse(*text, {}, {0, 15});
                    total += text->GetTaille().largeur;
                }
            });
        }
    }
    // Exact equality is right for these doubles: each thread adds the same widths in the same
    // order, so a difference means that one of them measured a text otherwise.
    for (double total : totals) EXPECT_EQ(total, totals[0]);
}

TEST(TextBlock, BreaksAtItsWidthAndAgainAtItsOwnSize) {
    const auto painter = piCreePeintreMesure();
    const auto sizeIn = [&](CSizeF room) {
        return painter->vpiAgenceTexte(u"one two three", *fontOf(arial()), nullptr, &room)->vGetTaille();
    };
    // An empty room sets no limit and gives one line. In 90 the text takes two, and the height of
    // 10, less than one line, cuts nothing off.
    const CSizeF line = sizeIn({}), broken = sizeIn({90, 10});
    EXPECT_NEAR(line.largeur, shaped(u"one two three", arial())->GetTaille().largeur, 0.1);
    EXPECT_NEAR(broken.hauteur, 2 * line.hauteur, 0.1);
    // A caller may measure a block, round its width up and lay it out again in that: the lines
    // must break at the same places.
    EXPECT_EQ(sizeIn({std::ceil(broken.largeur), 10}), broken);
}

TEST(TextBlock, IsAlignedInItsRectangle) {
    using enum EAlignementTexte;
    const struct {
        CFormatTexte format;
        // The ink of "HH" is 27 x 14. Aligned to the end and centred, it runs from 73 to 100
        // across and from 43 to 57 down, around 50. Vertical text turns the box on its side, about
        // 15 x 26, here against the bottom.
        CXRect ink;
    } cases[] = {
        {{}, {1, 4, 28, 18}},
        {{.alignementHorizontal = Fin, .alignementVertical = Centre}, {73, 43, 100, 57}},
        {{.alignementVertical = Fin, .vertical = true}, {4, 73, 19, 99}},
    };
    for (const auto& c : cases) {
        const test::BitmapCanvas canvas(CXSize{100, 100});
        canvas.painter->vDessineTextePNT(u"HH", *fontOf(arial()), {}, &c.format, {0, 0, 100, 100});
        const CXRect ink = canvas.ink();
        for (auto edge : {&CXRect::gauche, &CXRect::haut, &CXRect::droite, &CXRect::bas})
            EXPECT_NEAR(ink.*edge, c.ink.*edge, 1) << &c - cases;
    }
}

TEST(RichText, KeepsTheTextOfAnyMarkup) {
    // Spaces collapse, and blocks are parted by one line break with none at the ends. An unknown
    // entity stays as written, a zero becomes U+FFFD, and a tag left open at the end is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"<p> a \n b </p><p>c<br>d</p>", "a b\nc\nd"},
        {"<ul><li>x<li>y</ul>", "• x\n• y"},
        {"&lt;&#233;&#x41;&bogus; &#0;", "<éA&bogus; \uFFFD"},
        {"<style>p{}</style><!-- a > b --></b>a<x y='", "a"},
    };
    for (const auto& [html, expected] : cases) {
        std::string text;
        for (const auto& span : host::readHtml(html, "").spans) text += span.text;
        EXPECT_EQ(text, expected);
    }
}

TEST(RichText, StylesNestOverTheBaseDeclarations) {
    const auto text = host::readHtml("a<B>b<span style=\"font-size:200%;color:rgb(0,0,255)\">c</b>d",
                                     "font-family:'Arial', serif; font-size:9pt; color:#ff0000");
    ASSERT_EQ(text.spans.size(), 4u);
    const auto styleOf = [&](size_t i) {
        return std::tuple(text.spans[i].style.size, text.spans[i].style.weight, *text.spans[i].style.colour);
    };
    // 9 points are 9 * 96 / 72 = 12 pixels, and 200% of that is 24. The base #ff0000 reads
    // 0x0000FF, as red sits in the low byte.
    EXPECT_EQ(styleOf(1), std::tuple(12.0, 700, 0x0000FFu));
    EXPECT_EQ(styleOf(2), std::tuple(24.0, 700, 0xFF0000u));
    // The span is never closed, but the end of the bold around it ends it too: "d" is back to the
    // base size, weight and colour.
    EXPECT_EQ(styleOf(3), std::tuple(12.0, 400, 0x0000FFu));
    EXPECT_EQ(text.spans[2].style.family, "Arial");
}

TEST(RichText, ReadsNamedCharactersUnitsAndTagsOfSeveralLines) {
    const auto text = host::readHtml(
        "<span\nstyle='font-size:0.5in;color:inherit;font-family:inherit'>&Eacute;t&eacute;&nbsp;&yuml;&euro;&eh;",
        "font-family:Arial;color:#ff0000");
    ASSERT_EQ(text.spans.size(), 1u);
    EXPECT_EQ(text.spans[0].text, "Été\u00A0ÿ€&eh;");
    // Half an inch at 96 pixels an inch. The colour and the family that inherit come from the base
    // declarations.
    EXPECT_EQ(text.spans[0].style.size, 48);
    EXPECT_EQ(text.spans[0].style.colour, 0x0000FFu);
    EXPECT_EQ(text.spans[0].style.family, "Arial");
}

/// A comma, a semicolon or a quote that a family's name holds is quoted or escaped, as the styles write it, and stays
/// in the name.
TEST(RichText, ReadsAFamilyWhoseNameHoldsASeparator) {
    // An escape is a backslash and hexadecimal digits, and one space after them belongs to it. In
    // O\27 Brien that space is needed: the B would otherwise be read as a digit, giving 27B.
    const std::pair<const char*, const char*> cases[] = {
        {R"('A,B', serif)", "A,B"},
        {R"('O\27 Brien')", "O'Brien"},
        {R"('semi\3B colon, \27 quoted\27 ')", "semi;colon, 'quoted'"},
        {R"("x;y", serif)", "x;y"},
        {R"('Back\5C ')", "Back\\"},
        {R"(\41 rial Black, serif)", "Arial Black"},
        {R"(  Times New Roman , serif)", "Times New Roman"},
    };
    for (const auto& [family, expected] : cases) {
        // The same declarations are read as the base and from a style attribute, where double
        // quotes are written as entities so that they do not end the attribute.
        for (const bool inStyle : {false, true}) {
            const std::string css = "font-family:" + std::string(family) + ";font-weight:bold";
            const auto text =
                inStyle ? host::readHtml("<span style=\"" + sRemplaceTout(css, "\"", "&quot;") + "\">x</span>", "")
                        : host::readHtml("x", css);
            ASSERT_EQ(text.spans.size(), 1u);
            EXPECT_EQ(text.spans[0].style.family, expected) << family;
            EXPECT_EQ(text.spans[0].style.weight, 700) << family;
        }
    }
    // As the styles of a drawing's text write a face: the name comes back whole, and ends nothing that follows it.
    for (const char16_t* name : {u"A,B", u"O'Brien", u"O'", u"Bob's'", u"'Q'", u"x;y", u"Back\\", u"Q\"uote", u"C{D}E",
                                 u"/*c*/", u"a\tb", u"Line\nBreak", u"x:y}"}) {
        // The weight comes after the name on purpose: a quote or separator left unescaped would
        // swallow it or cut the name short, and 700 would not be read.
        const std::u16string css =
            u"font-family:" + TexteFamillePoliceCSS(sFamilleUniqueCSS(name), nullptr) + u";font-weight:bold";
        const auto text = host::readHtml("x", sVersUTF8(css));
        EXPECT_EQ(text.spans.at(0).style.family, sVersUTF8(name)) << sVersUTF8(css);
        EXPECT_EQ(text.spans.at(0).style.weight, 700) << sVersUTF8(css);
    }
}

/// An escape stands for at most six digits, and one that names no character, or a zero, stands for the replacement
/// character; a text that ends inside a quote or after a backslash ends the name there.
TEST(RichText, ReadsAnEscapeAsACharacterThatTheTextCanHold) {
    // The highest character is 10FFFF, so 110000 is replaced, and so is each half of a surrogate
    // pair by itself. Of 1234567 the first six digits make the escape, too high as well, and the 7
    // stays as text.
    const std::pair<const char*, const char*> cases[] = {
        {R"('\110000 x')", "\uFFFDx"},
        {R"('\D800 \DFFF x')", "\uFFFD\uFFFDx"},
        {R"('\0 x')", "\uFFFDx"},
        {R"('\1234567')", "\uFFFD7"},
        {R"('\10FFFF')", "\U0010FFFF"},
        {R"('\e9 t\E9')", "\u00e9t\u00e9"},
        {R"('ab\)", "ab"},
        {R"(\)", ""},
        {R"('ab)", "ab"},
    };
    for (const auto& [family, expected] : cases) {
        EXPECT_EQ(host::readHtml("x", "font-family:" + std::string(family)).spans.at(0).style.family, expected)
            << family;
    }
}

/// A quoted value may hold the text of another attribute, or a ">": it ends neither the value nor the tag.
TEST(RichText, ReadsEachAttributeByItsNameAlone) {
    const struct {
        const char* html;
        // Shows where the tag ended: had the ">" inside a quoted value closed it, the rest of the
        // tag would appear here as text.
        const char* text;
        // Stays 400 when bold is named only inside a title or in data-style, which is not the
        // style attribute.
        int32_t weight;
        bool italic;
    } cases[] = {
        {R"(<span title="x style=font-weight:bold" style="font-style:italic">a</span>)", "a", 400, true},
        {R"(<span title='b>c' STYLE = font-weight:bold>d</span>)", "d", 700, false},
        {R"(<span data-style="font-weight:bold" style='font-family:"x>y"'>e</span>)", "e", 400, false},
    };
    for (const auto& c : cases) {
        const auto text = host::readHtml(c.html, "");
        ASSERT_EQ(text.spans.size(), 1u) << c.html;
        EXPECT_EQ(text.spans[0].text, c.text) << c.html;
        EXPECT_EQ(std::tuple(text.spans[0].style.weight, text.spans[0].style.italic), std::tuple(c.weight, c.italic))
            << c.html;
    }
}

TEST(RichText, IsMeasuredAtTheZoomAndDrawnWithoutIt) {
    const test::BitmapCanvas canvas(CXSize{100, 40});
    const auto context = canvas.painter->vpiCreeContexteDessinateurHtml(nullptr);
    context->vSetZoom(200);
    // At a zoom of 200 the room is the canvas doubled, 200 x 80, and the width answered, 58, is
    // that of letters twice as large.
    const auto layout =
        context->vpiCreeDocument("<font color=red>HH</font>", "font-family:Arial;font-size:20px;text-align:right")
            ->vpiMetEnPage({200, 80});
    EXPECT_EQ(layout->vGetTaille().largeur, 58);
    // Drawn in the unzoomed 100 x 40, the right-aligned text must end at the canvas's right edge;
    // still zoomed, it would not fit the same place.
    layout->vDessine(*canvas.painter, {0, 0, 100, 40});
    EXPECT_NEAR(canvas.ink().droite, 99, 1);
    // One pixel in from the left edge of the ink lies the first stem of the H, which takes its red
    // from the font tag.
    EXPECT_EQ(canvas.at(canvas.ink().gauche + 1, 8), 0x0000FFu);
}

}  // namespace
}  // namespace zo
