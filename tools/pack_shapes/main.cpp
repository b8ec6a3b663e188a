// tools/pack_shapes/main.cpp: the step of the build that turns resources/shapes into the module's compiled library.
//
// usage: pack_shapes OUT SOURCE...
#include <iostream>

#include "host/services/allocator/allocator.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/host_services.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "tools/pack_shapes/shape_source.h"

namespace zo::tools {
namespace {

// Packs shape sources into one file: their number, then for each the library's name and its
// diagram's bytes, both preceded by a 32-bit length. `main` installs the allocator before `pack`
// creates any runtime object. `pack` gathers everything in memory and writes the target last, so a
// faulty source stops the build step before the target is touched. Errors thrown on the way are
// printed and end the program with status 1.
void writeSized(CFluxMemoire& out, std::span<const uint8_t> bytes) {
    out.EcritEntier(static_cast<uint32_t>(bytes.size()));
    out.Ecrit(bytes);
}

/// In the form that abi/compiled_libraries.h gives.
void pack(const char* target, std::span<char*> sources) {
    CFluxMemoire out;
    out.EcritEntier(static_cast<uint32_t>(sources.size()));
    for (const char* source : sources) {
        const ShapeLibrary library = readShapeLibrary(source);
        writeSized(out, EnOctets(library.file));
        writeSized(out, library.diagram->Octets());
    }
    if (!bEcritFichierEntier(out.GetOctets(), sDepuisUTF8(target)))
        throw std::runtime_error(std::string("cannot write ") + target);
}

}  // namespace
}  // namespace zo::tools

int main(int count, char** words) try {
    if (count < 2) throw std::runtime_error("usage: pack_shapes OUT SOURCE...");
    // Static, so that it outlasts everything `main` allocates through it.
    static zo::host::Allocator allocator;
    zo::ServicesHote().allocateur = &allocator;
    // The sources start at the third word. With OUT alone the span is empty, and the file holds
    // just a count of zero.
    zo::tools::pack(words[1], {words + 2, words + count});
} catch (const std::exception& error) {
    std::cerr << "pack_shapes: " << error.what() << '\n';
    return 1;
}
