// ooxml/wordml/formatting/character_format_value.h: a character format that belongs to no document.
#pragma once

#include <bitset>

#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

/// It starts with the defaults, but black, and keeps what it is given as it is. It has no shading and is never hidden.
/// A font counts as defined once it has been set.
class CMiseEnFormeCaractere final : public IFormatCaractereResolu {
public:
    CMiseEnFormeCaractere();
    explicit CMiseEnFormeCaractere(const IFormatCaractereResolu& source) { CopieDepuisFormatEffectif(source); }

    bool bEstDefini(EProprieteCaractere propriete, EPortee = EPortee::Effective) const override;
    ValeurCaractere GetValeurCaractere(EProprieteCaractere propriete, EPortee = EPortee::Effective) const override {
        return m_valeurs[nRangDe(propriete)];
    }
    void SetValeurCaractere(EProprieteCaractere propriete, const ValeurCaractere& valeur) override;
    /// Both go over all that it holds, including which fonts are defined.
    void CopieDepuisFormatEffectif(const IFormatCaractereResolu& source) override;
    bool bEgalFormatEffectif(const IFormatCaractereResolu& autre) const override;
    double dNormaliseTaille(double points) const override { return std::max(1.0, points); }
    /// Everything alike, which fonts are defined included.
    bool operator==(const CMiseEnFormeCaractere& autre) const {
        return m_valeurs == autre.m_valeurs && m_policesDefinies == autre.m_policesDefinies;
    }

private:
    std::array<ValeurCaractere, kProprietesCaractere.size()> m_valeurs;
    std::bitset<kProprietesPolice.size()> m_policesDefinies;
};

}  // namespace zo
