// runtime/streams/block_codec.cpp: variable-width LZW whose dictionary is rebuilt when the gain stops improving.
#include "runtime/streams/block_codec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "runtime/byte_reader.h"

namespace zo {
namespace {

using Octets = std::vector<uint8_t>;

constexpr uint8_t kMethodeStockee = 0;
constexpr uint8_t kMethodeLZW = 4;
constexpr size_t kTailleEnteteStockee = 5;
constexpr size_t kTailleEnteteLZW = 11;
constexpr size_t kPlusPetiteEntreeCodee = 20;
/// Coding is given up when the block would be this much longer than its input.
constexpr size_t kSurcoutAbandon = 3;

constexpr uint32_t kCodeRemiseAZero = 0;
constexpr uint32_t kCodeFin = 257;
constexpr uint32_t kPremierCodeChaine = 258;
constexpr uint32_t kNombreCodes = 65536;
constexpr uint32_t kLargeurMin = 9;
constexpr uint32_t kLargeurMax = 16;

// At most 65536 - 258 = 65278 slots are taken, under a third of the table. 196613 is prime and the
// probe step grows by one each time, so a search can reach 98307 different slots and is bound to
// meet an empty one. A change to either number has to keep that true.
constexpr uint32_t kNombreCases = 196613;
constexpr uint32_t kPasSondage = 1019;
constexpr size_t kIntervalleControleGain = 10000;

// Copies in the host's byte order, through `memcpy` because positions 1 and 5 are not aligned for
// a `uint32_t`. The length limit in `Compresse` keeps the narrowing from losing bits.
void PoseEntier(Octets& bloc, size_t position, size_t valeur) {
    const auto entier = static_cast<uint32_t>(valeur);
    std::memcpy(&bloc[position], &entier, sizeof entier);
}

Octets BlocStocke(std::span<const uint8_t> octets) {
    Octets bloc(kTailleEnteteStockee + octets.size());
    bloc[0] = kMethodeStockee;
    PoseEntier(bloc, 1, octets.size());
    std::ranges::copy(octets, bloc.begin() + kTailleEnteteStockee);
    return bloc;
}

// Greedy LZW: the current string is stretched while the dictionary knows it. At the first unknown
// extension its code goes out, the extension becomes a new string, and the byte that broke the
// match starts the next one. An object serves once, since `Code` moves its block out.
class CCodeurLZW {
public:
    /// Nothing when the input does not shrink.
    std::optional<Octets> Code(std::span<const uint8_t> octets) && {
        // For 100 bytes the coder stops once the block has 103. One that passes the last test may
        // still gain a partial byte, so it has at most 103 bytes against 105 for the stored form.
        const size_t tailleAbandon = octets.size() + kSurcoutAbandon;
        // Needs at least one byte, which the minimum size in `Compresse` ensures. Byte codes are
        // the byte plus one, as 0 is the reset.
        uint32_t courant = octets[0] + 1;
        for (size_t i = 1; i < octets.size(); ++i) {
            const uint32_t cle = courant << 16 | octets[i];
            // `connu` refers to the table itself, so assigning it below files the new string. Zero
            // can mean a free slot because string codes start at 258.
            uint16_t& connu = CaseDe(cle, courant, octets[i]);
            if (connu != 0) {
                courant = connu;
                continue;
            }
            if (m_nProchainCode < kNombreCodes) {
                connu = static_cast<uint16_t>(m_nProchainCode);
                m_cles[connu] = cle;
            }
            EmetChaine(courant, i + 1);
            if (m_bloc.size() >= tailleAbandon) return std::nullopt;
            courant = octets[i] + 1;
        }
        EmetChaine(courant, octets.size());
        // The end code follows the last string's code, whose `EmetChaine` may just have widened
        // the codes or emptied the dictionary; it takes whatever width is then current.
        Emet(kCodeFin);
        if (m_bloc.size() >= tailleAbandon) return std::nullopt;
        if (m_nBits > 0) m_bloc.push_back(static_cast<uint8_t>(m_bits));

        m_bloc[0] = kMethodeLZW;
        PoseEntier(m_bloc, 1, nTailleCodes());
        PoseEntier(m_bloc, 5, octets.size());
        return std::move(m_bloc);
    }

private:
    size_t nTailleCodes() const { return m_bloc.size() - kTailleEnteteLZW; }

    /// The slot that holds the code of `cle`, or the empty one where it belongs.
    uint16_t& CaseDe(uint32_t cle, uint32_t prefixe, uint32_t octet) {
        // The table holds codes, and the full key is compared through `m_cles`, since different
        // pairs can share a slot.
        uint32_t indice = ((octet << 16) + prefixe) % kNombreCases;
        for (uint32_t pas = kPasSondage; m_cases[indice] != 0 && m_cles[m_cases[indice]] != cle; ++pas) {
            indice = (indice + pas) % kNombreCases;
        }
        return m_cases[indice];
    }

    void Emet(uint32_t code) {
        // Fewer than 8 bits wait between calls, so a 16-bit code brings the total to 23 at most
        // and `m_bits` cannot overflow.
        m_bits |= code << m_nBits;
        for (m_nBits += m_nLargeur; m_nBits >= 8; m_nBits -= 8, m_bits >>= 8) {
            m_bloc.push_back(static_cast<uint8_t>(m_bits));
        }
    }

    /// Each string's code uses up one code number, until there are none left.
    void EmetChaine(uint32_t code, size_t nConsommes) {
        Emet(code);
        if (m_nProchainCode < kNombreCodes) {
            // A wider code is needed as soon as the next string could use one. Once 512 has been
            // given, the next number is 513 > 512 and the following code takes 10 bits. The
            // decoder must widen at the same code, or all later bits are misread.
            if (++m_nProchainCode > 1u << m_nLargeur && m_nLargeur < kLargeurMax) ++m_nLargeur;
        } else if (nTailleCodes() >= m_nProchainControle) {
            ControleGain(nConsommes);
        }
    }

    // The gain covers the whole input so far, not just the bytes since the last reset. With 130000
    // bytes of codes for 520000 consumed it is 0.75; at 140000 for 540000 it is 0.741, which is no
    // better, so the dictionary is emptied.
    void ControleGain(size_t nConsommes) {
        const double gain = 1.0 - static_cast<double>(nTailleCodes()) / static_cast<double>(nConsommes);
        if (gain > m_dDernierGain) {
            m_dDernierGain = gain;
        } else {
            // Goes out before the width drops, because the decoder still reads it at 16 bits. The
            // keys in `m_cles` can stay: they are consulted through non-empty slots only.
            Emet(kCodeRemiseAZero);
            std::ranges::fill(m_cases, 0);
            m_nLargeur = kLargeurMin;
            m_nProchainCode = kPremierCodeChaine;
            m_dDernierGain = 0;
        }
        m_nProchainControle = nTailleCodes() + kIntervalleControleGain;
    }

    // Starts with zeroed room for the header, filled in once the sizes are known; its last two
    // bytes stay zero.
    Octets m_bloc = Octets(kTailleEnteteLZW);
    std::vector<uint16_t> m_cases = std::vector<uint16_t>(kNombreCases);
    std::vector<uint32_t> m_cles = std::vector<uint32_t>(kNombreCodes);
    uint32_t m_nLargeur = kLargeurMin;
    uint32_t m_nProchainCode = kPremierCodeChaine;
    uint32_t m_bits = 0;
    uint32_t m_nBits = 0;
    double m_dDernierGain = 0;
    size_t m_nProchainControle = kIntervalleControleGain;
};

// Rebuilds the coder's dictionary from the codes alone, one string behind it, because a string's
// last byte is the first byte of the code that follows.
class CDecodeurLZW {
public:
    CDecodeurLZW(std::span<const uint8_t> codes, size_t taille) : m_codes(codes), m_nTaille(taille) {}

    std::optional<Octets> Decode() && {
        // The loop ends on the announced length, so the end code is not read after it. The last
        // string may overshoot, which the test below refuses, as it does an announced length of
        // zero, since the first code accepted gives a byte.
        do {
            const uint32_t code = nLitCode();
            if (!m_codes.bOk() || !bTraite(code)) return std::nullopt;
        } while (m_sortie.size() < m_nTaille);
        if (m_sortie.size() != m_nTaille) return std::nullopt;
        return std::move(m_sortie);
    }

private:
    /// Every string of the dictionary has already been written: it is kept as its place in the output.
    struct STChaine {
        size_t debut = 0;
        size_t longueur = 0;
    };

    uint32_t nLitCode() {
        for (; m_nBits < m_nLargeur; m_nBits += 8) m_bits |= uint32_t{m_codes.Lit<uint8_t>()} << m_nBits;
        const uint32_t code = m_bits & ((1u << m_nLargeur) - 1);
        m_bits >>= m_nLargeur;
        m_nBits -= m_nLargeur;
        return code;
    }

    size_t nProchainCode() const { return kPremierCodeChaine + m_chaines.size(); }

    bool bTraite(uint32_t code) {
        const bool bPremier = m_precedente.longueur == 0;
        if (code == kCodeRemiseAZero) {
            m_chaines.clear();
            m_nLargeur = kLargeurMin;
            m_precedente = {};
            // A reset as the first code, or right after another reset, is refused: the coder puts
            // at least one string before each.
            return !bPremier;
        }
        if (!bPremier && nProchainCode() < kNombreCodes) {
            // The previous string and the byte about to follow it, which may be the first of this very string.
            m_chaines.push_back({m_precedente.debut, m_precedente.longueur + 1});
            // Being one string behind, this side tests `>=` where `EmetChaine` tests `>`. After
            // the 255th code the next number is 512 here and 513 there, and both go to 10 bits.
            if (nProchainCode() >= 1u << m_nLargeur && m_nLargeur < kLargeurMax) ++m_nLargeur;
        }
        // The upper bound keeps the index into `m_chaines` valid. An end code met here comes
        // before the announced length is reached.
        if (code == kCodeFin || code >= nProchainCode()) return false;

        const size_t debut = m_sortie.size();
        if (code < kCodeFin) {
            m_sortie.push_back(static_cast<uint8_t>(code - 1));
        } else {
            const STChaine chaine = m_chaines[code - kPremierCodeChaine];
            m_sortie.resize(debut + chaine.longueur);
            // Must go forward byte by byte, as the source may overlap the target. For "aaa" the
            // codes are 98 and 258: the second is the string {0, 2}, whose last byte is read at
            // position 1, just after being written there.
            for (size_t i = 0; i < chaine.longueur; ++i) m_sortie[debut + i] = m_sortie[chaine.debut + i];
        }
        m_precedente = {debut, m_sortie.size() - debut};
        return true;
    }

    CLecteurOctets m_codes;
    size_t m_nTaille;
    Octets m_sortie;
    std::vector<STChaine> m_chaines;
    STChaine m_precedente;
    uint32_t m_nLargeur = kLargeurMin;
    uint32_t m_bits = 0;
    uint32_t m_nBits = 0;
};

}  // namespace

Octets CCodecBloc::Compresse(std::span<const uint8_t> octets) {
    if (octets.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("CCodecBloc::Compresse");
    // Short input never reaches the coder, whose tables are allocated with each object; input it
    // gives up on falls through to the stored form too.
    if (octets.size() >= kPlusPetiteEntreeCodee) {
        if (auto bloc = CCodeurLZW().Code(octets)) return std::move(*bloc);
    }
    return BlocStocke(octets);
}

std::optional<Octets> CCodecBloc::Decompresse(std::span<const uint8_t> bloc) {
    CLecteurOctets lecteur(bloc);
    const auto methode = lecteur.Lit<uint8_t>();
    const auto tailleContenu = lecteur.Lit<uint32_t>();
    if (methode == kMethodeStockee) {
        const auto octets = lecteur.LitOctets(tailleContenu);
        if (lecteur.bOk()) return Octets(octets.begin(), octets.end());
    } else if (methode == kMethodeLZW) {
        const auto taille = lecteur.Lit<uint32_t>();
        // Skips the two header bytes after the length, whose value is not checked.
        lecteur.Positionne(kTailleEnteteLZW);
        const auto codes = lecteur.LitOctets(tailleContenu);
        if (lecteur.bOk()) return CDecodeurLZW(codes, taille).Decode();
    }
    return std::nullopt;
}

}  // namespace zo
