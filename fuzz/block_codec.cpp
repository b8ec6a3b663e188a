// fuzz/block_codec.cpp: a compressed block, whose data must then survive being compressed again.
#include "runtime/streams/block_codec.h"

#include "fuzz/support/target.h"
#include "runtime/text/encoding.h"

namespace zo::fuzz {

std::vector<Bytes> seeds() {
    return {CCodecBloc::Compresse(EnOctets("short")), CCodecBloc::Compresse(Bytes(300, 0)),
            CCodecBloc::Compresse(EnOctets("to be or not to be, to be or not to be, to be or not to be"))};
}

void run(Input input) {
    if (const auto data = CCodecBloc::Decompresse(input)) {
        require(CCodecBloc::Decompresse(CCodecBloc::Compresse(*data)) == data, "data survives compression");
    }
}

}  // namespace zo::fuzz
