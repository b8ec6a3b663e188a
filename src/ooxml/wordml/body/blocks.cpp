// ooxml/wordml/body/blocks.cpp: which names of block content become which classes.
#include "ooxml/wordml/body/blocks.h"

#include <algorithm>

#include "ooxml/tree/tables.h"
#include "ooxml/tree/writer.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {

constexpr STEnfant kLignesBlocs[] = {
    Liste<CElementW_p>("w:p"), Liste<CElementW_tbl>("w:tbl"), Liste<CElementW_sdt>("w:sdt"),
    Famille(kMarquesSignet),   Famille(kEnveloppes),
};
constinit const FamilleEnfants kBlocs = kLignesBlocs;

namespace {

/// Bookmark marks are none; a content control or a wrapper is one when it holds one, and what a content control writes
/// of itself is none.
bool bEcritUnBloc(const CElementOOXML& enfant) {
    if (enfant.pclEn<CElementW_p>()) return true;  // As nearly every cell begins.
    const bool bMarque = enfant.pclEn<CElementW_bookmarkStart>() || enfant.pclEn<CElementW_bookmarkEnd>();
    if (bMarque || !enfant.bDoitEcrire()) return false;
    if (!bEstEnveloppe(enfant)) return true;
    return std::ranges::any_of(enfant.Enfants(), [](const ElementPossede& tenu) {
        return (tenu->pclEn<CElementW_p>() || tenu->pclEn<CElementW_tbl>() || bEstEnveloppe(*tenu)) &&
               bEcritUnBloc(*tenu);
    });
}

}  // namespace

void EcritParagrapheSiAucunBloc(const CElementOOXML& conteneur, CContexteEcritureXML& contexte) {
    if (std::ranges::any_of(conteneur.Enfants(), [](const ElementPossede& enfant) { return bEcritUnBloc(*enfant); }))
        return;
    contexte.DebutElement("w:p");
    contexte.FinElement();
}

}  // namespace zo
