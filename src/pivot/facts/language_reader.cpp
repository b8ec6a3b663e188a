// pivot/facts/language_reader.cpp: columns are bound by name, once.
#include "pivot/facts/language_reader.h"

#include <algorithm>

#include "pivot/fields/source_kinds.h"

namespace zo {

// Reads facts by walking a language variable row by row. vbInit finds the source, then binds the
// columns of the dimensions followed by those of the measures; vbLitColonne later picks them by
// that position. veLitLot goes through all the rows in one call, keeping the current one in
// m_ligne, which both vbLitColonne and vbGetValParamFoncQK read, so these two need a row in hand.
bool CLecteurTableFaitVM::bChoisitChampParcours(Dimensions& dimensions, CXError&) {
    TrieDimensions(dimensions, nullptr);
    const auto jour = std::ranges::find(dimensions, ENiveauDate::Jour, &CChampTCD::nGetNiveauDate);
    m_champParcours = jour == dimensions.end() ? nullptr : *jour;
    return true;
}

Ref<IColonneSource> CLecteurTableFaitVM::piLieColonne(std::u16string_view nom, CXError& erreur) const {
    // Cuts up to the first full stop: "A.B.C" gives "B.C". When there is none, npos + 1 wraps to
    // 0.
    if (bEstSourceVM(nom)) nom.remove_prefix(nom.find(u'.') + 1);  // Without a full stop, nothing.
    auto colonne = m_source->vpiLieColonne(nom, erreur);
    if (!colonne) erreur.AjouteErreur(EErreur::RubriqueInconnue, nom, m_sNom);
    return colonne;
}

bool CLecteurTableFaitVM::vbInit(CXError& erreur) {
    m_source = m_piLangage ? m_piLangage->vpiChercheSource(m_sNom) : nullptr;
    if (!bOuvre(erreur)) return false;
    // Order matters: with two dimensions, the first measure lands at index 2.
    for (const auto& champ : m_dimensions) {
        if (!m_colonnes.emplace_back(piLieColonne(champ->pszGetLibelle(), erreur))) return false;
    }
    for (const auto& mesure : m_demande.mesures) {
        const bool bSansColonne = mesure->pGetAgregation().eGetGenre() == EAgregation::Compte;
        if (mesure->pszGetNom().empty() && !bSansColonne) {
            erreur.SetErreur(EErreur::MesureSansColonne, mesure->pszGetLibelle());
            return false;
        }
        // The null entry holds the measure's place, so that the columns after it keep their index.
        m_colonnes.push_back(mesure->bMesureSansRubrique() ? nullptr : piLieColonne(mesure->pszGetNom(), erreur));
        if (!m_colonnes.back() && !mesure->bMesureSansRubrique()) return false;
    }
    return true;
}

bool CLecteurTableFaitVM::bOuvre(CXError& erreur) {
    if (!m_source) erreur.SetErreur(EErreur::VariableSourceInconnue, m_sNom);
    return m_source != nullptr;
}

ELecture CLecteurTableFaitVM::veLitLot(bool, CSuiviProgressionTCD&, CXError& erreur) {
    const auto lignes = m_source->vpiGetIterateur();
    // A source that gives no iterator ends in the same error as one whose first step fails.
    EIterationSource iteration = lignes ? lignes->vePremier(m_ligne) : EIterationSource::Echec;
    if (iteration == EIterationSource::Echec) {
        erreur.SetErreur(EErreur::VariableSourceNonParcourable, m_sNom);
        return ELecture::Echec;
    }
    for (; iteration == EIterationSource::Ligne; iteration = lignes->veSuivant(m_ligne)) {
        // Three outcomes: no value stops the reading, false skips the row, true adds it as a fact.
        const auto bGarde = bSelectionne(nullptr, erreur);
        if (!bGarde || (*bGarde && !bAjouteFait(erreur))) return ELecture::Echec;
        // Let go before veSuivant runs, so the iterator fills an empty reference.
        m_ligne = nullptr;
    }
    return ELecture::Fin;
}

bool CLecteurTableFaitVM::vbLitColonne(size_t colonne, CValeurVM& valeur, CXError& erreur) {
    // An index past the bound columns succeeds and leaves the value untouched.
    return colonne >= m_colonnes.size() || m_colonnes[colonne]->vbLit(*m_ligne, valeur, erreur);
}

const CValeurVM* CLecteurTableFaitVM::pLitRubrique(size_t, CXError& erreur) const {
    erreur.SetErreur(EErreur::CalculIncoherent);
    return nullptr;
}

bool CLecteurTableFaitVM::vbGetValParamFoncQK(const CParametreProcedure& parametre, CValeurVM& valeur,
                                              CXError& erreur) {
    // Without the language, or a variable of that name, there is no column to read the item from.
    if (!m_source) {
        erreur.SetErreur(EErreur::CalculIncoherent);
        return false;
    }
    // Looked up by name again at each call, unlike the columns that vbInit keeps.
    const auto colonne = piLieColonne(CibleDuParametre(parametre, m_sNom).rubrique, erreur);
    return colonne && colonne->vbLit(*m_ligne, valeur, erreur);
}

}  // namespace zo
