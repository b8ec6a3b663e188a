// document/spelling/misspelt_set.cpp: brings the marks of a span in line with its words.
#include "document/spelling/misspelt_set.h"

#include <algorithm>

#include "document/stories/range_registry.h"
#include "document/stories/selection.h"

namespace zo {

void CEnsembleFautes::CommencePasse(IDocument& histoire, STEtendue etendue) {
    histoire.pclGetSuiviSelection()->Plages().Visite(etendue, [&](CPlageDocument& plage) {
        const STEtendue marquee = plage.Etendue();
        if (m_parIdentite.contains(plage.nGetIdentite()) && (marquee.bVide() || marquee.bChevauche(etendue)))
            m_douteuses.push_back(&plage);
        return true;
    });
    std::ranges::reverse(m_douteuses);
}

void CEnsembleFautes::AjouteFaute(IDocument& histoire, STEtendue mot) {
    while (!m_douteuses.empty() && m_douteuses.back()->Etendue().debut < mot.fin) {
        if (m_douteuses.back()->Etendue() == mot) return m_douteuses.pop_back();
        RetireDouteuse();
    }
    const Ref<CPlageDocument> plage = pclCreePlageDocument(&histoire, mot);
    const auto entree = m_parIdentite.emplace(plage->nGetIdentite(), plage).first;
    try {
        plage->SetMarque(kMarqueFaute);
    } catch (...) {
        // A word whose mark is not taken is not kept as a fault: the next pass would take it for one marked already.
        m_parIdentite.erase(entree);
        throw;
    }
}

void CEnsembleFautes::TerminePasse(uint32_t position) {
    while (!m_douteuses.empty() && m_douteuses.back()->Etendue().fin <= position) RetireDouteuse();
    m_douteuses.clear();
}

void CEnsembleFautes::RetireDouteuse() {
    CPlageDocument* plage = m_douteuses.back();
    m_douteuses.pop_back();
    plage->SetMarque({});
    m_parIdentite.erase(plage->nGetIdentite());
}

void CEnsembleFautes::Vide() {
    m_douteuses.clear();
    m_parIdentite.clear();
}

}  // namespace zo
