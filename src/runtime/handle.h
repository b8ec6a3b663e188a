// runtime/handle.h: the checked handle, a pointer that turns null when its target is destroyed.
#pragma once

#include <atomic>
#include <cstddef>

#include "abi/ref.h"

namespace zo {

/// The base of whatever a `Poignee` may point to. It costs one pointer until the first handle is taken.
///
/// Handles may be taken and read from several threads; keeping the target from being destroyed meanwhile is the job of
/// the lock that guards its model. A copy of a target is another object: handles stay with the original.
class CCiblePoignee {
protected:
    CCiblePoignee() = default;
    CCiblePoignee(const CCiblePoignee&) {}
    CCiblePoignee& operator=(const CCiblePoignee&) { return *this; }
    ~CCiblePoignee() { InvalidePoignees(); }

    /// Turns every handle taken so far null. A destructor that calls out to other objects does this first.
    void InvalidePoignees();

private:
    template <class>
    friend class Poignee;

    /// Outlives the target, to tell its handles that it is gone.
    struct CTemoin final : CObjetRefCompte<> {
        std::atomic<bool> vivant{true};
    };

    Ref<CTemoin> Temoin() const;

    mutable std::atomic<CTemoin*> m_pTemoin{nullptr};
};

/// Points to a `T` without owning it.
template <class T>
class Poignee {
public:
    Poignee() = default;
    Poignee(std::nullptr_t) {}
    Poignee(T* cible) : Poignee(cible, cible) {}

    /// Points to `partie` (a member or an interface) for as long as `cible` lives.
    Poignee(T* partie, const CCiblePoignee* cible) : m_p(partie), m_temoin(cible ? cible->Temoin() : nullptr) {}

    /// The target, or null when there is none or it is gone.
    T* get() const { return m_temoin && m_temoin->vivant.load(std::memory_order_acquire) ? m_p : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Poignee& a, const Poignee& b) { return a.get() == b.get(); }
    friend bool operator==(const Poignee& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Poignee& a, std::nullptr_t) { return !a; }

private:
    T* m_p = nullptr;
    Ref<CCiblePoignee::CTemoin> m_temoin;
};

}  // namespace zo
