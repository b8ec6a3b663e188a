// ooxml/wordml/body/block_census.cpp: counts the paragraphs, tables and open fields of a story's blocks.
#include "ooxml/wordml/body/block_census.h"

#include <algorithm>
#include <functional>
#include <new>

#include "ooxml/wordml/inline/field.h"

namespace zo {
namespace {

class CRecenseur final : public IVisiteurDocument {
public:
    CRecenseur(STAvantBloc avant, size_t indice) : compte(avant), m_nIndice(static_cast<uint32_t>(indice)) {}

    STAvantBloc compte;

    EVisite nImage(IObjetDessin&) override { return EVisite::Continue; }
    EVisite nFinParagraphe(IParagrapheDocument&) override {
        ++compte.paragraphes;
        return EVisite::Continue;
    }
    EVisite nFinTableau(ITableauDocument&) override {
        ++compte.tableaux;
        return EVisite::Continue;
    }
    EVisite nCaractereChamp(ICaractereChamp& caractere) override {
        if (caractere.genre == EGenreCaractereChamp::Debut) {
            if (compte.champsOuverts++ == 0) compte.blocDuChamp = m_nIndice;
        } else if (caractere.genre == EGenreCaractereChamp::Fin && compte.champsOuverts > 0) {
            if (--compte.champsOuverts == 0) compte.blocDuChamp = 0;
        }
        return EVisite::Continue;
    }

private:
    uint32_t m_nIndice;
};

}  // namespace

void CRecensementBlocs::OublieDepuis(size_t indice) {
    if (indice >= m_apres.size()) return;
    // The blocks from `indice` on stay in the heap, unmarked, until they come on top or it is compacted.
    m_apres.resize(indice);
    m_bPerimes.resize(std::min(indice, m_bPerimes.size()));
}

void CRecensementBlocs::OublieEnfant(const CElementOOXML& enfant) {
    if (m_apres.empty()) return;
    const size_t indice = m_conteneur.nIndiceElementTableau(&enfant);
    if (indice >= m_apres.size() || bEstPerime(indice)) return;
    try {
        m_bPerimes.resize(m_apres.size());
        m_perimes.push_back(indice);
    } catch (const std::bad_alloc&) {
        // The tree is being changed, and must not be left half way: without room to note the block, what is known
        // from it on is forgotten, which takes none.
        OublieDepuis(indice);
        return;
    }
    m_bPerimes[indice] = true;
    std::ranges::push_heap(m_perimes, std::greater{});
    if (m_perimes.size() > 2 * m_apres.size()) Compacte();
}

void CRecensementBlocs::Compacte() {
    std::erase_if(m_perimes, [&](size_t indice) { return !bEstPerime(indice); });
    // Sorted, the list is a heap again; a block marked anew after it was forgotten may stand twice.
    std::ranges::sort(m_perimes);
    const auto [fin, _] = std::ranges::unique(m_perimes);
    m_perimes.erase(fin, m_perimes.end());
}

STAvantBloc CRecensementBlocs::Avant(size_t indice) {
    const std::scoped_lock verrou(m_verrou);
    while (!m_perimes.empty() && m_perimes.front() < indice) {
        std::ranges::pop_heap(m_perimes, std::greater{});
        const size_t perime = m_perimes.back();
        m_perimes.pop_back();
        if (!bEstPerime(perime)) continue;
        m_bPerimes[perime] = false;
        if (Recense(perime) != m_apres[perime]) OublieDepuis(perime);
    }
    while (m_apres.size() < indice) m_apres.push_back(Recense(m_apres.size()));
    return AvantConnu(indice);
}

STAvantBloc CRecensementBlocs::Recense(size_t indice) const {
    CRecenseur recenseur(AvantConnu(indice), indice);
    m_conteneur.Enfant(indice).vnVisiteModele2(recenseur);
    return recenseur.compte;
}

}  // namespace zo
