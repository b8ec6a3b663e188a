// tests/ooxml/wordml/table_test.cpp: tables: what is in force in them, where their rows and cells stand, their walk,
// and their edits.
#include "ooxml/wordml/tables/table.h"

#include <algorithm>
#include <set>

#include "ooxml/tree/document_visitor.h"
#include "ooxml/values/units.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string cell(const std::string& properties = "", const std::string& content = "<w:p/>") {
    return "<w:tc>" + (properties.empty() ? "" : "<w:tcPr>" + properties + "</w:tcPr>") + content + "</w:tc>";
}
std::string row(const std::string& cells, const std::string& properties = "") {
    return "<w:tr>" + (properties.empty() ? "" : "<w:trPr>" + properties + "</w:trPr>") + cells + "</w:tr>";
}
std::string table(const std::string& content, const std::string& properties = "") {
    return "<w:tbl><w:tblPr>" + properties + "</w:tblPr>" + content + "</w:tbl>";
}
std::string width(int twips) {
    return "<w:tcW w:w=\"" + std::to_string(twips) + "\"/>";
}

const std::string kRestart = R"(<w:vMerge w:val="restart"/>)";
const std::string kContinue = "<w:vMerge/>";
const std::string kThreeCells = cell() + cell() + cell();

/// All that is computed for the rows and cells.
std::vector<int> placesOf(const CElementW_tbl& tbl) {
    std::vector<int> places;
    for (const CElementW_tr* tr : tbl.Lignes()) {
        places.insert(places.end(), {tr->place.drapeaux, tr->bLigneDeTete(), tr->bDerniereLigne()});
        for (const CElementW_tc* tc : tr->Cellules()) {
            places.insert(places.end(), {tc->place.drapeaux, tc->bPremiereCellule(), tc->bDerniereCellule(),
                                         tc->bAtteintDerniereLigne(), static_cast<int>(tc->nGetFusionVerticale())});
        }
    }
    return places;
}

std::string control(const std::string& content) {
    return "<w:sdt><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}

/// A row edit of a table whose merges content controls may hold, and the merge of each row's first cell after it.
struct STEditionFusion {
    const char* what;
    std::string rows;
    Ref<IRestauration> (*edit)(CElementW_tbl&);
    std::vector<EFusion> merges;  ///< Of each row's first cell, rows and cells that a control holds too.
    uint32_t span = 0;            ///< Of the first row's first cell; 0 leaves it unchecked.
};

/// After the edit, no cell continues a merge under no first cell, the places are those that the saved file reads back,
/// and undoing it gives the XML back exactly.
void ExpectFusionsApres(const STEditionFusion& c) {
    const Parsed<CElementW_tbl> tbl(table(c.rows));
    const std::string before = tbl.xml();
    const Ref<IRestauration> record = c.edit(*tbl);
    ASSERT_TRUE(record) << c.what;
    std::vector<EFusion> merges;
    for (const CElementW_tr* each : ElementsAvecEnveloppes<CElementW_tr>(*tbl)) {
        const std::vector<CElementW_tc*> cells = ElementsAvecEnveloppes<CElementW_tc>(*each);
        ASSERT_FALSE(cells.empty()) << c.what << ": a row without cells";
        const CElementW_tc* first = cells.front();
        merges.push_back(first->eGetFusionVerticale());
        EXPECT_FALSE(first->bFusionSansTete()) << c.what;
    }
    EXPECT_EQ(merges, c.merges) << c.what;
    if (c.span != 0) {
        const CElementW_tr* top = ElementsAvecEnveloppes<CElementW_tr>(*tbl).front();
        EXPECT_EQ(ElementsAvecEnveloppes<CElementW_tc>(*top).front()->nGetFusionVerticale(), c.span) << c.what;
    }
    EXPECT_EQ(placesOf(*Parsed<CElementW_tbl>(tbl.xml())), placesOf(*tbl)) << c.what;
    record->Restaure();
    EXPECT_EQ(tbl.xml(), before) << c.what;
}

TEST(Table, FlagsFollowTheLookAndTheHeaderRows) {
    const struct {
        std::string look;
        size_t headerRows;
        std::vector<int> rows, cells;
        size_t leadingRows;
        size_t leadingCells;  ///< The cell after a first column leads its row as well, as the row after a header does.
    } cases[] = {
        {"", 0, {0x01, 0x40, 0x80, 0x40}, {0x04, 0, 0}, 2, 2},
        {"04A0", 0, {0x01, 0x40, 0x80, 0x40}, {0x04, 0, 0}, 2, 2},
        {"04A0", 3, {0x01, 0x01, 0x01, 0x40}, {0x04, 0, 0}, 4, 2},
        {"0000", 0, {0x40, 0x80, 0x40, 0x80}, {0x10, 0x20, 0x10}, 1, 1},
        {"0000", 1, {0x01, 0x40, 0x80, 0x40}, {0x10, 0x20, 0x10}, 2, 1},
        {"03E0", 0, {0x01, 0, 0, 0x02}, {0x04, 0x10, 0x28}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look + " " + std::to_string(c.headerRows));
        std::string rows;
        for (size_t i = 0; i < 4; ++i) rows += row(kThreeCells, i < c.headerRows ? "<w:tblHeader/>" : "");
        const Parsed<CElementW_tbl> tbl(table(rows, c.look.empty() ? "" : "<w:tblLook w:val=\"" + c.look + "\"/>"));
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(tbl->pclGetLigne(i)->place.drapeaux, c.rows[i]);
            EXPECT_EQ(tbl->pclGetLigne(i)->bLigneDeTete(), i < c.leadingRows);
        }
        for (size_t i = 0; i < 3; ++i) {
            const CElementW_tc& each = *tbl->pclGetLigne(2)->pclGetCellule(i);
            EXPECT_EQ(each.place.drapeaux, c.cells[i]);
            EXPECT_EQ(each.bPremiereCellule(), i < c.leadingCells) << i;
            EXPECT_EQ(each.bDerniereCellule(), i == 2) << i;
        }
    }

    // A header flag that is off repeats nothing and heads nothing.
    const Parsed<CElementW_tbl> off(
        table(row(kThreeCells, R"(<w:tblHeader w:val="0"/>)") + row(kThreeCells), R"(<w:tblLook w:val="0000"/>)"));
    EXPECT_FALSE(off->pclGetLigne(0)->bEnTeteRepetee());
    EXPECT_EQ(off->pclGetLigne(0)->place.drapeaux, 0x40);
}

/// The same, for the rows and cells at any depth, in their order.
void addPlacesAtAnyDepth(const CElementOOXML& element, std::vector<int>& places) {
    if (const auto* tr = element.pclEn<CElementW_tr>())
        places.insert(places.end(), {tr->place.drapeaux, tr->bLigneDeTete(), tr->bDerniereLigne()});
    if (const auto* tc = element.pclEn<CElementW_tc>()) {
        places.insert(places.end(), {tc->place.drapeaux, tc->bPremiereCellule(), tc->bDerniereCellule(),
                                     tc->bAtteintDerniereLigne(), static_cast<int>(tc->nGetFusionVerticale())});
        return;
    }
    for (const ElementPossede& child : element.Enfants()) addPlacesAtAnyDepth(*child, places);
}

// Rows and cells that content controls hold, at any depth, take the places that they would take without them.
TEST(Table, RowsAndCellsInContentControlsTakeTheirPlaces) {
    const std::string look = R"(<w:tblLook w:val="03E0"/>)", wide = cell(R"(<w:gridSpan w:val="2"/>)");
    const std::string middle = row(wide + cell(kRestart)), last = row(wide + cell(kContinue));
    const Parsed<CElementW_tbl> plain(
        table(row(kThreeCells) + middle + row(cell() + cell() + cell(kContinue)) + last, look));
    const Parsed<CElementW_tbl> wrapped(table(
        row(kThreeCells) + control(middle) + row(cell() + control(cell() + cell(kContinue))) + control(control(last)),
        look));
    std::vector<int> expected, places;
    addPlacesAtAnyDepth(*plain, expected);
    addPlacesAtAnyDepth(*wrapped, places);
    EXPECT_EQ(places, expected);
}

// As layout shows it: a row that has no cell starting at a merge's column ends the merge there.
TEST(Table, AMergeGoesOnOnlyThroughRowsThatContinueItAtItsColumn) {
    const std::string before = R"(<w:gridBefore w:val="1"/>)", wide = cell(R"(<w:gridSpan w:val="2"/>)");
    const struct {
        const char* what;
        std::string rows;
        uint32_t merged;  ///< The rows of the first row's merge.
    } cases[] = {
        {"a row that leaves its column empty",
         row(cell(kRestart) + cell()) + row(cell(), before) + row(cell(kContinue) + cell()), 1},
        {"a row whose cell there starts to its left",
         row(cell() + cell(kRestart)) + row(wide) + row(cell() + cell(kContinue)), 1},
        {"a merge that starts in a row that starts a column in",
         row(cell(kRestart), before) + row(cell() + cell(kContinue)), 2},
    };
    for (const auto& c : cases) {
        const Parsed<CElementW_tbl> tbl(table(c.rows));
        const auto cells = tbl->pclGetLigne(0)->Cellules();
        const auto restart = std::ranges::find(cells, EFusion::Debut, &CElementW_tc::eGetFusionVerticale);
        ASSERT_NE(restart, cells.end()) << c.what;
        EXPECT_EQ((*restart)->nGetFusionVerticale(), c.merged) << c.what;
    }
}

// A cell of the last row that goes on with no merge is a cell of its own there: it reaches the last row, and the cell
// above it, which merges nothing, does not.
TEST(Table, ACellThatGoesOnWithNoMergeReachesTheLastRowItself) {
    const Parsed<CElementW_tbl> tbl(table(row(cell() + cell(kRestart)) + row(cell(kContinue) + cell(kContinue))));
    const CElementW_tr& first = *tbl->pclGetLigne(0);
    const CElementW_tr& last = *tbl->pclGetLigne(1);
    EXPECT_TRUE(last.pclGetCellule(0)->bFusionSansTete());
    EXPECT_TRUE(last.pclGetCellule(0)->bAtteintDerniereLigne());
    EXPECT_FALSE(first.pclGetCellule(0)->bAtteintDerniereLigne());
    EXPECT_TRUE(first.pclGetCellule(1)->bAtteintDerniereLigne());
    EXPECT_FALSE(last.pclGetCellule(1)->bAtteintDerniereLigne());
}

TEST(Table, AMergeIsFollowedByGridColumnAndHidesTheCellsThatItCovers) {
    const std::string wide = cell(R"(<w:gridSpan w:val="2"/>)");
    const Parsed<CElementW_tbl> tbl(table(row(kThreeCells) + row(wide + cell(kRestart)) +
                                          row(cell() + cell() + cell(kContinue)) + row(wide + cell(kContinue))));
    const CElementW_tc& merged = *tbl->pclGetLigne(1)->pclGetCellule(1);
    EXPECT_EQ(merged.nGetFusionVerticale(), 3u);
    EXPECT_TRUE(merged.bAtteintDerniereLigne());
    EXPECT_FALSE(tbl->pclGetLigne(1)->pclGetCellule(0)->bAtteintDerniereLigne());
    EXPECT_TRUE(tbl->pclGetLigne(3)->pclGetCellule(0)->bAtteintDerniereLigne());
    EXPECT_FALSE(tbl->pclGetLigne(3)->pclGetCellule(1)->bAtteintDerniereLigne());
    EXPECT_EQ(placesOf(*Transtype<CElementW_tbl>(tbl->pclClone(nullptr))), placesOf(*tbl));

    struct Recorder final : IVisiteurDocument {
        std::string events;
        EVisite note(char event) {
            events += event;
            return EVisite::Entre;
        }
        EVisite nDebutTableau(ITableauDocument&) override { return note('{'); }
        EVisite nFinTableau(ITableauDocument&) override { return note('}'); }
        EVisite nDebutLigne(ILigneDocument&) override { return note('['); }
        EVisite nFinLigne(ILigneDocument&) override { return note(']'); }
        EVisite nDebutCellule(ICelluleDocument&) override { return note('('); }
        EVisite nFinCellule(ICelluleDocument&) override { return note(')'); }
        EVisite nFinParagraphe(IParagrapheDocument&) override { return note('p'); }
    } recorder;
    tbl->vnVisiteModele2(recorder);
    EXPECT_EQ(recorder.events, "{[(p)(p)(p)][(p)(p)][(p)(p)][(p)]}");
    EXPECT_EQ(tbl->nGetLongueur(), 8u);
}

TEST(Table, TrackedRowsAreAccepted) {
    const auto marks = [](const std::string& inserted, const std::string& deleted) {
        return "<w:ins w:date=\"" + inserted + "-01-01T00:00:00Z\"/><w:del w:date=\"" + deleted +
               "-01-01T00:00:00Z\"/>";
    };
    const std::pair<std::string, bool> cases[] = {
        {"<w:ins/>", true},
        {"<w:del/>", false},
        {marks("2021", "2020"), true},
        {marks("2020", "2021"), false},
        {marks("2020", "2020"), false},
    };
    for (const auto& [properties, stays] : cases) {
        const std::string xml =
            Parsed<CElementW_body>("<w:body>" + table(row(cell(), properties)) + "<w:p/></w:body>").xml();
        EXPECT_EQ(xml.find("<w:tbl>") != std::string::npos, stays) << properties;
        EXPECT_THAT(xml, Not(testing::AnyOf(HasSubstr("<w:ins"), HasSubstr("<w:del"))));
    }
    const std::string keptRow = "<w:sdt><w:sdtContent>" + row(cell()) + "</w:sdtContent></w:sdt>";
    EXPECT_THAT(Parsed<CElementW_body>("<w:body>" + table(row(cell(), "<w:del/>") + keptRow) + "</w:body>").xml(),
                HasSubstr(keptRow));
}

TEST(Table, AnswersForItsWidthAlignmentPositionAndGrid) {
    const Parsed<CElementW_tbl> tbl(table(R"(<w:tblGrid><w:gridCol w:w="567"/><w:gridCol/></w:tblGrid>)" + row(cell()),
                                          R"(<w:tblW w:w="100%"/><w:jc w:val="center"/>)"
                                          R"(<w:tblpPr w:vertAnchor="text" w:tblpXSpec="left" w:tblpY="7"/>)"));
    EXPECT_EQ(tbl->nGetTypeLargeur(), ETypeLargeur::Pourcentage);
    EXPECT_EQ(tbl->dGetLargeurPourcent(), 100.0);
    EXPECT_EQ(tbl->nGetAlignement(), EAlignementTableau::Centre);
    tbl->SetAlignement(EAlignementTableau::Droite);
    EXPECT_THAT(tbl.xml(), HasSubstr(R"(<w:jc w:val="right"/>)"));

    STPositionFlottante position{};
    EXPECT_FALSE(tbl->bGetPositionFlottante(position));
    tbl->proprietes->position->ancrageVertical = EAncrageCadre::Page;
    ASSERT_TRUE(tbl->bGetPositionFlottante(position));
    EXPECT_EQ(position.y, 7.0);

    tbl->SetLargeurColonne(3, 20000);
    EXPECT_THAT(tbl->grille->largeurs, ElementsAre(567, 0, 0, 1134));

    // The offsets count from the page's edge only when the horizontal anchor says so.
    for (const auto& [anchor, fromPage] : {std::pair{"page", true}, {"margin", false}, {"text", false}}) {
        const Parsed<CElementW_tbl> floating(
            table(row(cell()), std::string(R"(<w:tblpPr w:vertAnchor="page" w:horzAnchor=")") + anchor + R"("/>)"));
        ASSERT_TRUE(floating->bGetPositionFlottante(position)) << anchor;
        EXPECT_EQ(position.bHorizontalDepuisPage, fromPage) << anchor;
    }
}

// A width of type pct counts fiftieths of a per cent. A cell that gives no width has none, and one that spans fewer
// than one column spans one.
TEST(Table, CountsPercentagesInFiftiethsAndSpansAtLeastOneColumn) {
    const Parsed<CElementW_tbl> tbl(table(row(cell(R"(<w:tcW w:w="2500" w:type="pct"/><w:gridSpan w:val="0"/>)") +
                                              cell(R"(<w:gridSpan w:val="-3"/>)") + cell()),
                                          R"(<w:tblW w:w="5000" w:type="pct"/>)"));
    EXPECT_EQ(tbl->nGetTypeLargeur(), ETypeLargeur::Pourcentage);
    EXPECT_EQ(tbl->dGetLargeurPourcent(), 100.0);
    const CElementW_tr& tr = *tbl->pclGetLigne(0);
    EXPECT_EQ(tr.pclGetCellule(0)->nGetTypeLargeurCellule(), ETypeLargeur::Pourcentage);
    EXPECT_EQ(tr.pclGetCellule(0)->dGetLargeurPourcentCellule(), 50.0);
    EXPECT_EQ(tr.pclGetCellule(2)->nGetTypeLargeurCellule(), ETypeLargeur::Absente);
    EXPECT_EQ(tr.pclGetCellule(2)->nGetLargeurCellule(), 0);
    EXPECT_EQ(tr.pclGetCellule(2)->dGetLargeurPourcentCellule(), 0.0);
    for (size_t each = 0; each < 3; ++each) EXPECT_EQ(tr.pclGetCellule(each)->nGetFusionHorizontale(), 1u) << each;
    EXPECT_EQ(tr.pclGetCellule(2)->place.colonne, 2);
}

// The justifications that a table has no alignment of its own for place it at the start, as none does.
TEST(Table, TellsItsAlignmentByItsJustification) {
    using enum EAlignementTableau;
    const std::pair<const char*, EAlignementTableau> cases[] = {
        {"", Gauche},           {"start", Gauche},          {"left", Gauche},   {"end", Droite},
        {"right", Droite},      {"center", Centre},         {"both", Justifie}, {"mediumKashida", KashidaMoyen},
        {"distribute", Gauche}, {"thaiDistribute", Gauche},
    };
    for (const auto& [jc, alignment] : cases) {
        const std::string own = *jc ? std::string(R"(<w:jc w:val=")") + jc + R"("/>)" : "";
        EXPECT_EQ(Parsed<CElementW_tbl>(table(row(cell()), own))->nGetAlignement(), alignment) << jc;
    }
}

// A table without properties has no width (nil) and fits its content; one with properties but no width has none at
// all. A style set to nothing is no style, and is not written.
TEST(Table, AnswersForATableWithoutPropertiesAndClearsItsStyle) {
    const Parsed<CElementW_tbl> bare("<w:tbl><w:tblGrid/>" + row(cell()) + "</w:tbl>");
    EXPECT_EQ(bare->nGetTypeLargeur(), ETypeLargeur::Nulle);
    EXPECT_TRUE(bare->bAjustementAuto());
    EXPECT_EQ(bare->nGetLargeurTableau(), 0);
    EXPECT_EQ(bare->GetStyle(), u"");

    const Parsed<CElementW_tbl> tbl(table(row(cell()), R"(<w:tblLayout w:type="fixed"/>)"));
    EXPECT_EQ(tbl->nGetTypeLargeur(), ETypeLargeur::Absente);
    EXPECT_FALSE(tbl->bAjustementAuto());
    tbl->SetStyle(u"Grid");
    EXPECT_THAT(tbl.xml(), HasSubstr(R"(<w:tblStyle w:val="Grid"/>)"));
    tbl->SetStyle(u"");
    EXPECT_EQ(tbl->GetStyle(), u"");
    EXPECT_THAT(tbl.xml(), Not(HasSubstr("tblStyle")));
}

TEST(Table, ARowTellsTheBordersOfItsExceptions) {
    const Parsed<CElementW_tbl> tbl(
        table(R"(<w:tr><w:tblPrEx><w:tblBorders><w:left w:val="single"/><w:insideH w:val="double"/></w:tblBorders>)"
              "</w:tblPrEx>" +
              cell() + "</w:tr>" + row(cell())));
    const CElementW_tr& first = *tbl->pclGetLigne(0);
    ASSERT_NE(first.pclGetBordureExceptionLigne(ECoteBordure::Gauche), nullptr);
    EXPECT_EQ(first.pclGetBordureExceptionLigne(ECoteBordure::Gauche)->style, EStyleBordure::Simple);
    ASSERT_NE(first.pclGetBordureExceptionLigne(ECoteBordure::InterieurH), nullptr);
    EXPECT_EQ(first.pclGetBordureExceptionLigne(ECoteBordure::InterieurH)->style, EStyleBordure::Double);
    EXPECT_EQ(first.pclGetBordureExceptionLigne(ECoteBordure::Haut), nullptr);
    EXPECT_EQ(tbl->pclGetLigne(1)->pclGetBordureExceptionLigne(ECoteBordure::Gauche), nullptr);
}

// A column's width is its attribute of the word-processing namespace: one of another namespace with its local name is
// no width, in whatever order they come.
TEST(Table, AColumnWidthIsToldByItsNamespace) {
    const Parsed<CElementW_tbl> tbl(table(R"(<w:tblGrid><w:gridCol xmlns:q="urn:q" w:w="567" q:w="9000"/>)"
                                          R"(<w:gridCol xmlns:q="urn:q" q:w="9000"/></w:tblGrid>)" +
                                          row(cell())));
    EXPECT_THAT(tbl->grille->largeurs, ElementsAre(567, 0));
}

// A length given in a unit is written back in it, though twips cannot hold it, until the model gives it another value,
// which is written in twips. The model reads the micrometres that its twips come to.
TEST(Table, ALengthInAUnitIsWrittenAsReadUntilItIsChanged) {
    const auto read = [](const std::string& column, const std::string& indent, const std::string& height,
                         const std::string& cellWidth, const std::string& margin) {
        return table(R"(<w:tblGrid><w:gridCol w:w=")" + column + R"("/><w:gridCol w:w="1.25in"/></w:tblGrid>)" +
                         row(cell(R"(<w:tcW w:w=")" + cellWidth + R"(" w:type="dxa"/><w:tcMar><w:left w:w=")" + margin +
                                  R"(" w:type="dxa"/><w:right w:w="3mm" w:type="dxa"/></w:tcMar>)") +
                                 cell(),
                             R"(<w:wBefore w:w="0.3cm" w:type="dxa"/><w:trHeight w:val=")" + height +
                                 R"(" w:hRule="atLeast"/><w:tblCellSpacing w:w="1pt" w:type="dxa"/>)"),
                     R"(<w:tblpPr w:leftFromText="0.125in" w:rightFromText="9pt" w:topFromText="1.5mm")"
                     R"( w:bottomFromText="0.2cm" w:tblpX="-0.5in" w:tblpY="2pc"/><w:tblW w:w="4.5in" w:type="dxa"/>)"
                     R"(<w:tblCellSpacing w:w="0.05cm" w:type="dxa"/><w:tblInd w:w=")" +
                         indent + R"(" w:type="dxa"/><w:tblCellMar><w:top w:w="0.5mm" w:type="dxa"/></w:tblCellMar>)");
    };
    const std::string asRead = read("2.5cm", "-0.1in", "0.6cm", "2.5cm", "0.1in");
    const Parsed<CElementW_tbl> tbl(asRead);
    EXPECT_EQ(tbl.xml(), asRead);
    EXPECT_EQ(tbl.xmlOfClone(), asRead);

    CElementW_tr& tr = *tbl->pclGetLigne(0);
    CElementW_tc& tc = *tr.pclGetCellule(0);
    EXPECT_EQ(tbl->nGetLargeurColonne(0), nTwipsVersMicrons(1417));
    EXPECT_EQ(tbl->nGetRetrait(), nTwipsVersMicrons(-144));
    EXPECT_EQ(tbl->nGetLargeurTableau(), nTwipsVersMicrons(6480));
    EXPECT_EQ(tr.nGetHauteur(), nTwipsVersMicrons(340));
    EXPECT_EQ(tc.nGetLargeurCellule(), nTwipsVersMicrons(1417));
    EXPECT_EQ(tc.nGetMarge(ECoteBordure::Gauche), nTwipsVersMicrons(144));
    STPositionFlottante position{};
    tbl->proprietes->position->ancrageVertical = EAncrageCadre::Page;
    ASSERT_TRUE(tbl->bGetPositionFlottante(position));
    EXPECT_EQ(position.x, -720.0);
    tbl->proprietes->position->ancrageVertical = EAncrageCadre::Aucun;

    // The same value keeps the unit; another is in twips.
    tbl->SetLargeurColonne(0, tbl->nGetLargeurColonne(0));
    tbl->SetRetrait(tbl->nGetRetrait());
    tr.SetHauteur(tr.nGetHauteur());
    tc.SetTypeLargeurCellule(ETypeLargeur::Twips);
    tc.SetLargeurCellule(tc.nGetLargeurCellule());
    tc.SetMarge(ECoteBordure::Gauche, tc.nGetMarge(ECoteBordure::Gauche));
    EXPECT_EQ(tbl.xml(), asRead);
    const int32_t microns = nTwipsVersMicrons(720);
    tbl->SetLargeurColonne(0, microns);
    tbl->SetRetrait(microns);
    tr.SetHauteur(microns);
    tc.SetLargeurCellule(microns);
    tc.SetMarge(ECoteBordure::Gauche, microns);
    EXPECT_EQ(tbl.xml(), read("720", "720", "720", "720", "720"));

    // An indent or a margin of another type becomes one in twips.
    const auto other = [](const std::string& width) {
        return table("<w:tblGrid/>" + row(cell(R"(<w:tcMar><w:left w:w=")" + width + R"("/></w:tcMar>)")),
                     R"(<w:tblInd w:w=")" + width + R"("/>)");
    };
    const Parsed<CElementW_tbl> nil(other(R"(5" w:type="nil)"));
    nil->SetRetrait(microns);
    nil->pclGetLigne(0)->pclGetCellule(0)->SetMarge(ECoteBordure::Gauche, microns);
    EXPECT_EQ(nil.xml(), other(R"(720" w:type="dxa)"));
}

// The columns that a file wraps in an alternate content are those of the branch taken, in their place among the
// others; the wrapper is written back there, as it was read, until the grid changes one of its widths. A copy of the
// table counts them once.
TEST(Table, KeepsTheColumnsOfAnAlternateContentInItsGridInTheirPlace) {
    const std::string alternatives =
        R"(<mc:AlternateContent><mc:Choice Requires="wps"><w:gridCol w:w="100"/><w:gridCol w:w="150"/></mc:Choice>)"
        R"(<mc:Fallback><w:gridCol w:w="200"/></mc:Fallback></mc:AlternateContent>)";
    const std::string before = R"(<w:gridCol w:w="50"/>)", after = R"(<w:gridCol w:w="300"/>)";
    const std::string grid = "<w:tblGrid>" + before + alternatives + after + "</w:tblGrid>";
    const Parsed<CElementW_tbl> tbl(table(grid + row(cell() + cell() + cell() + cell())));
    ASSERT_THAT(tbl->grille->largeurs, ElementsAre(50, 100, 150, 300));
    EXPECT_THAT(tbl.xml(), HasSubstr(grid));
    EXPECT_EQ(tbl.xmlOfClone(), tbl.xml());
    const ElementPossede copy = tbl->pclClone(&tbl.part());
    EXPECT_THAT(copy->pclEn<CElementW_tbl>()->grille->largeurs, ElementsAre(50, 100, 150, 300));

    tbl->grille->largeurs[2] = 160;
    EXPECT_THAT(tbl.xml(), HasSubstr("<w:tblGrid>" + before + R"(<w:gridCol w:w="100"/><w:gridCol w:w="160"/>)" +
                                     after + "</w:tblGrid>"));

    // Those of an alternate content within the branch taken are the grid's too.
    const std::string nested = R"(<mc:AlternateContent><mc:Choice Requires="w14"><w:gridCol w:w="400"/></mc:Choice>)"
                               "<mc:Fallback>" +
                               alternatives + R"(<w:gridCol w:w="250"/></mc:Fallback></mc:AlternateContent>)";
    const std::string outer = "<w:tblGrid>" + before + nested + after + "</w:tblGrid>";
    const Parsed<CElementW_tbl> inner(table(outer + row(cell() + cell() + cell() + cell() + cell())));
    EXPECT_THAT(inner->grille->largeurs, ElementsAre(50, 100, 150, 250, 300));
    EXPECT_THAT(inner.xml(), HasSubstr(outer));
    EXPECT_THAT(inner->pclClone(&inner.part())->pclEn<CElementW_tbl>()->grille->largeurs,
                ElementsAre(50, 100, 150, 250, 300));
}

// The setters that the edits and the commands share keep a cell's width and margins at 0, as the file keeps them.
TEST(Table, KeepsNoCellWidthOrMarginBelowZero) {
    const Parsed<CElementW_tbl> tbl(table(row(cell())));
    CElementW_tc& each = *tbl->pclGetLigne(0)->pclGetCellule(0);
    each.SetLargeurCellule(-5000);
    each.SetMarge(ECoteBordure::Gauche, -5000);
    EXPECT_EQ(each.nGetLargeurCellule(), 0);
    EXPECT_EQ(each.nGetMarge(ECoteBordure::Gauche), 0);
    EXPECT_THAT(tbl.xml(), Not(HasSubstr("-")));
}

// A cell that nothing aligns stands at the top. Its own shading is made with the defaults of a new document, and goes
// when it is turned off.
TEST(Table, ACellWithoutPropertiesIsAtTheTopAndTurnsItsOwnShadingOnAndOff) {
    const Parsed<CElementW_tbl> tbl(table(row(cell())));
    CElementW_tc& each = *tbl->pclGetLigne(0)->pclGetCellule(0);
    EXPECT_EQ(each.nGetAlignementVertical(), EAlignementVertical::Haut);
    EXPECT_EQ(each.pclGetTrameCellule(), nullptr);
    each.SetTramePropre(true);
    EXPECT_TRUE(each.bTramePropre());
    EXPECT_THAT(tbl.xml(), HasSubstr("<w:tcPr><w:shd "));
    each.SetTramePropre(false);
    EXPECT_FALSE(each.bTramePropre());
    EXPECT_THAT(tbl.xml(), Not(HasSubstr("w:shd")));
}

// A cell has one set of properties: a second one, after the content, gives the first what it leaves out, the first
// standing where both set a property, and what neither of their fields holds is kept, its attributes too.
TEST(Table, ACellsSecondSetOfPropertiesGivesTheFirstWhatItLacks) {
    const std::string first = width(2000) + R"(<w:shd w:val="clear" w:fill="FF0000"/><w:vAlign w:val="bottom"/>)";
    const std::string second = R"(<w:tcW w:w="500" w:type="dxa"/><w:gridSpan w:val="2"/><w:vMerge/>)"
                               R"(<w:tcBorders><w:top w:val="single"/></w:tcBorders><w:vAlign w:val="center"/>)"
                               R"(<w:hideMark/><w:other/>)";
    const Parsed<CElementW_tbl> tbl(table(row(R"(<w:tc><w:tcPr w:mark="1">)" + first + R"(</w:tcPr><w:p/>)" +
                                              R"(<w:tcPr w:mark="2" w14:note="3">)" + second + "</w:tcPr></w:tc>")));
    const CElementW_tc& tc = *tbl->pclGetLigne(0)->pclGetCellule(0);
    EXPECT_EQ(tc.nGetLargeurCellule(), nTwipsVersMicrons(2000));
    EXPECT_EQ(tc.nGetAlignementVertical(), EAlignementVertical::Bas);
    EXPECT_EQ(tc.nGetFusionHorizontale(), 2u);
    EXPECT_TRUE(tc.bTramePropre());
    EXPECT_NE(tc.pclGetBordurePropre(ECoteBordure::Haut), nullptr);
    EXPECT_EQ(
        tbl.xml(),
        R"(<w:tbl><w:tblPr/><w:tblGrid/><w:tr><w:tc><w:tcPr w:mark="1" w14:note="3"><w:tcW w:w="2000" w:type="dxa"/>)"
        R"(<w:gridSpan w:val="2"/><w:vMerge w:val="continue"/><w:tcBorders><w:top w:val="single" w:color="auto"/></w:tcBorders>)"
        R"(<w:shd w:val="clear" w:color="auto" w:fill="FF0000"/><w:vAlign w:val="bottom"/>)"
        R"(<w:hideMark w:val="1"/><w:other/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>)");
}

// Borders and margins are merged side by side: each side that only the second set gives is kept, whether the second
// borders or margins come in a second set of properties or in the same one.
TEST(Table, ACellsSecondSetOfPropertiesGivesTheFirstTheSidesItLacks) {
    const auto sides = [](const char* borders, const char* margins, const std::string& firstBorder, int firstMargin) {
        return "<w:" + std::string(borders) + R"(><w:top w:val=")" + firstBorder + "\"/></w:" + borders +
               "><w:" + margins + R"(><w:top w:w=")" + std::to_string(firstMargin) + R"(" w:type="dxa"/></w:)" +
               margins + ">";
    };
    const auto more = [](const char* borders, const char* margins) {
        return "<w:" + std::string(borders) + R"(><w:top w:val="double"/><w:left w:val="dotted"/></w:)" + borders +
               "><w:" + margins + R"(><w:top w:w="20" w:type="dxa"/><w:left w:w="30" w:type="dxa"/></w:)" + margins +
               ">";
    };
    const auto merged = [](const char* borders, const char* margins) {
        return "<w:" + std::string(borders) + R"(><w:top w:val="single" w:color="auto"/>)" +
               R"(<w:left w:val="dotted" w:color="auto"/></w:)" + borders + "><w:" + margins +
               R"(><w:top w:w="10" w:type="dxa"/><w:left w:w="30" w:type="dxa"/></w:)" + margins + ">";
    };
    const std::string first = sides("tcBorders", "tcMar", "single", 10), second = more("tcBorders", "tcMar");
    const std::string cellMerged = "<w:tcPr>" + merged("tcBorders", "tcMar") + "</w:tcPr>";
    const std::string tableFirst = sides("tblBorders", "tblCellMar", "single", 10);
    const struct {
        const char* where;
        std::string read, written;
    } cases[] = {
        {"a cell's second set", table(row(cell(first, "<w:p/><w:tcPr>" + second + "</w:tcPr>"))), cellMerged},
        {"a cell's one set", table(row(cell(first + second))), cellMerged},
        {"a table's one set", table(row(cell()), tableFirst + more("tblBorders", "tblCellMar")),
         "<w:tblPr>" + merged("tblBorders", "tblCellMar") + "</w:tblPr>"},
        {"a row's exceptions",
         "<w:tbl><w:tblPr/><w:tblGrid/><w:tr><w:tblPrEx>" + tableFirst + more("tblBorders", "tblCellMar") +
             "</w:tblPrEx>" + cell() + "</w:tr></w:tbl>",
         "<w:tblPrEx>" + merged("tblBorders", "tblCellMar") + "</w:tblPrEx>"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(Parsed<CElementW_tbl>(c.read).xml(), HasSubstr(c.written)) << c.where;
    }
}

// A table's borders have no diagonals, which readers take from no `w:tblBorders`: they are dropped, in a table's own
// properties and in a row's exceptions, while a cell keeps its own.
TEST(Table, OnlyACellHasDiagonalBorders) {
    const std::string diagonals = R"(<w:tl2br w:val="single"/><w:top w:val="single"/><w:tr2bl w:val="single"/>)";
    const std::string side = R"(<w:top w:val="single" w:color="auto"/>)";
    const Parsed<CElementW_tbl> tbl("<w:tbl><w:tblPr><w:tblBorders>" + diagonals +
                                    "</w:tblBorders></w:tblPr><w:tblGrid/><w:tr><w:tblPrEx><w:tblBorders>" + diagonals +
                                    "</w:tblBorders></w:tblPrEx>" +
                                    cell("<w:tcBorders>" + diagonals + "</w:tcBorders>") + "</w:tr></w:tbl>");
    const std::string xml = tbl.xml();
    EXPECT_THAT(xml, HasSubstr("<w:tblPr><w:tblBorders>" + side + "</w:tblBorders></w:tblPr>"));
    EXPECT_THAT(xml, HasSubstr("<w:tblPrEx><w:tblBorders>" + side + "</w:tblBorders></w:tblPrEx>"));
    EXPECT_THAT(xml, HasSubstr(R"(<w:tcBorders><w:top w:val="single" w:color="auto"/><w:tl2br w:val="single" )"
                               R"(w:color="auto"/><w:tr2bl w:val="single" w:color="auto"/></w:tcBorders>)"));
    EXPECT_EQ(tbl->pclGetBordure(ECoteBordure::DiagonaleDescendante), nullptr);
}

// So does a second set of a table's properties, of a row's, or of a row's exceptions, with its borders side by side.
TEST(Table, ASecondSetOfATablesOrARowsPropertiesGivesTheFirstWhatItLacks) {
    const std::string kept = R"( w:mark="2" w14:note="3")";
    const struct {
        const char* what;
        std::string first, second, merged;
    } cases[] = {
        {"table",
         R"(<w:tblPr w:mark="1"><w:tblStyle w:val="A"/><w:tblBorders><w:top w:val="single"/></w:tblBorders></w:tblPr>)",
         "<w:tblPr" + kept +
             R"(><w:tblStyle w:val="B"/><w:jc w:val="center"/><w:tblBorders>)"
             R"(<w:left w:val="dotted"/></w:tblBorders><w:other/></w:tblPr>)",
         R"(<w:tblPr w:mark="1" w14:note="3"><w:tblStyle w:val="A"/><w:jc w:val="center"/><w:tblBorders>)"
         R"(<w:top w:val="single" w:color="auto"/><w:left w:val="dotted" w:color="auto"/></w:tblBorders><w:other/>)"
         "</w:tblPr>"},
        {"row", R"(<w:trPr w:mark="1"><w:trHeight w:val="300"/></w:trPr>)",
         "<w:trPr" + kept + R"(><w:trHeight w:val="500" w:hRule="exact"/><w:tblHeader/><w:other/></w:trPr>)",
         R"(<w:trPr w:mark="1" w14:note="3"><w:trHeight w:val="300"/><w:tblHeader w:val="1"/><w:other/></w:trPr>)"},
        {"row's exceptions", R"(<w:tblPrEx w:mark="1"><w:jc w:val="right"/></w:tblPrEx>)",
         "<w:tblPrEx" + kept + R"(><w:jc w:val="left"/><w:tblInd w:w="20" w:type="dxa"/></w:tblPrEx>)",
         R"(<w:tblPrEx w:mark="1" w14:note="3"><w:jc w:val="right"/><w:tblInd w:w="20" w:type="dxa"/></w:tblPrEx>)"},
    };
    for (const auto& c : cases) {
        const bool bTable = std::string_view(c.what) == "table";
        const std::string rows = "<w:tr>" + (bTable ? "" : c.first + c.second) + cell() + "</w:tr>";
        const Parsed<CElementW_tbl> tbl("<w:tbl>" + (bTable ? c.first + c.second : "") + rows + "</w:tbl>");
        EXPECT_THAT(tbl.xml(), HasSubstr(c.merged)) << c.what;
        EXPECT_EQ(tbl.xml().find("w:mark=\"2\""), std::string::npos) << c.what;
    }
}

// A cell's margins name their sides by start and end too, as a table's do: those come back as read, and serve as
// left and right where those are missing.
TEST(Table, ACellsMarginsKeepTheirStartAndEnd) {
    const std::string margins = R"(<w:tcMar><w:top w:w="10" w:type="dxa"/><w:start w:w="567" w:type="dxa"/>)"
                                R"(<w:end w:w="1134" w:type="dxa"/><w:right w:w="283" w:type="dxa"/></w:tcMar>)";
    const Parsed<CElementW_tbl> tbl(table(row(cell(margins))));
    EXPECT_THAT(tbl.xml(), HasSubstr(margins));
    const CElementW_tc& only = *tbl->pclGetLigne(0)->pclGetCellule(0);
    EXPECT_EQ(only.nGetMarge(ECoteBordure::Gauche), nTwipsVersMicrons(567));
    EXPECT_EQ(only.nGetMarge(ECoteBordure::Droite), nTwipsVersMicrons(283));
    // Beside a left margin, the start is only kept.
    const Parsed<CElementW_tbl> both(
        table(row(cell(R"(<w:tcMar><w:start w:w="567" w:type="dxa"/><w:left w:w="425" w:type="dxa"/></w:tcMar>)"))));
    EXPECT_EQ(both->pclGetLigne(0)->pclGetCellule(0)->nGetMarge(ECoteBordure::Gauche), nTwipsVersMicrons(425));
}

class StyledTable : public testing::Test {
protected:
    static std::string zone(const std::string& type, const std::string& fill, const std::string& more = "") {
        return "<w:tblStylePr w:type=\"" + type + "\"><w:tcPr><w:shd w:fill=\"" + fill + "\"/>" + more +
               "</w:tcPr></w:tblStylePr>";
    }

    const std::string styles_ =
        R"(<w:style w:type="table" w:styleId="Base"><w:basedOn w:val="Fancy"/><w:tblPr><w:tblInd w:w="567"/>)"
        R"(<w:tblCellMar><w:start w:w="1134"/></w:tblCellMar></w:tblPr><w:trPr><w:trHeight w:val="1701"/></w:trPr>)"
        R"(</w:style><w:style w:type="table" w:styleId="Fancy"><w:basedOn w:val="Base"/>)" +
        zone("band1Horz", "040000") + zone("firstRow", "030000") + zone("firstCol", "020000") +
        zone("nwCell", "010000", R"(<w:tcBorders><w:top w:val="double"/></w:tcBorders>)") + "</w:style>";
    const Ref<CPaquetDocx> package_ = Docx(table(row(kThreeCells) + row(kThreeCells) + row(kThreeCells),
                                                 R"(<w:tblStyle w:val="Fancy"/><w:tblLook w:val="04A0"/>)"))
                                          .with(ETypeElement::PartieStyles, styles_)
                                          .open();
    CElementW_tbl& table_ = *package_->piGetConteneurHistoire()->Blocs().pclChercheEnfant<CElementW_tbl>();
    CElementW_tr& firstRow_ = *table_.pclGetLigne(0);
    CElementW_tc& corner_ = *firstRow_.pclGetCellule(0);
};

TEST_F(StyledTable, TakesWhatItLacksFromItsStyles) {
    std::vector<CCouleur> fills;
    for (const CElementW_tr* tr : table_.Lignes()) {
        for (const CElementW_tc* tc : tr->Cellules()) {
            fills.push_back(tc->pclGetTrameCellule() ? tc->pclGetTrameCellule()->GetRemplissage() : 0);
        }
    }
    EXPECT_THAT(fills, ElementsAre(1, 3, 3, 2, 4, 4, 2, 0, 0));
    EXPECT_EQ(table_.nGetRetrait(), 10000);
    EXPECT_EQ(corner_.nGetMarge(ECoteBordure::Gauche), 20000);
    EXPECT_EQ(corner_.nGetMarge(ECoteBordure::Droite), 0);
    EXPECT_EQ(firstRow_.nGetHauteur(), 30000);
    EXPECT_EQ(firstRow_.nGetRegleHauteur(), ERegleHauteur::AuMoins);
}

TEST_F(StyledTable, NeverEditsItsStyles) {
    const std::string before = Saved(*package_)["word/styles.xml"];
    firstRow_.SetRegleHauteur(ERegleHauteur::Exacte);
    table_.SetRetrait(20000);
    corner_.SetMarge(ECoteBordure::Gauche, 10000);
    corner_.pclGetOuCreeTrameCellule()->SetRemplissage(9);
    corner_.pclGetOuCreeBordureCellule(ECoteBordure::Haut)->SetCouleur(9);
    EXPECT_EQ(corner_.pclGetOuCreeBordureCellule(ECoteBordure::InterieurH), nullptr);

    const Saved saved(*package_);
    EXPECT_EQ(saved["word/styles.xml"], before);
    EXPECT_THAT(saved["word/document.xml"], HasSubstr(R"(<w:tblInd w:w="1134" w:type="dxa"/>)"));
    EXPECT_EQ(table_.nGetRetrait(), 20000);
    EXPECT_EQ(firstRow_.nGetHauteur(), 30000);
    EXPECT_EQ(firstRow_.nGetRegleHauteur(), ERegleHauteur::Exacte);
    EXPECT_EQ(corner_.nGetMarge(ECoteBordure::Gauche), 10000);
    EXPECT_EQ(corner_.pclGetTrameCellule()->GetRemplissage(), 9u);
    EXPECT_EQ(corner_.pclGetBordureCellule(ECoteBordure::Haut)->style, EStyleBordure::Double);
    EXPECT_EQ(corner_.pclGetBordureCellule(ECoteBordure::Haut)->GetCouleur(), 9u);
}

// The schema requires a grid. One that the file leaves out means no column of the table's own: it is written empty,
// after the properties, whatever stands ahead of them in the file, and the model gets no column from it.
TEST(Table, ATableReadWithoutAGridIsWrittenWithAnEmptyOne) {
    const std::string mark = R"(<w:bookmarkStart w:id="1" w:name="a"/>)";
    const std::string rows = row(cell()) + row(cell());
    struct {
        std::string read, written;
    } cases[] = {
        {"<w:tbl>" + rows + "</w:tbl>", "<w:tbl><w:tblPr/><w:tblGrid/>" + rows + "</w:tbl>"},
        {"<w:tbl>" + mark + R"(<w:tblPr><w:jc w:val="center"/></w:tblPr>)" + rows + "</w:tbl>",
         R"(<w:tbl><w:tblPr><w:jc w:val="center"/></w:tblPr><w:tblGrid/>)" + mark + rows + "</w:tbl>"},
    };
    for (const auto& c : cases) {
        const Parsed<CElementW_tbl> tbl(c.read);
        tbl->SetLargeurColonne(0, 10000);
        EXPECT_EQ(tbl->nGetNbColonnesGrille(), 0u);
        EXPECT_EQ(tbl.xml(), c.written);
    }
    const std::string grid = R"(<w:tblGrid><w:gridCol w:w="100"/></w:tblGrid>)";
    EXPECT_EQ(Parsed<CElementW_tbl>("<w:tbl>" + grid + rows + "</w:tbl>").xml(),
              "<w:tbl><w:tblPr/>" + grid + rows + "</w:tbl>");
}

TEST(TableEdits, ANewTableHasEqualColumns) {
    CElementW_body body;
    const std::string column = R"(<w:gridCol w:w="1701"/>)";
    const std::string tc = cell(R"(<w:tcW w:w="1701" w:type="dxa"/>)");
    const auto tbl = CreeTableau(body, 2, 3);
    EXPECT_EQ(xmlOf(*tbl), "<w:tbl><w:tblPr/><w:tblGrid>" + column + column + "</w:tblGrid>" + row(tc + tc) +
                               row(tc + tc) + row(tc + tc) + "</w:tbl>");
    EXPECT_TRUE(tbl->pclGetLigne(2)->bDerniereLigne());
}

TEST(TableEdits, ANewColumnTakesItsShareAndTheModelsBorders) {
    const std::string border = R"(<w:tcBorders><w:start w:val="double" w:sz="4"/></w:tcBorders>)";
    const Parsed<CElementW_tbl> tbl(table(R"(<w:tblGrid><w:gridCol w:w="567"/><w:gridCol w:w="567"/></w:tblGrid>)" +
                                          row(cell(width(1134)) + cell(width(1701) + border))));
    tbl->pclAjouteColonne();
    std::vector<int32_t> twips;
    for (const CElementW_tc* tc : tbl->pclGetLigne(0)->Cellules())
        twips.push_back(tc->proprietes->largeur->valeur.nombre);
    EXPECT_THAT(twips, ElementsAre(nMicronsVersTwips(16667), nMicronsVersTwips(25000), nMicronsVersTwips(8333)));
    const CElementW_tc& added = *tbl->pclGetLigne(0)->pclGetCellule(2);
    EXPECT_EQ(added.pclGetBordurePropre(ECoteBordure::Gauche)->style, EStyleBordure::Double);
    EXPECT_EQ(added.pclGetBordurePropre(ECoteBordure::Haut), nullptr);

    const Parsed<CElementW_tbl> unsized(table(row(cell())));
    unsized->pclInsereColonne(0);
    EXPECT_EQ(unsized->pclGetLigne(0)->pclGetCellule(0)->nGetLargeurCellule(), 30000);

    // A column put in at a place is modelled on the one before it, and takes each side of its borders.
    const std::string sides = R"(<w:tcBorders><w:top w:val="single"/><w:left w:val="double"/>)"
                              R"(<w:bottom w:val="dotted"/><w:right w:val="thick"/></w:tcBorders>)";
    const Parsed<CElementW_tbl> placed(
        table(R"(<w:tblGrid><w:gridCol w:w="567"/><w:gridCol w:w="1134"/></w:tblGrid>)" + row(cell(sides) + cell())));
    placed->pclInsereColonne(1);
    EXPECT_EQ(placed->nGetLargeurColonne(1), placed->nGetLargeurColonne(0));
    const CElementW_tc& copy = *placed->pclGetLigne(0)->pclGetCellule(1);
    const std::pair<ECoteBordure, EStyleBordure> expected[] = {{ECoteBordure::Haut, EStyleBordure::Simple},
                                                               {ECoteBordure::Gauche, EStyleBordure::Double},
                                                               {ECoteBordure::Bas, EStyleBordure::Pointille},
                                                               {ECoteBordure::Droite, EStyleBordure::Epais}};
    for (const auto& [side, style] : expected) {
        ASSERT_NE(copy.pclGetBordurePropre(side), nullptr) << static_cast<int>(side);
        EXPECT_EQ(copy.pclGetBordurePropre(side)->style, style) << static_cast<int>(side);
    }
}

TEST(TableEdits, ANewRowKeepsOnlyTheFormattingOfItsModel) {
    const std::string paragraph = R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:b w:val="1"/></w:rPr>)";
    const std::string content = paragraph + "<w:t>a</w:t><w:tab/></w:r><w:r><w:t>b</w:t></w:r></w:p><w:p/>";
    const Parsed<CElementW_tbl> tbl(table(row(cell(R"(<w:gridSpan w:val="2"/>)", content), "<w:tblHeader/>")));
    const STEdition<CElementW_tr> edit = tbl->pclInsereLigne(0);
    ASSERT_EQ(edit.element, tbl->pclGetLigne(0));
    EXPECT_EQ(xmlOf(*edit.element), row(cell(R"(<w:gridSpan w:val="2"/>)", paragraph + "<w:t/></w:r></w:p>")));

    EXPECT_FALSE(tbl->pclInsereLigneCopie(2, 0));
    EXPECT_FALSE(tbl->pclSupprimeLigne(2));
    EXPECT_FALSE(tbl->pclSupprimeColonne(0));
}

// A row without a cell is not one that the file allows.
TEST(TableEdits, AnAppendedRowHasANewCellForEachColumnOfTheGridAndOneAtLeast) {
    const std::string tc = cell(R"(<w:tcW w:w="1701" w:type="dxa"/>)");
    const struct {
        const char* what;
        std::string grid;
        std::string added;
    } cases[] = {
        {"two columns", R"(<w:tblGrid><w:gridCol w:w="567"/><w:gridCol w:w="567"/></w:tblGrid>)", row(tc + tc)},
        {"an empty grid", "<w:tblGrid/>", row(tc)},
        {"no grid", "", row(tc)},
    };
    for (const auto& c : cases) {
        const Parsed<CElementW_tbl> tbl(table(c.grid + row(cell())));
        const STEdition<CElementW_tr> edit = tbl->pclAjouteLigne();
        ASSERT_EQ(edit.element, tbl->pclGetLigne(1)) << c.what;
        EXPECT_EQ(xmlOf(*edit.element), c.added) << c.what;
        edit.restauration->Restaure();
        EXPECT_EQ(tbl->pclGetLigne(1), nullptr) << c.what;
    }
}

// The first paragraph of a cell and the first run of a paragraph may stand in a content control: a copy takes their
// formatting as it does that of any other.
TEST(TableEdits, ANewRowKeepsTheFormattingThatAContentControlHolds) {
    const std::string properties = R"(<w:pPr><w:jc w:val="center"/></w:pPr>)";
    const std::string run = R"(<w:r><w:rPr><w:b w:val="1"/></w:rPr><w:t>a</w:t></w:r>)";
    const std::string copied = "<w:p>" + properties + R"(<w:r><w:rPr><w:b w:val="1"/></w:rPr><w:t/></w:r></w:p>)";
    for (const std::string& content : {control("<w:p>" + properties + run + "</w:p>") + "<w:p/>",
                                       "<w:p>" + properties + control(run) + "<w:r><w:t>b</w:t></w:r></w:p>"}) {
        const Parsed<CElementW_tbl> tbl(table(row(cell("", content))));
        const STEdition<CElementW_tr> edit = tbl->pclInsereLigne(1);
        ASSERT_TRUE(edit) << content;
        EXPECT_EQ(xmlOf(*edit.element), row(cell("", copied))) << content;
    }
}

// Nor does a hyperlink, a simple field or a tracked insertion around the first run keep a copy from its formatting;
// the copy takes the run's properties alone, outside what held it.
TEST(TableEdits, ANewRowKeepsTheFormattingOfARunThatALinkAFieldOrAnInsertionHolds) {
    const std::string run = R"(<w:r><w:rPr><w:b w:val="1"/></w:rPr><w:t>a</w:t></w:r>)";
    const std::string copied = R"(<w:p><w:r><w:rPr><w:b w:val="1"/></w:rPr><w:t/></w:r></w:p>)";
    const std::string holders[] = {
        R"(<w:hyperlink w:anchor="here">)" + run + "</w:hyperlink>",
        R"(<w:fldSimple w:instr="PAGE">)" + run + "</w:fldSimple>",
        R"(<w:ins w:id="1" w:author="A">)" + run + "</w:ins>",
        R"(<w:hyperlink w:anchor="here"><w:smartTag w:element="x">)" + run + "</w:smartTag></w:hyperlink>",
        R"(<w:hyperlink w:anchor="here"><w:ins w:id="1" w:author="A">)" + run + "</w:ins></w:hyperlink>",
    };
    for (const std::string& holder : holders) {
        const Parsed<CElementW_tbl> tbl(table(row(cell("", "<w:p>" + holder + "<w:r><w:t>b</w:t></w:r></w:p>"))));
        const STEdition<CElementW_tr> edit = tbl->pclInsereLigne(1);
        ASSERT_TRUE(edit) << holder;
        EXPECT_EQ(xmlOf(*edit.element), row(cell("", copied))) << holder;
    }
}

/// A copy leaves the grid columns empty that its model leaves empty before and after its cells, with their widths, so
/// that its cells stand under the same columns; it takes none of the model's other row properties.
TEST(TableEdits, ANewRowLeavesTheColumnsThatItsModelLeavesEmpty) {
    const std::string grid = R"(<w:tblGrid><w:gridCol w:w="100"/><w:gridCol w:w="200"/><w:gridCol w:w="300"/>)"
                             R"(<w:gridCol w:w="400"/></w:tblGrid>)";
    const std::string shape = R"(<w:gridBefore w:val="1"/><w:gridAfter w:val="2"/><w:wBefore w:w="100" w:type="dxa"/>)"
                              R"(<w:wAfter w:w="700" w:type="dxa"/>)";
    const Parsed<CElementW_tbl> tbl(
        table(grid + row(cell(width(200)), shape + "<w:cantSplit/>") + row(kThreeCells + cell())));
    const std::string before = tbl.xml();
    const STEdition<CElementW_tr> edit = tbl->pclInsereLigneCopie(0, 2);
    ASSERT_EQ(edit.element, tbl->pclGetLigne(2));
    EXPECT_EQ(xmlOf(*edit.element), row(cell(R"(<w:tcW w:w="200" w:type="dxa"/>)"), shape));
    EXPECT_EQ(edit.element->pclGetCellule(0)->place.colonne, 1);
    edit.restauration->Restaure();
    EXPECT_EQ(tbl.xml(), before);
}

/// The columns that a row leaves empty before and after its cells, each with its width in twips: "2:2592 | 1:1440".
std::string emptyColumnsOf(const CElementW_tr& tr) {
    const auto side = [&](const std::optional<int32_t>& count, const std::optional<STLargeur>& width) {
        return (count ? std::to_string(*count) : "-") + ":" +
               (width ? std::to_string(static_cast<int32_t>(width->valeur.nombre)) : "-");
    };
    const CElementW_trPr* pr = tr.proprietes.get();
    return pr ? side(pr->colonnesAvant, pr->largeurAvant) + " | " + side(pr->colonnesApres, pr->largeurApres)
              : "-:- | -:-";
}

/// The fixed widths of a row's cells and of the columns that it leaves empty before and after them, in twips.
int64_t fixedWidthOf(const CElementW_tr& tr) {
    int64_t twips = 0;
    const auto add = [&](const std::optional<STLargeur>& width) {
        if (width && width->eGetType() == ETypeLargeur::Twips) twips += width->valeur.nombre;
    };
    for (const CElementW_tc* tc : tr.Cellules()) {
        if (tc->proprietes) add(tc->proprietes->largeur);
    }
    if (tr.proprietes) {
        add(tr.proprietes->largeurAvant);
        add(tr.proprietes->largeurApres);
    }
    return twips;
}

// Four columns of 1440 twips, fully taken by the first row. A column inserted where a row leaves columns empty before
// or after its cells is one more that it leaves empty there, and takes the share that a cell of its own would have
// kept (4 / 5 of 1440, as each cell keeps), while the width of the columns it left empty gives up its share as each
// cell does; one removed there is one fewer, whose width theirs gives up. Every other cell stays under its column,
// each row's columns add up to the grid and its widths to the first row's, and the edit is undone exactly.
TEST(TableEdits, KeepARowsEmptyColumnsBeforeAndAfterItsCellsInLine) {
    const std::string fixed = cell(width(1440));
    const std::string content =
        R"(<w:tblGrid><w:gridCol w:w="1440"/><w:gridCol w:w="1440"/><w:gridCol w:w="1440"/><w:gridCol w:w="1440"/>)"
        R"(</w:tblGrid>)" +
        row(fixed + fixed + fixed + fixed) +
        row(fixed + fixed + fixed, R"(<w:gridBefore w:val="1"/><w:wBefore w:w="1440" w:type="dxa"/>)") +
        row(fixed + fixed, R"(<w:gridAfter w:val="2"/><w:wAfter w:w="2880" w:type="dxa"/>)") +
        row(fixed + fixed, R"(<w:gridBefore w:val="1"/><w:gridAfter w:val="1"/><w:wBefore w:w="1440" w:type="dxa"/>)"
                           R"(<w:wAfter w:w="1440" w:type="dxa"/>)");
    const struct {
        bool insert;
        size_t column;
        std::vector<std::string> empty;  ///< Of the second, third and fourth rows.
    } cases[] = {
        {true, 0, {"2:2304 | -:-", "-:- | 2:2304", "2:2304 | 1:1152"}},
        {true, 1, {"1:1152 | -:-", "-:- | 2:2304", "1:1152 | 1:1152"}},
        {true, 2, {"1:1152 | -:-", "-:- | 2:2304", "1:1152 | 1:1152"}},
        {true, 3, {"1:1152 | -:-", "-:- | 3:3456", "1:1152 | 1:1152"}},
        {true, 4, {"1:1152 | -:-", "-:- | 3:3456", "1:1152 | 2:2304"}},
        {true, 10, {"1:1152 | -:-", "-:- | 3:3456", "1:1152 | 2:2304"}},  // past the grid: after its last column
        {false, 0, {"-:- | -:-", "-:- | 2:2880", "-:- | 1:1440"}},
        {false, 1, {"1:1440 | -:-", "-:- | 2:2880", "1:1440 | 1:1440"}},
        {false, 2, {"1:1440 | -:-", "-:- | 1:1440", "1:1440 | 1:1440"}},
        {false, 3, {"1:1440 | -:-", "-:- | 1:1440", "1:1440 | -:-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.insert ? "inserted at " : "removed at ") + std::to_string(c.column));
        const Parsed<CElementW_tbl> tbl(table(content));
        const std::string before = tbl.xml();
        std::vector<std::pair<const CElementW_tc*, int64_t>> kept;
        for (const CElementW_tr* tr : tbl->Lignes()) {
            for (const CElementW_tc* tc : tr->Cellules()) {
                const int64_t at = tc->place.colonne, column = static_cast<int64_t>(c.column);
                if (c.insert) kept.emplace_back(tc, at + (at >= column));
                if (!c.insert && at != column) kept.emplace_back(tc, at - (at > column));
            }
        }
        const Ref<IRestauration> record =
            c.insert ? tbl->pclInsereColonne(c.column) : tbl->pclSupprimeColonne(c.column);
        ASSERT_TRUE(record);
        std::vector<std::string> empty;
        for (size_t i = 1; i < 4; ++i) empty.push_back(emptyColumnsOf(*tbl->pclGetLigne(i)));
        EXPECT_EQ(empty, c.empty);
        for (const auto& [tc, column] : kept) EXPECT_EQ(tc->place.colonne, column);
        for (const CElementW_tr* tr : tbl->Lignes()) {
            size_t columns = tr->nGetColonnesAvant();
            for (const CElementW_tc* tc : tr->Cellules()) columns += tc->nGetFusionHorizontale();
            if (tr->proprietes) columns += static_cast<size_t>(tr->proprietes->colonnesApres.value_or(0));
            EXPECT_EQ(columns, tbl->nGetNbColonnesGrille());
            EXPECT_EQ(fixedWidthOf(*tr), c.insert ? 5760 : 4320);
        }
        // What the file would read back stands as the edit left it.
        EXPECT_EQ(placesOf(*tbl), placesOf(*Parsed<CElementW_tbl>(tbl.xml())));
        record->Restaure();
        EXPECT_EQ(tbl.xml(), before);
    }
}

/// Where the first row's last cell stands.
int lastPlaceOf(const CElementW_tbl& tbl) {
    const CElementW_tr& first = *tbl.pclGetLigne(0);
    return first.pclGetCellule(first.Cellules().size() - 1)->place.colonne;
}

/// Inserts or removes the column `column` of `tbl`: refused where `last` is none, and then the table is as it was;
/// otherwise the first row's last cell stands at `last`, the places read back from the file are the same, and the
/// edit's record gives the table back as it was.
void expectAColumnEditRefusedOrTakingTheLastCellTo(const Parsed<CElementW_tbl>& tbl, bool insert, size_t column,
                                                   std::optional<int> last) {
    const std::string before = tbl.xml();
    const Ref<IRestauration> record = insert ? tbl->pclInsereColonne(column) : tbl->pclSupprimeColonne(column);
    ASSERT_EQ(bool(record), last.has_value());
    if (record) {
        EXPECT_EQ(lastPlaceOf(*tbl), *last);
        EXPECT_EQ(placesOf(*tbl), placesOf(*Parsed<CElementW_tbl>(tbl.xml())));  // as the file reads it back
        record->Restaure();
    }
    EXPECT_EQ(tbl.xml(), before);
}

// A row leaves at most 255 columns empty before its cells, and reads a larger count from a file as 255. A column
// inserted before the cells of a row that leaves 255 would give it a count that it cannot hold, and any column edit
// of a table with a row whose file gives more would write over the file's count or take a cell that the file puts
// under another column: such an edit is refused, and leaves the table as it was.
TEST(TableEdits, RefuseAColumnEditAmongMoreColumnsEmptyBeforeARowsCellsThanItHolds) {
    std::string grid;
    for (int i = 0; i < 300; ++i) grid += R"(<w:gridCol w:w="100"/>)";
    const struct {
        int before;
        bool insert;
        size_t column;
        std::optional<int> last;  ///< Where the first row's last cell stands after the edit, unless it is refused.
    } cases[] = {
        {255, true, 0, std::nullopt}, {255, true, 254, std::nullopt}, {255, false, 0, 254},
        {255, true, 255, 256},        {256, false, 0, std::nullopt},  {256, true, 299, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.insert ? " inserted at " : " removed at ") +
                     std::to_string(c.column));
        const std::string empty = R"(<w:gridBefore w:val=")" + std::to_string(c.before) + R"("/>)";
        const Parsed<CElementW_tbl> tbl(table("<w:tblGrid>" + grid + "</w:tblGrid>" + row(cell(), empty) +
                                              row(cell(R"(<w:gridSpan w:val="300"/>)"))));
        expectAColumnEditRefusedOrTakingTheLastCellTo(tbl, c.insert, c.column, c.last);
    }
}

// A cell spans at most 4096 columns, and reads a larger span from a file as 4096. A column inserted within a cell that
// spans 4096 would widen it beyond what it holds, and any column edit of a table with a cell whose file gives more
// would write over the file's span or take a cell that the file puts under another column: such an edit is refused,
// and leaves the table as it was.
TEST(TableEdits, RefuseAColumnEditThatACellSpansMoreColumnsForThanItHolds) {
    std::string grid;
    for (int i = 0; i < 4100; ++i) grid += R"(<w:gridCol w:w="10"/>)";
    const struct {
        int span;
        bool insert;
        size_t column;
        std::optional<int> last;  ///< Where the first row's last cell stands after the edit, unless it is refused.
    } cases[] = {
        {4096, true, 1, std::nullopt},  {4096, true, 4095, std::nullopt}, {4096, true, 0, 4097},
        {4096, true, 4096, 4097},       {4096, false, 3, 4095},           {4095, true, 1, 4096},
        {4097, false, 0, std::nullopt}, {4097, true, 4099, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.span) + (c.insert ? " inserted at " : " removed at ") + std::to_string(c.column));
        const std::string span = R"(<w:gridSpan w:val=")" + std::to_string(c.span) + R"("/>)";
        const Parsed<CElementW_tbl> tbl(
            table("<w:tblGrid>" + grid + "</w:tblGrid>" + row(cell(span) + cell()) + row(cell())));
        expectAColumnEditRefusedOrTakingTheLastCellTo(tbl, c.insert, c.column, c.last);
    }
}

// A row that leaves as many columns empty after its cells as its count can hold takes no column among them, which would
// give it a count that it cannot hold; one before or just after its cells gives it a cell, and is taken.
TEST(TableEdits, RefuseAColumnAmongTheMostColumnsThatARowCanLeaveEmptyAfterItsCells) {
    const std::string grid = R"(<w:tblGrid><w:gridCol w:w="100"/><w:gridCol w:w="100"/></w:tblGrid>)";
    const Parsed<CElementW_tbl> tbl(
        table(grid + row(cell(), R"(<w:gridAfter w:val="2147483647"/>)") + row(cell() + cell())));
    const std::string before = tbl.xml();
    EXPECT_FALSE(tbl->pclInsereColonne(2));
    EXPECT_FALSE(tbl->pclInsereColonne(5));
    EXPECT_EQ(tbl.xml(), before);
    for (const size_t column : {0, 1}) {
        const Ref<IRestauration> record = tbl->pclInsereColonne(column);
        ASSERT_TRUE(record) << column;
        EXPECT_EQ(tbl->pclGetLigne(0)->Cellules().size(), 2u);
        EXPECT_EQ(tbl->pclGetLigne(0)->proprietes->colonnesApres, 2147483647);
        record->Restaure();
        EXPECT_EQ(tbl.xml(), before);
    }
}

// A table that has lost all its rows, or all its columns, is not written. Where it was the only block of a cell, a text
// box or a header, or of a content control that was, an empty paragraph stands there in the file, which must give that
// story a block.
TEST(TableEdits, LeaveAParagraphInTheFileWhereTheyEmptyTheOnlyBlockOfAStory) {
    const std::string alone = table(R"(<w:tblGrid><w:gridCol w:w="100"/></w:tblGrid>)" + row(cell()));
    const std::string controlled = "<w:sdt><w:sdtPr><w:tag w:val=\"t\"/></w:sdtPr><w:sdtContent>" + alone +
                                   "<w:bookmarkStart w:id=\"1\" w:name=\"b\"/></w:sdtContent></w:sdt>";
    const std::string body = table(row(cell("", alone) + cell("", controlled))) +
                             "<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + alone +
                             "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>" +
                             R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/></w:sectPr>)";
    const std::pair<const char*, Ref<IRestauration> (*)(CElementW_tbl&)> edits[] = {
        {"rows", [](CElementW_tbl& t) { return t.pclSupprimeLigne(0); }},
        {"columns", [](CElementW_tbl& t) { return t.pclSupprimeColonne(0); }},
    };
    for (const auto& [what, edit] : edits) {
        const Ref<CPaquetDocx> package = Docx(body).with(ETypeElement::PartieHeader, alone, "h").open();
        const Story story(package);
        // The fourth is the header's, which a walk of the body meets in place of the reference.
        for (size_t n = 1; n <= 4; ++n) {
            CElementW_tbl* emptied = &story.nth<CElementW_tbl>(n);
            ASSERT_TRUE(edit(*emptied)) << what;
            EXPECT_FALSE(emptied->bDoitEcrire()) << what;
        }
        const Saved saved(*package);
        EXPECT_THAT(saved["word/document.xml"], HasSubstr("<w:tc><w:p/></w:tc>")) << what;
        EXPECT_THAT(saved["word/document.xml"], HasSubstr("</w:sdtContent></w:sdt><w:p/></w:tc>")) << what;
        EXPECT_THAT(saved["word/document.xml"], HasSubstr("<w:txbxContent><w:p/></w:txbxContent>")) << what;
        EXPECT_THAT(saved["word/header1.xml"], HasSubstr("><w:p/></w:hdr>")) << what;
        EXPECT_EQ(Story(saved.reopen()).shown(),
                  "<tbl><tblPr/><tblGrid/><tr><tc><p/></tc><tc><sdt><sdtPr><tag val=\"t\"/></sdtPr><sdtContent>"
                  "<bookmarkStart id=\"1\" name=\"b\"/></sdtContent></sdt><p/></tc></tr></tbl><p><r><pict><v:shape>"
                  "<v:textbox><txbxContent><p/></txbxContent></v:textbox></v:shape>"
                  "</pict></r></p><sectPr><headerReference r:id=\"h\" type=\"default\"/>"
                  "</sectPr>")
            << what;
    }
}

// Nor does such a table take with it the bookmarks that stand between its rows, or between a row's cells, which the
// document still holds: their marks are written where it stood, as are those of a comment's range or a permission.
TEST(TableEdits, LeaveTheMarksOfRangesBetweenTheRowsOfATableThatIsNotWritten) {
    const std::string body =
        table(R"(<w:tblGrid><w:gridCol w:w="100"/></w:tblGrid><w:bookmarkStart w:id="1" w:name="a"/>)" +
              row(R"(<w:bookmarkStart w:id="2" w:name="b"/>)" + cell() + R"(<w:bookmarkEnd w:id="2"/>)") +
              R"(<w:bookmarkEnd w:id="1"/><w:permStart w:id="7"/><w:commentRangeEnd w:id="5"/><w:permEnd w:id="7"/>)") +
        "<w:p/>";
    const struct {
        const char* what;
        Ref<IRestauration> (*edit)(CElementW_tbl&);
        const char* shown;  ///< The row goes with its own marks; a column leaves them.
    } cases[] = {
        {"rows", [](CElementW_tbl& t) { return t.pclSupprimeLigne(0); },
         R"(<bookmarkStart id="1" name="a"/><bookmarkEnd id="1"/>)"
         R"(<permStart id="7"/><commentRangeEnd id="5"/><permEnd id="7"/><p/>)"},
        {"columns", [](CElementW_tbl& t) { return t.pclSupprimeColonne(0); },
         R"(<bookmarkStart id="1" name="a"/><bookmarkStart id="2" name="b"/><bookmarkEnd id="2"/>)"
         R"(<bookmarkEnd id="1"/><permStart id="7"/><commentRangeEnd id="5"/><permEnd id="7"/><p/>)"},
    };
    for (const auto& c : cases) {
        const Ref<CPaquetDocx> package = Docx(body).open();
        CElementW_tbl& emptied = Story(package).nth<CElementW_tbl>(0);
        ASSERT_TRUE(c.edit(emptied)) << c.what;
        ASSERT_FALSE(emptied.bDoitEcrire()) << c.what;
        const Saved saved(*package);
        EXPECT_THAT(saved["word/document.xml"], Not(HasSubstr("<w:tbl"))) << c.what;
        EXPECT_THAT(Story(saved.reopen()).shown(), testing::StartsWith(c.shown)) << c.what;
    }
}

// Neither a content control or custom XML that held the table, nor the marks of a range around it, is a block there.
TEST(TableEdits, LeaveAParagraphInTheFileWhereTheyEmptyTheOnlyTableOfAWrapper) {
    const std::string alone = table(R"(<w:tblGrid><w:gridCol w:w="100"/></w:tblGrid>)" + row(cell()));
    const std::pair<std::string, std::string> cases[] = {
        {"<w:sdt><w:sdtPr/><w:sdtContent>" + alone + "</w:sdtContent></w:sdt>",
         "<w:tc><w:sdt><w:sdtPr/><w:sdtContent/></w:sdt><w:p/></w:tc>"},
        {R"(<w:customXml w:element="x"><w:customXmlPr/>)" + alone + "</w:customXml>",
         R"(<w:tc><w:customXml w:element="x"><w:customXmlPr/></w:customXml><w:p/></w:tc>)"},
        {R"(<w:permStart w:id="1"/><w:commentRangeStart w:id="2"/>)" + alone + R"(<w:permEnd w:id="1"/>)",
         R"(<w:tc><w:permStart w:id="1"/><w:commentRangeStart w:id="2"/><w:permEnd w:id="1"/><w:p/></w:tc>)"},
        {"<w:sdt><w:sdtPr/><w:sdtEndPr><w:rPr><w:b/></w:rPr></w:sdtEndPr><w:sdtContent>" + alone +
             "</w:sdtContent></w:sdt>",
         "</w:sdtEndPr><w:sdtContent/></w:sdt><w:p/></w:tc>"},
        // One that still holds a paragraph is a block, and the cell gets no other; so is one that holds a block that
        // is kept as it was read, as that block would be in the cell itself.
        {"<w:sdt><w:sdtContent>" + alone + "<w:p/></w:sdtContent></w:sdt>",
         "<w:tc><w:sdt><w:sdtContent><w:p/></w:sdtContent></w:sdt></w:tc>"},
        {"<w:sdt><w:sdtContent>" + alone + R"(<w:altChunk r:id="x"/></w:sdtContent></w:sdt>)",
         R"(<w:tc><w:sdt><w:sdtContent><w:altChunk r:id="x"/></w:sdtContent></w:sdt></w:tc>)"},
        {R"(<w:customXml w:element="x"><w:customXmlPr/>)" + alone +
             R"(<mc:AlternateContent><mc:Choice Requires="w14"><w:p/></mc:Choice></mc:AlternateContent></w:customXml>)",
         "</mc:AlternateContent></w:customXml></w:tc>"},
    };
    for (const auto& [content, written] : cases) {
        const Ref<CPaquetDocx> package = Docx(table(row(cell("", content))) + "<w:p/>").open();
        ASSERT_TRUE(Story(package).nth<CElementW_tbl>(1).pclSupprimeLigne(0)) << content;
        EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(written)) << content;
    }
    // Nor does a plain open and save give such a block a paragraph, when it is read or when it is written.
    const std::string chunk = R"(<w:sdt><w:sdtContent><w:altChunk r:id="x"/></w:sdtContent></w:sdt>)";
    const Ref<CPaquetDocx> package = Docx(table(row(cell("", chunk))) + "<w:p/>").open();
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr("<w:tc>" + chunk + "</w:tc>"));
}

// The mark that ends a cell stands in its last paragraph, and readers refuse a cell whose last block is a table, or
// that has none: such a cell ends with an empty paragraph in the file, which a cell that has none is given as it is
// read. One whose last block is a table is read as it stands, and shows the paragraph once its saved file is read back.
TEST(Table, ACellEndsWithAParagraphInTheFile) {
    const std::string inner = "<tbl><tblPr/><tblGrid/><tr><tc><p/></tc></tr></tbl>";
    const struct {
        const char* what;
        std::string cell;   ///< What the file gives.
        std::string saved;  ///< What the saved file gives.
        ETypeElement last;  ///< The cell's last child once read.
    } cases[] = {
        {"a table last", "<p>{a}</p>" + inner, "<p>{a}</p>" + inner + "<p/>", ETypeElement::W_tbl},
        {"a table last in a control", "<sdt><sdtContent>" + inner + "</sdtContent></sdt>",
         "<sdt><sdtContent>" + inner + "</sdtContent></sdt><p/>", ETypeElement::W_sdt},
        {"a table before a mark", inner + R"(<bookmarkStart id="1" name="b"/><bookmarkEnd id="1"/>)",
         inner + R"(<bookmarkStart id="1" name="b"/><bookmarkEnd id="1"/><p/>)", ETypeElement::W_bookmarkEnd},
        {"no block", "<tcPr/>", "<tcPr/><p/>", ETypeElement::W_p},
        // The marks of custom XML's tracked changes stand among blocks, but are none.
        {"a table before the marks of custom XML",
         inner + R"(<customXmlInsRangeStart id="3"/><customXmlInsRangeEnd id="3"/>)",
         inner + R"(<customXmlInsRangeStart id="3"/><customXmlInsRangeEnd id="3"/><p/>)", ETypeElement::Inconnu},
        {"nothing but the marks of custom XML", R"(<customXmlDelRangeStart id="4"/><customXmlMoveToRangeEnd id="4"/>)",
         R"(<customXmlDelRangeStart id="4"/><customXmlMoveToRangeEnd id="4"/><p/>)", ETypeElement::W_p},
        {"an empty control", "<sdt><sdtContent/></sdt>", "<sdt><sdtContent/></sdt><p/>", ETypeElement::W_p},
        {"a table last in custom XML in a control",
         R"(<p/><sdt><sdtContent><customXml element="x"><customXmlPr/>)" + inner + "</customXml></sdtContent></sdt>",
         R"(<p/><sdt><sdtContent><customXml element="x"><customXmlPr/>)" + inner +
             "</customXml></sdtContent></sdt><p/>",
         ETypeElement::W_sdt},
        {"a table before a control of marks",
         inner + R"(<sdt><sdtContent><bookmarkStart id="1" name="b"/><bookmarkEnd id="1"/></sdtContent></sdt>)",
         inner + R"(<sdt><sdtContent><bookmarkStart id="1" name="b"/><bookmarkEnd id="1"/></sdtContent></sdt><p/>)",
         ETypeElement::W_sdt},
        // A paragraph after the table, also inside a control, is the one that the cell ends with.
        {"a paragraph last", inner + "<p/>", inner + "<p/>", ETypeElement::W_p},
        {"a paragraph last in a control", "<sdt><sdtContent>" + inner + "<p/></sdtContent></sdt>",
         "<sdt><sdtContent>" + inner + "<p/></sdtContent></sdt>", ETypeElement::W_sdt},
    };
    for (const auto& c : cases) {
        const Story story("<tbl><tr><tc>" + c.cell + "</tc></tr></tbl><p/>");
        const std::span<const ElementPossede> read = story.nth<CElementW_tc>(0).Enfants();
        EXPECT_EQ(read.empty() ? ETypeElement::Inconnu : read.back()->nGetTypeElement(), c.last) << c.what;
        const std::string saved = "<tbl><tblPr/><tblGrid/><tr><tc>" + c.saved + "</tc></tr></tbl><p/>";
        EXPECT_EQ(story.shown(), saved) << c.what;
        EXPECT_EQ(Story(Saved(story.package()).reopen()).shown(), saved) << c.what;
    }
    // An edit that takes the paragraph after a cell's table away leaves one in the file all the same.
    const Story story("<tbl><tr><tc>" + inner + "<p/></tc></tr></tbl><p/>");
    ASSERT_TRUE(pclSupprimeBloc(story.nth<CElementW_p>(1)));
    EXPECT_THAT(Saved(story.package())["word/document.xml"], HasSubstr("</w:tbl><w:p/></w:tc>"));
}

TEST(TableEdits, LeaveNoCellContinuingAMergeThatIsGone) {
    const struct {
        const char* what;
        Ref<IRestauration> (*edit)(CElementW_tbl&);
        std::vector<uint32_t> spans;  ///< Of each row's cell; 0 for one that is covered.
    } cases[] = {
        {"without its first row", [](auto& t) { return t.pclSupprimeLigne(2); }, {2, 0, 2, 0, 1}},
        {"without a later row", [](auto& t) { return t.pclSupprimeLigne(3); }, {2, 0, 2, 0, 1}},
        {"cut by a plain row", [](auto& t) { return t.pclInsereLigneCopie(5, 3).restauration; }, {2, 0, 1, 1, 2, 0, 1}},
        {"copied to the top", [](auto& t) { return t.pclInsereLigneCopie(1, 0).restauration; }, {1, 2, 0, 3, 0, 0, 1}},
        {"made longer", [](auto& t) { return t.pclInsereLigne(4).restauration; }, {2, 0, 4, 0, 0, 0, 1}},
        {"made longer below its first row",
         [](auto& t) { return t.pclInsereLigne(3).restauration; },
         {2, 0, 4, 0, 0, 0, 1}},
        {"made longer by a copy of its first row",
         [](auto& t) { return t.pclInsereLigneCopie(2, 4).restauration; },
         {2, 0, 4, 0, 0, 0, 1}},
        {"made longer below its last row",
         [](auto& t) { return t.pclInsereLigne(5).restauration; },
         {2, 0, 4, 0, 0, 0, 1}},
        {"with a copy of its first row above it",
         [](auto& t) { return t.pclInsereLigneCopie(2, 2).restauration; },
         {2, 0, 1, 3, 0, 0, 1}},
        {"cut by the first row of another",
         [](auto& t) { return t.pclInsereLigneCopie(0, 4).restauration; },
         {2, 0, 2, 0, 2, 0, 1}},
        {"with a copy of a covered row at the end",
         [](auto& t) { return t.pclInsereLigneCopie(4, 6).restauration; },
         {2, 0, 3, 0, 0, 1, 1}},
    };
    const std::string head = row(cell(kRestart)), covered = row(cell(kContinue));
    for (const auto& c : cases) {
        const Parsed<CElementW_tbl> tbl(table(head + covered + head + covered + covered + row(cell(width(9)))));
        const std::string before = tbl.xml();
        const Ref<IRestauration> record = c.edit(*tbl);
        std::vector<uint32_t> spans;
        for (const CElementW_tr* each : tbl->Lignes()) {
            spans.push_back(each->nGetLongueur() > 0 ? each->pclGetCellule(0)->nGetFusionVerticale() : 0);
        }
        EXPECT_EQ(spans, c.spans) << c.what;
        // As saved: each cell that continues a merge has one above it to continue.
        const Parsed<CElementW_tbl> saved(tbl.xml());
        EXPECT_EQ(placesOf(*saved), placesOf(*tbl)) << c.what;
        for (const CElementW_tr* each : saved->Lignes())
            EXPECT_FALSE(each->pclGetCellule(0)->bFusionSansTete()) << c.what;
        record->Restaure();
        EXPECT_EQ(tbl.xml(), before) << c.what;
    }
}

// The cells of a merge are found by the grid column that they start at, whatever the row leaves empty or spans before.
TEST(TableEdits, FollowAMergeByItsGridColumn) {
    const struct {
        const char* what;
        Ref<IRestauration> (*edit)(CElementW_tbl&);
        std::vector<uint32_t> spans;  ///< Of each row's cell at the last column; 0 for one that is covered.
    } cases[] = {
        {"below its first row", [](auto& t) { return t.pclInsereLigne(1).restauration; }, {4, 0, 0, 0, 1}},
        {"below a row that leaves a column empty",
         [](auto& t) { return t.pclInsereLigne(2).restauration; },
         {4, 0, 0, 0, 1}},
        {"below its last row", [](auto& t) { return t.pclInsereLigneCopie(0, 3).restauration; }, {3, 0, 0, 1, 1}},
        {"cut", [](auto& t) { return t.pclInsereLigneCopie(3, 1).restauration; }, {1, 1, 2, 0, 1}},
    };
    const std::string wide = cell(R"(<w:gridSpan w:val="2"/>)");
    const std::string rows = row(wide + cell(kRestart)) +
                             row(cell() + cell(kContinue), R"(<w:gridBefore w:val="1"/>)") +
                             row(cell() + cell() + cell(kContinue)) + row(wide + cell());
    for (const auto& c : cases) {
        const Parsed<CElementW_tbl> tbl(table(rows));
        const std::string before = tbl.xml();
        const Ref<IRestauration> record = c.edit(*tbl);
        std::vector<uint32_t> spans;
        for (const CElementW_tr* each : tbl->Lignes()) {
            const CElementW_tc* last = each->pclGetCelluleEnColonne(2);
            spans.push_back(last->bProlongeUneFusion() ? 0 : last->nGetFusionVerticale());
        }
        EXPECT_EQ(spans, c.spans) << c.what;
        EXPECT_EQ(placesOf(*Parsed<CElementW_tbl>(tbl.xml())), placesOf(*tbl)) << c.what;
        record->Restaure();
        EXPECT_EQ(tbl.xml(), before) << c.what;
    }
}

// A cell that continues a merge whose first cell goes with its column starts the merge in its stead, as it does when
// the first cell's row goes: left continuing, it would be hidden under no cell, and saved as a merge without a start.
// So does one that the column leaves below a cell that continued no merge before, which is a cell of its own, or under
// the first cell of another merge.
TEST(TableEdits, LeaveNoCellContinuingAMergeWhoseColumnIsGone) {
    const std::string wide = R"(<w:gridSpan w:val="2"/>)", column = R"(<w:gridCol w:w="100"/>)";
    const struct {
        const char* what;
        size_t columns;
        std::string rows;
        size_t removed;
        std::vector<uint32_t> spans;  ///< Of each row's cell at the removed column; 0 for one that is covered.
    } cases[] = {
        {"the first",
         2,
         row(cell(kRestart) + cell()) + row(cell(wide + kContinue)) + row(cell(wide + kContinue)),
         0,
         {1, 2, 0}},
        {"a later one", 3, row(cell() + cell(kRestart) + cell()) + row(cell() + cell(wide + kContinue)), 1, {1, 1}},
        // Narrowed, it would come under the next merge's first cell, and be hidden in that merge.
        {"beside another merge", 2, row(cell(kRestart) + cell(kRestart)) + row(cell(wide + kContinue)), 0, {1, 1}},
        {"below a cell of its own",
         2,
         row(cell(kRestart) + cell()) + row(cell(kContinue) + cell(kContinue)) + row(cell(wide + kContinue)),
         0,
         {1, 0, 1}},
    };
    for (const auto& c : cases) {
        std::string grid;
        for (size_t i = 0; i < c.columns; ++i) grid += column;
        const Parsed<CElementW_tbl> tbl(table("<w:tblGrid>" + grid + "</w:tblGrid>" + c.rows));
        const std::string before = tbl.xml();
        std::set<const CElementW_tc*> ofTheirOwn;
        for (const CElementW_tr* each : tbl->Lignes())
            std::ranges::copy_if(each->Cellules(), std::inserter(ofTheirOwn, ofTheirOwn.end()),
                                 &CElementW_tc::bFusionSansTete);
        const Ref<IRestauration> record = tbl->pclSupprimeColonne(c.removed);
        ASSERT_TRUE(record) << c.what;
        std::vector<uint32_t> spans;
        for (const CElementW_tr* each : tbl->Lignes()) {
            const CElementW_tc* there = each->pclGetCelluleEnColonne(c.removed);
            EXPECT_TRUE(!there->bFusionSansTete() || ofTheirOwn.contains(there)) << c.what;
            spans.push_back(there->bProlongeUneFusion() ? 0 : there->nGetFusionVerticale());
        }
        EXPECT_EQ(spans, c.spans) << c.what;
        EXPECT_EQ(placesOf(*Parsed<CElementW_tbl>(tbl.xml())), placesOf(*tbl)) << c.what;
        record->Restaure();
        EXPECT_EQ(tbl.xml(), before) << c.what;
    }
}

// A copy holds every cell of its model, those that a content control holds too, as cells of its own: without them, the
// cells after them would stand under other columns, and cut the merges that they belong to.
TEST(TableEdits, CopyEveryCellOfTheirModel) {
    const std::string control = "<w:sdt><w:sdtContent>" + cell() + "</w:sdtContent></w:sdt>";
    const Parsed<CElementW_tbl> tbl(
        table(row(cell() + control + cell(kRestart)) + row(cell() + cell() + cell(kContinue))));
    const std::string before = tbl.xml();
    const auto [record, copy] = tbl->pclInsereLigneCopie(0, 1);
    ASSERT_TRUE(record);
    std::vector<int64_t> columns;
    for (const CElementW_tc* each : copy->Cellules()) columns.push_back(each->place.colonne);
    ASSERT_THAT(columns, ElementsAre(0, 1, 2));
    EXPECT_TRUE(copy->pclGetCelluleEnColonne(2)->bProlongeUneFusion());
    EXPECT_EQ(tbl->pclGetLigne(0)->pclGetCelluleEnColonne(2)->nGetFusionVerticale(), 3u);
    EXPECT_EQ(placesOf(*Parsed<CElementW_tbl>(tbl.xml())), placesOf(*tbl));
    record->Restaure();
    EXPECT_EQ(tbl.xml(), before);
}

/// A cell that continues a merge that no cell above it starts is a cell of its own already: an edit beside it, or of
/// its own row, leaves it continuing, as it was read and as a page shows it, and so does a copy of it. Only a cell
/// whose merge the edit cuts begins one.
TEST(TableEdits, LeaveACellThatContinuesNoMergeAsItIs) {
    using enum EFusion;
    const struct {
        const char* what;
        Ref<IRestauration> (*edit)(CElementW_tbl&);
        std::vector<EFusion> merges;  ///< Of each row's first cell.
    } cases[] = {
        {"a plain row above it",
         [](auto& t) { return t.pclInsereLigneCopie(0, 1).restauration; },
         {Aucune, Aucune, Suite, Debut, Suite}},
        {"a copy of it above it",
         [](auto& t) { return t.pclInsereLigneCopie(1, 1).restauration; },
         {Aucune, Suite, Suite, Debut, Suite}},
        {"a copy of it at the top",
         [](auto& t) { return t.pclInsereLigneCopie(1, 0).restauration; },
         {Suite, Aucune, Suite, Debut, Suite}},
        {"a copy of it below it",
         [](auto& t) { return t.pclInsereLigneCopie(1, 2).restauration; },
         {Aucune, Suite, Suite, Debut, Suite}},
        {"the row above it gone", [](auto& t) { return t.pclSupprimeLigne(0); }, {Suite, Debut, Suite}},
        {"a merge below it cut",
         [](auto& t) { return t.pclInsereLigneCopie(0, 3).restauration; },
         {Aucune, Suite, Debut, Aucune, Debut}},
        // Continuing it, the copy would be hidden under no cell too.
        {"a copy of a covered row below it",
         [](auto& t) { return t.pclInsereLigneCopie(3, 2).restauration; },
         {Aucune, Suite, Debut, Debut, Suite}},
    };
    for (const auto& c : cases) {
        const Parsed<CElementW_tbl> tbl(
            table(row(cell()) + row(cell(kContinue)) + row(cell(kRestart)) + row(cell(kContinue))));
        const std::string before = tbl.xml();
        const Ref<IRestauration> record = c.edit(*tbl);
        std::vector<EFusion> merges;
        for (const CElementW_tr* each : tbl->Lignes()) merges.push_back(each->pclGetCellule(0)->eGetFusionVerticale());
        EXPECT_EQ(merges, c.merges) << c.what;
        EXPECT_EQ(placesOf(*tbl), placesOf(*Parsed<CElementW_tbl>(tbl.xml()))) << c.what;
        record->Restaure();
        EXPECT_EQ(tbl.xml(), before) << c.what;
    }
}

// The row that stands next to an inserted or removed one may be one that a content control holds: the cells that the
// edit leaves continuing a merge are joined to that row, and one that it leaves under no first cell begins a merge.
TEST(TableEdits, LeaveNoCellContinuingAMergeBesideRowsThatAContentControlHolds) {
    using enum EFusion;
    const std::string head = row(cell(kRestart)), covered = row(cell(kContinue)), plain = row(cell());
    const STEditionFusion cases[] = {
        {"a copy of a covered row at the end, after a plain row of the control",
         head + covered + control(plain),
         [](auto& t) { return t.pclInsereLigneCopie(1, 9).restauration; },
         {Debut, Suite, Aucune, Debut}},
        {"a copy of a covered row above a row, after a plain row of the control",
         head + covered + covered + control(plain) + plain,
         [](auto& t) { return t.pclInsereLigneCopie(1, 3).restauration; },
         {Debut, Suite, Suite, Aucune, Debut, Aucune}},
        {"a plain copy above a row, after a covered row of the control",
         head + control(covered) + covered + plain,
         [](auto& t) { return t.pclInsereLigneCopie(2, 1).restauration; },
         {Debut, Suite, Aucune, Debut, Aucune}},
        {"the first row of a merge that goes on in the control",
         plain + head + control(covered) + covered,
         [](auto& t) { return t.pclSupprimeLigne(1); },
         {Aucune, Debut, Suite}},
    };
    for (const auto& c : cases) ExpectFusionsApres(c);
}

// A merge goes on through the cells and rows that content controls hold, its first cell too: row edits follow it there
// as the pass does, and neither cut it nor leave a cell of it under no first cell.
TEST(TableEdits, FollowAMergeThroughCellsAndRowsThatAContentControlHolds) {
    using enum EFusion;
    const std::string covered = row(cell(kContinue)), plain = row(cell());
    const std::string headInControl = row(control(cell(kRestart))), coveredInControl = row(control(cell(kContinue)));
    const STEditionFusion cases[] = {
        {"its first cell's row gone",
         headInControl + covered + covered,
         [](auto& t) { return t.pclSupprimeLigne(0); },
         {Debut, Suite},
         2},
        {"a copy of its first cell's row within it",
         headInControl + covered,
         [](auto& t) { return t.pclInsereLigneCopie(0, 1).restauration; },
         {Debut, Suite, Suite},
         3},
        {"a copy of a covered row below its first cell",
         headInControl + covered,
         [](auto& t) { return t.pclInsereLigneCopie(1, 1).restauration; },
         {Debut, Suite, Suite},
         3},
        {"a covered cell in a control, the first row gone",
         row(cell(kRestart)) + coveredInControl + covered,
         [](auto& t) { return t.pclSupprimeLigne(0); },
         {Debut, Suite},
         2},
        {"a copy of its first row above a covered row in a control",
         row(cell(kRestart)) + control(covered) + plain,
         [](auto& t) { return t.pclInsereLigneCopie(0, 1).restauration; },
         {Debut, Suite, Suite, Aucune},
         3},
    };
    for (const auto& c : cases) ExpectFusionsApres(c);
}

TEST(TableEdits, KeepThePlacesUpToDateAndAreUndoneExactly) {
    using Edit = Ref<IRestauration> (*)(CElementW_tbl&, size_t);
    const Edit edits[] = {
        [](CElementW_tbl& t, size_t) { return t.pclAjouteLigne().restauration; },
        [](CElementW_tbl& t, size_t i) { return t.pclInsereLigne(i).restauration; },
        [](CElementW_tbl& t, size_t i) { return t.pclInsereLigneCopie(0, i).restauration; },
        [](CElementW_tbl& t, size_t i) { return t.pclSupprimeLigne(i); },
        [](CElementW_tbl& t, size_t i) { return t.pclInsereColonne(i); },
        [](CElementW_tbl& t, size_t i) { return t.pclSupprimeColonne(i); },
    };
    const std::string rows = row(cell(width(900)) + cell(width(333))) + R"(<w:bookmarkStart w:id="1" w:name="b"/>)" +
                             row(cell(width(701) + kRestart)) + row(cell(kContinue) + cell(width(55)));
    const std::string grid = R"(<w:tblGrid><w:gridCol w:w="900"/><w:gridCol w:w="333"/></w:tblGrid>)";
    for (const std::string& content : {grid + rows, rows}) {
        for (const Edit& edit : edits) {
            for (size_t position = 0; position <= 3; ++position) {
                SCOPED_TRACE(testing::Message() << "edit " << &edit - edits << " at " << position);
                const Parsed<CElementW_tbl> tbl(table(content, R"(<w:tblLook w:val="0160"/>)"));
                const auto state = [&] {
                    return std::tuple(tbl.xml(), placesOf(*tbl), tbl->nGetLongueur(), tbl->pclGetLigne(0)->Cellules());
                };
                const auto before = state();
                const Ref<IRestauration> record = edit(*tbl, position);
                EXPECT_EQ(tbl.xml() != std::get<0>(before), static_cast<bool>(record));
                EXPECT_EQ(placesOf(*tbl), placesOf(*Parsed<CElementW_tbl>(tbl.xml())));
                if (record) record->Restaure();
                EXPECT_EQ(state(), before);
            }
        }
    }
}

}  // namespace
}  // namespace zo::test
