// graphics/painting/painter_access.h: the ways into the host's drawing component. Each answers nothing without it.
#pragma once

#include "abi/painting/drawing_component.h"

namespace zo {

Ref<IMainPnt> piGetMainPnt(CXError* erreur = nullptr);

/// Also nothing for a size that the component refuses. The device makes its painters.
Ref<IPeripheriqueDessin> piCreePeripheriqueDessin(CXSize taille, EGenrePeripherique genre, uint32_t options = 0);

/// A painter on a device of one pixel, for measuring texts and paths on any one thread.
Ref<IPeintre> piCreePeintreMesure();

/// An empty picture.
Ref<IImagePNT> piCreeImage(IPeripheriqueDessin* peripherique = nullptr, CXError* erreur = nullptr);

Ref<IObjetPartagePNT> piGetObjetPartageMainPnt();

}  // namespace zo
