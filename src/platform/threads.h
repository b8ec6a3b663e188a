// platform/threads.h: what the standard library lacks for threads.
#pragma once

#include <string_view>

namespace zo {

/// Names the calling thread for debuggers. The system keeps 15 characters, and only ASCII ones.
void NommeThreadCourant(std::u16string_view nom);

}  // namespace zo
