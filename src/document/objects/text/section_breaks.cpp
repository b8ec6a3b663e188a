// document/objects/text/section_breaks.cpp: finds a break by the marker of its section, and inserts one.
#include "document/objects/text/section_breaks.h"

#include "document/objects/sections/section_object.h"
#include "document/sections/section_break.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/sections/section_marker.h"

namespace zo {
namespace {

/// The section that starts between two paragraphs, the nearest when several do. After the last paragraph, one may
/// start that holds nothing; before the first, the first section's own marker starts no break.
CElementW_sectPr* pclSectionVoisine(const IParagrapheDocument& paragraphe, EVoisinage cote) {
    const STPlace place = STPlace::De(paragraphe);
    const std::span<const ElementPossede> blocs = place.parent->Enfants();
    const size_t pas = cote == EVoisinage::Avant ? SIZE_MAX : 1;
    CElementW_sectPr* section = nullptr;
    for (size_t i = place.indice + pas; i < blocs.size(); i += pas) {
        const auto* marque = blocs[i]->pclEn<CMarqueSection>();
        if (blocs[i]->pclEn<CElementW_p>() || (marque && section)) return section;
        if (marque) section = marque->pclGetSection();
    }
    return cote == EVoisinage::Apres ? section : nullptr;
}

}  // namespace

ETypeSautSection eSautSection(const IParagrapheDocument& paragraphe, EVoisinage cote) {
    const CElementW_sectPr* section = pclSectionVoisine(paragraphe, cote);
    return section ? eTypeSautDe(section->nGetTypeDebut()) : ETypeSautSection::Aucun;
}

bool bChangeSautSection(IDocument& histoire, IParagrapheDocument& paragraphe, EVoisinage cote, ETypeSautSection type) {
    if (CElementW_sectPr* section = pclSectionVoisine(paragraphe, cote)) {
        // No break, where there is one, names no way for its section to start: the break stays, and the call says so
        // rather than answer success for a break that is still there.
        if (type == ETypeSautSection::Aucun) return false;
        CXError refus;
        pclCreeAttache<CDocSectionVM>(&histoire, *section)->SetTypeDebut(static_cast<int32_t>(type), refus);
        return !refus.bEnErreur();
    }
    return type == ETypeSautSection::Aucun || bInsereSautSection(histoire, paragraphe, cote, type);
}

}  // namespace zo
