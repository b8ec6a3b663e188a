// tests/layout/boxes/hit_test_test.cpp: what is found under a point.
#include "document/layout/drawing/hit_test.h"

#include <numbers>

#include "document/layout/drawing/render_job.h"
#include "document/stories/holders.h"
#include "graphics/geometry/bounds.h"
#include "graphics/geometry/matrix.h"
#include "ooxml/wordml/properties/shading.h"
#include "tests/layout/boxes/hand_built_page.h"

namespace zo::test {
namespace {

using enum EGenreTouche;

// Works in the coordinates of the body, whose corner is at (100, 100) on the page. Tests place
// boxes by hand, ask for the record under a point and compare its innermost level; those about
// selections first put overlays on the page with a render job, because the answer about the
// selection depends on them.
class HitTest : public HandBuiltPage {
protected:
    // A point and what the innermost record must say of it: the kind of thing hit and the
    // character named. The first field is the message of a failure.
    struct Case {
        const char* where;
        CPointF inBody;
        EGenreTouche hit;
        uint32_t character;
    };

    // The 100 added is the corner of the body, so callers write places as they gave them to the
    // boxes. The rectangle in the record that comes back is still one of the page.
    Ref<IResultatTestPosition> at(CPointF inBody) {
        return piTestePosition(&page, {inBody.x + 100, inBody.y + 100}, 0);
    }
    void expect(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const auto result = at(c.inBody);
            EXPECT_EQ(result->Feuille().touche, c.hit) << c.where;
            EXPECT_EQ(result->Feuille().caractere, c.character) << c.where;
        }
    }
    // Turning by a multiple of pi leaves rounding errors, so a point on an edge is accepted when
    // it misses by no more than 1e-9.
    static bool within(CPointF at, const CRectF& bounds) {
        constexpr double e = 1e-9;
        return at.x >= bounds.x - e && at.x <= bounds.dDroite() + e && at.y >= bounds.y - e &&
               at.y <= bounds.dBas() + e;
    }
    /// Alone in the body: a text box at (100, 100), 100 by 50, turned or mirrored, and its content at (10, 10), 80 by
    /// 20, which it gives.
    CBoiteConteneur& turnedBox(double rotation, bool mirrored) {
        while (CBoite* last = body.pclGetDerniere()) body.Detache(*last);
        // Position 8 is the place of the box in the main text, while its content counts from 0
        // again. Callers that need the box itself ask the content for its parent.
        auto& box = container(body, ERoleConteneur::ZoneTexte, {100, 100, 100, 50}, 8);
        box.rotation = rotation;
        box.bMiroirH = mirrored;
        return container(box, ERoleConteneur::ContenuZoneTexte, {10, 10, 80, 20}, 0);
    }
    /// The overlays of a selection of the body, or of a text box's story, in place of those before.
    const ListeSurimpressions& selects(uint32_t start, int64_t length, CBoiteConteneur* textBox = nullptr) {
        // Cleared first because a job leaves the overlays of another story in place: without it,
        // those of a text box would still be there when the main text is selected next. The list
        // belongs to the page, so the reference returned shows the new items after a later call.
        ListeSurimpressions& items = page.Surimpressions(EZonePage::Corps);
        items.clear();
        // Without a text box the positions count in the main text; with one, they count in the
        // story of that box.
        CTravailRendu job(page, EZonePage::Corps, {}, textBox);
        job.DessinePlage(true, start, length, false, 0, 100);
        job.Installe();
        return items;
    }
};

// Checks the tree of records by itself, without a page: the descent to the innermost record, the
// search by kind and element, and what counts as being on an object.
TEST(HitRecord, AnswersAsTheHostReadsIt) {
    using enum ECategorieHistoire;
    CEnregistrementTravail body{.genre = Corps, .touche = Rien};
    body.enfants.push_back({.genre = ZoneTexte, .element = 5});
    body.enfants.push_back({.genre = ZoneTexte, .element = 9});
    body.enfants[1].enfants.push_back({.genre = Groupe, .element = 7});
    // Taken once the children are in place, as another push_back on the same list could move the
    // records that these references name.
    const CEnregistrementTravail& box = body.enfants[1];
    const CEnregistrementTravail& group = box.enfants[0];

    EXPECT_EQ(&body.Feuille(), &body) << "no current child";
    // The descent follows the current child at each level, so both indices are needed to get from
    // the body through the second text box to the group.
    body.enfantCourant = 1;
    body.enfants[1].enfantCourant = 0;
    EXPECT_EQ(&body.Feuille(), &group);

    // Kind and element have to match together: element 7 exists, but as a group, so looking for a
    // text box 7 finds nothing. With the kind Aucune the element does not matter and the search
    // answers its own starting record.
    const struct {
        ECategorieHistoire genre;
        uint64_t element;
        const CEnregistrementTravail* found;
    } finds[] = {
        {Aucune, 12345, &body}, {Corps, 0, &body},       {ZoneTexte, 9, &box},
        {Groupe, 7, &group},    {ZoneTexte, 7, nullptr}, {Corps, 5, nullptr},
    };
    for (const auto& f : finds) EXPECT_EQ(body.pclCherche(f.genre, f.element), f.found) << int(f.genre) << f.element;
    EXPECT_EQ(box.pclCherche(Aucune, 0), &box) << "the record that the search starts from";

    // The three areas are of no particular kind; what lies within them is.
    for (const ECategorieHistoire area : {Entete, Corps, Pied, Aucune}) {
        const CEnregistrementTravail record{.genre = area};
        EXPECT_EQ(record.nGetGenreGeneral(), Aucune);
        EXPECT_FALSE(record.bSurObjet());
        // In an area of the page, it is the hit itself that decides, so a picture in the plain
        // body still counts as an object.
        EXPECT_TRUE(CEnregistrementTravail({.genre = area, .touche = Objet}).bSurObjet());
    }
    // Within these three kinds the answer is yes even with nothing hit, as the record itself
    // belongs to an object.
    for (const ECategorieHistoire nested : {Canevas, ZoneTexte, Groupe}) {
        const CEnregistrementTravail record{.genre = nested};
        EXPECT_EQ(record.nGetGenreGeneral(), nested);
        EXPECT_TRUE(record.bSurObjet());
    }
}

TEST_F(HitTest, ZonesOfThePageChooseTheRecord) {
    // Points are given on the page, whose body runs from 100 to 500 across and from 100 to 700
    // down. A strip of 10 beside the body has zones of its own: 90 is still the margin, zone 9,
    // and 90.5 is the strip, zone 8. The edges belong to the body's column and rows: (300, 100) is
    // zone 3, (500, 720) is zone 4. At (-5, 20) the height decides before the side, giving zone 1.
    const struct {
        CPointF point;
        uint32_t zone, record;
    } cases[] = {
        {{300, -1}, 15, 2}, {{300, 801}, 15, 2}, {{-5, 20}, 1, 1},    {{300, 760}, 14, 3}, {{601, 300}, 16, 2},
        {{-1, 300}, 16, 2}, {{550, 60}, 7, 1},   {{550, 300}, 10, 2}, {{550, 720}, 13, 3}, {{95, 60}, 5, 1},
        {{95, 300}, 8, 2},  {{95, 720}, 11, 3},  {{85, 60}, 6, 1},    {{85, 300}, 9, 2},   {{85, 720}, 12, 3},
        {{100, 60}, 2, 1},  {{300, 100}, 3, 2},  {{500, 720}, 4, 3},  {{90, 300}, 9, 2},   {{90.5, 300}, 8, 2},
    };
    for (const auto& c : cases) {
        const auto result = piTestePosition(&page, c.point, 0);
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(uint32_t(result->nGetZone()), c.zone);
        EXPECT_EQ(uint32_t(result->Feuille().genre), c.record);
        // Record 2 is the body, and a point beyond the paper at the top, bottom or side falls to
        // it as well.
        EXPECT_EQ(result->bDansEnteteOuPied(), c.record != 2);
        // The strips next to the body, zones 5, 8 and 11, are not part of the left margin.
        EXPECT_EQ(result->bDansMargeGauche(), c.zone == 6 || c.zone == 9 || c.zone == 12);
        EXPECT_EQ(result->bDansMargeDroite(), c.zone == 7 || c.zone == 10 || c.zone == 13);
    }
    // The page was built with the index 7.
    EXPECT_EQ(at({})->nGetIndicePage(), 7u);
    // Even without a page there is a result that can be asked for its zone.
    EXPECT_EQ(piTestePosition(nullptr, {}, 0)->nGetZone(), EZonePoint::Aucune);
}

TEST_F(HitTest, TheTopmostBoxIsHitOrElseTheNearestCharacterNamed) {
    // The label takes x from 0 to 20 and its tab from 20 to 60, where the text starts. On the tab
    // nothing is hit, and the nearest character is the first of the text, at position 1.
    label({0, 0}, 0, u"1.");
    // A point names the letter edge nearest to it: x = 77 is 17 into this line, nearer to 20 than
    // to 10, so the character is 1 + 2 = 3. Right of the line it is 1 + 7 = 8.
    text(body, {60, 0}, 1, u"abcdef ");
    text(body, {0, 30}, 8, u"ghi¶");
    // Covers the letters from x = 100 to 120, so a hit at 105 gives the picture and its position
    // 20.
    picture(body, {100, 0, 20, 20}, 20, ECouche::DevantTexte);
    // Wider than the text drawn over it. At x = 12 the letters win, while at x = 50, past the
    // paragraph mark, the picture shows and is hit.
    picture(body, {0, 30, 60, 20}, 21, ECouche::DerriereTexte);
    // Covers the whole body and was added last, yet the expectations below hit what lies under it:
    // a rule is passed over.
    body.Ajoute<CBoiteFilet>().rectangle = {0, 0, 400, 600};
    expect({
        {"on a label", {5, 5}, Libelle, 0},
        {"on its tab", {50, 5}, Rien, 1},
        {"on a letter", {77, 5}, Caractere, 3},
        {"on a picture over the text", {105, 5}, Objet, 20},
        {"on text over a picture", {12, 35}, Caractere, 9},
        {"on that picture", {50, 35}, Objet, 21},
        {"right of a line", {300, 5}, Rien, 8},
        {"below the last line", {300, 400}, Rien, 11},
    });
    // The same place as (300, 400) in the body. Without the flag the answer stops before the
    // paragraph mark, at 11; with it, the answer goes past the mark, to 12.
    EXPECT_EQ(piTestePosition(&page, {400, 500}, kTestAvecMarques)->Feuille().caractere, 12u);
}

TEST_F(HitTest, CellsAndRowsHaveHandles) {
    text(body, {0, 0}, 0, u"a long line that ends above the table¶");
    // The rows span y from 20 to 50 and from 50 to 80. Their cells start at positions 100 and 103,
    // then 106 and 109, and these are the numbers that the border handles report.
    const CBoiteConteneur& whole = table(20, 100, 2, 2);
    // The text of the lower row starts at its top, within the handles of the borders above it.
    for (CBoite* cell = pclGetBoiteConteneur(whole.pclGetDerniere())->pclGetPremiere(); cell;
         cell = cell->pclGetSuivante())
        pclGetBoiteConteneur(cell)->pclGetPremiere()->rectangle.y = -5;
    // Lies across the right border at x = 200. The point (199, 45) is within reach of that handle,
    // but the picture on top wins.
    picture(body, {190, 40, 20, 20}, 50, ECouche::DevantTexte);
    // The handles reach 3 px to each side of a border, into the next cell and the next row too.
    expect({
        {"on a right border", {98, 30}, BordDroitCellule, 100},
        {"on a right border, on the line", {100, 30}, BordDroitCellule, 100},
        {"on a right border, in the next cell", {102, 30}, BordDroitCellule, 100},
        {"on a bottom border", {111, 48}, BordBasCellule, 103},
        {"on a bottom border, on the line", {111, 50}, BordBasCellule, 103},
        {"on a bottom border, on the text of the next row", {111, 52}, BordBasCellule, 103},
        {"on the last bottom border", {150, 81}, BordBasCellule, 109},
        {"in the next row, past the handles", {111, 60}, Caractere, 110},
        {"left of a row", {-20, 30}, BandeLigne, 100},
        {"left of a row, short of its handle", {-2, 30}, Rien, 100},
        {"left of a row, beyond its handle", {-28, 30}, Rien, 100},
        {"in a cell", {111, 30}, Caractere, 104},
        {"in a cell, nearer to the line above", {80, 21}, Rien, 102},
        {"on a picture over a border", {199, 45}, Objet, 50},
    });
    // The table is 200 wide, so x = 80 lies in its first cell and x = 300 beside it.
    EXPECT_TRUE(at({80, 30})->Feuille().bDansCellule());
    EXPECT_FALSE(at({300, 30})->Feuille().bDansCellule());
}

TEST_F(HitTest, ATextBoxHasARecordOfItsOwn) {
    // Used for nothing but their identities, which the records carry to tell one box from the
    // other.
    CElementW_shd lower, upper;
    text(body, {0, 0}, 0, u"abc¶");
    for (CElementOOXML* element : {&lower, &upper}) {
        // Both boxes have the same rectangle, so the one added last, at position 9, lies on top
        // and must be the one hit.
        auto& box = container(body, ERoleConteneur::ZoneTexte, {100, 100, 100, 50}, element == &upper ? 9 : 8);
        box.proprietaire = element;
        box.bDerriereTexte = false;
        // The content starts at (110, 110) in the body, so the point (122, 115) is 12 into the
        // line and names letter 1. That number counts in the story of the box, not in the main
        // text.
        text(container(box, ERoleConteneur::ContenuZoneTexte, {10, 10, 80, 20}, 0), {0, 0}, 0, u"xyz¶");
    }
    expect({
        {"on its frame", {98, 120}, Cadre, 9},
        {"on its text", {122, 115}, Caractere, 1},
        {"beside it, far from the main text", {220, 115}, Rien, 3},
    });
    EXPECT_EQ(at({98, 120})->Feuille().element, CEnveloppeElement::nIdentiteDe(upper)) << "its frame names it";
    const auto result = at({122, 115});
    EXPECT_EQ(result->Feuille().element, CEnveloppeElement::nIdentiteDe(upper));
    // The innermost record belongs to the box; the outer one, of the body, stays free of any
    // object.
    EXPECT_TRUE(result->Feuille().bSurObjet());
    EXPECT_FALSE(result->Corps().bSurObjet());
    // The box underneath was not hit, but it has a record among the children of the body, with its
    // own position in the main text.
    EXPECT_EQ(result->Corps()
                  .pclCherche(ECategorieHistoire::ZoneTexte, CEnveloppeElement::nIdentiteDe(lower))
                  ->positionConteneur,
              8u);
}

// Runs the same empty box through the three roles, alone in the body each time, and hits it in its
// middle: (150, 125) for a box of 100 by 50 at (100, 100).
TEST_F(HitTest, EachKindOfDrawingGivesARecordOfItsKind) {
    CElementW_shd canvas, group, textBox;
    const struct {
        ERoleConteneur role;
        CElementOOXML* element;
        ECategorieHistoire kind;
    } drawings[] = {
        {ERoleConteneur::Canevas, &canvas, ECategorieHistoire::Canevas},
        {ERoleConteneur::Groupe, &group, ECategorieHistoire::Groupe},
        {ERoleConteneur::ZoneTexte, &textBox, ECategorieHistoire::ZoneTexte},
    };
    for (const auto& d : drawings) {
        while (CBoite* last = body.pclGetDerniere()) body.Detache(*last);
        auto& box = container(body, d.role, {100, 100, 100, 50}, 8);
        box.proprietaire = d.element;
        box.bDerriereTexte = false;
        const auto result = at({150, 125});
        const CEnregistrementTravail& found = result->Feuille();
        EXPECT_EQ(found.genre, d.kind) << int(d.role);
        EXPECT_EQ(found.element, CEnveloppeElement::nIdentiteDe(*d.element)) << int(d.role);
        // Where the drawing is held in the main text, the 8 given to its container.
        EXPECT_EQ(found.positionConteneur, 8u) << int(d.role);
    }
}

/// The turns and mirrors of a text box that its text is drawn with. Its content is mirrored back with it, to keep the
/// text readable, unless said otherwise.
constexpr struct {
    const char* what;
    // In radians, about the middle of the box.
    double rotation;
    bool mirrored;
    // Defaults to true, so that the last row alone has to say otherwise.
    bool readable = true;
} kTurns[] = {
    {"upright", 0, false},
    {"half a turn", std::numbers::pi, false},
    {"a quarter turn", std::numbers::pi / 2, false},
    {"mirrored, its text kept readable", 0, true},
    {"turned and mirrored", std::numbers::pi / 3, true},
    {"mirrored, its text drawn backwards", 0, true, false},
};

TEST_F(HitTest, TheTextOfATurnedOrMirroredBoxIsFoundWhereItIsDrawn) {
    for (const auto& c : kTurns) {
        SCOPED_TRACE(c.what);
        while (CBoite* last = body.pclGetDerniere()) body.Detache(*last);
        // Starts at position 20, so that a character from this line cannot be mistaken for one of
        // the box, which run from 0 to 3.
        text(body, {0, 0}, 20, u"abc¶");
        auto& box = container(body, ERoleConteneur::ZoneTexte, {100, 100, 100, 50}, 8);
        box.bDerriereTexte = false;
        box.rotation = c.rotation;
        box.bMiroirH = c.mirrored;
        auto& content = container(box, ERoleConteneur::ContenuZoneTexte, {10, 10, 80, 20}, 0);
        // A second mirror undoes the first one for the text, while the box around it stays
        // mirrored.
        content.bMiroirH = c.mirrored && c.readable;
        const CBoiteParagraphe& line = text(content, {0, 0}, 0, u"xyz¶");
        for (const uint32_t letter : {0u, 2u}) {
            // The middle of the letter, where the drawing puts it.
            const CPointF drawn = line.TransformePointVersPage({10.0 * letter + 5, 10});
            const auto result = piTestePosition(&page, drawn, 0);
            EXPECT_EQ(result->Feuille().touche, Caractere) << letter;
            EXPECT_EQ(result->Feuille().caractere, letter);
            EXPECT_TRUE(result->Feuille().bSurObjet()) << letter;
            EXPECT_TRUE(within(drawn, result->Feuille().rectangle)) << "the line is given where it is drawn";
        }
        // The point at x = 15 is halfway through the second letter and names it, 20 + 1 = 21: the
        // turn of the box must not carry over to what is tested after it.
        expect({{"on the main text, once the box is left", {15, 10}, Caractere, 21}});
    }
}

TEST_F(HitTest, TheSelectionAndTheCaretInATurnedOrMirroredBoxAreDrawnOverTheirText) {
    for (const auto& c : kTurns) {
        SCOPED_TRACE(c.what);
        // The mirror is set on the outer box, and its content is drawn backwards with it.
        CBoiteConteneur& content = turnedBox(c.rotation, c.mirrored);
        CBoiteConteneur* box = pclGetBoiteConteneur(content.pclGetParent());
        const CBoiteParagraphe& line = text(content, {0, 0}, 0, u"xyz¶");
        const Ref<IElementAttache> field = Cree<CEtatChamp>();
        // Its positions run on from the mark of the line above: u is 4, v is 5.
        const CBoiteParagraphe& inField = text(content, {0, 20}, 4, u"uv¶", {&field, 1});
        // Where the drawing puts the middle of each letter, and the place between the second and the third.
        const auto drawn = [&](double x) { return line.TransformePointVersPage({x, 10}); };
        // One letter is selected, the first, so of the three middles tried below, 5 alone may
        // light up.
        ASSERT_EQ(selects(0, 1, box).size(), 1u);
        // Asked of the record of the body, although the point lies within the text box.
        for (const auto& [x, on] : {std::pair{5.0, true}, {15.0, false}, {25.0, false}})
            EXPECT_EQ(piTestePosition(&page, drawn(x), 0)->Corps().bSurSelection, on) << x;

        // Before the third letter, at x = 20 of the line.
        const ListeSurimpressions& caret = selects(2, 0, box);
        ASSERT_EQ(caret.size(), 1u);
        const CRectF bounds = caret[0]->GetLimites();
        EXPECT_TRUE(within(drawn(20), bounds)) << bounds.x << "," << bounds.y;
        // Upright, the smaller side is 1. Turned by a third of pi, a caret of 1 by 20 has bounds
        // of about 17.8 by 10.9, still below a full line and a pixel.
        EXPECT_LT(std::min(bounds.largeur, bounds.hauteur), 21) << "one pixel wide and a line high, turned";

        // The grey behind a field follows its text too.
        const ListeSurimpressions& onField = selects(5, 0, box);
        // The grey comes first and the caret after it, as the grey has to lie behind.
        ASSERT_EQ(onField.size(), 2u);
        // The transformation takes points in the coordinates of the parent, here the content. The
        // line starts at y = 20 there, which puts its middle at 30.
        for (const double x : {5.0, 15.0})
            EXPECT_TRUE(within(inField.TransformePointVersPage({x, 30}), onField[0]->GetLimites())) << x;
    }
}

TEST_F(HitTest, ALabelAndABoxTakenWholeLightUpWhereTheyAreDrawn) {
    for (const auto& c : kTurns) {
        SCOPED_TRACE(c.what);
        CBoiteConteneur& content = turnedBox(c.rotation, c.mirrored);
        CBoiteConteneur* box = pclGetBoiteConteneur(content.pclGetParent());
        CBoiteLibelleNumerotation& label = *content.pclAjouteLibelle();
        label.CreeBoiteLibelleNumerotation(u"1.", ESuffixe::Tabulation, placing({0, 0}));
        label.position.base = 0;
        // Labels that belong to the same list level share such a key; here there is one label, so
        // one grey area and the caret are expected.
        label.cle = {1, 0};
        text(content, {60, 0}, 1, u"ab¶");
        const auto onSelection = [&](CPointF at) { return piTestePosition(&page, at, 0)->Corps().bSurSelection; };

        // A caret on a label lights up the label, without its tab.
        ASSERT_EQ(selects(0, 0, box).size(), 2u);
        // The label is 20 wide, so 5 and 15 lie on its two characters and 45 on the tab.
        for (const auto& [x, on] : {std::pair{5.0, true}, {15.0, true}, {45.0, false}})
            EXPECT_EQ(onSelection(label.TransformePointVersPage({x, 10})), on) << x;

        // The box selected in the text that holds it, in the coordinates of the box.
        ASSERT_EQ(selects(8, 1).size(), 1u);
        const auto drawn = [&](CPointF inBox) { return content.TransformePointVersPage(inBox); };
        // Two points near opposite corners of the 100 by 50 box lie in it, outside the content;
        // the third is 10 above its edge.
        for (const auto& [at, on] : {std::pair{CPointF{5, 45}, true}, {{95, 5}, true}, {{50, -10}, false}})
            EXPECT_EQ(onSelection(drawn(at)), on) << at.x << "," << at.y;
    }
}

TEST_F(HitTest, ATurnedPictureIsHitAndLitWhereItIsDrawn) {
    text(body, {0, 0}, 0, u"abc¶");
    // 80 by 10, turned about its centre (240, 105) as its drawing turns it; a turn that is not a quarter also tells
    // its way round.
    const CRectF frame{200, 100, 80, 10};
    // Given no turn yet; the loop sets it, so the same picture is tested at three angles.
    CBoiteImage& turned = picture(body, frame, 30, ECouche::DevantTexte);
    for (const double rotation : {std::numbers::pi / 2, std::numbers::pi / 6, -std::numbers::pi / 3}) {
        SCOPED_TRACE(rotation);
        turned.rotation = rotation;
        const CMatrice drawing = CMatrice::RotationCentre(rotation, 240, 105);
        // Both points are 36 from the centre, along the length of the picture. A quarter turn
        // takes them to (240, 69) and (240, 141), while (204, 105) is then left empty.
        const CPointF ends[] = {drawing.Transforme({204, 105}), drawing.Transforme({276, 105})};
        expect({
            {"near one end, where it is drawn", ends[0], Objet, 30},
            {"near the other end", ends[1], Objet, 30},
            {"on its frame, beside what is drawn", {204, 105}, Rien, 3},
        });
        // Gathers the four turned corners, whose bounds are what the record must give. For the
        // quarter turn that is 10 by 80 at (235, 65), so (335, 165) on the page.
        CLimites drawn;
        for (const double x : {frame.x, frame.dDroite()})
            for (const double y : {frame.y, frame.dBas()}) drawn.Ajoute(drawing.Transforme({x, y}));
        const CRectF found = at(ends[0])->Feuille().rectangle, expected = drawn.Rectangle();
        EXPECT_NEAR(found.x, expected.x + 100, 1e-9);
        EXPECT_NEAR(found.y, expected.y + 100, 1e-9);
        EXPECT_NEAR(found.largeur, expected.largeur, 1e-9);
        EXPECT_NEAR(found.hauteur, expected.hauteur, 1e-9);
        // The picture is the one character at position 30.
        selects(30, 1);
        // The selection must follow the turn just as the hit does, so the place on the untouched
        // frame stays dark.
        for (const auto& [inBody, on] : {std::pair{ends[0], true}, {ends[1], true}, {CPointF{204, 105}, false}})
            EXPECT_EQ(at(inBody)->Corps().bSurSelection, on) << inBody.x << "," << inBody.y;
    }
}

TEST_F(HitTest, LinksFieldsAndTheSelectionAreReported) {
    const auto contents = Cree<CEtatChamp>();
    contents->AjouteClasses(0x10);
    // Both hang on the first line alone, a field and a link to a place in the document; the second
    // line shows what a record says without them.
    const Ref<IElementAttache> entry[] = {contents, Cree<CLienAttache>(u"", u"_Toc1", u"tip")};
    text(body, {0, 0}, 0, u"abcdef", entry);
    text(body, {0, 20}, 6, u"ghijkl¶");
    CTravailRendu job(page, EZonePage::Corps);
    // Covers positions 4 to 7: the last two letters of the first line and the first two of the
    // second.
    job.DessinePlage(true, 4, 4, false, 0, 100);
    job.Installe();

    // Kept in a variable because the record below is a reference into this result.
    const auto onLink = at({42, 5});
    const CEnregistrementTravail& record = onLink->Feuille();
    EXPECT_EQ(record.caractere, 4u);
    EXPECT_EQ(record.lien.genre, EGenreLienTouche::Ancre);
    EXPECT_EQ(record.lien.cible, CXString(u"_Toc1"));
    EXPECT_EQ(record.champs, kToucheTableDesMatieres);
    EXPECT_TRUE(record.bSurSelection);
    // The selection spans x from 0 to 60 over its two lines, but on the second one it stops at 20.
    EXPECT_FALSE(at({45, 25})->Feuille().bSurSelection) << "within its bounds, but after its end";
    EXPECT_TRUE(at({12, 5})->Feuille().bSurSelection) << "before its start, on the link that it lights up";
    EXPECT_EQ(at({12, 25})->Feuille().lien.genre, EGenreLienTouche::Aucun);
}

TEST_F(HitTest, AnyItemOfTheSelectionButACaretHoldsThePoint) {
    text(body, {0, 0}, 0, u"abcdef¶");
    using enum EStyleSurimpression;
    // Two things decide: the style, since neither of the two carets counts, and whether the
    // overlay is active, since an inactive one does not count in any style tried.
    const struct {
        EStyleSurimpression style;
        bool active, on;
    } cases[] = {
        {Selection, true, true},       {Fond, true, true},        {Contour, true, true}, {Curseur, true, false},
        {CurseurLibelle, true, false}, {Selection, false, false}, {Fond, false, false},
    };
    for (const auto& c : cases) {
        ListeSurimpressions& items = page.Surimpressions(EZonePage::Corps);
        items.clear();
        // Put on the page without a job, in page coordinates: (5, 5) in the body is (105, 105),
        // inside this rectangle.
        items.push_back(std::make_unique<CElementSurimpression>(
            page, STDescSurimpression{.style = c.style, .bActif = c.active, .region = {{{100, 100, 30, 20}}}}));
        EXPECT_EQ(at({5, 5})->Feuille().bSurSelection, c.on) << int(c.style) << " " << c.active;
    }
}

TEST_F(HitTest, ASelectedListLabelIsOnTheSelection) {
    label({0, 0}, 0, u"1.");
    text(body, {60, 0}, 1, u"abc¶");
    CTravailRendu job(page, EZonePage::Corps);
    // Takes the label alone, at position 0; the text beside it starts at 1 and must stay outside.
    job.DessinePlage(true, 0, 1, false, 0, 100);
    job.Installe();
    EXPECT_TRUE(at({5, 5})->Feuille().bSurSelection);
    EXPECT_FALSE(at({75, 5})->Feuille().bSurSelection);
}

}  // namespace
}  // namespace zo::test
