// tests/html/html_test.cpp: the page that a document gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <optional>
#include <regex>
#include <set>

#include "abi/host_html.h"
#include "document/html/html_export.h"
#include "graphics/painting/painter_access.h"
#include "graphics/styles/named_style.h"
#include "module/components.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run_content.h"
#include "runtime/base64.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/document/support/block_commands.h"
#include "tests/document/support/document_fixture.h"
#include "tests/support/forwarding_pictures.h"
#include "tests/support/replaced_component.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

// Exports to memory and returns the bytes as UTF-8 text. A failed export is reported here, and
// whatever was written is still returned. With options 0 the styles go into a style element, when
// the document has any, and the pictures into the page as data.
std::string pageOf(const Document& doc, uint32_t options = 0) {
    CFluxMemoire stream;
    CXError error;
    EXPECT_TRUE(ExporteHTMLFlux(*doc, stream, options, error));
    return std::string(EnTexte(stream.GetOctets()));
}

// Takes the first `start` and the first `end` after it. A missing start gives "none", which
// matches no expected page; a missing end gives the rest of the text, since the length is then cut
// at the end of the string.
std::string between(const std::string& text, const std::string& start, const std::string& end) {
    const size_t from = text.find(start);
    return from == text.npos
               ? "none"
               : text.substr(from + start.size(), text.find(end, from + start.size()) - from - start.size());
}

// Line ends are taken out so that expected texts can be written in one piece. Tests that look at
// the line ends themselves, or at the style element, use pageOf instead.
std::string bodyOf(const Document& doc, uint32_t options = 0) {
    return sRemplaceTout(between(pageOf(doc, options), "<body>", "</body>"), "\r\n", "");
}

// The text is evaluated again when the check fails, in order to print it. An argument such as
// bodyOf(...) then runs a second export.
#define EXPECT_HOLDS(text, part) EXPECT_NE((text).find(part), std::string::npos) << (text)

/// What keeps a page from being well formed, or "" when nothing does. Each element is closed once, in the order in
/// which it was opened, and nothing is closed that is not open; no paragraph holds a block, and no link a link; every
/// attribute is quoted or a plain word; each "<" or "&" starts a tag or an entity; no control character is written.
std::string malformed(const std::string& page) {
    // The groups are the slash of an end tag, the name, the attributes and the slash of a
    // self-closed tag. Names must be in lower case, and a quoted value holds no "<", so an
    // unescaped one makes the tag broken.
    static const std::regex tag(R"(<(/?)([a-z][a-z0-9]*)((?:\s+[a-z-]+(?:=(?:"[^"<]*"|[^\s"'<>=`]+))?)*)\s*(/?)>)");
    static const std::regex entity(R"(&(?:[a-zA-Z]+|#[0-9]+|#x[0-9a-fA-F]+);)");
    static const std::regex empty("br|img|meta|wbr"), paragraph("p|h[1-6]"), block("p|h[1-6]|div|table");
    // Quotes up to 80 characters, starting 40 before the place, so that a failure can be found in
    // a long page.
    const auto near = [&](size_t at) { return " near \"" + page.substr(at < 40 ? 0 : at - 40, 80) + "\""; };
    const auto inside = [](const std::vector<std::string>& open, const std::regex& kind) {
        return std::ranges::any_of(open, [&](const std::string& name) { return std::regex_match(name, kind); });
    };

    std::vector<std::string> open;
    // Walks the page once, with `open` as the stack of elements not yet closed. Text is looked at
    // one byte at a time, while a tag, the document type and the content of the style element are
    // stepped over whole.
    for (size_t at = 0; at < page.size(); ++at) {
        const char c = page[at];
        if (static_cast<unsigned char>(c) < ' ' && c != '\t' && c != '\r' && c != '\n')
            return "a control character" + near(at);
        std::smatch found;
        // The searches start here and are told to match at once. Without match_continuous, an
        // entity or a tag further on would excuse a bare character at this place.
        const auto from = page.begin() + static_cast<ptrdiff_t>(at);
        if (c == '&' && !std::regex_search(from, page.end(), found, entity, std::regex_constants::match_continuous))
            return "a bare \"&\"" + near(at);
        if (c != '<') continue;
        if (page.compare(at, 10, "<!DOCTYPE ") == 0) {
            at = page.find('>', at);
            continue;
        }
        if (!std::regex_search(from, page.end(), found, tag, std::regex_constants::match_continuous))
            return "a broken tag" + near(at);
        const std::string name = found[2], attributes = found[3];
        // The tag pattern lets "&" through in an attribute's value, so the values are searched for
        // entities here.
        for (size_t amp = attributes.find('&'); amp != attributes.npos; amp = attributes.find('&', amp + 1)) {
            if (!std::regex_search(attributes.begin() + static_cast<ptrdiff_t>(amp), attributes.end(), entity,
                                   std::regex_constants::match_continuous))
                return "a bare \"&\" in an attribute" + near(at);
        }
        // Stops on the closing ">", which the loop's own step then passes.
        at += found.length(0) - 1;
        // An end tag must name the element opened last, so overlapping pairs are caught as well as
        // missing ones.
        if (found[1] == "/") {
            if (open.empty() || open.back() != name)
                return "</" + name + "> where " + (open.empty() ? "nothing" : "<" + open.back() + ">") + " is open" +
                       near(at);
            open.pop_back();
        } else if (!std::regex_match(name, empty)) {
            // In HTML the slash of a non-void element is ignored: a span written as self-closed
            // would stay open and take in what follows.
            if (found[4] == "/") return "<" + name + "/> stays open" + near(at);
            // A browser ends a paragraph by itself when a block starts in it, and the paragraph's
            // own end tag would then make a second, empty one.
            if (std::regex_match(name, block) && inside(open, paragraph))
                return "<" + name + "> in a paragraph" + near(at);
            if (name == "a" && inside(open, std::regex("a"))) return "a link in a link" + near(at);
            open.push_back(name);
            // The style element holds CSS, up to its end tag.
            if (name == "style") at = page.find("</style>", at) - 1;
        }
    }
    // What remains on the stack was opened and not closed; the innermost is named.
    return open.empty() ? "" : "<" + open.back() + "> left open";
}

/// The heading comes before its base, and the default paragraph style is not the first.
void withStyles(Docx& docx) {
    // The blank in "H 1" must be turned into something that a class name can hold. Its indent of
    // 200 twentieths is 10 points, and outline level 0 makes its paragraphs h1 elements. Normal
    // gives a colour and Em italics, so runs in them have something to write.
    docx.with(ETypeElement::PartieStyles, fromShort(R"(
        <style type="paragraph" styleId="H 1"><basedOn val="Normal"/><pPr><ind left="200"/><outlineLvl val="0"/></pPr>
          <rPr><b/></rPr></style>
        <style type="paragraph" styleId="Normal" default="1"><pPr/><rPr><color val="0000FF"/></rPr></style>
        <style type="character" styleId="Em"><rPr><i/></rPr></style>)"));
}

/// A list whose level says what follows its labels, and may format them.
void withListLevel(Docx& docx, const std::string& level) {
    // Paragraphs join the list through numId 1, which leads to abstract list 0 and its one level,
    // decimal from 1 and shown as "1.". `level` goes into that level ahead of its text, and may
    // hold the suffix, the formatting of the label, or both.
    docx.with(
        ETypeElement::PartieNumbering,
        fromShort(R"(<abstractNum abstractNumId="0"><lvl ilvl="0"><start val="1"/><numFmt val="decimal"/>)" + level +
                  R"(<lvlText val="%1."/></lvl></abstractNum><num numId="1"><abstractNumId val="0"/></num>)"));
}

/// Its labels are followed by a space.
void withList(Docx& docx) {
    // The space after a label is written as a no-break one, so the first item starts with
    // "1.&nbsp;".
    withListLevel(docx, R"(<suff val="space"/>)");
}

// Gives a whole paragraph in full WordprocessingML, not in the short form that fromShort takes.
// Extents are in EMU, 9525 to a pixel at 96 dpi: 720000 by 540000 is 75.6 by 56.7, written as 76
// by 57.
std::string drawing(const std::string& kind, const std::string& content, const std::string& width = "720000") {
    return R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx=")" + width +
           R"(" cy="540000"/><a:graphic><a:graphicData uri=")" + kind + "\">" + content +
           "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

/// A paragraph with one picture, which may be a list's item; or as many such paragraphs as `pictures`.
Document withPicture(bool listed = false, size_t pictures = 1) {
    // The picture is drawn and encoded here, 3 by 2 pixels, so no test file is needed. This uses
    // the painter, so a test that replaces the painter must build its document first.
    CXBuffer png;
    piGetImagePeripherique(*piCreePeripheriqueDessin({3, 2}, EGenrePeripherique::Image))->vbEncode({}, png, nullptr);
    // The short content is a placeholder that the callback replaces with a full body. Every
    // paragraph uses the same relation "p", so one stored file serves any number of pictures.
    return Document("<p/>", [&](Docx& docx) {
        std::string body;
        for (size_t i = 0; i < pictures; ++i) {
            body += drawing("http://schemas.openxmlformats.org/drawingml/2006/picture",
                            R"(<pic:pic><pic:blipFill><a:blip r:embed="p"/></pic:blipFill></pic:pic>)");
        }
        // Paragraph properties must come before the runs, so they go in ahead of the first run.
        // Later paragraphs stay outside the list.
        if (listed)
            body.insert(body.find("<w:r>"),
                        R"(<w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr>)");
        // Assigning a new Docx drops what the old one held, so the list and the picture's file and
        // relation are added after it.
        docx = Docx(body);
        if (listed) withList(docx);
        docx.entry("word/media/p.png", EnTexte(png), "image/png")
            .relate("word/document.xml", "image", "media/p.png", "p");
    });
}

TEST(Html, Paragraphs) {
    // The stop at 1505 twentieths lies 20 characters into the line: "abcd" and 16 dots. The one at
    // 750 lies 10 in, so a letter and 9 fillers reach it, and another letter and 9 reach 1505.
    // After a line break, "ab" and a symbol count 3 and leave 17.
    const std::string dots(16, '.');
    const std::pair<const char*, std::string> cases[] = {
        {"", "&nbsp;"},
        {R"(<r><t xml:space="preserve">a  b&lt;c &amp;lt;&#x2014;([&#x2009;&gt;   d</t></r>)",
         "a &nbsp;b<wbr>&lt;c &amp;lt;&mdash;<wbr>(<wbr>[&thinsp;&gt; &nbsp; d"},
        {"{a}<r><noBreakHyphen/><br/><tab/></r>", "a\u2011<br /><span style=\"padding-left: 1em;\"></span>"},
        {"<r><rPr><b/></rPr><t>a</t><tab/></r>{b}",
         "<span style=\"font-weight:bold;\">a</span><span style=\"padding-left: 1em;\"></span>b"},
        {R"(<pPr><tabs><tab val="left" leader="dot" pos="1505"/></tabs></pPr>{abcd}<r><tab/></r>)", "abcd" + dots},
        // Each leader has its filler; a line break starts the count of the line's bytes again, a symbol counts one.
        {R"(<pPr><tabs><tab val="left" leader="hyphen" pos="750"/><tab val="left" leader="underscore" pos="1505"/>)"
         R"(</tabs></pPr>{a}<r><tab/><t>b</t><tab/></r>)",
         "a" + std::string(9, '-') + "b" + std::string(9, '_')},
        {R"(<pPr><tabs><tab val="left" leader="dot" pos="1505"/></tabs></pPr>{abcdef}<r><br/><t>ab</t>)"
         R"(<sym font="Symbol" char="0041"/><tab/></r>)",
         "abcdef<br />ab<span style=\"font-family:Symbol\">A</span>" + std::string(17, '.')},
        // The bullet of the symbol fonts is a dot of their size, which a browser shows without them.
        {R"(<r><rPr><rFonts ascii="Webdings"/></rPr><t>&#xF0B7;</t></r><r><rPr><rFonts ascii="Wingdings"/></rPr>)"
         R"(<t>&#xF0A7;</t></r>)",
         "<span style=\"font-family:Webdings;font-size:30pt;line-height:0;\">.</span>"
         "<span style=\"font-family:Wingdings;\">\uF0A7</span>"},
        // A stop that clears none of its style's is none itself, nor is one before the margin, as in the layout.
        {R"(<pPr><tabs><tab val="clear" pos="750"/><tab val="left" leader="dot" pos="1505"/></tabs></pPr>{abcd})"
         "<r><tab/></r>",
         "abcd" + dots},
        {R"(<pPr><tabs><tab val="left" pos="-300"/><tab val="left" leader="dot" pos="1505"/></tabs></pPr>{abcd})"
         "<r><tab/></r>",
         "abcd" + dots},
        {R"(<r><rPr><rFonts ascii=""/></rPr><t>a</t></r>)", "a"},
        // Small capitals are capitals, which capitals that are off do not undo.
        {R"(<r><rPr><caps val="0"/><smallCaps/></rPr><t>a</t></r><r><rPr><smallCaps/></rPr><t>b</t></r>)"
         R"(<r><rPr><caps/></rPr><t>c</t></r>)",
         "<span style=\"text-transform:uppercase;\">abc</span>"},
        {"<r><rPr><b/></rPr><t>a</t></r><r><rPr><b/></rPr><t>b</t></r>{c}",
         "<span style=\"font-weight:bold;\">ab</span>c"},
        {R"(<r><rPr><u val="single"/><strike val="0"/><highlight val="red"/></rPr><t>a</t></r>)",
         "<span style=\"text-decoration:underline ;background-color:#FF0000;\">a</span>"},
        // The baseline is written, as are the other positions; a white highlight is one.
        {R"(<r><rPr><vertAlign val="baseline"/><highlight val="white"/></rPr><t>a</t></r>)",
         "<span style=\"vertical-align:baseline;background-color:#FFFFFF;\">a</span>"},
        {R"(<r><rPr><u val="single"/><strike/></rPr><t>a</t></r>)",
         "<span style=\"text-decoration:underline line-through ;\">a</span>"},
        {R"(<hyperlink anchor="x">{a}</hyperlink><bookmarkStart id="1" name="x"/>)", "a<a name=\"x\"></a>"},
        {R"(<smartTag><smartTagPr/>{a}</smartTag><dir val="rtl">{b}</dir><customXml><bdo>{c}</bdo></customXml>)"
         "<sdt><sdtContent>{d}</sdtContent></sdt>",
         "abcd"},
    };
    // The whole body is compared, so a stray span or a missing blank fails as much as a wrong
    // text. Neighbouring runs of the same formatting must share one span, and wrappers such as
    // smart tags must leave no trace.
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(bodyOf(Document("<p>" + std::string(content) + "</p>")),
                  "<p style=\"margin:0;\">" + expected + "</p>");
}

// A paragraph whose texts, links or pictures write nothing keeps its line, as an empty one does.
TEST(Html, AParagraphThatShowsNothingKeepsItsLine) {
    // The blip names a relation that the package does not have, so there is no picture to write.
    const std::string missing = drawing("http://schemas.openxmlformats.org/drawingml/2006/picture",
                                        R"(<pic:pic><pic:blipFill><a:blip r:embed="none"/></pic:blipFill></pic:pic>)");
    const std::pair<std::string, std::string> cases[] = {
        {"<p><r><t></t></r></p>", "&nbsp;"},
        {R"(<p><hyperlink anchor="x"><r><t></t></r></hyperlink></p>)", "&nbsp;"},
        {R"(<p><r><sym font="Symbol" char="0001"/></r></p>)", "<span style=\"font-family:Symbol\"></span>&nbsp;"},
        {"<p><r><br/></r></p>", "<br />"},
        {"<p><r><tab/></r></p>", "<span style=\"padding-left: 1em;\"></span>"},
    };
    // A line break or a tab counts as something shown and needs no blank, while a symbol that the
    // page cannot hold leaves its empty span and still needs one.
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(bodyOf(Document(content)), "<p style=\"margin:0;\">" + expected + "</p>") << content;
    // drawing() gives full markup, which the short form of the other rows does not take, so this
    // case replaces the document's body itself.
    const Document picture("<p/>", [&](Docx& docx) { docx = Docx(missing); });
    EXPECT_EQ(bodyOf(picture), "<p style=\"margin:0;\">&nbsp;</p>");
}

// Hidden text, and a hidden picture, show on no page: the layout takes no room for them. The text's words stay in the
// page, out of sight.
TEST(Html, HiddenContentIsNotShown) {
    const std::string hidden = "<rPr><vanish/></rPr>", none = "<span style=\"display:none\">";
    // Of hidden content only the text goes into the hidden span: its tab, line break, symbol and
    // no-break hyphen write nothing. A paragraph with nothing else still gets its blank. Text
    // hidden by a character style is treated like text hidden directly.
    const std::pair<std::string, std::string> cases[] = {
        {"{a}<r>" + hidden + "<t>b&lt;</t><tab/><br/><sym font=\"Symbol\" char=\"0041\"/><noBreakHyphen/></r>{c}",
         "a" + none + "b<wbr>&lt;</span>c"},
        {"<r>" + hidden + "<t>b</t></r>", none + "b</span>&nbsp;"},
        {"<r><rPr><rStyle val=\"Hide\"/></rPr><t>b</t></r>{c}", none + "b</span>c"},
    };
    for (const auto& [content, expected] : cases) {
        const Document doc("<p>" + content + "</p>", [](Docx& docx) {
            docx.with(ETypeElement::PartieStyles,
                      fromShort(R"(<style type="character" styleId="Hide"><rPr><vanish/></rPr></style>)"));
        });
        EXPECT_EQ(bodyOf(doc), "<p style=\"margin:0;\">" + expected + "</p>") << content;
    }
    CXBuffer png;
    piGetImagePeripherique(*piCreePeripheriqueDessin({3, 2}, EGenrePeripherique::Image))->vbEncode({}, png, nullptr);
    const Document picture("<p/>", [&](Docx& docx) {
        std::string body = drawing("http://schemas.openxmlformats.org/drawingml/2006/picture",
                                   R"(<pic:pic><pic:blipFill><a:blip r:embed="p"/></pic:blipFill></pic:pic>)");
        // The run that drawing() writes has no properties, so they are put in before the drawing,
        // where a run's properties belong.
        docx = Docx(body.insert(body.find("<w:drawing>"), "<w:rPr><w:vanish/></w:rPr>"));
        docx.entry("word/media/p.png", EnTexte(png), "image/png")
            .relate("word/document.xml", "image", "media/p.png", "p");
    });
    EXPECT_EQ(bodyOf(picture), "<p style=\"margin:0;\">&nbsp;</p>");
}

// A paragraph whose mark is hidden with all it holds takes no line, as in the layout, but keeps the line of a cell or
// a page that holds nothing else.
TEST(Html, AParagraphHiddenWholeTakesNoLine) {
    const std::string hidden = R"(<p><pPr><rPr><vanish/></rPr></pPr><r><rPr><vanish/></rPr><t>h</t></r></p>)";
    // The two expected forms differ by the display of the paragraph itself. In both, the hidden
    // words stay in their span and the blank is written, so keeping the line comes down to leaving
    // out one declaration.
    const std::string shown = "<p style=\"margin:0;\"><span style=\"display:none\">h</span>&nbsp;</p>";
    const std::string none = "<p style=\"margin:0;display:none\"><span style=\"display:none\">h</span>&nbsp;</p>";
    // Whether a hidden paragraph keeps its line depends on what is shown in the same cell or page,
    // before or after it and through wrappers. The last row is the counterpart: a hidden mark
    // after visible text hides nothing.
    const std::pair<std::string, std::string> cases[] = {
        {hidden + "<p>{a}</p>", none},
        {"<p>{a}</p>" + hidden, none},
        {"<tbl><tr><tc><p>{a}</p>" + hidden + "</tc></tr></tbl>", none},
        {"<tbl><tr><tc>" + hidden + "</tc></tr></tbl>", shown},
        // The last of a cell that shows nothing else keeps its line; the one before it takes none.
        {"<tbl><tr><tc>" + hidden + hidden + "</tc></tr></tbl>", none + shown},
        {"<tbl><tr><tc><sdt><sdtContent>" + hidden + "</sdtContent></sdt></tc></tr></tbl>", shown},
        // So does the last of a page that shows nothing else.
        {hidden + hidden, none + shown},
        {"<customXml>" + hidden + "</customXml>", shown},
        {"<p>{a}</p><customXml>" + hidden + "</customXml>", none},
        // Nor do those that hold only hidden paragraphs before it: nothing is shown there either.
        {"<sdt><sdtContent>" + hidden + "</sdtContent></sdt>" + hidden, none + shown},
        {"<tbl><tr><tc><customXml>" + hidden + "</customXml>" + hidden + "</tc></tr></tbl>", none + shown},
        // Each cell counts for itself, and a table shows in the cell or the page that holds it.
        {"<tbl><tr><tc><p>{a}</p></tc><tc>" + hidden + "</tc></tr></tbl>", "auto\">" + shown},
        {"<tbl><tr><tc><tbl><tr><tc>" + hidden + "</tc></tr></tbl>" + hidden + "</tc></tr></tbl>",
         shown + "</td></tr></tbody></table>" + none},
        {"<tbl><tr><tc><p/></tc></tr></tbl>" + hidden, "</table>" + none},
        {R"(<p><pPr><rPr><vanish/></rPr></pPr>{a}</p>)", "<p style=\"margin:0;\">a</p>"},
    };
    // The rows give just the part of the page that decides, since tables bring long tags of their
    // own.
    for (const auto& [content, expected] : cases) EXPECT_HOLDS(bodyOf(Document(content)), expected) << content;
    // Nor a number of its list.
    const std::string item = R"(<pPr><numPr><ilvl val="0"/><numId val="1"/></numPr>)";
    // Nor one that only ends its section, whose mark alone the layout shows.
    const std::string items = "<p>" + item + "</pPr>{a}</p><p>" + item +
                              R"(<rPr><vanish/></rPr></pPr><r><rPr><vanish/></rPr><t>h</t></r></p><p>)" + item +
                              "<sectPr/></pPr></p><p>" + item + "</pPr>{b}</p>";
    // Of the four items, the second is hidden whole and the third ends a section. Neither takes a
    // number, so the last is 2 rather than 4, and no 3 appears anywhere.
    const std::string body = bodyOf(Document(items, withList));
    EXPECT_HOLDS(body, "2.&nbsp;b");
    EXPECT_EQ(body.find("3."), body.npos) << body;
    // Nor a frame of its borders.
    const std::string box = R"(<pBdr><top val="single" sz="4"/></pBdr>)";
    // With a border in its properties, the hidden paragraph would otherwise open a div around
    // nothing between a and b.
    EXPECT_EQ(
        bodyOf(Document("<p>{a}</p>" + sRemplaceTout(hidden, "<pPr>", "<pPr>" + box) + "<p>{b}</p>")).find("<div"),
        std::string::npos);
}

TEST(Html, TabsLeaveThePageWellFormed) {
    // The pieces from which the bodies below are built: a list item's properties, a bare tab, and
    // bold runs without and with a tab at their end. The last kind matters, as the tab's own span
    // comes where the bold span must have ended.
    const std::string item = R"(<pPr><numPr><ilvl val="0"/><numId val="1"/></numPr></pPr>)", tab = "<r><tab/></r>",
                      bold = "<r><rPr><b/></rPr><t>b</t></r>", boldTab = "<r><rPr><b/></rPr><t>b</t><tab/></r>";
    // A text box in VML needs full markup outside and takes the paragraph inside it from the short
    // form.
    const auto vml = [](const std::string& runs) {
        return R"(<w:p><w:r><w:pict><v:shape style="width:90pt;height:40pt"><v:textbox><w:txbxContent>)" +
               fromShort("<p>" + runs + "</p>") + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
    };
    const struct {
        const char* where;
        std::string body;
        // By default a tab follows the list label, so the label itself adds one more tab span at
        // the start of the paragraph. A row may replace this to format the label.
        std::string level = R"(<suff val="tab"/>)";
    } cases[] = {
        {"at the start", "<p>" + tab + "{a}</p>"},
        {"at the end", "<p>{a}" + tab + "</p>"},
        {"alone, twice", "<p>" + tab + tab + "</p>"},
        {"after a formatted run", "<p>" + boldTab + "{a}</p>"},
        {"between plain and formatted runs", "<p>{a}" + tab + bold + tab + bold + "</p>"},
        {"in a character style", R"(<p><r><rPr><rStyle val="Em"/></rPr><t>a</t><tab/><t>b</t></r>{c}</p>)"},
        {"in a heading", R"(<p><pPr><pStyle val="H 1"/></pPr>{a})" + tab + bold + "</p>"},
        {"past the last stop", R"(<p><pPr><tabs><tab val="left" pos="500"/></tabs></pPr>)" + tab + tab + "{a}</p>"},
        {"after a list label", "<p>" + item + "{a}</p>"},
        {"after a formatted list label", "<p>" + item + bold + "</p>", R"(<rPr><i/></rPr>)"},
        {"after a list label, then another", "<p>" + item + tab + bold + "</p>"},
        {"in a link", R"(<p><hyperlink r:id="x">{a})" + tab + "{b}</hyperlink>" + tab + "{c}</p>"},
        {"ending a link", R"(<p><hyperlink r:id="x">)" + boldTab + "</hyperlink>{c}</p>"},
        {"in a field", R"(<p><fldSimple instr="PAGE">)" + boldTab + "</fldSimple>{c}</p>"},
        {"in a field's result", R"(<p><r><fldChar fldCharType="begin"/></r><r><instrText>PAGE</instrText></r>)"
                                R"(<r><fldChar fldCharType="separate"/></r>)" +
                                    boldTab + R"(<r><fldChar fldCharType="end"/></r>{c}</p>)"},
        {"in a content control", "<p><sdt><sdtContent>" + boldTab + "</sdtContent></sdt>" + tab + "</p>"},
        {"in a table cell",
         "<tbl><tr><tc><p>" + tab + "{a}" + boldTab + "</p><p>" + item + "{a}</p></tc></tr></tbl><p/>"},
        {"in a text box", textBoxParagraph("{a}" + tab + boldTab)},
        {"hidden, in a link after a list label",
         "<p>" + item + R"(<hyperlink r:id="x"><r><rPr><vanish/></rPr><t>h</t><tab/></r>)" + boldTab +
             "</hyperlink></p>"},
    };
    // With styles, every run is in a span of its own colour; without, a plain run is in none.
    for (const bool styled : {false, true}) {
        // Each body is exported four ways: with and without styles in the document, and in class
        // and inline mode. The list and the link are present in each document, whether its body
        // uses them or not.
        for (const auto& c : cases) {
            const Document doc(c.body, [&](Docx& docx) {
                if (styled) withStyles(docx);
                withListLevel(docx, c.level);
                docx.relate("word/document.xml", "hyperlink", "https://x.test/", "x", true);
            });
            // What is asserted is the structure alone, not the text, so these cases stay valid
            // when the way a tab is written changes.
            for (const uint32_t options : {0u, uint32_t{kHTMLStylesEnLigne}}) {
                const std::string page = pageOf(doc, options);
                EXPECT_EQ(malformed(page), "") << c.where << ": " << between(page, "<body>", "</body>");
            }
        }
    }
    // This body is already full markup, so it replaces the document's instead of standing in the
    // table above.
    const Document box("<p/>", [&](Docx& docx) { docx = Docx(vml("{a}" + tab + boldTab)); });
    EXPECT_EQ(malformed(pageOf(box)), "") << pageOf(box);
}

TEST(Html, WritesTheResultsAndLinksThatNestInEachOther) {
    // Every row is read twice, as the page and as plain text. A field shows its stored result,
    // here any text whatever, and not what its instruction would compute: PAGE gives 7 because the
    // file says so.
    const struct {
        const char* content;
        std::string page;
        const char16_t* text;
    } cases[] = {
        {R"(<hyperlink r:id="x"><fldSimple instr="PAGE">{7}</fldSimple>{ on}</hyperlink>)",
         "<a href=\"https://x.test/\">7 on</a>", u"7 on"},
        {R"(<fldSimple instr="REF b"><hyperlink r:id="x">{in}</hyperlink>{2}</fldSimple>)",
         "<a href=\"https://x.test/\">in</a>2", u"in2"},
        {R"(<fldSimple instr="REF b">{x}<fldSimple instr="PAGE">{n}</fldSimple>{y}</fldSimple>)", "xny", u"xny"},
        {R"(<hyperlink r:id="x"><sdt><sdtContent>{in}</sdtContent></sdt>{ on}</hyperlink>)",
         "<a href=\"https://x.test/\">in on</a>", u"in on"},
        {R"(<fldSimple instr="REF b"><sdt><sdtContent>{in}</sdtContent></sdt>{2}</fldSimple>)", "in2", u"in2"},
    };
    for (const auto& c : cases) {
        // The relation "x" is added to each document, also where the row holds no link.
        const Document doc("<p>" + std::string(c.content) + "</p>", [](Docx& docx) {
            docx.relate("word/document.xml", "hyperlink", "https://x.test/", "x", true);
        });
        EXPECT_EQ(bodyOf(doc), "<p style=\"margin:0;\">" + c.page + "</p>") << c.content;
        // The plain text must keep the same order and lose nothing where a field, a link or a
        // content control nests in another.
        EXPECT_EQ(doc->sGetTexteBrut(), c.text) << c.content;
    }
}

TEST(Html, ATextKeepsItsTabsAndLineEndsAndLosesWhatAPageCannotHold) {
    const std::string dots(16, '.');
    // The first tab reaches the stop; the second lies past it and becomes a padded span. A
    // carriage return with its line feed is one break. In the third text, the length of ten keeps
    // the zero in its middle, and takes in the literal's closing zero, dropped as well. Half a
    // surrogate pair becomes U+FFFD.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"abcd\tx\ty", "abcd" + dots + "x<span style=\"padding-left: 1em;\"></span>y"},
        {u"a\r\nb\nc\vd\re", "a<br />b<br />c<br />d<br />e"},
        {std::u16string(u"a\u0001\0b\uFFFF\u0085\U0010FFFEc", 10), "abc"},
        {u"\U0001F600\xD83D", "\xF0\x9F\x98\x80\xEF\xBF\xBD"},
    };
    for (const auto& [text, expected] : cases) {
        const Document doc(R"(<p><pPr><tabs><tab val="left" leader="dot" pos="1505"/></tabs></pPr>{x}</p>)");
        // The text is set on the loaded document, because XML could not carry several of these
        // characters in a file.
        doc.nth<CElementW_t>().vSetTexte(text);
        EXPECT_EQ(bodyOf(doc), "<p style=\"margin:0;\">" + expected + "</p>") << sVersUTF8(text);
    }

    const Document doc(R"(<p><r><sym font="Symbol" char="0001"/></r></p>)");
    // The title is the other place where free text enters the page, outside the body, so it is
    // cleaned by the same rule. The symbol of the document loses its character but keeps its span.
    doc->pclGetPaquet()->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"a\u0002b"));
    const std::string page = pageOf(doc);
    EXPECT_HOLDS(page, "<title>ab</title>");
    EXPECT_HOLDS(page, "<span style=\"font-family:Symbol\"></span>");
}

TEST(Html, AFontNameThatIsNoIdentifierIsQuoted) {
    // A name that is a CSS identifier stays bare; any other is put in single quotes, since the
    // style attribute already uses double ones. A quote or a backslash within it becomes its
    // hexadecimal code and a blank, as in \27 and \5C, the blank ending the code. The ampersands
    // are entities in the input and again in the page.
    const std::pair<const char*, const char*> cases[] = {
        {"Calibri", "Calibri"},
        {"Font_2-b", "Font_2-b"},
        {"Wingdings 2", "'Wingdings 2'"},
        {"3D", "'3D'"},
        {"-2x", "'-2x'"},
        {"--x", "'--x'"},
        {"Font.Name", "'Font.Name'"},
        // A family named as a keyword of every property is quoted, a generic one's name left as it is.
        {"inherit", "'inherit'"},
        {"*##@NON DEFINI SURCHARGE@##*", "'*##@NON DEFINI SURCHARGE@##*'"},
        {"Initial", "'Initial'"},
        {"serif", "serif"},
        {"A&amp;B", "'A&amp;B'"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        // A document's font is one family, whatever commas or quotes its name holds.
        {"A, B", "'A, B'"},
        {"A,B", "'A,B'"},
        {"O'Brien, 'X'", R"('O\27 Brien, \27 X\27 ')"},
        {"'Q'", R"('\27 Q\27 ')"},
        {"A\\, B", R"('A\5C , B')"},
    };
    for (const auto& [font, family] : cases) {
        // The font is used by a run and by a symbol, which write their spans separately. The run's
        // declaration ends with a semicolon and the symbol's does not, hence the two checks.
        const std::string body =
            bodyOf(Document(R"(<p><r><rPr><rFonts ascii=")" + std::string(font) +
                            R"("/></rPr><t>a</t></r><r><sym font=")" + font + R"(" char="0041"/></r></p>)"));
        EXPECT_HOLDS(body, "<span style=\"font-family:" + std::string(family) + ";\">a");
        EXPECT_HOLDS(body, "<span style=\"font-family:" + std::string(family) + "\">A");
    }
}

TEST(Html, NoSizeIsOneThatCSSCannotHold) {
    // Widths and margins below zero and one of 2000000000 twentieths, which must come out as
    // lengths that CSS accepts. The negative cell becomes 0.0pt and the negative percentage 0%,
    // the negative line spacings are not written at all, and the table's width stops at 6088116pt.
    const std::string body = bodyOf(Document(R"(<tbl><tr>
        <tc><tcPr><tcW w="-2000" type="dxa"/><tcMar><top w="-100" type="dxa"/></tcMar></tcPr>
          <p><pPr><spacing line="-240" lineRule="auto"/></pPr>{a}</p><p><pPr><spacing line="-240" lineRule="exact"/></pPr>{b}</p></tc>
        <tc><tcPr><tcW w="2000000000" type="dxa"/></tcPr><p/></tc></tr></tbl>
        <tbl><tr><tc><tcPr><tcW w="-50" type="pct"/></tcPr><p/></tc></tr></tbl><p/>)"));
    for (const char* part : {"style=\"table-layout:fixed;width:6088116pt;", "<td valign=\"top\" style=\"width:0.0pt\">",
                             "<p style=\"margin:0;\">a</p><p style=\"margin:0;\">b</p>", "style=\"width:0%\""})
        EXPECT_HOLDS(body, part) << part;
    // A number in exponent form or with a minus sign would show as one of these pieces anywhere in
    // the body.
    for (const char* part : {"e+", ":-", " -"}) EXPECT_EQ(body.find(part), body.npos) << part;
}

TEST(Html, ALinkIsNoScriptOnceThePageHasDroppedWhatItCannotHold) {
    // Each target becomes a script or data address once the characters that a page cannot hold are
    // gone, or its blanks and capitals are passed over. The scheme has to be judged after that
    // cleaning, not before.
    for (const char16_t* target :
         {u"java\u0080script:alert(1)", u"java\u007Fscript:alert(1)", u"java\uFFFEscript:alert(1)",
          u"\uFDD0data:text/html,x", u"\u009F javascript:x", u" VBScript:msgbox(1)"}) {
        const Document doc("<p><hyperlink r:id=\"a\">{a}</hyperlink></p>",
                           [](Docx& docx) { docx.relate("word/document.xml", "hyperlink", "http://a/", "a", true); });
        // The relation of the document has a harmless target; this call puts the raw one in its
        // place, without a file having to carry it.
        doc.nth<CElementW_hyperlink>().pclSetCibleTelleQuelle(target);
        // The link goes but its text stays.
        EXPECT_EQ(bodyOf(doc), "<p style=\"margin:0;\">a</p>") << sVersUTF8(target);
    }
}

TEST(Html, NoSpanCrossesTheEdgeOfALink) {
    // Runs of equal formatting share one span when they are neighbours. Here the three equal runs
    // must give three spans, as one that was opened before the link and closed after it would
    // overlap the anchor.
    const std::string bold = "<r><rPr><b/></rPr><t>a</t></r>", span = "<span style=\"font-weight:bold;\">a</span>";
    const Document doc("<p>" + bold + "<hyperlink r:id=\"l\">" + bold + "</hyperlink>" + bold + "</p>",
                       [](Docx& docx) { docx.relate("word/document.xml", "hyperlink", "http://a/", "l", true); });
    EXPECT_HOLDS(bodyOf(doc), span + "<a href=\"http://a/\">" + span + "</a>" + span);
}

TEST(Html, ALinkOrABookmarkInsideALinkEndsItAndGivesItBackWhereContentFollows) {
    // HTML forbids an anchor within an anchor, and a bookmark is one too. The outer link is
    // therefore closed before them and opened again when more of its content comes: in the first
    // row it is written three times, while in the second nothing follows the last bookmark and it
    // stays closed.
    const std::string a = "<a href=\"http://a/\">", b = "<a href=\"http://b/\">", m = "<a name=\"m\"></a>";
    const std::pair<std::string, std::string> cases[] = {
        {R"(<hyperlink r:id="a">{a}<hyperlink r:id="b">{b}</hyperlink>{c}<bookmarkStart id="1" name="m"/>{e})"
         "</hyperlink>",
         a + "a</a>" + b + "b</a>" + a + "c</a>" + m + a + "e</a>"},
        {R"(<hyperlink r:id="a"><bookmarkStart id="1" name="m"/>{a}<bookmarkStart id="2" name="n"/></hyperlink>)",
         m + a + "a</a><a name=\"n\"></a>"},
        {R"(<hyperlink r:id="a"><hyperlink r:id="b">{b}</hyperlink></hyperlink>)", b + "b</a>"},
        {R"(<hyperlink r:id="a"><r><rPr><b/></rPr><t>a</t></r><hyperlink r:id="b">{b}</hyperlink></hyperlink>)",
         a + "<span style=\"font-weight:bold;\">a</span></a>" + b + "b</a>"},
        {R"(<hyperlink r:id="a"></hyperlink>)", a + "</a>"},
    };
    for (const auto& [content, expected] : cases) {
        // The "d" added after each link shows that the last anchor really ended, since it must
        // stand outside any.
        const Document doc("<p>" + content + "{d}</p>", [](Docx& docx) {
            docx.relate("word/document.xml", "hyperlink", "http://a/", "a", true);
            docx.relate("word/document.xml", "hyperlink", "http://b/", "b", true);
        });
        EXPECT_EQ(bodyOf(doc), "<p style=\"margin:0;\">" + expected + "d</p>") << content;
    }
}

TEST(Html, AFarTabStopGivesABoundedFiller) {
    // At 20 characters for 1505 twentieths, a stop at 100000000 would take more than a million
    // characters of filler, from one number in the file.
    const Document doc(R"(<p><pPr><tabs><tab val="left" pos="100000000"/></tabs></pPr><r><tab/></r></p>)");
    EXPECT_LT(bodyOf(doc).size(), 4000u);
}

TEST(Html, StylesAreClassesOrInline) {
    // The heading's paragraph has a style and an indent of its own, so the page must tell apart
    // what the class gives from what the tag adds. The second paragraph has no style of its own
    // and falls to the default one.
    const Document doc(R"(<p><pPr><pStyle val="H 1"/><ind left="400"/></pPr>{a}</p>)"
                       R"(<p><r><rPr><rStyle val="Em"/></rPr><t>b</t></r></p>)",
                       withStyles);
    const std::string page = pageOf(doc);
    // The blank of "H 1" becomes _0020 in the class name, the code of the character.
    EXPECT_HOLDS(page, ".H_00201 {\r\n\tfont-weight:bold;\r\n\t");
    // Both rules have the same weight in CSS, so the later one wins. The base must come first,
    // although the file gives it last.
    EXPECT_LT(page.find(".Normal {"), page.find(".H_00201 {"));
    EXPECT_HOLDS(page,
                 "<h1 class=\"Normal H_00201\" style=\"margin-left:20.0pt;\"><span style=\"color:#0000FF;\">"
                 "a</span></h1>")
        << "bold is left to the class";
    EXPECT_HOLDS(page, "<p class=\"Normal\"><span class=\"Em\">");

    const std::string inlined = pageOf(doc, kHTMLStylesEnLigne);
    // In inline mode the page has neither classes nor a style element, and each tag must carry
    // everything.
    EXPECT_EQ(inlined.find("class="), inlined.npos);
    EXPECT_EQ(inlined.find("<style"), inlined.npos);
    EXPECT_HOLDS(inlined, "<p style=\"margin:0;font-weight:bold;");
    // The style's 10 points and the paragraph's own 20 are both written in the one attribute,
    // where the later declaration counts.
    EXPECT_LT(inlined.find("margin-left:10.0pt"), inlined.find("margin-left:20.0pt")) << "the paragraph's own must win";
    EXPECT_HOLDS(inlined, "text-indent:0.0pt;margin-left:20.0pt;") << "its style's declarations end with their \";\"";
    // Style declarations and own declarations are joined from pieces, so a separator could be
    // missing or doubled where they meet; both modes are looked through.
    for (const std::string& page : {page, inlined}) EXPECT_EQ(page.find(";;"), page.npos) << page;

    // Inline, a character style that sets nothing opens no span; the run's own formatting opens its own.
    const Document plain(R"(<p><r><rPr><rStyle val="Plain"/><b/></rPr><t>p</t></r></p>)", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles, fromShort(R"(<style type="character" styleId="Plain"/>)"));
    });
    // With no declarations to write for the style, an outer span would have an empty attribute.
    EXPECT_EQ(bodyOf(plain, kHTMLStylesEnLigne),
              "<p style=\"margin:0;\"><span style=\"font-weight:bold;\">p</span></p>");

    // A paragraph in a cell has no bottom margin: the style element says so in class mode, the paragraph inline.
    const Document cell(R"(<tbl><tr><tc><p><pPr><pStyle val="Normal"/></pPr>{t}</p></tc></tr></tbl><p/>)", withStyles);
    // The zero margin is added after the declarations that come from the style, so that it
    // overrides a bottom margin among them.
    EXPECT_HOLDS(bodyOf(cell, kHTMLStylesEnLigne), "text-indent:0.0pt;margin-bottom:0pt\">t</p></td>");
}

// The document's run defaults go into the rules of the styles without a base, which the others take them from; its
// paragraph defaults give every paragraph style its alignment.
TEST(Html, TheDefaultsGoIntoTheRootStylesRulesAndHeadingsStopAtSix) {
    // The defaults ask for Calibri, bold and right alignment. Normal sets Arial, so its rule must
    // show a default overridden beside one taken over. H8 and Body both build on Normal and differ
    // in outline level, 7 and 9.
    const Document doc(R"(<p><pPr><pStyle val="H8"/></pPr>{a}</p><p>{b}</p><p><pPr><pStyle val="Body"/></pPr>{c}</p>)",
                       [](Docx& docx) {
                           docx.with(ETypeElement::PartieStyles, fromShort(R"(
        <docDefaults><rPrDefault><rPr><rFonts ascii="Calibri"/><b/></rPr></rPrDefault>
          <pPrDefault><pPr><jc val="right"/></pPr></pPrDefault></docDefaults>
        <style type="paragraph" styleId="Normal" default="1"><rPr><rFonts ascii="Arial"/></rPr></style>
        <style type="paragraph" styleId="H8"><basedOn val="Normal"/><pPr><outlineLvl val="7"/></pPr></style>
        <style type="paragraph" styleId="Body"><basedOn val="Normal"/><pPr><ind right="400"/><outlineLvl val="9"/>
          </pPr></style>)"));
                       });
    const std::string page = pageOf(doc);
    // These lines end both rules below, with the closing brace included, so that nothing may
    // follow them.
    const std::string margins =
        "margin-top:0.0pt;\r\n\tmargin-right:0.0pt;\r\n\tmargin-bottom:0.0pt;\r\n\t"
        "margin-left:0.0pt;\r\n\ttext-indent:0.0pt;\r\n}";
    EXPECT_HOLDS(page,
                 ".Normal {\r\n\tfont-family:Arial;\r\n\tfont-size:10pt;\r\n\tfont-weight:bold;\r\n\t"
                 "text-align:right;\r\n\t" +
                     margins);
    // H8 repeats the alignment but neither font nor weight: its paragraphs also have the class
    // Normal, which gives them those.
    EXPECT_HOLDS(page, ".H8 {\r\n\ttext-align:right;\r\n\t" + margins);
    // Outline levels count from 0, so 7 is the eighth level of heading, and HTML has six.
    EXPECT_HOLDS(page, "<h6 class=\"Normal H8\">");
    // The level of body text is no heading's.
    EXPECT_HOLDS(page, "<p class=\"Normal Body\">");
    // 400 twentieths are 20 points.
    EXPECT_HOLDS(page, ".Body {\r\n\ttext-align:right;\r\n\tmargin-top:0.0pt;\r\n\tmargin-right:20.0pt;\r\n\t");

    // A style that spaces its paragraphs by nothing takes the spaces of the defaults.
    const Document spaced("<p>{a}</p>", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles, fromShort(R"(
        <docDefaults><pPrDefault><pPr><spacing before="100" after="200"/></pPr></pPrDefault></docDefaults>
        <style type="paragraph" styleId="Normal" default="1"><pPr><ind left="20"/></pPr></style>
        <style type="character" styleId="Off"><rPr><b val="0"/><i val="0"/><caps val="0"/><strike val="0"/></rPr>
          </style>)"));
    });
    // What a style turns off is left to what it stands on: its rule says nothing of it.
    EXPECT_HOLDS(pageOf(spaced), ".Off {\r\n}");
    // Spaces of 100 and 200 twentieths come out as 5 and 10 points, although the style's own
    // properties hold just an indent.
    EXPECT_HOLDS(pageOf(spaced),
                 ".Normal {\r\n\tmargin-top:5.0pt;\r\n\tmargin-right:0.0pt;\r\n\tmargin-bottom:10.0pt;");
}

// A run writes what is off as well as what is on, against the class of its paragraph; an automatic spacing is left to
// that class.
TEST(Html, ARunUndoesWhatItsParagraphsClassSets) {
    // The style makes its text bold and italic. The first run turns both off and the second says
    // nothing of them, so only the first has something to undo. The two paragraphs both give a
    // space of 0, but the first marks it as automatic.
    const Document doc(R"(<p><pPr><pStyle val="S"/><spacing before="0" beforeAutospacing="1"/></pPr>
        <r><rPr><b val="0"/><i val="0"/><vertAlign val="superscript"/></rPr><t>x</t></r>
        <r><rPr><vertAlign val="subscript"/></rPr><t>y</t></r></p><p><pPr><pStyle val="S"/><spacing before="0"/></pPr>{z}</p>)",
                       [](Docx& docx) {
                           docx.with(ETypeElement::PartieStyles,
                                     fromShort(R"(<style type="paragraph" styleId="S"><pPr><spacing before="240"/></pPr>
                                                  <rPr><b/><i/></rPr></style>)"));
                       });
    // Writing nothing for a property that is off would leave the run bold, as its paragraph's
    // class reaches into the span. The second run takes both from that class and writes its
    // position alone.
    EXPECT_HOLDS(bodyOf(doc),
                 "<p class=\"S\"><span style=\"font-style:normal;font-weight:normal;vertical-align:super;\">x</span>"
                 "<span style=\"vertical-align:sub;\">y</span></p><p class=\"S\" style=\"margin-top:0.0pt;\">z</p>");
}

// Single and thick lines, and the styles of two or more lines, are solid; a triple line is a double one, twice as wide.
TEST(Html, EachStyleOfBorderHasItsCSSLine) {
    // The four sides use four kinds of line, so a mix-up of sides shows at once. A side whose
    // colour is automatic is drawn black, and the hanging indent of 200 twentieths becomes a
    // first-line indent of -10 points on the paragraph, not on the div.
    EXPECT_HOLDS(
        bodyOf(Document(R"(<p><pPr><pBdr><top val="triple" color="FF0000"/><left val="dotDotDash" color="auto"/>
        <bottom val="dotDash" color="000000"/><right val="thinThickSmallGap" color="00FF00"/></pBdr>
        <ind hanging="200"/></pPr>{c}</p>)")),
        "<div style=\"border-left:1pt dotted #000000;border-top:2pt double #FF0000;"
        "border-right:1pt solid #00FF00;border-bottom:1pt dashed #000000;\">"
        "<p style=\"margin:0;text-indent:-10.0pt;\">c</p></div>");
}

// Without a class, a paragraph writes only the margins that push its text in, and any first-line indent; with one, what
// differs from it, or everything in inline mode. An automatic spacing is the browser's, and a multiple is rounded.
TEST(Html, AParagraphWritesTheMeasuresThatItsClassDoesNotGive) {
    // Neither the negative left indent nor the negative space before is written, while the hanging
    // indent of 100 twentieths remains as -5 points. A spacing of 276 in 240ths of a line is 115%.
    const std::string plain = bodyOf(Document(R"(<p><pPr><ind left="-200" hanging="100"/><spacing before="-20"/></pPr>)"
                                              R"({a}</p><p><pPr><spacing line="276" lineRule="auto"/></pPr>{b}</p>)"));
    EXPECT_EQ(plain, "<p style=\"margin:0;text-indent:-5.0pt;\">a</p><p style=\"margin:0;line-height:115%;\">b</p>");

    // The paragraph repeats the indent of its style and overrides the space after with an
    // automatic one.
    const Document styled(
        R"(<p><pPr><pStyle val="S"/><ind left="400"/><spacing after="0" afterAutospacing="1"/></pPr>{c}</p>)",
        [](Docx& docx) {
            docx.with(ETypeElement::PartieStyles,
                      fromShort(R"(<style type="paragraph" styleId="S"><pPr><ind left="400"/>)"
                                R"(<spacing after="240"/></pPr></style>)"));
        });
    // An equal indent is no difference and an automatic space is not written, so the class is all
    // that remains.
    EXPECT_HOLDS(bodyOf(styled), "<p class=\"S\">c</p>");
    const std::string inlined = bodyOf(styled, kHTMLStylesEnLigne);
    // Inline, the style's declarations come first and the paragraph's follow. The indent therefore
    // appears twice, and the bottom margin once, from the style, because the paragraph's own is
    // automatic.
    EXPECT_HOLDS(inlined,
                 "margin-bottom:12.0pt;margin-left:20.0pt;text-indent:0.0pt;"
                 "margin-left:20.0pt;margin-top:0.0pt;text-indent:0.0pt;\">c</p>");
}

// A spacing of none would draw the lines over each other: it gives single lines, as the layout does.
TEST(Html, ALineSpacingOfNoneGivesSingleLines) {
    // Both rules of spacing are tried with 0, under defaults of 360, one and a half lines. Leaving
    // the declaration out would give the paragraphs that 150% through their class.
    const Document doc(R"(<p><pPr><spacing line="0" lineRule="auto"/></pPr>{auto}</p>)"
                       R"(<p><pPr><spacing line="0" lineRule="exact"/></pPr>{exact}</p>)",
                       [](Docx& docx) {
                           docx.with(ETypeElement::PartieStyles, fromShort(R"(
        <docDefaults><pPrDefault><pPr><spacing line="360" lineRule="auto"/></pPr></pPrDefault></docDefaults>
        <style type="paragraph" styleId="Normal" default="1"/>)"));
                       });
    EXPECT_HOLDS(pageOf(doc),
                 "<p class=\"Normal\" style=\"line-height:normal;\">auto</p>\r\n"
                 "<p class=\"Normal\" style=\"line-height:normal;\">exact</p>");
}

TEST(Html, ASingleSpacedParagraphTakesBackTheLineHeightOfItsClass) {
    // Three paragraphs under the same default of 360: one takes it, one has a style that returns
    // to 240, and one says 240 itself.
    const Document doc(R"(<p>{default}</p><p><pPr><pStyle val="Single"/></pPr>{style}</p>)"
                       R"(<p><pPr><spacing line="240" lineRule="auto"/></pPr>{direct}</p>)",
                       [](Docx& docx) {
                           docx.with(ETypeElement::PartieStyles, fromShort(R"(
        <docDefaults><pPrDefault><pPr><spacing line="360" lineRule="auto"/></pPr></pPrDefault></docDefaults>
        <style type="paragraph" styleId="Normal" default="1"/>
        <style type="paragraph" styleId="Single"><basedOn val="Normal"/><pPr><spacing line="240"/></pPr></style>)"));
                       });
    const std::string page = pageOf(doc);
    // 360 over 240 is 150%.
    EXPECT_HOLDS(page, ".Normal {\r\n\tline-height:150%;");
    // Single spacing is normally not worth writing, but here it differs from what Normal's class
    // sets, so it must be stated. The style Single is undone on the tag of its paragraph.
    EXPECT_HOLDS(page,
                 "<p class=\"Normal\">default</p>\r\n"
                 "<p class=\"Normal Single\" style=\"line-height:normal;\">style</p>\r\n"
                 "<p class=\"Normal\" style=\"line-height:normal;\">direct</p>");

    const std::string inlined = pageOf(doc, kHTMLStylesEnLigne);
    // Gives the start tag of the paragraph that holds exactly this text: it finds the text with
    // its end tag, then goes back to the nearest paragraph opening before it.
    const auto tagOf = [&](const std::string& text) {
        const size_t end = inlined.find(">" + text + "</p>");
        return end == inlined.npos ? "none" : inlined.substr(inlined.rfind("<p", end), end - inlined.rfind("<p", end));
    };
    EXPECT_TRUE(tagOf("default").starts_with("<p style=\"margin:0;line-height:150%;")) << tagOf("default");
    EXPECT_EQ(tagOf("default").find("normal"), std::string::npos);
    const std::string single = tagOf("style");
    const size_t ofClass = single.find("line-height:150%;"), own = single.find("line-height:normal;");
    // Both positions must exist before they are compared, since a missing declaration has the
    // largest position there is and would pass as the later one.
    ASSERT_NE(ofClass, single.npos) << single;
    ASSERT_NE(own, single.npos) << single;
    EXPECT_GT(own, ofClass) << "so as to win";
}

// The page's own classes are defined by its style element: where there is none, in inline mode or for a document
// without styles, a tab and a floating picture take their declarations instead.
TEST(Html, WithoutAStyleElementATabAndAFloatingPictureTakeTheirOwnDeclarations) {
    CXBuffer png;
    piGetImagePeripherique(*piCreePeripheriqueDessin({3, 2}, EGenrePeripherique::Image))->vbEncode({}, png, nullptr);
    // Builds a page with a floating picture and a paragraph with a tab, the two things that use
    // the page's own classes. The callback adds styles and picture after it has replaced the
    // document, as the replacement would drop them.
    const auto pageWith = [&](bool styled, uint32_t options, std::string alignment = "center") {
        return pageOf(
            Document("<p/>",
                     [&](Docx& docx) {
                         docx = Docx(R"(<w:p><w:r><w:drawing><wp:anchor><wp:positionH relativeFrom="column">)"
                                     "<wp:align>" +
                                     alignment +
                                     R"(</wp:align></wp:positionH><wp:extent cx="720000" cy="540000"/>)"
                                     R"(<wp:wrapSquare wrapText="bothSides"/><a:graphic><a:graphicData )"
                                     R"(uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
                                     R"(<pic:blipFill><a:blip r:embed="p"/></pic:blipFill></pic:pic></a:graphicData>)"
                                     R"(</a:graphic></wp:anchor></w:drawing></w:r></w:p>)"
                                     R"(<w:p><w:r><w:t>a</w:t></w:r><w:r><w:tab/></w:r><w:r><w:t>b</w:t></w:r></w:p>)");
                         if (styled) withStyles(docx);
                         docx.entry("word/media/p.png", EnTexte(png), "image/png")
                             .relate("word/document.xml", "image", "media/p.png", "p");
                     }),
            options);
    };
    // With styles and in class mode, the two rules stand in the style element and the tags just
    // name them.
    const std::string classes = pageWith(true, 0);
    EXPECT_HOLDS(classes, ".xtab {padding-left: 1em;}\r\n.xcenter {margin:0 auto; display:block;}\r\n");
    EXPECT_HOLDS(classes, "<img class=\"xcenter\" width=");
    // Right and left placement have classes of their own beside the centred one.
    EXPECT_HOLDS(pageWith(true, 0, "right"), "<img class=\"xright\" width=");
    EXPECT_HOLDS(pageWith(true, 0, "left"), "<img class=\"xleft\" width=");
    EXPECT_HOLDS(classes, "<span class=\"xtab\"></span>");
    // The two ways to have no style element: styles written inline, and a document that has no
    // styles. Naming a class in either would refer to a rule that the page does not hold.
    for (const auto& [styled, options] : {std::pair(true, uint32_t{kHTMLStylesEnLigne}), {false, 0u}}) {
        const std::string page = pageWith(styled, options);
        EXPECT_EQ(page.find("class="), page.npos) << page;
        EXPECT_HOLDS(page, "<img style=\"margin:0 auto; display:block;\" width=");
        EXPECT_HOLDS(page, "<span style=\"padding-left: 1em;\"></span>");
    }
}

TEST(Html, APageColourOtherThanWhiteIsTheBackgroundOfThePage) {
    // A null second part means that no rule for the page is expected: white is what a browser
    // shows anyway, and "auto" names no colour.
    const std::pair<const char*, const char*> cases[] = {
        {"00FF00", "#00FF00"}, {"0000FF", "#0000FF"}, {"FFFFFF", nullptr}, {"auto", nullptr}};
    for (const auto& [colour, css] : cases) {
        const std::string page = pageOf(Document("<p/>", [&](Docx& docx) {
            // The second argument places the background in the document. The styles are there so
            // that the page has a style element in which the rule can be looked for.
            docx = Docx("<w:p/>", "<w:background w:color=\"" + std::string(colour) + "\"/>");
            withStyles(docx);
        }));
        // Takes what lies between the start of the style element and the rule for cells. An empty
        // text means that nothing was written there, while a missing style element gives "none"
        // and fails.
        const std::string rule = between(page, "<style type=\"text/css\">\r\n", "td * {");
        EXPECT_EQ(rule, css ? "html { background-color:" + std::string(css) + ";}\r\n" : "") << colour;
    }
}

TEST(Html, AutomaticTextIsWhiteOnADarkPageWhereNothingElseIsPaintedUnderIt) {
    // The page is nearly black. Text without a colour turns white on it, in a paragraph and in a
    // cell that paints nothing (a, c, e); text that says black stays black (b); and in the yellow
    // cell no colour is written (d).
    const std::string body = bodyOf(Document("<p/>", [&](Docx& docx) {
        docx = Docx(R"(<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:rPr><w:color w:val="000000"/></w:rPr>)"
                    R"(<w:t>b</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tc><w:tc>)"
                    R"(<w:tcPr><w:shd w:val="clear" w:fill="FFFF00"/></w:tcPr><w:p><w:r><w:t>d</w:t></w:r></w:p>)"
                    R"(</w:tc></w:tr></w:tbl><w:p><w:r><w:t>e</w:t></w:r></w:p>)",
                    "<w:background w:color=\"202020\"/>");
        docx.with(ETypeElement::PartieStyles, fromShort(R"(<style type="paragraph" styleId="Normal" default="1"/>)"));
    }));
    for (const char* part :
         {"color:#FFFFFF;\">a", "color:#000000;\">b", "color:#FFFFFF;\">c", "\">d</p>", "color:#FFFFFF;\">e"})
        EXPECT_HOLDS(body, part) << part;
}

TEST(Html, AStyleNamedLikeOneOfThePagesOwnClassesHasAClassOfItsOwn) {
    // These four are the classes that the page uses for tabs and floating pictures.
    for (const std::string name : {"xtab", "xcenter", "xleft", "xright"}) {
        // The first paragraph has a tab, so the page needs its own class for it, while the second
        // uses a style of the same name with an indent of 1440. Sharing the name would give tabs
        // the margins of the style.
        const Document doc(
            "<p>{a}<r><tab/></r>{b}</p><p><pPr><pStyle val=\"" + name + "\"/></pPr>{styled}</p>", [&](Docx& docx) {
                docx.with(ETypeElement::PartieStyles, fromShort("<style type=\"paragraph\" styleId=\"" + name +
                                                                "\"><pPr><ind left=\"1440\"/></pPr></style>"));
            });
        const std::string page = pageOf(doc);
        const std::string rule = "." + name + " {";
        // The first and the last occurrence are the same, so the name has at most one rule.
        EXPECT_EQ(page.find(rule), page.rfind(rule)) << page;
        // Reads the class that the styled paragraph really got, whatever it is, then looks for the
        // rule of that name.
        const std::string own = between(page, "<p class=\"", "\">styled</p>");
        EXPECT_NE(own, name);
        EXPECT_HOLDS(page, "." + own + " {\r\n\tmargin-top:");
    }
}

TEST(Html, OfTwoStylesWithOneIdentifierTheClassIsTheOneTheDocumentUses) {
    // The two differ in what they would show: the first is a bold heading, the second plain
    // italics.
    const Document doc(R"(<p><pPr><pStyle val="S"/></pPr>{a}</p>)", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles, fromShort(R"(
            <style type="paragraph" styleId="S"><pPr><outlineLvl val="0"/></pPr><rPr><b/></rPr></style>
            <style type="paragraph" styleId="S"><pPr/><rPr><i/></rPr></style>)"));
    });
    // A single rule with italics, and a p element rather than an h1, show that class and element
    // both come from the second style.
    const std::string page = pageOf(doc);
    EXPECT_EQ(page.find(".S {"), page.rfind(".S {")) << page;
    EXPECT_HOLDS(page, ".S {\r\n\tfont-style:italic;");
    EXPECT_HOLDS(page, "<p class=\"S\">a</p>");
}

TEST(Html, ACharacterStyleNamedLikeAnotherRunsCSSHasASpanOfItsOwn) {
    // The style's identifier is, letter for letter, the CSS of the runs beside it. If spans were
    // compared by that text alone, the middle run would be taken for more of the same bold and
    // lose its underline.
    const Document doc(R"(<p><r><rPr><b/></rPr><t>a</t></r><r><rPr><rStyle val="font-weight:bold;"/></rPr><t>b</t></r>)"
                       R"(<r><rPr><b/></rPr><t>c</t></r></p>)",
                       [](Docx& docx) {
                           docx.with(ETypeElement::PartieStyles, fromShort(R"(
                               <style type="character" styleId="font-weight:bold;"><rPr><u val="single"/></rPr></style>)"));
                       });
    // The class name has 003A and 003B for the colon and the semicolon. The run's own CSS has an
    // inner span, so the style and its declarations nest.
    EXPECT_EQ(bodyOf(doc),
              "<p style=\"margin:0;\"><span style=\"font-weight:bold;\">a</span>"
              "<span class=\"font-weight_003Abold_003B\"><span style=\"text-decoration:underline ;\">b</span></span>"
              "<span style=\"font-weight:bold;\">c</span></p>");

    // A plain run that follows is in no span of the style.
    const Document plain(R"(<p><r><rPr><rStyle val="Em"/></rPr><t>a</t></r>{b}</p>)", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="character" styleId="Em"><rPr><i/></rPr></style>)"));
    });
    // Both spans end before b: the outer one of the style must close with the run, not just the
    // inner one.
    EXPECT_EQ(bodyOf(plain),
              "<p style=\"margin:0;\"><span class=\"Em\"><span style=\"font-style:italic;\">a</span></span>b</p>");
}

TEST(Html, LabelsCountOnAndStayInTheirParagraph) {
    const std::string item = R"(<p><pPr><numPr><ilvl val="0"/><numId val="1"/></numPr></pPr>)";
    // Six items with a plain paragraph after the second. The items start with text, nothing, a
    // no-break hyphen, a symbol, a tab and a line break, each of which has to bring out the label
    // first.
    const std::string body =
        bodyOf(Document(item + "{a}</p>" + item + "</p><p>{b}</p>" + item + "<r><noBreakHyphen/></r>{c}</p>" + item +
                            "<r><sym font=\"Symbol\" char=\"0041\"/></r></p>" + item + "<r><tab/></r>{d}</p>" + item +
                            "<r><br/></r>{e}</p>",
                        withList));
    EXPECT_EQ(sRemplaceTout(body, "<p style=\"margin:0;\">", ""),
              "1.&nbsp;a</p>&nbsp;</p>b</p>3.&nbsp;\u2011c</p>4.&nbsp;<span style=\"font-family:Symbol\">A</span></p>"
              "5.&nbsp;<span style=\"padding-left: 1em;\"></span>d</p>6.&nbsp;<br />e</p>");

    // In a table the label is written at once, so an empty item shows it before the blank that keeps its line.
    const std::string cell = bodyOf(Document("<tbl><tr><tc>" + item + "</p></tc></tr></tbl><p/>", withList));
    // The first blank belongs to the label and the second keeps the line.
    EXPECT_HOLDS(cell, "<p style=\"margin:0;\">1.&nbsp;&nbsp;</p>");
}

TEST(Html, ALabelComesBeforeTheLinkThatItsParagraphStartsWith) {
    const std::string item = R"(<p><pPr><numPr><ilvl val="0"/><numId val="1"/></numPr></pPr>)",
                      a = "<a href=\"http://a/\">";
    // The label must stand outside the link, or it would be clickable. A bookmark may come before
    // it, as it shows nothing, and a link without content brings out no label at all. A formatted
    // label ends its span before its tab, and both before the anchor.
    const struct {
        const char* where;
        std::string content, page;
        std::string level = R"(<suff val="space"/>)";
    } cases[] = {
        {"a text", R"(<hyperlink r:id="a">{x}</hyperlink>)", "1.&nbsp;" + a + "x</a>"},
        {"a tab", R"(<hyperlink r:id="a"><r><tab/></r>{x}</hyperlink>)",
         "1.&nbsp;" + a + "<span style=\"padding-left: 1em;\"></span>x</a>"},
        {"after a bookmark", R"(<hyperlink r:id="a"><bookmarkStart id="1" name="m"/>{x}</hyperlink>)",
         "<a name=\"m\"></a>1.&nbsp;" + a + "x</a>"},
        {"a formatted label and its tab", R"(<hyperlink r:id="a">{x}</hyperlink>)",
         "<span style=\"font-style:italic;\">1.</span><span style=\"padding-left: 1em;\"></span>" + a + "x</a>",
         R"(<suff val="tab"/><rPr><i/></rPr>)"},
        {"an empty link", R"(<hyperlink r:id="a"></hyperlink>)", a + "</a>&nbsp;"},
        {"text before it", R"({x}<hyperlink r:id="a">{y}</hyperlink>)", "1.&nbsp;x" + a + "y</a>"},
    };
    // The exact text shows the order, and the check of the page that moving the label left no
    // element open.
    for (const auto& c : cases) {
        const Document doc(item + c.content + "</p>", [&](Docx& docx) {
            withListLevel(docx, c.level);
            docx.relate("word/document.xml", "hyperlink", "http://a/", "a", true);
        });
        const std::string page = pageOf(doc);
        EXPECT_EQ(bodyOf(doc), "<p style=\"margin:0;\">" + c.page + "</p>") << c.where;
        EXPECT_EQ(malformed(page), "") << c.where;
    }
}

TEST(Html, BorderedParagraphsShareADiv) {
    // The same paragraph twice: neighbours with the same borders are one frame, not two.
    const std::string bordered = R"(<p><pPr><pBdr><top val="dashed" color="FF0000"/></pBdr></pPr></p>)";
    const std::string body = bodyOf(Document(bordered + bordered + "<p/>"));
    // Both paragraphs lie between the div's opening and its first end, so the div was neither
    // closed nor opened again between them.
    EXPECT_EQ(between(body, "border-top:1pt dashed #FF0000;\">", "</div>"),
              "<p style=\"margin:0;\">&nbsp;</p><p style=\"margin:0;\">&nbsp;</p>");

    // A table ends the div, which its cells would otherwise close inside them; a cell ends the div that it opened.
    const std::string page =
        pageOf(Document(bordered + "<tbl><tr><tc><p>{a}</p></tc><tc>" + bordered + "</tc></tr></tbl>" + bordered));
    // The page has three frames: one before the table, one in its second cell and one after it.
    // Each must be closed at the level where it was opened.
    EXPECT_EQ(malformed(page), "");
    EXPECT_HOLDS(page, "</div>\r\n<table");
    EXPECT_HOLDS(page, "&nbsp;</p>\r\n</div>\r\n</td>");
}

TEST(Html, Tables) {
    // The first table mixes widths, spans and heights; the second has a border on a cell, the
    // third margins on a cell.
    const std::string body = bodyOf(Document(R"(<tbl>
        <tr><trPr><trHeight val="400" hRule="exact"/></trPr>
          <tc><tcPr><tcW w="200" type="dxa"/><gridSpan val="2"/><vMerge val="restart"/><vAlign val="center"/></tcPr><p/></tc>
          <tc><tcPr><tcW w="400" type="dxa"/><shd val="pct90" color="000000" fill="FFFFFF"/></tcPr><p>{a}</p></tc></tr>
        <tr><tc><tcPr><gridSpan val="2"/><vMerge/></tcPr><p/></tc><tc><tcPr><tcW w="2500" type="pct"/></tcPr><p>{b}</p></tc></tr>
        <tr><trPr><trHeight val="300" hRule="atLeast"/></trPr>
          <tc><tcPr><gridSpan val="2"/><vAlign val="both"/></tcPr><p/></tc><tc><tcPr><tcW w="2530" type="pct"/></tcPr><p>{c}</p></tc></tr>
        </tbl><tbl><tr><tc><tcPr><tcBorders><left val="single" color="000000"/></tcBorders></tcPr><p/></tc></tr></tbl>
        <tbl><tr><tc><tcPr><tcMar><top w="20" type="dxa"/><left w="40" type="dxa"/><bottom w="60" type="dxa"/>
          <right w="80" type="dxa"/></tcMar></tcPr><p/></tc></tr></tbl><p/>)"));
    // Widths of 200 and 400 twentieths add up to 30 points. A pattern of 90% black on white leaves
    // a tenth of 255, 25 or hexadecimal 19, dark enough for white text. Percentages are in
    // fiftieths: 2500 is 50%, and 2530 would be 50.6%.
    for (const char* part :
         {"style=\"table-layout:fixed;width:30pt;border-collapse:collapse;\"><tbody><tr style=\"height:20.0pt\">",
          "<td valign=\"middle\" style=\"width:10.0pt\" colspan=\"2\" rowspan=\"2\">",
          "background-color:#191919;width:20.0pt\"><p style=\"margin:0;\"><span style=\"color:#FFFFFF;\">a",
          "<tr style=\"height:auto\"><td valign=\"top\" style=\"width:50%\"><p style=\"margin:0;\">b",
          // A height of at least so much is a height, as an exact one is; a percentage loses its fraction.
          "<tr style=\"height:15.0pt\"><td valign=\"baseline\"", "style=\"width:50%\"><p style=\"margin:0;\">c",
          // A table whose cells carry the borders still shares each edge between neighbours, as the layout draws it.
          "<table cellspacing=\"0\" cellpadding=\"0\" width=\"auto\" style=\"border-collapse:collapse;\"><tbody>",
          // The padding goes round from the top, as CSS takes it.
          "padding:1.0pt 4.0pt 3.0pt 2.0pt\">"})
        EXPECT_HOLDS(body, part) << part;
}

// A table's fill lies under its cells, and the automatic text on it stands out, whether or not its cells draw borders.
TEST(Html, ATableKeepsItsFillWhoeverDrawsItsBorders) {
    // The export treats a table whose cells draw borders in its own way, so the fill is checked
    // with and without them.
    for (const std::string borders : {"", "<tcPr><tcBorders><top val=\"single\"/></tcBorders></tcPr>"}) {
        const std::string body = bodyOf(Document(R"(<tbl><tblPr><shd val="clear" fill="000000"/></tblPr><tr><tc>)" +
                                                 borders + "<p>{a}</p></tc></tr></tbl><p/>"));
        EXPECT_HOLDS(body, "border-collapse:collapse;background-color:#000000;\"") << borders;
        // The text has no colour of its own; it turns white because the black fill of the table
        // lies under its cell.
        EXPECT_HOLDS(body, "<span style=\"color:#FFFFFF;\">a</span>") << borders;
    }
}

// A table's alignment places the table; the text of its cells keeps that of its own paragraphs.
TEST(Html, ATableIsPlacedByItsAlignment) {
    // The indent of 720 twentieths, 36 points, is in all three tables but counts only for the one
    // on the left. Elsewhere automatic margins place the table.
    const std::pair<const char*, const char*> cases[] = {
        {"center", "border-collapse:collapse;margin-left:auto;margin-right:auto;\""},
        {"right", "border-collapse:collapse;margin-left:auto;margin-right:0;\""},
        {"left", "border-collapse:collapse;margin-left:36.0pt;\""},
    };
    for (const auto& [alignment, style] : cases) {
        const std::string body =
            bodyOf(Document(R"(<tbl><tblPr><jc val=")" + std::string(alignment) +
                            R"("/><tblInd w="720" type="dxa"/></tblPr><tr><tc><p>{a}</p></tc></tr>)"
                            "</tbl><p/>"));
        EXPECT_HOLDS(body, style) << alignment;
        // A text-align on the table would be inherited by the paragraphs in its cells.
        EXPECT_EQ(body.find("text-align"), body.npos) << alignment;
    }
    // A table whose cells carry the borders is placed as well.
    const std::pair<const char*, const char*> bordered[] = {
        {"center", "width=\"auto\" style=\"border-collapse:collapse;margin-left:auto;margin-right:auto;\"><tbody>"},
        {"right", "width=\"auto\" style=\"border-collapse:collapse;margin-left:auto;margin-right:0;\"><tbody>"},
        {"left", "width=\"auto\" style=\"border-collapse:collapse;margin-left:36.0pt;\"><tbody>"},
    };
    // Here the opening is compared from the width to the body element, so nothing else may be
    // written between them.
    for (const auto& [alignment, opening] : bordered)
        EXPECT_HOLDS(bodyOf(Document(R"(<tbl><tblPr><jc val=")" + std::string(alignment) +
                                     R"("/><tblInd w="720" type="dxa"/></tblPr><tr><tc><tcPr><tcBorders>)"
                                     R"(<top val="single"/></tcBorders></tcPr><p>{a}</p></tc></tr></tbl><p/>)")),
                     opening)
            << alignment;
}

// Where its first row gives no width, a table takes the one that it declares as the layout does: a percentage is its
// width, an absolute width the most that its content takes.
TEST(Html, ATableWithoutCellWidthsTakesItsOwn) {
    // Put into the cell of some rows, as a table whose cells have borders gets a different opening
    // tag.
    const std::string bordered = "<tcBorders><top val=\"single\"/></tcBorders>";
    // A width of 5000 twentieths is a maximum of about 250 points; 2500 as a percentage is 50%. A
    // width of 0 or of type auto declares nothing. A first cell of 600 gives 30 points and a fixed
    // layout, whatever the table declares.
    const struct {
        const char* width;
        std::string cell;
        const char* opening;
    } cases[] = {
        {R"(w="5000" type="dxa")", R"(<tcW w="0" type="auto"/>)",
         "style=\"max-width:249.999pt;border-collapse:collapse;\""},
        {R"(w="2500" type="pct")", "", "style=\"width:50%;border-collapse:collapse;\""},
        {R"(w="5000" type="dxa")", bordered,
         "width=\"auto\" style=\"max-width:249.999pt;border-collapse:collapse;\"><tbody>"},
        // A first row of absolute widths gives the table theirs.
        {R"(w="5000" type="dxa")", R"(<tcW w="600" type="dxa"/>)", "style=\"table-layout:fixed;width:30pt;border"},
        {R"(w="0" type="dxa")", "", "style=\"border-collapse:collapse;\""},
        {R"(w="5000" type="auto")", bordered, "width=\"auto\" style=\"border-collapse:collapse;\"><tbody>"},
    };
    for (const auto& c : cases) {
        const std::string body =
            bodyOf(Document(R"(<tbl><tblPr><tblW )" + std::string(c.width) + "/></tblPr><tr><tc><tcPr>" + c.cell +
                            "</tcPr><p>{a}</p></tc></tr></tbl><p/>"));
        EXPECT_HOLDS(body, c.opening) << c.width << c.cell;
    }
}

// A table of fixed layout keeps to its grid, as the layout draws it: a cell of no width of its own takes that of its
// columns there, and its content sizes it only where the grid gives none.
TEST(Html, ACellOfAFixedLayoutTakesTheWidthOfItsColumns) {
    // The columns are 150, 75 and 75 points wide, 300 in all.
    const std::string grid = R"(<tblGrid><gridCol w="3000"/><gridCol w="1500"/><gridCol w="1500"/></tblGrid>)";
    // Neither cell states a width. The second spans the last two columns, 75 + 75, and so comes
    // out as wide as the first.
    const std::string cells = R"(<tc><p>{a}</p></tc><tc><tcPr><gridSpan val="2"/></tcPr><p>{b}</p></tc>)";
    const struct {
        std::string layout, table, cells;
    } cases[] = {
        {"fixed", "table-layout:fixed;width:300pt;border-collapse:collapse;",
         "<td valign=\"top\" style=\"width:150.0pt\"><p style=\"margin:0;\">a</p></td><td valign=\"top\" "
         "style=\"width:150.0pt\" colspan=\"2\">"},
        {"autofit", "style=\"border-collapse:collapse;\"",
         "<td valign=\"top\" style=\"width:auto\"><p style=\"margin:0;\">a</p></td><td valign=\"top\" "
         "style=\"width:auto\" colspan=\"2\">"},
    };
    // The grid is the same in both rows. With automatic layout it is passed over and the content
    // sizes the cells.
    for (const auto& c : cases) {
        const std::string body = bodyOf(Document(R"(<tbl><tblPr><tblLayout type=")" + c.layout + R"("/></tblPr>)" +
                                                 grid + "<tr>" + cells + "</tr></tbl><p/>"));
        EXPECT_HOLDS(body, c.table) << c.layout;
        EXPECT_HOLDS(body, c.cells) << c.layout;
    }
    // Without a grid, its content sizes it.
    EXPECT_HOLDS(bodyOf(Document(R"(<tbl><tblPr><tblLayout type="fixed"/></tblPr><tr>)" + cells + "</tr></tbl><p/>")),
                 "<table cellspacing=\"0\" cellpadding=\"0\" width=\"auto\" style=\"border-collapse:collapse;\">");
}

// A cell takes the table's outer borders only on the sides at the table's edge, and its inside borders, or those of
// its row's exception, between cells: a table that is only framed shows no lines inside.
TEST(Html, ACellTakesTheTablesInsideBordersBetweenCells) {
    // Only the vertical inside line is given for the table, dashed, and the second row changes it
    // to dotted. The last cell has a double line on top by itself.
    const std::string body = bodyOf(Document(R"(<tbl><tblPr><tblBorders><top val="single"/><left val="single"/>
        <bottom val="single"/><right val="single"/><insideV val="dashed"/></tblBorders></tblPr>
        <tr><tc><p>{a}</p></tc><tc><p>{b}</p></tc></tr>
        <tr><tblPrEx><tblBorders><insideV val="dotted"/></tblBorders></tblPrEx><tc><p>{c}</p></tc>
          <tc><tcPr><tcBorders><top val="double"/></tcBorders></tcPr><p>{d}</p></tc></tr></tbl><p/>)"));
    // A border that states no size is one point wide and black.
    const std::string solid = "1pt solid #000000;";
    // Each text begins right after the opening of the style attribute. A side between two rows has
    // no line here, as no horizontal inside border is given, and is written with width 0. The last
    // cell keeps its own double top where the one beside it has none.
    for (const std::string& cell : {
             "border-bottom-width:0;border-left:" + solid + "border-top:" + solid + "border-right:1pt dashed",
             "border-top-width:0;border-left:" + solid + "border-right:1pt dotted #000000;border-bottom:" + solid,
             "border-left:1pt dotted #000000;border-top:1pt double #000000;border-right:" + solid +
                 "border-bottom:" + solid,
         })
        EXPECT_HOLDS(body, "<td valign=\"top\" style=\"" + cell) << cell;
    // A cell that continues no merge is written before the walk reaches its row, and takes that row's borders too.
    EXPECT_HOLDS(bodyOf(Document(R"(<tbl><tblPr><tblBorders><left val="single"/></tblBorders></tblPr>
        <tr><tc><p>{a}</p></tc></tr><tr><tblPrEx><tblBorders><left val="dotted"/></tblBorders></tblPrEx>
        <tc><tcPr><vMerge/></tcPr><p>{b}</p></tc><tc><p>{c}</p></tc></tr></tbl><p/>)")),
                 "border-left:1pt dotted #000000;width:auto\"></td>");
}

// The first row that the survey reads, and its cells, may stand in content controls and custom XML.
TEST(Html, TheFirstRowIsSurveyedWithTheCellsThatWrappersHold) {
    // 100 twentieths are 5 points, so two such cells make a table of 10.
    const std::string fixed = "<tc><tcPr><tcW w=\"100\" type=\"dxa\"/></tcPr><p/></tc>";
    const std::string bordered = "<tc><tcPr><tcBorders><top val=\"single\"/></tcBorders></tcPr><p/></tc>";
    // The opening shows what the survey found: fixed widths when no cell draws a border, otherwise
    // borders. In the second row the bordered cell is inside a content control; in the third the
    // whole first row is, and the plain row after it must not be taken for the first.
    const struct {
        std::string table;
        const char* opening;
    } cases[] = {
        {"<tr>" + fixed + "<customXml>" + fixed + "</customXml></tr>",
         "<table cellspacing=\"0\" cellpadding=\"0\" width=\"auto\" style=\"table-layout:fixed;width:10."},
        {"<tr>" + fixed + "<sdt><sdtContent>" + bordered + "</sdtContent></sdt></tr>",
         "<table cellspacing=\"0\" cellpadding=\"0\" width=\"auto\" style=\"border-collapse:collapse;\"><tbody>"},
        {"<sdt><sdtContent><tr>" + bordered + "</tr></sdtContent></sdt><tr>" + fixed + "</tr>",
         "<table cellspacing=\"0\" cellpadding=\"0\" width=\"auto\" style=\"border-collapse:collapse;\"><tbody>"},
        // Sides that say they have none draw none.
        {"<tr><tc><tcPr><tcW w=\"100\" type=\"dxa\"/><tcBorders><top val=\"nil\"/><left val=\"none\"/></tcBorders>"
         "</tcPr><p/></tc></tr>",
         "<table cellspacing=\"0\" cellpadding=\"0\" width=\"auto\" style=\"table-layout:fixed;width:5."},
    };
    // One paragraph follows each table, as in the other table tests, so that the body does not end
    // with a table.
    for (const auto& c : cases) EXPECT_HOLDS(bodyOf(Document("<tbl>" + c.table + "</tbl><p/>")), c.opening) << c.table;
}

// The columns that a row leaves empty before its first cell are an empty cell, so that its cells and the merges
// that start in it stand under their own columns.
TEST(Html, ARowThatStartsColumnsInLeavesThemEmpty) {
    // In the first row a stands in the second column and starts a merge there. The second row has
    // x in the first column and continues that merge; the third leaves two columns empty.
    const std::string body = bodyOf(Document(R"(<tbl>
        <tr><trPr><gridBefore val="1"/></trPr><tc><tcPr><vMerge val="restart"/></tcPr><p>{a}</p></tc><tc><p>{b}</p></tc></tr>
        <tr><tc><p>{x}</p></tc><tc><tcPr><vMerge/></tcPr><p/></tc><tc><p>{c}</p></tc></tr>
        <tr><trPr><gridBefore val="2"/></trPr><tc><p>{d}</p></tc></tr></tbl><p/>)"));
    const std::string cell = "<td valign=\"top\" style=\"width:auto\"";
    // Without the empty cell, a would stand in the first column and its rowspan of 2 would push x
    // aside. The two columns of the last row make one empty cell with a colspan of 2.
    for (const std::string& row : {
             "<tr style=\"height:auto\"><td valign=\"top\"></td>" + cell + " rowspan=\"2\"><p style=\"margin:0;\">a",
             "<tr style=\"height:auto\">" + cell + "><p style=\"margin:0;\">x</p></td>" + cell +
                 "><p style=\"margin:0;\">c",
             "<tr style=\"height:auto\"><td valign=\"top\" colspan=\"2\"></td>" + cell + "><p style=\"margin:0;\">d",
         })
        EXPECT_HOLDS(body, row) << row;

    // In a table of fixed layout, the empty cell keeps the width of its columns, and the table's width counts it.
    const std::string fixed = "<tc><tcPr><tcW w=\"200\" type=\"dxa\"/></tcPr><p/></tc>";
    // The columns are 5, 10 and 10 points. The first row leaves the first one empty and has a
    // single cell of 10.
    const std::string shifted = bodyOf(Document(
        R"(<tbl><tblGrid><gridCol w="100"/><gridCol w="200"/><gridCol w="200"/></tblGrid><tr><trPr><gridBefore val="1"/>)"
        "</trPr>" +
        fixed + "</tr><tr>" + fixed + fixed + "</tr></tbl><p/>"));
    // 5 + 10 gives 15 points, counting the empty column.
    EXPECT_HOLDS(shifted, "style=\"table-layout:fixed;width:15pt;");
    EXPECT_HOLDS(shifted, "<tr style=\"height:auto\"><td valign=\"top\" style=\"width:5.0pt\"></td><td ");
}

// A cell that continues a merge that no cell above starts at its column is an empty cell in its own place, as on a
// page, so that the cells after it keep their columns; a merge that goes on is still one cell.
TEST(Html, ACellThatContinuesNoMergeIsAnEmptyCell) {
    // Continues a merge and carries a text of its own, which must not reach the page whether the
    // merge exists or not.
    const std::string cont = "<tc><tcPr><vMerge/></tcPr><p>{hidden}</p></tc>";
    // Starts a merge two columns wide, so that a continuing cell can stand below its second
    // column, which is not where it starts.
    const std::string wide = "<tc><tcPr><gridSpan val=\"2\"/><vMerge val=\"restart\"/></tcPr><p>{w}</p></tc>";
    const std::string cell = "<td valign=\"top\" style=\"width:auto\"";
    const std::string empty = cell + "></td>";
    // Nothing is above the first; above the second is a cell that starts no merge. In the third
    // the merge starts at column 2 and the continuing cells stand at 3 and 4, the last inside a
    // content control. In the fourth, column 1 has no merge above, but the next cell really
    // continues the one at column 2 and writes nothing.
    const struct {
        std::string rows;
        std::string row;
    } cases[] = {
        {"<tr>" + cont + "<tc><p>{b}</p></tc></tr>", empty + cell + "><p style=\"margin:0;\">b"},
        {"<tr><tc><p>{a}</p></tc></tr><tr>" + cont + "<tc><p>{b}</p></tc></tr>",
         empty + cell + "><p style=\"margin:0;\">b"},
        {"<tr><tc><p>{a}</p></tc>" + wide + "</tr><tr><tc><p>{x}</p></tc><tc><p>{y}</p></tc>" + cont +
             "<sdt><sdtContent>" + cont + "</sdtContent></sdt><tc><p>{b}</p></tc></tr>",
         "y</p></td>" + empty + empty + cell + "><p style=\"margin:0;\">b"},
        {"<tr><trPr><gridBefore val=\"1\"/></trPr>" + wide + "</tr><tr>" + cont +
             "<tc><tcPr><gridSpan val=\"2\"/><vMerge/></tcPr><p/></tc><tc><p>{b}</p></tc></tr>",
         "<tr style=\"height:auto\">" + empty + cell + "><p style=\"margin:0;\">b"},
    };
    // The following cell b is part of each expected row: it proves that the empty cells were
    // written before it, and just as many as needed.
    for (const auto& c : cases) {
        const std::string body = bodyOf(Document("<tbl>" + c.rows + "</tbl><p/>"));
        EXPECT_HOLDS(body, c.row) << c.rows;
        EXPECT_EQ(body.find("hidden"), std::string::npos) << c.rows;
    }
}

// Custom XML around blocks, rows or cells gives its own as those of what holds it.
TEST(Html, CustomXmlGivesItsBlocksRowsAndCells) {
    // The wrappers are nested: one around a paragraph and a table, one around a row, one around a
    // cell.
    const std::string body = bodyOf(Document(
        "<customXml><p>{a}</p><tbl><customXml><tr><tc><p>{b}</p></tc><customXml><tc><p>{c}</p></tc></customXml></tr>"
        "</customXml></tbl></customXml><p/>"));
    // Nothing may stand between the paragraph and the table, nor between the cells b and c, where
    // a wrapper began.
    EXPECT_HOLDS(body, ">a</p><table ");
    EXPECT_HOLDS(body, ">b</p></td><td valign=\"top\" style=\"width:auto\"><p style=\"margin:0;\">c</p></td></tr>");
}

// A content control among the rows, or among the cells of a row, gives its own as the table's.
TEST(Html, TablesTakeTheRowsAndCellsOfTheirContentControls) {
    // The first control holds a cell beside an ordinary one, the second a whole row after an
    // ordinary one.
    const std::string body =
        bodyOf(Document("<tbl><tr><tc><p>{a}</p></tc><sdt><sdtContent><tc><p>{b}</p></tc></sdtContent></sdt></tr>"
                        "<sdt><sdtPr/><sdtContent><tr><tc><p>{c}</p></tc></tr></sdtContent></sdt></tbl><p/>"));
    // The row must close after b, the wrapped cell, and a new one open for c.
    EXPECT_HOLDS(body, ">a</p></td><td valign=\"top\" style=\"width:auto\"><p style=\"margin:0;\">b</p></td></tr><tr ");
    EXPECT_HOLDS(body, ">c</p></td></tr></tbody></table>");
}

TEST(Html, TextStaysWhiteInADarkCellAroundANestedTable) {
    // The nested table paints nothing, so the black of the outer cell shows through it. That fill
    // must still be known after the nested table ends, for c and e, and be forgotten in the next
    // cell, for d. A colour of "auto" counts as none.
    const std::string body = bodyOf(Document(R"(<tbl><tr><tc><tcPr><shd val="clear" fill="000000"/></tcPr>
        <tbl><tr><tc><p>{a}</p></tc><tc><p>{b}</p></tc></tr></tbl><p>{c}</p><p><r><rPr><color val="auto"/></rPr><t>e</t></r></p>
        </tc><tc><p>{d}</p></tc></tr></tbl><p/>)"));
    for (const char* part : {"#FFFFFF;\">a", "#FFFFFF;\">b", "#FFFFFF;\">c", "margin:0;\">d", "#FFFFFF;\">e"})
        EXPECT_HOLDS(body, part) << part;
}

// A table's fill lies under each of its cells that paints none of its own, whether the table is nested or not; a
// cell's own fill lies over it.
TEST(Html, AutomaticTextIsWhiteInEveryCellOfADarkTable) {
    // Painted by the table itself, so its cells have no shading to read.
    const std::string dark = R"(<tblPr><shd val="clear" fill="000000"/></tblPr>)";
    const std::string light = R"(<tcPr><shd val="clear" fill="FFFF00"/></tcPr>)";
    // In the first table the yellow cell stands between two that paint nothing, so the black must
    // come back after it. In the second, the black ends with the nested table: e, in the same
    // outer cell, and f, after everything, lie on white.
    const std::string body =
        bodyOf(Document("<tbl>" + dark + "<tr><tc><p>{a}</p></tc><tc>" + light +
                        "<p>{g}</p></tc><tc><p>{b}</p></tc></tr></tbl>" + "<tbl><tr><tc><tbl>" + dark +
                        "<tr><tc><p>{c}</p></tc><tc><p>{d}</p></tc></tr></tbl><p>{e}</p></tc>"
                        "</tr></tbl><p>{f}</p>"));
    // The pieces that begin with "margin:0;" show a text directly in its paragraph, without a
    // span, and so without a colour.
    for (const char* part : {"#FFFFFF;\">a", "#FFFFFF;\">b", "#FFFFFF;\">c", "#FFFFFF;\">d", "margin:0;\">e",
                             "margin:0;\">f", "margin:0;\">g"})
        EXPECT_HOLDS(body, part) << part;
}

// Under the text lies its run's shading, else its paragraph's, else its cell's: what each paints ends with it.
TEST(Html, AutomaticTextIsWhiteOnTheDarkFillUnderIt) {
    // Black and yellow stand for fills that do and do not call for white text.
    const std::string dark = R"(<shd val="clear" fill="000000"/>)", light = R"(<shd val="clear" fill="FFFF00"/>)";
    // Every dark piece is followed by a text outside it, b, d, f and i among them, so that a fill
    // that lasts too long shows up. In the black cell, yellow on a paragraph and on a run each
    // cover it for their own text.
    const std::string body = bodyOf(
        Document("<p><pPr>" + dark + "</pPr>{a}</p><p>{b}</p><p><r><rPr>" + dark + "</rPr><t>c</t></r>{d}</p>" +
                 "<tbl><tr><tc><p><pPr>" + dark + "</pPr>{e}</p><p>{f}</p></tc><tc><tcPr>" + dark + "</tcPr><p><pPr>" +
                 light + "</pPr>{g}</p><p><r><rPr>" + light + "</rPr><t>h</t></r>{i}</p></tc></tr></tbl><p/>" +
                 // A fill is dark below a lightness of 50 in 255.
                 R"(<p><pPr><shd val="clear" fill="313131"/></pPr>{j}</p>)" +
                 R"(<p><pPr><shd val="clear" fill="323232"/></pPr>{k}</p>)"));
    // 313131 is 49 in each channel and gives white text; 323232 is 50 and does not. This pins the
    // limit from both sides.
    for (const char* part :
         {"#FFFFFF;\">a", "margin:0;\">b", "<span style=\"color:#FFFFFF;background-color:#000000;\">c</span>d",
          "#FFFFFF;\">e", "margin:0;\">f", "#FFFF00;\">g</p>",
          "<span style=\"background-color:#FFFF00;\">h</span><span style=\"color:#FFFFFF;\">i",
          "#313131;\"><span style=\"color:#FFFFFF;\">j", "#323232;\">k</p>"})
        EXPECT_HOLDS(body, part) << part;
}

// A solid pattern covers its fill, as the document shows it; a percentage mixes the two, and a hatch gives the fill.
TEST(Html, AShadingShowsWhatCoversItsFill) {
    // A solid pattern shows its colour, black when that is automatic, with white text on it. Half
    // black on white is 127, hexadecimal 7F; 5% leaves 243, F3. The striped pattern shows its
    // yellow fill alone.
    const std::string body =
        bodyOf(Document(R"(<p><pPr><shd val="solid" color="00FF00" fill="FFFFFF"/></pPr>{a}</p>)"
                        R"(<p><pPr><shd val="solid" color="auto"/></pPr>{b}</p>)"
                        R"(<p><pPr><shd val="pct50" color="000000" fill="FFFFFF"/></pPr>{c}</p>)"
                        R"(<p><pPr><shd val="horzStripe" color="000000" fill="FFFF00"/></pPr>{d}</p>)"
                        R"(<p><pPr><shd val="pct5" color="000000" fill="FFFFFF"/></pPr>{e}</p>)"));
    for (const char* part :
         {"background-color:#00FF00;\">a", "background-color:#000000;\"><span style=\"color:#FFFFFF;\">b",
          "background-color:#7F7F7F;\">c", "background-color:#FFFF00;\">d", "background-color:#F3F3F3;\">e"})
        EXPECT_HOLDS(body, part) << part;
}

// A highlight is painted over the shading, and automatic text stands out from it.
TEST(Html, AHighlightCoversTheShadingUnderTheText) {
    // Highlight and shading are given opposite tones. In a and c the yellow highlight hides the
    // black, so the text keeps its colour; in b the black highlight alone turns it white. Only one
    // background is written for a run.
    const std::string body = bodyOf(Document(
        R"(<p><r><rPr><highlight val="yellow"/><shd val="clear" fill="000000"/></rPr><t>a</t></r></p>)"
        R"(<p><r><rPr><highlight val="black"/></rPr><t>b</t></r></p>)"
        R"(<p><pPr><shd val="clear" fill="000000"/></pPr><r><rPr><highlight val="yellow"/></rPr><t>c</t></r></p>)"));
    for (const char* part :
         {"<span style=\"background-color:#FFFF00;\">a", "<span style=\"color:#FFFFFF;background-color:#000000;\">b",
          "<span style=\"background-color:#FFFF00;\">c"})
        EXPECT_HOLDS(body, part) << part;
}

/// Takes every style id for a class name, as a renderer may: the page must still hold them safely.
class VerbatimClassNames final : public CObjetRefCompte<IUtilHTML>, private IRenduCSS {
public:
    // Takes the renderer in use while this one is being built, before it is put in its place.
    // Asking later would give this object itself.
    VerbatimClassNames() : renderer_(piComposant<IUtilHTML>()) {}

private:
    // The object is both the component and its renderer, so one replacement is enough.
    const IRenduCSS& vGetRenduCSS() override { return *this; }
    // Hands back the identifier unchanged, quotes and angle brackets included, so what keeps the
    // page whole must be the exporter's own escaping.
    Texte vsNomDeClasse(std::u16string_view id) const override { return std::u16string(id); }
    Texte vsRendStyle(const CStyleVisuel& style) const override { return renderer_->vGetRenduCSS().vsRendStyle(style); }
    // Writes the names into the style element just as raw, with empty rules, since the names are
    // what is tested there.
    Texte vsRendRegles(std::span<const Ref<CStyleVisuelNomme>> styles) const override {
        std::u16string rules;
        for (const auto& style : styles) rules += u"." + style->identite.nom + u"{}";
        return rules;
    }

    const Ref<IUtilHTML> renderer_;
};

/// Runs out of memory for every text that it is asked.
class ShortRenderer final : public CObjetRefCompte<IUtilHTML>, private IRenduCSS {
    const IRenduCSS& vGetRenduCSS() override { return *this; }
    // An empty optional is how a renderer says that it could not make the text, as distinct from a
    // text of no characters.
    Texte vsNomDeClasse(std::u16string_view) const override { return std::nullopt; }
    Texte vsRendStyle(const CStyleVisuel&) const override { return std::nullopt; }
    Texte vsRendRegles(std::span<const Ref<CStyleVisuelNomme>>) const override { return std::nullopt; }
};

TEST(Html, ARendererShortOfMemoryIsAShortageNotAPageWithoutStyles) {
    const ReplacedComponent<IUtilHTML> renderer(Cree<ShortRenderer>());
    // The centred paragraph gives the exporter a style to render in both modes.
    const Document doc("<p><pPr><jc val=\"center\"/></pPr>{centred}</p>");
    for (const uint32_t options : {0u, uint32_t{kHTMLStylesEnLigne}}) {
        CFluxMemoire stream;
        CXError error;
        // The shortage must come out as an exception. A false result or a finished page would hide
        // that styles were lost.
        EXPECT_THROW(ExporteHTMLFlux(*doc, stream, options, error), std::bad_alloc) << options;
    }
}

/// A file may base a style on itself, or two styles on each other: each class is written once, and the page ends with
/// the text of every paragraph and what its style gives.
// A base that the document lacks is still one of the style's classes, under the name that a class can have: an id
// with a blank would else be two classes.
TEST(Html, AStyleWhoseBaseIsMissingTakesItsClassName) {
    // The style exists and its base does not, so there is no rule for the base, but its name still
    // goes into the class list.
    const Document doc(R"(<p><pPr><pStyle val="Child"/></pPr>{a}</p>)", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="paragraph" styleId="Child"><basedOn val="No Such"/></style>)"));
    });
    // The base comes first, with 0020 for its blank.
    EXPECT_HOLDS(bodyOf(doc), "<p class=\"No_0020Such Child\">");
}

// A long chain of styles does not make each class list hold every name above it: past a bound, a style's list starts
// again from its base's class.
TEST(Html, AClassListIsBoundedOnALongChainOfStyles) {
    std::string styles;
    // Names of 46 or 47 characters, long enough that a hundred in one class attribute would be
    // more than 4600.
    const auto id = [](int n) { return "Style" + std::to_string(n) + std::string(40, 'x'); };
    for (int n = 0; n < 100; ++n) {
        // Style 0 has no base and each later one builds on the one before, so the last has 99
        // styles above it.
        styles += R"(<style type="paragraph" styleId=")" + id(n) + '"' + ">" +
                  (n ? R"(<basedOn val=")" + id(n - 1) + R"("/>)" : "") + "</style>";
    }
    const Document doc("<p><pPr><pStyle val=\"" + id(99) + "\"/></pPr>{a}</p>",
                       [&](Docx& docx) { docx.with(ETypeElement::PartieStyles, fromShort(styles)); });
    const std::string body = bodyOf(doc);
    // The class attribute of the paragraph ends here; all that comes before it is nearly all class
    // names.
    const size_t end = body.find("\">a");
    ASSERT_NE(end, body.npos) << body;
    // The bound is about 2048 characters, with room for a few names and the rest of the tag.
    EXPECT_LT(end, 2048 + 3 * id(99).size());
    // However the list was cut, it must end with the style's own name, after a blank, so that at
    // least one other class precedes it.
    EXPECT_EQ(body.substr(end - id(99).size() - 1, id(99).size() + 1), ' ' + id(99));
}

TEST(Html, StylesThatComeBackOnThemselvesAreWrittenOnce) {
    // Self is its own base, and Pool and Loop are each other's. A walk up the bases that does not
    // remember where it has been would not end.
    const Document doc("<p><pPr><pStyle val=\"Self\"/></pPr>{one}</p><p><pPr><pStyle val=\"Pool\"/></pPr>{two}</p>",
                       [](Docx& docx) {
                           docx.with(ETypeElement::PartieStyles, fromShort(R"(
        <style type="paragraph" styleId="Self"><basedOn val="Self"/><rPr><b/></rPr></style>
        <style type="paragraph" styleId="Loop"><basedOn val="Pool"/><rPr><i/></rPr></style>
        <style type="paragraph" styleId="Pool"><basedOn val="Loop"/></style>)"));
                       });
    for (const uint32_t options : {0u, uint32_t{kHTMLStylesEnLigne}}) {
        const std::string page = pageOf(doc, options);
        EXPECT_EQ(malformed(page), "");
        EXPECT_HOLDS(page, ">one</");
        // Pool sets nothing itself; the italics come from Loop, so stopping the walk must not lose
        // what it found on the way.
        EXPECT_HOLDS(page, "font-style:italic;\">two</");
        // Inline pages have no rules to count.
        if (options) continue;
        for (const char* rule : {".Self {", ".Loop {", ".Pool {"}) {
            EXPECT_HOLDS(page, rule);
            // Found first and last at the same place, so written once.
            EXPECT_EQ(page.find(rule), page.rfind(rule)) << rule;
        }
    }
}

TEST(Html, HostileNamesCreateNoElement) {
    // After the XML is read, the name holds quotes, the end tags of the style and title elements,
    // and the start of an element x. Any place that writes it raw would open that element.
    const std::string name = "&quot;'&gt;&lt;/style&gt;&lt;/title&gt;&lt;x&gt;";
    // The same name is used as style identifier, bookmark, symbol font and link target, and below
    // as base and font of the style: each goes into the page by another route. The symbol is
    // itself a "<".
    const Document doc("<p><pPr><pStyle val=\"" + name + "\"/></pPr><bookmarkStart id=\"1\" name=\"" + name + "\"/>" +
                           "<r><sym font=\"" + name + "\" char=\"003C\"/></r><hyperlink r:id=\"a\">{a}</hyperlink>" +
                           "<hyperlink r:id=\"b\">{b}</hyperlink></p>",
                       [&](Docx& docx) {
                           docx.with(ETypeElement::PartieStyles,
                                     fromShort("<style type=\"paragraph\" styleId=\"" + name + "\"><basedOn val=\"x" +
                                               name + "\"/><rPr><rFonts ascii=\"" + name + "\"/></rPr></style>"));
                           docx.relate("word/document.xml", "hyperlink", "http://a/" + name, "a", true);
                           // A script address with a leading blank, capitals and a tab within the
                           // word. Its link must be dropped.
                           docx.relate("word/document.xml", "hyperlink", " Java&#9;Script:alert(1)", "b", true);
                       });
    // The title is set apart, with its own end tag in it.
    doc->pclGetPaquet()->SetPropriete(EProprieteDocument::Titre, CValeurVM::Texte(u"</title><x>"));
    for (const uint32_t options : {0u, uint32_t{kHTMLStylesEnLigne}}) {
        const std::string page = pageOf(doc, options);
        // No element x, no raw quotes in a row, no doubled "<", and nothing left of the script
        // address, in either mode.
        for (const char* part : {"<x", "\"'", "<<", "alert"}) EXPECT_EQ(page.find(part), page.npos) << page;
        // The ordinary link is kept, with the same characters escaped in its address.
        EXPECT_HOLDS(page, "<a href=\"http://a/&quot;'&gt;");
        EXPECT_EQ(malformed(page), "");
    }

    // The second half repeats the export with a renderer that makes no class names out of
    // identifiers, so the page can no longer rely on that.
    const ReplacedComponent<IUtilHTML> verbatim(Cree<VerbatimClassNames>());
    const std::string page = pageOf(doc);
    EXPECT_EQ(page.find("<x"), page.npos) << page;
    EXPECT_EQ(malformed(page), "");
    // One end of the style element: the name in its rules did not close it early.
    EXPECT_EQ(page.find("</style>"), page.rfind("</style>")) << page;
    const std::string escaped = "&quot;'&gt;&lt;/style&gt;&lt;/title&gt;&lt;x&gt;";
    // The base is the class with an x in front, and both names are escaped for the attribute.
    EXPECT_HOLDS(page, "class=\"x" + escaped + " " + escaped + "\"");
}

// The page loses what it cannot hold, in its style element as in its text and attributes, so that a style's font is
// named alike in its class and in the spans of its runs.
TEST(Html, TheStyleElementHoldsNoCharacterThatAPageCannot) {
    // The style's font and the run's each hold U+0085, and the style's also U+FDD0, a
    // noncharacter.
    const Document doc(R"(<p><pPr><pStyle val="S"/></pPr><r><rPr><rFonts ascii="C&#x85;D"/></rPr><t>x</t></r></p>)",
                       [](Docx& docx) {
                           docx.with(ETypeElement::PartieStyles, fromShort(R"(<style type="paragraph" styleId="S">)"
                                                                           R"(<rPr><rFonts ascii="A&#x85;B&#xFDD0;"/>)"
                                                                           R"(</rPr></style>)"));
                       });
    const std::string page = pageOf(doc);
    // Both characters are left out, not replaced, and the rest of the name stays together.
    EXPECT_HOLDS(page, ".S {\r\n\tfont-family:AB;");
    EXPECT_HOLDS(page, "<span style=\"font-family:CD;\">x</span>");
    for (const char* character : {"\u0085", "\uFDD0"}) EXPECT_EQ(page.find(character), page.npos) << page;
}

TEST(Html, PicturesAsDataAndAsFiles) {
    const Document doc = withPicture();
    // iVBOR is how the signature of a PNG file begins in Base64. The size comes from the extent in
    // the document, not from the 3 by 2 pixels of the picture.
    EXPECT_HOLDS(bodyOf(doc), "<img width=76 height=57 id=\"Image1\" src=\"data:image/png;base64,iVBOR");
    // The data goes in lines of 72 characters.
    const std::string data = between(pageOf(doc), "base64,", "\"");
    // More than one line of 72 and its line end, so that a first line end must exist. pageOf is
    // used here because bodyOf takes the line ends out.
    ASSERT_GT(data.size(), 74u);
    EXPECT_EQ(data.find("\r\n"), 72u);
    // A picture is content of its paragraph like text, and brings out the label before it.
    EXPECT_HOLDS(bodyOf(withPicture(true)), ">1.&nbsp;<img width=76 ");

    const TemporaryFolder folder;
    CXError error;
    // With pictures in files, the folder for them takes the name of the page without its
    // extension, and the page refers to them by full path.
    ASSERT_TRUE(ExporteHTMLFichier(*doc, (folder / "page.htm").u16string(), kHTMLImagesEnFichiers, error));
    CXBuffer page, picture;
    ASSERT_TRUE(bLitFichierEntier(page, (folder / "page.htm").u16string()) &&
                bLitFichierEntier(picture, (folder / "page/Image1").u16string()));
    // Without a title of its own, the page is named after its file.
    EXPECT_EQ(between(std::string(EnTexte(page)), "<title>", "<"), "page");
    EXPECT_EQ(between(std::string(EnTexte(page)), "src=\"file://", "\""),
              sVersUTF8((folder / "page/Image1").u16string()));

    // A page written to a stream has no name from which to make the folder, so every export needs
    // a new one. With a shared folder, the second page would replace the pictures of the first.
    const std::filesystem::path first = between(pageOf(doc, kHTMLImagesEnFichiers), "file://", "\"");
    const std::filesystem::path second = between(pageOf(doc, kHTMLImagesEnFichiers), "file://", "\"");
    EXPECT_NE(first, second);
    // Removing the folder works only when it is empty, so this also shows that nothing but the
    // picture was in it.
    for (const auto& file : {first, second}) EXPECT_TRUE(remove(file) && remove(file.parent_path()));
}

// A picture that is left out keeps its number, so that the next one is named as when every picture is written.
TEST(Html, APictureLeftOutKeepsItsNumber) {
    CXBuffer png;
    piGetImagePeripherique(*piCreePeripheriqueDessin({3, 2}, EGenrePeripherique::Image))->vbEncode({}, png, nullptr);
    // The first of the two pictures has no file behind it, the second does.
    const Document doc("<p/>", [&](Docx& docx) {
        const auto picture = [](const std::string& id) {
            return drawing("http://schemas.openxmlformats.org/drawingml/2006/picture",
                           R"(<pic:pic><pic:blipFill><a:blip r:embed=")" + id + R"("/></pic:blipFill></pic:pic>)");
        };
        docx = Docx(picture("missing") + picture("p"));
        docx.entry("word/media/p.png", EnTexte(png), "image/png")
            .relate("word/document.xml", "image", "media/p.png", "p");
    });
    const std::string body = bodyOf(doc);
    // The missing one leaves no trace in the page except the number that the next one skips.
    EXPECT_EQ(body.find("Image1"), body.npos) << body;
    EXPECT_HOLDS(body, "<img width=76 height=57 id=\"Image2\" src=\"data:image/png;base64,");
}

TEST(Html, APictureAddressHoldsNoBlank) {
    const TemporaryFolder folder;
    // A folder whose name holds a blank, a tab, a control character and a noncharacter, all of
    // which are legal in a file name.
    const std::filesystem::path place = folder / "a b\tc\u0085d\uFDD0e";
    ASSERT_TRUE(std::filesystem::create_directory(place));
    CXError error;
    ASSERT_TRUE(ExporteHTMLFichier(*withPicture(), (place / "page.htm").u16string(), kHTMLImagesEnFichiers, error));
    CXBuffer page;
    ASSERT_TRUE(bLitFichierEntier(page, (place / "page.htm").u16string()));
    // Each is written as the percent codes of its UTF-8 bytes: U+0085 as C2 85, U+FDD0 as EF B7
    // 90. Dropping them, as is done in text, would name another folder.
    EXPECT_HOLDS(std::string(EnTexte(page)), "/a%20b%09c%C2%85d%EF%B7%90e/page/Image1\"");
}

TEST(Html, PictureFilesStayInAFolderOfTheirOwn) {
    // Without ".htm" the first name is "..", which would lead out of the folder, and the second is
    // empty. The third has no extension, so its folder would have the same name as the page. An
    // underscore is added in each case.
    const std::pair<const char*, const char*> cases[] = {
        {"...htm", "sub/.._/Image1"}, {".htm", "sub/_/Image1"}, {"page", "sub/page_/Image1"}};
    for (const auto& [name, picture] : cases) {
        const TemporaryFolder folder;
        ASSERT_TRUE(std::filesystem::create_directory(folder / "sub"));
        CXError error;
        ASSERT_TRUE(
            ExporteHTMLFichier(*withPicture(), (folder / "sub" / name).u16string(), kHTMLImagesEnFichiers, error));
        EXPECT_TRUE(std::filesystem::exists(folder / picture)) << name;
        // Looks where the pictures would have landed with the names "..", and the empty one.
        EXPECT_FALSE(std::filesystem::exists(folder / "Image1") || std::filesystem::exists(folder / "sub/Image1"));
    }
}

TEST(Html, APageThatCannotBeSavedLeavesThePicturesOfThePreviousOne) {
    const TemporaryFolder folder;
    // The page's own place is taken by a folder with something in it, so no file can be put there,
    // while the folder for the pictures is there from before.
    ASSERT_TRUE(std::filesystem::create_directories(folder / "page.htm/x") &&
                std::filesystem::create_directory(folder / "page"));
    const std::u16string previous = (folder / "page/Image1").u16string();
    ASSERT_TRUE(bEcritFichierEntier(EnOctets(std::string_view("old")), previous));
    CXError error;
    // The picture has the same name as the old one, so it must not have replaced it before the
    // page was known to be saved.
    EXPECT_FALSE(ExporteHTMLFichier(*withPicture(), (folder / "page.htm").u16string(), kHTMLImagesEnFichiers, error));
    EXPECT_TRUE(error.bEnErreur());
    CXBuffer picture;
    ASSERT_TRUE(bLitFichierEntier(picture, previous));
    EXPECT_EQ(EnTexte(picture), "old");
}

/// What a folder holds, by name.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    // A set has one order, whatever the order in which the system lists the folder.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST(Html, AnExportThatCannotSaveAPictureOrThePageLeavesNothingOfItsOwn) {
    // Both fail late. In the first, Image1 may already be written when Image2 finds a folder in
    // its place, and Image3 is still to come; in the second, the pictures are done and the page
    // fails.
    const struct {
        const char* what;
        const char* folder;            ///< Made before the export, where it is to write.
        bool previousPage;             ///< One saved before, which is to stay.
        std::set<std::string> left;    ///< In the test's folder afterwards.
        std::set<std::string> inPage;  ///< In the pictures' folder afterwards.
    } cases[] = {
        {"the second picture's place is a folder", "page/Image2", true, {"page", "page.htm"}, {"Image2"}},
        {"the page's place is a folder that holds something", "page.htm/x", false, {"page.htm"}, {}},
    };
    for (const auto& c : cases) {
        const TemporaryFolder folder;
        const std::u16string page = (folder / "page.htm").u16string();
        ASSERT_TRUE(std::filesystem::create_directories(folder / c.folder));
        // The page of an earlier export stands in the way of nothing, but must survive this one.
        if (c.previousPage) {
            ASSERT_TRUE(bEcritFichierEntier(EnOctets(std::string_view("old")), page));
        }
        CXError error;
        // Three pictures, so that there is one before and one after the place of the failure.
        EXPECT_FALSE(ExporteHTMLFichier(*withPicture(false, 3), page, kHTMLImagesEnFichiers, error)) << c.what;
        EXPECT_TRUE(error.bEnErreur()) << c.what;
        // Whatever the test made is still there and nothing else is: in the second case even the
        // folder for the pictures is gone again.
        EXPECT_EQ(namesIn(folder.path()), c.left) << c.what;
        if (!c.inPage.empty()) {
            // Asked only where the folder existed before; listing a missing one would throw.
            EXPECT_EQ(namesIn(folder / "page"), c.inPage) << c.what << ": a picture was left";
        }
        CXBuffer bytes;
        if (c.previousPage) {
            ASSERT_TRUE(bLitFichierEntier(bytes, page)) << c.what;
            EXPECT_EQ(EnTexte(bytes), "old") << c.what << ": the previous page was replaced";
        }
    }
}

TEST(Html, APageWhoseFolderIsMissingIsRefusedWithOrWithoutPicturesAndMakesNoFolder) {
    const TemporaryFolder folder;
    // Without pictures no folder is needed at all, and with them one would be made next to the
    // page. Neither may bring the missing parent into being.
    for (const uint32_t options : {0u, uint32_t{kHTMLImagesEnFichiers}}) {
        CXError error;
        EXPECT_FALSE(ExporteHTMLFichier(*withPicture(), (folder / "missing" / "page.htm").u16string(), options, error))
            << options;
        EXPECT_TRUE(error.bEnErreur()) << options;
        // Nothing at all, so not even the folder "missing" was created on the way.
        EXPECT_TRUE(namesIn(folder.path()).empty()) << options;
    }
}

TEST(Html, AnExportWithAnErrorAlreadySetWritesNothingAndKeepsTheError) {
    const TemporaryFolder folder;
    // One place could be written and the other could not. The second shows that the missing folder
    // does not replace the error already set.
    for (const std::filesystem::path& page : {folder / "page.htm", folder / "missing" / "page.htm"}) {
        CXError error;
        // The caller's error stands for an earlier step that failed, so the export must not start.
        error.SetErreur(EErreur::OperationImpossible);
        EXPECT_FALSE(ExporteHTMLFichier(*withPicture(), page.u16string(), kHTMLImagesEnFichiers, error)) << page;
        EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible) << page;
        EXPECT_TRUE(namesIn(folder.path()).empty()) << page;
    }
}

TEST(Html, AShapeIsDrawn) {
    // Gives the decoded bytes of the picture that the page holds for an ellipse of this colour and
    // width. The data keeps its line ends, which the decoding has to pass over.
    const auto shape = [](const std::string& colour, const std::string& width = "720000") {
        const Document doc("<p/>", [&](Docx& docx) {
            docx = Docx(drawing("http://schemas.microsoft.com/office/word/2010/wordprocessingShape",
                                R"(<wps:wsp><wps:spPr><a:prstGeom prst="ellipse"/><a:solidFill><a:srgbClr val=")" +
                                    colour + R"("/></a:solidFill></wps:spPr></wps:wsp>)",
                                width));
        });
        return DecodeBase64(between(pageOf(doc), "base64,", "\""));
    };
    const auto image = piCreeImage();
    // The bytes load as a real picture, 76 pixels wide like the other drawings of 720000.
    ASSERT_TRUE(image->vbChargeMemoire(shape("FF0000"), nullptr));
    EXPECT_EQ(image->vnGetLargeur(), 76);
    // The same picture for both colours would mean that the fill was not drawn.
    EXPECT_NE(shape("FF0000"), shape("0000FF"));
    // 100000000 is about 10500 pixels wide at the usual scale.
    ASSERT_TRUE(image->vbChargeMemoire(shape("FF0000", "100000000"), nullptr));
    EXPECT_EQ(image->vnGetLargeur(), 2048) << "a file does not choose how much memory a shape takes";
}

/// Forwards to the painter, whose pictures then load but cannot be written, once `writable` of them have been.
class UnwritablePicture final : public ForwardingPicture {
public:
    // The count belongs to the painter and is held by reference, so its pictures draw on one
    // allowance: with 1, the first encoding works and the second fails, whichever pictures they
    // are.
    UnwritablePicture(Ref<IImagePNT> real, int& writable) : ForwardingPicture(std::move(real)), writable_(writable) {}
    bool vbEncode(const STOptionsEncodage& options, CXBuffer& bytes, CXError* error) const override {
        if (writable_ > 0) {
            --writable_;
            return real_->vbEncode(options, bytes, error);
        }
        // The caller may pass no error to fill in.
        if (error) error->SetErreur(EErreur::OperationImpossible);
        return false;
    }
    // Refused whatever the count says, so a picture cannot get past the allowance by this other
    // way of saving.
    bool vbSauveFichier(std::u16string_view, EFormatImage, CXError*) const override { return false; }

private:
    int& writable_;
};

class UnwritablePictures final : public ForwardingDrawing {
public:
    // With no argument, not a single picture can be written.
    explicit UnwritablePictures(int writable = 0) : writable_(writable) {}

private:
    // Wraps the pictures that the real painter makes, so that they behave as usual until they are
    // to be encoded.
    Ref<IImagePNT> piEnveloppe(Ref<IImagePNT> real) override {
        return Cree<UnwritablePicture>(std::move(real), writable_);
    }
    // The wrapped pictures refer to this member, so the painter must outlive them.
    int writable_;
};

TEST(Html, APictureThatCannotBeWrittenFailsTheExportWhichStillWritesThePage) {
    // Built before the painter is replaced, because the document's picture has to be encoded with
    // the real one.
    const Document doc = withPicture();
    const ReplacedComponent<IMainPnt> painter(Cree<UnwritablePictures>());
    CFluxMemoire stream;
    CXError error;
    // The failure shows in the result and in the error, whose text names the picture, while the
    // stream still gets a complete page.
    EXPECT_FALSE(ExporteHTMLFlux(*doc, stream, 0, error));
    EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible);
    EXPECT_HOLDS(sVersUTF8(error.sGetTexteDebug()), "Image1");
    const std::string page(EnTexte(stream.GetOctets()));
    EXPECT_HOLDS(page, "</body>");
    // No image tag at all, rather than one with no data.
    EXPECT_EQ(page.find("<img"), page.npos);
}

// The text of a page whose pictures go apart is none when a picture is left out, and the pictures that were written
// for it do not stay in the temporary folder, where no page names them.
TEST(Html, APageTextThatFailsLeavesNoPictureInTheTemporaryFolder) {
    const Document doc = withPicture(false, 2);
    // Stands in for the system's temporary folder, so that its content can be listed.
    const SystemTemporaryFolder temporary;
    // First with the real painter: this shows that the folder under watch is the one used, and
    // that both pictures go there. Otherwise the empty folder at the end would prove nothing.
    ASSERT_FALSE(doc->sGetTexteHTMLImages().empty());
    EXPECT_EQ(temporary.contents(), "a folder of Image1 Image2\n");
    temporary.empty();
    // One picture may be written, so the first lands in the folder before the second fails. That
    // first one, and the folder made for it, must be gone afterwards.
    const ReplacedComponent<IMainPnt> painter(Cree<UnwritablePictures>(1));
    EXPECT_TRUE(doc->sGetTexteHTMLImages().empty());
    EXPECT_EQ(temporary.contents(), "");
}

TEST(Html, FailuresAreReported) {
    const Document doc = withPicture();
    const TemporaryFolder folder;
    // An error for each case, so that one failure cannot stand for another.
    CXError noFolder, noPictures, noRenderer;
    EXPECT_FALSE(ExporteHTMLFichier(*doc, (folder / "none/page.htm").u16string(), 0, noFolder));
    // A file now has the name that the folder for the pictures would take.
    ASSERT_TRUE(bEcritFichierEntier({}, (folder / "page").u16string()));
    EXPECT_FALSE(ExporteHTMLFichier(*doc, (folder / "page.htm").u16string(), kHTMLImagesEnFichiers, noPictures));
    // Takes the renderer away for the rest of the test, so this case comes last. The page goes to
    // a place that could be written, and the missing component is the sole reason to fail.
    const ReplacedComponent<IUtilHTML> none(nullptr);
    EXPECT_FALSE(ExporteHTMLFichier(*doc, (folder / "other.htm").u16string(), 0, noRenderer));
    EXPECT_TRUE(noFolder.bEnErreur() && noPictures.bEnErreur() && noRenderer.bEnErreur());
}

}  // namespace
}  // namespace zo::test
