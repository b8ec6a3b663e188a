// ooxml/wordml/formatting/run_walk.h: finds where an element's character properties come from.
#pragma once

#include "ooxml/wordml/properties/run_properties.h"

namespace zo {

class CElementW_lvl;

using SourcesCaractere = std::array<const IFormatCaractere*, kProprietesCaractere.size()>;

/// The nearest source that defines a property, or null. A list label is its paragraph with the list level of its
/// numbering as `libelle`: the level comes first, then all that formats the paragraph's mark, wherever the numbering
/// was named, by the paragraph or by its style.
const IFormatCaractere* pclChercheFormatEffectif(const CElementOOXML& depart, EProprieteCaractere propriete,
                                                 EPortee portee = EPortee::Effective,
                                                 const CElementW_lvl* libelle = nullptr);
/// The same for every property, by its rank, in a single walk.
SourcesCaractere ChercheSourcesCaractere(const CElementOOXML& depart, EPortee portee,
                                         const CElementW_lvl* libelle = nullptr);

/// The sources of a run without properties of its own that stands beside `voisin`, a run or run content.
SourcesCaractere SourcesNouveauRun(const CElementOOXML& voisin);

/// Gives `cible`, a w:rPr that sets nothing yet, the properties that a copy of `source` would take, each as the source
/// that defines it holds it (`CElementW_rPr::CopieDepuisSources`). A format that is in no document gives its values.
/// `place`, when given, holds the sources of where the target stands: a property that the target takes from the
/// same source there, such as its paragraph's style, is left to that source, and not written as the run's own.
void CopieFormatEnregistre(CElementW_rPr& cible, const IFormatCaractereResolu& source,
                           const SourcesCaractere* place = nullptr);

/// The nearest w:rPr, whatever it defines, or null.
CElementW_rPr* pclChercheProprietesRun(const CElementOOXML& depart);
/// What a setter changes: the nearest w:rPr, which a list level is given when it has none. A simple field has those of
/// its runs, made when they are missing. A hyperlink, which can have none of its own, has nothing.
std::vector<CElementW_rPr*> ProprietesRunAModifier(CElementOOXML& depart);
/// The w:rPr of the run, paragraph mark, style or level itself, or null. Run content has that of its run.
CElementW_rPr* pclGetProprietesRunDirectes(const CElementOOXML& depart);

}  // namespace zo
