// document/fields/field_collector.h: finds the fields of a story, before any is changed.
#pragma once

#include <optional>

#include "document/story.h"
#include "document/visitors/all_stories.h"
#include "document/visitors/position_records.h"
#include "ooxml/wordml/inline/field.h"

namespace zo {

/// It holds its elements by handle: the update of a field that encloses it may remove them.
struct STChamp {
    Poignee<IChampSimple> simple;  ///< Null for a complex field, which has the next three.
    Poignee<ICaractereChamp> debut, fin;
    bool bASeparateur = false;
    std::u16string instruction;
    Poignee<IInstructionChamp> premierMorceau;  ///< Gives its format to a new result.
    std::u16string langue;
    std::vector<Poignee<CElementW_t>> resultat;
    /// Some field of the result stands between two of its texts.
    bool bChampEntreTextes = false;

    /// Up to its last position, which it leaves out; nothing once it has left the story.
    std::optional<STEtendue> Etendue(const IDocument& histoire) const;
};

/// Locked fields are left out, with all that they hold.
class CCollecteurChamps final : public CVisiteurHistoires {
public:
    /// Collects the fields that meet `plage`; without one, all of them, and the stories that hang off this one.
    CCollecteurChamps(IDocument& histoire, std::optional<STEtendue> plage, bool bAvecEntetes);

    std::vector<STChamp> champs;  ///< In the order of their ends.
    std::vector<Ref<IDocument>> sousDocuments;

private:
    struct STOuvert {
        STChamp champ;
        uint32_t position;
        bool bVerrouille;
        bool bChampApresTexte = false;  ///< A field has opened in the result after some of its text.
        /// A simple field in which a complex one that began before it goes on or ends.
        bool bCroise = false;
    };

    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override;
    EVisite vTexte(INoeudTexte& texte) override;
    EVisite vImage(IObjetDessin&) override { return m_plage ? EVisite::Continue : EVisite::Entre; }
    EVisite vCaractereChamp(ICaractereChamp& caractere) override;
    EVisite vInstructionChamp(IInstructionChamp& morceau) override;
    EVisite vDebutChampSimple(IChampSimple& champ) override;
    EVisite vFinChampSimple(IChampSimple& champ) override;
    bool bVisiteHistoire(const CRacineHistoire& racine) override;

    void Ouvre(STChamp champ, bool bVerrouille);
    void Ferme();
    /// The innermost open field, when it is a complex one.
    STChamp* pclComplexeOuvert();

    IDocument& m_histoire;
    const std::optional<STEtendue> m_plage;
    std::vector<STOuvert> m_ouverts;
};

}  // namespace zo
