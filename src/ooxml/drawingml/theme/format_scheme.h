// ooxml/drawingml/theme/format_scheme.h: the fills, lines and effects that shapes pick in a theme by their index.
#pragma once

#include "ooxml/drawingml/fills/line.h"

namespace zo {

/// a:fillStyleLst or a:bgFillStyleLst. Its list holds fills only, of every kind, so that indexes are the file's.
class CElementA_fillStyleLst final
    : public CElementDecrit<CElementA_fillStyleLst, ETypeElement::Variable, CConteneurOOXML> {
public:
    static const STSchema kSchema;
    using CElementDecrit::CElementDecrit;
};

/// Its list holds lines only.
class CElementA_lnStyleLst final
    : public CElementDecrit<CElementA_lnStyleLst, ETypeElement::A_lnStyleLst, CConteneurOOXML> {
public:
    static const STSchema kSchema;
};

using CElementA_effectStyleLst = TElementConserve<ETypeElement::A_effectStyleLst>;

class CElementA_fmtScheme final : public CElementDecrit<CElementA_fmtScheme, ETypeElement::A_fmtScheme> {
public:
    static const STSchema kSchema;

    std::string nom;
    CEnfant<CElementA_fillStyleLst> remplissages, fonds;
    CEnfant<CElementA_lnStyleLst> lignes;
    CEnfant<CElementA_effectStyleLst> effets;

    // By the index of a style reference; null when there is no such style.

    const CElementA_ln* pclGetStyleLigne(uint32_t indice) const;
    const CRemplissage* pclGetStyleRemplissage(uint32_t indice) const;
};

}  // namespace zo
