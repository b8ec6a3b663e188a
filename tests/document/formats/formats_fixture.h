// tests/document/formats/formats_fixture.h: a document that has styles and lists to format with.
#pragma once

#include "document/formats/format_target.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "tests/document/support/undo_checks.h"

namespace zo::test {

// Title names Base before Base is declared and gets its size of 40 half-points only through it,
// while Title and TitleChar link to each other. List numbers its paragraphs with list 1 and gives
// no level, so that list counts as used even when no paragraph names it.
inline constexpr std::string_view kStyles = R"(<docDefaults/>
    <style type="paragraph" default="1" styleId="Normal"><name val="Normal"/></style>
    <style type="paragraph" styleId="Title"><name val="Title"/><basedOn val="Base"/><link val="TitleChar"/>
        <pPr><pBdr><top val="triple" sz="8" space="1" color="auto"/></pBdr><tabs><tab val="right" pos="567"/></tabs>
            <spacing line="567" lineRule="exact"/></pPr>
        <rPr><b/><u val="double"/></rPr></style>
    <style type="paragraph" styleId="Base"><name val="Base"/><rPr><sz val="40"/></rPr></style>
    <style type="character" styleId="TitleChar"><name val="Title Char"/><link val="Title"/></style>
    <style type="paragraph" styleId="List"><name val="List"/><pPr><numPr><numId val="1"/></numPr></pPr></style>
    <style type="table" styleId="Grid"><name val="Grid"/></style>)";

// Lists 1 and 2 share definition 1, so a test that changes one can check that the other keeps its
// levels. The next list added gets the identifier 3.
inline constexpr std::string_view kLists = R"(<abstractNum abstractNumId="1">
        <lvl ilvl="0"><start val="1"/><numFmt val="decimal"/><lvlText val="%1."/></lvl>
        <lvl ilvl="1"><start val="1"/><numFmt val="decimal"/><lvlText val="%1.%2."/></lvl></abstractNum>
    <num numId="1"><abstractNumId val="1"/></num><num numId="2"><abstractNumId val="1"/></num>)";

// The paragraph sets nothing but its style, so the formats it shows come from Title and Base.
inline constexpr std::string_view kTitled = R"(<p><pPr><pStyle val="Title"/></pPr>{ab}</p>)";

class Styled : public Document {
public:
    // Both parts go in as the package is built, before any edit, so they add no undo step.
    explicit Styled(std::string_view notation = "<p/>")
        : Document(notation, [](Docx& docx) {
              docx.with(ETypeElement::PartieStyles, fromShort(kStyles));
              docx.with(ETypeElement::PartieNumbering, fromShort(kLists));
          }) {}

    CPartieDocx_styles& styles() const { return *get()->pclGetPaquet()->piGetStyles(); }
    CPartieDocx_numbering& lists() const { return *get()->pclGetPaquet()->piGetNumerotations(); }
    // Counts from 0 in document order.
    CCibleFormat paragraph(size_t n = 0) const { return {get(), &nth<CElementW_p>(n)}; }
    CCibleFormat style(std::string_view id) const { return {get(), styles().pclChercheStyle(id)}; }
    size_t steps() const { return history().nGetNbAnnulations(); }
};

/// The entries posted since the last call, as "start+length:delta/kind".
inline std::string changesOf(Document& doc) {
    std::string shown;
    for (const STModification& c : doc.changes()) {
        // Numbering the second paragraph of "abc", "de" gives "4+0:1/6": at position 4, after
        // "abc" and its paragraph mark, nothing is replaced and one position is gained. The cast
        // shows a length of 0xFFFFFFFF as -1.
        shown += (shown.empty() ? "" : " ") + std::to_string(c.debut) + "+" +
                 std::to_string(static_cast<int32_t>(c.longueur)) + ":" + std::to_string(c.delta) + "/" +
                 std::to_string(static_cast<int>(c.nature));
    }
    return shown;
}

}  // namespace zo::test
