// document/visitors/span_tree.h: the content of an element as a tree of spans.
#pragma once

#include "document/visitors/base_visitor.h"
#include "document/visitors/position_records.h"

namespace zo {

/// Texts and drawings are leaves; links and fields hold their content. The span of a field is empty and stands at its
/// beginning, and only an outermost field lists its instruction.
class CVisiteurArbreSegments final : public CVisiteurDocument {
public:
    /// `position` is that of the first character of what will be walked.
    explicit CVisiteurArbreSegments(uint32_t position) : CVisiteurDocument(position) {}

    std::vector<STFormatSegment> DeplaceSegments() { return std::move(m_racine); }

private:
    EVisite vTexte(INoeudTexte& texte) override;
    EVisite vImage(IObjetDessin& objet) override;
    EVisite vDebutLien(IHyperlienDocument& lien) override;
    EVisite vDebutChampSimple(IChampSimple& champ) override;
    EVisite vCaractereChamp(ICaractereChamp& caractere) override;
    EVisite vInstructionChamp(IInstructionChamp& instruction) override;

    STFormatSegment& Ajoute(INoeudDocument& element, uint32_t longueur);

    struct STNiveau {
        STFormatSegment* champ;
        bool bDansResultat;
    };

    std::vector<STFormatSegment> m_racine;
    std::vector<STNiveau> m_champs;  ///< The open ones. Only the innermost grows, so none of them moves.
    size_t m_nChampsIgnores = 0;     ///< Those that are open too deep to have a level.
};

/// The spans of what an element holds, whose first character is at `position`.
std::vector<STFormatSegment> ArbreSegments(CElementOOXML& element, uint32_t position);

}  // namespace zo
