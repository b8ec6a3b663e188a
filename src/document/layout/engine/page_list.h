// document/layout/engine/page_list.h: the laid-out pages of a document, and which of them an edit has made stale.
#pragma once

#include <optional>
#include <vector>

#include "document/layout/flow/paginator.h"
#include "runtime/containers/range_list.h"
#include "runtime/threads/read_write_lock.h"

namespace zo {

struct CEntreePage {
    std::unique_ptr<CBoitePage> boite;
    STEtendue dependances;
    std::optional<CEtatDebutPage> suite;  ///< Where the next page starts; nothing for the last.
    STUsageChamps champs;
    Poignee<IDocument> entete, pied;
    /// Unless this is set, the page is what a layout from the `suite` of the page before would give.
    bool bPerimee = false;

    STEtendue Etendue() const { return {boite->vnGetPosition(), boite->nGetFinPlage()}; }
};

/// The pages that a range touches: from `premiere` on, those that start before the end of `etendue`, which covers them.
struct STPagesTouchees {
    size_t premiere = 0;
    STIntervalle etendue = kToutLeDocument;
};

/// What taking a page in did to the list.
struct STEffetValidation {
    bool bChangee = false;   ///< Pages came or went, or this one has another size.
    bool bDeplacee = false;  ///< It starts at another character, or has another number.
};

/// A stale page is shown until it is replaced. Only the worker, under the document's read lock, and an edit, under its
/// write lock, change the list; so these two read it freely, and everybody else holds `Verrou`.
class CListePages {
public:
    CVerrouLectureEcriture& Verrou() const { return m_verrou; }

    size_t size() const { return m_pages.size(); }
    bool empty() const { return m_pages.empty(); }
    const CEntreePage& operator[](size_t indice) const { return m_pages[indice]; }
    auto begin() const { return m_pages.begin(); }
    auto end() const { return m_pages.end(); }
    /// The first page that ends after a position of the body, or else the last. There must be one.
    size_t nGetPageDePosition(uint32_t position) const;

    // What is left to do. The page that is missing at the end counts as a stale one.

    bool bEstAFaire(size_t indice) const;
    /// The first such page that overlaps a range, or else the first of all.
    std::optional<size_t> PremiereAFaire(STIntervalle plage) const;
    /// The characters of each run of such pages.
    std::vector<STIntervalle> PlagesAFaire() const;
    CEtatDebutPage EtatAuDebut(size_t indice) const;
    /// Those whose characters a range overlaps; an invalid range touches them all. Past the last page, the last page
    /// while it is the end of the document, and none while more are to follow.
    STPagesTouchees PagesTouchees(STIntervalle plage) const;

    // These take the lock themselves.

    /// Makes the pages follow their characters through an edit of the body; those that it touches become stale.
    void SuitModification(const STModification& modification);
    void PerimeTout();
    /// Those whose header or footer shows another number of pages; false when there is none.
    bool bPerimeSiAutreNombre();
    /// Replaces or appends a page. The next one becomes stale unless it starts as it did.
    STEffetValidation ValidePage(size_t indice, CEntreePage entree);
    void VideListePages();

private:
    bool bEstComplete() const { return !empty() && !m_pages.back().suite; }
    size_t nFinDesObsoletes(size_t indice) const;
    void Renumerote(size_t premiere);

    mutable CVerrouLectureEcriture m_verrou;
    std::vector<CEntreePage> m_pages;
};

}  // namespace zo
