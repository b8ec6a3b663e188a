// tests/runtime/referenced_value_test.cpp: values that are local or taken from a provider.
#include "runtime/referenced_value.h"

#include <gtest/gtest.h>

#include "runtime/streams/block.h"

namespace zo {
namespace {

constexpr uint64_t kAccent = 0x100000007;

struct Theme : CObjetRefCompte<IFournisseurValeurs, IValeurFournie> {
    Ref<IValeurFournie> vpiGetObjet(uint64_t id) override {
        return Ref<IValeurFournie>(id == kAccent ? this : nullptr);
    }
    uint32_t vnGetValeur() const override { return 0xABCDEF; }
};

TEST(ReferencedValue, FollowsItsProviderOnlyWhileBound) {
    Theme theme;
    CValeurReferencee a(1), b(2);
    a.SetFournisseur(&theme);
    a.SetIdentifiants(kAccent + 1);
    EXPECT_EQ(a.nGetValeur(), 1u);

    a.SetIdentifiants(kAccent);
    b.SetFournisseur(&theme);
    b.SetIdentifiants(kAccent);
    EXPECT_EQ(a.nGetValeur(), 0xABCDEFu);
    EXPECT_TRUE(a == b);
    b.SetIdentifiants(kAccent, 2);
    EXPECT_FALSE(a == b) << "the second identifiers differ";

    a.SetValeur(3);
    EXPECT_TRUE(a == CValeurReferencee(3));
    EXPECT_FALSE(a == CValeurReferencee(4));
    EXPECT_FALSE(a == CValeurReferencee(3, 50));
}

TEST(ReferencedValue, StoresTheResolvedValue) {
    Theme theme;
    CValeurReferencee bound(1, 40), read;
    bound.SetFournisseur(&theme);
    bound.SetIdentifiants(kAccent);
    CFluxMemoire stream;
    bound.EcritDansFlux(stream);

    stream.Rembobine();
    for (const uint32_t word : {24, 1, 0xABCDEF, 7, 1, 40}) EXPECT_EQ(stream.nLitEntier(), word);
    stream.Rembobine();
    ASSERT_TRUE(read.LitDepuisFlux(stream));
    EXPECT_TRUE(read == bound);
    EXPECT_EQ(read.nGetValeur(), 0xABCDEFu);
}

TEST(ReferencedValue, ReadsAnOldBlockAsOpaqueAndIgnoresACutOne) {
    CFluxMemoire stream;
    for (const uint32_t word : {20, 0, 5, -1, -1, 24, 1, 6}) stream.EcritEntier(word);
    stream.Rembobine();
    CValeurReferencee value(1, 40);
    EXPECT_TRUE(value.LitDepuisFlux(stream));
    EXPECT_FALSE(value.LitDepuisFlux(stream));
    EXPECT_TRUE(value == CValeurReferencee(5, 100));
}

}  // namespace
}  // namespace zo
