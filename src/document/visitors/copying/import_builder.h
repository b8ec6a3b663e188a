// document/visitors/copying/import_builder.h: makes the clone of a package a document that holds only a selection.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "document/visitors/copying/selected_content.h"

namespace zo {

/// Gives a copy of a block, which its source's story holds, the other end of each comment's range or permission's that
/// it holds one end of, the one that a reader pairs with it, at the edge of its first or its last paragraph: the range
/// then bounds in the copy what it bounds of the block in the story.
void FermePlagesCoupees(CElementOOXML& copie, CElementOOXML& source);

/// Give it to `pclClone` of the story's package, under the same read lock as its construction.
///
/// The selection, from whichever story, becomes the body. What lies in one cell loses its table, unless the selection
/// holds the whole table; otherwise the rows that are met keep all their cells, emptied where the selection misses
/// them, so that each cell keeps its column of the grid. A field or a bookmark that the selection holds in part gives
/// only the part of its content that is selected; a comment's range or a permission's that it cuts keeps both its ends.
/// The copy has no header or footer, and no picture or link that it does not use. A chain of text boxes keeps to the
/// boxes that the copy holds.
///
/// The package is cloned first with a body that holds only its final section; `ApresClonePaquet` then clones the blocks
/// of the selection's story into that body, and repairs what the cut left.
class CConstructeurImportDocx final : public IObservateurClone {
public:
    CConstructeurImportDocx(const CRacineHistoire& racine, std::span<const STEtendue> plages)
        : m_pHistoire(racine.pclGetHistoire()), m_selection(racine, plages) {}

    bool bAvantClonePartie(const CPartieOOXML& source) override;
    bool bAvantCloneElement(CElementOOXML* parent, const CElementOOXML& source) override;
    void ApresCloneElement(CElementOOXML* parent, const CElementOOXML& source, CElementOOXML& copie) override;
    void ApresClonePaquet(const CPaquetDocx& source, CPaquetDocx& copie) override;

private:
    /// Where in the copy an element that it leaves out, below a block of the story, would have stood: among the
    /// children of `parent`, before the one that is at `indice` once the element is left out.
    struct STPlaceLaissee {
        const CElementOOXML* source;
        Poignee<CConteneurOOXML> parent;
        size_t indice;
    };

    bool bLaisseDeCote(const CElementOOXML& source) const;
    const std::unordered_set<const CElementOOXML*>& MarquesHorsSelection() const;
    void RemplitCorps(CConteneurOOXML& corps);
    void CompleteLesPlages(std::vector<ElementPossede>& blocs, std::span<const size_t> copies) const;

    const IConteneurHistoire* m_pHistoire;
    const STContenuSelectionne m_selection;
    bool m_bCopieSelection = false;
    /// Whether a copied text box continues a chain, or continues in another shape.
    bool m_bChaines = false;
    /// The element that is being copied with all that it holds.
    const CElementOOXML* m_pEntier = nullptr;
    /// The copied simple fields that the selection takes in part, inner ones first.
    std::vector<Poignee<CConteneurOOXML>> m_champsPartiels;
    /// The elements that the copy leaves out below the blocks of the story, in its order, with their places.
    std::vector<STPlaceLaissee> m_laisses;
    /// The copied tables, inner ones first, and whether each is to be replaced by its paragraphs.
    std::vector<std::pair<Poignee<CConteneurOOXML>, bool>> m_tableaux;
    /// The marks between blocks of the ranges that lie wholly outside the selection, once they are sought.
    mutable std::optional<std::unordered_set<const CElementOOXML*>> m_marquesHors;
    /// The source of each copied mark of a range.
    std::unordered_map<const CElementOOXML*, const CElementOOXML*> m_sourcesMarques;
};

}  // namespace zo
