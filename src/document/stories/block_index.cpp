// document/stories/block_index.cpp: walks one top-level block, or a span, and remembers the contexts that it meets.
#include "document/stories/block_index.h"

#include "document/stories/text_holder.h"
#include "document/visitors/context_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

// Serves positions of paragraphs and tables from a table keyed by block, filled by walking the
// story on demand. Each query takes the mutex and drops the table if the document's generation has
// moved, before it reads or adds to it. Of the lists handed out, only the one of the whole story
// is kept.
std::vector<STContextePosition> ContextesDans(const IDocument& histoire, STEtendue etendue) {
    // Capped before the cast: a length of 4294967295 becomes 2147483647, where a bare cast would
    // give -1.
    const auto longueur = static_cast<int32_t>(std::min<uint32_t>(etendue.nLongueur(), INT32_MAX));
    return RecupereContextePlage(histoire.pclGetRacine(), etendue.debut, longueur);
}

}  // namespace

STContextePosition CIndexBlocs::Contexte(const CElementOOXML* bloc) {
    const IConteneurHistoire* racine = m_histoire.piGetRacineHistoire();
    const size_t indice = racine && bloc ? racine->nIndiceDuBloc(*bloc) : CConteneurOOXML::kAucun;
    if (indice == CConteneurOOXML::kAucun) return {};

    const std::lock_guard garde(m_section);
    OublieSiPerime();
    // The walk covers the top-level block from its start to the next one's, so one miss also fills
    // in whatever else it meets there.
    if (!m_contextes.contains(bloc))
        Retient(ContextesDans(m_histoire, {racine->nDebutDuBloc(indice), racine->nDebutDuBloc(indice + 1)}));
    // A block that the walk did not meet gets a default entry here, and is not walked for again in
    // this generation.
    return m_contextes[bloc];
}

ListeBlocs CIndexBlocs::Tous() {
    const std::lock_guard garde(m_section);
    OublieSiPerime();
    if (!m_tous) m_tous = Retient(CVisiteurContextePosition().Execute(m_histoire.pclGetRacine()));
    return m_tous;
}

ListeBlocs CIndexBlocs::Dans(STEtendue etendue) {
    const std::lock_guard garde(m_section);
    OublieSiPerime();
    return Retient(ContextesDans(m_histoire, etendue));
}

void CIndexBlocs::OublieSiPerime() {
    const uint64_t generation = m_histoire.pclGetCentreNotification()->nGetGeneration();
    // Stores the new generation as it compares: with 4 stored and 5 current, this call forgets,
    // and the next finds 5 and returns.
    if (std::exchange(m_nGeneration, generation) == generation) return;
    // A new table, since clearing a large one would cost as much at each later edit. The old one goes first, then
    // the memory of both.
    decltype(m_contextes)(&m_memoire).swap(m_contextes);
    m_memoire.release();
    m_tous = nullptr;
}

ListeBlocs CIndexBlocs::Retient(std::span<const STContextePosition> contextes) {
    std::vector<Poignee<CElementOOXML>> blocs;
    blocs.reserve(contextes.size());
    for (const STContextePosition& contexte : contextes) {
        CElementOOXML* bloc = contexte.paragraphe ? static_cast<CElementOOXML*>(contexte.paragraphe) : contexte.tableau;
        // Spans may overlap: a block already known keeps its first entry, yet still joins the
        // list.
        m_contextes.try_emplace(bloc, contexte);
        blocs.emplace_back(bloc);
    }
    return std::make_shared<const std::vector<Poignee<CElementOOXML>>>(std::move(blocs));
}

CIndexBlocs& IndexBlocsDe(IDocument& histoire) {
    // Throws `std::bad_cast` for a story whose class does not derive from `CPorteurTexte`.
    return dynamic_cast<CPorteurTexte&>(histoire).IndexBlocs();
}

}  // namespace zo
