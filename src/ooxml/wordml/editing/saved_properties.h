// ooxml/wordml/editing/saved_properties.h: the undo steps of changes that are made inside properties.
#pragma once

#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/properties/run_properties.h"

namespace zo {

/// What a style replaces. Fonts, borders, shading, sub- and superscript and the scripts' own properties stay.
inline constexpr uint64_t kFormatDirect = nMasqueRunJusqua(EBitRun::Ajustement) | nMasqueRun(EBitRun::Langues);

/// Notes how to give the properties of a mask their present values again.
inline void SauveProprietes(CJournalEdition& journal, CElementW_rPr& proprietes, uint64_t masque) {
    journal.Ajoute(proprietes, [masque, copie = Transtype<CElementW_rPr>(proprietes.pclClone(nullptr))](
                                   CElementW_rPr& cible) { FusionneFormatCaractere(cible, masque, *copie); });
}

}  // namespace zo
