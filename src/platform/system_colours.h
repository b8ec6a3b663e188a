// platform/system_colours.h: the colours of the desktop's own windows and controls.
#pragma once

#include <cstdint>

namespace zo {

/// By their Windows numbers.
enum class ECouleurSysteme : int32_t {
    Aucune = -1,
    BarreDefilement,
    Bureau,
    TitreActif,
    TitreInactif,
    Menu,
    Fenetre,
    CadreFenetre,
    TexteMenu,
    TexteFenetre,
    TexteTitre,
    BordureActive,
    BordureInactive,
    EspaceTravail,
    Selection,
    TexteSelection,
    FaceBouton,
    OmbreBouton,
    TexteGrise,
    TexteBouton,
    TexteTitreInactif,
    RefletBouton,
    OmbreForte,
    Lumiere,
    TexteBulle,
    FondBulle,
    Survol = 26,
    DegradeTitreActif,
    DegradeTitreInactif,
    SelectionMenu,
    BarreMenu,
};

/// 0x00BBGGRR; black for an unknown number. There is no desktop to ask: these are the usual colours of a light one.
uint32_t nCouleurSysteme(ECouleurSysteme indice);

}  // namespace zo
