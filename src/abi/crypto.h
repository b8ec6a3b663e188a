// abi/crypto.h: the host's component for digests, ciphers and random bytes. The library holds none of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "abi/host_components.h"

namespace zo {

enum class EAlgoHachage { SHA1, SHA256, SHA384, SHA512, MD5, MD4, RIPEMD160, Whirlpool };
enum class EAlgoChiffrement : int32_t { Inconnu = -1, AES128 = 1, TripleDES = 3, AES256 = 4, AES192 = 5 };
enum class EModeChainage : int32_t { Inconnu = -1, ECB = 1, CBC = 2, CFB = 3 };
enum class ESensChiffrement { Dechiffre = 0, Chiffre = 1 };

/// Opaque to the library, and valid as long as the component.
struct STHachageHote;
struct STChiffreHote;

/// The running computation of a digest or of an HMAC. No operation of a context throws.
class IContexteCondense : public IObjetRefCompte {
public:
    virtual bool vbAjoute(std::span<const uint8_t> octets) = 0;
    /// `sortie` has the size of the digest.
    virtual bool vbTermine(std::span<uint8_t> sortie) = 0;
    /// Whether the last operation that failed did for want of memory, which is no failure of the algorithm.
    virtual bool vbAManqueDeMemoire() const = 0;

protected:
    ~IContexteCondense() = default;
};

class IContexteHachage : public IContexteCondense {
public:
    /// Starts a digest; a context serves any number of them.
    virtual bool vbInit(const STHachageHote& hachage) = 0;

protected:
    ~IContexteHachage() = default;
};

class IContexteHMAC : public IContexteCondense {
public:
    virtual bool vbInit(std::span<const uint8_t> cle, const STHachageHote& hachage) = 0;

protected:
    ~IContexteHMAC() = default;
};

class IContexteChiffrement : public IObjetRefCompte {
public:
    virtual bool vbInit(const STChiffreHote& chiffre, ESensChiffrement sens) = 0;
    virtual void vSetRemplissage(bool bRemplit) = 0;
    virtual size_t vnTailleCle() const = 0;
    virtual size_t vnTailleVI() const = 0;
    virtual size_t vnTailleBloc() const = 0;
    /// Key and vector have the sizes above.
    virtual bool vbSetCle(std::span<const uint8_t> cle, std::span<const uint8_t> vi) = 0;

    // These answer the number of bytes written. `sortie` has room for the input and one block more.
    virtual std::optional<size_t> vnAjoute(std::span<const uint8_t> entree, std::span<uint8_t> sortie) = 0;
    virtual std::optional<size_t> vnTermine(std::span<uint8_t> sortie) = 0;
    /// Whether the last operation that failed did for want of memory, which is no wrong key nor damage.
    virtual bool vbAManqueDeMemoire() const = 0;

protected:
    ~IContexteChiffrement() = default;
};

/// No operation of the service throws: a shortage is told as one.
class IServiceCrypto : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{1010, 10, u"InterfaceOpenSSL", 10};

    /// Null for an algorithm that the host lacks, or when memory runs out, which `erreur` then tells.
    virtual const STHachageHote* vpHachage(EAlgoHachage algo, CXError* erreur) = 0;
    virtual const STChiffreHote* vpChiffre(EAlgoChiffrement algo, EModeChainage chainage, CXError* erreur) = 0;
    virtual size_t vnTailleHachage(const STHachageHote& hachage) = 0;

    // Null only when memory runs out.
    virtual Ref<IContexteHachage> vpiCreeContexteHachage() = 0;
    virtual Ref<IContexteHMAC> vpiCreeContexteHMAC() = 0;
    virtual Ref<IContexteChiffrement> vpiCreeContexteChiffrement() = 0;

    /// Bytes fit for keys; false when the host has none to give, or when memory runs out, which `erreur` then tells.
    virtual bool vbRemplitAleatoire(std::span<uint8_t> sortie, CXError* erreur) = 0;

protected:
    ~IServiceCrypto() = default;
};

}  // namespace zo
