// tests/runtime/text/host_string_test.cpp: sharing, growth and the operations of host strings and buffers.
#include "runtime/text/host_string.h"

#include <gmock/gmock.h>

#include <functional>
#include <random>
#include <thread>

#include "host/services/services.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

using testing::ElementsAre;

// Tests reference-counted strings and byte buffers whose blocks come from the host's allocator.
// Copies share a block until one of them is changed, so many tests hold a second owner and check
// that it keeps its text. Others swap in an allocator that refuses requests, to check that a
// failed call leaves its target as it was. The fixture wraps each test in a count of live blocks,
// so a block that is leaked also fails the test.
class HostString : public testing::Test {
    // The locals of the test body are destroyed before this runs, so their blocks must already be
    // back.
    void TearDown() override { EXPECT_EQ(host::services().allocator.liveBlocks(), blocksBefore_); }

    const size_t blocksBefore_ = host::services().allocator.liveBlocks();
};

TEST_F(HostString, HasTheHeaderThatTheHostReads) {
    CXString text = u"abcdef";
    const char16_t* block = text.data();
    // The block has one owner and enough room, so the shorter text is written in place and the
    // pointer stays the same.
    text.nAffecte(u"xyz");
    const CXString shared = text;
    ASSERT_EQ(shared.data(), block);
    // The four words before the characters are the flags, the number of owners, the capacity and
    // the length. The last two count bytes: room for six characters is 12, and the three in use
    // are 6.
    EXPECT_THAT(std::span(reinterpret_cast<const uint32_t*>(block) - 4, 4), ElementsAre(0, 2, 12, 6));
    EXPECT_EQ(block[3], 0);
    text.nAffecte(u"");
    // Assigning an empty text gives up this string's hold on the block, so no capacity is left.
    EXPECT_EQ(text.nCapacite(), 0u);

    // The 8-bit kind ends with two zero bytes as well, also where a shorter text is written over a longer one.
    CXStringA bytes = "abcd";
    const char* kept = bytes.data();
    bytes.nAffecte("ab");
    ASSERT_EQ(bytes.data(), kept);
    EXPECT_THAT(std::span(kept, 4), ElementsAre('a', 'b', 0, 0));
}

TEST_F(HostString, NoOperationWritesASharedBlock) {
    // Several cases pass the string to its own method, so the source must survive the rewriting of
    // the target. Reserving less than the length cuts the text, copying characters to a position
    // ends the text after them, and a negative start gives an empty substring.
    const std::pair<std::function<void(CXString&)>, const char16_t*> cases[] = {
        {[](auto& s) { s.nAffecte(u"x"); }, u"x"},
        {[](auto& s) { s.nAjoute(s); }, u"/a\\aaa///a\\aaa//"},
        {[](auto& s) {
             s.nAjouteListe({u"1", u"", u"2"});
         },
         u"/a\\aaa//12"},
        {[](auto& s) {
             s.nConcateneListe({u"<", s, u">"});
         },
         u"</a\\aaa//>"},
        {[](auto& s) { s.nFormatePrintf(u"%s%5.2s", s, s); }, u"/a\\aaa//   /a"},
        {[](auto& s) { s.nInsere(1, u"é"); }, u"/éa\\aaa//"},
        {[](auto& s) { s.CopieCaracteres(u"b", 2); }, u"/ab"},
        {[](auto& s) { s.nSetLongueurRemplie(10, u'.'); }, u"/a\\aaa//.."},
        {[](auto& s) { s.nSetLongueurOctets(4); }, u"/a"},
        {[](auto& s) { s.nReserve(3); }, u"/a\\"},
        {[](auto& s) { s.SetLongueur(0); }, u""},
        {[](auto& s) { s.Supprime(2, 100); }, u"/a"},
        {[](auto& s) { s.SupprimeDebutFin(u'/'); }, u"a\\aaa"},
        {[](auto& s) { s.RemplaceTout(u"aa", u"b"); }, u"/a\\ba//"},
        {[](auto& s) { EXPECT_EQ(s.nRemplaceAntislashs(), 1); }, u"/a/aaa//"},
        {[](auto& s) { s.MappeCaracteres(4); }, u"aaaa"},
        {[](auto& s) { s.nSousChaine(s, 3); }, u"aaa//"},
        {[](auto& s) { s.nSousChaine(s, -1, 2); }, u""},
        {[](auto& s) { EXPECT_TRUE(s.bExtraitChamp(1, u"/", s)); }, u"a\\aaa"},
    };
    for (const auto& [change, expected] : cases) {
        CXString original = u"/a\\aaa//";
        // The longer results would fit into this room, so it is the sharing, not a lack of space,
        // that must lead to a new block.
        original.nReserve(64);
        CXString copy = original;
        change(copy);
        EXPECT_EQ(copy, expected);
        EXPECT_EQ(original, u"/a\\aaa//");
        // The changed copy no longer holds this block, so the same operation now runs on a string
        // with a single owner and must give the same text.
        change(original);
        // Reading through c_str also checks that the terminator stands right after the new end.
        EXPECT_EQ(std::u16string(original.c_str()), expected);
    }
}

// Nothing left is no block at all: the string becomes null, as a new one is.
TEST_F(HostString, CuttingToNothingReleasesTheBlock) {
    const std::pair<const char*, std::function<void(CXString&)>> cases[] = {
        {"cut to 0", [](auto& s) { s.Tronque(0); }},
        {"removed from 0", [](auto& s) { s.Supprime(0, 100); }},
        {"its last character removed from the end", [](auto& s) { s.SupprimeFin(u'/'); }},
    };
    for (const auto& [what, change] : cases) {
        CXString text = u"///";
        change(text);
        EXPECT_TRUE(text.empty()) << what;
        // A capacity of 0 tells a null string from an empty text that still keeps its block.
        EXPECT_EQ(text.nCapacite(), 0u) << what;
    }
    CXString path = uR"(a\b\\c)";
    EXPECT_EQ(path.nRemplaceAntislashs(), 3);
    EXPECT_EQ(path, u"a/b//c");
    path = u"a//";
    // The whole run of trailing slashes goes, not just the last one.
    path.SupprimeFin(u'/');
    EXPECT_EQ(path, u"a");
}

TEST_F(HostString, TellsHowItBeginsAndEnds) {
    const std::pair<const char16_t*, bool> endings[] = {
        {u"\r\n", true}, {u"line\r\n", true}, {u"line\n", false}, {u"line\r", false}, {u"\n\r", false}, {u"", false},
    };
    // The message gives the length, since the line ends themselves would be unreadable in the
    // output.
    for (const auto& [text, crlf] : endings)
        EXPECT_EQ(CXString(text).bFinitParCRLF(), crlf) << std::u16string_view(text).size();
    EXPECT_TRUE(CXStringA("a\r\n").bFinitParCRLF());

    const CXString text = u"abc";
    EXPECT_TRUE(text.bCommencePar(u"") && text.bCommencePar(u"ab") && text.bCommencePar(u"abc"));
    EXPECT_FALSE(text.bCommencePar(u"abcd") || text.bCommencePar(u"B"));
}

TEST_F(HostString, AppendsFormattedTextAndTakesUtf8) {
    CXString text = u"n=";
    EXPECT_EQ(text.nAjouteFormat(u"%03d/%s", 7, u"x"), resultat_valeur::kOk);
    EXPECT_EQ(text, u"n=007/x");
    EXPECT_EQ(CXStringA::CXStringAFormat("%s:%d", "a", -2), "a:-2");

    EXPECT_EQ(text.nDepuisCXStringA(CXStringA("d\xC3\xA9j\xC3\xA0")), resultat_valeur::kOk);
    EXPECT_EQ(text, u"d\u00E9j\u00E0");
    // An empty source is a success and replaces the earlier text.
    EXPECT_EQ(text.nDepuisCXStringA(CXStringA()), resultat_valeur::kOk);
    EXPECT_EQ(text, u"");
}

TEST_F(HostString, FollowsAStandardStringThroughEditsTakenFromItself) {
    // The fixed seed repeats the same edits on each run, so a failing step can be reproduced.
    std::mt19937 random(7);
    CXStringA text;
    CXStringA holder;
    std::string model;
    for (int step = 0; step < 5000; ++step) {
        // The position may equal the length, which covers edits at the very end.
        const size_t position = random() % (model.size() + 1);
        // About half of the sources are views into the string under test, so an edit may move or
        // overwrite the very bytes it reads. The others are a tail of the digits: step 7 gives
        // "789".
        const std::string_view source =
            random() % 2 ? text.Vue().substr(position, random() % 9) : "0123456789" + step % 10;
        // The model is changed first in each case: once the text has changed, a source that views
        // its block may no longer hold the same bytes.
        switch (random() % 5) {
            case 0: model += source, text.nAjouteOctets(source); break;
            case 1: model.insert(position / 2, source), text.nInsere(position / 2, source); break;
            case 2: model.erase(position, 7), text.Supprime(position, 7); break;
            case 3: model.erase(0, position / 8), text.nAffecte(text.Vue().substr(position / 8)); break;
            // Keeping a second owner makes the next edit meet a shared block.
            default: holder = text;
        }
        ASSERT_EQ(text.c_str(), model);
    }
}

TEST_F(HostString, AFailureLeavesTheTextAsItWas) {
    // Refuses new and larger blocks, but passes releases on to the real allocator, because blocks
    // obtained there must go back there.
    struct FullAllocator : IAllocateurHote {
        void vLibere(void* block) override { host::services().allocator.vLibere(block); }
        int32_t vnAlloue(void**, uint32_t, uint32_t) override { return 101; }
        int32_t vnRealloue(void**, uint32_t, uint32_t) override { return 101; }
    } full;
    CXString text = u"abc";
    EXPECT_EQ(text.nAlloue(0x7FFFFF00), 108);
    // A negative size is refused like one that is too large, with 108.
    EXPECT_EQ(text.nReserve(-1), 108);
    EXPECT_EQ(text.nSetLongueurRemplie(0x7FFFFF00, u' '), 108);
    EXPECT_EQ(text.nDepuisMultiOctet("x", 4242), 105);
    EXPECT_EQ(text, u"abc");
    // A page that the system knows gives no characters for half of a wide unit: that is an empty text, not a failure.
    EXPECT_EQ(text.nDepuisMultiOctet("x", kPageCodeUTF16LE), resultat_valeur::kOk);
    EXPECT_EQ(text, u"");
    text = u"abc";

    CXStringA bytes = "abc";
    // Into a page that the system lacks, plain or with the marker of a wide text that was bytes.
    CXString marked = u"d\xFFFF";
    marked.SetMarque(true);
    for (const CXString* wide : {&text, &marked}) {
        EXPECT_EQ(bytes.nDepuisCXString(*wide, 4242), 105);
        EXPECT_EQ(bytes, "abc");
    }
    {
        // The replacement covers just this scope, after the strings that must survive have been
        // built.
        const CValeurTemporaire heap(ServicesHote().allocateur, &full);
        // The limit counts bytes, so a wide text reaches it at half as many characters; the host is not even asked.
        EXPECT_EQ(text.nAlloue(0x40000000), 108);
        EXPECT_EQ(text.nReserve(0x40000000), 108);
        // For 8-bit text this count is 0x40000000 bytes and passes the limit, so the allocator is
        // asked and its own code 101 comes back. The wide text would need 0x80000000.
        EXPECT_EQ(bytes.nReserve(0x40000000), 101);
        EXPECT_EQ(text.nAjouteCaracteres(u"d"), 101);
        // With a second owner, even the shorter text "d" cannot be written in place and needs a
        // new block.
        const CXString shared = text;
        EXPECT_EQ(text.nAffecte(u"d"), 101);
        // A constructor has no result code to return, so it reports the refusal by throwing.
        EXPECT_THROW(CXString(u"d"), std::bad_alloc);
    }
    EXPECT_EQ(text, u"abc");
}

TEST_F(HostString, TheMarkerFollowsTheLastCharacter) {
    CXString marked = u"é\xFFFF";
    marked.SetMarque(true);
    CXString text = marked;
    text.nReserve(10);
    // Text put in front leaves the marker character last, so the flag stays.
    text.nPrefixe(u"a");
    EXPECT_TRUE(text.bEstMarque());
    // Now z is last and the flag must go, although U+FFFF is still inside the text.
    text.nAjouteCaracteres(u"z");
    EXPECT_FALSE(text.bEstMarque());
    text.nAjoute(marked);
    EXPECT_TRUE(text.bEstMarque());
    // An empty string that appends another takes its block, and with it the flag.
    CXString empty;
    empty.nAjoute(marked);
    // Equal pointers show that the block is shared and not copied.
    EXPECT_EQ(empty.data(), marked.data());
    EXPECT_TRUE(empty.bEstMarque());
    text.Tronque(2);
    EXPECT_FALSE(text.bEstMarque());
    // Making room for fewer characters cuts too, in a private block as in a shared one.
    for (const bool shared : {false, true}) {
        CXString cut = u"ab\xFFFF";
        cut.SetMarque(true);
        // A second owner forces the cut into a new block; otherwise the string is the only owner
        // and may be cut where it is.
        const CXString other = shared ? cut : CXString();
        // Room for two characters drops the U+FFFF, and the flag must go with it.
        EXPECT_EQ(cut.nReserve(2), resultat_valeur::kOk);
        EXPECT_EQ(cut, u"ab");
        EXPECT_FALSE(cut.bEstMarque()) << shared;
        cut.nAjoute(marked);
        EXPECT_TRUE(cut.bEstMarque());
        cut.nReserve(8);
        EXPECT_TRUE(cut.bEstMarque()) << shared;
    }

    CXStringA bytes;
    bytes.nDepuisCXString(marked, kPageCode1252);
    // In this page the marker becomes the single byte FF and the flag passes to the byte string.
    // In UTF-8, below, it is encoded like any other character and the flag is cleared.
    EXPECT_EQ(bytes, "\xE9\xFF");
    EXPECT_TRUE(bytes.bEstMarque());
    bytes.nDepuisCXString(marked, kPageCodeUTF8);
    EXPECT_EQ(bytes, "é\xEF\xBF\xBF");
    EXPECT_FALSE(bytes.bEstMarque());
}

// The bits of the flags word that the library does not read are the host's: a private copy of a shared block takes
// them along, whatever makes the copy.
TEST_F(HostString, APrivateCopyKeepsTheHostsFlags) {
    constexpr uint32_t kHostBits = 0x30;
    // The flags are the first of the four 32-bit words before the characters.
    const auto flags = [](const CXString& s) { return reinterpret_cast<const uint32_t*>(s.data())[-4]; };
    const std::pair<const char*, std::function<void(CXString&)>> cases[] = {
        {"reserving more", [](auto& s) { s.nReserve(10); }},
        {"reserving less", [](auto& s) { s.nReserve(2); }},
        {"writing in place", [](auto& s) { s.nRemplaceAntislashs(); }},
        {"marking", [](auto& s) { s.SetMarque(true); }},
    };
    for (const auto& [what, change] : cases) {
        CXString original = u"a\\bc";
        // The bits are set in the block itself, before the copy is made, so both strings start
        // from the same flags.
        const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(original.data()))[-4] |= kHostBits;
        CXString copy = original;
        change(copy);
        // Without a separate block the checks below would prove nothing, as both strings would
        // read the same word.
        ASSERT_NE(copy.data(), original.data()) << what;
        EXPECT_EQ(flags(copy) & kHostBits, kHostBits) << what;
        EXPECT_EQ(flags(original) & kHostBits, kHostBits) << what;
    }
}

TEST_F(HostString, AMarkedConversionThatRunsShortLeavesTheBytesAsTheyWere) {
    // Lets `left` allocations or reallocations through, then refuses the others.
    struct CountedAllocator : IAllocateurHote {
        int left = 0;
        void vLibere(void* block) override { host::services().allocator.vLibere(block); }
        int32_t vnAlloue(void** block, uint32_t bytes, uint32_t options) override {
            // The count drops below zero after the last permitted call, so later requests are
            // refused too. Reallocations draw on the same count.
            return left-- > 0 ? host::services().allocator.vnAlloue(block, bytes, options) : 101;
        }
        int32_t vnRealloue(void** block, uint32_t bytes, uint32_t options) override {
            return left-- > 0 ? host::services().allocator.vnRealloue(block, bytes, options) : 101;
        }
    } heap;
    CXString marked = u"\u00E9\xFFFF";
    marked.SetMarque(true);
    // Each round permits one more allocation, so the conversion fails at each of its requests in
    // turn until it succeeds.
    for (int allowed = 0;; ++allowed) {
        CXStringA bytes = "kept";
        // A second owner keeps the conversion from reusing the block, so it must ask for memory.
        const CXStringA sharer = bytes;
        heap.left = allowed;
        // The counting allocator comes in after the strings are built, so their own blocks do not
        // use up the count.
        const CValeurTemporaire lent(ServicesHote().allocateur, &heap);
        if (bytes.nDepuisCXString(marked, kPageCode1252) == resultat_valeur::kOk) {
            EXPECT_EQ(bytes, "\xE9\xFF");
            EXPECT_TRUE(bytes.bEstMarque());
            break;
        }
        EXPECT_EQ(bytes, "kept") << allowed;
        EXPECT_FALSE(bytes.bEstMarque()) << allowed;
        // This bounds the loop: a conversion that still fails with four allocations permitted
        // fails the test.
        ASSERT_LT(allowed, 4);
    }
}

TEST_F(HostString, ComparesInByteOrder) {
    // Bytes are compared in memory order: A is 41 00 and U+0100 is 00 01, so A is the greater
    // although its code point is lower.
    EXPECT_EQ(CXString(u"A").nCompare(u"\u0100"), 1);
    EXPECT_EQ(nCompareCXString(u"ab", u"abc"), -1);
    EXPECT_EQ(CXString().nCompare({}), 0);
    // Bytes compare as unsigned values, so E9 is above z.
    EXPECT_EQ(CXStringA("\xE9").nCompare("z"), 1);
}

TEST_F(HostString, FitsIntegersToAWidth) {
    CXString text;
    // The four ways to fit are appended in turn: 7 padded in front gives 007 and padded behind
    // 700, while 12345 keeps its end as 345 or its start as 123. Without cutting, -1234 stays
    // whole although it is wider than 3.
    text.DepuisEntierCadre(7, 3, ERemplissage::Devant, ECoupe::Aucune);
    text.nAjouteEntierCadre(7, 3, ERemplissage::Derriere, ECoupe::GardeFin);
    text.nAjouteEntierCadre(12345, 3, ERemplissage::Devant, ECoupe::GardeFin);
    text.nAjouteEntierCadre(12345, 3, ERemplissage::Aucun, ECoupe::GardeDebut);
    text.nAjouteEntierCadre(-1234, 3, ERemplissage::Devant, ECoupe::Aucune);
    EXPECT_EQ(text,
              u"007"
              u"700"
              u"345"
              u"123"
              u"-1234");
}

TEST_F(HostString, BuffersShareCutAndExtend) {
    const CXBuffer original = std::vector<uint8_t>{1, 2, 3};
    CXBuffer buffer;
    buffer.Partage(original);
    // Asking for write access must first separate the buffer from the original, which is still
    // expected to begin with 1 below.
    buffer.EnEcriture()[0] = 200;
    buffer.nAjoute(original);
    buffer.Tronque(4);
    // Growing from four bytes to six fills the new ones with zeros.
    buffer.nSetTaille(6);
    EXPECT_THAT(buffer.Vue(), ElementsAre(200, 2, 3, 1, 0, 0));
    EXPECT_EQ(CXBuffer::nCompare(original, buffer), -1);
    buffer.CopieOctets(original, 0);
    // A copy also ends the buffer after the bytes it writes: three bytes at position 2 leave a
    // size of 5, where it was 6 before.
    buffer.CopieOctets(original, 2);
    EXPECT_EQ(CXBuffer::nCompareN(original, buffer, 2), 0);
    // A count beyond both sizes compares what is there: the third byte decides, 3 against 1.
    EXPECT_EQ(CXBuffer::nCompareN(original, buffer, 9), 1);
    // Past the end, bytes are appended: no gap of bytes that nobody wrote reaches the host.
    buffer.CopieOctets(std::vector<uint8_t>{9}, 8);
    EXPECT_THAT(buffer.Vue(), ElementsAre(1, 2, 1, 2, 3, 9));
}

TEST_F(HostString, ThreadsMayShareOneBlock) {
    const CXString shared = u"shared";
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&shared] {
            // Each round adds an owner, makes a private copy to append to, and drops both again,
            // so the threads keep changing the same owner count.
            for (int n = 0; n < 2000; ++n) CXString(shared).nAjouteCaractere(u'!');
        });
    }
    // Destroying the threads joins them, so the checks below run after the last change.
    threads.clear();
    EXPECT_EQ(shared, u"shared");
    // A lost update of the owner count would leave it above one here or release the block too
    // early.
    EXPECT_FALSE(shared.bEstPartage());
}

}  // namespace
}  // namespace zo
