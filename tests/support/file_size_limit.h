// tests/support/file_size_limit.h: files that may not grow past a size, for the life of a scope.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace zo::test {

/// While it lives, no file that the process writes grows past `octets`: a write beyond that fails, where it would
/// otherwise raise a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t octets) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    void (*handler_)(int);
    rlimit previous_{};
};

}  // namespace zo::test
