// officecrypt/encryption/crypto_operations.h: the steps that both forms of encryption build from the host's primitives.
#pragma once

#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "abi/crypto.h"
#include "runtime/errors/error.h"

namespace zo {

/// Zeroes the bytes in a way that the compiler does not leave out.
void Efface(std::span<uint8_t> octets);

/// Zeroes what it gives back, so that no key or password hash outlives its use in freed memory.
template <class T>
struct CAllocateurEffacant {
    using value_type = T;
    CAllocateurEffacant() = default;
    template <class U>
    CAllocateurEffacant(const CAllocateurEffacant<U>&) {}

    T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, size_t n) {
        Efface(std::span(reinterpret_cast<uint8_t*>(p), n * sizeof(T)));
        std::allocator<T>().deallocate(p, n);
    }
    bool operator==(const CAllocateurEffacant&) const = default;
};

/// Bytes that may hold a secret: they are zeroed when freed.
using Octets = std::vector<uint8_t, CAllocateurEffacant<uint8_t>>;
using VueOctets = std::span<const uint8_t>;

/// Compares in a time that depends on the lengths only, so that a verifier or a MAC gives nothing away.
bool bEgauxTempsConstant(VueOctets a, VueOctets b);

/// A context of the host, which it answers none for only when memory runs out: that is thrown.
template <class Contexte>
Ref<Contexte> piContexteCrypto(Ref<Contexte> contexte) {
    if (!contexte) throw std::bad_alloc();
    return contexte;
}

/// What an operation of a host's context answers. One that failed for want of memory is a shortage, thrown as one,
/// never a wrong key, an unsupported algorithm or damage.
template <class Reponse, class Contexte>
Reponse ReponseCrypto(Reponse reponse, const Contexte& contexte) {
    if (!reponse && contexte.vbAManqueDeMemoire()) throw std::bad_alloc();
    return reponse;
}

/// What the service answers with `cause`, its error: a shortage that it tells is thrown.
template <class Reponse>
Reponse ReponseServiceCrypto(Reponse reponse, const CXError& cause) {
    if (!reponse && cause.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    return reponse;
}

/// "AES" with 128 or 256 bits, or "3DES".
EAlgoChiffrement nAlgoChiffrementParNom(std::string_view nom, uint32_t bitsCle);
EModeChainage nModeChainageParNom(std::string_view nom);
std::optional<EAlgoHachage> nAlgoHachageParNom(std::string_view nom);

/// Cuts `octets`, or extends them with 0x36.
void AjusteLongueur(Octets& octets, size_t longueur);

/// Nothing, and the error of a failed encryption, when the host has no random bytes.
std::optional<Octets> RemplitAleatoire(IServiceCrypto& crypto, size_t taille, CXError& erreur);

/// A cipher and its direction.
struct STChiffre {
    EAlgoChiffrement algo;
    EModeChainage chainage;
    ESensChiffrement sens;
};

/// Runs a cipher over `entree`. Encrypting pads with zeros to a whole block; decrypting removes nothing.
std::optional<Octets> ExecuteChiffrement(IServiceCrypto& crypto, const STChiffre& chiffre, VueOctets cle, VueOctets vi,
                                         VueOctets entree, CXError& erreur);

/// One of the host's digests, and all that is derived through it.
///
/// A failure of the host is sticky, so that a key set-up runs its steps and asks `bOk` once.
class CHacheur {
public:
    /// Nothing, and the error of an unsupported encryption, for a name that is unknown or a digest that the host lacks.
    static std::optional<CHacheur> ParNom(IServiceCrypto& crypto, std::string_view nom, CXError& erreur);

    size_t nTaille() const { return m_nTaille; }
    /// Raises the error of an unsupported encryption when a digest could not be computed.
    bool bOk(CXError& erreur) const;

    /// The digest of the pieces, put end to end.
    Octets HacheOctets(std::initializer_list<VueOctets> morceaux);
    /// The salted password, hashed again `nTours` times.
    Octets HacheMotDePasse(std::u16string_view motDePasse, VueOctets sel, uint32_t nTours);
    Octets DeriveCleBloc(VueOctets hachage, VueOctets cleBloc, size_t longueur);
    /// Without a block key, the vector is the salt itself.
    Octets DeriveVI(VueOctets sel, VueOctets cleBloc, size_t tailleBloc);

    /// An HMAC over this digest, ready for its data; null when the host refuses the key.
    Ref<IContexteHMAC> piCommenceHMAC(VueOctets cle) const;

private:
    CHacheur(IServiceCrypto& crypto, const STHachageHote& hachage);
    void HacheVers(std::initializer_list<VueOctets> morceaux, std::span<uint8_t> sortie);

    IServiceCrypto& m_crypto;
    const STHachageHote& m_hachage;
    Ref<IContexteHachage> m_piContexte;
    size_t m_nTaille;
    bool m_bOk = true;
};

/// A counter as it enters a digest.
inline VueOctets OctetsDe(const uint32_t& compteur) {
    return {reinterpret_cast<const uint8_t*>(&compteur), sizeof compteur};
}

}  // namespace zo
