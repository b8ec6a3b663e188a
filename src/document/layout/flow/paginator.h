// document/layout/flow/paginator.h: lays a document out, one page at a time (see docs/pagination.md).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "abi/geometry.h"
#include "document/layout/boxes/page_box.h"
#include "document/layout/flow/layout_fields.h"
#include "document/layout/flow/page_state.h"
#include "document/layout_interface.h"
#include "document/visitors/position_records.h"

namespace zo {

class CCachePolices;
class CContexteFlux;
class CPaquetDocx;
class IReferenceEntetePied;

struct STReglagesMiseEnPage {
    EModeVue mode = EModeVue::Page;
    CXSize tailleVue = {};     ///< In micrometres.
    uint32_t nombrePages = 0;  ///< What NUMPAGES shows in headers and footers; 0 while it is not known.
    /// Without it, every field shows its stored result.
    IChampsMiseEnPage* champs = nullptr;
    /// Asked at every line; true abandons the page.
    std::function<bool()> bDoitInterrompre = {};
};

/// The fields of a page that depend on the pagination.
struct STUsageChamps {
    bool bNumeroPage = false;   ///< PAGE in the body, or PAGEREF anywhere.
    bool bNombrePages = false;  ///< NUMPAGES, in the body.
    /// The count that its header or footer was given, when one of them shows it. Another count makes the page stale.
    std::optional<uint32_t> nombrePagesMontre;

    void Ajoute(const STUsageChamps& autre) {
        bNumeroPage |= autre.bNumeroPage;
        bNombrePages |= autre.bNombrePages;
        if (autre.nombrePagesMontre) nombrePagesMontre = autre.nombrePagesMontre;
    }
};

struct STPageMiseEnPage {
    std::unique_ptr<CBoitePage> boite;
    STEtendue etendue;  ///< The pages' spans tile the body.
    /// What was looked at to make it: also its neighbouring paragraphs, and the whole of its tables. An edit of the
    /// body that does not touch this span leaves the page as it is.
    STEtendue dependances;
    std::optional<CEtatDebutPage> suite;  ///< Nothing after the last page.
    STUsageChamps champs;
    /// Borrowed from the document; null when the page has none.
    IReferenceEntetePied* entete = nullptr;
    IReferenceEntetePied* pied = nullptr;
};

/// Only reads the document, which must not change while it lives: make one for each hold of the read lock.
class CPaginateur {
public:
    CPaginateur(CPaquetDocx& paquet, CCachePolices& polices, Ref<CRessourcesBoites> ressources,
                STReglagesMiseEnPage reglages = {});
    ~CPaginateur();

    /// The page that starts in that state, at a cost that does not depend on what precedes it. Nothing when it was
    /// interrupted, or when the package has no body.
    std::optional<STPageMiseEnPage> MetEnPage(const CEtatDebutPage& debut);

private:
    std::unique_ptr<CContexteFlux> m_contexte;
};

}  // namespace zo
