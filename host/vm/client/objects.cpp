// host/vm/client/objects.cpp: what a value does when it is an object, through its type's record.
#include "host/vm/call.h"
#include "host/vm/client/arguments.h"
#include "host/vm/client/library.h"
#include "host/vm/machine.h"

namespace zo::host {
namespace {

/// The members that one id may name; at most one is found.
struct Member {
    // The library of the type where the member was found, which may be a base; links and type
    // words are resolved against it.
    const Library* library = nullptr;
    const STProprieteType* property = nullptr;
    const STEnumerateurType* enumerator = nullptr;
    const STLienFonctionType* link = nullptr;
};

/// Looks in the object's type, then in its base.
Member findMember(const IElementVM* object, uint32_t id) {
    // The walk goes up the whole chain of bases and stops at the first match, so a type's own
    // member hides a base's with the same id. A null object ends in the empty `Member`.
    for (const Type* type = object ? Type::of(*object) : nullptr; type; type = type->definition().base) {
        const STDescripteurType* record = type->definition().record;
        // A type without a record is passed over rather than ending the walk, as its base may
        // still have one.
        if (!record) continue;
        const Library* library = type->definition().library;
        for (const auto& property : std::span(record->proprietes, record->nbProprietes)) {
            // The loop variable must stay a reference: the address kept is that of the entry in
            // the record, and a copy would be gone on return.
            if (property.id == id) return {.library = library, .property = &property};
        }
        for (const auto& enumerator : std::span(record->enumerateurs, record->nbEnumerateurs)) {
            if (enumerator.id == id) return {.library = library, .enumerator = &enumerator};
        }
        for (const auto* link : std::span(record->methodes, record->nbMethodes)) {
            if (link->id == id) return {.library = library, .link = link};
        }
    }
    return {};
}

// Null for no object and for a type without a record. Unlike `findMember`, it does not go on to
// the bases.
const STDescripteurType* recordOf(const IElementVM* object) {
    const Type* type = object ? Type::of(*object) : nullptr;
    return type ? type->definition().record : nullptr;
}

// Answering nullopt lets a work function record its fault and stop in one statement; `Value::of`
// then picks the error up from the call.
std::nullopt_t refuse(Call& call, Fault fault, std::string_view message) {
    fail(call.error(), fault, message);
    return std::nullopt;
}

std::nullopt_t noSuchMember(Call& call, std::string_view kind, uint32_t id) {
    return refuse(call, Fault::UnknownMember, "the value has no " + std::string(kind) + ' ' + std::to_string(id));
}

// The stream behind `save` and `restore`: made empty, it collects what an object writes; made with
// bytes, it hands them to the object to read. It holds its own copy of the bytes, and a span from
// `GetOctets` lasts only until they are replaced.
class BinaryContext final : public IContexteSerialisation {
public:
    explicit BinaryContext(std::span<const uint8_t> bytes = {}) { PrendOctets(bytes); }

    uint32_t nGetGenre() const override { return kGenreBinaire; }
    void PrendOctets(std::span<const uint8_t> bytes) override { bytes_.assign(bytes.begin(), bytes.end()); }
    std::span<const uint8_t> GetOctets() const override { return bytes_; }
    IVMHote* piGetFournisseurFichiers() const override { return &machine(); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace

Value Value::get(uint32_t id) const {
    return then({}, [&](Call& call) -> std::optional<Content> {
        const Member member = findMember(object(), id);
        if (member.enumerator)
            return Ref<ICollectionBaseVM>::Adopte(member.enumerator->fonction(object()->pGetObjet()));
        // The plain getter goes before the object getter, and of the two only it is handed the
        // error to fill.
        if (member.property && member.property->lecture)
            member.property->lecture(object()->pGetObjet(), call.context(), &call.error());
        else if (member.property && member.property->lectureObjet)
            member.property->lectureObjet(object()->pGetObjet(), call.context());
        else
            noSuchMember(call, "readable member", id);
        // The getters leave their result in the call, so there is no content to answer here;
        // `Value::of` takes it from there, along with any error.
        return std::nullopt;
    });
}

Value Value::set(uint32_t id, const Value& value) const {
    return set(id, value, true);
}

Value Value::setUnfit(uint32_t id, const Value& value) const {
    return set(id, value, false);
}

Value Value::set(uint32_t id, const Value& value, bool fitting) const {
    // `object()` throws on a failed value and this runs outside `then`, hence the test of `ok()`.
    // The empty member does no harm, since `then` answers the failure before it is looked at.
    const Member member = findMember(ok() ? object() : nullptr, id);
    const STProprieteType* property = member.property;
    FonctionMethode* setter = !property ? nullptr : property->ecriture ? property->ecriture : property->secondeEcriture;
    // Without the write bit, the same property goes on to the read-only refusal below.
    if (property && !setter && property->lectureObjet && (property->acces & kAccesEcriture))
        return get(id).assign(value);

    return then({&value, 1}, [&](Call& call) {
        if (!property) return noSuchMember(call, "property", id);
        if (!setter) return refuse(call, Fault::ReadOnly, "property " + std::to_string(id) + " is read-only");
        const auto word = static_cast<MotType>(property->mot);
        // A negative answer from `fit` means that the value does not suit. For `setUnfit` the
        // question is skipped and the setter gets the value as it is.
        if (fitting && fit(*member.library, {&word, 1}, {&value, 1}) < 0)
            return refuse(call, Fault::WrongType, "the value does not suit property " + std::to_string(id));
        // The temporary `Arguments` lives until the end of this statement, so its list stays valid
        // while the setter runs.
        setter(object()->pGetObjet(), Arguments({&word, 1}, {&value, 1}).list(), call.context(), &call.error());
        return std::nullopt;
    });
}

Value Value::call(uint32_t id, const List& arguments) const {
    const Member member = findMember(ok() ? object() : nullptr, id);
    // A link whose function is not in the library is refused in the same way as an unknown id.
    const STFonctionGlobale* function = member.link ? member.library->linkedFunction(*member.link) : nullptr;
    if (!function) return then({}, [&](Call& call) { return noSuchMember(call, "callable method", id); });
    // A method is a global function that takes the object first: arguments {a, b} are passed as
    // {object, a, b}.
    List all{*this};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return member.library->call(static_cast<uint32_t>(function->id), all);
}

Value Value::assign(const Value& source) const {
    return then({&source, 1}, [&](Call& call) {
        // The null tests must come first, because the type test goes through both objects.
        if (!object() || !source.object() || !source.object()->vpclCommeType(object()->piGetTypeVM()))
            return refuse(call, Fault::WrongType, "only an object of the same type can be assigned");
        // An object whose type has a record is copied by the record's function; another one copies
        // itself, within the call's frame.
        if (const STDescripteurType* record = recordOf(object()))
            record->copie(object()->pGetObjet(), source.object()->pGetObjet(), call.context(), &call.error());
        else
            object()->bCopie(*source.object(), call.frame());
        return std::nullopt;
    });
}

Value Value::reset() const {
    return then({}, [&](Call& call) {
        const STDescripteurType* record = recordOf(object());
        // A null object has no record either, so this also guards the use of `object()` below.
        if (!record) return refuse(call, Fault::WrongType, "only an object of the library can be reset");
        record->reinitialise(object()->pGetObjet(), call.context(), &call.error());
        return std::nullopt;
    });
}

Value Value::save() const {
    return then({}, [&](Call& call) {
        BinaryContext context;
        // An error that the object has set itself is kept; the general refusal is for a failure
        // without one, or for no object at all.
        if (!(object() && object()->vbEcritDansFlux(context, call.error())) && !call.error().bEnErreur())
            refuse(call, Fault::Refused, "the value cannot be saved");
        // The bytes are answered even after a failure, so `despiteError` can still show what was
        // written.
        return CValeurVM::Buffer(context.GetOctets());
    });
}

Value Value::restore(std::span<const uint8_t> bytes) const {
    return then({}, [&](Call& call) {
        BinaryContext context(bytes);
        // The same rule as in `save`: the object's own error goes before the general one.
        if (!(object() && object()->vbLitDepuisFlux(context, call.error())) && !call.error().bEnErreur())
            refuse(call, Fault::Refused, "the value cannot be restored");
        return std::nullopt;
    });
}

}  // namespace zo::host
