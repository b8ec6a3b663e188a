// tests/host/services/system_refusals.cpp: the program's own pthread_create and inflate, which the libraries that it
// loads call in place of the system's, and which refuse on demand, else hand the call on.
#include "tests/host/services/system_refusals.h"

#include <dlfcn.h>
#include <pthread.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>

namespace zo::test {
namespace {

thread_local bool threadsRefused = false;
thread_local bool inflaterShort = false;
std::atomic<int> refusedStarts = 0;

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

RefusedThreadStarts::RefusedThreadStarts() {
    threadsRefused = true;
    refusedStarts = 0;
}

RefusedThreadStarts::~RefusedThreadStarts() {
    threadsRefused = false;
}

int RefusedThreadStarts::refused() {
    return refusedStarts;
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
        ++zo::test::refusedStarts;
        return EAGAIN;
    }
    static const auto create = zo::test::next<Create>("pthread_create");
    return create(thread, attributes, start, argument);
}

extern "C" [[gnu::visibility("default")]] int inflate(z_streamp stream, int flush) {
    using Inflate = int (*)(z_streamp, int);
    if (zo::test::inflaterShort) return Z_MEM_ERROR;
    static const auto real = zo::test::next<Inflate>("inflate");
    return real(stream, flush);
}
