// ooxml/wordml/editing/edit_result.h: what an edit that makes an element answers.
#pragma once

#include "runtime/restore_list.h"

namespace zo {

/// Both are null when the edit was refused. Restoring destroys the element.
template <class T>
struct STEdition {
    Ref<IRestauration> restauration;
    T* element = nullptr;

    explicit operator bool() const { return static_cast<bool>(restauration); }
};

}  // namespace zo
