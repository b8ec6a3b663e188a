// runtime/streams/scrambler.cpp: the scrambling pass and the derivation of its keys.
#include "runtime/streams/scrambler.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <vector>

#include "runtime/text/encoding.h"

namespace zo {
namespace {

// Changing any of these makes the streams already scrambled unreadable.
constexpr CBrouilleur::Cle kCleInitiale = {0x6B, 0x1D, 0xC4, 0x92, 0x3F, 0xE8, 0x57, 0xA1,
                                           0x0C, 0xB6, 0x79, 0xD3, 0x25, 0x8E, 0xF0, 0x4A};
constexpr CBrouilleur::Cle kCleDerivation = {0xD7, 0x38, 0x81, 0x5E, 0xAC, 0x13, 0xF9, 0x64,
                                             0x2B, 0xC0, 0x95, 0x4F, 0xE2, 0x76, 0x09, 0xBD};
constexpr uint8_t kRetraitOctetSeul = 0x35;
constexpr uint8_t kAjoutMilieu = 0x5B;
constexpr int kModulePremierOctet = 23;

constexpr size_t kTailleCle = std::tuple_size_v<CBrouilleur::Cle>;
constexpr size_t kDernier = kTailleCle - 1;

}  // namespace

CBrouilleur::Cle CBrouilleur::DeriveCle(std::span<const uint8_t> matiere) {
    Cle cle = kCleInitiale;
    if (matiere.empty()) return cle;

    std::vector<uint8_t> copie(matiere.begin(), matiere.end());
    copie[0] = static_cast<int8_t>(copie[0]) % kModulePremierOctet;
    for (size_t i = 1; i < copie.size(); ++i) copie[i] ^= copie[i - 1];
    CBrouilleur(kCleDerivation).vBrouille(copie);

    const size_t nTours = std::max(copie.size(), kTailleCle);
    for (size_t k = 0; k < nTours; ++k) {
        cle[k % kTailleCle] = (copie[k % copie.size()] + cle[(k + 1) % kTailleCle]) ^ (k * nTours);
    }
    return cle;
}

CBrouilleur::Cle CBrouilleur::CleDepuisTexte(std::u16string_view texte) {
    const std::string octets = sVers1252(texte);
    return DeriveCle(sDepuis1252(octets) == texte ? EnOctets(octets) : EnOctets(texte));
}

void CBrouilleur::vSetCle(std::span<const uint8_t> octets) {
    m_cle = {};
    std::copy_n(octets.begin(), std::min(octets.size(), kTailleCle), m_cle.begin());
}

uint8_t CBrouilleur::nSommeCle() const {
    const auto mots = std::bit_cast<std::array<uint32_t, 4>>(m_cle);
    const uint64_t somme = std::accumulate(mots.begin(), mots.end(), uint64_t{0});
    return static_cast<uint8_t>((somme >> 16) + somme);
}

// The pass works inwards from both ends and on past the middle, so each byte is mixed once from either side.
void CBrouilleur::vBrouille(std::span<uint8_t> b) const {
    if (b.size() == 1) b[0] = nSommeCle() ^ (b[0] - kRetraitOctetSeul);
    if (b.size() <= 1) return;

    b[0] = (b.back() + b[0]) ^ m_cle[kDernier];
    for (size_t i = 1; i < b.size(); ++i) {
        const size_t j = b.size() - 1 - i;
        const size_t t = (i - 1) % kTailleCle;
        b[i] = (b[i] + b[i - 1] + (j == i ? 0 : b[j])) ^ m_cle[kDernier - t];
        b[j] = (b[j] + (j == i ? kAjoutMilieu : b[i])) ^ m_cle[t];
    }
}

void CBrouilleur::vDebrouille(std::span<uint8_t> b) const {
    if (b.size() == 1) b[0] = (nSommeCle() ^ b[0]) + kRetraitOctetSeul;
    if (b.size() <= 1) return;

    for (size_t i = b.size() - 1; i >= 1; --i) {
        const size_t j = b.size() - 1 - i;
        const size_t t = (i - 1) % kTailleCle;
        b[j] = (b[j] ^ m_cle[t]) - (j == i ? kAjoutMilieu : b[i]);
        b[i] = (b[i] ^ m_cle[kDernier - t]) - b[i - 1] - (j == i ? 0 : b[j]);
    }
    b[0] = (b[0] ^ m_cle[kDernier]) - b.back();
}

}  // namespace zo
