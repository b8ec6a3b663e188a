// host/services/painting/text/styled_text.cpp: a tolerant reader of the HTML that a text editor writes.
#include "host/services/painting/text/styled_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "graphics/fonts/font_descriptor.h"
#include "host/services/painting/css_values.h"
#include "platform/code_pages.h"
#include "platform/unicode.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"

namespace zo::host {
namespace {

// Turns HTML into spans of text that each carry one style. The input goes through UTF-16 and back,
// then a reader cuts it at each "<": the stretch before it goes out as text with its entities
// read, and the tag opens or closes an element on a stack. The top of the stack holds the style in
// force, which element kinds, attributes and CSS declarations change through one method. Blanks
// and line breaks are held back until other text follows, so the order in which a tag breaks the
// line, closes and opens matters.
constexpr std::string_view kBlanks = " \t\r\n";
constexpr size_t kMaxDepth = 256;

struct ElementKind {
    std::string_view name;
    bool block;
    std::string_view css;
};

// Order counts in sub and sup: the rise is a share of the size at that moment, so it comes before
// the smaller size. In text of 20 pixels, sub gives a rise of -3 and then a size of 14.
constexpr ElementKind kElements[] = {
    {"b", false, "font-weight:bold"},
    {"strong", false, "font-weight:bold"},
    {"i", false, "font-style:italic"},
    {"em", false, "font-style:italic"},
    {"u", false, "text-decoration:underline"},
    {"s", false, "text-decoration:line-through"},
    {"strike", false, "text-decoration:line-through"},
    {"del", false, "text-decoration:line-through"},
    {"sub", false, "vertical-align:sub;font-size:70%"},
    {"sup", false, "vertical-align:super;font-size:70%"},
    {"h1", true, "font-weight:bold;font-size:200%"},
    {"h2", true, "font-weight:bold;font-size:150%"},
    {"h3", true, "font-weight:bold;font-size:117%"},
    {"p", true, ""},
    {"div", true, ""},
    {"li", true, ""},
    {"tr", true, ""},
    {"style", false, "display:none"},
    {"script", false, "display:none"},
    {"title", false, "display:none"},
};

/// Attributes that stand for a CSS property.
constexpr std::pair<std::string_view, std::string_view> kStyleAttributes[] = {
    {"color", "color"}, {"face", "font-family"}, {"align", "text-align"}};

// Names are compared exactly, since OElig and oelig differ only in case.
constexpr std::pair<std::string_view, char32_t> kEntities[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},        {"quot", '"'},     {"apos", '\''},    {"OElig", 0x152},
    {"oelig", 0x153},  {"ndash", 0x2013}, {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"bull", 0x2022},  {"hellip", 0x2026}, {"euro", 0x20AC},  {"trade", 0x2122},
};

/// The names of the characters from the no-break space to U+00FF, in their order.
constexpr char32_t kFirstLatinEntity = 0xA0;
// A name's place gives its character: nbsp is U+00A0, iexcl U+00A1 and copy, the tenth, U+00A9. A
// name added, dropped or moved shifts all that follow it.
constexpr std::string_view kLatinEntities =
    "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 acute "
    "micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml Aring AElig "
    "Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times Oslash"
    " Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml aring aelig ccedil egrave eacute "
    "ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde ouml divide oslash ugrave uacute ucirc"
    " uuml yacute thorn yuml";

/// The pixels in each absolute unit.
constexpr std::pair<std::string_view, double> kUnits[] = {
    {"pt", kPixelsParPouce / kPointsParPouce},
    {"pc", kPixelsParPouce / 6.0},
    {"in", kPixelsParPouce},
    {"cm", kPixelsParPouce / 2.54},
    {"mm", kPixelsParPouce / 25.4},
};

std::optional<char32_t> entityCharacter(std::string_view name) {
    if (name.starts_with('#')) {
        const bool hexadecimal = bCommenceParSansCasseASCII(name, "#x");
        // Without digits strtoul gives 0, which ends as the replacement character, as does a code
        // beyond the last code point. "#65" and "#x41" both give "A".
        const unsigned long code =
            std::strtoul(std::string(name.substr(hexadecimal ? 2 : 1)).c_str(), nullptr, hexadecimal ? 16 : 10);
        return code == 0 || code > kPointCodeMax || bEstSubstitut(code) ? kCaractereRemplacement : char32_t(code);
    }
    for (const auto& [known, character] : kEntities) {
        if (known == name) return character;
    }
    for (char32_t character = kFirstLatinEntity; std::string_view known : DecoupeChamps(kLatinEntities, " ")) {
        if (known == name) return character;
        ++character;
    }
    return std::nullopt;
}

std::string withoutEntities(std::string_view text) {
    constexpr size_t kLongestEntity = 10;
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // The search covers ten characters, "&" and ";" included, which just holds "&#x10FFFF;".
        // An ampersand with no ";" that near, or with an unknown name, stays in the text as it is.
        const size_t end = text[i] == '&' ? text.substr(i, kLongestEntity).find(';') : text.npos;
        if (const auto character = end == text.npos ? std::nullopt : entityCharacter(text.substr(i + 1, end - 1))) {
            AjoutePointCode(plain, *character);
            // Stops on the ";", which the loop then steps over: for "&lt;" `end` is 3.
            i += end;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

/// Where the value that a quote opens after an equals sign ends, and so with it what it holds: blanks, an equals sign
/// or a ">", which are text there.
size_t valueEnd(std::string_view rest) {
    // A quoted value ends at its closing quote, or at the size of the text when there is none; an
    // unquoted one at its last character. `"a b"` gives 4, and `red x` gives 2.
    if (rest.starts_with('"') || rest.starts_with('\'')) return std::min(rest.find(rest.front(), 1), rest.size());
    return std::min(rest.find_first_of(kBlanks), rest.size()) - 1;
}

/// Where a tag ends: at its first ">" that no quoted value holds; none when the text ends first.
size_t tagEnd(std::string_view html) {
    bool afterEquals = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '>') return i;
        if (afterEquals && (c == '"' || c == '\'')) {
            const size_t end = html.find(c, i + 1);
            if (end == html.npos) return end;
            i = end;
        }
        // Blanks leave the flag alone, so a quote still opens a value in `title = "a>b"`.
        // Elsewhere a quote is an ordinary character, as in `<p it's>`.
        if (kBlanks.find(c) == kBlanks.npos) afterEquals = c == '=';
    }
    return html.npos;
}

/// The value of the attribute of that name, in small letters, with its entities read; empty when the tag has none. Only
/// names are compared, so that a value, such as a title, that holds the text of another attribute is not taken for it.
std::string attributeOf(std::string_view tag, std::string_view name) {
    std::string_view rest = tag.substr(std::min(tag.find_first_of(kBlanks), tag.size()));
    while (!rest.empty()) {
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        const size_t nameEnd = std::min(rest.find_first_of(" \t\r\n="), rest.size());
        const std::string_view found = rest.substr(0, nameEnd);
        rest.remove_prefix(nameEnd);
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        // An attribute without a value, such as nowrap. Its name has been taken off already, so
        // each pass shortens `rest` and the loop ends.
        if (!rest.starts_with('=')) continue;
        rest.remove_prefix(1);
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        if (rest.empty()) break;
        const bool quoted = rest.starts_with('"') || rest.starts_with('\'');
        const size_t end = valueEnd(rest);
        // `end` is the closing quote in one case and the last character in the other. `"a b"`
        // takes 3 characters from 1, and `red` takes 3 from 0.
        const std::string_view value = rest.substr(quoted, end - quoted + !quoted);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // The first attribute of that name wins; later ones are not looked at.
        if (bEgalSansCasseASCII(found, name)) return withoutEntities(value);
    }
    return {};
}

double fontSizeOf(std::string_view value, double inherited) {
    const double number = dTexteVersReel(value);
    // Written so that a NaN is turned away too, along with zero and negative sizes.
    if (!(number > 0)) return inherited;
    for (const auto& [unit, pixels] : kUnits) {
        if (value.ends_with(unit)) return number * pixels;
    }
    // Relative to the size in force: with 20 pixels inherited, "150%" gives 30 and "1.5em" also
    // 30. A number with any other ending counts as pixels.
    if (value.ends_with('%')) return inherited * number / 100;
    return value.ends_with("em") ? inherited * number : number;
}

/// What the escape after a backslash stands for: up to six hexadecimal digits and one blank after them, or the
/// character itself. Takes it off `rest`.
void appendEscaped(std::string& out, std::string_view& rest) {
    size_t digits = 0;
    while (digits < std::min<size_t>(rest.size(), 6) && std::isxdigit(static_cast<unsigned char>(rest[digits])))
        ++digits;
    if (digits == 0) {
        // Only one byte is taken. When it begins a longer UTF-8 character, the caller adds the
        // other bytes as ordinary ones.
        if (!rest.empty()) out += rest.front();
        rest.remove_prefix(std::min<size_t>(rest.size(), 1));
        return;
    }
    const unsigned long code = std::strtoul(std::string(rest.substr(0, digits)).c_str(), nullptr, 16);
    AjoutePointCode(out,
                    code == 0 || code > kPointCodeMax || bEstSubstitut(code) ? kCaractereRemplacement : char32_t(code));
    rest.remove_prefix(digits);
    // This blank only marks where the digits end, so "\2C x" gives ",x".
    if (!rest.empty() && kBlanks.find(rest.front()) != kBlanks.npos) rest.remove_prefix(1);
}

/// The first family of a list, as the styles write it: quoted, or not, with escapes for what it cannot hold as it
/// stands. A comma or a quote that a quoted or escaped name holds is a part of it.
std::string firstFamilyOf(std::string_view list) {
    std::string_view rest = SansBlancs(list);
    const char quote = rest.starts_with('"') || rest.starts_with('\'') ? rest.front() : 0;
    if (quote) rest.remove_prefix(1);
    std::string family;
    // A quoted name runs to the same quote, an unquoted one to the first comma: `'A, B', serif`
    // gives "A, B". An escaped comma or quote never reaches this test, as the escape has taken it
    // off.
    while (!rest.empty() && rest.front() != (quote ? quote : ',')) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c == '\\')
            appendEscaped(family, rest);
        else if (quote || (c != '"' && c != '\''))
            family += c;
    }
    // Blanks inside quotes belong to the name; around an unquoted one they do not.
    return quote ? family : std::string(SansBlancs(family));
}

// Keeps a stack of open elements, whose last entry gives new text its style. Tags change the
// stack, and text goes through the pending blank or break into the spans. One reader serves one
// document, since `read` moves the result out.
class HtmlReader {
public:
    explicit HtmlReader(std::string_view css) { applyAll(css); }

    StyledText read(std::string_view html) {
        while (!html.empty()) {
            const size_t start = std::min(html.find('<'), html.size());
            // Entities are read after the cut at "<", so that "&lt;" gives a character and never
            // opens a tag.
            addText(withoutEntities(html.substr(0, start)));
            html.remove_prefix(start);
            const bool comment = html.starts_with("<!--");
            const size_t end = comment ? html.find("-->") : tagEnd(html);
            // A tag or comment that never ends drops the rest of the input; what was read before
            // it stays.
            if (end == html.npos) break;
            addTag(html.substr(1, end - 1));
            html.remove_prefix(end + (comment ? 3 : 1));
        }
        return std::move(result_);
    }

private:
    struct OpenElement {
        std::string name;
        TextStyle style;
        bool hidden = false;
    };

    void apply(std::string_view property, std::string_view value) {
        // An element starts with a copy of its parent's style, so there is nothing to fetch.
        if (value == "inherit") return;
        TextStyle& style = open_.back().style;
        const auto has = [value](std::string_view word) { return value.find(word) != value.npos; };
        if (property == "color") style.colour = cssColour(value);
        if (property == "background-color") style.background = cssColour(value);
        if (property == "font-family") style.family = firstFamilyOf(value);
        if (property == "font-size") style.size = fontSizeOf(value, style.size);
        if (property == "font-style") style.italic = has("italic") || has("oblique");
        // A weight of zero or less is taken as normal when the text is laid out.
        if (property == "font-weight") style.weight = has("bold") ? kGraisseGrasse : nTexteVersEntier(value);
        // Replaces the rise and does not add to it, so nested sup elements do not climb further.
        if (property == "vertical-align") style.rise = style.size * (has("super") ? 0.35 : has("sub") ? -0.15 : 0);
        // Only ever switched on: nothing inside a hidden element can show itself again. The
        // underline and strike below add up in the same way.
        if (property == "display") open_.back().hidden |= has("none");
        if (property == "text-decoration") {
            style.underlined |= has("underline");
            style.struck |= has("line-through");
        }
        if (property == "text-align") {
            using enum EAlignementTexte;
            // Alignment belongs to the whole text, not to an element, so the last one read wins
            // and closing a tag does not undo it.
            result_.alignment = has("center") ? Centre : has("right") ? Fin : Debut;
        }
    }

    void applyAll(std::string_view css) {
        for (const auto& [property, value] : cssDeclarations(css)) apply(property, value);
    }

    void addTag(std::string_view tag) {
        const bool closing = tag.starts_with('/');
        tag.remove_prefix(closing);
        const std::string name = sMinusculesASCII(tag.substr(0, tag.find_first_of(" \t\r\n/")));
        if (name == "br") return breakLine();

        const auto kind = std::ranges::find(kElements, name, &ElementKind::name);
        const bool known = kind != std::end(kElements);
        // Breaks only a line that has text, so "</p><p>" gives one break, not two. It comes before
        // the stack changes, so the break takes the style in force before the tag.
        if (known && kind->block && !atLineStart_) breakLine();
        if (closing) return close(name);
        // Beyond the depth limit a tag opens nothing, but its text is still read, in the style of
        // the innermost open element.
        if (tag.ends_with('/') || open_.size() == kMaxDepth) return;

        open_.push_back({name, open_.back().style, open_.back().hidden});
        // From the weakest to the strongest: the element's own look, then its attributes, then its
        // style attribute, each able to replace what came before.
        if (known) applyAll(kind->css);
        for (const auto& [attribute, property] : kStyleAttributes) {
            if (const std::string value = attributeOf(tag, attribute); !value.empty()) apply(property, value);
        }
        applyAll(attributeOf(tag, "style"));
        if (name == "li") addText("• ");
    }

    /// Also closes what was left open inside.
    void close(const std::string& name) {
        // Stops short of entry 0, which holds the style of the whole and must stay for
        // `open_.back()`. A closing tag that matches nothing changes nothing.
        for (size_t i = open_.size() - 1; i > 0; --i) {
            if (open_[i].name == name) return open_.resize(i);
        }
    }

    /// Breaks and blanks wait for the text that follows them, so that none is left at the end.
    void breakLine() {
        // At the start of a line, earlier breaks are kept and one is added, so two "br" leave an
        // empty line. After text, what is pending is at most a blank, which the break replaces.
        pending_ = {(atLineStart_ ? pending_.text : "") + '\n', open_.back().style};
        atLineStart_ = true;
    }

    void addText(std::string_view text) {
        if (open_.back().hidden) return;
        for (char c : text) {
            // Going byte by byte is sound in UTF-8, where the bytes of longer characters never
            // equal a blank. A no-break space is not in the list, so it is kept.
            if (kBlanks.find(c) == kBlanks.npos) {
                append(std::exchange(pending_.text, {}), pending_.style);
                append({&c, 1}, open_.back().style);
                atLineStart_ = false;
            } else if (!atLineStart_ && pending_.text.empty()) {
                // Further blanks find this one waiting and are dropped, so a run gives a single
                // space in the style of its first blank.
                pending_ = {" ", open_.back().style};
            }
        }
    }

    void append(std::string_view text, const TextStyle& style) {
        if (text.empty()) return;
        // Neighbours of equal style share a span, though the text arrives one byte at a time.
        if (result_.spans.empty() || result_.spans.back().style != style) result_.spans.push_back({{}, style});
        result_.spans.back().text += text;
    }

    // Starts with one unnamed element, made before the constructor's body applies the CSS to it.
    std::vector<OpenElement> open_{1};
    StyledText result_;
    StyledText::Span pending_;
    bool atLineStart_ = true;
};

}  // namespace

StyledText readHtml(std::string_view html, std::string_view css) {
    const auto wellFormed = [](std::string_view utf8) { return sVersUTF8(sDepuisUTF8(utf8)); };
    // The converted strings are temporaries that last until the end of this statement, which the
    // views inside the reader need.
    return HtmlReader(wellFormed(css)).read(wellFormed(html));
}

}  // namespace zo::host
