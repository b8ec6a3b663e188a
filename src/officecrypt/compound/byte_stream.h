// officecrypt/compound/byte_stream.h: the small stream that is all the encryption code sees of a compound file.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "abi/ref.h"
#include "runtime/streams/memory_stream.h"

namespace zo {

class IFluxOctets : public IObjetRefCompte {
public:
    /// Reads up to `tampon.size()` bytes and tells how many. False at the end, and when a loaded stream falls short.
    virtual bool vbLit(std::span<uint8_t> tampon, size_t& nLus) = 0;
    virtual uint64_t vnGetTaille() const = 0;
    virtual uint64_t vnGetPosition() const = 0;
    virtual void vRembobine() = 0;
    /// False for a stream of a loaded file, which is only read.
    virtual bool vbEcrit(std::span<const uint8_t> octets) = 0;
    /// Writes elsewhere, and leaves the position. A place past the end extends the stream with zeros.
    virtual bool vbEcritA(uint64_t position, std::span<const uint8_t> octets) = 0;

    uint64_t nReste() const { return vnGetTaille() - vnGetPosition(); }
    /// Exactly `n` bytes, or nothing. What is not there is never allocated.
    std::optional<std::vector<uint8_t>> LitExactement(uint64_t n);

protected:
    ~IFluxOctets() = default;
};

/// A stream over memory: its own, or the data of an entry that outlives it.
class CFluxOctetsMemoire final : public CObjetRefCompte<IFluxOctets> {
public:
    CFluxOctetsMemoire() : m_octets(Cree<CFluxMemoire>()) {}
    explicit CFluxOctetsMemoire(CFluxMemoire& octets) : m_octets(&octets) { octets.Rembobine(); }

    bool vbLit(std::span<uint8_t> tampon, size_t& nLus) override;
    uint64_t vnGetTaille() const override { return m_octets->nGetTaille(); }
    uint64_t vnGetPosition() const override { return m_octets->nPosition(); }
    void vRembobine() override { m_octets->Rembobine(); }
    bool vbEcrit(std::span<const uint8_t> octets) override;
    bool vbEcritA(uint64_t position, std::span<const uint8_t> octets) override;

private:
    Ref<CFluxMemoire> m_octets;
};

}  // namespace zo
