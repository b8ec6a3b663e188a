// ooxml/drawingml/theme/extension_list.h: the extensions that close most elements of a theme, kept as they are.
#pragma once

#include "ooxml/tree/kept_element.h"

namespace zo {

using CElementA_extLst = TElementConserve<ETypeElement::ExtLst>;

}  // namespace zo
