// document/layout/flow/flow_context.h: what the visitors of one pagination share, and the frame that each one fills.
#pragma once

#include <unordered_map>

#include "document/layout/flow/anchoring.h"
#include "document/layout/flow/paginator.h"
#include "document/layout/flow/tables/table_layout.h"
#include "document/layout/text/segment_collector.h"

namespace zo {

class CConteneurOOXML;

class CContexteFlux {
public:
    /// Cells and text boxes that are nested deeper stay empty.
    static constexpr uint32_t kImbricationMax = 32;

    CContexteFlux(CPaquetDocx& sonPaquet, CCachePolices& sesPolices, Ref<CRessourcesBoites> sesRessources,
                  STReglagesMiseEnPage sesReglages);

    CPaquetDocx& paquet;
    CCachePolices& polices;
    const Ref<CRessourcesBoites> ressources;
    const STReglagesMiseEnPage reglages;
    const CServicesUnicode unicode;
    const int32_t intervalleTabulations;
    /// The identifier of the style of a paragraph that names none.
    const std::u16string styleParagrapheDefaut;

    // Of the page being filled.
    uint32_t numeroPage = 0;
    STUsageChamps usageChamps;

    /// The rows that the last page left over, so that a long table is laid out once.
    std::optional<STTableauDispose> tableauEntame;
    /// What the first pass found, for the tables within one outermost table.
    std::unordered_map<const ITableauDocument*, std::vector<STBesoinCellule>> besoinsTableaux;

    /// Where each child of a content control, or of its content, ends from its start. Worked out once.
    const std::vector<uint32_t>& FinsDesBlocs(const CConteneurOOXML& contenu);
    CCollecteurSegments Collecteur(const IProprietesCaractere& format, EPortee portee) const {
        return {polices, m_pTablePolices, format, portee};
    }
    /// An indent in pixels. A page that is sized to the view has no margin for a negative one to reach into.
    double nLimiteRetrait(int32_t microns) const;
    /// Asks whether to give up; once the answer is yes, it stays so for the page.
    bool bDoitInterrompre();
    bool bInterrompu() const { return m_bInterrompu; }
    void DebutePage();

private:
    const CPartieDocx_fontTable* m_pTablePolices;
    std::unordered_map<const CConteneurOOXML*, std::vector<uint32_t>> m_finsDesBlocs;
    bool m_bInterrompu = false;
};

}  // namespace zo
