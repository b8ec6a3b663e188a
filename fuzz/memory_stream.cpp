// fuzz/memory_stream.cpp: a stream, plain or encoded, in which a byte before each item says how to read it.
#include "fuzz/support/target.h"
#include "runtime/streams/block.h"
#include "runtime/time/date_time.h"

namespace zo::fuzz {
namespace {

// Checks that a stream, however damaged, is read without leaving its data. The first byte of the
// input gives the encoding; the stream is then opened, decoded and read item by item, each led by
// a byte that picks its kind, until the stream reports a failure. A block can hold a further item,
// so readItem() calls itself. The seeds are made by written() in the same form, once for each
// encoding.
enum class Item : uint8_t { Text, Block, Reals, Date, Jump, Count };

constexpr uint32_t kVersion = 1;
constexpr uint8_t kTextModes = 5, kEncodings = 4;
constexpr int kMaxDepth = 16;

// The two low bits are independent, so 0 to 3 give every combination: 1 compresses, 2 scrambles
// and 3 does both.
STEncodageFlux encodingOf(uint8_t choice) {
    return {.bCompression = (choice & 1) != 0, .bBrouillage = (choice & 2) != 0};
}

void readItem(CFluxMemoire& stream, int depth) {
    switch (static_cast<Item>(stream.Lit<uint8_t>() % static_cast<uint8_t>(Item::Count))) {
        case Item::Text: {
            const auto mode = static_cast<EModeChaine>(stream.Lit<uint8_t>() % kTextModes);
            const int64_t measured = stream.nMesureChaine(mode);
            char16_t buffer[8];
            // Measuring has to leave the text unread, and the length returned must be the measured
            // one even when the text outgrows the eight units of the buffer.
            require(stream.nLitChaineVersTampon(buffer, mode) == measured, "a text is as long as it was measured");
            break;
        }
        case Item::Block: {
            const size_t start = stream.nPosition();
            CLectureBloc block(stream);
            // The input decides the nesting, so it is bounded: a block met at depth 16 is opened
            // but no item is read within.
            if (depth < kMaxDepth) readItem(stream, depth + 1);
            require(!block.bTermine() || stream.nPosition() > start, "a block that was read lies behind");
            break;
        }
        case Item::Reals:
            for (uint32_t n = stream.nLitCompte(sizeof(double)).value_or(0); n > 0; --n) stream.dLitReel();
            break;
        case Item::Date: stream.LitDateHeure().VersTexte(); break;
        default: stream.bPositionneLecture(stream.nPosition() + stream.nLitEntier());
    }
}

Bytes written(uint8_t encoding) {
    CFluxMemoire stream;
    stream.SetEncodage(encodingOf(encoding));
    stream.EcritEntete(kVersion);
    for (int i = 0; i < 3; ++i) {
        stream.Ecrit<Item>(Item::Block);
        // Lives to the end of this turn of the loop, so the text falls inside the block.
        const CEcritureBloc block(stream);
        stream.Ecrit<Item>(Item::Text);
        stream.Ecrit<uint8_t>(0);
        stream.EcritChaine(u"déjà vu");
    }
    stream.Ecrit<Item>(Item::Reals);
    stream.EcritEntier(1);
    stream.EcritReel(0.5);
    stream.Encode();
    return withChoice(encoding, stream.GetOctets());
}

}  // namespace

std::vector<Bytes> seeds() {
    std::vector<Bytes> all;
    for (uint8_t encoding = 0; encoding < kEncodings; ++encoding) all.push_back(written(encoding));
    return all;
}

void run(Input input) {
    const STEncodageFlux encoding = encodingOf(takeChoice(input));
    CFluxMemoire stream(input);
    stream.SetEncodage(encoding);
    stream.MarqueEncode();
    if (stream.nOuvreEnLecture(kVersion) != EEnteteFlux::Acceptee || !stream.bDecode()) return;

    // Taken after decoding, which can change the size.
    const size_t size = stream.nGetTaille();
    while (stream.bOk()) {
        readItem(stream, 0);
        require(stream.nGetTaille() == size && stream.nPosition() <= size, "reading stays inside the data");
    }
}

}  // namespace zo::fuzz
