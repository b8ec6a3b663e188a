// pivot/facts/query.h: the SQL that fetches the facts of one value of the browse field, through the links of its
// fields.
#pragma once

#include <map>
#include <set>

#include "pivot/facts/reader.h"

namespace zo {

/// Quotes a name when the host says that it must be, or when it is not simple, doubling the quotes in it.
class CGuillemetsSQL {
public:
    CGuillemetsSQL();
    std::u16string pszQuoteTable(std::u16string_view nom) const { return sQuote(nom, EGenreNomSql::Table); }
    std::u16string pszQuoteColonne(std::u16string_view nom) const { return sQuote(nom, EGenreNomSql::Colonne); }

private:
    bool bExige(std::u16string_view nom, EGenreNomSql genre) const;
    std::u16string sQuote(std::u16string_view nom, EGenreNomSql genre) const;

    Ref<ISqlAnalyse> m_analyse;
};

/// All but the key is worked out once. A table takes an alias for each way that leads to it, and a column one for each
/// table and field that it serves.
class CRequeteTCD {
public:
    CRequeteTCD(std::u16string_view fichier, const Dimensions& dimensions, const CChampTCD& parcours,
                const STDemandeFaits& demande);

    /// "SELECT ... FROM ... WHERE ...", ending with the browse field's equality.
    std::u16string CGenerateurSQLTCD(const CValeurVM& cle) const;
    const std::set<std::u16string>& ListeSources() const { return m_sources; }

    // The name of a column of the result.
    std::u16string pszAliasColonne(const CChampTCD& champ) const;
    std::u16string pszAliasColonne(const STRubriqueSource& rubrique) const;
    std::u16string pszAliasColonne(const CParametreProcedure& parametre) const;

private:
    using Texte = std::u16string_view;

    struct STTable {
        std::u16string source, chemin, alias;
    };
    struct STColonne {
        std::u16string table, rubrique, alias;
    };
    /// A table listed alone, or an outer join of two.
    struct STEntreeFrom {
        std::u16string texte;
        bool bJointure = false;
    };

    /// The alias of a source as reached by `chemin`; the first use of a source keeps its name.
    std::u16string pszAliasTable(Texte source, Texte chemin);
    /// Whether the query lists the source, or the fact file is that source.
    bool bTableConnue(Texte source) const;
    /// The alias already given to a source as reached by `chemin`, else by any way, else the source.
    std::u16string pszAliasConnu(Texte source, Texte chemin) const;
    std::u16string sTexteTable(Texte source, Texte alias) const;
    std::u16string sTexteColonne(Texte table, Texte rubrique) const;
    /// Lists the table unless it is listed or joined already, and answers its alias.
    std::u16string AjouteTable(Texte source, Texte chemin);
    /// Selects the column unless it is selected already, and answers its alias.
    std::u16string AjouteColonne(Texte table, Texte rubrique);

    void AjouteJointures(CHierarchieTCD& hierarchie);
    void AjouteJointureExterne(const STLiaisonTCD& liaison, Texte alias, Texte aliasPrecedent);
    /// Whether the condition is new.
    bool bAjouteEgalite(Texte table, Texte cle, Texte autreTable, Texte liaison);
    void AjouteTestNonVide(Texte table, const STLiaisonTCD& liaison);
    /// Lists and joins the tables on the way to a parameter's item, and answers the alias of the last.
    std::u16string sTableDuParametre(const CParametreProcedure& parametre);
    void AjouteParametres(const CAppelProcedure& procedure);
    std::u16string sCondition(const CChampTCD& champ, Texte operateur, const CValeurVM& valeur) const;

    const CGuillemetsSQL m_guillemets;
    const std::u16string m_sFichier;
    const CChampTCD& m_parcours;

    std::vector<STTable> m_tables;
    std::vector<STColonne> m_colonnes;
    std::map<const void*, std::u16string> m_aliasParUsage;  ///< By field or by parameter.
    std::set<std::u16string> m_sources, m_aliasListes, m_jointuresEcrites;
    /// Kept apart until the end, so that a join takes its tables out of the list whatever their names hold.
    std::vector<STEntreeFrom> m_from;
    std::u16string m_sSelect, m_sFrom, m_sWhere;
};

}  // namespace zo
