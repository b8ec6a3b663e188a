// tests/runtime/errors/message_block_test.cpp: a block of messages is read within its bytes, however it is cut or
// filled.
#include "runtime/errors/message_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zo {
namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

/// One record: its length, the id, the flags (level 1, UTF-8), the text.
Bytes record(uint16_t id, const std::string& text) {
    Bytes bytes;
    put16(bytes, static_cast<uint16_t>(7 + text.size()));
    put16(bytes, id);
    bytes.push_back(0x01);
    put16(bytes, static_cast<uint16_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes block(const std::vector<Bytes>& records, bool ended = true) {
    Bytes bytes = record(0x0101, "");
    for (const Bytes& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
    if (ended) put16(bytes, 0);
    return bytes;
}

std::string textOf(const CBlocMessages& messages, uint16_t id) {
    const STMessageCompacte* message = messages.pCherche(id);
    return message ? std::string(message->texte.octets.begin(), message->texte.octets.end()) : "(none)";
}

TEST(MessageBlocks, FindEveryRecordThatTheirBytesHold) {
    const Bytes whole = block({record(3, "three"), record(7, "seven"), record(9, "nine")});
    const CBlocMessages messages(whole);
    EXPECT_EQ(textOf(messages, 3), "three");
    EXPECT_EQ(textOf(messages, 9), "nine");
    EXPECT_EQ(textOf(messages, 8), "(none)");
    EXPECT_EQ(messages.pCherche(7)->niveau, 1);
}

TEST(MessageBlocks, TakeTheLevelAndTheFormFromTheirBitsOfTheFlags) {
    Bytes wide = record(4, "ab");
    wide[4] = 0x7E;  // level 2 and wide text, among bits that mean nothing
    const CBlocMessages messages(block({wide}));
    ASSERT_TRUE(messages.pCherche(4));
    EXPECT_EQ(messages.pCherche(4)->niveau, 2);
    EXPECT_EQ(messages.pCherche(4)->texte.forme, EFormeTexte::UTF16);
}

// A record out of order is found all the same, and a second one of an id does not hide the first.
TEST(MessageBlocks, FindRecordsOutOfOrder) {
    const Bytes bytes = block({record(5, "five"), record(3, "three"), record(7, "seven"), record(3, "again")});
    const CBlocMessages messages(bytes);
    for (const auto& [id, text] :
         std::vector<std::pair<uint16_t, std::string>>{{3, "three"}, {5, "five"}, {7, "seven"}}) {
        EXPECT_EQ(textOf(messages, id), text) << id;
    }
}

// A block that is cut short, or whose lengths say more or less than it holds, gives the records that it holds whole
// and never reads beyond its bytes: each case is read from a copy of exactly its size.
TEST(MessageBlocks, StopAtWhatTheyCannotHold) {
    Bytes longText = record(4, "four");
    longText[5] = 200;  // the text says it is longer than its record
    Bytes shortRecord = record(4, "four");
    shortRecord[0] = 1;  // shorter than its own length field
    Bytes hugeMarker;
    put16(hugeMarker, 0xFFFF);
    Bytes tinyMarker;
    put16(tinyMarker, 1);
    const Bytes tail = record(2, "two");
    tinyMarker.insert(tinyMarker.end(), tail.begin(), tail.end());
    const struct {
        const char* what;
        Bytes bytes;
        std::string two, four;
    } cases[] = {
        {"empty", {}, "(none)", "(none)"},
        {"one byte", {7}, "(none)", "(none)"},
        {"no end", block({record(2, "two"), record(4, "four")}, false), "two", "four"},
        {"cut in a record",
         [] {
             Bytes b = block({record(2, "two"), record(4, "four")}, false);
             b.resize(b.size() - 2);
             return b;
         }(),
         "two", "(none)"},
        {"a text longer than its record", block({record(2, "two"), longText}), "two", "(none)"},
        {"a record shorter than its length", block({record(2, "two"), shortRecord}), "two", "(none)"},
        {"a marker longer than the block", hugeMarker, "(none)", "(none)"},
        {"a marker shorter than its length", tinyMarker, "(none)", "(none)"},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> exact(c.bytes);
        const CBlocMessages messages(exact);
        EXPECT_EQ(textOf(messages, 2), c.two) << c.what;
        EXPECT_EQ(textOf(messages, 4), c.four) << c.what;
    }
}

}  // namespace
}  // namespace zo
