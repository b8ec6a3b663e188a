// tests/layout/boxes/hand_built_page.h: a page whose boxes a test places itself.
#pragma once

#include <gtest/gtest.h>

#include "document/layout/boxes/bookmark_box.h"
#include "document/layout/boxes/border_box.h"
#include "document/layout/boxes/label_box.h"
#include "document/layout/boxes/page_box.h"
#include "document/layout/boxes/shape_box.h"
#include "document/notifications.h"
#include "tests/support/recording_painter.h"

namespace zo::test {

/// 600 by 800, with its body at (100, 100) between two bands of 50. Letters are 10 wide, lines 20 high with their
/// baseline at 16.
class HandBuiltPage : public testing::Test {
protected:
    static constexpr STFormatPage kFormat{.taille = {600, 800}, .marges = {100, 50, 100, 50, 50, 50}};

    // The members are initialised before this body runs, so the page and the font already exist
    // here. Setting the rectangle by hand fixes the offset of 100 that turns a place in the body
    // into one on the page.
    HandBuiltPage() {
        body.rectangle = {100, 100, 400, 600};
        font->SetDescription({.taille = 20}, nullptr);
    }

    /// A space, a tab (40 wide), "¶" and "|", which ends a field, are segments of their own.
    void fill(CBoiteParagraphe& box, std::u16string_view text) {
        using enum EGenreSegment;
        // One pass makes one segment. Its length runs to the next separator, cut at the end of the
        // text, and is raised to 1 when a separator stands at i itself, since a length of 0 would
        // not advance the loop. For "ab¶", i = 0 finds the mark at 2 and takes two letters; i = 2
        // finds it at once and takes 1.
        for (size_t i = 0, length = 1; i < text.size(); i += length) {
            length = std::max<size_t>(std::min(text.find_first_of(u" \t¶|", i), text.size()) - i, 1);
            if (text[i] == u'¶')
                box.AjouteMarque(MarqueParagraphe, font, painter.get());
            else if (text[i] == u'|')
                box.AjouteMarque(FinChamp, font, nullptr);
            else if (text[i] == u'\t')
                box.segments.push_back({.police = font, .supplement = 40, .debut = uint32_t(i), .genre = Tabulation});
            else
                box.segments.push_back({shaped(text.substr(i, length)), font, 0, uint32_t(i), uint32_t(length),
                                        text[i] == u' ' ? Espace : Texte});
        }
        // Segments are pushed straight into the box above, so the width has to be computed once
        // they are complete.
        box.RecalculeLargeur();
        box.rectangle.hauteur = 20;
        box.ascension = 16;
        box.descente = 4;
        box.epaisseurTrait = 1;
    }

    Ref<IAnalyseDessinTexte> shaped(std::u16string_view text) { return painter->vpiAnalyseDessinTexte(*font, text, 0); }

    // Letter i of the line has the position given plus i, and the place counts from the corner of
    // the container. The rectangle starts without a size, which fill provides.
    CBoiteParagraphe& text(CBoiteConteneur& in, CPointF at, uint32_t position, std::u16string_view letters,
                           ElementsAttaches attached = {}) {
        CBoiteParagraphe& box = *in.pclAjouteParagraphe(attached);
        box.rectangle = {at.x, at.y};
        box.position.base = position;
        fill(box, letters);
        return box;
    }

    CBoiteImage& picture(CBoiteConteneur& in, CRectF where, uint32_t position, ECouche layer, uint32_t z = 0) {
        auto& box = in.Ajoute<CBoiteImage>();
        box.rectangle = where;
        box.position.base = position;
        box.couche = layer;
        box.ordreZ = z;
        return box;
    }

    CBoiteConteneur& container(CBoiteConteneur& in, ERoleConteneur role, CRectF where, uint32_t position) {
        CBoiteConteneur& box = *in.pclAjouteConteneur(role);
        box.rectangle = where;
        box.position.base = position;
        return box;
    }

    CBoiteLibelleNumerotation& label(CPointF at, uint32_t position, std::u16string letters, STCleListe key = {}) {
        CBoiteLibelleNumerotation& box = *body.pclAjouteLibelle();
        // For "1." the letters take 20 and the tab 40, which is why tests start the text beside a
        // label at x = 60.
        box.CreeBoiteLibelleNumerotation(std::move(letters), ESuffixe::Tabulation, placing(at));
        box.position.base = position;
        box.cle = key;
        return box;
    }

    FPlaceTexte placing(CPointF at) {
        // The closure holds a pointer to the fixture, so it must not outlive it.
        return [this, at](CBoiteParagraphe& box, std::u16string_view letters) {
            box.rectangle = {at.x, at.y};
            fill(box, letters);
        };
    }

    /// At that height of the body, one row of cells 100 by 30, margins of 5 included, each holding "ab¶".
    /// Rows of cells 100 px wide and 30 px high, each cell holding "ab¶".
    CBoiteConteneur& table(double y, uint32_t position, uint32_t cells, uint32_t rows = 1) {
        auto& whole = container(body, ERoleConteneur::Tableau, {0, y, 100.0 * cells, 30.0 * rows}, position);
        for (uint32_t r = 0; r < rows; ++r) {
            // A cell holds three characters: a, b and the mark. From position 100 with 2 cells,
            // the second row starts at 106 and its second cell at 109.
            const uint32_t start = position + 3 * cells * r;
            auto& row = container(whole, ERoleConteneur::Ligne, {0, 30.0 * r, 100.0 * cells, 30}, start);
            for (uint32_t i = 0; i < cells; ++i) {
                // The rectangle is what the margins leave, 90 by 20 at (5, 5); the overhang of 5
                // set below makes up the 100 by 30 again.
                auto& cell = container(row, ERoleConteneur::Cellule, {100.0 * i + 5, 5, 90, 20}, start + 3 * i);
                cell.debords = {5, 5, 5, 5};
                text(cell, {0, 0}, start + 3 * i, u"ab¶");
            }
        }
        return whole;
    }

    std::vector<STZoneRedessin> repaints;
    // Declared before the page, which is built on it. The callback appends to repaints as long as
    // the fixture lives, so a test clears that list before the step that it measures.
    const Ref<CRessourcesBoites> resources = Cree<CRessourcesBoites>([this](uint32_t index, const CRectF& where) {
        repaints.push_back({index, where});
    });
    const Ref<RecordingPainter> painter = Cree<RecordingPainter>();
    // Made by the painter, which therefore has to be declared first.
    const Ref<IPolice> font = painter->vpclCreePolice();
    CBoitePage page{*resources, kFormat, 7, 8};
    // A reference into page, so it must stay declared after it.
    CBoiteConteneur& body = page.corps;
};

}  // namespace zo::test
