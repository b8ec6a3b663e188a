// tests/diagram/drawing/drawing_support.h: makes elements and pictures, and draws them on a recording painter.
#pragma once

#include <gtest/gtest.h>

#include "diagram/drawing/context.h"
#include "runtime/errors/error.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/support/bitmap_canvas.h"
#include "tests/support/printers.h"
#include "tests/support/recording_painter.h"

namespace zo::test {

// Builds shapes, either loose with shapeIn() or under a diagram's root with put(), and draws one
// element through a screen context onto a recording painter, so that tests can compare the calls
// made instead of pixels. For tests that need a picture to decode, pngOf() paints a real bitmap in
// one colour and encodes it.
inline constexpr CCouleur kRed = CouleurRVB(255, 0, 0), kBlue = CouleurRVB(0, 0, 255);

template <class Shape>
Ref<Shape> shapeIn(const CRectF& box, CCouleur fill = kCouleurBlanche) {
    auto shape = Cree<Shape>();
    shape->SetRectangle(box);
    shape->Fond().couleur = fill;
    return shape;
}

template <class Shape>
Shape& put(CDiagramme& diagram, const CRectF& box, CCouleur fill = kCouleurBlanche) {
    Shape& shape = add<Shape>(diagram.Racine(), box);
    shape.Fond().couleur = fill;
    return shape;
}

inline CTransformation2D zoomed(double scale) {
    CTransformation2D view;
    view.MetALEchelle(scale, scale);
    return view;
}

inline Ref<RecordingPainter> drawn(CDiagForme& element, const CTransformation2D& view = {}) {
    auto painter = Cree<RecordingPainter>();
    CContexteDessinDiagramme context(*painter, nullptr, EModeDessinDiagramme::Ecran);
    element.vDessineElement(context, view);
    return painter;
}

inline CXBuffer pngOf(CXSize size, CCouleur colour) {
    const BitmapCanvas canvas(size);
    canvas.painter->vRemplitRectangle(CBrosse(colour), nullptr, {0, 0, size.largeur, size.hauteur});
    CXBuffer bytes;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns one; after a failure the caller still gets the buffer.
    EXPECT_TRUE(canvas.device->vpiGetImage(nullptr)->vbEncode({}, bytes, nullptr));
    return bytes;
}

}  // namespace zo::test
