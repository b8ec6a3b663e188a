// document/objects/binding.h: what ties an object of the language to a story, until the document lets go of its
// content.
#pragma once

#include <mutex>
#include <utility>

#include "document/notifications.h"

namespace zo {

/// Keeps a story alive, along with a `Cible`: the handles, indexes and cached objects that stand for a place in it.
/// When the document is reset or destroyed, the story is released and the `Cible` goes back to its default, or to the
/// one given to stand for what outlives the story.
///
/// An edit may destroy an element without unbinding anything, so a `Cible` holds its elements by `Poignee`.
template <class Cible>
class TLiaison {
public:
    TLiaison() = default;
    TLiaison(IDocument* histoire, Cible cible) { Attache(histoire, std::move(cible)); }
    TLiaison(const TLiaison& autre) : TLiaison() { *this = autre; }
    TLiaison& operator=(const TLiaison& autre) {
        Attache(autre.piGetHistoire(), autre.m_cible, autre.m_repli);
        return *this;
    }
    ~TLiaison() {
        if (m_faible) m_faible->Efface();
    }

    /// With a null story, the `Cible` is kept all the same: it is then free-standing. `repli` takes its place once the
    /// document lets go of the story, as what of the place outlives it, such as a style of the object's own.
    /// What can run out of memory is made first: when it does, the binding stays as it was.
    void Attache(IDocument* histoire, Cible cible, Cible repli = Cible()) {
        Ref<IDocument> nouvelle(histoire);
        Ref<CReferenceFaible> faible = m_faible;
        CAbonnement abonnement;
        if (nouvelle) {
            if (!faible) faible = Cree<CReferenceFaible>(*this);
            abonnement = nouvelle->pclGetCentreNotification()->suppression.Abonne([faible] { faible->Relache(); });
        }
        Detache();
        m_cible = std::move(cible);
        m_repli = std::move(repli);
        m_faible = std::move(faible);
        m_histoire = std::move(nouvelle);
        m_surSuppression = std::move(abonnement);
    }

    void Detache() {
        m_surSuppression.Resilie();
        m_cible = Cible();
        m_repli = Cible();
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

        void Relache() {
            const std::lock_guard garde(m_section);
            if (m_pLiaison) m_pLiaison->Relache();
        }
        void Efface() {
            const std::lock_guard garde(m_section);
            m_pLiaison = nullptr;
        }

    private:
        std::recursive_mutex m_section;
        TLiaison* m_pLiaison;
    };

    /// The document has let go of the story. Moving the stand-in takes no memory.
    void Relache() {
        m_surSuppression.Resilie();
        m_cible = std::exchange(m_repli, Cible());
        m_histoire = nullptr;
    }

    Ref<IDocument> m_histoire;
    Cible m_cible{};
    Cible m_repli{};
    Ref<CReferenceFaible> m_faible;
    CAbonnement m_surSuppression;
};

}  // namespace zo
