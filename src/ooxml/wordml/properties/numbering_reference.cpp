// ooxml/wordml/properties/numbering_reference.cpp: follows a w:numPr into the numbering part.
#include "ooxml/wordml/properties/numbering_reference.h"

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

constexpr STEnfant kEnfants[] = {
    Valeur<&CElementW_numPr::niveau, kRenvoi>("w:ilvl"),
    Valeur<&CElementW_numPr::idNumerotation, kRenvoi>("w:numId"),
};

}  // namespace

const STSchema CElementW_numPr::kSchema{.enfants = kEnfants};

CElementW_num* CElementW_numPr::pclGetListe() const {
    const CPartieDocx_numbering* listes = idNumerotation ? pclNumerotationsDe(*this) : nullptr;
    return listes ? listes->pclChercheNum(*idNumerotation) : nullptr;
}

void CElementW_numPr::PrendManquantes(CElementW_numPr& seconde) {
    PrendSiAbsent(*this, niveau, seconde, seconde.niveau);
    PrendSiAbsent(*this, idNumerotation, seconde, seconde.idNumerotation);
    PrendResteManquant(*this, seconde);
}

CElementW_lvl* CElementW_numPr::pclGetNiveauNumerotation() const {
    const CElementW_num* liste = pclGetListe();
    return liste ? liste->pclGetNiveauNum(nGetNiveau()) : nullptr;
}

int32_t CElementW_numPr::nGetIdNumerotationAbstraite() const {
    const CElementW_num* liste = pclGetListe();
    // A list that names no definition answers as one that is not there.
    return liste ? liste->abstractNumId.value_or(0) : 0;
}

INiveauNumerotation* CElementW_numPr::piGetNiveau() const {
    return pclGetNiveauNumerotation();
}

bool CElementW_numPr::bGetDebutForce(int32_t indiceNiveau, int32_t& debut) const {
    const CElementW_num* liste = pclGetListe();
    const std::optional<int32_t> force = liste ? liste->DebutForce(indiceNiveau) : std::nullopt;
    if (force) debut = *force;
    return force.has_value();
}

}  // namespace zo
