// runtime/streams/scrambler.h: the keyed scrambling of stored bytes. It hides them from a glance; it is no cipher.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace zo {

/// Scrambles bytes in place, keeping their number.
class CBrouilleur {
public:
    using Cle = std::array<uint8_t, 16>;

    CBrouilleur() = default;
    explicit CBrouilleur(const Cle& cle) : m_cle(cle) {}

    static Cle DeriveCle(std::span<const uint8_t> matiere);
    /// Derives from the text's Windows-1252 bytes when they hold it exactly, else from its UTF-16 bytes.
    static Cle CleDepuisTexte(std::u16string_view texte);

    /// Takes the first sixteen bytes; fewer are followed by zeros.
    void vSetCle(std::span<const uint8_t> octets);
    void vSetCleTexte(std::u16string_view texte) { m_cle = CleDepuisTexte(texte); }

    void vBrouille(std::span<uint8_t> octets) const;
    void vDebrouille(std::span<uint8_t> octets) const;

private:
    uint8_t nSommeCle() const;

    Cle m_cle{};
};

}  // namespace zo
