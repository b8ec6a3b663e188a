// host/vm/client/listing.h: a library's descriptor as text.
#pragma once

#include <ostream>

#include "host/vm/client/library.h"

namespace zo::host {

/// One line for each type, member, function and overload.
void listDescriptor(const Library& library, std::ostream& out);

}  // namespace zo::host
