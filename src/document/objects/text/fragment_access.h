// document/objects/text/fragment_access.h: the subscripts by which the language takes a fragment of a Document.
#pragma once

#include <algorithm>

#include "abi/vm_arguments.h"
#include "document/objects/text/fragment.h"
#include "runtime/values/value.h"

namespace zo {

/// The forms of a subscript, whose numbers are a and b. Positions count from 1, and an end is excluded.
enum class EAccesFragment : int32_t {
    Position = 0,
    Curseur = 1,
    DepuisA = 2,
    JusquAA = 3,
    DeASurB = 4,
    DeAAB = 5,
    Tout = 6,
    PositionEtLongueur = 7,
};

class CAccesFragmentsVM final : public CObjetRefCompte<IAccesVM> {
public:
    explicit CAccesFragmentsVM(Ref<IPorteurDocument> porteur) : m_porteur(std::move(porteur)) {}

    /// A number that no 32-bit integer holds is refused, on a fragment of nothing: wrapped round, or made 0, it would
    /// name another place.
    Ref<IElementVM> vpiAccede(int32_t mode, std::span<const CValeurVM> indices, const STAppel& appel) override {
        int32_t nombres[2] = {0, 0};
        for (size_t i = 0; i < std::min(indices.size(), std::size(nombres)); ++i) {
            const auto nombre = indices[i].EnIndice();
            if (!nombre) {
                CXError erreur;
                const auto refus =
                    pclCreeEnErreur<CDocFragmentVM>(erreur, EErreur::ValeurInvalide, indices[i].dEnReel());
                refus->vLeveErreur(appel.vm, erreur);
                return refus;
            }
            nombres[i] = *nombre;
        }
        const auto [a, b] = nombres;
        const auto histoire = Ref<IDocument>::Adopte(m_porteur->vpiGetDocument());
        using enum EAccesFragment;
        switch (EAccesFragment{mode}) {
            case Position:
            case Curseur: return pclCreeDocFragmentVM(histoire.get(), a, 0);
            case DepuisA: return pclCreeFragmentJusquALaFin(histoire.get(), a);
            case JusquAA: return pclEntre(histoire.get(), 1, a);
            case DeASurB:
            case PositionEtLongueur: return pclCreeDocFragmentVM(histoire.get(), a, b);
            case DeAAB: return pclEntre(histoire.get(), a, b);
            case Tout: return pclCreeFragmentJusquALaFin(histoire.get(), 1);
        }
        return pclCreeDocFragmentVM(histoire.get(), 1, 0);
    }

private:
    static Ref<CDocFragmentVM> pclEntre(IDocument* histoire, int32_t debut, int32_t fin) {
        // A length that no number holds reaches as far as the greatest does, the way it runs.
        const int64_t longueur = std::clamp<int64_t>(int64_t{fin} - debut, INT32_MIN, INT32_MAX);
        return pclCreeDocFragmentVM(histoire, debut, static_cast<int32_t>(longueur));
    }

    const Ref<IPorteurDocument> m_porteur;
};

}  // namespace zo
