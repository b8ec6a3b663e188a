// runtime/errors/exception_error.cpp: what an exception becomes.
#include "runtime/errors/exception_error.h"

#include <exception>
#include <new>

#include "platform/code_pages.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

/// Of the exception that is being handled. `detail` lives as long as that does.
struct STCause {
    EErreur code = EErreur::OperationImpossible;
    const char* detail = nullptr;
};

STCause CauseCourante() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return {EErreur::MemoireInsuffisante};
    } catch (const std::exception& exception) {
        return {.detail = exception.what()};
    } catch (...) {
        return {};
    }
}

}  // namespace

void SignaleExceptionCourante(CXError* erreur) noexcept {
    const STCause cause = CauseCourante();
    if (!erreur) return SignaleCodeErreurHote(static_cast<uint32_t>(cause.code));
    try {
        erreur->SetErreur(cause.code);
    } catch (...) {
        // There is not even memory for a message. The error is cleared all the same, as a raise clears it, which takes
        // no memory: the code must not be told with the message of the error before it.
        erreur->Reinitialise();
        erreur->SetNiveau(ENiveauErreur::Erreur);
        erreur->Champs().code = cause.code;
        return;
    }
    try {
        if (cause.detail) erreur->AjouteTexteDebug(sDepuisUTF8(cause.detail));
    } catch (...) {
        // The raise stands without its trace.
    }
}

}  // namespace zo
