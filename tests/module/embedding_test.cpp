// tests/module/embedding_test.cpp: procedures are called by name through the host's embedded engine.
#include "module/embedding.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "host/services/services.h"
#include "host/vm/machine.h"
#include "host/vm/objects/embedded_engine.h"
#include "module/session.h"

namespace zo {
namespace {

struct Embedding : testing::Test {
    Embedding() {
        host::machine().application.procedures.define(u"Join", [this](std::span<const CValeurVM> arguments) {
            ++calls;
            std::u16string joined;
            for (const auto& value : arguments)
                joined += value.pObjet<host::ContextProvider>() ? u"@" : value.sEnChaine().Vue();
            return CValeurVM::Texte(joined);
        });
    }
    ~Embedding() override { host::machine().application.procedures.remove(u"Join"); }

    bool firstUseWithout(std::string missing) {
        return engine.bPremierUsage(
            [&](const char* name) { return name == missing ? nullptr : dlsym(RTLD_DEFAULT, name); });
    }

    static std::u16string echo(CContexteExecutionHote& context) {
        context.EmpileChaineHote(u"echo");
        context.ExecuteProcedureHote(u"Join", 1);
        return std::u16string(context.sGetReponse());
    }

    CEmbarquement engine;
    int calls = 0;
};

TEST_F(Embedding, EachContextHasItsOwnStackAndAnswer) {
    ASSERT_TRUE(firstUseWithout(""));
    const auto control = Cree<host::ContextProvider>();
    // The texts on a stack are host strings: a context that is not closed with whoever opened it keeps them.
    const size_t blocks = host::services().allocator.liveBlocks();
    {
        CContexteExecutionHote supplied(control.get(), engine), opened(nullptr, engine);
        EXPECT_TRUE(control->bEstPartage());
        supplied.EmpileEntierHote(-1);
        opened.EmpileChaineHote(u"elsewhere");
        supplied.EmpileMotHote(0xFFFFFFFF);
        supplied.EmpileObjetHote(control.get());
        supplied.ExecuteProcedureHote(u"Join", 3);
        opened.ExecuteProcedureHote(u"Join", 1);
        EXPECT_TRUE(supplied.bGetReponse());
        EXPECT_EQ(supplied.sGetReponse(), u"-14294967295@");
        EXPECT_EQ(opened.sGetReponse(), u"elsewhere");

        supplied.ExecuteProcedureHote(u"Unknown", 0);
        EXPECT_FALSE(supplied.bGetReponse());
        EXPECT_EQ(supplied.sGetReponse(), u"");
        supplied.EmpileObjetHote(control.get());
        opened.EmpileChaineHote(u"left on the stack");
    }
    EXPECT_FALSE(control->bEstPartage()) << "closing the context empties its stack";
    EXPECT_EQ(host::services().allocator.liveBlocks(), blocks) << "a context was left open";
}

TEST_F(Embedding, FallsBackOnTheModulesContextUntilTheLastDetach) {
    ASSERT_TRUE(firstUseWithout("nQKEOPMT"));
    CContexteExecutionHote context(nullptr, engine);
    EXPECT_EQ(echo(context), u"echo");

    engine.LibereContexteModule();
    EXPECT_TRUE(firstUseWithout(""));
    EXPECT_EQ(echo(context), u"");
    EXPECT_FALSE(context.bGetReponse());
    EXPECT_EQ(calls, 1);
}

/// The module's own context lives from the first use of the engine to the last detach, which closes it with the
/// engine: what was left on its stack goes with it.
TEST_F(Embedding, TheLastDetachClosesTheModulesContext) {
    const size_t blocks = host::services().allocator.liveBlocks();
    const STAttache withoutHost{.version = STAttache::kVersionAvecVM};
    ASSERT_TRUE(bAttache(withoutHost) && bAttache(withoutHost));
    ASSERT_TRUE(Embarquement().bPremierUsage(
        [](const char* name) { return std::string_view(name) == "nQKEOPMT" ? nullptr : dlsym(RTLD_DEFAULT, name); }));
    CContexteExecutionHote context(nullptr);
    EXPECT_EQ(echo(context), u"echo");

    Detache();
    EXPECT_EQ(echo(context), u"echo") << "an attach is left";
    context.EmpileChaineHote(u"left on the stack");
    Detache();
    EXPECT_EQ(echo(context), u"");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(host::services().allocator.liveBlocks(), blocks) << "the module's context was left open";
}

/// A failed first use is not tried again, and the calls after it keep answering that it failed: nothing is bound.
TEST_F(Embedding, AFailedFirstUseIsNotTriedAgain) {
    EXPECT_FALSE(firstUseWithout("QKETerm"));
    EXPECT_FALSE(firstUseWithout(""));
    CContexteExecutionHote context(Cree<host::ContextProvider>().get(), engine);
    EXPECT_EQ(echo(context), u"");
    EXPECT_EQ(calls, 0);

    STBlocContexte block;
    EXPECT_EQ(engine.nOperationEmbarquee(block), 9);
    EXPECT_EQ(engine.nAppelleQKEOPMT(block, EModeContexte::Ouvre), 2);
}

}  // namespace
}  // namespace zo
