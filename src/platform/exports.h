// platform/exports.h: finds the functions that a loaded module exports.
#pragma once

namespace zo {

/// The address that `module`, a handle of the dynamic loader, exports under `nom`; null when it has none.
void* pAdresseExport(void* module, const char* nom);

/// The same, as a pointer to a function of type `Fonction`.
template <class Fonction>
Fonction* pTrouveExport(void* module, const char* nom) {
    return reinterpret_cast<Fonction*>(pAdresseExport(module, nom));
}

}  // namespace zo
