// runtime/containers/chunked_array.h: an array that stays quick to insert into, anywhere, when it is large.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "runtime/containers/room.h"

namespace zo {

/// The elements lie in short blocks, so an insertion or a removal moves one block and not the whole tail.
template <class T>
class CTableauParBlocs {
public:
    size_t size() const { return m_fins.empty() ? 0 : m_fins.back(); }

    const T& operator[](size_t index) const {
        const size_t bloc = nBlocDe(index);
        return m_blocs[bloc][index - nDebut(bloc)];
    }

    /// An index equal to the count appends. When memory runs out, the array stays as it was.
    void Insere(T element, size_t index) {
        if (m_blocs.empty()) {
            m_fins.reserve(1);
            m_blocs.emplace_back();
            m_fins.push_back(0);
        }
        // A full block is split before it takes the element: a split that fails then leaves the element out, and one
        // that succeeds leaves the same elements in the same order.
        size_t bloc = nBlocPour(index);
        if (m_blocs[bloc].size() >= kTailleBlocMax) {
            Scinde(bloc);
            bloc = nBlocPour(index);
        }
        m_blocs[bloc].insert(m_blocs[bloc].begin() + (index - nDebut(bloc)), std::move(element));
        for (size_t i = bloc; i < m_fins.size(); ++i) ++m_fins[i];
    }

    void Supprime(size_t index) {
        const size_t bloc = nBlocDe(index);
        m_blocs[bloc].erase(m_blocs[bloc].begin() + (index - nDebut(bloc)));
        for (size_t i = bloc; i < m_fins.size(); ++i) --m_fins[i];
        if (!m_blocs[bloc].empty()) return;
        m_blocs.erase(m_blocs.begin() + bloc);
        m_fins.erase(m_fins.begin() + bloc);
    }

private:
    static constexpr size_t kTailleBlocMax = 512;

    size_t nBlocDe(size_t index) const { return std::ranges::upper_bound(m_fins, index) - m_fins.begin(); }
    size_t nDebut(size_t bloc) const { return bloc == 0 ? 0 : m_fins[bloc - 1]; }
    /// The block that an element inserted at `index` goes into: the last one for an index equal to the count.
    size_t nBlocPour(size_t index) const { return std::min(nBlocDe(index), m_blocs.size() - 1); }

    /// Everything that can fail comes before anything moves, so that a block that cannot be split stays whole.
    void Scinde(size_t bloc) {
        PrevoitPlace(m_fins);
        PrevoitPlace(m_blocs);
        std::vector<T>& plein = m_blocs[bloc];
        const auto milieu = plein.begin() + plein.size() / 2;
        std::vector<T> suite(std::make_move_iterator(milieu), std::make_move_iterator(plein.end()));
        plein.erase(milieu, plein.end());
        m_fins.insert(m_fins.begin() + bloc, m_fins[bloc] - suite.size());
        m_blocs.insert(m_blocs.begin() + bloc + 1, std::move(suite));
    }

    std::vector<std::vector<T>> m_blocs;
    std::vector<size_t> m_fins;  ///< For each block, the index that follows its last element.
};

}  // namespace zo
