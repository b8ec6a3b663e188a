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

/// Whether a content control or another wrapper holds a paragraph, or a table that is written, at any depth: its own
/// properties are no block, and one left empty gives its holder none.
bool bEnveloppeUnBloc(const CElementOOXML& enveloppe) {
    return std::ranges::any_of(enveloppe.Enfants(), [](const ElementPossede& enfant) {
        if (bEstEnveloppe(*enfant)) return bEnveloppeUnBloc(*enfant);
        return (enfant->pclEn<CElementW_p>() || enfant->pclEn<CElementW_tbl>()) && enfant->bDoitEcrire();
    });
}

}  // namespace

void EcritParagrapheSiAucunBloc(const CElementOOXML& conteneur, CContexteEcritureXML& contexte) {
    const auto bBlocEcrit = [](const ElementPossede& enfant) {
        if (bEstMarquePlage(*enfant) || !enfant->bDoitEcrire()) return false;
        return !bEstEnveloppe(*enfant) || bEnveloppeUnBloc(*enfant);
    };
    if (std::ranges::any_of(conteneur.Enfants(), bBlocEcrit)) return;
    contexte.DebutElement("w:p");
    contexte.FinElement();
}

}  // namespace zo
