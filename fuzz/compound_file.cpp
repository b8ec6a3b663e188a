// fuzz/compound_file.cpp: the tables and the directory of a compound file, and the streams that they lead to.
#include "officecrypt/compound/compound_file.h"

#include "fuzz/support/target.h"
#include "runtime/errors/error.h"
#include "runtime/streams/stream_adaptor.h"

namespace zo::fuzz {
namespace {

/// The long one has sectors of its own; the others lie in the mini stream.
constexpr struct {
    std::u16string_view path;
    size_t size;
} kStreams[] = {{u"Short", 100}, {u"Long", 4200}, {u"Folder\\Inner", 70}};

}  // namespace

std::vector<Bytes> seeds() {
    CFluxAdaptateur target;
    target.bCree();
    CFichierComposite file;
    file.InitNouveau(target);
    for (const auto& [path, size] : kStreams) file.pclCreeFlux(path)->vbEcrit(Bytes(size, 'x'));
    CXError error;
    require(file.nEcrit(error), "the seed is written");
    return {bytesOf(target.GetOctets())};
}

void run(Input input) {
    CFluxAdaptateur source;
    source.bOuvreSur(input);
    CFichierComposite file;
    if (!file.bCharge(source)) return;
    for (const auto& named : kStreams) {
        if (const auto stream = file.pclOuvreFlux(named.path)) stream->LitExactement(stream->vnGetTaille());
    }
}

}  // namespace zo::fuzz
