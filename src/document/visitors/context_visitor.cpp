// document/visitors/context_visitor.cpp: follows what encloses the walk, and keeps it at the end of each block.
#include "document/visitors/context_visitor.h"

#include "ooxml/wordml/tables/table.h"

namespace zo {

std::vector<STContextePosition> CVisiteurContextePosition::Execute(const CRacineHistoire& racine) {
    nParcourtDepuis(racine, m_plage.debut);
    // The list is moved out, so a visitor gives its result once.
    return std::move(m_contextes);
}

// Called as a block ends, while `m_courant` still describes it. The second test keeps a block that
// begins exactly where the range does, a caret included. For a range from 5 to 12, a block from 0
// to 8 is kept and the walk goes on; one from 8 to 20 is kept and ends it, as 20 lies past 12.
EVisite CVisiteurContextePosition::nRetient(STEtendue etendue) {
    if (m_plage.bChevauche(etendue) || etendue.debut == m_plage.debut) m_contextes.push_back(m_courant);
    return etendue.fin <= m_plage.fin ? EVisite::Continue : EVisite::Arrete;
}

EVisite CVisiteurContextePosition::vDebutParagraphe(IParagrapheDocument& paragraphe) {
    m_courant.paragraphe = &paragraphe;
    m_courant.indiceParagraphe = nGetCompteurParagraphes();
    m_courant.debutParagraphe = nGetPosition();
    return EVisite::Continue;
}

EVisite CVisiteurContextePosition::vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) {
    // The base goes first, so that the end is read from the position as it leaves it.
    CVisiteurDocument::vFinParagraphe(paragraphe, bVide);
    m_courant.finParagraphe = nGetPosition();
    const EVisite reponse = nRetient({m_courant.debutParagraphe, m_courant.finParagraphe});
    // Cleared once kept, or the context of an enclosing table would name its last paragraph.
    m_courant.paragraphe = nullptr;
    m_courant.debutParagraphe = m_courant.finParagraphe = kSansPosition;
    return reponse;
}

EVisite CVisiteurContextePosition::vDebutTableau(ITableauDocument& tableau) {
    // Saved before the table changes it; a stack, since tables nest.
    m_horsTableaux.push_back(m_courant);
    m_courant.EntreDansTableau(tableau, STEtendue::De(nGetPosition(), tableau.nGetLongueur()),
                               nGetCompteurParagraphes());
    return CVisiteurDocument::vDebutTableau(tableau);
}

EVisite CVisiteurContextePosition::vFinTableau(ITableauDocument& tableau) {
    CVisiteurDocument::vFinTableau(tableau);
    // Kept before the outer context returns, which for a nested table brings back the row and cell
    // around it.
    const EVisite reponse = nRetient({m_courant.debutTableau, m_courant.finTableau});
    m_courant = m_horsTableaux.back();
    m_horsTableaux.pop_back();
    return reponse;
}

EVisite CVisiteurContextePosition::vDebutLigne(ILigneDocument& ligne) {
    m_courant.ligne = &ligne;
    return CVisiteurDocument::vDebutLigne(ligne);
}

EVisite CVisiteurContextePosition::vFinLigne(ILigneDocument& ligne) {
    m_courant.ligne = nullptr;
    return CVisiteurDocument::vFinLigne(ligne);
}

EVisite CVisiteurContextePosition::vDebutCellule(ICelluleDocument& cellule) {
    const STSuiviTableau* suivi = pclGetSuiviTableau();
    m_courant.cellule = &cellule;
    // Without table tracking both indices are -1, the value they also have after a cell ends.
    m_courant.indiceLigne = suivi ? suivi->indiceLigne : -1;
    m_courant.indiceCellule = suivi ? suivi->colonne : -1;
    return CVisiteurDocument::vDebutCellule(cellule);
}

EVisite CVisiteurContextePosition::vFinCellule(ICelluleDocument& cellule) {
    m_courant.cellule = nullptr;
    m_courant.indiceLigne = m_courant.indiceCellule = -1;
    return CVisiteurDocument::vFinCellule(cellule);
}

}  // namespace zo
