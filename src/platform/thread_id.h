// platform/thread_id.h: the number by which the system, and the host, know a thread.
#pragma once

#include <unistd.h>

#include <cstdint>

namespace zo {

inline uint32_t nThreadCourant() {
    static thread_local const auto id = static_cast<uint32_t>(gettid());
    return id;
}

}  // namespace zo
