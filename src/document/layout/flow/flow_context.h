// document/layout/flow/flow_context.h: what the visitors of one pagination share, and the frame that each one fills.
#pragma once

#include <unordered_map>

#include "document/layout/flow/anchoring.h"
#include "document/layout/flow/paginator.h"
#include "document/layout/flow/tables/table_layout.h"
#include "document/layout/text/segment_collector.h"

namespace zo {

class CConteneurOOXML;

/// Where an object whose place follows the pen was put, over text before its anchor.
struct STPlaceSuivantPlume {
    const CElementOOXML* proprietaire;  ///< Of the frame, as `STHeritageCadre` has it.
    uint32_t position;
    CRectF rectangle;
};

/// What one walk of a page learnt of its floating objects, for the walk that lays the page out again. The objects are
/// only compared, never reached through it.
struct STPlanObjets {
    /// Objects whose anchor the page did not reach, with their positions: they are drawn on a later page, and the text
    /// before their anchor takes no room for them here.
    std::unordered_map<const IObjetDessin*, uint32_t> sansPlace;
    /// Objects whose anchor some columns of the page did not reach, one bit a column: the text before their anchor
    /// takes no room for them there, as on a page before the anchor's.
    std::unordered_map<const IObjetDessin*, uint64_t> colonnesSansPlace;
    /// Those keep their place, and the text before their anchor flows around it from their paragraph's start.
    std::unordered_map<const IObjetDessin*, STPlaceSuivantPlume> places;
    /// Objects reached, at these positions, in a column where the text before them took no room for them: they stand
    /// over that text, and the walk before stands.
    std::unordered_map<const IObjetDessin*, uint32_t> dementis;

    bool bVide() const { return sansPlace.empty() && colonnesSansPlace.empty() && places.empty() && dementis.empty(); }
    bool bSansPlace(const IObjetDessin& objet, size_t colonne) const {
        if (!sansPlace.empty() && sansPlace.contains(&objet)) return true;
        if (colonnesSansPlace.empty()) return false;
        const auto colonnes = colonnesSansPlace.find(&objet);
        return colonnes != colonnesSansPlace.end() && colonne < 64 && (colonnes->second >> colonne & 1) != 0;
    }
    const CRectF* pclPlace(const IObjetDessin& objet) const {
        if (places.empty()) return nullptr;
        const auto place = places.find(&objet);
        return place == places.end() ? nullptr : &place->second.rectangle;
    }
    void Ajoute(const STPlanObjets& autre) {
        sansPlace.insert(autre.sansPlace.begin(), autre.sansPlace.end());
        for (const auto& [objet, colonnes] : autre.colonnesSansPlace) colonnesSansPlace[objet] |= colonnes;
        places.insert(autre.places.begin(), autre.places.end());
    }
};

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

    /// Made for the first field that shows a result of its own on a page, and kept for the pages after.
    std::unique_ptr<IChampsMiseEnPage::CMemoire> memoireChamps;

    // Of the page being filled.
    uint32_t numeroPage = 0;
    STUsageChamps usageChamps;
    /// What the walk follows, and what it learns for the next one.
    STPlanObjets planObjets, objetsAppris;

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
