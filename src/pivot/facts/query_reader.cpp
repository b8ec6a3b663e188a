// pivot/facts/query_reader.cpp: a batch is the result of one query.
#include "pivot/facts/query_reader.h"

#include <optional>

#include "pivot/fields/source_kinds.h"

namespace zo {
namespace {

constexpr std::u16string_view kNomRequete = u"ZV_REQ_OLAP_temp";

/// The database of a source's connection; nothing when the database found no memory to read one of the two properties,
/// which is a question that failed, not a connection of no database. A property that a source lacks, whatever error it
/// leaves, is no database.
std::optional<CXString> BaseDe(IAccesDonneesHote& acces, std::u16string_view source) {
    CValeurVM connexion, base;
    const auto bManque = [&] { return acces.GetErreur().eGetCode() == EErreur::MemoireInsuffisante; };
    if (acces.vbLitPropriete(source, EProprieteSource::Connexion, connexion)) {
        if (!acces.vbLitPropriete(connexion.sEnChaine(), EProprieteSource::Base, base) && bManque())
            return std::nullopt;
    } else if (bManque()) {
        return std::nullopt;
    }
    return base.sEnChaine();
}

}  // namespace

CLecteurTableFaitRequete::~CLecteurTableFaitRequete() {
    if (m_bExecutee) m_acces.vLibereRequete(kNomRequete);
}

// Browsing the far side of an outer join would miss the facts that have no record there.
bool CLecteurTableFaitRequete::vbEstUtilisable(const CChampTCD& champ, ECle cle) const {
    if (cle == ECle::Requise && !champ.nGetCleRubrique()) return false;
    if (champ.bEstDate()) return true;
    CHierarchieTCD& hierarchie = *champ.pclHierarchie();
    for (uint32_t i = champ.nIndice() + 1; i < hierarchie.nGetNbNiveaux(); ++i) {
        if (CChampTCD(hierarchie, *hierarchie.pclNiveau(i)).bJointureExterne()) return false;
    }
    return true;
}

bool CLecteurTableFaitRequete::vbInit(CXError&) {
    PrepareParcours(m_champParcours->pszGetSourceEffective(), true);
    m_requete.emplace(m_sFichier, m_dimensions, *m_champParcours, m_demande);
    for (const auto& champ : m_dimensions) m_aliasColonnes.push_back(m_requete->pszAliasColonne(*champ));
    for (const auto& mesure : m_demande.mesures) {
        const STRubriqueSource rubrique{m_sFichier, std::u16string(mesure->pszGetNom())};
        m_aliasColonnes.push_back(mesure->bMesureSansRubrique() ? u"" : m_requete->pszAliasColonne(rubrique));
    }
    for (const auto& rubrique : m_demande.correspondances)
        m_aliasColonnes.push_back(m_requete->pszAliasColonne(rubrique));
    return true;
}

bool CLecteurTableFaitRequete::bVerifieUneSeuleBase(CXError& erreur) {
    std::optional<CXString> precedente;
    for (const std::u16string& source : m_requete->ListeSources()) {
        const std::optional<CXString> lue = BaseDe(m_acces, source);
        if (!lue) return bEchecBase(m_acces, erreur);
        const CXString& base = *lue;
        if (precedente && *precedente != base) {
            erreur.SetErreur(EErreur::BasesDifferentes, source, *precedente);
            return false;
        }
        precedente = base;
    }
    return true;
}

bool CLecteurTableFaitRequete::bOuvre(CXError& erreur) {
    if (!CLecteurFichierTCD::bOuvre(erreur) || !bVerifieUneSeuleBase(erreur)) return false;
    if (!bSourceDistante(m_acces, m_sSourceParcours) ||
        !m_acces.vsGetTexteCle(m_sSourceParcours, m_sRubriqueParcours).empty())
        return true;
    erreur.SetErreur(EErreur::TexteCleAbsent, m_sSourceParcours);
    return false;
}

ELecture CLecteurTableFaitRequete::veLitLot(bool bPremier, CSuiviProgressionTCD&, CXError& erreur) {
    ELecture lecture = bPremier ? ePositionne(erreur) : eAvance(EOptionLecture::CleSuivante, erreur);
    while (!bPremier && lecture == ELecture::Ligne && bEstSurLaCle(m_derniereCle))
        lecture = eAvance(EOptionLecture::CleSuivante, erreur);
    if (lecture != ELecture::Ligne) return lecture;
    return bLitValeur(m_rubriqueParcours.get(), m_derniereCle, erreur) && bLitFaitsDeLaCle(erreur) ? lecture
                                                                                                   : ELecture::Echec;
}

bool CLecteurTableFaitRequete::bLitFaitsDeLaCle(CXError& erreur) {
    const std::u16string sql = m_requete->CGenerateurSQLTCD(m_derniereCle);
    if (!m_acces.vbExecuteRequete(kNomRequete, sql)) {
        bEchecBase(m_acces, erreur);
        erreur.AjouteTexteDebug(sql);
        return false;
    }
    // Raised at once: the host holds the query from here on, and the reader lets it go when it ends, though the
    // columns below find no memory. A reader that runs out of memory reads nothing more.
    m_bExecutee = true;
    m_colonnes.clear();
    for (const auto& alias : m_aliasColonnes)
        m_colonnes.push_back(alias.empty() ? nullptr : m_acces.vpiDecritRubrique(kNomRequete, alias));

    for (bool bLu = m_acces.vbLitPremier(kNomRequete, {}); bLu;
         bLu = m_acces.vbLitSuivant(kNomRequete, {}, EOptionLecture::Simple)) {
        // Out of the rows with an error is a question that failed, not the last of the key's facts.
        if (m_acces.vbEstEnDehors(kNomRequete)) return !m_acces.GetErreur().bEnErreur() || bEchecBase(m_acces, erreur);
        const auto bGarde = bSelectionne(m_champParcours.get(), erreur);
        if (!bGarde || (*bGarde && !bAjouteFait(erreur))) return false;
    }
    return bEchecBase(m_acces, erreur);
}

bool CLecteurTableFaitRequete::vbLitColonne(size_t colonne, CValeurVM& valeur, CXError& erreur) {
    return m_colonnes[colonne] ? bLitValeur(m_colonnes[colonne].get(), valeur, erreur)
                               : bLitRubriqueSource(kNomRequete, m_aliasColonnes[colonne], valeur, erreur);
}

bool CLecteurTableFaitRequete::vbGetValParamFoncQK(const CParametreProcedure& parametre, CValeurVM& valeur,
                                                   CXError& erreur) {
    const STCibleParametre cible = CibleDuParametre(parametre, m_sFichier);
    // The browse field's selection procedure runs before there is a query for its key.
    const bool bDuParcours = cible.champ == m_champParcours.get() || bMemeNom(cible.source, m_sSourceParcours);
    const std::u16string alias = m_requete->pszAliasColonne(parametre);
    if (bDuParcours && alias == m_requete->pszAliasColonne(*m_champParcours))
        return bLitValeur(m_rubriqueParcours.get(), valeur, erreur);
    return bLitRubriqueSource(kNomRequete, alias, valeur, erreur);
}

}  // namespace zo
