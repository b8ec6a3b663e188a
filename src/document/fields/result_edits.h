// document/fields/result_edits.h: puts a new result in the place of a field's old one, as steps of the history.
#pragma once

#include "document/fields/field_collector.h"
#include "document/fields/result_text.h"

namespace zo {

/// Gives a complex field the separator after which its result comes, if it lacks one.
void AssureSeparateur(IDocument& histoire, const STChamp& champ);

/// Removes all from a position to the end of a complex field, the fields that it holds included.
void SupprimeResultat(IDocument& histoire, const STChamp& champ, uint32_t debut);

/// The new result takes the format of the instruction; with `bGardeFormat`, each part of it keeps that of the text
/// that it replaces. Nothing is done when the text is the same.
void RemplaceResultatChamp(IDocument& histoire, const STChamp& champ, std::span<const STMorceauResultat> morceaux,
                           bool bGardeFormat);

}  // namespace zo
