// runtime/scope_exit.h: undoing something on every way out of a scope.
#pragma once

#include <utility>

namespace zo {

/// Runs an action when the scope is left: `const CEnSortie ferme([&] { ... });`.
template <class Action>
class [[nodiscard]] CEnSortie {
public:
    explicit CEnSortie(Action action) : m_action(std::move(action)) {}
    CEnSortie(const CEnSortie&) = delete;
    CEnSortie& operator=(const CEnSortie&) = delete;
    ~CEnSortie() { m_action(); }

private:
    Action m_action;
};

/// Gives a variable another value until the scope is left.
template <class T>
class [[nodiscard]] CValeurTemporaire {
public:
    CValeurTemporaire(T& variable, std::type_identity_t<T> valeur)
        : m_variable(variable), m_ancienne(std::exchange(variable, std::move(valeur))) {}
    CValeurTemporaire(const CValeurTemporaire&) = delete;
    CValeurTemporaire& operator=(const CValeurTemporaire&) = delete;
    ~CValeurTemporaire() { m_variable = std::move(m_ancienne); }

private:
    T& m_variable;
    T m_ancienne;
};

}  // namespace zo
