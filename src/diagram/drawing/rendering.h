// diagram/drawing/rendering.h: a diagram, or one element, as a picture or as a vector drawing.
#pragma once

#include <functional>
#include <optional>

#include "abi/painting/painter.h"
#include "abi/vm_element.h"
#include "runtime/text/host_string.h"

namespace zo {

class CDiagForme;
class CDiagramme;

/// Makes the painter of a new surface; nothing when it cannot.
using FabriqueSurface = std::function<Ref<IPeintre>(CSizeF taille)>;

/// Draws the whole content on a new surface, with a margin all round that is its distance from the origin along the
/// farther axis.
Ref<IPeintre> RendEnImage(CDiagramme& diagramme, const FabriqueSurface& fabrique, std::optional<CCouleur> couleurFond);

/// One pixel a unit. Nothing when no bitmap can be made; the error is set when it is the size that is refused.
Ref<IImagePNT> piRendBitmap(CDiagramme& diagramme, CXError& erreur, std::optional<CCouleur> couleurFond = {});
/// The same as an Image of the language.
Ref<IElementVM> piRendImage(CDiagramme& diagramme, const STAppel& appel);
Ref<IElementVM> piRendImageSurFond(CDiagramme& diagramme, const STAppel& appel, CCouleur couleurFond);
/// In the drawing component's vector format; empty when it makes none, with the error set when it is the size that is
/// refused.
CXBuffer sRendDessin(CDiagramme& diagramme, CXError& erreur);

/// The element as large as fits, and centred, on a transparent picture. Nothing when it or the picture has no size, and
/// an error too when the margin leaves it no room; an empty Image when no bitmap can be made.
Ref<IElementVM> pclDessineEnImage(CDiagForme& element, const STAppel& appel, CSizeF taille, double marge = 0);

/// A new Image of the language, which is empty without a picture; nothing without a VM.
Ref<IElementVM> piCreeObjetImage(const STAppel& appel, Ref<IImagePNT> image = nullptr);

}  // namespace zo
