// ooxml/wordml/body/content_control.cpp: the children and events of a content control.
#include "ooxml/wordml/body/content_control.h"

#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/revisions.h"

namespace zo {

constexpr STEnfant kEnfantsSdtContent[] = {Famille(kBlocs)};
const STSchema CElementW_sdtContent::kSchema{.enfants = kEnfantsSdtContent};

void CElementW_sdtContent::vAjouteEnfant(ElementPossede enfant) {
    if (!bAccepteRevisionEnfant(*enfant, *this)) CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

constexpr STEnfant kEnfantsSdt[] = {
    Liste<CElementW_sdtPr>("w:sdtPr"),
    Liste<CElementW_sdtContent>("w:sdtContent"),
};
const STSchema CElementW_sdt::kSchema{.enfants = kEnfantsSdt};

void CElementW_sdt::vCreeContenuParDefaut() {
    AjouteEnFin(std::make_unique<CElementW_sdtPr>());
    AjouteEnFin(std::make_unique<CElementW_sdtContent>()).AjouteEnFin(std::make_unique<CElementW_p>());
}

EVisite CElementW_sdt::vnVisiteModele2(IVisiteurDocument& visiteur) {
    return nVisiteEncadree(
        visiteur.nDebutControleContenu(*this), [&] { return vnVisiteEnfantsModele2(visiteur); },
        [&] { return visiteur.nFinControleContenu(*this); });
}

}  // namespace zo
