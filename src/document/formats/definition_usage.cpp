// document/formats/definition_usage.cpp: gathers references from the properties of every part.
#include "document/formats/definition_usage.h"

#include "ooxml/package/package.h"
#include "ooxml/package/part_registry.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

template <class Action>
void PourChaqueElement(const CPaquetDocx& paquet, const Action& action) {
    if (!paquet.bADocument()) return;
    for (CPartieOOXML* partie : PartiesAtteignables(*paquet.pclGetPartieDocument())) {
        VisiteArbre(*partie, [&](const CElementOOXML& element) {
            action(element);
            return EVisite::Entre;
        });
    }
}

std::string_view sIdentifiantDe(const CElementW_style* style) {
    return style ? style->pszGetIdentifiant() : std::string_view();
}

std::string_view sStyleNommePar(const CElementOOXML& element) {
    if (const auto* proprietes = element.pclEn<CElementW_pPr>()) return proprietes->idStyle;
    if (const auto* proprietes = element.pclEn<CElementW_rPr>())
        return proprietes->bPresent(EBitRun::Style) ? proprietes->idStyle : std::string_view();
    if (const auto* tableau = element.pclEn<CElementW_tbl>()) return sIdentifiantDe(tableau->pclGetStyleEnVigueur());
    if (const auto* definition = element.pclEn<CElementW_abstractNum>()) return definition->numStyleLink;
    return {};
}

}  // namespace

CEnsembleIdentifiants StylesUtilises(const CPaquetDocx& paquet) {
    CEnsembleIdentifiants utilises{"Normal"};
    const auto ajoute = [&](std::string_view id) {
        if (!id.empty() && !utilises.contains(id)) utilises.emplace(id);
    };
    if (const CPartieDocx_styles* styles = paquet.piGetStyles())
        ajoute(sIdentifiantDe(styles->piGetStyleParagrapheDefaut()));
    PourChaqueElement(paquet, [&](const CElementOOXML& element) { ajoute(sStyleNommePar(element)); });
    return utilises;
}

std::set<int32_t> NumerotationsUtilisees(const CPaquetDocx& paquet) {
    std::set<int32_t> utilisees;
    PourChaqueElement(paquet, [&](const CElementOOXML& element) {
        const auto* reference = element.pclEn<CElementW_numPr>();
        if (reference && reference->idNumerotation) utilisees.insert(*reference->idNumerotation);
    });
    return utilisees;
}

}  // namespace zo
