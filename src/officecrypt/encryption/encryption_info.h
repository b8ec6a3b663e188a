// officecrypt/encryption/encryption_info.h: the stream that says how a package is encrypted, and checks its password.
#pragma once

#include <functional>
#include <memory>

#include "officecrypt/compound/compound_file.h"
#include "officecrypt/compound/prefixed_strings.h"
#include "officecrypt/encrypted_package.h"
#include "officecrypt/encryption/crypto_operations.h"

namespace zo {

inline constexpr std::u16string_view kFluxInfoChiffrement = u"EncryptionInfo";
inline constexpr std::u16string_view kFluxPaquetChiffre = u"EncryptedPackage";
inline constexpr uint32_t kVersionChiffrementAgile = 0x00040004;

/// What every reader and writer of one package is handed.
struct CContextePaquetChiffre {
    CFichierComposite& fichier;
    IGestionnaireXML* xml;
};

// Each answers its condition, after raising its error when that does not hold.
bool bExigeBienForme(bool condition, CXError& erreur);
bool bExigeSupporte(bool condition, CXError& erreur);
bool bExigeIntact(bool condition, CXError& erreur);

/// One form of encryption. It stores no key: each comes from the password of the call.
class CInfoChiffrement {
public:
    virtual ~CInfoChiffrement() = default;

    /// Reads what follows the version.
    virtual bool bLitInfo(CContextePaquetChiffre& contexte, CLecteurChaineLP& flux, CXError& erreur) = 0;
    virtual EResultatPaquet nDechiffrePaquet(IFluxOctets& paquet, std::u16string_view motDePasse, CXBuffer& clair,
                                             CXError& erreur) const = 0;

    /// Chooses what `bEcritInfo` then writes. Both answer false in a form that is only read.
    virtual bool bChiffrePaquet(IFluxOctets& /*paquet*/, std::u16string_view /*motDePasse*/, IXStream& /*clair*/,
                                CXError&) {
        return false;
    }
    virtual bool bEcritInfo(CContextePaquetChiffre&, CLecteurChaineLP&, CXError&) const { return false; }

protected:
    /// A package stream is the plain size, in 64 bits, then segments that are encrypted one by one.
    static constexpr size_t kTailleSegment = 4096;

    /// Gives the plain bytes of the segment of that index.
    using Dechiffreur = std::function<std::optional<Octets>(uint32_t indice, VueOctets segment)>;
    static EResultatPaquet nDechiffreSegments(IFluxOctets& paquet, const Dechiffreur& dechiffre, CXBuffer& clair,
                                              CXError& erreur);

    /// The password is right when the decrypted hash begins with the hash of the decrypted verifier.
    static EResultatPaquet nControleVerificateur(CHacheur& hacheur, VueOctets verificateur, VueOctets hachage,
                                                 CXError& erreur);
};

struct CPorteurInfoChiffrement {
    uint32_t version;
    std::unique_ptr<CInfoChiffrement> info;
};

std::optional<CPorteurInfoChiffrement> pclLitInfoChiffrement(CContextePaquetChiffre& contexte, CXError& erreur);
bool EcritInfoChiffrement(const CPorteurInfoChiffrement& porteur, CContextePaquetChiffre& contexte, CXError& erreur);

}  // namespace zo
