// document/layout/engine/overlay_builder.h: gives the pages the overlays of the selection and of the marked ranges.
#pragma once

#include <atomic>

#include "document/layout/drawing/render_job.h"
#include "document/layout/engine/page_list.h"

namespace zo {

/// What the host sets on any thread.
struct STReglagesSelection {
    std::atomic<CCouleur> couleur{kCouleurSelectionDefaut};
    std::atomic<bool> bCurseurVisible{true};
};

/// Lives on the worker, within one hold of the document's read lock; what it has repainted is delivered when it goes.
/// Every story shows its marks, and the one that is being edited its selection too.
class CConstructeurSurimpressions {
public:
    CConstructeurSurimpressions(CDocument& document, const CListePages& pages, const STReglagesSelection& reglages);
    CConstructeurSurimpressions(const CConstructeurSurimpressions&) = delete;
    CConstructeurSurimpressions& operator=(const CConstructeurSurimpressions&) = delete;
    ~CConstructeurSurimpressions();

    /// Unless `bComplet`, the marks stay as they are. False when there was nothing to do, as on a stale page: that gets
    /// its overlays once it is laid out.
    bool ConstruitSurimpressionsPage(size_t indice, bool bComplet);

private:
    bool bSelectionConcerne(const CEntreePage& page) const;
    void ConstruitZone(CBoitePage& page, EZonePage zone, IDocument* histoire, bool bComplet);
    void CreeTravailRendu(CBoitePage& page, EZonePage zone, IDocument& histoire, CBoiteConteneur* zoneTexte,
                          bool bComplet);

    CDocument& m_document;
    const CListePages& m_pages;
    const STReglagesSelection& m_reglages;
    IDocument& m_active;
};

}  // namespace zo
