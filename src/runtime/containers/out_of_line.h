// runtime/containers/out_of_line.h: an optional value kept out of line, for a group of fields that is rarely there.
#pragma once

#include <memory>
#include <utility>

namespace zo {

/// Holds a value or nothing, as `std::optional` does, but behind a pointer: a record that holds a group which is rarely
/// present pays a pointer for it, not the group. A copy has a copy of the value of its own.
template <class T>
class CHorsLigne {
public:
    using value_type = T;

    CHorsLigne() = default;
    CHorsLigne(const CHorsLigne& autre) : m_valeur(autre ? std::make_unique<T>(*autre) : nullptr) {}
    CHorsLigne(CHorsLigne&&) noexcept = default;
    /// The copy is made before the value is replaced, so that a shortage leaves it as it was.
    CHorsLigne& operator=(const CHorsLigne& autre) {
        if (this != &autre) m_valeur = autre ? std::make_unique<T>(*autre) : nullptr;
        return *this;
    }
    CHorsLigne& operator=(CHorsLigne&&) noexcept = default;

    bool has_value() const { return m_valeur != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *m_valeur; }
    const T& operator*() const { return *m_valeur; }
    T* operator->() { return m_valeur.get(); }
    const T* operator->() const { return m_valeur.get(); }

    bool operator==(const CHorsLigne& autre) const {
        return m_valeur && autre.m_valeur ? *m_valeur == *autre.m_valeur : m_valeur == autre.m_valeur;
    }

    template <class... Arguments>
    T& emplace(Arguments&&... arguments) {
        m_valeur = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        return *m_valeur;
    }
    void reset() { m_valeur.reset(); }

private:
    std::unique_ptr<T> m_valeur;
};

}  // namespace zo
