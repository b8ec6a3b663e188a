// tests/engine/page_list_test.cpp: which pages a range touches, and what a new page does to those after it.
#include <gtest/gtest.h>

#include "document/layout/engine/page_list.h"

namespace zo::test {
namespace {

class PageList : public testing::Test {
protected:
    /// Appends the page of the characters from `debut` to `fin`; the last one of the document has no next state.
    void add(uint32_t debut, uint32_t fin, bool last = false, std::optional<uint32_t> restart = std::nullopt) {
        const size_t number = restart ? *restart : pages.empty() ? 1 : pages[pages.size() - 1].boite->numero + 1;
        pages.ValidePage(pages.size(), entry(debut, fin, number, last, restart));
    }

    /// A section that starts its count again from `restart` keeps that number.
    CEntreePage entry(uint32_t debut, uint32_t fin, size_t number, bool last = false,
                      std::optional<uint32_t> restart = std::nullopt) {
        const STFormatPage format{.taille = {600, 800}, .numeroRedemarrage = restart};
        auto page = std::make_unique<CBoitePage>(*resources, format, 0, static_cast<uint32_t>(number), debut);
        page->SetFinPlage(fin);
        std::optional<CEtatDebutPage> next;
        if (!last) next = CEtatDebutPage{.position = fin};
        return {.boite = std::move(page), .dependances = {debut, fin}, .suite = next};
    }

    std::string shown() const {
        std::string text;
        for (const CEntreePage& page : pages)
            text += std::to_string(page.boite->nGetIndice()) + ":" + std::to_string(page.boite->numero) + "[" +
                    std::to_string(page.Etendue().debut) + "," + std::to_string(page.Etendue().fin) + ")" +
                    (page.bPerimee ? "* " : " ");
        return text;
    }

    const Ref<CRessourcesBoites> resources = Cree<CRessourcesBoites>([](uint32_t, const CRectF&) {});
    CListePages pages;
};

constexpr uint32_t kEnd = kLongueurJusquALaFin;

TEST_F(PageList, ARangeTouchesThePagesThatHoldItsCharacters) {
    add(0, 10);
    add(10, 20);
    add(20, 20);  // Blank.
    add(20, 35, true);
    // A caret at the start of a page is on that page; the last page holds the end of the document.
    const struct {
        STIntervalle range;
        size_t first;
        STIntervalle covered;
    } cases[] = {
        {{12, 3}, 1, {10, 10}},   {{5, 10}, 0, {0, 20}},    {{10, 0}, 1, {10, 10}}, {{19, 2}, 1, {10, kEnd}},
        {{20, 1}, 2, {20, kEnd}}, {{40, 5}, 3, {20, kEnd}}, {{}, 0, {0, kEnd}},
    };
    for (const auto& c : cases) {
        const STPagesTouchees touched = pages.PagesTouchees(c.range);
        EXPECT_EQ(touched.premiere, c.first) << c.range.debut << "+" << c.range.longueur;
        EXPECT_EQ(touched.etendue, c.covered) << c.range.debut << "+" << c.range.longueur;
    }
}

TEST_F(PageList, PastPagesThatAreStillToComeARangeTouchesNone) {
    add(0, 10);
    add(10, 20);
    const STPagesTouchees touched = pages.PagesTouchees({25, 3});
    EXPECT_EQ(touched.premiere, 2u);
    EXPECT_EQ(touched.etendue, (STIntervalle{25, 3}));
}

TEST_F(PageList, AnEditMakesThePagesThatItTouchesStaleAndShiftsTheLaterOnes) {
    const struct {
        const char* what;
        STModification edit;
        std::string shown;
    } cases[] = {
        {"insertion", {nullptr, 12, 0, 5}, "0:1[0,10) 1:2[10,25)* 2:3[25,40) "},
        {"insertion at a page's start", {nullptr, 20, 0, 5}, "0:1[0,10) 1:2[10,20)* 2:3[20,40)* "},
        {"removal across a page's start", {nullptr, 8, 4, -4}, "0:1[0,8)* 1:2[8,16)* 2:3[16,31) "},
        {"a format, which moves nothing", {nullptr, 30, 2, 0}, "0:1[0,10) 1:2[10,20) 2:3[20,35)* "},
    };
    for (const auto& c : cases) {
        pages.VideListePages();
        add(0, 10);
        add(10, 20);
        add(20, 35, true);
        pages.SuitModification(c.edit);
        EXPECT_EQ(shown(), c.shown) << c.what;
    }
}

TEST_F(PageList, APageThatSwallowsTheNextRemovesItAndRenumbersTheRest) {
    add(0, 10);
    add(10, 20);
    add(20, 30, false, 0);  // A section that starts again from 0, as a cover page's does.
    add(30, 40, true);
    ASSERT_EQ(shown(), "0:1[0,10) 1:2[10,20) 2:0[20,30) 3:1[30,40) ");

    // The same page again leaves the others as they are.
    EXPECT_FALSE(pages.ValidePage(0, entry(0, 10, 1)).bChangee);
    EXPECT_EQ(shown(), "0:1[0,10) 1:2[10,20) 2:0[20,30) 3:1[30,40) ");

    const STEffetValidation effect = pages.ValidePage(0, entry(0, 20, 1));
    EXPECT_TRUE(effect.bChangee);
    EXPECT_EQ(shown(), "0:1[0,20) 1:0[20,30)* 2:1[30,40)* ");

    // Once the last page ends the document, nothing follows it.
    pages.ValidePage(1, entry(20, 40, 0, true, 0));
    EXPECT_EQ(shown(), "0:1[0,20) 1:0[20,40) ");
    EXPECT_FALSE(pages.bEstAFaire(2));
}

// A blank page where the grown page now ends starts after it, and so is not swallowed.
TEST_F(PageList, APageThatGrowsKeepsTheBlankPageAtItsNewEnd) {
    add(0, 10);
    add(10, 20);
    add(20, 20);  // Blank.
    add(20, 30, true);
    pages.ValidePage(0, entry(0, 20, 1));
    EXPECT_EQ(shown(), "0:1[0,20) 1:2[20,20)* 2:3[20,30)* ");
}

TEST_F(PageList, APageLaidOutAgainChangesTheListWhenItsPlaceOrSizeDiffersByMoreThanRounding) {
    const struct {
        double CRectF::*quantity;
        double moved;
        bool changed;
    } cases[] = {
        {&CRectF::largeur, 0, false},     {&CRectF::largeur, 5e-7, false},
        {&CRectF::largeur, -5e-7, false}, {&CRectF::largeur, 2e-6, true},
        {&CRectF::largeur, -2e-6, true},  {&CRectF::hauteur, 5e-7, false},
        {&CRectF::hauteur, 2e-6, true},   {&CRectF::x, -5e-7, false},
        {&CRectF::x, 1e-6, true},  // the tolerance itself
        {&CRectF::y, 5e-7, false},        {&CRectF::y, -2e-6, true},
    };
    for (const auto& c : cases) {
        CListePages list;
        list.ValidePage(0, entry(0, 10, 1, true));
        CEntreePage again = entry(0, 10, 1, true);
        again.boite->rectangle.*c.quantity += c.moved;
        EXPECT_EQ(list.ValidePage(0, std::move(again)).bChangee, c.changed) << c.moved << " in case " << (&c - cases);
    }
}

// A page that starts at another character, or shows another number, has moved: the fields that show page numbers are
// to be updated. One that only ends elsewhere has not.
TEST_F(PageList, APageLaidOutAgainHasMovedWhenItStartsElsewhereOrHasAnotherNumber) {
    const struct {
        const char* what;
        uint32_t debut, fin;
        size_t number;
        bool moved;
    } cases[] = {
        {"the same page", 5, 10, 2, false},
        {"ending elsewhere", 5, 12, 2, false},
        {"starting elsewhere", 6, 10, 2, true},
        {"with another number", 5, 10, 3, true},
    };
    for (const auto& c : cases) {
        CListePages list;
        list.ValidePage(0, entry(5, 10, 2, true));
        EXPECT_EQ(list.ValidePage(0, entry(c.debut, c.fin, c.number, true)).bDeplacee, c.moved) << c.what;
    }
    CListePages list;
    EXPECT_TRUE(list.ValidePage(0, entry(0, 10, 1, true)).bDeplacee) << "a new page";
}

}  // namespace
}  // namespace zo::test
