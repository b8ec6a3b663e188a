// ooxml/wordml/editing/relation_ids.h: finds the relationship ids that an element and what lies below it name.
#pragma once

#include <functional>
#include <string>

namespace zo {

class CElementOOXML;

/// Shows `fonction` each relationship id that an element or anything below it names, kept XML and fallbacks included.
/// It may change the id.
void PourChaqueIdRelation(CElementOOXML& element, const std::function<void(std::string& id)>& fonction);

}  // namespace zo
