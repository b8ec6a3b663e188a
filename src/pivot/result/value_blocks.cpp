// pivot/result/value_blocks.cpp: filling the blocks, and giving back those whose values own nothing unread.
#include "pivot/result/value_blocks.h"

#include <memory>

#include "pivot/computation/cell_tree.h"

namespace zo {

void CBlocsValeursTCD::Ajoute(std::optional<CValeurVM> valeur) {
    if (m_blocs.empty() || m_blocs.back().size() == kGroupesParBloc * m_parGroupe) {
        m_inertes.reserve(m_blocs.size() + 1);
        m_blocs.emplace_back();
        m_inertes.push_back(true);
        if (m_blocs.size() > 1) m_blocs.back().reserve(kGroupesParBloc * m_parGroupe);
    }
    const bool bInerte = !valeur || bSansLiberation(*valeur);
    m_blocs.back().push_back(std::move(valeur));
    ++m_nValeurs;
    if (!bInerte) m_inertes.back() = false;
}

void CBlocsValeursTCD::RetireDernier() {
    auto& bloc = m_blocs.back();
    bloc.resize(bloc.size() - m_parGroupe);
    m_nValeurs -= m_parGroupe;
    // A block past the first that is left empty gives its room back; the next group takes a new one.
    if (bloc.empty() && m_blocs.size() > 1) {
        m_blocs.pop_back();
        m_inertes.pop_back();
    }
}

void CBlocsValeursTCD::TermineGroupe(uint32_t groupe) {
    if (m_parGroupe == 0 || m_inertes[groupe / kGroupesParBloc]) return;
    for (std::optional<CValeurVM>& valeur : (*this)[groupe]) valeur.reset();
}

CBlocsValeursTCD::Groupe CBlocsValeursTCD::operator[](uint32_t groupe) {
    if (m_parGroupe == 0) return {};
    m_inertes[groupe / kGroupesParBloc] = false;
    return Groupe(m_blocs[groupe / kGroupesParBloc]).subspan(groupe % kGroupesParBloc * m_parGroupe, m_parGroupe);
}

CBlocsValeursTCD::~CBlocsValeursTCD() {
    for (size_t i = 0; i < m_blocs.size(); ++i) {
        if (!m_inertes[i]) continue;
        // Nothing of the values needs ending: their storage is given back as it lies, and the block left empty.
        auto& bloc = m_blocs[i];
        std::optional<CValeurVM>* const debut = bloc.data();
        const size_t capacite = bloc.capacity();
        std::construct_at(&bloc);
        std::allocator<std::optional<CValeurVM>>().deallocate(debut, capacite);
    }
}

}  // namespace zo
