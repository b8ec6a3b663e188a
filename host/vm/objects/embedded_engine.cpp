// host/vm/objects/embedded_engine.cpp: a context is a stack of arguments and the answer of the last call.
#include "host/vm/objects/embedded_engine.h"

#include <new>

#include "host/vm/exported.h"
#include "host/vm/objects/procedures.h"

namespace zo::host {
namespace {

constexpr int32_t kRefused = 1;

const Procedures* installedProcedures = nullptr;

struct Context {
    ArgumentStack stack;
    CValeurVM answer;
};

Context* contextOf(const STBlocContexte* block) {
    return static_cast<Context*>(block->etatHote);
}

/// A block that could not be opened has no context, and every call on it is refused.
bool open(STBlocContexte& block) {
    block.etatHote = new (std::nothrow) Context;
    return block.etatHote != nullptr;
}

void close(STBlocContexte& block) {
    delete contextOf(&block);
    block.etatHote = nullptr;
}

CValeurVM argumentAt(const void* address, EGenreArgument kind) {
    switch (kind) {
        case EGenreArgument::Entier: return CValeurVM::Entier(*static_cast<const int32_t*>(address));
        case EGenreArgument::Mot: return CValeurVM::Naturel(*static_cast<const uint32_t*>(address));
        case EGenreArgument::Objet:
            return CValeurVM::Objet(static_cast<const IObjetRefCompte*>(address), ETypeVM::PointeurObjet);
        case EGenreArgument::Texte: return CValeurVM::Chaine(static_cast<const char16_t*>(address));
    }
    return {};
}

}  // namespace

void installEmbeddedEngine(const Procedures& procedures) {
    installedProcedures = &procedures;
}

void ContextProvider::vOuvreContexte(STBlocContexte& block) {
    open(block);
    opened_ = &block;
}

void ContextProvider::vFermeContexte(STBlocContexte& block) {
    close(block);
    if (opened_ == &block) opened_ = nullptr;
}

size_t ContextProvider::pendingArguments() const {
    return opened_ && contextOf(opened_) ? contextOf(opened_)->stack.size() : 0;
}

// The library calls the engine as it would call C: a shortage is an answer, not an exception.

/// Only a named block, with its areas, is initialised: the name is how the engine knows the module that it serves.
ZO_EXPORT int32_t nQKEInitEx(STBlocContexte* block, const STInitContexte*) {
    const bool formed = block->nom && *block->nom && block->entrees && block->zoneTravail &&
                        block->nbEntrees == STBlocContexte::kNbEntrees;
    return formed && open(*block) ? 0 : kRefused;
}

ZO_EXPORT void QKETerm(STBlocContexte* block) {
    close(*block);
}

ZO_EXPORT int32_t nQKEOPMT(STBlocContexte* block, EModeContexte mode) {
    if (mode == EModeContexte::Ouvre) return open(*block) ? 0 : kRefused;
    close(*block);
    return 0;
}

ZO_EXPORT int32_t nQKEEmpile(STBlocContexte* block, const void* address, EGenreArgument kind) {
    if (!contextOf(block)) return kRefused;
    try {
        contextOf(block)->stack.push(argumentAt(address, kind));
    } catch (const std::bad_alloc&) {
        return kRefused;
    }
    return 0;
}

/// A procedure that is unknown or fails leaves the answer false and empty.
ZO_EXPORT int32_t nQKEExecuteProcedure(STBlocContexte* block, const char16_t* name, uint32_t count, uint32_t) {
    Context* context = contextOf(block);
    if (!context) return kRefused;
    context->answer = CValeurVM();
    block->entrees[0] = {};
    try {
        const auto arguments = context->stack.pop(count);
        const auto body = installedProcedures->find(name);
        auto answer = arguments && body ? body(*arguments) : std::nullopt;
        if (!answer) return kRefused;
        const bool truth = answer->bEnBooleen();
        context->answer = std::move(*answer);
        block->entrees[0] = {.booleen = truth};
        return 0;
    } catch (const std::bad_alloc&) {
        context->answer = CValeurVM();
        return kRefused;
    }
}

ZO_EXPORT int32_t nQKEOperation(STBlocContexte* block, uint32_t operation, EGenreArgument kind, uint32_t) {
    Context* context = contextOf(block);
    if (!context || operation != kOperationConvertit || kind != EGenreArgument::Texte) return kRefused;
    try {
        if (bEstEchecValeur(context->answer.nConvertit(ETypeVM::Texte))) return kRefused;
    } catch (const std::bad_alloc&) {
        return kRefused;
    }
    block->entrees[0].texte = context->answer.VueTexte()->data();
    return 0;
}

}  // namespace zo::host
