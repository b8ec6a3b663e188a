// pivot/facts/direct_reader.h: reads the facts straight from the one file that holds all their items.
#pragma once

#include "pivot/facts/file_reader.h"

namespace zo {

class CLecteurTableFaitQB final : public CLecteurFichierTCD {
public:
    CLecteurTableFaitQB(IAccesDonneesHote& acces, std::u16string_view fichier) : CLecteurFichierTCD(acces, fichier) {}

    bool bOuvre(CXError& erreur) override;
    const CValeurVM* pLitRubrique(size_t ligne, CXError& erreur) const override;
    bool vbGetValParamFoncQK(const CParametreProcedure& parametre, CValeurVM& valeur, CXError& erreur) override;

private:
    bool vbEstUtilisable(const CChampTCD& champ, ECle cle) const override;
    bool vbInit(CXError& erreur) override;
    ELecture veLitLot(bool bPremier, CSuiviProgressionTCD& suivi, CXError& erreur) override;
    bool vbLitColonne(size_t colonne, CValeurVM& valeur, CXError& erreur) override;

    /// For each measure and each line of the mapping; null where the file gives no value.
    std::vector<Ref<IRubriqueHote>> m_rubriques;
    int64_t m_nLus = 0;
};

}  // namespace zo
