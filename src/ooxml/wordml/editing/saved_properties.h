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

/// Notes how to give a field a copy of what it holds now, or to empty it again.
template <class Parent, class Porteur, class Enfant>
void SauveEnfant(CJournalEdition& journal, Parent& parent, CEnfant<Enfant> Porteur::*champ) {
    ElementPossede copie = parent.*champ ? (parent.*champ)->pclClone(nullptr) : nullptr;
    journal.Ajoute(parent, [champ, copie = std::move(copie)](Parent& cible) mutable {
        cible.pclPlace(cible.*champ, std::move(copie));
    });
}

}  // namespace zo
