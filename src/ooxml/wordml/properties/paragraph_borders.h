// ooxml/wordml/properties/paragraph_borders.h: w:pBdr, the six borders of a paragraph.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/wordml/properties/border.h"

namespace zo {

class CElementW_pBdr final : public CElementDecrit<CElementW_pBdr, ETypeElement::W_pBdr, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_Bordure> haut, gauche, bas, droite, entre, barre;

    /// Null for a side that a paragraph does not have.
    CEnfant<CElementW_Bordure>* pclGetCote(ECoteBordure cote);
    /// Takes from `seconde` each side that this one lacks, and the alternate contents that it keeps.
    void PrendManquantes(CElementW_pBdr& seconde);
};

}  // namespace zo
