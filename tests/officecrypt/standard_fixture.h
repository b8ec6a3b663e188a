// tests/officecrypt/standard_fixture.h: a package under standard encryption, which the library only reads, made here.
#pragma once

#include "module/components.h"
#include "officecrypt/encryption/crypto_operations.h"
#include "runtime/streams/memory_stream.h"
#include "tests/officecrypt/compound_fixture.h"

namespace zo::test {

/// The streams of `plain` under standard encryption and the password "pass", with the algorithm and key size named.
inline Streams standardStreams(const Bytes& plain, uint32_t algorithm, uint32_t keyBits) {
    // Derived from the password and the salt 0, 1, ... 15 with Python's hashlib.
    const Bytes key = {0x58, 0xc5, 0x03, 0xa7, 0x6c, 0xba, 0xf0, 0x38, 0x7c, 0xa6, 0xde, 0xf1, 0xa2, 0x43, 0x08, 0x89};
    const auto crypto = piComposant<IServiceCrypto>();
    CXError error;
    const auto encrypt = [&](VueOctets bytes) {
        const STChiffre aes{EAlgoChiffrement::AES128, EModeChainage::ECB, ESensChiffrement::Chiffre};
        return ExecuteChiffrement(*crypto, aes, key, {}, bytes, error).value();
    };
    const Bytes verifier = noise(16);

    CFluxMemoire info, package;
    for (const uint32_t field : {0x20003u, 0x24u, 34u, 0x24u, 0u, algorithm, 0x8004u, keyBits, 0x18u, 0u, 0u})
        info.EcritEntier(field);
    info.Ecrit<char16_t>(0);
    info.EcritEntier(16);
    for (uint8_t salt = 0; salt < 16; ++salt) info.Ecrit<uint8_t>(salt);
    info.Ecrit(encrypt(verifier));
    info.EcritEntier(20);
    info.Ecrit(encrypt(CHacheur::ParNom(*crypto, "SHA1", error)->HacheOctets({verifier})));
    package.Ecrit<uint64_t>(plain.size());
    package.Ecrit(encrypt(plain));
    return {{u"EncryptedPackage", copyOf(package.GetOctets())}, {u"EncryptionInfo", copyOf(info.GetOctets())}};
}

}  // namespace zo::test
