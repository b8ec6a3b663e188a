// document/formats/label_command.h: the base of the format changes that may give a paragraph a list label, or take it.
#pragma once

#include "document/undo/command.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/story.h"

namespace zo {

class CCommandeEtiquette : public CCommandeEdition {
protected:
    using CCommandeEdition::CCommandeEdition;

    /// A label is a character: reports the one that has come or gone, if any, and answers the change of length.
    int32_t nSignaleEtiquette(const CElementW_p& paragraphe, bool bEtaitNumerote) {
        const int32_t delta = paragraphe.bEstNumerote() - bEtaitNumerote;
        if (delta != 0) {
            SignaleTexte(nDebutDe(paragraphe), bEtaitNumerote, delta, true);
            Modifications().back().nature = ENatureModification::Structure;
        }
        return delta;
    }

    uint32_t nDebutDe(const CElementW_p& paragraphe) {
        return Histoire().piGetRacineHistoire()->PositionDe(paragraphe).value_or(0);
    }
};

}  // namespace zo
