// host/vm/types.h: the types that the VM knows: its own, and those of a loaded library.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "abi/vm_types.h"

namespace zo {
struct STDescripteurType;
}

namespace zo::host {

class Library;

/// A type's handle. It is never destroyed, so the library may keep it.
class Type final : public ITypeVM {
public:
    using Factory = std::function<Ref<IElementVM>(const Type&, const STAppel&)>;

    struct Definition {
        Factory factory;
        const Type* base = nullptr;
        const Library* library = nullptr;           ///< Null for a type of the host.
        const STDescripteurType* record = nullptr;  ///< The same.
    };

    explicit Type(std::u16string_view descriptor) : descriptor_(descriptor) {}

    /// Every handle in the process was made by `TypeService`.
    static const Type* of(const ITypeVM* handle) { return static_cast<const Type*>(handle); }
    static const Type* of(const IElementVM& object) { return of(object.piGetTypeVM()); }

    const std::u16string& descriptor() const { return descriptor_; }
    /// The descriptor's last field.
    const char16_t* name() const { return descriptor_.c_str() + descriptor_.rfind(u':') + 1; }
    const Definition& definition() const { return definition_; }
    /// Nothing for a type that the language cannot create.
    Ref<IElementVM> create(const STAppel& call) const;

    bool vbDeriveDe(const ITypeVM* base) const override;

private:
    friend class TypeService;

    std::u16string descriptor_;
    Definition definition_;
};

class TypeService final : public IServiceTypesVM {
public:
    /// Defines a type, or defines it anew under the same handle. No object of it may be in creation meanwhile.
    const Type& define(std::u16string_view descriptor, Type::Definition definition);
    /// Defines a type of the host, whose class is made from its `Type`.
    template <class Object>
    const Type& define(std::u16string_view descriptor) {
        return define(descriptor, {[](const Type& type, const STAppel&) { return Cree<Object>(type); }});
    }
    /// Hides a type until it is defined again, and answers what it was.
    Type::Definition withdraw(std::u16string_view descriptor);
    const Type* find(std::u16string_view descriptor) const;

    /// The last code that the library had no caller to report to, which is then forgotten; 0 when there is none.
    uint32_t takeReportedCode() { return reportedCode_.exchange(0); }

    Ref<IObjetTypeVM> vpiGetObjetType(IElementVM& element) override;
    const ITypeVM* vpiChercheType(const char16_t* descriptor, void* context) override;
    void vSignaleCodeErreur(uint32_t code, uint32_t severity) override;
    Ref<IObjetRefCompte> vpiCreeValeurHote() override;

private:
    mutable std::shared_mutex mutex_;
    std::map<std::u16string, Type, std::less<>> types_;
    std::atomic<uint32_t> reportedCode_{0};
};

}  // namespace zo::host
