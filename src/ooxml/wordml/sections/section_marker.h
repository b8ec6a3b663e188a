// ooxml/wordml/sections/section_marker.h: the markers by which a body announces each section before its content.
#pragma once

#include "ooxml/wordml/sections/section.h"

namespace zo {

class CElementW_body;

/// Stands among the body's children where a section starts, and refers to the properties that end it. Never written.
class CMarqueSection final : public CElementDecrit<CMarqueSection, ETypeElement::MarqueSection> {
public:
    explicit CMarqueSection(CElementW_sectPr& section) : m_section(&section) {}

    /// Null once the section is destroyed.
    CElementW_sectPr* pclGetSection() const { return m_section.get(); }

    bool bDoitEcrire() const override { return false; }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

private:
    Poignee<CElementW_sectPr> m_section;
};

/// The sections that end at a block, or inside it.
std::vector<CElementW_sectPr*> SectionsClosesPar(CElementOOXML& bloc);
/// Replaces the markers of a body by one for each of its sections.
void PlaceMarquesSection(CElementW_body& corps);
/// The same, once the body ends with section properties: those of a new document, when it has none.
void AjouteSectionFinale(CElementW_body& corps);

/// The section in force at an element of a body; null for any other.
CElementW_sectPr* pclSectionDe(const CElementOOXML& element);
/// Null when the section is in no body, or has no marker there.
CMarqueSection* pclMarqueDe(const CElementW_sectPr& section);

}  // namespace zo
