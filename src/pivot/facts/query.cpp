// pivot/facts/query.cpp: aliases, joins and conditions.
#include "pivot/facts/query.h"

#include <algorithm>
#include <cmath>

#include "module/components.h"
#include "pivot/fields/source_kinds.h"

namespace zo {
namespace {

void Ajoute(std::u16string& liste, std::u16string_view separateur, std::u16string_view element) {
    liste += sConcatene({liste.empty() ? u"" : separateur, element});
}

std::u16string sAlias(std::u16string_view nom, ptrdiff_t rang) {
    return rang == 0 ? std::u16string(nom) : sFormate(u"ALIAS_%s_%d", nom, static_cast<int32_t>(rang));
}

/// The alias of the `rang`-th use of a name, past those that other names took already: a table or a column that is
/// named like another's alias would be read in its place.
std::u16string sAliasLibre(std::u16string_view nom, ptrdiff_t rang, const auto& bPris) {
    std::u16string alias = sAlias(nom, rang);
    while (bPris(alias)) alias = sAlias(nom, ++rang);
    return alias;
}

/// Letters, digits and "_", not led by a digit: such a name cannot change what the statement says.
bool bNomSimple(std::u16string_view nom) {
    const auto bLettre = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    return !nom.empty() && bLettre(nom.front()) &&
           std::ranges::all_of(nom, [&](char16_t c) { return bLettre(c) || (c >= u'0' && c <= u'9'); });
}

/// A number that the host writes as something else than a number goes in quotes like a text.
bool bTexteNumerique(std::u16string_view texte) {
    return !texte.empty() && texte.find_first_not_of(u"0123456789+-.eE") == texte.npos;
}

std::u16string sLitteral(const CValeurVM& valeur) {
    // Written as its text, an infinite real would be compared as a text: a number too large for any real reads back
    // as that infinity.
    double reel = 0;
    const bool bReel = valeur.Type() == ETypeVM::Reel64 || valeur.Type() == ETypeVM::Reel32;
    if (bReel && !bEstEchecValeur(valeur.nGetReel(reel)) && std::isinf(reel)) return reel < 0 ? u"-9e999" : u"9e999";
    const std::u16string texte(valeur.sEnChaine());
    return bEstNombre(valeur) && bTexteNumerique(texte)
               ? texte
               : u'\'' + sRemplaceTout(sRemplaceTout(texte, u"\\", u"\\\\"), u"'", u"\\'") + u'\'';
}

/// An empty text in a link means "no record", and must not join to a record whose key is empty.
bool bPeutEtreVide(ETypeRubrique type) {
    constexpr uint32_t kJamaisVides[] = {0, 3, 4, 5, 8, 9, 10, 14, 24, 25, 26, 27, 33, 34, 36, 37, 38, 44, 45, 46, 47};
    return std::ranges::count(kJamaisVides, static_cast<uint32_t>(type)) == 0;
}

std::u16string sChemin(const CChampTCD& champ) {
    return champ.pclHierarchie()->ConstruitChemin(champ.pszGetSourceEffective());
}

/// The way by which a field's links reach a source; nothing for no field, or when its links do not reach the source.
std::u16string sCheminDuChamp(const CChampTCD* champ, std::u16string_view source) {
    if (!champ) return {};
    const CHierarchieTCD& hierarchie = *champ->pclHierarchie();
    for (size_t i = 0; CNiveauTCD* niveau = hierarchie.pclNiveau(i); ++i) {
        const CDescriptionChampTCD* description = niveau->pclCommeDescription();
        if (description && bMemeNom(description->sSourceEffective(), source)) return hierarchie.ConstruitChemin(source);
    }
    return {};
}

}  // namespace

CGuillemetsSQL::CGuillemetsSQL() : m_analyse(piComposant<ISqlAnalyse>()) {}

bool CGuillemetsSQL::bExige(std::u16string_view nom, EGenreNomSql genre) const {
    return m_analyse && m_analyse->vbExigeGuillemets(nom, genre);
}

// Whatever the host answers, a name that is not simple is quoted whole: names come from stored definitions, and one
// that holds " AS " would otherwise give its first part an alias. Every caller quotes a table and its alias apart.
std::u16string CGuillemetsSQL::sQuote(std::u16string_view nom, EGenreNomSql genre) const {
    if (bNomSimple(nom) && !bExige(nom, genre)) return std::u16string(nom);
    return u'"' + sRemplaceTout(nom, u"\"", u"\"\"") + u'"';
}

CRequeteTCD::CRequeteTCD(Texte fichier, const Dimensions& dimensions, const CChampTCD& parcours,
                         const STDemandeFaits& demande)
    : m_sFichier(fichier), m_parcours(parcours) {
    for (const auto& champ : dimensions) {
        const std::u16string table = AjouteTable(champ->pszGetSourceEffective(), sChemin(*champ));
        m_aliasParUsage[champ.get()] = AjouteColonne(table, champ->pszGetRubriqueEffective());
    }
    AjouteTable(fichier, {});
    for (const auto& mesure : demande.mesures) {
        if (!mesure->bMesureSansRubrique()) AjouteColonne(fichier, mesure->pszGetNom());
    }
    for (const auto& champ : dimensions) AjouteJointures(*champ->pclHierarchie());
    // After the joins, so that an extra column and a parameter find every table that the fields' links list. An extra
    // column is read from the table that its source goes by, since the source's name may be the alias of another way
    // to another table.
    for (const auto& [source, rubrique] : demande.correspondances) AjouteColonne(pszAliasConnu(source, {}), rubrique);
    for (const auto& champ : dimensions) {
        AjouteParametres(*champ->pGetProcedureCle());
        AjouteParametres(*champ->pGetProcedureSelection());
    }
    for (const auto& mesure : demande.mesures) AjouteParametres(mesure->pGetProcedureValeur());
    for (const auto& champ : dimensions) {
        if (champ->bMemeChamp(parcours, EEgaliteChamps::MemeDate)) continue;
        CValeurVM borne;
        if (champ->bGetBorneFiltre(borne, EBorne::Inferieure))
            Ajoute(m_sWhere, u" AND ", sCondition(*champ, u">=", borne));
        if (champ->bGetBorneFiltre(borne, EBorne::Superieure))
            Ajoute(m_sWhere, u" AND ", sCondition(*champ, u"<=", borne));
    }
    for (const STEntreeFrom& entree : m_from) Ajoute(m_sFrom, u", ", entree.texte);
}

std::u16string CRequeteTCD::CGenerateurSQLTCD(const CValeurVM& cle) const {
    std::u16string conditions = m_sWhere;
    Ajoute(conditions, u" AND ", sCondition(m_parcours, u"=", cle));
    return sFormate(u"SELECT %s FROM %s WHERE %s", m_sSelect, m_sFrom, conditions);
}

std::u16string CRequeteTCD::sCondition(const CChampTCD& champ, Texte operateur, const CValeurVM& valeur) const {
    return sConcatene({m_guillemets.pszQuoteColonne(pszAliasColonne(champ)), operateur, sLitteral(valeur)});
}

std::u16string CRequeteTCD::pszAliasTable(Texte source, Texte chemin) {
    m_sources.emplace(source);
    if (bMemeNom(source, m_sFichier)) return m_sFichier;
    ptrdiff_t rang = 0;
    for (const STTable& table : m_tables) {
        if (!bMemeNom(table.source, source)) continue;
        if (chemin.empty() || bMemeNom(table.chemin, chemin)) return table.alias;
        ++rang;
    }
    const auto bPris = [&](std::u16string_view alias) {
        return bMemeNom(alias, m_sFichier) ||
               std::ranges::any_of(m_tables, [&](const STTable& table) { return bMemeNom(table.alias, alias); });
    };
    std::u16string alias = sAliasLibre(source, rang, bPris);
    return m_tables.emplace_back(STTable{std::u16string(source), std::u16string(chemin), std::move(alias)}).alias;
}

bool CRequeteTCD::bTableConnue(Texte source) const {
    return bMemeNom(source, m_sFichier) ||
           std::ranges::any_of(m_tables, [&](const STTable& table) { return bMemeNom(table.source, source); });
}

std::u16string CRequeteTCD::pszAliasConnu(Texte source, Texte chemin) const {
    if (bMemeNom(source, m_sFichier)) return m_sFichier;
    const auto table = std::ranges::find_if(m_tables, [&](const STTable& t) {
        return bMemeNom(t.source, source) && (chemin.empty() || bMemeNom(t.chemin, chemin));
    });
    if (table != m_tables.end()) return table->alias;
    return chemin.empty() ? std::u16string(source) : pszAliasConnu(source, {});
}

// A table is written as it was spelt when it took its alias, however the level at hand spells it: the conditions and
// the columns name it so, and one table spelt in two ways would be listed, or joined, twice.
std::u16string CRequeteTCD::sTexteTable(Texte source, Texte alias) const {
    if (bMemeNom(alias, source)) return m_guillemets.pszQuoteTable(alias);
    const auto table = std::ranges::find(m_tables, alias, &STTable::alias);
    return m_guillemets.pszQuoteTable(table == m_tables.end() ? source : Texte(table->source)) + u" AS " +
           m_guillemets.pszQuoteTable(alias);
}

std::u16string CRequeteTCD::sTexteColonne(Texte table, Texte rubrique) const {
    return m_guillemets.pszQuoteTable(table) + u'.' + m_guillemets.pszQuoteColonne(rubrique);
}

std::u16string CRequeteTCD::AjouteTable(Texte source, Texte chemin) {
    if (source.empty()) return {};
    std::u16string alias = pszAliasTable(source, chemin);
    if (m_aliasListes.insert(alias).second) m_from.push_back({sTexteTable(source, alias)});
    return alias;
}

std::u16string CRequeteTCD::AjouteColonne(Texte table, Texte rubrique) {
    if (rubrique.empty()) return {};
    ptrdiff_t rang = 0;
    // A result's columns are named whatever their case, so two spellings of one name need two aliases all the same.
    for (const STColonne& colonne : m_colonnes) {
        if (!bMemeNom(colonne.rubrique, rubrique)) continue;
        if (colonne.table == table) return colonne.alias;
        ++rang;
    }
    const std::u16string alias = sAliasLibre(rubrique, rang, [&](std::u16string_view pris) {
        return std::ranges::any_of(m_colonnes, [&](const STColonne& colonne) { return bMemeNom(colonne.alias, pris); });
    });
    m_colonnes.push_back({std::u16string(table), std::u16string(rubrique), alias});
    Ajoute(m_sSelect, u",",
           sTexteColonne(table, rubrique) + (alias != rubrique ? u" AS " + m_guillemets.pszQuoteColonne(alias) : u""));
    return alias;
}

std::u16string CRequeteTCD::pszAliasColonne(const CChampTCD& champ) const {
    return m_aliasParUsage.at(&champ);
}

std::u16string CRequeteTCD::pszAliasColonne(const CParametreProcedure& parametre) const {
    return m_aliasParUsage.at(&parametre);
}

std::u16string CRequeteTCD::pszAliasColonne(const STRubriqueSource& cherchee) const {
    const std::u16string table = pszAliasConnu(cherchee.source, {});
    const auto colonne = std::ranges::find_if(
        m_colonnes, [&](const STColonne& c) { return c.table == table && bMemeNom(c.rubrique, cherchee.rubrique); });
    return colonne == m_colonnes.end() ? cherchee.rubrique : colonne->alias;
}

void CRequeteTCD::AjouteJointures(CHierarchieTCD& hierarchie) {
    for (uint32_t i = 1; i < hierarchie.nGetNbNiveaux(); ++i) {
        const auto liaison = hierarchie.bGetLiaison(i);
        if (!liaison) continue;
        const std::u16string cheminPrecedent = hierarchie.ConstruitChemin(liaison->sourcePrecedente);
        const std::u16string chemin = hierarchie.ConstruitChemin(liaison->source);
        // Two levels of one record need no join of either kind.
        if (bMemeNom(liaison->source, liaison->sourcePrecedente) && bMemeNom(liaison->cle, liaison->rubriqueLiaison)) {
            AjouteTable(liaison->source, chemin);
        } else if (CChampTCD(hierarchie, *hierarchie.pclNiveau(i)).bJointureExterne()) {
            const std::u16string precedent = pszAliasTable(liaison->sourcePrecedente, cheminPrecedent);
            AjouteJointureExterne(*liaison, pszAliasTable(liaison->source, chemin), precedent);
        } else {
            const std::u16string precedent = AjouteTable(liaison->sourcePrecedente, cheminPrecedent);
            const std::u16string alias = AjouteTable(liaison->source, chemin);
            if (bAjouteEgalite(alias, liaison->cle, precedent, liaison->rubriqueLiaison))
                AjouteTestNonVide(alias, *liaison);
        }
    }
}

void CRequeteTCD::AjouteJointureExterne(const STLiaisonTCD& liaison, Texte alias, Texte aliasPrecedent) {
    m_aliasListes.emplace(alias);
    m_aliasListes.emplace(aliasPrecedent);
    const std::u16string table = sTexteTable(liaison.source, alias);
    const std::u16string precedente = sTexteTable(liaison.sourcePrecedente, aliasPrecedent);
    const std::u16string clause =
        sFormate(u"%s LEFT OUTER JOIN %s ON (%s=%s)", table, precedente, sTexteColonne(alias, liaison.cle),
                 sTexteColonne(aliasPrecedent, liaison.rubriqueLiaison));
    if (!m_jointuresEcrites.insert(clause).second) return;
    // The two tables leave the plain list, where they may have come before.
    std::erase_if(m_from, [&](const STEntreeFrom& entree) {
        return !entree.bJointure && (entree.texte == table || entree.texte == precedente);
    });
    m_from.push_back({clause, true});
    AjouteTestNonVide(alias, liaison);
}

bool CRequeteTCD::bAjouteEgalite(Texte table, Texte cle, Texte autreTable, Texte liaison) {
    const std::u16string condition = sTexteColonne(table, cle) + u'=' + sTexteColonne(autreTable, liaison);
    if (!m_jointuresEcrites.insert(condition).second) return false;
    Ajoute(m_sWhere, u" AND ", condition);
    return true;
}

void CRequeteTCD::AjouteTestNonVide(Texte table, const STLiaisonTCD& liaison) {
    if (bPeutEtreVide(liaison.type)) Ajoute(m_sWhere, u" AND ", sTexteColonne(table, liaison.cle) + u"<>''");
}

std::u16string CRequeteTCD::sTableDuParametre(const CParametreProcedure& parametre) {
    const STCibleParametre cible = CibleDuParametre(parametre, m_sFichier);
    const auto& liens = parametre.Liens();
    // A single link lists no table: a table of its own would join to nothing and repeat every fact.
    // A field's parameter reads a table as the field's own links reach it, when they do, and its chain starts there.
    if (liens.size() < 2) return pszAliasConnu(cible.source, sCheminDuChamp(cible.champ, cible.source));
    // Links that start from a table that the query does not list would join theirs to nothing, as a single link
    // would: the later tables that they reach take aliases of their own, tied to no fact. The last table is read as a
    // single link's is.
    if (!bTableConnue(liens.front().source))
        return pszAliasConnu(cible.source, sCheminDuChamp(cible.champ, cible.source));
    // The way is spelled as a hierarchy's is, so that both share a table that they reach alike.
    std::u16string chemin = sCheminDuChamp(cible.champ, liens.front().source);
    std::u16string table = AjouteTable(liens.front().source, chemin);
    if (chemin.empty()) chemin = liens.front().source;
    for (size_t i = 1; i < liens.size(); ++i) {
        chemin += u':' + liens[i - 1].rubriqueLien + u'.' + liens[i].source;
        const std::u16string precedente = std::exchange(table, AjouteTable(liens[i].source, chemin));
        bAjouteEgalite(precedente, liens[i - 1].rubriqueLien, table, liens[i].rubriqueCle);
    }
    return table;
}

void CRequeteTCD::AjouteParametres(const CAppelProcedure& procedure) {
    for (const auto& parametre : procedure.Parametres()) {
        m_aliasParUsage[parametre.get()] =
            AjouteColonne(sTableDuParametre(*parametre), CibleDuParametre(*parametre, m_sFichier).rubrique);
    }
}

}  // namespace zo
