// tests/module/components_test.cpp: asking the host for components.
#include "module/components.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <utility>

#include "runtime/errors/error.h"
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

// A component that memory runs out to start: the host throws nothing back and tells the shortage, which the library
// takes for one, with or without an error of the caller's, and not for a component that the host lacks. Once memory is
// back, the component starts.
TEST(Components, ThatMemoryRunsOutToStartAreAShortage) {
    const auto probe = Cree<Probe>();
    bool shortOfMemory = true;
    host::ComponentRegistry& registry = host::services().components;
    const auto original = registry.offer(IProbe::kIdentite, [&]() -> Ref<IComposantHote> {
        if (shortOfMemory) throw std::bad_alloc();
        return probe;
    });
    const auto& [family, interface, name, version] = IProbe::kIdentite;
    const std::pair<const char*, std::function<IComposantHote*(CXError*)>> lookUps[] = {
        {"by version",
         [&](CXError* e) { return registry.vpiGetComposantVersion(family, interface, version, name, e); }},
        {"by name", [&](CXError* e) { return registry.vpiGetComposant(family, interface, name, e); }},
        {"for a context",
         [&](CXError* e) { return registry.vpiGetComposantContexte(nullptr, family, interface, version, name, e); }},
    };
    for (const auto& [how, lookUp] : lookUps) {
        CXError error;
        IComposantHote* answer = probe.get();
        EXPECT_NO_THROW(answer = lookUp(&error)) << how;
        EXPECT_EQ(answer, nullptr) << how;
        EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << how;
    }
    CXError callers;
    EXPECT_THROW(piComposant<IProbe>(), std::bad_alloc);
    EXPECT_THROW(piComposant<IProbe>(&callers), std::bad_alloc);
    EXPECT_THROW(piDemandeComposantContexte(nullptr, IProbe::kIdentite, nullptr), std::bad_alloc);
    shortOfMemory = false;
    EXPECT_EQ(piComposant<IProbe>().get(), probe.get());
    EXPECT_EQ(piDemandeComposantContexte(nullptr, IProbe::kIdentite, nullptr).get(), probe.get());
    registry.offer(IProbe::kIdentite, original);
}

}  // namespace
}  // namespace zo
