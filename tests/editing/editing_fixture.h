// tests/editing/editing_fixture.h: a document with its rich-text API, and the content that the tests of edits share.
#pragma once

#include <regex>

#include "document/editing/rich_text.h"
#include "graphics/painting/painter_access.h"
#include "runtime/text/encoding.h"
#include "tests/document/support/undo_checks.h"

namespace zo::test {

class Edited : public Document {
public:
    using Document::Document;

    CTexteRiche& api() const { return TexteRicheDe(*this); }
    std::string text() const { return textOf(*this); }
    /// Its plain text, as a save and a reopening of the file give it back.
    CXString savedText() const {
        CXBuffer bytes;
        CXError error;
        if (!get()->bEnregistreTampon(bytes, error)) {
            ADD_FAILURE() << "the document could not be saved";
            return {};
        }
        return Edited(bytes).plainText();
    }
    CXString plainText() const { return api().sGetTexteBrut(0, kLongueurJusquALaFin); }
    /// One keystroke for each character.
    void type(std::u16string_view keys) const {
        for (const char16_t key : keys) api().SaisitTexte({&key, 1});
    }
};

inline std::string bold(const std::string& text) {
    return "<r><rPr><b/></rPr><t>" + text + "</t></r>";
}

inline std::string field(const std::string& code, const std::string& result) {
    return "<r><fldChar fldCharType=\"begin\"/></r><r><instrText>" + code +
           "</instrText></r><r><fldChar fldCharType=\"separate\"/></r>" + result +
           "<r><fldChar fldCharType=\"end\"/></r>";
}

inline std::string link(const std::string& runs) {
    return "<hyperlink anchor=\"top\">" + runs + "</hyperlink>";
}

/// One row.
inline std::string table(const std::vector<std::string>& cells) {
    std::string grid, row;
    for (const std::string& cell : cells) {
        grid += "<gridCol w=\"2835\"/>";
        row += "<tc>" + cell + "</tc>";
    }
    return "<tbl><tblPr/><tblGrid>" + grid + "</tblGrid><tr>" + row + "</tr></tbl>";
}

inline std::string item(const std::string& runs, int level = 0, int list = 1) {
    return "<p><pPr><numPr><ilvl val=\"" + std::to_string(level) + "\"/><numId val=\"" + std::to_string(list) +
           "\"/></numPr></pPr>" + runs + "</p>";
}

/// A list of two levels, whose definition has the same id.
inline std::function<void(Docx&)> withList(int list = 1) {
    return [id = std::to_string(list)](Docx& docx) {
        std::string levels;
        for (const std::string level : {"0", "1"}) {
            levels +=
                "<lvl ilvl=\"" + level + "\"><start val=\"1\"/><numFmt val=\"decimal\"/><lvlText val=\"%1.\"/></lvl>";
        }
        docx.with(ETypeElement::PartieNumbering,
                  fromShort("<abstractNum abstractNumId=\"" + id + "\">" + levels + "</abstractNum><num numId=\"" + id +
                            "\"><abstractNumId val=\"" + id + "\"/></num>"));
    };
}

/// A PNG of 1 by 1 pixels.
inline Ref<IImagePNT> picture() {
    static constexpr char kPng[] =
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\nIDATx\x9c"
        "c\0\1\0\0\5\0\1\r\n-\xb4\0\0\0\0IEND\xae"
        "B`\x82";
    Ref<IImagePNT> image = piCreeImage();
    EXPECT_TRUE(image->vbChargeMemoire(EnOctets(std::string_view(kPng, sizeof kPng - 1)), nullptr));
    return image;
}

/// A run in full notation that holds a drawing as most files give a text box: a choice whose text holds a picture, and
/// a picture as its fallback, which is saved too. Its three drawings have the ids 1 to 3.
inline std::string alternateDrawing() {
    const auto picture = [](int id) {
        return "<w:drawing><wp:inline><wp:docPr id=\"" + std::to_string(id) +
               "\" name=\"p\"/><a:graphic><a:graphicData uri=\"u\"/></a:graphic></wp:inline></w:drawing>";
    };
    return R"(<w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:inline><wp:docPr id="1" name="n"/>)"
           R"(<a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx><w:txbxContent><w:p><w:r>)" +
           picture(3) + "</w:r></w:p></w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline>" +
           "</w:drawing></mc:Choice><mc:Fallback>" + picture(2) + "</mc:Fallback></mc:AlternateContent></w:r>";
}

/// The drawing ids of a document as it is saved, in order.
inline std::vector<std::string> savedDrawingIds(CDocument& document) {
    const std::string saved = Saved(*document.pclGetPaquet())["word/document.xml"];
    std::vector<std::string> ids;
    const std::regex id(R"re(<wp:docPr id="(\d+)")re");
    for (auto it = std::sregex_iterator(saved.begin(), saved.end(), id); it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1].str());
    return ids;
}

/// A run that holds a shape named `name`, whose text is `text`: a text box that may begin a chain (`<wps:txbx
/// id="1">`), or a link into a chain (`<wps:linkedTxbx id="1" seq="1"/>`). As most files give it, with a VML fallback.
inline std::string textShape(const std::string& name, const std::string& text) {
    return R"(<w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:anchor><wp:docPr id="1" name=")" +
           name + R"("/><a:graphic>)" +
           R"(<a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:wsp>)" +
           text +
           "<wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice><mc:Fallback>" +
           "<w:pict><v:rect/></w:pict></mc:Fallback></mc:AlternateContent></w:r>";
}

inline std::string chainHead(const std::string& name, int id) {
    return textShape(name, R"(<wps:txbx id=")" + std::to_string(id) +
                               R"("><w:txbxContent><w:p><w:r><w:t>chain</w:t></w:r></w:p></w:txbxContent></wps:txbx>)");
}

inline std::string chainFollower(const std::string& name, int id, int place) {
    return textShape(name,
                     R"(<wps:linkedTxbx id=")" + std::to_string(id) + R"(" seq=")" + std::to_string(place) + R"("/>)");
}

/// The text boxes of a document as it is saved, in order: "H" and its id for one that begins a chain, "F" with the id
/// and the place for a link into one, "B" for a text box of its own.
inline std::vector<std::string> savedChains(CDocument& document) {
    const std::string saved = Saved(*document.pclGetPaquet())["word/document.xml"];
    std::vector<std::string> boxes;
    const std::regex box(R"re(<wps:(txbx|linkedTxbx)( id="(\d+)")?( seq="(\d+)")?)re");
    for (auto it = std::sregex_iterator(saved.begin(), saved.end(), box); it != std::sregex_iterator(); ++it) {
        const std::smatch& found = *it;
        if (found[1] == "linkedTxbx") {
            boxes.push_back("F" + found[3].str() + "." + found[5].str());
        } else {
            boxes.push_back(found[3].matched ? "H" + found[3].str() : "B");
        }
    }
    return boxes;
}

/// The first group of each match of `pattern` in `text`, in order.
inline std::vector<std::string> allMatches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

/// Runs that hold two VML shapes, "a" and "b", whose text boxes make a chain: that of "a" continues in "b".
inline std::string vmlChainHead() {
    return R"(<w:r><w:pict><v:shape id="a" style="width:9pt;height:9pt"><v:textbox style="mso-next-textbox:#b">)"
           R"(<w:txbxContent><w:p/></w:txbxContent></v:textbox></v:shape></w:pict></w:r>)";
}
inline std::string vmlChainNext() {
    return R"(<w:r><w:pict><v:shape id="b" style="width:9pt;height:9pt"><v:textbox/></v:shape></w:pict></w:r>)";
}

/// The bookmark marks of a document as it is saved, in order: "Start" or "End", the id, and a start's name.
inline std::vector<std::string> savedMarks(CDocument& document) {
    const std::string saved = Saved(*document.pclGetPaquet())["word/document.xml"];
    std::vector<std::string> marks;
    const std::regex mark(R"re(<w:bookmark(Start|End) w:id="(\d+)"( w:name="(\w+)")?)re");
    for (auto it = std::sregex_iterator(saved.begin(), saved.end(), mark); it != std::sregex_iterator(); ++it)
        marks.push_back((*it)[1].str() + (*it)[2].str() + (*it)[4].str());
    return marks;
}

/// A heading, a list item, a link, a picture and a table, with styles of its own: "Head\n*item\nsite**\ncell\nend\n".
/// The style "Head" is based on "Loop", which is based on `rootStyle`.
inline Edited richSource(const std::string& rootStyle = "None") {
    Edited source(
        "<p><pPr><pStyle val=\"Head\"/></pPr>{Head}</p>" + item("{item}", 0, 7) +
            "<p><hyperlink r:id=\"site\"><r><rPr><rStyle val=\"Link\"/></rPr><t>site</t></r></hyperlink></p>" +
            table({"<p><pPr><pStyle val=\"Cell\"/></pPr>{cell}</p>"}) + "<p>{end}</p>",
        [&](Docx& docx) {
            withList(7)(docx);
            const auto style = [](const std::string& type, const std::string& id, const std::string& base) {
                return "<style type=\"" + type + "\" styleId=\"" + id + "\"><name val=\"" + id + "\"/><basedOn val=\"" +
                       base + "\"/></style>";
            };
            docx.with(ETypeElement::PartieStyles,
                      fromShort(style("paragraph", "Head", "Loop") + style("paragraph", "Loop", rootStyle) +
                                style("paragraph", "Cell", "Head") + style("character", "Link", "None")));
            docx.relate("word/document.xml", "hyperlink", "https://example.org/", "site", true);
        });
    source.api().pclInsereImage(*picture(), 16);
    return source;
}

}  // namespace zo::test
