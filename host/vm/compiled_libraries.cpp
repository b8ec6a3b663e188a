// host/vm/compiled_libraries.cpp: unpacks a module's compiled library.
#include "host/vm/compiled_libraries.h"

#include "runtime/byte_reader.h"
#include "runtime/errors/exception_error.h"
#include "runtime/text/encoding.h"

namespace zo::host {

// Unpacks the files in a module's resource into a map by name, from which `read` copies them out.
// The resource holds a count, then a name and a content for each file, both preceded by their
// 32-bit length. Files gather in a local map first, so a damaged resource leaves the shared one
// untouched.
bool CompiledLibraries::vbEnregistreBibliotheque(const STDemandeBibliotheque& request, CXError* error) noexcept {
    if (request.taille != sizeof request || !request.ressource) return false;
    const STRessourceBibliotheque& resource = *request.ressource;
    CLecteurOctets reader(resource.instance->vGetRessource(resource.type, resource.id));
    const auto sized = [&] { return reader.LitOctets(reader.Lit<uint32_t>()); };

    return RattrapeDansErreur(error, [&] {
        Files files;
        for (uint32_t left = reader.nLitCompte(2 * sizeof(uint32_t)).value_or(0); left > 0; --left) {
            const std::u16string name = sDepuisUTF8(EnTexte(sized()));
            const auto content = sized();
            files[name].assign(content.begin(), content.end());
        }
        if (!reader.bOk()) return false;

        const std::lock_guard lock(mutex_);
        // `merge` skips names that are already present, so the file registered first stays.
        files_.merge(files);
        return true;
    });
}

bool CompiledLibraries::read(std::u16string_view name, CXBuffer& bytes) const {
    const std::lock_guard lock(mutex_);
    const auto found = files_.find(name);
    if (found == files_.end()) return false;
    bytes = found->second;
    return true;
}

}  // namespace zo::host
