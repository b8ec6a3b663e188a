// document/objects/binding.h: what ties an object of the language to a story, until the document lets go of its
// content.
#pragma once

#include <mutex>
#include <utility>

#include "document/notifications.h"

namespace zo {

/// Keeps a story alive, along with a `Cible`: the handles, indexes and cached objects that stand for a place in it.
/// When the document is reset or destroyed, the story is released and the `Cible` goes back to its default.
///
/// An edit may destroy an element without unbinding anything, so a `Cible` holds its elements by `Poignee`.
template <class Cible>
class TLiaison {
public:
    TLiaison() = default;
    TLiaison(IDocument* histoire, Cible cible) { Attache(histoire, std::move(cible)); }
    TLiaison(const TLiaison& autre) : TLiaison(autre.piGetHistoire(), autre.m_cible) {}
    TLiaison& operator=(const TLiaison& autre) {
        Attache(autre.piGetHistoire(), autre.m_cible);
        return *this;
    }
    ~TLiaison() {
        if (m_faible) m_faible->Efface();
    }

    /// With a null story, the `Cible` is kept all the same: it is then free-standing.
    /// What can run out of memory is made first: when it does, the binding stays as it was.
    void Attache(IDocument* histoire, Cible cible) {
        Ref<IDocument> nouvelle(histoire);
        Ref<CReferenceFaible> faible = m_faible;
        CAbonnement abonnement;
        if (nouvelle) {
            if (!faible) faible = Cree<CReferenceFaible>(*this);
            abonnement = nouvelle->pclGetCentreNotification()->suppression.Abonne([faible] { faible->Detache(); });
        }
        Detache();
        m_cible = std::move(cible);
        m_faible = std::move(faible);
        m_histoire = std::move(nouvelle);
        m_surSuppression = std::move(abonnement);
    }

    void Detache() {
        m_surSuppression.Resilie();
        m_cible = Cible();
        m_histoire = nullptr;
    }

    /// Null when unbound.
    IDocument* piGetHistoire() const { return m_histoire.get(); }
    Cible& operator*() { return m_cible; }
    const Cible& operator*() const { return m_cible; }
    Cible* operator->() { return &m_cible; }
    const Cible* operator->() const { return &m_cible; }

private:
    /// What the document holds of the binding: one thread may release the object while another resets the document.
    class CReferenceFaible final : public CObjetRefCompte<> {
    public:
        explicit CReferenceFaible(TLiaison& liaison) : m_pLiaison(&liaison) {}

        void Detache() {
            const std::lock_guard garde(m_section);
            if (m_pLiaison) m_pLiaison->Detache();
        }
        void Efface() {
            const std::lock_guard garde(m_section);
            m_pLiaison = nullptr;
        }

    private:
        std::recursive_mutex m_section;
        TLiaison* m_pLiaison;
    };

    Ref<IDocument> m_histoire;
    Cible m_cible{};
    Ref<CReferenceFaible> m_faible;
    CAbonnement m_surSuppression;
};

}  // namespace zo
