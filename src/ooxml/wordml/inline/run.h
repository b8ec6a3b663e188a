// ooxml/wordml/inline/run.h: the run, a sequence of content that shares one set of properties.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/wordml/formatting/element_formats.h"

namespace zo {

class CElementW_rPr;

/// Its list holds the content, and nothing else.
class CElementW_r final
    : public CElementDecrit<CElementW_r, ETypeElement::W_r, CConteneurOOXML, CFormatCaractereElement> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_rPr> proprietes;

    /// A second w:rPr, which a valid file never has, gives the first the properties that it leaves out.
    void vAjouteEnfant(ElementPossede enfant) override;

    IFormatCaractereResolu* pclGetFormatCaractere() { return this; }
};

}  // namespace zo
