// platform/threads.cpp: thread names.
#include "platform/threads.h"

#include <pthread.h>

#include <string>

namespace zo {

void NommeThreadCourant(std::u16string_view nom) {
    constexpr size_t kLongueurMax = 15;
    std::string ascii;
    for (const char16_t c : nom.substr(0, kLongueurMax)) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    pthread_setname_np(pthread_self(), ascii.c_str());
}

}  // namespace zo
