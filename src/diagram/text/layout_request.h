// diagram/text/layout_request.h: one request for the layout of a formatted text, which any thread may answer.
#pragma once

#include <functional>
#include <mutex>
#include <thread>

#include "abi/painting/rich_text.h"

namespace zo {

/// All that the host's layout thread ever touches. A text that changes lets go of its request, so that a late answer
/// goes nowhere.
class CDemandeMiseEnPage final : public CObjetRefCompte<IEcouteurMiseEnPageHTML> {
public:
    /// `livraison` hears of an answer that comes on the thread that made the request. One from another thread waits.
    explicit CDemandeMiseEnPage(std::function<void()> livraison) : m_livraison(std::move(livraison)) {}

    void vSetMiseEnPage(Ref<IMiseEnPageHTML> miseEnPage) override {
        {
            const std::lock_guard garde(m_garde);
            m_miseEnPage = std::move(miseEnPage);
            m_bRepondue = true;
        }
        if (std::this_thread::get_id() == m_demandeur) m_livraison();
    }

    /// False until the answer has come; it may be no layout at all.
    bool bPrendReponse(Ref<IMiseEnPageHTML>& miseEnPage) {
        const std::lock_guard garde(m_garde);
        if (m_bRepondue) miseEnPage = std::move(m_miseEnPage);
        return m_bRepondue;
    }

private:
    const std::function<void()> m_livraison;
    const std::thread::id m_demandeur = std::this_thread::get_id();
    std::mutex m_garde;
    Ref<IMiseEnPageHTML> m_miseEnPage;
    bool m_bRepondue = false;
};

}  // namespace zo
