// host/services/zip/deflated_source.cpp: a libzip source over bytes that are already compressed.
#include "host/services/zip/deflated_source.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace zo::host {
namespace {

/// On XML, the higher levels take twice the time to gain a few per cent.
constexpr int kCompressionLevel = 4;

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
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(kCompressionLevel), libdeflate_free_compressor);
    if (!compressor) return nullptr;
    // Left uninitialised, so that the pages that the output does not reach cost nothing.
    const auto room = std::make_unique_for_overwrite<uint8_t[]>(bytes.size());
    const size_t size =
        libdeflate_deflate_compress(compressor.get(), bytes.data(), bytes.size(), room.get(), bytes.size());
    if (size == 0) return nullptr;

    auto deflated = std::make_unique<Deflated>(
        Deflated{{room.get(), room.get() + size}, bytes.size(), libdeflate_crc32(0, bytes.data(), bytes.size())});
    zip_source_t* source = zip_source_function_create(serve, deflated.get(), nullptr);
    if (source) deflated.release();
    return source;
}

}  // namespace zo::host
