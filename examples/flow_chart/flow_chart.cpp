// examples/flow_chart/flow_chart.cpp: draws a flow chart as a program of the language would.
//
// usage: flow_chart [FOLDER]     Leaves flow_chart.zvdiag and flow_chart.png in FOLDER (out), beside the vector
//                                files of the ticket and the ferry.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "abi/geometry.h"
#include "abi/painting/image_object.h"
#include "graphics/images/image_holder.h"
#include "host/vm/client/diagram_ids.h"
#include "host/vm/client/library.h"
#include "runtime/errors/error.h"

namespace zo::host {
namespace {

using namespace ids;

/// Colours are 0xBBGGRR.
struct Look {
    uint32_t fill, border, text;
};
// kNavy shows the byte order: 0x6B3A1F has red 1F, green 3A and blue 6B, the colour that the
// title's HTML and the ferry's hull write as #1f3a6b. kNone lies outside the 24 bits of a colour.
constexpr uint32_t kNone = 0xFFFFFFFF, kNavy = 0x6B3A1F, kSlate = 0x86705F, kWhite = 0xFFFFFF;
constexpr Look kTerminal{kNavy, kNavy, kWhite}, kStep{0xF9EDE2, 0xB87C3F, kNavy},
    kQuestion{0xD2F1FD, 0x2B9AD9, 0x0A3F5C}, kGood{0xE6F5DF, 0x5F9B3C, 0x2E4F16},
    kSetback{0xE4E6FB, 0x555FCE, 0x1E2472}, kCaption{kNone, kNone, kSlate};

/// A ticket, shown as a picture.
constexpr std::string_view kTicket =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='40' viewBox='0 0 64 40'>"
    "<path d='M4 4H60V14A6 6 0 0 0 60 26V36H4V26A6 6 0 0 0 4 14Z' fill='#fdf1d2' stroke='#d99a2b' stroke-width='2'/>"
    "<path d='M22 7V33' stroke='#d99a2b' stroke-width='1.5' stroke-dasharray='3 3'/>"
    "<path d='M30 15H52M30 21H48M30 27H52' stroke='#0a3f5c' stroke-width='2'/></svg>";
/// A ferry, taken apart into shapes of free outline, one for each path of the drawing.
constexpr std::string_view kFerry =
    "<svg xmlns='http://www.w3.org/2000/svg' width='170' height='64' viewBox='0 0 170 64'>"
    "<path d='M4 60Q18 53 32 60T60 60T88 60T116 60T144 60T168 60' fill='none' stroke='#3f7cb8' stroke-width='2'/>"
    "<path d='M10 36H160L144 55H26Z' fill='#1f3a6b'/>"
    "<path d='M38 20H124V36H38Z' fill='#e2edf9' stroke='#3f7cb8' stroke-width='1.5'/>"
    "<path d='M46 25H56V31H46ZM64 25H74V31H64ZM82 25H92V31H82ZM100 25H110V31H100Z' fill='#3f7cb8'/>"
    "<path d='M98 4H112V20H98Z' fill='#ce5f55'/></svg>";

// In percent of a shape's box.
constexpr CPointF kTop{50, 0}, kRight{100, 50}, kBottom{50, 100}, kLeft{0, 50};
// These belong to three different properties: the style of a link's end, the way that the end is
// attached, and the style of a border.
constexpr int32_t kNoMark = 0, kOnTheAnchor = 1, kDashed = 2;

// Builds one diagram through library_ and writes it out. Call draw() before save(), which writes
// whatever diagram_ holds at that moment. Shapes must exist before they are linked, since a link
// puts anchor points on both of them.
class FlowChart {
public:
    explicit FlowChart(std::filesystem::path folder) : folder_(std::move(folder)) {
        // Also makes missing parent folders, and accepts a folder that exists. It has to come
        // before draw(), which already writes vector files there, as opening a stream does not
        // create folders.
        std::filesystem::create_directories(folder_);
    }

    void draw() {
        const Value title = add(ETypeModele::DiagRectangle, {40, 40, 460, 60}, kCaption, "");
        title.get(shape::kText)
            .set(shape_text::kHtml,
                 "<p><span style='font-size:19pt; color:#1f3a6b'><b>Boarding the ferry</b></span><br>"
                 "From the ticket gate to the <i>open water</i></p>")
            .check();

        // Boxes are x, y, width and height. The left column is centred on x = 130 (55 + 150 / 2,
        // 40 + 180 / 2, 50 + 160 / 2), so its links from bottom to top run straight down; keep
        // that centre when changing a width.
        const Value start = box({55, 120, 150, 40}, kTerminal, "Arrive at the quay", 40);
        const Value booked = decision({40, 200, 180, 90}, "Booked?");
        const Value buy = polygon({320, 217, 180, 56}, kStep, "Buy a ticket", {{12, 0}, {100, 0}, {88, 100}, {0, 100}});
        const Value scan = box({50, 335, 160, 56}, kStep, "Scan the ticket", 12);
        const Value room = decision({40, 431, 180, 90}, "Room aboard?");
        const Value wait = box({330, 448, 160, 56}, kSetback, "Wait for the next crossing", 12);
        const Value board = box({50, 566, 160, 56}, kGood, "Go aboard", 12);
        const Value list = add(ETypeModele::DiagOvale, {330, 562, 160, 64}, kStep, "Passenger list");
        const Value end = box({55, 662, 150, 40}, kTerminal, "Cast off", 40);

        link(start, kBottom, booked, kTop);
        link(booked, kBottom, scan, kTop);
        // The slanted left side of this shape goes from 12 percent at the top to 0 at the bottom,
        // so at half height it stands at 6 percent, where the arrow must land to touch it.
        link(booked, kRight, buy, {6, 50});
        // This arrow and the one from the waiting box both enter the right side of the scan box,
        // at 30 and 70 percent of its height, so that they do not meet in one point.
        link(buy, kBottom, scan, {100, 30});
        link(scan, kBottom, room, kTop);
        link(room, kBottom, board, kTop);
        link(room, kRight, wait, kLeft);
        link(wait, kTop, scan, {100, 70});
        link(board, kRight, list, kLeft).get(shape::kBorder).set(shape_border::kStyle, kDashed).check();
        link(board, kBottom, end, kTop);
        picture({512, 225, 64, 40}, kTicket);
        drawing({360, 646}, kFerry);
        add(ETypeModele::DiagRectangle, {330, 690, 160, 26}, kCaption, "The 7:40 crossing");
        // The middle heights of the two decisions: 200 + 90 / 2 and 431 + 90 / 2. "no" rests just
        // above the arrow that leaves the right corner at x = 220, and "yes" starts 3 below the
        // bottom corner, to the right of the arrow at x = 130.
        for (const double y : {245, 476}) {
            add(ETypeModele::DiagRectangle, {222, y - 26, 44, 26}, kCaption, "no");
            add(ETypeModele::DiagRectangle, {130, y + 48, 44, 26}, kCaption, "yes");
        }
    }

    void save() const {
        const std::filesystem::path file = folder_ / "flow_chart.zvdiag", picture = folder_ / "flow_chart.png";
        library_.call(diagram_function::kSave, {diagram_, file.string()}).check();
        const Value image = library_.call(diagram_function::kToImage, {diagram_}).check();
        const Ref<IImageVM> holder = image.model<IImageVM>();
        const Ref<IImagePNT> bitmap = holder ? holder->vpiGetImage() : nullptr;
        // Reached both when the result is not an image holder and when the holder has no image.
        // The diagram file has been saved by then; only the picture is lacking.
        if (!bitmap) throw std::runtime_error("the drawing component made no picture");
        CXError error;
        // A failed save returns false and describes itself in `error`, which is turned into an
        // exception for main to print.
        if (!bitmap->vbSauveFichier(picture.u16string(), EFormatImage::Png, &error)) throw Error(error);
        std::cout << "wrote " << file.string() << "\nwrote " << picture.string() << '\n';
    }

private:
    void place(const Value& element, const CRectF& box) const {
        element.set(shape::kX, box.x).check();
        element.set(shape::kY, box.y).check();
        element.set(shape::kWidth, box.largeur).check();
        element.set(shape::kHeight, box.hauteur).check();
    }

    // Creates a shape, styles it and adds it to the diagram. Callers go on setting properties
    // through the returned Value, such as a box's corner or a polygon's vertices, which relies on
    // it referring to the added shape and not to a copy.
    Value add(ETypeModele type, const CRectF& box, const Look& look, const char* words) const {
        const Value element = library_.create(type);
        place(element, box);
        element.get(shape::kFill).set(shape_fill::kColour, look.fill).check();
        outline(element, look.border);

        const Value text = element.get(shape::kText);
        STDescPolice font;
        font.taille = 11;
        text.set(shape_text::kFont, font).check();
        text.set(shape_text::kColour, look.text).check();
        text.set(shape_text::kText, words).check();
        diagram_.get(diagram::kElements).add(element).check();
        return element;
    }

    static void outline(const Value& element, uint32_t colour) {
        element.get(shape::kBorder).set(shape_border::kColour, colour).check();
        element.get(shape::kBorder).set(shape_border::kWidth, 1.5).check();
    }

    Value box(const CRectF& place, const Look& look, const char* words, double corner) const {
        const Value element = add(ETypeModele::DiagRectangle, place, look, words);
        element.set(shape::kCorner, corner).check();
        return element;
    }

    // The corners are in percent of the box and are added in the order given, which is the order
    // around the outline. The parallelogram and the decisions' diamond differ only in this list.
    Value polygon(const CRectF& place, const Look& look, const char* words, const std::vector<CPointF>& corners) const {
        const Value element = add(ETypeModele::DiagPolygone, place, look, words);
        for (const CPointF corner : corners) {
            const Value point = library_.create(ETypeModele::DiagPoint);
            point.set(vertex::kPercentX, corner.x).check();
            point.set(vertex::kPercentY, corner.y).check();
            element.get(shape::kVertices).add(point).check();
        }
        return element;
    }

    Value decision(const CRectF& place, const char* words) const {
        return polygon(place, kQuestion, words, {kTop, kRight, kBottom, kLeft});
    }

    /// Writes a vector file beside the chart.
    std::string file(const char* name, std::string_view svg) const {
        const std::filesystem::path path = folder_ / name;
        // Replaces a file of the same name. The stream is a temporary, so it is flushed and closed
        // at the end of this statement, before the caller has the file read by its path.
        std::ofstream(path) << svg;
        return path.string();
    }

    /// The picture keeps the bytes of the file that the image names.
    void picture(const CRectF& box, std::string_view svg) const {
        const auto image = Cree<CImage>();
        image->SetNom(sDepuisUTF8(file("ticket.svg", svg)));
        const Value element = library_.create(ETypeModele::DiagImage);
        element.set(shape::kImage, CValeurVM::Objet(image.get(), ETypeVM::Image)).check();
        place(element, box);
        diagram_.get(diagram::kElements).add(element).check();
    }

    /// A group of path shapes, made from a vector file, at the size that the import gives it.
    void drawing(CPointF at, std::string_view svg) const {
        const Value element = library_.call(diagram_function::kImportShape, {file("ferry.svg", svg)}).check();
        // Only the position is set, since setting a width and height as place() does would
        // override the imported size.
        element.set(shape::kX, at.x).check();
        element.set(shape::kY, at.y).check();
        diagram_.get(diagram::kElements).add(element).check();
    }

    /// An orthogonal arrow, which follows both shapes from now on.
    Value link(const Value& from, CPointF exit, const Value& to, CPointF entry) const {
        const Value arrow = library_.create(ETypeModele::DiagLien);
        outline(arrow, kSlate);
        diagram_.get(diagram::kElements).add(arrow).check();
        // Only the start is told to have no mark; the other end keeps the style that a new link
        // comes with.
        arrow.get(shape_link::kStart).set(link_end::kStyle, kNoMark).check();
        attach(arrow.get(shape_link::kStart), from, exit);
        attach(arrow.get(shape_link::kEnd), to, entry);
        return arrow;
    }

    // Ties one end of a link to a shape. A new point, in percent of the shape's box, goes into the
    // shape's own anchors, and the same point is then named as the link's anchor. Each call adds a
    // point, so the scan box, with three arrows in and one out, ends with four.
    void attach(const Value& end, const Value& element, CPointF where) const {
        const Value point = library_.create(ETypeModele::DiagPointDAttache);
        point.set(anchor::kPercentX, where.x).check();
        point.set(anchor::kPercentY, where.y).check();
        element.get(shape::kAnchors).get(anchor::kItems).add(point).check();
        end.set(link_end::kAttachment, kOnTheAnchor).check();
        end.set(link_end::kAnchor, point).check();
    }

    const std::filesystem::path folder_;
    const Library library_;
    // Must stay below library_: members are initialised in the order of declaration, and this one
    // is created by calling library_.
    const Value diagram_ = library_.create(ETypeModele::Diagramme);
};

}  // namespace
}  // namespace zo::host

// The try block covers the whole function, so a failure in making the folder, drawing or saving
// ends in one message and exit status 1. Arguments after the first are ignored.
int main(int count, char** words) try {
    zo::host::FlowChart chart(count > 1 ? words[1] : "out");
    chart.draw();
    chart.save();
} catch (const std::exception& error) {
    std::cerr << "flow_chart: " << error.what() << '\n';
    return 1;
}
