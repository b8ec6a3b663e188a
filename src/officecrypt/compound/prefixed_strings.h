// officecrypt/compound/prefixed_strings.h: the integers and length-prefixed strings of an encrypted package's streams.
#pragma once

#include <string>
#include <string_view>

#include "officecrypt/compound/byte_stream.h"

namespace zo {

/// Reads or writes the fields of one stream. A prefixed string is its length in bytes, then its bytes, padded with
/// zeros to a multiple of four. Texts are given and answered in UTF-8.
///
/// Failure is sticky, so that a whole record is read or written and `bOk` asked once. A null stream has failed already.
class CLecteurChaineLP {
public:
    explicit CLecteurChaineLP(Ref<IFluxOctets> flux) : m_flux(std::move(flux)), m_bOk(m_flux != nullptr) {}

    bool bOk() const { return m_bOk; }
    /// Fails unless `condition` holds, and answers `bOk`.
    bool bExige(bool condition) { return m_bOk = m_bOk && condition; }
    uint64_t nPosition() const { return m_bOk ? m_flux->vnGetPosition() : 0; }
    uint64_t nReste() const { return m_bOk ? m_flux->nReste() : 0; }

    /// Zero on failure.
    uint32_t nLitEntier();
    bool bLitOctets(std::vector<uint8_t>& octets, uint64_t n);
    /// `n` bytes of UTF-16, without a prefix.
    bool bLitUnicode(std::string& texte, uint32_t n);
    bool bLitUnicodeLP(std::string& texte);
    bool bLitUtf8LP(std::string& texte);

    void EcritEntier(uint32_t valeur);
    void EcritOctets(std::span<const uint8_t> octets);
    void EcritUnicodeLP(std::string_view texte);
    void EcritUtf8LP(std::string_view texte);
    /// Fills the integer that was written at `position` with the number of bytes from there to here.
    void EcritLongueurDepuis(uint64_t position);

private:
    bool bSauteRemplissage(size_t longueur);
    void EcritPrefixe(std::span<const uint8_t> octets);

    Ref<IFluxOctets> m_flux;
    bool m_bOk;
};

}  // namespace zo
