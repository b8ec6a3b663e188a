// diagram/editor/editor_input.cpp: hands the mouse, the keys and the clipboard to those that deal with them.
#include "diagram/editor/clipboard.h"
#include "diagram/editor/editor.h"
#include "diagram/editor/mouse/interaction.h"

namespace zo {

void CEditeurDiagramme::BoutonEnfonce(const STEvenementSouris& evenement) {
    m_editionTexte.TermineEditionTexte();
    m_souris->BoutonEnfonce(evenement);
}

void CEditeurDiagramme::vDefinitCurseur(CXPoint point) {
    m_souris->DefinitCurseur(point);
}

void CEditeurDiagramme::vDeplacementSouris(const STEvenementSouris& evenement) {
    m_souris->DeplacementSouris(evenement);
}

void CEditeurDiagramme::vBoutonRelache(const STEvenementSouris& evenement) {
    m_souris->BoutonRelache(evenement);
}

void CEditeurDiagramme::vDoubleClic(CXPoint point) {
    m_souris->DoubleClic(point);
}

void CEditeurDiagramme::vMolette(const STEvenementMolette& evenement) {
    m_souris->Molette(evenement);
}

bool CEditeurDiagramme::vbToucheEnfoncee(uint32_t touche) {
    return m_souris->bToucheEnfoncee(touche);
}

bool CEditeurDiagramme::vbToucheRelachee(uint32_t touche) {
    return m_souris->bToucheRelachee(touche);
}

void CEditeurDiagramme::vArmeCopieStyle() {
    m_souris->ArmeCopieStyle();
}

void CEditeurDiagramme::vMenuContextuel(CXPoint point) {
    m_souris->MenuContextuel(point);
}

bool CEditeurDiagramme::vbGlisserVersExterieur(const STEvenementSouris& evenement, IRappelGlisserExterieur& rappel) {
    return m_souris->bGlisserVersExterieur(evenement, rappel);
}

void CEditeurDiagramme::vFinDeplacementClavier() {
    m_souris->FinDeplacementClavier();
}

bool CEditeurDiagramme::vbEntreeGlisserModele(const STGlisserModele& modele) {
    return m_souris->bEntreeGlisserModele(modele);
}

bool CEditeurDiagramme::vbGlisserModele(const STEvenementSouris& evenement) {
    return m_souris->bGlisserModele(evenement);
}

bool CEditeurDiagramme::vbDeposeModele() {
    return m_souris->bDeposeModele();
}

void CEditeurDiagramme::vSortieGlisserModele() {
    m_souris->SortieGlisserModele();
}

bool CEditeurDiagramme::vbCoupe(IPressePapierEcriture& pressePapier) {
    return bCoupeVersPressePapier(*this, pressePapier);
}

bool CEditeurDiagramme::vbCopie(IPressePapierEcriture& pressePapier) {
    return bCopieVersPressePapier(*this, pressePapier);
}

void CEditeurDiagramme::vColle(IPressePapierLecture& pressePapier) {
    CollePressePapier(*this, pressePapier, std::nullopt);
}

void CEditeurDiagramme::vColleAuPoint(IPressePapierLecture& pressePapier, CXPoint point) {
    CollePressePapier(*this, pressePapier, point);
}

}  // namespace zo
