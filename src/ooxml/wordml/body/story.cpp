// ooxml/wordml/body/story.cpp: from the elements of a story to their positions.
#include "ooxml/wordml/body/story.h"

#include "ooxml/wordml/body/paragraph.h"

namespace zo {
namespace {

/// The positions that the parent of `enfant` covers before it.
uint32_t nDecalageDansParent(const CElementOOXML& enfant) {
    const CElementOOXML& parent = *enfant.pclGetParent();
    if (parent.nGetTypeElement() == ETypeElement::Mc_AlternateContent) return 0;
    const auto* paragraphe = parent.pclEn<CElementW_p>();
    uint32_t decalage = paragraphe && paragraphe->bEstNumerote();
    for (const ElementPossede& voisin : parent.Enfants()) {
        if (voisin.get() == &enfant) return decalage;
        decalage += voisin->nGetLongueur();
    }
    return 0;
}

}  // namespace

uint64_t IConteneurHistoire::nNouvelleGeneration() {
    // Shared by all stories, so that a story that takes the place of another cannot pass for it.
    static std::atomic<uint64_t> derniere{0};
    return derniere.fetch_add(1, std::memory_order_relaxed) + 1;
}

size_t IConteneurHistoire::nIndiceDuBloc(const CElementOOXML& element) const {
    const CElementOOXML* bloc = &element;
    while (bloc && bloc->pclGetParent() != &m_blocs) bloc = bloc->pclGetParent();
    return m_blocs.nIndiceElementTableau(bloc);
}

std::optional<uint32_t> IConteneurHistoire::PositionDe(const CElementOOXML& element) const {
    const size_t indice = nIndiceDuBloc(element);
    if (indice == CConteneurOOXML::kAucun) return std::nullopt;
    uint32_t position = nDebutDuBloc(indice);
    for (const CElementOOXML* niveau = &element; niveau->pclGetParent() != &m_blocs; niveau = niveau->pclGetParent()) {
        position += nDecalageDansParent(*niveau);
    }
    return position;
}

EVisite IConteneurHistoire::nVisiteBlocs(IVisiteurDocument& visiteur, size_t debut, size_t fin) const {
    for (size_t i = debut; i < fin && i < m_blocs.nGetNombreEnfants(); ++i) {
        if (m_blocs.Enfant(i).vnVisiteModele2(visiteur) == EVisite::Arrete) return EVisite::Arrete;
    }
    return EVisite::Continue;
}

}  // namespace zo
