// graphics/styles/blocks.cpp: the header of a style's blocks.
#include "graphics/styles/blocks.h"

namespace zo {

void EcritEnteteStyle(CFluxMemoire& flux, uint32_t version, uint32_t lecteurRequis) {
    // The order is part of the stored form: the header's own size, then the version, then the
    // reader required.
    for (const uint32_t mot : {CFluxMemoire::kTailleEntete, version, lecteurRequis}) flux.EcritEntier(mot);
}

std::optional<uint32_t> nLitEnteteStyle(CFluxMemoire& flux, const CLectureBloc& bloc, uint32_t versionLecteur) {
    uint32_t version = 0;
    // The size is tested first, so that a block too short for a header is refused before anything
    // is read past its end.
    if (bloc.nReste() < CFluxMemoire::kTailleEntete ||
        flux.nLitEntete(versionLecteur, 0, &version) != EEnteteFlux::Acceptee)
        return std::nullopt;
    return version;
}

}  // namespace zo
