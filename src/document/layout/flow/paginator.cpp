// document/layout/flow/paginator.cpp: runs a page visitor for each page that is asked for.
#include "document/layout/flow/paginator.h"

#include "document/layout/flow/pages/page_visitor.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/body.h"

namespace zo {

CPaginateur::CPaginateur(CPaquetDocx& paquet, CCachePolices& polices, Ref<CRessourcesBoites> ressources,
                         STReglagesMiseEnPage reglages)
    : m_contexte(std::make_unique<CContexteFlux>(paquet, polices, std::move(ressources), std::move(reglages))) {}

CPaginateur::~CPaginateur() = default;

std::optional<STPageMiseEnPage> CPaginateur::MetEnPage(const CEtatDebutPage& debut) {
    const IConteneurHistoire* histoire = m_contexte->paquet.piGetConteneurHistoire();
    if (!histoire) return std::nullopt;
    m_contexte->DebutePage();
    CCompteursNumerotation compteurs = debut.compteurs;
    return CVisiteurPage(*m_contexte, debut, compteurs).MetEnPage(*histoire->Blocs().pclEn<CElementW_body>());
}

}  // namespace zo
