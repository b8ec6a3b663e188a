// diagram/commands/command.h: a change of a diagram that can be undone, and the scope that makes one step of several.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "abi/ref.h"

namespace zo {

class CDiagramme;
class IEditeurModele;

enum class ESensJeu : bool { Annule, Refait };

/// Applied once when it is made; the undo stack then reverts and applies it in turn.
class CCommandeDiagramme : public CObjetRefCompte<> {
public:
    virtual void vApplique() = 0;
    virtual void vAnnule() = 0;
    /// Every command redoes by applying itself again.
    virtual void vRefait() { vApplique(); }
    /// What the host is told when the command becomes an undo step by itself.
    virtual bool vbIndicateurHote() const { return false; }
    /// Undoes or redoes the command when it can still play there (`vbRejouable`); false, and the diagram as it was,
    /// when it cannot.
    virtual bool vbJoueSiRejouable(const CDiagramme& diagramme, ESensJeu sens);

protected:
    /// False once an undo or a redo of it would take an element out of a diagram other than `diagramme`, whose history
    /// holds the step: the language may put there what the step took out, and that diagram's history then holds the
    /// element where it is. Asked by `vbJoueSiRejouable` just before the command plays, in the state in which it
    /// plays: a group cannot answer it before its commands play.
    virtual bool vbRejouable([[maybe_unused]] const CDiagramme& diagramme) const { return true; }
};

class CGroupeCommandes final : public CCommandeDiagramme {
public:
    explicit CGroupeCommandes(std::vector<Ref<CCommandeDiagramme>> commandes) : m_commandes(std::move(commandes)) {}

    void vApplique() override;
    void vAnnule() override;
    /// Each command is asked in turn, once those that play before it have played: what a later one of them took out
    /// of the diagram, or into it, is back where the command left it. One that cannot play has those that played
    /// before it played back.
    bool vbJoueSiRejouable(const CDiagramme& diagramme, ESensJeu sens) override;

private:
    std::vector<Ref<CCommandeDiagramme>> m_commandes;
};

/// A change of a setting of the diagram, after which the whole view is repainted.
class CCommandeFonctions final : public CCommandeDiagramme {
public:
    /// `rejouable`, when given, answers `vbRejouable`.
    CCommandeFonctions(IEditeurModele& editeur, std::function<void()> applique, std::function<void()> annule,
                       std::function<bool(const CDiagramme&)> rejouable = {})
        : m_editeur(editeur),
          m_applique(std::move(applique)),
          m_annule(std::move(annule)),
          m_rejouable(std::move(rejouable)) {}

    void vApplique() override;
    void vAnnule() override;
    bool vbRejouable(const CDiagramme& diagramme) const override { return !m_rejouable || m_rejouable(diagramme); }

private:
    /// The change may be the grid's, which the whole view and the scroll bars follow.
    void Signale() const;

    IEditeurModele& m_editeur;  ///< Owns the command.
    std::function<void()> m_applique, m_annule;
    std::function<bool(const CDiagramme&)> m_rejouable;
};

/// Gathers the commands that run while it is open; the outermost end records them as one step.
class CPorteeModification {
public:
    constexpr explicit CPorteeModification(IEditeurModele* editeur) : m_pEditeur(editeur) {}
    CPorteeModification(const CPorteeModification&) = delete;
    CPorteeModification& operator=(const CPorteeModification&) = delete;

    /// Without an editor nothing is recorded, and the scope never changes.
    bool bEnregistre() const { return m_pEditeur != nullptr; }

    void DebutePorteeModification();
    /// Ignored when the scope is not open.
    void TerminePorteeModification();
    /// Records what has been gathered as one step now, and keeps the scope open: a step made outside the scope, an
    /// undo or a redo must come after the changes that were made before it.
    void EnregistreEnAttente();
    bool bEnAttente() const { return !m_enAttente.empty(); }
    /// While `ExecuteCommande` applies a command, which no step holds yet.
    bool bEnApplication() const { return m_bApplication; }
    /// The change gathered last; none when nothing is gathered.
    const CCommandeDiagramme* pclDerniere() const { return m_enAttente.empty() ? nullptr : m_enAttente.back().get(); }
    void ExecuteCommande(Ref<CCommandeDiagramme> commande);
    /// Records a command that has already been applied.
    void Enregistre(Ref<CCommandeDiagramme> commande);
    /// Forgets one command; false when it is not among those gathered.
    bool bOublie(const CCommandeDiagramme& commande) { return std::erase(m_enAttente, &commande) > 0; }
    /// Forgets what has been gathered, for the content that it changed is gone. The scope stays open.
    void OublieCommandes() { m_enAttente.clear(); }

private:
    IEditeurModele* m_pEditeur;  ///< Owns the scope.
    uint32_t m_nProfondeur = 0;
    bool m_bApplication = false;
    std::vector<Ref<CCommandeDiagramme>> m_enAttente;
};

/// The scope of whatever has no editor.
extern CPorteeModification gPorteeSansEditeur;

/// Keeps a scope open while it lives.
class [[nodiscard]] CGardePortee {
public:
    explicit CGardePortee(CPorteeModification& portee) : m_portee(portee) { portee.DebutePorteeModification(); }
    CGardePortee(const CGardePortee&) = delete;
    CGardePortee& operator=(const CGardePortee&) = delete;
    /// When memory runs out in recording the step, the history has been dropped, which keeps it true to the diagram;
    /// a destructor has no way to say more.
    ~CGardePortee() {
        try {
            m_portee.TerminePorteeModification();
        } catch (...) {
        }
    }

private:
    CPorteeModification& m_portee;
};

}  // namespace zo
