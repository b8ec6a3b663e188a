// document/layout/text/segment_collector.h: measures the pieces of one run.
#pragma once

#include <array>

#include "document/layout/text/font_cache.h"
#include "document/layout/text/segmentation.h"

namespace zo {

struct STSegmentMesure {
    CSegmentLigne segment = {};
    /// Null for a tab or a break, which take the font of their line.
    CPoliceMesure* police = nullptr;
    CSizeF taille = {};
};

/// Borrows all that it is given.
class CCollecteurSegments {
public:
    CCollecteurSegments(CCachePolices& polices, const CPartieDocx_fontTable* table, const IProprietesCaractere& format,
                        EPortee portee);

    CPoliceMesure& Police(EClasseEcriture classe = EClasseEcriture::Ascii);
    STSegmentMesure Mesure(const STMorceauTexte& morceau);
    /// The longest start of a word that fits in a width; failing any, its first character.
    STSegmentMesure pclAjusteSegment(const STMorceauTexte& mot, double largeur);

private:
    CCachePolices& m_polices;
    const CPartieDocx_fontTable* m_pTable;
    const IProprietesCaractere& m_format;
    EPortee m_portee;
    bool m_bMajuscules;
    std::array<CPoliceMesure*, 4> m_parClasse{};
};

}  // namespace zo
