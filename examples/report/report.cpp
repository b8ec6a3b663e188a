// examples/report/report.cpp: writes a report as a program of the language would, through the library's records alone.
//
// usage: report [FOLDER]     Leaves report.docx, report.html and report.png, its first page, in FOLDER (out).
#include <filesystem>
#include <iostream>

#include "abi/painting/image_object.h"
#include "graphics/painting/painter_access.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"

namespace zo::host {
namespace {

using namespace ids;
using namespace ids::function;

// Colours are 0xBBGGRR, and lengths millimetres.
constexpr uint32_t kNavy = 0x6B3A1F, kPaleBlue = 0xF7E8DC, kGrey = 0x707070;
constexpr int32_t kCentred = 1, kRightAligned = 2;
constexpr int32_t kFieldElement = 4;
constexpr int32_t kAtTheEnd = 0;

// The chart and the table both read these figures, and the number of quarters sets the number of
// table rows.
constexpr struct {
    const char* name;
    int crossings, passengers;
} kQuarters[] = {{"Winter", 212, 9140}, {"Spring", 348, 21870}, {"Summer", 506, 44310}, {"Autumn", 301, 17620}};

/// A bar for the passengers of each quarter, as an Image of the host.
Value chart() {
    // Four bars, 70 wide and 110 apart from x = 40, end at 40 + 330 + 70 = 440, which leaves the
    // same margin of 40 on the right.
    constexpr CXSize kSize{480, 130};
    std::string svg =
        sFormate(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">)", kSize.largeur, kSize.hauteur);
    // This text does not go through sFormate, so its percent signs stand as they are.
    svg += R"(<rect width="100%" height="100%" fill="#f3f7fb"/>)";
    int x = 40;
    for (const auto& quarter : kQuarters) {
        // One pixel stands for 400 passengers and the division drops the rest: Summer's 44310 give
        // 110 of the 130 pixels, Winter's 9140 give 22. A quarter of 52400 or more would rise
        // above the top.
        const int height = quarter.passengers / 400;
        // SVG measures y downwards, so a bar stands on the bottom edge when its top is at the full
        // height less its own: 130 - 110 = 20 for Summer.
        svg += sFormate(R"(<rect x="%d" y="%d" width="70" height="%d" fill="#3f7cb8"/>)", x, kSize.hauteur - height,
                        height);
        x += 110;
    }
    const Ref<IImagePNT> drawing = piCreeImage();
    CXError error;
    // The closing tag is added only here, after the last bar, as the drawing has to be well-formed
    // XML to load.
    if (!drawing->vbChargeMemoire(EnOctets(svg + "</svg>"), &error)) throw Error(error);
    const Value image = Library::createForeign(kDescripteurImage).check();
    // The drawing is turned into pixels at the size the SVG declares, so nothing is scaled, and it
    // is these pixels that the Image receives.
    const Ref<IImagePNT> pixels = drawing->vpiRasterise(kSize, &error);
    if (!pixels) throw Error(error);
    image.model<IImageVM>()->vSetImage(pixels);
    return image;
}

// Builds the document in write() and puts it on disk in save(). Both work on the one document the
// object holds, so write() has to come first, and calling it twice would append everything again.
class Report {
public:
    // The order matters: styles come before the paragraphs that name them, the text follows from
    // top to bottom because almost everything is appended, and the table of contents goes in last,
    // when the headings exist.
    void write() {
        document_.get(document::kProperties).set(properties::kTitle, "Harbour ferry: the year in review").check();
        // The first argument is the identifier that addParagraph() is given later; the last two
        // are the size of the characters and the space before the paragraph.
        addStyle("Title", "Title", 26, 0);
        addStyle("Heading1", "heading 1", 16, 4);
        addStyle("Heading2", "heading 2", 13, 2);

        addParagraph("Harbour ferry: the year in review", "Title");
        // An empty paragraph holds the place under the title until the table of contents can be
        // inserted there.
        const Value placeOfContents = addParagraph("");
        addParagraph("Summary", "Heading1");
        addParagraph(
            "The ferry made more crossings than in any year before, and nearly half of its passengers came "
            "in the summer. Three changes account for most of the growth:");
        addList({"a late crossing on Fridays and Saturdays;", "bicycles carried free of charge;",
                 "one ticket for the ferry and the tram."});
        addParagraph("Traffic", "Heading1");
        addParagraph("By quarter", "Heading2");
        addTable();
        addParagraph("Passengers", "Heading2");
        library_.call(kAppend, {document_, chart()}).check();
        addFooter();
        // This runs after all the text is in, and turns the summary's opening into "The harbour
        // ferry made more crossings".
        library_.call(kReplace, {document_, "The ferry", "The harbour ferry"}).check();

        // The start is read now, from the paragraph kept since the beginning, and a fragment made
        // from it says where the contents go.
        const Value start = placeOfContents.get(paragraph::kStart);
        library_.call(kInsertContents, {library_.create(ETypeModele::DocFragment, {document_, start})}).check();
    }

    void save(const std::filesystem::path& folder) const {
        std::filesystem::create_directories(folder);
        const auto written = [&](const char* name) { std::cout << "wrote " << (folder / name).string() << '\n'; };

        // Drawing lays the document out, which gives the table of contents its page numbers.
        const Value page = library_.call(kToImage, {document_, 1}).check();
        CXError error;
        // A null page comes without a CXError to report, so the message is made here.
        if (page.isNull()) throw std::runtime_error("the first page cannot be drawn");
        if (!page.model<IImageVM>()->vpiGetImage()->vbSauveFichier((folder / "report.png").u16string(),
                                                                   EFormatImage::Png, &error))
            throw Error(error);
        written("report.png");
        // The DOCX is saved after the drawing above, so that it holds a table of contents with
        // page numbers.
        library_.call(kSave, {document_, (folder / "report.docx").string()}).check();
        written("report.docx");
        // The export answers with a boolean, and a false one has to be turned into an exception
        // here, or main would end as if the file had been written.
        if (!library_.call(kToHtml, {document_, (folder / "report.html").string()}).boolean())
            throw std::runtime_error("the report cannot be exported");
        written("report.html");
    }

private:
    // Makes a bold navy style on top of "Normal", so a heading differs from the body text only in
    // what is set here. The space after it is 2 millimetres for each of them.
    void addStyle(const char* id, const char* name, double size, double spaceBefore) {
        const Value style = library_.create(ETypeModele::DocStyle);
        style.set(style::kId, id).check();
        style.set(style::kName, name).check();
        style.set(style::kBasedOn, "Normal").check();
        // The format and the layout are records inside the style: what is set on the value that
        // get() returns is set on the style itself.
        style.get(style::kFormat).set(character_format::kSize, size).check();
        style.get(style::kFormat).set(character_format::kBold, true).check();
        style.get(style::kFormat).set(character_format::kColour, kNavy).check();
        style.get(style::kLayout).set(paragraph_layout::kSpaceBefore, spaceBefore).check();
        style.get(style::kLayout).set(paragraph_layout::kSpaceAfter, 2.0).check();
        document_.get(document::kStyles).add(style).check();
    }

    // The line end closes the paragraph, so that the next text appended starts its own. The call
    // returns the fragment it added, whose first paragraph is the one handed back for further
    // settings.
    Value addParagraph(const std::string& text, const char* style = nullptr) {
        const Value paragraph = library_.call(kAppend, {document_, text + "\r\n"}).get(fragment::kParagraphs).at(0);
        // Without a style the paragraph keeps the one it was appended with.
        if (style) paragraph.set(paragraph::kStyle, style).check();
        return paragraph.check();
    }

    // All the items share one list, which is what makes their numbers run on from one to the next.
    void addList(std::initializer_list<const char*> items) {
        const Value list = library_.create(ETypeModele::DocNumerotation);
        const Value level = list.get(numbering::kLevels).at(0);
        level.set(numbering_level::kStart, 1).check();
        // The "%1" is replaced by the number of the item at the first level, which gives "1.",
        // "2." and "3.".
        level.set(numbering_level::kText, "%1.").check();
        level.get(numbering_level::kLayout).set(paragraph_layout::kLeftIndent, 12.0).check();
        // The negative indent hangs the number to the left of the text: the first line starts at
        // 12 - 6 = 6 millimetres and the others at 12.
        level.get(numbering_level::kLayout).set(paragraph_layout::kFirstLineIndent, -6.0).check();
        // Adding the list yields the identifier by which the paragraphs below refer to it, so it
        // has to come before them.
        const Value id = document_.get(document::kLists).add(list);
        for (const char* item : items) {
            const Value paragraph = addParagraph(item);
            paragraph.get(paragraph::kNumbering).set(paragraph_numbering::kList, id).check();
            paragraph.get(paragraph::kLayout).set(paragraph_layout::kSpaceAfter, 0.0).check();
        }
    }

    void addTable() {
        // No line end follows this text, unlike that of addParagraph(), so the table is inserted
        // while this paragraph is the last one.
        library_.call(kAppend, {document_, "Crossings and passengers, both ways together:"}).check();
        // Three columns, and 4 + 1 = 5 rows: one for the headings and one for each quarter.
        const Value inserted = library_.call(kInsertTable, {document_, kAtTheEnd, 3, std::size(kQuarters) + 1});
        // The fragment starts in the paragraph before the table.
        const Value cells = inserted.get(fragment::kParagraphs).at(1).get(paragraph::kTable).get(table::kCells);
        // Shared by the calls of addRow, each of which fills the next row, so the rows have to be
        // given from top to bottom and cannot outnumber those inserted above.
        int32_t row = 0;
        const auto addRow = [&](std::initializer_list<std::string> texts) {
            for (int32_t column = 0; const std::string& text : texts) {
                const Value cell = cells.subscript(0, {row, column});
                const Value start = cell.get(cell::kContent).get(fragment::kStart);
                const Value content = library_.call(kInsert, {document_, start, text}).check();
                // The column is tested and then advanced here, so this line has to stay ahead of
                // the continue. Column 0 holds names and keeps its alignment; the figures and
                // their headings go to the right.
                if (column++ > 0) cell.get(cell::kLayout).set(paragraph_layout::kAlignment, kRightAligned).check();
                // Only row 0, the headings, goes on to be bold and shaded.
                if (row > 0) continue;
                content.get(fragment::kFormat).set(character_format::kBold, true).check();
                cell.get(cell::kLayout).set(paragraph_layout::kShadingColour, kPaleBlue).check();
            }
            ++row;
        };
        addRow({"Quarter", "Crossings", "Passengers"});
        for (const auto& quarter : kQuarters)
            addRow({quarter.name, std::to_string(quarter.crossings), std::to_string(quarter.passengers)});
    }

    void addFooter() {
        const Value footer = document_.get(document::kSection).get(section::kFooters).get(headers::kDefault);
        // The text and the page number are appended in reading order. Neither ends the paragraph,
        // so both stay on one line.
        library_.call(kAppend, {footer, "Harbour ferry — page "})
            .get(fragment::kFormat)
            .set(character_format::kColour, kGrey)
            .check();
        // A PAGE field shows the number of the page it is drawn on, so one footer serves every
        // page.
        const Value pageNumber = library_.create(ETypeModele::DocElement);
        pageNumber.set(element::kKind, kFieldElement).check();
        pageNumber.get(element::kField).set(field::kInstruction, "PAGE").check();
        // The grey set above covers only the fragment of text, so the field needs its own.
        pageNumber.get(element::kField).get(field::kFormat).set(character_format::kColour, kGrey).check();
        library_.call(kAppend, {footer, pageNumber}).check();
        // The first paragraph holds both the text and the field, and aligning it centres them
        // together.
        footer.get(header::kParagraphs)
            .at(0)
            .get(paragraph::kLayout)
            .set(paragraph_layout::kAlignment, kCentred)
            .check();
    }

    // Members are initialised in the order they are declared, and the document is created by the
    // library, so the library has to stay first.
    const Library library_;
    const Value document_ = library_.create(ETypeModele::Document);
};

}  // namespace
}  // namespace zo::host

int main(int count, char** words) try {
    zo::host::Report report;
    report.write();
    report.save(count > 1 ? words[1] : "out");
} catch (const std::exception& error) {
    std::cerr << "report: " << error.what() << '\n';
    return 1;
}
