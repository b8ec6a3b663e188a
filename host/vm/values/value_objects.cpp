// host/vm/values/value_objects.cpp: the stored form of a numeric, and the proxy that makes numerics.
#include "host/vm/values/value_objects.h"

#include <cstring>
#include <new>

namespace zo::host {
namespace {

using Scale = uint16_t;
// The copies in `get` and `set` cover the stored form exactly, 16 bytes and then 2, so no byte of
// it is left unset.
static_assert(sizeof(Entier128) + sizeof(Scale) == INumeriqueHote::kTailleStockee);

class ConversionProxy final : public IProxyConversion {
public:
    /// None when memory runs out: no exception goes back into the library.
    INumeriqueHote* vpiCreeNumerique() override { return new (std::nothrow) Numeric; }
    // The cast holds only for numerics that `vpiCreeNumerique` made. Null does no harm.
    void vLibereNumerique(INumeriqueHote* numeric) override { delete static_cast<Numeric*>(numeric); }
};

}  // namespace

Numeric& Numeric::of(const CValeurVM& value) {
    return static_cast<Numeric&>(*value.Charge().Lit<INumeriqueHote*>());
}

ExactNumber Numeric::get() const {
    Entier128 units;
    Scale scale;
    std::memcpy(&units, bytes_, sizeof units);
    std::memcpy(&scale, bytes_ + sizeof units, sizeof scale);
    return {units, scale};
}

// A number that is not valid becomes zero here, so `get` has no failure to report.
void Numeric::set(ExactNumber number) {
    number = number.isValid() ? number.shortest() : ExactNumber{};
    const auto scale = static_cast<Scale>(number.scale);
    std::memcpy(bytes_, &number.units, sizeof number.units);
    std::memcpy(bytes_ + sizeof number.units, &scale, sizeof scale);
}

// `vCopie` passes its own `bytes_` as the destination, which overlaps the source when a numeric is
// copied onto itself.
void Numeric::vEcrit(uint8_t (&bytes)[kTailleStockee]) const {
    std::memmove(bytes, bytes_, kTailleStockee);
}

// Bytes from outside may hold a longer form of a number, so they go through `set` once more.
void Numeric::vLit(const uint8_t (&bytes)[kTailleStockee]) {
    std::memmove(bytes_, bytes, kTailleStockee);
    set(get());
}

IProxyConversion& conversionProxy() {
    static constinit ConversionProxy proxy;
    return proxy;
}

}  // namespace zo::host
