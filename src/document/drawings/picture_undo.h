// document/drawings/picture_undo.h: a drawing's new picture, and the record that leads back to the former one.
#pragma once

#include "ooxml/drawingml/objects/drawing_object.h"
#include "runtime/restore_list.h"
#include "runtime/values/value.h"

namespace zo {

/// Bytes are embedded; any other value names a file, which is linked. Null when the object cannot take the picture.
/// Undo leads back to the former relationship, since not every picture can be embedded again, and drops the new one.
Ref<IRestauration> pclEcritImage(IObjetDessin& objet, const CValeurVM& image);

}  // namespace zo
