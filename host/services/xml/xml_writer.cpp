// host/services/xml/xml_writer.cpp: writes well-formed XML 1.0 in UTF-8.
#include <array>
#include <new>
#include <string>
#include <vector>

#include "host/services/xml/xml_service.h"
#include "platform/code_pages.h"

namespace zo::host {
namespace {

constexpr size_t kFlushSize = 64 * 1024;
constexpr char kLeadOfNonCharacters = '\xEF';

/// The bytes that cannot always be copied as they are.
constexpr auto kNeedsALook = [] {
    std::array<bool, 256> table{};
    for (size_t control = 0; control < 0x20; ++control) table[control] = true;
    for (const char c : {'&', '<', '>', '"', kLeadOfNonCharacters}) table[static_cast<uint8_t>(c)] = true;
    return table;
}();

/// A parser would turn the white space of an attribute into spaces, and a CR anywhere into a LF.
std::string_view replacement(char c, bool inAttribute) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return inAttribute ? "&quot;" : "\"";
        case '\t': return inAttribute ? "&#9;" : "\t";
        case '\n': return inAttribute ? "&#10;" : "\n";
        case '\r': return "&#13;";
        case kLeadOfNonCharacters: return "\xEF";
        default: return "";
    }
}

void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    while (!text.empty()) {
        size_t plain = 0;
        while (plain < text.size() && !kNeedsALook[static_cast<uint8_t>(text[plain])]) ++plain;
        out.append(text.data(), plain);
        text.remove_prefix(plain);
        if (text.starts_with("\xEF\xBF\xBE") || text.starts_with("\xEF\xBF\xBF")) {
            text.remove_prefix(3);
        } else if (!text.empty()) {
            out += replacement(text.front(), inAttribute);
            text.remove_prefix(1);
        }
    }
}

void appendName(std::string& out, std::string_view local, std::string_view prefix) {
    if (!prefix.empty()) out.append(prefix).push_back(':');
    out.append(local);
}

/// The library calls it as it would call C: memory that runs out stops the writer, as a failed output does, and is
/// told by `bAManqueDeMemoire` rather than thrown.
class XmlWriter final : public CObjetRefCompte<IEcrivainXML> {
public:
    explicit XmlWriter(ISortieXML& output) : output_(output), good_(output.bEstOuverte()) {}

    bool bDebutDocument() override {
        return guarded([&] { buffer_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"; });
    }

    bool bFinDocument() override { return nameStarts_.empty() && good_ && flush(); }

    bool bDebutElement(std::string_view local, std::string_view prefix) override {
        return guarded([&] {
            closeStartTag();
            nameStarts_.push_back(openNames_.size());
            appendName(openNames_, local, prefix);
            buffer_.push_back('<');
            buffer_.append(openNames_, nameStarts_.back());
            inStartTag_ = true;
        });
    }

    bool bFinElement() override {
        if (nameStarts_.empty()) [[unlikely]]
            return false;
        return guarded([&] {
                   if (inStartTag_) {
                       buffer_.append("/>");
                   } else {
                       buffer_.append("</").append(openNames_, nameStarts_.back()).push_back('>');
                   }
                   inStartTag_ = false;
                   openNames_.resize(nameStarts_.back());
                   nameStarts_.pop_back();
               }) &&
               (buffer_.size() < kFlushSize || flush());
    }

    bool bDeclareEspaceNoms(std::string_view prefix, std::string_view uri) override {
        return prefix.empty() ? bAttribut("xmlns", uri, "") : bAttribut(prefix, uri, "xmlns");
    }

    bool bAttribut(std::string_view local, std::string_view value, std::string_view prefix) override {
        if (!inStartTag_) [[unlikely]]
            return false;
        return guarded([&] {
            buffer_.push_back(' ');
            appendName(buffer_, local, prefix);
            buffer_.append("=\"");
            appendEscaped(buffer_, value, true);
            buffer_.push_back('"');
        });
    }

    bool bTexte(std::u16string_view text) override {
        return guarded([&] {
            closeStartTag();
            appendEscaped(buffer_, sVersUTF8(text), false);
        });
    }

    bool bTexte(std::string_view text) override {
        return guarded([&] {
            closeStartTag();
            appendEscaped(buffer_, text, false);
        });
    }

    bool bAManqueDeMemoire() const override { return short_; }

private:
    /// Runs the work unless the writer has failed already. A part written half way is worth nothing, so nothing is
    /// written after a shortage. The early answers are marked unlikely: the compiler otherwise takes them for the
    /// common case and leaves the appends of every element to calls.
    template <class Work>
    bool guarded(Work work) noexcept {
        if (!good_) [[unlikely]]
            return false;
        try {
            work();
        } catch (...) {
            short_ = true;
            good_ = false;
        }
        return good_;
    }

    void closeStartTag() {
        if (std::exchange(inStartTag_, false)) buffer_.push_back('>');
    }

    bool flush() {
        good_ = good_ && output_.bAjoute(buffer_);
        buffer_.clear();
        return good_;
    }

    ISortieXML& output_;
    bool good_;
    bool short_ = false;  ///< What stopped the writer was memory that ran out.
    bool inStartTag_ = false;
    std::string buffer_;
    std::string openNames_;  ///< End to end.
    std::vector<size_t> nameStarts_;
};

}  // namespace

Ref<IEcrivainXML> XmlService::piCreeEcrivain(ISortieXML& output) {
    return Ref<IEcrivainXML>::Adopte(new (std::nothrow) XmlWriter(output));
}

}  // namespace zo::host
