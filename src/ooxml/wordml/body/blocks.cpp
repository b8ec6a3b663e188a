// ooxml/wordml/body/blocks.cpp: which names of block content become which classes.
#include "ooxml/wordml/body/blocks.h"

#include <algorithm>

#include "ooxml/tree/tables.h"
#include "ooxml/tree/writer.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/range_marks.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {

constexpr STEnfant kLignesBlocs[] = {
    Liste<CElementW_p>("w:p"), Liste<CElementW_tbl>("w:tbl"), Liste<CElementW_sdt>("w:sdt"),
    Famille(kMarquesSignet),   Famille(kEnveloppes),
};
constinit const FamilleEnfants kBlocs = kLignesBlocs;

namespace {

bool bEnveloppeUnBloc(const CElementOOXML& enveloppe);

/// Whether a child of a story's content is written as a block. Paragraphs and bookmark marks, the children met most,
/// are told by their type alone.
bool bBlocEcrit(const ElementPossede& enfant, bool bDansEnveloppe) {
    switch (enfant->nGetTypeElement()) {
        case ETypeElement::W_p: return true;
        case ETypeElement::W_bookmarkStart:
        case ETypeElement::W_bookmarkEnd: return false;
        case ETypeElement::W_tbl: return enfant->bDoitEcrire();
        default: break;
    }
    if (bEstEnveloppe(*enfant)) return bEnveloppeUnBloc(*enfant);
    // A wrapper's own properties are no block.
    return !bDansEnveloppe && enfant->bDoitEcrire() && !bEstMarquePlage(*enfant);
}

/// Whether a content control or another wrapper holds a paragraph, or a table that is written, at any depth: one left
/// empty gives its holder no block.
bool bEnveloppeUnBloc(const CElementOOXML& enveloppe) {
    return std::ranges::any_of(enveloppe.Enfants(),
                               [](const ElementPossede& enfant) { return bBlocEcrit(enfant, true); });
}

}  // namespace

void EcritParagrapheSiAucunBloc(const CElementOOXML& conteneur, CContexteEcritureXML& contexte) {
    const auto bBloc = [](const ElementPossede& enfant) { return bBlocEcrit(enfant, false); };
    if (std::ranges::any_of(conteneur.Enfants(), bBloc)) return;
    contexte.DebutElement("w:p");
    contexte.FinElement();
}

}  // namespace zo
