// host/vm/objects/embedded_engine.h: the six entries through which the library calls the application's procedures.
#pragma once

#include <cstddef>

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

    /// How many arguments wait on the stack of the context that it opened last, and has not closed.
    size_t pendingArguments() const;

private:
    const STBlocContexte* opened_ = nullptr;
};

}  // namespace zo::host
