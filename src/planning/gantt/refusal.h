// planning/gantt/refusal.h: failing towards a caller that may have given no error object.
#pragma once

#include "runtime/errors/error.h"

namespace zo {

/// Answers false, for the caller to pass on.
template <class... Args>
bool bRefuse(CXError* erreur, EErreur code, const Args&... inserts) {
    if (erreur) erreur->SetErreur(code, inserts...);
    return false;
}

}  // namespace zo
