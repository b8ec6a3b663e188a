// host/vm/objects/procedures.h: what stands in for the program's procedures: C++ functions, found by name.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "abi/host_procedures.h"
#include "runtime/values/value.h"

namespace zo::host {

/// Answers an empty value when it has no result, and nothing when it fails.
using ProcedureBody = std::function<std::optional<CValeurVM>(std::span<const CValeurVM> arguments)>;

class ArgumentStack final : public IPileVM {
public:
    void push(CValeurVM value) { values_.push_back(std::move(value)); }
    /// The last `count` values, in the order in which they were pushed; nothing, and an empty stack, when there are
    /// fewer.
    std::optional<std::vector<CValeurVM>> pop(size_t count);
    /// How many wait for a call.
    size_t size() const { return values_.size(); }

    bool vbEmpile(const CValeurVM& value, CXError&) override;

private:
    std::vector<CValeurVM> values_;
};

/// May be used from several threads; each has its own stack.
class Procedures final : public IResolveurProcedure {
public:
    /// Those who have already found a procedure of that name keep the old one.
    void define(std::u16string_view name, ProcedureBody body);
    void remove(std::u16string_view name);
    /// Null when there is none.
    ProcedureBody find(std::u16string_view name) const;

    Ref<IProcedureHote> vpiChercheProcedure(const char16_t* name, CXError& error) override;

private:
    mutable std::mutex mutex_;
    std::map<std::u16string, ProcedureBody, std::less<>> bodies_;
};

}  // namespace zo::host
