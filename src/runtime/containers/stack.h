// runtime/containers/stack.h: a stack whose elements keep their address.
#pragma once

#include <cstddef>
#include <list>
#include <utility>

namespace zo {

template <class T>
class CPileBlocs {
public:
    size_t size() const { return m_blocs.size(); }
    bool empty() const { return m_blocs.empty(); }
    /// From the top down.
    auto begin() const { return m_blocs.begin(); }
    auto end() const { return m_blocs.end(); }

    /// Null when the stack is empty.
    T* pSommet() { return empty() ? nullptr : &m_blocs.front(); }
    const T* pSommet() const { return empty() ? nullptr : &m_blocs.front(); }

    T* pEmpile(T element) { return &m_blocs.emplace_front(std::move(element)); }
    /// False when the stack is empty.
    bool bDepile() {
        if (empty()) return false;
        m_blocs.pop_front();
        return true;
    }
    bool bDepileVers(T& sortie) {
        if (!empty()) sortie = std::move(m_blocs.front());
        return bDepile();
    }
    void Vide() { m_blocs.clear(); }

private:
    std::list<T> m_blocs;
};

}  // namespace zo
