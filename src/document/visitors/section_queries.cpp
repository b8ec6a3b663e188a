// document/visitors/section_queries.cpp: answers from the section markers, without entering any block.
#include "document/visitors/section_queries.h"

#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/sections/section_marker.h"

namespace zo {

// Walks from the start of the range and lets each section marker add its section until `nPasse`
// stops the walk. A marker at or before the start clears the earlier ones, so the first entry is
// the section in force there. The list is moved out.
std::vector<ISectionDocument*> CVisiteurSectionsPlage::Execute(const CRacineHistoire& racine) {
    nParcourtDepuis(racine, m_plage.debut);
    return std::move(m_sections);
}

// A caret at 5 goes on at 5 and stops at 6, so a section that begins at 5 still counts; a range
// from 5 to 8 stops at 8.
EVisite CVisiteurSectionsPlage::nPasse() const {
    return nGetPosition() > m_plage.debut && nGetPosition() >= m_plage.fin ? EVisite::Arrete : EVisite::Continue;
}

EVisite CVisiteurSectionsPlage::vSection(ISectionDocument& section) {
    if (nPasse() == EVisite::Arrete) return EVisite::Arrete;
    if (nGetPosition() <= m_plage.debut) m_sections.clear();
    m_sections.push_back(&section);
    return EVisite::Continue;
}

ISectionDocument* pclSectionAPosition(const CRacineHistoire& racine, uint32_t position) {
    const std::vector<ISectionDocument*> sections = CVisiteurSectionsPlage(position, 0).Execute(racine);
    return sections.empty() ? nullptr : sections.front();
}

int32_t nIndexSection(const CRacineHistoire& racine, const ISectionDocument* section) {
    const IConteneurHistoire* histoire = racine.pclGetHistoire();
    const auto* corps = histoire ? histoire->Blocs().pclEn<CElementW_body>() : nullptr;
    if (!corps) return 0;
    int32_t index = 0;
    for (const CElementOOXML* marque : corps->MarquesSection()) {
        const ISectionDocument* courante = marque->pclEn<CMarqueSection>()->pclGetSection();
        // A marker without a section takes no rank, and a null `section` therefore matches none.
        if (!courante) continue;
        ++index;
        if (courante == section) break;
    }
    return index;
}

}  // namespace zo
