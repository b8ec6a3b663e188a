// tests/system/unchecked_editor.h: edits a collection without the client, which refuses bad positions by itself.
#pragma once

#include "host/vm/client/value.h"

namespace zo::host {

inline Ref<IModificationCollectionVM> uncheckedEditor(const Value& indexed) {
    return static_cast<ICollectionVM&>(*std::get<Ref<ICollectionBaseVM>>(indexed.content())).vpiGetModification();
}

}  // namespace zo::host
