// tests/diagram/drawing/text_test.cpp: the text block's content, search, CSS, stored form and placement.
#include "abi/host_locale.h"
#include "diagram/geometry/boxes.h"
#include "diagram/links/link.h"
#include "diagram/model/selection.h"
#include "diagram/shapes/rectangle.h"
#include "diagram/text/text_rectangles.h"
#include "tests/diagram/drawing/drawing_support.h"

namespace zo::test {
namespace {

using enum EAlignementTexte;

// Setting either text empties the other, so a block filled through its setters holds one at a
// time. The literals carry a NUL and a letter past it, with an explicit length so that the views
// reach beyond the NUL.
TEST(TextBlock, HoldsOneOfItsTwoTexts) {
    CDiagTexte text;
    // Each text ends at its first NUL, as a save ends it.
    text.SetTexteBrut(std::u16string_view(u"plain\0x", 7), {});
    EXPECT_EQ(text.Contenu().texte, u"plain");
    text.SetTexte(std::string_view("<b>a</b>\0b", 10), {});
    EXPECT_EQ(text.Contenu().texte, u"");
    EXPECT_EQ(text.Contenu().texteFormate, "<b>a</b>");
    // The empty size given with the formatted text comes back as 1 by 1.
    EXPECT_EQ(text.Contenu().tailleMesuree, (CSizeF{1, 1}));
    text.ModifieTexteBrut(u"again");
    EXPECT_EQ(text.Contenu().texteFormate, "");
}

// Rows run from the plain substring search to whole words and then to words in free order. An
// empty text matches nothing, not even an empty search, while a text that holds something matches
// an empty search.
TEST(TextBlock, Searches) {
    const STOptionsRecherche word{.motEntier = true}, all{.tousLesMots = true};
    const struct {
        const char16_t *text, *searched;
        STOptionsRecherche options;
        bool found;
    } cases[] = {
        {u"", u"", {}, false},
        {u"a", u"", {}, true},
        {u"Été", u"ete", {}, false},
        {u"Été", u"ete", {.mappage = kMappeRecherche}, true},
        // Ignored, an accent is so wherever it stands: on its letter, or after it in a decomposed text.
        {u"Cafe\u0301 noir", u"cafe", {.mappage = kMappeRecherche, .motEntier = true}, true},
        {u"Cafe\u0301 noir", u"cafe", word, false},
        {u"(ab).", u"ab", word, true},
        {u"ab", u"ab", word, true},
        {u"ab%", u"ab", word, false},
        {u"xab ab", u"ab", word, false},
        // A symbol beyond the first plane ends a word, and a letter there does not.
        {u"ab\U0001F600", u"ab", word, true},
        {u"\U0001F600ab", u"ab", word, true},
        {u"\U0001D400ab", u"ab", word, false},
        {u"ab\U0001D400", u"ab", word, false},
        {u"one two", u"two  one", all, true},
        {u"one two", u"two three", all, false},
    };
    // In the whole-word rows a bracket or a full stop ends a word but a percent sign does not. The
    // first occurrence decides: "xab ab" fails on the "ab" inside "xab", and the separate "ab"
    // after it does not rescue the match.
    for (const auto& c : cases) {
        STContenuTexte content;
        content.texte = c.text;
        EXPECT_EQ(content.bCorrespondRecherche(c.searched, c.options), c.found) << sVersUTF8(c.text);
    }
    // Formatted text is searched without its markup, so the tags around the word count as its
    // ends.
    STContenuTexte formatted;
    formatted.SetTexte("<b>été</b>", {});
    EXPECT_TRUE(formatted.bCorrespondRecherche(u"été", word));
    // A stored block may hold both texts: the formatted one is searched alone.
    STContenuTexte both;
    both.texte = u"plain a";
    both.texteFormate = "b<i>x</i>";
    EXPECT_TRUE(both.bCorrespondRecherche(u"x", {}));
    EXPECT_FALSE(both.bCorrespondRecherche(u"plain", {}));
    // Joined, the two texts would read "plain abx" and hold "ab". This check fails if the search
    // ever runs across both.
    EXPECT_FALSE(both.bCorrespondRecherche(u"ab", {}));
}

TEST(TextBlock, TakesALanguageFontAndSaysItInCss) {
    STDescPolice font;
    std::ranges::copy(u"MS Sans Serif", font.nom);
    // The style bits are added with an or, which keeps those that the descriptor starts with.
    font.style |= STDescPolice::kGras | STDescPolice::kBarre;
    font.taille = 10.5;
    font.angle = 30;
    CDiagTexte text;
    text.SetPoliceDepuisValeur(font);
    text.SetCouleur(kRed);
    text.SetAlignementHorizontal(Fin);

    // The font goes from descriptor to block and back. Style, size and angle must survive the
    // round trip; the name is left out because the block replaces it, "MS Sans Serif" becoming
    // "Microsoft Sans Serif".
    const auto back = pclValeurDepuisPolice(text.GetPolice());
    EXPECT_EQ(std::tie(back->style, back->taille, back->angle), std::tie(font.style, font.taille, font.angle));
    const std::string css = text.Contenu().EcritCSSTexte(kCouleurTransparente);
    for (const char* part : {"Microsoft Sans Serif", "10.5pt", "font-weight:700", "line-through", "text-align:right"})
        EXPECT_NE(css.find(part), css.npos) << part << " in " << css;
    // A transparent background passed to the writer leaves the property out altogether.
    EXPECT_EQ(css.find("background"), css.npos) << css;

    // The language's default character set leaves the descriptor's; any other is taken.
    for (const auto& [given, taken] : {std::pair{1u, 0u}, {204u, 204u}, {0u, 0u}}) {
        // The same block is reused, so the order of the values matters: 0 comes after 204, and a
        // setter that ignored 0 would still show 204.
        font.jeuCaracteres = given;
        text.SetPoliceDepuisValeur(font);
        EXPECT_EQ(text.GetPolice().jeuCaracteres, taken) << given;
    }

    // A font is one family, whatever its name holds.
    std::ranges::fill(font.nom, u'\0');
    // The view copies four characters and no NUL. Without the fill before it, the tail of the
    // former name would remain and give "A, Bans Serif".
    std::ranges::copy(std::u16string_view(u"A, B"), font.nom);
    text.SetPoliceDepuisValeur(font);
    // The quotes keep the comma inside the name; bare, CSS would read two families, A and B.
    EXPECT_NE(text.Contenu().EcritCSSTexte(kCouleurTransparente).find("font-family:'A, B';"), std::string::npos)
        << text.Contenu().EcritCSSTexte(kCouleurTransparente);
}

TEST(TextBlock, SaysEachPartOfItsFormatInCss) {
    // Pairs one change to a fresh content with the fragment it must produce. Weights round down to
    // a hundred, so 999 gives 900, and a colour holds red in its low byte, so 0x0000FF is written
    // #FF0000.
    const struct {
        std::function<void(STContenuTexte&)> set;
        const char* css;
    } cases[] = {
        {[](STContenuTexte& c) { c.alignementHorizontal = Debut; }, "text-align:left;"},
        {[](STContenuTexte& c) { c.alignementHorizontal = Centre; }, "text-align:center;"},
        {[](STContenuTexte& c) { c.alignementVertical = Debut; }, "vertical-align:top;"},
        {[](STContenuTexte& c) { c.alignementVertical = Centre; }, "vertical-align:middle;"},
        {[](STContenuTexte& c) { c.alignementVertical = Fin; }, "vertical-align:bottom;"},
        {[](STContenuTexte& c) { c.police.italique = true; }, "font-style:italic;"},
        {[](STContenuTexte& c) { c.police.souligne = true; }, "text-decoration:underline"},
        {[](STContenuTexte& c) { c.police.espacement = 1.5; }, "letter-spacing:1.5pt;"},
        {[](STContenuTexte& c) { c.police.graisse = 100; }, "font-weight:100;"},
        {[](STContenuTexte& c) { c.police.graisse = 999; }, "font-weight:900;"},
        {[](STContenuTexte& c) { c.couleur = 0x0000FF; }, "color:#FF0000;"},
    };
    for (const auto& c : cases) {
        STContenuTexte content;
        c.set(content);
        const std::string css = content.EcritCSSTexte(kCouleurTransparente);
        EXPECT_NE(css.find(c.css), css.npos) << c.css << " in " << css;
    }
    // A weight below a hundred, or of a thousand and more, names no step.
    for (const int32_t weight : {0, 99, 1000}) {
        STContenuTexte content;
        content.police.graisse = weight;
        EXPECT_EQ(content.EcritCSSTexte(kCouleurTransparente).find("font-weight"), std::string::npos) << weight;
    }
    // An alignment that a file holds beyond the end names none.
    STContenuTexte content;
    // Looking for "align" covers both text-align and vertical-align with one search.
    content.alignementHorizontal = content.alignementVertical = EAlignementTexte{3};
    const std::string css = content.EcritCSSTexte(kCouleurTransparente);
    EXPECT_EQ(css.find("align"), css.npos) << css;
}

TEST(TextBlock, KeepsWhatAnOlderRecordLacks) {
    // Version 2 adds the margin, 3 a retired value, 4 the measured size; the formatted text comes with 5.
    const struct {
        uint32_t version;
        CSizeF measured;
    } cases[] = {{2, {30, 10}}, {4, {40, 20}}};
    // The block is given a formatted text and a size before reading, so that whatever the record
    // lacks can be seen to stay. Version 2 keeps the size 30 by 10, and version 4 replaces it with
    // 40 by 20.
    for (const auto& c : cases) {
        CFluxMemoire stream;
        stream.EcritEntier(c.version);
        {
            // The inner scope ends the block before the stream is rewound for reading. The version
            // stands ahead of the block, outside it.
            const CEcritureBloc block(stream);
            stream.EcritChaine(u"old");
            // The order is fixed by the format: the second value is read back as the background
            // and the fourth, 2, as the vertical alignment Fin.
            for (const uint32_t field : {kRed, kBlue, 0u, 2u}) stream.EcritEntier(field);
            CDescPolice{.nom = u"Arial"}.EcritDansFlux(stream);
            stream.EcritReel(7);
            // The reader has to step over this value. If it did not, version 4 would yield a size
            // of 1 by 40 instead of 40 by 20.
            if (c.version >= 3) stream.EcritReel(1);
            if (c.version >= 4) stream.EcritReel(40), stream.EcritReel(20);
        }
        stream.Rembobine();
        CDiagTexte text;
        text.SetTexte("<i>kept</i>", {30, 10});
        CArchiveDiagramme reader(stream, ESensArchive::Lecture);
        ASSERT_TRUE(text.bSerialiseTexte(reader));
        const STContenuTexte& r = text.Contenu();
        EXPECT_EQ(std::tuple(r.texte, r.couleurFond, r.alignementVertical, r.marge), std::tuple(u"old", kBlue, Fin, 7))
            << c.version;
        // Unlike the setters, loading a plain text does not clear the formatted one, so the block
        // now holds both.
        EXPECT_EQ(r.texteFormate, "<i>kept</i>") << c.version;
        EXPECT_EQ(r.tailleMesuree, c.measured) << c.version;
    }
}

// A text built over a selection passes its changes on to the selected elements. The free rectangle
// is reached through its group, and refusing either the change of look or the editing of text is
// enough to keep an element black.
TEST(TextBlock, OfASelectionChangesTheElementsThatAllowIt) {
    const auto free = Cree<CDiagRectangle>(), frozen = Cree<CDiagRectangle>(), mute = Cree<CDiagRectangle>();
    frozen->pclCreePermissions().Autorise(EAction::ChangerAspect, false);
    mute->pclCreePermissions().Autorise(EAction::EditerTexte, false);
    const auto group = Cree<CDiagGroupe>();
    group->AjouteEnfant(free);
    const auto selection = Cree<CDiagSelection>();
    selection->CopieSelection({group, frozen, mute});

    Cree<CDiagTexte>(*selection)->SetCouleur(kRed);
    EXPECT_EQ(free->Texte().GetCouleur(), kRed);
    EXPECT_EQ(frozen->Texte().GetCouleur(), kCouleurNoire);
    EXPECT_EQ(mute->Texte().GetCouleur(), kCouleurNoire);
}

// The recording painter's letters are 8 by 16 at 12 points.
TEST(PlainText, IsAlignedInsideTheMargin) {
    // Four letters measure 32 by 16 and the margin is 4. In the box at 10, 20 of 100 by 50, the
    // start is 10 + 4 = 14, the centre 10 + (100 - 32) / 2 = 44 and the end 110 - 4 - 32 = 74. An
    // unknown alignment falls back to the start.
    const struct {
        EAlignementTexte alignment;
        CPointF corner;
    } cases[] = {{Debut, {14, 24}}, {Centre, {44, 37}}, {Fin, {74, 50}}, {EAlignementTexte(7), {14, 24}}};
    const auto shape = shapeIn<CDiagForme>({10, 20, 100, 50});
    shape->Texte().ModifieTexteBrut(u"abcd");
    for (const auto& c : cases) {
        shape->Texte().SetAlignementHorizontal(c.alignment);
        shape->Texte().SetAlignementVertical(c.alignment);
        EXPECT_EQ(drawn(*shape)->calls.at(0).box, (CRectF{c.corner.x, c.corner.y, 32, 16})) << int(c.alignment);
    }
}

TEST(PlainText, StaysCentredInItsBoxWhateverItsMargin) {
    const auto shape = shapeIn<CDiagForme>({10, 20, 100, 50});
    shape->Texte().ModifieTexteBrut(u"abcd");
    // A margin of 60 on both sides exceeds the width of 100, and adding 1e200 to an edge at 10
    // would swallow the 10. The text must still be drawn, centred at 60, 45.
    for (const double margin : {4.0, 60.0, 1e200, -1e200}) {
        shape->Texte().SetMarge(margin);
        const auto painter = drawn(*shape);
        ASSERT_EQ(painter->sequence(), "text") << margin;
        EXPECT_EQ(CentreBoite(painter->calls[0].box), (CPointF{60, 45})) << margin;
    }
}

TEST(PlainText, IsZoomedByItsFontUnlessItTurns) {
    const auto shape = shapeIn<CDiagForme>({10, 20, 100, 50});
    shape->Texte().ModifieTexteBrut(u"abcd");
    const auto upright = drawn(*shape, zoomed(2));
    ASSERT_EQ(upright->sequence(), "text");
    // Upright, the zoom goes into the box itself: 44, 37, 32, 16 doubled, with no transform call.
    EXPECT_EQ(upright->calls[0].box, (CRectF{88, 74, 64, 32}));

    shape->SetRotation(180);
    const auto turned = drawn(*shape, zoomed(2));
    ASSERT_EQ(turned->sequence(), "save transform text restore");
    // Once turned, the painter's transform carries both zoom and rotation, so the box stays in the
    // shape's own units. Doubling it here too would zoom the text twice.
    EXPECT_EQ(turned->calls[2].box, (CRectF{44, 37, 32, 16}));
    // Measuring with the same view, zoom first and rotation applied to it, must agree with what
    // was drawn.
    EXPECT_EQ(GetRectangleTexte(
                  *shape, *turned,
                  [&] {
                      CTransformation2D view = zoomed(2);
                      shape->AppliqueRotation(view);
                      return view;
                  }(),
                  u"abcd"),
              turned->calls[2].box);
}

// A group's own text stands upright over the centre of its box, while the members turn about that centre.
TEST(PlainText, AGroupsOwnTextStandsUprightWhenTheGroupTurns) {
    const auto group = shapeIn<CDiagGroupe>({10, 20, 100, 50});
    add(*group, {0, 0, 20, 10});
    group->Texte().ModifieTexteBrut(u"abcd");
    const auto upright = drawn(*group, zoomed(2));
    ASSERT_EQ(upright->all("text").size(), 1u);

    group->SetRotation(90);
    const auto turned = drawn(*group, zoomed(2));
    // The text comes after the restore, which keeps the members' rotation off it.
    EXPECT_EQ(turned->sequence(), "save transform rectangle restore text");
    EXPECT_EQ(turned->all("text")[0].box, upright->all("text")[0].box);
}

TEST(PlainText, WrapsInAShapeButNotAlongALink) {
    RecordingPainter painter;
    const std::u16string text(40, u'x');
    // The margins leave 88 - 8 = 80, room for ten letters of 8, so forty letters take four lines.
    EXPECT_EQ(GetRectangleTexte(*shapeIn<CDiagForme>({0, 0, 88, 50}), painter, {}, text).hauteur, 4 * 16);
    // Along a link the forty letters stay on one line of 16, and the margin adds 4 above and 4
    // below.
    EXPECT_EQ(GetRectangleTexteAvecMarge(*Cree<CDiagLien>(), painter, text).hauteur, 16 + 8);
}

/// Keeps the texts that it lays out.
struct MeasuringPainter final : RecordingPainter {
    // Records the text and then delegates, so the measures are those of the recording painter.
    Ref<IAgencementTexte> vpiAgenceTexte(std::u16string_view text, const IPolice& font, const CFormatTexte* format,
                                         const CSizeF* room, uint32_t options) override {
        laidOut.emplace_back(text);
        return RecordingPainter::vpiAgenceTexte(text, font, format, room, options);
    }
    std::vector<std::u16string> laidOut;
};

// Painters lay out no line after a final line break: a space stands for the line that the caret goes to.
TEST(TextEditors, MeasureTheLineAfterAFinalBreak) {
    CDiagramme diagram;
    auto& shape = put<CDiagRectangle>(diagram, {0, 0, 200, 20});
    MeasuringPainter painter;
    for (const auto& [text, measured] : {std::pair{u"ab\r\n", u"ab\r\n "}, {u"ab\r\ncd", u"ab\r\ncd"}}) {
        shape.Texte().SetTexteBrut(text, {});
        GetRectangleEditionTexte(shape, painter);
        // The list grows over both cases, hence the last entry.
        EXPECT_EQ(painter.laidOut.back(), measured);
    }
}

TEST(TextEditors, OpenWithRoomForTheCaret) {
    RecordingPainter painter;
    // A rectangle that stands in no diagram gets an empty editing box.
    EXPECT_EQ(GetRectangleEditionTexte(*Cree<CDiagRectangle>(), painter), CRectF{});
    CDiagramme diagram;
    auto& shape = put<CDiagRectangle>(diagram, {0, 0, 200, 20});
    // An empty text still opens one letter wide, 8 by 16. A single letter gets 16, room for a
    // second, while three letters keep their own 24.
    for (const auto& [text, size] : {std::pair{u"", CSizeF{8, 16}}, {u"i", {16, 16}}, {u"abc", {24, 16}}}) {
        shape.Texte().SetTexteBrut(text, {});
        const CRectF box = GetRectangleEditionTexte(shape, painter);
        EXPECT_EQ((CSizeF{box.largeur, box.hauteur}), size);
    }

    shape.Texte().SetTexte("x", {});
    EXPECT_EQ(shape.Texte().GetRectangleTexteFormate(painter, shape.BoiteStockee()), (CRectF{4, 4, 192, 24}));
    shape.Texte().SetTexte("x", {120, 30});
    // The measured height of 30 is centred on the box, whose middle is at 10, so the top is 10 -
    // 15 = -5. The width ignores the measured 120 and stays 200 - 8 = 192.
    EXPECT_EQ(shape.Texte().GetRectangleTexteFormate(painter, shape.BoiteStockee()), (CRectF{4, -5, 192, 30}));
    CRectF box = shape.BoiteStockee();
    shape.Texte().EtendRectangleTexte(box);
    // The text's rectangle grows by its margin before the box is stretched over it: -5 - 4 = -9
    // for the top and 30 + 8 = 38 for the height.
    EXPECT_EQ(box, (CRectF{0, -9, 200, 38}));
}

}  // namespace
}  // namespace zo::test
