// tests/ooxml/drawingml/drawing_fixture.h: finding the drawings of a package, and pictures to put in them.
#pragma once

#include "graphics/painting/painter_access.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/tree/document_visitor.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {

/// Notes the events that concern drawings, one letter each.
struct DrawingEvents final : IVisiteurDocument {
    std::string events;
    std::vector<IObjetDessin*> objects;
    char letter = 0;  ///< The event that gets `answer`; the others are entered.
    EVisite answer = EVisite::Entre;

    EVisite note(char event) {
        events += event;
        return event == letter ? answer : EVisite::Entre;
    }
    EVisite nImage(IObjetDessin& object) override {
        objects.push_back(&object);
        return note('D');
    }
    EVisite nForme(IFormeTexte&) override { return note('S'); }
    EVisite nZoneDessin(ICanevasDessin&) override { return note('C'); }
    EVisite nGroupeFormes(IGroupeFormes&) override { return note('G'); }
    EVisite nDebutParagraphe(IParagrapheDocument&) override { return note('p'); }
};

/// A document of one run.
struct RunWith {
    explicit RunWith(const std::string& content) : package(Docx("<w:p><w:r>" + content + "</w:r></w:p>").open()) {
        package->nAccepteVisiteurDocument(&seen);
    }

    IObjetDessin& object(size_t index = 0) const { return *seen.objects.at(index); }
    std::string xml() const { return xmlOf(*object().pclGetElement()); }

    Ref<CPaquetDocx> package;
    DrawingEvents seen;
};

inline std::string inlineDrawing(const std::string& content, const std::string& id = "1") {
    return R"(<w:drawing><wp:inline><wp:docPr id=")" + id + R"(" name="n"/><a:graphic><a:graphicData uri="u">)" +
           content + "</a:graphicData></a:graphic></wp:inline></w:drawing>";
}

/// 96 by 48 pixels, at 96 dots an inch.
inline CXBuffer pngBytes() {
    CXBuffer bytes;
    piGetImagePeripherique(*piCreePeripheriqueDessin({96, 48}, EGenrePeripherique::Image))
        ->vbEncode({.resolution = 96}, bytes, nullptr);
    return bytes;
}

}  // namespace zo::test
