// abi/planning/contexts.h: what a planning control lets its model, and the language, ask of it.
//
// The bodies are the answers of a model that no control shows.
#pragma once

#include <cstdint>

#include "abi/constant_slots.h"
#include "abi/ref.h"

namespace zo {

class CEnregistrementRendezVous;
struct STDateHeurePlanning;
struct STDescPolice;

// What a context answers when it is asked for a record or a date.
inline constexpr uint32_t kContexteFourni = 0;
inline constexpr uint32_t kContexteSansReponse = 1;

class IContextePlanning : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 1)
    // The record is lent.
    virtual uint32_t nGetRendezVousSelectionne(CEnregistrementRendezVous*&) { return kContexteSansReponse; }  // 3
    virtual uint32_t nGetRendezVousSurvole(CEnregistrementRendezVous*&) { return kContexteSansReponse; }      // 4

protected:
    ~IContextePlanning() = default;
};

class IContexteRessources : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 5)
    virtual uint32_t nGetDateSelectionnee(STDateHeurePlanning&) { return kContexteSansReponse; }  // 3
    /// The extra word of a change of scale around the selected date.
    virtual uint32_t nGetSupplementEchelle() { return 0; }                                                    // 4
    virtual bool bRessourceIndisponible(const STDateHeurePlanning&, int32_t /*ressource*/) { return false; }  // 5
    /// The width that a day needs and the width that there is, for the automatic scale.
    virtual bool bGetGeometrie(double& /*largeurJour*/, int32_t& /*largeurTotale*/) { return false; }  // 6
    /// Lets the control fill the font that a resource has just been given.
    virtual void InitialisePolice(STDescPolice&) {}  // 7

protected:
    ~IContexteRessources() = default;
};

}  // namespace zo
