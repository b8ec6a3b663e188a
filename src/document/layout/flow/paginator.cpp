// document/layout/flow/paginator.cpp: runs a page visitor for each page that is asked for.
#include "document/layout/flow/paginator.h"

#include <algorithm>

#include "document/layout/flow/pages/page_visitor.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/body.h"

namespace zo {

CPaginateur::CPaginateur(CPaquetDocx& paquet, CCachePolices& polices, Ref<CRessourcesBoites> ressources,
                         STReglagesMiseEnPage reglages)
    : m_contexte(std::make_unique<CContexteFlux>(paquet, polices, std::move(ressources), std::move(reglages))) {}

CPaginateur::~CPaginateur() = default;

// A walk that leaves room for floating objects that it does not draw, or that draws them over the text before their
// anchor, is done again with what it learnt; a page takes at most `kReprisesMax` more walks. When one reaches the
// anchor of an object that the walk before left to a later page, or to a later column, that object would stand over the
// text before its anchor, and the walk before stands. When that is the first walk, the places that it learnt for
// objects over the text before their anchors still hold: one more walk follows them alone, and as it leaves no object
// to a later page or column, nothing can belie it.
std::optional<STPageMiseEnPage> CPaginateur::MetEnPage(const CEtatDebutPage& debut) {
    constexpr int kReprisesMax = 2;
    const IConteneurHistoire* histoire = m_contexte->paquet.piGetConteneurHistoire();
    if (!histoire) return std::nullopt;
    CElementW_body& corps = *histoire->Blocs().pclEn<CElementW_body>();
    STPlanObjets& plan = m_contexte->planObjets;
    STPlanObjets& appris = m_contexte->objetsAppris;
    const auto Parcourt = [&] {
        m_contexte->DebutePage();
        if (!appris.bVide()) appris = {};
        CCompteursNumerotation compteurs = debut.compteurs;
        return CVisiteurPage(*m_contexte, debut, compteurs).MetEnPage(corps);
    };
    if (!plan.bVide()) plan = {};
    std::optional<STPageMiseEnPage> page = Parcourt();
    for (int reprise = 0; page && reprise < kReprisesMax && !appris.bVide(); ++reprise) {
        // The places that the first walk followed, which its frames learnt within it, and those that it learnt.
        STPlanObjets places;
        if (reprise == 0 && !appris.places.empty()) {
            places.places = plan.places;
            places.places.insert(appris.places.begin(), appris.places.end());
        }
        plan.Ajoute(appris);
        std::optional<STPageMiseEnPage> autre = Parcourt();
        if (!autre) return autre;
        const uint32_t fin = autre->etendue.fin;
        if (!appris.dementis.empty() ||
            std::ranges::any_of(plan.sansPlace, [fin](const auto& objet) { return objet.second < fin; })) {
            if (places.places.empty()) break;
            plan = std::move(places);
            return Parcourt();
        }
        page = std::move(autre);
    }
    return page;
}

}  // namespace zo
