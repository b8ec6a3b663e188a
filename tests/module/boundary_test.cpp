// tests/module/boundary_test.cpp: an exception ends as the module's error, or as a code that the host is told.
#include "module/boundary.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "host/vm/types.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"

namespace zo {
namespace {

TEST(Boundary, AnExceptionBecomesTheCallersErrorAndAnEmptyAnswer) {
    CXError error;
    EXPECT_EQ(SansException([]() -> int { throw std::bad_alloc(); }, &error), 0);
    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante);

    // An exception other than a shortage of memory gets the general code, and its what() text,
    // here "lost", must be found in the error's debug text.
    EXPECT_EQ(SansException([]() -> EStatutVM { throw std::runtime_error("lost"); }, &error), EStatutVM::Refuse);
    EXPECT_EQ(error.eGetCode(), EErreur::OperationImpossible);
    EXPECT_NE(std::u16string_view(error.sGetTexteDebug()).find(u"lost"), std::u16string_view::npos);

    // The error still holds the failure above, yet a call that throws nothing hands back its own
    // value.
    EXPECT_EQ(SansException([] { return 7; }, &error), 7);
}

TEST(Boundary, WithoutAnErrorObjectTheHostIsToldTheCode) {
    host::TypeService types;
    // Declared after types, so it is destroyed first, while the service it points to still exists.
    const CValeurTemporaire lent(ServicesHote().types, &types);
    EXPECT_FALSE(SansException([]() -> bool { throw std::bad_alloc(); }));
    EXPECT_EQ(types.takeReportedCode(), static_cast<uint32_t>(EErreur::MemoireInsuffisante));
    // An int has no what() and does not derive from std::exception, so only a catch-all handler
    // can turn it into a code.
    EXPECT_FALSE(SansException([]() -> bool { throw 1; }));
    EXPECT_EQ(types.takeReportedCode(), static_cast<uint32_t>(EErreur::OperationImpossible));
    // Taking a code clears it, so a second take without a new report gives 0.
    EXPECT_EQ(types.takeReportedCode(), 0u);
}

}  // namespace
}  // namespace zo
