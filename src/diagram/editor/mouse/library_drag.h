// diagram/editor/mouse/library_drag.h: the drag of a shape library's model into the view.
#pragma once

#include "diagram/editor/mouse/move_operation.h"

namespace zo {

/// A provisional copy follows the pointer in the diagram, unrecorded; the drop replaces it by one that is recorded.
class CGlisserModele {
public:
    explicit CGlisserModele(STEtatSouris& etat) : m_etat(etat), m_editeur(etat.editeur) {}

    bool bEnCours() const { return m_operation != nullptr; }

    bool bEntre(const STGlisserModele& modele);
    bool bGlisse(const STEvenementSouris& evenement);
    bool bDepose();
    void Sort();
    /// Takes the provisional copy out of the diagram, without a word to the host.
    void Interrompt();

private:
    void SignaleSurvol() const;

    STEtatSouris& m_etat;
    CEditeurDiagramme& m_editeur;
    Ref<CDiagForme> m_copie;  ///< Outlasts the drag, for a host may report its end before the drop.
    Ref<COperationDeplaceModele> m_operation;
    CRectF m_vueDesGuides;  ///< What was in view when the guides were built.
};

}  // namespace zo
