// runtime/handle.cpp: the witness that a target shares with its handles.
#include "runtime/handle.h"

namespace zo {

void CCiblePoignee::InvalidePoignees() {
    if (!m_pTemoin.load(std::memory_order_acquire)) return;
    Ref<CTemoin>::Adopte(m_pTemoin.exchange(nullptr))->vivant = false;
}

Ref<CCiblePoignee::CTemoin> CCiblePoignee::Temoin() const {
    CTemoin* temoin = m_pTemoin.load(std::memory_order_acquire);
    if (!temoin) {
        // Two readers may get here together: the first one's witness serves both.
        auto nouveau = Cree<CTemoin>();
        if (m_pTemoin.compare_exchange_strong(temoin, nouveau.get())) temoin = nouveau.pCede();
    }
    return Ref(temoin);
}

}  // namespace zo
