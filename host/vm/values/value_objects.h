// host/vm/values/value_objects.h: the two objects that the host makes to be the payload of a value.
#pragma once

#include "abi/host_calculation.h"
#include "host/vm/values/number.h"
#include "runtime/values/value.h"

namespace zo::host {

/// The payload of `ETypeVM::Numerique`. It is stored as 16 bytes of units and 2 of scale.
class Numeric final : public INumeriqueHote {
public:
    static Numeric& of(const CValeurVM& value);

    ExactNumber get() const;
    /// Equal numbers are stored as equal bytes.
    void set(ExactNumber number);

    const uint8_t* vpDonnees() const override { return bytes_; }
    uint32_t vnTaille() const override { return kTailleStockee; }
    void vCopie(const INumeriqueHote& source) override { source.vEcrit(bytes_); }
    bool vbEstNegatif() const override { return get().units < 0; }
    void vEcrit(uint8_t (&bytes)[kTailleStockee]) const override;
    /// Bytes that are no number give zero.
    void vLit(const uint8_t (&bytes)[kTailleStockee]) override;

private:
    uint8_t bytes_[kTailleStockee] = {};
};

IProxyConversion& conversionProxy();

/// The payload of `ETypeVM::ValeurHote`: a box round a value of another type, which conversions fill and open.
class BoxedValue final : public CObjetRefCompte<> {
public:
    CValeurVM content;
};

}  // namespace zo::host
