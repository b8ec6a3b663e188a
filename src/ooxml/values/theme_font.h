// ooxml/values/theme_font.h: the fonts that a document names through its theme.
#pragma once

#include <optional>

#include "runtime/text/host_string.h"

namespace zo {

class CElementOOXML;

/// The major fonts are for headings, the minor ones for the body.
enum class EPoliceTheme : uint8_t {
    Aucune,
    MajeureAsieEst,
    MajeureBidi,
    MajeureAscii,
    MajeureHAnsi,
    MineureAsieEst,
    MineureBidi,
    MineureAscii,
    MineureHAnsi,
};

/// What the theme part implements, for fonts that refer to it.
class ISchemaPolices {
public:
    /// Nothing when the theme has no font scheme or the scheme lacks that font; empty when the scheme names it so.
    virtual std::optional<CXString> GetPoliceTheme(EPoliceTheme police) const = 0;

protected:
    ~ISchemaPolices() = default;
};

/// The same, from the theme of `element`'s package; nothing without one.
std::optional<CXString> ResoutPoliceTheme(EPoliceTheme police, const CElementOOXML& element);

}  // namespace zo
