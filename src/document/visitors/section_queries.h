// document/visitors/section_queries.h: the sections at a position or in a range, and the rank of a section.
#pragma once

#include "document/visitors/base_visitor.h"
#include "document/visitors/position_records.h"

namespace zo {

/// The sections that a range crosses, in order. A caret is in one.
class CVisiteurSectionsPlage final : public CVisiteurDocument {
public:
    static constexpr uint32_t kJusquALaFin = UINT32_MAX;

    CVisiteurSectionsPlage(uint32_t debut, uint32_t longueur) : m_plage(STEtendue::De(debut, longueur)) {}

    std::vector<ISectionDocument*> Execute(const CRacineHistoire& racine);

private:
    EVisite vSection(ISectionDocument& section) override;
    EVisite vDebutParagraphe(IParagrapheDocument&) override { return nPasse(); }
    EVisite vDebutTableau(ITableauDocument&) override { return nPasse(); }

    EVisite nPasse() const;

    const STEtendue m_plage;
    std::vector<ISectionDocument*> m_sections;
};

/// The section in force at a position, which is the last one beyond the end; null in a story without sections.
ISectionDocument* pclSectionAPosition(const CRacineHistoire& racine, uint32_t position);

/// From 1; the number of sections when it is not one of them.
int32_t nIndexSection(const CRacineHistoire& racine, const ISectionDocument* section);

}  // namespace zo
