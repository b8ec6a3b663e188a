// diagram/editor/mouse/operation.h: what one drag does, from the press of the button to its release.
#pragma once

#include "abi/diagram/listener.h"
#include "diagram/editor/guides/snapping.h"

namespace zo {

class COperationDeplaceSelection;

/// What the operations of one editor share, and what it paints of them.
struct STEtatSouris {
    explicit STEtatSouris(CEditeurDiagramme& editeur) : editeur(editeur), accrochage(editeur) {}

    CEditeurDiagramme& editeur;
    CAccrochage accrochage;
    CRectF rectangleSelection;  ///< All zeros when there is none.
    bool deplacementEnCours = false;
    bool copieStyleArmee = false;
};

/// An operation is made as soon as the pointer hovers, for its cursor, and touches nothing before it starts. It then
/// changes the model live; at the release it takes that back, and records one command that does it again.
class COperationSouris : public CObjetRefCompte<> {
public:
    explicit COperationSouris(STEtatSouris& etat) : m_etat(etat), m_editeur(etat.editeur) {}

    virtual ECurseurDiagramme nGetCurseur() const = 0;
    /// An operation that answers false is dropped.
    virtual bool bDemarre(const STEvenementSouris& evenement);
    virtual void vDeplace(const STEvenementSouris&) {}
    virtual void vTermine(const STEvenementSouris&) {}
    /// In place of `vTermine`: takes back what the drag has changed.
    virtual void vAbandonne() {}
    virtual const COperationDeplaceSelection* pclGetDeplacementSelection() const { return nullptr; }

    /// In diagram units, like every real point here.
    CPointF GetPointDepart() const { return m_depart; }

    /// `vAbandonne`, after which a shortage has the history go: no step holds the diagram as the drag leaves it.
    void AbandonneOuOublie();

protected:
    CPointF Pointeur(const STEvenementSouris& evenement) const;
    bool bAuPointDepart(const STEvenementSouris& evenement) const;
    /// Runs a part of a release that comes before its changes are taken back or recorded: when memory runs out in
    /// it, they are taken back all the same, by `AbandonneOuOublie`.
    template <class Etape>
    decltype(auto) AbandonneSiEchec(Etape etape) {
        try {
            return etape();
        } catch (...) {
            try {
                AbandonneOuOublie();
            } catch (...) {
                // The first failure is the one that the caller hears of.
            }
            throw;
        }
    }
    /// What a release works out while the drag's changes are still there, after which `vAbandonne` takes them back.
    template <class Calcul>
    auto ResultatPuisAbandon(Calcul calcul) {
        return AbandonneSiEchec([&] {
            auto resultat = calcul();
            vAbandonne();
            return resultat;
        });
    }

    STEtatSouris& m_etat;
    CEditeurDiagramme& m_editeur;
    CPointF m_depart;
};

}  // namespace zo
