// officecrypt/encryption/agile_encryption.cpp: the password's keys, the segments and the HMAC, in both directions.
#include "officecrypt/encryption/agile_encryption.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#include "module/components.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

// Derives keys from a password, encrypts or decrypts the package by segments, and computes the
// HMAC that protects it. A random key encrypts the package and the HMAC's two fields, and is
// itself stored encrypted under the password. Each direction therefore uses two CAtelier objects,
// one for the password's parameters and one for the key data's. They share m_descripteur, which
// bLitInfo fills before decryption, and which bChiffrePaquet fills before bEcritInfo writes it.
constexpr uint32_t kReserve = 0x40;
// Many rounds make each guess at a password slow. Reading takes the count from the descriptor
// instead, so a change here leaves existing files readable.
constexpr uint32_t kToursEcriture = 100'000;

// The block keys that MS-OFFCRYPTO publishes. They tell the uses of one secret apart, and are no secret themselves.
constexpr uint8_t kBlocVerificateur[] = {0xFE, 0xA7, 0xD2, 0x76, 0x3B, 0x4B, 0x9E, 0x79};
constexpr uint8_t kBlocHachageVerificateur[] = {0xD7, 0xAA, 0x0F, 0x6D, 0x30, 0x61, 0x34, 0x4E};
constexpr uint8_t kBlocCle[] = {0x14, 0x6E, 0x0B, 0xE7, 0xAB, 0xAC, 0xD0, 0xD6};
// This block key and the next go into the vector, through bAvecCle; the three above go into the
// key, through bAvecMotDePasse.
constexpr uint8_t kBlocCleHMAC[] = {0x5F, 0xB2, 0xAD, 0x01, 0x0C, 0xB9, 0xE1, 0xF6};
constexpr uint8_t kBlocValeurHMAC[] = {0xA0, 0x67, 0x7F, 0x02, 0xB2, 0x2C, 0x84, 0x33};

/// The sizes are whole blocks, so nothing but the last segment needs padding.
STParametresCle ParametresEcriture() {
    // With blocks of 16 bytes, the salt and the verifier fill one block, the 32-byte key two and
    // the 64-byte hash four. The salt value stays empty here and is drawn during encryption.
    return {.tailleSel = 16,
            .tailleBloc = 16,
            .bitsCle = 256,
            .tailleHachage = 64,
            .algoChiffrement = "AES",
            .chainage = "ChainingModeCBC",
            .algoHachage = "SHA512"};
}

}  // namespace

/// One set of key parameters at work, in one direction. Each step answers false after raising its error.
class CInfoChiffrementAgile::CAtelier {
public:
    static std::optional<CAtelier> Pour(IServiceCrypto* crypto, const STParametresCle& parametres,
                                        ESensChiffrement sens, CXError& erreur) {
        // A null service is accepted and gives no object, so callers test one result for both a
        // missing service and an unusable hash name.
        auto hacheur = crypto ? CHacheur::ParNom(*crypto, parametres.algoHachage, erreur) : std::nullopt;
        if (!hacheur) return std::nullopt;
        return CAtelier(*crypto, parametres, std::move(*hacheur), sens, erreur);
    }

    CHacheur& Hacheur() { return m_hacheur; }
    // Converts bits to whole bytes: 256 gives 32.
    size_t nTailleCle() const { return m_parametres.bitsCle / CHAR_BIT; }
    size_t nTailleBloc() const { return m_parametres.tailleBloc; }

    bool bTire(size_t taille, Octets& sortie) { return bGarde(RemplitAleatoire(m_crypto, taille, m_erreur), sortie); }

    /// Runs the cipher under a key that comes from the password's hash and a block key; the salt is the vector.
    bool bAvecMotDePasse(VueOctets hachage, VueOctets cleBloc, VueOctets entree, Octets& sortie) {
        // The block key is used up in deriving the key, and the empty one passed on leaves the
        // salt alone as the vector. The verifier, its hash and the key thus share a vector but not
        // a key.
        return bAvecCle(m_hacheur.DeriveCleBloc(hachage, cleBloc, nTailleCle()), {}, entree, sortie);
    }

    /// Runs the cipher under a given key; the vector comes from the salt and a block key.
    bool bAvecCle(VueOctets cle, VueOctets cleBloc, VueOctets entree, Octets& sortie) {
        const Octets vi = m_hacheur.DeriveVI(m_parametres.sel, cleBloc, m_parametres.tailleBloc);
        // The hasher's steps return bytes, not success, so its state is asked here, before the
        // cipher runs. This also catches failures in the password's hash and in the derived key
        // that was passed in.
        return m_hacheur.bOk(m_erreur) &&
               bGarde(ExecuteChiffrement(m_crypto, m_chiffre, cle, vi, entree, m_erreur), sortie);
    }

    /// The HMAC of the whole stream.
    bool bHMAC(VueOctets cle, IFluxOctets& flux, Octets& sortie) {
        constexpr size_t kTailleMorceau = 64 * 1024;
        const auto hmac = m_hacheur.piCommenceHMAC(cle);
        bool bOk = hmac != nullptr;
        // Starts from the beginning wherever the stream stood, so the length at its head is
        // covered too. Pieces keep memory small: 150,000 bytes are read as 65,536, 65,536 and
        // 18,928. If no HMAC object was made, bOk is false and neither the loop nor the end
        // touches it.
        for (flux.vRembobine(); bOk && flux.nReste() > 0;) {
            const auto morceau = flux.LitExactement(std::min<uint64_t>(kTailleMorceau, flux.nReste()));
            bOk = morceau && ReponseCrypto(hmac->vbAjoute(*morceau), *hmac);
        }
        // The buffer must have the hash's full size before the HMAC is written into it: 64 bytes
        // for SHA-512.
        sortie.resize(m_hacheur.nTaille());
        return bExigeIntact(bOk && ReponseCrypto(hmac->vbTermine(sortie), *hmac), m_erreur);
    }

private:
    CAtelier(IServiceCrypto& crypto, const STParametresCle& parametres, CHacheur hacheur, ESensChiffrement sens,
             CXError& erreur)
        : m_crypto(crypto),
          m_parametres(parametres),
          m_hacheur(std::move(hacheur)),
          m_chiffre{nAlgoChiffrementParNom(parametres.algoChiffrement, parametres.bitsCle),
                    nModeChainageParNom(parametres.chainage), sens},
          m_erreur(erreur) {}

    // On failure the output keeps its former content. The result is a separate buffer, moved in
    // after the operation has ended.
    static bool bGarde(std::optional<Octets> resultat, Octets& sortie) {
        if (resultat) sortie = std::move(*resultat);
        return resultat.has_value();
    }

    IServiceCrypto& m_crypto;
    // A reference, and it has to be one: encryption draws the salts into the descriptor after
    // these objects are made, and a copy would still hold an empty salt. The descriptor must
    // outlive the object and stay in place.
    const STParametresCle& m_parametres;
    CHacheur m_hacheur;
    STChiffre m_chiffre;
    CXError& m_erreur;
};

bool CInfoChiffrementAgile::bLitInfo(CContextePaquetChiffre& contexte, CLecteurChaineLP& flux, CXError& erreur) {
    flux.bExige(flux.nLitEntier() == kReserve);
    std::vector<uint8_t> texte;
    // A missing XML manager is reported like a malformed text, since the descriptor cannot be read
    // without one.
    if (!bExigeBienForme(flux.bLitOctets(texte, flux.nReste()) && contexte.xml, erreur)) return false;
    auto descripteur = LitDescripteurAgile(*contexte.xml, EnTexte(texte), erreur);
    // The member changes only when the whole descriptor was accepted.
    if (descripteur) m_descripteur = std::move(*descripteur);
    return descripteur.has_value();
}

bool CInfoChiffrementAgile::bEcritInfo(CContextePaquetChiffre& contexte, CLecteurChaineLP& flux,
                                       CXError& erreur) const {
    // The text is made in full before the first byte is written, so a descriptor that cannot be
    // produced leaves the stream as it was.
    const auto texte = contexte.xml ? sEcritDescripteurAgile(*contexte.xml, m_descripteur) : std::nullopt;
    if (!bExigeBienForme(texte.has_value(), erreur)) return false;
    flux.EcritEntier(kReserve);
    flux.EcritOctets(EnOctets(*texte));
    return bExigeBienForme(flux.bOk(), erreur);
}

EResultatPaquet CInfoChiffrementAgile::nDechiffrePaquet(IFluxOctets& paquet, std::u16string_view motDePasse,
                                                        CXBuffer& clair, CXError& erreur) const {
    const auto crypto = piComposant<IServiceCrypto>(&erreur);
    auto acces = CAtelier::Pour(crypto.get(), m_descripteur.motDePasse, ESensChiffrement::Dechiffre, erreur);
    if (!acces) return EResultatPaquet::Illisible;
    Octets cle;
    // The password is checked before the package is touched, so a wrong one is told apart from a
    // damaged file.
    if (const auto resultat = nDechiffreCle(*acces, motDePasse, cle, erreur); resultat != EResultatPaquet::Succes)
        return resultat;

    auto donnees = CAtelier::Pour(crypto.get(), m_descripteur.donnees, ESensChiffrement::Dechiffre, erreur);
    if (!donnees) return EResultatPaquet::Illisible;
    // The key is the key data's size for the HMAC as for the package: both were encrypted under the same key.
    AjusteLongueur(cle, donnees->nTailleCle());
    // Integrity is checked over the encrypted bytes before the first segment is decrypted, so
    // altered content does not reach the output.
    if (!bVerifieIntegrite(*donnees, cle, paquet, erreur)) return EResultatPaquet::Illisible;

    const auto dechiffre = [&](uint32_t indice, VueOctets segment) {
        Octets octets;
        // The key is the same for all segments; the index changes the vector, so equal segments do
        // not give equal encrypted bytes.
        return donnees->bAvecCle(cle, OctetsDe(indice), segment, octets) ? std::optional(std::move(octets))
                                                                         : std::nullopt;
    };
    return nDechiffreSegments(paquet, dechiffre, clair, erreur);
}

EResultatPaquet CInfoChiffrementAgile::nDechiffreCle(CAtelier& atelier, std::u16string_view motDePasse, Octets& cle,
                                                     CXError& erreur) const {
    const STDescripteurAgile& d = m_descripteur;
    // The slow hash is computed once, and the three keys below are derived from it with different
    // block keys.
    const Octets secret = atelier.Hacheur().HacheMotDePasse(motDePasse, d.motDePasse.sel, d.tours);
    Octets verificateur, hachage;
    if (!atelier.bAvecMotDePasse(secret, kBlocVerificateur, d.verificateurChiffre, verificateur) ||
        !atelier.bAvecMotDePasse(secret, kBlocHachageVerificateur, d.hachageVerificateurChiffre, hachage))
        return EResultatPaquet::Illisible;

    // The decrypted verifier is checked against its decrypted hash. The package's key is decrypted
    // only after they agree, because a wrong password would give meaningless bytes there.
    const auto controle = nControleVerificateur(atelier.Hacheur(), verificateur, hachage, erreur);
    if (controle != EResultatPaquet::Succes) return controle;
    return atelier.bAvecMotDePasse(secret, kBlocCle, d.cleChiffree, cle) ? controle : EResultatPaquet::Illisible;
}

bool CInfoChiffrementAgile::bVerifieIntegrite(CAtelier& atelier, VueOctets cle, IFluxOctets& paquet,
                                              CXError& erreur) const {
    Octets cleHMAC, attendu, calcule;
    if (!atelier.bAvecCle(cle, kBlocCleHMAC, m_descripteur.cleHMACChiffree, cleHMAC) ||
        !atelier.bAvecCle(cle, kBlocValeurHMAC, m_descripteur.valeurHMACChiffree, attendu))
        return false;
    // Decryption yields whole blocks, so a hash may be followed by padding: 20 bytes under blocks
    // of 16 come back as 32 and are cut to 20. The minimum keeps a larger declared size from
    // lengthening the value.
    for (Octets* complete : {&cleHMAC, &attendu})
        complete->resize(std::min<size_t>(complete->size(), m_descripteur.donnees.tailleHachage));
    // The comparison takes the same time wherever the values differ, so its duration does not tell
    // how much of them matched.
    return atelier.bHMAC(cleHMAC, paquet, calcule) && bExigeIntact(bEgauxTempsConstant(calcule, attendu), erreur);
}

bool CInfoChiffrementAgile::bChiffrePaquet(IFluxOctets& paquet, std::u16string_view motDePasse, IXStream& clair,
                                           CXError& erreur) {
    // Resets the whole descriptor, so nothing of a file read earlier remains. It must precede the
    // two objects below, which refer to its parameters.
    m_descripteur = {.donnees = ParametresEcriture(), .tours = kToursEcriture, .motDePasse = ParametresEcriture()};
    const auto crypto = piComposant<IServiceCrypto>(&erreur);
    auto acces = CAtelier::Pour(crypto.get(), m_descripteur.motDePasse, ESensChiffrement::Chiffre, erreur);
    auto donnees = CAtelier::Pour(crypto.get(), m_descripteur.donnees, ESensChiffrement::Chiffre, erreur);
    Octets cle;
    // Each step needs the one before: the salt must be drawn before the segments, whose vectors
    // depend on it, and the seal comes last because the HMAC covers the finished stream.
    return acces && donnees && bChiffreCle(*acces, motDePasse, cle) &&
           donnees->bTire(m_descripteur.donnees.tailleSel, m_descripteur.donnees.sel) &&
           bChiffreSegments(*donnees, cle, clair, paquet, erreur) && bScelle(*donnees, cle, paquet);
}

bool CInfoChiffrementAgile::bChiffreCle(CAtelier& atelier, std::u16string_view motDePasse, Octets& cle) {
    STDescripteurAgile& d = m_descripteur;
    Octets verificateur;
    // The salt must be drawn before the password is hashed with it. The key takes its size from
    // the password's parameters but serves the key data's, so ParametresEcriture must give both
    // the same number of bits.
    if (!atelier.bTire(d.motDePasse.tailleSel, d.motDePasse.sel) ||
        !atelier.bTire(d.motDePasse.tailleSel, verificateur) || !atelier.bTire(atelier.nTailleCle(), cle))
        return false;

    const Octets secret = atelier.Hacheur().HacheMotDePasse(motDePasse, d.motDePasse.sel, d.tours);
    const Octets hachage = atelier.Hacheur().HacheOctets({verificateur});
    return atelier.bAvecMotDePasse(secret, kBlocVerificateur, verificateur, d.verificateurChiffre) &&
           atelier.bAvecMotDePasse(secret, kBlocHachageVerificateur, hachage, d.hachageVerificateurChiffre) &&
           atelier.bAvecMotDePasse(secret, kBlocCle, cle, d.cleChiffree);
}

bool CInfoChiffrementAgile::bChiffreSegments(CAtelier& atelier, VueOctets cle, IXStream& clair, IFluxOctets& paquet,
                                             CXError& erreur) {
    const auto sourceIllisible = [&] {
        // Keeps the source's own error and adds the package's to it. It returns false so that a
        // caller can return it directly.
        erreur.Copie(clair.GetErreur());
        erreur.AjouteErreur(EErreur::PaquetChiffreEndommage);
        return false;
    };
    const int64_t taille = clair.nGetTaille();
    if (taille < 0 || !clair.bPositionne(0)) return sourceIllisible();
    // The stream takes its whole length at once: growing by segments would copy it over and over.
    const uint64_t tailleBloc = atelier.nTailleBloc();
    // Room for the 8-byte length, then the content rounded up to whole blocks: 5,000 bytes under
    // blocks of 16 take 313 blocks, or 5,008 bytes, and the stream ends at 5,016. Empty content
    // takes 8.
    const uint64_t fin = sizeof taille + composite::nUnites(taille, tailleBloc) * tailleBloc;
    const auto entete = std::bit_cast<std::array<uint8_t, sizeof taille>>(taille);
    paquet.vRembobine();
    // The empty write at the end sets the size, and the length then goes to the start. It is the
    // length before padding, without which a reader could not tell content from padding.
    if (!bExigeIntact(paquet.vbEcritA(fin, {}) && paquet.vbEcrit(entete), erreur)) return false;

    Octets segment, chiffre;
    uint32_t indice = 0;
    // The count goes down by the plain segment's size, not the encrypted one's, which padding can
    // make larger. Empty content skips the loop and leaves just the length.
    for (uint64_t reste = taille; reste > 0; reste -= segment.size(), ++indice) {
        segment.resize(std::min<uint64_t>(kTailleSegment, reste));
        if (!clair.bLit(segment)) return sourceIllisible();
        if (!atelier.bAvecCle(cle, OctetsDe(indice), segment, chiffre) ||
            !bExigeIntact(paquet.vbEcrit(chiffre), erreur))
            return false;
    }
    return true;
}

bool CInfoChiffrementAgile::bScelle(CAtelier& atelier, VueOctets cle, IFluxOctets& paquet) {
    Octets cleHMAC, valeur;
    // The HMAC's key is as long as the hash, 64 bytes here. Key and value are then encrypted under
    // the package's key, each with its own block key, as bVerifieIntegrite expects to find them.
    return atelier.bTire(m_descripteur.donnees.tailleHachage, cleHMAC) && atelier.bHMAC(cleHMAC, paquet, valeur) &&
           atelier.bAvecCle(cle, kBlocCleHMAC, cleHMAC, m_descripteur.cleHMACChiffree) &&
           atelier.bAvecCle(cle, kBlocValeurHMAC, valeur, m_descripteur.valeurHMACChiffree);
}

}  // namespace zo
