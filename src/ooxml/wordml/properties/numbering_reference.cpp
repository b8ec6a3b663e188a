// ooxml/wordml/properties/numbering_reference.cpp: follows a w:numPr into the numbering part.
#include "ooxml/wordml/properties/numbering_reference.h"

#include "ooxml/tree/tables.h"

namespace zo {
namespace {

constexpr STEnfant kEnfants[] = {
    Valeur<&CElementW_numPr::niveau>("w:ilvl"),
    Valeur<&CElementW_numPr::idNumerotation>("w:numId"),
};

}  // namespace

const STSchema CElementW_numPr::kSchema{.enfants = kEnfants};

CElementW_lvl* CElementW_numPr::pclGetNiveauNumerotation() const {
    return nullptr;
}

int32_t CElementW_numPr::nGetIdNumerotationAbstraite() const {
    return 0;
}

INiveauNumerotation* CElementW_numPr::piGetNiveau() const {
    return nullptr;
}

bool CElementW_numPr::bGetDebutForce(int32_t, int32_t&) const {
    return false;
}

}  // namespace zo
