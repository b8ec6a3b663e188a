// ooxml/wordml/body/content_control.cpp: the children and events of a content control.
#include "ooxml/wordml/body/content_control.h"

#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/inline/wrapper.h"

namespace zo {

constexpr STEnfant kEnfantsSdtContent[] = {Famille(kBlocs)};
const STSchema CElementW_sdtContent::kSchema{.enfants = kEnfantsSdtContent};

// Among rows, cells or runs, its children are made as the table, the row or the paragraph would make them, so that
// they are rows and cells of that table, or the runs of that paragraph. The control must be attached, as it is while
// it is read.
ElementPossede CElementW_sdtContent::pclCreeEnfant(const STNomLu& nom) {
    const CElementOOXML* controle = pclGetParent();
    CElementOOXML* porteur = controle ? controle->pclGetParent() : nullptr;
    const ETypeElement type = porteur ? porteur->nGetTypeElement() : ETypeElement::W_sdtContent;
    // Content in content, in a wrapper or in a tracked change: the outer one knows what it stands among.
    const bool bCommePorteur = type == ETypeElement::W_tbl || type == ETypeElement::W_tr ||
                               type == ETypeElement::W_sdtContent || type == ETypeElement::W_p ||
                               type == ETypeElement::W_hyperlink || type == ETypeElement::W_fldSimple ||
                               porteur->pclEn<CElementEnveloppe>() || porteur->pclEn<CRevisionContenu>();
    if (!bCommePorteur) return CElementDecrit::pclCreeEnfant(nom);
    ElementPossede enfant = porteur->pclCreeEnfant(nom);
    enfant->SetParent(this);
    return enfant;
}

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
