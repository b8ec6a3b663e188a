// ooxml/wordml/body/blocks.cpp: which names of block content become which classes.
#include "ooxml/wordml/body/blocks.h"

#include <algorithm>
#include <ranges>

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

/// What a story's content ends with in the file.
enum class EDernierBloc : uint8_t { Aucun, Paragraphe, Tableau };

/// The marks of the tracked changes of custom XML, which the model keeps as it read them: they may stand among blocks,
/// but a story or a cell that ends with them still needs a paragraph after its last table, or one of its own.
constexpr STNom kMarquesBalisage[] = {
    "w:customXmlInsRangeStart",    "w:customXmlInsRangeEnd",        "w:customXmlDelRangeStart",
    "w:customXmlDelRangeEnd",      "w:customXmlMoveFromRangeStart", "w:customXmlMoveFromRangeEnd",
    "w:customXmlMoveToRangeStart", "w:customXmlMoveToRangeEnd",
};

bool bEstMarqueBalisage(const CElementOOXML& element) {
    return std::ranges::find(kMarquesBalisage, element.Nom()) != std::end(kMarquesBalisage);
}

EDernierBloc DernierBlocEcrit(const CElementOOXML& conteneur);

/// What a child of a story's content is written as. Paragraphs and bookmark marks, the children met most, are told by
/// their type alone.
EDernierBloc BlocEcrit(const ElementPossede& enfant) {
    switch (enfant->nGetTypeElement()) {
        case ETypeElement::W_p: return EDernierBloc::Paragraphe;
        case ETypeElement::W_bookmarkStart:
        case ETypeElement::W_bookmarkEnd:
        case ETypeElement::W_sdtPr: return EDernierBloc::Aucun;
        case ETypeElement::W_tbl: return enfant->bDoitEcrire() ? EDernierBloc::Tableau : EDernierBloc::Aucun;
        default: break;
    }
    // A content control or another wrapper ends as its content does; one left empty is no block.
    if (bEstEnveloppe(*enfant)) return DernierBlocEcrit(*enfant);
    // A wrapper's own properties are no block. Another block that the file gives (a chunk of other content, alternative
    // content), which the model keeps as it read it, counts as a paragraph wherever it stands, in a wrapper as well.
    const bool bBloc = enfant->bDoitEcrire() && !bEstMarquePlage(*enfant) && !bEstMarqueBalisage(*enfant) &&
                       !bProprietesEnveloppe(*enfant);
    return bBloc ? EDernierBloc::Paragraphe : EDernierBloc::Aucun;
}

/// Walks from the end, where a story's content nearly always has its last paragraph.
EDernierBloc DernierBlocEcrit(const CElementOOXML& conteneur) {
    for (const ElementPossede& enfant : conteneur.Enfants() | std::views::reverse) {
        if (const EDernierBloc bloc = BlocEcrit(enfant); bloc != EDernierBloc::Aucun) return bloc;
    }
    return EDernierBloc::Aucun;
}

void EcritParagrapheVide(CContexteEcritureXML& contexte) {
    contexte.DebutElement("w:p");
    contexte.FinElement();
}

}  // namespace

bool bAUnBloc(const CElementOOXML& conteneur) {
    return DernierBlocEcrit(conteneur) != EDernierBloc::Aucun;
}

void EcritParagrapheSiAucunBloc(const CElementOOXML& conteneur, CContexteEcritureXML& contexte) {
    if (!bAUnBloc(conteneur)) EcritParagrapheVide(contexte);
}

bool bFinitParUnParagraphe(const CElementOOXML& conteneur) {
    return DernierBlocEcrit(conteneur) == EDernierBloc::Paragraphe;
}

void EcritParagrapheSiFinSansParagraphe(const CElementOOXML& cellule, CContexteEcritureXML& contexte) {
    if (!bFinitParUnParagraphe(cellule)) EcritParagrapheVide(contexte);
}

}  // namespace zo
