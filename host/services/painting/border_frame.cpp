// host/services/painting/border_frame.cpp: frames, and the lines that they are drawn with.
#include "host/services/painting/border_frame.h"

#include "abi/painting/painter.h"
#include "graphics/geometry/path.h"

namespace zo::host {
namespace {

using enum ECoteCadre;
// Keeps frames as four independent sides plus one opacity for the whole, and draws them as
// straight lines through the painter's interface. The shared object at the end of the chain
// creates empty frames and draws any implementation of the frame interface, since it reads sides
// and opacity through virtual calls alone. Widths are kept in the caller's units and turned into
// pixels only while drawing. The sides listed here also fix the size of a frame's storage.
constexpr std::array kSides{Haut, Gauche, Bas, Droite};

class BorderFrame final : public CObjetRefCompte<ICadrePNT> {
public:
    void vReinitialise() override { *this = {}; }
    // The side's own value is the index, so it must lie from 0 to 3: `at` throws on anything else.
    STCoteCadre& vCote(ECoteCadre side) override { return sides_.at(static_cast<size_t>(side)); }
    const STCoteCadre& vCote(ECoteCadre side) const override { return sides_.at(static_cast<size_t>(side)); }
    bool vbADesLignesVisibles() const override { return std::ranges::any_of(sides_, &STCoteCadre::visible); }
    uint8_t vnGetOpacite() const override { return opacity_; }
    void vSetOpacite(uint8_t opacity) override { opacity_ = opacity; }
    // Reads the source through its interface, so that it may be a frame of another class.
    void vCopie(const ICadrePNT& source) override {
        for (ECoteCadre side : kSides) vCote(side) = source.vCote(side);
        opacity_ = source.vnGetOpacite();
    }

private:
    std::array<STCoteCadre, kSides.size()> sides_;
    uint8_t opacity_ = kOpaque;
};

EStyleTrait penStyleOf(ETraitCadre line) {
    switch (line) {
        case ETraitCadre::Tirets: return EStyleTrait::Tirets;
        case ETraitCadre::Points: return EStyleTrait::Points;
        case ETraitCadre::TiretPoint: return EStyleTrait::TiretPoint;
        default: return EStyleTrait::Plein;
    }
}

class FrameMaker final : public CObjetRefCompte<IObjetPartagePNT> {
public:
    Ref<ICadrePNT> vpiCreeCadre() const override { return Cree<BorderFrame>(); }

    void vDessineCadre(const ICadrePNT& frame, IPeintre& painter, const CXRect& rectangle,
                       const IConvertisseurUnites& units) const override {
        // A horizontal line is as thick as its height and a vertical one as its width, so each is
        // converted along its own axis. A visible line that converts to 0 pixels still gets 1,
        // while a hidden one counts 0 and leaves no gap at the corners.
        const auto widthOf = [&](ECoteCadre side) -> double {
            const STCoteCadre& line = frame.vCote(side);
            const bool horizontal = side == Haut || side == Bas;
            const int32_t pixels =
                horizontal ? units.vnHauteurEnPixels(line.epaisseur) : units.vnLargeurEnPixels(line.epaisseur);
            return line.visible ? std::max(pixels, 1) : 0;
        };
        const auto draw = [&](ECoteCadre side, CPointF from, CPointF to) {
            const STCoteCadre& line = frame.vCote(side);
            if (!line.visible) return;
            // The two opacities multiply: under a frame at `kOpaque` a line keeps its own.
            CStylo pen = CStylo::Plein(line.couleur, widthOf(side), line.opacite * frame.vnGetOpacite() / kOpaque);
            pen.style = penStyleOf(line.trait);
            CPath path;
            path.AjouteLignePoints(from, to);
            painter.vDessinePath(pen, path);
        };

        // The horizontal lines take the corners, so that no pixel is painted twice.
        const double left = rectangle.gauche, top = rectangle.haut, right = rectangle.droite, bottom = rectangle.bas;
        for (const auto& [side, edge] : {std::pair{Haut, top}, {Bas, bottom}}) {
            // A pen paints half its width on either side of its path, hence the shift by half.
            // With the top at 10 and a width of 3, the path runs at 11.5 and covers 10 to 13. The
            // right and bottom lines start at their edge in the same way, and so lie outside the
            // rectangle.
            const double y = edge + widthOf(side) / 2;
            draw(side, {left, y}, {right + widthOf(Droite), y});
        }
        for (const auto& [side, edge] : {std::pair{Gauche, left}, {Droite, right}}) {
            const double x = edge + widthOf(side) / 2;
            // Starts under the top line and stops where the bottom one begins: with the top at 10
            // and a top line of 3, from 13.
            draw(side, {x, top + widthOf(Haut)}, {x, bottom});
        }
    }
};

}  // namespace

Ref<IObjetPartagePNT> newFrameMaker() {
    return Cree<FrameMaker>();
}

}  // namespace zo::host
