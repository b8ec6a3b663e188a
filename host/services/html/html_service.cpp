// host/services/html/html_service.cpp: class names, and CSS from the styles' own writer.
#include "host/services/html/html_service.h"

#include <algorithm>

#include "graphics/css/css_writer.h"
#include "graphics/styles/named_style.h"
#include "runtime/text/format.h"

namespace zo::host {
namespace {

class HtmlService final : public CObjetRefCompte<IUtilHTML>, private IRenduCSS {
    const IRenduCSS& vGetRenduCSS() override { return *this; }

    // What a selector cannot hold becomes "_" and four digits, as does "_" itself, so that no two names meet.
    std::u16string vsNomDeClasse(std::u16string_view id) const override {
        std::u16string name;
        for (const char16_t c : id) {
            const bool isLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c > 0xA0 && c < 0xD800);
            const bool mayFollow = (c >= u'0' && c <= u'9') || c == u'-';
            name += isLetter || (mayFollow && !name.empty()) ? std::u16string{c} : sFormate(u"_%04X", uint32_t{c});
        }
        // A letter is never escaped otherwise, so that the name still meets no other.
        if (std::ranges::find(kClassesDeLaPageHTML, name) != std::end(kClassesDeLaPageHTML))
            name.replace(0, 1, sFormate(u"_%04X", uint32_t{name.front()}));
        return name.empty() ? u"_" : name;
    }

    std::u16string vsRendStyle(const CStyleVisuel& style) const override {
        std::u16string css;
        CEcrivainCSS(style).vEcrit(nullptr, css);
        if (!css.empty() && !css.ends_with(u';')) css += u';';
        return css;
    }

    std::u16string vsRendRegles(std::span<const Ref<CStyleVisuelNomme>> styles) const override {
        std::u16string rules;
        for (const auto& named : styles) rules += sFormate(u".%s{%s}", named->identite.nom, vsRendStyle(named->style));
        return rules;
    }
};

}  // namespace

Ref<IUtilHTML> makeHtmlService() {
    return Cree<HtmlService>();
}

}  // namespace zo::host
