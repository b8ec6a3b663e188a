// tests/runtime/streams/memory_stream_test.cpp: the memory stream: its stored bytes, its blocks, and what it makes of
// damaged data.
#include "runtime/streams/memory_stream.h"

#include <gmock/gmock.h>
#include <sys/mman.h>

#include <functional>
#include <stdexcept>

#include "runtime/streams/block.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

using namespace std::literals;
using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Copies the stored bytes out, so that a result can be compared with == or a matcher and does not
// change when the stream is written again.
Bytes bytesOf(const CFluxMemoire& stream) {
    return {stream.GetOctets().begin(), stream.GetOctets().end()};
}

// Lays each word down as four little-endian bytes, then rewinds, so that a test starts reading at
// byte 0. streamOf({12, 7}) holds 8 bytes, 0C 00 00 00 07 00 00 00.
CFluxMemoire streamOf(std::initializer_list<uint32_t> words) {
    CFluxMemoire stream;
    for (const uint32_t word : words) stream.EcritEntier(word);
    stream.Rembobine();
    return stream;
}

// The number after the first four bytes is the length of the whole record: 4 + 4 + "abc" with its
// NUL + 4 = 16 = 0x10. Around its characters a tagged text therefore costs 13 bytes, which is why
// the empty one below says 0x0D. The sv suffix is needed because the bytes contain NULs that would
// end a plain literal.
constexpr auto kTaggedAbc = "\xFF\xCE\x88\xF1\x10\0\0\0abc\0\xFE\xED\x98\xE1"sv;
constexpr auto kTaggedEmpty = "\xFF\xCE\x88\xF1\x0D\0\0\0\0\xFE\xED\x98\xE1"sv;

// Traces one position through overwriting, growing and skipping. The four bytes 1 2 3 4 are
// followed by a seek to byte 3, where AA replaces the 4 and BB lengthens the data to 5.
TEST(MemoryStream, WritesLittleEndianOverAndPastItsData) {
    CFluxMemoire stream;
    stream.EcritEntier(0x04030201);
    stream.Positionne(-1, EOrigine::Fin);
    stream.Ecrit<uint16_t>(0xBBAA);
    // Moves from 5 to 6, one past the end; the byte passed over becomes a zero. The double -2.0
    // then takes bytes 6 to 13, seven zeros and C0.
    stream.Positionne(1, EOrigine::Courante);
    stream.EcritReel(-2.0);
    EXPECT_THAT(bytesOf(stream), ElementsAre(1, 2, 3, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0));

    // The position stood at 14. A cut that leaves it outside the data sends it to the start, not
    // to the new end.
    stream.SetTaille(3);
    EXPECT_EQ(stream.nPosition(), 0u);
}

// No move leaves the position outside the data: a stream moved from is as new, and a seek before the start stops there.
TEST(MemoryStream, ThePositionStaysInsideTheData) {
    CFluxMemoire source = streamOf({1, 2});
    source.SetEncodage({true, true});
    source.Saute(8);
    // The first skip may reach the end, 8, exactly; this one would leave the data, so it is
    // refused, leaves the position at 8 and marks the stream as failed. That failure must travel
    // with the move.
    source.Saute(1);
    CFluxMemoire taken = std::move(source);
    EXPECT_EQ(taken.nPosition(), 8u);
    EXPECT_FALSE(taken.bOk());
    EXPECT_EQ(source.nGetTaille(), 0u);
    EXPECT_EQ(source.nPosition(), 0u);
    EXPECT_TRUE(source.bOk());
    source.EcritEntier(3);
    // Encodes nothing, since the move took the encoding away from the source; otherwise the four
    // bytes of the 3 would come out changed.
    source.Encode();
    EXPECT_THAT(bytesOf(source), ElementsAre(3, 0, 0, 0)) << "the encoding stays with the stream that took it";

    // 8 - 20 is -12, which is held at 0 while the data keep their 8 bytes.
    taken.Positionne(-20, EOrigine::Courante);
    EXPECT_EQ(taken.nPosition(), 0u);
    EXPECT_EQ(taken.nGetTaille(), 8u);
}

TEST(MemoryStream, AShortReadStaysPutAndIsRemembered) {
    CFluxMemoire stream(Bytes{1, 2, 3});
    // Four bytes are wanted and three are there: the result is 0 and nothing is consumed, so the
    // next read still finds the 1. That successful read does not wipe out the failure.
    EXPECT_EQ(stream.nLitEntier(), 0u);
    EXPECT_EQ(stream.Lit<uint8_t>(), 1);
    EXPECT_FALSE(stream.bOk());

    stream.Rembobine();
    uint32_t partial = 0;
    // This overload takes what there is and returns how many bytes that was. They fill the low end
    // of the value, so 1, 2, 3 give 0x030201 with a zero on top, and a short count is not a
    // failure here.
    EXPECT_EQ(stream.nLitEntier(partial), 3u);
    EXPECT_EQ(partial, 0x030201u);
    EXPECT_TRUE(stream.bOk());
}

// Three ways a text is stored: tagged and cut at its first NUL, a single zero byte when it is
// empty, and raw, as UTF-8 with a closing NUL and no tag around it.
TEST(MemoryStream, WritesTexts) {
    CFluxMemoire stream;
    stream.EcritChaine(u"abc\0hidden"sv);
    stream.EcritChaine(u"");
    stream.EcritChaineBrute(u"é");
    EXPECT_EQ(EnTexte(stream.GetOctets()), std::string(kTaggedAbc) + "\0\xC3\xA9\0"s);
}

// A cut text stays noted while its bytes do: a stream emptied or cut before it is written again afresh.
TEST(MemoryStream, ForgetsACutTextWhoseBytesAreCutOff) {
    // The double takes 8 bytes, so the text begins at 8 when written directly, and at 12 inside
    // the record, whose own 4-byte number comes first. Each size is either exactly that start or
    // one byte more, the two sides of the limit. Size 0 adds the fully emptied stream.
    const struct {
        const char* what;
        bool apart;  ///< written into a record that is then written into the stream
        size_t size;
        bool noted;
    } cases[] = {
        {"emptied", false, 0, false},
        {"cut at the text", false, 8, false},
        {"cut inside it", false, 9, true},
        {"record cut at the text", true, 12, false},
        {"record cut inside it", true, 13, true},
    };
    for (const auto& c : cases) {
        CFluxMemoire stream;
        stream.EcritReel(1.0);
        if (c.apart) {
            CFluxMemoire record;
            record.EcritEntier(7);
            record.EcritChaine(u"ab\0c"sv);
            // The note about the cut text has to pass from the record to the stream, with its
            // place shifted from 4 in the record to 12 in the stream.
            stream.EcritFlux(record);
        } else {
            stream.EcritChaine(u"ab\0c"sv);
        }
        ASSERT_TRUE(stream.TexteCoupe()) << c.what;
        stream.SetTaille(c.size);
        EXPECT_EQ((stream.TexteCoupe() != nullptr), c.noted) << c.what;
        // After what stays: a write at the start, where the cut sends the position, would cover it.
        stream.Positionne(0, EOrigine::Fin);
        stream.EcritChaine(u"whole");
        EXPECT_EQ((stream.TexteCoupe() != nullptr), c.noted) << c.what;
        // Over what was cut off and has come back as other bytes.
        stream.Positionne(static_cast<int64_t>(c.size) + 1);
        // With size 9 this hits byte 10, which the cut text once occupied but which now belongs to
        // "whole". The note must cover no more than the byte that stayed, or this write would
        // wrongly erase it.
        stream.Ecrit<uint8_t>(1);
        EXPECT_EQ((stream.TexteCoupe() != nullptr), c.noted) << c.what;
    }
}

// A cut text written, after going back, before the one noted stays noted once a cut takes that one off.
TEST(MemoryStream, NotesTheCutTextThatBeginsFirstInTheData) {
    // The three doubles fill bytes 0 to 24 and the first cut text starts at 24. What is then
    // written at 0 takes at most 14 bytes, so both texts stand in the data at once. Cutting at 24
    // removes the later one, and a stream that had kept a single note would have nothing left to
    // report.
    CFluxMemoire record;
    record.EcritChaineBrute(u"y\0z"sv);
    // Raw text, tagged text and a copied record can each bring in a cut text, so each has to note
    // it in data order.
    const std::function<void(CFluxMemoire&)> writes[] = {
        [](CFluxMemoire& s) { s.EcritChaineBrute(u"x\0y"sv); },
        [](CFluxMemoire& s) { s.EcritChaine(u"x\0y"sv); },
        [&](CFluxMemoire& s) { s.EcritFlux(record); },
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        CFluxMemoire stream;
        stream.EcritReel(1.0);
        stream.EcritReel(2.0);
        stream.EcritReel(3.0);
        stream.EcritChaine(u"ab\0c"sv);
        stream.Positionne(0);
        writes[i](stream);
        stream.SetTaille(24);
        EXPECT_TRUE(stream.TexteCoupe()) << i;
    }
}

// A write that covers a cut text's bytes, even in part, leaves that text no longer in the data: it is forgotten, and
// the cut texts that stand elsewhere stay noted.
TEST(MemoryStream, ForgetsACutTextThatAWriteCovers) {
    // The limits in the table come from the ranges given below. The texts cover 4 to 19 and 19 to
    // 33, ends excluded, so a byte written at 18 touches the first alone, and "zz" at 19 the
    // second alone. The longer text has 19 characters, 32 bytes with its tag, and runs from 4 to
    // 36 over both.
    const struct {
        const char* what;
        size_t at;
        std::function<void(CFluxMemoire&)> write;
        // The expected note is the text as it was given, with its NUL and what followed, not the
        // shortened form that was stored. With two noted, the one that begins first in the data is
        // expected.
        std::optional<std::u16string> noted;
    } cases[] = {
        {"covered whole by a whole text", 4, [](CFluxMemoire& s) { s.EcritChaine(u"cd"); }, u"x\0y"s},
        {"its tag covered", 4, [](CFluxMemoire& s) { s.EcritEntier(0); }, u"x\0y"s},
        {"its last byte covered", 18, [](CFluxMemoire& s) { s.Ecrit<uint8_t>(1); }, u"x\0y"s},
        {"the byte before it", 3, [](CFluxMemoire& s) { s.Ecrit<uint8_t>(1); }, u"ab\0c"s},
        {"the other covered", 19, [](CFluxMemoire& s) { s.EcritChaineBrute(u"zz"); }, u"ab\0c"s},
        {"both covered", 4, [](CFluxMemoire& s) { s.EcritChaine(u"a longer whole text"); }, std::nullopt},
        {"covered by another cut text", 4, [](CFluxMemoire& s) { s.EcritChaine(u"new\0"sv); }, u"new\0"s},
    };
    for (const auto& c : cases) {
        CFluxMemoire stream;
        stream.EcritEntier(7);
        stream.EcritChaine(u"ab\0c"sv);  // bytes 4 to 19
        stream.EcritChaine(u"x\0y"sv);   // bytes 19 to 33
        stream.Positionne(static_cast<int64_t>(c.at));
        c.write(stream);
        EXPECT_EQ(stream.TexteCoupe() ? std::optional(*stream.TexteCoupe()) : std::nullopt, c.noted) << c.what;
    }
}

TEST(MemoryStream, ReadsTextsByMode) {
    using enum EModeChaine;
    // A tagged text is refused when it lacks its last byte or hides a NUL among its characters,
    // and an untagged one when no NUL ends it. The empty text depends on the mode: BaliseOuVide
    // takes the single zero byte but not a tagged empty text, and Balise does the reverse.
    // Untagged bytes are read as code page 1252 by default, so C3 A9 becomes one character only in
    // UTF8 mode.
    const struct {
        std::string_view stored;
        EModeChaine mode;
        std::optional<std::u16string> text;
    } cases[] = {
        {kTaggedAbc, Defaut, u"abc"},
        {kTaggedAbc, Balise, u"abc"},
        {"\0"sv, BaliseOuVide, u""},
        {"\0"sv, Balise, {}},
        {kTaggedEmpty, Balise, u""},
        {kTaggedEmpty, BaliseOuVide, {}},
        {"\xE9\x80\0"sv, Defaut, u"é€"},
        {"\xE9\0"sv, BaliseOuVide, {}},
        {"\xC3\xA9\0"sv, Page1252, u"Ã©"},
        {"\xC3\xA9\0"sv, UTF8, u"é"},
        {"endless", Defaut, {}},
        {kTaggedAbc.substr(0, 15), Defaut, {}},
        {"\xFF\xCE\x88\xF1\x10\0\0\0a\0c\0\xFE\xED\x98\xE1"sv, Balise, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        CFluxMemoire stream(EnOctets(c.stored));
        // The measure counts UTF-16 units plus the closing NUL, 4 for "abc", or is -1 for a
        // refused text. It leaves the position alone, so the read below starts from the same byte.
        EXPECT_EQ(stream.nMesureChaine(c.mode), c.text ? std::ssize(*c.text) + 1 : -1);
        CXString text = u"before";
        EXPECT_EQ(stream.bLitChaine(text, c.mode), c.text.has_value());
        // A refused text leaves the caller's string as it was and the position at 0.
        EXPECT_TRUE(text == c.text.value_or(u"before"));
        EXPECT_EQ(stream.bOk(), c.text.has_value());
        EXPECT_EQ(stream.nPosition(), c.text ? c.stored.size() : 0);
    }
}

TEST(MemoryStream, ASmallBufferStillConsumesTheWholeText) {
    CFluxMemoire stream(EnOctets(kTaggedAbc));
    char16_t buffer[3];
    // The result is the room the whole text needs, 3 units and a NUL, not what was copied. A
    // caller sees from 4 > 3 that the text was shortened.
    EXPECT_EQ(stream.nLitChaineVersTampon(buffer), 4);
    EXPECT_THAT(buffer, ElementsAreArray(u"ab"));
    EXPECT_EQ(stream.nReste(), 0u);
    // A pair that does not fit is left out whole, not cut into a lone surrogate.
    CFluxMemoire paired;
    paired.EcritChaine(u"a\U0001F600");
    paired.Rembobine();
    // The letter and the pair make 3 units, 4 with the NUL. After the "a" a single unit is free
    // before the NUL, too little for the pair.
    EXPECT_EQ(paired.nLitChaineVersTampon(buffer), 4);
    EXPECT_EQ(std::u16string(buffer), u"a");
    EXPECT_EQ(paired.nReste(), 0u);
}

TEST(MemoryStream, JudgesHeaders) {
    using enum EEnteteFlux;
    // The versions that were read are given back, also those that refuse the data.
    constexpr uint32_t kUnread = 0xDEAD;
    // The words are the header's size, the version of the data and the oldest reader allowed. They
    // are judged in that order, so a value comes back only if the check before it passed: size 11
    // gives neither version, and data version 0 stops before the required one. A longer header of
    // 16 bytes is accepted when a word follows it and refused when the stream ends with it.
    struct {
        CFluxMemoire stream;
        uint32_t reader;
        EEnteteFlux verdict;
        uint32_t data, required;
    } cases[] = {
        {streamOf({12, 7, 1}), 7, Acceptee, 7, 1},
        {streamOf({12, 7, 1}), 0, LecteurTropAncien, 7, 1},
        {streamOf({12, 7, 8}), 7, LecteurTropAncien, 7, 8},
        // The oldest data and the newest reader that can read it; versions are unsigned.
        {streamOf({12, 1, 1}), 1, Acceptee, 1, 1},
        {streamOf({12, 7, 0x80000000}), 7, LecteurTropAncien, 7, 0x80000000},
        {streamOf({12, 0, 1}), 7, DonneesTropAnciennes, 0, kUnread},
        {streamOf({11, 7, 1}), 7, Invalide, kUnread, kUnread},
        {streamOf({12, 7}), 7, Tronquee, 7, kUnread},
        {streamOf({}), 7, Tronquee, kUnread, kUnread},
        {streamOf({16, 7, 1, 0}), 7, Invalide, 7, 1},
        {streamOf({0xFFFFFFFF, 7, 1, 0}), 7, Invalide, 7, 1},
        {streamOf({16, 7, 1, 0, 5}), 7, Acceptee, 7, 1},
    };
    for (auto& c : cases) {
        const size_t size = c.stream.nGetTaille();
        uint32_t data = kUnread, required = kUnread;
        EXPECT_EQ(c.stream.nOuvreEnLecture(c.reader, &data, &required), c.verdict) << &c - cases;
        EXPECT_EQ(data, c.data) << &c - cases;
        EXPECT_EQ(required, c.required) << &c - cases;
        // A header that claims 0xFFFFFFFF bytes must not lengthen the stream to reach its end.
        EXPECT_EQ(c.stream.nGetTaille(), size);
    }
    // The last header is 16 bytes long, so its extra word is skipped and reading goes on at the
    // fifth.
    EXPECT_EQ(std::end(cases)[-1].stream.nLitEntier(), 5u);
}

// A block's size counts its own size word. The inner block is 4 + 4 + 4 = 12, and the outer one 4
// + 4 + 12 + 4 = 24. The sizes are filled in as the scopes close, inner first.
TEST(Blocks, NestAndLetAnOlderReaderSkipNewFields) {
    CFluxMemoire stream;
    {
        const CEcritureBloc outer(stream, 2);
        {
            const CEcritureBloc inner(stream, 1);
            stream.EcritEntier(99);
        }
        stream.EcritEntier(7);
    }
    EXPECT_EQ(bytesOf(stream), bytesOf(streamOf({24, 2, 12, 1, 99, 7})));

    stream.Rembobine();
    CLectureBloc outer(stream);
    // Reads the version by hand; opening the block consumed its size alone. The inner block,
    // opened and closed unread, then jumps from 12 to its end at 20, where the 7 lies.
    stream.nLitEntier();
    { const CLectureBloc inner(stream); }
    EXPECT_EQ(stream.nLitEntier(), 7u);
    EXPECT_TRUE(outer.bTermine());
}

// The stream has 20 bytes and the block starts at 0. Leaving bytes unread is fine and the end
// skips them; reading to 16 in a block of 12 fails and goes back to 12. Sizes 0 and 3 cannot even
// hold the size word, so the position stays put, and a size beyond the data stops at 20.
TEST(Blocks, NeverGrowTheStreamNorFollowAnImpossibleSize) {
    const struct {
        uint32_t size;
        size_t consumed, end;
        bool ok;
    } cases[] = {
        {12, 2, 12, true}, {12, 12, 12, false}, {0, 4, 8, false}, {3, 0, 4, false}, {0xFFFFFFFF, 4, 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        CFluxMemoire scoped = streamOf({c.size, 0, 0, 0, 0});
        CFluxMemoire byHand = scoped;
        {
            const CLectureBloc block(scoped);
            scoped.Saute(c.consumed);
        }
        // The block object reads its size word itself; by hand those 4 bytes have to be skipped as
        // well.
        byHand.Saute(4 + c.consumed);
        EXPECT_EQ(bTermineBlocFlux(byHand, 0, c.size), c.ok);
        for (const auto* stream : {&scoped, &byHand}) {
            EXPECT_EQ(stream->bOk(), c.ok);
            EXPECT_EQ(stream->nPosition(), c.end);
            EXPECT_EQ(stream->nGetTaille(), 20u);
        }
    }

    CFluxMemoire unsized = streamOf({0, 1, 2});
    // Here a size of 0 means that none was stored: the block then ends wherever reading stopped,
    // so the 2 comes next.
    CLectureBloc block(unsized, ETailleBloc::Facultative);
    unsized.nLitEntier();
    EXPECT_TRUE(block.bTermine());
    EXPECT_EQ(unsized.nLitEntier(), 2u);
}

// After the size and the count, 4 bytes are left in the block but 8 in the stream. Two elements of
// 2 bytes fit; two of 4 bytes would fit the stream alone, and are refused.
TEST(Blocks, ACountMustFitItsBlockNotOnlyTheStream) {
    CFluxMemoire stream = streamOf({12, 2, 0, 0});
    EXPECT_EQ(CLectureBloc(stream).nLitCompte(2), 2u);
    stream.Rembobine();
    EXPECT_EQ(CLectureBloc(stream).nLitCompte(4), std::nullopt);
    EXPECT_FALSE(stream.bOk());
}

/// Address space that no write may read: a length told to the stream, with nothing behind it.
class UnreadableBytes {
public:
    // PROT_NONE makes a read of these bytes crash, so a test that survives shows that the length
    // was judged before the data were touched. MAP_NORESERVE lets the range exceed 4 GB without
    // asking for that much memory.
    explicit UnreadableBytes(size_t size)
        : size_(size), address_(mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
    ~UnreadableBytes() {
        if (address_ != MAP_FAILED) munmap(address_, size_);
    }
    // The destructor unmaps the range, so a copy would unmap it twice.
    UnreadableBytes(const UnreadableBytes&) = delete;
    UnreadableBytes& operator=(const UnreadableBytes&) = delete;

    std::span<const uint8_t> first(size_t n) const { return {static_cast<const uint8_t*>(address_), n}; }

private:
    size_t size_;
    void* address_;
};

TEST(StoredSizes, AreRefusedBeforeAnythingIsWrittenWhenThirtyTwoBitsCannotHoldThem) {
    constexpr uint64_t kLargest = CFluxMemoire::kTailleStockeeMax;
    const UnreadableBytes bytes(kLargest + 8);
    ASSERT_FALSE(bytes.first(0).data() == MAP_FAILED);
    // With the 13 bytes around a tagged text this makes the largest size plus one.
    const auto tooLongText = EnTexte(bytes.first(kLargest - 12));

    CFluxMemoire stream;
    EXPECT_THROW(stream.EcritChaineUTF8(tooLongText), std::length_error);
    EXPECT_TRUE(stream.GetOctets().empty());

    // A block is measured from its outermost open start, whatever is nested in it.
    stream.EcritEntier(7);
    {
        const CEcritureBloc outer(stream, 1);
        const CEcritureBloc inner(stream);
        // The outer block already holds 12 bytes, from 4 to 16, so this write would bring it to
        // the largest size plus one. Measured from the inner start at 12 it would still fit. The
        // text on the next line reaches the same total, 12 + 13 + (kLargest - 24).
        EXPECT_THROW(stream.Ecrit(bytes.first(kLargest - 11)), std::length_error);
        EXPECT_THROW(stream.EcritChaineUTF8(EnTexte(bytes.first(kLargest - 24))), std::length_error);
        EXPECT_EQ(stream.nGetTaille(), 16u);
    }
    EXPECT_EQ(bytesOf(stream), bytesOf(streamOf({7, 12, 1, 4})));

    // A size that a format writes by itself counts from where it is told.
    {
        // Counts from byte 12 while the stream stands at 16, so 4 bytes are already used and
        // kLargest - 3 is one too many. The measure writes nothing of its own: the 9 directly
        // follows the blocks.
        const CMesureTaille measure(stream, 12);
        EXPECT_THROW(stream.Ecrit(bytes.first(kLargest - 3)), std::length_error);
        stream.EcritEntier(9);
    }
    EXPECT_EQ(bytesOf(stream), bytesOf(streamOf({7, 12, 1, 4, 9})));
}

TEST(StoredSizes, BoundTheZerosThatAPositionPastTheEndAdds) {
    CFluxMemoire stream;
    stream.EcritEntier(7);
    {
        const CEcritureBloc block(stream);
        // The block starts at 4, so this position would make it 2^32 bytes long, one more than 32
        // bits can say. It is refused before the zeros are added, and the size stays at 8.
        EXPECT_THROW(stream.Positionne(4 + (int64_t{1} << 32)), std::length_error);
        EXPECT_EQ(stream.nGetTaille(), 8u);
        // The seek by itself adds bytes 8 to 12, and they count in the block, whose size becomes
        // 8.
        stream.Positionne(12);
    }
    EXPECT_EQ(bytesOf(stream), bytesOf(streamOf({7, 8, 0})));
}

const std::u16string kLongText(300, u'é');

Bytes sealed(STEncodageFlux encoding) {
    CFluxMemoire stream;
    stream.SetEncodage(encoding);
    stream.EcritEntete(7);
    {
        const CEcritureBloc block(stream, 1);
        stream.EcritChaine(kLongText);
    }
    stream.Encode();
    // Encoding a second time must change nothing, or a single decoding would not bring the data
    // back.
    stream.Encode();
    return bytesOf(stream);
}

// Puts encoded bytes back as if they had just been loaded. The encoding and the mark have to be
// given from outside; nothing is decoded until something is read past the header.
CFluxMemoire reopened(std::span<const uint8_t> bytes, STEncodageFlux encoding) {
    CFluxMemoire stream(bytes);
    stream.SetEncodage(encoding);
    stream.MarqueEncode();
    return stream;
}

constexpr STEncodageFlux kEncodings[] = {{false, false}, {true, false}, {false, true}, {true, true}};

TEST(EncodedStream, ShowsItsHeaderAndDecodesAtTheFirstReadPastIt) {
    for (const auto encoding : kEncodings) {
        const Bytes bytes = sealed(encoding);
        EXPECT_EQ(bytes == sealed({}), !encoding.bCompression && !encoding.bBrouillage);
        EXPECT_EQ(bytes.size() < 200, encoding.bCompression);

        CFluxMemoire stream = reopened(bytes, encoding);
        uint32_t version = 0;
        EXPECT_EQ(stream.nOuvreEnLecture(7, &version), EEnteteFlux::Acceptee);
        EXPECT_EQ(version, 7u);
        EXPECT_TRUE(stream.bEstEncode());
        // Skips the block's size and version, 4 bytes each, to reach the text.
        stream.Saute(8);
        EXPECT_TRUE(stream.sLitChaine() == kLongText);
        // The decoding replaces the stored bytes themselves: afterwards they equal those of a
        // stream sealed without an encoding.
        EXPECT_EQ(bytesOf(stream), sealed({}));
    }
}

TEST(EncodedStream, EmptiedIsPlainAgain) {
    CFluxMemoire stream = reopened(sealed({true, false}), {true, false});
    // Emptying also drops the encoded mark; otherwise the next write would first try to decode.
    stream.SetTaille(0);
    EXPECT_FALSE(stream.bEstEncode());
    stream.EcritEntier(5);
    EXPECT_TRUE(stream.bOk());
    EXPECT_THAT(bytesOf(stream), ElementsAre(5, 0, 0, 0));
}

TEST(EncodedStream, ThatShrankHasItsPositionBackAtTheStart) {
    CFluxMemoire stream;
    stream.SetEncodage({true, false});
    stream.EcritEntete(7);
    stream.EcritChaine(kLongText);
    stream.Encode();
    ASSERT_LT(stream.nGetTaille(), 200u);
    // Before encoding, the position stood at the end of the longer data, a place that no longer
    // exists.
    EXPECT_EQ(stream.nPosition(), 0u);
}

// A stream that cannot be decoded takes no text, and so notes none that a NUL cut.
TEST(EncodedStream, NotesNoCutTextThatItCouldNotTake) {
    // A NUL at the very end counts as a cut too, though no character is lost after it.
    const std::u16string cut = u"name" + std::u16string(1, u'\0');
    CFluxMemoire record;
    record.EcritChaine(cut);
    const std::function<void(CFluxMemoire&)> writes[] = {
        [&](CFluxMemoire& s) { s.EcritChaine(cut); },
        [&](CFluxMemoire& s) { s.EcritChaineBrute(cut); },
        [&](CFluxMemoire& s) { s.EcritFlux(record); },
    };
    // A plain 12-byte header, then four bytes that do not decompress.
    const Bytes undecodable{12, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    for (size_t i = 0; i < std::size(writes); ++i) {
        CFluxMemoire stream = reopened(undecodable, {.bCompression = true});
        stream.MarqueEntete();
        stream.Positionne(0, EOrigine::Fin);
        // Adding at the end needs decoded data. As that fails, the bytes and the note must both
        // stay as they were.
        writes[i](stream);
        EXPECT_THAT(bytesOf(stream), ElementsAreArray(undecodable)) << i;
        EXPECT_FALSE(stream.TexteCoupe()) << i;
    }
}

// Cuts each encoded form at every length short of the whole. A failure at any step is remembered,
// so the results in between are ignored and the end of the block has to report it.
TEST(EncodedStream, FailsWhereverItIsCut) {
    for (const auto encoding : kEncodings) {
        const Bytes bytes = sealed(encoding);
        for (size_t size = 0; size < bytes.size(); ++size) {
            const auto cut = std::span(bytes).first(size);
            CFluxMemoire stream = reopened(cut, encoding);
            stream.nOuvreEnLecture(7);
            CLectureBloc block(stream);
            stream.nLitEntier();
            stream.sLitChaine();
            ASSERT_FALSE(block.bTermine()) << size;
            // As long as the stream still counts as encoded, a failed decoding must not have left
            // half-decoded bytes behind.
            if (stream.bEstEncode()) {
                ASSERT_THAT(bytesOf(stream), ElementsAreArray(cut));
            }
        }
    }
}

}  // namespace
}  // namespace zo
