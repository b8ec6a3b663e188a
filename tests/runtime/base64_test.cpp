// tests/runtime/base64_test.cpp: Base64, with and without lines.
#include "runtime/base64.h"

#include <gtest/gtest.h>

#include <numeric>

#include "runtime/text/encoding.h"

namespace zo {
namespace {

TEST(Base64, EncodesWithPadding) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(EncodeBase64(EnOctets(bytes)), text);
        EXPECT_EQ(EnTexte(DecodeBase64(text)), bytes);
    }
}

TEST(Base64, BreaksOnlyAfterEighteenFullGroups) {
    for (const auto& [size, length] : {std::pair{53u, 72u}, {54, 74}, {55, 78}, {256, 352}}) {
        std::vector<uint8_t> bytes(size);
        std::iota(bytes.begin(), bytes.end(), 0);
        const std::string text = EncodeBase64Lignes(bytes);
        EXPECT_EQ(text.size(), length);
        EXPECT_EQ(text.find("\r\n"), size < 54 ? text.npos : 72);
        EXPECT_EQ(DecodeBase64(text), bytes);
    }
}

TEST(Base64, DecodesWhatItCanOfUntidyText) {
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"==", ""}, {u"Z", ""}, {u"Zm8", "fo"}, {u" Z*m\t9\u0141v", "foo"}, {u"Zg==\r\nZm8=", "ffo"}};
    for (const auto& [text, bytes] : cases) EXPECT_EQ(EnTexte(DecodeBase64(text)), bytes);
}

}  // namespace
}  // namespace zo
