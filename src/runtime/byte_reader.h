// runtime/byte_reader.h: the bounds-checked reader through which all stored bytes are read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

namespace zo {

static_assert(std::endian::native == std::endian::little, "stored numbers are copied as they lie in memory");

/// Reads little-endian values from bytes that it does not own.
///
/// A read that does not fit answers zero or nothing, leaves the position, and marks the reader as failed for good, so
/// that a loader can read a whole record and ask `bOk` once.
class CLecteurOctets {
public:
    explicit CLecteurOctets(std::span<const uint8_t> octets) : m_octets(octets) {}

    bool bOk() const { return m_bOk; }
    size_t nPosition() const { return m_nPosition; }
    size_t nReste() const { return m_octets.size() - m_nPosition; }

    template <class T>
    requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)T Lit() {
        T valeur{};
        if (const auto octets = LitOctets(sizeof(T)); !octets.empty()) std::memcpy(&valeur, octets.data(), sizeof(T));
        return valeur;
    }

    std::span<const uint8_t> LitOctets(size_t n) {
        if (!bExige(n <= nReste())) return {};
        m_nPosition += n;
        return m_octets.subspan(m_nPosition - n, n);
    }

    /// A 32-bit count of items of at least `tailleMin` bytes each; nothing when the rest cannot hold that many.
    std::optional<uint32_t> nLitCompte(size_t tailleMin) {
        const auto n = Lit<uint32_t>();
        if (!bExige(m_bOk && uint64_t{n} * tailleMin <= nReste())) return std::nullopt;
        return n;
    }

    void Saute(size_t n) { LitOctets(n); }

    void Positionne(size_t position) {
        if (bExige(position <= m_octets.size())) m_nPosition = position;
    }

    /// Marks the reader as failed unless `condition` holds, which it answers.
    bool bExige(bool condition) {
        m_bOk = m_bOk && condition;
        return condition;
    }

private:
    std::span<const uint8_t> m_octets;
    size_t m_nPosition = 0;
    bool m_bOk = true;
};

}  // namespace zo
