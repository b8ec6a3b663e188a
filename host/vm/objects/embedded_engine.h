// host/vm/objects/embedded_engine.h: the six entries through which the library calls the application's procedures.
#pragma once

#include "abi/host_embedding.h"

namespace zo::host {

class Procedures;

/// Gives the engine the procedures that it runs. They must outlive every context.
void installEmbeddedEngine(const Procedures& procedures);

/// Stands for a control in whose name the library calls procedures.
class ContextProvider final : public CObjetRefCompte<IFournisseurContexte> {
public:
    void vOuvreContexte(STBlocContexte& block) override;
    void vFermeContexte(STBlocContexte& block) override;
};

}  // namespace zo::host
