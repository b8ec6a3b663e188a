// tests/host/services/system_refusals.h: what the system and the libraries refuse a service only when they run short,
// made to happen on the calling thread: a new thread, what libzip makes, expat's parse, the inflater's window, an
// OpenSSL provider.
#pragma once

namespace zo::test {

/// While it lives, threads started from this thread fail to start, as when the system has no more to give.
class RefusedThreadStarts {
public:
    RefusedThreadStarts();
    ~RefusedThreadStarts();
    RefusedThreadStarts(const RefusedThreadStarts&) = delete;
    RefusedThreadStarts& operator=(const RefusedThreadStarts&) = delete;

    /// How many were refused.
    static int refused();
};

/// While it lives, libzip finds no memory on this thread for what it is asked to make.
class LibzipShortage {
public:
    enum What {
        kSources,  ///< A source, of bytes or of a function.
        kNames,    ///< The decoding of an entry's name.
    };
    explicit LibzipShortage(What what);
    ~LibzipShortage();
    LibzipShortage(const LibzipShortage&) = delete;
    LibzipShortage& operator=(const LibzipShortage&) = delete;
};

/// While it lives, expat finds no memory on this thread as it parses.
class ExpatShortage {
public:
    ExpatShortage();
    ~ExpatShortage();
    ExpatShortage(const ExpatShortage&) = delete;
    ExpatShortage& operator=(const ExpatShortage&) = delete;
};

/// While it lives, inflating on this thread finds no memory, as zlib does when it cannot allocate its window.
class InflaterShortage {
public:
    InflaterShortage();
    ~InflaterShortage();
    InflaterShortage(const InflaterShortage&) = delete;
    InflaterShortage& operator=(const InflaterShortage&) = delete;
};

/// While it lives, OpenSSL's provider of that name fails to load on this thread, as when memory runs out as it starts.
class RefusedProvider {
public:
    explicit RefusedProvider(const char* name);
    ~RefusedProvider();
    RefusedProvider(const RefusedProvider&) = delete;
    RefusedProvider& operator=(const RefusedProvider&) = delete;
};

}  // namespace zo::test
