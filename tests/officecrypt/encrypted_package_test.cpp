// tests/officecrypt/encrypted_package_test.cpp: protected packages, whole and tampered with.
#include "officecrypt/encrypted_package.h"

#include <gmock/gmock.h>

#include <regex>

#include "abi/host_xml.h"
#include "module/components.h"
#include "officecrypt/encryption/crypto_operations.h"
#include "runtime/base64.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "tests/officecrypt/agile_fixture.h"
#include "tests/officecrypt/compound_fixture.h"
#include "tests/officecrypt/standard_fixture.h"
#include "tests/support/failing_stream.h"
#include "tests/support/replaced_component.h"

namespace zo::test {
namespace {

// Holds an accented letter and a Greek one, so that a password reduced to ASCII on its way would
// not open the file.
constexpr std::u16string_view kPassword = u"clé Ω";
// 20,000 bytes are 1250 whole AES blocks, spread over four segments of 4096 bytes and a last one
// of 3616. The stored package therefore needs no padding and its offsets are easy to work out.
const Bytes kPlain = noise(20'000);

// Indexes into kPaths and into what protectedStreams() returns; the two orders have to stay the
// same.
enum Stream { Version, Map, Package, Definition, Transform, Info };
// The control character is written in octal, which ends after three digits. A hexadecimal escape
// would go on into the D and the a that follow it.
const std::u16string kPaths[] = {u"\006DataSpaces\\Version",
                                 u"\006DataSpaces\\DataSpaceMap",
                                 u"EncryptedPackage",
                                 u"\006DataSpaces\\DataSpaceInfo\\StrongEncryptionDataSpace",
                                 u"\006DataSpaces\\TransformInfo\\StrongEncryptionTransform\\\006Primary",
                                 u"EncryptionInfo"};

std::optional<Bytes> protect(IXStream& plain, CXError& error) {
    CFluxAdaptateur target;
    target.bCree();
    // Failure gives no bytes and leaves the reason in the caller's error, so tests can look at
    // both.
    if (!EcritPaquetChiffre(plain, kPassword, target, piComposant<IGestionnaireXML>().get(), error))
        return std::nullopt;
    return copyOf(target.GetOctets());
}

Bytes protect(const Bytes& plain) {
    CFluxAdaptateur source;
    source.bOuvreSur(plain);
    CXError error;
    // For tests that need a file to work on: a failed save throws here and ends the test.
    return protect(source, error).value();
}

/// The streams of kPlain under kPassword.
Streams protectedStreams() {
    // Encrypted once and kept, since deriving a key takes 100,000 rounds. The streams are read
    // again for each call, so a test may change its own copy without touching those of the others.
    static const Bytes file = protect(kPlain);
    LoadedFile loaded(file);
    Streams streams;
    for (const auto& path : kPaths) streams.emplace_back(path, loaded.read(path).value());
    return streams;
}

// What opening a file gave, as one value to compare. An expected refusal leaves plain empty, and
// since the comparison covers all three fields, it also requires that no bytes came out with the
// refusal.
struct Opened {
    EResultatPaquet result;
    uint32_t code = 0;
    Bytes plain;
    bool operator==(const Opened&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Opened& o) {
        // Prints the length of the bytes and not the bytes, which would fill the log when a
        // comparison of 20,000 of them fails.
        return out << static_cast<int>(o.result) << ' ' << o.code << ' ' << o.plain.size();
    }
};
// Copies kPlain when the program starts, so it has to stay below it: constants of one file are
// initialized in the order of their definitions.
const Opened kDecrypted{EResultatPaquet::Succes, 0, kPlain};

Opened open(const Bytes& file, std::u16string_view password = kPassword) {
    CFluxAdaptateur source;
    source.bOuvreSur(file);
    CXBuffer plain;
    CXError error;
    const auto result = OuvrePaquetChiffre(source, password, plain, piComposant<IGestionnaireXML>().get(), error);
    return {result, static_cast<uint32_t>(error.eGetCode()), copyOf(plain)};
}

TEST(EncryptedPackage, HasTheStreamsThatOtherReadersExpect) {
    LoadedFile loaded(protect(kPlain));
    // Identifiers and sizes of the first five streams, in the order of kPaths. The package has
    // 20,008 bytes: 8 for the plain size, then the 20,000 encrypted ones. The size of the
    // descriptor is left out and only its identifier is checked below.
    const std::pair<uint32_t, uint64_t> idAndSize[] = {{2, 76}, {3, 112}, {4, 20008}, {6, 64}, {9, 200}};
    for (size_t i = 0; i < std::size(idAndSize); ++i) {
        const auto* entry = loaded.file.pclChercheEntree(kPaths[i]);
        EXPECT_EQ(std::pair(entry->identifiant, entry->taille), idAndSize[i]);
    }
    EXPECT_EQ(loaded.file.pclChercheEntree(kPaths[Info])->identifiant, 10u);
    // The map has 112 bytes, of which the first 8 are its header; the entry's own length at offset
    // 8 covers the other 104.
    EXPECT_EQ(peek(*loaded.read(kPaths[Map]), 8), 104u);
    EXPECT_EQ(peek(*loaded.read(kPaths[Transform]), 0), 88u);

    // Offset 48 of the header holds the first sector of the directory, and the table of sectors is
    // read at 512, right after the header, with 4 bytes a sector. Identifiers up to 10 mean 11
    // entries of 128 bytes, four to a sector, so the directory takes three sectors: the second
    // must point to the third, and the third must end the chain.
    const uint32_t directory = peek(loaded.bytes, 48);
    EXPECT_EQ(peek(loaded.bytes, 512 + 4 * (directory + 1)), directory + 2);
    EXPECT_EQ(peek(loaded.bytes, 512 + 4 * (directory + 2)), composite::kFinDeChaine);
}

/// The descriptor with each Base64 value replaced by the number of bytes that it holds.
std::string descriptorWithSizes(const Bytes& info) {
    static const std::regex kBase64(
        "(saltValue|encryptedHmacKey|encryptedHmacValue|encryptedVerifierHashInput|encryptedVerifierHashValue|"
        "encryptedKeyValue)=\"([^\"]*)\"");
    // The descriptor's text starts after two 32-bit values, the version and a reserved one.
    const std::string text(EnTexte(info).substr(8));
    std::string sizes;
    auto rest = text.cbegin();
    for (std::sregex_iterator value(text.begin(), text.end(), kBase64), end; value != end; ++value) {
        // Copies the text between the previous value and this one, then the name with the decoded
        // size. A salt of 16 bytes comes out as saltValue="16", which stays the same from one save
        // to the next although the salt is random.
        sizes.append(rest, (*value)[0].first);
        sizes += (*value)[1].str() + "=\"" + std::to_string(DecodeBase64((*value)[2].str()).size()) + "\"";
        rest = (*value)[0].second;
    }
    // Adds what follows the last value; without any match this is the whole text.
    return sizes.append(rest, text.cend());
}

// Other readers find the elements by their namespaces, and the key encryptor by its uri.
TEST(EncryptedPackage, DescribesItsKeysAsOtherReadersExpect) {
    LoadedFile loaded(protect(kPlain));
    const Bytes info = *loaded.read(kPaths[Info]);
    EXPECT_EQ(peek(info, 0), 0x00040004u);
    EXPECT_EQ(peek(info, 4), 0x40u);
    // Shared by the two elements below, as the data and the password's key are described with the
    // same algorithms and sizes.
    const std::string parameters = R"(saltSize="16" blockSize="16" keyBits="256" hashSize="64" cipherAlgorithm="AES" )"
                                   R"(cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512" saltValue="16")";
    // Only the end is compared, so whatever stands before the root element is free. The order of
    // the attributes and the lack of spaces between elements are part of what is checked.
    EXPECT_THAT(
        descriptorWithSizes(info),
        testing::EndsWith(
            R"(<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" )"
            R"(xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password" )"
            R"(xmlns:c="http://schemas.microsoft.com/office/2006/keyEncryptor/certificate">)"
            "<keyData " +
            parameters + "/>" +
            R"(<dataIntegrity encryptedHmacKey="64" encryptedHmacValue="64"/>)"
            R"(<keyEncryptors><keyEncryptor uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password">)"
            R"(<p:encryptedKey spinCount="100000" )" +
            parameters +
            R"( encryptedVerifierHashInput="16" encryptedVerifierHashValue="64" encryptedKeyValue="32"/>)"
            "</keyEncryptor></keyEncryptors></encryption>"));
}

TEST(EncryptedPackage, OpensOnlyWithItsPassword) {
    // The plain size, then whole segments and a last one padded to the cipher's block.
    for (const auto& [size, stored] : {std::pair<size_t, uint64_t>{0, 8}, {5000, 8 + 4096 + 912}, {8192, 8 + 8192}}) {
        // 5000 bytes make a segment of 4096 and a rest of 904, which is padded to 912, or 57
        // blocks. An empty file keeps just the 8 bytes of its size, and 8192 bytes fill two
        // segments exactly, with no block of padding after them.
        const Bytes plain = noise(size);
        const Bytes file = protect(plain);
        EXPECT_EQ(LoadedFile(file).file.pclChercheEntree(kPaths[Package])->taille, stored) << size;
        EXPECT_EQ(open(file), (Opened{EResultatPaquet::Succes, 0, plain}));
    }
    // One password that differs by an accent, and an empty one. Both have to be told from a
    // damaged file by their own result and code.
    for (const auto* wrong : {u"cle Ω", u""})
        EXPECT_EQ(open(compoundFile(protectedStreams()), wrong), (Opened{EResultatPaquet::MotDePasseFaux, 700105}));
}

TEST(EncryptedPackage, OpensWithoutDataSpaces) {
    const Streams streams = protectedStreams();
    // The package and the descriptor are enough: with no data spaces at all the reader opens them
    // by their usual names. A descriptor without a package is still refused.
    EXPECT_EQ(open(compoundFile({streams[Package], streams[Info]})), kDecrypted);
    EXPECT_EQ(open(compoundFile({streams[Info]})), (Opened{EResultatPaquet::Illisible, 700101}));
}

TEST(EncryptedPackage, TellsWhatIsNotEncrypted) {
    // Three ways of not being encrypted: bytes that are no compound file, a compound file with
    // none of the expected streams, which sets no error code, and one where the path of the
    // version stream is a storage because another stream lies inside it.
    EXPECT_EQ(open(kPlain), (Opened{EResultatPaquet::NonChiffre, 700099}));
    EXPECT_EQ(open(compoundFile({{u"other", {1}}})), Opened{EResultatPaquet::NonChiffre});
    EXPECT_EQ(open(compoundFile({{kPaths[Version] + u"\\inside", {}}})), (Opened{EResultatPaquet::NonChiffre, 700106}));
}

TEST(EncryptedPackage, RefusesAChangedField) {
    // Each row overwrites four bytes of one stream. Text is changed two characters at a time, the
    // first in the low half, so that "Mi" becomes "mi". The endless name is a length that would
    // wrap to 0 if rounded up to a multiple of 4 in 32 bits. A plain size of 19,999 still pads to
    // the 20,000 bytes stored, so the length alone cannot show that change.
    const struct {
        const char* change;
        Stream stream;
        size_t offset;
        uint32_t value, code;
    } cases[] = {
        {"feature name in lower case", Version, 4, u'm' | u'i' << 16, 700101},
        {"reader version 1.1", Version, 64, 0x00010001, 700101},
        {"writer version 2", Version, 72, 2, 700101},
        {"header length", Map, 0, 12, 700101},
        {"two entries", Map, 4, 2, 700100},
        {"two components", Map, 12, 2, 700100},
        {"a storage component", Map, 16, 1, 700100},
        {"endless name", Map, 20, 0xFFFFFFFE, 700101},
        {"no transform", Definition, 4, 0, 700100},
        {"transform in lower case", Definition, 12, u's' | u't' << 16, 700100},
        {"transform type", Transform, 4, 2, 700101},
        {"transform id", Transform, 12, u'{' | u'0' << 16, 700101},
        {"transform name", Transform, 92, u'm' | u'i' << 16, 700101},
        {"transform's updater version", Transform, 176, 2, 700101},
        {"transform's reserved value", Transform, 196, 0, 700101},
        {"version 3.3", Info, 0, 0x00030003, 700100},
        {"reserved value", Info, 4, 0, 700101},
        {"plain size", Package, 0, 19'999, 700104},
        {"package bytes", Package, 9000, 0, 700104},
    };
    for (const auto& c : cases) {
        // Starts from untouched streams for each case, so that a refusal comes from this change
        // alone.
        Streams streams = protectedStreams();
        poke(streams[c.stream].second, c.offset, c.value);
        EXPECT_EQ(open(compoundFile(streams)), (Opened{EResultatPaquet::Illisible, c.code})) << c.change;
    }
}

// The streams that the map names are there, but they are not those of a package.
TEST(EncryptedPackage, RefusesAMapOfOtherStreams) {
    // The component's name starts at offset 24 of the map and has 16 characters, so its last two
    // are at 24 + 28 = 52. The data space's name starts at 60 and has 25, so its last two are at
    // 60 + 46 = 106.
    const struct {
        const char* change;
        size_t offset;  // of the last two characters of the name in the map
        uint32_t value;
        Stream renamed;
        std::u16string path;
    } cases[] = {
        {"another component", 52, u'g' | u'X' << 16, Package, u"EncryptedPackagX"},
        {"another data space", 106, u'c' | u'X' << 16, Definition,
         u"\006DataSpaces\\DataSpaceInfo\\StrongEncryptionDataSpacX"},
    };
    for (const auto& c : cases) {
        Streams streams = protectedStreams();
        poke(streams[Map].second, c.offset, c.value);
        // The stream takes the name that the changed map gives, so the refusal cannot come from a
        // missing stream.
        streams[c.renamed].first = c.path;
        EXPECT_EQ(open(compoundFile(streams)), (Opened{EResultatPaquet::Illisible, 700100})) << c.change;
    }
}

/// A map of one entry, with one stream component, in a data space of that name.
Bytes mapNaming(std::u16string_view component, std::u16string_view space) {
    Bytes map;
    // Makes room for the value first and then writes it over the last four bytes; the comma keeps
    // that order, so the size used for the offset is the new one.
    const auto add = [&](uint32_t value) { map.insert(map.end(), {0, 0, 0, 0}), poke(map, map.size() - 4, value); };
    const auto addText = [&](std::u16string_view text) {
        // The length is in bytes and leaves out the padding: 25 characters are written as 50,
        // though they take 52 bytes.
        add(static_cast<uint32_t>(text.size() * 2));
        const auto bytes = EnOctets(text);
        map.insert(map.end(), bytes.begin(), bytes.end());
        // Fills up with zeros to the next multiple of 4. Rounding the size of the whole map is
        // enough, because whatever was added before already ends on such a multiple.
        map.resize((map.size() + 3) / 4 * 4);
    };
    // The header's length, the number of entries, the entry's length, its number of components,
    // and the component's type, 0 for a stream. The entry's length is left at 0, which the reader
    // accepts, as the first map made with this function opens.
    for (const uint32_t value : {8, 1, 0, 1, 0}) add(value);
    addText(component);
    addText(space);
    return map;
}

// The map names streams by their names: a backslash in one does not lead to a stream elsewhere in the file.
TEST(EncryptedPackage, FindsTheStreamsOfTheMapByTheirNamesOnly) {
    const Streams streams = protectedStreams();
    EXPECT_EQ(open(compoundFile(streams)), kDecrypted);
    Streams renamed = streams;
    // A check of mapNaming() itself: with the usual names its map must open, or the refusals below
    // would prove nothing about backslashes.
    renamed[Map].second = mapNaming(u"EncryptedPackage", u"StrongEncryptionDataSpace");
    EXPECT_EQ(open(compoundFile(renamed)), kDecrypted) << "the map as written here";

    // The first component is the full path of a stream that exists, the second differs from the
    // package's name only by its leading backslash, and the third data space exists inside a
    // storage. Each would be found if the name were followed as a path.
    const struct {
        const char* what;
        std::u16string component, space;
    } cases[] = {
        {"a component in a storage", kPaths[Version], u"StrongEncryptionDataSpace"},
        {"a component under a leading backslash", u"\\EncryptedPackage", u"StrongEncryptionDataSpace"},
        {"a data space in a storage", u"EncryptedPackage", u"inner\\StrongEncryptionDataSpace"},
    };
    for (const auto& c : cases) {
        Streams changed = streams;
        changed[Map].second = mapNaming(c.component, c.space);
        // The stream inside the inner storage is added for all three cases, though only the last
        // one names it: there, the refusal must come from the name and not from a missing stream.
        changed.emplace_back(u"\006DataSpaces\\DataSpaceInfo\\inner\\StrongEncryptionDataSpace",
                             streams[Definition].second);
        EXPECT_EQ(open(compoundFile(changed)), (Opened{EResultatPaquet::Illisible, 700101})) << c.what;
    }
}

TEST(EncryptedPackage, RefusesAChangedDescriptor) {
    // Some numbers are chosen for what is left of them in 32 bits: 4294967306 would become 10 and
    // 4294967312 would become 16, both harmless in appearance. The four characters put before a
    // salt add three bytes, making 19 where 16 are announced. The patterns stop before the closing
    // quote, which stays in place after the new value.
    const struct {
        std::string_view from, to;
        uint32_t code;
    } cases[] = {
        {"spinCount=\"100000", "spinCount=\"10000001", 700101},
        {"spinCount=\"100000", "spinCount=\"4294967306", 700101},
        {"saltSize=\"16", "saltSize=\"65537", 700101},
        {"saltSize=\"16", "saltSize=\"4294967312", 700101},
        {"blockSize=\"16", "blockSize=\"4098", 700101},
        {"saltSize=\"16", "saltSize=\"0", 700101},
        {"saltValue=\"", "saltValue=\"AAAA", 700101},
        {"spinCount=\"100000\" saltSize=\"16", "spinCount=\"100000\" saltSize=\"17", 700101},
        {"blockSize=\"16", "blockSize=\"15", 700101},
        {"blockSize=\"16", "blockSize=\"0", 700101},
        {"keyBits=\"256", "keyBits=\"-8", 700101},
        {"<dataIntegrity", "<other", 700101},
        {"<encryption", "<!DOCTYPE e []><encryption", 700101},
        {" encryptedVerifierHashValue", " unknown", 700101},
        {" encryptedVerifierHashInput", " unknown", 700101},
        {"keyBits=\"256", "keyBits=\"192", 700100},
        {"ChainingModeCBC", "ChainingModeECB", 700100},
        {"SHA512", "SHA3", 700100},
        {"hashSize=\"64", "hashSize=\"0", 700104},
        // Only the first key encryptor is read.
        {"<keyEncryptor ",
         "<keyEncryptor uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/certificate\">"
         "<c:encryptedKey encryptedKeyValue=\"AAAA\"/></keyEncryptor><keyEncryptor ",
         700101},
    };
    for (const auto& c : cases) {
        Streams streams = protectedStreams();
        std::string info(EnTexte(streams[Info].second));
        // Changes the first occurrence only, which for the sizes is the one in keyData; the row
        // that starts with spinCount is there to reach the second saltSize. A pattern that is not
        // found makes replace() throw, so a row that no longer matches the descriptor fails and
        // does not pass unnoticed.
        streams[Info].second = copyOf(EnOctets(info.replace(info.find(c.from), c.from.size(), c.to)));
        EXPECT_EQ(open(compoundFile(streams)), (Opened{EResultatPaquet::Illisible, c.code})) << c.to;
    }
    // A well-formed descriptor under a root of another name.
    Streams streams = protectedStreams();
    const std::string info(EnTexte(streams[Info].second));
    // Renames the opening and the closing tag together, so the XML stays well formed. The word
    // boundary and the bracket before the name leave the namespaces and the other elements alone.
    streams[Info].second = copyOf(EnOctets(std::regex_replace(info, std::regex("(</?)encryption\\b"), "$1other")));
    EXPECT_EQ(open(compoundFile(streams)), (Opened{EResultatPaquet::Illisible, 700101})) << "another root";
}

TEST(EncryptedPackage, NoTruncatedFileOpens) {
    const Bytes file = compoundFile(protectedStreams());
    // Cuts the file every 256 bytes through its first 5000 or so, then every 9000 to keep the test
    // short. It starts with an empty file and does not try cuts within the last 512 bytes.
    for (size_t size = 0; size < file.size() - 512; size += size < 5000 ? 256 : 9000)
        EXPECT_NE(open(Bytes(file.begin(), file.begin() + size)).result, EResultatPaquet::Succes) << size;
}

// Its keys, vectors and HMAC come from another derivation than this library's, so that a fault that its reader and
// writer share shows here.
TEST(AgileEncryption, OpensWhatAnotherWriterMade) {
    const Bytes plain = noise(5000);
    const Bytes file = compoundFile(agileStreams(plain));
    // The password is fixed by the fixture. The same word with a capital must be refused as a
    // wrong password, not as a damaged file.
    EXPECT_EQ(open(file, u"pass"), (Opened{EResultatPaquet::Succes, 0, plain}));
    EXPECT_EQ(open(file, u"Pass"), (Opened{EResultatPaquet::MotDePasseFaux, 700105}));
}

TEST(StandardEncryption, OpensWithAes128Only) {
    // These streams have an order of their own, not that of the Stream constants: the package is
    // at 0 and the descriptor at 1.
    Streams streams = standardStreams(kPlain, 0x660E, 128);
    EXPECT_EQ(open(compoundFile(streams), u"pass"), kDecrypted);
    EXPECT_EQ(open(compoundFile(streams), u"Pass"), (Opened{EResultatPaquet::MotDePasseFaux, 700105}));
    Streams major4 = streams;
    // The low half is the major version, so the value reads as 4.2; the rest of the descriptor
    // stays as it was.
    poke(major4[1].second, 0, 0x00020004);
    EXPECT_EQ(open(compoundFile(major4), u"pass"), kDecrypted) << "major version 4";
    EXPECT_EQ(open(compoundFile(standardStreams(kPlain, 0x6610, 256)), u"pass"),
              (Opened{EResultatPaquet::Illisible, 700103}));

    // Leaves the 8 bytes of the size, which still announce 20,000, and only 4096 encrypted ones.
    // The copy for major version 4 was taken before this, as the change is made in place.
    streams[0].second.resize(8 + 4096);
    EXPECT_EQ(open(compoundFile(streams), u"pass"), (Opened{EResultatPaquet::Illisible, 700104})) << "cut short";

    // The header is at least its eight fixed fields long, and the salt is 16 bytes: a reader that took another size
    // would read the verifier at the wrong place.
    const struct {
        // Eight fields of 4 bytes make 32, so 31 is the largest header length that is too short.
        const char* change;
        size_t offset;
        uint32_t value;
    } malformed[] = {{"header of 31 bytes", 8, 31}, {"salt of 20 bytes", 46, 20}};
    for (const auto& c : malformed) {
        Streams changed = standardStreams(kPlain, 0x660E, 128);
        poke(changed[1].second, c.offset, c.value);
        EXPECT_EQ(open(compoundFile(changed), u"pass"), (Opened{EResultatPaquet::Illisible, 700101})) << c.change;
    }
}

TEST(StandardEncryption, IgnoresWhatFollowsTheLastBlock) {
    Streams streams = standardStreams(kPlain, 0x660E, 128);
    // Five zero bytes are not a whole block, so a reader that decrypted all that is stored would
    // fail on them; the size at the start tells where the content ends.
    streams[0].second.resize(streams[0].second.size() + 5);
    EXPECT_EQ(open(compoundFile(streams), u"pass"), kDecrypted);
}

// Does all that the real service does except give random bytes. That failure sets no error, so the
// code that a caller finds has to come from the writer.
struct CryptoWithoutRandom final : CObjetRefCompte<IServiceCrypto> {
    Ref<IServiceCrypto> real = piComposant<IServiceCrypto>();

    const STHachageHote* vpHachage(EAlgoHachage a, CXError* e) override { return real->vpHachage(a, e); }
    const STChiffreHote* vpChiffre(EAlgoChiffrement a, EModeChainage c, CXError* e) override {
        return real->vpChiffre(a, c, e);
    }
    size_t vnTailleHachage(const STHachageHote& digest) override { return real->vnTailleHachage(digest); }
    Ref<IContexteHachage> vpiCreeContexteHachage() override { return real->vpiCreeContexteHachage(); }
    Ref<IContexteHMAC> vpiCreeContexteHMAC() override { return real->vpiCreeContexteHMAC(); }
    Ref<IContexteChiffrement> vpiCreeContexteChiffrement() override { return real->vpiCreeContexteChiffrement(); }
    bool vbRemplitAleatoire(std::span<uint8_t>, CXError*) override { return false; }
};

TEST(EncryptedPackage, ASaveFailsWithoutItsSourceOrItsRandomBytes) {
    FailingStream source(kPlain);
    CXError error;
    {
        // Each replacement lives in a block of its own, so the last save below is made with
        // neither of them.
        const ReplacedComponent<IServiceCrypto> crypto(Cree<CryptoWithoutRandom>());
        EXPECT_FALSE(protect(source, error));
        EXPECT_EQ(error.eGetCode(), EErreur::EchecChiffrement);
    }
    {
        // With no service at all the save must still fail in an orderly way; which code it gives
        // is left open.
        const ReplacedComponent<IServiceCrypto> crypto(nullptr);
        EXPECT_FALSE(protect(source, error));
    }
    // Here the random bytes are available and the source is what fails: readable is set to 5000,
    // well short of the 20,000 bytes to protect. The different code shows that the two causes are
    // kept apart.
    source.readable = 5000;
    EXPECT_FALSE(protect(source, error));
    EXPECT_EQ(error.eGetCode(), EErreur::PaquetChiffreEndommage);
}

}  // namespace
}  // namespace zo::test
