// host/vm/call.h: one call from the VM into the library: its frame, its error and its result.
#pragma once

#include <string_view>
#include <variant>

#include "abi/type_words.h"
#include "abi/vm_call.h"
#include "abi/vm_host.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo::host {

/// The errors of the VM itself, as opposed to those of the library.
enum class Fault : uint32_t {
    LoadFailed = 1001,
    UnknownType,
    UnknownMember,
    NoOverload,
    WrongType,
    ReadOnly,
    NoSuchItem,
    Refused,
    UnknownName,
};

/// Fills `error`; answers false, for the caller to pass on.
bool fail(CXError& error, Fault fault, std::string_view message);
/// In a handler: fills `error` as the library would with the exception, memory running out as a shortage, and answers
/// false. The library calls the VM as it would call C, and no exception may go back to it.
bool failWithCurrentException(CXError& error) noexcept;

/// The language's assignment: an object is duplicated, not shared.
bool assign(CValeurVM& destination, const CValeurVM& source, const STAppel& call);

/// Lives on the stack while the library runs. Calls nest, and each thread has its own.
///
/// A test that links a model in makes one too, passes `frame()` to the model, and finds in `error()` what the model
/// raised, by whichever route.
class Call {
public:
    using Result = std::variant<CValeurVM, CTableauCXString, Ref<ITableauVM>>;

    Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call();

    STAppel frame() { return {context_.vm, error_}; }
    STContexteAppel* context() { return &context_; }
    STResultatAppel resultRecord() const { return {.vm = context_.vm, .indice = depth_}; }
    CXError& error() { return error_; }
    Result& result() { return result_; }

    /// Makes the thread's innermost call fail, unless it already has. Outside a call there is nobody to tell. It
    /// throws nothing: without memory for the error's texts, the call fails with its code alone.
    static void raise(const CXError& error) noexcept;
    /// In a handler, for a call of the library that has no error to fill: makes the thread's innermost call fail as
    /// the library would with the exception, memory running out as a shortage.
    static void raiseCurrentException() noexcept;
    static Call* of(const STContexteAppel& context) { return static_cast<Call*>(context.hote[0]); }
    /// The thread's call with that index in its result record.
    static Call* withIndex(uint32_t index);

    /// Keeps a result given in the native form of `word`.
    void take(const void* native, MotType word);

private:
    Call* outer_;
    uint32_t depth_;
    STContexteAppel context_;
    CXError error_;
    Result result_;
};

}  // namespace zo::host
