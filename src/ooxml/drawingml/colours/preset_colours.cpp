// ooxml/drawingml/colours/preset_colours.cpp: the table of the named colours, whose values are those of SVG.
#include "ooxml/drawingml/colours/preset_colours.h"

#include <algorithm>

namespace zo {
namespace {

/// From 0xRRGGBB.
constexpr STCouleurPredefinie Rvb(std::string_view nom, uint32_t rvb) {
    // The shifts bind tighter than the masks, so each byte is moved down before it is isolated:
    // 0xFAEBD7 splits into 0xFA, 0xEB and 0xD7. Passing them through CouleurRVB lets the table be
    // written red first, whatever the byte order inside CCouleur. Being constexpr, this runs while
    // compiling, and the names are views on string literals, which live as long as the program.
    return {nom, CouleurRVB(rvb >> 16 & 0xFF, rvb >> 8 & 0xFF, rvb & 0xFF)};
}

// clang-format off
constexpr STCouleurPredefinie kCouleurs[] = {
    Rvb("aliceBlue", 0xF0F8FF),            Rvb("antiqueWhite", 0xFAEBD7),         Rvb("aqua", 0x00FFFF),
    Rvb("aquamarine", 0x7FFFD4),           Rvb("azure", 0xF0FFFF),                Rvb("beige", 0xF5F5DC),
    Rvb("bisque", 0xFFE4C4),               Rvb("black", 0x000000),                Rvb("blanchedAlmond", 0xFFEBCD),
    Rvb("blue", 0x0000FF),                 Rvb("blueViolet", 0x8A2BE2),           Rvb("brown", 0xA52A2A),
    Rvb("burlyWood", 0xDEB887),            Rvb("cadetBlue", 0x5F9EA0),            Rvb("chartreuse", 0x7FFF00),
    Rvb("chocolate", 0xD2691E),            Rvb("coral", 0xFF7F50),                Rvb("cornflowerBlue", 0x6495ED),
    Rvb("cornsilk", 0xFFF8DC),             Rvb("crimson", 0xDC143C),              Rvb("cyan", 0x00FFFF),
    Rvb("darkBlue", 0x00008B),             Rvb("darkCyan", 0x008B8B),             Rvb("darkGoldenrod", 0xB8860B),
    Rvb("darkGray", 0xA9A9A9),             Rvb("darkGrey", 0xA9A9A9),             Rvb("darkGreen", 0x006400),
    Rvb("darkKhaki", 0xBDB76B),            Rvb("darkMagenta", 0x8B008B),          Rvb("darkOliveGreen", 0x556B2F),
    Rvb("darkOrange", 0xFF8C00),           Rvb("darkOrchid", 0x9932CC),           Rvb("darkRed", 0x8B0000),
    Rvb("darkSalmon", 0xE9967A),           Rvb("darkSeaGreen", 0x8FBC8F),         Rvb("darkSlateBlue", 0x483D8B),
    Rvb("darkSlateGray", 0x2F4F4F),        Rvb("darkSlateGrey", 0x2F4F4F),        Rvb("darkTurquoise", 0x00CED1),
    Rvb("darkViolet", 0x9400D3),           Rvb("dkBlue", 0x00008B),               Rvb("dkCyan", 0x008B8B),
    Rvb("dkGoldenrod", 0xB8860B),          Rvb("dkGray", 0xA9A9A9),               Rvb("dkGrey", 0xA9A9A9),
    Rvb("dkGreen", 0x006400),              Rvb("dkKhaki", 0xBDB76B),              Rvb("dkMagenta", 0x8B008B),
    Rvb("dkOliveGreen", 0x556B2F),         Rvb("dkOrange", 0xFF8C00),             Rvb("dkOrchid", 0x9932CC),
    Rvb("dkRed", 0x8B0000),                Rvb("dkSalmon", 0xE9967A),             Rvb("dkSeaGreen", 0x8FBC8F),
    Rvb("dkSlateBlue", 0x483D8B),          Rvb("dkSlateGray", 0x2F4F4F),          Rvb("dkSlateGrey", 0x2F4F4F),
    Rvb("dkTurquoise", 0x00CED1),          Rvb("dkViolet", 0x9400D3),             Rvb("deepPink", 0xFF1493),
    Rvb("deepSkyBlue", 0x00BFFF),          Rvb("dimGray", 0x696969),              Rvb("dimGrey", 0x696969),
    Rvb("dodgerBlue", 0x1E90FF),           Rvb("firebrick", 0xB22222),            Rvb("floralWhite", 0xFFFAF0),
    Rvb("forestGreen", 0x228B22),          Rvb("fuchsia", 0xFF00FF),              Rvb("gainsboro", 0xDCDCDC),
    Rvb("ghostWhite", 0xF8F8FF),           Rvb("gold", 0xFFD700),                 Rvb("goldenrod", 0xDAA520),
    Rvb("gray", 0x808080),                 Rvb("grey", 0x808080),                 Rvb("green", 0x008000),
    Rvb("greenYellow", 0xADFF2F),          Rvb("honeydew", 0xF0FFF0),             Rvb("hotPink", 0xFF69B4),
    Rvb("indianRed", 0xCD5C5C),            Rvb("indigo", 0x4B0082),               Rvb("ivory", 0xFFFFF0),
    Rvb("khaki", 0xF0E68C),                Rvb("lavender", 0xE6E6FA),             Rvb("lavenderBlush", 0xFFF0F5),
    Rvb("lawnGreen", 0x7CFC00),            Rvb("lemonChiffon", 0xFFFACD),         Rvb("lightBlue", 0xADD8E6),
    Rvb("lightCoral", 0xF08080),           Rvb("lightCyan", 0xE0FFFF),            Rvb("lightGoldenrodYellow", 0xFAFAD2),
    Rvb("lightGray", 0xD3D3D3),            Rvb("lightGrey", 0xD3D3D3),            Rvb("lightGreen", 0x90EE90),
    Rvb("lightPink", 0xFFB6C1),            Rvb("lightSalmon", 0xFFA07A),          Rvb("lightSeaGreen", 0x20B2AA),
    Rvb("lightSkyBlue", 0x87CEFA),         Rvb("lightSlateGray", 0x778899),       Rvb("lightSlateGrey", 0x778899),
    Rvb("lightSteelBlue", 0xB0C4DE),       Rvb("lightYellow", 0xFFFFE0),          Rvb("ltBlue", 0xADD8E6),
    Rvb("ltCoral", 0xF08080),              Rvb("ltCyan", 0xE0FFFF),               Rvb("ltGoldenrodYellow", 0xFAFAD2),
    Rvb("ltGray", 0xD3D3D3),               Rvb("ltGrey", 0xD3D3D3),               Rvb("ltGreen", 0x90EE90),
    Rvb("ltPink", 0xFFB6C1),               Rvb("ltSalmon", 0xFFA07A),             Rvb("ltSeaGreen", 0x20B2AA),
    Rvb("ltSkyBlue", 0x87CEFA),            Rvb("ltSlateGray", 0x778899),          Rvb("ltSlateGrey", 0x778899),
    Rvb("ltSteelBlue", 0xB0C4DE),          Rvb("ltYellow", 0xFFFFE0),             Rvb("lime", 0x00FF00),
    Rvb("limeGreen", 0x32CD32),            Rvb("linen", 0xFAF0E6),                Rvb("magenta", 0xFF00FF),
    Rvb("maroon", 0x800000),               Rvb("medAquamarine", 0x66CDAA),        Rvb("medBlue", 0x0000CD),
    Rvb("medOrchid", 0xBA55D3),            Rvb("medPurple", 0x9370DB),            Rvb("medSeaGreen", 0x3CB371),
    Rvb("medSlateBlue", 0x7B68EE),         Rvb("medSpringGreen", 0x00FA9A),       Rvb("medTurquoise", 0x48D1CC),
    Rvb("medVioletRed", 0xC71585),         Rvb("mediumAquamarine", 0x66CDAA),     Rvb("mediumBlue", 0x0000CD),
    Rvb("mediumOrchid", 0xBA55D3),         Rvb("mediumPurple", 0x9370DB),         Rvb("mediumSeaGreen", 0x3CB371),
    Rvb("mediumSlateBlue", 0x7B68EE),      Rvb("mediumSpringGreen", 0x00FA9A),    Rvb("mediumTurquoise", 0x48D1CC),
    Rvb("mediumVioletRed", 0xC71585),      Rvb("midnightBlue", 0x191970),         Rvb("mintCream", 0xF5FFFA),
    Rvb("mistyRose", 0xFFE4E1),            Rvb("moccasin", 0xFFE4B5),             Rvb("navajoWhite", 0xFFDEAD),
    Rvb("navy", 0x000080),                 Rvb("oldLace", 0xFDF5E6),              Rvb("olive", 0x808000),
    Rvb("oliveDrab", 0x6B8E23),            Rvb("orange", 0xFFA500),               Rvb("orangeRed", 0xFF4500),
    Rvb("orchid", 0xDA70D6),               Rvb("paleGoldenrod", 0xEEE8AA),        Rvb("paleGreen", 0x98FB98),
    Rvb("paleTurquoise", 0xAFEEEE),        Rvb("paleVioletRed", 0xDB7093),        Rvb("papayaWhip", 0xFFEFD5),
    Rvb("peachPuff", 0xFFDAB9),            Rvb("peru", 0xCD853F),                 Rvb("pink", 0xFFC0CB),
    Rvb("plum", 0xDDA0DD),                 Rvb("powderBlue", 0xB0E0E6),           Rvb("purple", 0x800080),
    Rvb("red", 0xFF0000),                  Rvb("rosyBrown", 0xBC8F8F),            Rvb("royalBlue", 0x4169E1),
    Rvb("saddleBrown", 0x8B4513),          Rvb("salmon", 0xFA8072),               Rvb("sandyBrown", 0xF4A460),
    Rvb("seaGreen", 0x2E8B57),             Rvb("seaShell", 0xFFF5EE),             Rvb("sienna", 0xA0522D),
    Rvb("silver", 0xC0C0C0),               Rvb("skyBlue", 0x87CEEB),              Rvb("slateBlue", 0x6A5ACD),
    Rvb("slateGray", 0x708090),            Rvb("slateGrey", 0x708090),            Rvb("snow", 0xFFFAFA),
    Rvb("springGreen", 0x00FF7F),          Rvb("steelBlue", 0x4682B4),            Rvb("tan", 0xD2B48C),
    Rvb("teal", 0x008080),                 Rvb("thistle", 0xD8BFD8),              Rvb("tomato", 0xFF6347),
    Rvb("turquoise", 0x40E0D0),            Rvb("violet", 0xEE82EE),               Rvb("wheat", 0xF5DEB3),
    Rvb("white", 0xFFFFFF),                Rvb("whiteSmoke", 0xF5F5F5),           Rvb("yellow", 0xFFFF00),
    Rvb("yellowGreen", 0x9ACD32),
};
// clang-format on
static_assert(std::size(kCouleurs) == 190 && kCouleurs[kIndiceNoirPredefini].nom == "black");

}  // namespace

// Gives the position in the table rather than the colour, because several names share one value:
// "aqua" is 2 and "cyan" is 20, both 0x00FFFF, and only the index can lead back to the name that
// was read. Inserting or moving an entry shifts the indices after it; the assertion above guards
// the size and the place of black, not the rest.
std::optional<uint32_t> IndiceCouleurPredefinie(std::string_view nom) {
    // The projection compares the names alone, one entry after another. The table is not in strict
    // byte order, with "darkGrey" before "darkGreen" and "ltYellow" before "lime", so a binary
    // search would miss names unless it were sorted first, and sorting would change the indices.
    const auto trouvee = std::ranges::find(kCouleurs, nom, &STCouleurPredefinie::nom);
    // A missing name needs a result of its own: 0 is "aliceBlue" and 7 is the real "black".
    // Another case, such as "Black", ends here too, and so does an empty name, since no entry has
    // one.
    if (trouvee == std::end(kCouleurs)) return std::nullopt;
    // Subtracting the start of the array counts elements, not bytes, so "beige" gives 5. With 190
    // entries the narrowing cannot lose anything.
    return static_cast<uint32_t>(trouvee - kCouleurs);
}

// The way back from an index to both name and colour. The pointer leads into the constant table,
// so it stays valid for the whole run and must not be freed; the caller has to test it for null
// before use.
const STCouleurPredefinie* pclGetCouleurPredefinie(uint32_t indice) {
    // The index is unsigned, so one comparison covers both ends: 189 is "yellowGreen", 190 is the
    // first refused, and kIndiceHorsTable, the largest value, is refused as well.
    return indice < std::size(kCouleurs) ? &kCouleurs[indice] : nullptr;
}

// For callers that need a colour in all cases. The result does not tell an unknown name from
// "black"; where that matters, call IndiceCouleurPredefinie and look at the optional.
CCouleur CouleurPredefinie(std::string_view nom) {
    // No bounds check is needed, because the index is either one the search found or the fallback,
    // which the assertion ties to "black". "crimson" gives 19 and so 0xDC143C, while "Crimson"
    // falls back to 7 and gives black.
    return kCouleurs[IndiceCouleurPredefinie(nom).value_or(kIndiceNoirPredefini)].couleur;
}

}  // namespace zo
