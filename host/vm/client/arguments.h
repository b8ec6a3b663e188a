// host/vm/client/arguments.h: matches values against a signature, and lays them out as the library reads them.
#pragma once

#include <deque>

#include "abi/binding_records.h"
#include "host/vm/client/value.h"

namespace zo::host {

class Library;

/// The words of the arguments of a constructor or an overload.
template <class Record>
std::span<const MotType> argumentWords(const Record& record) {
    return {record.signature + 1, record.mot & kMasqueNbArguments};
}

/// How well the values suit the words: the higher the better; negative when one cannot be converted.
int fit(const Library& library, std::span<const MotType> words, std::span<const Value> values);

/// The first of the records that the values suit best, or null.
template <class Record>
const Record* bestFit(const Library& library, std::span<const Record> records, std::span<const Value> values) {
    const Record* best = nullptr;
    int bestScore = -1;
    for (const Record& record : records) {
        const int score = fit(library, argumentWords(record), values);
        if (score > bestScore) best = &record, bestScore = score;
    }
    return best;
}

/// Owns the native forms for the length of a call.
class Arguments {
public:
    /// The values must fit the words, and outlive this object.
    Arguments(std::span<const MotType> words, std::span<const Value> values);

    ListeArguments list() const { return entries_.data(); }

private:
    using Native = std::variant<int32_t, int64_t, double, const void*, CXString, CXStringA, CXBuffer, CValeurVM,
                                CTableauCXString, STTexteOuBuffer>;

    void* layOut(MotType word, const Value& value);
    void* layOutScalar(MotType word, const CValeurVM& value);

    template <class T>
    T* keep(T native) {
        return &std::get<T>(natives_.emplace_back(std::in_place_type<T>, std::move(native)));
    }
    void* keepPointer(const void* pointer) { return keep(pointer); }

    std::deque<Native> natives_;
    std::vector<void*> entries_;
};

}  // namespace zo::host
