// ooxml/wordml/styles/defaults.h: the properties that apply where no style says otherwise.
#pragma once

#include "ooxml/tree/container.h"

namespace zo {

class CElementW_pPr;
class CElementW_rPr;

// Once read, each of these has all of its children: empty where the file gave none, which says nothing, as the
// missing element did. A new document's are filled. A second of a child, which a valid file never has, gives the first
// what it leaves out and the alternate contents that it keeps (`PrendManquantes`).

class CElementW_rPrDefault final
    : public CElementDecrit<CElementW_rPrDefault, ETypeElement::W_rPrDefault, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_rPr> rPr;

    void vCreeContenuParDefaut() override;
    void vApresLecture() override;
    void vAjouteEnfant(ElementPossede enfant) override;
    void PrendManquantes(CElementW_rPrDefault& seconde);
};

class CElementW_pPrDefault final
    : public CElementDecrit<CElementW_pPrDefault, ETypeElement::W_pPrDefault, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_pPr> pPr;

    void vCreeContenuParDefaut() override;
    void vApresLecture() override;
    void vAjouteEnfant(ElementPossede enfant) override;
    void PrendManquantes(CElementW_pPrDefault& seconde);
};

class CElementW_docDefaults final
    : public CElementDecrit<CElementW_docDefaults, ETypeElement::W_docDefaults, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_rPrDefault> rPrDefault;
    CEnfant<CElementW_pPrDefault> pPrDefault;

    void vCreeContenuParDefaut() override;
    void vApresLecture() override;
    void vAjouteEnfant(ElementPossede enfant) override;
    void PrendManquantes(CElementW_docDefaults& seconde);
};

}  // namespace zo
