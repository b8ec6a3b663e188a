// document/layout/engine/known_sections.cpp: compares the sections of a body with those of the last layout.
#include "document/layout/engine/known_sections.h"

#include <algorithm>

#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/sections/section_marker.h"

namespace zo {

bool CSectionsConnues::bRemplace(const CElementW_body& corps) {
    std::vector<Poignee<const CElementW_sectPr>> sections;
    sections.reserve(corps.MarquesSection().size());
    for (const CElementOOXML* marque : corps.MarquesSection())
        sections.emplace_back(marque->pclEn<CMarqueSection>()->pclGetSection());
    const bool bAutres = sections != m_sections;
    m_sections = std::move(sections);
    return bAutres;
}

}  // namespace zo
