// host/services/painting/text/rich_text.cpp: formatted texts as styled text blocks.
#include "host/services/painting/text/rich_text.h"

#include "abi/painting/painter.h"
#include "host/services/painting/text/text_block.h"
#include "runtime/errors/exception_error.h"
#include "runtime/rounding.h"

namespace zo::host {
namespace {

// The block is laid out without zoom: the zoom is divided out of the width on the way in and
// multiplied into the size on the way out.
class RichLayout final : public CObjetRefCompte<IMiseEnPageHTML> {
public:
    // Only the width limits the layout: 400 at zoom 2 leaves the block 200. The height asked for
    // is not used.
    RichLayout(const StyledText& text, CXSize size, double zoom)
        : block_(Cree<TextBlock>(text, size.largeur / zoom)), zoom_(zoom) {}

    bool vbAccepte(const IPeintre&) const override { return true; }
    // Rounded up, so that the last fraction of a pixel still has room: 100.2 at zoom 1.5 is 150.3
    // and gives 151.
    CXSize vGetTaille() const override {
        const CSizeF size = block_->vGetTaille();
        return {nEntierBorne(std::ceil(size.largeur * zoom_)), nEntierBorne(std::ceil(size.hauteur * zoom_))};
    }
    // Only the left and top of the rectangle count, and nothing is clipped to it here. With left
    // 20 and an indent of 5, the text is placed at 25.
    void vDessine(IPeintre& painter, const CXRect& rectangle) const override {
        painter.vDessineTexteAgence(*block_, {}, {rectangle.gauche + block_->indent(), double(rectangle.haut)},
                                    EReferencePositionTexte::HautGauche);
    }

private:
    Ref<TextBlock> block_;
    double zoom_;
};

// Holds the parsed text, so that each request for another size makes a new layout without reading
// the HTML again. The zoom is the one in force when the document was made; later changes to the
// context do not reach it.
class RichDocument final : public CObjetRefCompte<IDocumentHTML> {
public:
    RichDocument(StyledText text, double zoom) : text_(std::move(text)), zoom_(zoom) {}

    bool vbAccepte(const IPeintre&, CXSize) const override { return true; }
    /// None when memory runs out: no exception goes back into the library.
    Ref<IMiseEnPageHTML> vpiMetEnPage(CXSize size) override {
        return RattrapeDansErreur(nullptr, [&] { return Ref<IMiseEnPageHTML>(Cree<RichLayout>(text_, size, zoom_)); });
    }
    // The listener is called on the caller's own stack, and receives none if memory ran out, so it
    // must check what it is given.
    void vDemandeMiseEnPage(CXSize size, IEcouteurMiseEnPageHTML& listener) override {
        listener.vSetMiseEnPage(vpiMetEnPage(size));
    }

private:
    StyledText text_;
    double zoom_;
};

class RichTextContext final : public CObjetRefCompte<IContexteDessinateurHTML> {
public:
    /// None when memory runs out: no exception goes back into the library.
    Ref<IDocumentHTML> vpiCreeDocument(std::string_view html, std::string_view css) override {
        return RattrapeDansErreur(nullptr,
                                  [&] { return Ref<IDocumentHTML>(Cree<RichDocument>(readHtml(html, css), zoom_)); });
    }
    // Turns a percentage into a factor: 150 becomes 1.5. Zero, negative values and NaN fail the
    // test and leave the zoom as it was, which matters because RichLayout divides by it.
    void vSetZoom(double percent) override {
        if (percent > 0) zoom_ = percent / 100;
    }

private:
    double zoom_ = 1;
};

}  // namespace

// Each call makes a context of its own, starting at zoom 1, so one user's zoom does not affect
// another's.
Ref<IContexteDessinateurHTML> newRichTextContext() {
    return Cree<RichTextContext>();
}

}  // namespace zo::host
