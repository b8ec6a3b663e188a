// host/vm/client/library.h: the loaded library, reached only through its exports and its descriptor.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

#include "abi/descriptor.h"
#include "abi/exports.h"
#include "abi/model_types.h"
#include "abi/proxy.h"
#include "host/vm/client/value.h"
#include "host/vm/types.h"

namespace zo::host {

/// Attached to the VM for as long as it lives. The VM takes one at a time; calls may come from any thread.
class Library {
public:
    struct ProxyRelease {
        void operator()(IProxyModule* proxy) const { proxy->vLibere(); }
    };

    /// Loads and attaches the library, and registers its types. Throws an `Error` when it cannot.
    explicit Library(const std::filesystem::path& path = beside("libzo270dir64.so"));
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library();

    /// The file of that name in the running program's folder, in the folder above, or where libraries are installed
    /// beside an installed program.
    static std::filesystem::path beside(std::string_view name);

    Value create(ETypeModele type, const Value::List& arguments = {}) const;
    /// An object of a type of the host, such as `kDescripteurCouleur`.
    static Value createForeign(const char16_t* descriptor);

    /// Calls the overload that the arguments suit best.
    Value call(uint32_t function, const Value::List& arguments = {}) const;
    /// Calls the overload whose arguments have exactly these words.
    Value callExact(uint32_t function, const std::vector<MotType>& words, const Value::List& arguments) const;
    /// The same, without asking whether the arguments suit it, as a VM that trusts its caller would; an object stands
    /// wherever one is taken, and may be absent there.
    Value callUnfit(uint32_t function, const std::vector<MotType>& words, const Value::List& arguments) const;

    std::unique_ptr<IProxyModule, ProxyRelease> proxy() const;

    const STDescripteurComposant& descriptor() const { return *descriptor_; }
    std::span<const STDescripteurType* const> types() const;
    std::span<const STFonctionGlobale> functions() const;
    /// The descriptor of the type that a word names; null when it names none.
    const char* usedDescriptor(MotType word) const;
    /// Its handle; null also when the VM lacks it.
    const Type* usedType(MotType word) const;
    /// Null when the link leads to another component, or to a function that the library lacks.
    const STFonctionGlobale* linkedFunction(const STLienFonctionType& link) const;

private:
    template <class Function>
    Function& entry(const char* name) const;

    void attach();
    void detach();
    /// Those of its types that it has registered.
    void withdrawTypes() noexcept;
    void registerType(const STDescripteurType& record);
    Ref<IElementVM> construct(const STDescripteurType& record, std::span<const Value> arguments, Call& call) const;
    Value callChosen(uint32_t function, const std::vector<MotType>* words, const Value::List& arguments,
                     bool fitting = true) const;
    void invoke(const STFonctionGlobale& function, const STSurchargeFonction& overload,
                std::span<const Value> arguments, Call& call) const;

    void* module_;
    const STDescripteurComposant* descriptor_ = nullptr;
    IComposantModule* component_ = nullptr;
    std::vector<const Type*> registered_;
    mutable std::atomic_flag componentBusy_;
};

}  // namespace zo::host
