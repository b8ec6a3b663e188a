// host/vm/client/component_loan.h: the call object on which one call of a global function runs.
#pragma once

#include <atomic>
#include <new>

#include "abi/vm_call.h"

namespace zo::host {

/// A call object serves one call at a time: the library's own while no other call holds it, else one made for this
/// call alone and destroyed after it. When that one cannot be made, the constructor throws `std::bad_alloc` and holds
/// nothing.
class ComponentLoan {
public:
    ComponentLoan(std::atomic_flag& busy, IComposantModule& shared, IComposantModule* (*make)())
        : busy_(busy), borrowed_(!busy.test_and_set()), component_(borrowed_ ? &shared : make()) {
        if (!component_) throw std::bad_alloc();
    }
    ~ComponentLoan() { borrowed_ ? busy_.clear() : void(component_->vnDetruit()); }
    ComponentLoan(const ComponentLoan&) = delete;
    ComponentLoan& operator=(const ComponentLoan&) = delete;

    IComposantModule& operator*() const { return *component_; }
    IComposantModule* operator->() const { return component_; }

private:
    std::atomic_flag& busy_;
    const bool borrowed_;
    IComposantModule* const component_;
};

}  // namespace zo::host
