// diagram/editor/mouse/interaction.h: what the mouse and the space bar do in a diagram's view.
#pragma once

#include <optional>

#include "abi/diagram/editor.h"

namespace zo {

class CDiagLien;
class CEditeurDiagramme;

/// `IEditeurDiagramme` gives the contracts of the operations that the editor forwards.
class CInteractionSouris {
public:
    explicit CInteractionSouris(CEditeurDiagramme& editeur);
    ~CInteractionSouris();

    void DefinitCurseur(CXPoint point);
    /// The editor has ended any in-place editing.
    void BoutonEnfonce(const STEvenementSouris& evenement);
    void DeplacementSouris(const STEvenementSouris& evenement);
    void BoutonRelache(const STEvenementSouris& evenement);
    void DoubleClic(CXPoint point);
    void Molette(const STEvenementMolette& evenement);
    bool bToucheEnfoncee(uint32_t touche);
    bool bToucheRelachee(uint32_t touche);
    void ArmeCopieStyle();
    void MenuContextuel(CXPoint point);
    bool bGlisserVersExterieur(const STEvenementSouris& evenement, IRappelGlisserExterieur& rappel);
    void FinDeplacementClavier();

    bool bEntreeGlisserModele(const STGlisserModele& modele);
    bool bGlisserModele(const STEvenementSouris& evenement);
    bool bDeposeModele();
    void SortieGlisserModele();

    void DessineGuides(IPeintre& peintre) const;
    void DessineRectangleSelection(IPeintre& peintre) const;
    /// While the selection is dragged, its handles are hidden.
    bool bDeplacementEnCours() const;
    /// The passage point of `lien` on which the context menu was last opened.
    std::optional<size_t> nGetPointDePassageSurvole(const CDiagLien& lien) const;
    /// Cancels the drag in progress, and forgets what was hovered: called before a delete, an undo or a redo, and after
    /// a load. The veto of a drag's own step does not call it.
    void OublieOperations();
};

}  // namespace zo
