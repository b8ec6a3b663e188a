// pivot/fields/level.cpp: what both kinds of level store alike.
#include "pivot/fields/level.h"

#include "runtime/streams/memory_stream.h"

namespace zo {

void CNiveauTCD::EcritBornes(CFluxMemoire& flux) const {
    borneInferieure.EcritDansFlux(flux);
    borneSuperieure.EcritDansFlux(flux);
    flux.EcritChaine({});
}

void CNiveauTCD::LitBornes(CFluxMemoire& flux) {
    borneInferieure.LitDepuisFlux(flux);
    borneSuperieure.LitDepuisFlux(flux);
    flux.bSauteChaine();
}

std::u16string AppliqueMasque(std::u16string_view date, std::u16string_view masque, IServiceFormat* format) {
    return format ? format->vsFormateDate(date, masque) : std::u16string(date);
}

}  // namespace zo
