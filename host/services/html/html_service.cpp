// host/services/html/html_service.cpp: class names, and CSS from the styles' own writer.
#include "host/services/html/html_service.h"

#include <algorithm>

#include "graphics/css/css_writer.h"
#include "graphics/styles/named_style.h"
#include "runtime/text/format.h"

namespace zo::host {
namespace {

/// The library calls it as it would call C: a text that memory runs out for is none, and no exception goes back.
template <class Work>
IRenduCSS::Texte answer(Work work) noexcept {
    try {
        return work();
    } catch (...) {
        return std::nullopt;
    }
}

class HtmlService final : public CObjetRefCompte<IUtilHTML>, private IRenduCSS {
    const IRenduCSS& vGetRenduCSS() override { return *this; }

    Texte vsNomDeClasse(std::u16string_view id) const override {
        return answer([&] { return className(id); });
    }
    Texte vsRendStyle(const CStyleVisuel& style) const override {
        return answer([&] { return declarations(style); });
    }
    Texte vsRendRegles(std::span<const Ref<CStyleVisuelNomme>> styles) const override {
        return answer([&] {
            std::u16string rules;
            for (const auto& named : styles)
                rules += sFormate(u".%s{%s}", named->identite.nom, declarations(named->style));
            return rules;
        });
    }

    // What a selector cannot hold becomes "_" and four digits, as does "_" itself, so that no two names meet.
    static std::u16string className(std::u16string_view id) {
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

    static std::u16string declarations(const CStyleVisuel& style) {
        std::u16string css;
        CEcrivainCSS(style).Ecrit(nullptr, css);
        if (!css.empty() && !css.ends_with(u';')) css += u';';
        return css;
    }
};

}  // namespace

Ref<IUtilHTML> makeHtmlService() {
    return Cree<HtmlService>();
}

}  // namespace zo::host
