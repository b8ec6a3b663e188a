// host/vm/foreign_types.cpp: one line a type.
#include "host/vm/foreign_types.h"

#include "abi/model_types.h"
#include "host/vm/objects/foreign_values.h"
#include "host/vm/objects/image_object.h"
#include "host/vm/types.h"

namespace zo::host {

// Registers the foreign value types, then the image type under its descriptor, with the type
// service it is given.
void defineForeignTypes(TypeService& types) {
    defineForeignValues(types);
    types.define<ImageObject>(kDescripteurImage);
}

}  // namespace zo::host
