// document/html/css_rendering.h: the host's renderer of visual styles as CSS, as the export calls it.
#pragma once

#include <new>
#include <string>

#include "abi/host_html.h"

namespace zo {

/// The renderer answers none only when memory runs out: that is thrown, never taken for a style with nothing to say.
class CRenduCSS {
public:
    explicit CRenduCSS(const IRenduCSS& rendu) : m_rendu(rendu) {}

    std::u16string sNomDeClasse(std::u16string_view identifiant) const {
        return sTexte(m_rendu.vsNomDeClasse(identifiant));
    }
    std::u16string sRendStyle(const CStyleVisuel& style) const { return sTexte(m_rendu.vsRendStyle(style)); }
    std::u16string sRendRegles(std::span<const Ref<CStyleVisuelNomme>> styles) const {
        return sTexte(m_rendu.vsRendRegles(styles));
    }

private:
    static std::u16string sTexte(IRenduCSS::Texte texte) {
        if (!texte) throw std::bad_alloc();
        return std::move(*texte);
    }

    const IRenduCSS& m_rendu;
};

}  // namespace zo
