// host/services/zip/deflated_source.cpp: a libzip source over bytes compressed beforehand, a slice per core.
#include "host/services/zip/deflated_source.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/scope_exit.h"

namespace zo::host {
namespace {

/// On XML, files within 5 % of zlib's default level in two thirds of its time.
constexpr int kCompressionLevel = 5;
/// Each slice is primed with the window before it, so that the cuts cost almost nothing.
constexpr size_t kSliceSize = 256 * 1024;
constexpr size_t kWindowSize = 32 * 1024;
constexpr unsigned kMostThreads = 8;

struct Slice {
    std::vector<uint8_t> bytes;
    uLong crc = 0;
    bool good = false;
};

/// Compresses bytes[begin, end) as a piece of one raw deflate stream: the last slice finishes the stream, the others
/// end with a sync flush, which leaves them on a byte boundary so that they can be joined as they are.
Slice compressSlice(std::span<const uint8_t> all, size_t begin, size_t end) {
    Slice slice;
    const uInt length = static_cast<uInt>(end - begin);
    slice.crc = crc32(0, all.data() + begin, length);
    z_stream stream{};
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return slice;
    // Ended on every way out: the room for the output may be more than memory holds.
    const CEnSortie fin([&] { deflateEnd(&stream); });
    const size_t window = std::min(begin, kWindowSize);
    bool good =
        window == 0 || deflateSetDictionary(&stream, all.data() + begin - window, static_cast<uInt>(window)) == Z_OK;
    // The bound, plus room for the sync flush's empty block.
    slice.bytes.resize(deflateBound(&stream, length) + 8);
    stream.next_in = const_cast<Bytef*>(all.data() + begin);
    stream.avail_in = length;
    stream.next_out = slice.bytes.data();
    stream.avail_out = static_cast<uInt>(slice.bytes.size());
    const bool last = end == all.size();
    const int result = good ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    good = stream.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK);
    slice.bytes.resize(stream.total_out);
    slice.good = good;
    return slice;
}

std::vector<Slice> compressSlices(std::span<const uint8_t> bytes) {
    const size_t count = std::max<size_t>(1, (bytes.size() + kSliceSize - 1) / kSliceSize);
    std::vector<Slice> slices(count);
    std::atomic<size_t> next = 0;
    // What a helper meets, a shortage say, would end the program on its thread: the first is kept, the others stop
    // taking slices, and it is thrown again on the caller's thread once they have all ended.
    std::exception_ptr failure;
    std::atomic<bool> failed = false;
    const auto work = [&] {
        try {
            for (size_t i; !failed && (i = next++) < count;) {
                slices[i] = compressSlice(bytes, i * kSliceSize, std::min(bytes.size(), (i + 1) * kSliceSize));
            }
        } catch (...) {
            if (!failed.exchange(true)) failure = std::current_exception();
        }
    };
    const size_t helpers =
        std::min<size_t>({count, std::max(1u, std::thread::hardware_concurrency()), kMostThreads}) - 1;
    {
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        // A helper that the system cannot start leaves its share to the others: the slices are the same whichever
        // thread compresses them.
        try {
            for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
        } catch (const std::system_error&) {
        }
        work();
    }
    if (failure) std::rethrow_exception(failure);
    return slices;
}

struct Deflated {
    std::vector<uint8_t> bytes;
    size_t inflatedSize = 0;
    uint32_t crc = 0;
    size_t position = 0;

    size_t read(void* out, size_t wanted) {
        const size_t count = std::min(wanted, bytes.size() - position);
        std::memcpy(out, bytes.data() + position, count);
        position += count;
        return count;
    }

    void describe(zip_stat_t& stat) const {
        stat.valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        stat.size = inflatedSize;
        stat.comp_size = bytes.size();
        stat.comp_method = ZIP_CM_DEFLATE;
        stat.crc = crc;
    }
};

zip_int64_t serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* deflated = static_cast<Deflated*>(state);
    switch (command) {
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
        case ZIP_SOURCE_OPEN: deflated->position = 0; return 0;
        case ZIP_SOURCE_READ: return static_cast<zip_int64_t>(deflated->read(data, length));
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: deflated->describe(*static_cast<zip_stat_t*>(data)); return sizeof(zip_stat_t);
        case ZIP_SOURCE_FREE: delete deflated; return 0;
        default: return -1;
    }
}

}  // namespace

zip_source_t* deflatedSource(std::span<const uint8_t> bytes) {
    const std::vector<Slice> slices = compressSlices(bytes);
    auto deflated = std::make_unique<Deflated>();
    deflated->inflatedSize = bytes.size();
    uLong crc = crc32(0, nullptr, 0);
    size_t size = 0;
    for (size_t i = 0; i < slices.size(); ++i) {
        if (!slices[i].good) return nullptr;
        const size_t length = std::min(bytes.size(), (i + 1) * kSliceSize) - i * kSliceSize;
        crc = crc32_combine(crc, slices[i].crc, static_cast<z_off_t>(length));
        size += slices[i].bytes.size();
    }
    if (size >= bytes.size()) return nullptr;
    deflated->crc = static_cast<uint32_t>(crc);
    deflated->bytes.reserve(size);
    for (const Slice& slice : slices)
        deflated->bytes.insert(deflated->bytes.end(), slice.bytes.begin(), slice.bytes.end());

    // Without room for the source, the bytes are stored as they are, whole, or refused as a shortage.
    zip_source_t* source = zip_source_function_create(serve, deflated.get(), nullptr);
    if (source) deflated.release();
    return source;
}

}  // namespace zo::host
