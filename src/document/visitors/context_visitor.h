// document/visitors/context_visitor.h: the paragraphs and tables that a range touches, with what encloses them.
#pragma once

#include "document/visitors/base_visitor.h"
#include "document/visitors/position_records.h"

namespace zo {

/// Gives the contexts in the order in which they end, so a table, whose context has no paragraph, follows its content.
/// The walk stops after the range: a table that goes on beyond it has no context of its own. A context names no link:
/// a link ends within its paragraph, before the paragraph's end, where its context is kept, so the walk skips what a
/// paragraph holds.
class CVisiteurContextePosition final : public CVisiteurDocument {
public:
    /// For the whole story.
    CVisiteurContextePosition() : m_plage{0, kSansPosition} {}
    /// A negative length counts backwards; 0 is a caret.
    CVisiteurContextePosition(uint32_t debut, int32_t longueur) : m_plage(STEtendue::De(debut, longueur)) {}

    /// Walks only the blocks that the range needs.
    std::vector<STContextePosition> Execute(const CRacineHistoire& racine);

private:
    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override;
    EVisite vFinParagraphe(IParagrapheDocument& paragraphe, bool bVide) override;
    EVisite vDebutTableau(ITableauDocument& tableau) override;
    EVisite vFinTableau(ITableauDocument& tableau) override;
    EVisite vDebutLigne(ILigneDocument& ligne) override;
    EVisite vFinLigne(ILigneDocument& ligne) override;
    EVisite vDebutCellule(ICelluleDocument& cellule) override;
    EVisite vFinCellule(ICelluleDocument& cellule) override;

    EVisite nRetient(STEtendue etendue);

    const STEtendue m_plage;
    STContextePosition m_courant;
    std::vector<STContextePosition> m_horsTableaux;
    std::vector<STContextePosition> m_contextes;
};

/// The caller holds the story's lock.
inline std::vector<STContextePosition> RecupereContextePlage(const CRacineHistoire& racine, uint32_t debut,
                                                             int32_t longueur) {
    return CVisiteurContextePosition(debut, longueur).Execute(racine);
}

}  // namespace zo
