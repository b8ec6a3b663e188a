// host/vm/values/value_exports.cpp: turns the payloads that cross the boundary into values, and back.
#include "host/vm/values/value_exports.h"

#include <new>

#include "host/vm/exported.h"
#include "host/vm/values/calculation.h"
#include "host/vm/values/conversion.h"
#include "host/vm/values/value_objects.h"
#include "runtime/values/value_callbacks.h"

namespace zo::host {

using namespace resultat_valeur;

namespace {

using Payload = STChargeValeur;

/// Shows the caller's payload as a value, without taking it.
class Operand {
public:
    Operand(const Payload* payload, uint16_t type) : value_(CValeurVM::Adopte(TypeDuMot(type), *payload)) {}
    Operand(const Operand&) = delete;
    ~Operand() { static_cast<void>(value_.CedeCharge()); }

    operator const CValeurVM&() const { return value_; }

private:
    CValeurVM value_;
};

/// Runs `compute`, and hands what it made to the caller.
template <class Computation>
int32_t deliver(Payload* payload, uint16_t* type, Computation compute) try {
    CValeurVM result;
    const int32_t code = compute(result);
    if (bEstEchecValeur(code)) return code;
    *type = static_cast<uint16_t>(result.Type());
    *payload = result.CedeCharge();
    return code;
} catch (const std::bad_alloc&) {
    return kHorsLimites;
}

/// Runs `compare`, which may make texts of the operands: a shortage fails the comparison, as it fails a calculation.
template <class Comparison>
int32_t answer(int32_t* result, Comparison compare) try {
    *result = 0;
    const std::optional<int> outcome = compare();
    *result = outcome.value_or(0);
    return outcome ? kOk : kMauvaisType;
} catch (const std::bad_alloc&) {
    *result = 0;
    return kHorsLimites;
}

std::optional<int> isGreater(const CValeurVM& a, const CValeurVM& b) {
    const auto order = compare(a, b);
    return order ? std::optional<int>(*order > 0) : std::nullopt;
}

}  // namespace

ZO_EXPORT void* pQueryProxy(int32_t code) {
    return code == kCodeProxyConversion ? &conversionProxy() : nullptr;
}

ZO_EXPORT int32_t nConversionDepassementExt(const Payload* source, uint16_t type, Payload* result, uint16_t target,
                                            uint32_t reportsOverflow, void*) {
    const int32_t code = deliver(result, &target, [&](CValeurVM& converted) {
        return convert(Operand(source, type), TypeDuMot(target), converted);
    });
    return code == kDepassement && !reportsOverflow ? kOk : code;
}

ZO_EXPORT void FinConversion(Payload* result, uint16_t type) {
    CValeurVM::Adopte(TypeDuMot(type), std::exchange(*result, {}));
}

#define ZO_CALCULATION(name, operation)                                                                         \
    ZO_EXPORT int32_t name(const Payload* a, uint16_t typeA, const Payload* b, uint16_t typeB, Payload* result, \
                           uint16_t* type, uint32_t, void*) {                                                   \
        return deliver(result, type,                                                                            \
                       [&](CValeurVM& v) { return operation(Operand(a, typeA), Operand(b, typeB), v); });       \
    }
ZO_CALCULATION(nSoustractionEx, subtract)
ZO_CALCULATION(nDivisionEx, divide)

// Two reals add as `add` would add them; sums of reals are what a pivot table does for each fact, so they skip the
// values made around each operand and the result.
ZO_EXPORT int32_t nAdditionEx(const Payload* a, uint16_t typeA, const Payload* b, uint16_t typeB, Payload* result,
                              uint16_t* type, uint32_t, void*) {
    constexpr auto kReal = static_cast<uint16_t>(ETypeVM::Reel64);
    if (typeA != kReal || typeB != kReal)
        return deliver(result, type, [&](CValeurVM& v) { return add(Operand(a, typeA), Operand(b, typeB), v); });
    result->Ecrit(a->Lit<double>() + b->Lit<double>());
    *type = kReal;
    return kOk;
}

#define ZO_COMPARISON(name, operation)                                                                          \
    ZO_EXPORT int32_t name(const Payload* a, uint16_t typeA, const Payload* b, uint16_t typeB, int32_t* result, \
                           uint32_t, void*) {                                                                   \
        return answer(result, [&] { return operation(Operand(a, typeA), Operand(b, typeB)); });                 \
    }
ZO_COMPARISON(nComparaisonEx, compare)
ZO_COMPARISON(nEgaliteEx, areEqual)
ZO_COMPARISON(nSoupleEgalEx, areLooselyEqual)
ZO_COMPARISON(nSuperieurEx, isGreater)

// The library requires these and never calls them; the stand-in refuses whatever they are given.
ZO_EXPORT int32_t bCanCompareEx() {
    return false;
}
// clang-format off
#define ZO_REFUSED(name) ZO_EXPORT int32_t name() { return kMauvaisType; }
ZO_REFUSED(wAjouteEx) ZO_REFUSED(wSoustraitEx) ZO_REFUSED(wMultiplieEx) ZO_REFUSED(wDiviseEx) ZO_REFUSED(wModuloEx)
ZO_REFUSED(nInferieurEx) ZO_REFUSED(nPresqueEgalEx)
ZO_REFUSED(nCommenceParEx) ZO_REFUSED(nCommenceParSoupleEx) ZO_REFUSED(nCommenceParTresSoupleEx)
ZO_REFUSED(nContientEx) ZO_REFUSED(nContientSoupleEx) ZO_REFUSED(nContientTresSoupleEx)
ZO_REFUSED(nTermineParEx) ZO_REFUSED(nTermineParSoupleEx) ZO_REFUSED(nTermineParTresSoupleEx)
ZO_REFUSED(nETLogiqueEx) ZO_REFUSED(nOULogiqueEx) ZO_REFUSED(nNONLogiqueEx)
ZO_REFUSED(nNegationEx) ZO_REFUSED(nMultiplicationEx) ZO_REFUSED(nModuloEx)

void installValueCallbacks() {
    // clang-format on
    RappelsValeurs() = {
        .conversion = nConversionDepassementExt,
        .finConversion = FinConversion,
        .proxy = &conversionProxy(),
        .addition = nAdditionEx,
        .soustraction = nSoustractionEx,
        .division = nDivisionEx,
        .comparaison = nComparaisonEx,
        .egalite = nEgaliteEx,
        .egaliteSouple = nSoupleEgalEx,
        .superieur = nSuperieurEx,
    };
}

}  // namespace zo::host
