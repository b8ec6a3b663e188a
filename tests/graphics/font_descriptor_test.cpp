// tests/graphics/font_descriptor_test.cpp: the font descriptor's two outside forms.
#include "graphics/fonts/font_descriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

// The numbers differ from one another, so two fields swapped in the stream or in the system record
// would show. The accented letter takes two bytes in UTF-8, which tells a length in bytes from one
// in characters.
CDescPolice sample() {
    return {.nom = u"Abé",
            .secondNom = u"B",
            .taille = 12,
            .unite = EUniteTaillePolice::Points,
            .graisse = 700,
            .jeuCaracteres = 238,
            .qualite = 5,
            .famille = EFamillePolice::Suisse,
            .chasse = EChassePolice::Variable,
            .italique = true,
            .barre = true,
            .espacement = 3,
            .echelle = 2,
            .angle = 45.5,
            .inclinaison = 9};
}

TEST(FontDescriptor, IsStoredFieldByField) {
    CFluxMemoire expected;
    const auto bytes = [&](std::initializer_list<uint8_t> values) {
        for (const uint8_t value : values) expected.Ecrit<uint8_t>(value);
    };
    // The block begins with its own length, these four bytes included. With four bytes for an
    // integer and eight for a real, the fields below add up to 75.
    expected.EcritEntier(75);
    expected.EcritEntier(2);
    // Names are stored in UTF-8 and end with a zero byte; C3 A9 is the accented letter.
    bytes({'A', 'b', 0xC3, 0xA9, 0});
    expected.EcritReel(12);
    expected.EcritEntier(700);
    bytes({1, 0, 1});
    expected.EcritEntier(238);
    expected.EcritEntier(5);
    bytes({'B', 0, 5, 1, 2});
    expected.Ecrit<uint16_t>(0);
    // The spacing, scale, angle and slant close the block, so a shorter one lacks them first.
    for (const double value : {3.0, 2.0, 45.5, 9.0}) expected.EcritReel(value);

    CFluxMemoire written;
    sample().EcritDansFlux(written);
    EXPECT_TRUE(std::ranges::equal(written.GetOctets(), expected.GetOctets()));
}

TEST(FontDescriptor, ReadsBlocksOfEveryLength) {
    CDescPolice withoutLast = sample();
    // A block of 67 bytes stops just before the last real of eight bytes, which is the slant.
    withoutLast.inclinaison = 0;
    CDescPolice oldest = withoutLast;
    // A block of 41 bytes ends before the two-byte number and the four reals. Its size counts as
    // pixels, and its scale becomes 1, not 0.
    oldest.unite = EUniteTaillePolice::Pixels;
    oldest.espacement = oldest.angle = 0;
    oldest.echelle = 1;

    const struct {
        uint32_t size;
        CDescPolice expected;
    } cases[] = {{75, sample()}, {90, sample()}, {67, withoutLast}, {41, oldest}};
    for (const auto& c : cases) {
        CFluxMemoire stream;
        sample().EcritDansFlux(stream);
        ASSERT_EQ(stream.nGetTaille(), 75u);
        // Cuts the stream, or lengthens it for 90. The length at the front must then be
        // overwritten to match, or a short block would look truncated.
        stream.SetTaille(c.size);
        stream.Rembobine();
        stream.EcritEntier(c.size);
        stream.Rembobine();

        // Starting with an angle of 1 shows that a field absent from the block is reset and does
        // not keep its old value.
        CDescPolice read{.angle = 1};
        EXPECT_TRUE(read.LitDepuisFlux(stream)) << c.size;
        EXPECT_EQ(read, c.expected) << c.size;
        // The longer block has to be consumed to its end, unknown bytes included, so that whatever
        // follows in a stream is read from the right place.
        EXPECT_EQ(stream.nReste(), 0u) << c.size;
    }
}

TEST(FontDescriptor, IsUnchangedByATruncatedBlock) {
    CFluxMemoire stream;
    sample().EcritDansFlux(stream);
    // The block still announces 75 bytes but only 20 remain. Reading must fail without leaving
    // half of the fields filled in.
    stream.SetTaille(20);
    stream.Rembobine();
    CDescPolice read;
    EXPECT_FALSE(read.LitDepuisFlux(stream));
    EXPECT_EQ(read, CDescPolice());
}

TEST(FontDescriptor, GoesThroughTheSystemRecord) {
    CDescPolice font = sample();
    font.nom = std::u16string(40, u'x');
    LOGFONTW record = font.VersLogFont();
    // The family Suisse gives 0x20 and the variable pitch 2, together 0x22. The angle of 45.5
    // degrees becomes 455 tenths, and a size in points leaves the height at 0.
    EXPECT_EQ(record.lfPitchAndFamily, 0x22);
    EXPECT_EQ(record.lfOrientation, 455);
    EXPECT_EQ(record.lfHeight, 0);
    // The record holds 31 UTF-16 units and a closing zero. Thirty letters and a surrogate pair
    // make 32, so only half of the pair would fit.
    const std::u16string thirty(30, u'x');
    EXPECT_EQ(CDescPolice{.nom = thirty + u"\U0001F600"}.VersLogFont().Nom(), thirty)
        << "a character that the record cannot hold whole is left out whole";
    // Each family has a nibble of its own, both ways.
    using enum EFamillePolice;
    for (const auto& [family, nibble] :
         {std::pair{Romaine, 0x10}, {Suisse, 0x20}, {Moderne, 0x30}, {Script, 0x40}, {Decorative, 0x50}}) {
        EXPECT_EQ(CDescPolice{.famille = family}.VersLogFont().lfPitchAndFamily, nibble) << nibble;
        LOGFONTW system;
        // The low bits hold the pitch, and 1 is the fixed one.
        system.lfPitchAndFamily = static_cast<uint8_t>(nibble | 1);
        CDescPolice read;
        read.DepuisLogFont(system);
        EXPECT_EQ(std::pair(read.famille, read.chasse), std::pair(family, EChassePolice::Fixe)) << nibble;
    }
    // A pitch that is neither fixed nor variable is the default one, both ways, and the family keeps its nibble.
    for (const uint8_t pitch : {0, 3, 0xF}) {
        LOGFONTW system;
        system.lfPitchAndFamily = static_cast<uint8_t>(0x20 | pitch);
        CDescPolice read{.chasse = EChassePolice::Fixe};
        read.DepuisLogFont(system);
        EXPECT_EQ(std::pair(read.famille, read.chasse), std::pair(Suisse, EChassePolice::Defaut)) << int(pitch);
        const CDescPolice unknown{.famille = Suisse, .chasse = EChassePolice{pitch}};
        EXPECT_EQ(unknown.VersLogFont().lfPitchAndFamily, 0x20) << int(pitch);
    }
    // Tenths of a degree drop their fraction, towards zero.
    EXPECT_EQ(CDescPolice{.angle = -12.38}.VersLogFont().lfEscapement, -123);

    record.lfHeight = -16;
    // These fields have no place in the record, so they are set beforehand and must come through
    // the reading unchanged.
    CDescPolice back{.secondNom = u"B", .espacement = 3, .echelle = 2, .inclinaison = 9};
    back.DepuisLogFont(record);
    // Of the 40 letters, the 31 that fit the record come back.
    font.nom = std::u16string(31, u'x');
    font.taille = -16;
    font.unite = EUniteTaillePolice::Pixels;
    EXPECT_EQ(back, font);
}

}  // namespace
}  // namespace zo
