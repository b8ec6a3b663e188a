// tests/engine/context_test.cpp: the ruler and the cells that the host is given for the selection.
#include "document/context/context_interfaces.h"
#include "document/layout/boxes/page_box.h"
#include "document/layout/flow/lengths.h"
#include "ooxml/wordml/tables/table.h"
#include "tests/document/support/undo_checks.h"
#include "tests/engine/editor.h"

namespace zo::test {
namespace {

Ref<IDescriptionRegle> rulerOf(const Editor& editor) {
    return Ref(static_cast<IDescriptionRegle*>(editor.document->pclGetResumeMiseEnForme().get()));
}

Ref<ISelectionCellules> cellsOf(const Editor& editor) {
    return Ref(static_cast<ISelectionCellules*>(editor.document->pclGetResumeParagraphe().get()));
}

/// A ruler that the editing surface keeps of its own, from what a description answered.
class KeptRuler final : public CObjetRefCompte<IDescriptionRegle> {
public:
    explicit KeptRuler(const IDescriptionRegle& from)
        : margins{from.nGetMargeGauche(), from.nGetMargeHaute(), from.nGetMargeDroite(), from.nGetMargeBasse()},
          indents{from.nGetRetraitGauche(), from.nGetRetraitDroit(), from.nGetRetraitPremiereLigne()},
          page(from.GetTaillePage()) {
        for (size_t i = 0; i < from.nGetNbTabulations(); ++i) tabs.push_back(from.GetTabulation(i));
    }
    int32_t nGetMargeGauche() const override { return margins[0]; }
    int32_t nGetMargeHaute() const override { return margins[1]; }
    int32_t nGetMargeDroite() const override { return margins[2]; }
    int32_t nGetMargeBasse() const override { return margins[3]; }
    int32_t nGetRetraitGauche() const override { return indents[0]; }
    int32_t nGetRetraitDroit() const override { return indents[1]; }
    int32_t nGetRetraitPremiereLigne() const override { return indents[2]; }
    size_t nGetNbTabulations() const override { return tabs.size(); }
    STTaquetRegle GetTabulation(size_t i) const override { return i < tabs.size() ? tabs[i] : STTaquetRegle(); }
    CXSize GetTaillePage() const override { return page; }
    bool bEgal(const IDescriptionRegle&) const override { return false; }

    int32_t margins[4], indents[3];
    CXSize page;
    std::vector<STTaquetRegle> tabs;
};

TEST(Ruler, DescribesTheFirstParagraphAndThePageOfTheView) {
    const Editor editor(
        "<p>{a}</p><p><pPr><tabs><tab w:val='right' w:pos='1134'/></tabs>"
        "<ind w:left='567' w:right='1134' w:hanging='567'/></pPr>{b}</p>");
    const Ref<IDescriptionRegle> plain = rulerOf(editor);
    EXPECT_EQ(plain->nGetNbTabulations(), 0u);
    EXPECT_EQ(plain->GetTaillePage(), (CXSize{63492, 42328}));
    EXPECT_EQ(plain->nGetMargeHaute(), 5291);
    editor.document.selection().SetPlage(3, -3);
    EXPECT_TRUE(plain->bEgal(*rulerOf(editor)));

    editor.document.selection().Place(2);
    const Ref<IDescriptionRegle> indented = rulerOf(editor);
    EXPECT_FALSE(plain->bEgal(*indented));
    EXPECT_EQ(
        std::tuple(indented->nGetRetraitGauche(), indented->nGetRetraitDroit(), indented->nGetRetraitPremiereLigne()),
        std::tuple(10000, 20000, -10000));
    EXPECT_EQ(indented->GetTabulation(0), (STTaquetRegle{20000, EGenreTabulation::Droite}));
    // A description that is not the document's own is compared by what it answers.
    const auto kept = Cree<KeptRuler>(*indented);
    EXPECT_TRUE(indented->bEgal(*kept));
    EXPECT_FALSE(plain->bEgal(*kept));
    const auto changes = std::initializer_list<std::function<void(KeptRuler&)>>{
        [](KeptRuler& r) { r.margins[3] += 1; }, [](KeptRuler& r) { r.indents[2] = 0; },
        [](KeptRuler& r) { r.page.hauteur += 1; }, [](KeptRuler& r) { r.tabs[0].genre = EGenreTabulation::Gauche; },
        [](KeptRuler& r) { r.tabs.push_back({}); }};
    for (const auto& change : changes) {
        const auto other = Cree<KeptRuler>(*indented);
        change(*other);
        EXPECT_FALSE(indented->bEgal(*other)) << &change - changes.begin();
    }

    editor.engine().vSetModeVue(EModeVue::Brouillon);
    EXPECT_EQ(rulerOf(editor)->nGetMargeHaute(), 1000);
    // A footer is only ever shown on its page, whatever the view: so is its ruler.
    ASSERT_TRUE(editor.document->ChangeHistoireActive({EGenreHistoire::Pied, 0, 0}, 0));
    EXPECT_EQ(rulerOf(editor)->nGetMargeHaute(), 5291);
    editor.document->AllerAHistoire(ECategorieHistoire::Corps);
    editor.engine().vSetTailleVue(90000, 80000);
    editor.engine().vSetModeVue(EModeVue::AjusteALaVue);
    EXPECT_EQ(rulerOf(editor)->GetTaillePage(), (CXSize{90000, 80000}));
    EXPECT_EQ(rulerOf(editor)->nGetMargeGauche(), 5000);
}

// The ruler shows the margins that the text was laid out between, also where they gave way to leave it room: in a
// view narrower than they are, and on a page narrower than they are.
TEST(Ruler, ShowsTheMarginsThatTheTextWasLaidOutBetween) {
    const Editor editor(
        "<p><pPr><sectPr><pgSz w:w='3600' w:h='2400'/><pgMar w:top='300' w:left='2400' w:bottom='300' w:right='2400' "
        "w:header='0' w:footer='0' w:gutter='0'/></sectPr></pPr>{a}</p><p>{b}</p>");
    const auto expectAsLaidOut = [&](int32_t left, int32_t right, const std::string& where) {
        const Ref<IDescriptionRegle> ruler = rulerOf(editor);
        EXPECT_EQ(std::pair(ruler->nGetMargeGauche(), ruler->nGetMargeDroite()), std::pair(left, right)) << where;
        const CBoitePage& page = *editor.pages().at(0);
        EXPECT_NEAR(page.corps.rectangle.x, dEnPixels(left), 0.01) << where;
        EXPECT_NEAR(page.rectangle.largeur - page.corps.rectangle.dDroite(), dEnPixels(right), 0.01) << where;
        EXPECT_NEAR(page.rectangle.largeur, dEnPixels(ruler->GetTaillePage().largeur), 0.01) << where;
    };
    // 63492 um wide: the text keeps 10 mm between margins of 42328 um each.
    expectAsLaidOut(26746, 26746, "page");
    editor.engine().vSetModeVue(EModeVue::Brouillon);
    expectAsLaidOut(26746, 26746, "draft");
    EXPECT_EQ(rulerOf(editor)->nGetMargeHaute(), 1000);

    editor.engine().vSetModeVue(EModeVue::AjusteALaVue);
    const struct {
        int32_t view, margin;
    } views[] = {{90000, 5000}, {20000, 5000}, {15000, 2500}, {10000, 0}, {4000, 0}};
    for (const auto& v : views) {
        editor.engine().vSetTailleVue(v.view, 80000);
        expectAsLaidOut(v.margin, v.margin, sConcatene({"a view of ", std::to_string(v.view), " um"}));
    }
}

// A section that says nothing of its page's size is laid out on a new document's page, and so is its ruler.
TEST(Ruler, ShowsThePageThatTheTextWasLaidOutOn) {
    const Editor editor(
        "<p><pPr><sectPr><pgSz w:w='0' w:h='0'/><pgMar w:top='300' w:left='2400' w:bottom='300' w:right='2400' "
        "w:header='0' w:footer='0' w:gutter='0'/></sectPr></pPr>{a}</p>");
    const Ref<IDescriptionRegle> ruler = rulerOf(editor);
    const CBoitePage& page = *editor.pages().at(0);
    EXPECT_NEAR(page.rectangle.largeur, dEnPixels(ruler->GetTaillePage().largeur), 0.01);
    EXPECT_NEAR(page.rectangle.hauteur, dEnPixels(ruler->GetTaillePage().hauteur), 0.01);
    EXPECT_NEAR(page.corps.rectangle.x, dEnPixels(ruler->nGetMargeGauche()), 0.01);
}

TEST(CellSelection, ChangesItsCellsInStepsThatMerge) {
    const Editor editor(
        "<p>{out}</p><tbl><tblGrid><gridCol w:w='900'/><gridCol w:w='900'/><gridCol w:w='900'/></tblGrid>"
        "<tr><tc><p>{a}</p></tc><tc><p>{b}</p></tc><tc><p>{c}</p></tc></tr></tbl><p/>");
    cellsOf(editor)->SetLargeur(10000);
    EXPECT_EQ(editor.document.history().nGetNbAnnulations(), 0u);
    EXPECT_FALSE(cellsOf(editor)->pclGetLigne());

    const std::string text = textOf(editor.document);
    editor.document.selection().Place(text.find('a'));
    editor.document.selection().EtendA(text.find('b') + 1);
    const Ref<ISelectionCellules> cells = cellsOf(editor);
    EXPECT_EQ(cells->nGetNombreColonnes(), 3u);
    const std::function<void()> steps[] = {
        [&] { cells->SetLargeur(10000), cells->SetLargeur(20000); },
        [&] { cells->FermeFusion(), cells->SetLargeur(30000); },
        [&] { cells->SetAlignementVertical(EAlignementVertical::Bas); },
        [&] { cells->SetCouleurFond(0x00FF00); },
        [&] { cells->SetMargeGauche(1000), cells->SetMargeGauche(3000); },
        [&] { cells->SetMargeGauche(2000); },
        [&] { cells->pclGetLigne()->SetHauteur(10000), cells->pclGetLigne()->SetHauteur(20000); },
        [&] { cells->pclGetLigne()->SetRegleHauteur(ERegleHauteur::Exacte); },
        // A rule chosen again is a step of its own.
        [&] { cells->pclGetLigne()->SetRegleHauteur(ERegleHauteur::AuMoins); },
        [&] { EXPECT_TRUE(cells->pclInsereLigne()); },
    };
    for (const auto& step : steps) {
        editor.pages();
        expectOneExactStep(*editor.document, step);
    }
    const auto cell = [&](size_t n) -> CElementW_tc& { return editor.document.nth<CElementW_tc>(n); };
    EXPECT_EQ(cell(1).nGetLargeurCellule(), 30000);
    EXPECT_FALSE(cell(2).proprietes);
    EXPECT_EQ(cell(1).nGetMarge(ECoteBordure::Gauche), 0);
    EXPECT_NEAR(cell(0).nGetMarge(ECoteBordure::Gauche), 2000, 10);
}

// A row keeps its height in twips, and a cell its margin and width: a length that comes to the twips that they have
// records nothing, and so does one below 0. A margin that the table gives is written to the cell.
TEST(CellSelection, RecordsNoLengthThatRoundsToTheTwipsThatItHas) {
    const Editor editor(
        "<p>{out}</p><tbl><tblPr><tblCellMar><left w:w='57' w:type='dxa'/><right w:w='57' "
        "w:type='dxa'/></tblCellMar></tblPr>"
        "<tblGrid><gridCol w:w='900'/></tblGrid><tr><tc><p>{a}</p></tc></tr></tbl><p/>");
    const std::string text = textOf(editor.document);
    editor.document.selection().Place(text.find('a'));
    const Ref<ISelectionCellules> cells = cellsOf(editor);
    const auto& cell = editor.document.nth<CElementW_tc>();
    const auto& row = editor.document.nth<CElementW_tr>();
    const struct {
        const char* what;
        std::function<void(int32_t)> set;
        std::function<int32_t()> get;
        int32_t value;
    } cases[] = {
        {"row height", [&](int32_t v) { cells->pclGetLigne()->SetHauteur(v); }, [&] { return row.nGetHauteur(); },
         10010},
        {"margin", [&](int32_t v) { cells->SetMargeGauche(v); }, [&] { return cell.nGetMarge(ECoteBordure::Gauche); },
         2010},
        {"width", [&](int32_t v) { cells->SetLargeur(v); }, [&] { return cell.nGetLargeurCellule(); }, 30010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cells->FermeFusion();
        expectOneExactStep(*editor.document, [&] { c.set(c.value); });
        EXPECT_NE(c.get(), c.value);
        const size_t steps = editor.document.history().nGetNbAnnulations();
        cells->FermeFusion();
        c.set(c.value);
        c.set(c.get());
        EXPECT_EQ(editor.document.history().nGetNbAnnulations(), steps);
        // The file keeps none of them below 0: such a length changes nothing.
        const int32_t kept = c.get();
        c.set(-c.value);
        EXPECT_EQ(c.get(), kept);
        EXPECT_EQ(editor.document.history().nGetNbAnnulations(), steps);
    }
    // The table's 57 twips, which the cell did not have of its own.
    cells->FermeFusion();
    expectOneExactStep(*editor.document, [&] { cells->SetMargeDroite(1000); });
    EXPECT_TRUE(cell.proprietes->marges->Marge(ECoteBordure::Droite));
}

// A margin of another type than twips becomes one in twips when it is set, at the value that it reads too, as at any
// other that comes to the same twips.
TEST(CellSelection, TurnsAMarginOfAnotherTypeIntoTwipsAtAnyValue) {
    for (const int32_t extra : {0, 1}) {
        const Editor editor(
            "<p>{out}</p><tbl><tblGrid><gridCol w:w='900'/></tblGrid><tr><tc><tcPr><tcMar><left w:w='10%' "
            "w:type='pct'/></tcMar></tcPr><p>{a}</p></tc></tr></tbl><p/>");
        editor.document.selection().Place(textOf(editor.document).find('a'));
        const auto& cell = editor.document.nth<CElementW_tc>();
        const int32_t read = cell.nGetMarge(ECoteBordure::Gauche);
        expectOneExactStep(*editor.document, [&] { cellsOf(editor)->SetMargeGauche(read + extra); });
        const auto& left = cell.proprietes->marges->Marge(ECoteBordure::Gauche);
        EXPECT_EQ(left->eGetType(), ETypeLargeur::Twips) << extra;
        EXPECT_EQ(cell.nGetMarge(ECoteBordure::Gauche), read) << extra;
    }
}

// A background set on cells is a fill under no pattern: one whose colour a cell's shading holds already under no
// pattern shown, or under another pattern, is still set.
TEST(CellSelection, SetsABackgroundThatTheShadingHoldsUnderAnotherPattern) {
    for (const std::string pattern : {"nil", "pct50", "clear"}) {
        const Editor editor("<p>{out}</p><tbl><tblGrid><gridCol w:w='900'/></tblGrid><tr><tc><tcPr><shd w:val='" +
                            pattern + "' w:color='0000FF' w:fill='FF0000'/></tcPr><p>{a}</p></tc></tr></tbl><p/>");
        editor.document.selection().Place(textOf(editor.document).find('a'));
        const auto& cell = editor.document.nth<CElementW_tc>();
        const CCouleur fill = cell.pclGetTrameCellule()->GetRemplissage();
        const auto set = [&] { cellsOf(editor)->SetCouleurFond(fill); };
        if (pattern == "clear") {
            const size_t steps = editor.document.history().nGetNbAnnulations();
            set();
            EXPECT_EQ(editor.document.history().nGetNbAnnulations(), steps);
        } else {
            expectOneExactStep(*editor.document, set);
        }
        EXPECT_EQ(cell.pclGetTrameCellule()->nGetMotif(), EMotifTrame::Transparent) << pattern;
        EXPECT_EQ(cell.pclGetTrameCellule()->GetRemplissage(), fill) << pattern;
    }
}

// A code that the file has no name for is refused: nothing is recorded or changed, and the first and last of those
// that it names are taken.
TEST(CellSelection, RefusesACodeThatTheFileCannotHold) {
    const Editor editor(
        "<p>{out}</p><tbl><tblGrid><gridCol w:w='900'/></tblGrid><tr><trPr><trHeight w:val='300' w:hRule='exact'/>"
        "</trPr><tc><tcPr><tcW w:w='900' w:type='dxa'/><vAlign w:val='center'/></tcPr><p>{a}</p></tc></tr></tbl><p/>");
    editor.document.selection().Place(textOf(editor.document).find('a'));
    const Ref<ISelectionCellules> cells = cellsOf(editor);
    const struct {
        const char* what;
        std::function<void(int)> set;
        int below, first, last, above;
    } cases[] = {
        {"vertical alignment", [&](int v) { cells->SetAlignementVertical(static_cast<EAlignementVertical>(v)); }, 0, 1,
         4, 5},
        {"width type", [&](int v) { cells->SetTypeLargeur(static_cast<ETypeLargeur>(v)); }, 0, 1, 4, 5},
        {"height rule", [&](int v) { cells->pclGetLigne()->SetRegleHauteur(static_cast<ERegleHauteur>(v)); }, 0, 1, 3,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int refused : {c.below, c.above, 200}) {
            SCOPED_TRACE(refused);
            expectNoChange(*editor.document, [&] { c.set(refused); });
        }
        for (const int taken : {c.first, c.last}) {
            cells->FermeFusion();
            expectOneExactStep(*editor.document, [&] { c.set(taken); });
        }
    }
}

// A background that the file would save as another colour is refused, changing nothing; none, which it saves as
// automatic, is taken.
TEST(CellSelection, RefusesABackgroundThatTheFileCannotHold) {
    const Editor editor(
        "<p>{out}</p><tbl><tblGrid><gridCol w:w='900'/></tblGrid><tr><tc><tcPr><shd w:val='clear' "
        "w:fill='FF0000'/></tcPr><p>{a}</p></tc></tr></tbl><p/>");
    editor.document.selection().Place(textOf(editor.document).find('a'));
    const Ref<ISelectionCellules> cells = cellsOf(editor);
    for (const CCouleur refused : {0x01000000u, 0x12345678u, 0xFF000002u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(refused);
        expectNoChange(*editor.document, [&] { cells->SetCouleurFond(refused); });
    }
    for (const CCouleur taken : {0xFFFFFFu, kCouleurAucune, 0u, kCouleurAutomatique}) {
        cells->FermeFusion();
        expectOneExactStep(*editor.document, [&] { cells->SetCouleurFond(taken); });
    }
}

// A row that a content control holds has no rank among the rows that the row edits count: a row inserted below it would
// go to the table's end.
TEST(Cells, InsertNoRowBelowARowThatAContentControlHolds) {
    const Editor editor(
        "<p>{out}</p><tbl><tblGrid><gridCol w:w='900'/></tblGrid><tr><tc><p>{a}</p></tc></tr>"
        "<sdt><sdtContent><tr><tc><p>{b}</p></tc></tr></sdtContent></sdt><tr><tc><p>{c}</p></tc></tr></tbl><p/>");
    const std::string before = bodyXml(*editor.document);
    editor.document.selection().Place(textOf(editor.document).find('b'));
    EXPECT_FALSE(cellsOf(editor)->pclInsereLigne());
    EXPECT_EQ(bodyXml(*editor.document), before);
    EXPECT_EQ(editor.document.history().nGetNbAnnulations(), 0u);
}

// The row that the control holds does not come between a row and the row inserted below it.
TEST(Cells, InsertARowRightBelowARowThatAContentControlFollows) {
    const Editor editor(
        "<p>{out}</p><tbl><tblGrid><gridCol w:w='900'/></tblGrid><tr><tc><p>{a}</p></tc></tr>"
        "<sdt><sdtContent><tr><tc><p>{b}</p></tc></tr></sdtContent></sdt><tr><tc><p>{c}</p></tc></tr></tbl><p/>");
    editor.document.selection().Place(textOf(editor.document).find('a'));
    EXPECT_TRUE(cellsOf(editor)->pclInsereLigne());
    EXPECT_EQ(textOf(editor.document), "out\na\n\nb\nc\n\n");
}

}  // namespace
}  // namespace zo::test
