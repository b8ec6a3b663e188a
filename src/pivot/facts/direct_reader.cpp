// pivot/facts/direct_reader.cpp: a batch is a run of records with the same key.
#include "pivot/facts/direct_reader.h"

#include "pivot/facts/progress.h"
#include "pivot/fields/source_kinds.h"

namespace zo {

bool CLecteurTableFaitQB::vbEstUtilisable(const CChampTCD& champ, ECle cle) const {
    return (cle == ECle::Facultative || m_bSansControle || champ.nGetCleRubrique()) &&
           bMemeNom(champ.pszGetSourceEffective(), m_sFichier);
}

bool CLecteurTableFaitQB::vbInit(CXError&) {
    PrepareParcours(m_sFichier, !m_bSansControle);
    return true;
}

bool CLecteurTableFaitQB::bOuvre(CXError& erreur) {
    if (!CLecteurFichierTCD::bOuvre(erreur)) return false;
    for (const auto& mesure : m_demande.mesures) {
        const bool bSansRubrique = mesure->bMesureSansRubrique();
        // The file has its item: one that the database does not describe is a question that failed, whose error must
        // not wait for the first fact, by when other questions have cleared it.
        if (!m_rubriques.emplace_back(bSansRubrique ? nullptr
                                                    : m_acces.vpiDecritRubrique(m_sFichier, mesure->pszGetNom())) &&
            !bSansRubrique)
            return bEchecBase(m_acces, erreur);
    }
    for (const auto& [source, rubrique] : m_demande.correspondances) {
        const bool bDuFichier = bMemeNom(source, m_sFichier) && !rubrique.empty();
        if (!m_rubriques.emplace_back(bDuFichier ? m_acces.vpiDecritRubrique(source, rubrique) : nullptr) &&
            bDuFichier) {
            // An item that the database found no memory to look for is no item that it lacks.
            if (m_acces.GetErreur().eGetCode() == EErreur::MemoireInsuffisante) return bEchecBase(m_acces, erreur);
            erreur.SetErreur(EErreur::RubriqueInconnue, rubrique, source);
            return false;
        }
    }
    return true;
}

ELecture CLecteurTableFaitQB::veLitLot(bool bPremier, CSuiviProgressionTCD& suivi, CXError& erreur) {
    // After a batch the file is already on the first record of the next.
    ELecture lecture = bPremier ? ePositionne(erreur) : ELecture::Ligne;
    const CValeurVM cle = GetValeurCle();
    for (; lecture == ELecture::Ligne; lecture = eAvance(EOptionLecture::Simple, erreur)) {
        if (bParcoursParCle() && !bEstSurLaCle(cle)) break;
        const auto bGarde = bSelectionne(m_champParcours.get(), erreur);
        if (!bGarde || (*bGarde && !bAjouteFait(erreur))) return ELecture::Echec;
        if (!bParcoursParCle() && !suivi.bContinue(++m_nLus, erreur)) return ELecture::Echec;
    }
    return lecture;
}

bool CLecteurTableFaitQB::vbLitColonne(size_t colonne, CValeurVM& valeur, CXError& erreur) {
    if (colonne < m_dimensions.size()) {
        m_dimensions[colonne]->CalculeValeur(valeur);
        return true;
    }
    const IRubriqueHote* rubrique = m_rubriques[colonne - m_dimensions.size()].get();
    if (rubrique || colonne < nDebutCorrespondances()) return bLitValeur(rubrique, valeur, erreur);
    valeur = CValeurVM::Absente(ETypeVM::Entier32);
    return true;
}

// The fact file is named here whatever the case of its name, as the database names its files and as the query reader
// takes them: a file that the control spells otherwise is still the one that the facts come from.
const CValeurVM* CLecteurTableFaitQB::pLitRubrique(size_t ligne, CXError& erreur) const {
    if (bMemeNom(m_demande.correspondances[ligne].source, m_sFichier))
        return ILecteurTableFait::pLitRubrique(ligne, erreur);
    erreur.SetErreur(EErreur::RubriqueAutreSource, m_sFichier);
    return nullptr;
}

// A parameter names the fact file whatever its case too, as `pLitRubrique` does.
bool CLecteurTableFaitQB::vbGetValParamFoncQK(const CParametreProcedure& parametre, CValeurVM& valeur,
                                              CXError& erreur) {
    const STCibleParametre cible = CibleDuParametre(parametre, m_sFichier);
    if (bMemeNom(cible.source, m_sFichier)) return bLitRubriqueSource(m_sFichier, cible.rubrique, valeur, erreur);
    erreur.SetErreur(EErreur::CalculIncoherent);
    erreur.AjouteTrace(u"CLecteurTableFaitQB::vbGetValParamFoncQK : <%s> != <%s>", cible.source, m_sFichier);
    return false;
}

}  // namespace zo
