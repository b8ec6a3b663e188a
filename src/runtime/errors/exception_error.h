// runtime/errors/exception_error.h: what an exception becomes, at the edge past which none may travel.
#pragma once

namespace zo {

class CXError;

/// Called in a handler: turns the exception into an error of the module, `MemoireInsuffisante` when memory ran out.
/// Without an error object, the host is told its code.
void SignaleExceptionCourante(CXError* erreur) noexcept;

}  // namespace zo
