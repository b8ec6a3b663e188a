// host/vm/array.cpp: typed storage, with objects created when they are first read.
#include "host/vm/array.h"

#include "host/vm/call.h"
#include "host/vm/values/conversion.h"

namespace zo::host {

const CValeurVM& Array::item(uint32_t index, const STAppel& call) {
    object(index, call);
    return items_[index];
}

IElementVM* Array::object(uint32_t index, const STAppel& call) {
    CValeurVM& value = items_[index];
    if (IElementVM* existing = value.pObjet<IElementVM>()) return existing;
    if (!type_) return nullptr;
    const Ref<IElementVM> created = type_->create(call);
    value = CValeurVM::Objet(created.get());
    return created.get();
}

// The library calls these as it would call C: memory that runs out is the call's error, and the array is left as it
// was.

bool Array::vbPrepareValeurs(uint16_t code, uint32_t count, const STAppel& call) try {
    std::vector<CValeurVM> items(count, CValeurVM(TypeDuMot(code)));
    code_ = TypeDuMot(code);
    type_ = nullptr;
    items_ = std::move(items);
    return true;
} catch (...) {
    return failWithCurrentException(call.erreur);
}

bool Array::vbSetValeur(const CValeurVM& value, uint32_t index, const STAppel& call) try {
    CValeurVM admitted = value;
    if (!checkIndex(index, call) || !admit(admitted, call)) return false;
    items_[index] = std::move(admitted);
    return true;
} catch (...) {
    return failWithCurrentException(call.erreur);
}

Ref<IElementVM> Array::vpiGetObjet(uint32_t index, const STAppel& call) try {
    return checkIndex(index, call) ? Ref(object(index, call)) : nullptr;
} catch (...) {
    failWithCurrentException(call.erreur);
    return nullptr;
}

/// The object is known: it is checked against the type without being looked for again in a value.
bool Array::vbSetObjet(IElementVM& object, uint32_t index, const STAppel& call) try {
    if (!type_) return vbSetValeur(CValeurVM::Objet(&object), index, call);
    if (!checkIndex(index, call) || !admitObject(&object, call)) return false;
    items_[index] = CValeurVM::Objet(&object);
    return true;
} catch (...) {
    return failWithCurrentException(call.erreur);
}

bool Array::vbPrepareObjets(const ITypeVM* type, uint32_t count, const STAppel& call) try {
    if (!type) return fail(call.erreur, Fault::UnknownType, "an array needs a type of objects");
    if (!vbPrepareValeurs(static_cast<uint16_t>(ETypeVM::Objet), count, call)) return false;
    type_ = Type::of(type);
    return true;
} catch (...) {
    return failWithCurrentException(call.erreur);
}

bool Array::vbImposeType(const ITypeVM* type, const STAppel& call) try {
    if (!type_ && items_.empty()) return vbPrepareObjets(type, 0, call);
    return type == type_ || fail(call.erreur, Fault::WrongType, "the array already has another type");
} catch (...) {
    return failWithCurrentException(call.erreur);
}

void Array::vRedimensionne(uint32_t count) try {
    // Grown whole or not at all.
    items_.resize(count, CValeurVM(code_));
} catch (...) {
    // The library has no error to be told in: the call that it serves fails instead, and it finds the count unchanged.
    Call::raiseCurrentException();
}

bool Array::vbAffecte(ITableauVM& source, const STAppel& call) try {
    auto& other = static_cast<Array&>(source);
    if (&other == this) return true;
    std::vector<CValeurVM> copies;
    for (uint32_t i = 0; i < other.vnGetNombre(); ++i) {
        CValeurVM& copy = copies.emplace_back();
        if (!assign(copy, other.item(i, call), call) || !admit(copy, call)) return false;
    }
    items_ = std::move(copies);
    return true;
} catch (...) {
    return failWithCurrentException(call.erreur);
}

bool Array::checkIndex(uint32_t index, const STAppel& call) const {
    return index < items_.size() || fail(call.erreur, Fault::NoSuchItem, "the index is outside the array");
}

bool Array::admit(CValeurVM& value, const STAppel& call) const {
    if (type_) return admitObject(value.pObjet<IElementVM>(), call);
    if (value.Type() == code_) return true;
    // Converted by the table itself rather than through the VM's entry point, which answers a heap that refuses as it
    // answers a number that no item holds: the table throws the one, and only the other is an item of another type.
    CValeurVM converted;
    if (bEstEchecValeur(convert(value, code_, converted))) return refuse(call);
    converted.SetDrapeaux(value.nMotType());
    value = std::move(converted);
    return true;
}

bool Array::admitObject(IElementVM* object, const STAppel& call) const {
    return (object && object->vpclCommeType(type_)) || refuse(call);
}

bool Array::refuse(const STAppel& call) {
    return fail(call.erreur, Fault::WrongType, "the item is not of the array's type");
}

}  // namespace zo::host
