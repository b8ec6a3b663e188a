// tests/memory/leaks_test.cpp: attaching, using and detaching the library leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <tuple>

#include "abi/business_rules.h"
#include "host/services/services.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

using namespace ids::function;

/// Each round makes an object of every type; one in fifty also does what takes longer, and starts threads.
void attachUseAndDetach(int round) {
    const Library library;
    for (const STDescripteurType* type : library.types())
        Library::createForeign(sDepuisUTF8(type->descripteur).c_str());
    CXError error;
    Ref<IObjetModuleFamille>::Adopte(library.proxy()->piObjetFamille(machine()))->vbInitialiseEditeur(nullptr, error);
    library.call(kFromICalendar, {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260105\r\nEND:VEVENT\r\nEND:VCALENDAR"})
        .check();

    const Value document = library.create(ETypeModele::Document);
    library.call(kAppend, {document, "Some text"}).check();
    if (round % 50 != 0) return;
    library.call(kToImage, {document, 1}).check();
    library.call(kOpen, {document.get(ids::document::kValue)}).check();
}

size_t entriesOf(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

/// A thread that has been joined is still listed for a moment, until the kernel has reaped it, and a round joins its
/// threads just before it returns. The threads are counted again until they are `expected`, or some seconds have
/// passed: one that the library left running is still there then. With nothing expected, the fewest seen in a short
/// while are counted, as the threads that stay are there all along.
size_t threadsOnceReaped(std::optional<size_t> expected = {}) {
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    const auto limit = expected ? 10s : 200ms;
    size_t fewest = entriesOf("/proc/self/task");
    while (fewest != expected && std::chrono::steady_clock::now() - start < limit) {
        std::this_thread::sleep_for(1ms);
        fewest = std::min(fewest, entriesOf("/proc/self/task"));
    }
    return fewest;
}

TEST(Rounds, AThousandLeakNothing) {
    const auto held = [](size_t threads) {
        return std::tuple(test::liveAllocations(), services().allocator.liveBlocks(), entriesOf("/proc/self/fd"),
                          threads);
    };
    // The first starts the host's services, which stay.
    attachUseAndDetach(0);
    const auto before = held(threadsOnceReaped());
    for (int round = 1; round <= 1000; ++round) attachUseAndDetach(round);
    const auto after = held(threadsOnceReaped(std::get<3>(before)));
    EXPECT_EQ(after, before) << "allocations, blocks of the host, open files, threads";
}

TEST(Attach, ThatRunsShortLeavesNothingAttachedAndNoTypeOfTheLibrary) {
    attachUseAndDetach(0);
    std::u16string descriptor;
    {
        const Library library;
        descriptor = sDepuisUTF8(library.types().front()->descripteur);
    }
    const std::filesystem::path file = Library::beside("libzo270dir64.so");
    const size_t before = test::liveAllocations();
    const size_t refused = test::failEachAllocationInTurn([&] { const Library library(file); },
                                                          [&] {
                                                              EXPECT_EQ(test::liveAllocations(), before);
                                                              EXPECT_EQ(machine().types.find(descriptor), nullptr);
                                                          });
    EXPECT_GT(refused, 0u);
    // The library attaches again as if for the first time.
    const Library library;
    library.call(kAppend, {library.create(ETypeModele::Document), "Some text"}).check();
}

}  // namespace
}  // namespace zo::host
