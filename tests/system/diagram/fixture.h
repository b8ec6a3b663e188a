// tests/system/diagram/fixture.h: a diagram control on the loaded library, and short ways to fill a diagram.
#pragma once

#include "abi/painting/image_object.h"
#include "host/controls/diagram_control.h"
#include "host/vm/client/diagram_ids.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/system.h"

namespace zo::host::diagram_tests {

using namespace ids::diagram_function;
using enum ETypeModele;
namespace anchor = ids::anchor;
namespace diagram = ids::diagram;
namespace link_end = ids::link_end;
namespace selection = ids::selection;
namespace shape = ids::shape;
namespace shape_border = ids::shape_border;
namespace shape_fill = ids::shape_fill;
namespace shape_library = ids::shape_library;
namespace shape_link = ids::shape_link;
namespace shape_text = ids::shape_text;

constexpr uint32_t kInvalidDiagram = 700116;
// Red sits in the low byte and blue in the high one, the reverse of the usual web notation.
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;

inline Value call(uint32_t function, const Value::List& arguments) {
    return library().call(function, arguments);
}

// The box is written through the same properties that a program would use, so the type must have
// all four. The element belongs to no diagram yet.
inline Value make(ETypeModele type, const CRectF& box) {
    const Value element = library().create(type);
    element.set(shape::kX, box.x).check();
    element.set(shape::kY, box.y).check();
    element.set(shape::kWidth, box.largeur).check();
    element.set(shape::kHeight, box.hauteur).check();
    return element;
}

// The element has its position and size before it joins the diagram, and it is returned so that a
// test can go on changing it.
inline Value addTo(const Value& chart, ETypeModele type, const CRectF& box) {
    const Value element = make(type, box);
    chart.get(diagram::kElements).add(element).check();
    return element;
}

/// What a property reads after it has been given `value`.
inline Value stored(const Value& object, uint32_t member, const Value& value) {
    object.set(member, value).check();
    return object.get(member);
}

inline Ref<IImagePNT> pictureOf(const Value& image) {
    return image.check().model<IImageVM>()->vpiGetImage();
}

// Without a picture the result is a default CXSize, so a test can compare sizes without first
// testing for null.
inline CXSize sizeOf(const Value& image) {
    const Ref<IImagePNT> picture = pictureOf(image);
    return picture ? CXSize{picture->vnGetLargeur(), picture->vnGetHauteur()} : CXSize{};
}

// Members are built in the order of declaration, and the editor, the diagram and the selection are
// all obtained from the control. It must therefore stay first; it is also destroyed after them.
class DiagramInControl : public testing::Test {
protected:
    Value add(ETypeModele type, const CRectF& box) { return addTo(chart, type, box); }
    std::vector<uint8_t> bytes() const { return chart.get(diagram::kContent).bytes(); }
    size_t selectedCount() const { return selected.get(selection::kElements).size(); }

    DiagramControl control{*library().proxy()};
    IEditeurDiagramme& editor = control.editor();
    // Taken once, when the fixture is built. These values do not follow if the editor is later
    // given another diagram.
    const Value chart = editor.piGetDiagramme().get();
    const Value selected = editor.piGetSelection().get();
    const Value elements = chart.get(diagram::kElements);
    const test::TemporaryFolder folder;
};

}  // namespace zo::host::diagram_tests
