// document/visitors/text_search.h: finds a text, or a drawing object by its name, in every story of a document.
#pragma once

#include <string>

#include "document/visitors/all_stories.h"
#include "document/visitors/position_records.h"

namespace zo {

struct STRecherche {
    std::u16string texte;
    /// `kMappeRecherche` ignores case and accents, those too that a decomposed text puts after their letter, which then
    /// belong to its occurrence.
    uint32_t drapeauxMappage = 0;
    bool bMotsEntiers = false;
    /// Seeks, in place of the text, the drawing objects that have this name or description (UTF-8), the VML shapes of
    /// this id, or a shape of this name.
    std::optional<std::string> nom;
};

struct STOccurrence {
    CRacineHistoire racine;
    STEtendue etendue;
    /// One for each piece of text, or the drawing object. Of what encloses them, they give only the paragraph.
    std::vector<STSegmentTexte> segments;
};

/// An occurrence may span runs, links, fields and soft hyphens, but nothing that shows: no paragraph mark, break, tab,
/// symbol or drawing. Occurrences do not overlap. A page break of the last layout, which an occurrence may span too,
/// ends a word. The text boxes of a canvas are not searched.
///
/// Two choices of its own. An occurrence whose characters are split by a mark or a tab is not one of the text sought
/// (a replacement would take the mark or the tab away with it), so such a thing ends a passage, and stands for a
/// separator between words. And each passage is searched whole, so that no occurrence is missed: after a mismatch the
/// search starts again at the next character, and "aab" is found in "aaab".
class CVisiteurRechercheTexte final : public CVisiteurHistoires {
public:
    /// A restriction is a span of the root's story. It takes in the text boxes anchored there, and no header or footer.
    CVisiteurRechercheTexte(const CRacineHistoire& racine, STRecherche recherche,
                            std::optional<STEtendue> restriction = std::nullopt);

    /// The occurrences in the order of the walk. The caller holds the read lock.
    std::vector<STOccurrence> Execute();

private:
    /// A piece of the passage, and where its characters start there.
    struct STMorceau {
        INoeudTexte* texte;
        uint32_t position;
        size_t indice;
    };

    bool bVisiteHistoire(const CRacineHistoire& racine) override;
    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override;
    EVisite vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) override;
    EVisite vTexte(INoeudTexte& texte) override;
    EVisite vImage(IObjetDessin& objet) override;
    EVisite vForme(IFormeTexte& forme) override;
    EVisite vZoneDessin(ICanevasDessin&) override { return EVisite::Continue; }

    void CherchePassage();
    bool bEstUnMot(size_t debut, size_t fin) const;
    STOccurrence Occurrence(size_t debut, size_t fin) const;
    STSegmentTexte Segment(INoeudDocument& element, STEtendue piece, STEtendue partie) const;
    void RetientObjet();

    const CRacineHistoire m_racine;
    const STRecherche m_recherche;
    const std::optional<STEtendue> m_restriction;
    const std::u16string m_sMotif;
    STContextePosition m_contexte;
    /// The text since the last thing that an occurrence cannot span.
    std::u16string m_sPassage;
    std::vector<STMorceau> m_morceaux;
    /// Where the passage holds a page break of the last layout, in increasing order. A word ends there.
    std::vector<size_t> m_sautsDePage;
    /// The drawing object that is being walked, until it is retained.
    IObjetDessin* m_pObjet = nullptr;
    uint32_t m_nPositionObjet = 0;
    std::vector<STOccurrence> m_occurrences;
};

}  // namespace zo
