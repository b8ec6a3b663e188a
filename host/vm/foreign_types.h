// host/vm/foreign_types.h: the types of the platform's other components that the stand-in offers.
#pragma once

namespace zo::host {

class TypeService;

void defineForeignTypes(TypeService& types);

}  // namespace zo::host
