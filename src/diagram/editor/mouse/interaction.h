// diagram/editor/mouse/interaction.h: what the mouse and the space bar do in a diagram's view.
#pragma once

#include <optional>

#include "abi/diagram/editor.h"
#include "diagram/editor/mouse/hit_test.h"
#include "diagram/editor/mouse/library_drag.h"
#include "diagram/links/passage_point.h"

namespace zo {

/// `IEditeurDiagramme` gives the contracts of the operations that the editor forwards.
class CInteractionSouris {
public:
    explicit CInteractionSouris(CEditeurDiagramme& editeur) : m_editeur(editeur), m_etat(editeur) {}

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

    bool bEntreeGlisserModele(const STGlisserModele& modele) { return m_glisserModele.bEntre(modele); }
    bool bGlisserModele(const STEvenementSouris& evenement) { return m_glisserModele.bGlisse(evenement); }
    bool bDeposeModele() { return m_glisserModele.bDepose(); }
    void SortieGlisserModele() { m_glisserModele.Sort(); }
    /// Takes the provisional copy of a model that is being dragged in out of the diagram again; a drop still inserts
    /// it.
    void InterromptGlisserModele() { m_glisserModele.Interrompt(); }

    void DessineGuides(IPeintre& peintre) const;
    void DessineRectangleSelection(IPeintre& peintre) const;
    /// While the selection is dragged, its handles are hidden.
    bool bDeplacementEnCours() const { return m_etat.deplacementEnCours; }
    /// Where the passage point of `lien` on which the context menu was last opened now lies among its points; nothing
    /// once it is gone.
    std::optional<size_t> nGetPointDePassageSurvole(const CDiagLien& lien) const;
    /// Cancels the drag in progress, and forgets what was hovered: called before a delete, an undo or a redo, and after
    /// a load. The veto of a drag's own step does not call it.
    void OublieOperations();
    /// Cancels the drag in progress, if any: also before a step that is not the drag's keeps an element's state, which
    /// must not hold what the drag has changed and would take back at its release.
    void AbandonneOperation();
    /// The next press starts nothing until the pointer is hovered again.
    void OublieSurvol() { m_survolee = nullptr; }

    /// What a press there would start, for its cursor; nothing when the element does not permit it. With both
    /// modifiers held, the move of the selection shows the cursor of an addition. The host's hovering gives a point
    /// alone, with neither.
    Ref<COperationSouris> pclOperationPourPoint(const STEvenementSouris& evenement);

private:
    Ref<COperationSouris> pclOperationPourZone(const STResultatTestEditeur& touche, const STEvenementSouris& evenement);
    Ref<COperationSouris> pclOperationCopieStyle(CDiagForme* cible);
    Ref<COperationSouris> pclOperationDeplacement(CDiagForme& element, const STEvenementSouris& evenement);

    // These change the selection as the press asks, and answer the operation to start, if any.
    Ref<COperationSouris> pclAppuie(const STEvenementSouris& evenement, Ref<COperationSouris> survolee);
    Ref<COperationSouris> pclAppuieDansLeVide(const STEvenementSouris& evenement);
    Ref<COperationSouris> pclAppuieSurCorps(CDiagForme& element, const STEvenementSouris& evenement,
                                            Ref<COperationSouris> survolee);
    Ref<COperationSouris> pclTraceLien(CDiagForme& origine);

    void SelectionneSiBesoin(CDiagForme& element);

    CEditeurDiagramme& m_editeur;
    STEtatSouris m_etat;
    CGlisserModele m_glisserModele{m_etat};
    Ref<COperationSouris> m_survolee, m_courante;
    STResultatTestEditeur m_toucheDuMenu;
    /// The point itself: its index names another once a point before it comes or goes, or once it is removed.
    Ref<CDiagPointDePassage> m_pointDuMenu;
    bool m_bModePanoramique = false;
};

}  // namespace zo
