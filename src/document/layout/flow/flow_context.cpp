// document/layout/flow/flow_context.cpp: reads once what every paragraph needs of its package.
#include "document/layout/flow/flow_context.h"

#include "document/layout/flow/lengths.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

// Empty when the package has no styles part or that part gives no default paragraph style.
std::u16string sStyleParagrapheDefaut(const CPaquetDocx& paquet) {
    const CPartieDocx_styles* styles = paquet.piGetStyles();
    const CElementW_style* style = styles ? styles->piGetStyleParagrapheDefaut() : nullptr;
    return style ? sDepuisUTF8(style->identifiant) : std::u16string();
}

}  // namespace

// The last three initialisers read the member `paquet`, so it must stay declared ahead of them in
// the class.
CContexteFlux::CContexteFlux(CPaquetDocx& sonPaquet, CCachePolices& sesPolices, Ref<CRessourcesBoites> sesRessources,
                             STReglagesMiseEnPage sesReglages)
    : paquet(sonPaquet),
      polices(sesPolices),
      ressources(std::move(sesRessources)),
      reglages(std::move(sesReglages)),
      intervalleTabulations(paquet.nGetTabulationDefaut()),
      styleParagrapheDefaut(sStyleParagrapheDefaut(paquet)),
      m_pTablePolices(paquet.piGetTablePolices()) {}

// Running sums: children of lengths 3, 5 and 2 give 3, 8, 10. The key is the container's address,
// so a later change to its children goes unnoticed. The returned reference survives later
// insertions, as the map's nodes do not move.
const std::vector<uint32_t>& CContexteFlux::FinsDesBlocs(const CConteneurOOXML& contenu) {
    std::vector<uint32_t>& fins = m_finsDesBlocs[&contenu];
    if (!fins.empty()) return fins;
    uint32_t fin = 0;
    for (const ElementPossede& bloc : contenu.Enfants()) fins.push_back(fin += bloc->nGetLongueur());
    return fins;
}

double CContexteFlux::nLimiteRetrait(int32_t microns) const {
    // When fitted to the view, -500 becomes 0; other modes keep it negative.
    return dEnPixels(reglages.mode == EModeVue::AjusteALaVue ? std::max(microns, 0) : microns);
}

bool CContexteFlux::bDoitInterrompre() {
    // After a yes the callback is not asked again; without a callback the answer stays no.
    m_bInterrompu = m_bInterrompu || (reglages.bDoitInterrompre && reglages.bDoitInterrompre());
    return m_bInterrompu;
}

// Leftover table rows and the object plans pass through untouched.
void CContexteFlux::DebutePage() {
    m_bInterrompu = false;
    usageChamps = {};
    polices.Allege();
}

}  // namespace zo
