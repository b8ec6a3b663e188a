// host/vm/client/collections.cpp: what a value does when it is an array, a list of texts or a collection.
#include "abi/planning/resource_objects.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "host/vm/client/value.h"

namespace zo::host {
namespace {

using Content = Value::Content;

// Receives what a collection or an enumerator hands back through the setters and keeps it as one
// VM value. The callers make a fresh one for each read, so an answer that sets nothing leaves a
// default value and not the previous item.
struct Holder final : IResultatVM {
    CValeurVM value;

    void vSetEntier(int32_t n) override { value = CValeurVM::Entier(n); }
    void vSetTexte(const char16_t* text) override { value = CValeurVM::Chaine(text); }
    void vSetVide() override { value = CValeurVM::Absente(); }
    void vSetObjet(Ref<IElementVM> object) override { value = CValeurVM::Objet(object.get()); }
    void vSetChaine(const CXString& text) override { value = CValeurVM::Chaine(text); }
};

// Null when the content is not a collection, when the reference held is null, or when the
// collection is of another kind. The kind is compared first because the static_cast checks
// nothing: an interface paired with the wrong kind here would be called through the wrong table.
template <class Interface>
Interface* collectionOf(const Content& content, EGenreCollection kind) {
    const auto* held = std::get_if<Ref<ICollectionBaseVM>>(&content);
    return held && *held && (*held)->veGetGenre() == kind ? static_cast<Interface*>(held->get()) : nullptr;
}

ICollectionVM* indexed(const Content& content) {
    return collectionOf<ICollectionVM>(content, EGenreCollection::Indexee);
}

ICollectionCleVM* keyed(const Content& content) {
    return collectionOf<ICollectionCleVM>(content, EGenreCollection::ParCle);
}

ICollectionNommeeVM* named(const Content& content) {
    return collectionOf<ICollectionNommeeVM>(content, ICollectionNommeeVM::kGenre);
}

/// A named collection takes a name, or a number from 1: nothing for a number that no 64-bit integer holds, which the
/// conversion would wrap round, or make the first row.
std::optional<CValeurVM> designation(const Value& key) {
    // Text goes through untouched as a name, even when it is made of digits; the shift to a number
    // from 1 is for other values.
    if (key.scalar().bEstTexte()) return key.scalar();
    CValeurVM row = key.scalar();
    if (row.nConvertit(ETypeVM::Entier64) != resultat_valeur::kOk) return std::nullopt;
    const auto position = row.Charge().Lit<int64_t>();
    // The largest 64-bit integer has no successor, and adding 1 to it would be a signed overflow.
    if (position == INT64_MAX) return std::nullopt;
    // The language counts from 0 and the named collection from 1: index 0 designates row 1, and
    // index 4 row 5.
    return CValeurVM::Entier64(position + 1);
}

// Relies on every table kept in a value being the host's own Array, as nothing checks it before
// the cast. A null reference comes out as a null pointer.
Array* arrayOf(const Content& content) {
    const auto* held = std::get_if<Ref<ITableauVM>>(&content);
    return held ? static_cast<Array*>(held->get()) : nullptr;
}

/// Turns a refusal into an error, unless the collection has given its own. Answers whether it was a success.
bool succeeded(EStatutVM status, Call& call) {
    // An error already in the call is kept, since fail() would reset it and replace its message
    // with a general one.
    if (status == EStatutVM::Succes || call.error().bEnErreur()) return status == EStatutVM::Succes;
    if (status == EStatutVM::Introuvable) return fail(call.error(), Fault::NoSuchItem, "there is no such item");
    return fail(call.error(), Fault::Refused, "the collection refuses this operation");
}

/// Makes a change to an indexed collection, once `lastPosition` is known to lie in it.
template <class Change>
bool edit(const Content& content, int64_t lastPosition, Call& call, Change change) {
    ICollectionVM* collection = indexed(content);
    const Ref<IModificationCollectionVM> editor = collection ? collection->vpiGetModification() : nullptr;
    // A content that is not an indexed collection ends here too, as does a collection that offers
    // no editor: both become the Refused fault.
    if (!editor) return succeeded(EStatutVM::Indisponible, call);
    // With 3 items, a last position of 2 passes and 3 gives NoSuchItem without the change being
    // run. The count is read before the change, so an addition is judged against the old count.
    return succeeded(lastPosition < collection->vnGetNombre() ? change(*editor) : EStatutVM::Introuvable, call);
}

// Below any count, 0 included, so the range test in edit() passes even for an empty collection. It
// serves changes that name no existing item.
constexpr int64_t kNoPosition = -1;

/// A position that the language gives, as the VM's 32-bit word holds it: nothing for a number that no 32-bit integer
/// holds, which the conversion would wrap round to another position, or make the first.
std::optional<int32_t> positionOf(const Value& key) {
    return key.scalar().EnIndice();
}

}  // namespace

size_t Value::size() const {
    if (const auto* texts = std::get_if<CTableauCXString>(&check().content_)) return texts->size();
    if (const Array* array = arrayOf(content_)) return array->vnGetNombre();
    if (ICollectionVM* collection = indexed(content_))
        return of([&](Call&) { return CValeurVM::Entier64(collection->vnGetNombre()); }).integer64();
    if (ICollectionNommeeVM* collection = named(content_)) return collection->vnGetNombre();
    // A keyed collection is counted by walking it, so the cost grows with its length and a key
    // that cannot be read is not counted. For any other content left at this point, keys() throws
    // WrongType.
    return keys().size();
}

Value Value::at(const Value& key) const {
    return then({&key, 1}, [&](Call& call) -> CValeurVM {
        if (ICollectionCleVM* collection = keyed(content_)) {
            Holder item;
            succeeded(collection->veGet(key.scalar(), item, call.frame()), call);
            // Returned whatever the status: a refusal is carried by the call's error, not by this
            // value.
            return item.value;
        }
        if (ICollectionNommeeVM* collection = named(content_)) {
            const auto row = designation(key);
            const Ref<IBaseVM> item = row ? collection->vpiGetItemDesigne(*row, call.frame()) : nullptr;
            if (!row) succeeded(EStatutVM::Introuvable, call);
            return CValeurVM::Objet(item ? item->vpiGetElement().get() : nullptr);
        }
        const auto given = positionOf(key);
        if (!given) {
            succeeded(EStatutVM::Introuvable, call);
            return {};
        }
        const int64_t position = *given;
        const auto* texts = std::get_if<CTableauCXString>(&content_);
        Array* array = arrayOf(content_);
        if (ICollectionVM* collection = indexed(content_)) {
            // A null item does not return here: it goes on to the NoSuchItem below, unless the
            // collection has put its own error in the call.
            if (const auto item = collection->vpiGetItem(position, call.frame())) return CValeurVM::Objet(item.get());
        } else if ((texts || array) && position >= 0 && position < static_cast<int64_t>(size())) {
            // Reading an array place can change the array: a typed one creates the missing object
            // at that moment.
            return texts ? CValeurVM::Chaine((*texts)[position]) : array->item(position, call.frame());
        }
        succeeded(EStatutVM::Introuvable, call);
        return {};
    });
}

Value::List Value::items() const {
    List all;
    if (ICollectionCleVM* collection = keyed(check().content_)) {
        const Ref<IEnumerateurVM> walk = collection->vpiGetEnumerateur();
        // vbPremier and vbSuivant answer true when the walk is over, not when there is an item,
        // hence the negated condition.
        for (bool over = walk->vbPremier(); !over; over = walk->vbSuivant()) {
            all.push_back(of([&](Call& call) {
                Holder item;
                succeeded(walk->veGetCourant(item, call.frame()), call);
                return item.value;
            }));
        }
    } else {
        // The count is taken once, before the first read, and each item is then read by its own
        // at(), with the errors that at() gives.
        for (int64_t i = 0, count = size(); i < count; ++i) all.push_back(at(i));
    }
    return all;
}

Value::List Value::keys() const {
    ICollectionCleVM* collection = keyed(check().content_);
    if (!collection) throwFault(Fault::WrongType, "the value is not a collection that can be walked in this way");
    List all;
    const Ref<IEnumerateurVM> walk = collection->vpiGetEnumerateur();
    for (bool over = walk->vbPremier(); !over; over = walk->vbSuivant()) {
        Holder key;
        // A key whose reading fails is left out without an error, so the list can be shorter than
        // the walk.
        if (walk->veGetCleCourante(key) == EStatutVM::Succes) all.emplace_back(key.value);
    }
    return all;
}

bool Value::has(const Value& key) const {
    ICollectionCleVM* collection = keyed(check().content_);
    if (!collection) throwFault(Fault::WrongType, "the value is not a keyed collection");
    const auto ask = [&](Call&) {
        bool exists = false;
        // A status other than success counts as "no" and is not turned into an error, unlike in
        // the other operations.
        return CValeurVM::Booleen(collection->veExiste(key.scalar(), exists) == EStatutVM::Succes && exists);
    };
    return of(ask).boolean();
}

// The answer depends on the collection: the key it chose, the row in a named one, or the position
// in an indexed one.
Value Value::add(const Value& item) const {
    return then({&item, 1}, [&](Call& call) {
        if (ICollectionCleVM* collection = keyed(content_)) {
            CValeurVM key;
            succeeded(collection->veAjouteSansCle(item.scalar(), key, call.frame()), call);
            return key;
        }
        // An item that is not an object falls through to edit(), which finds no indexed collection
        // and refuses.
        if (ICollectionNommeeVM* collection = named(content_); collection && item.object()) {
            int32_t row = 0;
            CValeurVM name;
            succeeded(collection->vpiGetModification()->veAjoute(*item.object(), row, name), call);
            return CValeurVM::Entier(row);
        }
        uint32_t position = 0;
        edit(content_, kNoPosition, call, [&](IModificationCollectionVM& editor) {
            return item.object() ? editor.veAjoute(*item.object(), position, call.frame()) : EStatutVM::Refuse;
        });
        return CValeurVM::Entier(static_cast<int32_t>(position));
    });
}

Value Value::addNew() const {
    // The addition is a complete call of its own, and the position it answers is then read back by
    // at(). Only indexed collections get through, since edit() refuses the others.
    return at(then({}, [&](Call& call) {
        uint32_t position = 0;
        edit(content_, kNoPosition, call, [&](auto& editor) { return editor.veAjouteNouveau(position, call.frame()); });
        return CValeurVM::Naturel(position);
    }));
}

Value Value::insert(const Value& key, const Value& item) const {
    return then(List{key, item}, [&](Call& call) {
        if (ICollectionCleVM* collection = keyed(content_)) {
            succeeded(collection->veAjoute(key.scalar(), item.scalar(), call.frame()), call);
        } else if (ICollectionNommeeVM* rows = named(content_); rows && item.object()) {
            // The row is passed on as the language gave it, where reading, removing, swapping and
            // moving go through designation(), which adds 1.
            const auto row = positionOf(key);
            succeeded(row ? rows->vpiGetModification()->veInsere(*row, *item.object()) : EStatutVM::Introuvable, call);
        } else if (const auto given = positionOf(key); !given || *given < 0) {
            succeeded(EStatutVM::Introuvable, call);
        } else {
            const auto position = static_cast<uint32_t>(*given);
            // Only the item before the place must exist, so inserting at the end is allowed: with
            // 3 items, position 3 tests 2 < 3 and passes, and 4 is refused. The widening comes
            // before the subtraction because an unsigned 0 would wrap round instead of giving -1.
            edit(content_, int64_t{position} - 1, call, [&](IModificationCollectionVM& editor) {
                // A null item asks the collection to make a new element at that place; any other
                // value without an object is refused.
                if (item.isNull()) return editor.veInsereNouveau(position, call.frame());
                return item.object() ? editor.veInsere(position, *item.object(), call.frame()) : EStatutVM::Refuse;
            });
        }
        return std::nullopt;
    });
}

Value Value::replace(const Value& key, const Value& item) const {
    return then(List{key, item}, [&](Call& call) {
        ICollectionCleVM* collection = keyed(content_);
        // Only keyed collections can replace an item; the rest answer with the Refused fault.
        succeeded(collection ? collection->veSet(key.scalar(), item.scalar(), call.frame()) : EStatutVM::Indisponible,
                  call);
        return std::nullopt;
    });
}

Value Value::remove(const Value& key) const {
    return then({&key, 1}, [&](Call& call) {
        if (ICollectionCleVM* collection = keyed(content_)) {
            succeeded(collection->veSupprime(key.scalar(), call.frame()), call);
        } else if (ICollectionNommeeVM* rows = named(content_)) {
            const auto row = designation(key);
            succeeded(row ? rows->vpiGetModification()->veSupprime(*row, call.frame()) : EStatutVM::Introuvable, call);
        } else if (const auto given = positionOf(key); !given || *given < 0) {
            succeeded(EStatutVM::Introuvable, call);
        } else {
            const auto position = static_cast<uint32_t>(*given);
            // The item itself must exist, so the position is tested as it is, not less one as for
            // an insertion: with 3 items, 3 is already outside.
            edit(content_, position, call, [&](auto& editor) { return editor.veSupprime(position, call.frame()); });
        }
        return std::nullopt;
    });
}

Value Value::clear() const {
    return then({}, [&](Call& call) {
        if (ICollectionCleVM* collection = keyed(content_))
            succeeded(collection->veSupprimeTout(call.frame()), call);
        else if (ICollectionNommeeVM* rows = named(content_))
            succeeded(rows->vpiGetModification()->veSupprimeTout(), call);
        else
            edit(content_, kNoPosition, call, [&](auto& editor) { return editor.veSupprimeTout(call.frame()); });
        return std::nullopt;
    });
}

Value Value::swap(uint32_t a, uint32_t b) const {
    return then({}, [&](Call& call) {
        if (ICollectionNommeeVM* rows = named(content_))
            succeeded(rows->vpiGetModification()->veEchange(*designation(a), *designation(b), call.frame()), call);
        else
            edit(content_, std::max(a, b), call, [&](auto& editor) { return editor.veEchange(a, b); });
        return std::nullopt;
    });
}

Value Value::move(uint32_t from, uint32_t to) const {
    return then({}, [&](Call& call) {
        if (ICollectionNommeeVM* rows = named(content_))
            succeeded(rows->vpiGetModification()->veDeplace(*designation(from), *designation(to), call.frame()), call);
        else
            edit(content_, std::max(from, to), call, [&](auto& editor) { return editor.veDeplace(from, to); });
        return std::nullopt;
    });
}

Value Value::subscript(int32_t mode, const List& indexes) const {
    return then(indexes, [&](Call& call) {
        std::vector<CValeurVM> values;
        // The indexes are gathered in the order given, as the collection receives them all in one
        // access rather than one after another.
        for (const Value& index : indexes) values.push_back(index.scalar());
        auto* collection = collectionOf<IAccesVM>(content_, EGenreCollection::Acces);
        if (!collection) succeeded(EStatutVM::Indisponible, call);
        return CValeurVM::Objet(collection ? collection->vpiAccede(mode, values, call.frame()).get() : nullptr);
    });
}

}  // namespace zo::host
