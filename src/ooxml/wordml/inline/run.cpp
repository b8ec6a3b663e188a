// ooxml/wordml/inline/run.cpp: which names of run content become which classes.
#include "ooxml/wordml/inline/run.h"

#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {

/// After the properties, the most frequent come first. The properties are written ahead of the content wherever the
/// file put them, as the schema orders them: a run with its properties last is not valid WordprocessingML.
constexpr STEnfant kEnfantsR[] = {
    Emplacement<&CElementW_r::proprietes>("w:rPr"),
    Liste<CElementW_t>("w:t"),
    Liste<CElementW_tabCaractere>("w:tab"),
    Liste<CElementW_br>("w:br"),
    Liste<CElementW_fldChar>("w:fldChar"),
    Liste<CElementW_instrText>("w:instrText"),
    Liste<CElementW_lastRenderedPageBreak>("w:lastRenderedPageBreak"),
    Liste<CElementW_drawing>("w:drawing"),
    Liste<CElementW_pict>("w:pict"),
    Liste<CElementW_object>("w:object"),
    Liste<CElementW_delText>("w:delText"),
    Liste<CElementW_sym>("w:sym"),
    Liste<CElementW_noBreakHyphen>("w:noBreakHyphen"),
    Liste<CElementW_softHyphen>("w:softHyphen"),
    Liste<CElementW_dayShort>("w:dayShort"),
    Liste<CElementW_monthShort>("w:monthShort"),
    Liste<CElementW_yearShort>("w:yearShort"),
    Liste<CElementW_dayLong>("w:dayLong"),
    Liste<CElementW_monthLong>("w:monthLong"),
    Liste<CElementW_yearLong>("w:yearLong"),
    Liste<CElementW_annotationRef>("w:annotationRef"),
    Liste<CElementW_footnoteRef>("w:footnoteRef"),
    Liste<CElementW_endnoteRef>("w:endnoteRef"),
    Liste<CElementW_separator>("w:separator"),
    Liste<CElementW_continuationSeparator>("w:continuationSeparator"),
    Liste<CElementW_pgNum>("w:pgNum"),
    Liste<CElementW_cr>("w:cr"),
    Liste<CElementW_fldSimple>("w:fldSimple"),
};
const STSchema CElementW_r::kSchema{.enfants = kEnfantsR};

// The run is formatted by the first, which stands where both set a property; what only the second sets is kept with
// it, so that no property that the file gives is lost on saving, the character style least of all.
void CElementW_r::vAjouteEnfant(ElementPossede enfant) {
    if (!bPrendSecondeSerie(proprietes, *enfant)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

}  // namespace zo
