// tests/runtime/sha_test.cpp: the SHA digests, against values from Python's hashlib.
#include "runtime/sha.h"

#include <gtest/gtest.h>

#include <numeric>

#include "runtime/text/format.h"

namespace zo {
namespace {

// The lengths 0 to 299 meet every way in which the padding can fall. Each expected value is
// h(b"".join(h(bytes(i % 256 for i in range(n))) for n in range(300))).
TEST(Sha, DigestsMessagesOfEveryLengthGivenInPieces) {
    const struct {
        EGenreSHA kind;
        const char* expected;
    } cases[] = {
        {EGenreSHA::SHA1, "7261d91c9ffd63ee8e68156d4d57e733d4ad7243"},
        {EGenreSHA::SHA256, "df90175783c44235cf6aefd935a2c2747f42399416d16789ece339f1fd26d835"},
        {EGenreSHA::SHA384,
         "6e7bbca78761c12cbe06d9d1874b8f819d0757200359f40f7cda1918979607d5"
         "e98c18577fdbb9804b7b2fce35afcd8e"},
        {EGenreSHA::SHA512,
         "97248248ab8e9324b9577e93acd92914d32bb25edcacbb91edb75576dea14781"
         "b5b477c027835c43a08ddc16cbbcd6d067d159897e5c18aa43aeeb2e49811bb3"},
        {EGenreSHA::DoubleSHA256, "3d69dbc313fe43182f1e54a529ce61f3367e313e538342574e3e8076e396bc87"},
    };
    std::vector<uint8_t> message(300);
    std::iota(message.begin(), message.end(), 0);
    for (const auto& c : cases) {
        CHachageSHA each(c.kind), all(c.kind);
        for (size_t length = 0; length < message.size(); ++length) {
            each.Ajoute(std::span(message).first(length / 3));
            each.Ajoute(std::span(message).first(length).subspan(length / 3));
            all.Ajoute(each.Termine());
        }
        std::string hex;
        for (const uint8_t byte : all.Termine()) hex += sFormate("%02x", byte);
        EXPECT_EQ(hex, c.expected);
    }
}

}  // namespace
}  // namespace zo
