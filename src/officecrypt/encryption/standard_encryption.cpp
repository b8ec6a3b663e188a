// officecrypt/encryption/standard_encryption.cpp: its binary header and its key.
#include "officecrypt/encryption/standard_encryption.h"

#include <algorithm>
#include <climits>

#include "module/components.h"

namespace zo {
namespace {

// Reads the fixed binary header of the standard form, derives a key from the password with SHA-1
// and decrypts the package with AES in ECB mode. bLitInfo must run first, as it fills the salt,
// the key size and the encrypted verifier that nDechiffrePaquet needs. The password is checked
// against that verifier before a segment of the package is decrypted.
constexpr uint32_t kTailleEnteteFixe = 32;
constexpr uint32_t kTailleSel = 16;
constexpr uint32_t kTailleVerificateur = 16;
constexpr uint32_t kTours = 50'000;
constexpr size_t kTailleBlocSHA1 = 64;
constexpr uint8_t kMasqueInterieur = 0x36;

EAlgoChiffrement eAlgoParIdentifiant(uint32_t identifiant) {
    switch (identifiant) {
        case 0x660E: return EAlgoChiffrement::AES128;
        case 0x660F: return EAlgoChiffrement::AES192;
        case 0x6610: return EAlgoChiffrement::AES256;
        default: return EAlgoChiffrement::Inconnu;
    }
}

}  // namespace

bool CInfoChiffrementStandard::bLitInfo(CContextePaquetChiffre&, CLecteurChaineLP& flux, CXError& erreur) {
    // Skipped values still have to be read, since each later field is found by its position in the
    // stream.
    const auto saute = [&](int entiers) {
        while (entiers-- > 0) flux.nLitEntier();
    };
    saute(1);  // flags
    const uint32_t tailleEntete = flux.nLitEntier();
    // The provider name takes what lies beyond the fixed part, so a size of 164 leaves 132. Below
    // 32, the unsigned subtraction would wrap.
    flux.bExige(tailleEntete >= kTailleEnteteFixe);
    saute(2);  // flags again, extra size
    m_nAlgorithme = flux.nLitEntier();
    saute(1);  // the digest, which is always SHA-1
    m_nBitsCle = flux.nLitEntier();
    saute(3);  // provider type, two reserved values
    std::string fournisseur;
    flux.bLitUnicode(fournisseur, tailleEntete - kTailleEnteteFixe);

    flux.bExige(flux.nLitEntier() == kTailleSel);
    flux.bLitOctets(m_sel, kTailleSel);
    flux.bLitOctets(m_verificateurChiffre, kTailleVerificateur);
    saute(1);  // the size of the verifier's hash
    // The hash is whatever the stream still holds; the size skipped just above is not used.
    return bExigeBienForme(flux.bLitOctets(m_hachageVerificateurChiffre, flux.nReste()), erreur);
}

// One digest gives at most 160 bits, so the cipher refuses the key of AES-192 and AES-256.
Octets CInfoChiffrementStandard::DeriveCle(CHacheur& sha1, std::u16string_view motDePasse) const {
    // The block number 0 enters as four zero bytes after the spun hash. Its temporary lives until
    // the end of this statement, long enough for the view on it.
    Octets bloc = sha1.HacheOctets({sha1.HacheMotDePasse(motDePasse, m_sel, kTours), OctetsDe(0)});
    // The XOR must come before the extension: the 20 digest bytes are masked, and the 44 added
    // ones are already 0x36, which is what masking zeros would give.
    for (uint8_t& octet : bloc) octet ^= kMasqueInterieur;
    AjusteLongueur(bloc, kTailleBlocSHA1);
    Octets cle = sha1.HacheOctets({bloc});
    // A key of 128 bits keeps 16 of the 20 bytes.
    cle.resize(std::min<size_t>(cle.size(), m_nBitsCle / CHAR_BIT));
    return cle;
}

EResultatPaquet CInfoChiffrementStandard::nDechiffrePaquet(IFluxOctets& paquet, std::u16string_view motDePasse,
                                                           CXBuffer& clair, CXError& erreur) const {
    const auto crypto = piComposant<IServiceCrypto>(&erreur);
    auto sha1 = crypto ? CHacheur::ParNom(*crypto, "SHA-1", erreur) : std::nullopt;
    if (!sha1) return EResultatPaquet::Illisible;

    // A digest that failed in here is caught by the bOk of nControleVerificateur, before the
    // package is touched.
    const Octets cle = DeriveCle(*sha1, motDePasse);
    const STChiffre aes{eAlgoParIdentifiant(m_nAlgorithme), EModeChainage::ECB, ESensChiffrement::Dechiffre};
    // ECB takes no vector, hence the empty one.
    const auto dechiffre = [&](VueOctets octets) { return ExecuteChiffrement(*crypto, aes, cle, {}, octets, erreur); };

    const auto verificateur = dechiffre(m_verificateurChiffre);
    const auto hachage = verificateur ? dechiffre(m_hachageVerificateurChiffre) : std::nullopt;
    if (!hachage) return EResultatPaquet::Illisible;
    if (const auto controle = nControleVerificateur(*sha1, *verificateur, *hachage, erreur);
        controle != EResultatPaquet::Succes)
        return controle;
    // The index is ignored because the segments share one key and have no vector of their own.
    return nDechiffreSegments(
        paquet, [&](uint32_t, VueOctets segment) { return dechiffre(segment); }, clair, erreur);
}

}  // namespace zo
