// host/vm/array.h: the arrays of the language.
#pragma once

#include <vector>

#include "abi/vm_host.h"
#include "host/vm/types.h"
#include "runtime/values/value.h"

namespace zo::host {

class Array final : public CObjetRefCompte<ITableauVM> {
public:
    Array() = default;
    /// An array that takes objects of any type.
    explicit Array(std::vector<CValeurVM> items) : items_(std::move(items)) {}

    /// The item at `index`, which must be below the count.
    const CValeurVM& item(uint32_t index, const STAppel& call);

    bool vbPrepareValeurs(uint16_t code, uint32_t count, const STAppel& call) override;
    bool vbSetValeur(const CValeurVM& value, uint32_t index, const STAppel& call) override;
    Ref<IElementVM> vpiGetObjet(uint32_t index, const STAppel& call) override;
    bool vbSetObjet(IElementVM& object, uint32_t index, const STAppel& call) override;
    bool vbPrepareObjets(const ITypeVM* type, uint32_t count, const STAppel& call) override;
    uint32_t vnGetNombre() const override { return static_cast<uint32_t>(items_.size()); }
    bool vbImposeType(const ITypeVM* type, const STAppel& call) override;
    void vRedimensionne(uint32_t count) override;
    bool vbAffecte(ITableauVM& source, const STAppel& call) override;

private:
    bool checkIndex(uint32_t index, const STAppel& call) const;
    /// The object at `index`, made first when the array has a type and the place is empty.
    IElementVM* object(uint32_t index, const STAppel& call);
    /// Converts `value` to the array's code, or checks its object against the array's type.
    bool admit(CValeurVM& value, const STAppel& call) const;
    /// `object`, which may be null, against the array's type.
    bool admitObject(IElementVM* object, const STAppel& call) const;
    static bool refuse(const STAppel& call);

    ETypeVM code_ = ETypeVM::Objet;
    const Type* type_ = nullptr;
    std::vector<CValeurVM> items_;
};

}  // namespace zo::host
