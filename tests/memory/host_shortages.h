// tests/memory/host_shortages.h: an operation that the host calls, run with each allocation failing in turn, reaches
// the host as its error or as the code that the host is told, never as an exception, and leaves it a whole state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "host/vm/types.h"
#include "runtime/errors/error.h"
#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "tests/memory/heap.h"

namespace zo::test {

/// What the host sees of an operation with memory to spare, and what it is told while shortages are run.
struct HostWitness {
    host::TypeService types;
    std::string before;  ///< `state` after `prepare`.
    std::string after;   ///< And after the operation.
};

/// Lends the host's type service to a witness for the time of the work; on a prepared state, reads `state`, runs
/// `operation`, which must succeed, and reads `state` again; then `shortages` runs it with memory running out and
/// answers how many runs were refused, which must be some: an operation that needs no memory tests nothing here.
inline void withHostWitness(const char* what, const std::function<bool()>& operation,
                            const std::function<void()>& prepare, const std::function<std::string()>& state,
                            const std::function<size_t(HostWitness&)>& shortages) {
    HostWitness seen;
    const CValeurTemporaire lent(ServicesHote().types, &seen.types);
    prepare();
    seen.before = state();
    EXPECT_TRUE(operation()) << what << ": the operation fails with memory to spare";
    seen.after = state();
    EXPECT_GT(shortages(seen), 0u) << what;
}

/// Runs `operation`, which answers whether it did what it does, with each allocation failing in turn after `prepare`,
/// then with each refused alone, as when a large one is refused and the next succeed: no exception reaches the host;
/// what it sees (`state`) is as it was, or as the operation leaves it when it answers a success that it was not told to
/// take back, nor warned of in `error`; and a failure says so in `error`, or the host is told. The operation must take
/// memory.
inline void expectShortageKeptFromTheHost(const char* what, const std::function<bool()>& operation,
                                          const std::function<void()>& prepare,
                                          const std::function<std::string()>& state, const CXError& error) {
    withHostWitness(what, operation, prepare, state, [&](HostWitness& seen) {
        host::TypeService& types = seen.types;
        const std::string &before = seen.before, &after = seen.after;
        bool failed = false, escaped = false;
        const auto run = [&] {
            try {
                failed = !operation();
            } catch (...) {
                escaped = true;
            }
        };
        const auto check = [&](size_t allowed) {
            EXPECT_FALSE(std::exchange(escaped, false)) << what << ": an exception reached the host " << allowed;
            const std::string now = state();
            EXPECT_TRUE(now == before || now == after) << what << ' ' << allowed << ": " << now;
            const uint32_t told = types.takeReportedCode();
            const bool toldOfAShortage = told == static_cast<uint32_t>(EErreur::MemoireInsuffisante);
            // A success that warns of a shortage (a file that was saved, whose names the fields could not take)
            // has taken back what ran short.
            const bool warned = !failed && error.eGetNiveau() == ENiveauErreur::Avertissement &&
                                error.eGetCode() == EErreur::MemoireInsuffisante;
            if (failed || toldOfAShortage || warned) {
                EXPECT_EQ(now, before) << what << ' ' << allowed << ": a failure that changed what the host sees";
            } else {
                EXPECT_EQ(now, after) << what << ' ' << allowed << ": a failure that answers a success";
            }
            if (!failed) return;
            if (error.eGetCode() != EErreur::Aucune) {
                EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << what << ' ' << allowed;
            } else {
                EXPECT_TRUE(toldOfAShortage) << what << ' ' << allowed << ": a failure that the host is not told of";
            }
        };
        // A handler that memory still runs short for fails in its turn, which hides what it reports.
        return failEachAllocationInTurn(prepare, run, check) + failOneAllocationInTurn(prepare, run, check);
    });
}

}  // namespace zo::test
