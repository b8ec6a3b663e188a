// pivot/guarded_model.h: the model and the definition as the host is given them, whose operations and results never
// let an exception reach the host.
#pragma once

#include "pivot/model.h"

namespace zo {

/// Passes each operation on to `modele` through `SansException`: memory that runs out becomes the error of an operation
/// that takes one, and otherwise the code that the host is told, with the answer false, zero or nothing. The results
/// that it lays out are guarded in the same way.
Ref<IModeleTCD> pclGardeModele(Ref<CModeleTCD> modele);
/// The same for a definition and its lists. The containers that it and the model make, which store a definition or read
/// one back, are guarded too.
Ref<IDefinitionTCD> pclGardeDefinition(Ref<CDefinitionTCD> definition);
/// Of the definition that `definition` stands for, guarded or not.
Ref<IDefinitionTCD> pclGardeDefinition(Ref<IDefinitionTCD> definition);

}  // namespace zo
