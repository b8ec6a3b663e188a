// document/visitors/copying/selected_content.cpp: walks each range of a selection.
#include "document/visitors/copying/selected_content.h"

#include "document/visitors/base_visitor.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

// Fills the sets of the selection by walking the story once for each range, after the ranges have
// been sorted and joined. A walk notes the paragraphs, tables and simple fields that lie inside
// its range as whole, and the other things it takes as covered, with their ancestors accepted.
// Complex fields and bookmarks are decided at their end mark, so those still open are held in the
// visitor and go with it when its range is done.
class CVisiteurSelection final : public CVisiteurDocument {
public:
    CVisiteurSelection(STContenuSelectionne& contenu, STEtendue plage) : m_contenu(contenu), m_plage(plage) {}

private:
    // A complex field whose end character has not been met. What belongs to a field nested in it
    // is kept in an entry of its own.
    struct STChampOuvert {
        uint32_t debut;
        std::vector<const CElementOOXML*> elements;
    };

    // Right only while the walk stands at the start of the element, since the start is taken from
    // the walk and not from the element.
    STEtendue Etendue(const CElementOOXML& element) const {
        return STEtendue::De(nGetPosition(), element.nGetLongueur());
    }
    /// Unlike `bContient`, it takes what has no length at either end of the range.
    bool bPrend(STEtendue etendue) const { return m_plage.debut <= etendue.debut && etendue.fin <= m_plage.fin; }

    // An element is accepted together with all its ancestors, so the climb can end at the first
    // one that is known.
    void Accepte(const CElementOOXML* element) {
        while (element && m_contenu.acceptes.insert(element).second) element = element->pclGetParent();
    }
    void Couvre(const CElementOOXML& element) {
        m_contenu.couverts.insert(&element);
        Accepte(element.pclGetParent());
    }

    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override {
        const STEtendue etendue = Etendue(paragraphe);
        if (etendue.fin <= m_plage.debut) return EVisite::Continue;
        // An empty range at 5 must still enter a paragraph that starts at 5, hence the first test;
        // a range of 5 to 9 stops at one that starts at 9.
        if (etendue.debut > m_plage.debut && etendue.debut >= m_plage.fin) return EVisite::Arrete;
        // The mark is left out: a paragraph of 10 to 15 is whole for a range of 10 to 14.
        if (bPrend({etendue.debut, etendue.fin - 1})) m_contenu.entiers.insert(&paragraphe);
        Accepte(&paragraphe);
        // Counted once for each container: two paragraphs of one cell add one to the cell and to
        // what holds it, and a paragraph of another cell adds one more to what both share.
        if (const CElementOOXML* parent = paragraphe.pclGetParent(); m_contenu.parents.insert(parent).second) {
            for (; parent; parent = parent->pclGetParent()) ++m_contenu.conteneurs[parent];
        }
        return EVisite::Entre;
    }

    EVisite vDebutTableau(ITableauDocument& tableau) override {
        const STEtendue etendue = Etendue(tableau);
        // This does not accept the table: the paragraphs met in it do.
        if (bPrend(etendue)) m_contenu.entiers.insert(&tableau);
        // A table that covers no position (every cell in a control) has no paragraph to be met by: it goes whole.
        if (etendue.bVide() && m_plage.bChevauche(etendue)) Couvre(tableau);
        return CVisiteurDocument::vDebutTableau(tableau);
    }

    EVisite vTexte(INoeudTexte& texte) override {
        const STEtendue piece = Etendue(texte);
        // An empty range inside a text overlaps it but takes no character, so it is refused apart.
        if (!m_plage.bChevauche(piece) || m_plage.bVide()) return EVisite::Continue;
        Couvre(texte);
        // Counted from the start of the text: a range of 12 to 20 takes 2 to 5 of a text that lies
        // at 10 to 15. Another range that meets the text adds its own entry.
        m_contenu.caracteres[&texte].push_back(
            {std::max(piece.debut, m_plage.debut) - piece.debut, std::min(piece.fin, m_plage.fin) - piece.debut});
        return EVisite::Continue;
    }

    EVisite vImage(IObjetDessin& objet) override {
        CElementOOXML& element = *objet.pclGetElement();
        const CElementOOXML* porteur = pclPorteurDansRun(element);
        // An object that floats goes with the paragraph that anchors it, wherever the range lies in that paragraph.
        const bool bFlottant = objet.nGetModeHabillage() != EModeHabillage::EnLigne;
        if (bFlottant || bPrend(Etendue(element))) Couvre(porteur ? *porteur : element);
        return EVisite::Continue;
    }

    EVisite vDebutChampSimple(IChampSimple& champ) override {
        // One that is met in part is accepted too, as the holder of its result: the copy then leaves it out.
        if (bPrend(Etendue(champ))) {
            m_contenu.entiers.insert(&champ);
            Accepte(&champ);
        }
        return EVisite::Entre;
    }

    EVisite vCaractereChamp(ICaractereChamp& caractere) override {
        if (caractere.genre == EGenreCaractereChamp::Debut) m_champs.push_back({nGetPosition()});
        if (m_champs.empty()) return EVisite::Continue;
        m_champs.back().elements.push_back(&caractere);
        if (caractere.genre != EGenreCaractereChamp::Fin) return EVisite::Continue;
        // The end character counts: a field from 4 whose end character is at 9 needs a range that
        // covers 4 to 10. Otherwise its characters and instructions stay uncovered, and only what
        // was taken of its result remains.
        if (bPrend({m_champs.back().debut, nGetPosition() + 1})) {
            for (const CElementOOXML* element : m_champs.back().elements) Couvre(*element);
        }
        m_champs.pop_back();
        return EVisite::Continue;
    }

    EVisite vInstructionChamp(IInstructionChamp& instruction) override {
        if (!m_champs.empty()) m_champs.back().elements.push_back(&instruction);
        return EVisite::Continue;
    }

    EVisite vDebutSignet(ISignetTexte& signet) override {
        if (bPrend(Etendue(signet))) m_signets[signet.id] = &signet;
        return EVisite::Continue;
    }

    EVisite vFinSignet(ISignetTexte& signet) override {
        // The two marks are covered together or not at all, and both must lie in the same range.
        if (const auto debut = m_signets.find(signet.id); debut != m_signets.end() && bPrend(Etendue(signet))) {
            Couvre(*debut->second);
            Couvre(signet);
        }
        return EVisite::Continue;
    }

    STContenuSelectionne& m_contenu;
    const STEtendue m_plage;
    std::vector<STChampOuvert> m_champs;
    std::unordered_map<int32_t, const ISignetTexte*> m_signets;
};

/// In order, and joined where they touch.
std::vector<STEtendue> Normalise(std::span<const STEtendue> plages) {
    std::vector<STEtendue> triees(plages.begin(), plages.end());
    std::ranges::sort(triees, {}, &STEtendue::debut);
    std::vector<STEtendue> jointes;
    for (const STEtendue& plage : triees) {
        if (jointes.empty() || jointes.back().fin < plage.debut) jointes.push_back(plage);
        // The maximum keeps a range that lies inside the one before from cutting it short: 2 to 9
        // followed by 3 to 5 stays 2 to 9.
        jointes.back().fin = std::max(jointes.back().fin, plage.fin);
    }
    return jointes;
}

}  // namespace

STContenuSelectionne::STContenuSelectionne(const CRacineHistoire& racine, std::span<const STEtendue> plages) {
    for (const STEtendue& plage : Normalise(plages))
        CVisiteurSelection(*this, plage).nParcourtDepuis(racine, plage.debut);
}

}  // namespace zo
