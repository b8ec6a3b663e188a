// platform/system_colours.cpp: one fixed set of desktop colours.
#include "platform/system_colours.h"

namespace zo {

uint32_t nCouleurSysteme(ECouleurSysteme indice) {
    using enum ECouleurSysteme;
    switch (indice) {
        case Fenetre:
        case TexteSelection:
        case RefletBouton: return 0xFFFFFF;
        case Menu:
        case FaceBouton:
        case BarreMenu: return 0xF0F0F0;
        case Selection:
        case SelectionMenu: return 0xD77800;
        case BarreDefilement: return 0xC8C8C8;
        case TitreActif: return 0xD1B499;
        case TitreInactif: return 0xDBCDBF;
        case CadreFenetre: return 0x646464;
        case BordureActive: return 0xB4B4B4;
        case BordureInactive: return 0xFCF7F4;
        case EspaceTravail: return 0xABABAB;
        case OmbreBouton: return 0xA0A0A0;
        case TexteGrise: return 0x6D6D6D;
        case OmbreForte: return 0x696969;
        case Lumiere: return 0xE3E3E3;
        case FondBulle: return 0xE1FFFF;
        case Survol: return 0xCC6600;
        case DegradeTitreActif: return 0xEAD1B9;
        case DegradeTitreInactif: return 0xF2E4D7;
        default: return 0x000000;
    }
}

}  // namespace zo
