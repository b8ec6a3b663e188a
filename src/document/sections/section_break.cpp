// document/sections/section_break.cpp: the command of a section break, which moves no character.
#include "document/sections/section_break.h"

#include "document/locks.h"
#include "document/undo/property_command.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/body/paragraph.h"

namespace zo {

// Records one property command, scoped to sections, whose edit puts the break before or after the
// paragraph as the side asks. The write lock is held until the return, and the answer is whether
// the command was recorded.
bool bInsereSautSection(IDocument& histoire, IParagrapheDocument& paragraphe, EVoisinage cote, ETypeSautSection type) {
    const auto insere = [=](IParagrapheDocument& cible) {
        return cote == EVoisinage::Avant ? pclSautSectionAvant(cible, type) : pclSautSection(cible, type);
    };
    const CVerrouEcritureDocument verrou(histoire);
    return bEnregistre<CCommandePropriete>(&histoire, STPorteePropriete::Section(true),
                                           EcritureSur(paragraphe, insere));
}

}  // namespace zo
