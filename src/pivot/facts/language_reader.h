// pivot/facts/language_reader.h: reads the facts from a variable of the language, all in one batch.
#pragma once

#include "abi/pivot/language_source.h"
#include "pivot/facts/reader.h"

namespace zo {

class CLecteurTableFaitVM final : public ILecteurTableFait {
public:
    CLecteurTableFaitVM(ISourcesLangage* langage, std::u16string_view nom) : m_piLangage(langage), m_sNom(nom) {}

    bool bChoisitChampParcours(Dimensions& dimensions, CXError& erreur) override;
    bool bOuvre(CXError& erreur) override;
    /// A variable has no mapped columns.
    const CValeurVM* pLitRubrique(size_t ligne, CXError& erreur) const override;
    bool vbGetValParamFoncQK(const CParametreProcedure& parametre, CValeurVM& valeur, CXError& erreur) override;
    /// Rows come in the variable's order, which no key gives: the key is 0 and the range 0 to 100.
    STBornesProgression GetBornesProgression() override { return {CValeurVM::Entier(0), CValeurVM::Entier(100)}; }
    CValeurVM GetValeurCle() const override { return CValeurVM::Entier(0); }

private:
    bool vbInit(CXError& erreur) override;
    ELecture veLitLot(bool bPremier, CSuiviProgressionTCD& suivi, CXError& erreur) override;
    bool vbLitColonne(size_t colonne, CValeurVM& valeur, CXError& erreur) override;

    Ref<IColonneSource> piLieColonne(std::u16string_view nom, CXError& erreur) const;

    ISourcesLangage* m_piLangage;
    const std::u16string m_sNom;
    Ref<ISourceLangage> m_source;
    std::vector<Ref<IColonneSource>> m_colonnes;  ///< For each dimension and measure; null for one that takes none.
    Ref<IObjetRefCompte> m_ligne;
};

}  // namespace zo
