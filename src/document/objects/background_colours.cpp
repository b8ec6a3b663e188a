// document/objects/background_colours.cpp: the colour objects through which the language sees a document's background.
#include "document/objects/background_colours.h"

#include "abi/ref.h"
#include "document/document.h"
#include "document/notifications.h"
#include "module/thread_flags.h"
#include "runtime/scope_exit.h"

namespace zo {

/// Listens to one colour. The colour holds it, so that it is shared for as long as the colour lives; the colour is
/// reached only while it is.
class CCouleursFond::CSuivi final : public CObjetRefCompte<IEcouteurValeur> {
public:
    CSuivi(CCouleursFond& proprietaire, ICouleurVM& couleur) : m_proprietaire(&proprietaire), m_couleur(couleur) {}

    void vValeurModifiee(IValeurEcoutee&) override {
        if (m_proprietaire && !m_proprietaire->m_bRelecture) m_proprietaire->m_enregistre(m_couleur.vnGetCouleur());
        if (m_proprietaire) m_proprietaire->Relit();
    }

    bool bVivante() const { return bEstPartage(); }
    void Montre(uint32_t couleur) { m_couleur.vSetCouleur(couleur, ICouleurVM::kOpaque); }
    void Detache() { m_proprietaire = nullptr; }

private:
    CCouleursFond* m_proprietaire;
    ICouleurVM& m_couleur;
};

CCouleursFond::CCouleursFond(std::function<void(uint32_t)> enregistre, std::function<uint32_t()> lit)
    : m_enregistre(std::move(enregistre)), m_lit(std::move(lit)) {}

CCouleursFond::~CCouleursFond() {
    for (const Ref<CSuivi>& suivi : m_suivis) suivi->Detache();
}

void CCouleursFond::Suit(ICouleurVM& couleur, CDocument& document) {
    Oublie();
    // All that may run out of memory comes before the colour is heard: a failure leaves it unheard, and unheld.
    m_suivis.reserve(m_suivis.size() + 1);
    CAbonnement surAnnulation;
    if (m_pSuivi != &document)
        surAnnulation = document.pclGetCentreNotification()->etatAnnulation.Abonne([this] {
            // A layout pass, on a thread of its own, changes no background, and the colours are the language's.
            if (!CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage)) Relit();
        });
    auto suivi = Cree<CSuivi>(*this, couleur);
    {
        const bool bRelecture = std::exchange(m_bRelecture, true);
        const CEnSortie fin([&] { m_bRelecture = bRelecture; });
        suivi->Montre(m_lit());
    }
    couleur.vAjouteEcouteur(suivi);
    m_suivis.push_back(std::move(suivi));
    if (surAnnulation) {
        m_surAnnulation = std::move(surAnnulation);
        m_pSuivi = &document;
    }
}

void CCouleursFond::QuitteDocument() {
    m_surAnnulation = {};
    m_pSuivi = nullptr;
    Relit();
}

void CCouleursFond::Relit() {
    if (m_bRelecture) return;
    m_bRelecture = true;
    const CEnSortie fin([this] { m_bRelecture = false; });
    Oublie();
    const uint32_t couleur = m_lit();
    for (const Ref<CSuivi>& suivi : m_suivis) suivi->Montre(couleur);
}

void CCouleursFond::Oublie() {
    std::erase_if(m_suivis, [](const Ref<CSuivi>& suivi) {
        if (suivi->bVivante()) return false;
        suivi->Detache();
        return true;
    });
}

}  // namespace zo
