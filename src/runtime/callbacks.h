// runtime/callbacks.h: callback records, and the lists through which an object tells its listeners of an event.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

#include "abi/ref.h"
#include "runtime/handle.h"

namespace zo {

class CListeRappelsBase;

/// One registration in one list.
class CRappelInscrit : public CObjetRefCompte<> {
public:
    bool bEstInscrit() const { return m_pListe != nullptr; }

private:
    friend class CListeRappelsBase;

    std::atomic<const CListeRappelsBase*> m_pListe{nullptr};
    std::list<Ref<CRappelInscrit>>::iterator m_place;
    /// Of the list's registrations, this one's rank: each comes after those registered before it.
    uint64_t m_nRang = 0;
};

/// What the lists of every signature share. Any thread may register and unregister, in constant time.
class CListeRappelsBase : public CCiblePoignee {
public:
    CListeRappelsBase(const CListeRappelsBase&) = delete;
    CListeRappelsBase& operator=(const CListeRappelsBase&) = delete;

    /// False when the record is not in this list. It does not wait for a call that another thread has begun.
    bool bRetireRappelListe(CRappelInscrit* rappel);
    void Vide();
    bool bEstVide() const;

protected:
    CListeRappelsBase() = default;
    ~CListeRappelsBase();

    Ref<CRappelInscrit> Inscrit(Ref<CRappelInscrit> rappel);
    /// The records in the order of their registration; none, and false, when there is no memory to hold them. Either
    /// way `dernier` becomes the rank of the last registration so far.
    bool bInstantane(std::vector<Ref<CRappelInscrit>>& rappels, uint64_t& dernier) const;
    /// The first record still registered after `precedent` (after none: the first), up to the rank `dernier`. It takes
    /// no memory, and costs the length of the list.
    Ref<CRappelInscrit> pclSuivant(const CRappelInscrit* precedent, uint64_t dernier) const;

private:
    mutable std::mutex m_section;
    std::list<Ref<CRappelInscrit>> m_rappels;
    uint64_t m_nDernierRang = 0;
};

/// A registration that ends with its holder. It may outlive the list.
class [[nodiscard]] CAbonnement {
public:
    CAbonnement() = default;
    CAbonnement(Poignee<CListeRappelsBase> liste, Ref<CRappelInscrit> rappel)
        : m_liste(std::move(liste)), m_rappel(std::move(rappel)) {}
    CAbonnement(CAbonnement&&) = default;
    CAbonnement& operator=(CAbonnement&& autre) noexcept;
    ~CAbonnement() { Resilie(); }

    void Resilie();
    explicit operator bool() const { return m_rappel && m_rappel->bEstInscrit(); }

private:
    Poignee<CListeRappelsBase> m_liste;
    Ref<CRappelInscrit> m_rappel;
};

/// The listeners of an event that carries `Args`.
template <class... Args>
class CListeRappels : public CListeRappelsBase {
public:
    using Fonction = std::function<void(Args...)>;

    /// Listens until the record is removed.
    Ref<CRappelInscrit> pclAjoute(Fonction fonction) { return Inscrit(Cree<CRappelMembre>(std::move(fonction))); }

    /// Calls a member function of a counted target, which the record keeps alive.
    template <class Cible>
    Ref<CRappelInscrit> pclAjoute(Ref<Cible> cible, void (Cible::*membre)(Args...)) {
        return pclAjoute([cible = std::move(cible), membre](Args... arguments) {
            if (cible && membre) std::invoke(membre, *cible, arguments...);
        });
    }

    /// Listens for as long as the answer is kept: `m_abonnement = liste.Abonne([this] { ... });`. The handle to the
    /// list, which may take memory, is made before the listener is registered: a failure leaves none registered.
    CAbonnement Abonne(Fonction fonction) {
        Poignee<CListeRappelsBase> liste(this);
        return {std::move(liste), pclAjoute(std::move(fonction))};
    }

    /// Calls the listeners in the order of their registration, outside the list's lock, so that they may register and
    /// unregister. One that is added meanwhile waits for the next event; one that is removed meanwhile is not called.
    void Diffuse(Args... arguments) const {
        Parcourt([&](const CRappelMembre& rappel) { rappel.invoque(arguments...); });
    }
    /// As `Diffuse`, but one that throws stops none of those after it: each is told of an object that goes, which it
    /// must not keep. The first failure is answered.
    std::exception_ptr DiffuseATous(Args... arguments) const {
        std::exception_ptr echec;
        const auto tente = [&](const auto& travail) {
            try {
                travail();
            } catch (...) {
                if (!echec) echec = std::current_exception();
            }
        };
        tente([&] { Parcourt([&](const CRappelMembre& rappel) { tente([&] { rappel.invoque(arguments...); }); }); });
        return echec;
    }
    void DiffuseAvecArgument(Args... argument) const requires(sizeof...(Args) == 1) { Diffuse(argument...); }

private:
    struct CRappelMembre final : CRappelInscrit {
        explicit CRappelMembre(Fonction fonction) : invoque(std::move(fonction)) {}
        const Fonction invoque;
    };

    void Parcourt(const auto& appelle) const {
        uint64_t dernier = 0;
        if (std::vector<Ref<CRappelInscrit>> rappels; bInstantane(rappels, dernier)) {
            for (const auto& rappel : rappels)
                if (rappel->bEstInscrit()) appelle(static_cast<const CRappelMembre&>(*rappel));
            return;
        }
        // Without memory for the list, one listener at a time: an object that goes tells its listeners all the same.
        for (Ref<CRappelInscrit> rappel = pclSuivant(nullptr, dernier); rappel;
             rappel = pclSuivant(rappel.get(), dernier))
            appelle(static_cast<const CRappelMembre&>(*rappel));
    }
};

/// The record of a listener that waits for an object's deletion.
using CRappelSuppression = CRappelInscrit;

template <class Cible>
Ref<CRappelSuppression> pclAjouteRappelSuppression(CListeRappels<>& liste, Ref<Cible> cible, void (Cible::*membre)()) {
    return liste.pclAjoute(std::move(cible), membre);
}

}  // namespace zo
