// ooxml/wordml/properties/conditional_style.cpp: the attributes of w:cnfStyle.
#include "ooxml/wordml/properties/conditional_style.h"

#include "ooxml/tree/tables.h"

namespace zo {
namespace {

// Binds the attributes of w:cnfStyle to the fields of its element through one table, which the
// schema points to. The twelve flags are optional, so a missing attribute stays apart from one
// that says false. The digits of w:val are a string, kept out of the file when empty, and nothing
// here derives them from the flags or the flags from them.
constexpr STAttribut kAttributs[] = {
    Attribut<&CElementW_cnfStyle::chiffres>("w:val").SiNonVide(),
    Attribut<&CElementW_cnfStyle::premiereLigne>("w:firstRow"),
    Attribut<&CElementW_cnfStyle::derniereLigne>("w:lastRow"),
    Attribut<&CElementW_cnfStyle::premiereColonne>("w:firstColumn"),
    Attribut<&CElementW_cnfStyle::derniereColonne>("w:lastColumn"),
    Attribut<&CElementW_cnfStyle::colonneImpaire>("w:oddVBand"),
    Attribut<&CElementW_cnfStyle::colonnePaire>("w:evenVBand"),
    Attribut<&CElementW_cnfStyle::ligneImpaire>("w:oddHBand"),
    Attribut<&CElementW_cnfStyle::lignePaire>("w:evenHBand"),
    Attribut<&CElementW_cnfStyle::hautGauche>("w:firstRowFirstColumn"),
    Attribut<&CElementW_cnfStyle::hautDroite>("w:firstRowLastColumn"),
    Attribut<&CElementW_cnfStyle::basGauche>("w:lastRowFirstColumn"),
    Attribut<&CElementW_cnfStyle::basDroite>("w:lastRowLastColumn"),
};

}  // namespace

const STSchema CElementW_cnfStyle::kSchema{.attributs = kAttributs};

}  // namespace zo
