// fuzz/support/replay.cpp: runs a target as a test: on its seeds, whole and cut short, and on the files of a folder.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/support/target.h"
#include "host/vm/machine.h"

int main(int argc, char** argv) {
    using namespace zo::fuzz;
    constexpr size_t kCuts = 32;

    zo::host::machine();
    for (const Bytes& seed : seeds()) {
        for (size_t cut = 0; cut <= kCuts; ++cut) run(bytesOf(Input(seed).first(seed.size() * cut / kCuts)));
    }
    if (argc < 2 || !std::filesystem::exists(argv[1])) return 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::fprintf(stderr, "%s\n", entry.path().c_str());
        std::ifstream file(entry.path(), std::ios::binary);
        run(Bytes(std::istreambuf_iterator<char>(file), {}));
    }
}
