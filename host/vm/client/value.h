// host/vm/client/value.h: whatever a program gets from the library or gives to it, a failure included.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "abi/font_description.h"
#include "abi/vm_arguments.h"
#include "abi/vm_collections.h"
#include "abi/vm_host.h"
#include "runtime/values/value.h"

namespace zo::host {

class Call;
enum class Fault : uint32_t;

/// `what()` is the message, in UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const CXError& error);

    /// One of the library's, a `Fault`, or the system's number for a failure that has no other.
    uint32_t code() const { return code_; }

private:
    uint32_t code_;
};

[[noreturn]] void throwFault(Fault fault, std::string_view message);

/// A number, a text, an object, a collection... or the error that came instead.
///
/// An operation on a failed value answers that failure, so that `document.get(a).at(0).set(b, 12)` is checked once, at
/// its end. The readers (`integer`, `text` and so on) convert, and throw the `Error` of a failed value. A copy of a
/// `Value` refers to the same object. Positions count from 0.
class Value {
public:
    using Content =
        std::variant<CValeurVM, CTableauCXString, Ref<ITableauVM>, Ref<ICollectionBaseVM>, IParametreVM*, IVariableVM*>;
    using List = std::vector<Value>;

    Value() = default;
    Value(std::same_as<bool> auto b) : Value(CValeurVM::Booleen(b)) {}
    Value(int32_t n) : Value(CValeurVM::Entier(n)) {}
    /// A colour or another word, bit for bit.
    Value(uint32_t n) : Value(static_cast<int32_t>(n)) {}
    Value(int64_t n) : Value(CValeurVM::Entier64(n)) {}
    Value(size_t n) : Value(static_cast<int64_t>(n)) {}
    Value(double d) : Value(CValeurVM::Reel(d)) {}
    Value(const std::convertible_to<std::u16string_view> auto& text) : Value(CValeurVM::Texte(text)) {}
    /// From UTF-8.
    Value(const std::convertible_to<std::string_view> auto& text) : Value(sDepuisUTF8(text)) {}
    Value(CValeurVM value) : content_(std::move(value)) {}
    Value(CTableauCXString texts) : content_(std::move(texts)) {}
    Value(const STDescPolice& font) : Value(CValeurVM::Objet(Cree<STDescPolice>(font).get(), ETypeVM::Police)) {}
    Value(IElementVM* object) : Value(CValeurVM::Objet(object)) {}
    Value(IParametreVM& control) : content_(&control) {}
    Value(IVariableVM& variable) : content_(&variable) {}
    static Value buffer(std::span<const uint8_t> bytes) { return CValeurVM::Buffer(bytes); }
    static Value array(const List& items);

    /// Runs `work` within a call. Its value is what the work answers, or else the result that the library gave the
    /// call.
    static Value of(const std::function<std::optional<Content>(Call&)>& work);

    bool ok() const { return !error_; }
    /// 0 unless it failed.
    uint32_t errorCode() const { return error_ ? error_->code() : 0; }
    const std::optional<Error>& error() const { return error_; }
    /// Throws if it failed.
    const Value& check() const;
    /// What the library answered along with its error.
    Value despiteError() const;

    const Content& content() const { return content_; }
    const CValeurVM& scalar() const;
    bool boolean() const { return scalar().bEnBooleen(); }
    int32_t integer() const { return scalar().nEnEntier(); }
    int64_t integer64() const { return scalar().nEnEntier64(); }
    double real() const { return scalar().dEnReel(); }
    std::u16string text() const { return std::u16string(scalar().sEnChaine().Vue()); }
    std::string utf8() const { return sVersUTF8(text()); }
    std::vector<uint8_t> bytes() const;
    /// Null when the value is no font.
    const STDescPolice* font() const { return scalar().pObjet<STDescPolice>(); }
    /// Null when the value is no object.
    IElementVM* object() const;
    template <class Interface>
    Ref<Interface> model() const {
        return piModeleDe<Interface>(object());
    }
    /// Whether it is no object, array or value at all.
    bool isNull() const;

    // Objects.

    /// A property, or the collection of an enumerator.
    Value get(uint32_t member) const;
    /// A sub-object without a setter takes a copy of `value` in place.
    Value set(uint32_t member, const Value& value) const;
    /// The same, without asking whether the value suits the property, as a VM that trusts its caller would.
    Value setUnfit(uint32_t member, const Value& value) const;
    Value call(uint32_t method, const List& arguments = {}) const;
    /// The language's assignment.
    Value assign(const Value& source) const;
    Value reset() const;
    /// The object's serial form, as a buffer.
    Value save() const;
    Value restore(std::span<const uint8_t> bytes) const;

    // Arrays, lists of texts and collections. `key` is a position unless the collection is keyed; one whose
    // items have names also takes a name.

    size_t size() const;
    Value at(const Value& key) const;
    List items() const;
    /// Answers the new item's position, or the key that the collection chose.
    Value add(const Value& item) const;
    /// Appends a default item, and answers it.
    Value addNew() const;
    /// Before a position, where an empty `item` stands for a default one; or under a new key.
    Value insert(const Value& key, const Value& item) const;
    Value remove(const Value& key) const;
    Value clear() const;
    Value swap(uint32_t a, uint32_t b) const;
    Value move(uint32_t from, uint32_t to) const;

    // Keyed collections only.
    List keys() const;
    bool has(const Value& key) const;
    Value replace(const Value& key, const Value& item) const;

    /// Of a collection that can only be subscripted; `mode` is the collection's own.
    Value subscript(int32_t mode, const List& indexes) const;

private:
    Value set(uint32_t member, const Value& value, bool fitting) const;
    /// `of`, unless this value or one of the operands has failed.
    Value then(std::span<const Value> operands, const std::function<std::optional<Content>(Call&)>& work) const;

    Content content_;
    std::optional<Error> error_;
};

}  // namespace zo::host
