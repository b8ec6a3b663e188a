// abi/ref.h: intrusive reference counting, the one way in which objects are shared.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zo {

/// An interface of the host that puts another operation before its counting, as values of code 83 hold it. The library
/// counts it and never asks it for another interface.
class IInterfaceHote {
public:
    virtual int32_t vnDemandeInterface(const void* identifiant, void** interface) = 0;  // 0
    virtual uint32_t vnAjouteReference() = 0;                                           // 1
    virtual uint32_t vnLibereReference() = 0;                                           // 2

protected:
    ~IInterfaceHote() = default;
};

/// The first two operations of every counted interface. Only `Ref` and the boundary call them.
class IObjetRefCompte {
public:
    virtual void vAddRef() const = 0;   // 0
    virtual void vRelease() const = 0;  // 1

protected:
    ~IObjetRefCompte() = default;
};

/// Implements the counting of one or more counted interfaces: `class CJeton : public CObjetRefCompte<IJeton>`.
///
/// An object is born with one reference, its creator's. `Cree` hands that one to a `Ref`; an object on the stack or
/// inside another keeps it, and so is never deleted by a release. A copy is a new object with a count of its own.
template <class Interface = IObjetRefCompte, class... Autres>
class CObjetRefCompte : public Interface, public Autres... {
public:
    void vAddRef() const override { m_nReferences.fetch_add(1, std::memory_order_relaxed); }
    void vRelease() const override {
        if (m_nReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

    /// Whether anyone holds the object besides the caller.
    bool bEstPartage() const { return m_nReferences.load(std::memory_order_acquire) > 1; }
    /// Adds a reference unless none is left, as while the object is being destroyed. Only for a caller that reaches
    /// the object without holding it, through a lock that its destructor waits for.
    bool bAjouteSiVivant() const {
        uint32_t n = m_nReferences.load(std::memory_order_relaxed);
        while (n > 0 && !m_nReferences.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel)) {
        }
        return n > 0;
    }

protected:
    CObjetRefCompte() = default;
    CObjetRefCompte(const CObjetRefCompte&) : Interface(), Autres()... {}
    CObjetRefCompte& operator=(const CObjetRefCompte&) { return *this; }
    virtual ~CObjetRefCompte() = default;

private:
    mutable std::atomic<uint32_t> m_nReferences{1};
};

/// Adds counted interfaces to a class that already counts; they all share its count.
template <class Base, class... Interfaces>
class CAvecInterfaces : public Base, public Interfaces... {
public:
    using Base::Base;

    void vAddRef() const override { Base::vAddRef(); }
    void vRelease() const override { Base::vRelease(); }
};

/// Owns one reference to a counted object, or nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    /// Shares `objet`: adds a reference.
    explicit Ref(T* objet) : m_p(objet) {
        if (m_p) m_p->vAddRef();
    }

    /// Takes over a reference that the caller owns, such as one that came across the boundary.
    static Ref Adopte(T* objet) {
        Ref ref;
        ref.m_p = objet;
        return ref;
    }

    Ref(const Ref& autre) : Ref(autre.m_p) {}
    Ref(Ref&& autre) noexcept : m_p(autre.pCede()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(Ref<U> autre) : m_p(autre.pCede()) {}

    Ref& operator=(Ref autre) noexcept {
        std::swap(m_p, autre.m_p);
        return *this;
    }

    ~Ref() {
        if (m_p) m_p->vRelease();
    }

    /// Gives the reference up to the caller, to be handed across the boundary.
    [[nodiscard]] T* pCede() { return std::exchange(m_p, nullptr); }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_p == b.m_p; }
    friend bool operator==(const Ref& a, const T* b) { return a.m_p == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.m_p; }

private:
    T* m_p = nullptr;
};

/// Makes a counted object.
template <class T, class... Arguments>
Ref<T> Cree(Arguments&&... arguments) {
    return Ref<T>::Adopte(new T(std::forward<Arguments>(arguments)...));
}

/// The same object as a `T`, or nothing when it is not one.
template <class T, class U>
Ref<T> RefVers(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace zo
