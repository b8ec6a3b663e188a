// abi/host_html.h: the platform's component that renders visual styles as CSS.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "abi/host_components.h"

namespace zo {

class CStyleVisuel;
class CStyleVisuelNomme;

/// The classes of the page's own rules: those of tabs and of floating pictures.
inline constexpr std::u16string_view kClassesDeLaPageHTML[] = {u"xtab", u"xcenter", u"xleft", u"xright"};

/// Each text is none when memory runs out.
class IRenduCSS {
public:
    using Texte = std::optional<std::u16string>;

    /// A name that can stand in a class attribute and in a selector; always the same for one identifier, and never one
    /// of the page's own classes, whose rules would then reach the style's elements, and the style's rule theirs.
    virtual Texte vsNomDeClasse(std::u16string_view identifiant) const = 0;
    /// The declarations of the properties that are set, each ending with ";".
    virtual Texte vsRendStyle(const CStyleVisuel& style) const = 0;
    /// ".name{declarations}" for each style.
    virtual Texte vsRendRegles(std::span<const Ref<CStyleVisuelNomme>> styles) const = 0;

protected:
    ~IRenduCSS() = default;
};

class IUtilHTML : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{1, 29, u"UtilHTML"};

    /// Lives as long as the component.
    virtual const IRenduCSS& vGetRenduCSS() = 0;

protected:
    ~IUtilHTML() = default;
};

}  // namespace zo
