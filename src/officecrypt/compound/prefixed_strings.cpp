// officecrypt/compound/prefixed_strings.cpp: UTF-16 is converted at the stream's edge.
#include "officecrypt/compound/prefixed_strings.h"

#include <array>
#include <bit>

#include "runtime/text/encoding.h"

namespace zo {
namespace {

// Reads and writes integers and padded strings over one byte stream. Reads go through
// `bLitOctets`, and writes through `EcritOctets` or `EcritLongueurDepuis`; these leave the stream
// alone once `m_bOk` is false, so later calls in a record do no harm. Padding depends only on the
// length in bytes.
size_t nRemplissage(size_t longueur) {
    constexpr size_t kAlignement = 4;
    return (kAlignement - longueur % kAlignement) % kAlignement;
}

auto OctetsStockes(uint32_t valeur) {
    return std::bit_cast<std::array<uint8_t, sizeof valeur>>(valeur);
}

}  // namespace

bool CLecteurChaineLP::bLitOctets(std::vector<uint8_t>& octets, uint64_t n) {
    auto lus = m_bOk ? m_flux->LitExactement(n) : std::nullopt;
    if (lus) octets = std::move(*lus);
    return bExige(lus.has_value());
}

uint32_t CLecteurChaineLP::nLitEntier() {
    std::vector<uint8_t> octets;
    bLitOctets(octets, sizeof(uint32_t));
    // After a failure `octets` is still empty, so there is no integer to take and the answer is
    // zero.
    return CLecteurOctets(octets).Lit<uint32_t>();
}

bool CLecteurChaineLP::bLitUnicode(std::string& texte, uint32_t n) {
    std::vector<uint8_t> octets;
    if (bLitOctets(octets, n)) texte = sVersUTF8(sDepuisPageCode(EnTexte(octets), kPageCodeUTF16LE));
    return m_bOk;
}

bool CLecteurChaineLP::bLitUnicodeLP(std::string& texte) {
    const uint32_t longueur = nLitEntier();
    // An odd length cannot hold whole UTF-16 units and is refused before the text is read. The
    // order of the tests is the order in the stream.
    return bExige(longueur % sizeof(char16_t) == 0) && bLitUnicode(texte, longueur) && bSauteRemplissage(longueur);
}

bool CLecteurChaineLP::bLitUtf8LP(std::string& texte) {
    std::vector<uint8_t> octets;
    if (bLitOctets(octets, nLitEntier())) texte = EnTexte(octets);
    return bSauteRemplissage(octets.size());
}

bool CLecteurChaineLP::bSauteRemplissage(size_t longueur) {
    std::vector<uint8_t> zeros;
    // The padding is consumed but its content is not checked.
    return bLitOctets(zeros, nRemplissage(longueur));
}

void CLecteurChaineLP::EcritOctets(std::span<const uint8_t> octets) {
    m_bOk = m_bOk && m_flux->vbEcrit(octets);
}

void CLecteurChaineLP::EcritEntier(uint32_t valeur) {
    EcritOctets(OctetsStockes(valeur));
}

void CLecteurChaineLP::EcritUnicodeLP(std::string_view texte) {
    // The prefix counts bytes, not characters: "abc" gives 6, then 2 bytes of padding.
    EcritPrefixe(EnOctets(sDepuisUTF8(texte)));
}

void CLecteurChaineLP::EcritUtf8LP(std::string_view texte) {
    EcritPrefixe(EnOctets(texte));
}

void CLecteurChaineLP::EcritPrefixe(std::span<const uint8_t> octets) {
    EcritEntier(octets.size());
    EcritOctets(octets);
    EcritOctets(std::vector<uint8_t>(nRemplissage(octets.size())));
}

void CLecteurChaineLP::EcritLongueurDepuis(uint64_t position) {
    // The count includes the integer itself: written at 8 with the stream now at 40, it becomes
    // 32.
    m_bOk = m_bOk && m_flux->vbEcritA(position, OctetsStockes(nPosition() - position));
}

}  // namespace zo
