// host/services/parser/parser_service.cpp: the RTF reader.
#include "host/services/parser/parser_service.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <optional>
#include <vector>

#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo::host {
namespace {

// Reads RTF and hands its text to a target as runs of one style, divided into paragraphs. A loop
// takes one character at a time: braces save and restore the state, a backslash starts a control
// word or symbol, and the rest is text. Text passes through two buffers, first bytes in the
// document's code page, then UTF-16, and goes to the target before a style changes or a group
// ends. Paragraphs are announced late, when something follows the mark that ended the last one.
constexpr std::string_view kSkippedGroups[] = {
    "colortbl",   "filetbl", "fldinst", "fonttbl", "footer",  "footerf",    "footerl",   "footerr",
    "footnote",   "header",  "headerf", "headerl", "headerr", "info",       "listtable", "listtext",
    "nonshppict", "object",  "pict",    "pntext",  "revtbl",  "stylesheet", "tc",        "xe",
};

constexpr std::pair<std::string_view, char16_t> kCharacters[] = {
    {"tab", u'\t'},           {"cell", u'\t'},          {"line", u'\n'},       {"emdash", u'\u2014'},
    {"endash", u'\u2013'},    {"bullet", u'\u2022'},    {"lquote", u'\u2018'}, {"rquote", u'\u2019'},
    {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"~", u'\u00A0'},      {"-", u'\u00AD'},
    {"_", u'\u2011'},
};

// A backslash before a line end counts as "par"; a bare line end is no text at all.
constexpr std::string_view kParagraphEnds[] = {"par", "row", "sect", "\n", "\r"};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Holds the unread bytes, the current state and a stack of outer states. The first brace must be
// an opening one, since a closing one takes back what an opening one stored.
class RtfReader {
public:
    RtfReader(std::string_view bytes, ICibleParseur& target) : rest_(bytes), target_(target) {}

    /// False when the bytes end before the outermost group does.
    bool read() {
        while (!rest_.empty()) {
            const char c = take(1).front();
            if (c == '{') {
                // Fallback characters do not reach across a brace, so the count ends here and at
                // the closing one.
                toSkip_ = 0;
                outer_.push_back(state_);
            } else if (c == '}') {
                // Must come before the state is restored: the waiting text has the style of the
                // group that ends.
                flush();
                toSkip_ = 0;
                state_ = outer_.back();
                outer_.pop_back();
                // Whatever follows the outermost group is ignored.
                if (outer_.empty()) return true;
            } else if (c == '\\') {
                control();
            } else if (c != '\r' && c != '\n') {
                byte(c);
            }
        }
        return false;
    }

private:
    /// What a group inherits, and gives back when it ends.
    struct State {
        STStyleAnalyse style;
        int fallbackLength = 1;  ///< The characters that follow a Unicode escape, for readers that know none.
        bool skipped = false;
    };

    std::string_view take(size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    void control() {
        const auto letters = static_cast<size_t>(std::ranges::find_if_not(rest_, isLetter) - rest_.begin());
        if (letters == 0) return symbol(take(1));
        const std::string_view name = take(letters);
        int number = 0;
        // Takes a minus sign too. Without digits `end` stays in place and nothing is taken; a
        // number too large is taken off but counts as none.
        const auto [end, status] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
        take(static_cast<size_t>(end - rest_.data()));
        // One blank belongs to the control word; a second one is text. "\b0 x" gives "x" alone.
        if (rest_.starts_with(' ')) take(1);
        word(name, status == std::errc() ? std::optional(number) : std::nullopt);
    }

    void symbol(std::string_view name) {
        if (name == "'") {
            const std::string_view digits = take(2);
            uint8_t code = 0;
            // Goes in as a byte, not a character, so that two escapes can make up one character of
            // a multibyte code page.
            if (std::from_chars(digits.data(), digits.data() + digits.size(), code, 16).ec == std::errc())
                byte(static_cast<char>(code));
        } else if (name == "\\" || name == "{" || name == "}") {
            byte(name.front());
        } else {
            word(name, std::nullopt);
        }
    }

    void word(std::string_view name, std::optional<int> number) {
        // Comes before the test for skipped groups: the raw bytes may hold braces, which would
        // upset the nesting even there.
        if (name == "bin") take(static_cast<size_t>(std::max(number.value_or(0), 0)));
        // After a Unicode escape a whole control word counts as one fallback character.
        if (state_.skipped || isFallback()) return;
        const auto named = std::ranges::find(kCharacters, name, [](const auto& entry) { return entry.first; });
        if (named != std::end(kCharacters)) {
            character(named->second);
        } else if (name == "u" && number) {
            // RTF writes these as signed 16-bit numbers, so -10179 becomes 0xD83D. Characters
            // beyond U+FFFF come as two escapes, one for each surrogate.
            character(static_cast<char16_t>(*number));
            toSkip_ = state_.fallbackLength;
        } else if (std::ranges::count(kParagraphEnds, name)) {
            flush();
            // Announces the paragraph that an earlier mark left waiting, so two marks in a row
            // give an empty paragraph.
            openParagraph();
            paragraphEnded_ = true;
        } else {
            // Text read so far goes out in the old style before the setting changes it.
            flush();
            setting(name, number);
        }
    }

    void setting(std::string_view name, std::optional<int> number) {
        // A missing number also differs from 0, so "\b" and "\b1" switch on and "\b0" switches
        // off.
        const bool on = number != 0;
        if (name == "*" || std::ranges::count(kSkippedGroups, name)) {
            // Lasts until the group's closing brace brings back the outer state.
            state_.skipped = true;
        } else if (name == "b") {
            state_.style.bGras = on;
        } else if (name == "i") {
            state_.style.bItalique = on;
        } else if (name.starts_with("ul") && name != "ulc") {
            // Covers the variants, such as "ulw"; "ulc" is left out because it sets a colour.
            state_.style.bSouligne = on && name != "ulnone";
        } else if (name == "plain") {
            state_.style = {};
        } else if (name == "uc") {
            state_.fallbackLength = std::max(number.value_or(1), 0);
        } else if (name == "ansicpg" && number && !sDepuisPageCode("a", static_cast<uint32_t>(*number)).empty()) {
            // Converting a plain letter tests the code page: one that gives nothing is ignored,
            // and the current one stays.
            codePage_ = static_cast<uint32_t>(*number);
        }
    }

    // Counts down when asked, so it must be called once for each character or word. The callers
    // test `skipped` first, which leaves the count alone in skipped groups.
    bool isFallback() { return toSkip_ > 0 && toSkip_-- > 0; }

    void byte(char c) {
        if (!state_.skipped && !isFallback()) bytes_ += c;
    }

    void character(char16_t c) {
        // Bytes that came before this character must be ahead of it in the text.
        decode();
        text_ += c;
    }

    /// Bytes wait for one another, since a character may take several.
    void decode() {
        if (!bytes_.empty()) text_ += sDepuisPageCode(std::exchange(bytes_, {}), codePage_);
    }

    void flush() {
        decode();
        // Without text no paragraph is opened, so formatting alone after the last mark adds none.
        if (text_.empty()) return;
        openParagraph();
        target_.vAjouteTexte(std::exchange(text_, {}), state_.style);
    }

    /// The mark that ends the last paragraph starts no other.
    void openParagraph() {
        if (std::exchange(paragraphEnded_, false)) target_.vNouveauParagraphe();
    }

    std::string_view rest_;
    ICibleParseur& target_;
    State state_;
    std::vector<State> outer_;
    // Kept outside the state, so the end of a group does not change it back.
    uint32_t codePage_ = 1252;
    int toSkip_ = 0;
    bool paragraphEnded_ = false;
    std::string bytes_;
    std::u16string text_;
};

/// The library calls it as it would call C: memory that runs out is the call's error, and what the target was given
/// is thrown away as after any failure.
class Parser final : public CObjetRefCompte<IParseur> {
    bool vbAnalyse(std::string_view bytes, ICibleParseur& target, CXError& error) override try {
        // On failure the target may already hold the text read up to that point.
        if (bEstRTF(bytes) && RtfReader(bytes, target).read()) return true;
        error.SetErreur(EErreur::ValeurInvalide, u"RTF");
        return false;
    } catch (...) {
        SignaleExceptionCourante(&error);
        return false;
    }
};

class ParserService final : public CObjetRefCompte<IFabriqueParseur> {
    // Gives null instead of throwing when memory runs out.
    Ref<IParseur> vpiCreeParseur() override { return Ref<IParseur>::Adopte(new (std::nothrow) Parser); }
};

}  // namespace

Ref<IComposantHote> makeParserService() {
    return Cree<ParserService>();
}

}  // namespace zo::host
