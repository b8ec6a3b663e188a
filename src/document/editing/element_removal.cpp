// document/editing/element_removal.cpp: removing an element, and reporting the characters that went with it.
#include "document/editing/element_removal.h"

#include <map>
#include <optional>
#include <ranges>
#include <string>

#include "document/stories/element_span.h"
#include "ooxml/tree/schema.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/range_marks.h"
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

/// Whether a block is just the paragraph that a container left without one is given.
bool bParagrapheNu(const CElementOOXML& bloc) {
    const auto* paragraphe = bloc.pclEn<CElementW_p>();
    return paragraphe && !paragraphe->proprietes && paragraphe->nGetNombreEnfants() == 0 &&
           paragraphe->AttributsConserves().bEstVide();
}

Ref<IRestauration> pclAssureDernierParagraphe(CConteneurOOXML& conteneur) {
    if (conteneur.nGetTypeElement() == ETypeElement::W_body || bFinitParUnParagraphe(conteneur)) return nullptr;
    CJournalEdition journal;
    journal.Insere(STPlace::EnFin(conteneur), std::make_unique<CElementW_p>());
    return journal.pclRestauration();
}

void AjouteMarques(CElementOOXML& parent, std::vector<CElementOOXML*>& marques) {
    for (const ElementPossede& enfant : parent.Enfants()) {
        if (bEstMarquePlage(*enfant)) {
            marques.push_back(enfant.get());
        } else {
            AjouteMarques(*enfant, marques);
        }
    }
}

/// What pairs the two marks of a range: its kind (the mark's name less its Start or End) and its id as a reader takes
/// it, "06" as 6. None for a proofing mark, which has no id, and goes with its text.
std::optional<std::pair<std::string, std::string>> CleDePlage(const CElementOOXML& marque) {
    std::string genre(marque.Nom().local);
    for (const std::string_view bout : {"Start", "End"}) {
        if (genre.ends_with(bout)) genre.resize(genre.size() - bout.size());
    }
    if (const auto* signet = marque.pclEn<ISignetTexte>()) return std::pair(genre, std::to_string(signet->id));
    std::optional<std::pair<std::string, std::string>> cle;
    if (const auto* conteneur = marque.pclEn<CConteneurOOXML>()) {
        conteneur->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
            if (!cle && bDesigneAttribut(STNom("w:id"), attribut.nom))
                cle.emplace(genre, sCleIdentifiant(attribut.valeur));
        });
    }
    return cle;
}

/// The marks in an element of the bookmarks, comments' ranges and permissions whose other mark is outside it, in the
/// order of the text.
std::vector<CElementOOXML*> MarquesQuiSortent(CElementOOXML& element) {
    std::vector<CElementOOXML*> marques;
    AjouteMarques(element, marques);
    std::map<std::pair<std::string, std::string>, int> bouts;
    for (const CElementOOXML* marque : marques) {
        if (auto cle = CleDePlage(*marque)) ++bouts[std::move(*cle)];
    }
    std::erase_if(marques, [&](const CElementOOXML* marque) {
        const auto cle = CleDePlage(*marque);
        return !cle || bouts[*cle] != 1;
    });
    return marques;
}

/// The paragraph next to a block in its container, past the marks between them; none when a table or another block
/// comes first, which a mark moved over it would take into its span or leave out of it.
CElementW_p* pclParagrapheABord(const CElementOOXML& bloc, EVoisinage sens) {
    const CElementOOXML* parent = bloc.pclGetParent();
    const auto& freres = parent->Enfants();
    const auto ici = std::ranges::find(freres, &bloc, &ElementPossede::get);
    const auto voisin = [](const ElementPossede& frere) -> std::optional<CElementW_p*> {
        if (bEstMarquePlage(*frere)) return std::nullopt;
        return frere->pclEn<CElementW_p>();
    };
    if (sens == EVoisinage::Apres) {
        for (auto it = std::next(ici); it != freres.end(); ++it) {
            if (const std::optional<CElementW_p*> paragraphe = voisin(*it)) return *paragraphe;
        }
    } else {
        for (auto it = ici; it != freres.begin();) {
            if (const std::optional<CElementW_p*> paragraphe = voisin(*--it)) return *paragraphe;
        }
    }
    return nullptr;
}

}  // namespace

void GardeLesSignetsQuiSortent(CJournalEdition& journal, CElementOOXML& element) {
    const std::vector<CElementOOXML*> marques = MarquesQuiSortent(element);
    if (marques.empty()) return;
    const bool bBloc = element.pclEn<CElementW_p>() || element.pclEn<CElementW_tbl>();
    if (CElementW_p* suivant = bBloc ? pclParagrapheABord(element, EVoisinage::Apres) : nullptr) {
        for (CElementOOXML* marque : marques | std::views::reverse) journal.Deplace(*marque, {suivant, 0});
    } else if (CElementW_p* precedent = bBloc ? pclParagrapheABord(element, EVoisinage::Avant) : nullptr) {
        for (CElementOOXML* marque : marques) journal.Deplace(*marque, {precedent, precedent->nGetNombreEnfants()});
    } else {
        // Within a paragraph, or alone in its cell, a mark stands where the element stood.
        CElementOOXML* parent = element.pclGetParent();
        for (CElementOOXML* marque : marques) {
            const auto ici = std::ranges::find(parent->Enfants(), &element, &ElementPossede::get);
            journal.Deplace(*marque, {parent, static_cast<size_t>(ici - parent->Enfants().begin())});
        }
    }
}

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

    const bool bNu = bParagrapheNu(*element);

    CJournalEdition journal;
    GardeLesSignetsQuiSortent(journal, *element);
    Garde(journal.pclRestauration());
    if (!Garde(pclSupprimeBloc(*element))) return false;
    const uint32_t longueurRetrait = histoire.Blocs().nGetLongueur();
    // The paragraph that a cell left without a last one gets stands at its end: where the element stood, or, in a cell
    // that ended with a table already, after that table.
    std::optional<STEtendue> ajoute;
    if (Garde(pclAssureDernierParagraphe(conteneur))) ajoute = EtendueDe(Histoire(), *conteneur.Enfants().back());
    const bool bAjouteAilleurs = ajoute && ajoute->debut != etendue->debut;
    // The empty paragraph that ends a cell or a header, given another as bare in its place, leaves the story as it was:
    // there is nothing to undo.
    if (ajoute && !bAjouteAilleurs && bNu) return false;

    if (etiquette) {
        SignaleTexte(etendue->debut, etiquette, -1);
        Modifications().back().nature = ENatureModification::Structure;
    }
    const uint32_t longueurApres = bAjouteAilleurs ? longueurRetrait : histoire.Blocs().nGetLongueur();
    const auto delta = static_cast<int32_t>(longueurApres + etiquette - longueurAvant);
    SignaleTexte(etendue->debut, etendue->nLongueur() - etiquette, delta);
    if (bAjouteAilleurs) SignaleTexte(ajoute->debut, 0, static_cast<int32_t>(ajoute->nLongueur()));
    if (bFermeUneSection) SignaleTout();
    return true;
}

}  // namespace zo
