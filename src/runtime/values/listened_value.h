// runtime/values/listened_value.h: both sides of listening to a colour, a background, a line or a frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "abi/drawing_values.h"

namespace zo {

/// Makes the changes of a scope count as one.
class CMiseAJourValeur {
public:
    explicit CMiseAJourValeur(IValeurEcoutee& valeur) : m_valeur(valeur) { m_valeur.vDebutMiseAJour(); }
    CMiseAJourValeur(const CMiseAJourValeur&) = delete;
    CMiseAJourValeur& operator=(const CMiseAJourValeur&) = delete;
    ~CMiseAJourValeur() { m_valeur.vFinMiseAJour(); }

private:
    IValeurEcoutee& m_valeur;
};

/// Calls a function at each change of the values that it watches. The language may keep those values for longer than
/// the watch lives: the calls then simply stop, so the function may refer to the watch's owner.
template <class Interface = IValeurEcoutee>
class CVeilleValeur {
public:
    explicit CVeilleValeur(std::function<void(Interface&)> rappel) : m_relais(Cree<CRelais>(std::move(rappel))) {}
    CVeilleValeur(const CVeilleValeur&) = delete;
    CVeilleValeur& operator=(const CVeilleValeur&) = delete;
    ~CVeilleValeur() { m_relais->bActif = false; }

    void Ecoute(Interface& valeur) { valeur.vAjouteEcouteur(m_relais); }
    void Oublie(Interface& valeur) { valeur.vRetireEcouteur(*m_relais); }
    /// An inactive watch misses changes, such as those that its owner makes. Answers the previous state.
    bool bSetActive(bool bActive) { return std::exchange(m_relais->bActif, bActive); }

private:
    struct CRelais final : CObjetRefCompte<IEcouteurValeur> {
        explicit CRelais(std::function<void(Interface&)> fonction) : rappel(std::move(fonction)) {}

        void vValeurModifiee(IValeurEcoutee& valeur) override {
            if (bActif) rappel(static_cast<Interface&>(valeur));
        }

        const std::function<void(Interface&)> rappel;
        bool bActif = true;
    };

    const Ref<CRelais> m_relais;
};

/// Implements the listeners and the update brackets of an `IValeurEcoutee`.
template <class Interface>
class CValeurEcoutee : public Interface {
public:
    /// A listener that comes during a notice hears the changes after it.
    void vAjouteEcouteur(Ref<IEcouteurValeur> ecouteur) final {
        if (ecouteur && !bEcoute(*ecouteur)) m_ecouteurs.push_back({std::move(ecouteur), m_nDernierAvis});
    }
    void vRetireEcouteur(const IEcouteurValeur& ecouteur) final {
        std::erase_if(m_ecouteurs, [&](const STEcouteur& inscrit) { return inscrit.ecouteur == &ecouteur; });
    }

    void vDebutMiseAJour() final { ++m_nMisesAJour; }
    /// Does not fail, as the end of a scope calls it: when telling the listeners runs out of memory, the change stays
    /// to be told, at the next change or the next update's end.
    void vFinMiseAJour() final {
        if (m_nMisesAJour == 0 || --m_nMisesAJour > 0 || !m_bModifiee) return;
        try {
            SignaleModification();
        } catch (...) {
            m_bModifiee = true;
        }
    }

protected:
    CValeurEcoutee() = default;
    CValeurEcoutee(const CValeurEcoutee&) = delete;
    ~CValeurEcoutee() = default;

    /// Stores a field, and reports that when it differs from what was there.
    template <class T>
    void Change(T& champ, const T& valeur) {
        if (std::exchange(champ, valeur) != valeur) SignaleModification();
    }

    /// Needs no memory, so that a change that has been made is always heard. A listener may release this value, change
    /// the list or change the value again: each listener still in the list is told once, and one told of a later
    /// change while this one was being told is not told of this one as well.
    void SignaleModification() {
        m_bModifiee = m_nMisesAJour > 0;
        if (m_bModifiee) return;
        const Ref<IValeurEcoutee> garde(this);
        const uint64_t avis = ++m_nDernierAvis;
        for (;;) {
            const auto suivant = std::ranges::find_if(m_ecouteurs, [&](const STEcouteur& e) { return e.nAvis < avis; });
            if (suivant == m_ecouteurs.end()) return;
            suivant->nAvis = avis;
            const Ref<IEcouteurValeur> ecouteur = suivant->ecouteur;
            ecouteur->vValeurModifiee(*this);
        }
    }

private:
    struct STEcouteur {
        Ref<IEcouteurValeur> ecouteur;
        uint64_t nAvis;  ///< The last notice that it was given, or the one before it came.
    };

    bool bEcoute(const IEcouteurValeur& ecouteur) const {
        return std::ranges::any_of(m_ecouteurs,
                                   [&](const STEcouteur& inscrit) { return inscrit.ecouteur == &ecouteur; });
    }

    std::vector<STEcouteur> m_ecouteurs;
    uint64_t m_nDernierAvis = 0;
    uint32_t m_nMisesAJour = 0;
    bool m_bModifiee = false;
};

}  // namespace zo
