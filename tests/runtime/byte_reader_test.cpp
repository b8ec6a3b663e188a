// tests/runtime/byte_reader_test.cpp: the bounds-checked reader.
#include "runtime/byte_reader.h"

#include <gtest/gtest.h>

namespace zo {
namespace {

constexpr uint8_t kBytes[] = {2, 0, 0, 0, 0x34, 0x12, 0x78, 0x56};

TEST(ByteReader, AShortReadFailsForGoodAndDoesNotMove) {
    CLecteurOctets reader(kBytes);
    reader.Saute(4);
    EXPECT_EQ(reader.Lit<uint64_t>(), 0u);
    EXPECT_EQ(reader.Lit<uint16_t>(), 0x1234);
    reader.Positionne(9);
    EXPECT_EQ(reader.nPosition(), 6u);
    EXPECT_FALSE(reader.bOk());
}

TEST(ByteReader, ACountMustFitInWhatIsLeft) {
    EXPECT_EQ(CLecteurOctets(kBytes).nLitCompte(2), 2u);
    EXPECT_EQ(CLecteurOctets(kBytes).nLitCompte(3), std::nullopt);
    EXPECT_EQ(CLecteurOctets({kBytes, 3}).nLitCompte(1), std::nullopt);
}

}  // namespace
}  // namespace zo
