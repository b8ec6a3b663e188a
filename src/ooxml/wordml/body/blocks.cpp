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

void EcritParagrapheSiAucunBloc(const CElementOOXML& conteneur, CContexteEcritureXML& contexte) {
    const auto bBlocEcrit = [](const ElementPossede& enfant) {
        const bool bMarque = enfant->pclEn<CElementW_bookmarkStart>() || enfant->pclEn<CElementW_bookmarkEnd>();
        return !bMarque && enfant->bDoitEcrire();
    };
    if (std::ranges::any_of(conteneur.Enfants(), bBlocEcrit)) return;
    contexte.DebutElement("w:p");
    contexte.FinElement();
}

}  // namespace zo
