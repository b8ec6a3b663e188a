// host/services/painting/images/outlines.cpp: cairo writes whatever is drawn on it as a very plain SVG, with absolute
// lines and curves, matrices and resolved colours. Reading that back spares us the rest of the language.
#include "host/services/painting/images/outlines.h"

#include <glib.h>

#include <exception>
#include <map>

#include "graphics/geometry/path.h"
#include "graphics/painting/generic_brush.h"
#include "host/services/painting/css_values.h"
#include "host/services/painting/device.h"
#include "host/services/painting/images/picture.h"
#include "runtime/errors/exception_error.h"
#include "runtime/text/number_text.h"

namespace zo::host {
namespace {

// A `use` may lead back to an element that contains it, which the depth stops. The visits stop
// references that multiply: twenty levels, each using the next one twice, already make over a
// million.
constexpr size_t kMaxDepth = 128, kMaxVisits = 1'000'000;

using Properties = std::map<std::string, std::string, std::less<>>;

// A missing property and an empty one look alike here. The view points into the map and lasts no
// longer than its entry.
std::string_view valueOf(const Properties& properties, std::string_view name) {
    const auto found = properties.find(name);
    return found == properties.end() ? std::string_view() : found->second;
}

// Children are only pointed to; `PlainSvg` owns every element but the root, which is its own
// member.
struct Element {
    std::string name;
    Properties properties = {};  ///< Attributes and style alike.
    std::vector<const Element*> children = {};

    std::string_view operator[](std::string_view property) const { return valueOf(properties, property); }
};

class PlainSvg {
public:
    explicit PlainSvg(std::string_view text) {
        const GMarkupParser events{startElement, endElement, nullptr, nullptr, nullptr};
        const Owned<GMarkupParseContext, g_markup_parse_context_free> parser(
            g_markup_parse_context_new(&events, GMarkupParseFlags{}, this, nullptr));
        // The parser's own error is dropped: of malformed or truncated text, the elements read so
        // far remain. Only an exception from `add` is passed on.
        g_markup_parse_context_parse(parser.get(), text.data(), static_cast<gssize>(text.size()), nullptr);
        if (failure_) std::rethrow_exception(failure_);
    }

    const Element& root() const { return root_; }

    /// What `#id` or `url(#id)` refers to, or null.
    const Element* find(std::string_view reference) const {
        // `url(#p0)` loses what precedes the `#`, then the bracket, and is looked up as `#p0`.
        // Without a `#` nothing remains, and no key is empty.
        reference.remove_prefix(std::min(reference.find('#'), reference.size()));
        const auto found = identified_.find(reference.substr(0, reference.find(')')));
        return found == identified_.end() ? nullptr : found->second;
    }

private:
    /// An exception would leave GLib's parser in the middle of its work, where it can no longer be freed: it stops the
    /// parser instead, and is thrown once the parser has returned.
    static void startElement(GMarkupParseContext*, const char* name, const char** names, const char** values,
                             void* self, GError** error) {
        auto& svg = *static_cast<PlainSvg*>(self);
        try {
            svg.add(name, names, values);
        } catch (...) {
            svg.failure_ = std::current_exception();
            g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "stopped");
        }
    }
    void add(const char* name, const char** names, const char** values) {
        Element& element = *elements_.emplace_back(std::make_unique<Element>(Element{name}));
        for (; *names; ++names, ++values) element.properties[*names] = *values;
        // Read after the attributes, so that a declaration in `style` wins over an attribute of
        // the same name.
        for (auto& [property, value] : cssDeclarations(element["style"])) element.properties[property] = value;
        if (!element["id"].empty()) identified_["#" + std::string(element["id"])] = &element;
        open_.back()->children.push_back(&element);
        open_.push_back(&element);
    }
    static void endElement(GMarkupParseContext*, const char*, void* self, GError**) {
        // The root stays at the bottom of the stack: GLib reports an end only for a start, and a
        // start that failed stops the parser.
        static_cast<PlainSvg*>(self)->open_.pop_back();
    }

    Element root_{"g"};
    // Held by pointer so that elements keep their address as the vector grows; children, `open_`
    // and `identified_` all refer to them.
    std::vector<std::unique_ptr<Element>> elements_;
    std::vector<Element*> open_{&root_};
    std::map<std::string, const Element*, std::less<>> identified_;
    std::exception_ptr failure_;
};

// Reads absolute commands alone, as cairo writes them. In `M 0 0 L 10 0 L 10 5 Z` the move only
// sets the current point, the first line begins the figure and runs from there, and `Z` closes it.
// A line or curve with the wrong count of numbers adds nothing.
CPath pathOf(std::string_view data) {
    constexpr std::string_view kCommands = "MLCZ";
    CPath path;
    bool starting = true;  // A move with nothing after it starts no figure.
    for (size_t at = data.find_first_of(kCommands), next; at != data.npos; at = next) {
        next = data.find_first_of(kCommands, at + 1);
        const char command = data[at];
        const std::vector<double> v = numbersIn(data.substr(at + 1, next - at - 1));
        const bool line = command == 'L' && v.size() == 2, curve = command == 'C' && v.size() == 6;

        // The order of the condition matters: `starting` is cleared only once there is a line or a
        // curve to draw.
        if ((line || curve) && std::exchange(starting, false)) path.DebuteFigure();
        if (line) path.AjouteLignePoints(path.GetPointCourant(), {v[0], v[1]});
        if (curve) path.AjouteBezierDepuisPoint(v[0], v[1], v[2], v[3], v[4], v[5]);
        if (command == 'Z' && !starting) path.FermeFigure();
        if (command == 'M' || command == 'Z') starting = true;
        // Comes after the line above, which still starts from the previous point.
        if (v.size() == 2) path.SetPointCourant({v[0], v[1]});
    }
    return path;
}

CMatrice matrixOf(const Element& element) {
    const std::vector<double> v = numbersIn(element["transform"]);
    // SVG lists a matrix by columns and `CMatrice` takes rows: `matrix(2, 0, 0, 3, 10, 20)`
    // becomes 2 0 10, 0 3 20, 0 0 1. Anything but six numbers counts as no transform.
    const CMatrice matrix = v.size() == 6 ? CMatrice{{v[0], v[2], v[4], v[1], v[3], v[5], 0, 0, 1}} : CMatrice();
    if (element.name != "use") return matrix;
    // The shift of a `use` lies inside its own transform, so it applies to the points first.
    return matrix * CMatrice::Translation(dTexteVersReel(element["x"]), dTexteVersReel(element["y"]));
}

uint8_t opacityOf(std::string_view value) {
    // An absent opacity means opaque. Values are limited to 0 to 1 before scaling, so 0.5 gives
    // 128 and 7 gives 255.
    return value.empty() ? kOpaque : uint8_t(std::lround(std::clamp(dTexteVersReel(value), 0.0, 1.0) * kOpaque));
}

// One factor for a pen, which has a single width: stretching by 4 one way and by 1 the other gives
// 2. A mirrored matrix has a negative determinant, hence the absolute value.
double scaleOf(const CMatrice& matrix) {
    return std::sqrt(std::abs(matrix.dDeterminant()));
}

struct Outline {
    CPath path;
    std::optional<CBrosseGenerique> fill = {};
    std::optional<CStylo> stroke = {};
};

class OutlineCollector {
public:
    explicit OutlineCollector(const PlainSvg& svg) : svg_(svg) { visit(svg.root(), {}, {}, 0); }

    std::vector<Outline> outlines;

private:
    // The matrix and the properties are passed by value, so what an element sets reaches its
    // descendants and not its siblings. Outlines are gathered in document order, which is also the
    // order of painting.
    void visit(const Element& element, CMatrice matrix, Properties inherited, size_t depth) {
        // What lies in `defs` is drawn only where a `use` refers to it. Past either limit the
        // branch is dropped and the outlines already found are kept.
        if (element.name == "defs" || depth > kMaxDepth || ++visits_ > kMaxVisits) return;
        matrix.Compose(matrixOf(element));
        for (const auto& [property, value] : element.properties) {
            // The prefixes also take in `fill-rule`, `fill-opacity`, `stroke-width` and the like.
            // The element's own value replaces the inherited one.
            if (property.starts_with("fill") || property.starts_with("stroke")) inherited[property] = value;
        }

        if (element.name == "path") add(pathOf(element["d"]), matrix, inherited);
        if (element.name == "rect") add(rectangleOf(element), matrix, inherited);
        if (const Element* used = element.name == "use" ? svg_.find(element["xlink:href"]) : nullptr) {
            // The target takes its style and place from the `use`, not from the parents it has in
            // the document.
            visit(*used, matrix, inherited, depth + 1);
        }
        for (const Element* child : element.children) visit(*child, matrix, inherited, depth + 1);
    }

    static CPath rectangleOf(const Element& element) {
        const auto number = [&](std::string_view name) { return dTexteVersReel(element[name]); };
        CPath path;
        path.AjouteRectangleF({number("x"), number("y"), number("width"), number("height")});
        return path;
    }

    std::optional<CCouleur> colourOf(std::string_view paint) const {
        if (!paint.starts_with("url")) return cssColour(paint);
        const Element* gradient = svg_.find(paint);
        // An outline holds one plain colour, so a gradient is reduced to that of its first stop.
        // An unknown reference gives no colour, and nothing is painted for it.
        return gradient && !gradient->children.empty() ? cssColour((*gradient->children[0])["stop-color"])
                                                       : std::nullopt;
    }

    void add(CPath path, const CMatrice& matrix, const Properties& style) {
        if (path.bEstVide()) return;
        path.Transforme(matrix);
        // SVG fills by winding unless told otherwise, so the rule is set even when the property is
        // absent.
        if (valueOf(style, "fill-rule") != "evenodd") path.SetReglage(CPath::kRemplissageEnroulement);
        Outline& outline = outlines.emplace_back(Outline{std::move(path)});
        if (const auto colour = colourOf(valueOf(style, "fill"))) {
            outline.fill =
                CBrosseGenerique::CBrosseGeneriqueCouleur(*colour, opacityOf(valueOf(style, "fill-opacity")));
        }
        if (const auto colour = colourOf(valueOf(style, "stroke"))) {
            // The points are already transformed but the width is not, so it is scaled separately.
            outline.stroke = CStylo::Plein(*colour, dTexteVersReel(valueOf(style, "stroke-width")) * scaleOf(matrix),
                                           opacityOf(valueOf(style, "stroke-opacity")));
            // Only the fact of dashing is kept, not the lengths of the dashes.
            if (style.contains("stroke-dasharray")) outline.stroke->style = EStyleTrait::Tirets;
        }
    }

    const PlainSvg& svg_;
    size_t visits_ = 0;
};

class Outlines final : public CObjetRefCompte<IImageVectorielle> {
public:
    Outlines(std::vector<Outline> outlines, const CRectF& area) : outlines_(std::move(outlines)), area_(area) {}

    /// Nothing is composed on the painter, so it does not matter on which side that painter multiplies. A shortage,
    /// here or in a painter that throws it, stops the playing and is told in `error`: no exception goes back into the
    /// library.
    void vDessine(IPeintre& painter, const CStyleImage& style, const CRectF& destination,
                  CXError* error) const noexcept override {
        RattrapeDansErreur(error, [&] {
            const CMatrice matrix = placement(style, area_, destination);
            // Copied on purpose: the outline is transformed for this destination, while the stored
            // one must serve the next drawing unchanged.
            for (Outline outline : outlines_) {
                outline.path.Transforme(matrix);
                // Filled before it is stroked, so that the inner half of the stroke stays visible.
                if (outline.fill) painter.vRemplitPath(*outline.fill, outline.path);
                if (!outline.stroke) continue;
                outline.stroke->SetEpaisseur(outline.stroke->dGetEpaisseur() * scaleOf(matrix));
                painter.vDessinePath(*outline.stroke, outline.path);
            }
        });
    }

private:
    std::vector<Outline> outlines_;
    CRectF area_;
};

}  // namespace

// Paints the artwork on a temporary SVG device, parses the text that cairo wrote and collects its
// outlines, which keep nothing of the device or the parsed tree. Null when the device refuses the
// artwork's size; a shortage of memory is thrown.
Ref<IImageVectorielle> outlinesOf(const Artwork& artwork) {
    const auto device = Device::svg(artwork.area());
    if (!device) return nullptr;
    const Canvas canvas = device->newCanvas();
    artwork.paint(canvas.get(), artwork.area());
    // Checked before the document is finished, so that a drawing cut short is not read back as a
    // whole one.
    throwIfShort(canvas.get());
    const PlainSvg svg(device->finishDocument()->vsGetTexte());
    return Cree<Outlines>(OutlineCollector(svg).outlines, artwork.area());
}

}  // namespace zo::host
