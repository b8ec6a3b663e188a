// runtime/restore_list.h: the records that undo an edit which has already been made.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

#include "abi/ref.h"
#include "runtime/handle.h"

namespace zo {

/// Undoes one edit. Redoing repeats the edit, which answers a new record, so most records are restored at most once.
class IRestauration : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 1; }  // 2
    virtual void Restaure() = 0;                        // 3

protected:
    ~IRestauration() = default;
};

/// A record that runs `action`. What the edit took out of the model is moved into the action, which owns it until then.
template <std::invocable Action>
Ref<IRestauration> CreeRestauration(Action action) {
    class CRestauration final : public CObjetRefCompte<IRestauration> {
    public:
        explicit CRestauration(Action&& action) : m_action(std::move(action)) {}
        void Restaure() override {
            if (!std::exchange(m_bRestauree, true)) m_action();
        }

    private:
        Action m_action;
        bool m_bRestauree = false;
    };
    return Cree<CRestauration>(std::move(action));
}

/// A record that runs `action(cible)`, unless the target has been destroyed meanwhile:
/// `CreeRestauration(*this, [ancien = m_nNiveau](CNiveau& niveau) { niveau.m_nNiveau = ancien; })`.
template <std::derived_from<CCiblePoignee> Cible, std::invocable<Cible&> Action>
Ref<IRestauration> CreeRestauration(Cible& cible, Action action) {
    return CreeRestauration([poignee = Poignee<Cible>(&cible), action = std::move(action)]() mutable {
        if (poignee) action(*poignee);
    });
}

/// A record that runs `action(cible)` each time that it is restored, as long as the target lives: for edits whose undo
/// may be asked for more than once, each time writing the former state again.
template <std::derived_from<CCiblePoignee> Cible, std::invocable<Cible&> Action>
Ref<IRestauration> CreeRestaurationRepetable(Cible& cible, Action action) {
    class CRestauration final : public CObjetRefCompte<IRestauration> {
    public:
        CRestauration(Cible& cible, Action&& action) : m_cible(&cible), m_action(std::move(action)) {}
        void Restaure() override {
            if (m_cible) m_action(*m_cible);
        }

    private:
        Poignee<Cible> m_cible;
        Action m_action;
    };
    return Cree<CRestauration>(cible, std::move(action));
}

/// The records of an edit made of several steps; it is a record itself.
class CListeRestauration final : public CObjetRefCompte<IRestauration> {
public:
    /// A null record, which a step that changed nothing answers, is left out.
    void Ajoute(Ref<IRestauration> restauration) {
        if (restauration) m_restaurations.push_back(std::move(restauration));
    }
    template <std::invocable Action>
    void Ajoute(Action action) {
        Ajoute(CreeRestauration(std::move(action)));
    }
    template <class Cible, std::invocable<Cible&> Action>
    void Ajoute(Cible& cible, Action action) {
        Ajoute(CreeRestauration(cible, std::move(action)));
    }

    bool bEstVide() const { return m_restaurations.empty(); }
    size_t nNombre() const { return m_restaurations.size(); }

    /// Restores the records from the last to the first.
    void Restaure() override {
        for (size_t i = m_restaurations.size(); i-- > 0;) m_restaurations[i]->Restaure();
    }

private:
    std::vector<Ref<IRestauration>> m_restaurations;
};

}  // namespace zo
