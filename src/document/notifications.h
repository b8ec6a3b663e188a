// document/notifications.h: the lists through which a document tells of what happens to it.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "abi/geometry.h"
#include "document/story.h"
#include "runtime/callbacks.h"

namespace zo {

/// A part of a page to paint again. Where a pointer to one is null, the whole view is meant.
struct STZoneRedessin {
    uint32_t page = 0;
    CRectF rectangle;  ///< All zeros for the whole page.

    bool operator==(const STZoneRedessin&) const = default;
};

struct STEvenementHistoireActive {
    ECategorieHistoire categorie = ECategorieHistoire::Corps;
    uint32_t drapeau = 0;  ///< Given by whoever asked for the change.

    bool operator==(const STEvenementHistoireActive&) const = default;
};

/// Listeners run on the thread that raises the event: `m_abonnement = centre.suppression.Abonne([this] { ... });`.
class CCentreNotificationDocument final : public CObjetRefCompte<> {
public:
    /// The selection of one of the stories has changed.
    CListeRappels<CSuiviSelection&> selection;
    /// Whatever the host hands to `DiffuseArgument`.
    CListeRappels<void*> argument;
    /// Raised by `DemandeRedessin`.
    CListeRappels<const STZoneRedessin*> redessin;
    /// The content has been reset, or the set-up of its pages has changed.
    CListeRappels<> invocation;
    /// New content is there; `rafraichissement` follows. No lock is held.
    CListeRappels<> chargement;
    CListeRappels<> rafraichissement;
    /// Content that the document had is about to go; `suppression` follows.
    CListeRappels<> abandon;
    /// Everything lets go of the content, and the workers stop. No lock is held.
    CListeRappels<> suppression;
    /// Raised by `NotifieEcouteurs`, under the write lock. Each entry is in the positions that the one before left.
    CListeRappels<const CTableauModifications&> modifications;
    /// The history, or a selection, has changed. Told once a thread that writes through a guard lets the document go
    /// (`DiffuseEtatAnnulation`).
    CListeRappels<> etatAnnulation;
    /// The styles or the theme have changed.
    CListeRappels<> styles;
    CListeRappels<const STEvenementHistoireActive&> histoireActive;
    /// A text holder is being destroyed.
    CListeRappels<IDocument&> finPorteur;
    /// The layout has added, moved or removed pages.
    CListeRappels<> pagesModifiees;

    void NotifieEcouteurs(const CTableauModifications& liste);

    /// Moves on whenever the content does, so that what is cached of it can tell that it is stale.
    uint64_t nGetGeneration() const { return m_nGeneration; }
    void PerimeCaches() { ++m_nGeneration; }

    /// During a batch, the zones are merged page by page and delivered when the outermost one ends.
    void DemandeRedessin(const STZoneRedessin* zone = nullptr);
    void DebutLot();
    /// Whether no batch is left open.
    bool bFinLot();

private:
    bool bRetient(const STZoneRedessin* zone);

    std::atomic<uint64_t> m_nGeneration{1};

    std::mutex m_sectionLot;
    uint32_t m_nLots = 0;
    bool m_bToutRedessiner = false;
    std::vector<STZoneRedessin> m_zones;
};

}  // namespace zo
