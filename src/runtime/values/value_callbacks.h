// runtime/values/value_callbacks.h: the host's functions through which values are converted, computed and compared.
#pragma once

#include "abi/host_calculation.h"

namespace zo {

/// Written while the host binds them, only read afterwards. An operation whose function is null fails with 105.
struct STRappelsValeurs {
    FonctionConversion* conversion = nullptr;
    FonctionFinConversion* finConversion = nullptr;
    IProxyConversion* proxy = nullptr;

    FonctionCalcul* addition = nullptr;
    FonctionCalcul* soustraction = nullptr;
    FonctionCalcul* division = nullptr;
    FonctionComparaison* comparaison = nullptr;
    FonctionComparaison* egalite = nullptr;
    FonctionComparaison* egaliteSouple = nullptr;
    FonctionComparaison* superieur = nullptr;
};

STRappelsValeurs& RappelsValeurs();

}  // namespace zo
