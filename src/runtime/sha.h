// runtime/sha.h: the SHA digests of FIPS 180-4.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zo {

enum class EGenreSHA : uint32_t { SHA1 = 0, SHA256 = 1, SHA384 = 2, SHA512 = 3, DoubleSHA256 = 4 };

/// Digests a message that comes in pieces.
class CHachageSHA {
public:
    explicit CHachageSHA(EGenreSHA genre) : m_eGenre(genre) { Reinitialise(); }

    void Ajoute(std::span<const uint8_t> octets);
    /// Answers the digest, and is ready for the next message.
    std::vector<uint8_t> Termine();
    /// Forgets what was added.
    void Reinitialise();

    size_t nGetTailleBloc() const { return bMotsLongs() ? 128 : 64; }
    size_t nGetTailleEmpreinte() const;

private:
    bool bMotsLongs() const { return m_eGenre == EGenreSHA::SHA384 || m_eGenre == EGenreSHA::SHA512; }
    void CompresseBloc();
    /// Pads and digests the message into `empreinte`, then starts the next; takes no memory.
    void TermineMessage(std::span<uint8_t> empreinte);

    EGenreSHA m_eGenre;
    std::array<uint32_t, 8> m_motsCourts{};
    std::array<uint64_t, 8> m_motsLongs{};
    std::array<uint8_t, 128> m_bloc{};
    uint64_t m_nLongueur = 0;
};

}  // namespace zo
