// pivot/computation/saved_state.h: a computation as bytes, which come back without a fact being read.
#pragma once

#include "pivot/computation/computation.h"
#include "pivot/definition/definition.h"

namespace zo {

/// What precedes the definition and the tree.
struct STEnteteCalculTCD {
    uint32_t drapeaux = 0;
    Dimensions dimensions;
    Mesures mesures;
    std::span<const uint8_t> blocSource;  ///< In the stream's own bytes.
};

/// `drapeaux` are those of `IModeleTCD`, and say which of `definition` and `blocSource` are written.
void EcritCalculTCD(const CCalculTCD& calcul, CFluxMemoire& flux, uint32_t drapeaux, const CDefinitionTCD& definition,
                    std::span<const uint8_t> blocSource);

bool bLitEnteteCalculTCD(CFluxMemoire& flux, STEnteteCalculTCD& entete, CXError& erreur);

/// Reads what follows the head, into a computation over the model's own `champs`. The member settings go into
/// `courante`. A state without facts does not load, and raises no error.
Ref<CCalculTCD> LitCalculTCD(CFluxMemoire& flux, const STEnteteCalculTCD& entete, const Dimensions& champs,
                             const Mesures& mesures, CDefinitionTCD* courante, Ref<CDefinitionTCD>& chargee,
                             CXError& erreur);

}  // namespace zo
