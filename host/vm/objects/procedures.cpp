// host/vm/objects/procedures.cpp: runs a named C++ function on the arguments that the library has pushed.
#include "host/vm/objects/procedures.h"

#include "host/vm/call.h"

namespace zo::host {
namespace {

class Procedure final : public CObjetRefCompte<IProcedureHote> {
public:
    Procedure(std::u16string name, ProcedureBody body) : name_(std::move(name)), body_(std::move(body)) {}

    ArgumentStack* vpiGetVMPourParam() override {
        thread_local ArgumentStack stack;
        return &stack;
    }

    bool vbExecute(uint32_t count, CValeurVM& result, CXError& error) override try {
        const auto arguments = vpiGetVMPourParam()->pop(count);
        auto answer = arguments ? body_(*arguments) : std::nullopt;
        if (!answer) return fail(error, Fault::Refused, "the procedure " + sVersUTF8(name_) + " failed");
        result = std::move(*answer);
        return true;
    } catch (...) {
        return failWithCurrentException(error);
    }

private:
    const std::u16string name_;
    const ProcedureBody body_;
};

}  // namespace

std::optional<std::vector<CValeurVM>> ArgumentStack::pop(size_t count) {
    // A call takes its arguments even when it cannot be made, so that none is left for the next one.
    if (count > values_.size()) {
        values_.clear();
        return std::nullopt;
    }
    const auto first = values_.end() - static_cast<ptrdiff_t>(count);
    try {
        std::vector<CValeurVM> popped(std::make_move_iterator(first), std::make_move_iterator(values_.end()));
        values_.erase(first, values_.end());
        return popped;
    } catch (...) {
        values_.erase(first, values_.end());
        throw;
    }
}

bool ArgumentStack::vbEmpile(const CValeurVM& value, CXError& error) try {
    push(value);
    return true;
} catch (...) {
    // The call whose arguments these are is not made: none is left for the next one.
    values_.clear();
    return failWithCurrentException(error);
}

void Procedures::define(std::u16string_view name, ProcedureBody body) {
    const std::scoped_lock lock(mutex_);
    bodies_.insert_or_assign(std::u16string(name), std::move(body));
}

void Procedures::remove(std::u16string_view name) {
    const std::scoped_lock lock(mutex_);
    bodies_.erase(std::u16string(name));
}

ProcedureBody Procedures::find(std::u16string_view name) const {
    const std::scoped_lock lock(mutex_);
    const auto found = bodies_.find(name);
    return found == bodies_.end() ? nullptr : found->second;
}

Ref<IProcedureHote> Procedures::vpiChercheProcedure(const char16_t* name, CXError& error) try {
    if (auto body = find(name)) return Cree<Procedure>(name, std::move(body));
    fail(error, Fault::UnknownName, "no procedure is named " + sVersUTF8(name));
    return nullptr;
} catch (...) {
    failWithCurrentException(error);
    return nullptr;
}

}  // namespace zo::host
