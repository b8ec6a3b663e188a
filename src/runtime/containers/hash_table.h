// runtime/containers/hash_table.h: the module's hash tables.
//
// They differ from `std::unordered_map` in three things that callers rely on: a walk visits the entries in the order of
// their insertion (a new one taking the place of the last that was removed), so that what is written from a table never
// depends on addresses; of equal keys the newest is found first; and entries may be removed during a walk.
//
// A table never shrinks: a removal only frees its entry's place, which the next insertion takes, so that no removal
// moves an entry under a look-up or a walk, and none needs memory. `Vide` gives all the room back.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace zo {

/// How keys are hashed and compared. `Vue` is what a look-up takes; every stored key converts to it.
template <class Cle>
struct STCleExacte {
    using Vue = const Cle&;
    static size_t nHache(Vue cle) { return std::hash<Cle>()(cle); }
    static bool bEgales(Vue a, Vue b) { return a == b; }
};

/// Walks the places of a table that hold an entry.
template <class Places>
class CIterateurTableHachage {
public:
    CIterateurTableHachage(Places& places) : m_pPlaces(&places) { PasseLesPlacesLibres(); }

    auto& operator*() const { return *(*m_pPlaces)[m_nIndex].entree; }
    auto* operator->() const { return &**this; }
    CIterateurTableHachage& operator++() {
        ++m_nIndex;
        PasseLesPlacesLibres();
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return m_nIndex >= m_pPlaces->size(); }

private:
    void PasseLesPlacesLibres() {
        while (m_nIndex < m_pPlaces->size() && !(*m_pPlaces)[m_nIndex].entree) ++m_nIndex;
    }

    Places* m_pPlaces;
    size_t m_nIndex = 0;
};

/// The address of a value holds until the next insertion. `for (auto& [cle, valeur] : table)` walks the entries.
template <class Cle, class Valeur, class Regle = STCleExacte<Cle>>
class CTableHachageGenerique {
public:
    using Vue = typename Regle::Vue;

    struct STEntree {
        Cle cle;
        Valeur valeur;
    };

    size_t size() const { return m_places.size() - m_nLibres; }
    bool empty() const { return size() == 0; }
    auto begin() { return CIterateurTableHachage(m_places); }
    auto begin() const { return CIterateurTableHachage(m_places); }
    std::default_sentinel_t end() const { return {}; }

    /// Inserts without looking for the key.
    Valeur* pAjoute(Cle cle, Valeur valeur = {}) {
        const uint32_t hache = nHache(cle);
        return &Insere(hache, {std::move(cle), std::move(valeur)});
    }
    /// The key's value, which is made when the key is new.
    Valeur* pclTrouveOuAjoute(Vue cle) {
        const uint32_t hache = nHache(cle);
        const uint32_t index = nCherche(hache, cle, kToute);
        return index != kFin ? &m_places[index].entree->valeur : &Insere(hache, {Cle(cle), Valeur()});
    }

    /// Null when the key is absent.
    const Valeur* pclCherche(Vue cle) const {
        const uint32_t index = nCherche(nHache(cle), cle, kToute);
        return index != kFin ? &m_places[index].entree->valeur : nullptr;
    }
    Valeur* pclCherche(Vue cle) { return const_cast<Valeur*>(std::as_const(*this).pclCherche(cle)); }
    bool bContient(Vue cle) const { return pclCherche(cle) != nullptr; }
    /// Leaves `valeur` as it is when the key is absent.
    bool bCherche(Vue cle, Valeur& valeur) const {
        const Valeur* trouvee = pclCherche(cle);
        if (trouvee) valeur = *trouvee;
        return trouvee != nullptr;
    }
    /// Every value of a key, the newest first.
    std::vector<Valeur> ValeursDe(Vue cle) const {
        std::vector<Valeur> valeurs;
        nCherche(nHache(cle), cle, [&](const Valeur& valeur) {
            valeurs.push_back(valeur);
            return false;
        });
        return valeurs;
    }

    /// Removes the newest entry of a key; false when it has none. A removal takes no memory, so that it cannot fail.
    bool bSupprime(Vue cle) { return bLibere(nCherche(nHache(cle), cle, kToute)); }
    bool bSupprimePaire(Vue cle, const Valeur& valeur) {
        return bLibere(nCherche(nHache(cle), cle, [&](const Valeur& autre) { return autre == valeur; }));
    }
    void Vide() { *this = {}; }

private:
    static constexpr uint32_t kFin = 0xFFFFFFFF;
    static constexpr size_t kChainesMin = 8;
    static constexpr auto kToute = [](const Valeur&) { return true; };

    /// A free place is linked to the one freed before it, through `suivante`.
    struct STPlace {
        std::optional<STEntree> entree;
        uint32_t hache;
        uint32_t suivante;
    };

    /// Spreads hashes that differ in a few bits only, as those of numbers and addresses do.
    static uint32_t nHache(Vue cle) {
        constexpr uint64_t kNombreDOr = 0x9E3779B97F4A7C15;
        return static_cast<uint32_t>(Regle::nHache(cle) * kNombreDOr >> 32);
    }
    /// The high bits choose the chain, so that doubling the table splits each chain between two neighbours.
    size_t nChaine(uint32_t hache) const { return uint64_t{hache} * m_chaines.size() >> 32; }

    template <class Accepte>
    uint32_t nCherche(uint32_t hache, Vue cle, Accepte accepte) const {
        if (m_chaines.empty()) return kFin;
        for (uint32_t index = m_chaines[nChaine(hache)]; index != kFin; index = m_places[index].suivante) {
            const STPlace& place = m_places[index];
            if (place.hache == hache && Regle::bEgales(place.entree->cle, cle) && accepte(place.entree->valeur))
                return index;
        }
        return kFin;
    }

    Valeur& Insere(uint32_t hache, STEntree entree) {
        if (size() >= m_chaines.size()) Rehache();
        uint32_t& tete = m_chaines[nChaine(hache)];
        STPlace place{std::move(entree), hache, tete};
        if (m_nLibres == 0) {
            m_places.push_back(std::move(place));
            tete = static_cast<uint32_t>(m_places.size() - 1);
        } else {
            const uint32_t libre = m_nDerniereLibre;
            const uint32_t precedente = m_places[libre].suivante;
            m_places[libre] = std::move(place);
            tete = libre;
            m_nDerniereLibre = precedente;
            --m_nLibres;
        }
        return m_places[tete].entree->valeur;
    }

    bool bLibere(uint32_t index) {
        if (index == kFin) return false;
        uint32_t* lien = &m_chaines[nChaine(m_places[index].hache)];
        while (*lien != index) lien = &m_places[*lien].suivante;
        *lien = m_places[index].suivante;
        m_places[index].entree.reset();
        m_places[index].suivante = std::exchange(m_nDerniereLibre, index);
        ++m_nLibres;
        return true;
    }

    /// Doubles the number of chains. Entries that stay together keep their order.
    void Rehache() {
        std::vector<uint32_t> anciennes(std::max(kChainesMin, 2 * m_chaines.size()), kFin);
        anciennes.swap(m_chaines);
        for (size_t i = 0; i < anciennes.size(); ++i) {
            uint32_t* fins[] = {&m_chaines[2 * i], &m_chaines[2 * i + 1]};
            for (uint32_t index = anciennes[i]; index != kFin;) {
                STPlace& place = m_places[index];
                uint32_t*& fin = fins[nChaine(place.hache) % 2];
                *fin = index;
                fin = &place.suivante;
                index = std::exchange(place.suivante, kFin);
            }
        }
    }

    std::vector<STPlace> m_places;
    uint32_t m_nDerniereLibre = kFin;
    size_t m_nLibres = 0;
    std::vector<uint32_t> m_chaines;
};

using CTableHachage = CTableHachageGenerique<uint32_t, uint32_t>;
template <class Valeur>
using CTableHachageEntier = CTableHachageGenerique<uint32_t, Valeur>;
template <class Valeur = bool>
using CTableHachage64 = CTableHachageGenerique<uint64_t, Valeur>;
template <class T, class Valeur = bool>
using CTableHachagePointeur = CTableHachageGenerique<T*, Valeur>;

}  // namespace zo
