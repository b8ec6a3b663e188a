// host/vm/types.cpp: the table of types, and the host's side of each object.
#include "host/vm/types.h"

#include <mutex>
#include <new>

#include "abi/vm_host.h"
#include "host/vm/call.h"
#include "host/vm/values/value_objects.h"

namespace zo::host {
namespace {

class TypeObject final : public CObjetRefCompte<IObjetTypeVM> {
public:
    explicit TypeObject(const Type* type) : type_(type) {}

    const char16_t* vpszNom() const override { return type_ ? type_->name() : u""; }
    void vLeveErreur(IVMHote*, const CXError& error) override { Call::raise(error); }
    bool vbDeriveDe(const ITypeVM* base) const override { return type_ && type_->vbDeriveDe(base); }

    /// A factory allocates: memory that runs out is the call's error, as the library would make it, and no exception
    /// goes back into the library.
    Ref<IElementVM> vpiDuplique(IElementVM& element, const STAppel& call) override {
        try {
            Ref<IElementVM> copy = type_ ? type_->create(call) : nullptr;
            return copy && copy->bCopie(element, call) ? copy : nullptr;
        } catch (...) {
            failWithCurrentException(call.erreur);
            return nullptr;
        }
    }

private:
    const Type* type_;  // Null for an object of a model that is linked in without its type record.
};

/// The stand-in gives values of code 160 an identity and no content.
}  // namespace

Ref<IElementVM> Type::create(const STAppel& call) const {
    return definition_.factory ? definition_.factory(*this, call) : nullptr;
}

bool Type::vbDeriveDe(const ITypeVM* base) const {
    return base == this || (definition_.base && definition_.base->vbDeriveDe(base));
}

const Type& TypeService::define(std::u16string_view descriptor, Type::Definition definition) {
    const std::lock_guard lock(mutex_);
    Type& type = types_.try_emplace(std::u16string(descriptor), descriptor).first->second;
    type.definition_ = std::move(definition);
    return type;
}

Type::Definition TypeService::withdraw(std::u16string_view descriptor) {
    const std::lock_guard lock(mutex_);
    const auto found = types_.find(descriptor);
    return found == types_.end() ? Type::Definition{} : std::exchange(found->second.definition_, {});
}

const Type* TypeService::find(std::u16string_view descriptor) const {
    const std::shared_lock lock(mutex_);
    const auto found = types_.find(descriptor);
    return found != types_.end() && found->second.definition_.factory ? &found->second : nullptr;
}

Ref<IObjetTypeVM> TypeService::vpiGetObjetType(IElementVM& element) {
    // None when memory runs out: no exception goes back into the library.
    return Ref<IObjetTypeVM>::Adopte(new (std::nothrow) TypeObject(Type::of(element)));
}

const ITypeVM* TypeService::vpiChercheType(const char16_t* descriptor, void*) {
    return descriptor ? find(descriptor) : nullptr;
}

void TypeService::vSignaleCodeErreur(uint32_t code, uint32_t) {
    reportedCode_ = code;
}

Ref<IObjetRefCompte> TypeService::vpiCreeValeurHote() {
    // None when memory runs out: no exception goes back into the library.
    return Ref<IObjetRefCompte>::Adopte(new (std::nothrow) BoxedValue);
}

}  // namespace zo::host
