// runtime/streams/block.h: the size-prefixed blocks that every stored form is made of.
//
// A block is a 32-bit size, which counts itself, then its content. Its version is an ordinary field: most formats put
// it first in the block, some just before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/streams/memory_stream.h"

namespace zo {

/// While it lives, no write takes the data from `debut` on to 4 GiB: it throws instead. For a size that a format
/// writes by itself, and that counts from `debut` to where writing stops.
class [[nodiscard]] CMesureTaille {
public:
    CMesureTaille(CFluxMemoire& flux, size_t debut) : m_flux(flux), m_nOuverture(flux.nOuvreBloc(debut)) {}
    CMesureTaille(const CMesureTaille&) = delete;
    CMesureTaille& operator=(const CMesureTaille&) = delete;
    ~CMesureTaille() { m_flux.FermeBloc(m_nOuverture); }

private:
    CFluxMemoire& m_flux;
    size_t m_nOuverture;
};

/// Writes one block. Leaving the scope writes its size back. A write that would take the block to 4 GiB throws.
class [[nodiscard]] CEcritureBloc {
public:
    explicit CEcritureBloc(CFluxMemoire& flux) : m_flux(flux), m_nDebut(flux.nPosition()), m_mesure(Place(flux)) {}
    /// A block that opens with its version.
    CEcritureBloc(CFluxMemoire& flux, uint32_t version) : CEcritureBloc(flux) { flux.EcritEntier(version); }
    CEcritureBloc(const CEcritureBloc&) = delete;
    CEcritureBloc& operator=(const CEcritureBloc&) = delete;
    ~CEcritureBloc() { m_flux.nEcritTailleBloc(m_nDebut); }

private:
    /// Writes the size's place and answers where it lies.
    static CMesureTaille Place(CFluxMemoire& flux) {
        const size_t debut = flux.nPosition();
        flux.EcritEntier(0);
        return {flux, debut};
    }

    CFluxMemoire& m_flux;
    size_t m_nDebut;
    CMesureTaille m_mesure;
};

/// Whether a size of zero is allowed, for a block that ends where its reader stops.
enum class ETailleBloc { Requise, Facultative };

/// Reads one block. Leaving the scope moves past it, so that fields of newer versions are skipped.
///
/// The stream fails at once on a size that the data cannot hold, and at the end when the reader went past the block.
class [[nodiscard]] CLectureBloc {
public:
    explicit CLectureBloc(CFluxMemoire& flux, ETailleBloc exigence = ETailleBloc::Requise);
    CLectureBloc(const CLectureBloc&) = delete;
    CLectureBloc& operator=(const CLectureBloc&) = delete;
    ~CLectureBloc() { bTermine(); }

    /// The bytes of the block that are still unread.
    size_t nReste() const;
    /// A count of items of at least `tailleMin` bytes each; nothing when the block cannot hold that many.
    std::optional<uint32_t> nLitCompte(size_t tailleMin);
    /// Ends the block now and answers the stream's `bOk`: a loader's last line is `return bloc.bTermine();`.
    bool bTermine();

private:
    CFluxMemoire& m_flux;
    size_t m_nDebut;  ///< Where its size field lies.
    uint32_t m_nTaille = 0;
    size_t m_nFin = 0;
    bool m_bFinARejoindre = false;
};

}  // namespace zo
