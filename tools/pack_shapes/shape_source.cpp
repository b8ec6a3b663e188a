// tools/pack_shapes/shape_source.cpp: builds the elements that the lines of a source describe.
#include "tools/pack_shapes/shape_source.h"

#include <fstream>
#include <sstream>

#include "diagram/links/link.h"
#include "diagram/shapes/oval.h"
#include "diagram/shapes/path.h"
#include "diagram/shapes/polygon.h"
#include "diagram/shapes/rectangle.h"
#include "diagram/text/text_block.h"
#include "runtime/text/encoding.h"

namespace zo::tools {
namespace {

// The shapes lie in rows, which is the order in which a library lists them.
constexpr size_t kColumns = 6;
// Space left of the first column and above the first row.
constexpr double kMargin = 20;
constexpr CSizeF kCell{140, 120};

/// The words of a line.
class Words {
public:
    // A `#` starts a comment wherever it stands, so no value can contain one. Without it, `find`
    // gives `npos` and `substr` keeps the whole line.
    explicit Words(const std::string& line) : in_(line.substr(0, line.find('#'))) {}

    // Skips white space first, so trailing blanks do not count as another value.
    bool done() { return (in_ >> std::ws).eof(); }
    std::string word() { return next<std::string>(); }
    double number() { return next<double>(); }
    // Braces guarantee evaluation from left to right, so x is read before y; ordinary call
    // arguments would not promise that.
    CPointF point() { return {number(), number()}; }
    CRectF box() { return {number(), number(), number(), number()}; }

    // Takes all that is left, inner spaces included. Unlike `next`, it gives an empty text when
    // nothing is left instead of throwing.
    std::u16string rest() {
        std::string text;
        std::getline(in_ >> std::ws, text);
        return sDepuisUTF8(text);
    }

    CCouleur colour() {
        const std::string name = word();
        if (name == "none") return kCouleurTransparente;
        const auto rgb = static_cast<uint32_t>(std::stoul(name, nullptr, 16));
        // Swaps red and blue, because the source writes red first while `CCouleur` has it in the
        // lowest byte: FF8000 becomes 0x0080FF.
        return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
    }

    /// The rank of the word among `names`.
    template <class Choice>
    Choice choice(std::initializer_list<std::string_view> names) {
        const std::string name = word();
        const auto found = std::ranges::find(names, name);
        if (found == names.end()) throw std::runtime_error("unknown word " + name);
        // The position is cast straight to the enumerator, so a caller must list its words in the
        // order of the enum. In `readPath`, "C" is at index 2, which is `Step::Curve`.
        return static_cast<Choice>(found - names.begin());
    }

private:
    template <class T>
    T next() {
        T value{};
        if (!(in_ >> value)) throw std::runtime_error("a value is missing");
        return value;
    }

    std::istringstream in_;
};

CPath readPath(Words& words) {
    enum class Step { Move, Line, Curve, Arc, Close };
    CPath path;
    // Where the next segment starts. The source gives only the ends, while the path wants both
    // points.
    CPointF pen;
    while (!words.done()) {
        switch (words.choice<Step>({"M", "L", "C", "A", "Z"})) {
            case Step::Move:
                path.DebuteFigure();
                pen = words.point();
                break;
            case Step::Line: {
                const CPointF end = words.point();
                // `exchange` hands over the old position as the start and moves the pen to the
                // end. "M 0 0 L 10 0 L 10 5" thus gives a line from 0,0 to 10,0 and one from there
                // to 10,5.
                path.AjouteLignePoints(std::exchange(pen, end), end);
                break;
            }
            case Step::Curve: {
                const CPointF points[] = {words.point(), words.point(), words.point()};
                // The first two points are the controls; the third ends the curve and becomes the
                // pen.
                path.AjouteBezier(std::exchange(pen, points[2]), points[0], points[1], points[2]);
                break;
            }
            case Step::Arc: {
                const double values[] = {words.number(), words.number(), words.number(), words.number()};
                // An arc starts at the path's own current point, so the pen is put there first.
                // The four numbers do not state where the arc ends, so the pen is read back from
                // the path afterwards.
                path.SetPointCourant(pen);
                path.AjouteArcDepuisPoint(values[0], values[1], values[2], values[3]);
                pen = path.GetPointCourant();
                break;
            }
            // Closing leaves the pen where the last segment ended; a figure that begins elsewhere
            // needs its own M.
            case Step::Close: path.FermeFigure(); break;
        }
    }
    return path;
}

/// One shape, while its lines are read.
class Shape {
public:
    // Members are initialised in the order of their declaration, so `size_` must stay declared
    // before `name_`: `rest` would otherwise swallow the two numbers.
    explicit Shape(Words& words) : size_{words.number(), words.number()}, name_(words.rest()) {}

    // Fill and stroke apply to the parts that follow, since `add` gives each part the values of
    // that moment. A `stroke` line replaces the whole stroke, so `dashed` must come after it. The
    // width is 1 when left out.
    void read(const std::string& keyword, Words& words) {
        if (keyword == "fill")
            fill_ = words.colour();
        else if (keyword == "stroke")
            stroke_ = {.couleur = words.colour(), .epaisseur = words.done() ? 1 : words.number()};
        else if (keyword == "dashed")
            stroke_.style = 1;
        else if (keyword == "text")
            text_ = words.rest();
        else
            add(part(keyword, words), keyword == "line" ? kCouleurTransparente : fill_);
    }

    /// Centred across the cell, at its top.
    Ref<CDiagForme> finish(CPointF cell) const {
        if (parts_.empty()) throw std::runtime_error("the shape " + sVersUTF8(name_) + " is empty");
        // A single part stands for the shape by itself; only several are wrapped in a group.
        const Ref<CDiagForme> element = parts_.size() == 1 ? parts_.front() : group();
        element->sTexteLibre1 = name_;
        element->Texte().SetTexteBrut(text_, {});
        const CRectF box = element->vGetRectangle();
        // Uses the element's own box, which may be smaller than the declared size. A box 80 wide
        // in the 140 wide cell starts 30 from the cell's left.
        element->SetRectangle({cell.x + (kCell.largeur - box.largeur) / 2, cell.y, box.largeur, box.hauteur});
        return element;
    }

private:
    CRectF whole() const { return {0, 0, size_.largeur, size_.hauteur}; }
    // Polygons and paths keep their points as percentages of their box. In a shape of 80 by 40,
    // the point 40,10 becomes 50,25.
    CMatrice toPercents() const { return CMatrice::Echelle(100 / size_.largeur, 100 / size_.hauteur); }

    template <class Element>
    static Ref<Element> make(const CRectF& box) {
        auto element = Cree<Element>();
        element->SetRectangle(box);
        return element;
    }

    Ref<CDiagForme> part(const std::string& keyword, Words& words) const {
        if (keyword == "rect") return rectangle(words);
        if (keyword == "oval") return make<CDiagOvale>(words.box());
        if (keyword == "polygon") return polygon(words);
        if (keyword == "path" || keyword == "line") return path(words);
        if (keyword == "link") return link(words);
        throw std::runtime_error("unknown keyword " + keyword);
    }

    static Ref<CDiagForme> rectangle(Words& words) {
        const auto element = make<CDiagRectangle>(words.box());
        // The corner's diameter is optional; without it the element keeps its default.
        if (!words.done()) element->dDiametreCoin = words.number();
        return element;
    }

    Ref<CDiagForme> polygon(Words& words) const {
        std::vector<CPointF> vertices;
        while (!words.done()) vertices.push_back(toPercents().Transforme(words.point()));
        const auto element = make<CDiagPolygone>(whole());
        element->SetSommets(vertices);
        return element;
    }

    Ref<CDiagForme> path(Words& words) const {
        const auto element = make<CDiagChemin>(whole());
        // The path is read in the shape's units and scaled only when complete, because the pen and
        // the arcs work in those units.
        element->chemin = readPath(words);
        element->chemin.Transforme(toPercents());
        return element;
    }

    /// From the bottom left corner to the top right one.
    Ref<CDiagForme> link(Words& words) const {
        const auto element = Cree<CDiagLien>();
        element->SetModeRoutage(words.choice<EModeRoutage>({"straight", "orthogonal"}));
        // The words give the style of the start first, then that of the finish.
        for (CDiagExtremite* end : {&element->Debut(), &element->Fin()})
            end->SetStyle(words.choice<EStyleExtremite>({"plain", "notched", "arrow", "round", "square", "diamond"}));
        element->Debut().SetPosition({0, size_.hauteur});
        element->Fin().SetPosition({size_.largeur, 0});
        // Comes last, once the routing, both styles and both positions are set.
        element->RecalculeLien();
        return element;
    }

    void add(Ref<CDiagForme> part, CCouleur fill) {
        part->Fond().couleur = fill;
        part->Bordure().trait = stroke_;
        parts_.push_back(std::move(part));
    }

    Ref<CDiagForme> group() const {
        // The group spans the declared size, and the parts lie in it at the coordinates they were
        // read with. `finish` then places the group as one element.
        const auto element = make<CDiagGroupe>(whole());
        for (const auto& part : parts_) element->AjouteEnfant(part);
        return element;
    }

    CSizeF size_;
    std::u16string name_, text_;
    CCouleur fill_ = kFondParDefaut;
    STTrait stroke_;
    std::vector<Ref<CDiagForme>> parts_;
};

// Blank lines and pure comments are skipped. A `shape` line opens a new shape, and lines with
// other keywords than `library` go to the latest one.
void readLine(Words words, ShapeLibrary& library, std::vector<Shape>& shapes) {
    if (words.done()) return;
    const std::string keyword = words.word();
    if (keyword == "library")
        library.file = words.word();
    else if (keyword == "shape")
        shapes.emplace_back(words);
    else if (!shapes.empty())
        shapes.back().read(keyword, words);
    else
        throw std::runtime_error(keyword + " lies outside a shape");
    // One check for all keywords: each has taken its values by now, so whatever is left is an
    // error.
    if (!words.done()) throw std::runtime_error("too many values");
}

}  // namespace

ShapeLibrary readShapeLibrary(const std::string& path) {
    ShapeLibrary library{.file = {}, .diagram = Cree<CDiagramme>()};
    std::vector<Shape> shapes;
    // A file that cannot be opened yields no lines, and so ends in the error for a source that
    // names no library.
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            readLine(Words(line), library, shapes);
        } catch (const std::exception& error) {
            // Puts the path and the line, counted from 1, before the message, whichever reader
            // threw it.
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    if (library.file.empty()) throw std::runtime_error(path + " names no library");

    for (size_t i = 0; i < shapes.size(); ++i) {
        const size_t column = i % kColumns, row = i / kColumns;
        // The eighth shape, with `i` = 7, falls in column 1 of row 1, so its cell starts at 20 +
        // 140 = 160 across and 20 + 120 = 140 down.
        const CPointF cell{kMargin + double(column) * kCell.largeur, kMargin + double(row) * kCell.hauteur};
        library.diagram->AjouteElementDiagramme(shapes[i].finish(cell));
    }
    return library;
}

}  // namespace zo::tools
