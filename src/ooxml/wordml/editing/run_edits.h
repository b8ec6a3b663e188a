// ooxml/wordml/editing/run_edits.h: the steps on runs that the edits of a paragraph share.
#pragma once

#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/run.h"

namespace zo {

/// The child of a run that is or holds an element (the `w:drawing` of a picture, say); null when no run of the
/// element's own paragraph holds it.
CElementOOXML* pclPorteurDansRun(CElementOOXML& element);

/// A run that holds one piece of content, and has no properties.
std::unique_ptr<CElementW_r> pclCreeRun(ElementPossede contenu);

/// Moves the children of a run from `indice` on into a new run, right after it and with the same properties.
CElementW_r& pclSepareRun(CJournalEdition& journal, CElementW_r& run, size_t indice);

/// The place for a new run on one side of a child of a run. That run, which must be attached, is split there unless the
/// child is at that end of it.
STPlace OuvrePlaceACote(CJournalEdition& journal, CElementOOXML& contenu, EVoisinage cote);

/// Gives a child of an attached run a run of its own with the same properties, unless its run holds nothing else: a
/// change to the run's properties then reaches only that child. Null, with nothing changed, when its parent is no run.
CElementW_r* pclIsoleDansSonRun(CJournalEdition& journal, CElementOOXML& contenu);

/// Which of the elements that a run leaves without a character go with it.
enum class EEnglobantsVides {
    /// Wrappers and content controls, which no position could reach any more.
    SansMarque,
    /// Those, and the links and simple fields that hold nothing more, when the field that the run belongs to goes
    /// whole.
    AvecLiensEtChampsSimples,
};

/// Removes content from its run, or the run when it holds nothing else. The elements of the paragraph that the run
/// leaves without a character go too, and any bookmark marks in them take their place.
void RetireDuRun(CJournalEdition& journal, CElementOOXML& contenu,
                 EEnglobantsVides englobants = EEnglobantsVides::SansMarque);

/// Removes an element of a paragraph's content whole, such as a link, a simple field or a run, with the wrappers and
/// content controls of the paragraph that it leaves without a character.
void RetireDuParagraphe(CJournalEdition& journal, CElementOOXML& element);

}  // namespace zo
