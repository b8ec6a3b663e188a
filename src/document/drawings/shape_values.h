// document/drawings/shape_values.h: the integer properties of a single shape: the bytes of its fill and line colours,
// its line's thickness and its inner margins.
#pragma once

#include "document/drawings/drawing_properties.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/values/units.h"

namespace zo {

/// In micrometres, the most that the file's signed 32-bit EMU holds, either way: an offset or an inner margin.
inline constexpr int32_t kMicronsEmu32Max = INT32_MAX / kEmuParMicron;

/// `propriete` is one of those from `FondRouge` to `MargeHaute`, and the shape is drawn.
int32_t nLitEntierForme(IFormeTexte& forme, EProprieteObjet propriete);
/// Whether a line of the file can be that many micrometres thick: it holds 0 to 20116800 EMU.
bool bEpaisseurTraitPermise(int32_t microns);
/// Whether the file's signed 32-bit EMU holds that many micrometres: an offset or an inner margin.
bool bTientEnEmu32(int32_t microns);
/// Null, and nothing changed, for a colour's component outside 0 to 255, or a thickness or an inner margin that the
/// file cannot hold.
Ref<IRestauration> pclEcritEntierForme(IFormeTexte& forme, EProprieteObjet propriete, int32_t valeur);

}  // namespace zo
