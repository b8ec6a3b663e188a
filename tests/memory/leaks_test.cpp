// tests/memory/leaks_test.cpp: attaching, using and detaching the library leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>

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

TEST(Rounds, AThousandLeakNothing) {
    const auto held = [] {
        return std::tuple(test::liveAllocations(), services().allocator.liveBlocks(), entriesOf("/proc/self/fd"),
                          entriesOf("/proc/self/task"));
    };
    // The first starts the host's services, which stay.
    attachUseAndDetach(0);
    const auto before = held();
    for (int round = 1; round <= 1000; ++round) attachUseAndDetach(round);
    const auto after = held();
    EXPECT_EQ(after, before) << "allocations, blocks of the host, open files, threads";
}

}  // namespace
}  // namespace zo::host
