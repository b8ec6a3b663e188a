// tests/module/components_test.cpp: asking the host for components.
#include "module/components.h"

#include <gtest/gtest.h>

#include "tests/support/replaced_component.h"

namespace zo {
namespace {

struct IProbe : IComposantHote {
    static constexpr STIdentiteComposant kIdentite{900, 1, u"Probe", 2};
};
struct Probe : CObjetRefCompte<IProbe> {};

TEST(Components, AreFoundByTheirWholeIdentity) {
    const auto probe = Cree<Probe>();
    {
        const test::ReplacedComponent<IProbe> offered(probe);
        EXPECT_EQ(piComposant<IProbe>().get(), probe.get());
        EXPECT_FALSE(piDemandeComposant({900, 1, u"Other"}, nullptr));
        EXPECT_FALSE(piDemandeComposant({900, 1, u"Probe", 3}, nullptr));
    }
    EXPECT_FALSE(piComposant<IProbe>());
    EXPECT_FALSE(probe->bEstPartage());
}

}  // namespace
}  // namespace zo
