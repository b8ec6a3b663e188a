// host/services/zip/zip_service.cpp: an archive held in memory, read from or written to a stream as a whole.
#include "host/services/zip/zip_service.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "abi/stream.h"
#include "host/services/zip/deflated_source.h"
#include "host/services/zip/stored_names.h"
#include "platform/unicode.h"
#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/text/host_block.h"
#include "runtime/text/host_string.h"

namespace zo::host {
namespace {

/// All that is read from an archive may inflate to this allowance plus so many times its size.
constexpr uint64_t kInflationAllowance = 32 << 20;
constexpr uint64_t kInflationRatio = 100;
/// 1 January 1980: the same content gives the same archive.
constexpr zip_uint16_t kFirstDosDate = 0x21;

std::string withSlashes(std::string name) {
    std::ranges::replace(name, '\\', '/');
    return name;
}

std::string keyOf(std::string name) {
    return sMinusculesASCII(SansCaractereDebut(withSlashes(std::move(name)), '/'));
}

/// The key that `keyOf` makes of a path, read a byte at a time, so that a look-up takes no memory: the library asks
/// whether an entry exists with no error to be told in, and a shortage there would read as an entry that is missing.
struct PathKey {
    std::u16string_view path;

    /// The bytes of the path in UTF-8, a lone surrogate as U+FFFD, with slashes, no leading one, in ASCII small
    /// letters.
    template <class Visit>
    void forEachByte(Visit visit) const {
        bool leading = true;
        const auto put = [&](char byte) {
            if (byte == '\\') byte = '/';
            if (leading && byte == '/') return;
            leading = false;
            visit(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte);
        };
        constexpr char32_t kLeads[] = {0, 0xC0, 0xE0, 0xF0};
        for (size_t i = 0; i < path.size();) {
            char32_t c = cLitPointCode(path, i);
            if (bEstSubstitut(c)) c = kCaractereRemplacement;
            const int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
            put(static_cast<char>(kLeads[following] | (c >> (6 * following))));
            for (int k = following; k-- > 0;) put(static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F)));
        }
    }
};

/// FNV-1a over the bytes of a key, whether stored or read from a path.
struct KeyHash {
    using is_transparent = void;
    static constexpr size_t kStart = 14695981039346656037u;
    static size_t mix(size_t hash, char byte) { return (hash ^ static_cast<uint8_t>(byte)) * 1099511628211u; }

    size_t operator()(std::string_view key) const {
        size_t hash = kStart;
        for (const char byte : key) hash = mix(hash, byte);
        return hash;
    }
    size_t operator()(const PathKey& key) const {
        size_t hash = kStart;
        key.forEachByte([&](char byte) { hash = mix(hash, byte); });
        return hash;
    }
};

struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const PathKey& path, std::string_view key) const {
        size_t at = 0;
        bool same = true;
        path.forEachByte([&](char byte) {
            same = same && at < key.size() && key[at] == byte;
            ++at;
        });
        return same && at == key.size();
    }
    bool operator()(std::string_view key, const PathKey& path) const { return (*this)(path, key); }
};

bool isAscii(std::string_view name) {
    return std::ranges::all_of(name, [](unsigned char c) { return c < 0x80; });
}

bool fail(CXError& error, std::string_view reason) {
    error.SetNiveau(ENiveauErreur::Erreur);
    error.vAffecteChaine(error.Champs().message, sDepuisUTF8(reason).c_str());
    return false;
}

/// libzip's own allocations, or zlib's, that failed.
bool isShortage(zip_error* reason) {
    if (!reason) return false;
    const int code = zip_error_code_zip(reason);
    return code == ZIP_ER_MEMORY || (code == ZIP_ER_ZLIB && zip_error_code_system(reason) == Z_MEM_ERROR);
}

bool shortage(CXError& error) {
    error.SetErreur(EErreur::MemoireInsuffisante);
    return false;
}

/// The library calls the archive as it would call C: memory that runs out, here or on a helper's thread, is the call's
/// error.
class ZipArchive final : public CObjetRefCompte<IArchiveZip> {
public:
    bool bOuvreEnLecture(CXError& error, IXStream& source) override try {
        return openForReading(error, source);
    } catch (...) {
        // Not open.
        entries_.clear();
        zip_.reset();
        memory_.reset();
        return failWithCurrentException(error);
    }

    bool bCreeEnEcriture(CXError& error, IXStream& target) override try {
        return open(error, target, {}, ZIP_TRUNCATE);
    } catch (...) {
        return failWithCurrentException(error);
    }

    bool bEntreeExiste(std::u16string_view path) const override { return entries_.contains(PathKey{path}); }

    std::u16string_view sGetNomEntree(std::u16string_view path) const override {
        const auto entry = entries_.find(PathKey{path});
        return entry == entries_.end() ? std::u16string_view() : entry->second.name;
    }

    bool bLitEntree(CXError& error, std::u16string_view path, CXBuffer& bytes) override try {
        return readEntry(error, path, bytes);
    } catch (...) {
        return failWithCurrentException(error);
    }

    bool bAjouteEntree(const CXBuffer& bytes, bool compress, std::u16string_view path, CXError& error) override try {
        return addEntry(bytes, compress, path, error);
    } catch (...) {
        return failWithCurrentException(error);
    }

    bool bTermine(CXError& error) override try {
        if (!zip_) return fail(error, "The archive is not open.");
        if (zip_close(zip_.get()) != 0) return failAsLibzip(error);
        zip_.release();  // Closing has freed it.
        return copyToStream(error);
    } catch (...) {
        return failWithCurrentException(error);
    }

private:
    static bool failWithCurrentException(CXError& error) noexcept {
        SignaleExceptionCourante(&error);
        return false;
    }

    bool openForReading(CXError& error, IXStream& source) {
        const int64_t size = source.nGetTaille();
        const auto bytes = source.LitPlage(0, static_cast<size_t>(std::max<int64_t>(size, 0)), kept_.emplace_back());
        // A stream that found no room for the bytes says so in its error.
        if (bytes.empty() && size > 0 && source.GetErreur().eGetCode() == EErreur::MemoireInsuffisante)
            return shortage(error);
        if (bytes.empty()) return fail(error, "The archive is empty or cannot be read.");
        if (!open(error, source, bytes, ZIP_RDONLY)) return false;
        inflationBudget_ = kInflationAllowance + kInflationRatio * bytes.size();
        if (indexEntries(storedNames(bytes, followedEnd()))) return true;
        // An archive that lists only some of its entries is not open.
        entries_.clear();
        zip_.reset();
        memory_.reset();
        return shortage(error);
    }

    bool readEntry(CXError& error, std::u16string_view path, CXBuffer& bytes) {
        const auto entry = entries_.find(PathKey{path});
        if (!zip_ || entry == entries_.end()) return fail(error, "The archive has no such entry.");
        zip_stat_t stat;
        if (zip_stat_index(zip_.get(), entry->second.index, 0, &stat) != 0) return failAsLibzip(error);
        CXBuffer content;
        // More than a buffer holds is the archive's fault too, not a shortage: no machine would have the room.
        if (stat.size > inflationBudget_ || stat.size > kOctetsHoteMax)
            return fail(error, "The archive inflates to an unreasonable size.");
        if (content.nSetTaille(stat.size) != 0) return shortage(error);
        inflationBudget_ -= stat.size;
        if (!inflate(error, entry->second.index, content.EnEcriture())) return false;
        bytes = std::move(content);
        return true;
    }

    bool addEntry(const CXBuffer& bytes, bool compress, std::u16string_view path, CXError& error) {
        if (!zip_ || bEntreeExiste(path)) return fail(error, "The entry cannot be added.");
        // Named and listed first, and taken off the list when it cannot be added, so that the list knows each entry of
        // the archive and no other. Once the source is made, nothing may run out of memory until the archive holds it.
        const std::string name = withSlashes(sVersUTF8(path));
        const auto listed = entries_.emplace(keyOf(name), Entry{0, sDepuisUTF8(name)}).first;
        zip_source_t* source = nullptr;
        bool stored = false;
        try {
            source = compress ? deflatedSource(bytes) : nullptr;
            stored = source == nullptr;
            if (stored) source = zip_source_buffer(zip_.get(), kept_.emplace_back(bytes).data(), bytes.size(), 0);
        } catch (...) {
            entries_.erase(listed);
            throw;
        }
        // libzip that found no room for the source has said so in the archive's error.
        if (!source) {
            entries_.erase(listed);
            kept_.pop_back();
            return failAsLibzip(error);
        }
        const zip_int64_t index = zip_file_add(zip_.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            entries_.erase(listed);
            zip_source_free(source);
            return failAsLibzip(error);
        }
        listed->second.index = index;
        if (stored) zip_set_file_compression(zip_.get(), index, ZIP_CM_STORE, 0);
        zip_file_set_dostime(zip_.get(), index, 0, kFirstDosDate, 0);
        return true;
    }

    /// Raw, the comment is libzip's own bytes, and takes no memory.
    FollowedEnd followedEnd() const {
        int length = 0;
        const char* comment = zip_get_archive_comment(zip_.get(), &length, ZIP_FL_ENC_RAW);
        const auto count = static_cast<uint64_t>(std::max<zip_int64_t>(zip_get_num_entries(zip_.get(), 0), 0));
        return {{reinterpret_cast<const uint8_t*>(comment), comment ? static_cast<size_t>(length) : 0}, count};
    }

    /// Whether the names walked are those of the directory that libzip reads, which a name of its own differs from
    /// only by its "Unicode path". Another directory, in a comment, would give an entry's content another's name.
    bool isLibzipsDirectory(const std::vector<StoredName>& stored) const {
        if (std::ssize(stored) != zip_get_num_entries(zip_.get(), 0)) return false;
        for (size_t i = 0; i < stored.size(); ++i) {
            // Raw, the name is libzip's own, and takes no memory.
            const char* own = zip_get_name(zip_.get(), i, ZIP_FL_ENC_RAW);
            if (!own || (own != stored[i].name && own != stored[i].unicodePath)) return false;
        }
        return true;
    }

    /// libzip is trusted only with the names that need decoding, and that it has not replaced by their "Unicode path".
    /// Of the directories that it may have read, one is its own: an entry that they name differently is not listed.
    /// False when libzip found no memory to decode a name.
    bool indexEntries(const std::vector<std::vector<StoredName>>& directories) {
        std::vector<const std::vector<StoredName>*> possible;
        for (const auto& directory : directories) {
            if (isLibzipsDirectory(directory)) possible.push_back(&directory);
        }
        const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const auto index = static_cast<zip_uint64_t>(i);
            const StoredName* stored = possible.empty() ? nullptr : &(*possible.front())[index];
            if (stored &&
                !std::ranges::all_of(possible, [&](const auto* d) { return (*d)[index].name == stored->name; }))
                continue;
            const bool renamed = stored && zip_get_name(zip_.get(), index, ZIP_FL_ENC_RAW) != stored->name;
            if (stored && (isAscii(stored->name) || renamed)) {
                const std::string name(stored->name);
                entries_.emplace(keyOf(name), Entry{index, sDepuisUTF8(withSlashes(name))});
            } else if (const char* name = zip_get_name(zip_.get(), i, ZIP_FL_ENC_GUESS)) {
                entries_.emplace(keyOf(name), Entry{index, sDepuisUTF8(withSlashes(name))});
            } else if (isShortage(zip_get_error(zip_.get()))) {
                return false;
            }
        }
        return true;
    }

    bool failAsLibzip(CXError& error) const { return failWith(error, zip_get_error(zip_.get())); }

    bool open(CXError& error, IXStream& stream, std::span<const uint8_t> bytes, int flags) {
        if (memory_) return fail(error, "The archive is already open.");
        stream_ = Ref(&stream);
        zip_error_t reason;
        zip_error_init(&reason);
        memory_.reset(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &reason));
        if (memory_) zip_.reset(zip_open_from_source(memory_.get(), flags, &reason));
        if (zip_) {
            zip_source_keep(memory_.get());  // The archive has taken our reference.
        } else {
            failWith(error, &reason);
        }
        zip_error_fini(&reason);
        return zip_ != nullptr;
    }

    bool inflate(CXError& error, zip_uint64_t index, std::span<uint8_t> content) const {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip_.get(), index, 0),
                                                                      zip_fclose);
        if (!file) return failAsLibzip(error);
        // The checksum is verified by the read that meets the end.
        uint8_t beyond;
        const bool whole = zip_fread(file.get(), content.data(), content.size()) == std::ssize(content) &&
                           zip_fread(file.get(), &beyond, 1) == 0;
        if (whole) return true;
        // An inflater that found no room says so through libzip; anything else is the entry's fault.
        zip_error_t* reason = zip_file_get_error(file.get());
        return isShortage(reason) ? shortage(error) : fail(error, "An entry of the archive is damaged.");
    }

    bool copyToStream(CXError& error) const {
        if (zip_source_open(memory_.get()) != 0) return fail(error, "The archive is empty.");
        std::vector<uint8_t> chunk(1 << 16);
        zip_int64_t count = 0;
        bool written = true;
        while (written && (count = zip_source_read(memory_.get(), chunk.data(), chunk.size())) > 0) {
            written = stream_->bEcrit({chunk.data(), static_cast<size_t>(count)});
        }
        zip_source_close(memory_.get());
        return (written && count == 0) || fail(error, "The archive cannot be written.");
    }

    Ref<IXStream> stream_;
    std::vector<CXBuffer> kept_;  ///< Bytes that libzip only points to.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory_{nullptr, zip_source_free};
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip_{nullptr, zip_discard};
    /// Where an entry is, and the name that it is stored under.
    struct Entry {
        zip_uint64_t index;
        std::u16string name;
    };
    std::unordered_map<std::string, Entry, KeyHash, KeyEqual> entries_;
    uint64_t inflationBudget_ = 0;
};

}  // namespace

bool failWith(CXError& error, zip_error* reason) {
    if (isShortage(reason)) return shortage(error);
    return fail(error, reason ? zip_error_strerror(reason) : "The archive failed.");
}

Ref<IArchiveZip> ZipService::piCreeArchive() {
    return Ref<IArchiveZip>::Adopte(new (std::nothrow) ZipArchive);
}

}  // namespace zo::host
