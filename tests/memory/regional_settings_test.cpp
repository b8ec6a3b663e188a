// tests/memory/regional_settings_test.cpp: reading a locale that memory runs short for leaves the thread in its own.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/regional_settings.h"
#include "tests/memory/heap.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

constexpr const char* kLocale = "fr_FR.UTF-8";

/// A locale that has a currency, compiled for the scope where the C library looks first, since the machine may have
/// none installed.
class CompiledLocale {
public:
    CompiledLocale() {
        if (const char* current = getenv("LOCPATH")) previous_ = current;
        made_ = runProgram({"localedef", "-i", "fr_FR", "-f", "UTF-8", (folder_ / kLocale).string()}).status == 0;
        setenv("LOCPATH", folder_.path().c_str(), 1);
    }
    CompiledLocale(const CompiledLocale&) = delete;
    CompiledLocale& operator=(const CompiledLocale&) = delete;
    ~CompiledLocale() { previous_ ? setenv("LOCPATH", previous_->c_str(), 1) : unsetenv("LOCPATH"); }

    bool made() const { return made_; }

private:
    TemporaryFolder folder_;
    std::optional<std::string> previous_;
    bool made_ = false;
};

TEST(RegionalSettings, ALocaleThatMemoryRanShortForLeavesTheThreadInItsOwn) {
    const CompiledLocale locale;
    if (!locale.made()) GTEST_SKIP() << "no locale could be compiled: install locales";
    ASSERT_TRUE(LitParametresRegionaux(kLocale)[static_cast<size_t>(ECleRegionale::SymboleMonetaire)]);
    ASSERT_EQ(uselocale(locale_t{}), LC_GLOBAL_LOCALE);

    const size_t refused = failEachAllocationInTurn([] { LitParametresRegionaux(kLocale); },
                                                    [] { EXPECT_EQ(uselocale(locale_t{}), LC_GLOBAL_LOCALE); });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
