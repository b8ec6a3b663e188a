// planning/model/saved_settings.cpp: writing and checking the frame of saved settings.
#include "planning/model/saved_settings.h"

#include "runtime/errors/error.h"
#include "runtime/errors/messages.h"
#include "runtime/streams/block.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

// Used only in the error of a refused read, to tell which versions can be read; the header check
// in `bLitBlocParametres` is not given it.
constexpr uint32_t kPlusAncienneVersion = 1;

EMessage eRaisonDuRefus(EEnteteFlux entete) {
    switch (entete) {
        case EEnteteFlux::Tronquee: return EMessage::EnteteIllisible;
        case EEnteteFlux::LecteurTropAncien: return EMessage::DonneesTropRecentes;
        case EEnteteFlux::DonneesTropAnciennes: return EMessage::DonneesTropAnciennes;
        default: return EMessage::EnteteTropCourt;  // also a block that is cut short
    }
}

}  // namespace

bool bSauveBlocParametres(const STFormatParametres& format, CXBuffer& octets,
                          const std::function<void(CFluxMemoire&)>& ecrit) {
    // Written to a stream of its own, so that `octets` changes only once everything has succeeded,
    // and keeps its content if `ecrit` throws.
    CFluxMemoire flux;
    flux.EcritEntete(format.version);
    {
        // The inner scope ends the block's writer before the stream is checked and its bytes are
        // taken.
        const CEcritureBloc bloc(flux, format.version);
        ecrit(flux);
    }
    if (flux.TexteCoupe()) return false;
    octets = flux.GetOctets();
    return true;
}

bool bLitBlocParametres(const STFormatParametres& format, std::span<const uint8_t> octets, CXError* erreur,
                        const std::function<void(CFluxMemoire&, uint32_t version)>& lit) {
    CFluxMemoire flux(octets);
    uint32_t versionDonnees = 0, lecteurRequis = 0;
    const EEnteteFlux entete = flux.nOuvreEnLecture(format.version, &versionDonnees, &lecteurRequis);
    if (entete == EEnteteFlux::Acceptee) {
        CLectureBloc bloc(flux);
        // The block's first integer is its version. It is taken here, so `lit` starts at the first
        // field after it.
        lit(flux, flux.nLitEntier());
        if (bloc.bTermine()) return true;
    }
    // Reached by a refused header and by an accepted one whose block fails `bTermine`. In the
    // second case `entete` is still `Acceptee`, which `eRaisonDuRefus` sends to its default.
    if (erreur) {
        erreur->SetErreur(format.refus, versionDonnees, lecteurRequis, format.version, kPlusAncienneVersion,
                          sFormateMessage(eRaisonDuRefus(entete)));
    }
    return false;
}

}  // namespace zo
