// tests/host/services/system_refusals.cpp: the program's own versions of a few calls of the system, zlib, libzip and
// expat, which the program and the libraries that it loads call in place of the real ones, and which refuse on demand,
// else hand the call on.
#include "tests/host/services/system_refusals.h"

#include <dlfcn.h>
#include <expat.h>
#include <openssl/provider.h>
#include <pthread.h>
#include <zip.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace zo::test {
namespace {

// Each flag belongs to one thread. A refusal reaches only calls made on the thread that built the
// guard object, so other threads keep getting the real functions. The guard must be destroyed on
// that same thread, or its flag stays set there.
thread_local bool threadsRefused = false;
thread_local bool inflaterShort = false;
thread_local bool sourcesShort = false;
thread_local bool namesShort = false;
thread_local bool expatShort = false;
thread_local const char* refusedProvider = nullptr;
// Shared by all threads, unlike the flags. It keeps its value after the guard is gone, until the
// next RefusedThreadStarts sets it to zero.
std::atomic<int> refusedStarts = 0;

// The cast checks nothing, so Function must match the real signature exactly.
template <class Function>
Function next(const char* name) {
    // RTLD_NEXT searches the objects loaded after this one. A default lookup could find the
    // replacement below, which would then call itself without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

RefusedThreadStarts::RefusedThreadStarts() {
    // A plain flag, not a depth: with two guards nested on one thread, the end of the inner one
    // ends the refusal for both.
    threadsRefused = true;
    refusedStarts = 0;
}

RefusedThreadStarts::~RefusedThreadStarts() {
    threadsRefused = false;
}

int RefusedThreadStarts::refused() {
    return refusedStarts;
}

LibzipShortage::LibzipShortage(What what) {
    (what == kSources ? sourcesShort : namesShort) = true;
}

LibzipShortage::~LibzipShortage() {
    // Clears both flags, whichever one the constructor set.
    sourcesShort = namesShort = false;
}

ExpatShortage::ExpatShortage() {
    expatShort = true;
}

ExpatShortage::~ExpatShortage() {
    expatShort = false;
}

RefusedProvider::RefusedProvider(const char* name) {
    // Keeps the pointer and copies nothing, so the string must outlive this object.
    refusedProvider = name;
}

RefusedProvider::~RefusedProvider() {
    refusedProvider = nullptr;
}

InflaterShortage::InflaterShortage() {
    inflaterShort = true;
}

InflaterShortage::~InflaterShortage() {
    inflaterShort = false;
}

}  // namespace zo::test

// Seen from outside the program, although its own symbols are hidden, so that the libraries reach these first.
extern "C" [[gnu::visibility("default")]] int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                                             void* (*start)(void*), void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    if (zo::test::threadsRefused) {
        // Counted before returning, so three refused starts make refused() return 3.
        ++zo::test::refusedStarts;
        // pthread_create hands its error back as the result and not through errno. Nothing is
        // written to the thread handle.
        return EAGAIN;
    }
    // Looked up once, on the first call that is not refused, then kept for all threads.
    static const auto create = zo::test::next<Create>("pthread_create");
    return create(thread, attributes, start, argument);
}

extern "C" [[gnu::visibility("default")]] int inflate(z_streamp stream, int flush) {
    using Inflate = int (*)(z_streamp, int);
    // The stream is left as it was: no input is consumed and no output written.
    if (zo::test::inflaterShort) return Z_MEM_ERROR;
    static const auto real = zo::test::next<Inflate>("inflate");
    return real(stream, flush);
}

// As libzip answers when its allocation fails: null, and the reason in the archive's error or the one given.
extern "C" [[gnu::visibility("default")]] zip_source_t* zip_source_buffer(zip_t* archive, const void* data,
                                                                          zip_uint64_t length, int freed) {
    using Buffer = zip_source_t* (*)(zip_t*, const void*, zip_uint64_t, int);
    if (zo::test::sourcesShort) {
        zip_error_set(zip_get_error(archive), ZIP_ER_MEMORY, 0);
        // The data is not released even when freed is nonzero, so it still belongs to the caller,
        // as after a real failure.
        return nullptr;
    }
    static const auto real = zo::test::next<Buffer>("zip_source_buffer");
    return real(archive, data, length, freed);
}

extern "C" [[gnu::visibility("default")]] zip_source_t* zip_source_function_create(zip_source_callback callback,
                                                                                   void* state, zip_error_t* error) {
    using Function = zip_source_t* (*)(zip_source_callback, void*, zip_error_t*);
    if (zo::test::sourcesShort) {
        // The caller may pass a null error, and then only the null result tells of the refusal.
        // The callback is never run, so state stays with the caller.
        if (error) zip_error_set(error, ZIP_ER_MEMORY, 0);
        return nullptr;
    }
    static const auto real = zo::test::next<Function>("zip_source_function_create");
    return real(callback, state, error);
}

extern "C" [[gnu::visibility("default")]] const char* zip_get_name(zip_t* archive, zip_uint64_t index,
                                                                   zip_flags_t flags) {
    using Name = const char* (*)(zip_t*, zip_uint64_t, zip_flags_t);
    if (zo::test::namesShort) {
        // The index is not looked at, so even one past the end gives ZIP_ER_MEMORY and not an
        // invalid argument.
        zip_error_set(zip_get_error(archive), ZIP_ER_MEMORY, 0);
        return nullptr;
    }
    static const auto real = zo::test::next<Name>("zip_get_name");
    return real(archive, index, flags);
}

// As expat answers when its allocation fails: an error, whose code says so.
extern "C" [[gnu::visibility("default")]] enum XML_Status XML_Parse(XML_Parser parser, const char* bytes, int length,
                                                                    int last) {
    using Parse = XML_Status (*)(XML_Parser, const char*, int, int);
    // The real parser sees none of these bytes and records no error, which is why XML_GetErrorCode
    // has to be replaced along with this call.
    if (zo::test::expatShort) return XML_STATUS_ERROR;
    static const auto real = zo::test::next<Parse>("XML_Parse");
    return real(parser, bytes, length, last);
}

extern "C" [[gnu::visibility("default")]] enum XML_Error XML_GetErrorCode(XML_Parser parser) {
    using Code = XML_Error (*)(XML_Parser);
    // Depends on the flag alone, for whichever parser is asked, so the code must be read while the
    // ExpatShortage still exists. Afterwards the real parser answers from its own state.
    if (zo::test::expatShort) return XML_ERROR_NO_MEMORY;
    static const auto real = zo::test::next<Code>("XML_GetErrorCode");
    return real(parser);
}

extern "C" [[gnu::visibility("default")]] OSSL_PROVIDER* OSSL_PROVIDER_load(OSSL_LIB_CTX* library, const char* name) {
    using Load = OSSL_PROVIDER* (*)(OSSL_LIB_CTX*, const char*);
    // Both pointers are tested first because strcmp needs real strings. The match is exact: with
    // "legacy" refused, "default" still loads. The library context plays no part, and nothing is
    // added to OpenSSL's error queue.
    if (zo::test::refusedProvider && name && std::strcmp(name, zo::test::refusedProvider) == 0) return nullptr;
    static const auto real = zo::test::next<Load>("OSSL_PROVIDER_load");
    return real(library, name);
}
