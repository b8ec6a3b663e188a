// pivot/fields/date_grouping.h: the level that groups a description's dates by year, month, week and so on.
#pragma once

#include "pivot/fields/description.h"

namespace zo {

/// Its members are short 8-bit keys that sort in date order: 2024, 2024S2, 2024T3, 202408, 202408Q2, 20240817, 2024_33.
class CRegroupementDateTCD final : public CNiveauTCD {
public:
    Ref<IRegroupementPersonnalise> personnalise;

    /// The hierarchy owns both, and never removes a description.
    CRegroupementDateTCD(CDescriptionChampTCD& description, ENiveauDate niveau)
        : m_description(description), m_eNiveau(niveau) {}

    /// The first day of a key, as YYYYMMDD; empty for a week or a custom group.
    std::u16string DateDebutRegroupement(std::u16string_view cle) const;

    EGenreNiveau nGetGenre() const override { return EGenreNiveau::Regroupement; }
    CRegroupementDateTCD* pclCommeRegroupement() override { return this; }
    CDescriptionChampTCD& Description() override { return m_description; }
    ENiveauDate eNiveauDate() const override { return m_eNiveau; }
    void CalculeCle(CValeurVM& valeur) const override;
    std::u16string Formate(const CValeurVM& membre, IServiceFormat* format) override;
    bool bEgal(const CNiveauTCD& autre) const override;
    void Ecrit(CFluxMemoire& flux) const override;
    bool bLit(CFluxMemoire& flux) override;
    /// The host's grouping of a custom level, which nothing could give back.
    void ReprendNonStocke(const CNiveauTCD& modele) override;

private:
    /// Reads into this level, which is a new one: `bLit` reads apart and then takes it whole.
    bool bLitNouveau(CFluxMemoire& flux);
    std::string sCle(std::string_view date) const;
    /// Which semester, trimester or half-month a key names, from 1; 0 at the other levels.
    int32_t nSousPeriode(std::u16string_view cle) const;
    std::u16string sMasqueEffectif() const;
    std::u16string sAvecMasque(std::u16string_view cle, std::u16string_view masque, IServiceFormat* format) const;
    std::u16string sSansMasque(std::u16string_view cle, IServiceFormat* format) const;

    CDescriptionChampTCD& m_description;
    ENiveauDate m_eNiveau;
};

}  // namespace zo
