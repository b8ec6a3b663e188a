// document/visitors/copying/relation_carrier.h: makes the relationships of copied content follow it to another part.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "ooxml/tree/part.h"
#include "ooxml/wordml/editing/relation_ids.h"
#include "runtime/restore_list.h"

namespace zo {

/// A relationship keeps its id unless the destination has it already, and is carried once however many elements name
/// it. A target of another package is copied, under another path if need be. An id that names no relationship of the
/// source is taken out of the copy. The source is left as it is.
class CVisiteurReportRelations {
public:
    CVisiteurReportRelations(const CPartieOOXML& source, CPartieOOXML& destination)
        : m_source(source), m_destination(destination) {}

    /// Once for each copied block, whose ids are the source's before and the destination's after. When memory runs
    /// out, what it has carried for the block leaves the destination again.
    void Reporte(CElementOOXML& copie);
    /// Takes what has been carried out of the destination, for a caller that could not keep the restoration. It
    /// takes no memory.
    void Retire();

    /// Takes what has been carried out of the destination; null when that is nothing. When memory runs out for it, what
    /// has been carried leaves at once; a journal that is given it and cannot keep it takes it back itself.
    Ref<IRestauration> pclRestauration();
    /// Copies of what has been carried, which keep their targets alive for `pclRemetRelations`.
    std::vector<ElementPossede> CopieRelations() const;

private:
    void ReporteRelation(std::string& id);

    const CPartieOOXML& m_source;
    CPartieOOXML& m_destination;
    std::unordered_map<std::string, std::string> m_nouveauxIds;
    std::vector<CElementOOXML*> m_reportees;
};

/// Carries the same relationships again, under the same ids, after that was undone.
Ref<IRestauration> pclRemetRelations(CPartieOOXML& destination, std::span<const ElementPossede> relations);

}  // namespace zo
