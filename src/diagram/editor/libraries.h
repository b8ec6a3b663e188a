// diagram/editor/libraries.h: the shape libraries that come with the module, and the editor's access to them.
#pragma once

#include <cstdint>
#include <vector>

namespace zo {

class CDiagCollectionBibliotheque;
class CDiagForme;
class CEditeurDiagramme;
class CFluxMemoire;
class IVMHote;
struct STRessourceBibliotheque;

/// Appends the four of them to the editor's collection; one that cannot be loaded is left out.
void ChargeBibliothequesIntegrees(CEditeurDiagramme& editeur, IVMHote* vm);
/// What the host is given, once, to find their files and their names.
const STRessourceBibliotheque& RessourceBibliothequesIntegrees();
/// Appends one stream a library.
bool bSauveBibliotheques(const CDiagCollectionBibliotheque& bibliotheques, std::vector<CFluxMemoire>& flux);
/// Both indexes count from 0; null out of range.
CDiagForme* pclGetElementBibliotheque(const CDiagCollectionBibliotheque& bibliotheques, int32_t bibliotheque,
                                      int32_t element);

}  // namespace zo
