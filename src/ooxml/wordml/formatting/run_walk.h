// ooxml/wordml/formatting/run_walk.h: finds where an element's character properties come from.
#pragma once

#include "ooxml/wordml/properties/run_properties.h"

namespace zo {

/// The nearest source that defines a property, or null.
const IFormatCaractere* pclChercheFormatEffectif(const CElementOOXML& depart, EProprieteCaractere propriete,
                                                 EPortee portee = EPortee::Effective);
/// The nearest w:rPr, whatever it defines, or null.
CElementW_rPr* pclChercheProprietesRun(const CElementOOXML& depart);
/// The same, for a setter: a list level that has none is given one.
CElementW_rPr* pclProprietesRunAModifier(CElementOOXML& depart);
/// The w:rPr of the run, paragraph mark, style or level itself, or null. Run content has that of its run.
CElementW_rPr* pclGetProprietesRunDirectes(const CElementOOXML& depart);

}  // namespace zo
