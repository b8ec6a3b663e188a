// ooxml/wordml/properties/numbering_reference.cpp: follows a w:numPr into the numbering part.
#include "ooxml/wordml/properties/numbering_reference.h"

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

constexpr STEnfant kEnfants[] = {
    Valeur<&CElementW_numPr::niveau, kRenvoi>("w:ilvl"),
    Valeur<&CElementW_numPr::idNumerotation, kRenvoi>("w:numId"),
};

}  // namespace

const STSchema CElementW_numPr::kSchema{.enfants = kEnfants};

// A paragraph moved to another level of the list that its style names keeps only its level, as files write it: the list
// is that of the style that the paragraph (or style) holding the reference takes after, or of the styles that that one
// is based on. None elsewhere, as in a list level or the document's defaults. Rare, and kept out of the look-up of a
// list that the reference names itself, which every property of a numbered paragraph makes.
[[gnu::cold, gnu::noinline]] std::optional<int32_t> CElementW_numPr::nGetIdDuStyle() const {
    const CElementOOXML* proprietes = pclGetParent();
    const CElementOOXML* titulaire = proprietes ? proprietes->pclGetParent() : nullptr;
    if (!titulaire) return std::nullopt;
    const CElementW_style* style = titulaire->pclEn<CElementW_style>();
    if (titulaire->nGetTypeElement() == ETypeElement::W_p) {
        const CPartieDocx_styles* styles = pclStylesDe(*titulaire);
        if (!styles) return std::nullopt;
        const std::string& nom = proprietes->pclEn<CElementW_pPr>()->idStyle;
        style = nom.empty() ? styles->pclGetStyleParDefaut(ETypeStyle::Paragraphe) : styles->pclChercheStyle(nom);
    }
    const CElementW_numPr* liste = style ? style->pclChercheDansHeritage([](const CElementW_style& ancetre) {
        const CElementW_numPr* sienne = ancetre.pclGetNumerotation();
        return sienne && sienne->idNumerotation ? sienne : nullptr;
    })
                                         : nullptr;
    return liste ? std::optional<int32_t>(liste->idNumerotation) : std::nullopt;
}

CElementW_num* CElementW_numPr::pclGetListe() const {
    if (!idNumerotation) return pclGetListeDuStyle();
    const CPartieDocx_numbering* listes = pclNumerotationsDe(*this);
    return listes ? listes->pclChercheNum(*idNumerotation) : nullptr;
}

[[gnu::cold, gnu::noinline]] CElementW_num* CElementW_numPr::pclGetListeDuStyle() const {
    const std::optional<int32_t> id = nGetIdDuStyle();
    const CPartieDocx_numbering* listes = id ? pclNumerotationsDe(*this) : nullptr;
    return listes ? listes->pclChercheNum(*id) : nullptr;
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
