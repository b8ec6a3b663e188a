// tests/officecrypt/crypto_operations_test.cpp: the host's primitives, against published vectors.
#include "officecrypt/encryption/crypto_operations.h"

#include <gmock/gmock.h>

#include "module/components.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

using namespace std::string_literals;

Octets fromHex(std::string_view hex) {
    Octets bytes;
    for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

struct CryptoOperations : testing::Test {
    Ref<IServiceCrypto> crypto = piComposant<IServiceCrypto>();
    CXError error;
};

TEST_F(CryptoOperations, EveryNamedDigestIsTheRealOne) {
    const std::pair<const char*, const char*> startOfAbc[] = {
        {"SHA1", "a9993e36"},       {"SHA-1", "a9993e36"},     {"SHA256", "ba7816bf"},
        {"SHA384", "cb00753f"},     {"SHA512", "ddaf35a1"},    {"MD5", "90015098"},
        {"RIPEMD-160", "8eb208f7"}, {"WHIRLPOOL", "4e2448a4"}, {"MD4", "a448017a"},
    };
    for (const auto& [name, start] : startOfAbc) {
        auto hasher = CHacheur::ParNom(*crypto, name, error);
        ASSERT_TRUE(hasher) << name;
        EXPECT_EQ(hasher->DeriveCleBloc(EnOctets("a"), EnOctets("bc"), 4), fromHex(start)) << name;
    }
    EXPECT_FALSE(CHacheur::ParNom(*crypto, "sha1", error));
    EXPECT_EQ(error.eGetCode(), EErreur::ChiffrementNonSupporte);
}

TEST_F(CryptoOperations, ShortValuesAreExtendedWith36) {
    EXPECT_EQ(CHacheur::ParNom(*crypto, "MD5", error)->DeriveVI(fromHex("0102"), {}, 4), fromHex("01023636"));
}

TEST_F(CryptoOperations, HashThePasswordAsOtherReadersDo) {
    // Python's hashlib over the UTF-16LE bytes: an inner NUL and a surrogate pair are hashed as they stand.
    Octets salt;
    for (uint8_t i = 0; i < 16; ++i) salt.push_back(i);
    const std::u16string password = u"a\0é\U0001F600"s;
    ASSERT_EQ(password.size(), 5u);
    EXPECT_EQ(CHacheur::ParNom(*crypto, "SHA512", error)->HacheMotDePasse(password, salt, 3),
              fromHex("6194b973dafe809e465d077d12c65b73d06b86b73b6cc43515a0744818619781"
                      "f40da5652539b180fb3a6f3245a9c6c49a1bc5fc9ae868acdfbba2e0800447bd"));
}

TEST(SecretComparison, NeedsEveryByteAndTheLength) {
    const Octets secret = fromHex("00112233");
    EXPECT_TRUE(bEgauxTempsConstant(secret, fromHex("00112233")));
    for (const char* other : {"00112234", "80112233", "001122", "0011223300", ""})
        EXPECT_FALSE(bEgauxTempsConstant(secret, fromHex(other))) << other;
    EXPECT_TRUE(bEgauxTempsConstant({}, {}));
}

TEST_F(CryptoOperations, CiphersPadWithZerosAndFeedBackEightBits) {
    // NIST SP 800-38A, F.2.1 and F.3.7.
    const Octets key = fromHex("2b7e151628aed2a6abf7158809cf4f3c"), iv = fromHex("000102030405060708090a0b0c0d0e0f");
    Octets plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d");
    const auto run = [&](const char* chaining, ESensChiffrement direction, const Octets& input) {
        const STChiffre cipher{nAlgoChiffrementParNom("AES", 128), nModeChainageParNom(chaining), direction};
        return ExecuteChiffrement(*crypto, cipher, key, iv, input, error).value();
    };
    EXPECT_EQ(run("ChainingModeCFB", ESensChiffrement::Chiffre, plain),
              fromHex("3b79424c9c0dd436bace9e0ed4586a4f32b9"));

    const Octets encrypted = run("ChainingModeCBC", ESensChiffrement::Chiffre, plain);
    EXPECT_EQ(Octets(encrypted.begin(), encrypted.begin() + 16), fromHex("7649abac8119b246cee98e9b12e9197d"));
    plain.resize(32);
    EXPECT_EQ(run("ChainingModeCBC", ESensChiffrement::Dechiffre, encrypted), plain);
}

TEST_F(CryptoOperations, SayWhyACipherFails) {
    const struct {
        EAlgoChiffrement algorithm;
        size_t key, iv, input;
        EErreur code;
        EMessage last;
    } cases[] = {
        {EAlgoChiffrement::AES256, 16, 16, 16, EErreur::EchecDechiffrement, EMessage::TailleCleIncorrecte},
        {EAlgoChiffrement::TripleDES, 24, 16, 16, EErreur::EchecDechiffrement, EMessage::TailleVecteurIncorrecte},
        {EAlgoChiffrement::AES128, 16, 16, 20, EErreur::EchecDechiffrement, EMessage::ChiffrementNonTermine},
        {nAlgoChiffrementParNom("AES", 192), 24, 16, 16, EErreur::ChiffrementNonSupporte, EMessage{9710}},
    };
    for (const auto& c : cases) {
        const STChiffre cipher{c.algorithm, EModeChainage::CBC, ESensChiffrement::Dechiffre};
        EXPECT_FALSE(ExecuteChiffrement(*crypto, cipher, Octets(c.key), Octets(c.iv), Octets(c.input), error));
        EXPECT_EQ(error.eGetCode(), c.code);
        EXPECT_EQ(error.Champs().messages.back(), c.last);
    }
}

}  // namespace
}  // namespace zo
