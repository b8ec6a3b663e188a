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
        if (cause.detail) erreur->AjouteTexteDebug(sDepuisUTF8(cause.detail));
    } catch (...) {
        // There is not even memory for a message.
        erreur->SetNiveau(ENiveauErreur::Erreur);
        erreur->Champs().code = cause.code;
    }
}

}  // namespace zo
