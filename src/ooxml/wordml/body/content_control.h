// ooxml/wordml/body/content_control.h: structured document tags, whose properties are kept as they were read.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/tree/node.h"

namespace zo {

class CElementW_sdtPr final : public CElementDecrit<CElementW_sdtPr, ETypeElement::W_sdtPr, CConteneurOOXML> {};

/// It holds what its control stands among: blocks, the rows of a table, the cells of a row, or the runs of a paragraph.
/// Tracked changes in it are accepted.
class CElementW_sdtContent final
    : public CElementDecrit<CElementW_sdtContent, ETypeElement::W_sdtContent, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    void vAjouteEnfant(ElementPossede enfant) override;
};

class CElementW_sdt final : public CElementDecrit<CElementW_sdt, ETypeElement::W_sdt, CConteneurOOXML, INoeudDocument> {
public:
    static const STSchema kSchema;

    INoeudDocument* pclGetInterfaceModele() override { return this; }
    void vCreeContenuParDefaut() override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;
};

}  // namespace zo
