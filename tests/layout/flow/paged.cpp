// tests/layout/flow/paged.cpp: builds the documents, and reads the pages back from a recording painter.
#include "tests/layout/flow/paged.h"

#include <cmath>

#include "document/fields/field_results.h"
#include "document/layout/drawing/draw_command.h"
#include "document/services.h"
#include "graphics/painting/painting_visitor.h"
#include "platform/code_pages.h"

namespace zo::test {
namespace {

// Matches the 600 twips of margin in section(): 600 / 15 = 40. The two must change together.
constexpr double kMargin = 40;

std::string whole(double value) {
    return std::to_string(std::lround(value));
}

// Drawings are measured in EMU, 914400 to the inch, which at 96 pixels to the inch makes 9525 a
// pixel: 10 px gives "95250".
std::string emu(double pixels) {
    return whole(pixels * 9525);
}

std::vector<PaintCall> textsOf(const STPageMiseEnPage& page) {
    const auto painter = Cree<RecordingPainter>();
    CVisiteurDessinPeintre context(painter);
    CCommandeDessin command(context);
    page.boite->vnAccepte(command, EModeParcours::Document);
    return painter->all("text");
}

// Moves the origin only. A first baseline at 56 on the page becomes 16, and what lies above or
// left of the body gets negative coordinates.
CRectF inBody(CRectF onPage) {
    return {onPage.x - kMargin, onPage.y - kMargin, onPage.largeur, onPage.hauteur};
}

void append(std::string& list, std::string_view separator, std::string_view item) {
    if (!list.empty()) list += separator;
    list += item;
}

void addDefinitions(Docx& file) {
    // The size is in half-points: 30 is 15 pt, or 20 px at 96 pixels to the inch. Single line
    // spacing and no space after keep paragraphs from adding height.
    file.with(
        ETypeElement::PartieStyles,
        fromShort(R"(<docDefaults><rPrDefault><rPr><sz val="30"/></rPr></rPrDefault>)"
                  R"(<pPrDefault><pPr><spacing after="0" line="240" lineRule="auto"/></pPr></pPrDefault></docDefaults>)"
                  R"(<style type="paragraph" default="1" styleId="Normal"><name val="Normal"/></style>)"
                  R"(<style type="character" styleId="Hyperlink"><name val="Hyperlink"/>)"
                  R"(<rPr><color val="0000FF"/></rPr></style>)"));
    file.with(ETypeElement::PartieSettings, fromShort(R"(<defaultTabStop val="750"/>)"));
    file.with(ETypeElement::PartieNumbering,
              fromShort(R"(<abstractNum abstractNumId="0"><lvl ilvl="0"><start val="1"/><numFmt val="decimal"/>)"
                        R"(<lvlText val="%1."/><pPr><ind left="600" hanging="600"/></pPr></lvl></abstractNum>)"
                        R"(<num numId="1"><abstractNumId val="0"/></num>)"));
}

}  // namespace

std::string section(std::string_view more) {
    // In pixels the page is 4275 / 15 = 285 by 2775 / 15 = 185. Less 40 on each side, that leaves
    // the body of 205 by 105.
    return "<sectPr>" + std::string(more) +
           R"(<pgSz w="4275" h="2775"/><pgMar top="600" left="600" bottom="600" right="600" header="150" footer="150"/></sectPr>)";
}

std::string para(std::string_view content, std::string_view properties) {
    return "<p><pPr>" + std::string(properties) + "</pPr>" + std::string(content) + "</p>";
}

// Five lines of 20 px fit the 105 px body, so a sixth goes on to a second page.
std::string lines(int count) {
    std::string paragraphs;
    for (int i = 0; i < count; ++i) paragraphs += para("{l" + std::to_string(i) + "}");
    return paragraphs;
}

std::string field(std::string_view instruction, std::string_view result) {
    return R"(<r><fldChar fldCharType="begin"/><instrText>)" + std::string(instruction) +
           R"(</instrText><fldChar fldCharType="separate"/></r>)" + std::string(result) +
           R"(<r><fldChar fldCharType="end"/></r>)";
}

std::string drawing(CSizeF size, std::string_view anchor, std::string_view graphic) {
    const std::string tag = anchor.empty() ? "wp:inline" : "wp:anchor";
    return "<r><drawing><" + tag + "><wp:extent cx='" + emu(size.largeur) + "' cy='" + emu(size.hauteur) + "'/>" +
           std::string(anchor) + "<a:graphic><a:graphicData>" + std::string(graphic.empty() ? "<pic:pic/>" : graphic) +
           "</a:graphicData></a:graphic></" + tag + "></drawing></r>";
}

// The wrap text ends the element's name: "Square" makes wp:wrapSquare, and attributes may follow
// it in the same string. Both offsets count from the same origin.
std::string anchorAt(CPointF offset, std::string_view wrap, std::string_view from) {
    const auto position = [&](const std::string& tag, double pixels) {
        return "<" + tag + " relativeFrom='" + std::string(from) + "'><wp:posOffset>" + emu(pixels) +
               "</wp:posOffset></" + tag + ">";
    };
    return position("wp:positionH", offset.x) + position("wp:positionV", offset.y) + "<wp:wrap" + std::string(wrap) +
           "/>";
}

std::string rounded(const CRectF& r) {
    return whole(r.x) + "," + whole(r.y) + " " + whole(r.largeur) + "x" + whole(r.hauteur);
}

// Only the last characters of the body are tested, so a section inside the last paragraph's
// properties still gets the usual one after it. The caller's parts are added after the common
// definitions.
Paged::Paged(std::string body, const Parts& parts, STReglagesMiseEnPage given)
    : story(body.ends_with("</sectPr>") ? body : body + section(),
            [&](Docx& file) {
                addDefinitions(file);
                if (parts) parts(file);
            }),
      settings(std::move(given)) {
    // Replaces any field service in the given settings with this object. It must come before
    // paginator(), which passes the settings on.
    settings.champs = this;
    CPaginateur layout = paginator();
    // The first page starts from a default state, and each page's suite is the start of the next.
    // An empty suite, or no page, ends the loop. suite is read before the page is moved away.
    for (std::optional<CEtatDebutPage> start{std::in_place}; start;) {
        std::optional<STPageMiseEnPage> page = layout.MetEnPage(*start);
        if (!page) break;
        start = page->suite;
        pages.push_back(std::move(*page));
    }
}

CPaginateur Paged::paginator() {
    return {story.package(), fonts, Cree<CRessourcesBoites>(), settings};
}

std::string Paged::shown(const STPageMiseEnPage& page) {
    std::string all;
    for (const PaintCall& call : textsOf(page)) {
        const CRectF box = inBody(call.boxOnDevice());
        append(all, " ", sVersUTF8(call.text) + "@" + whole(box.x) + "," + whole(box.y));
    }
    return all;
}

std::string Paged::words() const {
    std::string all;
    for (const STPageMiseEnPage& page : pages) {
        // A page without text still gets its bar, so a blank page between two others reads as
        // "a||b".
        if (&page != &pages.front()) all += "|";
        std::optional<long> baseline;
        for (const PaintCall& call : textsOf(page)) {
            const long y = std::lround(call.boxOnDevice().y);
            // The baseline is forgotten at each new page, so its first word gets no separator.
            // Baselines of 56, 56 and 76 give "a b/c".
            all += (!baseline ? "" : y == baseline ? " " : "/") + sVersUTF8(call.text);
            baseline = y;
        }
    }
    return all;
}

// The pointers lead into the box trees held by pages and own nothing. A page index out of range
// throws.
std::vector<CBoite*> Paged::boxes(EGenreBoite kind, size_t page) const {
    std::vector<CBoite*> found;
    pages.at(page).boite->corps.PourChaqueDescendant([&](CBoite& box) {
        if (box.vnGetGenre() == kind) found.push_back(&box);
    });
    return found;
}

std::string Paged::places(EGenreBoite kind, size_t page) const {
    std::string all;
    for (const CBoite* box : boxes(kind, page))
        append(all, "; ", rounded(inBody(box->RectangleVersPage(box->rectangle))));
    return all;
}

std::string Paged::places(ERoleConteneur role, size_t page) const {
    std::string all;
    for (CBoite* box : boxes(EGenreBoite::Conteneur, page)) {
        const CBoiteConteneur& container = *pclGetBoiteConteneur(box);
        if (container.role == role) append(all, "; ", rounded(inBody(container.RectangleExterieur())));
    }
    return all;
}

STInstructionLue Paged::LitInstruction(std::u16string_view instruction) {
    if (instruction == u"SYMBOL") return {kChampAutre, STSymboleChamp{u"*", u"Symbol"}};
    // A symbol of a code is read as a document reads it.
    if (instruction.starts_with(u"SYMBOL ")) return ChampsMiseEnPage().LitInstruction(instruction);
    // So is a page number with switches.
    if (instruction.starts_with(u"PAGE ")) return ChampsMiseEnPage().LitInstruction(instruction);
    if (instruction == u"TOC") return {kChampTableDesMatieres};
    // The whole instruction is compared, so one that matches none of these exactly, even by a
    // space, becomes kChampAutre.
    return {instruction == u"PAGE" ? kChampPage : instruction == u"NUMPAGES" ? kChampNombrePages : kChampAutre};
}

std::unique_ptr<IChampsMiseEnPage::CMemoire> Paged::CreeMemoire() {
    // The memory comes from the same service that sResultatSurPage hands it back to for a PAGE
    // with switches.
    return ChampsMiseEnPage().CreeMemoire();
}

std::optional<std::u16string> Paged::sResultatSurPage(std::u16string_view instruction, std::u16string_view language,
                                                      STPageDuChamp page, CMemoire& memory) {
    // A number with switches is worked out as a document works it out, in the field's language.
    if (instruction.starts_with(u"PAGE "))
        return ChampsMiseEnPage().sResultatSurPage(instruction, language, page, memory);
    // Any instruction but the bare PAGE yields the page count: with numero 2 and nombrePages 5,
    // PAGE gives "2" and NUMPAGES "5".
    return sDepuisUTF8(std::to_string(instruction == u"PAGE" ? page.numero : page.nombrePages));
}

}  // namespace zo::test
