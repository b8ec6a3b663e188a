// document/editing/element_removal.cpp: removing an element, and reporting the characters that went with it.
#include "document/editing/element_removal.h"

#include <ranges>

#include "document/stories/element_span.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

/// The cell that holds an element, or else the story.
CConteneurOOXML& ConteneurDeBlocs(const CElementOOXML& element, const IConteneurHistoire& histoire) {
    for (CElementOOXML* parent = element.pclGetParent(); parent != &histoire.Blocs(); parent = parent->pclGetParent()) {
        if (auto* cellule = parent->pclEn<CElementW_tc>()) return *cellule;
    }
    return histoire.Blocs();
}

bool bFinitParUnParagraphe(const CConteneurOOXML& conteneur) {
    for (const ElementPossede& bloc : conteneur.Enfants() | std::views::reverse) {
        if (bloc->pclEn<CElementW_tbl>()) return false;
        if (bloc->nGetLongueur() > 0) return true;
    }
    return false;
}

Ref<IRestauration> pclAssureDernierParagraphe(CConteneurOOXML& conteneur) {
    if (conteneur.nGetTypeElement() == ETypeElement::W_body || bFinitParUnParagraphe(conteneur)) return nullptr;
    CJournalEdition journal;
    journal.Insere(STPlace::EnFin(conteneur), std::make_unique<CElementW_p>());
    return journal.pclRestauration();
}

}  // namespace

bool CCommandeSupprimeElement::Applique() {
    CElementOOXML* element = m_element.get();
    const std::optional<STEtendue> etendue = element ? EtendueDe(Histoire(), *element) : std::nullopt;
    if (!etendue) return false;

    const IConteneurHistoire& histoire = *Histoire().piGetRacineHistoire();
    const uint32_t longueurAvant = histoire.Blocs().nGetLongueur();
    const auto* paragraphe = element->pclEn<CElementW_p>();
    const uint32_t etiquette = paragraphe && paragraphe->bEstNumerote() ? 1 : 0;
    const bool bFermeUneSection = !SectionsClosesPar(*element).empty();
    CConteneurOOXML& conteneur = ConteneurDeBlocs(*element, histoire);

    if (!Garde(pclSupprimeBloc(*element))) return false;
    Garde(pclAssureDernierParagraphe(conteneur));

    if (etiquette) {
        SignaleTexte(etendue->debut, etiquette, -1);
        Modifications().back().nature = ENatureModification::Structure;
    }
    const auto delta = static_cast<int32_t>(histoire.Blocs().nGetLongueur() + etiquette - longueurAvant);
    SignaleTexte(etendue->debut, etendue->nLongueur() - etiquette, delta);
    if (bFermeUneSection) SignaleTout();
    return true;
}

}  // namespace zo
