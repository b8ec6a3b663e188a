// abi/compiled_libraries.h: the component to which a module hands the files that it carries, for "ZVL:" paths to name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "abi/host_components.h"

namespace zo {

/// A loaded module, as the owner of resources.
class IInstanceModule {
public:
    /// Empty when the module has no such resource.
    virtual std::span<const uint8_t> vGetRessource(std::u16string_view type, uint32_t id) const = 0;

protected:
    ~IInstanceModule() = default;
};

/// The resource is a 32-bit count of files, then the UTF-8 name and the content of each, both after a 32-bit size.
struct STRessourceBibliotheque {
    const IInstanceModule* instance;
    const char16_t* type;
    uint32_t id;
    std::u16string (*messages)(uint32_t id);
};

#pragma pack(push, 4)
struct STDemandeBibliotheque {
    uint32_t taille = sizeof(STDemandeBibliotheque);
    const STRessourceBibliotheque* ressource = nullptr;
    uint8_t reserve[144] = {};
};
#pragma pack(pop)
static_assert(sizeof(STDemandeBibliotheque) == 156);

class IComposantVMData : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{1, 0, u"VMData"};

    /// From then on `IVMHote::vbLitFichierBibliotheque` finds its files. The request is only lent for the call. False,
    /// with the reason in `erreur` when there is one to tell, such as memory that ran out.
    virtual bool vbEnregistreBibliotheque(const STDemandeBibliotheque& demande, CXError* erreur) = 0;  // 24

protected:
    ~IComposantVMData() = default;
};

}  // namespace zo
