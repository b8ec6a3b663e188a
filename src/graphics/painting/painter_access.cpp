// graphics/painting/painter_access.cpp: asks the host's drawing component for its objects.
#include "graphics/painting/painter_access.h"

#include "module/components.h"

namespace zo {

Ref<IMainPnt> piGetMainPnt(CXError* erreur) {
    return piComposant<IMainPnt>(erreur);
}

Ref<IPeripheriqueDessin> piCreePeripheriqueDessin(CXSize taille, EGenrePeripherique genre, uint32_t options) {
    const auto composant = piGetMainPnt();
    return composant ? composant->vpiCreePeripherique(taille, genre, options) : nullptr;
}

Ref<IPeintre> piCreePeintreMesure() {
    const auto peripherique = piCreePeripheriqueDessin({1, 1}, EGenrePeripherique::Mesure, kPeripheriqueHorsEcran);
    return peripherique ? peripherique->vpiCreePeintre() : nullptr;
}

Ref<IImagePNT> piCreeImage(IPeripheriqueDessin* peripherique, CXError* erreur) {
    const auto composant = piGetMainPnt(erreur);
    return composant ? composant->vpiCreeImage(peripherique, erreur) : nullptr;
}

Ref<IObjetPartagePNT> piGetObjetPartageMainPnt() {
    const auto composant = piGetMainPnt();
    return composant ? composant->vpiGetObjetPartage() : nullptr;
}

}  // namespace zo
