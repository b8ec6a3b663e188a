// host/services/painting/text/font_catalog.h: finds installed fonts by name, and remembers the words shaped in each.
// Safe on any thread. What it answers lives as long as the process.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "host/services/painting/text/shaping.h"

namespace zo::host {

struct TextHash : std::hash<std::u16string_view> {
    using is_transparent = void;
};
template <class Value>
using TextMap = std::unordered_map<std::u16string, Value, TextHash, std::equal_to<>>;

/// A family in one weight and slant, with the other fonts that supply the characters that it lacks.
class FontFamily {
public:
    FontFamily(std::u16string_view name, bool bold, bool italic);

    /// False when neither the family nor one with its metrics is installed; the nearest font then stands in.
    bool isAvailable() const { return available_; }
    /// The installed family that serves.
    const std::string& installedName() const { return installedName_; }
    const Typeface& typeface() const { return *typeface_; }

    std::shared_ptr<const ShapedText> shape(std::u16string_view text, bool kerning);
    /// The same units, with a symbol face's private characters moved to where its letters are.
    std::u16string inOwnEncoding(std::u16string_view text) const;

private:
    const Typeface& typefaceFor(char32_t character);

    bool bold_, italic_, available_;
    bool symbolEncoded_;  ///< Its letters stand at the code points of ASCII and Latin-1.
    std::string installedName_;
    const Typeface* typeface_;

    std::mutex mutex_;
    std::unordered_map<char32_t, const Typeface*> fallbacks_;
    TextMap<std::shared_ptr<const ShapedText>> words_[2];  ///< Without and with kerning.
};

FontFamily& fontFamily(std::u16string_view name, bool bold, bool italic);

}  // namespace zo::host
