// tests/document/visitors/samples.h: pieces of content in the short notation of `Story`.
#pragma once

#include <gmock/gmock.h>

#include "document/visitors/position_records.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo::test {

// `kind` is written as given; the callers pass "begin", "separate" or "end".
inline std::string fieldMark(const std::string& kind) {
    return "<r><fldChar fldCharType=\"" + kind + "\"/></r>";
}
// Leaves the field open after its separator, so a caller can put the end mark in a later paragraph
// or across the bound of a link.
inline std::string fieldStart(const std::string& instruction) {
    return fieldMark("begin") + "<r><instrText>" + instruction + "</instrText></r>" + fieldMark("separate");
}
// `result` is short notation, so another complexField can stand in it to nest fields.
inline std::string complexField(const std::string& instruction, const std::string& result) {
    return fieldStart(instruction) + result + fieldMark("end");
}

// Start and end pair by `id` alone, so a test can leave one without the other or give one id
// twice.
inline std::string markStart(int id, const std::string& name) {
    return "<bookmarkStart id=\"" + std::to_string(id) + "\" name=\"" + name + "\"/>";
}
inline std::string markEnd(int id) {
    return "<bookmarkEnd id=\"" + std::to_string(id) + "\"/>";
}
inline std::string marked(int id, const std::string& name, const std::string& content) {
    return markStart(id, name) + content + markEnd(id);
}

// Braces are added here, so `text` comes without them. The paragraph mark counts too: after a cell
// "a" at 0, the next cell's text begins at 2.
inline std::string textCell(const std::string& text, const std::string& properties = "") {
    return "<tc>" + (properties.empty() ? "" : "<tcPr>" + properties + "</tcPr>") + "<p>{" + text + "}</p></tc>";
}

/// Plain WordprocessingML, unlike the others: a run with a drawing that is `content`.
inline std::string drawingRun(const std::string& content) {
    return R"(<w:r><w:drawing><wp:inline><wp:extent cx="9" cy="9"/><wp:docPr id="1" name="Box" descr="A box"/><a:graphic>)"
           R"(<a:graphicData uri="u">)" +
           content + "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}
// Converts `blocks` itself, so they come in short notation, while the returned run is already
// plain and joins other text only after that has gone through fromShort.
inline std::string textBoxRun(const std::string& blocks) {
    return drawingRun("<wps:wsp><wps:txbx><w:txbxContent>" + fromShort(blocks) +
                      "</w:txbxContent></wps:txbx></wps:wsp>");
}
inline std::string pictureRun(const std::string& id, const std::string& kept = "") {
    return drawingRun("<pic:pic><pic:blipFill><a:blip r:embed=\"" + id + "\">" + kept +
                      "</a:blip></pic:blipFill></pic:pic>");
}

/// A body given in plain WordprocessingML, with one header.
inline Docx withHeader(const std::string& body, const std::string& header) {
    // The section properties must close the body, and their "h" must equal the id given to the
    // header part below.
    Docx docx(body + R"(<w:sectPr><w:headerReference w:type="default" r:id="h"/></w:sectPr>)");
    docx.with(ETypeElement::PartieHeader, header, "h");
    return docx;
}

}  // namespace zo::test
