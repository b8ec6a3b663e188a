// graphics/styles/blocks.h: what the stored forms of a style and of its parts have in common.
//
// The readers of the parts answer nothing. A block that asks for a newer reader is skipped, and leaves its part as it
// was; damage marks the stream as failed, for the style's reader to see.
#pragma once

#include <optional>

#include "graphics/styles/length.h"
#include "runtime/streams/block.h"

namespace zo {

void EcritEnteteStyle(CFluxMemoire& flux, uint32_t version, uint32_t lecteurRequis);
/// The version of the data; nothing when `bloc` has no header that a reader of `versionLecteur` accepts.
std::optional<uint32_t> nLitEnteteStyle(CFluxMemoire& flux, const CLectureBloc& bloc, uint32_t versionLecteur);

/// Writes a block that opens with a header.
class [[nodiscard]] CEcriturePartieStyle {
public:
    explicit CEcriturePartieStyle(CFluxMemoire& flux, uint32_t version = 0, uint32_t lecteurRequis = 0) : m_bloc(flux) {
        EcritEnteteStyle(flux, version, lecteurRequis);
    }

private:
    CEcritureBloc m_bloc;
};

/// Reads such a block: `if (CLecturePartieStyle partie{flux}) { ... }`.
class [[nodiscard]] CLecturePartieStyle : public CLectureBloc {
public:
    explicit CLecturePartieStyle(CFluxMemoire& flux, uint32_t versionLecteur = 0)
        : CLectureBloc(flux), m_version(nLitEnteteStyle(flux, *this, versionLecteur)) {}

    explicit operator bool() const { return m_version.has_value(); }
    uint32_t nVersion() const { return *m_version; }

private:
    std::optional<uint32_t> m_version;
};

/// A unit, then a value.
template <class Mesure>
void EcritPaire(CFluxMemoire& flux, const Mesure& mesure) {
    flux.Ecrit<decltype(mesure.unite)>(mesure.unite);
    flux.EcritReel(mesure.valeur);
}
template <class Mesure>
void LitPaire(CFluxMemoire& flux, Mesure& mesure) {
    mesure.unite = flux.Lit<decltype(mesure.unite)>();
    mesure.valeur = flux.dLitReel();
}

/// A length or an angle in a block of its own.
void EcritLongueurCSS(CFluxMemoire& flux, const auto& mesure) {
    const CEcriturePartieStyle partie(flux);
    EcritPaire(flux, mesure);
}
void LitLongueurCSS(CFluxMemoire& flux, auto& mesure) {
    if (CLecturePartieStyle partie{flux}) LitPaire(flux, mesure);
}

}  // namespace zo
