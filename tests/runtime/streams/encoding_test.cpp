// tests/runtime/streams/encoding_test.cpp: the compressor and the scrambler behind the memory stream.
#include <gmock/gmock.h>

#include <numeric>
#include <random>

#include "runtime/streams/block_codec.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/streams/scrambler.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;

Bytes counting(size_t size) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

/// A block that announces `length` bytes and holds 9-bit codes.
Bytes lzwBlock(uint32_t length, std::initializer_list<uint32_t> codes) {
    Bytes packed((codes.size() * 9 + 7) / 8);
    for (size_t bit = 0; bit < codes.size() * 9; ++bit) {
        packed[bit / 8] |= (codes.begin()[bit / 9] >> bit % 9 & 1) << bit % 8;
    }
    CFluxMemoire block;
    block.Ecrit<uint8_t>(4);
    block.EcritEntier(packed.size());
    block.EcritEntier(length);
    block.Ecrit<uint16_t>(0);
    block.Ecrit(packed);
    return {block.GetOctets().begin(), block.GetOctets().end()};
}

TEST(BlockCodec, StoresWhatIsShortOrDoesNotShrink) {
    for (const Bytes& input : {Bytes(), Bytes(19), counting(20)}) {
        const Bytes block = CCodecBloc::Compresse(input);
        EXPECT_EQ(block.size(), input.size() + 5);
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(CCodecBloc::Decompresse(block), input);
    }
}

TEST(BlockCodec, CodesARunAsEverLongerStrings) {
    EXPECT_EQ(CCodecBloc::Compresse(Bytes(20, 7)), lzwBlock(20, {8, 258, 259, 260, 261, 261, 257}));
    EXPECT_EQ(CCodecBloc::Compresse(Bytes(21, 7)), lzwBlock(21, {8, 258, 259, 260, 261, 262, 257}));
}

// Coding is given up as soon as the codes reach three bytes beyond the input: a coded block is at least two bytes
// shorter than the stored one.
TEST(BlockCodec, CodesOnlyWhatSavesTwoBytes) {
    for (size_t size = 20; size < 40; ++size) {
        for (size_t zeros = 0; zeros <= size; ++zeros) {
            Bytes input = counting(size);
            std::fill_n(input.begin(), zeros, 0);
            const Bytes block = CCodecBloc::Compresse(input);
            EXPECT_TRUE(block[0] == 0 || block.size() <= size + 3) << size << " " << zeros;
            EXPECT_TRUE(CCodecBloc::Decompresse(block) == input) << size << " " << zeros;
        }
    }
}

TEST(BlockCodec, WidensTheEndCodeAfterThe255thString) {
    for (const auto& [strings, bits] : {std::pair{254u, 255 * 9u}, {255, 255 * 9 + 10}, {258, 255 * 9 + 4 * 10}}) {
        const Bytes run(strings * (strings + 1) / 2);
        const Bytes block = CCodecBloc::Compresse(run);
        EXPECT_EQ(block.size(), 11 + (bits + 7) / 8);
        EXPECT_TRUE(CCodecBloc::Decompresse(block) == run);
    }
}

TEST(BlockCodec, ForgetsItsStringsAtAReset) {
    EXPECT_EQ(CCodecBloc::Decompresse(lzwBlock(7, {2, 3, 258, 0, 4, 258, 257})), (Bytes{1, 2, 1, 2, 3, 3, 3}));
}

TEST(BlockCodec, RefusesDamagedBlocks) {
    const std::pair<const char*, Bytes> cases[] = {
        {"no block", {}},
        {"unknown method", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"stored bytes missing", {0, 2, 0, 0, 0, 9}},
        {"a string first", lzwBlock(1, {300, 257})},
        {"a reset first", lzwBlock(1, {0, 1, 257})},
        {"a string after a reset", lzwBlock(4, {1, 1, 0, 258, 257})},
        {"a code not yet defined", lzwBlock(3, {1, 259, 257})},
        {"ends early", lzwBlock(3, {1, 1, 257})},
        {"runs out", lzwBlock(3, {1, 1})},
        {"gives too much", lzwBlock(2, {1, 258, 257})},
        {"impossible length", lzwBlock(0xFFFFFFFF, {1, 258, 257})},
    };
    for (const auto& [what, block] : cases) EXPECT_EQ(CCodecBloc::Decompresse(block), std::nullopt) << what;
}

TEST(EncodedStream, MegabytesOfChangingDataSurviveAndStillShrink) {
    // Each stretch fills the dictionary with letters that the next does not use: without resets, the data would grow.
    std::minstd_rand random;
    Bytes data(3 << 20);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (i >> 19) * 16 + random() % 16;

    CFluxMemoire stream(data);
    stream.SetEncodage({.bCompression = true, .bBrouillage = true});
    stream.Encode();
    EXPECT_LT(stream.nGetTaille(), data.size() * 3 / 4);
    EXPECT_TRUE(std::ranges::equal(stream.LitOctets(data.size()), data));
}

TEST(Scrambler, MixesFromBothEnds) {
    // A short key replaces the whole of the former one: the rest is zeros.
    CBrouilleur::Cle former;
    former.fill(0xFF);
    CBrouilleur scrambler(former);
    scrambler.vSetCle(Bytes{0x10, 0x20});
    Bytes bytes = {1, 2, 3, 4};
    scrambler.vBrouille(bytes);
    EXPECT_THAT(bytes, ElementsAre(0x3F, 0x1B, 0x31, 0x3A));
}

TEST(Scrambler, IsUndoneByTheSameKeyOnly) {
    const CBrouilleur right(CBrouilleur::CleDepuisTexte(u"right")), wrong(CBrouilleur::CleDepuisTexte(u"wrong"));
    for (const size_t size : {1, 2, 3, 16, 17, 1000}) {
        Bytes bytes = counting(size);
        right.vBrouille(bytes);
        Bytes misread = bytes;
        right.vDebrouille(bytes);
        wrong.vDebrouille(misread);
        EXPECT_EQ(bytes, counting(size));
        EXPECT_NE(misread, counting(size));
    }
}

// Streams scrambled before must stay readable: every constant of the pass and of the key's derivation shows here, the
// lone byte and the middle one of an odd length too.
TEST(Scrambler, KeepsTheFormOfWhatItHasScrambled) {
    const CBrouilleur scrambler(CBrouilleur::CleDepuisTexte(u"a key long enough to use every byte"));
    // Nothing to derive from leaves the initial key.
    EXPECT_THAT(CBrouilleur::CleDepuisTexte(u""), ElementsAre(0x6B, 0x1D, 0xC4, 0x92, 0x3F, 0xE8, 0x57, 0xA1, 0x0C,
                                                              0xB6, 0x79, 0xD3, 0x25, 0x8E, 0xF0, 0x4A));
    Bytes one = {0x41}, five = counting(5);
    scrambler.vBrouille(one);
    scrambler.vBrouille(five);
    EXPECT_THAT(one, ElementsAre(0xFF));
    EXPECT_THAT(five, ElementsAre(0x8B, 0x1B, 0x94, 0x67, 0xB6));
    // The first byte of the material counts by its remainder as a signed byte: 0xE9 is -23, as much a multiple of the
    // modulus as 0 is.
    EXPECT_EQ(CBrouilleur::DeriveCle(Bytes{0xE9, 'k'}), CBrouilleur::DeriveCle(Bytes{0, 'k'}));
}

TEST(Scrambler, DerivesFromTheNarrowestFormThatHoldsAText) {
    EXPECT_EQ(CBrouilleur::CleDepuisTexte(u"a€"), CBrouilleur::DeriveCle(Bytes{'a', 0x80}));
    EXPECT_EQ(CBrouilleur::CleDepuisTexte(u"aŁ"), CBrouilleur::DeriveCle(Bytes{'a', 0, 0x41, 1}));
}

}  // namespace
}  // namespace zo
