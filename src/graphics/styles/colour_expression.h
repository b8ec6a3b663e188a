// graphics/styles/colour_expression.h: a colour as the language writes it.
#pragma once

#include <string>

#include "abi/painting/colour.h"

namespace zo {

/// One character, whose code is the number of a predefined constant, or else "RVB(r,g,b)".
std::u16string ConvertitCouleurEnExpression(CCouleur couleur);

}  // namespace zo
