// platform/exports.h: finds the functions that a loaded module exports.
#pragma once

#include <functional>

namespace zo {

/// The address that `module`, a handle of the dynamic loader, exports under `nom`; null when it has none.
void* pAdresseExport(void* module, const char* nom);

/// The same, as a pointer to a function of type `Fonction`.
template <class Fonction>
Fonction* pTrouveExport(void* module, const char* nom) {
    return reinterpret_cast<Fonction*>(pAdresseExport(module, nom));
}

/// Finds the exports of one module by name.
using ChercheurExport = std::function<void*(const char* nom)>;

inline ChercheurExport ExportsDe(void* module) {
    return [module](const char* nom) { return pAdresseExport(module, nom); };
}

/// Stores an export into `fonction`; false, and null, when there is none.
template <class Fonction>
bool bLieExport(const ChercheurExport& cherche, const char* nom, Fonction*& fonction) {
    fonction = reinterpret_cast<Fonction*>(cherche(nom));
    return fonction != nullptr;
}

}  // namespace zo
