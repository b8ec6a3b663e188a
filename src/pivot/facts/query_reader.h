// pivot/facts/query_reader.h: browses the values of one key, and fetches the facts of each with a query.
#pragma once

#include "pivot/facts/file_reader.h"
#include "pivot/facts/query.h"

namespace zo {

class CLecteurTableFaitRequete final : public CLecteurFichierTCD {
public:
    CLecteurTableFaitRequete(IAccesDonneesHote& acces, std::u16string_view fichier)
        : CLecteurFichierTCD(acces, fichier) {}
    ~CLecteurTableFaitRequete() override;

    bool bOuvre(CXError& erreur) override;
    std::optional<std::u16string> sTexteRequete() override {
        return m_requete->CGenerateurSQLTCD(CValeurVM::Entier(0));
    }
    bool vbGetValParamFoncQK(const CParametreProcedure& parametre, CValeurVM& valeur, CXError& erreur) override;

private:
    bool vbEstUtilisable(const CChampTCD& champ, ECle cle) const override;
    bool vbInit(CXError& erreur) override;
    ELecture veLitLot(bool bPremier, CSuiviProgressionTCD& suivi, CXError& erreur) override;
    bool vbLitColonne(size_t colonne, CValeurVM& valeur, CXError& erreur) override;

    bool bVerifieUneSeuleBase(CXError& erreur);
    bool bLitFaitsDeLaCle(CXError& erreur);

    std::optional<CRequeteTCD> m_requete;
    std::vector<std::u16string> m_aliasColonnes;  ///< For each place of a fact.
    std::vector<Ref<IRubriqueHote>> m_colonnes;   ///< The same in the current result.
    CValeurVM m_derniereCle;
    bool m_bExecutee = false;
};

}  // namespace zo
