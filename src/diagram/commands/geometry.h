// diagram/commands/geometry.h: the commands that move, resize and turn elements.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/links/link_geometry.h"
#include "diagram/model/selection.h"

namespace zo {

/// Those of `elements` that a move takes along. Links come first, for they also follow their shapes at once.
ListeElements ElementsDeplacables(const ListeElements& elements);

constexpr CRectF BoitePlusDeltas(const CRectF& boite, const CRectF& deltas) {
    return {boite.x + deltas.x, boite.y + deltas.y, boite.largeur + deltas.largeur, boite.hauteur + deltas.hauteur};
}

/// The least width or height that a resize leaves when the grid asks for no more.
inline constexpr double kTailleMinimale = 1;

/// One axis of a resize: a size that would fall below `minimum` stops there, and one already below it shrinks no
/// further. With `bParLeDebut` (a handle at the top or the left) the start moves by what the size loses.
void RespecteMinimum(double taille, double minimum, bool bParLeDebut, double& dDebut, double& dTaille);

/// Here and below, `editeur` owns the command.
class CCommandeDeplacement final : public CCommandeDiagramme {
public:
    /// Moves those of `selection` that permit it; undo selects them all again. An element that forbids moving, or whose
    /// position is fixed, stays where the drag left it: the release records the move that the user saw, and no
    /// permission is broken by a redo.
    CCommandeDeplacement(IEditeurModele& editeur, ListeElements selection, double dx, double dy);

    void vApplique() override;
    void vAnnule() override;

private:
    IEditeurModele& m_editeur;
    ListeElements m_selection, m_deplaces;
    double m_dx, m_dy;
    std::vector<CRectF> m_boitesAvant;  ///< Moving back by the opposite offset may round elsewhere.
    CGeometrieLiens m_liens;
};

class CCommandeRedimension final : public CCommandeDiagramme {
public:
    CCommandeRedimension(IEditeurModele& editeur, CDiagForme& element, const CRectF& deltas);

    void vApplique() override;
    void vAnnule() override;

private:
    void SignaleSelection() const;

    IEditeurModele& m_editeur;
    /// The opposite deltas would not give back what lies inside a group or a link.
    CInstantaneElement m_avant;
    CRectF m_deltas;
};

class CCommandeRotation final : public CCommandeDiagramme {
public:
    CCommandeRotation(IEditeurModele& editeur, CDiagForme& element, double angle);

    void vApplique() override { SetAngle(m_dApres); }
    void vAnnule() override;

private:
    void SetAngle(double angle);

    IEditeurModele& m_editeur;
    Ref<CDiagForme> m_element;
    double m_dAvant, m_dApres;
    CGeometrieLiens m_liens;  ///< Computing the links again at the former angle need not give them back.
};

}  // namespace zo
