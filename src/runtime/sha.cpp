// runtime/sha.cpp: SHA-1 and SHA-2. The short names are the standard's.
#include "runtime/sha.h"

#include <algorithm>
#include <bit>

namespace zo {
namespace {

// The fractions of the cube roots of the first primes, then of their square roots. SHA-256 takes the high halves.
constexpr std::array<uint64_t, 80> kConstantesTours = {
    0x428A2F98D728AE22, 0x7137449123EF65CD, 0xB5C0FBCFEC4D3B2F, 0xE9B5DBA58189DBBC, 0x3956C25BF348B538,
    0x59F111F1B605D019, 0x923F82A4AF194F9B, 0xAB1C5ED5DA6D8118, 0xD807AA98A3030242, 0x12835B0145706FBE,
    0x243185BE4EE4B28C, 0x550C7DC3D5FFB4E2, 0x72BE5D74F27B896F, 0x80DEB1FE3B1696B1, 0x9BDC06A725C71235,
    0xC19BF174CF692694, 0xE49B69C19EF14AD2, 0xEFBE4786384F25E3, 0x0FC19DC68B8CD5B5, 0x240CA1CC77AC9C65,
    0x2DE92C6F592B0275, 0x4A7484AA6EA6E483, 0x5CB0A9DCBD41FBD4, 0x76F988DA831153B5, 0x983E5152EE66DFAB,
    0xA831C66D2DB43210, 0xB00327C898FB213F, 0xBF597FC7BEEF0EE4, 0xC6E00BF33DA88FC2, 0xD5A79147930AA725,
    0x06CA6351E003826F, 0x142929670A0E6E70, 0x27B70A8546D22FFC, 0x2E1B21385C26C926, 0x4D2C6DFC5AC42AED,
    0x53380D139D95B3DF, 0x650A73548BAF63DE, 0x766A0ABB3C77B2A8, 0x81C2C92E47EDAEE6, 0x92722C851482353B,
    0xA2BFE8A14CF10364, 0xA81A664BBC423001, 0xC24B8B70D0F89791, 0xC76C51A30654BE30, 0xD192E819D6EF5218,
    0xD69906245565A910, 0xF40E35855771202A, 0x106AA07032BBD1B8, 0x19A4C116B8D2D0C8, 0x1E376C085141AB53,
    0x2748774CDF8EEB99, 0x34B0BCB5E19B48A8, 0x391C0CB3C5C95A63, 0x4ED8AA4AE3418ACB, 0x5B9CCA4F7763E373,
    0x682E6FF3D6B2B8A3, 0x748F82EE5DEFB2FC, 0x78A5636F43172F60, 0x84C87814A1F0AB72, 0x8CC702081A6439EC,
    0x90BEFFFA23631E28, 0xA4506CEBDE82BDE9, 0xBEF9A3F7B2C67915, 0xC67178F2E372532B, 0xCA273ECEEA26619C,
    0xD186B8C721C0C207, 0xEADA7DD6CDE0EB1E, 0xF57D4F7FEE6ED178, 0x06F067AA72176FBA, 0x0A637DC5A2C898A6,
    0x113F9804BEF90DAE, 0x1B710B35131C471B, 0x28DB77F523047D84, 0x32CAAB7B40C72493, 0x3C9EBE0A15C9BEBC,
    0x431D67C49C100D4C, 0x4CC5D4BECB3E42B6, 0x597F299CFC657E2A, 0x5FCB6FAB3AD6FAEC, 0x6C44198C4A475817};
// Serves SHA-512 in full and SHA-256 by the high half of each word, so a change here alters both.
constexpr std::array<uint64_t, 8> kDepart512 = {0x6A09E667F3BCC908, 0xBB67AE8584CAA73B, 0x3C6EF372FE94F82B,
                                                0xA54FF53A5F1D36F1, 0x510E527FADE682D1, 0x9B05688C2B3E6C1F,
                                                0x1F83D9ABFB41BD6B, 0x5BE0CD19137E2179};
constexpr std::array<uint64_t, 8> kDepart384 = {0xCBBB9D5DC1059ED8, 0x629A292A367CD507, 0x9159015A3070DD17,
                                                0x152FECD8F70E5939, 0x67332667FFC00B31, 0x8EB44A8768581511,
                                                0xDB0C2E0D64F98FA7, 0x47B5481DBEFA4FA4};

// SHA-1 has five state words. The other three stay zero and only fill up the array that it shares
// with SHA-256.
constexpr std::array<uint32_t, 8> kDepart1 = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
constexpr std::array<uint32_t, 4> kConstantesTours1 = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

/// All that tells the two word sizes of SHA-2 apart.
struct STVarianteSHA2 {
    using Rotations = std::array<int, 3>;
    // Also the length of the message schedule that gets filled: 64 words for SHA-256, out of the
    // 80 that the array has room for.
    size_t nTours;
    // For the two large sigmas all three numbers are rotations. For the two small ones the third
    // is a plain shift, so the order within a triple matters there.
    Rotations grandSigma0, grandSigma1, petitSigma0, petitSigma1;
};
constexpr STVarianteSHA2 kVariante256 = {64, {2, 13, 22}, {6, 11, 25}, {7, 18, 3}, {17, 19, 10}};
constexpr STVarianteSHA2 kVariante512 = {80, {28, 34, 39}, {14, 18, 41}, {1, 8, 7}, {19, 61, 6}};

constexpr size_t kMotsParBloc = 16;
constexpr size_t kToursMax = 80;

template <class Mot>
Mot PoidsForts(uint64_t valeur) {
    // Shifts by 32 for a 32-bit word and by 0 for a 64-bit one: 0x428A2F98D728AE22 gives
    // 0x428A2F98 or itself.
    return static_cast<Mot>(valeur >> (64 - 8 * sizeof(Mot)));
}

/// The message schedule, with its first sixteen words read from a block.
template <class Mot>
std::array<Mot, kToursMax> MotsDuBloc(std::span<const uint8_t> bloc) {
    std::array<Mot, kToursMax> w{};
    // Each byte pushes the earlier ones up by eight bits, so words are read big-endian whatever
    // the machine's byte order. Only 16 words' worth is read: 64 bytes for 32-bit words, even
    // though the caller passes the whole 128-byte buffer.
    for (size_t i = 0; i < kMotsParBloc * sizeof(Mot); ++i) w[i / sizeof(Mot)] = w[i / sizeof(Mot)] << 8 | bloc[i];
    return w;
}

/// Writes a word big-endian at `position`, and answers the position after it.
template <class Mot>
size_t nEcritGrosBoutiste(std::span<uint8_t> octets, size_t position, Mot mot) {
    // For a 32-bit word the shifts are 24, 16, 8 and 0. The counter has to be signed, as the loop
    // ends when it drops to -8.
    for (int bit = 8 * sizeof mot - 8; bit >= 0; bit -= 8) octets[position++] = static_cast<uint8_t>(mot >> bit);
    return position;
}

auto Ch(auto x, auto y, auto z) {
    return (x & y) ^ (~x & z);
}

auto Maj(auto x, auto y, auto z) {
    return (x & y) ^ (x & z) ^ (y & z);
}

auto GrandSigma(auto x, const STVarianteSHA2::Rotations& n) {
    return std::rotr(x, n[0]) ^ std::rotr(x, n[1]) ^ std::rotr(x, n[2]);
}

auto PetitSigma(auto x, const STVarianteSHA2::Rotations& n) {
    return std::rotr(x, n[0]) ^ std::rotr(x, n[1]) ^ (x >> n[2]);
}

void CompresseSHA1(std::array<uint32_t, 8>& etat, std::span<const uint8_t> bloc) {
    auto w = MotsDuBloc<uint32_t>(bloc);
    // Each word depends on earlier ones, down to 16 places back, so the schedule must be filled in
    // rising order, starting after the block's own words.
    for (size_t t = kMotsParBloc; t < kToursMax; ++t) w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    std::array v = {etat[0], etat[1], etat[2], etat[3], etat[4]};
    for (size_t t = 0; t < kToursMax; ++t) {
        // The names are copies of the old state, so the assignment below can move every word one
        // place along without reading one that it has already replaced.
        const auto [a, b, c, d, e] = v;
        const size_t quart = t / 20;
        // The 80 rounds fall into four quarters of 20, each with its own constant. Quarters 1 and
        // 3 share the plain exclusive or: round 45 is in quarter 2 and uses Maj, round 65 is in
        // quarter 3 and does not.
        const uint32_t f = quart == 0 ? Ch(b, c, d) : quart == 2 ? Maj(b, c, d) : b ^ c ^ d;
        v = {std::rotl(a, 5) + f + e + kConstantesTours1[quart] + w[t], a, std::rotl(b, 30), c, d};
    }
    // The block's result is added to the state that it started from, not put in its place; this
    // links each block to those before it. Sums wrap at the word size, as the algorithm requires.
    for (size_t i = 0; i < v.size(); ++i) etat[i] += v[i];
}

// The word type is deduced from the state, while the variant is given by the caller. The two must
// match: kVariante256 with 32-bit words, kVariante512 with 64-bit ones.
template <const STVarianteSHA2& kVariante, class Mot>
void CompresseSHA2(std::array<Mot, 8>& etat, std::span<const uint8_t> bloc) {
    auto w = MotsDuBloc<Mot>(bloc);
    for (size_t t = kMotsParBloc; t < kVariante.nTours; ++t) {
        w[t] = PetitSigma(w[t - 2], kVariante.petitSigma1) + w[t - 7] + PetitSigma(w[t - 15], kVariante.petitSigma0) +
               w[t - 16];
    }

    auto v = etat;
    for (size_t t = 0; t < kVariante.nTours; ++t) {
        const auto [a, b, c, d, e, f, g, h] = v;
        // The round constants are stored as 64-bit words, so they are cut to the word size here.
        const Mot t1 =
            h + GrandSigma(e, kVariante.grandSigma1) + Ch(e, f, g) + PoidsForts<Mot>(kConstantesTours[t]) + w[t];
        const Mot t2 = GrandSigma(a, kVariante.grandSigma0) + Maj(a, b, c);
        v = {t1 + t2, a, b, c, d + t1, e, f, g};
    }
    for (size_t i = 0; i < v.size(); ++i) etat[i] += v[i];
}

}  // namespace

void CHachageSHA::Reinitialise() {
    m_nLongueur = 0;
    // Both states are set whatever the kind, and CompresseBloc then works on only one of them. The
    // short one gets SHA-256's start first, which SHA-1 replaces.
    m_motsLongs = m_eGenre == EGenreSHA::SHA384 ? kDepart384 : kDepart512;
    std::ranges::transform(kDepart512, m_motsCourts.begin(), PoidsForts<uint32_t>);
    if (m_eGenre == EGenreSHA::SHA1) m_motsCourts = kDepart1;
}

size_t CHachageSHA::nGetTailleEmpreinte() const {
    switch (m_eGenre) {
        case EGenreSHA::SHA1: return 20;
        case EGenreSHA::SHA384: return 48;
        case EGenreSHA::SHA512: return 64;
        default: return 32;
    }
}

void CHachageSHA::CompresseBloc() {
    if (m_eGenre == EGenreSHA::SHA1) {
        CompresseSHA1(m_motsCourts, m_bloc);
    } else if (bMotsLongs()) {
        CompresseSHA2<kVariante512>(m_motsLongs, m_bloc);
    } else {
        CompresseSHA2<kVariante256>(m_motsCourts, m_bloc);
    }
}

// The buffer holds an unfinished block between calls, and its fill level is derived from the total
// length. A block is compressed as soon as it is full, so the buffer never waits with a whole one.
// With 60 bytes held and 10 added to a 64-byte block, 4 complete it and 6 start the next.
void CHachageSHA::Ajoute(std::span<const uint8_t> octets) {
    while (!octets.empty()) {
        const size_t rempli = m_nLongueur % nGetTailleBloc();
        const size_t n = std::min(octets.size(), nGetTailleBloc() - rempli);
        std::copy_n(octets.begin(), n, m_bloc.begin() + rempli);
        octets = octets.subspan(n);
        m_nLongueur += n;
        if (rempli + n == nGetTailleBloc()) CompresseBloc();
    }
}

void CHachageSHA::TermineMessage(std::span<uint8_t> empreinte) {
    // One bit, zeros, then the length in bits in the last eighth of a block: at most a block and that eighth.
    const size_t bloc = nGetTailleBloc();
    std::array<uint8_t, 2 * sizeof m_bloc> bourrage{0x80};
    size_t n = 1;
    while ((m_nLongueur + n + bloc / 8) % bloc != 0) ++n;
    // A 128-byte block ends in a 128-bit length. Multiplying the byte count by 8 pushes its top
    // three bits out of 64, and they go into the high word.
    if (bMotsLongs()) n = nEcritGrosBoutiste<uint64_t>(bourrage, n, m_nLongueur >> 61);
    n = nEcritGrosBoutiste<uint64_t>(bourrage, n, m_nLongueur << 3);
    // The length fields must be built before this call, because Ajoute also counts the padding in
    // m_nLongueur. For 3 bytes of SHA-256, n reaches 53 and the length field makes it 61, which
    // fills the block to 64.
    Ajoute(std::span(bourrage).first(n));

    std::array<uint8_t, sizeof m_motsLongs> mots;
    size_t position = 0;
    if (bMotsLongs()) {
        for (const uint64_t mot : m_motsLongs) position = nEcritGrosBoutiste(mots, position, mot);
    } else {
        for (const uint32_t mot : m_motsCourts) position = nEcritGrosBoutiste(mots, position, mot);
    }
    // The digest's size decides how much of the state is kept: 48 of 64 bytes for SHA-384, and 20
    // of 32 for SHA-1.
    std::copy_n(mots.begin(), empreinte.size(), empreinte.begin());
    Reinitialise();
}

std::vector<uint8_t> CHachageSHA::Termine() {
    // The only room that finishing takes comes first: a shortage leaves the message as it was, to be finished again.
    std::vector<uint8_t> empreinte(nGetTailleEmpreinte());
    // The first pass resets the state, so the 32-byte digest can be added as a new message. It is
    // copied into the block buffer before the second pass overwrites it.
    if (m_eGenre == EGenreSHA::DoubleSHA256) {
        TermineMessage(empreinte);
        Ajoute(empreinte);
    }
    TermineMessage(empreinte);
    return empreinte;
}

}  // namespace zo
