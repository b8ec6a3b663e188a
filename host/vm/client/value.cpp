// host/vm/client/value.cpp: making and reading values.
#include "host/vm/client/value.h"

#include "host/vm/array.h"
#include "host/vm/call.h"

namespace zo::host {
namespace {

/// A failure of the system, such as a file that cannot be created, has the system's number and none of the library's.
uint32_t codeOf(const CXError& error) {
    return error.eGetCode() == EErreur::Aucune ? error.nGetErreurSysteme() : static_cast<uint32_t>(error.eGetCode());
}

}  // namespace

// Message and code are both taken out of the library's error, so the exception can outlive it.
Error::Error(const CXError& error) : std::runtime_error(sVersUTF8(error.sGetMessage())), code_(codeOf(error)) {}

Value Value::array(const List& items) {
    // The empty value is there only to reach `then`, which answers a failed item before `scalar()`
    // could throw its error. An item that is not a single value still makes `scalar()` throw.
    return Value().then(items, [&](Call&) {
        std::vector<CValeurVM> values;
        for (const Value& item : items) values.push_back(item.scalar());
        return Ref<ITableauVM>(Cree<Array>(std::move(values)));
    });
}

Value Value::of(const std::function<std::optional<Content>(Call&)>& work) {
    Call call;
    Value value;
    // Content from the work goes before the call's result, which is read only when the work
    // answers nullopt.
    if (std::optional<Content> answer = work(call))
        value.content_ = std::move(*answer);
    else
        std::visit([&](auto& result) { value.content_ = std::move(result); }, call.result());
    // Tested apart from the content, so a value can hold both an answer and an error;
    // `despiteError` relies on this.
    if (call.error().bEnErreur()) value.error_.emplace(call.error());
    return value;
}

Value Value::then(std::span<const Value> operands, const std::function<std::optional<Content>(Call&)>& work) const {
    // This value's failure goes before the operands', and theirs count in order; the first one is
    // returned and the work does not run.
    if (!ok()) return *this;
    for (const Value& operand : operands) {
        if (!operand.ok()) return operand;
    }
    return of(work);
}

const Value& Value::check() const {
    if (error_) throw *error_;
    return *this;
}

Value Value::despiteError() const {
    Value value = *this;
    value.error_.reset();
    return value;
}

const CValeurVM& Value::scalar() const {
    const auto* value = std::get_if<CValeurVM>(&check().content_);
    if (!value) throwFault(Fault::WrongType, "the value is not a single one");
    return *value;
}

std::vector<uint8_t> Value::bytes() const {
    const std::span<const uint8_t> bytes = scalar().Octets();
    return {bytes.begin(), bytes.end()};
}

IElementVM* Value::object() const {
    const auto* value = std::get_if<CValeurVM>(&check().content_);
    // A single value of another type gives null, but a failed one has already thrown in `check()`.
    return value && value->Type() == ETypeVM::Objet ? value->pObjet<IElementVM>() : nullptr;
}

bool Value::isNull() const {
    if (const auto* array = std::get_if<Ref<ITableauVM>>(&check().content_)) return !*array;
    if (const auto* collection = std::get_if<Ref<ICollectionBaseVM>>(&content_)) return !*collection;
    const auto* value = std::get_if<CValeurVM>(&content_);
    // A reference type counts as null when its stored pointer is. Lists of texts, controls and
    // variables are no `CValeurVM` and so give false.
    return value && (value->bEstVide() || (bEstTypeReference(value->Type()) && !value->Charge().Lit<const void*>()));
}

void throwFault(Fault fault, std::string_view message) {
    CXError error;
    fail(error, fault, message);
    throw Error(error);
}

}  // namespace zo::host
