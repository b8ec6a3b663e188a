// tests/engine/editor.cpp: the fixture's document, and what is read back from its pages.
#include "tests/engine/editor.h"

#include <sstream>

namespace zo::test {
namespace {

// Sizes are in half-points: 24 is 12 pt, or 16 px. With single line spacing and nothing after a
// paragraph, lines follow each other without gaps, and tests can work out places from line
// numbers.
constexpr std::string_view kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='24'/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after='0' w:line='240' "
    "w:lineRule='auto'/></w:pPr></w:pPrDefault></w:docDefaults>";
constexpr std::string_view kNumbering =
    "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='1'/><w:numFmt w:val='decimal'/>"
    "<w:lvlText w:val='%1.'/></w:lvl></w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>";

// Page sizes are in twips, 15 to a pixel: 3600 by 2400 is 240 by 160 px, and 300 is 20 px. The
// reference's id has to match the one under which the constructor adds the footer part.
std::string withSection(std::string_view body, bool footer) {
    return std::string(body) + "<sectPr>" + (footer ? "<footerReference w:type='default' r:id='footer'/>" : "") +
           "<pgSz w:w='3600' w:h='2400'/><pgMar w:top='300' w:left='300' w:bottom='300' w:right='300' w:header='0' "
           "w:footer='0' w:gutter='0'/></sectPr>";
}

// Notes a page in the entry phase alone, so that a page visited in several phases is listed once.
// It does not own the pages.
struct PageCollector final : ICommandeMiseEnPage {
    ESuiteVisite nVisitePage(CBoitePage& page, EPhaseVisite phase, ESuiteVisite) override {
        if (phase == EPhaseVisite::Entree) pages.push_back(&page);
        return ESuiteVisite::Passe;
    }

    std::vector<CBoitePage*> pages;
};

}  // namespace

// A count of zero or less gives an empty string.
std::string repeated(std::string_view text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

std::string numberedParagraphs(int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += "<p>{line " + std::to_string(i) + "}</p>";
    return all;
}

// Members are built in the order of their declaration: the fixed metrics are in place before the
// document and the control can measure any text, and the control goes before the document that it
// shows.
Editor::Editor(std::string_view body, std::string_view footer)
    : document(withSection(body, !footer.empty()),
               [&](Docx& docx) {
                   docx.with(ETypeElement::PartieStyles, kStyles).with(ETypeElement::PartieNumbering, kNumbering);
                   // Added under the same condition as the reference in the section, so that
                   // neither is there without the other.
                   if (!footer.empty()) docx.with(ETypeElement::PartieFooter, fromShort(footer), "footer");
               }),
      control(Cree<host::DocumentControl>(Ref(document.get()))) {
    // A test starts from finished pages, not from a first layout still under way on the worker.
    engine().vAttendFinTravaux();
}

std::vector<CBoitePage*> Editor::pages() const {
    engine().vAttendFinTravaux();
    PageCollector collector;
    engine().EnvoieCommande(collector, EModeParcours::Document);
    return collector.pages;
}

// Two layouts can be compared as plain strings. A box reads as its kind, its position and length,
// its rectangle on the page and its number of attached items.
std::string Editor::layout() const {
    std::ostringstream out;
    for (CBoitePage* page : pages()) {
        out << "page " << page->nGetIndice() << " #" << page->numero << " " << page->vnGetPosition() << ".."
            << page->nGetFinPlage() << " " << page->rectangle.largeur << "x" << page->rectangle.hauteur << "\n";
        for (const EZonePage zone : kZonesPage) {
            page->Partie(zone).PourChaqueDescendant([&](CBoite& box) {
                const auto [x, y, width, height] = box.vGetRectanglePage();
                out << "  " << static_cast<int>(box.vnGetGenre()) << " @" << box.vnGetPosition() << "+"
                    << box.vnGetNombreCaracteres(true) << " " << x << "," << y << " " << width << "x" << height << " "
                    << box.Attaches().size() << "\n";
            });
        }
        out << sVersUTF8(drawnText(page->nGetIndice())) << "\n";
    }
    return out.str();
}

std::u16string Editor::drawnText(uint32_t page) const {
    engine().vAttendFinTravaux();
    const auto painter = Cree<RecordingPainter>();
    control->draw(page, *painter, false);
    std::u16string all;
    for (const PaintCall& call : painter->all("text")) all += call.text;
    std::erase(all, u' ');
    return all;
}

std::vector<CRectF> Editor::overlays(uint32_t page, EStyleSurimpression style, EZonePage zone) const {
    std::vector<CRectF> bounds;
    // A page that does not exist throws from at() rather than giving an empty list, which a test
    // could take for a page without overlays.
    for (const auto& overlay : pages().at(page)->Surimpressions(zone))
        if (overlay->Description().style == style) bounds.push_back(overlay->GetLimites());
    return bounds;
}

}  // namespace zo::test
