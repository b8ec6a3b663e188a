// tests/module/value_binding_test.cpp: the host's value callbacks are bound by name.
#include "module/value_binding.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "runtime/values/value.h"
#include "runtime/values/value_callbacks.h"

namespace zo {
namespace {

struct ValueBinding : testing::Test {
    ~ValueBinding() override { RappelsValeurs() = installed; }

    static ChercheurExport hostWithout(std::string missing) {
        return [missing](const char* name) { return name == missing ? nullptr : dlsym(RTLD_DEFAULT, name); };
    }

    const STRappelsValeurs installed = std::exchange(RappelsValeurs(), {});
    CValeurVM value = CValeurVM::Entier(6);
};

TEST_F(ValueBinding, FindsEveryEntryInTheHost) {
    ASSERT_TRUE(bLieConversions(hostWithout(""), 2, 2));
    ASSERT_TRUE(bLieCalculs(hostWithout(""), 3, 1));
    EXPECT_EQ(std::memcmp(&RappelsValeurs(), &installed, sizeof installed), 0);
}

TEST_F(ValueBinding, BindsNothingForAnotherVersion) {
    for (const auto bind : {bLieConversions, bLieCalculs}) {
        EXPECT_FALSE(bind(hostWithout(""), 1, 2));
        EXPECT_FALSE(bind(hostWithout(""), 2, 3));
    }
    EXPECT_EQ(value.nConvertit(ETypeVM::Reel64), resultat_valeur::kMauvaisType);
    EXPECT_EQ(value.nAjoute(value), resultat_valeur::kMauvaisType);
    EXPECT_FALSE(value.bEstEgale(value));
}

TEST_F(ValueBinding, KeepsWhatItFoundBeforeAMissingEntry) {
    EXPECT_FALSE(bLieConversions(hostWithout("FinConversion"), 2, 2));
    EXPECT_FALSE(bLieCalculs(hostWithout("nMultiplicationEx"), 2, 2));
    EXPECT_EQ(value.nAjoute(value), resultat_valeur::kOk);
    EXPECT_EQ(CValeurVM::nDivise(value, value, value), resultat_valeur::kMauvaisType);
    EXPECT_EQ(value.nEnEntier(), 12);
}

}  // namespace
}  // namespace zo
