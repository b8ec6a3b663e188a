// runtime/containers/dynamic_array.h: the growable arrays.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "abi/ref.h"

namespace zo {

/// An array whose reported capacity moves by its owner's step, while its storage grows geometrically.
/// Indexes are not checked. A growth that fails throws, and leaves the contents as they were.
template <class T>
class CTableauDynamique {
public:
    using value_type = T;

    CTableauDynamique() = default;
    explicit CTableauDynamique(size_t pas) : m_nPas(std::max<size_t>(pas, 1)) {}

    size_t size() const { return m_elements.size(); }
    bool empty() const { return m_elements.empty(); }
    size_t nCapacite() const { return m_nCapacite; }
    T& operator[](size_t index) { return m_elements[index]; }
    const T& operator[](size_t index) const { return m_elements[index]; }
    auto begin() { return m_elements.begin(); }
    auto end() { return m_elements.end(); }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

    /// Becomes `n` copies of an element.
    void Init(const T& element, size_t n) {
        m_elements.assign(n, element);
        m_nCapacite = n;
    }
    void Copie(const CTableauDynamique& source) {
        m_elements = source.m_elements;
        m_nCapacite = size();
    }
    /// Takes the source's elements, and leaves it empty.
    void Transfere(CTableauDynamique& source) {
        m_elements = std::exchange(source.m_elements, {});
        m_nCapacite = std::exchange(source.m_nCapacite, 0);
    }
    void Libere() {
        m_elements = std::vector<T>();
        m_nCapacite = 0;
    }
    /// Gives back the unused room, and answers the count.
    size_t nCompacte() {
        m_elements.shrink_to_fit();
        return m_nCapacite = size();
    }
    /// Makes room for `n` more elements.
    void Reserve(size_t n) {
        const size_t voulu = size() + n;
        if (voulu > m_elements.capacity()) m_elements.reserve(std::max(voulu, 2 * size()));
        if (voulu > m_nCapacite) Agrandit((voulu - m_nCapacite + m_nPas - 1) / m_nPas * m_nPas);
    }

    /// Answers the new element's address, which holds until the array next grows.
    T* Ajoute(T element) {
        m_elements.push_back(std::move(element));
        if (size() > m_nCapacite) Agrandit(m_nPas);
        return &m_elements.back();
    }
    /// An index equal to the count appends.
    void Insere(T element, size_t index) {
        m_elements.insert(begin() + index, std::move(element));
        if (size() > m_nCapacite) Agrandit(m_nPas);
    }
    /// Answers the new count.
    size_t Supprime(size_t index) {
        m_elements.erase(begin() + index);
        return size();
    }
    void Echange(size_t i, size_t j) { std::swap(m_elements[i], m_elements[j]); }
    /// The element ends at index `vers`; those between shift by one.
    void Deplace(size_t de, size_t vers) {
        if (de < vers)
            std::rotate(begin() + de, begin() + de + 1, begin() + vers + 1);
        else
            std::rotate(begin() + vers, begin() + de, begin() + de + 1);
    }

private:
    static constexpr size_t kPasUsuel = 20;
    static constexpr size_t kGrandTableau = 100;
    static constexpr size_t kPetitElement = 256;

    void Agrandit(size_t pas) {
        m_nCapacite += pas == 1 && m_nCapacite > kGrandTableau && sizeof(T) <= kPetitElement ? kPasUsuel : pas;
    }

    std::vector<T> m_elements;
    size_t m_nCapacite = 0;
    size_t m_nPas = kPasUsuel;
};

template <class T>
void LibereTableauObjetsRef(CTableauDynamique<Ref<T>>& tableau) {
    tableau.Libere();
}

/// An array of pointers that it does not own.
template <class T>
class CTableauPointeurs : public std::vector<T*> {
public:
    using std::vector<T*>::vector;

    /// New slots are null.
    void SetTaille(size_t n) { this->resize(n); }
    /// Answers the new pointer's index.
    size_t Ajoute(T* pointeur) {
        this->push_back(pointeur);
        return this->size() - 1;
    }
};

struct STPaire {
    uint32_t cle = 0, valeur = 0;
    bool operator==(const STPaire&) const = default;
};

class CTableauPaires32 : public std::vector<STPaire> {
public:
    using vector::vector;

    /// New pairs are zero.
    void SetTaille(size_t n) { resize(n); }
};

/// Pairs in the order of their keys.
class CTableauPaires : public std::vector<STPaire> {
public:
    static constexpr STPaire kPaireAbsente{0xFFFFFFFF, 0xFFFFFFFF};

    void SetTaille(size_t n) { resize(n, kPaireAbsente); }
    void Insere(size_t index, STPaire paire) { insert(begin() + index, paire); }
    /// Refuses a key that is already there.
    bool bInsereTrie(STPaire paire) {
        const auto place = std::ranges::lower_bound(*this, paire.cle, {}, &STPaire::cle);
        if (place != end() && place->cle == paire.cle) return false;
        insert(place, paire);
        return true;
    }
};

}  // namespace zo
