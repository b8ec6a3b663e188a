// officecrypt/compound/sector_stream.h: a stream of a loaded compound file, read from its sectors on demand.
#pragma once

#include "abi/stream.h"
#include "officecrypt/compound/byte_stream.h"

namespace zo {

class CFluxComposite final : public CObjetRefCompte<IFluxOctets> {
public:
    /// `positions` says where in `source` each `unite` bytes of the stream lie. A broken chain gives too few of them.
    CFluxComposite(Ref<IXStream> source, std::vector<uint64_t> positions, uint32_t unite, uint64_t taille)
        : m_source(std::move(source)), m_positions(std::move(positions)), m_nUnite(unite), m_nTaille(taille) {}

    bool vbLit(std::span<uint8_t> tampon, size_t& nLus) override;
    uint64_t vnGetTaille() const override { return m_nTaille; }
    uint64_t vnGetPosition() const override { return m_nPosition; }
    void vRembobine() override { m_nPosition = 0; }
    bool vbEcrit(std::span<const uint8_t>) override { return false; }
    bool vbEcritA(uint64_t, std::span<const uint8_t>) override { return false; }

private:
    /// Reads as much of `tampon` as lies in one piece in the source, and answers how much: 0 on failure.
    size_t nLitContigu(std::span<uint8_t> tampon);

    Ref<IXStream> m_source;
    std::vector<uint64_t> m_positions;
    uint32_t m_nUnite;
    uint64_t m_nTaille;
    uint64_t m_nPosition = 0;
};

}  // namespace zo
