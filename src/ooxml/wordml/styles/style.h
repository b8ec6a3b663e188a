// ooxml/wordml/styles/style.h: a named style, and the parts of a table style that apply to some cells only.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/styles/style_interface.h"
#include "ooxml/wordml/tables/conditional_formats.h"

namespace zo {

class CElementW_tblPr;
class CElementW_tcPr;
class CElementW_trPr;

/// The properties that a style, or one of its conditional parts, may have.
class CPorteurProprietes : public CConteneurOOXML {
public:
    CEnfant<CElementW_pPr> pPr;
    CEnfant<CElementW_rPr> rPr;
    CEnfant<CElementW_tblPr> tblPr;
    CEnfant<CElementW_trPr> trPr;
    CEnfant<CElementW_tcPr> tcPr;

    /// A second set of one kind, which a valid file never has, gives the first what it leaves out.
    void vAjouteEnfant(ElementPossede enfant) override;

protected:
    using CConteneurOOXML::CConteneurOOXML;
};

class CElementW_tblStylePr final
    : public CElementDecrit<CElementW_tblStylePr, ETypeElement::W_tblStylePr, CPorteurProprietes> {
public:
    static const STSchema kSchema;

    EZoneTableau zone = EZoneTableau::Tableau;
};

/// Its list holds the conditional parts. While it is in a part, its fields are changed through the setters, which keep
/// the part's index. The records that they answer may be restored more than once.
class CElementW_style final : public CElementDecrit<CElementW_style, ETypeElement::W_style, CPorteurProprietes,
                                                    IStyleDocument, CFormatParagrapheElement, CFormatCaractereElement> {
public:
    static const STSchema kSchema;

    ETypeStyle type = ETypeStyle::Paragraphe;
    bool bPersonnalise = false;
    bool bParDefaut = false;
    std::string identifiant;
    std::optional<std::string> nom, alias, base, suivant, lie, rsid;
    std::optional<int32_t> prioriteUI;
    std::optional<bool> redefinitionAuto, cache, semiCache, afficheSiUtilise, formatRapide, verrouille;
    std::optional<bool> personnel, personnelRedaction, personnelReponse;

    /// The style that it is based on, or null.
    CElementW_style* pclGetBase() const;
    /// Asks `question` of this style, then of those that it is based on, and gives the first answer that is true or not
    /// null. A chain that comes back on itself ends there.
    template <class Question>
    auto pclChercheDansHeritage(Question question) const;
    /// The next conditional part, by priority, for a cell that has these `EDrapeauTableau`. The cursor starts at 0.
    CElementW_tblStylePr* pclConditionnelSuivant(uint8_t drapeaux, uint32_t& curseur) const;
    /// The list that the style itself names, or null.
    CElementW_numPr* pclGetNumerotation() const { return pPr ? pPr->numerotation.get() : nullptr; }

    // IStyleDocument

    std::string_view pszGetNomStyle() const override { return Vue(nom); }
    std::string_view pszGetIdentifiant() const override { return identifiant; }
    std::string_view pszGetAlias() const override { return Vue(alias); }
    std::string_view pszGetBaseSur() const override { return Vue(base); }
    std::string_view pszGetStyleLie() const override { return Vue(lie); }
    std::string_view pszGetSuivant() const override { return Vue(suivant); }
    ETypeStyle nGetTypeStyle() const override { return type; }
    int32_t nGetPrioriteUI() const override { return prioriteUI.value_or(0); }
    bool bEstCache() const override { return cache.value_or(false); }
    bool bEstSemiCache() const override { return semiCache.value_or(false); }
    bool bAfficheSiUtilise() const override { return afficheSiUtilise.value_or(false); }
    bool bEstParDefaut() const override { return bParDefaut; }
    int32_t nGetNiveauHierarchique() const override {
        return pPr ? pPr->niveauPlan.value_or(kSansNiveau) : kSansNiveau;
    }

    Ref<IRestauration> pclSetNomStyle(std::u16string_view texte) override;
    Ref<IRestauration> pclSetIdentifiant(std::u16string_view texte) override;
    Ref<IRestauration> pclSetAlias(std::u16string_view texte) override;
    Ref<IRestauration> pclSetBaseSur(std::u16string_view texte) override;
    Ref<IRestauration> pclSetStyleLie(std::u16string_view texte) override;
    Ref<IRestauration> pclSetSuivant(std::u16string_view texte) override;
    Ref<IRestauration> pclSetType(ETypeStyle valeur) override;
    Ref<IRestauration> pclSetPrioriteUI(int32_t valeur) override;
    Ref<IRestauration> pclSetCache(bool bValeur) override;
    Ref<IRestauration> pclSetAfficheSiUtilise(bool bValeur) override;
    Ref<IRestauration> pclSetParDefaut(bool bValeur) override;

    IFormatParagraphe* piGetFormatParagraphe() override { return this; }
    IFormatCaractereResolu* piGetFormatCaractere() override { return this; }
    Ref<IRestauration> pclCreeFormatCaractere() override;
    Ref<IRestauration> pclCreeFormatParagraphe() override;

private:
    /// Bounds the cost of a query in a hostile file; real chains have a handful of styles.
    static constexpr size_t kHeritageMax = 128;

    static std::string_view Vue(const std::optional<std::string>& texte) { return texte ? *texte : std::string_view(); }
};

template <class Question>
auto CElementW_style::pclChercheDansHeritage(Question question) const {
    using Reponse = decltype(question(*this));
    const CElementW_style* vus[kHeritageMax];
    const CElementW_style* style = this;
    for (size_t n = 0; style && n < kHeritageMax && std::find(vus, vus + n, style) == vus + n; ++n) {
        if (Reponse reponse = question(*style)) return reponse;
        vus[n] = style;
        style = style->pclGetBase();
    }
    return Reponse();
}

}  // namespace zo
