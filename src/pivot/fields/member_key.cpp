// pivot/fields/member_key.cpp: between borrowed, owned and stored keys.
#include "pivot/fields/member_key.h"

#include <algorithm>

#include "runtime/streams/memory_stream.h"

namespace zo {

// Copies borrowed keys into owned ones, lends views of them back, and stores their members in a
// stream. A null pointer, an empty optional and a stored 1 all mean the total over a field.
CTableauValeursVM::CTableauValeursVM(const CleMembres& cle) {
    reserve(cle.size());
    for (const CValeurVM* membre : cle) push_back(membre ? std::optional(*membre) : std::nullopt);
}

CleMembres CTableauValeursVM::Vue() const {
    CleMembres cle;
    // The pointers lead into this key's own elements, so the view is void once the key grows or
    // goes.
    for (const auto& membre : *this) cle.push_back(membre ? &*membre : nullptr);
    return cle;
}

// A key over no fields counts as a total too.
bool CTableauValeursVM::bEstTotal() const {
    return std::ranges::none_of(*this, [](const auto& membre) { return membre.has_value(); });
}

void CTableauValeursVM::EcritMembres(CFluxMemoire& flux) const {
    for (const auto& membre : *this) {
        flux.EcritEntier(!membre);
        if (membre) membre->EcritDansFlux(flux);
    }
}

CTableauValeursVM CTableauValeursVM::LitMembres(CFluxMemoire& flux, uint32_t nombre) {
    CTableauValeursVM cle;
    // A failed stream ends the loop early, so the key can come back shorter than `nombre`.
    while (cle.size() < nombre && flux.bOk()) {
        auto& membre = cle.emplace_back();
        if (flux.nLitEntier() == 0) membre.emplace().LitDepuisFlux(flux);
    }
    return cle;
}

CleMembres VueDe(const CTableauValeursCle& cle) {
    CleMembres vue;
    for (size_t i = 0; i < cle.size(); ++i) vue.push_back(cle[i]);
    return vue;
}

}  // namespace zo
