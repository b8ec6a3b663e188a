// pivot/fields/level.cpp: what both kinds of level store alike.
#include "pivot/fields/level.h"

#include "runtime/streams/memory_stream.h"

namespace zo {

// Stores, reads back and hands over what both kinds of level share; EcritBornes and LitBornes must
// keep the same order: lower bound, upper bound, then a string written empty and skipped on
// reading.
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

// AdopteStocke is noexcept, so a throwing move there would end the program; this stops the build
// instead.
static_assert(std::is_nothrow_move_assignable_v<CValeurVM> && std::is_nothrow_move_assignable_v<CAppelProcedure>);

void CNiveauTCD::AdopteStocke(CNiveauTCD&& lu) noexcept {
    masque = std::move(lu.masque);
    borneInferieure = std::move(lu.borneInferieure);
    borneSuperieure = std::move(lu.borneSuperieure);
    procedureAffichage.Reprend(std::move(lu.procedureAffichage));
    bCroissant = lu.bCroissant;
    option = lu.option;
}

std::u16string AppliqueMasque(std::u16string_view date, std::u16string_view masque, IServiceFormat* format) {
    return format ? format->vsFormateDate(date, masque) : std::u16string(date);
}

}  // namespace zo
