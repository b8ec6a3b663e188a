// tests/officecrypt/crypto_operations_test.cpp: the host's primitives, against published vectors.
#include "officecrypt/encryption/crypto_operations.h"

#include <gmock/gmock.h>

#include <functional>
#include <new>
#include <utility>

#include "module/components.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

using namespace std::string_literals;

Octets fromHex(std::string_view hex) {
    Octets bytes;
    // Two digits make a byte, so "ba78" gives 0xBA and 0x78. A pair that does not start with a
    // hexadecimal digit makes std::stoi throw, which fails the test.
    for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

struct CryptoOperations : testing::Test {
    Ref<IServiceCrypto> crypto = piComposant<IServiceCrypto>();
    CXError error;
};

TEST_F(CryptoOperations, EveryNamedDigestIsTheRealOne) {
    // The first four bytes of the digest of "abc" are enough to tell the algorithms apart. Both
    // spellings of SHA-1 must lead to the same digest.
    const std::pair<const char*, const char*> startOfAbc[] = {
        {"SHA1", "a9993e36"},       {"SHA-1", "a9993e36"},     {"SHA256", "ba7816bf"},
        {"SHA384", "cb00753f"},     {"SHA512", "ddaf35a1"},    {"MD5", "90015098"},
        {"RIPEMD-160", "8eb208f7"}, {"WHIRLPOOL", "4e2448a4"}, {"MD4", "a448017a"},
    };
    for (const auto& [name, start] : startOfAbc) {
        auto hasher = CHacheur::ParNom(*crypto, name, error);
        ASSERT_TRUE(hasher) << name;
        // The input is given in two parts, "a" and "bc", so that the value also shows that they
        // are joined in that order with nothing between them. The 4 cuts the digest to its first
        // four bytes.
        EXPECT_EQ(hasher->DeriveCleBloc(EnOctets("a"), EnOctets("bc"), 4), fromHex(start)) << name;
    }
    // Names are matched with their case: "sha1" is refused although "SHA1" is known, and the
    // refusal has its own code.
    EXPECT_FALSE(CHacheur::ParNom(*crypto, "sha1", error));
    EXPECT_EQ(error.eGetCode(), EErreur::ChiffrementNonSupporte);
}

TEST(CipherNames, GiveTheHostsCodes) {
    // AES takes its code from the name and the key size together, and 192 bits give none. 3DES is
    // accepted with 192 bits and also with 0. A name in another case is unknown, as it is for
    // digests.
    const struct {
        const char* name;
        uint32_t bits;
        EAlgoChiffrement code;
    } ciphers[] = {
        {"AES", 128, EAlgoChiffrement::AES128},     {"AES", 256, EAlgoChiffrement::AES256},
        {"3DES", 192, EAlgoChiffrement::TripleDES}, {"3DES", 0, EAlgoChiffrement::TripleDES},
        {"AES", 192, EAlgoChiffrement::Inconnu},    {"aes", 128, EAlgoChiffrement::Inconnu},
        {"DES", 64, EAlgoChiffrement::Inconnu},
    };
    for (const auto& c : ciphers) EXPECT_EQ(nAlgoChiffrementParNom(c.name, c.bits), c.code) << c.name << c.bits;
    const std::pair<const char*, EModeChainage> chainings[] = {{"ChainingModeCBC", EModeChainage::CBC},
                                                               {"ChainingModeCFB", EModeChainage::CFB},
                                                               {"ChainingModeECB", EModeChainage::Inconnu},
                                                               {"chainingmodecbc", EModeChainage::Inconnu}};
    for (const auto& [name, code] : chainings) EXPECT_EQ(nModeChainageParNom(name), code) << name;
}

TEST_F(CryptoOperations, ShortValuesAreExtendedWith36) {
    // With an empty block key the salt is used without hashing: 01 02 fitted to 4 bytes becomes 01
    // 02 36 36. A digest would have changed the first two bytes too.
    EXPECT_EQ(CHacheur::ParNom(*crypto, "MD5", error)->DeriveVI(fromHex("0102"), {}, 4), fromHex("01023636"));
}

// A vector from a block key is the digest of the salt followed by the key, fitted to the block.
TEST_F(CryptoOperations, VectorsHashTheSaltThenTheBlockKey) {
    auto md5 = CHacheur::ParNom(*crypto, "MD5", error);
    EXPECT_EQ(md5->DeriveVI(EnOctets("a"), EnOctets("bc"), 4), fromHex("90015098"));
    // An MD5 digest has 16 bytes. A block of 4 takes its first four; a block of 18 takes all 16
    // and is filled up with two bytes of 0x36.
    EXPECT_EQ(md5->DeriveVI(EnOctets("a"), EnOctets("bc"), 18), fromHex("900150983cd24fb0d6963f7d28e17f723636"));
}

TEST_F(CryptoOperations, HashThePasswordAsOtherReadersDo) {
    // Python's hashlib over the UTF-16LE bytes: an inner NUL and a surrogate pair are hashed as they stand.
    Octets salt;
    for (uint8_t i = 0; i < 16; ++i) salt.push_back(i);
    // The s suffix makes a string of known length, where a plain literal would end at the inner
    // NUL. The five units are the a, the NUL, the é and the two halves of the surrogate pair,
    // which the next assertion checks before anything is hashed.
    const std::u16string password = u"a\0é\U0001F600"s;
    ASSERT_EQ(password.size(), 5u);
    EXPECT_EQ(CHacheur::ParNom(*crypto, "SHA512", error)->HacheMotDePasse(password, salt, 3),
              fromHex("6194b973dafe809e465d077d12c65b73d06b86b73b6cc43515a0744818619781"
                      "f40da5652539b180fb3a6f3245a9c6c49a1bc5fc9ae868acdfbba2e0800447bd"));
}

TEST(SecretComparison, NeedsEveryByteAndTheLength) {
    const Octets secret = fromHex("00112233");
    EXPECT_TRUE(bEgauxTempsConstant(secret, fromHex("00112233")));
    // A difference in the last byte, one in the top bit of the first byte, a value one byte short,
    // one a byte too long, and an empty one. The shorter and longer values agree with the secret
    // as far as both go, so only the length tells them apart.
    for (const char* other : {"00112234", "80112233", "001122", "0011223300", ""})
        EXPECT_FALSE(bEgauxTempsConstant(secret, fromHex(other))) << other;
    // Two empty values have the same length and no byte that differs, so they are equal.
    EXPECT_TRUE(bEgauxTempsConstant({}, {}));
}

TEST_F(CryptoOperations, CiphersPadWithZerosAndFeedBackEightBits) {
    // NIST SP 800-38A, F.2.1 and F.3.7.
    const Octets key = fromHex("2b7e151628aed2a6abf7158809cf4f3c"), iv = fromHex("000102030405060708090a0b0c0d0e0f");
    // 18 bytes: a whole AES block and two bytes more, so that the handling of an incomplete block
    // shows in both modes.
    Octets plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d");
    const auto run = [&](const char* chaining, ESensChiffrement direction, const Octets& input) {
        const STChiffre cipher{nAlgoChiffrementParNom("AES", 128), nModeChainageParNom(chaining), direction};
        // A failed operation makes value() throw, so the test stops there and does not compare an
        // empty result.
        return ExecuteChiffrement(*crypto, cipher, key, iv, input, error).value();
    };
    // With eight bits of feedback the cipher goes byte by byte, so 18 bytes in give 18 bytes out
    // and no padding is added.
    EXPECT_EQ(run("ChainingModeCFB", ESensChiffrement::Chiffre, plain),
              fromHex("3b79424c9c0dd436bace9e0ed4586a4f32b9"));

    const Octets encrypted = run("ChainingModeCBC", ESensChiffrement::Chiffre, plain);
    // Only the first block is compared with the published vector. The second holds two bytes of
    // the plain text and fourteen zeros, which is not the second block of the vector.
    EXPECT_EQ(Octets(encrypted.begin(), encrypted.begin() + 16), fromHex("7649abac8119b246cee98e9b12e9197d"));
    // Decryption gives back whole blocks and does not take the padding off: the 18 bytes return as
    // 32, the last 14 of them zero. A caller has to know the true length.
    plain.resize(32);
    EXPECT_EQ(run("ChainingModeCBC", ESensChiffrement::Dechiffre, encrypted), plain);
}

TEST_F(CryptoOperations, SayWhyACipherFails) {
    // Each row breaks one thing: a 16-byte key for AES-256, a 16-byte vector for 3DES, whose
    // blocks have 8 bytes, an input of 20 bytes, which is not a whole number of AES blocks, and an
    // algorithm without a code. The message added last has to name the cause, as the first three
    // share one error code.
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

/// Counts the operations of the contexts that it hands out; the one of rank `shortAt` fails for want of memory, as the
/// context then tells.
struct ShortOperations {
    // Ranks start at 0, so 0 fails the first operation. With -1 none fails, as the count does not
    // start below 0.
    int shortAt = 0;
    int calls = 0;
    bool told = false;
    bool fails() {
        // The count is compared before it goes up, and it goes up for the failing operation too:
        // after a failure at rank 2, calls is at least 3. Since told is set anew by each
        // operation, it speaks of the latest one only.
        told = calls++ == shortAt;
        return told;
    }
};

// Passes each step to a real context unless that step's turn to fail has come. The count is asked
// first, so a failing step does not reach the real context.
struct ShortDigest final : CObjetRefCompte<IContexteHachage> {
    ShortDigest(Ref<IContexteHachage> real, ShortOperations& counted) : real(std::move(real)), counted(counted) {}
    bool vbInit(const STHachageHote& digest) override { return !counted.fails() && real->vbInit(digest); }
    bool vbAjoute(std::span<const uint8_t> bytes) override { return !counted.fails() && real->vbAjoute(bytes); }
    bool vbTermine(std::span<uint8_t> out) override { return !counted.fails() && real->vbTermine(out); }
    bool vbAManqueDeMemoire() const override { return counted.told; }
    Ref<IContexteHachage> real;
    // A reference to the counter held by the ShortCrypto that made this context, so that all its
    // contexts number their operations in one sequence. That service has to outlive them.
    ShortOperations& counted;
};

struct ShortCipher final : CObjetRefCompte<IContexteChiffrement> {
    ShortCipher(Ref<IContexteChiffrement> real, ShortOperations& counted) : real(std::move(real)), counted(counted) {}
    bool vbInit(const STChiffreHote& cipher, ESensChiffrement direction) override {
        return !counted.fails() && real->vbInit(cipher, direction);
    }
    // This setting and the sizes below have no way to report a failure, so they go straight
    // through and are not counted.
    void vSetRemplissage(bool pad) override { real->vSetRemplissage(pad); }
    size_t vnTailleCle() const override { return real->vnTailleCle(); }
    size_t vnTailleVI() const override { return real->vnTailleVI(); }
    size_t vnTailleBloc() const override { return real->vnTailleBloc(); }
    bool vbSetCle(std::span<const uint8_t> key, std::span<const uint8_t> iv) override {
        return !counted.fails() && real->vbSetCle(key, iv);
    }
    std::optional<size_t> vnAjoute(std::span<const uint8_t> in, std::span<uint8_t> out) override {
        // An empty optional is the failure here, where a size of 0 would be a success that wrote
        // nothing.
        return counted.fails() ? std::nullopt : real->vnAjoute(in, out);
    }
    std::optional<size_t> vnTermine(std::span<uint8_t> out) override {
        return counted.fails() ? std::nullopt : real->vnTermine(out);
    }
    bool vbAManqueDeMemoire() const override { return counted.told; }
    Ref<IContexteChiffrement> real;
    ShortOperations& counted;
};

// Simulates shortages at two levels that can be used apart: counted fails one step inside a digest
// or cipher context, while serviceShort fails the lookups of algorithms and the random bytes
// before any context is at work.
struct ShortCrypto final : CObjetRefCompte<IServiceCrypto> {
    Ref<IServiceCrypto> real = piComposant<IServiceCrypto>();
    ShortOperations counted;
    bool serviceShort = false;  ///< Whether the service's own operations tell a shortage.
    /// Whether the service answers, or tells a shortage in `e`.
    bool answers(CXError* e) const {
        // The error is optional for callers, so the shortage is written only when there is
        // somewhere to put it; the answer is false either way.
        if (serviceShort && e) e->SetErreur(EErreur::MemoireInsuffisante);
        return !serviceShort;
    }
    const STHachageHote* vpHachage(EAlgoHachage a, CXError* e) override {
        return answers(e) ? real->vpHachage(a, e) : nullptr;
    }
    const STChiffreHote* vpChiffre(EAlgoChiffrement a, EModeChainage c, CXError* e) override {
        return answers(e) ? real->vpChiffre(a, c, e) : nullptr;
    }
    size_t vnTailleHachage(const STHachageHote& digest) override { return real->vnTailleHachage(digest); }
    Ref<IContexteHachage> vpiCreeContexteHachage() override {
        return Cree<ShortDigest>(real->vpiCreeContexteHachage(), counted);
    }
    // HMAC contexts are handed out unwrapped, so their operations are not counted.
    Ref<IContexteHMAC> vpiCreeContexteHMAC() override { return real->vpiCreeContexteHMAC(); }
    Ref<IContexteChiffrement> vpiCreeContexteChiffrement() override {
        return Cree<ShortCipher>(real->vpiCreeContexteChiffrement(), counted);
    }
    bool vbRemplitAleatoire(std::span<uint8_t> out, CXError* e) override {
        return answers(e) && real->vbRemplitAleatoire(out, e);
    }
};

// A step of a digest or a cipher that the host could not take for want of memory is a shortage, thrown as one: never a
// wrong key, a cipher that cannot end or an algorithm that the host lacks.
TEST_F(CryptoOperations, TakeAShortageOfTheHostForOne) {
    const Ref<ShortCrypto> shortOf = Cree<ShortCrypto>();
    const STChiffre cipher{EAlgoChiffrement::AES128, EModeChainage::CBC, ESensChiffrement::Chiffre};
    const Octets key(16), plain(16);
    const std::pair<const char*, std::function<bool()>> works[] = {
        {"a cipher", [&] { return ExecuteChiffrement(*shortOf, cipher, key, key, plain, error).has_value(); }},
        {"a digest",
         [&] {
             auto hasher = CHacheur::ParNom(*shortOf, "SHA256", error);
             // The result of this call is not looked at: bOk() reports afterwards whether the
             // steps of the hasher went well.
             hasher->HacheOctets({key, plain});
             return hasher->bOk(error);
         }},
    };
    for (const auto& [what, work] : works) {
        // Fails the first operation, then the second, and so on until the work ends before
        // reaching the failing rank. For a work of n operations, ranks 0 to n - 1 must each throw
        // and rank n must succeed, so no count has to be written down here.
        for (shortOf->counted.shortAt = 0;; ++shortOf->counted.shortAt) {
            // The count starts again for each attempt, as the counter outlives the contexts of one
            // attempt. The flag needs no reset, since the next operation sets it.
            shortOf->counted.calls = 0;
            error = CXError();
            bool shortage = false, done = false;
            try {
                done = work();
            } catch (const std::bad_alloc&) {
                shortage = true;
            }
            // No more operations than shortAt means that the failing one was not reached, so the
            // work must have succeeded. The rank is then the number of operations, and asking for
            // more than 1 shows that the loop did exercise failures.
            if (shortOf->counted.calls <= shortOf->counted.shortAt) {
                EXPECT_TRUE(done) << what;
                EXPECT_GT(shortOf->counted.shortAt, 1) << what;
                break;
            }
            EXPECT_TRUE(shortage) << what << ", operation " << shortOf->counted.shortAt << ": "
                                  << static_cast<uint32_t>(error.eGetCode());
        }
    }
}

// An algorithm or random bytes that the service could not give for want of memory, as it tells, are a shortage,
// thrown as one: never an algorithm that the host lacks, nor a host without random bytes.
TEST_F(CryptoOperations, TakeAShortageOfTheServiceForOne) {
    const Ref<ShortCrypto> shortOf = Cree<ShortCrypto>();
    // Switches off the failures of single operations, so that a shortage can come only from the
    // service itself.
    shortOf->counted.shortAt = -1;
    shortOf->serviceShort = true;
    const STChiffre cipher{EAlgoChiffrement::AES128, EModeChainage::CBC, ESensChiffrement::Chiffre};
    const Octets key(16), plain(16);
    // The works return nothing, as the only outcome accepted is the exception; the error code is
    // printed to tell what came instead.
    const std::pair<const char*, std::function<void()>> works[] = {
        {"a cipher", [&] { ExecuteChiffrement(*shortOf, cipher, key, key, plain, error); }},
        {"a digest", [&] { CHacheur::ParNom(*shortOf, "SHA256", error); }},
        {"random bytes", [&] { RemplitAleatoire(*shortOf, 16, error); }},
    };
    for (const auto& [what, work] : works) {
        error = CXError();
        EXPECT_THROW(work(), std::bad_alloc) << what << ": " << static_cast<uint32_t>(error.eGetCode());
    }
}

}  // namespace
}  // namespace zo
