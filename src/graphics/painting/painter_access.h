// graphics/painting/painter_access.h: the ways into the host's drawing component. Each answers nothing without it.
#pragma once

#include <string_view>

#include "abi/painting/drawing_component.h"
#include "abi/painting/rich_text.h"

namespace zo {

Ref<IMainPnt> piGetMainPnt(CXError* erreur = nullptr);

/// Also nothing for a size that the component refuses. The device makes its painters.
Ref<IPeripheriqueDessin> piCreePeripheriqueDessin(CXSize taille, EGenrePeripherique genre, uint32_t options = 0);

/// A painter on a device of one pixel, for measuring texts and paths on any one thread.
Ref<IPeintre> piCreePeintreMesure();

/// An empty picture. The component answers none only when memory runs out: that is thrown, never taken for a picture
/// that cannot be had.
Ref<IImagePNT> piCreeImage(IPeripheriqueDessin* peripherique = nullptr, CXError* erreur = nullptr);

/// The document of a formatted text, which the context answers none for only when memory runs out: that is thrown.
Ref<IDocumentHTML> piCreeDocumentHTML(IContexteDessinateurHTML& contexte, std::string_view html, std::string_view css);

/// The layout of that document, which it answers none for only when memory runs out: that is thrown, never taken for
/// a text with nothing to draw.
Ref<IMiseEnPageHTML> piMetEnPageHTML(IDocumentHTML& document, CXSize taille);

Ref<IObjetPartagePNT> piGetObjetPartageMainPnt();

}  // namespace zo
