// tests/officecrypt/agile_fixture.h: a package under agile encryption made here, from keys and vectors derived apart,
// so that a reader which agrees only with this library's own writer does not open it.
#pragma once

#include <array>

#include "module/components.h"
#include "officecrypt/encryption/crypto_operations.h"
#include "runtime/base64.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "tests/officecrypt/compound_fixture.h"

namespace zo::test {

/// The "EncryptedPackage" and "EncryptionInfo" streams of `plain` (at most two segments) under the password "pass",
/// with AES-256 in CBC mode, SHA-512 and a spin count of 10.
inline Streams agileStreams(const Bytes& plain) {
    // Derived with Python's hashlib from the password, the salt 0, 1, ... 15, the spin count and the block keys of the
    // verifier input, the verifier hash and the key; then the vectors of the HMAC key, of its value and of segments 0
    // and 1 from the key data's salt 16, 17, ... 31.
    const Bytes verifierKey = {0xf6, 0x8f, 0xcb, 0xbf, 0xad, 0x19, 0x89, 0xfa, 0xbb, 0xed, 0x4f,
                               0x52, 0x28, 0xc5, 0x33, 0x68, 0x3a, 0x81, 0xe6, 0x2e, 0xe9, 0x59,
                               0xd4, 0x8a, 0xf5, 0x88, 0x8a, 0x21, 0xdb, 0x1d, 0x35, 0xc4};
    const Bytes hashKey = {0x80, 0x39, 0x19, 0xbe, 0xab, 0xa1, 0xec, 0xcc, 0x05, 0x89, 0xce,
                           0xfd, 0x1b, 0xb7, 0xc0, 0xa9, 0xf1, 0xfb, 0xb1, 0xb3, 0x77, 0x81,
                           0x19, 0x99, 0xbe, 0x09, 0x7f, 0xac, 0x06, 0xaf, 0xc0, 0x54};
    const Bytes keyKey = {0xee, 0x5b, 0x59, 0x2c, 0x32, 0xc0, 0x9c, 0xf0, 0xa1, 0x0f, 0x2e,
                          0x35, 0x49, 0x12, 0xd5, 0xcd, 0xdb, 0x14, 0x4b, 0x85, 0x64, 0x4f,
                          0x0d, 0x6e, 0x44, 0x3d, 0x84, 0x23, 0xe8, 0xf2, 0xf4, 0xc7};
    const Bytes hmacKeyVector = {0x7d, 0x78, 0x66, 0x88, 0x80, 0x5c, 0x59, 0x34,
                                 0x85, 0x90, 0x55, 0x66, 0x5c, 0x8e, 0x1a, 0x80};
    const Bytes hmacValueVector = {0x21, 0xc5, 0xbb, 0x2d, 0xfa, 0xab, 0x23, 0x71,
                                   0x09, 0x18, 0x87, 0x9e, 0xaf, 0xcd, 0x6b, 0x11};
    const std::array<Bytes, 2> segmentVectors = {{
        {0x5f, 0x0d, 0x72, 0xdd, 0x5f, 0x4f, 0x51, 0x45, 0x97, 0x6d, 0x8b, 0xa3, 0xe3, 0xbe, 0x0a, 0x40},
        {0xda, 0x22, 0xcc, 0xba, 0x06, 0x2a, 0xff, 0x57, 0x7d, 0x20, 0x7b, 0x2d, 0xee, 0x4e, 0x16, 0x5b},
    }};
    Bytes salt(16), dataSalt(16);
    for (uint8_t i = 0; i < 16; ++i) salt[i] = i, dataSalt[i] = 16 + i;
    const Bytes secret = noise(32), verifier = noise(16), hmacKey = noise(64);

    const auto crypto = piComposant<IServiceCrypto>();
    CXError error;
    const auto encrypt = [&](VueOctets key, VueOctets vector, VueOctets bytes) {
        const STChiffre aes{EAlgoChiffrement::AES256, EModeChainage::CBC, ESensChiffrement::Chiffre};
        return copyOf(ExecuteChiffrement(*crypto, aes, key, vector, bytes, error).value());
    };
    auto sha512 = CHacheur::ParNom(*crypto, "SHA512", error).value();

    CFluxMemoire package;
    package.Ecrit<uint64_t>(plain.size());
    for (size_t i = 0; i * 4096 < plain.size(); ++i) {
        const auto segment = std::span(plain).subspan(i * 4096, std::min<size_t>(4096, plain.size() - i * 4096));
        package.Ecrit(encrypt(secret, segmentVectors.at(i), segment));
    }
    const auto hmac = sha512.piCommenceHMAC(hmacKey);
    Bytes hmacValue(64);
    EXPECT_TRUE(hmac->vbAjoute(package.GetOctets()) && hmac->vbTermine(hmacValue));

    const auto base64 = [](const Bytes& bytes) { return EncodeBase64(bytes); };
    const std::string parameters = R"(saltSize="16" blockSize="16" keyBits="256" hashSize="64" cipherAlgorithm="AES" )"
                                   R"(cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512" saltValue=")";
    const std::string descriptor =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        "\r\n"
        R"(<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" )"
        R"(xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password"><keyData )" +
        parameters + base64(dataSalt) + R"("/><dataIntegrity encryptedHmacKey=")" +
        base64(encrypt(secret, hmacKeyVector, hmacKey)) + R"(" encryptedHmacValue=")" +
        base64(encrypt(secret, hmacValueVector, hmacValue)) +
        R"("/><keyEncryptors><keyEncryptor uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password">)"
        R"(<p:encryptedKey spinCount="10" )" +
        parameters + base64(salt) + R"(" encryptedVerifierHashInput=")" + base64(encrypt(verifierKey, salt, verifier)) +
        R"(" encryptedVerifierHashValue=")" + base64(encrypt(hashKey, salt, copyOf(sha512.HacheOctets({verifier})))) +
        R"(" encryptedKeyValue=")" + base64(encrypt(keyKey, salt, secret)) +
        R"("/></keyEncryptor></keyEncryptors></encryption>)";

    CFluxMemoire info;
    for (const uint32_t field : {0x00040004u, 0x40u}) info.EcritEntier(field);
    info.Ecrit(EnOctets(descriptor));
    return {{u"EncryptedPackage", copyOf(package.GetOctets())}, {u"EncryptionInfo", copyOf(info.GetOctets())}};
}

}  // namespace zo::test
