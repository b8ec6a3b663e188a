// officecrypt/encryption/crypto_operations.cpp: algorithm names, cipher runs and key derivation.
#include "officecrypt/encryption/crypto_operations.h"

#include <climits>

#include "runtime/text/encoding.h"

namespace zo {
namespace {

// Turns the host's cipher, digest and random services into the steps that the encryption forms
// call. Names are first mapped to codes, and the host is then asked for the matching algorithm.
// CHacheur keeps one digest context and a failure flag across its calls, so its results count only
// once bOk has answered true. A shortage of memory leaves these functions as std::bad_alloc, while
// other host failures become an error or an empty result.
constexpr uint8_t kOctetRemplissage = 0x36;

// Names are compared exactly, case included. SHA-1 has two spellings here, but "SHA-256" with a
// hyphen is not found.
constexpr std::pair<std::string_view, EAlgoHachage> kHachages[] = {
    {"SHA-1", EAlgoHachage::SHA1},
    {"SHA1", EAlgoHachage::SHA1},
    {"SHA256", EAlgoHachage::SHA256},
    {"SHA384", EAlgoHachage::SHA384},
    {"SHA512", EAlgoHachage::SHA512},
    {"MD5", EAlgoHachage::MD5},
    {"MD4", EAlgoHachage::MD4},
    {"RIPEMD-160", EAlgoHachage::RIPEMD160},
    {"WHIRLPOOL", EAlgoHachage::Whirlpool},
};

}  // namespace

// The key size matters for AES alone: "AES" with 192 bits falls through to Inconnu, while "3DES"
// is accepted with whatever size is given.
EAlgoChiffrement nAlgoChiffrementParNom(std::string_view nom, uint32_t bitsCle) {
    if (nom == "AES" && bitsCle == 128) return EAlgoChiffrement::AES128;
    if (nom == "AES" && bitsCle == 256) return EAlgoChiffrement::AES256;
    return nom == "3DES" ? EAlgoChiffrement::TripleDES : EAlgoChiffrement::Inconnu;
}

EModeChainage nModeChainageParNom(std::string_view nom) {
    if (nom == "ChainingModeCBC") return EModeChainage::CBC;
    return nom == "ChainingModeCFB" ? EModeChainage::CFB : EModeChainage::Inconnu;
}

std::optional<EAlgoHachage> nAlgoHachageParNom(std::string_view nom) {
    for (const auto& [connu, algo] : kHachages) {
        if (nom == connu) return algo;
    }
    return std::nullopt;
}

void Efface(std::span<uint8_t> octets) {
    // Writes through a volatile pointer count as observable, so they stay even when the memory is
    // freed right after, as CAllocateurEffacant does.
    volatile uint8_t* p = octets.data();
    for (size_t i = 0; i < octets.size(); ++i) p[i] = 0;
}

bool bEgauxTempsConstant(VueOctets a, VueOctets b) {
    if (a.size() != b.size()) return false;
    // Differences are gathered with OR and never cleared: 0x12 against 0x10 leaves 0x02, and later
    // equal bytes cannot bring it back to zero.
    uint8_t difference = 0;
    for (size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
    // Read through a volatile, so that the loop is not cut short at the first difference.
    const volatile uint8_t resultat = difference;
    return resultat == 0;
}

void AjusteLongueur(Octets& octets, size_t longueur) {
    // A 20-byte digest asked for 32 bytes gains twelve of 0x36; asked for 16, it loses its last
    // four.
    octets.resize(longueur, kOctetRemplissage);
}

std::optional<Octets> RemplitAleatoire(IServiceCrypto& crypto, size_t taille, CXError& erreur) {
    Octets octets(taille);
    // The cause stays local: a shortage is thrown from it, and other failures reach the caller as
    // EchecChiffrement.
    if (CXError cause; ReponseServiceCrypto(crypto.vbRemplitAleatoire(octets, &cause), cause)) return octets;
    erreur.SetErreur(EErreur::EchecChiffrement);
    return std::nullopt;
}

std::optional<Octets> ExecuteChiffrement(IServiceCrypto& crypto, const STChiffre& chiffre, VueOctets cle, VueOctets vi,
                                         VueOctets entree, CXError& erreur) {
    const bool bChiffre = chiffre.sens == ESensChiffrement::Chiffre;
    const auto echoue = [&](EMessage cause, auto... inserts) {
        erreur.SetErreur(bChiffre ? EErreur::EchecChiffrement : EErreur::EchecDechiffrement);
        erreur.AjouteMessageRessource(cause, inserts...);
        return std::nullopt;
    };

    const auto contexte = piContexteCrypto(crypto.vpiCreeContexteChiffrement());
    CXError cause;
    const STChiffreHote* algorithme =
        ReponseServiceCrypto(crypto.vpChiffre(chiffre.algo, chiffre.chainage, &cause), cause);
    // The null test comes first because vbInit dereferences the algorithm. Failures up to here
    // mean an unsupported cipher; later ones are reported by direction, through echoue.
    if (!algorithme || !ReponseCrypto(contexte->vbInit(*algorithme, chiffre.sens), *contexte)) {
        erreur.SetErreur(EErreur::ChiffrementNonSupporte);
        return std::nullopt;
    }
    // The host must neither add nor strip padding, since the zeros below complete the last block.
    contexte->vSetRemplissage(false);
    // The sizes are reported in bits: a 20-byte key where 32 are needed gives 160 and 256.
    if (cle.size() != contexte->vnTailleCle())
        return echoue(EMessage::TailleCleIncorrecte, cle.size() * CHAR_BIT, contexte->vnTailleCle() * CHAR_BIT);
    if (vi.size() != contexte->vnTailleVI())
        return echoue(EMessage::TailleVecteurIncorrecte, vi.size() * CHAR_BIT, contexte->vnTailleVI() * CHAR_BIT);
    if (!ReponseCrypto(contexte->vbSetCle(cle, vi), *contexte)) return echoue(EMessage::CleRefusee);

    const size_t tailleBloc = contexte->vnTailleBloc();
    // With blocks of 16, an input of 20 bytes gets (16 - 4) % 16 = 12 zeros. The outer modulo
    // keeps an input of 32 from gaining a whole extra block.
    const Octets zeros(bChiffre ? (tailleBloc - entree.size() % tailleBloc) % tailleBloc : 0);
    // The spare block leaves room beyond the padded input for what the host writes; the final
    // resize cuts what was not used.
    Octets sortie(entree.size() + zeros.size() + tailleBloc);
    size_t produits = 0;
    for (const VueOctets morceau : {entree, VueOctets(zeros)}) {
        const auto n = ReponseCrypto(contexte->vnAjoute(morceau, std::span(sortie).subspan(produits)), *contexte);
        if (!n) return echoue(EMessage::ChiffrementBlocRefuse);
        produits += *n;
    }
    const auto derniers = ReponseCrypto(contexte->vnTermine(std::span(sortie).subspan(produits)), *contexte);
    if (!derniers) return echoue(EMessage::ChiffrementNonTermine);
    sortie.resize(produits + *derniers);
    return sortie;
}

std::optional<CHacheur> CHacheur::ParNom(IServiceCrypto& crypto, std::string_view nom, CXError& erreur) {
    const auto algo = nAlgoHachageParNom(nom);
    CXError cause;
    // An unknown name never reaches the host. Both it and a digest that the host lacks end in the
    // same error.
    const STHachageHote* hachage = algo ? ReponseServiceCrypto(crypto.vpHachage(*algo, &cause), cause) : nullptr;
    if (hachage) return CHacheur(crypto, *hachage);
    erreur.SetErreur(EErreur::ChiffrementNonSupporte);
    return std::nullopt;
}

// The service and the digest are kept by reference, so both must outlive the CHacheur.
CHacheur::CHacheur(IServiceCrypto& crypto, const STHachageHote& hachage)
    : m_crypto(crypto),
      m_hachage(hachage),
      m_piContexte(piContexteCrypto(crypto.vpiCreeContexteHachage())),
      m_nTaille(crypto.vnTailleHachage(hachage)) {}

bool CHacheur::bOk(CXError& erreur) const {
    if (!m_bOk) erreur.SetErreur(EErreur::ChiffrementNonSupporte);
    return m_bOk;
}

void CHacheur::HacheVers(std::initializer_list<VueOctets> morceaux, std::span<uint8_t> sortie) {
    IContexteHachage& contexte = *m_piContexte;
    // Each digest restarts the same context. After one failure the host is no longer called, and
    // the output keeps what it held.
    m_bOk = m_bOk && ReponseCrypto(contexte.vbInit(m_hachage), contexte);
    for (const VueOctets morceau : morceaux) m_bOk = m_bOk && ReponseCrypto(contexte.vbAjoute(morceau), contexte);
    m_bOk = m_bOk && ReponseCrypto(contexte.vbTermine(sortie), contexte);
}

Octets CHacheur::HacheOctets(std::initializer_list<VueOctets> morceaux) {
    // After an earlier failure these initial zeros are what comes back, so the caller must ask bOk
    // before relying on a digest.
    Octets hachage(m_nTaille);
    HacheVers(morceaux, hachage);
    return hachage;
}

Octets CHacheur::HacheMotDePasse(std::u16string_view motDePasse, VueOctets sel, uint32_t nTours) {
    Octets hachage = HacheOctets({sel, EnOctets(motDePasse)});
    // The counter goes before the previous digest, and swapping them would give another key.
    // Reading and writing the same buffer works because the output is handed over only at
    // vbTermine, after both pieces went in. With nTours at 0, the salted hash is returned as it
    // is.
    for (uint32_t tour = 0; tour < nTours; ++tour) HacheVers({OctetsDe(tour), hachage}, hachage);
    return hachage;
}

Octets CHacheur::DeriveCleBloc(VueOctets hachage, VueOctets cleBloc, size_t longueur) {
    Octets cle = HacheOctets({hachage, cleBloc});
    AjusteLongueur(cle, longueur);
    return cle;
}

Octets CHacheur::DeriveVI(VueOctets sel, VueOctets cleBloc, size_t tailleBloc) {
    if (!cleBloc.empty()) return DeriveCleBloc(sel, cleBloc, tailleBloc);
    Octets vi(sel.begin(), sel.end());
    AjusteLongueur(vi, tailleBloc);
    return vi;
}

Ref<IContexteHMAC> CHacheur::piCommenceHMAC(VueOctets cle) const {
    auto hmac = piContexteCrypto(m_crypto.vpiCreeContexteHMAC());
    // A refusal shows only as null: m_bOk is left alone, so bOk does not tell of it.
    return ReponseCrypto(hmac->vbInit(cle, m_hachage), *hmac) ? hmac : nullptr;
}

}  // namespace zo
