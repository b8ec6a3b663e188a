// tests/module/value_binding_test.cpp: the host's value callbacks are bound by name.
#include "module/value_binding.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "host/vm/values/value_objects.h"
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

/// A proxy that counts what it makes and what it is given back.
class CountingProxy final : public IProxyConversion {
public:
    INumeriqueHote* vpiCreeNumerique() override {
        ++made;
        return new host::Numeric;
    }
    void vLibereNumerique(INumeriqueHote* number) override {
        ++released;
        delete static_cast<host::Numeric*>(number);
    }

    int made = 0;
    int released = 0;
};

IProxyConversion* answeredProxy = nullptr;
void* answerProxy(int32_t) {
    return answeredProxy;
}

bool bindWithProxy(IProxyConversion* proxy) {
    answeredProxy = proxy;
    return bLieConversions(
        [](const char* name) {
            return name == std::string_view("pQueryProxy") ? reinterpret_cast<void*>(&answerProxy)
                                                           : dlsym(RTLD_DEFAULT, name);
        },
        2, 2);
}

TEST_F(ValueBinding, ReleasesEachNumberThroughTheProxyThatMadeIt) {
    for (const bool bAnother : {true, false}) {
        SCOPED_TRACE(bAnother ? "bound again to another proxy" : "bound again to none");
        CountingProxy first, second;
        ASSERT_TRUE(bLieCalculs(hostWithout(""), 2, 2));
        ASSERT_TRUE(bindWithProxy(&first));
        {
            auto made = std::make_unique<CValeurVM>(ETypeVM::Numerique);
            host::Numeric::of(*made).set({.units = 25, .scale = 1});
            CValeurVM sum;
            ASSERT_EQ(CValeurVM::nAdditionne(*made, *made, sum), resultat_valeur::kOk);
            ASSERT_EQ(sum.Type(), ETypeVM::Numerique);
            const CValeurVM copy = *made;
            // Another host writes only the object of a number that it hands over.
            STChargeValeur handed;
            handed.Ecrit(first.vpiCreeNumerique());
            const CValeurVM adopted = CValeurVM::Adopte(ETypeVM::Numerique, handed);
            // The host makes a number for the conversion, which the value copies and gives back.
            CValeurVM converted = CValeurVM::Entier(7);
            ASSERT_EQ(converted.nConvertit(ETypeVM::Numerique), resultat_valeur::kOk);
            const CValeurVM moved = std::move(converted);

            ASSERT_TRUE(bindWithProxy(bAnother ? &second : nullptr));
            made.reset();
            EXPECT_EQ(host::Numeric::of(copy).get().units, 25);
            EXPECT_EQ(host::Numeric::of(sum).get().units, 5);
            EXPECT_EQ(host::Numeric::of(moved).get().units, 7);
            const CValeurVM later(ETypeVM::Numerique);
            EXPECT_EQ(later.Charge().Lit<INumeriqueHote*>() != nullptr, bAnother);
        }
        EXPECT_EQ(first.made, 6);
        EXPECT_EQ(first.released, 6);
        EXPECT_EQ(second.made, bAnother ? 1 : 0);
        EXPECT_EQ(second.released, second.made);
    }
}

}  // namespace
}  // namespace zo
