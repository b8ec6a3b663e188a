// ooxml/wordml/editing/story_edits.h: the edits that add, join and remove the blocks of a story.
//
// Each acts at once, under the caller's write lock, and answers the record that undoes it. It answers null, with
// nothing changed, when an element is not where it should be.
#pragma once

#include <vector>

#include "ooxml/tree/node.h"
#include "ooxml/wordml/body/story.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {

class CElementW_tbl;

/// For a story that has no paragraph.
STEdition<CElementW_p> pclCreePremierParagraphe(IConteneurHistoire& histoire);
/// An empty paragraph with the same properties. It takes over the end of a section.
STEdition<CElementW_p> pclInsereParagrapheApres(IParagrapheDocument& paragraphe);
/// Appends the content of the next paragraph, which goes. When that is the first of a table or of a content control,
/// this one takes its place there. The result has this paragraph's properties with `bGardeProprietes`, else the
/// other's; either way it ends the section that the other ended, and no other.
Ref<IRestauration> pclFusionneParagrapheSuivant(IParagrapheDocument& paragraphe, bool bGardeProprietes);

/// Inserts a copy of a block, from any document, after another block. `indice` receives the index of that other block.
STEdition<CElementOOXML> pclInsereCopieApres(CElementOOXML& bloc, const CElementOOXML& source,
                                             size_t* indice = nullptr);
STEdition<CElementW_tbl> pclInsereTableauAvant(IParagrapheDocument& paragraphe, uint32_t nLignes, uint32_t nColonnes);
STEdition<CElementW_tbl> pclInsereTableauApres(IParagrapheDocument& paragraphe, uint32_t nLignes, uint32_t nColonnes);

/// Removes run content, an instruction or a drawing object (with its run when that holds nothing else), the whole field
/// of a field character, a simple field, a link, a bookmark mark or a table. Null for any other node.
Ref<IRestauration> pclSupprimeNoeud(INoeudDocument& noeud);
/// Removes any block. A section that ends in it becomes part of the next.
Ref<IRestauration> pclSupprimeBloc(CElementOOXML& bloc);

// Steps for other edits. The block that is given must be in a list.

/// The nearest paragraph of the same container on one side, past any table; null when there is none.
CElementW_p* pclParagrapheVoisin(const CElementW_p& paragraphe, EVoisinage sens);
/// The same in the order of the story, into and out of tables and content controls.
CElementW_p* pclParagrapheVoisinDansHistoire(const CElementW_p& paragraphe, EVoisinage sens);
/// The range marks that stand after a paragraph and before a later one, `suivant`, outside both, in document order:
/// among the blocks between them, and in the tables and content controls that hold either, up to where the two meet.
/// Those in a branch of an alternate content stay there, beside their twins in the other branches. A join brings them
/// to the seam: left behind, a start could come to follow its end.
std::vector<CElementOOXML*> MarquesEntre(const CElementW_p& paragraphe, const CElementW_p& suivant);
/// Where a block goes to follow another: in the next section when that one ends a section.
STPlace PlaceApresBloc(const CElementOOXML& bloc);
/// What `pclInsereParagrapheApres` does.
CElementW_p& ProlongeParagraphe(CJournalEdition& journal, CElementW_p& paragraphe);

}  // namespace zo
