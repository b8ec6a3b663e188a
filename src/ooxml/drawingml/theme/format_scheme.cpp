// ooxml/drawingml/theme/format_scheme.cpp: the style lists of a theme.
#include "ooxml/drawingml/theme/format_scheme.h"

#include "ooxml/tree/tables.h"

namespace zo {
namespace {

/// The indexes above it are those of the background fills.
constexpr uint32_t kDernierIndiceRemplissage = 1000;

constexpr STEnfant kEnfantsRemplissages[] = {Famille(kRemplissages)};
constexpr STEnfant kEnfantsLignes[] = {Liste<CElementA_ln>("a:ln")};

constexpr STAttribut kAttributsSchema[] = {Attribut<&CElementA_fmtScheme::nom>("name").SiNonVide()};
// The two fill lists share a class without a fixed type, so their entries name it; the line and
// effect lists have a type of their own.
constexpr STEnfant kEnfantsSchema[] = {
    Emplacement<&CElementA_fmtScheme::remplissages, ETypeElement::A_fillStyleLst>("a:fillStyleLst"),
    Emplacement<&CElementA_fmtScheme::lignes>("a:lnStyleLst"),
    Emplacement<&CElementA_fmtScheme::effets>("a:effectStyleLst"),
    Emplacement<&CElementA_fmtScheme::fonds, ETypeElement::A_bgFillStyleLst>("a:bgFillStyleLst"),
};

/// `rang` counts from 1.
template <class Style>
const Style* pclGetStyle(const CConteneurOOXML* liste, uint32_t rang) {
    // Rank 0 has to be refused before the subtraction below, which is unsigned and would wrap
    // round to 4294967295.
    if (!liste || rang == 0 || rang > liste->nGetNombreEnfants()) return nullptr;
    // Null as well when the child at that rank is not a Style.
    return liste->Enfant(rang - 1).pclEn<Style>();
}

}  // namespace

const STSchema CElementA_fillStyleLst::kSchema{
    .enfants = kEnfantsRemplissages, .bDeplieAlternatives = true, .bRejetteInconnus = true};
const STSchema CElementA_lnStyleLst::kSchema{
    .enfants = kEnfantsLignes, .bDeplieAlternatives = true, .bRejetteInconnus = true};
const STSchema CElementA_fmtScheme::kSchema{.attributs = kAttributsSchema, .enfants = kEnfantsSchema};

const CElementA_ln* CElementA_fmtScheme::pclGetStyleLigne(uint32_t indice) const {
    return pclGetStyle<CElementA_ln>(lignes.get(), indice);
}

const CRemplissage* CElementA_fmtScheme::pclGetStyleRemplissage(uint32_t indice) const {
    // One index covers two lists: 1 to 1000 are ranks in the fills, and from 1001 on in the
    // background fills, so 1002 is the second of those. 0 goes to the first list, which has no
    // such rank.
    if (indice <= kDernierIndiceRemplissage) return pclGetStyle<CRemplissage>(remplissages.get(), indice);
    return pclGetStyle<CRemplissage>(fonds.get(), indice - kDernierIndiceRemplissage);
}

}  // namespace zo
