// ooxml/wordml/formatting/paragraph_format_value.h: a paragraph format that belongs to no document.
#pragma once

#include <array>
#include <tuple>

#include "ooxml/wordml/formatting/paragraph_format.h"

namespace zo {

/// It keeps what it is given as it is. Its shading is always there, and applies while `bOmbrageDefini`. Setting the
/// alignment, an indent, or the space before or after raises the flag of its group.
class CFormatParagraphe final : public IFormatParagraphe {
public:
    CFormatParagraphe();

    ValeurParagraphe GetValeurParagraphe(EValeurParagraphe code) const override {
        return m_valeurs[static_cast<size_t>(code)];
    }
    void SetValeurParagraphe(EValeurParagraphe code, const ValeurParagraphe& valeur) override;
    void CopieDepuis(const IFormatParagraphe& source) override;
    ITrame* piGetOmbrage() const override { return &m_trame; }
    ITrame* piCreeOmbrage() override { return &m_trame; }
    bool operator==(const CFormatParagraphe& autre) const {
        const auto trame = [](const CTrame& t) { return std::tuple(t.motif, t.couleur, t.remplissage); };
        return m_valeurs == autre.m_valeurs && trame(m_trame) == trame(autre.m_trame);
    }

private:
    struct CTrame final : ITrame {
        EMotifTrame motif = EMotifTrame::Nul;
        CCouleur couleur = kCouleurAutomatique;
        CCouleur remplissage = kCouleurAutomatique;

        EMotifTrame nGetMotif() const override { return motif; }
        CCouleur GetCouleur() const override { return couleur; }
        CCouleur GetRemplissage() const override { return remplissage; }
        void SetRemplissage(CCouleur valeur) override { remplissage = valeur; }
        void SetMotif(EMotifTrame valeur) override { motif = valeur; }
        void SetCouleur(CCouleur valeur) override { couleur = valeur; }
    };

    ValeurParagraphe& Valeur(EValeurParagraphe code) { return m_valeurs[static_cast<size_t>(code)]; }

    std::array<ValeurParagraphe, kNombreValeursParagraphe> m_valeurs;
    mutable CTrame m_trame;
};

}  // namespace zo
