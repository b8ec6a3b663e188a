// host/services/painting/text/font_catalog.cpp: font matching on fontconfig, and the caches in front of it.
#include "host/services/painting/text/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <new>
#include <optional>

#include "platform/code_pages.h"
#include "runtime/text/text_utils.h"

namespace zo::host {
namespace {

/// Families with the same advances and line heights, so that pages break where their author saw them break.
constexpr std::pair<std::string_view, std::string_view> kMetricTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Calibri", "Carlito"},
    {"Calibri Light", "Carlito"},
    {"Cambria", "Caladea"},
    {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Helvetica", "Liberation Sans"},
    {"Symbol", "Standard Symbols PS"},
    {"Times", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"},
};

/// Faces whose own encoding documents give as private characters U+F020 to U+F0FF, for the code points 0x20 to 0xFF.
constexpr std::string_view kSymbolEncodedFaces[] = {"Symbol"};
constexpr char16_t kFirstSymbolCharacter = 0xF020, kLastSymbolCharacter = 0xF0FF, kSymbolOffset = 0xF000;

constexpr size_t kLongestCachedWord = 48;
constexpr size_t kMaxCachedWords = 100'000;

using FontPattern = Owned<FcPattern, FcPatternDestroy>;

struct Match {
    FontFile file;
    std::string family;
    bool exact = false;
};

std::string stringOf(FcPattern* pattern, const char* property, int index = 0) {
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, property, index, &value) == FcResultMatch ? reinterpret_cast<char*>(value) : "";
}

/// HarfBuzz reads fonts in the sfnt container only. A PostScript Type 1 file would shape to nothing, and
/// fontconfig may prefer one to the OpenType file of the same face.
bool isShapeable(FcPattern* font) {
    const std::string format = stringOf(font, FC_FONTFORMAT);
    return format == "TrueType" || format == "CFF";
}

/// The nearest match that HarfBuzz can read, or nothing.
FontPattern bestShapeable(FcPattern* wanted) {
    FcResult result = FcResultNoMatch;
    const Owned<FcFontSet, FcFontSetDestroy> sorted(FcFontSort(nullptr, wanted, FcFalse, nullptr, &result));
    // fontconfig answers an empty set where nothing matches; none, with a result that says so all the same, where it
    // finds no memory to sort: a shortage, and no face that is missing. Only a pattern of the wrong types is refused.
    if (!sorted && result != FcResultTypeMismatch) throw std::bad_alloc();
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        if (isShapeable(sorted->fonts[i]))
            return FontPattern(madeOrThrow(FcFontRenderPrepare(nullptr, wanted, sorted->fonts[i])));
    }
    return nullptr;
}

Match findFont(const std::string& family, bool bold, bool italic, std::optional<char32_t> character = {}) {
    const FontPattern wanted(madeOrThrow(FcPatternCreate()));
    doneOrThrow(FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())));
    doneOrThrow(FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR));
    doneOrThrow(FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN));
    doneOrThrow(FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue));
    if (character) {
        const Owned<FcCharSet, FcCharSetDestroy> characters(madeOrThrow(FcCharSetCreate()));
        doneOrThrow(FcCharSetAddChar(characters.get(), *character));
        doneOrThrow(FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters.get()));
    }
    doneOrThrow(FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern));
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    FontPattern found(FcFontMatch(nullptr, wanted.get(), &result));
    // fontconfig answers none with a result that says it matched when it found the best face but no memory to answer
    // it (the pattern that it prepares for the caller): a shortage, and no face that is missing.
    if (!found && (result == FcResultOutOfMemory || result == FcResultMatch)) throw std::bad_alloc();
    if (found && !isShapeable(found.get())) found = bestShapeable(wanted.get());
    if (!found) return {};

    Match match{{stringOf(found.get(), FC_FILE)}, stringOf(found.get(), FC_FAMILY)};
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &match.file.index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(found.get(), FC_EMBOLDEN, 0, &embolden);
    match.file.embolden = embolden;
    FcMatrix* shear = nullptr;
    if (FcPatternGetMatrix(found.get(), FC_MATRIX, 0, &shear) == FcResultMatch) match.file.slant = shear->xy;
    std::string name;
    for (int i = 0; !match.exact && !(name = stringOf(found.get(), FC_FAMILY, i)).empty(); ++i) {
        match.exact = bEgalSansCasseASCII(name, family);
    }
    return match;
}

/// One lock for fontconfig and for the open files.
class InstalledFonts {
public:
    std::pair<Match, const Typeface*> find(const std::string& family, bool bold, bool italic,
                                           std::optional<char32_t> character = {}) {
        const std::lock_guard lock(mutex_);
        Match match = findFont(family, bold, italic, character);
        for (const auto& [original, twin] : kMetricTwins) {
            if (!match.exact && bEgalSansCasseASCII(original, family))
                match = findFont(std::string(twin), bold, italic);
        }
        return {match, &open_.try_emplace(match.file, match.file).first->second};
    }

private:
    std::mutex mutex_;
    std::map<FontFile, Typeface> open_;
};

InstalledFonts& installedFonts() {
    // Never destroyed: a layout worker may still be measuring when main returns.
    static auto* const fonts = new InstalledFonts;
    return *fonts;
}

}  // namespace

FontFamily::FontFamily(std::u16string_view name, bool bold, bool italic) : bold_(bold), italic_(italic) {
    const std::string face = sVersUTF8(name);
    const auto [match, typeface] = installedFonts().find(face, bold, italic);
    available_ = match.exact;
    symbolEncoded_ = available_ && std::ranges::any_of(kSymbolEncodedFaces, [&](std::string_view symbolic) {
                         return bEgalSansCasseASCII(symbolic, face);
                     });
    installedName_ = match.family;
    typeface_ = typeface;
}

const Typeface& FontFamily::typefaceFor(char32_t character) {
    if (typeface_->has(character)) return *typeface_;
    const Typeface*& fallback = fallbacks_[character];
    if (!fallback) {
        fallback = installedFonts().find(installedName_, bold_, italic_, character).second;
        if (!fallback->has(character)) fallback = typeface_;
    }
    return *fallback;
}

std::shared_ptr<const ShapedText> FontFamily::shape(std::u16string_view text, bool kerning) {
    const std::lock_guard lock(mutex_);
    auto& words = words_[kerning];
    if (const auto known = words.find(text); known != words.end()) return known->second;

    auto shaped = std::make_shared<const ShapedText>(
        shapeText(inOwnEncoding(text), kerning,
                  [this](char32_t character) -> const Typeface& { return typefaceFor(character); }));
    if (words.size() == kMaxCachedWords) words.clear();
    if (text.size() <= kLongestCachedWord) words.emplace(text, shaped);
    return shaped;
}

std::u16string FontFamily::inOwnEncoding(std::u16string_view text) const {
    std::u16string encoded(text);
    if (!symbolEncoded_) return encoded;
    for (char16_t& unit : encoded) {
        if (unit >= kFirstSymbolCharacter && unit <= kLastSymbolCharacter) unit -= kSymbolOffset;
    }
    return encoded;
}

FontFamily& fontFamily(std::u16string_view name, bool bold, bool italic) {
    struct Catalog {
        std::mutex mutex;
        TextMap<FontFamily> families[2][2];
    };
    static auto* const catalog = new Catalog;

    const std::lock_guard lock(catalog->mutex);
    auto& families = catalog->families[bold][italic];
    const auto known = families.find(name);
    return (known != families.end() ? known : families.try_emplace(std::u16string(name), name, bold, italic).first)
        ->second;
}

}  // namespace zo::host
